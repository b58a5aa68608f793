// The scroll-bar shaft and the progress bar through a compiled theme: the shaft's three parts around the
// thumb in their states, the progress split and its fallbacks, and the regions of both.

#include "tests/client/theme/renderers/ControlRendererFixture.h"

#include "client/theme/renderers/GProgressCtrlRenderer_Bitmap.h"
#include "client/theme/renderers/GScrollCtrlRenderer_Bitmap.h"

#include <gfc/GButtonCtrl.h>
#include <gfc/GInputBinding.h>
#include <gfc/GProgressCtrl.h>
#include <gfc/GRangeCtrl.h>

namespace talveri::test {
namespace {

class ScrollProgressRendererTest : public ControlRendererFixture
{
protected:
    // The shaft skins of the states the cases reach, each its own colour (state index + 1 in the blue byte).
    std::string ShaftSkins()
    {
        const char* names[8] = {"Default", "Rollover",       "Press",       "Disable",
                                "Winoff",  "WinoffRollover", "WinoffPress", "WinoffDisable"};
        std::string text;
        for (int i = 0; i < 16; ++i)
            text += Skin(std::string("GFC_CtrlTheme_Bitmap_Control_Scroll_Skin_") + (i < 8 ? "H" : "V") + "Shaft_" +
                             names[i % 8],
                         0xFF000000u | static_cast<GColor>(i + 1));
        return text;
    }
    static GColor Shaft(int index) { return 0xFF000000u | static_cast<GColor>(index + 1); }
};

TEST_F(ScrollProgressRendererTest, ShaftPartsAroundTheThumbInTheirStates)
{
    Load(ShaftSkins() +
         Style("GFC_Control_DefaultScroll_Style", "GFC_CtrlTheme_Bitmap_Control_Scroll_Renderer_Control"));
    struct Case
    {
        const char* what;
        bool vertical, disabled, emptyRange, focus;
        int pointer;    // 0 none, 1 on the part before the thumb, 2 after it
        bool pressBack; // the part before the thumb held down (the pointer then goes where pointer says)
        int p1, p2, pt; // expected states (before the vertical offset)
    };
    const Case cases[] = {
        {"plain, window not active", false, false, false, false, 0, false, 4, 4, 4},
        {"active window", false, false, false, true, 0, false, 0, 0, 0},
        {"disabled", false, true, false, false, 0, false, 7, 7, 7},
        {"an empty range is disabled too", false, false, true, true, 0, false, 3, 3, 3},
        {"pointer before the thumb", false, false, false, false, 1, false, 5, 4, 4},
        {"pointer after the thumb", false, false, false, false, 2, false, 4, 5, 4},
        // A press focuses the bar: its window is active then.
        {"held part under the pointer", false, false, false, false, 1, true, 2, 0, 0},
        {"held part, pointer on the other part", false, false, false, false, 2, true, 0, 1, 0},
        {"vertical", true, false, false, false, 0, false, 12, 12, 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto* scroll =
            Add(new GScrollCtrl(GRange{0, 99}, 10, GFC_CF_FOCUSABLE, 0, c.vertical ? 0u : GFC_CF_SCROLL_HORIZONTAL));
        scroll->SetPlacement(0, c.vertical ? GRect{20, 20, 35, 119} : GRect{20, 20, 119, 35});
        scroll->SetValue(c.emptyRange ? 0 : 50);
        if (c.emptyRange)
            scroll->SetRange(GRange{5, 5}, 0);
        if (c.disabled)
            scroll->SetCtrlFlags(scroll->GetFlagWord1() | static_cast<uint32_t>(GFC_CF_DISABLED), 0);
        if (c.focus)
            scroll->SetFocus();
        const GRect S = scroll->GetTrackRect();
        GRect T = scroll->GetGripRect();
        // A point of the bar on the screen, offset along its axis from its left or top.
        auto point = [&](int offset, int& x, int& y) {
            x = c.vertical ? 28 : 20 + offset;
            y = c.vertical ? 20 + offset : 28;
        };
        int x = 0, y = 0;
        if (c.pressBack) {
            point((c.vertical ? S.top : S.left) + 1, x, y);
            host->Press(x, y);
            T = scroll->GetGripRect(); // the press paged the value back
        }
        if (c.pointer == 1) {
            point((c.vertical ? S.top : S.left) + 1, x, y);
            host->Move(x, y);
        }
        if (c.pointer == 2) {
            point((c.vertical ? T.bottom : T.right) + 2, x, y);
            host->Move(x, y);
        }
        auto span = [&](int start, int end) {
            return c.vertical ? GRect{S.left, start, S.right, end} : GRect{start, S.top, end, S.bottom};
        };
        const int sStart = c.vertical ? S.top : S.left, sEnd = c.vertical ? S.bottom : S.right;
        const int tStart = c.vertical ? T.top : T.left, tEnd = c.vertical ? T.bottom : T.right;
        // Before the thumb only when the shaft starts before it, after it only when it ends after it.
        std::vector<Drawn> expected;
        if (tStart > sStart)
            expected.push_back(Skinned(Shaft(c.p1), span(sStart, tStart - 1)));
        if (tEnd < sEnd)
            expected.push_back(Skinned(Shaft(c.p2), span(tEnd + 1, sEnd)));
        expected.push_back(Skinned(Shaft(c.pt), span(tStart, tEnd)));
        EXPECT_EQ(Paint(scroll), expected);
        // The region is the three parts: the whole shaft.
        EXPECT_EQ(SolidArea(scroll), S.Width() * S.Height());
        if (c.pressBack)
            host->Release(0, 0);
        Remove(scroll);
    }
}

TEST_F(ScrollProgressRendererTest, ShaftWithoutSkinsDrawsNothingAndInstallFillsTheStyle)
{
    Load(Style("GFC_Control_DefaultScroll_Style", "GFC_CtrlTheme_Bitmap_Control_Scroll_Renderer_Control"));
    auto* scroll = Add(new GScrollCtrl(GRange{0, 99}, 10, GFC_CF_FOCUSABLE, 0, GFC_CF_SCROLL_HORIZONTAL));
    scroll->SetPlacement(0, GRect{0, 0, 99, 15});
    EXPECT_TRUE(Paint(scroll).empty());
    EXPECT_EQ(SolidArea(scroll), 0);
    GPropertyInterface* style = theme->GetStyle(GFC_Control_DefaultScroll_Style);
    ASSERT_NE(style, nullptr);
    // One arrow template under four ids, one thumb template under four more, one menu under two.
    const GPropertyValue* up = style->FindProperty(GFC_CtrlTheme_Bitmap_Control_Scroll_Child_UpButton);
    const GPropertyValue* right = style->FindProperty(GFC_CtrlTheme_Bitmap_Control_Scroll_Child_RightButton);
    const GPropertyValue* grip = style->FindProperty(GFC_CtrlTheme_Bitmap_Control_Scroll_Child_HGripButton);
    const GPropertyValue* drag = style->FindProperty(GFC_CtrlTheme_Bitmap_Control_Scroll_Child_VDragGripButton);
    const GPropertyValue* hMenu = style->FindProperty(GFC_CtrlTheme_Bitmap_Control_Scroll_Child_HPopupMenu);
    const GPropertyValue* vMenu = style->FindProperty(GFC_CtrlTheme_Bitmap_Control_Scroll_Child_VPopupMenu);
    ASSERT_TRUE(up && right && grip && drag && hMenu && vMenu);
    EXPECT_EQ(up->object, right->object);
    EXPECT_EQ(grip->object, drag->object);
    EXPECT_NE(up->object, grip->object);
    EXPECT_EQ(hMenu->object, vMenu->object);
    auto* arrow = static_cast<GButtonCtrl*>(up->object->CastToClass(GButtonCtrl::StaticType()->classId));
    ASSERT_NE(arrow, nullptr);
    EXPECT_EQ(arrow->GetFlagWord1() & 0xF0u, 0x10u);
    EXPECT_TRUE(style->FindProperty(GFC_Control_Range_Bindings));
    Remove(scroll);
    GRef<GPropertyInterface> empty;
    empty.Adopt(new GPropertyInterface());
    EXPECT_FALSE(GScrollCtrlRenderer_Bitmap().Install(empty.Get(), 0));
    EXPECT_FALSE(GProgressCtrlRenderer_Bitmap().Install(empty.Get(), 0));
}

class ProgressRendererTest : public ControlRendererFixture
{
protected:
    static constexpr GColor kTrack = 0xFF000010, kBorder = 0xFF000020, kInner = 0xFF000030, kFill = 0xFF000040,
                            kFillReversed = 0xFF000050, kInnerColor = 0xFF606060, kFillColor = 0xFF909090;
    std::string ProgressSkins(bool inner, bool fill)
    {
        std::string text;
        for (const char* axis : {"H", "V"}) {
            const std::string stem = std::string("GFC_CtrlTheme_Bitmap_Control_Progress_Skin_") + axis;
            text += Skin(stem + "Track_Default", kTrack) + Skin(stem + "Border_Default", kBorder);
            if (inner)
                text += Skin(stem + "Inner_Default", kInner);
            if (fill)
                text += Skin(stem + (axis[0] == 'H' ? "FillLeft" : "FillUp") + "_Default", kFill) +
                        Skin(stem + (axis[0] == 'H' ? "FillRight" : "FillDown") + "_Default", kFillReversed);
        }
        return text + Style("GFC_Control_DefaultProgress_Style",
                            "GFC_CtrlTheme_Bitmap_Control_Progress_Renderer_Control",
                            "GFC_Control_Progress_Size_HMargin = GRectMargin(2, 2, 2, 2);"
                            " GFC_Control_Progress_Size_VMargin = GRectMargin(2, 2, 2, 2);"
                            " GFC_Control_Progress_Color_Inner_Default = GColor(0xFF606060);"
                            " GFC_Control_Progress_Color_Fill_Default = GColor(0xFF909090);"
                            " GFC_Control_Progress_Combine_Inner_Default = GColorCombine(Source, Source);"
                            " GFC_Control_Progress_Combine_Fill_Default = GColorCombine(Source, Source);");
    }
};

TEST_F(ProgressRendererTest, SplitAtTheFractionReached)
{
    Load(ProgressSkins(true, true));
    struct Case
    {
        const char* what;
        uint32_t flags;
        int value;         // of 0..100
        GRect fill, empty; // an empty rectangle: the part is not drawn
    };
    // Horizontal bars are 104 x 14 (inner 2..101 by 2..11, span 100), vertical ones 14 x 104.
    const GRect none{0, 0, -1, -1};
    const Case cases[] = {
        {"55 %: 55 columns past the left edge", 0, 55, {2, 2, 57, 11}, {58, 2, 101, 11}},
        {"reversed", GFC_CF_PROGRESS_INVERT, 55, {46, 2, 101, 11}, {2, 2, 45, 11}},
        {"vertical fills upwards", GFC_CF_PROGRESS_VERTICAL, 55, {2, 46, 11, 101}, {2, 2, 11, 45}},
        {"vertical reversed", GFC_CF_PROGRESS_VERTICAL | GFC_CF_PROGRESS_INVERT, 55, {2, 2, 11, 57}, {2, 58, 11, 101}},
        {"at 0 the inner part covers everything", 0, 0, none, {2, 2, 101, 11}},
        {"at 1 the fill covers everything", 0, 100, {2, 2, 101, 11}, none},
        {"no inner fill", GFC_CF_PROGRESS_NOINNERFILL, 55, {2, 2, 57, 11}, none},
        {"no inner fill at 0", GFC_CF_PROGRESS_NOINNERFILL, 0, none, none},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const bool vertical = (c.flags & GFC_CF_PROGRESS_VERTICAL) != 0;
        auto* progress =
            Add(new GProgressCtrl(0x1100, vertical ? GRect{0, 0, 13, 103} : GRect{0, 0, 103, 13}, 0, 0, 0, c.flags));
        progress->SetRange(GRange{0, 100});
        progress->SetValue(c.value);
        const GRect R = progress->GetLocalRect();
        const GRect I{2, 2, R.right - 2, R.bottom - 2};
        std::vector<Drawn> expected{Skinned(kTrack, R)};
        if (!c.empty.IsEmpty())
            expected.push_back(Skinned(kInner, I, c.empty));
        if (!c.fill.IsEmpty())
            expected.push_back(Skinned((c.flags & GFC_CF_PROGRESS_INVERT) ? kFillReversed : kFill, I, c.fill));
        expected.push_back(Skinned(kBorder, R));
        EXPECT_EQ(Paint(progress), expected);
        // Track and border cover the bar; the region adds the inner and fill parts inside it.
        EXPECT_EQ(SolidArea(progress), R.Width() * R.Height());
        Remove(progress);
    }
}

TEST_F(ProgressRendererTest, MissingSkinsFallBackToDefaultAndThenToColours)
{
    // Only Default skins (and no inner or fill skin): a disabled bar uses them, and fills its parts.
    Load(ProgressSkins(false, false));
    auto* progress = Add(new GProgressCtrl(0x1100, GRect{0, 0, 13, 13}, 0, 0, 0, 0));
    progress->SetCtrlFlags(static_cast<uint32_t>(GFC_CF_DISABLED), 0);
    progress->SetRange(GRange{0, 100});
    progress->SetValue(5); // a span of 10 at 0.05: n = 0, the fill still covers one column
    const std::vector<Drawn> expected{Skinned(kTrack, GRect{0, 0, 13, 13}), Filled(kInnerColor, GRect{3, 2, 11, 11}),
                                      Filled(kFillColor, GRect{2, 2, 2, 11}), Skinned(kBorder, GRect{0, 0, 13, 13})};
    EXPECT_EQ(Paint(progress), expected);
    // Colours add nothing to the region: track and border alone.
    EXPECT_EQ(SolidArea(progress), 14 * 14);
    Remove(progress);
}

} // namespace
} // namespace talveri::test
