#pragma once
// The form of a new trade-board offer (windows 303 sell and 304 buy; the factory passes the board kind): the item
// (icon, name and, on the sell board, its enchantment and modification-slot lines), the category and item combos,
// the contact character, one of the eleven choice texts, on the buy board the wanted slot count, the price with the
// market range beside it, and a comment. The entry task fills it and reads it back on the register button.

#include "Graphics/GraphicsLib/Gfc/src/KvUI_ButtonCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ComboBoxCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_EditCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_IconCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_LabelCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_NumberEditCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_WindowCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_WindowIds.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_TradeBoardParts.h"
#include "client/game/records/RvTradeBoardRecords.h"

#include <gfc/GImageCtrl.h>

#include <cstdint>
#include <vector>

class RvUI_Window_TradeEntry : public KvUI_WindowCtrl
{
public:
    KVUI_DECLARE_CLASS(RvUI_Window_TradeEntry)
    static constexpr int32_t SELL_WINDOW_ID = RV_WINDOW_TRADE_ENTRY_0;
    static constexpr int32_t BUY_WINDOW_ID = RV_WINDOW_TRADE_ENTRY_1;
    static constexpr int WIDTH = 416;
    static constexpr int HEIGHT = 378;
    static constexpr int COMBOS = 5;
    static constexpr int32_t COMBO_CATEGORY = 0;
    static constexpr int32_t COMBO_ITEM = 1;
    static constexpr int32_t COMBO_CONTACT = 2;
    static constexpr int32_t COMBO_CHOICE = 3;
    static constexpr int32_t COMBO_SLOTS = 4;
    static constexpr int32_t PRICE_CHARACTERS = 8;
    static constexpr int32_t COMMENT_CHARACTERS = 100;
    static constexpr int32_t COMMENT_LINES = 2;
    static constexpr int32_t TEXT_REGISTER = 98000;
    static constexpr int32_t TEXT_CLOSE = 97004;
    static constexpr int32_t TEXT_SELL_TITLE = 98100;
    static constexpr int32_t TEXT_BUY_TITLE = 99100;
    static constexpr int32_t TEXT_SUBTITLE = 98101;
    static constexpr int32_t TEXT_CONTACT = 98102;
    static constexpr int32_t TEXT_CHOICE = 98103;
    static constexpr int32_t TEXT_PRICE = 98104;
    static constexpr int32_t TEXT_COMMENT = 98105;
    static constexpr int32_t TEXT_ITEM_NAME_FIRST = 98106;
    static constexpr int32_t TEXT_INFO_FIRST = 98107;
    static constexpr int32_t TEXT_SLOT_COUNT = 98108;
    static constexpr int32_t TEXT_ITEM_NAME = 98110;
    static constexpr int32_t TEXT_INFO = 98111;
    static constexpr uint32_t SUBTITLE_COLOR = 0xFF2D9BFFu;
    static constexpr uint32_t COMBO_FRAME_COLOR = 0x66000000u;
    static constexpr uint32_t EMPTY_SLOT_COLOR = 0x1A9EC0E3u;
    static constexpr uint32_t DISABLE_PENDING = 0x1;
    static constexpr uint32_t DISABLE_BLOCKED = 0x2;

    struct Controls
    {
        GRef<KvUI_IconCtrl> itemIcon;
        GRef<KvUI_ComboBoxCtrl> combos[COMBOS];
        GRef<KvUI_LabelCtrl> info;
        GRef<KvUI_LabelCtrl> itemName;
        GRef<GImageCtrl> bands[2];
        GRef<GImageCtrl> itemPanel;
        GRef<KvUI_NumberEditCtrl> price;
        GRef<KvUI_EditCtrl> comment;
        GRef<KvUI_ButtonCtrl> buttons[2];
    };

    explicit RvUI_Window_TradeEntry(int32_t iBoardKind = TRADE_BOARD_SELL);
    RvUI_Window_TradeEntry(const RvUI_Window_TradeEntry& kOther);
    ~RvUI_Window_TradeEntry() override;

    bool HandleMessage(const GMessage& kMessage) override;
    void BuildContents(int iArgument) override;
    bool OnRestore(const void* pvOpenParam, const WindowRestoreParam* pkRestoreParam) override;

    void SetChoiceLists(TradeEntryChoiceLists kLists);
    void SetSelection(int32_t iCategory, int32_t iItem, int32_t iWantedSlotCount);
    void RefreshSubCategoryCombo();
    void GetEntryInput(TradeEntryInput& kInput) const;
    // -1: no item (the empty slot's colour, no picture); an empty name empties the name label.
    void SetItemIcon(int32_t iIconId, const char* pcName);
    void SetItemLines(TradeItemLines kLines);
    void SetInfoNumbers(int32_t iLower, int32_t iUpper);
    void SetButtonDisableFlags(uint32_t uiFlags);

    int32_t GetBoardKind() const { return boardKind; }
    int32_t GetChoiceIndex(int i) const { return i >= 0 && i < COMBOS ? choiceIndexes[i] : 0; }
    const std::vector<TradeCategoryEntry>& GetCategories() const { return categories; }
    const Controls& GetControls() const { return controls; }
    const rvui_trade::ItemLinePanel& GetItemLines() const { return lines; }

private:
    void ReleaseControls();
    void BuildCombo(int k, GCtrl* pkParent, int iX, int iY, int iWidth, const char* pcName);

    Controls controls;
    rvui_trade::ItemLinePanel lines;
    int32_t boardKind = TRADE_BOARD_SELL;
    std::vector<TradeCategoryEntry> categories;
    int32_t choiceIndexes[COMBOS] = {};
};
