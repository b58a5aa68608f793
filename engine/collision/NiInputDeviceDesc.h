/*
 * Pairs a device's identity with the list of its controls. NiInputDeviceDesc owns its
 * NiInputControlDesc entries by value and hands out pointers into that list. NiInputDevice holds
 * the description through a handle, marks it as in use and builds its device ID from the type and
 * slot. NiDI8InputDeviceDesc adds the DirectInput GUID.
 */
#pragma once
// What the input system found of a device: its type, names, position in the list and controls.

#include "engine/system/NiClassInfo.h"
#include "engine/system/NiRefHandle.h"
#include "engine/system/NiRefObject.h"

#include <dinput.h>

#include <string>
#include <vector>

class NiInputControlDesc
{
public:
    enum Kind : unsigned
    {
        BUTTON = 0,
        AXIS = 1,
        POV = 2,
    };

    NiInputControlDesc(unsigned int uiIndex, const char* pcName, Kind eKind, unsigned int uiFlags,
                       unsigned int uiTypeID);

    unsigned int GetIndex() const { return m_uiIndex; }
    const char* GetName() const { return m_kName.c_str(); }
    Kind GetKind() const { return m_eKind; }
    unsigned int GetFlags() const { return m_uiFlags; }
    unsigned int GetTypeID() const { return m_uiTypeID; }
    void SetFlag01(bool bSet) { SetBit(0x01, bSet); }
    void SetFlag02(bool bSet) { SetBit(0x02, bSet); }
    void SetFlag10(bool bSet) { SetBit(0x10, bSet); }

private:
    // Changes one bit and keeps the others: clearing 0x01 in 0x11 leaves 0x10.
    void SetBit(unsigned int uiBit, bool bSet) { m_uiFlags = bSet ? (m_uiFlags | uiBit) : (m_uiFlags & ~uiBit); }

    unsigned int m_uiIndex;
    // An own copy, so the name passed in need not outlive the constructor.
    std::string m_kName;
    Kind m_eKind;
    unsigned int m_uiFlags;
    unsigned int m_uiTypeID;
};

NI_DECLARE_HANDLE(NiInputDeviceDesc);

class NiInputDeviceDesc : public NiRefObject
{
    NI_DECLARE_ROOT_CLASS(NiInputDeviceDesc);

    enum Type : unsigned
    {
        KEYBOARD = 1,
        MOUSE = 2,
        GAMEPAD = 3,
    };

    NiInputDeviceDesc(unsigned int uiType, unsigned int uiPort, unsigned int uiSlot, const char* pcProductName,
                      const char* pcInstanceName);

    // Adds a control unless one with the same name, kind and flags is there; counts it by kind.
    void AddControlDesc(const char* pcName, NiInputControlDesc::Kind eKind, unsigned int uiTypeID);
    // The pointer refers into the vector and can dangle once AddControlDesc adds another control.
    const NiInputControlDesc* GetFirstControlDesc();
    const NiInputControlDesc* GetNextControlDesc();
    unsigned int GetControlCount() const { return static_cast<unsigned int>(m_kControls.size()); }
    // Raises the button count without a list entry, so m_uiButtonCount can exceed the buttons
    // found by walking the controls.
    void AddKey() { ++m_uiButtonCount; }

    unsigned int m_uiType;
    unsigned int m_uiPort;
    // Forms the upper half of the device ID, so it has to fit in 16 bits.
    unsigned int m_uiSlot;
    std::string m_kProductName;
    std::string m_kInstanceName;
    // Set by the NiInputDevice constructor and cleared by its destructor.
    bool m_bInUse = false;
    unsigned int m_uiButtonCount = 0;
    unsigned int m_uiAxisCount = 0;
    unsigned int m_uiPOVCount = 0;

private:
    std::vector<NiInputControlDesc> m_kControls;
    // Index of the control that GetNextControlDesc returns next.
    size_t m_stCursor = 0;
};

class NiDI8InputDeviceDesc : public NiInputDeviceDesc
{
    NI_DECLARE_CLASS(NiDI8InputDeviceDesc);

    NiDI8InputDeviceDesc(unsigned int uiType, unsigned int uiPort, const GUID& kGuid, const char* pcProductName,
                         const char* pcInstanceName);

    GUID m_kGuid;
};
