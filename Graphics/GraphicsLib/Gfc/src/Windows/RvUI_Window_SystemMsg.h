#pragma once
// The modal notice box (windows 455 and 456): a message, a picture and one OK button. It centres itself at
// every opening and stays open after OK until its task closes it. Variant 0 (455) shows the message in a
// clear edit and reports OK to the system-message task, variant 1 (456) in a multi-line edit for the shop.

#include "Graphics/GraphicsLib/Gfc/src/KvUI_ButtonCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_EditCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_WindowCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_WindowIds.h"

#include <gfc/GString.h>

#include <cstddef>
#include <cstdint>

class RvUI_Window_SystemMsg : public KvUI_WindowCtrl
{
public:
    KVUI_DECLARE_CLASS(RvUI_Window_SystemMsg)
    static constexpr int32_t WINDOW_ID = RV_WINDOW_SYSTEM_MSG_0;
    static constexpr int32_t SHOP_WINDOW_ID = RV_WINDOW_SYSTEM_MSG_1;
    static constexpr int32_t TEXT_OK = 86000;
    static constexpr int WIDTH = 256;
    static constexpr int HEIGHT = 128;
    static constexpr size_t TEXT_UNITS = 768; // 767 characters and the terminator
    static constexpr int MESSAGE_COLUMNS = 40;
    static constexpr uint32_t RESTACK_NORMAL = 0x300003;
    static constexpr uint32_t RESTACK_WARNING = 0x600003;

    explicit RvUI_Window_SystemMsg(int32_t iVariant = 0);
    RvUI_Window_SystemMsg(const RvUI_Window_SystemMsg& kOther);
    ~RvUI_Window_SystemMsg() override;

    bool HandleMessage(const GMessage& kMessage) override;
    void BuildContents(int iArgument) override;
    bool OnRestore(const void* pvOpenParam, const WindowRestoreParam* pkRestoreParam) override;

    void SetMessage(const char* pcText, int32_t iColorKind);

    KvUI_EditCtrl* GetMessageEdit() const { return messageEdit; }
    GFormattedString* GetMessageText() const { return messageText; }
    KvUI_ButtonCtrl* GetOkButton() const { return okButton; }
    int32_t GetVariant() const { return variant; }

private:
    GRef<KvUI_EditCtrl> messageEdit;
    GRef<GFormattedString> messageText;
    GRef<KvUI_ButtonCtrl> okButton;
    int32_t variant;
};
