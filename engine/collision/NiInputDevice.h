#pragma once
// The base of the input devices: a description, a status, the modifier mask and the actions
// bound to the device.

#include "engine/collision/NiInputAction.h"
#include "engine/collision/NiInputDeviceDesc.h"

#include <memory>
#include <vector>

class NiInputSystem;

// An axis of a mouse or a game pad.
struct NiInputAxis
{
    int m_iRawValue = 0;
    int m_iValue = 0;
    int m_iLastRawValue = 0;
    int m_iLastValue = 0;
    int m_iRawMin = 0;
    int m_iRawMax = 255;
    int m_iLow = -1;
    int m_iHigh = 1;

    void Roll()
    {
        m_iLastRawValue = m_iRawValue;
        m_iLastValue = m_iValue;
    }
};

// A button of a mouse or a game pad.
struct NiInputButton
{
    unsigned char m_ucValue = 0;
    unsigned char m_ucDown = 0;
    unsigned char m_ucLastValue = 0;
    unsigned char m_ucLastDown = 0;
    unsigned int m_uiModifiers = 0;
    unsigned int m_uiLastModifiers = 0;

    void Roll()
    {
        m_ucLastValue = m_ucValue;
        m_ucLastDown = m_ucDown;
        m_uiLastModifiers = m_uiModifiers;
    }
    bool WasPressed() const { return m_ucDown && !m_ucLastDown; }
    bool WasReleased() const { return !m_ucDown && m_ucLastDown; }
};

NI_DECLARE_HANDLE(NiInputDevice);

class NiInputDevice : public NiRefObject
{
    NI_DECLARE_ROOT_CLASS(NiInputDevice);

    explicit NiInputDevice(NiInputDeviceDesc* pkDesc);
    ~NiInputDevice() override;

    virtual unsigned int UpdateDevice() { return 0; }
    virtual unsigned int UpdateActionMap(NiInputSystem* pkSystem);
    virtual unsigned int Unacquire() { return 0; }
    virtual unsigned int Acquire() { return 0; }
    virtual void RollState() {}
    virtual bool IsControlBound(int iControl, unsigned int uiSemantic, bool bUseModifiers, unsigned int uiModifiers);
    virtual unsigned int AddMappedAction(NiInputAction* pkAction);

    unsigned int ClearMappedActions();
    unsigned int RemoveMappedAction(NiInputAction* pkAction);
    unsigned int GetMappedActionCount() const { return m_pkMapped ? static_cast<unsigned int>(m_pkMapped->size()) : 0; }

    NiInputDeviceDesc* GetDesc() const { return m_spDesc; }
    // The description type or'ed with its slot shifted left by 16.
    unsigned int GetDeviceID() const;
    int GetStatus() const { return m_iStatus; }
    void SetStatus(int iStatus) { m_iStatus = iStatus; }
    unsigned int GetModifiers() const { return m_uiModifiers; }
    unsigned int GetLastError() const { return m_uiLastError; }
    void SetLastError(unsigned int uiError) { m_uiLastError = uiError; }
    bool IsDIMapped() const { return m_bDIMapped; }

protected:
    // Flags 0x400 and 0x200 of the action against this device; the modifiers are the action's
    // for this device class.
    bool PassesModifierTest(const NiInputAction& kAction, unsigned int uiActionModifiers) const;
    // Whether an axis action fires and its value.
    static bool EvaluateAxisAction(const NiInputAction& kAction, int iCurrent, int iPrevious, int& iValue);
    // The keyboard and mouse test (walks on); the game pad overrides IsControlBound.
    bool IsControlBoundWalk(int iControl, unsigned int uiSemantic, bool bUseModifiers, unsigned int uiModifiers,
                            unsigned int NiInputAction::*puiModifiers);

    NiInputDeviceDescPtr m_spDesc;
    int m_iStatus = -1;
    unsigned int m_uiModifiers = 0;
    bool m_bDIMapped = false;
    std::unique_ptr<std::vector<NiInputAction*>> m_pkMapped;
    unsigned int m_uiLastError = 0;
};
