#include "Graphics/GraphicsLib/Gfc/src/KvUI_IconCtrl.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_TableCtrl.h"

KVUI_IMPLEMENT_CLASS(KvUI_IconCtrl, GCtrl)

KvUI_IconCtrl::KvUI_IconCtrl(int32_t iKind, uint32_t uiFlags, int32_t iIndex)
    : GCtrl(0x1100, GRect(), 0, 0, 0), KvUI_Base(GCD::KIND_WINDOW_PART), m_iKind(iKind), m_uiFlags(uiFlags),
      m_iIndex(iIndex)
{
    Selectable().SetOwner(this);
}

KvUI_IconCtrl::KvUI_IconCtrl(const KvUI_IconCtrl& kOther)
    : GCtrl(kOther), KvUI_Base(kOther), m_iKind(kOther.m_iKind), m_uiFlags(kOther.m_uiFlags), m_iIndex(kOther.m_iIndex),
      m_uiBaseColor(kOther.m_uiBaseColor), m_iFrameType(kOther.m_iFrameType), m_iFrameMode(kOther.m_iFrameMode), m_ucClickEnable(kOther.m_ucClickEnable),
      m_ucDragEnable(kOther.m_ucDragEnable), m_iWindowHandle(kOther.m_iWindowHandle)
{
    Selectable().SetOwner(this);
    for (int i = 0; i < LAYER_COUNT; ++i) {
        SetLayerBitmap(i, kOther.m_apkLayers[i]);
        for (int j = 0; j < STATE_COUNT; ++j)
            m_akOffsets[i][j] = kOther.m_akOffsets[i][j];
    }
    SetBalloonHelp(kOther.m_pkBalloonHelp);
}

KvUI_IconCtrl::~KvUI_IconCtrl()
{
    for (int i = 0; i < LAYER_COUNT; ++i)
        SetLayerBitmap(i, nullptr);
    SetBalloonHelp(nullptr);
}

void KvUI_IconCtrl::SetLayerBitmap(int iLayer, GBitmap* pkBitmap)
{
    if (iLayer < 0 || iLayer >= LAYER_COUNT)
        return;
    if (pkBitmap)
        pkBitmap->AddRef();
    if (m_apkLayers[iLayer])
        m_apkLayers[iLayer]->Release();
    m_apkLayers[iLayer] = pkBitmap;
    Invalidate();
}

GBitmap* KvUI_IconCtrl::GetLayerBitmap(int iLayer) const
{
    return iLayer >= 0 && iLayer < LAYER_COUNT ? m_apkLayers[iLayer] : nullptr;
}

void KvUI_IconCtrl::SetLayerOffset(int iLayer, int iState, GPoint kOffset)
{
    if (iLayer < 0 || iLayer >= LAYER_COUNT || iState < 0 || iState >= STATE_COUNT)
        return;
    m_akOffsets[iLayer][iState] = kOffset;
    Invalidate();
}

GPoint KvUI_IconCtrl::GetLayerOffset(int iLayer, int iState) const
{
    if (iLayer < 0 || iLayer >= LAYER_COUNT || iState < 0 || iState >= STATE_COUNT)
        return {};
    return m_akOffsets[iLayer][iState];
}

void KvUI_IconCtrl::SetBalloonHelp(GObject* pkText)
{
    if (pkText)
        pkText->AddRef();
    if (m_pkBalloonHelp)
        m_pkBalloonHelp->Release();
    m_pkBalloonHelp = pkText;
}

bool KvUI_IconCtrl::HandleInput(GInputMessage& kInput)
{
    const int iButton = kInput.button;
    const bool bButtonOk = iButton >= 0 && iButton < 3;
    if (Selectable().IsActive())
        KvUI_TableCtrl::OnCellPartMouseMessage(this, kInput);
    if (kInput.id == GFC_Input_Mouse_Message_OnEnter || kInput.id == GFC_Input_Mouse_Message_OnLeave) {
        m_iIconState = kInput.id == GFC_Input_Mouse_Message_OnEnter ? 1 : 0;
        Invalidate();
        return false;
    }
    if (kInput.id == GFC_Input_Mouse_Message_OnDown && bButtonOk) {
        m_aucPressed[iButton] = 1;
        m_iIconState = 2;
        Invalidate();
        return true;
    }
    if (kInput.id == GFC_Input_Mouse_Message_OnUp && bButtonOk) {
        const bool bPressed = m_aucPressed[iButton] != 0;
        m_aucPressed[iButton] = 0;
        m_iIconState = GetLocalRect().Contains(kInput.x, kInput.y) ? 1 : 0;
        Invalidate();
        if (bPressed && m_ucClickEnable && GetLocalRect().Contains(kInput.x, kInput.y)) {
            KvUI_IconNotifyEvent* pkEvent = new KvUI_IconNotifyEvent();
            pkEvent->m_iButton = iButton;
            pkEvent->m_iAction = KvUI_IconNotifyEvent::ACTION_CLICK;
            pkEvent->m_kGCD = GetGCD();
            const GPoint kOrigin = GetScreenOrigin();
            pkEvent->m_iMouseX = kOrigin.x + kInput.x;
            pkEvent->m_iMouseY = kOrigin.y + kInput.y;
            KvUI_GFCManager::PostEventMessage(pkEvent, false);
        }
        if (bPressed && GetLocalRect().Contains(kInput.x, kInput.y) && Selectable().IsActive())
            KvUI_TableCtrl::SendCellClick(this, iButton);
        return bPressed;
    }
    return false;
}

void KvUI_IconCtrl::OnPaint(GDrawContext& kContext, const GRect& kArea)
{
    const int iState = m_iIconState >= 0 && m_iIconState < STATE_COUNT ? m_iIconState : 0;
    if (m_uiBaseColor >> 24) {
        kContext.PushEffect(GFx_Fill);
        kContext.GetFillFx().color = m_uiBaseColor;
        kContext.FillRect(GetLocalRect());
        kContext.PopEffect(GFx_Fill);
    }
    for (int i = 0; i < LAYER_COUNT; ++i) {
        GBitmap* pkBitmap = m_apkLayers[i];
        if (!pkBitmap)
            continue;
        const GPoint kOffset = m_akOffsets[i][iState];
        const GRect kSource = GRectFromSize(kOffset.x, kOffset.y, GetWidth(), GetHeight());
        kContext.Blit(0, 0, pkBitmap, kGBlitPlain, &kSource);
    }
    GCtrl::OnPaint(kContext, kArea);
}

bool KvUI_IconCtrl::CalcPreferredSize(GSize& kOut, int iSizeKind)
{
    if (iSizeKind != 1 && iSizeKind != 2)
        return GCtrl::CalcPreferredSize(kOut, iSizeKind);
    // Buttons of the title row are 12 pixels square; icons 37.
    kOut = m_iKind == 4 ? GSize{12, 12} : GSize{37, 37};
    return true;
}
