#pragma once
// Plain-text layout: lines broken at line feeds (CR LF as one) and, when wrapped, after a space where one
// fits, else between characters, never inside a surrogate pair; aligned in a rectangle; measured and drawn
// with a font. The source is copied once (exactly its counted units, a lone surrogate as U+FFFD), so the
// layout never reads past it; owners keep a layout until text, font, width or flags change.

#include <gfc/GTypes.h>

#include <cstddef>
#include <string>
#include <vector>

class GDrawContext;
class GFont;

inline constexpr uint32_t kGTextAlignCentre = 0x1;
inline constexpr uint32_t kGTextAlignRight = 0x2;
inline constexpr uint32_t kGTextAlignMiddle = 0x10;
inline constexpr uint32_t kGTextAlignBottom = 0x20;
inline constexpr uint32_t kGTextClip = 0x100;
inline constexpr uint32_t kGTextWholeLines = 0x400;
inline constexpr uint32_t kGTextOneLine = 0x2000;
inline constexpr uint32_t kGTextWrap = 0x10000;

class GTextLayout
{
public:
    struct Line
    {
        size_t start = 0;  // first unit
        size_t length = 0; // units shown (the line feed and a CR before it excluded)
        int x = 0;         // left and top after alignment
        int y = 0;
        int width = 0;
        std::vector<int> boundaries; // x of every character boundary from the line's left, first 0
    };

    // The font is not referenced: it must live as long as the layout (null: the kit's default font).
    GTextLayout(const char16_t* text, size_t length, const GFont* font, const GRect& rect, uint32_t flags);

    const std::u16string& GetText() const { return m_text; }
    const std::vector<Line>& GetLines() const { return m_lines; }
    int GetLineHeight() const { return m_lineHeight; }
    // Width of the widest line and height of the lines shown.
    GSize Measure() const;
    // Draws every line in the text effect's colour (alpha 0 drawn as 255), clipped to the rectangle with 0x100.
    void Draw(GDrawContext& context) const;
    // The unit index of the character boundary nearest a point (the line's end past its right).
    size_t CharacterAt(GPoint point) const;

private:
    void AddLine(size_t start, size_t end, int width, const std::vector<int>& boundaries);

    std::u16string m_text;
    const GFont* m_font;
    GRect m_rect;
    uint32_t m_flags;
    int m_lineHeight = 0;
    std::vector<Line> m_lines;
};
