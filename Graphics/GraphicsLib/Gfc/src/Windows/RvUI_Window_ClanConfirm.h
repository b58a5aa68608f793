#pragma once
// The clan's yes/no question (window 275): the wide system dialog, centred and modal, that keeps the clan window
// covered and disabled while it is open.

#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_YesNo_WideVer.h"

class RvUI_Window_ClanConfirm : public RvUI_Window_YesNo_WideVer
{
public:
    KVUI_DECLARE_CLASS(RvUI_Window_ClanConfirm)
    static constexpr int32_t WINDOW_ID = 275;

    RvUI_Window_ClanConfirm();
    RvUI_Window_ClanConfirm(const RvUI_Window_ClanConfirm& kOther) = default;
    ~RvUI_Window_ClanConfirm() override;

    bool OnRestore(const void* pvOpenParam, const WindowRestoreParam* pkRestoreParam) override;
    bool Close(const WindowStateParam* pkParam) override;
};
