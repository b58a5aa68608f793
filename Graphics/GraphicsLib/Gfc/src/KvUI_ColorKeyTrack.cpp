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

void KvUI_ColorKeyTrack::Start(float fStartTime)
{
    m_fStartTime = fStartTime;
    m_bRunning = true;
}

bool KvUI_ColorKeyTrack::Evaluate(float fNow, Value* pkValue, bool* pbFinished, bool* pbStarted)
{
    if (!pkValue || !pbFinished || m_kTimes.empty())
        return false;
    bool bStarted = true;
    const size_t uiLast = m_kTimes.size() - 1;
    if (m_fDuration == 0.0f) {
        *pkValue = m_kValues[uiLast];
        *pbFinished = !m_bLoop;
    } else {
        float fT = (fNow - m_fStartTime) / m_fDuration;
        if (m_bLoop)
            fT -= std::trunc(fT);
        if (fT < m_kTimes[0]) {
            *pkValue = m_kValues[0];
            *pbFinished = false;
            bStarted = false;
        } else {
            size_t i = 0;
            while (i + 1 < m_kTimes.size() && !(m_kTimes[i + 1] > fT))
                ++i;
            if (i >= uiLast) {
                *pkValue = m_kValues[uiLast];
                *pbFinished = !m_bLoop;
            } else {
                const float fSpan = m_kTimes[i + 1] - m_kTimes[i];
                const float fF = fSpan > 0.0f ? (fT - m_kTimes[i]) / fSpan : 0.0f;
                for (int c = 0; c < 4; ++c) {
                    const float fFrom = m_kValues[i].afComponents[c];
                    pkValue->afComponents[c] = fFrom + fF * (m_kValues[i + 1].afComponents[c] - fFrom);
                }
                *pbFinished = false;
            }
        }
    }
    if (pbStarted)
        *pbStarted = bStarted;
    m_kLast = *pkValue;
    m_bHasLast = true;
    return true;
}
