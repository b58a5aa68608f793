#pragma once
// The summoned partner devil's status panel of the field HUD (type 48, window 339): shown while a partner is out
// (unless minimised or the whole UI is hidden), refreshed ten times a second from the partner's status, a click
// on it makes the partner the target (Shift: the other side's), and its detail button opens or closes the devil
// detail of the partner's slot.

#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_Information.h"
#include "client/app/RvInterfaceNumbers.h"
#include "client/app/RvTaskTypes.h"
#include "client/tasks/RvInterfaceInformationTask.h"

#include <cstdint>

class RvInterfaceInformationListTask : public RvInformationPanelTask
{
public:
    static constexpr int32_t TYPE_ID = RV_TASK_TYPE_INTERFACE_INFORMATION_LIST;
    static constexpr int32_t WINDOW_ID = RvUI_Window_Information::WINDOW_ID_PARTNER;
    static constexpr int32_t DEVIL_DETAIL_TASK = RV_TASK_TYPE_NAKAMA;
    static constexpr int32_t DEVIL_DETAIL_INTERFACE = RV_INTERFACE_NAKAMA;

    RvInterfaceInformationListTask();

    bool Update() override;
    bool RecvMsg(RvTaskMessage* pkMessage) override;

    void RefreshStatus();
    void RefreshStatusIcons();

    int32_t partnerUnitId = 0;
};
