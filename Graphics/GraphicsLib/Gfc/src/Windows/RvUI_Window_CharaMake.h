#pragma once
// The character make form (window 267): the name field, gender, body and face buttons, six drop-down rows with
// their counters, the hair and eye swatches, Create, Random and Back, a status line and the camera panel. It owns
// the look only: the marked button of a group, the item names, the counters, the name length rule, the blinking
// frame of an empty name and the lock while a request is out. Every press goes to its task as a button event
// (sub id the group, main index the value); a list choice as a list event.

#include "Graphics/GraphicsLib/Gfc/src/KvUI_BitmapFontCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ComboBoxCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_EditCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ImgButtonCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_WindowCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_WindowIds.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/KeyTrack.h"

#include <gfc/GImageCtrl.h>
#include <gfc/GLabelCtrl.h>

#include <cstdint>

class RvUI_Window_CharaMake : public KvUI_WindowCtrl
{
public:
    KVUI_DECLARE_CLASS(RvUI_Window_CharaMake)
    static constexpr int32_t WINDOW_ID = RV_WINDOW_CHARA_MAKE;
    static constexpr const char* SOURCE_FILE = "RvUI_Window_CharaMake";
    static constexpr int32_t GUIDE_WINDOW_ID = RV_WINDOW_ANNOUNCE2_4;
    static constexpr int ROWS = 12;
    static constexpr int ROW_SLOTS = 8;
    static constexpr int SWATCH_SLOTS = 64;
    static constexpr int EYE_SWATCH_BASE = 32;
    static constexpr int HAIR_SWATCHES = 18;
    static constexpr int EYE_SWATCHES = 12;
    static constexpr int LISTS = 6;
    static constexpr int CAMERA_BUTTONS = 7;
    static constexpr size_t NAME_BYTES = 64;
    static constexpr int NAME_FIELD_LIMIT = 32;
    static constexpr int NAME_CREATE_LIMIT = 16;
    static constexpr size_t MESSAGE_BYTES = 259;
    static constexpr size_t ITEM_NAME_UNITS = 384;

    static constexpr int32_t GROUP_GENDER = 2;
    static constexpr int32_t GROUP_BODY = 3;
    static constexpr int32_t GROUP_FACE = 4;
    static constexpr int32_t GROUP_FIRST_LIST = 5;
    static constexpr int32_t GROUP_LAST_LIST = 10;
    static constexpr int32_t GROUP_HAIR_COLOR = 11;
    static constexpr int32_t GROUP_EYE_COLOR = 12;
    static constexpr int32_t GROUP_ACTIONS = 13;
    static constexpr int32_t GROUP_CAMERA = 15;
    static constexpr int32_t VALUE_CREATE = 0;
    static constexpr int32_t VALUE_RANDOM = 1;
    static constexpr int32_t VALUE_BACK = 2;

    static constexpr int32_t TEXT_FIRST_CAPTION = 28100;
    static constexpr int32_t TEXT_CREATE = 28000;
    static constexpr int32_t TEXT_RANDOM = 28001;
    static constexpr int32_t TEXT_BACK = 28002;
    static constexpr int32_t TEXT_FIRST_HAIR_STYLE = 28112;
    static constexpr int32_t TEXT_EMPTY_NAME_GUIDE = 28133;
    static constexpr int32_t IMAGE_SWATCH = 62160;
    static constexpr int32_t IMAGE_CHIP = 62161;
    static constexpr int32_t IMAGE_MARK = 62162;
    static constexpr int32_t IMAGE_MALE = 62163;
    static constexpr int32_t IMAGE_FEMALE = 62164;
    static constexpr int32_t IMAGE_FIRST_MOTION = 62165;
    static constexpr int32_t IMAGE_CAMERA = 62168;
    static constexpr int32_t IMAGE_ARROW_LEFT = 62169;
    static constexpr int32_t IMAGE_ARROW_RIGHT = 62170;
    static constexpr int32_t SOUND_PRESS = 1016;
    static constexpr int32_t SOUND_ACTION = 1013;
    static constexpr int32_t SOUND_NAME_FOCUS = 1018;
    static constexpr uint32_t IDLE_COLOR = 0x6300253Cu;
    static constexpr uint32_t OVER_COLOR = 0x3359C1AFu;
    static constexpr uint32_t SELECTED_COLOR = 0x8059C1AFu;
    static constexpr uint32_t TEXT_COLOR = 0xFFBDDCD8u;
    static constexpr uint32_t STATUS_COLOR = 0xFFFFFFDCu;
    static constexpr uint32_t GUIDE_COLOR = 0xFFFFFFFFu;
    static constexpr uint32_t LIST_LOCK_FLAG = 0x2u;
    static const uint32_t HAIR_COLORS[HAIR_SWATCHES];
    static const uint32_t EYE_COLORS[EYE_SWATCHES];

    RvUI_Window_CharaMake();
    RvUI_Window_CharaMake(const RvUI_Window_CharaMake& kOther);
    ~RvUI_Window_CharaMake() override;

    bool HandleMessage(const GMessage& kMessage) override;
    void BuildContents(int iArgument) override;
    bool OnRestore(const void* pvOpenParam, const WindowRestoreParam* pkRestoreParam) override;
    bool Close(const WindowStateParam* pkParam) override;

    void SetMessage(const char* pcText);
    // Null for an empty field; else the name as UTF-8 cut between characters to 63 bytes, valid until the next call.
    const char* GetCharaName();
    void SetItemList(const int32_t* piItemIds, int32_t iGroup, int32_t iCount);
    void SetSelectItem(int32_t iGroup, int32_t iIndex);
    void ResetSelection();
    // Bit 0 locks for a pending request, bit 1 (without bit 0) unlocks; the form is always locked first.
    void SetButtonStatus(int iFlags);
    // The guide line of announcement window 214; null clears and closes it.
    static void ShowGuideMessage(const char* pcText);
    void UpdateNameBlink(float fNow);

    KvUI_EditCtrl* GetNameField() const { return nameField; }
    KvUI_ImgButtonCtrl* GetRowControl(int iRow, int iSlot) const;
    KvUI_ImgButtonCtrl* GetNamePanel() const { return GetRowControl(0, 1); }
    // The buttons of groups 2, 3 and 4, by value; null outside.
    KvUI_ImgButtonCtrl* GetGroupButton(int32_t iGroup, int32_t iValue) const;
    KvUI_ComboBoxCtrl* GetList(int32_t iGroup) const;
    KvUI_BitmapFontCtrl* GetCounter(int32_t iGroup, bool bCount) const;
    KvUI_ImgButtonCtrl* GetSwatch(int32_t iGroup, int32_t iIndex) const;
    GImageCtrl* GetSwatchChip(int32_t iGroup, int32_t iIndex) const;
    GImageCtrl* GetSwatchMark(int32_t iGroup, int32_t iIndex) const;
    KvUI_ImgButtonCtrl* GetBottomButton(int32_t iValue) const;
    KvUI_ImgButtonCtrl* GetCameraButton(int32_t iValue) const;
    GImageCtrl* GetCameraPicture(int32_t iValue) const;
    GLabelCtrl* GetStatusText() const { return statusText; }
    const Color4KeyTrack& GetBlinkTrack() const { return blinkTrack; }

private:
    void ReleaseControls();
    void BuildRow(int iRow, int iY);
    void BuildSwatches(int iRow, KvUI_ImgButtonCtrl* pkPanel);
    void BuildCameraPanel();
    void SelectInGroup(int32_t iGroup, int32_t iValue);
    void SelectSwatch(int32_t iGroup, int32_t iIndex);
    void ShowCounters(int32_t iGroup, int iPosition, int iCount);
    void ShowArrowCell(int32_t iGroup, int32_t iValue, bool bPressed);
    void ShowCameraCell(int32_t iValue, bool bPressed);
    void ApplyNameRule();
    void ShowNameGuide();
    bool NameGiven();
    void EnableForm(bool bEnable);

    char nameText[NAME_BYTES] = {};
    GRef<KvUI_EditCtrl> nameField;
    GRef<KvUI_BitmapFontCtrl> counters[2 * LISTS];
    GRef<KvUI_ImgButtonCtrl> rowControls[ROWS][ROW_SLOTS];
    GRef<KvUI_ImgButtonCtrl> swatches[SWATCH_SLOTS];
    GRef<GImageCtrl> swatchChips[SWATCH_SLOTS];
    GRef<GImageCtrl> swatchMarks[SWATCH_SLOTS];
    GRef<KvUI_ComboBoxCtrl> lists[LISTS];
    GRef<KvUI_ImgButtonCtrl> bottomButtons[3];
    GRef<GLabelCtrl> statusText;
    GRef<KvUI_WindowCtrl> cameraPanel;
    GRef<KvUI_ImgButtonCtrl> cameraButtons[CAMERA_BUTTONS];
    GRef<GImageCtrl> cameraPictures[CAMERA_BUTTONS];
    Color4KeyTrack blinkTrack;
};
