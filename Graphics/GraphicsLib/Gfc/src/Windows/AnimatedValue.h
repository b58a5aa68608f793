#pragma once
// One number moved from a start value to an end value over a number of seconds of application time, once or
// repeatedly (restarting, or running back and forth). Windows keep these as plain members, update every one
// at the top of Animate and read the values to place, size or fade their controls.

#include <cstdint>

class AnimatedValue
{
public:
    static constexpr uint32_t KIND_LINEAR = 0;
    static constexpr uint8_t MODE_ONCE = 0;
    static constexpr uint8_t MODE_REPEAT = 1;

    // elapsed, last and speed back to the start; the range and the switches stay.
    void Reset();
    // The range and the run's length, back at its start (Reset); not started.
    void Setup(uint32_t uiKind, float fFrom, float fTo, float fDuration);
    void Start(float fNow, uint8_t ucMode, uint8_t ucBounce);
    void Update(float fNow);
    float GetValue() const;
    bool IsActive() const { return active == 1; }

    uint32_t kind = KIND_LINEAR;
    float from = 0.0f;
    float to = 0.0f;
    uint8_t active = 0;
    uint8_t mode = MODE_ONCE;
    uint8_t bounce = 0;
    float duration = 0.0f;
    float elapsed = 0.0f;
    float last = 0.0f;
    float speed = 1.0f;
};
