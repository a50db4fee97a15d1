#pragma once

#include "controls/YDragValueControl.h"
#include "controls/YValueTextEntry.h"
#include "data/YDataNode.h"
#include "data/YVariant.h"
#include "gui/YControlFactory.h"
#include "params/YRangedValue.h"
#include "window/YWindowConfiguration.h"

#include "ButtonTestSupport.h"
#include "ValueControlTestSupport.h"

#include <cstdint>
#include <string>
#include <vector>

// The value style with the looks of knobs and trackers recorded: every knob measure
// (answered with a fixed size), the tracker's value-text rectangles and its track, which
// runs from TrackStart to the width less TrackEnd.
class KnobTestStyle : public ValueTestStyle
{
public:
    static constexpr int32_t KnobWidth = 70;
    static constexpr int32_t KnobHeight = 30;
    static constexpr int32_t TrackStart = 5;
    static constexpr int32_t TrackEnd = 5;

    void MeasureKnobTexts(YControl& knob, int32_t& width, int32_t& height) override
    {
        measured.push_back(knob.GetIdentifier().ToUtf8());
        width = KnobWidth;
        height = KnobHeight;
    }
    YRect GetTrackerValueButtonRect(YControl& /*tracker*/) override { return trackerText; }
    YRect GetVTrackerValueButtonRect(YControl& /*tracker*/) override { return vtrackerText; }
    double GetTrackerPositionValue(YControl& /*tracker*/, int32_t x, int32_t width) override
    {
        return double(x - TrackStart) / double(width - TrackStart - TrackEnd);
    }

    std::vector<std::string> measured;
    YRect trackerText;
    YRect vtrackerText;
};

// The "controlitem" lines of a help record, in order.
inline std::vector<std::string> HelpLines(const YDataNode& help)
{
    std::vector<std::string> lines;
    for (const YDataNode* item = help.GetFirstSubItem(); item; item = item->GetNext())
        if (item->GetName() == YString("controlitem"))
            lines.push_back(item->GetValue().ToText().ToUtf8());
    return lines;
}
// A text attribute of a help record.
inline std::string HelpAttribute(YDataNode& help, const char* key)
{
    const YDataNode::Attribute* found = help.GetAttributes().Find(YHashedString(YString(key)));
    return found ? found->Value.ToText().ToUtf8() : std::string();
}

// The value type "threesteps" of descriptions (an integer 0 .. 2), registered while it
// lives.
struct ThreeStepValueType
{
    static constexpr const char* Name = "threesteps";
    struct Creator : YValueCreator
    {
        Creator() : YValueCreator(YString(Name)) {}
        std::unique_ptr<YValueObject> Create(YDataNode& /*element*/) override
        {
            return std::make_unique<YValueParameterEx>(YValueRef<int32_t>(0), 0, 2);
        }
    };
    ThreeStepValueType() { YControlFactory::Get().RegisterValue(std::make_unique<Creator>()); }
    ~ThreeStepValueType() { YControlFactory::Get().UnregisterValue(YString(Name)); }
    // A description element with a value element of this type.
    static void AddValue(YDataNode& element)
    {
        element.AddSubItem(YString("value"))->SetAttribute(YHashedString::Constant("type"), YVariant(YString(Name)));
    }
};

// The text entries value controls open: each request is written down, no window opens.
struct TextEntryRecorder
{
    TextEntryRecorder() { YValueTextEntry::SetMaker(&Make); }
    ~TextEntryRecorder() { YValueTextEntry::SetMaker(nullptr); }

    struct Entry : YValueTextEntry
    {
        void ShowModeless() override {}
    };
    static std::unique_ptr<YValueTextEntry> Make(const YValueTextRequest& request)
    {
        Titles().push_back(request.Title.ToUtf8());
        return std::make_unique<Entry>();
    }
    static std::vector<std::string>& Titles()
    {
        static std::vector<std::string> titles;
        return titles;
    }
};

// A window of 300 x 200 at (100, 50) on the in-memory layer, in the knob style, whose
// display scale the test may set; drag controls sit in fixed cells, and the user's
// pointer and keys are played through the window's event entry at control points.
struct DragFixture : ButtonFixture
{
    DragFixture()
    {
        YWindowConfiguration::Set(YWindowConfiguration::HDPI, 1);
        layer.SetProcessDpiAwareness(2);
        TextEntryRecorder::Titles().clear();
    }

    template <typename C, typename... Args>
    C& AddControl(const YRect& cell, const char* identifier, Args&&... args)
    {
        C& control = Add<C>(cell, identifier, std::forward<Args>(args)...);
        changes.Watch(control);
        return control;
    }
    void Show() { Open(window, &look); }
    void SetScale(double scale)
    {
        layer.SetWindowDpi(HandleOf(window), uint32_t(96 * scale));
        system.UpdateDpiScale(&window);
    }
    int32_t SendKey(int32_t type, uint32_t key, uint8_t modifiers = 0)
    {
        return Send(type, 0, 0, modifiers, key);
    }
    // The pointer in window coordinates.
    YPoint Pointer()
    {
        YPoint position;
        system.GetMouseWindowPos(position, &window);
        return position;
    }
    // A point of the control in window coordinates.
    static YPoint InWindow(const YControl& control, YPoint point)
    {
        return YPoint{control.GetWindowX() + point.x, control.GetWindowY() + point.y};
    }

    KnobTestStyle look;
    ValueChangeLog changes;
    TextEntryRecorder entries;
};
