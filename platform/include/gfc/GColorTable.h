#pragma once
// Colour names (the X11 colour database's values, 0x00RRGGBB) and the colour models a theme converts from.

#include <gfc/GTypes.h>

#include <cstddef>

// Looks a colour name up without regard to case, leading blanks, tabs, CR and LF ignored; false when unknown.
bool GFindNamedColor(const char* name, GColor& color);
// The names in table order (sorted without regard to case), and their count.
struct GNamedColor
{
    const char* name;
    GColor value;
};
const GNamedColor* GNamedColors(size_t& count);

// GColor::Model. Components: Rgb 0-255 each; Hsv and Hsi hue in degrees (taken modulo 360), saturation and
// value or intensity 0-255; Cmy 0-255 each (255 - the RGB channel); Xyz in 0-1 (D65, sRGB primaries); Lab and
// Luv as L* 0-100 with a*, b* or u*, v* as given; Yiq Y in 0-1 with I and Q as given. Model 8 is grey (c1 0-255).
enum GColorModel : int {
    GColorModel_Rgb = 0,
    GColorModel_Hsv = 1,
    GColorModel_Hsi = 2,
    GColorModel_Cmy = 3,
    GColorModel_Xyz = 4,
    GColorModel_Lab = 5,
    GColorModel_Luv = 6,
    GColorModel_Yiq = 7,
    GColorModel_Gray = 8,
};
// The colour of (c1, c2, c3) in a model as 0x00RRGGBB, channels rounded and clamped to 0-255.
GColor GConvertColorModel(int model, double c1, double c2, double c3);
