#pragma once

// What the plug-in editor's layer fills in beneath it, with the module parts (YModulePart)
// of the layers it builds on (RegisterToolWindowModuleParts): the plug-in core's editor
// window factory (a bare YPluginWindow for a plug-in without an editor of its own) and
// its editor hooks (the parameter menu as a context menu, its help in an information box),
// installed once for the process. The product's start calls it before it makes a module,
// and every plug-in window when it is made. Any thread; more calls change nothing.
void RegisterPluginEditorHooks();
