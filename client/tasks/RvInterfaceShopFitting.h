#pragma once
// The shops' try-on (type 71, "InterfaceShopFitting"): the own avatar in the fitting window (260), rendered by a
// model stage of the task's own, on a private copy of the player's appearance, so that trying items on, previewing
// cosmetics and turning the figure never change the real avatar. The shop root starts it beside the buying and
// cosmetics shops; the COMP shop keeps it alive.

#include "Graphics/GraphicsLib/Gfc/src/RvUI_WindowIds.h"
#include "client/app/RvTask.h"
#include "client/app/RvTaskTypes.h"
#include "client/graphics/KvModelViewer.h"

#include <cstdint>
#include <map>

class RvTaskMessage;
class RvUI_Window_Shop_Fitting;
struct IDirect3DTexture9;

class RvInterfaceShopFitting : public RvTask
{
public:
    static constexpr int32_t TYPE_ID = RV_TASK_TYPE_INTERFACE_SHOP_FITTING;
    static constexpr const char* TASK_NAME = "RvInterfaceShopFitting";
    // The shop kind that starts the fitting task beside the buying and cosmetics counters.
    static constexpr int32_t SHOP_KIND = 5;
    static constexpr int32_t WINDOW_ID = RV_WINDOW_SHOP_FITTING;
    static constexpr uint32_t MSG_DRAW = 9;
    static constexpr uint32_t MSG_CONTROL = 0;
    static constexpr uint32_t MSG_COMMAND = 1;
    static constexpr uint32_t MSG_INPUT = 3;
    static constexpr uint32_t MSG_REFRESH = 4;
    static constexpr uint32_t MSG_TRY_ON = 5;
    static constexpr uint32_t MSG_APPLY = 6;
    static constexpr int STAGE_WIDTH = 256;
    static constexpr int STAGE_HEIGHT = 380;
    static constexpr int EQUIPMENT_SLOTS = 15;
    static constexpr int WEAPON_SLOT = 13;
    static constexpr int DEFAULT_MOTION_KIND = 2;

    // The player's looks as the try-on changes them. The four single bytes answer to the appearance slots 16
    // (hair style), 17 (face), 22 (hair colour) and 23 (eye colour).
    struct Appearance
    {
        uint8_t bodyType = 100;
        uint8_t hairStyle = 0;
        uint8_t hairColor = 0;
        uint8_t eyeStyle = 0;
        uint8_t eyeColor = 0;
        uint8_t face = 0;
        std::map<int32_t, uint32_t> equipment;
    };

    // Equipment slot (0-14) -> the picture position of window 260 that shows it.
    static constexpr int slotPicture[EQUIPMENT_SLOTS] = {5, 6, 8, 7, 10, 12, 13, 11, 2, 3, 14, 9, 4, 0, 1};
    // The picture position of an equipment slot, -1 for any other; and back.
    static int SlotPicture(int iSlot);
    static int PictureSlot(int iPicture);

    RvInterfaceShopFitting();
    explicit RvInterfaceShopFitting(const RvTaskMessage* pkRequest);
    ~RvInterfaceShopFitting() override;

    bool Initialize() override { return true; }
    bool Update() override;
    bool RecvMsg(RvTaskMessage* pkMessage) override;

    // v = -1 with s = -1 restores the copy from the player's current looks.
    void ApplyAppearance(int32_t iValue, int32_t iSlot);

    const Appearance& GetAppearance() const { return appearance; }
    float GetRotation() const { return rotation; }
    bool IsRotating() const { return rotating; }
    bool IsDragging() const { return dragging; }
    int32_t GetPendingDrag() const { return pendingDrag; }
    KvModelViewer& GetStage() { return stage; }

private:
    void Restore();
    void Refresh();
    void Command(int32_t iCommand);
    void Input(int32_t iKind, int32_t iValue);
    void RebuildAvatar();
    void SetSlotPicture(int iSlot, uint32_t uiItemId);
    RvUI_Window_Shop_Fitting* Window() const;

    KvModelViewer stage;
    Appearance appearance;
    float rotation = 1.0f;
    bool rotating = false;
    bool dragging = false;
    bool active = false;
    int32_t pendingDrag = 0;
    IDirect3DTexture9* stageImage = nullptr;
    int32_t windowHandle = 0;
};
