#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_ExpertRankDown.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_InterfaceManager.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_DialogParts.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_ExpertParts.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_WindowClassList.h"

#include <gfc/GLayout.h>

KVUI_IMPLEMENT_CLASS(RvUI_Window_ExpertRankDown, KvUI_WindowCtrl)
RVUI_WINDOW_CLASS(RvUI_Window_ExpertRankDown);

using rvui_dialog::Hold;

RvUI_Window_ExpertRankDown::RvUI_Window_ExpertRankDown() : KvUI_WindowCtrl(0, 0, 0, 1, 0, 1, 1, 1, 17, 5376)
{
    SetName("ExpertRankDown");
    SetModal(true);
    SetPlacement(kGPlaceKeepPosition | kGPlaceKeepZOrder, 0, 0, WIDTH, HEIGHT);
}

RvUI_Window_ExpertRankDown::RvUI_Window_ExpertRankDown(const RvUI_Window_ExpertRankDown& kOther)
    : KvUI_WindowCtrl(kOther)
{
    Hold(expertList, kOther.expertList);
}

RvUI_Window_ExpertRankDown::~RvUI_Window_ExpertRankDown()
{
    RvUI_InterfaceManager::RemoveWindowHandle(GetHandle());
    Hold(expertList, static_cast<GCtrl*>(nullptr));
}

void RvUI_Window_ExpertRankDown::BuildContents(int iArgument)
{
    GLabelCtrl* pkLabel = rvui_expert::MakeLabel(u"どのエキスパートのランクを下げますか？", 0);
    pkLabel->SetName("Question");
    rvui_expert::BuildHeading(this, 82, pkLabel, -1);
    pkLabel->Release();

    // The expert list page is the character detail's; until it exists the window shows only its heading.
    WriteInterfaceErrorLog("RvUI_Window_ExpertRankDown::BuildContents: expert list page not yet", __FILE__, __LINE__);
    KvUI_WindowCtrl::BuildContents(iArgument);
}

GCtrl* RvUI_Window_ExpertRankDown::GetControlByGCD(const GCD& kGCD)
{
    return KvUI_WindowCtrl::GetControlByGCD(kGCD);
}
