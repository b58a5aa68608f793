#pragma once
// The shop's try-on window (260) beside the shop window: the avatar the fitting task renders into a texture, the
// fifteen equipment slot icons and a status panel the player folds out. It draws nothing of its own; the task
// fills it and takes its buttons, mouse and drags as control events.

#include "Graphics/GraphicsLib/Gfc/src/KvUI_WindowCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_WindowIds.h"

#include <cstdint>
#include <string>

class GBitmapD3D9;
class KvUI_ButtonCtrl;
class KvUI_ImageCtrl;
class KvUI_ImgButtonCtrl;
class KvUI_LabelCtrl;
struct IDirect3DTexture9;

// The status as the fitting task builds it; the layout is the task's record, read field by field.
struct RvShopFittingStatus
{
    char name[96] = {};
    int32_t level = 0;
    int32_t gender = 0;    // 0 male, 1 female
    int32_t alignment = 0; // 0 law, 1 neutral, 2 chaos
    int32_t unused[6] = {};
    int32_t hp = 0;
    int32_t hpMax = 0;
    int32_t mp = 0;
    int32_t mpMax = 0;
    int32_t parameters[12][2] = {}; // (base value, equipment bonus)
};
static_assert(sizeof(RvShopFittingStatus) == 96 + 4 * (3 + 6 + 4 + 24), "fitting status record");

class RvUI_Window_Shop_Fitting : public KvUI_WindowCtrl
{
public:
    KVUI_DECLARE_CLASS(RvUI_Window_Shop_Fitting)
    static constexpr int32_t WINDOW_ID = RV_WINDOW_SHOP_FITTING;
    static constexpr int WIDTH = 256;
    static constexpr int HEIGHT = 584;
    static constexpr int STATUS_ROWS = 17;
    static constexpr int SLOTS = 15;
    static constexpr int BUTTONS = 6;
    static constexpr int32_t TEXT_BUTTON_0 = 70000;
    static constexpr int32_t TEXT_BUTTON_1 = 70001;
    static constexpr int32_t IMAGE_BUTTON = 62043;
    static constexpr int32_t IMAGE_BUTTON_OVERLAY = 62044;
    static constexpr int32_t IMAGE_TURN_BUTTON = 62045;
    static constexpr int32_t IMAGE_TURN_OVERLAY = 62046;
    static constexpr int32_t IMAGE_STATUS_OVERLAY = 62047;
    static constexpr int32_t IMAGE_SLOT_FRAME = 62475;
    static constexpr int32_t BUTTON_TYPE_TEXT = 0;
    static constexpr int32_t BUTTON_TYPE_IMAGE = 1;
    static constexpr int32_t BUTTON_STATUS = 5;
    static constexpr int SHOP_GAP = 517;
    static constexpr int SHOP_HEIGHT = 606;

    // "%2d(%2d＋%2d)", "%2d(%2d± 0)" or "%2d(%2d－%2d)" by the sign of the bonus.
    static std::string FormatParameter(int32_t iBase, int32_t iBonus);
    // The caption and value text of status row 1..17 (UTF-8); empty for a row outside.
    static std::string StatusCaption(int iRow);
    static std::string StatusValue(const RvShopFittingStatus& kStatus, int iRow);
    // The row's y in the status panel.
    static int StatusRowY(int iRow);

    RvUI_Window_Shop_Fitting();
    RvUI_Window_Shop_Fitting(const RvUI_Window_Shop_Fitting& kOther);
    ~RvUI_Window_Shop_Fitting() override;

    bool HandleMessage(const GMessage& kMessage) override;
    void BuildContents(int iArgument) override;
    bool OnRestore(const void* pvOpenParam, const WindowRestoreParam* pkRestoreParam) override;

    // Null leaves the picture empty.
    void SetAvatarTexture(IDirect3DTexture9* pkTexture);
    // An id of 0 or less clears the slot; a slot outside 0..14 is logged and ignored.
    void SetSlotIcon(int32_t iImageId, int iSlot);
    void SetCharacterStatus(const RvShopFittingStatus& kStatus);

    KvUI_LabelCtrl* GetNameLabel() const { return nameLabel; }
    KvUI_LabelCtrl* GetValueLabel(int iRow) const;
    GImageCtrl* GetSlot(int iSlot) const;
    GCtrl* GetButton(int iValue) const;
    KvUI_ImageCtrl* GetAvatarView() const { return avatarView; }
    GImageCtrl* GetStatusPanel() const { return statusPanel; }

private:
    void ReleaseControls();
    KvUI_ImgButtonCtrl* MakeImageButton(int32_t iHandle, int iValue, int32_t iImage, int32_t iOverlay, int iOverlayY);

    GRef<KvUI_LabelCtrl> valueLabels[STATUS_ROWS];
    GRef<GImageCtrl> slots[SLOTS];
    GRef<GCtrl> buttons[BUTTONS];
    GRef<KvUI_LabelCtrl> nameLabel;
    GRef<KvUI_ImageCtrl> avatarView;
    GRef<GBitmapD3D9> avatarBitmap;
    GRef<GImageCtrl> statusPanel;
};
