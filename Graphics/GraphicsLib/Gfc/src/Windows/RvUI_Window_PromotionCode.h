#pragma once
// The promotion code window (window 331, 185 x 70): one field for a code of sixteen ASCII letters, the send and
// cancel buttons. The field keeps only letters, send is enabled at sixteen of them, and the input method stays away
// from the main window while this window is the active one. The post task reads the code and sends it.

#include "Graphics/GraphicsLib/Gfc/src/KvUI_WindowCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_WindowIds.h"

#include <imm.h>

#include <cstdint>

class KvUI_ButtonCtrl;
class KvUI_EditCtrl;

class RvUI_Window_PromotionCode : public KvUI_WindowCtrl
{
public:
    KVUI_DECLARE_CLASS(RvUI_Window_PromotionCode)
    static constexpr int32_t WINDOW_ID = RV_WINDOW_PROMOTION_CODE;
    static constexpr int WIDTH = 185;
    static constexpr int HEIGHT = 70;
    static constexpr int32_t CODE_LENGTH = 16;
    static constexpr int CODE_BUFFER_SIZE = 96;
    enum Button
    {
        BUTTON_SEND = 0,
        BUTTON_CANCEL = 1,
    };
    static constexpr int32_t TEXT_SEND = 57000;
    static constexpr int32_t TEXT_CANCEL = 57001;
    static constexpr int32_t TEXT_TITLE = 57100;
    static constexpr int32_t IMAGE_TITLE_BAR = 62019;
    static constexpr int32_t IMAGE_BAR = 62031;
    static constexpr uint32_t FIELD_COLOR = 0x4C000000u;

    RvUI_Window_PromotionCode();
    RvUI_Window_PromotionCode(const RvUI_Window_PromotionCode& kOther);
    ~RvUI_Window_PromotionCode() override;

    bool HandleMessage(const GMessage& kMessage) override;
    void BuildContents(int iArgument) override;
    bool OnRestore(const void* pvOpenParam, const WindowRestoreParam* pkRestoreParam) override;
    bool Close(const WindowStateParam* pkParam) override;

    // The field's text as UTF-8 in the window's own buffer (at most 95 bytes).
    const char* GetCodeUtf8();

    KvUI_EditCtrl* GetCodeEdit() const { return codeEdit; }
    KvUI_ButtonCtrl* GetButton(int i) const { return i == 0 || i == 1 ? buttons[i].Get() : nullptr; }
    HIMC GetSavedInputContext() const { return savedInputContext; }

private:
    void ReleaseControls();
    // Drops every character that is not an ASCII letter, then enables send at sixteen letters.
    void OnUserInput();

    GRef<KvUI_EditCtrl> codeEdit;
    GRef<KvUI_ButtonCtrl> buttons[2];
    HIMC savedInputContext = nullptr;
    char codeBuffer[CODE_BUFFER_SIZE] = {};
};
