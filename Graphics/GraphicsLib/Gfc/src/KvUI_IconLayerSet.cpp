#include "Graphics/GraphicsLib/Gfc/src/KvUI_IconLayerSet.h"

KvUI_IconLayerSet& KvUI_IconLayerSet::operator=(const KvUI_IconLayerSet& kOther)
{
    if (this == &kOther)
        return *this;
    for (int s = 0; s < STATE_COUNT; ++s) {
        for (int l = 0; l < LAYER_COUNT; ++l) {
            Layer& kLayer = m_aakLayers[s][l];
            const Layer& kSource = kOther.m_aakLayers[s][l];
            if (kSource.pkBitmap)
                kSource.pkBitmap->AddRef();
            if (kLayer.pkBitmap)
                kLayer.pkBitmap->Release();
            kLayer = kSource;
        }
    }
    m_iFrameType = kOther.m_iFrameType;
    for (int i = 0; i < 5; ++i)
        m_aiInnerFrame[i] = kOther.m_aiInnerFrame[i];
    return *this;
}

void KvUI_IconLayerSet::Reset()
{
    for (auto& akState : m_aakLayers) {
        for (Layer& kLayer : akState) {
            if (kLayer.pkBitmap)
                kLayer.pkBitmap->Release();
            kLayer = Layer();
        }
    }
    m_iFrameType = 0;
    for (int32_t& iValue : m_aiInnerFrame)
        iValue = 0;
}

void KvUI_IconLayerSet::SetLayerBitmap(int iLayer, GBitmap* pkBitmap)
{
    if (iLayer < 0 || iLayer >= LAYER_COUNT)
        return;
    for (auto& akState : m_aakLayers) {
        Layer& kLayer = akState[iLayer];
        if (pkBitmap)
            pkBitmap->AddRef();
        if (kLayer.pkBitmap)
            kLayer.pkBitmap->Release();
        kLayer.pkBitmap = pkBitmap;
        kLayer.uiFlags = pkBitmap ? (kLayer.uiFlags | LAYER_BITMAP) : (kLayer.uiFlags & ~LAYER_BITMAP);
    }
}

void KvUI_IconLayerSet::SetLayerColor(int iLayer, uint32_t uiArgb)
{
    if (iLayer < 0 || iLayer >= LAYER_COUNT)
        return;
    for (auto& akState : m_aakLayers) {
        akState[iLayer].uiColor = uiArgb;
        akState[iLayer].uiFlags |= LAYER_COLOR;
    }
}

void KvUI_IconLayerSet::SetBaseColor(uint32_t uiArgb, bool bReset)
{
    if (bReset)
        Reset();
    SetLayerColor(0, uiArgb);
}

void KvUI_IconLayerSet::SetEmptySlotLook()
{
    Reset();
    SetLayerColor(0, 0x1A9EC0E3u);
    m_iFrameType = 1;
}

void KvUI_IconLayerSet::SetInnerFrame(const int32_t (&aiFrame)[5])
{
    for (int i = 0; i < 5; ++i)
        m_aiInnerFrame[i] = aiFrame[i];
}
