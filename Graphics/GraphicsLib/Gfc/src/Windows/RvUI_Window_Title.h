#pragma once
// The log-in form of the title screen (window 264): the account id, the masked password, the remember-id box,
// the log-in and quit buttons, a status line and the client version. It checks only the typed lengths, decides
// when the log-in may be pressed, switches the form on and off for its task and keeps the input method away
// while it is open. Its buttons post string events with the value 0 (log-in) or 2 (quit).

#include "Graphics/GraphicsLib/Gfc/src/KvUI_BitmapFontCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_EditCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ImgButtonCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_PasswordEditCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_WindowCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_WindowIds.h"

#include <gfc/GButtonCtrl.h>
#include <gfc/GImageCtrl.h>
#include <gfc/GLabelCtrl.h>

#include <imm.h>

#include <cstdint>

class RvUI_Window_Title : public KvUI_WindowCtrl
{
public:
    KVUI_DECLARE_CLASS(RvUI_Window_Title)
    static constexpr int32_t WINDOW_ID = RV_WINDOW_TITLE;
    static constexpr int32_t LOGO_WINDOW_ID = RV_WINDOW_TITLE_LOGO;
    static constexpr int32_t IMAGE_BACKGROUND = 62152;
    static constexpr int32_t IMAGE_ID_FRAME = 62153;
    static constexpr int32_t IMAGE_PASSWORD_FRAME = 62154;
    static constexpr int32_t IMAGE_LOGIN = 62155;
    static constexpr int32_t IMAGE_QUIT = 62158;
    static constexpr int32_t VALUE_LOGIN = 0;
    static constexpr int32_t VALUE_QUIT = 2;
    static constexpr int32_t SOUND_BUTTON = 1013;
    static constexpr int32_t SOUND_FOCUS = 1018;
    static constexpr int FIELD_LIMIT = 15;
    static constexpr int MIN_USER_ID = 3;
    static constexpr int MIN_PASSWORD = 8;
    static constexpr int FRAME_CELL_HEIGHT = 22;
    static constexpr uint32_t STATUS_COLOR = 0xFF3CE43Au;
    static constexpr size_t MESSAGE_UNITS = 1536;
    static constexpr size_t USER_ID_UNITS = 384;
    static constexpr int STATE_WAITING = 1;
    static constexpr int STATE_INPUT = 2;
    static constexpr int STATE_EXIT_ONLY = 4;

    RvUI_Window_Title();
    RvUI_Window_Title(const RvUI_Window_Title& kOther);
    ~RvUI_Window_Title() override;

    bool HandleMessage(const GMessage& kMessage) override;
    bool HandleInput(GInputMessage& kInput) override;
    void BuildContents(int iArgument) override;
    bool OnRestore(const void* pvOpenParam, const WindowRestoreParam* pkRestoreParam) override;
    bool Close(const WindowStateParam* pkParam) override;

    void SetMessage(const char* pcText);
    // UTF-8 in the window's buffer (at most 255 bytes), valid until the next call of either.
    const char* GetUserId();
    const char* GetPassword();
    void SetUserId(const char* pcText);
    void SetVersion(float fVersion);
    void SetSaveUserID(bool bSave);
    bool IsSaveUserID() const;
    void SetLoginState(int iMode);
    void ResetForm();
    // True when both fields hold enough characters for a log-in.
    bool LengthRuleHolds() const;

    // The task's names of the operations.
    void SetSaveUserId(bool bSave) { SetSaveUserID(bSave); }
    bool IsSaveUserId() const { return IsSaveUserID(); }
    void SetInputState(int iFlags) { SetLoginState(iFlags); }

    GLabelCtrl* GetStatusText() const { return statusText; }
    KvUI_EditCtrl* GetUserIdField() const { return userIdField; }
    KvUI_PasswordEditCtrl* GetPasswordField() const { return passwordField; }
    KvUI_ImgButtonCtrl* GetLoginButton() const { return loginButton; }
    KvUI_ImgButtonCtrl* GetQuitButton() const { return quitButton; }
    KvUI_BitmapFontCtrl* GetVersionText() const { return versionText; }
    GImageCtrl* GetFieldFrame(int iIndex) const
    {
        return iIndex == 0 || iIndex == 1 ? fieldFrames[iIndex].Get() : nullptr;
    }
    GCheckBoxCtrl* GetSaveIdBox() const { return saveIdBox; }

private:
    void ExecuteLogin();
    void ShowFocusedFrame(bool bPasswordField);
    const char* ToBuffer(const char16_t* pcText);

    HIMC savedInputContext = nullptr;
    char textBuffer[256] = {};
    uint8_t resetFlag = 1;
    GRef<GLabelCtrl> statusText;
    GRef<KvUI_EditCtrl> userIdField;
    GRef<KvUI_PasswordEditCtrl> passwordField;
    GRef<KvUI_ImgButtonCtrl> loginButton;
    GRef<KvUI_ImgButtonCtrl> quitButton;
    GRef<KvUI_BitmapFontCtrl> versionText;
    GRef<GImageCtrl> fieldFrames[2];
    GRef<GCheckBoxCtrl> saveIdBox;
};
