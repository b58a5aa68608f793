#pragma once
// What the cash-point counters of an NPC shop that draw a prize share (gacha, boxes): the counter's window and
// the shop's result window (456) built closed, the shop keeper, the wait for the catalogue, the cash points the
// server reports, the purchase result's refusals, the talk once the window has shown the prize, and the close
// when the wait runs out or the event scene is over. Each counter says how its window offers the catalogue,
// what its buttons do and how it shows a prize.

#include "Graphics/GraphicsLib/Gfc/src/KvUI_ClassRecord.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "client/app/RvTask.h"
#include "client/game/records/RvTradeMessages.h"

#include <cstdint>
#include <utility>

class KvUI_WindowCtrl;
class RvShopCategory;
class RvShopEntry;
class RvTaskMessage;

class RvShopDrawCounter : public RvTask
{
public:
    static constexpr uint32_t MSG_EVENT = 0;
    static constexpr uint32_t MSG_CATALOGUE_ARRIVED = 1;

    ~RvShopDrawCounter() override;

    bool Initialize() override { return true; }
    bool Update() override;
    bool RecvMsg(RvTaskMessage* pkMessage) override;

    int32_t GetPrice() const { return price; }
    int32_t GetCashPoints() const { return cashPoints; }
    bool IsWaiting() const { return waitSince != -1; }
    bool IsResultPending() const { return resultPending != 0; }
    bool IsRefetching() const { return refetching != 0; }

    // The client texts of a counter: the name of the catalogue category it draws from, and what its result
    // window or the chat says when the catalogue never came, the amounts failed, the cash points fall short and
    // the COMP shop is out of stock.
    struct Texts
    {
        int32_t category;
        int32_t timeout;
        int32_t amountsFailed;
        int32_t notEnoughPoints;
        int32_t compOutOfStock;
    };

protected:
    struct Counter
    {
        const char* pcName;
        int32_t iTypeId;
        int32_t iShopKind;
        int32_t iWindowId;
        Texts kTexts;
        int32_t iIdleState;   // the window's state before a draw
        int32_t iChooseState; // the window's state while the player chooses again
        int32_t iShownState;  // the window's state once it has shown the prize
    };

    // Builds the windows closed and starts the wait; the counter's own constructor then calls SetUp.
    explicit RvShopDrawCounter(const Counter& kCounter);

    // The catalogue entry (or none) as the window offers it.
    virtual void SetUp(RvShopEntry* pkEntry) = 0;
    // A value the counter's window posted.
    virtual void WindowEvent(int32_t iValue) = 0;
    // The server drew: the window shows the draw.
    virtual void Drawn(const RvTaskMessage330& kResult) = 0;
    virtual void SetWindowState(int32_t iState) = 0;
    virtual int32_t GetWindowState() const = 0;
    virtual void ShowCashPoints() = 0;
    // The number the keeper's thanks formats when the draw gave no prize.
    virtual int32_t ThanksNumber() const = 0;

    // The catalogue was fetched again after a stale-catalogue refusal: true once, and the window stays as it is.
    bool EndRefetch();
    // Without the price in cash points the window's text says so (false).
    bool CanPay() const;
    // The price said again, the window idle and the amounts asked for.
    void BackToPrice();
    void RequestAmounts();
    void CloseShop();
    int32_t ShopId() const;
    KvUI_WindowCtrl* WindowCtrl() const;
    // The entry's first category named by the counter's category text; null when the shop has none.
    RvShopCategory* CounterCategory(RvShopEntry& kEntry) const;

    RvShopEntry* catalogue = nullptr;
    int32_t price = 0;
    int32_t cashPoints = 0;
    int32_t waitSince = -1;
    uint8_t refetching = 0;
    uint8_t resultPending = 0;
    int32_t resultProduct = 0;
    int32_t windowHandle = 0;

private:
    void Result(const RvTaskMessage& kMessage);

    Counter counter;
    bool closing = false;
};

// A draw counter whose window class takes the state and the cash points itself (SetState, GetState,
// SetCashPoints): the counter's window state and cash points go straight to it.
template <class WindowClass> class RvShopDrawWindowCounter : public RvShopDrawCounter
{
protected:
    using RvShopDrawCounter::RvShopDrawCounter;

    WindowClass* Window() const
    {
        return windowHandle ? KvUI_Cast<WindowClass>(KvUI_GFCManager::GetCtrl(windowHandle)) : nullptr;
    }
    void SetWindowState(int32_t iState) override
    {
        using State = decltype(std::declval<const WindowClass&>().GetState());
        if (WindowClass* pkWindow = Window())
            pkWindow->SetState(static_cast<State>(iState));
    }
    int32_t GetWindowState() const override
    {
        const WindowClass* pkWindow = Window();
        return pkWindow ? static_cast<int32_t>(pkWindow->GetState()) : -1;
    }
    void ShowCashPoints() override
    {
        if (WindowClass* pkWindow = Window())
            pkWindow->SetCashPoints(cashPoints);
    }
};
