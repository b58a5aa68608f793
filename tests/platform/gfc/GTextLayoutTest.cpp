// Text layout with fixed metrics (10 points: ASCII 5 pixels, others 10, lines 12): breaking at line feeds
// and when wrapped, surrogate pairs kept whole, lone halves as U+FFFD, the counted source only, alignment,
// whole lines, drawing and hit-testing.

#include <gfc/GDraw.h>
#include <gfc/GFont.h>
#include <gfc/GTextLayout.h>

#include "tests/platform/gfc/GfcFixture.h"

#include <string>
#include <vector>

namespace talveri::test {
namespace {

class GTextLayoutTest : public GfcFixture
{
protected:
    static std::vector<std::u16string> Lines(const GTextLayout& layout)
    {
        std::vector<std::u16string> out;
        for (const auto& line : layout.GetLines())
            out.push_back(layout.GetText().substr(line.start, line.length));
        return out;
    }
    GFont font{10};
};

TEST_F(GTextLayoutTest, BreaksAtLineFeedsAndWhenWrapped)
{
    const struct
    {
        std::u16string text;
        int width;
        uint32_t flags;
        std::vector<std::u16string> lines;
    } cases[] = {
        {u"ab cd ef", 25, kGTextWrap, {u"ab cd ", u"ef"}},     // after the space that fits
        {u"ab cdef", 25, kGTextWrap, {u"ab ", u"cdef"}},
        {u"abcdefgh", 25, kGTextWrap, {u"abcde", u"fgh"}},     // no space: between characters
        {u"日本語テキ", 25, kGTextWrap, {u"日本", u"語テ", u"キ"}},
        {u"a\U0001F600", 10, kGTextWrap, {u"a", u"\U0001F600"}}, // never inside a pair
        {u"a\r\nb\nc", 100, 0, {u"a", u"b", u"c"}},             // CR LF as one
        {u"ab cd ef", 25, kGTextWrap | kGTextOneLine, {u"ab cd ef"}},
        {u"x\ny", 5, kGTextOneLine, {u"x", u"y"}},              // one line still breaks at line feeds
        {u"", 25, kGTextWrap, {u""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " " << c.lines.size());
        GTextLayout layout(c.text.data(), c.text.size(), &font, GRect{0, 0, c.width - 1, 99}, c.flags);
        EXPECT_EQ(Lines(layout), c.lines);
    }
    GTextLayout wrapped(u"日本語テキ", 5, &font, GRect{0, 0, 24, 99}, kGTextWrap);
    EXPECT_EQ(wrapped.Measure(), (GSize{20, 36}));
    EXPECT_EQ(wrapped.GetLines()[1].boundaries, (std::vector<int>{0, 10, 20}));
}

TEST_F(GTextLayoutTest, ReadsOnlyTheCountedSourceAndReplacesLoneHalves)
{
    const char16_t units[] = {u'a', 0xD800, 0xDC00, 0xDC01, u'b'};
    GTextLayout cut(units, 2, &font, GRect{0, 0, 99, 99}, 0); // the low half after the count is not read
    EXPECT_EQ(cut.GetText(), (std::u16string{u'a', 0xFFFD}));
    EXPECT_EQ(cut.Measure().width, 15);
    GTextLayout whole(units, 5, &font, GRect{0, 0, 99, 99}, 0);
    EXPECT_EQ(whole.GetText(), (std::u16string{u'a', 0xD800, 0xDC00, 0xFFFD, u'b'}));
    EXPECT_EQ(whole.GetLines()[0].boundaries, (std::vector<int>{0, 5, 15, 25, 30}));
    GTextLayout none(nullptr, 7, &font, GRect{0, 0, 99, 99}, 0);
    EXPECT_EQ(none.GetText(), u"");
}

TEST_F(GTextLayoutTest, AlignsKeepsWholeLinesDrawsAndHitTests)
{
    const GRect rect{10, 20, 109, 59}; // 100 x 40
    const struct
    {
        uint32_t flags;
        int x, y;
    } cases[] = {{0, 10, 20}, {kGTextAlignCentre, 55, 20}, {kGTextAlignRight, 100, 20},
                 {kGTextAlignMiddle, 10, 34}, {kGTextAlignBottom, 10, 48}};
    for (const auto& c : cases) {
        GTextLayout layout(u"ab", 2, &font, rect, c.flags);
        EXPECT_EQ(layout.GetLines()[0].x, c.x) << c.flags;
        EXPECT_EQ(layout.GetLines()[0].y, c.y) << c.flags;
    }
    GTextLayout four(u"a\nb\nc\nd", 7, &font, rect, kGTextWholeLines);
    EXPECT_EQ(four.GetLines().size(), 3u);

    // Drawing: one box per character at the line's place, alpha 0 drawn opaque, clipped to the rectangle.
    GTextLayout clipped(u"abc\nd\ne\nf", 9, &font, GRect{0, 0, 9, 29}, kGTextClip);
    GDrawContext context;
    context.Begin(GRect{0, 0, 99, 99});
    context.GetTextFx().color = 0x00336699u;
    clipped.Draw(context);
    ASSERT_EQ(context.Operations().size(), 4u); // a, b, d, e; c past the right, f below
    EXPECT_EQ(context.Operations()[0].rect, (GRect{0, 0, 4, 11}));
    EXPECT_EQ(context.Operations()[0].color, 0xFF336699u);
    EXPECT_EQ(context.Operations()[3].clip, (GRect{0, 0, 9, 29}));
    EXPECT_EQ(context.GetTextFx().color, 0x00336699u);

    GTextLayout hit(u"ab\U0001F600c\nxy", 8, &font, GRect{0, 0, 99, 99}, 0);
    const struct
    {
        GPoint point;
        size_t index;
    } points[] = {{{0, 0}, 0}, {{3, 5}, 1}, {{11, 5}, 2}, {{16, 5}, 4}, {{99, 5}, 5}, {{-5, 13}, 6}, {{99, 50}, 8}};
    for (const auto& p : points)
        EXPECT_EQ(hit.CharacterAt(p.point), p.index) << p.point.x << "," << p.point.y;
}

} // namespace
} // namespace talveri::test
