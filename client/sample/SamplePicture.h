#pragma once
// The sample game's pictures: the theme generator's ARGB images with text drawn in the installed Japanese
// Gothic face, saved as TGA or as uncompressed 32-bit DDS.

#include "client/theme/generator/TalveriThemeImage.h"

#include <cstdint>
#include <string>

class SamplePicture
{
public:
    // Draws UTF-8 text with its baseline at y, from x; false when no face could be had (nothing is drawn).
    static bool DrawText(TalveriThemeImage& kImage, int iX, int iBaseline, const std::string& kUtf8, int iPixelHeight,
                         uint32_t uiArgb);
    // The text's advance in pixels at that size (0 when no face could be had).
    static int TextWidth(const std::string& kUtf8, int iPixelHeight);
    // Text centred in the inclusive rectangle.
    static bool DrawCentredText(TalveriThemeImage& kImage, int iLeft, int iTop, int iRight, int iBottom,
                                const std::string& kUtf8, int iPixelHeight, uint32_t uiArgb);
    // A DDS file of A8R8G8B8 pixels, one level.
    static std::string Dds(const TalveriThemeImage& kImage);
};
