#pragma once

// The one registration of the framework: the module parts (YModulePart) of every layer with
// parts (RegisterAllModuleParts); then what the plug-in editor's layer fills in
// beneath it: the plug-in core's editor window factory (a bare YPluginWindow for a plug-in
// without an editor of its own) and its editor hooks (the parameter menu as a context menu,
// its help in an information box), installed once for the process. The product's start
// calls it before it makes a module. Any thread; more calls change nothing.
void RegisterPluginEditorHooks();
