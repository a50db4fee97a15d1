#pragma once

class YDataNode;

// Data trees on the clipboard as text, so that they paste into any text editor and back.

// The tree as the clipboard's text: with ybx, "$" and the base64 of its compressed YBX on
// one line; otherwise its XML document.
void ClipboardCopyNode(const YDataNode& tree, bool ybx);
// Loads the clipboard's text into the tree in any form a data-tree stream accepts; an
// empty text empties the tree. Raises YException, and leaves the tree as it was, when the
// clipboard holds no text or a text that is no data tree.
void ClipboardPasteNode(YDataNode& tree);
