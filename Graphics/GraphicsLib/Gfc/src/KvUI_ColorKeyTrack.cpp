#include "Graphics/GraphicsLib/Gfc/src/KvUI_ColorKeyTrack.h"

#include <cmath>

KvUI_KeyTrack::Position KvUI_KeyTrack::Locate(float fNow) const
{
    const size_t uiLast = m_kTimes.size() - 1;
    if (m_fDuration == 0.0f)
        return {Position::Held, uiLast, 0.0f};
    float fT = (fNow - m_fStartTime) / m_fDuration;
    if (m_bLoop)
        fT -= std::trunc(fT);
    if (fT < m_kTimes[0])
        return {Position::NotStarted, 0, fT};
    size_t i = 0;
    while (i + 1 < m_kTimes.size() && !(m_kTimes[i + 1] > fT))
        ++i;
    return {Position::AtKey, i, fT};
}

template <int N>
bool KvUI_LinearKeyTrack<N>::Value::operator==(const Value& kOther) const
{
    for (int i = 0; i < N; ++i)
        if (afComponents[i] != kOther.afComponents[i])
            return false;
    return true;
}

template <int N>
void KvUI_LinearKeyTrack<N>::SetKeyCount(int iCount)
{
    iCount = iCount < 0 ? 0 : iCount;
    m_kTimes.assign(static_cast<size_t>(iCount), 0.0f);
    m_kValues.assign(static_cast<size_t>(iCount), Value());
}

template <int N>
bool KvUI_LinearKeyTrack<N>::SetKey(int iIndex, float fTime, const Value& kValue)
{
    if (iIndex < 0 || iIndex >= GetKeyCount())
        return false;
    m_kTimes[static_cast<size_t>(iIndex)] = fTime;
    m_kValues[static_cast<size_t>(iIndex)] = kValue;
    return true;
}

template <int N>
bool KvUI_LinearKeyTrack<N>::Evaluate(float fNow, Value* pkValue, bool* pbFinished, bool* pbStarted)
{
    if (!pkValue || !pbFinished || m_kTimes.empty())
        return false;
    const size_t uiLast = m_kTimes.size() - 1;
    const Position kAt = Locate(fNow);
    const size_t i = kAt.uiKey;
    const bool bStarted = kAt.eKind != Position::NotStarted;
    if (kAt.eKind != Position::AtKey || i >= uiLast) {
        *pkValue = m_kValues[i];
        *pbFinished = kAt.eKind != Position::NotStarted && !m_bLoop;
    } else {
        const float fSpan = m_kTimes[i + 1] - m_kTimes[i];
        const float fF = fSpan > 0.0f ? (kAt.fT - m_kTimes[i]) / fSpan : 0.0f;
        for (int c = 0; c < N; ++c) {
            const float fFrom = m_kValues[i].afComponents[c];
            pkValue->afComponents[c] = fFrom + fF * (m_kValues[i + 1].afComponents[c] - fFrom);
        }
        *pbFinished = false;
    }
    if (pbStarted)
        *pbStarted = bStarted;
    m_kLast = *pkValue;
    m_bHasLast = true;
    return true;
}

template class KvUI_LinearKeyTrack<1>;
template class KvUI_LinearKeyTrack<4>;

bool KvUI_FloatKeyTrack::Evaluate(float fNow, float* pfValue, bool* pbFinished, bool* pbStarted)
{
    Value kValue;
    if (!pfValue || !Evaluate(fNow, &kValue, pbFinished, pbStarted))
        return false;
    *pfValue = kValue.afComponents[0];
    return true;
}
