/*
 * Keeps a picture as one row-major array of ARGB words, draws on it and serialises it to TGA
 * bytes. Outline and Gradient build on Fill, which writes through Set, so shapes may overhang the
 * edges. Drawing replaces pixels, alpha included, and does not blend with what was there.
 */
#include "client/theme/generator/TalveriThemeImage.h"

#include <algorithm>

// Negative sizes become 0, giving an empty picture. The pixel count reads the clamped members, so
// they must stay declared before m_kPixels.
TalveriThemeImage::TalveriThemeImage(int width, int height, uint32_t fill)
    : m_iWidth(std::max(width, 0)), m_iHeight(std::max(height, 0)),
      m_kPixels(static_cast<size_t>(m_iWidth) * m_iHeight, fill)
{
}

uint32_t TalveriThemeImage::Pixel(int x, int y) const
{
    if (x < 0 || y < 0 || x >= m_iWidth || y >= m_iHeight)
        return 0;
    return m_kPixels[static_cast<size_t>(y) * m_iWidth + x];
}

void TalveriThemeImage::Set(int x, int y, uint32_t argb)
{
    if (x < 0 || y < 0 || x >= m_iWidth || y >= m_iHeight)
        return;
    m_kPixels[static_cast<size_t>(y) * m_iWidth + x] = argb;
}

void TalveriThemeImage::Fill(int left, int top, int right, int bottom, uint32_t argb)
{
    for (int y = std::max(top, 0); y <= std::min(bottom, m_iHeight - 1); ++y)
        for (int x = std::max(left, 0); x <= std::min(right, m_iWidth - 1); ++x)
            Set(x, y, argb);
}

void TalveriThemeImage::Outline(int left, int top, int right, int bottom, uint32_t argb)
{
    Fill(left, top, right, top, argb);
    Fill(left, bottom, right, bottom, argb);
    Fill(left, top, left, bottom, argb);
    Fill(right, top, right, bottom, argb);
}

void TalveriThemeImage::Gradient(int left, int top, int right, int bottom, uint32_t topArgb, uint32_t bottomArgb)
{
    // At least 1, so a single row does not divide by zero. Rows 1 to 10 give span 9: row 1 gets
    // weight 0, row 10 gets 256, exactly the bottom colour.
    const int span = std::max(bottom - top, 1);
    for (int y = top; y <= bottom; ++y)
        Fill(left, y, right, y, Mix(topArgb, bottomArgb, (y - top) * 256 / span));
}

TalveriThemeImage TalveriThemeImage::Rotated() const
{
    TalveriThemeImage turned(m_iHeight, m_iWidth);
    // The top row becomes the right column: in a 4 by 2 picture, (0, 0) moves to (1, 0).
    for (int y = 0; y < m_iHeight; ++y)
        for (int x = 0; x < m_iWidth; ++x)
            turned.Set(m_iHeight - 1 - y, x, Pixel(x, y));
    return turned;
}

std::string TalveriThemeImage::Tga() const
{
    std::string bytes(18, '\0');
    bytes[2] = 2; // uncompressed true colour
    bytes[12] = static_cast<char>(m_iWidth & 0xFF);
    bytes[13] = static_cast<char>(m_iWidth >> 8);
    bytes[14] = static_cast<char>(m_iHeight & 0xFF);
    bytes[15] = static_cast<char>(m_iHeight >> 8);
    bytes[16] = 32;
    bytes[17] = 0x28; // eight alpha bits, rows top first
    bytes.reserve(bytes.size() + m_kPixels.size() * 4);
    // Low byte first yields the blue, green, red, alpha order TGA stores.
    for (uint32_t pixel : m_kPixels)
        for (int shift : {0, 8, 16, 24})
            bytes += static_cast<char>((pixel >> shift) & 0xFF);
    return bytes;
}

uint32_t TalveriThemeImage::Scale(uint32_t argb, int factor)
{
    uint32_t out = argb & 0xFF000000u;
    for (int shift : {0, 8, 16}) {
        // Capped so a factor above 256 cannot spill into the next channel.
        const uint32_t channel =
            std::min<uint32_t>(((argb >> shift) & 0xFF) * static_cast<uint32_t>(factor) / 256, 255);
        out |= channel << shift;
    }
    return out;
}

uint32_t TalveriThemeImage::Mix(uint32_t a, uint32_t b, int weight)
{
    weight = std::clamp(weight, 0, 256);
    uint32_t out = 0;
    for (int shift : {0, 8, 16, 24}) {
        const int ca = static_cast<int>((a >> shift) & 0xFF), cb = static_cast<int>((b >> shift) & 0xFF);
        // Signed arithmetic lets a channel fall: 200 towards 100 at weight 128 gives 150.
        out |= static_cast<uint32_t>(ca + (cb - ca) * weight / 256) << shift;
    }
    return out;
}
