#include "Graphics/GraphicsLib/Gfc/src/KvUI_WindowCtrl.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"

#include "engine/system/NiLog.h"

KVUI_IMPLEMENT_CLASS(KvUI_WindowCtrl, GWindowCtrl)

namespace {

int32_t OpeningSoundOf(int32_t iKind)
{
    switch (iKind) {
    case 1: return 1009;
    case 2: return 1006;
    case 3: return 1007;
    case 4: return 1008;
    case 5: return 1020;
    default: return -1;
    }
}

} // namespace

KvUI_WindowCtrl::KvUI_WindowCtrl(uint8_t ucMovable, uint8_t ucResizable, uint8_t, uint8_t, int32_t, uint8_t ucSoundEnabled,
                                 int32_t iOpenSoundKind, uint8_t ucActivatable, uint32_t uiWindowFlags1,
                                 uint32_t uiWindowFlags2)
    : m_ucActivatable(ucActivatable), m_ucSoundEnabled(ucSoundEnabled), m_iOpenSoundKind(iOpenSoundKind)
{
    uint32_t uiFlags1 = uiWindowFlags1;
    if (!ucMovable)
        uiFlags1 |= kGWindowMovableBits;
    if (ucResizable)
        uiFlags1 |= kGWindowSizableBits;
    SetWindowFlags(uiFlags1, uiWindowFlags2);
}

KvUI_WindowCtrl::KvUI_WindowCtrl(const KvUI_WindowCtrl& kOther)
    : GWindowCtrl(kOther), m_ucActivatable(kOther.m_ucActivatable), m_ucSoundEnabled(kOther.m_ucSoundEnabled),
      m_iOpenSoundKind(kOther.m_iOpenSoundKind)
{
}

KvUI_WindowCtrl::~KvUI_WindowCtrl()
{
    SetMinimizedIcon(nullptr);
}

bool KvUI_WindowCtrl::MoveTo(int iX, int iY)
{
    if (IsParked()) {
        m_iRememberedX = iX;
        m_iRememberedY = iY;
        return true;
    }
    return SetPlacement(kGPlaceKeepSize | kGPlaceKeepZOrder, iX, iY, 0, 0);
}

void KvUI_WindowCtrl::SetBackgroundColor(uint32_t uiArgb)
{
    m_uiBackgroundColor = uiArgb;
    Invalidate();
}

void KvUI_WindowCtrl::BuildContents(int) {}

// Minimising and maximising need the window's icon and frame parts.
bool KvUI_WindowCtrl::Minimize(const WindowStateParam*)
{
    NiLogMessage(0, "KvUI_WindowCtrl::Minimize> window %d cannot be minimised: no minimised icon\n", m_iHandle);
    return false;
}

bool KvUI_WindowCtrl::Maximize(const WindowMaximizeParam*)
{
    NiLogMessage(0, "KvUI_WindowCtrl::Maximize> window %d cannot be maximised here\n", m_iHandle);
    return false;
}

bool KvUI_WindowCtrl::IsHeldHidden(const WindowRestoreParam* pkParam) const
{
    if (pkParam && pkParam->m_ucShowInHideMode)
        return false;
    return (KvUI_GFCManager::IsAllWindowsHidden() && m_ucHideGroup == 0 && !m_ucExemptFromHideA) ||
           (KvUI_GFCManager::IsGroupWindowsHidden() && m_ucHideGroup == 1 && !m_ucExemptFromHideB);
}

bool KvUI_WindowCtrl::OnRestore(const void*, const WindowRestoreParam* pkParam)
{
    const WindowRestoreOption kDefault;
    const WindowRestoreOption* pkOption = pkParam ? &pkParam->m_kOption : &kDefault;
    const int32_t iOld = m_iState;
    if (iOld == STATE_NORMAL) {
        KvUI_GFCManager::BringToFront(this, pkOption);
        return true;
    }
    if (IsParked()) {
        m_iState = STATE_NORMAL;
        SetPlacement(kGPlaceKeepSize | kGPlaceKeepZOrder, m_iRememberedX, m_iRememberedY, 0, 0);
        m_iParkedState = 0;
    }
    m_iState = STATE_NORMAL;
    const bool bHeld = IsHeldHidden(pkParam);
    if (!bHeld)
        m_iRequestedState = STATE_NORMAL;
    if (bHeld) {
        KvUI_GFCManager::HideControl(m_ucHideGroup ? KvUI_GFCManager::HIDE_SET_B : KvUI_GFCManager::HIDE_SET_A,
                                     m_iHandle, true);
        Show(false);
    } else {
        Show(true);
        m_ucShown = 1;
    }
    if (!pkParam || pkParam->m_ucOpeningEffects) {
        const int32_t iSound = iOld == STATE_MINIMIZED ? 1004 : OpeningSoundOf(m_iOpenSoundKind);
        if (iSound != -1)
            KvUI_GFCManager::RequestSound(iSound, this);
    }
    if (m_ucOpensModal) {
        KvUI_GFCManager::SetModalWindow(true, this);
        KvUI_GFCManager::MoveToLayerFront(this);
    } else if (KvUI_GFCManager::IsModalWindowActive() && !m_ucExemptFromModal) {
        m_ucModal = 0;
        SetInputEnabled(false, true, m_ucDimWhenBlocked == 1 ? 0x33000000u : 0u);
        KvUI_GFCManager::MoveToLayerBack(this);
    }
    if (!bHeld && !(KvUI_GFCManager::IsModalWindowActive() && !m_ucOpensModal && !m_ucExemptFromModal))
        KvUI_GFCManager::BringToFront(this, pkOption);
    PostStateEvent(m_iState, iOld);
    return true;
}

bool KvUI_WindowCtrl::Close(const WindowStateParam* pkParam)
{
    if (m_iState == STATE_CLOSED)
        return true;
    const int32_t iOld = m_iState;
    if (m_pkMinimizedIcon)
        m_pkMinimizedIcon->Show(false);
    if (!IsParked()) {
        m_iRememberedX = GetRect().left;
        m_iRememberedY = GetRect().top;
        m_iParkedState = iOld;
        SetPlacement(kGPlaceKeepSize | kGPlaceKeepZOrder, PARK_POSITION, PARK_POSITION, 0, 0);
    }
    m_iState = STATE_CLOSED;
    if (!IsHeldHidden())
        m_iRequestedState = STATE_CLOSED;
    Show(false);
    if (!pkParam || pkParam->m_ucPlaySound)
        KvUI_GFCManager::RequestSound(1010, this);
    if (m_ucModal || m_ucOpensModal)
        KvUI_GFCManager::SetModalWindow(false, this);
    KvUI_GFCManager::RestoreHiddenControl(KvUI_GFCManager::HIDE_SET_A, m_iHandle, false);
    KvUI_GFCManager::RestoreHiddenControl(KvUI_GFCManager::HIDE_SET_B, m_iHandle, false);
    if (KvUI_GFCManager::GetActiveWindow() == this)
        KvUI_GFCManager::SetActiveWindow(nullptr, false);
    PostStateEvent(m_iState, iOld);
    return true;
}

void KvUI_WindowCtrl::NotifyTables(bool) {}

void KvUI_WindowCtrl::SetInputDisabled(bool bDisabled)
{
    KvUI_GFCManager::SetInputDisabledFlag(bDisabled);
    const uint32_t uiWord = GetFlagWord1();
    SetCtrlFlags(bDisabled ? (uiWord | GFC_CF_NOINPUT) : (uiWord & ~GFC_CF_NOINPUT), GetFlagWord2());
}

GCtrl* KvUI_WindowCtrl::GetControlByGCD(const GCD& kGCD)
{
    if (kGCD.m_iKind == GCD::KIND_MINIMIZED_ICON)
        return m_pkMinimizedIcon;
    return nullptr;
}

GPoint KvUI_WindowCtrl::GetPosition(bool) const
{
    if (IsParked())
        return {m_iRememberedX, m_iRememberedY};
    return {GetRect().left, GetRect().top};
}

bool KvUI_WindowCtrl::SetPosition(const GPoint& kPoint, bool bKeep)
{
    if (IsParked()) {
        m_iRememberedX = kPoint.x;
        m_iRememberedY = kPoint.y;
        return true;
    }
    if (m_iState == STATE_MAXIMIZED && bKeep)
        return true;
    return MoveToPoint(kPoint);
}

GSize KvUI_WindowCtrl::GetSize(bool) const
{
    return {GetWidth(), GetHeight()};
}

bool KvUI_WindowCtrl::SetSize(int iWidth, int iHeight, bool bKeep)
{
    if (m_iState == STATE_MAXIMIZED && bKeep)
        return true;
    return SetPlacement(kGPlaceKeepPosition | kGPlaceKeepZOrder, 0, 0, iWidth, iHeight);
}

bool KvUI_WindowCtrl::IsMovable(bool) const
{
    return (GetWindowFlags1() & kGWindowMovableBits) == 0;
}

bool KvUI_WindowCtrl::IsResizable(bool) const
{
    return (GetWindowFlags1() & kGWindowSizableBits) != 0;
}

void KvUI_WindowCtrl::SetState(int32_t iState, bool bApply, bool)
{
    if (!bApply) {
        m_iState = iState;
        if (!IsHeldHidden())
            m_iRequestedState = iState;
        return;
    }
    switch (iState) {
    case STATE_NORMAL: OnRestore(nullptr, nullptr); break;
    case STATE_MINIMIZED: Minimize(nullptr); break;
    case STATE_MAXIMIZED: Maximize(nullptr); break;
    case STATE_CLOSED: Close(nullptr); break;
    default: break;
    }
}

void KvUI_WindowCtrl::SetShown(bool bShown, bool bApply)
{
    m_ucShown = bShown ? 1 : 0;
    if (!bApply)
        return;
    // Re-applies the requested state silently: a window shown again comes back as it was asked to be.
    m_ucReapplyingState = 1;
    const bool bVisible = bShown && !IsParked() && m_iRequestedState != STATE_CLOSED;
    Show(bVisible);
    if (m_pkMinimizedIcon)
        m_pkMinimizedIcon->Show(bShown && m_iState == STATE_MINIMIZED);
    m_ucReapplyingState = 0;
}

void KvUI_WindowCtrl::SetInputEnabled(bool bEnabled, bool bApply, uint32_t)
{
    m_ucInputEnabled = bEnabled ? 1 : 0;
    if (!bApply)
        return;
    const uint32_t uiWord = GetFlagWord1();
    SetCtrlFlags(bEnabled ? (uiWord & ~GFC_CF_NOINPUT) : (uiWord | GFC_CF_NOINPUT), GetFlagWord2());
}

bool KvUI_WindowCtrl::RaiseInLayer()
{
    if (m_iState == STATE_CLOSED)
        return false;
    GCtrl* pkTarget = m_iState == STATE_MINIMIZED && m_pkMinimizedIcon ? m_pkMinimizedIcon : this;
    return KvUI_GFCManager::BringToFront(pkTarget, nullptr);
}

int32_t KvUI_WindowCtrl::GetStackingDepth() const
{
    if (m_iState == STATE_CLOSED)
        return -1;
    GCtrl* pkTarget = m_iState == STATE_MINIMIZED && m_pkMinimizedIcon ? m_pkMinimizedIcon
                                                                       : const_cast<KvUI_WindowCtrl*>(this);
    int32_t iDepth = -1;
    KvUI_GFCManager::FindZLayer(pkTarget, nullptr, &iDepth);
    return iDepth;
}

bool KvUI_WindowCtrl::CalcPositionOverOwner(GPoint* pkOut) const
{
    if (!pkOut)
        return false;
    int iScreenWidth = 0;
    int iScreenHeight = 0;
    KvUI_GFCManager::GetScreenSize(iScreenWidth, iScreenHeight);
    KvUI_WindowCtrl* pkOwner = KvUI_GFCManager::GetWindowCtrl(m_iOwnerHandle);
    if (!pkOwner) {
        *pkOut = {(iScreenWidth - GetWidth()) / 2, (iScreenHeight - GetHeight()) / 2};
        return true;
    }
    const GPoint kOwner = pkOwner->GetPosition(true);
    int iX = kOwner.x + pkOwner->GetWidth() / 2 - GetWidth() / 2;
    int iY = kOwner.y + pkOwner->GetHeight() / 2 - GetHeight() / 2;
    iX = iX < 0 ? 0 : iX;
    iY = iY < 0 ? 0 : iY;
    if (iX + GetWidth() > iScreenWidth)
        iX = iScreenWidth - GetWidth();
    if (iY + GetHeight() > iScreenHeight)
        iY = iScreenHeight - GetHeight();
    *pkOut = {iX, iY};
    return true;
}

void KvUI_WindowCtrl::SetMinimizedIcon(GCtrl* pkIcon)
{
    if (pkIcon)
        pkIcon->AddRef();
    if (m_pkMinimizedIcon)
        m_pkMinimizedIcon->Release();
    m_pkMinimizedIcon = pkIcon;
}

void KvUI_WindowCtrl::DropMinimizedIcon()
{
    if (!m_pkMinimizedIcon)
        return;
    KvUI_GFCManager::UnregisterControlByObject(m_pkMinimizedIcon);
    SetMinimizedIcon(nullptr);
}

void KvUI_WindowCtrl::PostStateEvent(int32_t iNewState, int32_t iOldState)
{
    if (!m_ucStateEvents || iNewState == iOldState)
        return;
    KvUI_WindowStateEvent* pkEvent = new KvUI_WindowStateEvent(m_iHandle, KvUI_WindowStateEvent::SUB_STATE_CHANGED);
    pkEvent->m_aiValues[5] = iNewState;
    pkEvent->m_aiValues[6] = iOldState;
    KvUI_GFCManager::PostEventMessage(pkEvent, false);
}

void KvUI_WindowCtrl::OnPaint(GDrawContext& kContext, const GRect& kArea)
{
    if (m_uiBackgroundColor >> 24) {
        kContext.PushEffect(GFx_Fill);
        kContext.GetFillFx().color = m_uiBackgroundColor;
        kContext.FillRect(GetLocalRect());
        kContext.PopEffect(GFx_Fill);
    }
    GWindowCtrl::OnPaint(kContext, kArea);
}

bool KvUI_WindowCtrl::HandleMessage(const GMessage& kMessage)
{
    return GWindowCtrl::HandleMessage(kMessage);
}
