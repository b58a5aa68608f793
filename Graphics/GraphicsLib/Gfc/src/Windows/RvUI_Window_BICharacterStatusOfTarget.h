#pragma once
// The target's status window: one status block with a second text line and a command button that opens and
// closes a panel with an icon table of four columns. No window id opens it; a task may.

#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_BICharacterStatusCtrl.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_Ctrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_TableCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_WindowCtrl.h"

#include <cstdint>

class RvUI_Window_BICharacterStatusOfTarget : public KvUI_WindowCtrl
{
public:
    KVUI_DECLARE_CLASS(RvUI_Window_BICharacterStatusOfTarget)
    static constexpr int32_t IMAGE_MINIMIZE_ICON = 61008;
    static constexpr int32_t CLOSED_HEIGHT = 48;

    RvUI_Window_BICharacterStatusOfTarget();
    RvUI_Window_BICharacterStatusOfTarget(const RvUI_Window_BICharacterStatusOfTarget& kOther);
    ~RvUI_Window_BICharacterStatusOfTarget() override;

    bool HandleMessage(const GMessage& kMessage) override;
    void BuildContents(int iArgument) override;
    GCtrl* GetControlByGCD(const GCD& kGCD) override;
    // Sizes the window to 162 x CalcWindowSize, keeping its position.
    void UpdateBackgroundPlacement();
    // 48 while the command panel is closed; open, the table's height and 48, and 3 more with an item.
    int32_t CalcWindowSize() const;

    bool IsCommandPanelOpen() const { return commandPanelOpen != 0; }
    RvUI_BICharacterStatusCtrl* GetStatusBlock() const { return block; }
    KvUI_TableCtrl* GetCommandTable() const { return commandTable; }
    KvUI_Ctrl* GetCommandPanel() const { return commandPanel; }

private:
    GRef<RvUI_BICharacterStatusCtrl> block;
    GRef<KvUI_TableCtrl> commandTable;
    uint8_t commandPanelOpen = 0;
    GRef<KvUI_Ctrl> commandPanel;
};
