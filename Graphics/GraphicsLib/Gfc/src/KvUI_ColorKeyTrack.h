#pragma once
// Key tracks of the UI's animations and fades: values of one or more floats interpolated linearly between
// keys whose times are fractions of one pass. The colour track's four components are red, green, blue and
// alpha (each 0 to 255); the float track drives one value (the image control's paint shade).

#include <cstddef>
#include <cstdint>
#include <vector>

// What every key track shares: key times as fractions of one pass, the pass's duration, looping and
// the start.
class KvUI_KeyTrack
{
public:
    virtual ~KvUI_KeyTrack() = default;

    int GetKeyCount() const { return static_cast<int>(m_kTimes.size()); }
    void SetDuration(float fDuration) { m_fDuration = fDuration; }
    void SetLoop(bool bLoop) { m_bLoop = bLoop; }
    void Start(float fStartTime)
    {
        m_fStartTime = fStartTime;
        m_bRunning = true;
    }
    bool IsRunning() const { return m_bRunning; }

protected:
    // Where a track with keys stands at now: a track of no duration holds its last key; before the
    // first key's time it has not started; otherwise it is at the last key whose time has come, with
    // the fraction of the pass.
    struct Position
    {
        enum Kind { Held, NotStarted, AtKey } eKind;
        size_t uiKey;
        float fT;
    };
    Position Locate(float fNow) const;

    float m_fDuration = 0.0f;
    float m_fStartTime = 0.0f;
    bool m_bLoop = false;
    bool m_bRunning = false;
    std::vector<float> m_kTimes;
};

// A track of N-float values, each component interpolated on its own.
template <int N>
class KvUI_LinearKeyTrack : public KvUI_KeyTrack
{
public:
    struct Value
    {
        float afComponents[N] = {};
        bool operator==(const Value& kOther) const;
    };

    void SetKeyCount(int iCount);
    bool SetKey(int iIndex, float fTime, const Value& kValue);
    // The value at now; false without outputs, or for a track without keys (no value then). pbStarted
    // (optional) is false before the first key's time.
    bool Evaluate(float fNow, Value* pkValue, bool* pbFinished, bool* pbStarted);
    // The value of the last evaluation, or null before the first.
    const Value* GetLastValue() const { return m_bHasLast ? &m_kLast : nullptr; }

private:
    bool m_bHasLast = false;
    Value m_kLast;
    std::vector<Value> m_kValues;
};

extern template class KvUI_LinearKeyTrack<1>;
extern template class KvUI_LinearKeyTrack<4>;

class KvUI_ColorKeyTrack : public KvUI_LinearKeyTrack<4>
{
public:
    using KvUI_LinearKeyTrack<4>::SetKey;
    bool SetKey(int iIndex, float fTime, float fRed, float fGreen, float fBlue, float fAlpha)
    {
        return SetKey(iIndex, fTime, Value{{fRed, fGreen, fBlue, fAlpha}});
    }
};

class KvUI_FloatKeyTrack : public KvUI_LinearKeyTrack<1>
{
public:
    using KvUI_LinearKeyTrack<1>::SetKey;
    using KvUI_LinearKeyTrack<1>::Evaluate;
    bool SetKey(int iIndex, float fTime, float fValue) { return SetKey(iIndex, fTime, Value{{fValue}}); }
    bool Evaluate(float fNow, float* pfValue, bool* pbFinished, bool* pbStarted);
};

// The key animation of the windows (four floats, R, G, B, A from 0 to 255).
using KvUI_KeyAnimation = KvUI_ColorKeyTrack;
