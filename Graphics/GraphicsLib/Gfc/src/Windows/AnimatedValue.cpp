/*
 * Keeps a clock that runs from 0 to duration and maps it linearly onto the range from..to. Setup
 * sets the range, Start takes the current time as its base, and each Update adds the time since
 * the last one, so GetValue is only as fresh as the last Update.
 */
#include "Graphics/GraphicsLib/Gfc/src/Windows/AnimatedValue.h"

void AnimatedValue::Reset()
{
    elapsed = 0.0f;
    last = 0.0f;
    speed = 1.0f;
}

void AnimatedValue::Setup(uint32_t uiKind, float fFrom, float fTo, float fDuration)
{
    kind = uiKind;
    from = fFrom;
    to = fTo;
    duration = fDuration;
    Reset();
}

void AnimatedValue::Start(float fNow, uint8_t ucMode, uint8_t ucBounce)
{
    last = fNow;
    elapsed = 0.0f;
    speed = 1.0f;
    mode = ucMode;
    bounce = ucBounce;
    active = 1;
}

void AnimatedValue::Update(float fNow)
{
    if (active != 1)
        return;
    const float fValue = elapsed + (fNow - last) * speed;
    last = fNow;
    elapsed = fValue;
    if (fValue >= duration && mode == MODE_ONCE) {
        elapsed = duration;
        active = 0;
        return;
    }
    if (fValue < 0.0f || fValue >= duration) {
        // Back and forth, the clock is pinned to the end it passed and then reversed: with
        // duration 2, a step to 2.2 gives 2.0 at speed -1, and 0.3 s later 1.7.
        if (mode == MODE_REPEAT && bounce == 1) {
            elapsed = fValue < 0.0f ? 0.0f : duration;
            speed = -speed;
        } else if (mode == MODE_REPEAT) {
            elapsed = 0.0f;
        }
    }
}

float AnimatedValue::GetValue() const
{
    // Only the linear kind exists; a run of no length is always at its end.
    if (duration <= 0.0f)
        return to;
    return from + elapsed / duration * (to - from);
}
