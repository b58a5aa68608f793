/*
 * Holds the mouse's buttons and axes with their last values and reports mapped actions from them.
 * ButtonDown and ButtonUp feed the buttons and keep the shared modifier mask in step, while
 * SetKeyboardModifierBit adds the keyboard's part of that mask. UpdateActionMap first updates the
 * device, then makes one pass over the mapped actions for buttons and one for axes, queuing
 * results in the input system.
 */
#include "engine/collision/NiInputMouse.h"

#include "engine/collision/NiInputSystem.h"

NI_DEFINE_CLASS(NiInputMouse, NiInputDevice)

NiInputMouse::NiInputMouse(NiInputDeviceDesc* pkDesc) : NiInputDevice(pkDesc)
{
}

void NiInputMouse::RollState()
{
    for (NiInputAxis& kAxis : m_akAxes)
        kAxis.Roll();
    for (NiInputButton& kButton : m_akButtons)
        kButton.Roll();
}

bool NiInputMouse::ButtonIsDown(unsigned int uiButton, unsigned int* puiModifiers) const
{
    if (uiButton >= BUTTON_COUNT)
        return false;
    // Written whether or not the button is down, but left untouched for an index out of range, so
    // the caller should preset it.
    if (puiModifiers)
        *puiModifiers = m_akButtons[uiButton].m_uiModifiers;
    return m_akButtons[uiButton].m_ucDown != 0;
}

bool NiInputMouse::ButtonWasPressed(unsigned int uiButton, unsigned int* puiModifiers) const
{
    if (uiButton >= BUTTON_COUNT)
        return false;
    if (puiModifiers)
        *puiModifiers = m_akButtons[uiButton].m_uiModifiers;
    return m_akButtons[uiButton].WasPressed();
}

bool NiInputMouse::ButtonWasReleased(unsigned int uiButton, unsigned int* puiModifiers) const
{
    if (uiButton >= BUTTON_COUNT)
        return false;
    // ButtonUp zeroes the current modifiers, so a release has to report those saved from the time
    // the button was down.
    if (puiModifiers)
        *puiModifiers = m_akButtons[uiButton].m_uiLastModifiers;
    return m_akButtons[uiButton].WasReleased();
}

void NiInputMouse::GetPositionDelta(int& iX, int& iY, int& iWheel) const
{
    iX = m_akAxes[0].m_iValue;
    iY = m_akAxes[1].m_iValue;
    iWheel = m_akAxes[2].m_iValue;
}

void NiInputMouse::ButtonDown(unsigned int uiButton)
{
    if (uiButton >= BUTTON_COUNT)
        return;
    NiInputButton& kButton = m_akButtons[uiButton];
    // The old state must be rolled into the last one before it is overwritten, as WasPressed and
    // WasReleased depend on both.
    kButton.Roll();
    kButton.m_ucValue = 255;
    kButton.m_ucDown = 1;
    // Copied before the button's own bit goes in, so a button never counts as its own modifier:
    // pressing button 1 while button 0 is held stores 0x1, and the mask then becomes 0x3.
    kButton.m_uiModifiers = m_uiModifiers;
    m_uiModifiers |= 1u << uiButton;
}

void NiInputMouse::ButtonUp(unsigned int uiButton)
{
    if (uiButton >= BUTTON_COUNT)
        return;
    NiInputButton& kButton = m_akButtons[uiButton];
    kButton.Roll();
    kButton.m_ucValue = 0;
    kButton.m_ucDown = 0;
    kButton.m_uiModifiers = 0;
    m_uiModifiers &= ~(1u << uiButton);
}

void NiInputMouse::SetKeyboardModifierBit(unsigned int uiBit, bool bSet)
{
    // Keyboard bits sit above the eight button bits: left shift, 0x40 or bit 6, lands on bit 14,
    // 0x4000. uiBit must stay below 24 for the shift to be valid.
    const unsigned int uiMask = 1u << (uiBit + 8);
    m_uiModifiers = bSet ? (m_uiModifiers | uiMask) : (m_uiModifiers & ~uiMask);
}

bool NiInputMouse::IsControlBound(int iControl, unsigned int uiSemantic, bool bUseModifiers, unsigned int uiModifiers)
{
    return IsControlBoundWalk(iControl, uiSemantic, bUseModifiers, uiModifiers, &NiInputAction::m_uiMouseModifiers);
}

unsigned int NiInputMouse::UpdateActionMap(NiInputSystem* pkSystem)
{
    unsigned int uiResult = UpdateDevice();
    if (uiResult != 0 || !m_pkMapped || !pkSystem)
        return uiResult;
    // Both passes run before either result is tested, so a failure in the button pass doesn't hold
    // back the axis actions.
    const unsigned int uiButtons = UpdateButtonActions(pkSystem);
    const unsigned int uiAxes = UpdateAxisActions(pkSystem);
    return (uiButtons || uiAxes) ? NIIERR_ACTIONMAP_UPDATE : 0;
}

unsigned int NiInputMouse::UpdateButtonActions(NiInputSystem* pkSystem)
{
    for (NiInputAction* pkAction : *m_pkMapped) {
        // Buttons and axes both number their controls from 0, so the semantic decides which pass
        // owns an action: control 0 is button 0 here and the X axis in UpdateAxisActions.
        if (NiInputSemanticIsMouseAxis(pkAction->m_uiSemantic) || pkAction->m_iControl < 0 ||
            pkAction->m_iControl >= static_cast<int>(BUTTON_COUNT))
            continue;
        if (!PassesModifierTest(*pkAction, pkAction->m_uiMouseModifiers))
            continue;
        const NiInputButton& kButton = m_akButtons[pkAction->m_iControl];
        if (!(pkAction->m_uiFlags & NiInputAction::CONTINUOUS) && !kButton.WasPressed() && !kButton.WasReleased())
            continue;
        // ButtonDown sets m_ucDown to 1 and m_ucValue to 255, so BOOLEAN selects between a 0/1 and
        // a 0/255 report.
        const int iValue = (pkAction->m_uiFlags & NiInputAction::BOOLEAN) ? kButton.m_ucDown : kButton.m_ucValue;
        pkSystem->AddActionData(this, pkAction->m_uiAppData, 0, iValue, pkAction->m_uiContext);
    }
    return 0;
}

unsigned int NiInputMouse::UpdateAxisActions(NiInputSystem* pkSystem)
{
    for (NiInputAction* pkAction : *m_pkMapped) {
        if (!NiInputSemanticIsMouseAxis(pkAction->m_uiSemantic) || pkAction->m_iControl < 0 ||
            pkAction->m_iControl >= static_cast<int>(AXIS_COUNT))
            continue;
        if (!PassesModifierTest(*pkAction, pkAction->m_uiMouseModifiers))
            continue;
        const NiInputAxis& kAxis = m_akAxes[pkAction->m_iControl];
        int iValue = 0;
        if (EvaluateAxisAction(*pkAction, kAxis.m_iValue, kAxis.m_iLastValue, iValue))
            pkSystem->AddActionData(this, pkAction->m_uiAppData, 0, iValue, pkAction->m_uiContext);
    }
    return 0;
}
