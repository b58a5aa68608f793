// The web-browser stand-in's layout and drawing of a page.

#include "platform/browser/PageView.h"

#include <fonts/FontFace.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <mutex>

namespace plat {

namespace {

// The faces the pages are drawn in, opened once: by pixel height and weight. One lock for every page's layout
// and drawing, as a face's glyph cache is not shared safely.
struct Faces
{
    // Get takes no lock itself, so its caller must hold this one. Lay and Draw take it before
    // their first Get and keep it for as long as they use the faces.
    std::mutex lock;
    std::map<std::pair<int, bool>, std::unique_ptr<fonts::Face>> open;
    std::string path;
    bool looked = false;

    fonts::Face* Get(int height, bool bold)
    {
        // Set before the search, so that a search that finds nothing is neither repeated nor
        // reported again; every later call then returns null through the empty path.
        if (!looked) {
            looked = true;
            std::string used;
            path = fonts::FindFontFile("IPAPGothic", false, false, &used);
            if (path.empty())
                path = fonts::FindFontFile("IPAGothic", false, false, &used);
            if (path.empty())
                std::fprintf(stderr, "Browser: no font face was found; pages are drawn without their text\n");
        }
        if (path.empty())
            return nullptr;
        // The map owns the face and nothing here erases an entry, so the pointer returned stays
        // good between calls. A face that failed to open leaves a null entry, and the next call
        // for it tries again.
        std::unique_ptr<fonts::Face>& face = open[{height, bold}];
        if (!face) {
            fonts::FaceStyle style;
            style.bold = bold;
            std::string error;
            face = fonts::Face::Open(path, height, true, &error, style);
            if (!face)
                std::fprintf(stderr, "Browser: the font face did not open: %s\n", error.c_str());
        }
        return face.get();
    }
};

Faces& TheFaces()
{
    static Faces* faces = new Faces; // outlives the loads that end during exit
    return *faces;
}

// The face of a run: an index made of its height and weight (height * 2 + bold).
int FaceKey(const PageRun& run)
{
    // heading is 0 for body text and 1 to 6 for h1 to h6. Body text gives 14 * 2 = 28, bold body
    // text 29, and an h1 28 * 2 + 1 = 57; callers get the height back with key / 2 and the weight
    // with key % 2.
    const int height = run.heading ? PageView::HEADING_HEIGHTS[run.heading - 1] : PageView::TEXT_HEIGHT;
    return height * 2 + (run.bold || run.heading ? 1 : 0);
}

std::u32string Characters(const std::string& text)
{
    std::u32string out;
    for (size_t i = 0; i < text.size();) {
        const unsigned char lead = static_cast<unsigned char>(text[i]);
        // The lead byte's top bits tell the length of the UTF-8 sequence; 0 means a byte that
        // cannot begin one. The bytes E3 81 82 have a length of 3, and their payload bits 3, 1 and
        // 2 join as U+3042.
        int length = lead < 0x80 ? 1 : (lead >> 5) == 6 ? 2 : (lead >> 4) == 14 ? 3 : (lead >> 3) == 30 ? 4 : 0;
        char32_t code = length == 1 ? lead : length == 2 ? lead & 0x1F : length == 3 ? lead & 0x0F : lead & 0x07;
        // The whole sequence must lie within the text before its later bytes are read.
        bool ok = length > 0 && i + static_cast<size_t>(length) <= text.size();
        for (int k = 1; ok && k < length; ++k) {
            const unsigned char next = static_cast<unsigned char>(text[i + static_cast<size_t>(k)]);
            ok = (next & 0xC0) == 0x80;
            code = code << 6 | (next & 0x3F);
        }
        // Only one byte is skipped after a bad sequence, so a good character right behind it is
        // still read. E3 81 at the end of the text gives two replacement characters.
        if (!ok || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
            out += U'\uFFFD';
            ++i;
            continue;
        }
        out += code;
        i += static_cast<size_t>(length);
    }
    return out;
}

// Wide characters (CJK and beyond) may break a line before and after them; other text breaks at spaces.
bool BreaksAnywhere(char32_t c)
{
    return c >= 0x2E80;
}

} // namespace

// Text at x on the line: joined to the box before it when that one is text of the same look ending there, so a
// line holds a box for each change of look rather than for each word.
void PageView::Place(std::vector<Box>& line, int x, int width, int face, std::u32string_view text, bool link)
{
    // The colour needs no comparing, as it follows from link. Joining also needs the last box to
    // end exactly at x, since Draw walks a box's text with one pen from its left edge.
    if (!line.empty()) {
        Box& last = line.back();
        if (last.image < 0 && last.face == face && last.underline == link && last.x + last.width == x) {
            last.text += text;
            last.width += width;
            return;
        }
    }
    Box box;
    box.x = x;
    box.width = width;
    box.face = face;
    box.text = text;
    box.colour = link ? LINK_COLOUR : TEXT_COLOUR;
    box.underline = link;
    line.push_back(std::move(box));
}

namespace {

uint32_t Blend(uint32_t under, uint32_t over, unsigned alpha)
{
    if (alpha >= 255)
        return over | 0xFF000000u;
    uint32_t out = 0xFF000000u;
    for (int shift = 0; shift < 24; shift += 8) {
        const unsigned a = (under >> shift) & 0xFF;
        const unsigned b = (over >> shift) & 0xFF;
        // Adding 127 rounds to the nearest value: 238 over 0 at alpha 107 is 25466 / 255 = 99.87
        // and gives 100, where plain division would give 99.
        out |= ((a * (255 - alpha) + b * alpha + 127) / 255) << shift;
    }
    return out;
}

} // namespace

void PageView::Lay(const PageDocument& document, const std::vector<PageImage>& images, int width)
{
    Faces& faces = TheFaces();
    std::lock_guard<std::mutex> guard(faces.lock);
    m_background = document.background;
    m_boxes.clear();
    // Kept with the boxes, because Draw finds an image's pixels by the index in its box.
    m_images = images;
    m_width = std::max(width, 1);
    // At least one pixel is left for content, however narrow the page. A width of 100 gives a
    // right edge of 92 and 84 pixels of content; a width of 10 gives 9 and one pixel.
    const int right = std::max(m_width - MARGIN, MARGIN + 1);

    // The line being filled: its boxes get their heights when it ends.
    std::vector<Box> line;
    int x = MARGIN;
    int top = MARGIN;
    bool lineHasText = false;
    // These outlast the line, so an empty line is as tall as the last text's face. They are 0
    // until some text is laid, so a break before that adds no height.
    int lastFaceAscent = 0, lastFaceDescent = 0;
    // Images stand on the baseline the text shares. With an image 40 high beside text of ascent 12
    // and descent 2, the baseline is at top + 40, the image's top at top, and the next line begins
    // at top + 42.
    auto endLine = [&](int emptyHeight) {
        int ascent = 0, descent = 0;
        for (const Box& box : line) {
            if (box.image >= 0 || box.height > 0) {
                ascent = std::max(ascent, box.height);
            } else if (fonts::Face* face = faces.Get(box.face / 2, box.face % 2)) {
                ascent = std::max(ascent, face->GetAscent());
                descent = std::max(descent, face->GetDescent());
            }
        }
        if (line.empty())
            ascent = emptyHeight;
        for (Box& box : line) {
            if (box.image >= 0 || box.height > 0)
                box.y = top + ascent - box.height;
            else
                box.y = top + ascent;
            m_boxes.push_back(std::move(box));
        }
        line.clear();
        top += ascent + descent;
        x = MARGIN;
        lineHasText = false;
    };

    for (const PageRun& run : document.runs) {
        // A break ends a line that holds something. On an empty line a plain break adds a blank
        // line, while one with a gap adds only its 7 pixels.
        if (run.kind == PageRun::Kind::Break) {
            if (!line.empty())
                endLine(0);
            else if (!run.gap)
                endLine(lastFaceAscent + lastFaceDescent); // a <br> on an empty line is an empty line
            if (run.gap)
                top += TEXT_HEIGHT / 2;
            continue;
        }
        if (run.kind == PageRun::Kind::Image) {
            const PageImage* image =
                run.image >= 0 && static_cast<size_t>(run.image) < images.size() && !images[run.image].pixels.empty()
                    ? &images[run.image]
                    : nullptr;
            if (image) {
                int w = run.width ? run.width : image->width;
                int h = run.height ? run.height : image->height;
                // When only one side is given the other keeps the image's proportions: 200 x 100
                // with a width of 50 becomes 50 x 25.
                if (run.width && !run.height)
                    h = std::max(1, image->height * run.width / image->width);
                if (run.height && !run.width)
                    w = std::max(1, image->width * run.height / image->height);
                if (w > right - MARGIN) { // wider than the page: made smaller to fit
                    h = std::max(1, h * (right - MARGIN) / w);
                    w = right - MARGIN;
                }
                // After the shrinking above, the image is sure to fit on a fresh line, so one line
                // end is enough.
                if (x + w > right && !line.empty())
                    endLine(0);
                Box box;
                box.x = x;
                box.width = w;
                box.height = h;
                box.image = run.image;
                box.underline = run.link;
                box.colour = LINK_COLOUR;
                line.push_back(box);
                lineHasText = true; // (an image is content: a space after it stays)
                x += w;
                continue;
            }
            // An image that cannot be drawn falls through to the text code as its alternative text
            // in brackets, and is passed over when it has none.
            if (run.text.empty())
                continue;
        }
        // Text (or an image's alternative text), word by word.
        fonts::Face* face = faces.Get(FaceKey(run) / 2, FaceKey(run) % 2);
        if (!face)
            continue;
        lastFaceAscent = face->GetAscent();
        lastFaceDescent = face->GetDescent();
        const std::u32string text = Characters(run.kind == PageRun::Kind::Image ? "[" + run.text + "]" : run.text);
        size_t at = 0;
        while (at < text.size()) {
            size_t end = at + 1;
            // A word is a run of narrow characters, a single space or a single wide character, so
            // a line may break on either side of each wide one.
            if (text[at] != U' ' && !BreaksAnywhere(text[at]))
                while (end < text.size() && text[end] != U' ' && !BreaksAnywhere(text[end]))
                    ++end;
            std::u32string word = text.substr(at, end - at);
            at = end;
            if (word == U" " && !lineHasText)
                continue; // no space starts a line
            int advance = 0;
            for (char32_t c : word)
                advance += c == U' ' ? std::max(1, face->GetPixelHeight() / 4) : face->GetAdvance(c);
            if (x + advance > right && lineHasText) {
                // The space that would overflow has done its work by ending the line, and is
                // dropped so that the next line does not begin with it.
                endLine(0);
                if (word == U" ")
                    continue;
            }
            // A word longer than a line goes character by character, a line's worth at a time.
            size_t from = 0;
            // With a right edge of 92 and characters 10 wide, a word of 20 goes as 8, 8 and 4:
            // advance falls from 200 to 120 to 40, and the last 4 are placed after the loop. The
            // last character is left for that step even if it is too wide.
            while (x + advance > right && word.size() - from > 1) {
                size_t fit = from;
                int used = 0;
                while (fit < word.size() && x + used + face->GetAdvance(word[fit]) <= right)
                    used += face->GetAdvance(word[fit++]);
                // Without this, a line narrower than one character would leave from unmoved and
                // the loop would never end.
                if (fit == from) // not even one character fits: it goes alone
                    used = face->GetAdvance(word[fit++]);
                Place(line, x, used, FaceKey(run), std::u32string_view(word).substr(from, fit - from), run.link);
                lineHasText = true;
                endLine(0);
                from = fit;
                advance -= used;
            }
            Place(line, x, advance, FaceKey(run), std::u32string_view(word).substr(from), run.link);
            lineHasText = true;
            x += advance;
        }
    }
    if (!line.empty())
        endLine(0);
    m_height = top + MARGIN;
}

void PageView::Draw(uint32_t* pixels, int width, int height, int scrollTop) const
{
    if (!pixels || width < 1 || height < 1)
        return;
    std::fill(pixels, pixels + static_cast<size_t>(width) * static_cast<size_t>(height), m_background | 0xFF000000u);
    Faces& faces = TheFaces();
    std::lock_guard<std::mutex> guard(faces.lock);
    // All drawing after the fill goes through here, so boxes partly outside the picture are
    // clipped pixel by pixel. The colour's top byte is masked off, as the opacity comes separately
    // in alpha.
    auto put = [&](int px, int py, uint32_t colour, unsigned alpha) {
        if (px < 0 || py < 0 || px >= width || py >= height || alpha == 0)
            return;
        uint32_t& out = pixels[static_cast<size_t>(py) * static_cast<size_t>(width) + static_cast<size_t>(px)];
        out = Blend(out, colour & 0xFFFFFFu, alpha);
    };
    for (const Box& box : m_boxes) {
        if (box.image >= 0) {
            const int y0 = box.y - scrollTop;
            if (y0 >= height || y0 + box.height <= 0)
                continue;
            // Lay makes image boxes only for indexes in range whose pixels are not empty, and
            // copies the images in the same call, so the index holds here.
            const PageImage& image = m_images[static_cast<size_t>(box.image)];
            // Starts at the first row in view: an image whose top is 30 pixels above the picture
            // starts at its row 30.
            for (int y = std::max(0, -y0); y < box.height && y0 + y < height; ++y) {
                // The nearest earlier source row is taken, without smoothing: for an image 100
                // high drawn 42 high, row 21 reads source row 50. As y stays below box.height, the
                // source row stays within the image.
                const int sy = y * image.height / box.height;
                for (int xx = 0; xx < box.width && box.x + xx < width; ++xx) {
                    const uint32_t p = image.pixels[static_cast<size_t>(sy) * static_cast<size_t>(image.width) +
                                                    static_cast<size_t>(xx * image.width / box.width)];
                    put(box.x + xx, y0 + y, p, p >> 24);
                }
            }
            if (box.underline)
                for (int xx = 0; xx < box.width; ++xx)
                    put(box.x + xx, y0 + box.height + 1, box.colour, 255);
            continue;
        }
        fonts::Face* face = faces.Get(box.face / 2, box.face % 2);
        if (!face)
            continue;
        const int baseline = box.y - scrollTop;
        if (baseline - face->GetAscent() >= height || baseline + face->GetDescent() < 0)
            continue;
        int pen = box.x;
        for (char32_t c : box.text) {
            if (c == U' ') {
                // Must be the same width Lay gives a space (3 for a pixel height of 14), or the
                // text would drift from its box and its underline.
                pen += std::max(1, face->GetPixelHeight() / 4);
                continue;
            }
            // left and top place the glyph's bitmap relative to the pen and the baseline, and its
            // coverage serves as the alpha, which smooths the edges.
            const fonts::Glyph& glyph = face->GetGlyph(c);
            for (int gy = 0; gy < glyph.height; ++gy)
                for (int gx = 0; gx < glyph.width; ++gx)
                    put(pen + glyph.left + gx, baseline - glyph.top + gy, box.colour,
                        glyph.coverage[static_cast<size_t>(gy) * static_cast<size_t>(glyph.width) +
                                       static_cast<size_t>(gx)]);
            pen += face->GetAdvance(c);
        }
        // Drawn over the box's whole width, so the spaces within a link are underlined too.
        if (box.underline)
            for (int t = 0; t < face->GetUnderlineThickness(); ++t)
                for (int xx = 0; xx < box.width; ++xx)
                    put(box.x + xx, baseline + face->GetUnderlineOffset() + t, box.colour, 255);
    }
}

} // namespace plat
