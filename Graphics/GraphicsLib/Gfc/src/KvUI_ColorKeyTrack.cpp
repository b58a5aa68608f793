#include "Graphics/GraphicsLib/Gfc/src/KvUI_ColorKeyTrack.h"

#include <cmath>

bool KvUI_ColorKeyTrack::Value::operator==(const Value& kOther) const
{
    for (int i = 0; i < 4; ++i)
        if (afComponents[i] != kOther.afComponents[i])
            return false;
    return true;
}

void KvUI_ColorKeyTrack::SetKeyCount(int iCount)
{
    iCount = iCount < 0 ? 0 : iCount;
    m_kTimes.assign(static_cast<size_t>(iCount), 0.0f);
    m_kValues.assign(static_cast<size_t>(iCount), Value());
}

bool KvUI_ColorKeyTrack::SetKey(int iIndex, float fTime, float fRed, float fGreen, float fBlue, float fAlpha)
{
    if (iIndex < 0 || iIndex >= GetKeyCount())
        return false;
    m_kTimes[static_cast<size_t>(iIndex)] = fTime;
    m_kValues[static_cast<size_t>(iIndex)].afComponents[0] = fRed;
    m_kValues[static_cast<size_t>(iIndex)].afComponents[1] = fGreen;
    m_kValues[static_cast<size_t>(iIndex)].afComponents[2] = fBlue;
    m_kValues[static_cast<size_t>(iIndex)].afComponents[3] = fAlpha;
    return true;
}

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

bool KvUI_ColorKeyTrack::Evaluate(float fNow, Value* pkValue, bool* pbFinished, bool* pbStarted)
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
        for (int c = 0; c < 4; ++c) {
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
