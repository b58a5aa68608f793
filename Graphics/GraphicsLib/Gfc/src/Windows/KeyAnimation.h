#pragma once
// Timed key values for the cut-in announcement: key times are fractions of a duration, values run linearly
// between keys. Integer values take a truncated slope and a truncated result, as the window's moves expect.

#include <cstdint>
#include <memory>

class KeyAnimation
{
public:
    KeyAnimation() = default;
    KeyAnimation(const KeyAnimation&) = delete;
    KeyAnimation& operator=(const KeyAnimation&) = delete;
    virtual ~KeyAnimation() = default;

    // Evaluates at the time (UI frame seconds) and remembers the value; true when the animation has finished.
    virtual bool Evaluate(float fNow) = 0;

    // Frees and reallocates both key arrays (all keys 0).
    void SetKeyCount(int32_t iCount);
    void SetDuration(float fSeconds) { duration = fSeconds; }
    void SetLoop(bool bLoop) { loop = bLoop ? 1 : 0; }
    void Start(float fNow);

    int32_t GetKeyCount() const { return keyCount; }
    float GetDuration() const { return duration; }
    float GetStartTime() const { return startTime; }
    bool IsRunning() const { return running != 0; }
    bool IsLooping() const { return loop != 0; }

protected:
    virtual void AllocateValues(int32_t iCount) = 0;
    // The fraction of the duration at the time, wrapped when looping; -1 when the duration is 0.
    float FractionAt(float fNow) const;

    int32_t keyCount = 0;
    float duration = 0.0f;
    float startTime = 0.0f;
    uint8_t loop = 0;
    uint8_t running = 0;
    std::unique_ptr<float[]> keyTimes;
};

// The value between two keys at the fraction.
int32_t InterpolateKeys(int32_t iFrom, int32_t iTo, float fFromTime, float fToTime, float fAt);
float InterpolateKeys(float fFrom, float fTo, float fFromTime, float fToTime, float fAt);

template <class T> class TypedKeyAnimation : public KeyAnimation
{
public:
    // Ignored unless 0 <= i < key count.
    void SetKey(int32_t i, float fTime, T value)
    {
        if (i < 0 || i >= keyCount)
            return;
        keyTimes[i] = fTime;
        keyValues[i] = value;
    }
    bool Evaluate(float fNow) override;
    // The value of the last evaluation; null before the first.
    const T* GetLastValue() const { return lastValue.get(); }

protected:
    void AllocateValues(int32_t iCount) override { keyValues.reset(iCount > 0 ? new T[iCount]() : nullptr); }

    std::unique_ptr<T> lastValue;
    std::unique_ptr<T[]> keyValues;
};

using IntKeyAnimation = TypedKeyAnimation<int32_t>;
using FloatKeyAnimation = TypedKeyAnimation<float>;

extern template class TypedKeyAnimation<int32_t>;
extern template class TypedKeyAnimation<float>;
