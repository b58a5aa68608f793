#pragma once
// The trade's confirmation window (window 286, 330 x 230): a picture, a text line, four lines and two choices.
// While it is open the current trade window is dimmed and disabled; no task answers its choices yet.

#include "Graphics/GraphicsLib/Gfc/src/KvUI_WindowCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_WindowIds.h"

#include <gfc/GObject.h>

#include <cstdint>

class KvUI_LabelCtrl;
class KvUI_ListBase;

class RvUI_Window_NewTrade_Confirm : public KvUI_WindowCtrl
{
public:
    KVUI_DECLARE_CLASS(RvUI_Window_NewTrade_Confirm)
    static constexpr int32_t WINDOW_ID = RV_WINDOW_NEW_TRADE_CONFIRM;
    static constexpr int WIDTH = 330;
    static constexpr int HEIGHT = 230;
    static constexpr int LINE_COUNT = 4;
    static constexpr int32_t TEXT_LINE = 18100;
    static constexpr int32_t TEXT_CHOICES[2] = {18000, 18001};
    static constexpr int32_t IMAGE_PICTURE = 62150;
    static constexpr uint32_t CHOICE_BOX_COLOR = 0x4C000000u;

    RvUI_Window_NewTrade_Confirm();
    RvUI_Window_NewTrade_Confirm(const RvUI_Window_NewTrade_Confirm& kOther);
    ~RvUI_Window_NewTrade_Confirm() override;

    bool HandleMessage(const GMessage& kMessage) override;
    void BuildContents(int iArgument) override;
    bool OnRestore(const void* pvOpenParam, const WindowRestoreParam* pkRestoreParam) override;
    bool Close(const WindowStateParam* pkParam) override;

    KvUI_LabelCtrl* GetLine(int iIndex) const
    {
        return iIndex >= 0 && iIndex < LINE_COUNT ? lines[iIndex].Get() : nullptr;
    }
    KvUI_ListBase* GetChoice(int iIndex) const { return iIndex == 0 || iIndex == 1 ? choices[iIndex].Get() : nullptr; }

private:
    // The current trade window dimmed and disabled, or given back.
    void HoldTradeWindow(bool bHold);

    GRef<KvUI_LabelCtrl> lines[LINE_COUNT];
    GRef<KvUI_ListBase> choices[2];
};
