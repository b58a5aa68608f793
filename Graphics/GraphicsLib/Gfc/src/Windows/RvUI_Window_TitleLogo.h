#pragma once
// The game logo in the bottom-right corner of the title screen (window 265): one picture, nothing that reacts.

#include "Graphics/GraphicsLib/Gfc/src/KvUI_WindowCtrl.h"

#include <cstdint>

class RvUI_Window_TitleLogo : public KvUI_WindowCtrl
{
public:
    KVUI_DECLARE_CLASS(RvUI_Window_TitleLogo)
    static constexpr int32_t WINDOW_ID = 265;
    static constexpr int32_t IMAGE_LOGO = 62151;

    RvUI_Window_TitleLogo();
    RvUI_Window_TitleLogo(const RvUI_Window_TitleLogo& kOther) = default;
    ~RvUI_Window_TitleLogo() override;

    void BuildContents(int iArgument) override;
    bool OnRestore(const void* pvOpenParam, const WindowRestoreParam* pkRestoreParam) override;
};
