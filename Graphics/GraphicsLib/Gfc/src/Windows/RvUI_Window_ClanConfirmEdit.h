#pragma once
// The clan's one-line input (window 276): the system input dialog, centred and modal, for a clan name (mode 0)
// or a member name (mode 1); while it is open the clan window stays covered and disabled.

#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_YesNo_Edit.h"

class RvUI_Window_ClanConfirmEdit : public RvUI_Window_YesNo_Edit
{
public:
    KVUI_DECLARE_CLASS(RvUI_Window_ClanConfirmEdit)
    static constexpr int32_t WINDOW_ID = 276;
    static constexpr int32_t MODE_CLAN_NAME = 0;
    static constexpr int32_t MODE_MEMBER_NAME = 1;

    RvUI_Window_ClanConfirmEdit();
    RvUI_Window_ClanConfirmEdit(const RvUI_Window_ClanConfirmEdit& kOther) = default;
    ~RvUI_Window_ClanConfirmEdit() override;

    // Mode 0: 16 characters and columns in the first text style, mode 1: 32 in the second; other modes change
    // nothing.
    void SetInputMode(int32_t iMode);
    // The theme font of a mode's text style.
    static uint16_t TextStyleOf(int32_t iMode);
    int32_t GetInputMode() const { return inputMode; }

    void BuildContents(int iArgument) override;
    bool OnRestore(const void* pvOpenParam, const WindowRestoreParam* pkRestoreParam) override;
    bool Close(const WindowStateParam* pkParam) override;

private:
    int32_t inputMode = -1;
};
