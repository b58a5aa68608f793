#pragma once
// The pictures of the client's theme: 32-bit ARGB images drawn in code and saved as the TGA files the theme's
// bitmap constructor loads.

#include <cstdint>
#include <string>
#include <vector>

class TalveriThemeImage
{
public:
    TalveriThemeImage(int width, int height, uint32_t fill = 0);

    int Width() const { return m_iWidth; }
    int Height() const { return m_iHeight; }
    uint32_t Pixel(int x, int y) const;
    void Set(int x, int y, uint32_t argb);
    // Fills the inclusive rectangle (cut to the image).
    void Fill(int left, int top, int right, int bottom, uint32_t argb);
    // The outline of the inclusive rectangle, one pixel wide.
    void Outline(int left, int top, int right, int bottom, uint32_t argb);
    // A vertical blend from the top colour to the bottom colour over the inclusive rectangle.
    void Gradient(int left, int top, int right, int bottom, uint32_t topArgb, uint32_t bottomArgb);
    // The same picture turned a quarter clockwise.
    TalveriThemeImage Rotated() const;
    // Uncompressed 32-bit TGA, rows top first.
    std::string Tga() const;

    // Each channel of the colour times factor / 256 (alpha kept).
    static uint32_t Scale(uint32_t argb, int factor);
    // The colour at weight / 256 of the way from a to b, alpha included.
    static uint32_t Mix(uint32_t a, uint32_t b, int weight);

private:
    int m_iWidth;
    int m_iHeight;
    std::vector<uint32_t> m_kPixels;
};
