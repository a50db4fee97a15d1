#pragma once

#include "core/YEvent.h"
#include "dsp/YGraphLayer.h"
#include "graphics/YGeometry.h"
#include "graphics/YRect.h"

#include <algorithm>
#include <cstdint>

class YGraphEditor;
class YSignalGenerator;
class YStepValueDisplay;

// The argument of a bar display's value-changed event: the display and the bar.
struct YStepValueEventArgs : YEventArgs
{
    YStepValueDisplay* Sender = nullptr;
    int32_t Index = -1;
};

// A graph layer that shows an array of numbers as a row of bars side by side and lets
// the user draw them: a left press and sweep sets each bar passed to the pointer's
// height, Ctrl with the left button changes the bar under the first point finely with
// the pointer held in place, Ctrl with the right button resets (sweeping too) and any
// other right click opens a menu of "Default value" and "Help". Values live in the
// owner's array of doubles; edits are stored in single precision. With a generator and
// a selected step type an edit also gives the step that type. GUI thread only.
class YStepValueDisplay : public YGraphLayer
{
public:
    static constexpr int32_t PointerCount = 16;
    static constexpr uint8_t BarAlphaFactor = 220;
    static constexpr int64_t DefaultValueCommand = 1;
    static constexpr int64_t HelpCommand = 2;

    struct PointerState
    {
        bool LeftDrag = false;
        bool RightPress = false;
        int32_t LockedBar = -1;
    };

    YStepValueDisplay();
    ~YStepValueDisplay() override = default;

    static constexpr int32_t MaxBars = 32;

    // What the display shows; the owner keeps count and values (MaxBars of them) alive.
    void SetData(int32_t* count, double* values)
    {
        this->count = count;
        this->values = values;
    }
    void SetGenerator(YSignalGenerator* generator) { this->generator = generator; }
    YSignalGenerator* GetGenerator() const { return generator; }
    // The bars shown: the owner's count, at most as many as the array holds.
    int32_t GetCount() const { return count ? std::min(*count, capacity) : 0; }
    void SetValueLimits(double minimum, double maximum, double defaultValue)
    {
        minValue = minimum;
        maxValue = maximum;
        this->defaultValue = defaultValue;
    }
    double GetMinValue() const { return minValue; }
    double GetMaxValue() const { return maxValue; }
    double GetDefaultValue() const { return defaultValue; }
    void SetDefaultValue(double value) { defaultValue = value; }
    // q >= 2 snaps edited values to q levels; 1 does not snap.
    void SetLevelCount(int32_t levels) { levelCount = levels; }
    int32_t GetLevelCount() const { return levelCount; }
    // The step type an edit gives its step (-1: none).
    int32_t GetSelectedType() const { return selectedType; }
    void SetSelectedType(int32_t type) { selectedType = type; }
    int32_t* GetSelectedTypeVariable() { return &selectedType; }
    const PointerState& GetPointerState(int32_t pointer) const { return pointers[pointer]; }

    // The bar under a point of the graph editor's control (-1: none), and the value a
    // point stands for (limited to the range, snapped to the levels).
    int32_t BarAt(const YGraphEditor& editor, YPoint at) const;
    double ValueAt(const YGraphEditor& editor, YPoint at) const;
    // Writes a bar: the selected type to the generator's step (its type event runs), the
    // value limited to the range, the value-changed event, a repaint.
    void WriteBar(YGraphEditor& editor, int32_t index, double value);
    // The "Default value" action on the bar.
    void ResetToDefault(YGraphEditor& editor, int32_t index) { WriteBar(editor, index, defaultValue); }

    // --- YGraphLayer ---
    void Paint(const YGraphView& view, YDrawer& drawer) override;
    int32_t ProcessEvent(YGraphLayerOwner& owner, YControlEvent& event) override;
    int32_t GetCursorShape(YGraphLayerOwner& owner, int32_t x, int32_t y) override;

    // Runs at once after every write with the display and the bar.
    YEvent<YStepValueEventArgs> ValueChanged;

protected:
    // Stores the value as this display keeps it: rounded to single precision.
    virtual void StoreValue(int32_t index, double value);
    // The bar extents of the plot (x from plot.left + 1); false when nothing is drawn.
    struct BarGeometry
    {
        double PixelsPerUnit = 0.0, BarWidth = 0.0;
        double ViewStartX = 0.0, ViewStartY = 0.0, ViewSpanY = 1.0;
        int32_t InnerHeight = 0;
    };
    bool GetBarGeometry(const YGraphView& view, BarGeometry& geometry) const;
    // The horizontal extent and vertical extent of bar i (inclusive pixels).
    YRect GetBarRect(const YGraphView& view, const BarGeometry& geometry, int32_t index, double value) const;
    // Paints the bars, clipped to the inside of the plot's frame.
    virtual void PaintBars(const YGraphView& view, YDrawer& drawer, const BarGeometry& geometry);
public:
    // The value of bar i as a double.
    virtual double GetValue(int32_t index) const { return values[index]; }

protected:

    int32_t* count = nullptr;
    int32_t capacity = MaxBars;
    YSignalGenerator* generator = nullptr;
    double minValue = -1.0, maxValue = 1.0, defaultValue = 0.0;
    int32_t levelCount = 1;
    int32_t selectedType = -1;

private:
    void ShowMenu(YGraphEditor& editor, int32_t index);
    int32_t FineDrag(YGraphEditor& editor, PointerState& state, YPoint at, bool touch);
    // A left drag draws (finely with Ctrl), a held right button with Ctrl alone resets.
    int32_t MovePointer(YGraphEditor& editor, PointerState& state, YPoint at, uint8_t keys, bool touch);
    // Ctrl alone resets the bar, any other right press opens the menu.
    int32_t PressRight(YGraphEditor& editor, PointerState& state, YPoint at, uint8_t keys);

    double* values = nullptr;
    PointerState pointers[PointerCount];
    YPoint last{0, 0};
};
