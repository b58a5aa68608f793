#pragma once
// The lottery counter of an NPC shop (type 72, "InterfaceShopGacha"): one catalogue line priced in cash points
// is drawn through the gacha window (316); the server picks the prize and the window animates it. The shop root
// starts it with the shop's cached catalogue entry (or none) and hands it the catalogue when it arrives.

#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_Gacha.h"
#include "client/app/RvTaskTypes.h"
#include "client/tasks/RvShopDrawCounter.h"
#include "client/tasks/RvShopTaskSupport.h"

#include <cstdint>

class RvShopEntry;
class RvTaskMessage;

class RvInterfaceShopGacha : public RvShopDrawWindowCounter<RvUI_Window_Gacha>
{
public:
    static constexpr int32_t TYPE_ID = RV_TASK_TYPE_INTERFACE_SHOP_GACHA;
    static constexpr const char* TASK_NAME = "RvInterfaceShopGacha";
    static constexpr int32_t SHOP_KIND = 6;
    static constexpr uint32_t MSG_COMMAND = MSG_EVENT;
    static constexpr Texts TEXTS = {.category = rv_shop::TEXT_GACHA_CATEGORY,
                                    .timeout = 27037,
                                    .amountsFailed = 27070,
                                    .notEnoughPoints = 27071,
                                    .compOutOfStock = 27072};
    static constexpr int32_t TALK_DRAW = 15;

    explicit RvInterfaceShopGacha(RvShopEntry* pkEntry = nullptr);
    // From the start request (860) that carries the cached entry.
    explicit RvInterfaceShopGacha(const RvTaskMessage* pkRequest);

    int32_t GetProductId() const { return productId; }

private:
    void SetUp(RvShopEntry* pkEntry) override;
    // The window's buttons and the two draw buttons of its last page.
    void WindowEvent(int32_t iCommand) override;
    void Drawn(const RvTaskMessage330& kResult) override;
    int32_t ThanksNumber() const override { return 1; }
    void ShowPrize(int32_t iPrizeProduct);

    int32_t productId = 0;
};
