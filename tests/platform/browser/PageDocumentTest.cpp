// The web-browser stand-in's reading of a page: what text, breaks and images the markup gives, in reading order,
// the background colour, the character set, the bounds, and the addresses of images taken against the page's.

#include "platform/browser/PageDocument.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace page_document_test {
namespace {

using plat::PageDocument;
using plat::PageRun;

// A run as a short text: "T:text" (with h1.. / b / a marks), "|" a line break, "||" a paragraph's, "I0" an image.
std::string Show(const PageRun& run)
{
    switch (run.kind) {
    case PageRun::Kind::Break:
        return run.gap ? "||" : "|";
    case PageRun::Kind::Image:
        return "I" + std::to_string(run.image) + (run.text.empty() ? "" : "(" + run.text + ")") +
               (run.width || run.height ? " " + std::to_string(run.width) + "x" + std::to_string(run.height) : "");
    default:
        break;
    }
    std::string marks;
    if (run.heading)
        marks += "h" + std::to_string(run.heading);
    if (run.bold)
        marks += "b";
    if (run.link)
        marks += "a";
    return (marks.empty() ? "T" : marks) + ":" + run.text;
}

std::vector<std::string> Runs(const std::string& markup, const std::string& contentType = "")
{
    PageDocument document;
    EXPECT_TRUE(document.Read(markup, contentType, nullptr)) << markup;
    std::vector<std::string> shown;
    for (const PageRun& run : document.runs)
        shown.push_back(Show(run));
    return shown;
}

TEST(PageDocument, TheMarkupGivesTextBreaksAndImagesInReadingOrder)
{
    const struct
    {
        const char* what;
        std::string markup;
        std::vector<std::string> runs;
    } cases[] = {
        // Headings and paragraphs break with a gap; white space collapses; a link and bold text are marked.
        {"blocks", "<h2>Top</h2>\n<p>one   two\n<a href='/x'>three</a> <b>four</b></p>",
         {"h2:Top", "||", "T:one two ", "a:three", "T: ", "b:four", "||"}},
        // A div breaks without a gap; br breaks even twice; li items each on a line.
        {"breaks", "<div>a</div>b<br><br>c<ul><li>d<li>e</ul>", {"T:a", "|", "T:b", "|", "|", "T:c", "||", "T:d", "|", "T:e", "||"}},
        // References: named, decimal, hex; unknown ones and a lone & stay as written.
        {"references", "<p>&amp;&lt;&gt;&quot;&#65;&#x3042;&nope; & x</p>", {"T:&<>\"A\xE3\x81\x82&nope; & x", "||"}},
        // Script, style, title and comments are not text; a doctype and a processing line neither.
        {"skipped", "<!DOCTYPE html><?xml x?><title>T</title><style>p{}</style><script>a<b</script><!-- c -->ok",
         {"T:ok"}},
        // Images: their addresses in order, alternative text, sizes given; one without src or alt is nothing.
        {"images", "<img src=a.png alt=A><img src='b.jpg' width=40 height=20><img><img src=''alt=x>",
         {"I0(A)", "I1 40x20", "I-1(x)"}},
        // A link without an address is no link; an end tag without its start does nothing.
        {"unbalanced", "</a></b><a name=x>n</a><a href=1>y</a>z", {"T:n", "a:y", "T:z"}},
        // A lone '<' in the text, and a tag cut off at the end of the page (read as far as it goes).
        {"cut", "a < b <p", {"T:a < b ", "||"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Runs(c.markup), c.runs) << c.what;
}

TEST(PageDocument, BackgroundCharacterSetAndBounds)
{
    const struct
    {
        const char* what;
        std::string markup;
        uint32_t background;
    } colours[] = {
        {"none", "<body>x", 0xFFFFFFFFu},
        {"bgcolor", "<body bgcolor=\"#FFF0C0\">", 0xFFFFF0C0u},
        {"short form", "<body bgcolor=#f0a>", 0xFFFF00AAu},
        {"a name", "<body bgcolor=Navy>", 0xFF000080u},
        {"style", "<body style=\"margin:0; background-color : #102030\">", 0xFF102030u},
        {"style shorthand", "<body style='background:#abcdef'>", 0xFFABCDEFu},
        {"not a colour", "<body bgcolor=\"#12345\">", 0xFFFFFFFFu},
    };
    for (const auto& c : colours) {
        PageDocument document;
        ASSERT_TRUE(document.Read(c.markup, "", nullptr)) << c.what;
        EXPECT_EQ(document.background, c.background) << c.what;
    }
    // 日本 in Shift_JIS: named by the answer's Content-Type or the page's meta element; UTF-8 otherwise.
    const std::string shiftJis = "\x93\xFA\x96\x7B";
    const std::string utf8 = "\xE6\x97\xA5\xE6\x9C\xAC";
    EXPECT_EQ(Runs(shiftJis, "text/html; charset=Shift_JIS"), std::vector<std::string>{"T:" + utf8});
    EXPECT_EQ(Runs("<meta http-equiv=\"Content-Type\" content=\"text/html; charset=shift_jis\">" + shiftJis),
              std::vector<std::string>{"T:" + utf8});
    EXPECT_EQ(Runs("<meta charset=\"utf-8\">" + utf8), std::vector<std::string>{"T:" + utf8});
    // Too large a page, too many pieces: no page, with the reason; images beyond the bound are left out.
    PageDocument document;
    std::string error;
    EXPECT_FALSE(document.Read(std::string(PageDocument::MOST_BYTES + 1, 'x'), "", &error));
    EXPECT_EQ(error, "the page is larger than 4194304 bytes");
    std::string pieces;
    for (size_t i = 0; i <= PageDocument::MOST_RUNS; ++i)
        pieces += "<br>";
    EXPECT_FALSE(document.Read(pieces, "", &error));
    EXPECT_TRUE(document.runs.empty());
    EXPECT_NE(error, "");
    std::string images;
    for (size_t i = 0; i < PageDocument::MOST_IMAGES + 3; ++i)
        images += "<img src=" + std::to_string(i) + ">";
    ASSERT_TRUE(document.Read(images, "", nullptr));
    EXPECT_EQ(document.images.size(), PageDocument::MOST_IMAGES);
}

TEST(PageDocument, ImageAddressesAreTakenAgainstThePages)
{
    const std::string base = "https://site.example:8443/shop/list/index.html?page=2";
    const struct
    {
        const char* reference;
        const char* address;
    } cases[] = {
        {"a.png", "https://site.example:8443/shop/list/a.png"},
        {"./img/a.png?v=1", "https://site.example:8443/shop/list/img/a.png?v=1"},
        {"../a.png", "https://site.example:8443/shop/a.png"},
        {"../../../../a.png", "https://site.example:8443/a.png"},
        {"/images/a.png", "https://site.example:8443/images/a.png"},
        {"//cdn.example/a.png", "https://cdn.example/a.png"},
        {"http://other.example/b.jpg", "http://other.example/b.jpg"},
        {" a.png ", "https://site.example:8443/shop/list/a.png"},
        {"?v=2", "https://site.example:8443/shop/list/index.html?v=2"},
        {"data:image/png;base64,AAAA", ""},
        {"javascript:alert(1)", ""},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(plat::ResolveAddress(base, c.reference), c.address) << c.reference;
    EXPECT_EQ(plat::ResolveAddress("http://host", "a.png"), "http://host/a.png");
}

} // namespace
} // namespace page_document_test
