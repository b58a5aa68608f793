/*
 * Holds two key tables, this frame's and the previous one's, from which a fresh press is told
 * apart from a held key. BeginFrame has to run before the frame's SetKeyDown calls; SetKeyState
 * writes both tables itself.
 */
#include "client/app/RvKeyInputState.h"

#include <cstring>

RvKeyInputState::RvKeyInputState() : m_abDown{}, m_abWasDown{}, m_bInputFocus(false), m_bKeyCapture(false)
{
}

RvKeyInputState* RvKeyInputState::GetInstance()
{
    static RvKeyInputState s_kState;
    return &s_kState;
}

void RvKeyInputState::BeginFrame()
{
    // Run after the new keys are set, this would mark them as held before, and IsKeyPressed would
    // miss the press.
    memcpy(m_abWasDown, m_abDown, sizeof(m_abDown));
}

void RvKeyInputState::SetKeyDown(int iKey, bool bDown)
{
    // Code 0 is shut out, so "no key" never reads as held.
    if (iKey >= 1 && iKey < KEY_COUNT)
        m_abDown[iKey] = bDown;
}

void RvKeyInputState::SetKeyState(int iKey, bool bDown, bool bWasDown)
{
    if (iKey >= 1 && iKey < KEY_COUNT) {
        m_abDown[iKey] = bDown;
        m_abWasDown[iKey] = bWasDown;
    }
}

void RvKeyInputState::Clear()
{
    memset(m_abDown, 0, sizeof(m_abDown));
    memset(m_abWasDown, 0, sizeof(m_abWasDown));
    m_bInputFocus = false;
    m_bKeyCapture = false;
}

bool RvKeyInputState::IsKeyDown(int iKey) const
{
    return iKey >= 1 && iKey < KEY_COUNT && m_abDown[iKey];
}

bool RvKeyInputState::IsKeyPressed(int iKey) const
{
    return iKey >= 1 && iKey < KEY_COUNT && m_abDown[iKey] && !m_abWasDown[iKey];
}

uint8_t RvKeyInputState::GetModifiers() const
{
    uint8_t ucModifiers = 0;
    if (m_abDown[KEY_LEFT_SHIFT] || m_abDown[KEY_RIGHT_SHIFT])
        ucModifiers |= MODIFIER_SHIFT;
    if (m_abDown[KEY_LEFT_CONTROL] || m_abDown[KEY_RIGHT_CONTROL])
        ucModifiers |= MODIFIER_CONTROL;
    if (m_abDown[KEY_LEFT_ALT] || m_abDown[KEY_RIGHT_ALT])
        ucModifiers |= MODIFIER_ALT;
    return ucModifiers;
}
