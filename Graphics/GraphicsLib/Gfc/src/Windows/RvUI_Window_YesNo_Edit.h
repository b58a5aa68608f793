#pragma once
// The dialog that asks for a short text (window 452): a message, a one-line input field and two answers. It
// centres itself and empties the field at every opening; an answer only marks itself and is reported, the
// task reads the input and closes the dialog.

#include "Graphics/GraphicsLib/Gfc/src/KvUI_EditCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ListBase.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_UIEvent.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_WindowCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_WindowIds.h"

#include <gfc/GString.h>

#include <cstddef>
#include <cstdint>

class RvUI_Window_YesNo_Edit : public KvUI_WindowCtrl
{
public:
    KVUI_DECLARE_CLASS(RvUI_Window_YesNo_Edit)
    static constexpr int32_t WINDOW_ID = RV_WINDOW_YES_NO_EDIT;
    static constexpr int32_t TEXT_FIRST_ANSWER = 84000;
    static constexpr int32_t TEXT_SECOND_ANSWER = 84001;
    static constexpr int WIDTH = 192;
    static constexpr int HEIGHT = 192;
    static constexpr size_t TEXT_UNITS = 768;      // 767 UTF-16 characters and the terminator
    static constexpr size_t INPUT_UTF8_SIZE = 768; // with the terminator
    static constexpr int32_t DEFAULT_INPUT_LIMIT = 32;
    static constexpr int MESSAGE_COLUMNS = 28;

    RvUI_Window_YesNo_Edit();
    RvUI_Window_YesNo_Edit(const RvUI_Window_YesNo_Edit& kOther);
    ~RvUI_Window_YesNo_Edit() override;

    bool HandleMessage(const GMessage& kMessage) override;
    void BuildContents(int iArgument) override;
    bool OnRestore(const void* pvOpenParam, const WindowRestoreParam* pkRestoreParam) override;

    void SetMessage(const char* pcText, int32_t iColorKind);
    void SetMessageW(const char16_t* pcText, int32_t iColorKind);
    // Replaces the input field's text.
    void SetMessageText(const char* pcText);
    void SetInputText(const char* pcText) { SetMessageText(pcText); }
    // The field's character limit (below 1: none; below the characters already there: refused) and its
    // second edit-flag word; false when the limit was refused or is 768 or more.
    bool SetInputLimit(int32_t iCount, bool bSwitch);
    // The field's text in UTF-8, valid until the next call.
    const char* GetInputText();
    void EnableFirstAnswer(bool bEnable);
    // The names the clan dialogs use.
    void SetPrompt(const char* pcText, int32_t iColorKind = 0) { SetMessage(pcText, iColorKind); }
    void SetOkEnabled(bool bEnable) { EnableFirstAnswer(bEnable); }

    KvUI_EditCtrl* GetMessageEdit() const { return messageEdit; }
    KvUI_EditCtrl* GetInputEdit() const { return inputEdit; }
    KvUI_ListBase* GetAnswer(int iIndex) const { return iIndex == 0 || iIndex == 1 ? answers[iIndex].Get() : nullptr; }

    // The hook's type 42 record for the window: its text and colour kind.
    static bool ApplyEvent(GCtrl* pkWindow, KvUI_UIEvent* pkEvent);

private:
    GRef<KvUI_EditCtrl> messageEdit;
    GRef<KvUI_EditCtrl> m_pkUnusedEdit;
    GRef<KvUI_EditCtrl> inputEdit;
    GRef<GFormattedString> messageText;
    GRef<KvUI_ListBase> answers[2];
    char inputTextUtf8[INPUT_UTF8_SIZE] = {};
};
