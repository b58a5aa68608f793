#include "Graphics/GraphicsLib/Gfc/src/KvUI_ZPosCtrl.h"

KVUI_IMPLEMENT_CLASS(KvUI_ZPosCtrl, GCtrl)

// Hidden and never hit, so the markers neither draw nor take input.
KvUI_ZPosCtrl::KvUI_ZPosCtrl(int32_t iLayer)
    : GCtrl(0x1100, GRect(), static_cast<uint32_t>(GFC_CF_NOTVISIBLE) | GFC_CF_HITTEST_NOHIT, 0, 0), m_iLayer(iLayer)
{
}

KvUI_ZPosCtrl::KvUI_ZPosCtrl(const KvUI_ZPosCtrl& kOther) : GCtrl(kOther), m_iLayer(kOther.m_iLayer) {}
