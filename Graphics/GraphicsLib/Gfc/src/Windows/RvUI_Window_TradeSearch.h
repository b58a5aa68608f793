#pragma once
// The trade board's main window (id 302): the board kind on two radios, a category and an item on two combos, the
// search image button, ten result rows and a bar of five buttons (new entry, own entries, previous and next page,
// close). It holds no trade logic: the search task fills it and reads the conditions back; every click reaches the
// task as a window command (957) or a row selection (959). The window keeps its combos' selection itself.

#include "Graphics/GraphicsLib/Gfc/src/KvUI_WindowCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_WindowIds.h"
#include "client/game/records/RvTradeBoardRecords.h"

#include <gfc/GImageCtrl.h>

#include <cstdint>
#include <vector>

class GInt32Access;
class KvUI_ButtonCtrl;
class KvUI_ComboBoxCtrl;
class KvUI_ImgButtonCtrl;
class KvUI_LabelCtrl;
class KvUI_ListBase;
class KvUI_RadioButtonCtrl;

class RvUI_Window_TradeSearch : public KvUI_WindowCtrl
{
public:
    KVUI_DECLARE_CLASS(RvUI_Window_TradeSearch)
    static constexpr int32_t WINDOW_ID = RV_WINDOW_TRADE_SEARCH;
    static constexpr int WIDTH = 416;
    static constexpr int HEIGHT = 378;
    static constexpr int ROWS = 10;
    static constexpr int BUTTONS = 5;
    static constexpr int32_t SEARCH_COMMAND = 6;
    static constexpr uint32_t MARK_GREY = 0x805C5C5Cu;
    static constexpr uint32_t MARK_FIRST = 0x809E21FFu;
    static constexpr uint32_t MARK_SECOND = 0x8000749Au;
    static constexpr uint32_t PIP_FILLED = 0x80FFFFFFu;

    // The controls of one result row.
    struct Row
    {
        GRef<GImageCtrl> band;
        GRef<KvUI_ListBase> entry;
        GRef<GImageCtrl> icon;
        GRef<KvUI_LabelCtrl> posterName;
        GRef<KvUI_LabelCtrl> categoryName;
        GRef<KvUI_LabelCtrl> itemName;
        GRef<GImageCtrl> marks[TRADE_ENCHANTMENTS];
        GRef<GImageCtrl> pips[TRADE_SLOTS];
    };

    RvUI_Window_TradeSearch();
    RvUI_Window_TradeSearch(const RvUI_Window_TradeSearch& kOther);
    ~RvUI_Window_TradeSearch() override;

    bool HandleMessage(const GMessage& kMessage) override;
    void BuildContents(int iArgument) override;

    // Writes the board kind, the category index and the subcategory index.
    void GetSearchConditions(TradeSearchCondition& kCondition) const;
    void SetCategoryList(std::vector<TradeCategoryEntry> kList);
    void SetCategorySelection(int32_t iCategory, int32_t iSubcategory);
    void RefreshSubCategoryCombo();
    // At most ten rows; the sort column and directions are the task's, kept as they came.
    void SetResultList(std::vector<TradeSearchResultRow> kRows, uint8_t ucSortColumn, const uint8_t aucDirections[3]);
    void SetButtonDisableFlags(int32_t iFlags);
    void SetRadioDisableFlags(int32_t iFlags);

    int32_t GetCategoryIndex() const { return categoryIndex; }
    int32_t GetSubcategoryIndex() const { return subcategoryIndex; }
    const std::vector<TradeCategoryEntry>& GetCategoryList() const { return categories; }
    const Row& GetRow(int i) const { return rows[i >= 0 && i < ROWS ? i : 0]; }
    KvUI_ButtonCtrl* GetButton(int i) const { return i >= 0 && i < BUTTONS ? buttons[i].Get() : nullptr; }
    KvUI_RadioButtonCtrl* GetRadio(int i) const { return i == 0 || i == 1 ? radios[i].Get() : nullptr; }
    KvUI_ComboBoxCtrl* GetCombo(int i) const { return i == 0 || i == 1 ? combos[i].Get() : nullptr; }
    KvUI_ImgButtonCtrl* GetSearchButton() const { return searchButton; }
    uint8_t GetSortColumn() const { return sortColumn; }

private:
    void ReleaseControls();
    void BuildRow(int k, int32_t iHandle);

    GRef<KvUI_RadioButtonCtrl> radios[2];
    GRef<GInt32Access> boardKind;
    GRef<KvUI_ComboBoxCtrl> combos[2];
    GRef<KvUI_ImgButtonCtrl> searchButton;
    GRef<KvUI_ButtonCtrl> buttons[BUTTONS];
    Row rows[ROWS];
    std::vector<TradeCategoryEntry> categories;
    int32_t categoryIndex = 0;
    int32_t subcategoryIndex = 0;
    uint8_t sortColumn = 0;
    uint8_t sortDirections[3] = {1, 1, 1};
};
