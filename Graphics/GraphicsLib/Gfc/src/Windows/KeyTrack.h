/*
 * Stores segments in parallel vectors and plays them with one elapsed time. AddKey appends a
 * segment and lengthens the total, Start resets the timer, and Update moves it by the difference
 * between two clock readings. GetValue changes nothing: it walks the durations to find the current
 * segment and blends its start and end. Only segments count, so Start on an empty track does
 * nothing.
 */
#pragma once
// A sequence of linear segments played one after the other by one timer over the whole sequence: alphas,
// positions and colours of the announcement and login windows. Time is the application clock in seconds that
// each window's Animate receives.

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

template <class Value> class KeyTrack
{
public:
    static constexpr uint32_t KIND_LINEAR = 0;

    explicit KeyTrack(uint8_t ucRepeat = 0) : m_ucRepeat(ucRepeat) {}

    void AddKey(uint32_t uiKind, float fDuration, const Value& kStart, const Value& kEnd)
    {
        // The four vectors grow together, since one index addresses a segment in all of them;
        // m_fTotal must stay the sum of the durations because Update and IsDone compare against
        // it.
        m_kKinds.push_back(uiKind);
        m_kDurations.push_back(fDuration);
        m_kStarts.push_back(kStart);
        m_kEnds.push_back(kEnd);
        m_fTotal += fDuration;
    }
    void Start(float fNow, uint8_t ucRepeat)
    {
        if (m_kDurations.empty())
            return;
        m_ucRunning = 1;
        m_fElapsed = 0.0f;
        m_fLast = fNow;
        m_ucRepeat = ucRepeat;
    }
    void Update(float fNow)
    {
        if (!m_ucRunning)
            return;
        m_fElapsed += fNow - m_fLast;
        m_fLast = fNow;
        if (m_fElapsed >= m_fTotal) {
            // Repeating carries the overshoot into the next round: a total of 3 reached at 3.1
            // continues at 0.1. Without repeat the elapsed time stays at or past the total, which
            // IsDone tests.
            if (m_ucRepeat == 1)
                m_fElapsed -= m_fTotal;
            else
                m_ucRunning = 0;
        }
    }
    // The value of the segment the timer is in; past the end the last segment's end. A track without
    // segments gives a default value.
    Value GetValue() const
    {
        if (m_kDurations.empty())
            return Value{};
        float fSum = 0.0f;
        size_t stAt = m_kDurations.size();
        float fT = 0.0f;
        for (size_t i = 0; i < m_kDurations.size(); ++i) {
            // With durations 1 and 2 and an elapsed time of 2, the first segment ends at 1 and is
            // passed; the second gives (2 - 1) / 2 = 0.5. A time exactly on a boundary belongs to
            // the earlier segment, at its end value. A segment of no length goes straight to its
            // end, which avoids a division by zero.
            if (fSum + m_kDurations[i] >= m_fElapsed) {
                stAt = i;
                fT = m_kDurations[i] > 0.0f ? (m_fElapsed - fSum) / m_kDurations[i] : 1.0f;
                break;
            }
            fSum += m_kDurations[i];
        }
        if (stAt == m_kDurations.size()) {
            // The timer is past all segments. The total is at least as long as the last segment,
            // so the quotient is 1 or more and the clamp below turns it into exactly 1, the last
            // end value.
            stAt = m_kDurations.size() - 1;
            fT = m_kDurations[stAt] > 0.0f ? m_fTotal / m_kDurations[stAt] : 1.0f;
        }
        if (fT > 1.0f)
            fT = 1.0f;
        return Blend(m_kStarts[stAt], m_kEnds[stAt], fT);
    }
    bool HasKeys() const { return !m_kDurations.empty(); }
    // An empty track that does not repeat also counts as done, as both times are 0.
    bool IsDone() const { return m_ucRepeat == 0 && m_fElapsed >= m_fTotal; }
    bool IsRunning() const { return m_ucRunning != 0; }
    void Clear()
    {
        m_kKinds.clear();
        m_kDurations.clear();
        m_kStarts.clear();
        m_kEnds.clear();
        m_fLast = 0.0f;
        m_fTotal = 0.0f;
        m_ucRepeat = 0;
        m_fElapsed = 0.0f;
        m_ucRunning = 0;
    }
    float GetTotal() const { return m_fTotal; }
    float GetElapsed() const { return m_fElapsed; }

private:
    static float Blend(float fA, float fB, float fT) { return (1.0f - fT) * fA + fT * fB; }
    template <size_t N>
    static std::array<float, N> Blend(const std::array<float, N>& kA, const std::array<float, N>& kB, float fT)
    {
        std::array<float, N> kOut{};
        for (size_t i = 0; i < N; ++i)
            kOut[i] = (1.0f - fT) * kA[i] + fT * kB[i];
        return kOut;
    }

    std::vector<uint32_t> m_kKinds;
    std::vector<float> m_kDurations;
    std::vector<Value> m_kStarts;
    std::vector<Value> m_kEnds;
    float m_fLast = 0.0f;
    float m_fTotal = 0.0f;
    uint8_t m_ucRepeat = 0;
    float m_fElapsed = 0.0f;
    uint8_t m_ucRunning = 0;
};

using FloatKeyTrack = KeyTrack<float>;
using PointKeyTrack = KeyTrack<std::array<float, 2>>;
using Color4KeyTrack = KeyTrack<std::array<float, 4>>;
