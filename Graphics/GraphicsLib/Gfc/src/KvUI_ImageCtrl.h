#pragma once
// The client's picture control on the kit's image control, with three animations the animation manager
// drives: frames of a bitmap list, a colour pulse of the inner and bitmap colours, and a clock-hand shade
// (a paint value from 0 to 1). A finished animation tells the parent control. Each animation has one owner:
// a copy of an image control starts without any.

#include "Graphics/GraphicsLib/Gfc/src/KvUI_Base.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ClassRecord.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ColorKeyTrack.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_UIEvent.h"

#include <gfc/GImageCtrl.h>

#include <vector>

struct IDirect3DTexture9;

// Frame indexes held from key to key (no interpolation).
class KvUI_FrameKeyTrack : public KvUI_KeyTrack
{
public:
    void AddKey(float fTime, int32_t iFrame)
    {
        m_kTimes.push_back(fTime);
        m_kFrames.push_back(iFrame);
    }
    // False, with no value, for a track without keys: it never finishes.
    bool Evaluate(float fNow, int32_t* piFrame, bool* pbFinished, bool* pbValid);

private:
    std::vector<int32_t> m_kFrames;
};

// An image control's mouse report (UI event type 19).
class KvUI_ImageEvent : public KvUI_UIEvent
{
public:
    static constexpr int32_t TYPE = 19;
    static constexpr int32_t ACTION_DRAG = 1;
    static constexpr int32_t ACTION_PRESS = 2;
    static constexpr int32_t ACTION_RELEASE = 3;
    static constexpr int32_t ACTION_WHEEL = 4;
    KvUI_ImageEvent() : KvUI_UIEvent(TYPE) {}

    int32_t m_iButton = 0; // the wheel's amount for the wheel
    int32_t m_iAction = 0;
    GCD m_kGCD;
    int32_t m_iX = 0;
    int32_t m_iY = 0;
};

class KvUI_ImageCtrl : public GImageCtrl, public KvUI_Base
{
public:
    KVUI_DECLARE_CLASS(KvUI_ImageCtrl)
    KVUI_FORWARD_TO_KIT(GImageCtrl)
    static constexpr int32_t GCD_KIND = 14;

    explicit KvUI_ImageCtrl(GBitmap* pkBitmap = nullptr, uint32_t uiFlags = 0);
    KvUI_ImageCtrl(const KvUI_ImageCtrl& kOther);
    ~KvUI_ImageCtrl() override;

    void SetBitmapAnimation(int32_t iType, float fDuration);
    void SetColorAnimation(int32_t iType, float fDuration);
    void SetPaintAnimation(int32_t iType, float fDuration);
    void StartBitmapAnimation(bool bLoop, float fElapsed);
    void StartColorAnimation(bool bLoop, float fElapsed);
    void StartPaintAnimation(bool bLoop, float fElapsed);
    void StopBitmapAnimation();
    void StopColorAnimation();
    void StopPaintAnimation();
    void StopAllAnimations();
    // Shows a Direct3D texture through a new texture bitmap.
    void SetTexture(IDirect3DTexture9* pkTexture);

    int32_t GetBitmapAnimType() const { return m_iBitmapAnimType; }
    int32_t GetColorAnimType() const { return m_iColorAnimType; }
    int32_t GetPaintAnimType() const { return m_iPaintAnimType; }
    KvUI_FrameKeyTrack* GetBitmapAnim() const { return m_pkBitmapAnim; }
    KvUI_ColorKeyTrack* GetColorAnim() const { return m_pkColorAnim; }
    KvUI_FloatKeyTrack* GetPaintAnim() const { return m_pkPaintAnim; }
    float GetPaintValue() const { return m_fPaintValue; }
    int32_t GetShownFrame() const { return m_iShownFrame; }
    // Entry 0..3 of the UI manager's shade-corner images.
    static GBitmap* GetQuadrantImage(int iIndex);

    // The per-frame step.
    void Animate(float fNow) override;

    KVUI_MOUSE_INPUT(GImageCtrl)
    void OnPaint(GDrawContext& kContext, const GRect& kArea) override;
    void OnShowChanged(bool bShown) override;

    void OnMouseWheel(GPoint kPoint, int iAmount) override;
    void OnDrag(int iButton, GPoint kPoint) override;
    void OnMouseDown(int iButton, GPoint kPoint) override;
    void OnMouseUp(int iButton, GPoint kPoint) override;

private:
    bool Register();
    void Unregister();
    void SendFinished(uint16_t uiMessageId, int32_t iType);
    void PostImageEvent(int iButton, int32_t iAction, GPoint kPoint);
    void PaintShade(GDrawContext& kContext);

    int32_t m_iBitmapAnimType = 0;
    int32_t m_iColorAnimType = 0;
    int32_t m_iPaintAnimType = 0;
    KvUI_FrameKeyTrack* m_pkBitmapAnim = nullptr; // owned
    KvUI_ColorKeyTrack* m_pkColorAnim = nullptr;  // owned
    KvUI_FloatKeyTrack* m_pkPaintAnim = nullptr;  // owned
    float m_fPaintValue = 0.0f;
    int32_t m_iShownFrame = -1;
};
