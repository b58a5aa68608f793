#pragma once
// The icon slot: skill, item, partner and status slots, the shortcut bar's slots, every window's title icon
// and title-row buttons and the icon of a minimised window. It draws the three-layer look of its layer set,
// carries optional children (number badge, caption, small gauge), reports clicks, presses, releases,
// selections and drops as icon events (UI event type 3), selects itself in its window's selection groups and
// is dragged as a translucent framed copy of itself.

#include "Graphics/GraphicsLib/Gfc/src/KvUI_Base.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ClassRecord.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_IconLayerSet.h"

#include <gfc/GBitmap.h>
#include <gfc/GCtrl.h>

class KvUI_BitmapFontCtrl;
class KvUI_ImageCtrl;
class KvUI_IconEventData;
class KvUI_PointBarCtrl;

class KvUI_IconCtrl : public GCtrl, public KvUI_Base
{
public:
    KVUI_DECLARE_CLASS(KvUI_IconCtrl)
    KVUI_FORWARD_TO_KIT(GCtrl)
    static constexpr int32_t GCD_KIND = 3;
    static constexpr int LAYER_COUNT = KvUI_IconLayerSet::LAYER_COUNT;
    static constexpr int STATE_COUNT = KvUI_IconLayerSet::STATE_COUNT;
    static constexpr const char* SOURCE_FILE = "Graphics/GraphicsLib/Gfc/src/KvUI_IconCtrl";
    static constexpr int SELECT_ERROR_LINE = 1960;

    // The actions of an icon event.
    enum Action
    {
        ACTION_CLICK = 1,
        ACTION_DOUBLE_CLICK = 2,
        ACTION_DROP = 3,
        ACTION_PRESS = 4,
        ACTION_RELEASE = 5,
        ACTION_SELECTED = 6,
        ACTION_DRAG = 7 // never posted
    };

    KvUI_IconCtrl(int32_t iKind = 0, bool bFramed = false, int32_t iIndex = -1);
    KvUI_IconCtrl(const KvUI_IconCtrl& kOther);
    ~KvUI_IconCtrl() override;

    // ---- size and look
    const GSize* GetIconSize() const { return &m_kSize; }
    void SetIconSize(int32_t iWidth, int32_t iHeight)
    {
        m_kSize = GSize{iWidth, iHeight};
        NotePaintChange();
    }
    int32_t GetKind() const { return m_iKind; }
    bool IsFramed() const { return m_ucFramed != 0; }
    KvUI_IconLayerSet& GetLayerSet() { return m_kLayers; }
    const KvUI_IconLayerSet& GetLayerSet() const { return m_kLayers; }
    // Merges the three state blocks of the set into the icon's own.
    void ApplyLayerSet(const KvUI_IconLayerSet& kSet, bool bRedraw);
    GBitmap* GetFrameImage() const { return m_pkFrameImage; }
    void SetFrameImage(GBitmap* pkBitmap);

    // Shorthands on the layer set used by the window base: state 0 image, per-state offsets, frame colours.
    void SetLayerBitmap(int iLayer, GBitmap* pkBitmap);
    GBitmap* GetLayerBitmap(int iLayer) const { return m_kLayers.GetLayerImage(iLayer, 0); }
    void SetLayerOffset(int iLayer, int iState, GPoint kOffset);
    GPoint GetLayerOffset(int iLayer, int iState) const { return m_kLayers.GetLayer(iState, iLayer).kOffset; }
    void SetBaseColor(uint32_t uiArgb);
    uint32_t GetBaseColor() const { return m_kLayers.GetLayerColor(0, 0); }
    void SetFrameType(int32_t iType);
    void SetFrameMode(int32_t iMode)
    {
        m_iFrameMode = iMode;
        NotePaintChange();
    }

    // ---- children
    void SetNumber(int32_t iNumber);
    void SetText(const char16_t* pcText);
    void SetGaugeValue(float fValue);
    void SetGaugeMax(float fMaximum);
    KvUI_PointBarCtrl* GetGauge() const { return m_pkGauge; }
    KvUI_BitmapFontCtrl* GetNumberBadge() const { return m_pkNumberBadge; }
    KvUI_BitmapFontCtrl* GetCaption() const { return m_pkCaption; }
    void RemoveGauge();
    void RemoveNumberBadge();
    void RemoveCaption();
    KvUI_ImageCtrl* GetOverlayImage() const { return m_pkOverlayImage; }
    KvUI_ImageCtrl* GetHoverImage() const { return m_pkHoverImage; }
    KvUI_ImageCtrl* GetSelectionImage() const { return m_pkSelectionImage; }
    KvUI_ImageCtrl* GetMarkImage() const { return m_pkMarkImage; }
    KvUI_ImageCtrl* GetSecondOverlayImage() const { return m_pkSecondOverlayImage; }
    void RemoveOverlayImage() { RemoveImage(m_pkOverlayImage); }
    void RemoveHoverImage() { RemoveImage(m_pkHoverImage); }
    void RemoveSelectionImage() { RemoveImage(m_pkSelectionImage); }
    void RemoveMarkImage() { RemoveImage(m_pkMarkImage); }
    void RemoveSecondOverlayImage() { RemoveImage(m_pkSecondOverlayImage); }

    // ---- overlays
    void SetOverlayType(int32_t iType, bool bApply);
    void SetOverlay(int32_t iType, bool bRefresh) { SetOverlayType(iType, bRefresh); }
    int32_t GetOverlayType() const { return m_iOverlayType; }
    void SetOverlayValues(float fDuration, float fElapsed)
    {
        m_fOverlayDuration = fDuration;
        m_fOverlayElapsed = fElapsed;
    }
    float GetOverlayDuration() const { return m_fOverlayDuration; }
    float GetOverlayElapsed() const { return m_fOverlayElapsed; }
    void SetSecondOverlayValues(float fDuration, float fElapsed)
    {
        m_fSecondDuration = fDuration;
        m_fSecondElapsed = fElapsed;
    }
    float GetSecondDuration() const { return m_fSecondDuration; }
    float GetSecondElapsed() const { return m_fSecondElapsed; }
    void ApplyOverlay();
    void ApplySecondOverlay();
    void UpdateOverlay() { ApplyOverlay(); }
    void UpdateSecondOverlay() { ApplySecondOverlay(); }
    void SetMarkType(int32_t iType, bool bApply);
    int32_t GetMarkType() const { return m_iMarkType; }

    // ---- members
    int32_t GetLinkedWindow() const { return m_iLinkedWindow; }
    void SetLinkedWindow(int32_t iHandle) { m_iLinkedWindow = iHandle; }
    void SetWindowHandle(int32_t iHandle) { m_iLinkedWindow = iHandle; }
    void SetLinkedWindowHandle(int32_t iHandle) { m_iLinkedWindow = iHandle; }
    int32_t GetWindowHandle() const { return m_iLinkedWindow; }
    int32_t GetSelectGroup() const { return m_iSelectGroup; }
    void SetSelectGroup(int32_t iGroup) { m_iSelectGroup = iGroup; }
    bool IsHoverHighlight() const { return m_ucHoverHighlight != 0; }
    void SetHoverHighlight(bool bOn)
    {
        m_ucHoverHighlight = bOn ? 1 : 0;
        NotePaintChange();
    }
    bool IsPressShift() const { return m_ucPressShift != 0; }
    void SetPressShift(bool bOn)
    {
        m_ucPressShift = bOn ? 1 : 0;
        NotePaintChange();
    }
    bool IsSoundOn() const { return m_ucSoundOn != 0; }
    void SetSoundOn(bool bOn) { m_ucSoundOn = bOn ? 1 : 0; }
    bool IsClickSoundOn() const { return m_ucClickSoundOn != 0; }
    void SetClickSoundOn(bool bOn) { m_ucClickSoundOn = bOn ? 1 : 0; }
    int32_t GetTriStateValue() const { return m_iTriStateValue; }
    void SetTriStateValue(int32_t iValue) { m_iTriStateValue = iValue; }
    bool IsEmptyTriState() const { return m_iKind == 3 && m_iTriStateValue == 0; }
    // Set by the shortcut bar on its slot icons: a minimised window's icon dropped on one stays where it was.
    bool IsShortcutSlot() const { return m_ucShortcutSlot != 0; }
    void SetShortcutSlot(bool bOn) { m_ucShortcutSlot = bOn ? 1 : 0; }

    // Selects (or deselects) the icon in its window's selection group.
    void DoSelect(bool bSelect, bool bExclusive, int iNotify);
    // The update payload, flag by flag; a pending drag always ends.
    void ApplyIconEventData(const KvUI_IconEventData& kData);
    // Builds and posts one icon event; false when the code posts nothing.
    bool PostIconEvent(int iButton, int iCode, int iX, int iY);

    // ---- kit
    KVUI_MOUSE_INPUT(GCtrl)
    void OnPaint(GDrawContext& kContext, const GRect& kArea) override;
    void OnShowChanged(bool bShown) override;
    bool CalcPreferredSize(GSize& kOut, int iSizeKind) override;
    void LimitMove(int& iX, int& iY) override;
    void PrefetchPaintData() const override;

    // ---- mouse part
    void OnMouseStateChange(int iState) override;
    void OnClick(int iButton, GPoint kPoint) override;
    void OnDoubleClick(int iButton, GPoint kPoint) override;
    void OnMouseDown(int iButton, GPoint kPoint) override;
    void OnMouseUp(int iButton, GPoint kPoint) override;
    void OnDrag(int iButton, GPoint kPoint) override;
    void OnDrop(int iButton, GPoint kPoint) override;
    void CreateDragObject(GCtrl** ppkOut) override;
    void OnDragObjectCreated(GCtrl* pkDragObject) override;
    void OnSelectionChanged() override;

private:
    void ApplyKindLook(int32_t iIndex);
    // The children in their stacking order, each placed again after one is created.
    void RestackChildren();
    void AdoptChild(GCtrl* pkChild);
    void DropChild(GCtrl*& pkChild);
    GSize DrawingSize() const;
    // The image child in the slot, made when missing, its animations stopped.
    KvUI_ImageCtrl* PrepareImage(KvUI_ImageCtrl*& pkSlot);
    void RemoveImage(KvUI_ImageCtrl*& pkSlot);
    void PaintLayer(GDrawContext& kContext, int iLayer, GSize kDrawing, bool bShift);

    GSize m_kSize;
    KvUI_PointBarCtrl* m_pkGauge = nullptr;         // referenced
    KvUI_BitmapFontCtrl* m_pkNumberBadge = nullptr; // referenced
    KvUI_BitmapFontCtrl* m_pkCaption = nullptr;     // referenced
    // What painting reads beside the layers sits together before them.
    int32_t m_iKind;
    int32_t m_iLinkedWindow = 0;
    GBitmap* m_pkFrameImage = nullptr; // referenced
    uint8_t m_ucFramed;
    uint8_t m_ucPressShift = 0;
    KvUI_IconLayerSet m_kLayers;
    int32_t m_iOverlayType = 0;
    int32_t m_iMarkType = 0;
    KvUI_ImageCtrl* m_pkOverlayImage = nullptr;       // referenced
    KvUI_ImageCtrl* m_pkHoverImage = nullptr;         // referenced
    KvUI_ImageCtrl* m_pkSelectionImage = nullptr;     // referenced
    KvUI_ImageCtrl* m_pkMarkImage = nullptr;          // referenced
    KvUI_ImageCtrl* m_pkSecondOverlayImage = nullptr; // referenced
    float m_fOverlayDuration = -1.0f;
    float m_fOverlayElapsed = 0.0f;
    float m_fSecondDuration = -1.0f;
    float m_fSecondElapsed = 0.0f;
    int32_t m_iSelectGroup = 0;
    uint8_t m_ucHoverHighlight = 0;
    uint8_t m_ucSoundOn = 1;
    uint8_t m_ucClickSoundOn = 1;
    int32_t m_iTriStateValue = 0;
    int32_t m_iFrameMode = 0;
    uint8_t m_ucShortcutSlot = 0;
};
