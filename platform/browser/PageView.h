#pragma once
// A read page laid out for a width and drawn: the text in reading order in the Japanese Gothic face (through
// FreeType), wrapped at the width, headings larger and bold, links blue and underlined, images in their places on
// the page's background colour. The view is scrolled by whole pixels; Draw paints what the scroll shows.

#include "platform/browser/PageDocument.h"
#include "platform/browser/PageImage.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

class PageView
{
public:
    // The text's pixel heights: body text, then the headings h1 .. h6.
    static constexpr int TEXT_HEIGHT = 14;
    static constexpr int HEADING_HEIGHTS[6] = {28, 24, 20, 16, 14, 12};
    static constexpr int MARGIN = 8;
    static constexpr uint32_t TEXT_COLOUR = 0xFF000000u;
    static constexpr uint32_t LINK_COLOUR = 0xFF0000EEu;

    // Lays the document out for a page `width` pixels wide; `images` are the document's images decoded (by their
    // index; an empty one shows its alternative text).
    void Lay(const PageDocument& document, const std::vector<PageImage>& images, int width);
    int Width() const { return m_width; }
    int ContentHeight() const { return m_height; }
    // Paints the page `width` x `height` (0xAARRGGBB, top row first), seen from `scrollTop` pixels down.
    void Draw(uint32_t* pixels, int width, int height, int scrollTop) const;

private:
    struct Box
    {
        int x = 0;
        int y = 0; // the baseline for text, the top for an image
        int width = 0;
        int face = 0; // for text: which of the faces
        std::u32string text;
        uint32_t colour = TEXT_COLOUR;
        bool underline = false;
        int image = -1;
        int height = 0; // for an image: its drawn size
    };
    static void Place(std::vector<Box>& line, int x, int width, int face, std::u32string_view text, bool link);

    uint32_t m_background = 0xFFFFFFFFu;
    std::vector<Box> m_boxes;
    std::vector<PageImage> m_images;
    int m_width = 0;
    int m_height = 0;
};

} // namespace plat
