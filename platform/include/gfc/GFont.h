#pragma once
// Fonts: the fixed-metric font every character of which is a box (p points: line height p + 2, advance
// ceil(p / 2) for a one-byte character and p for any other).

#include <gfc/GObject.h>

#include <cstddef>

class GFont : public GObject
{
public:
    GFC_DECLARE_TYPE(GFont)
    explicit GFont(int points = 14);
    GFont(const GFont& other) = default;

    int GetPointSize() const { return m_iPoints; }
    int GetLineHeight() const { return m_iPoints + 2; }
    // Advance of one UTF-16 unit sequence's character: half width for ASCII, full width otherwise.
    int GetAdvance(char32_t character) const { return character < 0x80 ? (m_iPoints + 1) / 2 : m_iPoints; }
    // Width of length UTF-16 units (a surrogate pair is one character), saturated at INT_MAX.
    int MeasureWidth(const char16_t* text, size_t length) const;

private:
    int m_iPoints;
};

class GCtrl;
// The kit's default font (14 points) and a control's font property, or that default.
const GFont* GDefaultFont();
const GFont* GGetControlFont(const GCtrl* control, uint16_t fontId);
