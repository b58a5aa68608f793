/*
 * Draws a button from stacked image children whose tint, fill and image origin depend on the mouse
 * state. The Set methods only record values in tables indexed by layer and state;
 * OnMouseStateChange copies the column of the new state onto the children through the Apply
 * methods. A changed table entry is therefore not seen until the next state change, while a direct
 * Apply call shows at once but is overwritten by that change.
 */
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ImageButtonCtrl.h"

KVUI_IMPLEMENT_CLASS(KvUI_ImageButtonCtrl, KvUI_ButtonCtrl)

KvUI_ImageButtonCtrl::KvUI_ImageButtonCtrl(int32_t iWidth, int32_t iHeight, int32_t iValue1, int32_t iValue2)
    : KvUI_ButtonCtrl(iWidth, iHeight, iValue1 != 0 || iValue2 != 0, 0, 0, 3, GFC_Control_ImageButton_Style)
{
    // White tint, no fill and origin (0, 0) match what AddLayer gives a new child, so a layer
    // without settings of its own looks the same in each state.
    for (int i = 0; i < LAYER_COUNT; ++i) {
        for (int s = 0; s < STATE_COUNT; ++s) {
            layerTint[i][s] = 0xFFFFFFFFu;
            layerFill[i][s] = 0;
            layerOrigin[i][s] = GPoint{0, 0};
        }
    }
    m_iWidth = iWidth;
    m_iHeight = iHeight;
    SetCheckMode(false, true);
}

KvUI_ImageButtonCtrl::KvUI_ImageButtonCtrl(const KvUI_ImageButtonCtrl& kOther) : KvUI_ButtonCtrl(kOther)
{
    for (int i = 0; i < LAYER_COUNT; ++i) {
        m_apkLayers[i] = kOther.m_apkLayers[i];
        if (m_apkLayers[i])
            m_apkLayers[i]->AddRef();
        for (int s = 0; s < STATE_COUNT; ++s) {
            layerTint[i][s] = kOther.layerTint[i][s];
            layerFill[i][s] = kOther.layerFill[i][s];
            layerOrigin[i][s] = kOther.layerOrigin[i][s];
        }
    }
}

KvUI_ImageButtonCtrl::~KvUI_ImageButtonCtrl()
{
    for (GImageCtrl*& pkLayer : m_apkLayers) {
        if (pkLayer)
            pkLayer->Release();
        pkLayer = nullptr;
    }
}

// Puts a new image child in the slot, replacing an earlier one. The table entries belong to the
// slot, not the child, so a replacement takes them on at the next state change. A null bitmap
// still makes a layer, which can show a fill colour.
bool KvUI_ImageButtonCtrl::AddLayer(int iLayer, GBitmap* pkBitmap, int iX, int iY, int iWidth, int iHeight)
{
    if (!ValidLayer(iLayer))
        return false;
    if (m_apkLayers[iLayer]) {
        // The old child leaves the button before the slot's reference is released, so the button
        // does not go on listing a control this slot has let go.
        RemoveChild(m_apkLayers[iLayer]);
        m_apkLayers[iLayer]->Release();
    }
    GImageCtrl* pkImage = new GImageCtrl(0x1100, GRect(), 0, 0, 0, nullptr, 768);
    pkImage->SetCtrlFlags((pkImage->GetFlagWord1() & ~0x4000u) | 0x3000u, pkImage->GetFlagWord2());
    if (pkBitmap)
        pkImage->SetBitmap(pkBitmap);
    AddChild(pkImage);
    pkImage->SetPlacement(kGPlaceKeepZOrder, iX, iY, iWidth, iHeight);
    pkImage->Properties().SetColor(GFC_Control_Image_Color_Inner, 0);
    pkImage->Properties().SetCombine(GFC_Control_Image_Combine_Inner, GColorCombine{22, 0});
    pkImage->Properties().SetColor(GFC_Control_Image_Color_Bitmap_Default, 0xFFFFFFFFu);
    pkImage->Properties().SetCombine(GFC_Control_Image_Combine_Bitmap_Default_Dest, GColorCombine{22, 0});
    pkImage->Properties().SetCombine(GFC_Control_Image_Combine_Bitmap_Default_Factor, GColorCombine{8, 8});
    // Stored without an AddRef: the slot keeps the reference from creation, which the destructor
    // or the next AddLayer on this slot releases.
    m_apkLayers[iLayer] = pkImage;
    return true;
}

void KvUI_ImageButtonCtrl::SetLayerTint(int iLayer, int iState, uint32_t uiArgb)
{
    if (Valid(iLayer, iState))
        layerTint[iLayer][iState] = uiArgb;
}

void KvUI_ImageButtonCtrl::SetLayerFill(int iLayer, int iState, uint32_t uiArgb)
{
    if (Valid(iLayer, iState))
        layerFill[iLayer][iState] = uiArgb;
}

// Takes the position of the wanted cell in the image and stores it negated, since the image has to
// shift the other way: cell (24, 12) is kept as (-24, -12).
void KvUI_ImageButtonCtrl::SetLayerOrigin(int iLayer, int iState, int iX, int iY)
{
    if (Valid(iLayer, iState))
        layerOrigin[iLayer][iState] = GPoint{-iX, -iY};
}

uint32_t KvUI_ImageButtonCtrl::GetLayerTint(int iLayer, int iState) const
{
    return Valid(iLayer, iState) ? layerTint[iLayer][iState] : 0;
}

uint32_t KvUI_ImageButtonCtrl::GetLayerFill(int iLayer, int iState) const
{
    return Valid(iLayer, iState) ? layerFill[iLayer][iState] : 0;
}

// Returns the stored, negated value. It suits ApplyLayerOrigin as it is, but passing it back to
// SetLayerOrigin would flip the sign.
GPoint KvUI_ImageButtonCtrl::GetLayerOrigin(int iLayer, int iState) const
{
    return Valid(iLayer, iState) ? layerOrigin[iLayer][iState] : GPoint();
}

bool KvUI_ImageButtonCtrl::ApplyLayerTint(int iLayer, uint32_t uiArgb)
{
    GImageCtrl* pkLayer = GetLayer(iLayer);
    if (!pkLayer)
        return false;
    pkLayer->Properties().SetColor(GFC_Control_Image_Color_Bitmap_Default, uiArgb);
    pkLayer->Invalidate();
    return true;
}

bool KvUI_ImageButtonCtrl::ApplyLayerFill(int iLayer, uint32_t uiArgb)
{
    GImageCtrl* pkLayer = GetLayer(iLayer);
    if (!pkLayer)
        return false;
    pkLayer->Properties().SetColor(GFC_Control_Image_Color_Inner, uiArgb);
    pkLayer->Invalidate();
    return true;
}

bool KvUI_ImageButtonCtrl::ApplyLayerOrigin(int iLayer, int iX, int iY)
{
    GImageCtrl* pkLayer = GetLayer(iLayer);
    if (!pkLayer)
        return false;
    pkLayer->SetImageOrigin(GPoint{iX, iY});
    return true;
}

void KvUI_ImageButtonCtrl::OnMouseStateChange(int iState)
{
    // A state outside the tables leaves the layers as they are but is still passed to the base
    // class.
    if (iState >= 0 && iState < STATE_COUNT) {
        for (int i = 0; i < LAYER_COUNT; ++i) {
            if (!m_apkLayers[i])
                continue;
            ApplyLayerTint(i, layerTint[i][iState]);
            ApplyLayerFill(i, layerFill[i][iState]);
            ApplyLayerOrigin(i, layerOrigin[i][iState].x, layerOrigin[i][iState].y);
        }
    }
    KvUI_ButtonCtrl::OnMouseStateChange(iState);
}

void KvUI_ImageButtonCtrl::OnShowChanged(bool bShown)
{
    // Unless the button is held down, showing or hiding it puts the layers back to state 0, so a
    // button hidden under the pointer does not come back with its pointer-over look. The qualified
    // call asks GButtonCtrl directly, past any override.
    if (!GButtonCtrl::IsPressed())
        OnMouseStateChange(0);
    KvUI_ButtonCtrl::OnShowChanged(bShown);
}
