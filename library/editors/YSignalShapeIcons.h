#pragma once

#include <cstdint>

class YAlphaMask;
class YBitmap;
class YControl;

// The pictures of the signal generator editor's shapes, drawn by code: the four masks of
// the quick shape buttons (one period as an outline with a light fill towards the middle)
// and the icons of the shape menu (a catalogue table drawn into a bitmap).
namespace YSignalShapeIcons
{
enum class Wave : int32_t
{
    Sine = 0,
    Rectangle = 1,
    Triangle = 2,
    Saw = 3
};

constexpr int32_t MaskWidth = 32;
constexpr int32_t MaskHeight = 22;
// The coverage of the fill between the outline and the middle line.
constexpr uint8_t FillCoverage = 64;

// The wave's value (-1 .. 1) at the phase (0 .. 1) of its period.
double WaveValue(Wave wave, double phase);
// Makes the mask 32 x 22 with the wave's picture, magnified without smoothing.
void DrawWaveMask(YAlphaMask& mask, Wave wave);

// The shape menu's icon of a table of 8192 samples: odd sizes from the control's style
// scaling of 60 x 40, the table's period from left to right around the middle line, with a
// soft fill between the curve and the middle and the curve drawn anti-aliased on top, in
// the drawer's standard colour 1 of the context control (the menu).
void DrawMenuIcon(YBitmap& bitmap, const float* table, YControl& context);
} // namespace YSignalShapeIcons
