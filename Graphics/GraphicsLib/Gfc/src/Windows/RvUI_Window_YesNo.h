#pragma once
// The general confirmation dialog (window 451): a modal box with one question, around it an optional second
// message, one or two rows of item icons, a one-slot shortcut control, a picture and a footnote, chosen by the
// flags word its task opens it with, and the two answers in a bar at its bottom. A click on an answer closes
// the dialog; its table reports the column.

#include "Graphics/GraphicsLib/Gfc/src/KvUI_EditCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_TableCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_WindowCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_WindowIds.h"

#include <gfc/GImageCtrl.h>

#include <cstdint>

class RvUI_ShortcutCtrl;

class RvUI_Window_YesNo : public KvUI_WindowCtrl
{
public:
    KVUI_DECLARE_CLASS(RvUI_Window_YesNo)
    static constexpr int32_t WINDOW_ID = RV_WINDOW_YES_NO;
    static constexpr const char* SOURCE_FILE = "RvUI_Window_YesNo";
    static constexpr uint32_t LAYOUT_KIND_MASK = 0xFF;
    // The layout kinds (the flags' low byte), named for the parts each shows from the top; LAYOUT_AS_BUILT leaves
    // the parts as built, LAYOUT_WIDE_ITEM_MESSAGE is the wide dialog with the extras.
    static constexpr uint32_t LAYOUT_MESSAGE = 1;
    static constexpr uint32_t LAYOUT_ITEM_MESSAGE = 2;
    static constexpr uint32_t LAYOUT_AS_BUILT = 3;
    static constexpr uint32_t LAYOUT_MESSAGE_ITEM_MESSAGE = 4;
    static constexpr uint32_t LAYOUT_ITEM_MESSAGE_ITEM_MESSAGE = 5;
    static constexpr uint32_t LAYOUT_MESSAGE_SHORTCUT = 6;
    static constexpr uint32_t LAYOUT_WIDE_ITEM_MESSAGE = 7;
    static constexpr uint32_t FLAG_DARK_BACKGROUND = 0x100;
    static constexpr uint32_t FLAG_PICTURE = 0x1000;
    static constexpr uint32_t FLAG_INPUT_DISABLED = 0x10000;
    static constexpr uint32_t SOUND_KIND_MASK = 0xF00000;
    static constexpr int32_t TEXT_FIRST_ANSWER = 83000;
    static constexpr int32_t TEXT_SECOND_ANSWER = 83001;
    static constexpr int32_t IMAGE_PICTURE = 62150;
    static constexpr int32_t IMAGE_BOTTOM_BAR = 62031;
    static constexpr int WIDTH = 249;
    static constexpr int HEIGHT = 225;
    static constexpr int WIDE_SIZE = 260;

    explicit RvUI_Window_YesNo(int32_t iFlags = 1);
    RvUI_Window_YesNo(const RvUI_Window_YesNo& kOther);
    ~RvUI_Window_YesNo() override;

    void BuildContents(int iArgument) override;
    bool OnRestore(const void* openParam, const WindowRestoreParam* restoreParam) override;
    bool Close(const WindowStateParam* pkParam) override { return KvUI_WindowCtrl::Close(pkParam); }
    GCtrl* GetControlByGCD(const GCD& kGCD) override;

    void UpdateLayout();
    void ShowExtras(bool bShow);
    uint32_t GetFlags() const { return dialogFlags; }
    void SetFlags(uint32_t uiFlags) { dialogFlags = uiFlags; }
    static int32_t GetOpenSoundKind(uint32_t uiFlags);

    KvUI_EditCtrl* GetMessageEdit(int iIndex) const { return messageEdits[iIndex]; }
    KvUI_TableCtrl* GetItemTable(int iIndex) const { return itemTables[iIndex]; }
    RvUI_ShortcutCtrl* GetShortcutSlot() const { return shortcutSlot; }
    KvUI_TableCtrl* GetButtonTable() const { return buttonTable; }
    GImageCtrl* GetPicture() const { return picture; }
    GImageCtrl* GetUpperDivider() const { return upperDivider; }
    GImageCtrl* GetLowerDivider() const { return lowerDivider; }
    KvUI_EditCtrl* GetItemCaption() const { return itemCaption; }
    KvUI_EditCtrl* GetFootnote() const { return footnote; }

private:
    GRef<KvUI_EditCtrl> messageEdits[4];
    GRef<KvUI_TableCtrl> itemTables[4];
    GRef<RvUI_ShortcutCtrl> shortcutSlot;
    GRef<KvUI_TableCtrl> buttonTable;
    uint32_t dialogFlags;
    GRef<GImageCtrl> picture;
    GRef<GImageCtrl> upperDivider;
    GRef<GImageCtrl> lowerDivider;
    GRef<KvUI_EditCtrl> itemCaption;
    GRef<KvUI_EditCtrl> footnote;
};

// Opens window 451 with the flags word as its open parameter, over the owner (0: none); the window's handle
// or 0.
int32_t OpenYesNoWindow(uint32_t uiFlags, int32_t iOwnerHandle);
