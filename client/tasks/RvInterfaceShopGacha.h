#pragma once
// The lottery counter of an NPC shop (type 72, "InterfaceShopGacha"): one catalogue line priced in cash points
// is drawn through the gacha window (316); the server picks the prize and the window animates it. The shop root
// starts it with the shop's cached catalogue entry (or none) and hands it the catalogue when it arrives.

#include "client/app/RvTask.h"

#include <cstdint>

class RvShopEntry;
class RvTaskMessage;
class RvUI_Window_Gacha;

class RvInterfaceShopGacha : public RvTask
{
public:
    static constexpr int32_t TYPE_ID = 72;
    static constexpr const char* TASK_NAME = "RvInterfaceShopGacha";
    static constexpr int32_t SHOP_KIND = 6;
    static constexpr uint32_t MSG_COMMAND = 0;
    static constexpr uint32_t MSG_CATALOGUE_ARRIVED = 1;
    static constexpr int32_t TEXT_CATEGORY = 27100;
    static constexpr int32_t TEXT_AMOUNTS_FAILED = 27070;
    static constexpr int32_t TEXT_NOT_ENOUGH_POINTS = 27071;
    static constexpr int32_t TEXT_COMP_OUT_OF_STOCK = 27072;
    static constexpr int32_t TEXT_TIMEOUT = 27037;
    static constexpr int32_t TALK_DRAW = 15;

    explicit RvInterfaceShopGacha(RvShopEntry* pkEntry = nullptr);
    // From the start request (860) that carries the cached entry.
    explicit RvInterfaceShopGacha(const RvTaskMessage* pkRequest);
    ~RvInterfaceShopGacha() override;

    bool Initialize() override { return true; }
    bool Update() override;
    bool RecvMsg(RvTaskMessage* pkMessage) override;

    int32_t GetProductId() const { return productId; }
    int32_t GetPrice() const { return price; }
    int32_t GetCashPoints() const { return cashPoints; }
    bool IsWaiting() const { return waitSince != -1; }
    bool IsResultPending() const { return resultPending != 0; }
    bool IsRefetching() const { return refetching != 0; }

private:
    void SetUp(RvShopEntry* pkEntry);
    void Command(int32_t iCommand);
    void Result(const RvTaskMessage& kMessage);
    void ShowPrize(int32_t iPrizeProduct);
    void CloseShop();
    void SetWindowState(uint32_t uiState);
    void RequestAmounts();
    int32_t ShopId() const;
    RvUI_Window_Gacha* Window() const;

    RvShopEntry* catalogue = nullptr;
    int32_t productId = 0;
    int32_t price = 0;
    int32_t cashPoints = 0;
    int32_t waitSince = -1;
    uint8_t refetching = 0;
    uint8_t resultPending = 0;
    int32_t resultProduct = 0;
    int32_t windowHandle = 0;
    bool closing = false;
};
