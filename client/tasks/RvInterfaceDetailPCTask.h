#pragma once
// The player character's detail (type 166, window 369): the own name, level, status values and equipment beside a
// turnable 3D view of the avatar, kept current while the window is open; the status-up window (370) spends the
// unassigned points, raise by raise, each sent to the server after the previous one's answer; a second click on
// an equipped item's icon uses the equip skill on it.

#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_PCDetail.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_StatusUp.h"
#include "client/app/RvTask.h"
#include "client/app/RvTaskTypes.h"
#include "client/graphics/KvModelViewer.h"

#include <cstdint>

class RvTaskMessage;
class RvUnitStatus;

class RvInterfaceDetailPCTask : public RvTask
{
public:
    static constexpr int32_t TYPE_ID = RV_TASK_TYPE_INTERFACE_DETAIL_PC;
    static constexpr int32_t STATUS_UP_WINDOW_ID = RvUI_Window_StatusUp::WINDOW_ID;
    static constexpr int32_t EQUIP_SKILL = 5716;
    static constexpr int32_t RAISE_CODE = 186;
    static constexpr uint32_t RAISE_TIMEOUT_MS = 10000;
    static constexpr int32_t TEXT_RAISE_TIMEOUT = 26040;
    static constexpr int32_t TEXT_RAISE_SENT = 26041;
    static constexpr uint32_t FLAG_CLOSING = 0x1;
    static constexpr uint32_t FLAG_WAITING = 0x4;
    static constexpr uint32_t FLAG_STATUS_UP = 0x8;
    static constexpr int SLOT_COUNT = RvUI_Window_PCDetail::SLOT_COUNT;

    // The equipment type (0 to 14) to the window's slot.
    static constexpr int SLOT_OF_TYPE[15] = {5, 6, 8, 7, 10, 12, 13, 11, 2, 3, 14, 9, 4, 0, 1};

    struct StatusData
    {
        int16_t threeWay = 0;
        int32_t zoneId = 0;
        int32_t statusPoints = 0;
        char name[97] = {};
        PlayerDetailView record;
    };
    struct SlotRecord
    {
        int32_t itemKey[2] = {0, 0};
        int64_t objectId = 0;
        EquipmentSlotView view; // icon, text and count as the window takes them
    };

    explicit RvInterfaceDetailPCTask(int32_t iOpenMode = 0);
    explicit RvInterfaceDetailPCTask(const RvTaskMessage* pkRequest);
    ~RvInterfaceDetailPCTask() override;

    bool Initialize() override;
    bool Update() override;
    bool RecvMsg(RvTaskMessage* pkMessage) override;

    bool IsWindowMinimised() const;
    bool FillStatus();
    bool RefreshStatus();
    bool FillEquipment();
    void Raise(int iParameter);
    void SendNextRaise();
    void RequestEnd();
    void UseSlot(int32_t iSlot);
    // 0 at -5000 and below, 1 below 5000, else 2.
    static uint8_t ThreeWayClass(int16_t sValue);
    // (value + 1) / 10 + 1.
    static int32_t RaiseCost(int32_t iValue);

    int32_t detailWindowHandle = 0;
    int32_t statusUpWindowHandle = 0;
    RvUI_Window_PCDetail* detailWindow = nullptr;
    RvUI_Window_StatusUp* statusUpWindow = nullptr;
    StatusData status;
    int32_t statusUpValues[19] = {};
    uint8_t pendingRaises[6] = {};
    SlotRecord slots[SLOT_COUNT];
    KvModelViewer viewer;
    uint8_t equipmentOutdated = 0;
    uint8_t wheelMoved = 0;
    uint8_t dragging = 0;
    int32_t wheelTotal = 0;
    int32_t clickedSlot = -1;
    int32_t refreshStatusUp = 0;
    int32_t openMode = 0;
    uint8_t raisesStarted = 0;
    void* viewTexture = nullptr;
    uint32_t raiseDeadline = 0;
    uint8_t statusUpOpen = 0;
    uint32_t stateFlags = 0;

protected:
    // The 3D view of the avatar: set up, dressed, and its picture handed to the window; false when it cannot be.
    virtual bool SetupAvatar();
    virtual bool DressAvatar();
    virtual bool UpdateTexture();
    virtual void DrawViewer(float fTime);

private:
    void HandSlots();
    void RebuildStatusUpValues();
    void ShowStatusUpValues();
    void SetStatusUpButton(int iButton, bool bEnabled);
    RvUI_Window_StatusUp* StatusUpWindow();
    void ToggleStatusUp();
    void CloseStatusUp();
    void SetHold(bool bHold);
    void OnStatusUpButton(int32_t iGroup, int32_t iIndex);
    void OnDetailControl(const RvTaskMessage& kMessage);
    void FillRecord(const RvUnitStatus& kStatus);
    bool EventPlaying() const;
};
