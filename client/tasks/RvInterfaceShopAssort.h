#pragma once
// The cash-point box counter of an NPC shop (type 73, "InterfaceShopAssort"): two catalogue lines of one
// category are offered as four closed boxes in the box window (317); the player picks a box, the server draws
// its contents and the window plays the box's opening. The shop root starts it with the shop's cached catalogue
// entry (or none) and hands it the catalogue when it arrives.

#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_Assort.h"
#include "client/app/RvTaskTypes.h"
#include "client/tasks/RvShopDrawCounter.h"
#include "client/tasks/RvShopTaskSupport.h"

#include <cstdint>

class RvShopEntry;
class RvTaskMessage;

class RvInterfaceShopAssort : public RvShopDrawWindowCounter<RvUI_Window_Assort>
{
public:
    static constexpr int32_t TYPE_ID = RV_TASK_TYPE_INTERFACE_SHOP_ASSORT;
    static constexpr const char* TASK_NAME = "RvInterfaceShopAssort";
    static constexpr int32_t SHOP_KIND = 7;
    static constexpr Texts TEXTS = {.category = rv_shop::TEXT_BOX_CATEGORY,
                                    .timeout = 27020,
                                    .amountsFailed = 27021,
                                    .notEnoughPoints = 27022,
                                    .compOutOfStock = 27023};
    static constexpr int32_t TALK_CHOOSE = 17;

    explicit RvInterfaceShopAssort(RvShopEntry* pkEntry = nullptr);
    // From the start request (860) that carries the cached entry.
    explicit RvInterfaceShopAssort(const RvTaskMessage* pkRequest);

    int32_t GetBoxProduct(int iKind) const { return iKind == 0 || iKind == 1 ? boxProducts[iKind] : 0; }
    int32_t GetSelectedBox() const { return selectedBox; }

private:
    void SetUp(RvShopEntry* pkEntry) override;
    void WindowEvent(int32_t iValue) override;
    void Drawn(const RvTaskMessage330& kResult) override;
    int32_t ThanksNumber() const override { return price; }

    int32_t boxProducts[2] = {};
    int32_t selectedBox = 0;
};
