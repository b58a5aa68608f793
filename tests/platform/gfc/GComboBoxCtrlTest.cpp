// Combo boxes through the test host: the pop-up, choices by click and key, silent and reported selection.

#include <gfc/GButtonCtrl.h>
#include <gfc/GComboBoxCtrl.h>
#include <gfc/GEditCtrl.h>

#include "tests/platform/gfc/GfcFixture.h"

namespace talveri::test {
namespace {

using plat::testing::GfcSpyCtrl;

class GComboBoxCtrlTest : public GfcFixture
{
protected:
    void SetUp() override
    {
        GfcFixture::SetUp();
        spy = new GfcSpyCtrl(GRect{0, 0, 399, 299});
        Desktop()->AddChild(spy);
        spy->Release();
        combo = new GComboBoxCtrl(0x1100, GRectFromSize(20, 20, 100, 18));
        combo->Init(0);
        spy->AddChild(combo);
        combo->Release();
        for (const char16_t* text : {u"Low", u"Middle", u"High"})
            combo->InsertItem(-1, text, -1, 0);
        host->Frame();
    }
    std::string Messages()
    {
        std::string out;
        for (const std::string& line : spy->log)
            if (line.rfind("message GFC_Control_ComboBox_Message_", 0) == 0)
                out += line.substr(37) + ";";
        spy->log.clear();
        return out;
    }
    GfcSpyCtrl* spy = nullptr;
    GComboBoxCtrl* combo = nullptr;
};

TEST_F(GComboBoxCtrlTest, OpensAndChoosesByClickAndKeys)
{
    // Items are 18 high (16-point lines at 14 points, plus 2) below the 18-pixel box.
    host->Click(50, 25);
    EXPECT_TRUE(combo->IsPopupShown());
    EXPECT_EQ(Messages(), "OnShowPopup 1;");
    EXPECT_EQ(combo->GetPopup()->GetParentCtrl(), Desktop()); // the list lies over everything
    EXPECT_TRUE(combo->GetPopupButton()->IsToggled());
    host->Click(50, 38 + 18 + 5); // the second item
    EXPECT_FALSE(combo->IsPopupShown());
    EXPECT_EQ(Messages(), "OnUIItemSelect 1;");
    EXPECT_EQ(combo->GetSelection(), 1);
    EXPECT_EQ(combo->GetItemEdit()->GetText(), GString(u"Middle"));
    EXPECT_EQ(combo->GetPopup()->GetParentCtrl(), combo);

    // A click outside closes the list without a choice; so does Escape.
    host->Click(50, 25);
    host->Click(300, 250);
    EXPECT_FALSE(combo->IsPopupShown());
    ASSERT_TRUE(combo->SetFocus());
    host->Key(0xFF54); // Down opens
    EXPECT_TRUE(combo->IsPopupShown());
    host->Key(0xFF1B);
    EXPECT_FALSE(combo->IsPopupShown());
    EXPECT_EQ(Messages(), "OnShowPopup 1;OnShowPopup 1;");
    EXPECT_EQ(host->Capture(), nullptr);

    // Keys: Down opens at the selection, Down moves, Return chooses.
    host->Key(0xFF54);
    host->Key(0xFF54);
    EXPECT_EQ(combo->GetHotItem(), 2);
    host->Key(0xFF0D);
    EXPECT_FALSE(combo->IsPopupShown());
    EXPECT_EQ(Messages(), "OnShowPopup 1;OnUIItemSelect 2;");
}

TEST_F(GComboBoxCtrlTest, SetSelectionIsSilentAndSelectItemReportsOrRefuses)
{
    struct Case
    {
        const char* what;
        int index;
        bool report;
        bool result;
        int selection;
        const char* messages;
    } cases[] = {
        {"silent", 2, false, true, 2, ""},
        {"reported as the user's", 0, true, true, 0, "OnUIItemSelect 0;"},
        {"at the count", 3, true, false, 0, ""},
        {"negative, compared unsigned", -1, true, false, 0, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(combo->SelectItem(c.index, c.report), c.result) << c.what;
        EXPECT_EQ(combo->GetSelection(), c.selection) << c.what;
        EXPECT_EQ(Messages(), c.messages) << c.what;
    }
    EXPECT_TRUE(combo->SetSelection(1));
    EXPECT_FALSE(combo->SetSelection(7));
    EXPECT_EQ(combo->GetSelection(), 1);
    EXPECT_EQ(Messages(), "");
    combo->RemoveAllItems();
    EXPECT_EQ(combo->GetItemCount(), 0);
    EXPECT_EQ(combo->GetSelection(), -1);
    // A disabled box does not open.
    combo->SetCtrlFlags(combo->GetFlagWord1() | GFC_CF_DISABLED, combo->GetFlagWord2());
    host->Click(50, 25);
    EXPECT_FALSE(combo->IsPopupShown());
}


// An item part that records what the combo box asks of it.
class SpyItemPart : public GComboBoxTextItemRenderer
{
public:
    bool PaintItem(int item, GComboBoxCtrl*, GDrawContext&, const GRect& rect, uint32_t flags,
                   const GDrawPass&) override
    {
        painted.push_back({item, rect, flags});
        return true;
    }
    struct Call
    {
        int item;
        GRect rect;
        uint32_t flags;
        bool operator==(const Call&) const = default;
    };
    std::vector<Call> painted;
};

TEST_F(GComboBoxCtrlTest, ListItemsPaintThroughTheThemesItemPart)
{
    SpyItemPart* part = new SpyItemPart();
    GGetCurrentTheme()->GetStyle(GFC_Control_DefaultComboBox_Style)->Properties().SetObject(
        GFC_Control_ComboBox_Renderer_TextItem, part);
    part->Release();
    EXPECT_EQ(combo->GetItemRenderer(), part);
    // The kit's measure: "Middle" in the list's 14-point font (6 x 7) and 2 pixels around, the row's height.
    GSize size;
    ASSERT_TRUE(part->GetItemSize(size, 1, combo));
    EXPECT_EQ(size, (GSize{46, 18}));
    EXPECT_FALSE(part->GetItemSize(size, 3, combo));

    host->Click(50, 25);
    ASSERT_TRUE(combo->IsPopupShown());
    host->Move(50, 38 + 18 + 5); // over the second item
    EXPECT_EQ(combo->GetHotItem(), 1);
    part->painted.clear();
    host->Frame();
    // Rows in the list's coordinates; the highlighted one selected.
    EXPECT_EQ(part->painted, (std::vector<SpyItemPart::Call>{{0, GRectFromSize(0, 0, 100, 18), 0},
                                                             {1, GRectFromSize(0, 18, 100, 18), 0x1},
                                                             {2, GRectFromSize(0, 36, 100, 18), 0}}));
}

TEST_F(GComboBoxCtrlTest, OnlyAnEditableBoxShowsItsItemEditOtherwiseTheItemPartShowsTheChoice)
{
    SpyItemPart* part = new SpyItemPart();
    GGetCurrentTheme()->GetStyle(GFC_Control_DefaultComboBox_Style)->Properties().SetObject(
        GFC_Control_ComboBox_Renderer_TextItem, part);
    part->Release();
    combo->SetSelection(1);
    // Not editable: the item edit is hidden, and the choice is drawn once, as the view item left of the button.
    EXPECT_FALSE(combo->GetItemEdit()->IsVisible());
    part->painted.clear();
    host->Frame();
    EXPECT_EQ(part->painted, (std::vector<SpyItemPart::Call>{{1, GRect{1, 1, 81, 17}, kGComboItemView}}));
    // Editable: the item edit is the editor and shows the text; the item part draws nothing.
    combo->Init(GFC_CF_COMBOBOX_EDITABLE);
    EXPECT_TRUE(combo->GetItemEdit()->IsVisible());
    EXPECT_EQ(combo->GetEditor(), combo->GetItemEdit());
    EXPECT_EQ(combo->GetItemEdit()->GetText(), GString(u"Middle"));
    part->painted.clear();
    host->Frame();
    EXPECT_TRUE(part->painted.empty());
}

} // namespace
} // namespace talveri::test
