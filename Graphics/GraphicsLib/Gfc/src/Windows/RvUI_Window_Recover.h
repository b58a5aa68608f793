#pragma once
// The recovery notice (window 315, 370 x 327): a header picture with the title icon and one explanatory text,
// and a bottom bar with one button. No task fills it or takes its events; it shows the same content each time.

#include "Graphics/GraphicsLib/Gfc/src/KvUI_WindowCtrl.h"

#include <cstdint>

class KvUI_ButtonCtrl;
class KvUI_LabelCtrl;

class RvUI_Window_Recover : public KvUI_WindowCtrl
{
public:
    KVUI_DECLARE_CLASS(RvUI_Window_Recover)
    static constexpr int WIDTH = 370;
    static constexpr int HEIGHT = 327;
    static constexpr int32_t TEXT_BUTTON = 64000;
    static constexpr int32_t TEXT_NOTICE = 64100;
    static constexpr int32_t IMAGE_MINIMIZED = 61019;
    static constexpr int32_t IMAGE_HEADER = 62024;
    static constexpr int32_t IMAGE_BOTTOM_BAR = 62031;

    RvUI_Window_Recover();
    RvUI_Window_Recover(const RvUI_Window_Recover& kOther);
    ~RvUI_Window_Recover() override;

    void BuildContents(int iArgument) override;

    GImageCtrl* GetHeader() const { return header; }
    KvUI_LabelCtrl* GetText() const { return text; }
    KvUI_ButtonCtrl* GetButton() const { return button; }

private:
    GRef<GImageCtrl> header;
    GRef<KvUI_LabelCtrl> text;
    GRef<KvUI_ButtonCtrl> button;
};
