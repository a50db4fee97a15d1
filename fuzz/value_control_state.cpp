// Reads arbitrary bytes as a data tree: its subitem "valuecontrol" (else the root) is
// loaded as a value control's GUI description and its subitem "state" (else an empty
// node) as the control's stored state; see FuzzValueControl.h for what must hold.
#include <cstddef>
#include <cstdint>

#include "FuzzTreeInput.h"
#include "FuzzValueControl.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    YDataNode root;
    if (!LoadFuzzTree(data, size, root))
        return 0;
    YDataNode* description = root.FindSubItem(YString("valuecontrol"));
    YDataNode* stored = root.FindSubItem(YString("state"));
    YDataNode empty(YString("state"));
    ExerciseValueControl(description ? *description : root, stored ? *stored : empty);
    return 0;
}
