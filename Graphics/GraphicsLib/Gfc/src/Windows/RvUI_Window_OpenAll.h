#pragma once
// The open-all button (window 330): one 40 x 40 button in the bottom-right corner of the screen, its picture
// strip following the pointer. Its click belongs to the open-all task.

#include "Graphics/GraphicsLib/Gfc/src/KvUI_WindowCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_WindowIds.h"

#include <gfc/GObject.h>

#include <cstdint>

class KvUI_ImgButtonCtrl;

class RvUI_Window_OpenAll : public KvUI_WindowCtrl
{
public:
    KVUI_DECLARE_CLASS(RvUI_Window_OpenAll)
    static constexpr int32_t WINDOW_ID = RV_WINDOW_OPEN_ALL;
    static constexpr int SIZE = 40;
    static constexpr int SCREEN_MARGIN = 10;
    static constexpr int32_t IMAGE_BUTTON = 62410;
    static constexpr int32_t HELP_TEXT = 304;

    RvUI_Window_OpenAll();
    RvUI_Window_OpenAll(const RvUI_Window_OpenAll& kOther);
    ~RvUI_Window_OpenAll() override;

    void BuildContents(int iArgument) override;
    bool OnRestore(const void* pvCreationArg, const WindowRestoreParam* pkParam) override;
    bool HandleMessage(const GMessage& kMessage) override;

    KvUI_ImgButtonCtrl* GetButton() const { return button; }

private:
    GRef<KvUI_ImgButtonCtrl> button;
};
