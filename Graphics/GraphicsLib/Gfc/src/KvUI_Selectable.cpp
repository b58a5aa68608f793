#include "Graphics/GraphicsLib/Gfc/src/KvUI_Selectable.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_TableCtrl.h"

bool KvUI_Selectable::SetSelected(bool bSelected, bool bNotify)
{
    const bool bTaken = m_ucSelectable != 0;
    if (bTaken)
        m_ucSelected = bSelected ? 1 : 0;
    if (bNotify)
        OnSelectionChanged();
    return bTaken;
}

void KvUI_Selectable::SetActive(bool bActive)
{
    m_ucActive = bActive ? 1 : 0;
    if (m_pkOwner)
        KvUI_TableCtrl::OnCellPartActiveChanged(m_pkOwner, bActive);
}
