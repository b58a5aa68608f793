/*
 * Keeps the key state of two successive frames and turns the differences into action data.
 * RollState saves the current keys as the previous ones, KeyDown and KeyUp then change the current
 * set, and UpdateActionMap compares the two for each mapped action. Key changes must therefore
 * come after the roll of their frame, or they leave no edge.
 */
#include "engine/collision/NiInputKeyboard.h"

#include "engine/collision/NiInputSystem.h"

NI_DEFINE_CLASS(NiInputKeyboard, NiInputDevice)

NiInputKeyboard::NiInputKeyboard(NiInputDeviceDesc* pkDesc) : NiInputDevice(pkDesc)
{
}

unsigned int NiInputKeyboard::UpdateDevice()
{
    RollState();
    return 0;
}

void NiInputKeyboard::RollState()
{
    m_kPrevious = m_kCurrent;
}

// Left and right keys have separate bits, so releasing one keeps the other: both shifts give 0xC0,
// and releasing code 42 leaves 0x80.
unsigned int NiInputKeyboard::ModifierOf(unsigned int uiCode)
{
    switch (uiCode) {
    case 29:
        return KMOD_LCONTROL;
    case 107:
        return KMOD_RCONTROL;
    case 56:
        return KMOD_LMENU;
    case 118:
        return KMOD_RMENU;
    case 130:
        return KMOD_LWIN;
    case 131:
        return KMOD_RWIN;
    case 42:
        return KMOD_LSHIFT;
    case 54:
        return KMOD_RSHIFT;
    case KEY_CAPSLOCK:
        return KMOD_CAPS_LOCK;
    default:
        return 0;
    }
}

void NiInputKeyboard::KeyDown(unsigned int uiCode)
{
    // A repeated down for a held key stops here; otherwise each repeat would flip the caps-lock
    // flag again.
    if (uiCode == 0 || uiCode >= 256 || m_kCurrent[uiCode])
        return;
    m_kCurrent[uiCode] = true;
    m_uiModifiers |= ModifierOf(uiCode);
    if (uiCode == KEY_CAPSLOCK)
        m_bCapsLock = !m_bCapsLock;
}

void NiInputKeyboard::KeyUp(unsigned int uiCode)
{
    if (uiCode == 0 || uiCode >= 256 || !m_kCurrent[uiCode])
        return;
    m_kCurrent[uiCode] = false;
    // The KMOD_CAPS_LOCK bit follows the held key and is cleared here, while m_bCapsLock keeps its
    // toggled state.
    m_uiModifiers &= ~ModifierOf(uiCode);
}

bool NiInputKeyboard::IsControlBound(int iControl, unsigned int uiSemantic, bool bUseModifiers,
                                     unsigned int uiModifiers)
{
    return IsControlBoundWalk(iControl, uiSemantic, bUseModifiers, uiModifiers, &NiInputAction::m_uiKeyboardModifiers);
}

unsigned int NiInputKeyboard::UpdateActionMap(NiInputSystem* pkSystem)
{
    unsigned int uiResult = UpdateDevice();
    if (uiResult != 0 || !m_pkMapped || !pkSystem)
        return uiResult;
    for (NiInputAction* pkAction : *m_pkMapped) {
        if (!PassesModifierTest(*pkAction, pkAction->m_uiKeyboardModifiers))
            continue;
        if (pkAction->m_iControl < 0 || pkAction->m_iControl > 144)
            continue;
        const unsigned int uiCode = static_cast<unsigned int>(pkAction->m_iControl);
        int iValue = KeyIsDown(uiCode) ? 255 : 0;
        if ((pkAction->m_uiFlags & NiInputAction::BOOLEAN) && iValue)
            iValue = 1;
        // Without CONTINUOUS, a key reports twice: 255 (1 with BOOLEAN) on the press and 0 on the
        // release, with nothing in between while it is held.
        const bool bEdge = KeyWasPressed(uiCode) || KeyWasReleased(uiCode);
        if ((pkAction->m_uiFlags & NiInputAction::CONTINUOUS) || bEdge)
            pkSystem->AddActionData(this, pkAction->m_uiAppData, 0, iValue, pkAction->m_uiContext);
    }
    return 0;
}
