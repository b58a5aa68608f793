#pragma once
// The cut-in announcement (ids 202 and 203, mode = id - 201): one line of text that flies in across the screen
// over a wide picture sweeping in from the other side, holds in the middle, drifts 20 pixels on and fades out
// with the picture, 2.5 seconds in all. The two ids mirror each other. The window takes no input, posts no events
// and stays open, invisible, after the cut-in until its owner closes it or plays it again.

#include "Graphics/GraphicsLib/Gfc/src/KvUI_AnimationClient.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_LabelCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_WindowCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/KeyAnimation.h"

#include <gfc/GBitmap.h>

#include <cstdint>
#include <memory>

class RvUI_Window_Announce : public KvUI_WindowCtrl, public KvUI_AnimationClient
{
public:
    KVUI_DECLARE_CLASS(RvUI_Window_Announce)
    static constexpr int32_t MODE_FROM_RIGHT = 1; // window 202: the text enters from the right
    static constexpr int32_t MODE_FROM_LEFT = 2;  // window 203
    static constexpr int32_t IMAGE_PICTURE_202 = 62549;
    static constexpr int32_t IMAGE_PICTURE_203 = 62550;
    static constexpr float DURATION = 2.5f;
    static constexpr float HOLD_FRACTION = 0.6f;
    static constexpr float PICTURE_SECONDS = 0.15f;
    static constexpr int DRIFT = 20;
    static constexpr size_t TEXT_UNITS = 767;

    explicit RvUI_Window_Announce(int32_t iMode = MODE_FROM_RIGHT);
    RvUI_Window_Announce(const RvUI_Window_Announce& kOther);
    ~RvUI_Window_Announce() override;

    void BuildContents(int iArgument) override;
    GCtrl* GetControlByGCD(const GCD& kGCD) override;
    void OnPaint(GDrawContext& kContext, const GRect& kArea) override;
    void Animate(float fNow) override;

    // The label's text, sized to its extent and centred vertically (x kept).
    void SetText(const char16_t* pcText);
    // Builds and starts the picture, text and fade animations, replacing running ones.
    void Play();
    // The negotiation task's name of Play.
    void Start() { Play(); }
    // Width and height of the text (right - left + 1 each), 0 x 0 for an empty text.
    GSize MeasureText() const;

    static int32_t GetClassId() { return ClassId(); }
    int32_t GetMode() const { return mode; }
    KvUI_LabelCtrl* GetLabel() const { return label; }
    float GetAlpha() const { return alpha; }
    int32_t GetPictureX() const { return pictureX; }
    GBitmap* GetPicture() const { return picture; }
    // The animations' registrations with the animation manager that the window holds now.
    int32_t GetRegistrations() const { return registrations; }
    bool IsPlaying() const { return pictureAnimation || textAnimation || fadeAnimation; }

private:
    template <class Animation> void Restart(std::unique_ptr<Animation>& kSlot, Animation* pkNew, float fNow);
    template <class Animation> void Drop(std::unique_ptr<Animation>& kSlot);
    void Register();
    void Unregister();
    void ApplyAlphaToLabel();

    int32_t mode;
    GRef<KvUI_LabelCtrl> label;
    float duration = DURATION;
    float holdFraction = HOLD_FRACTION;
    GRef<GBitmap> picture;
    float alpha = 0.0f;
    int32_t pictureX = 0;
    std::unique_ptr<IntKeyAnimation> pictureAnimation;
    std::unique_ptr<IntKeyAnimation> textAnimation;
    std::unique_ptr<FloatKeyAnimation> fadeAnimation;
    int32_t registrations = 0;
};
