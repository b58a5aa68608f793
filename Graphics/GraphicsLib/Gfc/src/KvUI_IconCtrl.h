#pragma once
// The icon control as the window base uses it: the title-row buttons, the title icon and the minimised icon.
// It shows the picture of layer 1 of its layer set at the offset of its current icon state and reports a
// left click as an icon notification (event type 3) with its address; inside a table it tells the table of
// its mouse messages and clicks. The rest of the icon control (layer
// looks, gauges, badges, overlays, dragging) joins it with the client's controls.

#include "Graphics/GraphicsLib/Gfc/src/KvUI_Base.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ClassRecord.h"

#include <gfc/GBitmap.h>
#include <gfc/GCtrl.h>

class KvUI_IconCtrl : public GCtrl, public KvUI_Base
{
public:
    KVUI_DECLARE_CLASS(KvUI_IconCtrl)
    KVUI_FORWARD_TO_KIT(GCtrl)
    static constexpr int LAYER_COUNT = 3;
    static constexpr int STATE_COUNT = 3;

    KvUI_IconCtrl(int32_t iKind = 0, uint32_t uiFlags = 0, int32_t iIndex = -1);
    KvUI_IconCtrl(const KvUI_IconCtrl& kOther);
    ~KvUI_IconCtrl() override;

    void SetLayerBitmap(int iLayer, GBitmap* pkBitmap);
    GBitmap* GetLayerBitmap(int iLayer) const;
    // Where the layer's picture starts in its bitmap for each icon state.
    void SetLayerOffset(int iLayer, int iState, GPoint kOffset);
    GPoint GetLayerOffset(int iLayer, int iState) const;
    // The colour of layer 0, under the pictures (0: none).
    void SetBaseColor(uint32_t uiArgb)
    {
        m_uiBaseColor = uiArgb;
        Invalidate();
    }
    uint32_t GetBaseColor() const { return m_uiBaseColor; }
    void SetFrameType(int32_t iType) { m_iFrameType = iType; }
    int32_t GetFrameType() const { return m_iFrameType; }
    void SetFrameMode(int32_t iMode) { m_iFrameMode = iMode; }
    void SetClickEnable(uint8_t ucOn) { m_ucClickEnable = ucOn; }
    bool IsClickEnable() const { return m_ucClickEnable != 0; }
    void SetDragEnable(uint8_t ucOn) { m_ucDragEnable = ucOn; }
    bool IsDragEnable() const { return m_ucDragEnable != 0; }
    // The window a minimised icon stands for.
    void SetWindowHandle(int32_t iHandle) { m_iWindowHandle = iHandle; }
    int32_t GetWindowHandle() const { return m_iWindowHandle; }
    void SetBalloonHelp(GObject* pkText);
    GObject* GetBalloonHelp() const { return m_pkBalloonHelp; }
    int32_t GetIconState() const { return m_iIconState; }

    bool HandleInput(GInputMessage& kInput) override;
    void OnPaint(GDrawContext& kContext, const GRect& kArea) override;
    bool CalcPreferredSize(GSize& kOut, int iSizeKind) override;

private:
    int32_t m_iKind;
    uint32_t m_uiFlags;
    int32_t m_iIndex;
    GBitmap* m_apkLayers[LAYER_COUNT] = {}; // referenced
    GPoint m_akOffsets[LAYER_COUNT][STATE_COUNT] = {};
    uint32_t m_uiBaseColor = 0;
    int32_t m_iFrameType = 0;
    int32_t m_iFrameMode = 0;
    uint8_t m_ucClickEnable = 0;
    uint8_t m_ucDragEnable = 0;
    uint8_t m_aucPressed[3] = {};
    int32_t m_iWindowHandle = 0;
    int32_t m_iIconState = 0;
    GObject* m_pkBalloonHelp = nullptr; // referenced
};
