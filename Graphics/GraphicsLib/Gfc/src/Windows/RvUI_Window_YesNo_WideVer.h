#pragma once
// The wide confirmation dialog (windows 453 and 457): a message of several lines in the text markup, a
// picture and two answers. Variant 1 (457, the shell's own questions) stays usable above a modal window.
// Answers are reported, never acted on: the caller closes the dialog.

#include "Graphics/GraphicsLib/Gfc/src/KvUI_EditCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ListBase.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_UIEvent.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_WindowCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_WindowIds.h"

#include <gfc/GString.h>

#include <cstddef>
#include <cstdint>

class RvUI_Window_YesNo_WideVer : public KvUI_WindowCtrl
{
public:
    KVUI_DECLARE_CLASS(RvUI_Window_YesNo_WideVer)
    static constexpr int32_t WINDOW_ID = RV_WINDOW_YES_NO_WIDE_VER_0;
    static constexpr int32_t SHELL_WINDOW_ID = RV_WINDOW_YES_NO_WIDE_VER_1;
    static constexpr int32_t TEXT_FIRST_ANSWER = 84000;
    static constexpr int32_t TEXT_SECOND_ANSWER = 84001;
    static constexpr int WIDTH = 256;
    static constexpr int HEIGHT = 128;
    static constexpr size_t TEXT_UNITS = 6144; // 6143 characters and the terminator
    static constexpr int MESSAGE_COLUMNS = 40;

    explicit RvUI_Window_YesNo_WideVer(int32_t iVariant = 0);
    RvUI_Window_YesNo_WideVer(const RvUI_Window_YesNo_WideVer& kOther);
    ~RvUI_Window_YesNo_WideVer() override;

    bool HandleMessage(const GMessage& kMessage) override;
    void BuildContents(int iArgument) override;
    // Centred on the screen, both answers unselected, modal exactly when iModal is 1, then the base opening.
    virtual bool OpenCentered(int32_t iModal, const void* pvOpenParam, const WindowRestoreParam* pkRestoreParam);

    void SetMessage(const char* pcText, int32_t iColorKind);
    void SetMessageW(const char16_t* pcText, int32_t iColorKind);

    KvUI_EditCtrl* GetMessageEdit() const { return messageEdit; }
    GFormattedString* GetMessageText() const { return messageText; }
    KvUI_ListBase* GetAnswer(int iIndex) const { return iIndex == 0 || iIndex == 1 ? answers[iIndex].Get() : nullptr; }
    int32_t GetVariant() const { return variant; }

    // The hook's type 43 record for window 453: its text and colour kind.
    static bool ApplyEvent(GCtrl* pkWindow, KvUI_UIEvent* pkEvent);

private:
    int32_t variant;
    GRef<KvUI_EditCtrl> messageEdit;
    GRef<GFormattedString> messageText;
    GRef<KvUI_ListBase> answers[2];
};
