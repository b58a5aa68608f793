#pragma once
// The COMP shop (type 74, "RvInterfaceCOMPShop"): the shop opened from an event scene away from any shop keeper.
// Window 374 lists the offered shops under two headings; choosing one opens its buying, gacha or box shop through
// the shop root, and the prizes of a gacha show in the shop window's prize mode (376), with the contents of the
// sets among them as categories of their own. While it runs the shop keeper stays silent and closing the buying
// shop keeps the fitting task.

#include "Graphics/GraphicsLib/Gfc/src/RvUI_WindowIds.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_COMP_Shop.h"
#include "client/app/RvTask.h"
#include "client/app/RvTaskTypes.h"
#include "client/game/RvInterfaceMessages.h"
#include "client/game/ShopItemView.h"
#include "client/tasks/RvInterfaceShop.h"

#include <array>
#include <cstdint>
#include <map>
#include <vector>

class RvTaskMessage;

class RvInterfaceCOMPShopTask : public RvTask
{
public:
    static constexpr int32_t TYPE_ID = RV_TASK_TYPE_INTERFACE_COMP_SHOP;
    static constexpr int32_t SHOP_ROOT_TYPE = RvInterfaceShop::TYPE_ID;
    static constexpr int32_t FITTING_TYPE = RvInterfaceShop::FITTING_TYPE;
    static constexpr int32_t PRIZE_WINDOW_ID = RV_WINDOW_SHOP_2;
    static constexpr uint32_t MSG_PRIZE_COMMAND = 951;
    static constexpr uint32_t MSG_CONTROL = RvTaskMessage956::CODE;
    static constexpr uint32_t MSG_COMMAND = RvTaskMessage957::CODE;
    static constexpr uint32_t MSG_PRIZE_VALUE = 959;
    static constexpr uint32_t MSG_REQUEST_PRIZES = 327;
    static constexpr uint32_t MSG_TRY_ON = 5;
    static constexpr int32_t PRIZE_TRY_ON = 1;
    static constexpr int32_t PRIZE_CLOSE = 4;
    static constexpr int32_t COMMAND_OPEN = 0;
    static constexpr int32_t COMMAND_PRIZES = 1;
    static constexpr int32_t COMMAND_CLOSE = 2;
    static constexpr int32_t ROW_GACHA = 0;
    static constexpr int32_t ROW_BUYING = 1;
    static constexpr int32_t ROW_BOXES = 2;
    static constexpr int32_t DEFAULT_SHOP_ID = 301;
    static constexpr int32_t TEXT_GACHA_HEADING = 27000;
    static constexpr int32_t TEXT_BUYING_HEADING = 27001;
    static constexpr int32_t TEXT_PRIZE_CATEGORY = 27003;
    static constexpr uint8_t SET_ITEM_TYPE = 67;
    static constexpr size_t PRIZE_PLACES = 32;
    static constexpr int SET_NAME_COLUMNS = 16;

    RvInterfaceCOMPShopTask();
    ~RvInterfaceCOMPShopTask() override;

    bool Initialize() override;
    bool Update() override;
    bool RecvMsg(RvTaskMessage* pkMessage) override;

    // The shop root's calls: a new prize map rebuilds the list; a catalogue that arrived shows the prize list that
    // waited for it.
    void SetPrizeMap(const std::map<int32_t, CompPrizeEntry>& kPrizes);
    void RefreshPrizeList();
    // The shop tasks dim (0) and restore (1) window 374 around a purchase.
    void SetInputEnabled(int32_t iFlag);

    // The COMP shop's view of an item (flag set: by item id) or of a product (by product id); all zero when the
    // tables lack it.
    static ShopItemView BuildItemView(int32_t iId, bool bItemId);

    const std::vector<CompShopEntry>& GetEntries() const { return entries; }
    int32_t GetSelectedEntry() const { return selectedEntry; }
    bool IsRefreshPending() const { return refreshPending != 0; }
    int32_t GetRefreshEntry() const { return refreshEntry; }
    const std::vector<std::vector<int32_t>>& GetPrizeItems() const { return prizeItems; }

private:
    void RebuildEntries(const std::map<int32_t, CompPrizeEntry>& kPrizes);
    void OnCommand(int32_t iValue, int32_t iWord);
    void OpenEntry(int32_t iIndex);
    void ShowPrizeList(int32_t iIndex);
    void TryOn();
    void CloseShop();
    bool MustClose() const;
    RvUI_Window_COMP_Shop* MenuWindow() const;
    bool IsPrizeWindowOpen() const;
    bool ValidEntry(int32_t iIndex) const { return iIndex >= 0 && static_cast<size_t>(iIndex) < entries.size(); }

    std::vector<CompShopEntry> entries;
    int32_t selectedEntry = -1;
    uint8_t refreshPending = 0;
    int32_t refreshEntry = -1;
    std::vector<std::vector<int32_t>> prizeItems;
    int32_t selectedItem = -1;
    int32_t selectedCategory = -1;
    bool closed = false;
};
