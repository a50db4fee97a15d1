#pragma once

#include "controls/YValueControl.h"
#include "core/YEventDispatcher.h"
#include "core/YEventSubscriber.h"
#include "graphics/YBitmap.h"
#include "params/YListValue.h"
#include "params/YRangedValue.h"

#include "ControlTestStyle.h"

#include <cstdint>
#include <string>
#include <vector>

// The control tests' style for value controls: a fixed opaque value colour, so that the
// value bar shows as that colour's pixels.
class ValueTestStyle : public ControlTestStyle
{
public:
    static constexpr YColor ValueColour{0xFFC03020};

    YColor GetValueColor(YControl& /*control*/, uint8_t /*state*/) override { return valueColour; }

    YColor valueColour = ValueColour;
};

// Counts a control's OnChange runs and OnStateLoaded runs.
struct ValueChangeLog : YEventSubscriber
{
    void Watch(YControl& control)
    {
        control.OnChange.Subscribe(this, &ValueChangeLog::Changed);
        control.OnStateLoaded.Subscribe(this, &ValueChangeLog::Loaded);
    }
    void Changed(YControlEventArgs& /*args*/) { ++changes; }
    void Loaded(YControlEventArgs& /*args*/) { ++loads; }

    int32_t changes = 0;
    int32_t loads = 0;
};

// A list value (of kind V) over a table of item texts the test gives.
template <typename V = YListValue>
struct TestListValue
{
    explicit TestListValue(std::vector<std::string> texts) : texts(std::move(texts))
    {
        for (const std::string& text : this->texts)
            pointers.push_back(text.c_str());
        table = pointers.data();
        value.SetItems(&table, int32_t(pointers.size()));
    }

    std::vector<std::string> texts;
    std::vector<const char*> pointers;
    YListValue::ItemTable table = nullptr;
    V value;
};

// A value control of 100 x 24 in a window without native window, in the value style,
// bound to a double value 0 .. 1 (or to what the test binds).
struct ValueControlFixture
{
    ValueControlFixture()
    {
        window.SetStyle(&style);
        control = new YValueControl(&window, YString("Gain"), &gain, false);
        control->SetSize(100, 24);
        control->UpdateGeometry();
        log.Watch(*control);
    }
    ~ValueControlFixture() { GlobalEventDispatcher().ExecutePendingEvents(); }

    YBitmap Painted()
    {
        YBitmap target(100, 24);
        target.Fill(Background);
        PaintControlInto(*control, style, target);
        return target;
    }
    // The columns of row 1 that show the value colour.
    static std::vector<int32_t> BarColumns(const YBitmap& painted)
    {
        std::vector<int32_t> columns;
        for (int32_t x = 0; x < painted.GetWidth(); ++x)
            if (painted.GetPixel(x, 1) == ValueTestStyle::ValueColour)
                columns.push_back(x);
        return columns;
    }

    static constexpr YColor Background{0xFFF0F0F0};
    ValueTestStyle style;
    YControl window{nullptr, YString("W")};
    YValueParameter gain{YValueRef<double>(0.0), 0.0, 1.0};
    YValueControl* control = nullptr;
    ValueChangeLog log;
};
