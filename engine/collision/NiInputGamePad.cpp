/*
 * Keeps the button and axis state of a game pad and turns it into action data. Input enters
 * through SetButton, ReleaseButton and SetAxis, which move the old state into the last fields
 * before storing the new one. UpdateActionMap calls UpdateDevice, then compares current and last
 * state for each bound action and passes those that fire to the system. Button n owns bit n in the
 * modifier, down and pressed masks.
 */
#include "engine/collision/NiInputGamePad.h"

#include "engine/collision/NiInputSystem.h"

NI_DEFINE_CLASS(NiInputGamePad, NiInputDevice)

NiInputGamePad::NiInputGamePad(NiInputDeviceDesc* pkDesc, int iAxisLow, int iAxisHigh) : NiInputDevice(pkDesc)
{
    for (NiInputAxis& kAxis : m_akAxes) {
        kAxis.m_iLow = iAxisLow;
        kAxis.m_iHigh = iAxisHigh;
    }
}

unsigned int NiInputGamePad::UpdateDevice()
{
    // Has to run before a frame's SetButton calls, which collect new presses in this mask; run
    // afterwards it would discard them.
    m_uiPressedMask = 0;
    return 0;
}

void NiInputGamePad::RollState()
{
    // Once rolled, current and last state are equal, so nothing counts as pressed, released or
    // moved until new input arrives.
    for (NiInputButton& kButton : m_akButtons)
        kButton.Roll();
    for (NiInputAxis& kAxis : m_akAxes)
        kAxis.Roll();
}

bool NiInputGamePad::ButtonIsDown(unsigned int uiButton, unsigned int* puiModifiers) const
{
    // For a button out of range the modifiers are left unwritten, so the caller should preset
    // them.
    if (uiButton >= m_uiButtonCount)
        return false;
    if (puiModifiers)
        *puiModifiers = m_akButtons[uiButton].m_uiModifiers;
    return m_akButtons[uiButton].m_ucDown != 0;
}

bool NiInputGamePad::ButtonWasPressed(unsigned int uiButton, unsigned int* puiModifiers) const
{
    if (uiButton >= m_uiButtonCount)
        return false;
    // This is the mask stored when the button was last set, not the buttons held now.
    if (puiModifiers)
        *puiModifiers = m_akButtons[uiButton].m_uiModifiers;
    return m_akButtons[uiButton].WasPressed();
}

bool NiInputGamePad::ButtonWasReleased(unsigned int uiButton, unsigned int* puiModifiers) const
{
    if (uiButton >= m_uiButtonCount)
        return false;
    if (puiModifiers)
        *puiModifiers = m_akButtons[uiButton].m_uiModifiers;
    return m_akButtons[uiButton].WasReleased();
}

unsigned int NiInputGamePad::GetButtonValue(unsigned int uiButton, unsigned int* puiModifiers) const
{
    if (uiButton >= m_uiButtonCount)
        return 0;
    if (puiModifiers)
        *puiModifiers = m_akButtons[uiButton].m_uiModifiers;
    return m_akButtons[uiButton].m_ucValue;
}

int NiInputGamePad::GetAxisValueByStick(unsigned int uiStickCode) const
{
    // The upper 16 bits select the stick and the lower 16 its axis, 1 or 2. The sticks are
    // successive bits from NIGP_STICK1, so the second stick (i = 1) with part 2 gives axis 1 * 2 +
    // 2 - 1 = 3.
    const unsigned int uiStick = uiStickCode & 0xFFFF0000;
    const unsigned int uiPart = uiStickCode & 0xFFFF;
    if (uiPart != 1 && uiPart != 2)
        return 0;
    for (unsigned int i = 0; i < 4; ++i)
        if (uiStick == (NIGP_STICK1 << i))
            return GetAxisValue(i * 2 + uiPart - 1);
    return 0;
}

void NiInputGamePad::GetStickValues(unsigned int uiStick, int& iHorizontal, int& iVertical) const
{
    // A code that matches no stick leaves both at 0. The whole value is compared, so it must not
    // carry an axis part.
    iHorizontal = iVertical = 0;
    for (unsigned int i = 0; i < 4; ++i) {
        if (uiStick == (NIGP_STICK1 << i)) {
            iHorizontal = GetAxisValue(i * 2);
            iVertical = GetAxisValue(i * 2 + 1);
        }
    }
}

void NiInputGamePad::SetOutputStrength(unsigned int uiOutput, float fFraction, unsigned int uiFlags)
{
    const unsigned int uiLevels = GetOutputLevelCount(uiOutput);
    unsigned int uiLevel;
    // A single-level output turns on for any positive fraction; the formula below would keep it
    // off under 0.5.
    if (uiLevels == 1) {
        uiLevel = fFraction > 0.0f ? 1 : 0;
    } else {
        // Splits 0 to 1 into uiLevels + 1 equal bands. With 3 levels, 0.5 gives 2, while 1.0 gives
        // 4 and is limited to 3. Values at or below 0 are caught before the cast, since converting
        // a negative float to unsigned is undefined.
        const float fLevel = fFraction * static_cast<float>(uiLevels + 1);
        uiLevel = fLevel <= 0.0f ? 0 : static_cast<unsigned int>(fLevel);
        if (uiLevel > uiLevels)
            uiLevel = uiLevels;
    }
    SetOutputLevel(uiOutput, uiLevel, uiFlags);
}

void NiInputGamePad::GetOutputStrength(unsigned int uiOutput, float& fFraction)
{
    // The result is the level divided by the level count, so level 2 of 3 reads as about 0.667
    // even if a strength of 0.5 selected it.
    unsigned int uiLevel = 0;
    GetOutputLevel(uiOutput, uiLevel);
    const unsigned int uiLevels = GetOutputLevelCount(uiOutput);
    // An output without levels has no strength (no division by zero).
    fFraction = uiLevels ? static_cast<float>(uiLevel) / static_cast<float>(uiLevels) : 0.0f;
}

void NiInputGamePad::SetButton(unsigned int uiButton, unsigned int uiValue)
{
    if (uiButton >= m_uiButtonCount)
        return;
    NiInputButton& kButton = m_akButtons[uiButton];
    // Rolling first keeps the state before this call as the last state. A second call with the
    // button still down therefore ends WasPressed, though m_uiPressedMask keeps the press.
    kButton.Roll();
    const unsigned int uiBit = 1u << uiButton;
    kButton.m_ucValue = static_cast<unsigned char>(uiValue > 255 ? 255 : uiValue);
    if (uiValue < BUTTON_THRESHOLD) {
        kButton.m_ucDown = 0;
        // The mask is stored before the button's own bit changes. With button 0 held, pressing
        // button 2 stores 0x1 and makes the mask 0x5; releasing button 2 stores 0x5 and returns
        // the mask to 0x1.
        kButton.m_uiModifiers = m_uiModifiers;
        m_uiModifiers &= ~uiBit;
        m_uiDownMask &= ~uiBit;
    } else {
        kButton.m_ucDown = 1;
        kButton.m_uiModifiers = m_uiModifiers;
        m_uiModifiers |= uiBit;
        // Only the change from up to down marks a press; a button that is held does not set the
        // bit again.
        if (!(m_uiDownMask & uiBit))
            m_uiPressedMask |= uiBit;
        m_uiDownMask |= uiBit;
    }
}

void NiInputGamePad::ReleaseButton(unsigned int uiButton)
{
    if (uiButton >= m_uiButtonCount)
        return;
    NiInputButton& kButton = m_akButtons[uiButton];
    // Goes further than SetButton with 0: it also clears the button's stored modifiers and removes
    // its bit from those of the other buttons, so none still records it as held.
    kButton.Roll();
    kButton.m_ucValue = 0;
    kButton.m_ucDown = 0;
    kButton.m_uiModifiers = 0;
    const unsigned int uiBit = 1u << uiButton;
    m_uiModifiers &= ~uiBit;
    m_uiDownMask &= ~uiBit;
    for (unsigned int i = 0; i < m_uiButtonCount; ++i)
        if (i != uiButton)
            m_akButtons[i].m_uiModifiers &= ~uiBit;
}

void NiInputGamePad::SetAxis(unsigned int uiAxis, int iRaw)
{
    if (uiAxis >= AXIS_COUNT)
        return;
    NiInputAxis& kAxis = m_akAxes[uiAxis];
    kAxis.m_iLastRawValue = kAxis.m_iRawValue;
    kAxis.m_iLastValue = kAxis.m_iValue;
    kAxis.m_iRawValue = iRaw;
    // Inversion mirrors the value within the raw range: in 0 to 255, 10 becomes 245.
    const int iV = (m_uiInvertMask & (1u << uiAxis)) ? kAxis.m_iRawMax + kAxis.m_iRawMin - iRaw : iRaw;
    const int iSpan = kAxis.m_iRawMax - kAxis.m_iRawMin;
    // A degenerate range has only its centre.
    const double dN = iSpan ? static_cast<double>(iV - kAxis.m_iRawMin) / static_cast<double>(iSpan) : 0.5;
    // Positions within half the dead zone of the centre become exactly 0.5, and the parts outside
    // are stretched to fill the rest, so the value does not jump at the edge. With a dead zone of
    // 0.2 the limits are 0.4 and 0.6: 0.2 becomes 0.25 and 0.8 about 0.75.
    const double dHalf = static_cast<double>(AXIS_DEAD_ZONE) * 0.5;
    const double dUpper = static_cast<double>(static_cast<float>(0.5 + dHalf));
    const double dLower = 0.5 - dHalf;
    double dH;
    if (dN > dUpper)
        dH = (dN - dUpper) * 0.5 / (1.0 - dUpper) + 0.5;
    else if (dN < dLower)
        dH = dN / dLower * 0.5;
    else
        dH = 0.5;
    // Scales to the output range and drops the fraction of the offset: for -100 to 100, 0.75 gives
    // -100 + 150 = 50.
    kAxis.m_iValue = kAxis.m_iLow + static_cast<int>(dH * static_cast<double>(kAxis.m_iHigh - kAxis.m_iLow));
}

bool NiInputGamePad::IsControlBound(int iControl, unsigned int uiSemantic, bool bUseModifiers, unsigned int uiModifiers)
{
    if (!m_pkMapped)
        return false;
    for (const NiInputAction* pkAction : *m_pkMapped) {
        if ((pkAction->m_uiSemantic & 0xFFFFF000) != (uiSemantic & 0xFFFFF000) || pkAction->m_iControl != iControl)
            continue;
        // The first action with this control and semantic group decides, even if a later one would
        // match the modifiers; IsControlBoundWalk would go on.
        return !(bUseModifiers && uiModifiers != pkAction->m_uiGamePadModifiers);
    }
    return false;
}

unsigned int NiInputGamePad::UpdateActionMap(NiInputSystem* pkSystem)
{
    // State is refreshed before any action is tested, and a failed update returns at once so that
    // no action fires on old state.
    unsigned int uiResult = UpdateDevice();
    if (uiResult != 0 || !m_pkMapped || !pkSystem)
        return uiResult;
    // Both passes run before either result is checked, so one cannot hold back the other.
    const unsigned int uiButtons = UpdateButtonActions(pkSystem);
    const unsigned int uiAxes = UpdateAxisActions(pkSystem);
    return (uiButtons || uiAxes) ? NIIERR_ACTIONMAP_UPDATE : 0;
}

unsigned int NiInputGamePad::UpdateButtonActions(NiInputSystem* pkSystem)
{
    for (NiInputAction* pkAction : *m_pkMapped) {
        // The control is used as an index into m_akButtons, so negative and too large values are
        // skipped here.
        if (!NiInputSemanticIsGamePadButton(pkAction->m_uiSemantic) || pkAction->m_iControl < 0 ||
            pkAction->m_iControl >= static_cast<int>(m_uiButtonCount))
            continue;
        if (!PassesModifierTest(*pkAction, pkAction->m_uiGamePadModifiers))
            continue;
        const NiInputButton& kButton = m_akButtons[pkAction->m_iControl];
        const unsigned int uiFlags = pkAction->m_uiFlags;
        int iValue = kButton.m_ucValue;
        const int iPrevious = kButton.m_ucLastValue;
        // CONTINUOUS fires on every update, GAMEPAD_BUTTON_CHANGES on any change of value, and
        // otherwise only a press or release does. A change from 200 to 210 while the button stays
        // down fires in the first two cases only.
        if (!(uiFlags & NiInputAction::CONTINUOUS)) {
            if (uiFlags & NiInputAction::GAMEPAD_BUTTON_CHANGES) {
                if (iValue == iPrevious)
                    continue;
            } else if (!kButton.WasPressed() && !kButton.WasReleased()) {
                continue;
            }
        }
        // Inside the range the button value itself is reported, not 1 as for axes; outside it is
        // 0. Without CONTINUOUS the range must also have been entered or left, on top of the test
        // above.
        if (uiFlags & NiInputAction::RANGE) {
            const bool bInside = pkAction->m_iRangeLow <= iValue && iValue <= pkAction->m_iRangeHigh;
            const bool bWasInside = pkAction->m_iRangeLow <= iPrevious && iPrevious <= pkAction->m_iRangeHigh;
            if (!bInside)
                iValue = 0;
            if (!(uiFlags & NiInputAction::CONTINUOUS) && bInside == bWasInside)
                continue;
        }
        if (uiFlags & NiInputAction::BOOLEAN)
            iValue = kButton.m_ucDown;
        pkSystem->AddActionData(this, pkAction->m_uiAppData, 0, iValue, pkAction->m_uiContext);
    }
    return 0;
}

unsigned int NiInputGamePad::UpdateAxisActions(NiInputSystem* pkSystem)
{
    for (NiInputAction* pkAction : *m_pkMapped) {
        if (!NiInputSemanticIsGamePadAxis(pkAction->m_uiSemantic) || pkAction->m_iControl < 0)
            continue;
        if (!PassesModifierTest(*pkAction, pkAction->m_uiGamePadModifiers))
            continue;
        const unsigned int uiControl = static_cast<unsigned int>(pkAction->m_iControl);
        // AXIS_COUNT means that no axis was found; codes with an unknown stick or part keep it and
        // are skipped. The layout is that of GetAxisValueByStick.
        unsigned int uiAxis = AXIS_COUNT;
        for (unsigned int i = 0; i < 4; ++i)
            if ((uiControl & 0xFFFF0000) == (NIGP_STICK1 << i) &&
                ((uiControl & 0xFFFF) == 1 || (uiControl & 0xFFFF) == 2))
                uiAxis = i * 2 + (uiControl & 0xFFFF) - 1;
        if (uiAxis >= AXIS_COUNT)
            continue;
        int iValue = 0;
        // Compares the scaled values, so range limits are in units of m_iLow to m_iHigh, and raw
        // movement inside the dead zone fires only CONTINUOUS actions.
        if (EvaluateAxisAction(*pkAction, m_akAxes[uiAxis].m_iValue, m_akAxes[uiAxis].m_iLastValue, iValue))
            pkSystem->AddActionData(this, pkAction->m_uiAppData, 0, iValue, pkAction->m_uiContext);
    }
    return 0;
}
