#include "Graphics/GraphicsLib/Gfc/src/KvUI_BalloonHelpCtrl.h"

KVUI_IMPLEMENT_CLASS(KvUI_BalloonHelpCtrl, KvUI_WindowCtrl)

// Not movable, no sounds, never activated; exempt from the hide sets and from modal blocking.
KvUI_BalloonHelpCtrl::KvUI_BalloonHelpCtrl() : KvUI_WindowCtrl(0, 0, 0, 0, 0, 0, 0, 0)
{
    m_ucExemptFromHideA = 1;
    m_ucExemptFromHideB = 1;
    m_ucExemptFromModal = 1;
    m_ucStateEvents = 0;
    SetName("KvUI_BalloonHelp");
}
