// Text layout with fixed metrics (10 points: ASCII 5 pixels, others 10, lines 12): breaking at line feeds
// and when wrapped, surrogate pairs kept whole, lone halves as U+FFFD, the counted source only, alignment,
// whole lines, drawing and hit-testing; formatted strings: runs where attributes change, fonts of their own
// (20 points: ASCII 10, others 20, lines 22), inline images, colours and theme references read when drawn,
// underline, the attribute mask under 0x20000, one colour, shadow and outline; owners keeping their layout.

#include <gfc/GBitmap.h>
#include <gfc/GDraw.h>
#include <gfc/GFont.h>
#include <gfc/GLabelCtrl.h>
#include <gfc/GTextLayout.h>

#include "tests/platform/gfc/GfcFixture.h"

#include <algorithm>
#include <climits>
#include <functional>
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

    // Drawing: one box per character at the line's place in the effect's colour, its alpha kept (a label faded
    // out draws nothing), clipped to the rectangle.
    GTextLayout clipped(u"abc\nd\ne\nf", 9, &font, GRect{0, 0, 9, 29}, kGTextClip);
    GDrawContext context;
    context.Begin(GRect{0, 0, 99, 99});
    context.GetTextFx().color = 0x00336699u;
    clipped.Draw(context);
    ASSERT_EQ(context.Operations().size(), 4u); // a, b, d, e; c past the right, f below
    EXPECT_EQ(context.Operations()[0].rect, (GRect{0, 0, 4, 11}));
    EXPECT_EQ(context.Operations()[0].color, 0x00336699u);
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


struct RunShape
{
    size_t start, length;
    int x, y, width, height;
    bool object;
    bool operator==(const RunShape&) const = default;
};

std::vector<RunShape> Shapes(const GTextLayout::Line& line)
{
    std::vector<RunShape> out;
    for (const auto& element : line.elements)
        for (const auto& run : element.runs)
            out.push_back({run.start, run.length, element.x + run.x, element.y + run.y, run.width, run.height,
                           run.IsObject()});
    return out;
}

TEST_F(GTextLayoutTest, FormattedRunsSplitWhereAttributesChangeAndHoldImages)
{
    GRef<GFont> big;
    big.Adopt(new GFont(20));
    GRef<GBitmap> icon;
    icon.Adopt(GBitmap::Create(7, 9));

    // a b | 日本 (coloured) | c d (20 points): one line on the 20-point baseline.
    GRef<GFormattedString> text;
    text.Adopt(GFormattedString::Create(u"ab日本cd"));
    text->SetTextColor(2, 3, 0xFF00FF00u);
    text->SetFont(4, kGRangeEnd, big.Get());
    GTextLayout mixed(text.Get(), &font, GRect{0, 0, 199, 99}, 0);
    ASSERT_EQ(mixed.GetLines().size(), 1u);
    const auto& line = mixed.GetLines()[0];
    EXPECT_EQ(line.ascent, 20);
    EXPECT_EQ(line.height, 22);
    EXPECT_EQ(Shapes(line), (std::vector<RunShape>{{0, 2, 0, 10, 10, 12, false},
                                                   {2, 2, 10, 10, 20, 12, false},
                                                   {4, 2, 30, 0, 20, 22, false}}));
    EXPECT_EQ(line.boundaries, (std::vector<int>{0, 5, 10, 20, 30, 40, 50}));
    EXPECT_EQ(mixed.Measure(), (GSize{50, 22}));
    // A copy laid out again in another rectangle keeps the string's fonts and colours.
    GTextLayout copy = mixed;
    copy.SetRect(GRect{0, 0, 299, 99});
    ASSERT_EQ(copy.GetLines().size(), 1u);
    EXPECT_EQ(Shapes(copy.GetLines()[0]), (std::vector<RunShape>{{0, 2, 0, 10, 10, 12, false},
                                                                {2, 2, 10, 10, 20, 12, false},
                                                                {4, 2, 30, 0, 20, 22, false}}));
    EXPECT_EQ(copy.GetLines()[0].elements[0].runs[1].Color().number, static_cast<int32_t>(0xFF00FF00u));
    EXPECT_EQ(copy.GetLines()[0].elements[0].runs[2].font, big.Get());

    // An image stands for its one character: the bitmap's size, or the range's image size per axis.
    const struct
    {
        GSize size;
        int width, height;
    } images[] = {{{0, 0}, 7, 9}, {{12, 0}, 12, 9}, {{0, 30}, 7, 30}, {{0, INT_MAX}, 7, INT_MAX}};
    for (const auto& c : images) {
        GRef<GFormattedString> pic;
        pic.Adopt(GFormattedString::Create(u"a\uFFFDb"));
        pic->SetImage(1, 1, icon.Get());
        if (c.size.width || c.size.height)
            pic->SetImageSize(1, 1, c.size);
        GTextLayout layout(pic.Get(), &font, GRect{0, 0, 199, 99}, 0);
        const int ascent = std::max(10, c.height);
        EXPECT_EQ(Shapes(layout.GetLines()[0]),
                  (std::vector<RunShape>{{0, 1, 0, ascent - 10, 5, 12, false},
                                         {1, 1, 5, ascent - c.height, c.width, c.height, true},
                                         {2, 1, 5 + c.width, ascent - 10, 5, 12, false}}))
            << c.size.width << "x" << c.size.height;
        // the line's height stops at the most an int holds
        EXPECT_EQ(layout.GetLines()[0].height, std::min<long long>(ascent + 2LL, INT_MAX));
    }

    // Wrapping measures each character in its own font: "ab " (15) and "cd" (20 points, 20) at width 30.
    GRef<GFormattedString> wrap;
    wrap.Adopt(GFormattedString::Create(u"ab cd"));
    wrap->SetFont(3, 4, big.Get());
    GTextLayout wrapped(wrap.Get(), &font, GRect{0, 0, 29, 99}, kGTextWrap);
    ASSERT_EQ(Lines(wrapped), (std::vector<std::u16string>{u"ab ", u"cd"}));
    EXPECT_EQ(wrapped.GetLines()[1].y, 12);
    EXPECT_EQ(wrapped.Measure(), (GSize{20, 34}));
    // The cell's base: one line, whole lines, clipped.
    GTextLayout cell(u"a b\nc", 5, &font, GRect{0, 0, 4, 20}, kGTextCellBase | kGTextWrap);
    EXPECT_EQ(Lines(cell), (std::vector<std::u16string>{u"a b"}));
}

TEST_F(GTextLayoutTest, DrawsColoursThemeReferencesUnderlineImagesAndEffects)
{
    GRef<GBitmap> icon;
    icon.Adopt(GBitmap::Create(4, 4));
    GRef<GCtrl> owner;
    owner.Adopt(Make<GCtrl>());
    owner->Properties().SetColor(GFC_Control_Label_Color_Text_Default, 0xFF112233u);
    GRef<GFormattedString> text;
    text.Adopt(GFormattedString::Create(u"ab\uFFFDcd"));
    text->SetTextColor(0, 0, 0x00AA0000u); // alpha 0: drawn opaque
    text->SetThemeReference(1, 1, kGTextColor, GFC_Control_Label_Color_Text_Default);
    text->SetImage(2, 2, icon.Get());
    text->SetImageDestCombine(2, 2, GColorCombine{Modulate, Modulate});
    text->SetUnderline(3, 4, 1);
    GTextLayout layout(text.Get(), &font, GRect{0, 0, 199, 99}, 0, owner.Get());

    struct Frame
    {
        std::vector<GDrawOpType> types;
        std::vector<GColor> colors;
        std::vector<GRect> rects;
        GColorCombine imageCombine;
    };
    const auto draw = [&](uint32_t flags, uint32_t mask, bool single, GColor shadow, GColor outline) {
        GTextLayout copy = layout;
        copy.SetFlags(flags);
        copy.SetAttributeMask(mask);
        copy.SetSingleColor(single);
        GDrawContext context;
        context.Begin(GRect{0, 0, 99, 99});
        context.GetTextFx().color = 0xFF445566u;
        context.GetTextFx().shadowColor = shadow;
        context.GetTextFx().outlineColor = outline;
        context.GetBlitFx().destCombine = GColorCombine{SelectArg1, SelectArg1};
        copy.Draw(context);
        Frame frame;
        for (const GDrawOp& op : context.Operations()) {
            frame.types.push_back(op.type);
            frame.colors.push_back(op.color);
            frame.rects.push_back(op.rect);
            if (op.type == GDrawOpType::Blit)
                frame.imageCombine = op.combine;
        }
        EXPECT_EQ(context.GetTextFx().color, 0xFF445566u); // the effect is given back
        return frame;
    };
    using T = GDrawOpType;
    // Run colours, the owner's theme colour, the image with its own combine, "cd" and its underline.
    Frame plain = draw(0, 0xFFFFFFFFu, false, 0, 0);
    EXPECT_EQ(plain.types, (std::vector<T>{T::TextBox, T::TextBox, T::Blit, T::TextBox, T::TextBox, T::Fill}));
    EXPECT_EQ(plain.colors[0], 0xFFAA0000u);
    EXPECT_EQ(plain.colors[1], 0xFF112233u);
    EXPECT_EQ(plain.imageCombine, (GColorCombine{Modulate, Modulate}));
    EXPECT_EQ(plain.colors[3], 0xFF445566u);
    EXPECT_EQ(plain.rects[5], (GRect{14, 11, 23, 11})); // under "cd", below the baseline
    EXPECT_EQ(plain.rects[2], (GRect{10, 6, 13, 9}));   // on the baseline

    // A theme colour changed between frames is read again.
    owner->Properties().SetColor(GFC_Control_Label_Color_Text_Default, 0xFF998877u);
    EXPECT_EQ(draw(0, 0xFFFFFFFFu, false, 0, 0).colors[1], 0xFF998877u);

    // The mask applies only with 0x20000: dropped colours and combines take the effect's.
    EXPECT_EQ(draw(0, 0xFFF4D, false, 0, 0).colors[0], 0xFFAA0000u);
    Frame masked = draw(kGTextEffectColors, 0xFFF4D, false, 0, 0);
    EXPECT_EQ(masked.colors[0], 0xFF445566u);
    EXPECT_EQ(masked.colors[1], 0xFF445566u);
    EXPECT_EQ(masked.imageCombine, (GColorCombine{SelectArg1, SelectArg1}));
    EXPECT_EQ(masked.types.back(), T::Fill); // underline kept
    EXPECT_EQ(draw(kGTextEffectColors, 0xFFFB, false, 0, 0).types.back(), T::TextBox); // underline dropped
    // One colour: every character in the effect's, images keep theirs.
    Frame single = draw(0, 0xFFFFFFFFu, true, 0, 0);
    EXPECT_EQ(single.colors[0], 0xFF445566u);
    EXPECT_EQ(single.imageCombine, (GColorCombine{Modulate, Modulate}));

    // Shadow at (1, 1) and outline around, both before the text and without images.
    Frame shadowed = draw(0, 0xFFFFFFFFu, false, 0x80000000u, 0);
    ASSERT_EQ(shadowed.types.size(), 11u); // 4 boxes and the underline, then the text
    EXPECT_EQ(shadowed.colors[0], 0x80000000u);
    EXPECT_EQ(shadowed.rects[0], (GRect{1, 1, 5, 12}));
    EXPECT_EQ(shadowed.colors[5], 0xFFAA0000u);
    EXPECT_EQ(draw(0, 0xFFFFFFFFu, false, 0, 0xFF0000FFu).types.size(), 8u * 5 + 6);
    EXPECT_EQ(draw(0, 0xFFFFFFFFu, false, 0x00FFFFFFu, 0).types.size(), 6u); // alpha 0: none

    // With the text effects pushed as deep as they go, the draw is the same and leaves the caller's levels,
    // colour and font as they were.
    const Frame shallow = draw(0, 0xFFFFFFFFu, false, 0, 0);
    GDrawContext context;
    context.Begin(GRect{0, 0, 99, 99});
    int depth = 0;
    while (context.PushEffect(GFx_Text))
        ++depth;
    ASSERT_GT(depth, 0);
    context.GetTextFx().color = 0xFF445566u;
    context.GetTextFx().font = &font;
    layout.Draw(context);
    ASSERT_EQ(context.Operations().size(), shallow.types.size());
    for (size_t i = 0; i < shallow.types.size(); ++i) {
        EXPECT_EQ(context.Operations()[i].type, shallow.types[i]) << i;
        EXPECT_EQ(context.Operations()[i].color, shallow.colors[i]) << i;
        EXPECT_EQ(context.Operations()[i].rect, shallow.rects[i]) << i;
    }
    EXPECT_EQ(context.GetTextFx().color, 0xFF445566u);
    EXPECT_EQ(context.GetTextFx().font, &font);
    int popped = 0;
    while (context.PopEffect(GFx_Text))
        ++popped;
    EXPECT_EQ(popped, depth);
}

// A font with a table of advances (FreeType, IPA Gothic) is laid out from the table, many characters at a time:
// its lines must be those of a plain greedy breaker over the font's own advances, at every wrap width, with one
// boundary per character and one run per colour range over each line.
TEST_F(GTextLayoutTest, TableFontLinesMatchAGreedyBreakerAtEveryWidth)
{
    GFontInfo info;
    info.PixelSize.Height = 14;
    GRef<GFont> face;
    face.Adopt(GFreeTypeFontDevice()->CreateFont(info, GRectMargin(), GPoint(), nullptr));
    ASSERT_TRUE(face && face->GetAdvanceTable());

    struct Expected
    {
        size_t start, length;
        std::vector<int> boundaries;
    };
    // Line feeds end lines; a character past the width moves to the next line, after the line's last space if it
    // has one, else on its own; spaces stay on their line; a line always holds its first character.
    const auto breakLines = [&](const std::u16string& text, int width) {
        std::vector<Expected> lines(1);
        const auto advance = [&](size_t i) { return face->GetAdvance(text[i]); };
        for (size_t i = 0; i < text.size();) {
            Expected& line = lines.back();
            if (text[i] == u'\n') {
                lines.push_back({++i, 0, {}});
                continue;
            }
            int x = 0;
            for (size_t j = line.start; j < i; ++j)
                x += advance(j);
            if (text[i] != u' ' && line.length > 0 && x + advance(i) > width) {
                size_t breakAt = i;
                for (size_t j = i; j > line.start; --j)
                    if (text[j - 1] == u' ') {
                        breakAt = j;
                        break;
                    }
                line.length = breakAt - line.start;
                lines.push_back({breakAt, i - breakAt, {}}); // the character is looked at again on the new line
                continue;
            }
            ++line.length;
            ++i;
        }
        for (Expected& line : lines) {
            line.boundaries.push_back(0);
            for (size_t j = line.start; j < line.start + line.length; ++j)
                line.boundaries.push_back(line.boundaries.back() + advance(j));
        }
        return lines;
    };

    // Speakers' lines of full-width and half-width characters, every other one coloured up to and with its line
    // feed; and one with spaces to break after.
    std::u16string log;
    static const char16_t kWords[] = u"今日はいい天気ですね、ギルドのＡＢ皆さんとabc一緒に東の洞窟へ行きましょう。";
    const size_t words = sizeof kWords / sizeof kWords[0] - 1;
    std::vector<std::pair<size_t, size_t>> coloured; // [first, last]
    for (size_t line = 0; line < 12; ++line) {
        const size_t first = log.size();
        for (size_t i = 0; i < 9 + line * 5; ++i)
            log.push_back(kWords[(line * 7 + i) % words]);
        log.push_back(u'\n');
        if (line % 2 == 0)
            coloured.push_back({first, log.size() - 1});
    }
    std::u16string spaced = u"ab cd 今日は ef\ngh  ijklmnop qr 天気ですね";
    const std::vector<std::pair<size_t, size_t>> uncoloured;
    for (const std::u16string* text : {&log, &spaced}) {
        const auto& ranges = text == &log ? coloured : uncoloured;
        GRef<GFormattedString> formatted;
        formatted.Adopt(GFormattedString::Create());
        formatted->SetText(text->data(), static_cast<int32_t>(text->size()));
        for (size_t c = 0; c < ranges.size(); ++c)
            formatted->SetTextColor(static_cast<int32_t>(ranges[c].first), static_cast<int32_t>(ranges[c].second),
                                    0xFF000000u | static_cast<GColor>(c + 1));
        for (int width = 1; width <= 260; width += 3) {
            SCOPED_TRACE(testing::Message() << (text == &log ? "log" : "spaced") << " at " << width);
            const std::vector<Expected> expected = breakLines(*text, width);
            GTextLayout plain(text->data(), text->size(), face.Get(), GRect{0, 0, width - 1, 9999}, kGTextWrap);
            GTextLayout rich(formatted.Get(), face.Get(), GRect{0, 0, width - 1, 9999}, kGTextWrap);
            for (const GTextLayout* layout : {&plain, &rich}) {
                ASSERT_EQ(layout->GetLines().size(), expected.size());
                const int height = face->GetLineHeight();
                for (size_t l = 0; l < expected.size(); ++l) {
                    const GTextLayout::Line& line = layout->GetLines()[l];
                    ASSERT_EQ(line.start, expected[l].start) << l;
                    ASSERT_EQ(line.length, expected[l].length) << l;
                    EXPECT_EQ(line.boundaries, expected[l].boundaries) << l;
                    EXPECT_EQ(line.width, expected[l].boundaries.back()) << l;
                    EXPECT_EQ(line.y, static_cast<int>(l) * height) << l;
                    EXPECT_EQ(line.height, height) << l;
                    // The runs: the line cut where a colour range starts or ends, each at its boundaries.
                    std::vector<size_t> cuts{line.start, line.start + line.length};
                    if (layout == &rich)
                        for (const auto& range : ranges)
                            for (size_t at : {range.first, range.second + 1})
                                if (at > line.start && at < line.start + line.length)
                                    cuts.push_back(at);
                    std::sort(cuts.begin(), cuts.end());
                    std::vector<RunShape> runs;
                    for (size_t c = 0; c + 1 < cuts.size() && line.length; ++c) {
                        const int x = expected[l].boundaries[cuts[c] - line.start];
                        runs.push_back({cuts[c], cuts[c + 1] - cuts[c], x, 0,
                                        expected[l].boundaries[cuts[c + 1] - line.start] - x, height, false});
                    }
                    EXPECT_EQ(Shapes(line), runs) << l;
                    for (const GTextLayout::Run& run : line.elements[0].runs) {
                        GColor colour = 0;
                        if (layout == &rich)
                            for (size_t c = 0; c < ranges.size(); ++c)
                                if (run.start >= ranges[c].first && run.start <= ranges[c].second)
                                    colour = 0xFF000000u | static_cast<GColor>(c + 1);
                        EXPECT_EQ(static_cast<GColor>(run.Color().number), colour) << l << " at " << run.start;
                        EXPECT_EQ(run.font, face.Get());
                    }
                }
            }
        }
    }
}

TEST_F(GTextLayoutTest, DrawMovesByItsArgumentsAndCutsToTheClip)
{
    GTextLayout layout(u"abcd", 4, &font, GRect{0, 0, 99, 99}, 0);
    GDrawContext context;
    context.Begin(GRect{0, 0, 99, 99});
    context.SetOrigin(GPoint{50, 0});
    const GRect clip{0, 0, 12, 99};
    layout.Draw(context, 3, 4, &clip);
    ASSERT_EQ(context.Operations().size(), 2u); // a at 3..7, b at 8..12; c starts past the clip
    EXPECT_EQ(context.Operations()[0].rect, (GRect{53, 4, 57, 15}));
    EXPECT_EQ(context.Operations()[1].clip, (GRect{50, 0, 62, 99}));
    EXPECT_EQ(context.GetClip(), (GRect{0, 0, 99, 99}));
}

TEST_F(GTextLayoutTest, OwnersKeepTheirLayoutUntilTextFontSizeOrFlagsChange)
{
    GTextLayoutCache cache;
    const GRect rect{0, 0, 99, 19};
    const GTextLayout* first = &cache.Get(u"ab", 2, &font, rect, 0);
    EXPECT_EQ(&cache.Get(u"ab", 2, &font, rect, 0), first);
    EXPECT_EQ(cache.BuildCount(), 1u);
    GFont other(12);
    const struct
    {
        const GFont* font;
        GRect rect;
        uint32_t flags;
    } changes[] = {{&other, rect, 0}, {&other, GRect{0, 0, 49, 19}, 0}, {&other, GRect{0, 0, 49, 19}, kGTextWrap}};
    size_t builds = 1;
    for (const auto& c : changes) {
        cache.Get(u"ab", 2, c.font, c.rect, c.flags);
        EXPECT_EQ(cache.BuildCount(), ++builds);
    }
    cache.Clear();
    EXPECT_EQ(cache.Get(u"xyz", 3, &other, GRect{0, 0, 49, 19}, kGTextWrap).GetText(), u"xyz");
    // A property change leaves plain text as it was; a formatted string's theme references are read again.
    const size_t plainBuilds = cache.BuildCount();
    GBumpPropertyGeneration();
    cache.Get(u"xyz", 3, &other, GRect{0, 0, 49, 19}, kGTextWrap);
    EXPECT_EQ(cache.BuildCount(), plainBuilds);
    GRef<GFormattedString> formatted;
    formatted.Adopt(GFormattedString::Create(u"ab"));
    GTextLayoutCache rich;
    rich.Get(formatted.Get(), &font, rect, 0, nullptr);
    rich.Get(formatted.Get(), &font, rect, 0, nullptr);
    EXPECT_EQ(rich.BuildCount(), 1u);
    GBumpPropertyGeneration();
    rich.Get(formatted.Get(), &font, rect, 0, nullptr);
    EXPECT_EQ(rich.BuildCount(), 2u);

    // An owner in a tree: its layout is formed again for a change its chain reads (its own map, a style, the
    // theme), not for a colour animated on another control.
    GLabelCtrl* owner = Make<GLabelCtrl>(0x1100, GRect{0, 0, 99, 19});
    GLabelCtrl* neighbour = Make<GLabelCtrl>(0x1100, GRect{0, 20, 99, 39});
    Desktop()->AddChild(owner);
    Desktop()->AddChild(neighbour);
    GTextLayoutCache owned;
    owned.Get(formatted.Get(), &font, rect, 0, owner);
    ASSERT_EQ(owned.BuildCount(), 1u);
    const struct
    {
        const char* what;
        std::function<void()> make;
        size_t builds; // after
    } ownerChanges[] = {
        {"another control's colour", [&] { neighbour->Properties().SetColor(GFC_Control_Label_Color_Text_Default, 0xFF102030u); }, 1},
        {"the owner's own colour", [&] { owner->Properties().SetColor(GFC_Control_Label_Color_Text_Default, 0xFF405060u); }, 2},
        {"the theme", [] { GGetCurrentTheme()->Properties().SetInt(GFC_Control_Image_Color_Inner, 7); }, 3},
        {"the label kind's style",
         [] { GGetCurrentTheme()->GetStyle(GFC_Control_DefaultLabel_Style)->Properties().SetInt(GFC_Control_Image_Color_Inner, 8); },
         4},
    };
    for (const auto& change : ownerChanges) {
        SCOPED_TRACE(change.what);
        change.make();
        owned.Get(formatted.Get(), &font, rect, 0, owner);
        owned.Get(formatted.Get(), &font, rect, 0, owner);
        EXPECT_EQ(owned.BuildCount(), change.builds);
    }
    Desktop()->RemoveChild(neighbour);
    Desktop()->RemoveChild(owner);
    neighbour->Release();
    owner->Release();

    // A label lays its text out once across frames and again when its text or size changes.
    GLabelCtrl* label = Make<GLabelCtrl>(0x1100, GRect{0, 0, 99, 19});
    label->Init(u"abc", GFC_CF_LABEL_LEFT | GFC_CF_LABEL_TOP);
    const GTextLayout* kept = &label->GetTextLayout();
    EXPECT_EQ(&label->GetTextLayout(), kept);
    EXPECT_EQ(label->GetTextExtent(), (GSize{21, 16})); // the kit's 14-point font: 7 per letter
    label->SetText(u"abcd");
    EXPECT_EQ(label->GetTextLayout().GetText(), u"abcd");
    label->Release();
}

TEST_F(GTextLayoutTest, ARenderersPlainLayoutFollowsTheTextItIsGivenAndTheOwnersChain)
{
    // The owner's text is not known to the cache: a text of the same length with other letters is laid out again.
    GLabelCtrl* owner = Make<GLabelCtrl>(0x1100, GRect{0, 0, 99, 19});
    GLabelCtrl* neighbour = Make<GLabelCtrl>(0x1100, GRect{0, 20, 99, 39});
    Desktop()->AddChild(owner);
    Desktop()->AddChild(neighbour);
    GTextLayoutCache cache;
    const GRect rect{0, 0, 99, 19};
    const GTextLayout* first = &cache.GetPlain(u"ab", 2, &font, rect, 0, owner);
    EXPECT_EQ(&cache.GetPlain(u"ab", 2, &font, rect, 0, owner), first);
    EXPECT_EQ(cache.BuildCount(), 1u);
    GFont other(12);
    const struct
    {
        const char* what;
        std::function<void()> make;
        std::u16string text;
        const GFont* font;
        GRect rect;
        uint32_t flags;
        size_t builds; // after
    } changes[] = {
        {"nothing", [] {}, u"ab", &font, rect, 0, 1},
        {"another control's colour",
         [&] { neighbour->Properties().SetColor(GFC_Control_Label_Color_Text_Default, 0xFF102030u); }, u"ab", &font,
         rect, 0, 1},
        {"the letters", [] {}, u"ac", &font, rect, 0, 2},
        {"the length", [] {}, u"a", &font, rect, 0, 3},
        {"no text", [] {}, u"", &font, rect, 0, 4},
        {"the font", [] {}, u"", &other, rect, 0, 5},
        {"the rectangle", [] {}, u"", &other, GRect{0, 0, 49, 19}, 0, 6},
        {"the flags", [] {}, u"", &other, GRect{0, 0, 49, 19}, kGTextWrap, 7},
        {"the owner's own colour",
         [&] { owner->Properties().SetColor(GFC_Control_Label_Color_Text_Default, 0xFF405060u); }, u"", &other,
         GRect{0, 0, 49, 19}, kGTextWrap, 8},
        {"the theme", [] { GGetCurrentTheme()->Properties().SetInt(GFC_Control_Image_Color_Inner, 7); }, u"", &other,
         GRect{0, 0, 49, 19}, kGTextWrap, 9},
    };
    for (const auto& change : changes) {
        SCOPED_TRACE(change.what);
        change.make();
        const GTextLayout& layout =
            cache.GetPlain(change.text.data(), change.text.size(), change.font, change.rect, change.flags, owner);
        EXPECT_EQ(layout.GetText(), change.text);
        EXPECT_EQ(layout.GetRect(), change.rect);
        EXPECT_EQ(layout.GetFlags(), change.flags);
        cache.GetPlain(change.text.data(), change.text.size(), change.font, change.rect, change.flags, owner);
        EXPECT_EQ(cache.BuildCount(), change.builds);
    }
    Desktop()->RemoveChild(neighbour);
    Desktop()->RemoveChild(owner);
    neighbour->Release();
    owner->Release();
}

} // namespace
} // namespace talveri::test
