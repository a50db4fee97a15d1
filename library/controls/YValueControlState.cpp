#include "controls/YValueControl.h"

#include "data/YDataNode.h"
#include "data/YStoreContext.h"
#include "params/YValueObject.h"

#include <algorithm>

namespace
{
const YHashedString SelectedKey = YHashedString::Constant("selected");
const YString ValueNodeName("Value");
const YString MaxValueNodeName("MaxValue");

// Saves the value into the subitem of that name; false when it wrote nothing there.
bool StoreValue(YDataNode& node, const YString& name, YValueObject& value)
{
    YStoreContext context{YStoreContext::Saving, &node};
    context.StoreNested(name, [&value](YStoreContext& nested) { value.Store(nested); });
    return node.FindSubItem(name) != nullptr;
}

// Outside input: whatever was stored, the value ends inside its range.
void LoadValue(YDataNode& node, YValueObject& value)
{
    YStoreContext context{0, &node};
    value.Store(context);
    value.Clamp();
}
} // namespace

bool YValueControl::StoreState(YDataNode& node)
{
    bool stored = YControl::StoreState(node);
    if (value)
        stored = StoreValue(node, ValueNodeName, *value) || stored;
    if (maxValue)
        stored = StoreValue(node, MaxValueNodeName, *maxValue) || stored;
    return stored;
}

void YValueControl::LoadState(YDataNode& node)
{
    YControl::LoadState(node);
    if (const YDataNode::Attribute* selected = node.GetAttributes().Find(SelectedKey))
    {
        // Outside input: the position is held to the value's items.
        const int32_t count = value ? value->GetStepCount() : 0;
        if (count > 0)
            value->SetStep(std::clamp(selected->Value.ToInt(), 0, count - 1));
    }
    else
    {
        if (value)
        {
            YDataNode* stored = node.FindSubItem(ValueNodeName);
            LoadValue(stored ? *stored : node, *value);
        }
        if (YDataNode* stored = node.FindSubItem(MaxValueNodeName); stored && maxValue)
            LoadValue(*stored, *maxValue);
    }
    Actualise();
    YControlEventArgs restored;
    restored.Control = this;
    OnStateLoaded.ExecuteImmediately(restored);
}

void YValueControl::LoadDefaultState()
{
    YControl::LoadDefaultState();
    if (value)
        value->ResetToDefault();
    if (maxValue)
        maxValue->ResetToDefault();
    Actualise();
    YControlEventArgs restored;
    restored.Control = this;
    OnStateLoaded.ExecuteImmediately(restored);
}
