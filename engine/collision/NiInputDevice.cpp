/*
 * Holds what the input devices share: the in-use mark on the description, the list of bound
 * actions, and the tests that decide whether an action fires. The list is created by the first
 * AddMappedAction and stores plain pointers it does not own, so an action has to be removed before
 * it is destroyed. Device classes combine PassesModifierTest and EvaluateAxisAction when they
 * update their action map.
 */
#include "engine/collision/NiInputDevice.h"

#include "engine/collision/NiInputSystem.h"

#include <algorithm>
#include <new>

NI_DEFINE_ROOT_CLASS(NiInputDevice)

NiInputDevice::NiInputDevice(NiInputDeviceDesc* pkDesc) : m_spDesc(pkDesc)
{
    if (m_spDesc)
        m_spDesc->m_bInUse = true;
}

NiInputDevice::~NiInputDevice()
{
    if (m_spDesc)
        m_spDesc->m_bInUse = false;
}

unsigned int NiInputDevice::UpdateActionMap(NiInputSystem*)
{
    return 0;
}

bool NiInputDevice::IsControlBound(int, unsigned int, bool, unsigned int)
{
    return false;
}

unsigned int NiInputDevice::AddMappedAction(NiInputAction* pkAction)
{
    if (!m_pkMapped) {
        // The nothrow form yields null on failure, which is reported as an error code instead of
        // an exception.
        m_pkMapped.reset(new (std::nothrow) std::vector<NiInputAction*>);
        if (!m_pkMapped) {
            m_uiLastError = NIIERR_OUTOFMEMORY;
            return m_uiLastError;
        }
    }
    m_pkMapped->push_back(pkAction);
    return 0;
}

unsigned int NiInputDevice::ClearMappedActions()
{
    if (!m_pkMapped) {
        m_uiLastError = NIIERR_INVALIDPARAMS;
        return m_uiLastError;
    }
    m_pkMapped->clear();
    return 0;
}

unsigned int NiInputDevice::RemoveMappedAction(NiInputAction* pkAction)
{
    if (!pkAction || !m_pkMapped)
        return NIIERR_INVALIDPARAMS;
    auto kFound = std::find(m_pkMapped->begin(), m_pkMapped->end(), pkAction);
    // Only the first match is erased, so an action added twice remains bound once.
    if (kFound == m_pkMapped->end())
        return NIIERR_MAPPEDACTION_NOTFOUND;
    m_pkMapped->erase(kFound);
    return 0;
}

unsigned int NiInputDevice::GetDeviceID() const
{
    // A game pad (type 3) in slot 2 gets 0x20003. Without a description the ID is 0.
    return m_spDesc ? (m_spDesc->m_uiType | (m_spDesc->m_uiSlot << 16)) : 0;
}

bool NiInputDevice::PassesModifierTest(const NiInputAction& kAction, unsigned int uiActionModifiers) const
{
    if ((kAction.m_uiFlags & NiInputAction::DEVICE_SPECIFIC) && kAction.m_uiDeviceID != GetDeviceID())
        return false;
    if (kAction.m_uiFlags & NiInputAction::USE_MODIFIERS) {
        // Pressing a button may set its own bit in the mask, so the mask is accepted with or
        // without it: control 2 with modifiers 0x1 passes for 0x1 and 0x5. The range check keeps
        // the shift below 32.
        unsigned int uiOwnBit = kAction.m_iControl >= 0 && kAction.m_iControl < 32 ? 1u << kAction.m_iControl : 0;
        return m_uiModifiers == uiActionModifiers || m_uiModifiers == (uiActionModifiers | uiOwnBit);
    }
    return true;
}

bool NiInputDevice::EvaluateAxisAction(const NiInputAction& kAction, int iCurrent, int iPrevious, int& iValue)
{
    const bool bContinuous = (kAction.m_uiFlags & NiInputAction::CONTINUOUS) != 0;
    if (!bContinuous && iCurrent == iPrevious)
        return false;
    if (kAction.m_uiFlags & NiInputAction::RANGE) {
        const bool bInside = kAction.m_iRangeLow <= iCurrent && iCurrent <= kAction.m_iRangeHigh;
        const bool bWasInside = kAction.m_iRangeLow <= iPrevious && iPrevious <= kAction.m_iRangeHigh;
        // Without CONTINUOUS only crossing a limit fires. For a range of 10 to 20, going from 5 to
        // 12 gives 1, 12 to 15 gives nothing, and 15 to 25 gives 0.
        if (!bContinuous && bInside == bWasInside)
            return false;
        iValue = bInside ? 1 : 0;
        return true;
    }
    iValue = (kAction.m_uiFlags & NiInputAction::BOOLEAN) ? (iCurrent != 0 ? 1 : 0) : iCurrent;
    return true;
}

bool NiInputDevice::IsControlBoundWalk(int iControl, unsigned int uiSemantic, bool bUseModifiers,
                                       unsigned int uiModifiers, unsigned int NiInputAction::*puiModifiers)
{
    if (!m_pkMapped)
        return false;
    for (const NiInputAction* pkAction : *m_pkMapped) {
        // The low 12 bits of the semantic are ignored, so semantics that differ only there count
        // as the same.
        if ((pkAction->m_uiSemantic & 0xFFFFF000) != (uiSemantic & 0xFFFFF000) || pkAction->m_iControl != iControl)
            continue;
        // Caller and action must agree on whether modifiers are used; otherwise the walk goes on,
        // as a later action may still match.
        const bool bActionUses = (pkAction->m_uiFlags & NiInputAction::USE_MODIFIERS) != 0;
        if (bUseModifiers && bActionUses && pkAction->*puiModifiers == uiModifiers)
            return true;
        if (!bUseModifiers && !bActionUses)
            return true;
    }
    return false;
}
