// The combo-box, menu and menu-bar renderers through a compiled theme: the combo box's default bindings
// opening and moving its list by key and mouse, its items' skins by state, the menu and menu-bar backgrounds
// and their items.

#include "tests/client/theme/renderers/ControlRendererFixture.h"

#include "client/theme/language/ThemeIds.h"
#include "client/theme/renderers/GComboBoxCtrlRenderer_Bitmap.h"
#include "client/theme/renderers/GComboBoxTextItemRenderer_Bitmap.h"
#include "client/theme/renderers/GMenuBarCtrlRenderer_Bitmap.h"
#include "client/theme/renderers/GMenuBarCtrlSeparatorItemRenderer_Bitmap.h"
#include "client/theme/renderers/GMenuBarCtrlTextItemRenderer_Bitmap.h"
#include "client/theme/renderers/GMenuCtrlRenderer_Bitmap.h"
#include "client/theme/renderers/GMenuSeparatorItemRenderer_Bitmap.h"
#include "client/theme/renderers/GMenuTextItemRenderer_Bitmap.h"

#include <gfc/GComboBoxCtrl.h>
#include <gfc/GFont.h>
#include <gfc/GInputBinding.h>
#include <gfc/GMenuCtrl.h>

#include <algorithm>

namespace talveri::test {
namespace {

class ComboMenuRendererTest : public ControlRendererFixture
{
protected:
    static std::string ComboStyle(const std::string& body = "")
    {
        return Style(
            "GFC_Control_DefaultComboBox_Style", "GFC_CtrlTheme_Bitmap_Control_ComboBox_Renderer_Control",
            "GFC_Control_ComboBox_Renderer_TextItem = GFC_CtrlTheme_Bitmap_Control_ComboBox_Renderer_TextItem; " +
                body);
    }
    GComboBoxCtrl* AddCombo(uint32_t comboFlags = 0)
    {
        auto* combo = Add(new GComboBoxCtrl(0x1100, GRect{20, 20, 119, 39}));
        combo->Init(comboFlags);
        for (const char16_t* text : {u"Alpha", u"Beta", u"Gamma"})
            combo->InsertItem(-1, text, 0, 0);
        return combo;
    }
    // The colour of the one skin drawn, or 0.
    static GColor SkinDrawn(const std::vector<Drawn>& drawn)
    {
        for (const Drawn& d : drawn)
            if (d.type == GDrawOpType::StretchBlit)
                return d.color;
        return 0;
    }
};

TEST_F(ComboMenuRendererTest, ComboBoxBindingsOpenAndMoveItsListByKeyAndMouse)
{
    // A skin gives the box its region, so the pointer finds it.
    Load(Skin("GFC_CtrlTheme_Bitmap_Control_ComboBox_Skin_ViewItem_Default", 0xFF00A000) +
         Skin("GFC_CtrlTheme_Bitmap_Control_ComboBox_Skin_ViewItem_Select", 0xFF00A000) + ComboStyle());
    // The kit's own table is gone from the style; the renderer's install alone puts the bindings back.
    GPropertyInterface* style = theme->GetStyle(GFC_Control_DefaultComboBox_Style);
    ASSERT_NE(style, nullptr);
    style->Properties().SetObject(GFC_Control_ComboBox_Bindings, nullptr);
    GComboBoxCtrl* combo = AddCombo();
    combo->SetFocus();
    host->Key(0xFF54);
    EXPECT_FALSE(combo->IsPopupShown()) << "no bindings: Down does nothing";
    GRef<GComboBoxCtrlRenderer_Bitmap> renderer;
    renderer.Adopt(new GComboBoxCtrlRenderer_Bitmap());
    ASSERT_TRUE(renderer->Install(theme.Get(), 0));
    const GPropertyValue* list = style->FindProperty(GFC_Control_ComboBox_Bindings);
    ASSERT_TRUE(list && list->object);
    EXPECT_EQ(static_cast<GInputBinding*>(list->object)->GetBindings().size(), 7u);
    // By key: Down opens the list, Down twice moves to the second item, Return chooses it and closes.
    host->Key(0xFF54);
    ASSERT_TRUE(combo->IsPopupShown());
    host->Key(0xFF54);
    host->Key(0xFF54);
    EXPECT_EQ(combo->GetHotItem(), 1);
    host->Key(0xFF0D);
    EXPECT_FALSE(combo->IsPopupShown());
    EXPECT_EQ(combo->GetSelection(), 1);
    // Up opens it again; Escape closes it without a choice.
    host->Key(0xFF52);
    ASSERT_TRUE(combo->IsPopupShown());
    host->Key(0xFF1B);
    EXPECT_FALSE(combo->IsPopupShown());
    EXPECT_EQ(combo->GetSelection(), 1);
    // By mouse: a press on the box opens the list, a press on its third row chooses it.
    host->Click(60, 30);
    ASSERT_TRUE(combo->IsPopupShown());
    const GRect row = combo->GetPopupItemRect(2);
    host->Click(20 + row.left + 2, 20 + row.top + 1);
    EXPECT_FALSE(combo->IsPopupShown());
    EXPECT_EQ(combo->GetSelection(), 2);
    Remove(combo);
}

// Menus and menu bars act on the bindings their renderers' installs put into their default styles, by key, and on
// the pointer: the highlight skips separators and disabled items and wraps; Return executes the highlighted item (a
// check item flips, a sub-menu item opens); Escape closes.
TEST_F(ComboMenuRendererTest, MenusAndMenuBarsActOnTheirBindingsByKeyAndMouse)
{
    std::string skins;
    for (const char* state : {"Default", "Inactive"})
        skins += Skin(std::string("GFC_CtrlTheme_Bitmap_Control_Menu_Skin_Inner_") + state, 0xFF303030);
    for (const char* state : {"Default", "Winoff"})
        skins += Skin(std::string("GFC_CtrlTheme_Bitmap_Control_MenuBar_Skin_Inner_") + state, 0xFF303030);
    Load(skins +
         Style("GFC_Control_DefaultMenu_Style", "GFC_CtrlTheme_Bitmap_Control_Menu_Renderer_Control",
               "GFC_Control_Menu_Renderer_TextItem = GFC_CtrlTheme_Bitmap_Control_Menu_Renderer_TextItem;"
               " GFC_Control_Menu_Renderer_SeparatorItem = GFC_CtrlTheme_Bitmap_Control_Menu_Renderer_SeparatorItem;"
               " GFC_Control_Menu_Size_ItemHeight = 20;") +
         Style("GFC_Control_DefaultMenuBar_Style", "GFC_CtrlTheme_Bitmap_Control_MenuBar_Renderer_Control",
               "GFC_Control_MenuBar_Renderer_TextItem = GFC_CtrlTheme_Bitmap_Control_MenuBar_Renderer_TextItem;"));
    auto* spy = Add(new plat::testing::GfcSpyCtrl(GRect{0, 0, 399, 299}));
    auto executed = [&] {
        std::vector<std::string> out;
        for (const std::string& line : spy->log)
            if (line.find("GFC_Control_Menu_Message_OnExecuteItem") != std::string::npos)
                out.push_back(line.substr(line.rfind(' ') + 1));
        spy->log.clear();
        return out;
    };
    auto* menu = new GMenuCtrl(0x1100, GRect{10, 10, 109, 109}, GFC_CF_FOCUSABLE);
    spy->AddChild(menu);
    menu->Release();
    GRef<GMenuItem> items[5];
    items[0].Adopt(new GMenuItem(u"Open"));
    items[1].Adopt(new GMenuItem(u"", true));
    items[2].Adopt(new GMenuItem(u"Save"));
    items[2]->SetState(kGMenuItemDisabled);
    items[3].Adopt(new GMenuToggleItem(u"Wrap", 0, false));
    items[4].Adopt(new GMenuItem(u"Quit"));
    for (auto& item : items)
        menu->AddItem(item.Get());
    ASSERT_TRUE(menu->SetFocus());
    const struct
    {
        uint32_t key;
        int highlighted; // after the key
    } keys[] = {
        {0xFF54, 0}, // Down: the first item
        {0xFF54, 3}, // past the separator and the disabled item
        {0xFF57, 4}, // End
        {0xFF54, 0}, // Down from the last wraps to the first
        {0xFF52, 4}, // Up from the first wraps to the last
        {0xFF50, 0}, // Home
        {0xFF51, 0}, // Left: a menu alone has no neighbour
    };
    for (const auto& k : keys) {
        host->Key(k.key);
        EXPECT_EQ(menu->GetHighlightedItem(), k.highlighted) << std::hex << k.key;
    }
    host->Key(0xFF0D); // Return executes "Open"
    EXPECT_EQ(executed(), std::vector<std::string>{"0"});
    host->Key(0xFF54);
    host->Key(0xFF0D); // and the check item, which flips
    EXPECT_TRUE(static_cast<GMenuToggleItem*>(items[3].Get())->IsToggled());
    EXPECT_EQ(executed(), std::vector<std::string>{"3"});
    // The pointer: over "Quit" it highlights it, a click executes it; a click on the disabled item does nothing.
    const GRect quit = menu->GetItemRect(4), save = menu->GetItemRect(2);
    host->Move(10 + quit.left + 2, 10 + quit.top + 2);
    EXPECT_EQ(menu->GetHighlightedItem(), 4);
    host->Click(10 + quit.left + 2, 10 + quit.top + 2);
    host->Click(10 + save.left + 2, 10 + save.top + 2);
    EXPECT_EQ(executed(), std::vector<std::string>{"4"});
    EXPECT_EQ(menu->GetHighlightedItem(), 4);
    host->Key(0xFF1B); // Escape closes the menu
    EXPECT_FALSE(menu->IsVisible());

    auto* bar = new GMenuBarCtrl(0x1100, GRect{10, 150, 209, 169}, GFC_CF_FOCUSABLE);
    spy->AddChild(bar);
    bar->Release();
    GRef<GMenuItem> file, help;
    file.Adopt(new GSubMenuItem(u"File"));
    help.Adopt(new GMenuItem(u"Help"));
    bar->AddItem(file.Get());
    bar->AddItem(help.Get());
    ASSERT_TRUE(bar->SetFocus());
    host->Key(0xFF0D);
    EXPECT_EQ(bar->GetOpenedItem(), -1) << "nothing highlighted: Return does nothing";
    const GRect first = bar->GetItemRect(0), second = bar->GetItemRect(1);
    host->Click(10 + first.left + 2, 150 + first.top + 2); // a press on "File" opens it
    EXPECT_EQ(bar->GetOpenedItem(), 0);
    host->Click(10 + first.left + 2, 150 + first.top + 2); // a second press closes it
    EXPECT_EQ(bar->GetOpenedItem(), -1);
    EXPECT_EQ(bar->GetHighlightedItem(), 0);
    host->Key(0xFF54); // Down drops the highlighted sub-menu down
    EXPECT_EQ(bar->GetOpenedItem(), 0);
    host->Key(0xFF1B); // Escape closes it, a second Escape drops the highlight
    EXPECT_EQ(bar->GetOpenedItem(), -1);
    EXPECT_EQ(bar->GetHighlightedItem(), 0);
    host->Key(0xFF1B);
    EXPECT_EQ(bar->GetHighlightedItem(), -1);
    host->Move(10 + second.left + 2, 150 + second.top + 2);
    EXPECT_EQ(bar->GetHighlightedItem(), 1);
    executed();
    host->Key(0xFF0D); // Return executes "Help"; it opens nothing
    EXPECT_EQ(executed(), std::vector<std::string>{"1"});
    EXPECT_EQ(bar->GetOpenedItem(), -1);
    Remove(spy);
}

// An item's own state and font reach the item part: a disabled item takes the disabled look in an enabled box and
// cannot be chosen, an item's font is its text's, and an item that keeps the picture column starts its text past it.
TEST_F(ComboMenuRendererTest, ComboItemsOwnStateAndFont)
{
    std::string skins;
    const char* popup[4] = {"Default", "Select", "Disable", "DisableSelect"};
    for (int i = 0; i < 4; ++i)
        skins += Skin(std::string("GFC_CtrlTheme_Bitmap_Control_ComboBox_Skin_PopupItem_") + popup[i],
                      0xFF00B000u | static_cast<GColor>(i));
    Load(skins +
         ComboStyle("GFC_Control_ComboBox_Size_ImageColumn = 20;"
                    " GFC_Control_ComboBox_Color_PopupItem_Text_Default = GColor(0xFFF0F0F0);"
                    " GFC_Control_ComboBox_Combine_PopupItem_Text_Default_Dest = GColorCombine(Source, Source);"
                    " GFC_Control_ComboBox_Color_PopupItem_Text_Disable = GColor(0xFFF0F0F0);"
                    " GFC_Control_ComboBox_Combine_PopupItem_Text_Disable_Dest = GColorCombine(Source, Source);"));
    GComboBoxCtrl* combo = AddCombo();
    GRef<GFont> big;
    big.Adopt(new GFont(20)); // fixed metrics: a line of 22, a half-width character 10 wide
    ASSERT_TRUE(combo->SetItemState(1, kGComboItemStateDisabled));
    ASSERT_TRUE(combo->SetItemFont(2, big.Get()));
    ASSERT_TRUE(combo->SetItemState(2, kGComboItemStateImageColumn));
    EXPECT_FALSE(combo->SetItemState(3, 0));
    const GRect rect{0, 0, 99, 29};
    auto paint = [&](int item, uint32_t flags) {
        GDrawContext context;
        context.Begin(kTarget);
        EXPECT_TRUE(GComboBoxTextItemRenderer_Bitmap().PaintItem(item, combo, context, rect, flags, GDrawPass()));
        return context;
    };
    struct Case
    {
        int item;
        uint32_t flags;
        GColor skin;
    } cases[] = {
        {0, 0, 0xFF00B000},   // a plain row
        {1, 0, 0xFF00B002},   // the disabled item in an enabled box
        {1, 0x1, 0xFF00B003}, // highlighted
        {2, 0x1, 0xFF00B001}, // the item with a font of its own is enabled
    };
    for (const Case& c : cases) {
        const std::vector<Drawn> drawn = Read(paint(c.item, c.flags));
        ASSERT_FALSE(drawn.empty()) << c.item;
        EXPECT_EQ(drawn[0], Skinned(c.skin, rect)) << c.item;
    }
    // The third item's text: in its own font (boxes 22 high) and right of the 20-pixel column.
    int boxes = 0;
    const GDrawContext third = paint(2, 0);
    for (const GDrawOp& op : third.Operations())
        if (op.type == GDrawOpType::TextBox) {
            EXPECT_EQ(op.rect.bottom - op.rect.top + 1, 22);
            EXPECT_GE(op.rect.left, 20);
            ++boxes;
        }
    EXPECT_EQ(boxes, 5); // "Gamma"
    // A click on the disabled row leaves the list open and the choice as it was.
    combo->ShowPopup(true);
    const GRect row = combo->GetPopupItemRect(1);
    host->Click(20 + row.left + 2, 20 + row.top + 1);
    EXPECT_TRUE(combo->IsPopupShown());
    EXPECT_EQ(combo->GetSelection(), -1);
    combo->ShowPopup(false);
    Remove(combo);
}

TEST_F(ComboMenuRendererTest, ComboItemSkinsByState)
{
    const char* view[6] = {"Default", "Rollover", "Select", "SelectRollover", "Popupselect", "Disable"};
    const char* popup[4] = {"Default", "Select", "Disable", "DisableSelect"};
    std::string skins;
    for (int i = 0; i < 6; ++i) {
        skins += Skin(std::string("GFC_CtrlTheme_Bitmap_Control_ComboBox_Skin_ViewItem_") + view[i],
                      0xFF00A000u | static_cast<GColor>(i));
        skins += Skin(std::string("GFC_CtrlTheme_Bitmap_Control_ComboBox_Skin_EditItem_") + view[i],
                      0xFF00E000u | static_cast<GColor>(i));
    }
    for (int i = 0; i < 4; ++i)
        skins += Skin(std::string("GFC_CtrlTheme_Bitmap_Control_ComboBox_Skin_PopupItem_") + popup[i],
                      0xFF00B000u | static_cast<GColor>(i));
    Load(skins + ComboStyle());
    struct Case
    {
        const char* what;
        bool disabled, forceRollover, open, editable;
        uint32_t flags;
        GColor skin;
    };
    const Case cases[] = {
        {"shown item", false, false, false, false, kGComboItemView, 0xFF00A000},
        {"hot shown item", false, true, false, false, kGComboItemView, 0xFF00A001},
        {"shown item with the focus", false, false, false, false, kGComboItemView | 0x2, 0xFF00A002},
        {"hot, with the focus", false, true, false, false, kGComboItemView | 0x2, 0xFF00A003},
        {"list open", false, false, true, false, kGComboItemView | 0x2, 0xFF00A004},
        {"disabled wins over focus and pointer", true, true, false, false, kGComboItemView | 0x2, 0xFF00A005},
        {"editable, list open: edit item Popupselect", false, false, true, true, kGComboItemEdit, 0xFF00E004},
        {"list row", false, false, true, false, 0, 0xFF00B000},
        {"list row highlighted", false, false, true, false, 0x1, 0xFF00B001},
        {"disabled highlighted row", true, false, false, false, 0x1, 0xFF00B003},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GComboBoxCtrl* combo = AddCombo(c.editable ? GFC_CF_COMBOBOX_EDITABLE : 0);
        if (c.open)
            combo->ShowPopup(true);
        combo->SetCtrlFlags(combo->GetFlagWord1() | (c.disabled ? static_cast<uint32_t>(GFC_CF_DISABLED) : 0u),
                            combo->GetFlagWord2() |
                                (c.forceRollover ? static_cast<uint32_t>(GFC_CF_FORCE_ROLLOVER >> 32) : 0u));
        GDrawContext context;
        context.Begin(kTarget);
        const GRect rect{0, 0, 99, 19};
        GComboBoxTextItemRenderer_Bitmap().PaintItem(0, combo, context, rect, c.flags, GDrawPass());
        const std::vector<Drawn> drawn = Read(context);
        ASSERT_FALSE(drawn.empty());
        EXPECT_EQ(drawn[0], Skinned(c.skin, rect));
        combo->ShowPopup(false);
        Remove(combo);
    }
    // The editable box with its list open takes its region from the edit item's Popupselect skin.
    GComboBoxCtrl* combo = AddCombo(GFC_CF_COMBOBOX_EDITABLE);
    combo->ShowPopup(true);
    EXPECT_EQ(SolidArea(combo), 100 * 20);
    combo->ShowPopup(false);
    Remove(combo);
}

TEST_F(ComboMenuRendererTest, ComboDrawsItsShownItemInsideTheEditMargin)
{
    // No skins: the shown item is filled in the Default inner colour and its caption drawn in the text colour.
    Load(ComboStyle("GFC_Control_ComboBox_Size_EditMargin = GRectMargin(2, 3, 20, 1);"
                    " GFC_Control_ComboBox_Color_ViewItem_Inner_Default = GColor(0xFF203040);"
                    " GFC_Control_ComboBox_Combine_ViewItem_Inner_Default = GColorCombine(Source, Source);"
                    " GFC_Control_ComboBox_Color_ViewItem_Text_Default = GColor(0xFFF0F0F0);"));
    GComboBoxCtrl* combo = AddCombo();
    EXPECT_TRUE(Paint(combo).empty()) << "nothing chosen: nothing shown";
    combo->SetSelection(1);
    const std::vector<Drawn> drawn = Paint(combo);
    ASSERT_FALSE(drawn.empty());
    EXPECT_EQ(drawn[0], Filled(0xFF203040, GRect{2, 3, 79, 18}));
    EXPECT_TRUE(std::any_of(drawn.begin() + 1, drawn.end(), [](const Drawn& d) {
        return (d.type == GDrawOpType::Glyph || d.type == GDrawOpType::TextBox) && d.color == 0xFFF0F0F0;
    }));
    EXPECT_EQ(SolidArea(combo), 0);
    Remove(combo);
    GRef<GPropertyInterface> empty;
    empty.Adopt(new GPropertyInterface());
    EXPECT_FALSE(GComboBoxCtrlRenderer_Bitmap().Install(empty.Get(), 0));
}

TEST_F(ComboMenuRendererTest, ItemPicturesInTheirColumns)
{
    Load(ComboStyle("GFC_Control_ComboBox_Size_PopupItem_ContentMargin = GRectMargin(1, 1, 1, 1);"
                    " GFC_Control_ComboBox_Size_ImageMargin = GRectMargin(2, 0, 3, 0);"
                    " GFC_Control_ComboBox_Color_PopupItem_Text_Default = GColor(0xFFF0F0F0);") +
         Style("GFC_Control_DefaultMenu_Style", "GFC_CtrlTheme_Bitmap_Control_Menu_Renderer_Control",
               "GFC_Control_Menu_Size_ImageColumn = 16;") +
         Style("GFC_Control_DefaultMenuBar_Style", "GFC_CtrlTheme_Bitmap_Control_MenuBar_Renderer_Control",
               "GFC_Control_MenuBar_Size_ItemSpace = 3; GFC_Control_MenuBar_Size_ImageColumn = 12;"));
    GRef<GBitmap> picture, tall;
    picture.Adopt(GBitmap::Create(8, 6));
    tall.Adopt(GBitmap::Create(8, 30));
    const GRect row{0, 0, 99, 19};
    auto blits = [](const GDrawContext& context) {
        std::vector<std::pair<GDrawOpType, GRect>> out;
        for (const GDrawOp& op : context.Operations())
            if (op.type == GDrawOpType::Blit || op.type == GDrawOpType::StretchBlit)
                out.emplace_back(op.type, op.rect);
        return out;
    };
    auto firstTextLeft = [](const GDrawContext& context) {
        int left = 1 << 30;
        for (const GDrawOp& op : context.Operations())
            if (op.type == GDrawOpType::Glyph || op.type == GDrawOpType::TextBox)
                left = std::min(left, op.rect.left);
        return left;
    };
    // A list row: content 1..98 by 1..18; the picture at 1 + 2, centred in 18 rows; the text after the column
    // of 2 + 8 + 3.
    GComboBoxCtrl* combo = AddCombo();
    ASSERT_TRUE(combo->SetItemBitmap(0, picture.Get()));
    {
        GDrawContext context;
        context.Begin(kTarget);
        GComboBoxTextItemRenderer_Bitmap().PaintItem(0, combo, context, row, 0, GDrawPass());
        EXPECT_EQ(blits(context), (std::vector<std::pair<GDrawOpType, GRect>>{{GDrawOpType::Blit, {3, 7, 10, 12}}}));
        EXPECT_GE(firstTextLeft(context), 1 + 13);
    }
    Remove(combo);
    // A menu item: centred in the 16-pixel column and the row; a taller picture loses rows above and below.
    auto* menu = Add(new GMenuCtrl(0x1100, GRect{0, 0, 99, 99}));
    GRef<GMenuItem> item;
    item.Adopt(new GMenuItem(u"Open"));
    item->SetBitmap(picture.Get());
    {
        GDrawContext context;
        context.Begin(kTarget);
        GMenuTextItemRenderer_Bitmap().PaintItem(item.Get(), menu, context, row, 0, GDrawPass());
        EXPECT_EQ(blits(context), (std::vector<std::pair<GDrawOpType, GRect>>{{GDrawOpType::Blit, {4, 7, 11, 12}}}));
    }
    item->SetBitmap(tall.Get());
    {
        GDrawContext context;
        context.Begin(kTarget);
        GMenuTextItemRenderer_Bitmap().PaintItem(item.Get(), menu, context, row, 0, GDrawPass());
        EXPECT_EQ(blits(context), (std::vector<std::pair<GDrawOpType, GRect>>{{GDrawOpType::Blit, {4, 0, 11, 19}}}));
        for (const GDrawOp& op : context.Operations()) {
            if (op.type == GDrawOpType::Blit) {
                EXPECT_EQ(op.source, (GRect{0, 5, 7, 24}));
            }
        }
    }
    Remove(menu);
    // A menu-bar item with a caption and a picture: the item space and the column (12, raised to the picture's
    // width when wider) beside the caption; its height the larger of both.
    auto* bar = Add(new GMenuBarCtrl(0x1100, GRect{0, 0, 199, 19}));
    item->SetBitmap(picture.Get());
    GSize size;
    ASSERT_TRUE(GMenuBarCtrlTextItemRenderer_Bitmap().GetItemSize(size, item.Get(), bar));
    const GFont* font = GDefaultFont();
    EXPECT_EQ(size, (GSize{font->MeasureWidth(u"Open", 4) + 3 + 12, std::max(font->GetLineHeight(), 6)}));
    Remove(bar);
}

TEST_F(ComboMenuRendererTest, MenuAndMenuBarBackgrounds)
{
    Load(Style("GFC_Control_DefaultMenu_Style", "GFC_CtrlTheme_Bitmap_Control_Menu_Renderer_Control",
               "GFC_Control_Menu_Size_Margin = GRectMargin(2, 3, 4, 5); GFC_Control_Menu_Color_Inner_Default ="
               " GColor(0xFF445566);") +
         Style("GFC_Control_DefaultMenuBar_Style", "GFC_CtrlTheme_Bitmap_Control_MenuBar_Renderer_Control"));
    // A 50 x 40 menu: W = 49, H = 40; the strips of the margins (the right one starts at W - 4 + 1).
    auto* menu = Add(new GMenuCtrl(0x1100, GRect{0, 0, 49, 39}));
    EXPECT_EQ(Paint(menu),
              (std::vector<Drawn>{Filled(0xFF445566, GRect{0, 0, 49, 2}), Filled(0xFF445566, GRect{0, 35, 49, 39}),
                                  Filled(0xFF445566, GRect{0, 3, 1, 34}), Filled(0xFF445566, GRect{46, 3, 49, 34})}));
    EXPECT_EQ(SolidArea(menu), 0);
    menu->SetMenuFlags(GFC_CF_MENU_NOINNERFILL);
    EXPECT_TRUE(Paint(menu).empty());
    Remove(menu);
    // A menu bar fills around its item area (the kit's: 2 pixels left and right, 1 above and below), in the
    // start colour 0x808080.
    auto* bar = Add(new GMenuBarCtrl(0x1100, GRect{0, 0, 99, 19}));
    const GRect a = bar->GetItemAreaRect();
    EXPECT_EQ(Paint(bar), (std::vector<Drawn>{Filled(0x808080, GRect{0, 0, 99, a.top - 1}),
                                              Filled(0x808080, GRect{0, a.bottom + 1, 99, 19}),
                                              Filled(0x808080, GRect{0, a.top, a.left - 1, a.bottom}),
                                              Filled(0x808080, GRect{a.right + 1, a.top, 99, a.bottom})}));
    Remove(bar);
    // With a skin: drawn over the control and its region; with no inner fill, no region either.
    Load(Skin("GFC_CtrlTheme_Bitmap_Control_Menu_Skin_Inner_Inactive", 0xFF00A0A0) +
         Style("GFC_Control_DefaultMenu_Style", "GFC_CtrlTheme_Bitmap_Control_Menu_Renderer_Control"));
    menu = Add(new GMenuCtrl(0x1100, GRect{0, 0, 49, 39}));
    EXPECT_EQ(Paint(menu), (std::vector<Drawn>{Skinned(0xFF00A0A0, GRect{0, 0, 49, 39})}));
    EXPECT_EQ(SolidArea(menu), 50 * 40);
    menu->SetMenuFlags(GFC_CF_MENU_NOINNERFILL);
    EXPECT_EQ(SolidArea(menu), 0);
    Remove(menu);
}

TEST_F(ComboMenuRendererTest, MenuItemsInTheirStates)
{
    const char* states[5] = {"Default", "Select", "Submenuselect", "Disable", "DisableSelect"};
    std::string skins;
    for (int i = 0; i < 5; ++i) {
        skins += Skin(std::string("GFC_CtrlTheme_Bitmap_Control_Menu_Skin_TextItem_") + states[i],
                      0xFF00A000u | static_cast<GColor>(i));
        skins += Skin(std::string("GFC_CtrlTheme_Bitmap_Control_Menu_Skin_Arrow_") + states[i],
                      0xFF00C000u | static_cast<GColor>(i));
    }
    skins += Skin("GFC_CtrlTheme_Bitmap_Control_Menu_Skin_Radio_ToggleDisable", 0xFF00D007);
    skins += Skin("GFC_CtrlTheme_Bitmap_Control_Menu_Skin_SeparatorItem_Default", 0xFF00E000);
    Load(skins + Style("GFC_Control_DefaultMenu_Style", "GFC_CtrlTheme_Bitmap_Control_Menu_Renderer_Control",
                       "GFC_Control_Menu_Size_ImageColumn = 16; GFC_Control_Menu_Size_ArrowColumn = 10;"
                       " GFC_Control_Menu_Size_ItemHeight = 30;"));
    auto* menu = Add(new GMenuCtrl(0x1100, GRect{0, 0, 99, 99}));
    const GRect r{0, 0, 99, 19};
    auto paint = [&](GMenuItem* item, uint32_t flags) {
        GDrawContext context;
        context.Begin(kTarget);
        EXPECT_TRUE(GMenuTextItemRenderer_Bitmap().PaintItem(item, menu, context, r, flags, GDrawPass()));
        std::vector<Drawn> skinsDrawn;
        for (const Drawn& d : Read(context))
            if (d.type == GDrawOpType::StretchBlit)
                skinsDrawn.push_back(d);
        return skinsDrawn;
    };
    GRef<GMenuItem> plain;
    plain.Adopt(new GMenuItem(u"Open"));
    struct Case
    {
        uint32_t state, flags;
        GColor skin;
    };
    const Case cases[] = {
        {0, 0, 0xFF00A000},
        {0, kGMenuItemHighlighted, 0xFF00A001},
        {0, kGMenuItemOpened, 0xFF00A002},
        {kGMenuItemDisabled, kGMenuItemOpened, 0xFF00A003}, // a disabled item shows no opened look
        {kGMenuItemDisabled, kGMenuItemHighlighted, 0xFF00A004},
    };
    for (const Case& c : cases) {
        plain->SetState(c.state);
        EXPECT_EQ(paint(plain.Get(), c.flags), (std::vector<Drawn>{Skinned(c.skin, r)})) << c.flags;
    }
    // An item that opens a menu gets the arrow of its state at the right.
    GRef<GSubMenuItem> sub;
    sub.Adopt(new GSubMenuItem(u"More"));
    EXPECT_EQ(paint(sub.Get(), kGMenuItemHighlighted),
              (std::vector<Drawn>{Skinned(0xFF00A001, r), Skinned(0xFF00C001, GRect{90, 0, 99, 19})}));
    // A toggled, disabled radio item: its check mark in the image column, and no arrow.
    GRef<GMenuToggleItem> radio;
    radio.Adopt(new GMenuToggleItem(u"Choice", 1, true));
    radio->SetState(kGMenuItemDisabled);
    EXPECT_EQ(paint(radio.Get(), 0),
              (std::vector<Drawn>{Skinned(0xFF00A003, r), Skinned(0xFF00D007, GRect{0, 0, 16, 19})}));
    // The item height raises a menu item's size.
    GSize size;
    ASSERT_TRUE(GMenuTextItemRenderer_Bitmap().GetItemSize(size, plain.Get(), menu));
    EXPECT_EQ(size.height, 30);
    // A disabled separator with only the Default skin: the kit's line, not the skin.
    GRef<GMenuItem> separator;
    separator.Adopt(new GMenuItem(u"", true));
    separator->SetState(kGMenuItemDisabled);
    GDrawContext context;
    context.Begin(kTarget);
    EXPECT_TRUE(GMenuSeparatorItemRenderer_Bitmap().PaintItem(separator.Get(), menu, context, GRect{0, 0, 99, 3}, 0,
                                                              GDrawPass()));
    EXPECT_EQ(Read(context), (std::vector<Drawn>{Filled(0xFF808080, GRect{0, 1, 99, 1})}));
    Remove(menu);
}

TEST_F(ComboMenuRendererTest, MenuBarItemsInTheirStates)
{
    Load(Skin("GFC_CtrlTheme_Bitmap_Control_MenuBar_Skin_TextItem_Nomenuselect", 0xFF00A00A) +
         Skin("GFC_CtrlTheme_Bitmap_Control_MenuBar_Skin_TextItem_Select", 0xFF00A002) +
         Skin("GFC_CtrlTheme_Bitmap_Control_MenuBar_Skin_TextItem_WinoffRollover", 0xFF00A007) +
         Style("GFC_Control_DefaultMenuBar_Style", "GFC_CtrlTheme_Bitmap_Control_MenuBar_Renderer_Control",
               "GFC_Control_MenuBar_Size_ItemMargin = GRectMargin(3, 2, 3, 2);"
               " GFC_Control_MenuBar_Size_TextMargin = GRectMargin(1, 1, 1, 1);"
               " GFC_Control_MenuBar_Color_Separator = GColor(0xFF111111);"
               " GFC_Control_MenuBar_Color_SeparatorShadow = GColor(0xFF222222);"));
    auto* bar = Add(new GMenuBarCtrl(0x1100, GRect{0, 0, 199, 19}, GFC_CF_FOCUSABLE));
    bar->SetFocus(); // its window is the active one
    ASSERT_TRUE(bar->GetCtrlFlags() & GFC_CF_WINDOWACTIVE);
    const GRect r{2, 1, 41, 18};
    auto skinOf = [&](GMenuItem* item, uint32_t flags) {
        GDrawContext context;
        context.Begin(kTarget);
        EXPECT_TRUE(GMenuBarCtrlTextItemRenderer_Bitmap().PaintItem(item, bar, context, r, flags, GDrawPass()));
        return SkinDrawn(Read(context));
    };
    GRef<GMenuItem> item;
    item.Adopt(new GMenuItem(u"File"));
    GRef<GSubMenuItem> sub;
    sub.Adopt(new GSubMenuItem(u"Edit"));
    EXPECT_EQ(skinOf(item.Get(), kGMenuItemOpened), 0xFF00A00Au) << "opened, no menu of its own: Nomenuselect";
    EXPECT_EQ(skinOf(sub.Get(), kGMenuItemOpened), 0xFF00A002u) << "an opened drop-down item: Select";
    EXPECT_EQ(skinOf(item.Get(), 0), 0u) << "no Default skin: filled";
    // Size: the caption's extent with the text margin, inside the item margin.
    const GFont* font = GDefaultFont();
    GSize size;
    ASSERT_TRUE(GMenuBarCtrlTextItemRenderer_Bitmap().GetItemSize(size, item.Get(), bar));
    EXPECT_EQ(size.width, 3 + 1 + font->MeasureWidth(u"File", 4) + 1 + 3);
    EXPECT_EQ(size.height, 2 + 1 + font->GetLineHeight() + 1 + 2);
    // Separators measure (2, 2) unless the style says otherwise; one pixel high, only the line is drawn.
    GRef<GMenuItem> separator;
    separator.Adopt(new GMenuItem(u"", true));
    ASSERT_TRUE(GMenuBarCtrlSeparatorItemRenderer_Bitmap().GetItemSize(size, separator.Get(), bar));
    EXPECT_EQ(size, (GSize{2, 2}));
    for (int height : {1, 4}) {
        GDrawContext context;
        context.Begin(kTarget);
        const GRect rect{0, 10, 39, 10 + height - 1};
        EXPECT_TRUE(
            GMenuBarCtrlSeparatorItemRenderer_Bitmap().PaintItem(separator.Get(), bar, context, rect, 0, GDrawPass()));
        std::vector<Drawn> expected{
            Filled(0x808080, rect),
            Drawn{GDrawOpType::Outline, 0xFF111111, GRect{0, 10 + height / 2, 39, 10 + height / 2}, kTarget}};
        if (height > 1)
            expected.push_back(
                Drawn{GDrawOpType::Outline, 0xFF222222, GRect{0, 11 + height / 2, 39, 11 + height / 2}, kTarget});
        EXPECT_EQ(Read(context), expected) << height;
    }
    // In a window that is not active, a highlighted item is WinoffRollover.
    Remove(bar);
    auto* inactive = Add(new GMenuBarCtrl(0x1100, GRect{0, 0, 199, 19}));
    ASSERT_FALSE(inactive->GetCtrlFlags() & GFC_CF_WINDOWACTIVE);
    GDrawContext context;
    context.Begin(kTarget);
    GMenuBarCtrlTextItemRenderer_Bitmap().PaintItem(item.Get(), inactive, context, r, kGMenuItemHighlighted,
                                                    GDrawPass());
    EXPECT_EQ(SkinDrawn(Read(context)), 0xFF00A007u);
    Remove(inactive);
}

TEST_F(ComboMenuRendererTest, InstallsFillTheMenuStyles)
{
    Load(Style("GFC_Control_DefaultMenu_Style", "GFC_CtrlTheme_Bitmap_Control_Menu_Renderer_Control") +
         Style("GFC_Control_DefaultMenuBar_Style", "GFC_CtrlTheme_Bitmap_Control_MenuBar_Renderer_Control") +
         ComboStyle());
    struct Case
    {
        uint16_t style, id;
        int32_t classId;
    };
    const Case cases[] = {
        {GFC_Control_DefaultMenu_Style, GFC_CtrlTheme_Bitmap_Control_Menu_Renderer_TextItem,
         GMenuTextItemRenderer_Bitmap::ClassId()},
        {GFC_Control_DefaultMenu_Style, GFC_CtrlTheme_Bitmap_Control_Menu_Renderer_SeparatorItem,
         GMenuSeparatorItemRenderer_Bitmap::ClassId()},
        {GFC_Control_DefaultMenu_Style, GFC_CtrlTheme_Bitmap_Control_Menu_Child_Table, GClassId::Get("GTableCtrl")},
        {GFC_Control_DefaultMenu_Style, GFC_Control_Menu_Bindings, GClassId::Get("GInputBinding")},
        {GFC_Control_DefaultMenuBar_Style, GFC_CtrlTheme_Bitmap_Control_MenuBar_Renderer_TextItem,
         GMenuBarCtrlTextItemRenderer_Bitmap::ClassId()},
        {GFC_Control_DefaultMenuBar_Style, GFC_CtrlTheme_Bitmap_Control_MenuBar_Child_Border,
         GClassId::Get("GBorderCtrl")},
        {GFC_Control_DefaultComboBox_Style, GFC_CtrlTheme_Bitmap_Control_ComboBox_Renderer_TextItem,
         GComboBoxTextItemRenderer_Bitmap::ClassId()},
        {GFC_Control_DefaultComboBox_Style, GFC_CtrlTheme_Bitmap_Control_ComboBox_Child_PopupButton,
         GClassId::Get("GButtonCtrl")},
        {GFC_Control_DefaultComboBox_Style, GFC_CtrlTheme_Bitmap_Control_ComboBox_Child_ItemEdit,
         GClassId::Get("GEditCtrl")},
    };
    for (const Case& c : cases) {
        GPropertyInterface* style = theme->GetStyle(c.style);
        ASSERT_NE(style, nullptr);
        const GPropertyValue* value = style->FindProperty(c.id);
        ASSERT_TRUE(value && value->object) << GPropertyId::GetName(c.id);
        EXPECT_TRUE(value->object->IsKindOf(c.classId)) << GPropertyId::GetName(c.id);
    }
    GPropertyInterface* combo = theme->GetStyle(GFC_Control_DefaultComboBox_Style);
    EXPECT_EQ(combo->FindProperty(GFC_CtrlTheme_Bitmap_Control_ComboBox_Child_OuterBorder)->object,
              combo->FindProperty(GFC_CtrlTheme_Bitmap_Control_ComboBox_Child_InnerBorder)->object);
    auto* table = static_cast<GCtrl*>(theme->GetStyle(GFC_Control_DefaultMenu_Style)
                                          ->FindProperty(GFC_CtrlTheme_Bitmap_Control_Menu_Child_Table)
                                          ->object->CastToClass(GCtrl::StaticType()->classId));
    EXPECT_EQ(table->GetFlagWord1() & 0xF0u, GFC_CF_ACTIVATE_MIMICPARENT);
    EXPECT_EQ(table->GetFlagWord1() & 0xC000000u, GFC_CF_TRANSPARENT);
    GRef<GPropertyInterface> empty;
    empty.Adopt(new GPropertyInterface());
    EXPECT_FALSE(GMenuCtrlRenderer_Bitmap().Install(empty.Get(), 0));
    EXPECT_FALSE(GMenuBarCtrlRenderer_Bitmap().Install(empty.Get(), 0));
}

} // namespace
} // namespace talveri::test
