/*
 * Builds a fixed modal window with a question above an embedded expert list, and lets control
 * lookups reach into that list. Building sets the list member; lookups ask the list first and fall
 * back to the window, so they also work while no list exists.
 */
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_ExpertRankDown.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_Held.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_TableCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_InterfaceManager.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_DialogParts.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_ExpertListCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_ExpertParts.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_WindowClassList.h"

#include <gfc/GLayout.h>

KVUI_IMPLEMENT_CLASS(RvUI_Window_ExpertRankDown, KvUI_WindowCtrl)
RVUI_WINDOW_CLASS(RvUI_Window_ExpertRankDown);

RvUI_Window_ExpertRankDown::RvUI_Window_ExpertRankDown() : KvUI_WindowCtrl({.movable = 0, .titleBar = 1})
{
    SetName("ExpertRankDown");
    SetModal(true);
    SetPlacement(kGPlaceKeepPosition | kGPlaceKeepZOrder, 0, 0, WIDTH, HEIGHT);
}

// The copy refers to the same list control as the source until its own BuildContents replaces it.
RvUI_Window_ExpertRankDown::RvUI_Window_ExpertRankDown(const RvUI_Window_ExpertRankDown& kOther)
    : KvUI_WindowCtrl(kOther), expertList(kOther.expertList)
{
}

RvUI_Window_ExpertRankDown::~RvUI_Window_ExpertRankDown()
{
    RvUI_InterfaceManager::RemoveWindowHandle(GetHandle());
}

void RvUI_Window_ExpertRankDown::BuildContents(int iArgument)
{
    KvUI_Held<GLabelCtrl> pkLabel = rvui_expert::MakeLabel(u"どのエキスパートのランクを下げますか？", 0);
    pkLabel->SetName("Question");
    rvui_expert::BuildHeading(this, 82, pkLabel, -1);

    // The member is emptied before the new list is made, so a rebuild does not hold on to the
    // previous one.
    expertList.Reset();
    RvUI_ExpertListCtrl* pkList = new RvUI_ExpertListCtrl(KvUI_GFCManager::GetControlHandle(this), -1, false);
    if (KvUI_TableCtrl* pkTable = pkList->GetTable()) {
        pkTable->m_ucHoverRow = 1;
        pkTable->SetRowSelectable(false);
    }
    AddCtrlToLayout(GetMainLayout(), pkList, -1, -1, 0, -1);
    expertList.Adopt(pkList);
    KvUI_WindowCtrl::BuildContents(iArgument);
}

GCtrl* RvUI_Window_ExpertRankDown::GetControlByGCD(const GCD& kGCD)
{
    // The list's answer wins over the window's; an empty member or a null answer goes on to the
    // base lookup.
    if (expertList)
        if (GCtrl* pkControl = expertList->GetControlByGCD(kGCD))
            return pkControl;
    return KvUI_WindowCtrl::GetControlByGCD(kGCD);
}
