#include "Graphics/GraphicsLib/Gfc/src/KvUI_ScrollPanelCtrl.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_EditCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_MessageIds.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_WindowCtrl.h"

#include <gfc/GEditCtrl.h>

KVUI_IMPLEMENT_CLASS_2(KvUI_ScrollPanelCtrl, GScrollPanelCtrl, KvUI_Base)

KvUI_ScrollPanelCtrl::KvUI_ScrollPanelCtrl()
    : GScrollPanelCtrl(0x1100, GRect(), 64, 0, GFC_Control_StandardScrollPanel_Style), KvUI_Base(GCD_KIND)
{
    Selectable().SetOwner(this);
    SetPanelFlags(128, 0xFFFFFFF);
}

KvUI_ScrollPanelCtrl::KvUI_ScrollPanelCtrl(const KvUI_ScrollPanelCtrl& kOther)
    : GScrollPanelCtrl(kOther), KvUI_Base(kOther), lineStep(kOther.lineStep), m_pkScrollBar(kOther.m_pkScrollBar),
      m_pkContent(kOther.m_pkContent)
{
    SetOwner(nullptr);
    SetDragObject(nullptr);
    Selectable().SetOwner(this);
}

void KvUI_ScrollPanelCtrl::SetScrollBar(GRangeCtrlBase* pkBar)
{
    m_pkScrollBar = pkBar;
    if (!pkBar)
        return;
    pkBar->AddMessageLink(GFC_Control_Range_Message_OnGripPos, static_cast<GCtrl*>(this), MID_ScrollPanel_Scroll, 26);
    pkBar->SetSteps(1, 1);
    pkBar->SetValue(0);
}

void KvUI_ScrollPanelCtrl::SetContent(GCtrl* pkContent)
{
    m_pkContent = pkContent;
    if (dynamic_cast<GEditCtrl*>(pkContent))
        pkContent->AddMessageLink(GFC_Control_Edit_Message_OnTextChange, static_cast<GCtrl*>(this),
                                  MID_ScrollPanel_EditTextChange, 282);
}

void KvUI_ScrollPanelCtrl::ShowBar(bool bShow)
{
    if (m_pkScrollBar)
        m_pkScrollBar->Show(bShow);
    if (KvUI_WindowCtrl* pkWindow = KvUI_GFCManager::GetSelectionWindow(this)) {
        GMessage kMessage;
        kMessage.id = MID_ScrollPanel_TellShowingScrollToParent;
        kMessage.param[0] = bShow ? 1 : 0;
        pkWindow->SendMessage(kMessage);
    }
}

void KvUI_ScrollPanelCtrl::UpdateForEditContent()
{
    GEditCtrl* pkEdit = dynamic_cast<GEditCtrl*>(m_pkContent);
    if (!pkEdit || !m_pkScrollBar || lineStep <= 0)
        return; // without a line height nothing can be ranged
    int32_t iTotal = 0;
    KvUI_EditCtrl::CalculateMaxLineWidthAndTotalHeight(pkEdit, nullptr, &iTotal);
    const int32_t iHeight = pkEdit->GetHeight();
    const int32_t iExtra = iTotal - iHeight;
    int32_t iLines = iExtra / lineStep;
    if (iExtra < 1) {
        ShowBar(false);
    } else {
        if (iExtra % lineStep != 0)
            ++iLines;
        ShowBar(true);
    }
    m_pkScrollBar->SetRange(GRange{0, iLines}, m_pkScrollBar->GetPageSize());
    m_pkScrollBar->SetSteps(m_pkScrollBar->GetLineStep(), iHeight / lineStep);
}

bool KvUI_ScrollPanelCtrl::HandleMessage(const GMessage& kMessage)
{
    if (!m_pkContent)
        return GScrollPanelCtrl::HandleMessage(kMessage);
    GEditCtrl* pkEdit = dynamic_cast<GEditCtrl*>(m_pkContent);
    if (kMessage.id == MID_ScrollPanel_Scroll) {
        const int32_t iLine = m_pkScrollBar ? m_pkScrollBar->GetValue() : 0;
        if (pkEdit) {
            const GPoint kScroll = pkEdit->GetScrollPosition();
            int iTarget = iLine * lineStep;
            if (lineStep > 0 && kScroll.y % lineStep != 0)
                iTarget = kScroll.y % lineStep + lineStep * (iLine - 1); // a partial line at the top stays
            if (kScroll.x != 0 || kScroll.y != iTarget)
                pkEdit->SetScrollPosition(0, iTarget);
        } else {
            SetScrollPosition(0, iLine * lineStep);
        }
        return GScrollPanelCtrl::HandleMessage(kMessage);
    }
    if (kMessage.id == GFC_Control_Message_OnLayoutChildren && !pkEdit) {
        const GSize kBefore{m_pkContent->GetWidth(), m_pkContent->GetHeight()};
        const bool bResult = GScrollPanelCtrl::HandleMessage(kMessage);
        const GSize kAfter{m_pkContent->GetWidth(), m_pkContent->GetHeight()};
        // A layout can run before the window sets the line height: the bar waits for it.
        if (!(kBefore == kAfter) && m_pkScrollBar && lineStep > 0) {
            const int32_t iOver = kAfter.height - GetHeight();
            m_pkScrollBar->SetRange(GRange{0, iOver / lineStep}, m_pkScrollBar->GetPageSize());
            m_pkScrollBar->SetSteps(m_pkScrollBar->GetLineStep(), GetHeight() / lineStep);
            ShowBar(iOver > 0);
        }
        return bResult;
    }
    return GScrollPanelCtrl::HandleMessage(kMessage);
}

void KvUI_ScrollPanelCtrl::OnShowChanged(bool bShown)
{
    GScrollPanelCtrl::OnShowChanged(bShown);
    if (!bShown)
        KvUI_SendMouseLeave(this);
}
