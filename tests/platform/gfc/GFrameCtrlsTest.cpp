// The frame controls the theme's renderers lay out: the split panel's geometry, the tool tip's text area, the
// title bar's and window's kept title and image, and links that filter mouse messages by button.

#include <gfc/GBitmap.h>
#include <gfc/GButtonCtrl.h>
#include <gfc/GSizeGripCtrl.h>
#include <gfc/GSplitPanelCtrl.h>
#include <gfc/GTitleBarCtrl.h>
#include <gfc/GToolTipCtrl.h>
#include <gfc/GWindowCtrl.h>

#include "tests/platform/gfc/GfcFixture.h"

namespace talveri::test {
namespace {

using plat::testing::GfcSpyCtrl;

// Sets up controls directly, drives them through setters or host mouse input, and compares what
// their getters, or a spy's log, give back. The geometry test runs one table of cases through a
// fresh panel per row. The copy test adopts the result of Clone() and reads the fields back from
// the copy, so a field that Clone() leaves behind shows up there. The link test needs real
// parentage, because its link finds its target by a path from the child.
class GFrameCtrlsTest : public GfcFixture
{
};

TEST_F(GFrameCtrlsTest, SplitPanelGeometryByOrientationStateAndDrag)
{
    // Rectangles include their right and bottom edges, so a divider of 6 at 80 covers 80 to 85 and
    // the second pane starts at 86. A pane with no room has its right edge one less than its left,
    // as in {200, 0, 199, 99} or {0, 0, -1, 99}.
    struct Case
    {
        const char* what;
        uint32_t flags;
        int value;
        bool dragging;
        // drag equals divider unless a drag is under way. During one only drag moves, here to 120
        // to 125, while the panes and divider stay at the split value of 80.
        GRect topLeft, bottomRight, divider, drag;
    };
    // A panel 200 x 100 with a divider 6 thick.
    const Case cases[] = {
        {"horizontal at 80", 0, 80, false, {0, 0, 79, 99}, {86, 0, 199, 99}, {80, 0, 85, 99}, {80, 0, 85, 99}},
        {"vertical at 40",
         GFC_CF_SPLITPANEL_VERTICAL,
         40,
         false,
         {0, 0, 199, 39},
         {0, 46, 199, 99},
         {0, 40, 199, 45},
         {0, 40, 199, 45}},
        {"past the end: clamped",
         0,
         500,
         false,
         {0, 0, 193, 99},
         {200, 0, 199, 99},
         {194, 0, 199, 99},
         {194, 0, 199, 99}},
        {"full top-left",
         GFC_CF_SPLITPANEL_STATE_FULLTL,
         80,
         false,
         {0, 0, 193, 99},
         {200, 0, 199, 99},
         {194, 0, 199, 99},
         {194, 0, 199, 99}},
        {"full bottom-right",
         GFC_CF_SPLITPANEL_STATE_FULLBR,
         80,
         false,
         {0, 0, -1, 99},
         {6, 0, 199, 99},
         {0, 0, 5, 99},
         {0, 0, 5, 99}},
        {"dragged to 120", 0, 80, true, {0, 0, 79, 99}, {86, 0, 199, 99}, {80, 0, 85, 99}, {120, 0, 125, 99}},
    };
    for (const Case& c : cases) {
        GSplitPanelCtrl panel(0x1100, GRect{0, 0, 199, 99}, 0, 0, 0, c.flags);
        panel.SetSplitValue(c.value);
        // The value goes in before the thickness, yet the clamp must count both: 500 ends at 200 -
        // 6 = 194, which keeps the whole divider inside the panel.
        panel.SetDividerThickness(6);
        panel.SetDragging(c.dragging, 120);
        GRect tl, br, divider, drag;
        panel.GetGeometry(tl, br, divider, drag);
        EXPECT_EQ(tl, c.topLeft) << c.what;
        EXPECT_EQ(br, c.bottomRight) << c.what;
        EXPECT_EQ(divider, c.divider) << c.what;
        EXPECT_EQ(drag, c.drag) << c.what;
    }
    // A pane that is no longer a child counts as none.
    auto* panel = Make<GSplitPanelCtrl>(0x1100, GRect{0, 0, 199, 99});
    Desktop()->AddChild(panel);
    panel->Release();
    auto* pane = Make<GCtrl>();
    panel->AddChild(pane);
    pane->Release();
    panel->SetPanes(pane, nullptr);
    EXPECT_EQ(panel->GetTopLeftPane(), pane);
    // The test gave up its own reference above, so from here on pane is not dereferenced; the
    // panel must answer with null, not the old pointer.
    panel->RemoveChild(pane);
    EXPECT_EQ(panel->GetTopLeftPane(), nullptr);
}

TEST_F(GFrameCtrlsTest, FrameControlsKeepWhatTheirCopiesNeed)
{
    // The test's reference lasts until the Release() after the final image comparison. Those
    // comparisons are by pointer: a copy shares the image and does not duplicate its pixels.
    GBitmap* image = GBitmap::Create(2, 2);
    GTitleBarCtrl bar(0x1100, GRect{0, 0, 99, 19}, 0, 0, 0, 0x11);
    bar.SetText(GString(u"Title"));
    bar.SetImage(image);
    GRef<GCtrl> copy;
    copy.Adopt(bar.Clone());
    // Checks the class before the static_cast below, which would not notice a copy of the wrong
    // type.
    ASSERT_TRUE(copy && copy->IsKindOf(GTitleBarCtrl::StaticType()->classId));
    auto* title = static_cast<GTitleBarCtrl*>(copy.Get());
    EXPECT_EQ(title->GetTitleFlags(), 0x11u);
    EXPECT_EQ(title->GetText().ToUtf8(), "Title");
    EXPECT_EQ(title->GetImage(), image);

    GWindowCtrl window;
    window.SetWindowFlags(0x3000000, 0x10);
    window.SetWindowState(GFC_CF_WINDOW_STATE_COLLAPSED);
    window.SetTitleImage(image);
    EXPECT_EQ(window.GetWindowFlags(), GFC_CF_WINDOW_HSIZABLE | GFC_CF_WINDOW_VSIZABLE | GFC_CF_WINDOW_CLOSEBOX);
    GRef<GCtrl> windowCopy;
    windowCopy.Adopt(window.Clone());
    EXPECT_EQ(static_cast<GWindowCtrl*>(windowCopy.Get())->GetWindowState(), GFC_CF_WINDOW_STATE_COLLAPSED);
    EXPECT_EQ(static_cast<GWindowCtrl*>(windowCopy.Get())->GetTitleImage(), image);
    // A state outside the known ones falls back to normal; it does not leave the earlier collapsed
    // state in place.
    window.SetWindowState(7);
    EXPECT_EQ(window.GetWindowState(), GFC_CF_WINDOW_STATE_NORMAL);
    image->Release();

    GSizeGripCtrl grip(0x1100, GRect(), 0, 0, 0, GFC_CF_SIZEGRIP_HNORESIZE);
    GRef<GCtrl> gripCopy;
    gripCopy.Adopt(grip.Clone());
    EXPECT_EQ(static_cast<GSizeGripCtrl*>(gripCopy.Get())->GetGripFlags(), GFC_CF_SIZEGRIP_HNORESIZE);

    GButtonCtrl button;
    button.SetToolTipText(GString(u"Close"));
    GRef<GCtrl> buttonCopy;
    buttonCopy.Adopt(button.Clone());
    EXPECT_EQ(static_cast<GButtonCtrl*>(buttonCopy.Get())->GetToolTipText().ToUtf8(), "Close");

    // The tool tip's text area is the whole tip unless one was set.
    GToolTipCtrl tip(0x1100, GRect{0, 0, 59, 19});
    GRect area;
    ASSERT_TRUE(tip.GetTextArea(area));
    EXPECT_EQ(area, (GRect{0, 0, 59, 19}));
    tip.SetTextArea(GRect{4, 2, 50, 15});
    ASSERT_TRUE(tip.GetTextArea(area));
    EXPECT_EQ(area, (GRect{4, 2, 50, 15}));
}

TEST_F(GFrameCtrlsTest, FilteringLinksMatchMouseButtons)
{
    auto* spy = Make<GfcSpyCtrl>(GRect{0, 0, 199, 149});
    Desktop()->AddChild(spy);
    spy->Release();
    auto* child = Make<GfcSpyCtrl>(GRect{10, 10, 49, 29});
    spy->AddChild(child);
    child->Release();
    GMessageLink link;
    link.message = GFC_Input_Mouse_Message_OnDown;
    link.targetMessage = GFC_Control_Button_Message_OnExecute;
    link.flags = kGLinkFilterKeys;
    link.path = "..";
    // Only button 1 passes the filter. The point (20, 20) lies inside the child, so both presses
    // reach the control that owns the link, and button 0 is turned away by the key list alone.
    link.keys = {1};
    child->AddMessageLink(link);
    // Counts the log lines that begin with the forwarded message, then empties the log, so each
    // call covers just the press and release since the last one. The release adds nothing, as the
    // link names only the down message.
    auto forwarded = [&] {
        int n = 0;
        for (const std::string& line : spy->log)
            n += line.rfind("message GFC_Control_Button_Message_OnExecute", 0) == 0;
        spy->log.clear();
        return n;
    };
    host->Press(20, 20, 0);
    host->Release(20, 20, 0);
    EXPECT_EQ(forwarded(), 0);
    host->Press(20, 20, 1);
    host->Release(20, 20, 1);
    EXPECT_EQ(forwarded(), 1);
}

} // namespace
} // namespace talveri::test
