#include "Graphics/GraphicsLib/Gfc/src/KvUI_OnMouseBase.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_Base.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_TableCtrl.h"

namespace {

GCtrlManager* DesktopManager()
{
    GFormCtrl* pkDesktop = KvUI_GFCManager::GetDesktop();
    return pkDesktop ? pkDesktop->GetOwnManager() : nullptr;
}

GCtrlManager* ManagerOf(GCtrl* pkCtrl)
{
    GCtrlManager* pkManager = pkCtrl ? pkCtrl->GetCtrlManager() : nullptr;
    return pkManager ? pkManager : DesktopManager();
}

template <class T>
void ReplaceCounted(T*& pkSlot, T* pkNew)
{
    if (pkNew)
        pkNew->AddRef();
    if (pkSlot)
        pkSlot->Release();
    pkSlot = pkNew;
}

} // namespace

KvUI_OnMouseBase::KvUI_OnMouseBase(const KvUI_OnMouseBase& kOther)
{
    *this = kOther;
}

KvUI_OnMouseBase& KvUI_OnMouseBase::operator=(const KvUI_OnMouseBase& kOther)
{
    if (this == &kOther)
        return *this;
    for (int i = 0; i < BUTTON_COUNT; ++i) {
        m_aucPressed[i] = kOther.m_aucPressed[i];
        m_aucDragging[i] = kOther.m_aucDragging[i];
        m_aucDoubleClicked[i] = kOther.m_aucDoubleClicked[i];
    }
    m_kPressPoint = kOther.m_kPressPoint;
    m_kPressLocal = kOther.m_kPressLocal;
    m_ucClickEnable = kOther.m_ucClickEnable;
    m_ucDoubleClickEnable = kOther.m_ucDoubleClickEnable;
    m_ucDownEnable = kOther.m_ucDownEnable;
    m_ucDragEnable = kOther.m_ucDragEnable;
    m_ucMouseEnable = kOther.m_ucMouseEnable;
    m_ucInputHandling = kOther.m_ucInputHandling;
    m_iMouseState = kOther.m_iMouseState;
    ReplaceCounted(m_pkDragObject, kOther.m_pkDragObject);
    m_pkDropTarget = kOther.m_pkDropTarget;
    ReplaceCounted(m_pkBalloonText, kOther.m_pkBalloonText);
    m_pkOwner = kOther.m_pkOwner;
    return *this;
}

KvUI_OnMouseBase::~KvUI_OnMouseBase()
{
    ReplaceCounted(m_pkDragObject, static_cast<GCtrl*>(nullptr));
    ReplaceCounted(m_pkBalloonText, static_cast<GFormattedString*>(nullptr));
}

bool KvUI_OnMouseBase::OnMyMouseProc(GCtrl* pkCtrl, uint16_t uiMessageId, int iButton, uint32_t uiKeys, int iX,
                                     int iY)
{
    if (!pkCtrl)
        return false;
    const bool bWheel = uiMessageId == GFC_Input_Mouse_Message_OnWheel;
    const bool bDown = uiMessageId == GFC_Input_Mouse_Message_OnDown;
    const bool bUp = uiMessageId == GFC_Input_Mouse_Message_OnUp;
    const bool bDouble = uiMessageId == GFC_Input_Mouse_Message_OnDblClick;
    if ((bWheel || bDown || bUp) && !ValidButton(iButton) && iButton % 128 != 0) {
        WriteInterfaceErrorLog("OnMyMouseProc Error!", SOURCE_FILE, ERROR_LINE);
        return false;
    }
    // A wheel comes in main-form coordinates, everything else relative to the control's client area.
    const GPoint kOrigin = KvUI_GFCManager::GetControlPositionOnDesktop(pkCtrl);
    if (bWheel) {
        iX -= kOrigin.x;
        iY -= kOrigin.y;
    } else {
        const GPoint kClient = pkCtrl->GetClientOffset();
        iX += kClient.x;
        iY += kClient.y;
    }
    if (!m_pkOwner)
        m_pkOwner = pkCtrl;
    if ((bDown || bDouble) && (pkCtrl->GetFlagWord1() & 0x2))
        KvUI_GFCManager::RequestSound(1017, pkCtrl);
    if (!m_ucMouseEnable)
        return false;
    if (!m_ucInputHandling) {
        UpdateMouseState(pkCtrl, iX, iY);
        return false;
    }

    KvUI_Base* pkBase = KvUI_Base::Of(pkCtrl);
    const bool bTableReaction = pkBase && pkBase->Selectable().IsActive();
    if (bTableReaction && !(bDown && !m_ucDownEnable) && !(bDouble && !m_ucDoubleClickEnable))
        KvUI_TableCtrl::OnCellMouse(pkCtrl, uiMessageId, iButton, uiKeys, iX, iY);

    bool bPressCancelled = false;
    if (bDown && IsCaptureHeld(pkCtrl) && m_aucPressed[0]) {
        CancelPress(pkCtrl);
        bPressCancelled = true;
    }
    const GPoint kScreen{kOrigin.x + iX, kOrigin.y + iY};

    if (bWheel) {
        OnMouseWheel(GPoint{iX, iY}, iButton);
    } else if (uiMessageId == GFC_Input_Mouse_Message_OnEnter) {
        OnMouseEnter(kScreen);
    } else if (uiMessageId == GFC_Input_Mouse_Message_OnLeave) {
        OnMouseLeave(kScreen);
    } else if (uiMessageId == GFC_Input_Mouse_Message_OnMove) {
        OnMouseMove(kScreen);
        for (int i = 0; i < BUTTON_COUNT; ++i) {
            if (m_aucPressed[i] && m_ucDragEnable && (!IsNearPressPoint(kScreen.x, kScreen.y) || m_aucDragging[i])) {
                m_aucDragging[i] = 1;
                OnDrag(i, kScreen);
            }
        }
    }

    if ((bDown || bDouble) && !bPressCancelled && ValidButton(iButton)) {
        if (m_ucDownEnable)
            OnMouseDown(iButton, kScreen);
        if (bDouble && m_ucDoubleClickEnable) {
            OnDoubleClick(iButton, kScreen);
            m_aucDoubleClicked[iButton] = 1;
        }
        if (!IsCaptureHeld(pkCtrl) && m_ucDownEnable) {
            TakeCapture(pkCtrl);
            m_aucPressed[iButton] = 1;
            m_kPressPoint = kScreen;
            m_kPressLocal = GPoint{iX, iY};
        }
    }

    if (bUp && ValidButton(iButton)) {
        OnMouseUp(iButton, kScreen);
        if (IsCaptureHeld(pkCtrl)) {
            if (!m_aucPressed[iButton]) {
                ClearButtonFlags(iButton);
                UpdateMouseState(pkCtrl, iX, iY);
                return true;
            }
            ReleaseCapture(pkCtrl);
        }
        if (m_aucPressed[iButton]) {
            if (m_ucDragEnable && m_aucDragging[iButton] == 1) {
                OnDrop(iButton, kScreen);
            } else if (IsNearPressPoint(kScreen.x, kScreen.y) && !m_aucDragging[iButton]) {
                if (m_ucClickEnable)
                    OnClick(iButton, kScreen);
                KvUI_Base* pkAfter = KvUI_Base::Of(pkCtrl);
                if (pkAfter && pkAfter->Selectable().IsActive())
                    KvUI_TableCtrl::SendCellClick(pkCtrl, iButton);
            }
        }
        ClearButtonFlags(iButton);
    }

    UpdateMouseState(pkCtrl, iX, iY);
    return true;
}

void KvUI_OnMouseBase::OnMouseWheel(GPoint, int) {}

void KvUI_OnMouseBase::OnMouseEnter(GPoint) {}

void KvUI_OnMouseBase::OnMouseLeave(GPoint)
{
    if (m_pkOwner && (m_pkOwner->GetFlagWord2() & GFC_CF_KEEPPOINTER))
        return;
    CancelPress(m_pkOwner);
}

void KvUI_OnMouseBase::OnMouseMove(GPoint kPoint)
{
    if (!m_pkDragObject)
        return;
    GCtrlManager* pkManager = DesktopManager();
    const GRect kDesktop = KvUI_GFCManager::GetDesktopRect();
    GCtrl* pkUnder =
        pkManager ? pkManager->GetControlAt(kPoint.x + kDesktop.left, kPoint.y + kDesktop.top, m_pkDragObject) : nullptr;
    KvUI_Base* pkBase = KvUI_Base::Of(pkUnder);
    if (!pkBase) {
        ClearDropTarget();
        return;
    }
    if (pkUnder == m_pkDropTarget)
        return;
    ClearDropTarget();
    if (pkBase->IsMouseEnable()) {
        pkBase->SetMouseState(1);
        pkUnder->Invalidate();
    }
    m_pkDropTarget = pkUnder;
}

void KvUI_OnMouseBase::OnClick(int, GPoint) {}

void KvUI_OnMouseBase::OnDoubleClick(int, GPoint) {}

void KvUI_OnMouseBase::OnDrag(int iButton, GPoint kPoint)
{
    if (iButton != 0)
        return;
    if (!m_pkDragObject) {
        GCtrl* pkNew = nullptr;
        CreateDragObject(&pkNew);
        if (!pkNew)
            return;
        KvUI_GFCManager::RegisterControl(pkNew, 6);
        OnDragObjectCreated(pkNew);
        m_pkDragObject = pkNew; // takes over the creator's reference
    }
    m_pkDragObject->SetPlacement(kGPlaceKeepZOrder, kPoint.x - m_kPressLocal.x, kPoint.y - m_kPressLocal.y,
                                 m_pkDragObject->GetWidth(), m_pkDragObject->GetHeight());
}

void KvUI_OnMouseBase::OnDrop(int iButton, GPoint)
{
    if (iButton == 0)
        ReleaseDragObject();
}

void KvUI_OnMouseBase::OnMouseDown(int, GPoint) {}

void KvUI_OnMouseBase::OnMouseUp(int, GPoint) {}

void KvUI_OnMouseBase::OnMouseStateChange(int iState)
{
    if (m_pkOwner)
        KvUI_GFCManager::ShowBalloonHelp(iState, m_pkOwner);
}

void KvUI_OnMouseBase::OnDragObjectCreated(GCtrl*) {}

void KvUI_OnMouseBase::CreateDragObject(GCtrl** ppkOut)
{
    if (ppkOut)
        *ppkOut = nullptr;
}

void KvUI_OnMouseBase::SetMouseState(int32_t iState)
{
    if (iState == m_iMouseState)
        return;
    m_iMouseState = iState;
    // The state shows in the owner's paint (a cell's hover row, a pressed icon).
    if (m_pkOwner)
        m_pkOwner->NotePaintChange();
    OnMouseStateChange(iState);
}

void KvUI_OnMouseBase::SetDragObject(GCtrl* pkCtrl)
{
    ReplaceCounted(m_pkDragObject, pkCtrl);
}

void KvUI_OnMouseBase::ReleaseDragObject()
{
    if (!m_pkDragObject)
        return;
    GCtrl* pkDrag = m_pkDragObject;
    m_pkDragObject = nullptr;
    if (pkDrag == m_pkDropTarget)
        m_pkDropTarget = nullptr;
    KvUI_GFCManager::UnregisterControlByObject(pkDrag);
    pkDrag->Release();
}

void KvUI_OnMouseBase::SetBalloonHelp(GFormattedString* pkText)
{
    if (pkText && pkText->GetTextLength() == 0)
        pkText = nullptr;
    ReplaceCounted(m_pkBalloonText, pkText);
    if (m_pkOwner && m_iMouseState == 1)
        KvUI_GFCManager::RegisterBalloonHelp(m_pkOwner);
}

bool KvUI_OnMouseBase::ReleaseBalloon()
{
    // The part holds no balloon control of its own: the one balloon window is the UI manager's. What the
    // callers rely on is that a balloon shown for this control goes, and the next hover builds it anew.
    return m_pkOwner && KvUI_GFCManager::ClosePopupOf(m_pkOwner);
}

void KvUI_OnMouseBase::UpdateMouseState(GCtrl* pkCtrl, int iX, int iY)
{
    if (!pkCtrl)
        return;
    GCtrlManager* pkManager = ManagerOf(pkCtrl);
    int32_t iState = 0;
    if (pkManager && pkCtrl->GetLocalRect().Contains(iX, iY)) {
        const GPoint kPointer = pkManager->GetPointer();
        if (pkManager->GetControlAt(kPointer.x, kPointer.y) == pkCtrl)
            iState = IsCaptureHeld(pkCtrl) && m_aucPressed[0] ? 2 : 1;
    }
    if (iState == m_iMouseState)
        return;
    m_iMouseState = iState;
    OnMouseStateChange(iState);
    if (KvUI_TableCellCtrl* pkCell = KvUI_TableCtrl::FindOwningCell(pkCtrl)) {
        if (pkCell != pkCtrl)
            pkCell->SetMouseState(iState);
    }
    pkCtrl->Invalidate();
}

void KvUI_OnMouseBase::CancelPress(GCtrl* pkCtrl)
{
    ReleaseCapture(pkCtrl);
    ReleaseDragObject();
    for (int i = 0; i < BUTTON_COUNT; ++i)
        ClearButtonFlags(i);
}

bool KvUI_OnMouseBase::IsNearPressPoint(int iX, int iY) const
{
    return m_kPressPoint.x - NEAR_DISTANCE < iX && iX < m_kPressPoint.x + NEAR_DISTANCE &&
           m_kPressPoint.y - NEAR_DISTANCE < iY && iY < m_kPressPoint.y + NEAR_DISTANCE;
}

void KvUI_OnMouseBase::ClearDropTarget()
{
    GCtrl* pkTarget = m_pkDropTarget;
    m_pkDropTarget = nullptr;
    KvUI_Base* pkBase = KvUI_Base::Of(pkTarget);
    if (pkBase && pkBase->IsMouseEnable()) {
        pkBase->SetMouseState(0);
        pkTarget->Invalidate();
    }
}

void KvUI_OnMouseBase::TakeCapture(GCtrl* pkCtrl)
{
    if (GCtrlManager* pkManager = ManagerOf(pkCtrl))
        pkManager->SetCapture(pkCtrl, false);
    if (GCtrl* pkParent = pkCtrl->GetParentCtrl())
        pkParent->SetCapturedChild(pkCtrl, false);
}

void KvUI_OnMouseBase::ReleaseCapture(GCtrl* pkCtrl)
{
    if (!pkCtrl)
        return;
    if (GCtrlManager* pkManager = ManagerOf(pkCtrl))
        pkManager->ReleaseCapture();
    if (GCtrl* pkParent = pkCtrl->GetParentCtrl())
        pkParent->ReleaseCapturedChild();
}

bool KvUI_OnMouseBase::IsCaptureHeld(GCtrl* pkCtrl)
{
    GCtrlManager* pkManager = ManagerOf(pkCtrl);
    return pkManager && pkManager->GetCaptureCtrl() != nullptr;
}

void KvUI_OnMouseBase::ClearButtonFlags(int iButton)
{
    if (!ValidButton(iButton))
        return;
    m_aucPressed[iButton] = 0;
    m_aucDragging[iButton] = 0;
    m_aucDoubleClicked[iButton] = 0;
}
