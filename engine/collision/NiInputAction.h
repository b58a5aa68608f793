#pragma once
// One application action of an action map: a semantic (device class and control), flags,
// modifiers and a value range, bound by the input system to a control of an open device.

#include "engine/system/NiClassInfo.h"
#include "engine/system/NiRefObject.h"

class NiInputAction : public NiRefObject
{
    NI_DECLARE_ROOT_CLASS(NiInputAction);

    enum Flags : unsigned
    {
        RANGE = 0x40,
        GAMEPAD_BUTTON_CHANGES = 0x80,
        BOOLEAN = 0x100,
        USE_MODIFIERS = 0x200,
        DEVICE_SPECIFIC = 0x400,
        CONTINUOUS = 0x1000,
    };
    enum Status : unsigned
    {
        BOUND = 2,
        BINDING_FAILED = 4,
        NOT_BINDABLE = 6,
    };

    NiInputAction();
    NiInputAction(const char* pcName, unsigned int uiAppData, unsigned int uiSemantic, unsigned int uiFlags,
                  unsigned int uiDeviceID, int iRangeLow, int iRangeHigh, unsigned int uiContext);
    ~NiInputAction() override;

    // Keeps the name when the text is equal, else an owned copy (null clears it).
    void SetName(const char* pcName);
    const char* GetName() const { return m_pcName; }

    // Every field as a new action of the pool gets it (modifiers, control and status 0).
    void Set(const char* pcName, unsigned int uiAppData, unsigned int uiSemantic, unsigned int uiFlags,
             unsigned int uiDeviceID, int iRangeLow, int iRangeHigh, unsigned int uiContext);

    unsigned int m_uiAppData = 0;
    unsigned int m_uiSemantic = 0;
    unsigned int m_uiFlags = 0;
    unsigned int m_uiDeviceID = 0;
    int m_iRangeLow = 0;
    int m_iRangeHigh = 0;
    unsigned int m_uiContext = 0;
    unsigned int m_uiKeyboardModifiers = 0;
    unsigned int m_uiMouseModifiers = 0;
    unsigned int m_uiGamePadModifiers = 0;
    int m_iControl = 0;
    unsigned int m_uiStatus = 0;

private:
    char* m_pcName = nullptr;
};

// Semantic classes.
inline constexpr unsigned int NI_SEMANTIC_GAMEPAD = 0x10000000;
inline constexpr unsigned int NI_SEMANTIC_KEYBOARD = 0x20000000;
inline constexpr unsigned int NI_SEMANTIC_MOUSE = 0x40000000;

// The control a semantic names: a stick code, a button, an axis or a key code; -1 for none.
int GetControlFromSemantic(unsigned int uiSemantic);
// Semantics that are recognised but cannot be bound to a control.
bool NiInputSemanticIsUnbindable(unsigned int uiSemantic);
// Mouse axis semantics (X, Y, wheel) and game-pad axis semantics.
bool NiInputSemanticIsMouseAxis(unsigned int uiSemantic);
bool NiInputSemanticIsGamePadAxis(unsigned int uiSemantic);
bool NiInputSemanticIsGamePadButton(unsigned int uiSemantic);
