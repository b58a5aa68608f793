#pragma once
// The chat's option window (window 7): eleven check boxes in two framed groups and a free area, with confirm
// and cancel in the bar at the bottom. It only shows the switches: the chat task fills the boxes from its
// option file, reads them back on a confirmation and applies them.

#include "Graphics/GraphicsLib/Gfc/src/KvUI_ButtonCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_CheckBoxCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_IconCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_WindowCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_WindowIds.h"
#include "client/game/RvChatWindows.h"

#include <cstdint>

class RvUI_Window_ChatOption : public KvUI_WindowCtrl, public RvChatOptionWindowOps
{
public:
    KVUI_DECLARE_CLASS(RvUI_Window_ChatOption)
    static constexpr int32_t WINDOW_ID = RV_WINDOW_CHAT_OPTION;
    static constexpr int WIDTH = 236;
    static constexpr int HEIGHT = 231;
    static constexpr int OPTION_COUNT = 11;
    static constexpr int32_t TEXT_TITLE = 32113;
    static constexpr int32_t TEXT_FIRST_GROUP = 32100;
    static constexpr int32_t TEXT_FIRST_OPTION = 32102;
    static constexpr int32_t TEXT_CONFIRM = 32000;
    static constexpr int32_t TEXT_CANCEL = 32001;
    static constexpr int32_t IMAGE_BAR = 62031;

    RvUI_Window_ChatOption();
    RvUI_Window_ChatOption(const RvUI_Window_ChatOption& kOther);
    ~RvUI_Window_ChatOption() override;

    bool HandleMessage(const GMessage& kMessage) override;
    void BuildContents(int iArgument) override;
    bool OnRestore(const void* pvOpenParam, const WindowRestoreParam* pkRestoreParam) override;
    bool Close(const WindowStateParam* pkParam) override;

    // Sets a box without a change notification; out-of-range indexes do nothing.
    void SetOptionChecked(int32_t iIndex, uint8_t ucChecked);
    bool IsOptionChecked(int32_t iIndex) const;

    // What the chat task calls them.
    uint8_t GetCheck(int iOption) const override { return IsOptionChecked(iOption) ? 1 : 0; }
    void SetCheck(int iOption, uint8_t ucValue) override { SetOptionChecked(iOption, ucValue); }

    KvUI_CheckBoxCtrl* GetOptionBox(int iIndex) const
    {
        return iIndex >= 0 && iIndex < OPTION_COUNT ? optionBoxes[iIndex].Get() : nullptr;
    }
    KvUI_ButtonCtrl* GetAnswerButton(int iIndex) const
    {
        return iIndex == 0 || iIndex == 1 ? answerButtons[iIndex].Get() : nullptr;
    }

private:
    GRef<KvUI_CheckBoxCtrl> optionBoxes[OPTION_COUNT];
    GRef<KvUI_ButtonCtrl> answerButtons[2];
};
