#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_TradeSearch.h"

#include "Graphics/GraphicsLib/Gfc/src/GCD.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ButtonCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ComboBoxCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_Held.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ImgButtonCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_LabelCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ListBase.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_MessageIds.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_RadioButtonCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_InterfaceManager.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_DialogParts.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_TradeBoardParts.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_WindowClassList.h"

#include <gfc/GDataAccess.h>
#include <gfc/GLayout.h>

#include <algorithm>
#include <cstdio>
#include <iterator>

KVUI_IMPLEMENT_CLASS(RvUI_Window_TradeSearch, KvUI_WindowCtrl)
RVUI_WINDOW_CLASS(RvUI_Window_TradeSearch);

using rvui_dialog::Place;

namespace {

constexpr int32_t TSEARCH_IMAGE_HEADER = 62409;
constexpr int32_t TSEARCH_IMAGE_SEARCH = 62270;
constexpr int32_t TSEARCH_IMAGE_ROW = 62269;
constexpr int32_t TSEARCH_TEXT_BUTTONS = 97000;
constexpr int32_t TSEARCH_TEXT_RADIOS = 97010;
constexpr int32_t TSEARCH_TEXT_TITLE = 97100;
constexpr uint32_t TSEARCH_FRAME_COLOR = 0x66000000u;
constexpr uint32_t TSEARCH_ROW_COLORS[2] = {0x2619A6FFu, 0x0F15ABFFu};
constexpr int TSEARCH_ROW_TOP = 117;
constexpr int TSEARCH_ROW_HEIGHT = 24;
constexpr size_t TSEARCH_NAME_UNITS = 384;
constexpr uint32_t TSEARCH_ALIGN_LEFT = 7;

const char* const TSEARCH_BUTTON_NAMES[RvUI_Window_TradeSearch::BUTTONS] = {"NewEntry", "OwnEntries", "Previous",
                                                                            "Next", "Close"};

void TsearchTint(GImageCtrl* pkImage, uint32_t uiArgb)
{
    if (!pkImage)
        return;
    pkImage->Properties().SetColor(GFC_Control_Image_Color_Bitmap_Default, uiArgb);
    pkImage->Invalidate();
}

void TsearchLabel(KvUI_LabelCtrl* pkLabel, const char* pcField, size_t stBytes)
{
    if (pkLabel)
        pkLabel->SetText(rvui_trade::FieldText(pcField, stBytes, TSEARCH_NAME_UNITS).GetBuffer());
}

} // namespace

// The window is dragged by its title row only (title-bar argument 1): dragged anywhere, it would take the presses
// meant for its result rows.
RvUI_Window_TradeSearch::RvUI_Window_TradeSearch() : KvUI_WindowCtrl({.titleBar = 1})
{
    SetName("TradeSearch");
}

RvUI_Window_TradeSearch::RvUI_Window_TradeSearch(const RvUI_Window_TradeSearch& kOther)
    : KvUI_WindowCtrl(kOther), boardKind(kOther.boardKind), searchButton(kOther.searchButton),
      categories(kOther.categories), categoryIndex(kOther.categoryIndex), subcategoryIndex(kOther.subcategoryIndex),
      sortColumn(kOther.sortColumn)
{
    for (int i = 0; i < 2; ++i) {
        radios[i] = kOther.radios[i];
        combos[i] = kOther.combos[i];
    }
    for (int i = 0; i < BUTTONS; ++i)
        buttons[i] = kOther.buttons[i];
    for (int k = 0; k < ROWS; ++k) {
        Row& kRow = rows[k];
        const Row& kFrom = kOther.rows[k];
        kRow.band = kFrom.band;
        kRow.entry = kFrom.entry;
        kRow.icon = kFrom.icon;
        kRow.posterName = kFrom.posterName;
        kRow.categoryName = kFrom.categoryName;
        kRow.itemName = kFrom.itemName;
        for (int i = 0; i < TRADE_ENCHANTMENTS; ++i)
            kRow.marks[i] = kFrom.marks[i];
        for (int j = 0; j < TRADE_SLOTS; ++j)
            kRow.pips[j] = kFrom.pips[j];
    }
    for (int i = 0; i < 3; ++i)
        sortDirections[i] = kOther.sortDirections[i];
}

RvUI_Window_TradeSearch::~RvUI_Window_TradeSearch()
{
    RvUI_InterfaceManager::RemoveWindowHandle(GetHandle());
    categories.clear();
}

void RvUI_Window_TradeSearch::ReleaseControls()
{
    for (int k = ROWS - 1; k >= 0; --k) {
        Row& kRow = rows[k];
        for (int j = TRADE_SLOTS - 1; j >= 0; --j)
            kRow.pips[j].Reset();
        for (int i = TRADE_ENCHANTMENTS - 1; i >= 0; --i)
            kRow.marks[i].Reset();
        kRow.itemName.Reset();
        kRow.categoryName.Reset();
        kRow.posterName.Reset();
        kRow.icon.Reset();
        kRow.entry.Reset();
        kRow.band.Reset();
    }
    for (int i = BUTTONS - 1; i >= 0; --i)
        buttons[i].Reset();
    searchButton.Reset();
    for (int i = 1; i >= 0; --i) {
        combos[i].Reset();
        radios[i].Reset();
    }
    boardKind.Reset();
}

void RvUI_Window_TradeSearch::BuildContents(int iArgument)
{
    ReleaseControls();
    const int32_t iHandle = KvUI_GFCManager::GetControlHandle(this);
    // The manager's text buffer is reused by the next lookup: the captions are copied first.
    GString akCaptions[BUTTONS];
    for (int j = 0; j < BUTTONS; ++j)
        akCaptions[j] = GString(rvui_trade::Text(TSEARCH_TEXT_BUTTONS + j).GetBuffer());
    SetPlacement(kGPlaceKeepPosition | kGPlaceKeepZOrder, 0, 0, WIDTH, HEIGHT);
    rvui_trade::BuildFrame(this, TSEARCH_TEXT_TITLE, true);
    rvui_dialog::PlacePicture(this, TSEARCH_IMAGE_HEADER, "Header", 56, 50);

    for (int k = 0; k < 2; ++k) {
        KvUI_RadioButtonCtrl* pkRadio = new KvUI_RadioButtonCtrl();
        pkRadio->SetText(rvui_trade::Text(TSEARCH_TEXT_RADIOS + k).GetBuffer());
        pkRadio->SetToggleState(k);
        if (k == 0)
            boardKind = pkRadio->GetToggleAccess();
        else
            pkRadio->SetInt32Access(boardKind);
        pkRadio->SetGCD(GCD(iHandle, KvUI_RadioButtonCtrl::GCD_KIND, 1, k));
        radios[k] = Place(this, pkRadio, k == 0 ? "Sell" : "Buy", 291 + 55 * k, 47, 60, 16);
    }
    const int aiFrames[2][3] = {{13, 80, 93}, {112, 80, 214}};
    for (int k = 0; k < 2; ++k) {
        GImageCtrl* pkFrame =
            Place(this, rvui_dialog::MakeFilledBox(TSEARCH_FRAME_COLOR, 0x310), k == 0 ? "CategoryFrame" : "ItemFrame",
                  aiFrames[k][0], aiFrames[k][1], aiFrames[k][2], 28);
        KvUI_ComboBoxCtrl* pkCombo = new KvUI_ComboBoxCtrl(0, GFC_Control_StandardComboBox_Style);
        pkCombo->SetGCD(GCD(iHandle, KvUI_ComboBoxCtrl::GCD_KIND, k));
        combos[k] = Place(pkFrame, pkCombo, k == 0 ? "Category" : "Item", 0, 0, aiFrames[k][2], 28);
    }
    KvUI_Held<KvUI_ImgButtonCtrl> pkSearch = new KvUI_ImgButtonCtrl(this, 44, 20, true, false, 0, 0, 0);
    rvui_dialog::SetPaletteImageOrNone(pkSearch, TSEARCH_IMAGE_SEARCH);
    pkSearch->SetMessageParams(SEARCH_COMMAND, -1);
    pkSearch->SetName("Search");
    pkSearch->Resize(332, 84, 44, 20, kGPlaceKeepZOrder);
    AddChild(pkSearch);
    searchButton = pkSearch;

    for (int k = 0; k < ROWS; ++k)
        BuildRow(k, iHandle);

    GHBoxLayout* pkRow = nullptr;
    GImageCtrl* pkBar = rvui_trade::BuildBottomBar(this, pkRow);
    for (int j = 0; j < BUTTONS; ++j) {
        buttons[j] = rvui_trade::AddBarButton(pkBar, pkRow, iHandle, akCaptions[j], 0, j, TSEARCH_BUTTON_NAMES[j]);
        if (j <= 2)
            rvui_dialog::Spacer(pkRow, 1);
        else if (j == 3)
            rvui_dialog::Stretch(pkRow);
        else
            rvui_dialog::Spacer(pkRow, 3);
    }
    rvui_dialog::Spacer(pkRow, 3);
    rvui_trade::FinishBottomBar(pkBar, pkRow);
    KvUI_WindowCtrl::BuildContents(iArgument);
}

void RvUI_Window_TradeSearch::BuildRow(int k, int32_t iHandle)
{
    (void)iHandle;
    Row& kRow = rows[k];
    char acName[16];
    const int iTop = TSEARCH_ROW_TOP + TSEARCH_ROW_HEIGHT * k;
    std::snprintf(acName, sizeof(acName), "Band%d", k);
    kRow.band = Place(this, rvui_dialog::MakeFilledBox(TSEARCH_ROW_COLORS[k % 2], 0x300), acName, 0, iTop, WIDTH,
                      TSEARCH_ROW_HEIGHT);
    // The entry is the row: it holds the row's texts and pictures and is shown or hidden with them.
    KvUI_ListBase* pkEntry = new KvUI_ListBase(this);
    pkEntry->SetUserData(k, -1);
    std::snprintf(acName, sizeof(acName), "Row%d", k);
    kRow.entry = Place(this, pkEntry, acName, 0, iTop, WIDTH, TSEARCH_ROW_HEIGHT);
    kRow.icon = rvui_dialog::PlacePicture(pkEntry, TSEARCH_IMAGE_ROW, "Icon", 2, 2);
    kRow.categoryName =
        Place(pkEntry, rvui_trade::MakeLabel(u"項目はちもじです", TSEARCH_ALIGN_LEFT), "Category", 12, 0, 100, 16);
    kRow.itemName = Place(pkEntry, rvui_trade::MakeLabel(u"詳細はちもじですやっぱり１６文字", TSEARCH_ALIGN_LEFT),
                          "Item", 112, 0, 200, 16);
    kRow.posterName =
        Place(pkEntry, rvui_trade::MakeLabel(u"PC名はちもじです", TSEARCH_ALIGN_LEFT), "Poster", 314, 0, 100, 16);
    for (int i = 0; i < TRADE_ENCHANTMENTS; ++i) {
        std::snprintf(acName, sizeof(acName), "Mark%d", i);
        kRow.marks[i] = rvui_dialog::PlacePicture(pkEntry, TSEARCH_IMAGE_ROW, acName, 116 + 9 * i, 15, 8, 8);
    }
    for (int j = 0; j < TRADE_SLOTS; ++j) {
        std::snprintf(acName, sizeof(acName), "Pip%d", j);
        kRow.pips[j] = rvui_dialog::PlacePicture(pkEntry, TSEARCH_IMAGE_ROW, acName, 143 + 9 * j, 15, 8, 8);
    }
    // The row's texts and pictures leave the pointer to the entry.
    for (int i = 0; i < pkEntry->GetChildCount(); ++i)
        if (GCtrl* pkChild = pkEntry->GetChild(i))
            pkChild->SetCtrlFlags((pkChild->GetFlagWord1() & ~GFC_CF_HITTEST_DESKTOP) | GFC_CF_HITTEST_NOHIT,
                                  pkChild->GetFlagWord2());
}

void RvUI_Window_TradeSearch::GetSearchConditions(TradeSearchCondition& kCondition) const
{
    kCondition.m_boardKind = boardKind ? boardKind->GetValue() : TRADE_BOARD_SELL;
    kCondition.m_categoryIndex = categoryIndex;
    kCondition.m_subcategoryIndex = subcategoryIndex;
}

void RvUI_Window_TradeSearch::SetCategoryList(std::vector<TradeCategoryEntry> kList)
{
    for (KvUI_ComboBoxCtrl* pkCombo : combos)
        if (pkCombo)
            pkCombo->SetSelection(0);
    categoryIndex = 0;
    subcategoryIndex = 0;
    categories = std::move(kList);
    if (KvUI_ComboBoxCtrl* pkCombo = combos[0]) {
        pkCombo->RemoveAllItems();
        for (const TradeCategoryEntry& kCategory : categories)
            pkCombo->InsertItem(
                -1, rvui_trade::FieldText(kCategory.m_name, TRADE_NAME_BYTES, TSEARCH_NAME_UNITS).GetBuffer(), -1, 0);
    }
    RefreshSubCategoryCombo();
}

void RvUI_Window_TradeSearch::SetCategorySelection(int32_t iCategory, int32_t iSubcategory)
{
    categoryIndex = iCategory;
    subcategoryIndex = iSubcategory;
    RefreshSubCategoryCombo();
}

void RvUI_Window_TradeSearch::RefreshSubCategoryCombo()
{
    if (categories.empty())
        return;
    // An index outside the list shows its last category.
    if (categoryIndex < 0)
        categoryIndex = 0;
    if (static_cast<size_t>(categoryIndex) >= categories.size())
        categoryIndex = static_cast<int32_t>(categories.size()) - 1;
    const TradeCategoryEntry& kCategory = categories[static_cast<size_t>(categoryIndex)];
    if (KvUI_ComboBoxCtrl* pkCombo = combos[1]) {
        pkCombo->RemoveAllItems();
        for (const TradeName& kItem : kCategory.m_items)
            pkCombo->InsertItem(
                -1, rvui_trade::FieldText(kItem.m_text, TRADE_NAME_BYTES, TSEARCH_NAME_UNITS).GetBuffer(), -1, 0);
    }
    if (combos[0])
        combos[0]->SetSelection(categoryIndex);
    if (combos[1])
        combos[1]->SetSelection(subcategoryIndex);
}

void RvUI_Window_TradeSearch::SetResultList(std::vector<TradeSearchResultRow> kRows, uint8_t ucSortColumn,
                                            const uint8_t aucDirections[3])
{
    sortColumn = ucSortColumn;
    if (aucDirections)
        for (int i = 0; i < 3; ++i)
            sortDirections[i] = aucDirections[i];
    rvui_trade::ShowListRows(rows, kRows, [](Row& kRow, const TradeSearchResultRow& kResult) {
        kRow.icon->Show(kResult.m_iconFlag == 1);
        TsearchLabel(kRow.posterName, kResult.m_posterName, TRADE_NAME_BYTES);
        TsearchLabel(kRow.categoryName, kResult.m_categoryName, TRADE_NAME_BYTES);
        TsearchLabel(kRow.itemName, kResult.m_itemName, TRADE_NAME_BYTES);
        const uint32_t auiMarks[TRADE_ENCHANTMENTS] = {MARK_FIRST, MARK_SECOND};
        for (int i = 0; i < TRADE_ENCHANTMENTS; ++i) {
            kRow.marks[i]->Show(kResult.m_marksFlag != 0);
            TsearchTint(kRow.marks[i], kResult.m_markFlags[i] == 1 ? auiMarks[i] : MARK_GREY);
        }
        for (int j = 0; j < TRADE_SLOTS; ++j) {
            kRow.pips[j]->Show(j < kResult.m_slotCount);
            TsearchTint(kRow.pips[j], kResult.m_slotFlags[j] == 1 ? PIP_FILLED : MARK_GREY);
        }
    });
    kRows.clear();
}

void RvUI_Window_TradeSearch::SetButtonDisableFlags(int32_t iFlags)
{
    rvui_trade::ApplySearchButtonMask(buttons, BUTTONS, searchButton, iFlags);
}

void RvUI_Window_TradeSearch::SetRadioDisableFlags(int32_t iFlags)
{
    rvui_trade::ApplyTabMask(radios[0], radios[1], iFlags);
}

bool RvUI_Window_TradeSearch::HandleMessage(const GMessage& kMessage)
{
    if (kMessage.id == KVUI_MID_LISTBASE_SELECT) {
        rvui_dialog::SelectClickedRow(rows, [](Row& kRow) { return kRow.entry; });
    } else if (kMessage.id == KVUI_MID_COMBOBOX_SELECT) {
        const int32_t iIndex = static_cast<int32_t>(kMessage.param[0]);
        if (kMessage.param[1] == 0) {
            categoryIndex = iIndex;
            subcategoryIndex = 0;
            RefreshSubCategoryCombo();
        } else if (kMessage.param[1] == 1) {
            subcategoryIndex = iIndex;
        }
    } else {
        rvui_trade::ShowSearchButtonPress(searchButton, kMessage);
    }
    return KvUI_WindowCtrl::HandleMessage(kMessage);
}
