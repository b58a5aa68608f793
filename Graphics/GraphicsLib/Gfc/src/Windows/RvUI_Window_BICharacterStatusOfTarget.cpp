/*
 * Shows one target's status block with a command table below it that folds away. BuildContents
 * makes the controls, then sends the window the same message that a click on the block's command
 * button sends. HandleMessage answers it by flipping commandPanelOpen, and the button's look, the
 * panel's visibility and the window's height all follow from that flag. CalcWindowSize works out
 * the height and UpdateBackgroundPlacement applies it.
 */
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_BICharacterStatusOfTarget.h"

#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_DialogParts.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_BICharacterStatusOfPlayer.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_Held.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_MessageIds.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_InterfaceManager.h"

#include <gfc/GLayout.h>
#include <gfc/GProperty.h>

KVUI_IMPLEMENT_CLASS(RvUI_Window_BICharacterStatusOfTarget, KvUI_WindowCtrl)

RvUI_Window_BICharacterStatusOfTarget::RvUI_Window_BICharacterStatusOfTarget() : KvUI_WindowCtrl()
{
    SetName("TargetStatus");
}

RvUI_Window_BICharacterStatusOfTarget::RvUI_Window_BICharacterStatusOfTarget(
    const RvUI_Window_BICharacterStatusOfTarget& kOther)
    : KvUI_WindowCtrl(kOther), commandPanelOpen(kOther.commandPanelOpen)
{
    // The copy takes references to the other window's controls and builds none of its own, so both
    // windows point at the same block, table and panel.
    block = kOther.block;
    commandTable = kOther.commandTable;
    commandPanel = kOther.commandPanel;
}

RvUI_Window_BICharacterStatusOfTarget::~RvUI_Window_BICharacterStatusOfTarget()
{
    RvUI_InterfaceManager::RemoveWindowHandle(GetHandle());
}

void RvUI_Window_BICharacterStatusOfTarget::BuildContents(int iArgument)
{
    const int32_t iHandle = KvUI_GFCManager::GetControlHandle(this);
    SetStatusMinimizeIcon(this, IMAGE_MINIMIZE_ICON);
    GBoxLayout* pkLayout = GetMainLayout();
    // Without a main layout the three control members stay empty, which is why the message handler
    // and the size calculation test them before use.
    if (pkLayout) {
        RvUI_BICharacterStatusCtrl* pkBlock =
            new RvUI_BICharacterStatusCtrl(iHandle, -1, this, true, true, true, false, false, false);
        pkBlock->SetName("Status");
        pkLayout->AddControl(pkBlock, 0);
        block.Adopt(pkBlock);
        if (KvUI_ImageButtonCtrl* pkButton = block->GetCommandButton())
            pkButton->AddMessageLink(GFC_Control_Button_Message_OnExecute, static_cast<GCtrl*>(this),
                                     MID_Press_OpenTargetCommandButton, 0);

        KvUI_Ctrl* pkPanel = new KvUI_Ctrl();
        pkPanel->SetName("Commands");
        KvUI_Held<GHBoxLayout> pkPanelRow = new GHBoxLayout(0, 0);
        pkPanel->SetLayout(pkPanelRow);
        pkPanelRow->AddSpacer(7, 7);
        KvUI_Held<GVBoxLayout> pkColumn = new GVBoxLayout(1, 0);
        pkPanelRow->AddLayout(pkColumn, 0);
        pkColumn->AddSpacer(3, 3);
        KvUI_TableCtrl* pkTable = new KvUI_TableCtrl(3, 4, 0, 0);
        pkTable->SetName("CommandTable");
        pkTable->SetGCD(GCD(iHandle, KvUI_TableCtrl::GCD_KIND));
        pkColumn->AddControl(pkTable, 0);
        commandTable.Adopt(pkTable);
        pkLayout->AddControl(pkPanel, 0);
        commandPanel.Adopt(pkPanel);
        AddImageCtrlToLayout(pkLayout, 0xFF000000u, 1, 0);
    }

    // The flag starts at 0, so this one toggle leaves a newly built window with its panel open. It
    // has to follow the creation of the controls, because the handler passes over those that are
    // still empty.
    GMessage kToggle;
    kToggle.id = MID_Press_OpenTargetCommandButton;
    SendMessage(kToggle);
    RefreshBackgroundColor();
    KvUI_WindowCtrl::BuildContents(iArgument);
}

bool RvUI_Window_BICharacterStatusOfTarget::HandleMessage(const GMessage& kMessage)
{
    if (kMessage.id == MID_Press_OpenTargetCommandButton) {
        commandPanelOpen = commandPanelOpen ? 0 : 1;
        if (block)
            block->SetCommandButtonOpen(IsCommandPanelOpen());
        if (commandPanel)
            commandPanel->Show(IsCommandPanelOpen());
        // The flag must be flipped before this call, since the new height is read from it.
        UpdateBackgroundPlacement();
    }
    return KvUI_WindowCtrl::HandleMessage(kMessage);
}

int32_t RvUI_Window_BICharacterStatusOfTarget::CalcWindowSize() const
{
    if (!IsCommandPanelOpen())
        return CLOSED_HEIGHT;
    GSize kTable{0, 0};
    // When the table can't give a preferred size, its current height stands in.
    if (commandTable && !commandTable->CalcPreferredSize(kTable, 1))
        kTable.height = commandTable->GetHeight();
    const int32_t iItems = commandTable ? commandTable->GetItemCount(0) : 0;
    // A table 64 high with one item gives 64 + 48 + 3 = 115; the same table without items gives
    // 112.
    return kTable.height + CLOSED_HEIGHT + (iItems >= 1 ? 3 : 0);
}

void RvUI_Window_BICharacterStatusOfTarget::UpdateBackgroundPlacement()
{
    // The two zeros are placeholders for the position, which the keep-position flag leaves alone.
    SetPlacement(kGPlaceKeepPosition | kGPlaceKeepZOrder, 0, 0, RvUI_BICharacterStatusCtrl::WIDTH, CalcWindowSize());
    Invalidate();
    KvUI_WindowCtrl::UpdateBackgroundPlacement();
}

GCtrl* RvUI_Window_BICharacterStatusOfTarget::GetControlByGCD(const GCD& kGCD)
{
    return FindStatusWindowControl(this, block, commandTable, kGCD);
}
