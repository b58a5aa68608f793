#pragma once
// A web page as the web-browser stand-in draws it: the document's text in reading order, cut where block elements
// break lines, with what each piece of text is (a heading, bold, a link), the images in their places and the
// page's background colour. No script is run and no style sheet is read (only the body's own background colour).
// The page is outside input: every size is bounded, and a page beyond the bounds reads as no page.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

struct PageRun
{
    enum class Kind
    {
        Text,  // `text`, white space collapsed
        Break, // a line ends here; `gap`: a paragraph's (a blank half line after the text above)
        Image, // `image` of the document's images, `width` x `height` when the page gives them (0: the image's own)
    };
    Kind kind = Kind::Text;
    std::string text; // UTF-8; for an image, its alternative text
    int heading = 0;  // 1 to 6 inside h1 .. h6
    bool bold = false;
    bool link = false;
    bool gap = false;
    int image = -1;
    int width = 0;
    int height = 0;
};

class PageDocument
{
public:
    static constexpr size_t MOST_BYTES = size_t{4} << 20;
    static constexpr size_t MOST_RUNS = 20000;
    static constexpr size_t MOST_IMAGES = 16;
    static constexpr int MOST_IMAGE_SIDE = 4096;
    static constexpr size_t MOST_IMAGE_PIXELS = size_t{4096} * 4096; // all of a page's images together

    // Reads a page's bytes: `contentType` is the answer's Content-Type ("" when none), which may name the
    // character set (else the page's own meta element does; UTF-8 when neither does; Shift_JIS is read too).
    // False, with the reason and an empty document, for a page larger than MOST_BYTES or with more runs than
    // MOST_RUNS.
    bool Read(std::string_view bytes, const std::string& contentType, std::string* error);

    uint32_t background = 0xFFFFFFFFu; // 0xAARRGGBB
    std::vector<PageRun> runs;
    std::vector<std::string> images; // each image's address as the page wrote it
};

// An address the page wrote (an image's src), taken against the page's own address; "" when it is neither an
// absolute http/https address nor a relative one.
std::string ResolveAddress(const std::string& base, const std::string& reference);

} // namespace plat
