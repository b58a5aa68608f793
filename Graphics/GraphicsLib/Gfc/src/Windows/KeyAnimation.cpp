/*
 * Evaluates values at key times that are fractions of a duration. Keys are set after SetKeyCount,
 * and Start fixes the time from which FractionAt measures. Evaluate finds the keys around that
 * fraction, interpolates between them and stores the result for GetLastValue.
 */
#include "Graphics/GraphicsLib/Gfc/src/Windows/KeyAnimation.h"

#include <cmath>

void KeyAnimation::SetKeyCount(int32_t iCount)
{
    keyCount = iCount > 0 ? iCount : 0;
    keyTimes.reset(keyCount > 0 ? new float[keyCount]() : nullptr);
    AllocateValues(keyCount);
}

void KeyAnimation::Start(float fNow)
{
    startTime = fNow;
    running = 1;
}

float KeyAnimation::FractionAt(float fNow) const
{
    if (duration == 0.0f)
        return -1.0f;
    float t = (fNow - startTime) / duration;
    if (loop)
        t -= std::floor(t);
    return t;
}

int32_t InterpolateKeys(int32_t iFrom, int32_t iTo, float fFromTime, float fToTime, float fAt)
{
    // The slope is truncated before use: from 0 to 10 between 0 and 0.3 it is 33, not 33.3, so at
    // 0.15 the value is 4.95, returned as 4.
    const int32_t iSlope = static_cast<int32_t>(static_cast<float>(iTo - iFrom) / (fToTime - fFromTime));
    return static_cast<int32_t>(static_cast<float>(iFrom) + static_cast<float>(iSlope) * (fAt - fFromTime));
}

float InterpolateKeys(float fFrom, float fTo, float fFromTime, float fToTime, float fAt)
{
    return fFrom + (fTo - fFrom) / (fToTime - fFromTime) * (fAt - fFromTime);
}

template <class T> bool TypedKeyAnimation<T>::Evaluate(float fNow)
{
    if (keyCount <= 0)
        return true;
    T value = keyValues[keyCount - 1];
    bool bFinished = !loop;
    const float t = FractionAt(fNow);
    if (duration != 0.0f) {
        if (t < keyTimes[0]) {
            value = keyValues[0];
            bFinished = false;
        } else {
            // The search ends at the last key not later than t. The next key is therefore strictly
            // later, so keys sharing a time never cause a division by zero.
            int32_t b = 0;
            while (b + 1 < keyCount && keyTimes[b + 1] <= t)
                ++b;
            if (b + 1 < keyCount) {
                value = InterpolateKeys(keyValues[b], keyValues[b + 1], keyTimes[b], keyTimes[b + 1], t);
                bFinished = false;
            }
        }
    }
    if (!lastValue)
        lastValue = std::make_unique<T>(value);
    else
        *lastValue = value;
    return bFinished;
}

template class TypedKeyAnimation<int32_t>;
template class TypedKeyAnimation<float>;
