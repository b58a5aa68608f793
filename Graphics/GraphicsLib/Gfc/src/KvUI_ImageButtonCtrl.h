#pragma once
// A push button whose face is up to three stacked image layers, each with its own tint, fill and image
// origin for the pointer states outside, over and over-and-held. Clicking, the check mode, the report and
// the sound are the push button's.

#include "Graphics/GraphicsLib/Gfc/src/KvUI_ButtonCtrl.h"

#include <gfc/GImageCtrl.h>

class KvUI_ImageButtonCtrl : public KvUI_ButtonCtrl
{
public:
    KVUI_DECLARE_CLASS(KvUI_ImageButtonCtrl)
    static constexpr int LAYER_COUNT = 3;
    static constexpr int STATE_COUNT = 3;

    KvUI_ImageButtonCtrl(int32_t iWidth = 0, int32_t iHeight = 0, int32_t iValue1 = 0, int32_t iValue2 = 0);
    KvUI_ImageButtonCtrl(const KvUI_ImageButtonCtrl& kOther);
    ~KvUI_ImageButtonCtrl() override;

    // Replaces the layer's image control; true.
    bool AddLayer(int iLayer, GBitmap* pkBitmap, int iX, int iY, int iWidth, int iHeight);
    bool SetLayerImage(int iLayer, GBitmap* pkBitmap, int iX, int iY, int iWidth, int iHeight)
    {
        return AddLayer(iLayer, pkBitmap, iX, iY, iWidth, iHeight);
    }
    GImageCtrl* GetLayer(int iLayer) const { return ValidLayer(iLayer) ? m_apkLayers[iLayer] : nullptr; }
    void SetLayerTint(int iLayer, int iState, uint32_t uiArgb);
    void SetLayerFill(int iLayer, int iState, uint32_t uiArgb);
    // The position of the wanted cell in the layer's bitmap.
    void SetLayerOrigin(int iLayer, int iState, int iX, int iY);
    void SetLayerImageOrigin(int iLayer, int iState, int iX, int iY) { SetLayerOrigin(iLayer, iState, iX, iY); }
    // A state colour fills the layer: the page buttons give it to a layer without a picture.
    void SetStateColor(int iLayer, int iState, uint32_t uiArgb) { SetLayerFill(iLayer, iState, uiArgb); }
    uint32_t GetLayerTint(int iLayer, int iState) const;
    uint32_t GetLayerFill(int iLayer, int iState) const;
    GPoint GetLayerOrigin(int iLayer, int iState) const;
    // At once, without the tables; false for an empty layer.
    bool ApplyLayerTint(int iLayer, uint32_t uiArgb);
    bool ApplyLayerFill(int iLayer, uint32_t uiArgb);
    bool ApplyLayerOrigin(int iLayer, int iX, int iY);

    void OnShowChanged(bool bShown) override;
    void OnMouseStateChange(int iState) override;

private:
    static bool ValidLayer(int iLayer) { return iLayer >= 0 && iLayer < LAYER_COUNT; }
    static bool Valid(int iLayer, int iState) { return ValidLayer(iLayer) && iState >= 0 && iState < STATE_COUNT; }

    GImageCtrl* m_apkLayers[LAYER_COUNT] = {}; // referenced
    uint32_t layerTint[LAYER_COUNT][STATE_COUNT];
    uint32_t layerFill[LAYER_COUNT][STATE_COUNT];
    GPoint layerOrigin[LAYER_COUNT][STATE_COUNT];
};
