#include "Graphics/GraphicsLib/Gfc/src/KvUI_TabContentsCtrl.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_TableCtrl.h"

#include <algorithm>

KVUI_IMPLEMENT_CLASS(KvUI_TabContentsCtrl, GCtrl)

KvUI_TabContentsCtrl::KvUI_TabContentsCtrl() : GCtrl(0x1100, GRect(), 0, 0, 0) {}

KvUI_TabContentsCtrl::KvUI_TabContentsCtrl(const KvUI_TabContentsCtrl& kOther) : GCtrl(kOther)
{
    for (GCtrl* pkControl : kOther.m_kControls) {
        if (pkControl)
            pkControl->AddRef();
        m_kControls.push_back(pkControl);
    }
}

KvUI_TabContentsCtrl::~KvUI_TabContentsCtrl()
{
    for (GCtrl* pkControl : m_kControls)
        if (pkControl)
            pkControl->Release();
}

bool KvUI_TabContentsCtrl::AddControl(GCtrl* pkControl)
{
    if (std::find(m_kControls.begin(), m_kControls.end(), pkControl) != m_kControls.end())
        return false;
    if (pkControl)
        pkControl->AddRef();
    m_kControls.push_back(pkControl);
    return true;
}

void KvUI_TabContentsCtrl::ResetTables()
{
    for (GCtrl* pkControl : m_kControls)
        if (KvUI_TableCtrl* pkTable = KvUI_Cast<KvUI_TableCtrl>(pkControl))
            pkTable->ResetCursor();
}

void KvUI_TabContentsCtrl::DropTableSelection()
{
    for (GCtrl* pkControl : m_kControls)
        if (KvUI_TableCtrl* pkTable = KvUI_Cast<KvUI_TableCtrl>(pkControl))
            pkTable->DeselectIfRegisteredInWindow();
}

void KvUI_TabContentsCtrl::NotifyTables(bool bActive)
{
    if (bActive)
        return;
    for (GCtrl* pkControl : m_kControls)
        if (KvUI_TableCtrl* pkTable = KvUI_Cast<KvUI_TableCtrl>(pkControl))
            pkTable->OnWindowDeactivated();
}
