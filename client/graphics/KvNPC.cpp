/*
 * Drives a gimmick through four states whose numbers double as motion ids. OpenGimmick and
 * CloseGimmick play a transition once, or go straight to the looped rest motion when no animation
 * is wanted or the model lacks it. Update completes a transition when its "end" key comes up.
 * Devils take their base colour from a shared default, read once in the constructor.
 */
#include "client/graphics/KvNPC.h"

#include <windows.h>

#include <cstdio>

NI_DEFINE_CLASS(KvNPC, KvCharacter)
NI_DEFINE_CLASS(KvDevil, KvCharacter)

namespace {

unsigned int g_uiNpcUpdates = 0;
NiColorA g_kDefaultDevilColor(1.0f, 1.0f, 1.0f, 1.0f);

} // namespace

KvNPC::KvNPC() : m_iGimmickState(GIMMICK_CLOSED)
{
    m_uiFlags &= ~FLAG_DISTANCE_TEST;
    m_uiFlags |= 0x4 | 0x1000000;
    m_iLoadPriority = 0;
}

KvNPC::~KvNPC() = default;

void KvNPC::StartGimmickMotion(int iState, bool bLoop)
{
    m_iGimmickState = iState;
    PlayMotion(iState, bLoop ? 1 : 0, 0, 1.0f, 0.0f, 1);
}

void KvNPC::OpenGimmick(bool bAnimate)
{
    // A repeated call must not restart the motion: state 1 or 2 is left alone, while a closing
    // gimmick, state 3, turns round at once.
    if (m_iGimmickState == GIMMICK_OPENING || m_iGimmickState == GIMMICK_OPEN)
        return;
    if (bAnimate && HasMotionId(GIMMICK_OPENING))
        StartGimmickMotion(GIMMICK_OPENING, false);
    else
        StartGimmickMotion(GIMMICK_OPEN, true);
}

void KvNPC::CloseGimmick(bool bAnimate)
{
    if (m_iGimmickState == GIMMICK_CLOSED || m_iGimmickState == GIMMICK_CLOSING)
        return;
    if (bAnimate && HasMotionId(GIMMICK_CLOSING))
        StartGimmickMotion(GIMMICK_CLOSING, false);
    else
        StartGimmickMotion(GIMMICK_CLOSED, true);
}

void KvNPC::Update(float fTime, NiCamera* pkCamera, bool bRun)
{
    KvCharacter::Update(fTime, pkCamera, bRun);
    ++g_uiNpcUpdates;
    char acLine[128];
    if (HasTextKey("start")) {
        snprintf(acLine, sizeof(acLine), "ギミックキー <start>:%d tar:%d act:%d\n", g_uiNpcUpdates, GetTargetMotion(),
                 GetCurrentMotion());
        OutputDebugStringA(acLine);
    }
    bool bEnd = HasTextKey("end");
    if (bEnd) {
        snprintf(acLine, sizeof(acLine), "ギミックキー <end>:%d tar:%d act:%d\n", g_uiNpcUpdates, GetTargetMotion(),
                 GetCurrentMotion());
        OutputDebugStringA(acLine);
        // Only transitions move on: state 3 goes to looped motion 0 and state 1 to looped motion
        // 2. An "end" key in a rest motion is just logged.
        if (m_iGimmickState == GIMMICK_CLOSING)
            StartGimmickMotion(GIMMICK_CLOSED, true);
        else if (m_iGimmickState == GIMMICK_OPENING)
            StartGimmickMotion(GIMMICK_OPEN, true);
    }
}

void SetDefaultDevilColor(const NiColorA& kColor)
{
    g_kDefaultDevilColor = kColor;
}

const NiColorA& GetDefaultDevilColor()
{
    return g_kDefaultDevilColor;
}

KvDevil::KvDevil()
{
    SetBaseColor(g_kDefaultDevilColor);
}

KvDevil::~KvDevil() = default;
