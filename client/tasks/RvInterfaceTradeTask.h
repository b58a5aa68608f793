#pragma once
// The direct trade (type 61, "InterfaceTrade"): one trade with the player that the pending request names, after the
// server opened it. It opens the trade window (283) above the fifty-slot inventory (284), keeps a copy of the bag's
// fifty slots and both sides' thirty offer slots, turns clicks, drags and buttons into requests (381 to 384) and the
// server's notifications into both offers and both sides' steps, cancels when the players are too far apart, and
// ends itself and its windows when the trade is over.

#include "Graphics/GraphicsLib/Gfc/src/RvUI_WindowIds.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_NewTrade.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_TradeInventory.h"
#include "client/app/RvTask.h"
#include "client/game/RvTradeOfferAccess.h"

#include <cstdint>
#include <memory>

class RvTaskMessage;
class RvTaskMessage956;
struct RvItemRecord;

class RvInterfaceTradeTask : public RvTask, public RvTradeOfferAccess
{
public:
    static constexpr int32_t TYPE_ID = RvTradeOfferAccess::TYPE_ID;
    static constexpr int32_t WINDOW_ID = RV_WINDOW_NEW_TRADE;
    static constexpr int32_t INVENTORY_WINDOW_ID = RV_WINDOW_TRADE_INVENTORY;
    static constexpr int32_t INTERFACE_MODE = 4;
    static constexpr int INVENTORY_SLOTS = 50;
    static constexpr float MAX_DISTANCE = 500.0f;
    static constexpr float HIGHLIGHT_SECONDS = 3.0f;

    enum State : uint8_t
    {
        STATE_EDITING = 1,
        STATE_LOCKING = 2,
        STATE_LOCKED = 3,
        STATE_CONFIRMING = 4,
        STATE_OVER = 5,
    };
    enum Action : int32_t
    {
        ACTION_NONE = 0,
        ACTION_SELECT_OFFER = 1,
        ACTION_SELECT_INVENTORY = 2,
        ACTION_TAKE_BACK = 3,
        ACTION_OFFER = 4,
        ACTION_OFFER_DETAIL = 5,
        ACTION_INVENTORY_DETAIL = 6,
    };

    RvInterfaceTradeTask();
    ~RvInterfaceTradeTask() override;

    bool Initialize() override;
    bool Update() override;
    bool RecvMsg(RvTaskMessage* pkMessage) override;

    const TradeItemEntry* GetOfferSlot(int32_t iSide, int32_t iIndex) const override;

    uint8_t GetState() const { return state; }
    uint8_t IsPartnerLocked() const { return partnerLocked; }
    uint8_t IsPartnerConfirmed() const { return partnerConfirmed; }
    int32_t GetSelectedOfferSlot() const { return selectedOffer; }
    int32_t GetSelectedInventorySlot() const { return selectedInventory; }
    const TradeItemEntry& GetInventoryEntry(int iSlot) const { return inventory[iSlot]; }
    const TradeItemEntry& GetOwnOfferEntry(int iSlot) const { return ownOffer[iSlot]; }
    const TradeItemEntry& GetPartnerOfferEntry(int iSlot) const { return partnerOffer[iSlot]; }
    const TradeSideView& GetOwnView() const { return *ownView; }
    const TradeSideView& GetPartnerView() const { return *partnerView; }

private:
    struct PendingAction
    {
        int32_t code = ACTION_NONE;
        int32_t slot = -1;
        int32_t target = -1;
        int32_t side = -1;
    };

    // True when the trade must stop (too far apart, busy, logging out...).
    bool ShouldAbort() const;
    bool FillInventory();
    void ShowInventory();
    void BuildSide(TradeSideView& kView, const TradeItemEntry* pkEntries, const char* pcName) const;
    void ShowOwnSide();
    void ShowPartnerSide(bool bSound);
    RvUI_Window_NewTrade* TradeWindow() const;
    RvUI_Window_TradeInventory* InventoryWindow() const;
    bool OpenWindow(int32_t iWindowId);
    void CloseWindows();
    void AskEnd();
    void Cancel(bool bRequest);

    void SetPending(int32_t iCode, int32_t iSlot, int32_t iTarget = -1, int32_t iSide = -1);
    void RunPending();
    void TakeBack(int32_t iSlot);
    void Offer(int32_t iSlot, int32_t iTarget);
    void OpenDetail(int32_t iUnitId, int32_t iSlot, int32_t iFlag);

    void OnIconEvent(const RvTaskMessage956& kEvent);
    void OnButton(int32_t iValue);
    void OnOwnOfferChanged(int64_t llItemId, int32_t iSlot);
    void OnPartnerOfferChanged(int32_t iSlot, const RvItemRecord& kItem, int32_t iValue);
    void OnItemList();
    float ServerTime() const;

    uint8_t state = STATE_EDITING;
    uint8_t partnerLocked = 0;
    uint8_t partnerConfirmed = 0;
    uint8_t started = 0;
    uint8_t endAsked = 0;
    int32_t selectedOffer = -2;
    int32_t selectedInventory = -2;
    PendingAction pending;
    TradeItemEntry inventory[INVENTORY_SLOTS];
    TradeItemEntry ownOffer[OFFER_SLOTS];
    TradeItemEntry partnerOffer[OFFER_SLOTS];
    float highlightTime[OFFER_SLOTS];
    char ownName[TradeSideView::NAME_SIZE] = {};
    char partnerName[TradeSideView::NAME_SIZE] = {};
    std::unique_ptr<TradeSideView> ownView;
    std::unique_ptr<TradeSideView> partnerView;
    std::unique_ptr<InventoryListView> inventoryView;
    int32_t windowHandle = 0;
    int32_t inventoryHandle = 0;
};
