#pragma once

#include "core/YString.h"

class YDataNode;

// Data trees on the clipboard as Unicode text.
// The compact form "$" and base64 of the compressed YBX when compact, else XML text.
void ClipboardCopyNode(const YDataNode& tree, bool compact);
void ClipboardCopyText(const YString& text);
// Reads the clipboard's text into the tree in any form a data-tree stream accepts. An
// empty clipboard, and text that holds no tree, leave the tree empty.
void ClipboardPasteNode(YDataNode& tree);
