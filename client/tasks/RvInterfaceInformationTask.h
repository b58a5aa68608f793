#pragma once
// The own character's status panel of the field HUD (type 47, window 338): refreshed ten times a second from the
// own status (portrait, alignment ring, name, level, HP, MP, experience, status icons and the highlight mark), a
// click on it makes the character the target (Shift: the partner's target), and its detail button opens or
// closes the player detail task. The partner's panel task (type 48) shares the helpers below.

#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_Information.h"
#include "client/app/RvTask.h"
#include "client/app/RvInterfaceNumbers.h"
#include "client/app/RvTaskTypes.h"

#include <cstdint>

class RvUnitStatus;

namespace rv_information {

constexpr int32_t TARGET_TASK = RV_TASK_TYPE_TARGET_ACCESS;
constexpr float REFRESH_INTERVAL = 0.1f;
// The flag of a control switch (RV_TMES_CONTROL_SWITCHED): the side that the player now controls.
constexpr uint8_t CONTROL_PARTNER = 0;
constexpr uint8_t CONTROL_PLAYER = 1;

// 0 at -5000 and below, 2 at 5000 and above, else 1.
int32_t AlignmentClass(int32_t iAlignment);
// The record the panel shows for the status with the portrait image.
RvInformationStatusRecord StatusRecord(const RvUnitStatus& kStatus, int32_t iImageId);
// The status effects with both records: kind-1 effects first, then the others, in ascending id; the highlight
// mode that the effects give (1 for effect 1, else 2 for 3, 3 for 4, 5 for 19, 4 for 17, else 0).
InformationEntryList StatusIcons(const RvUnitStatus& kStatus, int32_t& iMode);
// The window of a panel's handle, or null.
RvUI_Window_Information* PanelOf(int32_t iHandle);
// The panel opened (created when missing) and its mark cleared; the handle, 0 when it cannot be made.
int32_t OpenPanel(int32_t iWindowId, RvUI_Window_Information*& pkWindow);
// True in a frame in which mouse button 0 was clicked over the panel.
bool PanelClicked(int32_t iHandle);
// On a click on the panel of the unit: the target request to the target access task (kind 1 the character's
// target, 2 the partner's; Shift the other side), none while the controlled character executes a skill.
void SelectClickedUnit(int32_t iHandle, int32_t iUnitId);

} // namespace rv_information

// What both panel tasks do alike: the panel opened when the task is made and closed when it ends, the first
// refresh due at once, clicks on the panel, the status icons with the highlight mark, and the control marker.
class RvInformationPanelTask : public RvTask
{
public:
    ~RvInformationPanelTask() override;

    bool Initialize() override;

    void HandleClick(int32_t iUnitId);

    RvUI_Window_Information* window = nullptr;
    int32_t highlight = 0;
    int32_t windowHandle = 0;
    float nextRefresh = 0.0f;

protected:
    RvInformationPanelTask(const char* pcName, int32_t iTypeId, int32_t iWindowId);

    // The status icons of the status to the panel, and the highlight mark they give when it changed.
    void ShowStatusIcons(const RvUnitStatus& kStatus);
    // A control switch (RV_TMES_CONTROL_SWITCHED): the marker shows while the switch's flag is ucShownFlag.
    void ShowControlMarker(const RvTaskMessage& kMessage, uint8_t ucShownFlag);
};

class RvInterfaceInformationTask : public RvInformationPanelTask
{
public:
    static constexpr int32_t TYPE_ID = RV_TASK_TYPE_INTERFACE_INFORMATION;
    static constexpr int32_t WINDOW_ID = RvUI_Window_Information::WINDOW_ID_PLAYER;
    static constexpr int32_t PORTRAIT_IMAGE = 61066;
    static constexpr int32_t PLAYER_DETAIL_TASK = RV_TASK_TYPE_INTERFACE_DETAIL_PC;
    static constexpr int32_t PLAYER_DETAIL_INTERFACE = RV_INTERFACE_DETAIL_PC;
    static constexpr uint32_t EQUIPMENT_EFFECT = 20;

    RvInterfaceInformationTask();

    bool Update() override;
    bool RecvMsg(RvTaskMessage* pkMessage) override;

    void RefreshStatus();
    void RefreshStatusIcons();

private:
    void SyncEquipmentEffect();
};
