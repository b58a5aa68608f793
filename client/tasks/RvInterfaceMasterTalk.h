#pragma once
// The shop keeper's talk (type 75, "RvInterfaceMasterTalk"): one speech balloon of its own (window 200) over the
// shop's NPC, showing the shop text of the shop and talk kind (shop id x 100 + kind) for ten seconds. The shop
// tasks create it with their shop and first talk kind and drive it with message 0 (param1 the shop, param2 the
// talk kind, the number the text formats in the sender field); nothing is said while the COMP shop is open.

#include "Graphics/GraphicsLib/Gfc/src/RvUI_WindowIds.h"
#include "client/app/RvTask.h"
#include "client/app/RvTaskTypes.h"

#include <cstdint>
#include <string>

class RvTaskMessage;

class RvInterfaceMasterTalk : public RvTask
{
public:
    static constexpr int32_t TYPE_ID = RV_TASK_TYPE_INTERFACE_MASTER_TALK;
    static constexpr const char* TASK_NAME = "RvInterfaceMasterTalk";
    static constexpr int32_t RUN_ORDER = 154;
    static constexpr int32_t WINDOW_ID = RV_WINDOW_SPEECH_BALLOON;
    static constexpr int32_t COMP_SHOP_TYPE = RV_TASK_TYPE_INTERFACE_COMP_SHOP;
    static constexpr uint32_t SHOW_MILLISECONDS = 9999;
    static constexpr size_t TEXT_UNITS = 1024;
    // The talk kind after a purchase: the text names the item of the product bought.
    static constexpr int32_t TALK_BOUGHT_ITEM = 20;

    RvInterfaceMasterTalk(int32_t iShopId, int32_t iTalkKind);
    // From a request carrying the shop id in param1 and the talk kind in param2.
    explicit RvInterfaceMasterTalk(const RvTaskMessage* pkRequest);
    ~RvInterfaceMasterTalk() override;

    bool Initialize() override { return true; }
    bool Update() override;
    bool RecvMsg(RvTaskMessage* pkMessage) override;

    void Say(int32_t iTalkKind, int32_t iNumber);
    // The text of the talk kind with the number, or false when the kind shows nothing.
    bool TalkText(int32_t iTalkKind, int32_t iNumber, std::string& kText);

    int32_t GetShopId() const { return shopId; }
    uint32_t GetShownAt() const { return shownAt; }
    int32_t GetBalloonHandle() const { return balloon; }
    int32_t GetAnchorX() const { return anchorX; }
    int32_t GetAnchorY() const { return anchorY; }

private:
    void ComputeAnchor();
    void CloseBalloon();

    int32_t balloon = 0;
    int32_t shopId = 0;
    uint32_t shownAt = 0;
    int32_t rememberedValue = 0;
    int32_t anchorX = 0;
    int32_t anchorY = 0;
};
