#pragma once
// The fusion gauge's task (type 169, "RvInterfaceFusionGauge"): keeps window 375 showing the player's fusion gauge
// (full stocks and the fill of the next) and the fusion skills of the player's list with their state, which all
// share the state of the shared fusion skill 5700. A click on a skill icon posts the use request of that skill.

#include "Graphics/GraphicsLib/Gfc/src/RvUI_WindowIds.h"
#include "client/app/RvTask.h"
#include "client/app/RvTaskTypes.h"
#include "client/game/RvInterfaceMessages.h"

#include <cstdint>

class RvTaskMessage956;
class RvUI_Window_FusionGauge;

class RvInterfaceFusionGaugeTask : public RvTask
{
public:
    static constexpr int32_t TYPE_ID = RV_TASK_TYPE_INTERFACE_FUSION_GAUGE;
    static constexpr const char* TASK_NAME = "RvInterfaceFusionGaugeTask";
    static constexpr int32_t WINDOW_ID = RV_WINDOW_FUSION_GAUGE;
    static constexpr uint32_t MSG_GAUGE_CHANGED = 292;
    static constexpr uint32_t MSG_PARTNER_SET = 224;
    static constexpr uint32_t MSG_DEVILS_CHANGED = 230;
    static constexpr uint32_t MSG_CONTROL_EVENT = RvTaskMessage956::CODE;
    static constexpr int ENTRIES = 16;

    RvInterfaceFusionGaugeTask();
    ~RvInterfaceFusionGaugeTask() override;

    bool Initialize() override { return true; }
    bool Update() override;
    bool RecvMsg(RvTaskMessage* pkMessage) override;

    void RefreshGauge();
    void RefreshSkillIcons();
    void RequestClose();
    void OnControlEvent(const RvTaskMessage956& kEvent);

    uint8_t GetRefreshFlag() const { return refreshFlag; }

private:
    RvUI_Window_FusionGauge* Window() const;

    int32_t windowHandle = 0;
    uint8_t refreshFlag = 1;
    uint8_t lastSharedUsable = 0;
    int32_t lastState = 0;
    uint8_t lastEntryUsable[ENTRIES] = {};
};
