// A screen of the combo box (with its list open), edit, scroll bar, progress bar, slider and menu drawn through
// the bitmap theme: the pixels each renderer puts where its skins go.

#include "tests/client/theme/renderers/ControlRendererFixture.h"

#include <gfc/GComboBoxCtrl.h>
#include <gfc/GEditCtrl.h>
#include <gfc/GMenuCtrl.h>
#include <gfc/GProgressCtrl.h>
#include <gfc/GRangeCtrl.h>

namespace talveri::test {
namespace {

// Gives every skin under test a flat colour of its own, so that one screen pixel tells which skin
// was drawn there. A test first joins skin, style and value text and loads it as the theme, then
// adds controls to the fixture's host, brings them into the wanted state, draws a frame and reads
// pixels back. The first test checks the faces of six kinds of control. The second checks that the
// arrow and pop-up buttons pick up the styles named by theme values. Rectangles include their
// right and bottom edges, so 10 to 149 is 140 pixels wide.
constexpr GColor kField = 0xFF283848, kView = 0xFF304860, kRow = 0xFF203040, kRowHot = 0xFF6080A0, kShaft = 0xFF404040,
                 kTrack = 0xFF202020, kFill = 0xFF40A040, kSliderInner = 0xFF505050, kSliderFill = 0xFFC08020,
                 kMenu = 0xFF303030, kMenuHot = 0xFF5070A0;

class ThemedControlsScreenTest : public ControlRendererFixture
{
};

TEST_F(ThemedControlsScreenTest, ControlsDrawnThroughTheTheme)
{
    const std::string text = "GFC_Control_Color_Text_Default = GColor(0xFFF0F0F0);";
    // The text must hold both halves: a skin supplies the colour, and the style for a control
    // names the renderer that draws with it. The content margins matter as well, because the pixel
    // checks further down rely on strips that no text reaches.
    Load(Skin("GFC_CtrlTheme_Bitmap_Control_Edit_Skin_Inner_Inactive", kField) +
         Skin("GFC_CtrlTheme_Bitmap_Control_ComboBox_Skin_ViewItem_Default", kView) +
         Skin("GFC_CtrlTheme_Bitmap_Control_ComboBox_Skin_ViewItem_Popupselect", kView) +
         Skin("GFC_CtrlTheme_Bitmap_Control_ComboBox_Skin_PopupItem_Default", kRow) +
         Skin("GFC_CtrlTheme_Bitmap_Control_ComboBox_Skin_PopupItem_Select", kRowHot) +
         Skin("GFC_CtrlTheme_Bitmap_Control_Scroll_Skin_HShaft_Winoff", kShaft) +
         Skin("GFC_CtrlTheme_Bitmap_Control_Progress_Skin_HTrack_Default", kTrack) +
         Skin("GFC_CtrlTheme_Bitmap_Control_Progress_Skin_HFillLeft_Default", kFill) +
         Skin("GFC_CtrlTheme_Bitmap_Control_Slider_Skin_HTrack_Inner_Default", kSliderInner) +
         Skin("GFC_CtrlTheme_Bitmap_Control_Slider_Skin_HTrack_Fill_Default", kSliderFill) +
         Skin("GFC_CtrlTheme_Bitmap_Control_Menu_Skin_Inner_Inactive", kMenu) +
         Skin("GFC_CtrlTheme_Bitmap_Control_Menu_Skin_TextItem_Select", kMenuHot) +
         Style("GFC_Control_DefaultEdit_Style", "GFC_CtrlTheme_Bitmap_Control_Edit_Renderer_Control",
               "GFC_Control_Edit_Renderer_Text = GFC_CtrlTheme_Bitmap_Control_Edit_Renderer_Text;"
               " GFC_Control_Edit_Color_Text_Inactive = GColor(0xFFF0F0F0);"
               " GFC_Control_Edit_Combine_Text_Inactive_Dest = GColorCombine(Source, Source);") +
         Style("GFC_Control_DefaultComboBox_Style", "GFC_CtrlTheme_Bitmap_Control_ComboBox_Renderer_Control",
               "GFC_Control_ComboBox_Renderer_TextItem = GFC_CtrlTheme_Bitmap_Control_ComboBox_Renderer_TextItem;"
               " GFC_Control_ComboBox_Color_PopupItem_Text_Default = GColor(0xFFF0F0F0);"
               " GFC_Control_ComboBox_Combine_PopupItem_Text_Default_Dest = GColorCombine(Source, Source);"
               " GFC_Control_ComboBox_Size_PopupItem_ContentMargin = GRectMargin(4, 1, 4, 1);") +
         Style("GFC_Control_DefaultScroll_Style", "GFC_CtrlTheme_Bitmap_Control_Scroll_Renderer_Control") +
         Style("GFC_Control_DefaultProgress_Style", "GFC_CtrlTheme_Bitmap_Control_Progress_Renderer_Control") +
         Style("GFC_Control_DefaultSlider_Style", "GFC_CtrlTheme_Bitmap_Control_Slider_Renderer_Control",
               "GFC_Control_Color_Surface = GColor(0xFF181818); GFC_Control_Combine_Surface = GColorCombine(Source, "
               "Source);") +
         Style("GFC_Control_DefaultMenu_Style", "GFC_CtrlTheme_Bitmap_Control_Menu_Renderer_Control",
               "GFC_Control_Menu_Renderer_TextItem = GFC_CtrlTheme_Bitmap_Control_Menu_Renderer_TextItem;"
               " GFC_Control_Menu_Size_Margin = GRectMargin(2, 2, 2, 2); GFC_Control_Menu_Size_ItemHeight = 20;"
               " GFC_Control_Menu_Size_ImageColumn = 16;"
               " GFC_Control_Menu_Color_Text_Default = GColor(0xFFF0F0F0);"
               " GFC_Control_Menu_Color_Text_Select = GColor(0xFFFFFFFF);"
               " GFC_Control_Menu_Combine_Text_Default_Dest = GColorCombine(Source, Source);"
               " GFC_Control_Menu_Combine_Text_Select_Dest = GColorCombine(Source, Source);") +
         text);
    auto* edit = Add(new GEditCtrl(GFC_CF_FOCUSABLE));
    edit->SetPlacement(0, GRect{10, 10, 149, 29});
    edit->SetText(u"Talveri");
    auto* combo = Add(new GComboBoxCtrl(0x1100, GRect{160, 10, 279, 29}));
    combo->Init(0);
    // Two rows are enough to compare a hot one with a plain one; rows 0 and 1 are measured after
    // the frame.
    for (const char16_t* item : {u"North", u"South", u"East"})
        combo->InsertItem(-1, item, 0, 0);
    // The last argument chooses the direction: with the horizontal flag the bar runs across, and
    // with 0, as in the second test, it stands upright.
    auto* scroll = Add(new GScrollCtrl(GRange{0, 99}, 10, GFC_CF_FOCUSABLE, 0, GFC_CF_SCROLL_HORIZONTAL));
    scroll->SetPlacement(0, GRect{10, 40, 149, 55});
    // A value of 30 moves the thumb away from the left end. At 0 it would cover the start of the
    // track, where the shaft's colour is read.
    scroll->SetValue(30);
    auto* progress = Add(new GProgressCtrl(0x1100, GRect{10, 65, 149, 78}));
    progress->SetRange(GRange{0, 100});
    // 40 of 100 fills about 56 of the bar's 140 columns, to about x = 65. The reads at x = 12 and
    // x = 147 therefore fall well inside the fill and the empty track.
    progress->SetValue(40);
    auto* slider = Add(new GSliderCtrl(GRange{0, 99}, 0, 60));
    slider->SetPlacement(0, GRect{10, 90, 149, 109});
    // The fill flag puts the filled part on the low side of the thumb, which is why column 40 is
    // expected in the fill colour and column 130 in the inner colour.
    slider->Setup(GFC_CF_SLIDER_FILL_DOWN, 0);
    // Two items of 20 rows and margins of 2 need 44 of the menu's 50 rows. The read at (161, 121)
    // is one pixel in from the corner, so it meets the margin and not an item.
    auto* menu = Add(new GMenuCtrl(0x1100, GRect{160, 120, 279, 169}));
    for (GMenuItem* item : {new GMenuItem(u"Open"), new GMenuItem(u"Close")}) {
        menu->AddItem(item);
        // The menu keeps its own reference from AddItem, so the one from creation is given up
        // here. The items stay alive and are still measured and drawn later.
        item->Release();
    }
    menu->SetHighlightedItem(1);
    // The key presses are meant for the combo box, so it needs the focus before they are sent. The
    // same key does both steps: it opens the closed list, then moves within the open one.
    combo->SetFocus();
    host->Key(0xFF54); // opens the list
    host->Key(0xFF54); // the first row hot
    // Without an open list the row rectangles and the row colours below mean nothing, so the test
    // stops here instead of reporting several misleading pixels.
    ASSERT_TRUE(combo->IsPopupShown());
    // Everything that changes a control's look has to come before this call, since the pixels are
    // read from the frame it draws.
    host->Frame();
    GBitmap* screen = host->Screen();
    host->SaveScreenPng("ThemedControls-bitmap-theme");
    EXPECT_EQ(screen->GetPixel(12, 12), kField);
    // The scroll bar's shaft beside its thumb; the progress bar's fill at its left, its track at its right.
    EXPECT_EQ(screen->GetPixel(10 + scroll->GetTrackRect().left + 1, 47), kShaft);
    // Row 71 is the middle of the bar, which spans rows 65 to 78.
    EXPECT_EQ(screen->GetPixel(12, 71), kFill);
    EXPECT_EQ(screen->GetPixel(147, 71), kTrack);
    // The slider filled up to its thumb at 60 (column 139 x 60 / 99 = 84), inner beyond it.
    EXPECT_EQ(screen->GetPixel(10 + 40, 92), kSliderFill);
    EXPECT_EQ(screen->GetPixel(10 + 130, 92), kSliderInner);
    // The open list below the box: the hot first row, then a plain row.
    const GRect first = combo->GetPopupItemRect(0), second = combo->GetPopupItemRect(1);
    // Row rectangles are relative to the combo box, so its corner (160, 10) is added. The column
    // next to the right edge lies in the content margin of 4, clear of the item's text.
    EXPECT_EQ(screen->GetPixel(160 + first.right - 1, 10 + first.top + 1), kRowHot);
    EXPECT_EQ(screen->GetPixel(160 + second.right - 1, 10 + second.top + 1), kRow);
    // The menu's inner skin and its highlighted item.
    EXPECT_EQ(screen->GetPixel(161, 121), kMenu);
    // Item rectangles are relative to the menu, whose corner is (160, 120). Index 1 is "Close",
    // the item highlighted before the frame.
    const GRect hot = menu->GetItemRect(1);
    EXPECT_EQ(screen->GetPixel(160 + hot.right - 1, 120 + hot.top + 1), kMenuHot);
}

// A theme may give the scroll bar's arrows and the combo box's pop-up button styles of their own (their signs):
// each button takes the style the theme names for it and draws that style's face; the thumb keeps the standard
// button.
TEST_F(ThemedControlsScreenTest, ArrowButtonsTakeTheStylesTheThemeNames)
{
    // One row drives both halves of the test: the theme text is generated from it, and the button
    // is later found and checked by it. The five faces differ, so a button drawn with a
    // neighbour's style fails.
    const struct
    {
        const char* value;
        const char* style;
        // The child's name inside its control. Its first letter also decides which scroll bar is
        // searched.
        const char* part;
        GColor face;
    } arrows[] = {{"GFC_Control_Scroll_StyleId_LeftButton", "Test_Left_Style", "LeftButton", 0xFF802020},
                  {"GFC_Control_Scroll_StyleId_RightButton", "Test_Right_Style", "RightButton", 0xFF208020},
                  {"GFC_Control_Scroll_StyleId_UpButton", "Test_Up_Style", "UpButton", 0xFF202080},
                  {"GFC_Control_Scroll_StyleId_DownButton", "Test_Down_Style", "DownButton", 0xFF808020},
                  {"GFC_Control_ComboBox_StyleId_PopupButton", "Test_Popup_Style", "PopupButton", 0xFF208080}};
    // The button renderers install into the default button style, which the theme must have.
    std::string text = Style("GFC_Control_DefaultScroll_Style", "GFC_CtrlTheme_Bitmap_Control_Scroll_Renderer_Control") +
                       "style GFC_Control_DefaultButton_Style { }\n";
    // Each row adds a style with its own face skin, then the value that points to it. The first
    // row ends with GFC_Control_Scroll_StyleId_LeftButton = GPropertyId(Test_Left_Style);
    for (const auto& arrow : arrows)
        text += Style(arrow.style, "GFC_CtrlTheme_Bitmap_Control_Button_Renderer_ControlStandard",
                      Skin("GFC_CtrlTheme_Bitmap_Control_Button_Skin_Default", arrow.face)) +
                arrow.value + " = GPropertyId(" + arrow.style + ");\n";
    Load(text);
    // A bar that runs across supplies the left and right buttons; the upright one below supplies
    // up and down.
    auto* across = Add(new GScrollCtrl(GRange{0, 99}, 10, 0, 0, GFC_CF_SCROLL_HORIZONTAL));
    across->SetPlacement(0, GRect{10, 10, 149, 25});
    auto* upright = Add(new GScrollCtrl(GRange{0, 99}, 10, 0, 0, 0));
    upright->SetPlacement(0, GRect{160, 10, 175, 149});
    auto* combo = Add(new GComboBoxCtrl(0x1100, GRect{190, 10, 309, 29}));
    combo->Init(0);
    combo->InsertItem(-1, u"North", 0, 0);
    host->Frame();
    GBitmap* screen = host->Screen();
    host->SaveScreenPng("ThemedControls-arrow-styles");
    for (const auto& arrow : arrows) {
        // PopupButton is compared first, then L or R selects the bar that runs across, and every
        // other name falls to the upright one. A new part must suit this choice or be given a
        // branch.
        GCtrl* owner = arrow.part == std::string("PopupButton") ? static_cast<GCtrl*>(combo)
                       : arrow.part[0] == 'L' || arrow.part[0] == 'R' ? static_cast<GCtrl*>(across)
                                                                        : static_cast<GCtrl*>(upright);
        GCtrl* button = owner->FindChildByName(arrow.part, false);
        // The pointer is used on the next lines, so a button that is not found ends the test and
        // its name is printed.
        ASSERT_NE(button, nullptr) << arrow.part;
        EXPECT_EQ(button->GetStyleId(), GPropertyId::FindByName(arrow.style)) << arrow.part;
        // The middle of the button shows its own style's face.
        GRect at = button->GetRect();
        // A control's rectangle is relative to its parent, while pixels are read in screen
        // coordinates. The walk adds the corner of each ancestor up to the desktop; a button
        // directly inside the first bar is moved by (10, 10).
        for (const GCtrl* up = button->GetParentCtrl(); up && up != host->Desktop(); up = up->GetParentCtrl())
            at = at.Offset(up->GetRect().left, up->GetRect().top);
        EXPECT_EQ(screen->GetPixel((at.left + at.right) / 2, (at.top + at.bottom) / 2), arrow.face) << arrow.part;
    }
    // The thumb is the counter-check: no value in the theme text names a style for it, so it must
    // not pick up one of the five.
    EXPECT_EQ(across->FindChildByName("HGripButton", false)->GetStyleId(),
              GPropertyId::FindByName("GFC_Control_StandardButton_Style"));
}

} // namespace
} // namespace talveri::test
