/*
 * Declares the DirectInput system and its creation parameters. A caller fills a DI8CreateParams
 * and passes it to CreateDI8, which is where instances come from, as the constructor is private;
 * devices are then reached through the Open methods. The enumeration callbacks are static because
 * DirectInput takes plain functions, and they get their system or descriptor back through the void
 * pointer.
 */
#pragma once
// The DirectInput 8 input system: the DirectInput interface, the default game-pad action format
// and the DirectInput keyboard, mouse and game pads.

#include "engine/collision/NiInputDI8GamePad.h"
#include "engine/collision/NiInputSystem.h"

#include <dinput.h>

class NiDI8InputSystem : public NiInputSystem
{
    NI_DECLARE_CLASS(NiDI8InputSystem);

    // Sizes the default action table and both arrays of control names, so the table's rows have to
    // change along with it.
    static constexpr unsigned int ACTION_COUNT = 21;

    class DI8CreateParams;

    ~NiDI8InputSystem() override;

    NiInputGamePad* OpenGamePad(unsigned int uiPort, unsigned int uiSlot) override;
    using NiInputSystem::OpenGamePad;
    NiInputMouse* OpenMouse() override;
    NiInputKeyboard* OpenKeyboard() override;
    unsigned int AcquireAllDevices() override;
    unsigned int CheckEnumerationStatus() override;
    unsigned int ConfigureDevices() override;
    unsigned int Initialize(CreateParams* pkParams) override;
    unsigned int Shutdown() override;
    virtual unsigned int EnumerateDeviceControls(NiInputDeviceDesc* pkDesc, IDirectInputDevice8A* pkDevice);

    // Uses m_kActionFormat as it stands, so BuildActionFormat must have filled it before.
    unsigned int ApplyActionFormat(IDirectInputDevice8A* pkDevice);
    unsigned int ApplyDeviceActionFormat(NiInputDevice* pkDevice);
    unsigned int ReapplyActionFormats();
    // Runs the enumeration once; 0x80000031 when it already completed.
    unsigned int EnumerateDevices();

    IDirectInput8A* GetDirectInput() const { return m_pkDirectInput; }
    const DIACTIONFORMATA& GetActionFormat() const { return m_kActionFormat; }
    const char* GetControlName(unsigned int uiIndex) const;

    static HWND GetOwnerWindow() { return ms_hOwnerWindow; }
    static HINSTANCE GetOwnerInstance() { return ms_hOwnerInstance; }
    static void SetOwnerWindow(HWND hWindow) { ms_hOwnerWindow = hWindow; }
    static void SetOwnerInstance(HINSTANCE hInstance) { ms_hOwnerInstance = hInstance; }

    // NiInputSystem::Create's DirectInput 8 form.
    static NiInputSystem* CreateDI8(CreateParams* pkParams);

private:
    NiDI8InputSystem();
    void BuildActionFormat();
    static BOOL GamePadCallback(LPCDIDEVICEINSTANCEA pkInstance, LPDIRECTINPUTDEVICE8A pkDevice, DWORD, DWORD,
                                LPVOID pvSystem);
    static BOOL DeviceCallback(LPCDIDEVICEINSTANCEA pkInstance, LPVOID pvSystem);
    static BOOL ControlCallback(LPCDIDEVICEOBJECTINSTANCEA pkObject, LPVOID pvDesc);
    NiDI8InputDeviceDesc* MakeDesc(const DIDEVICEINSTANCEA& kInstance) const;

    IDirectInput8A* m_pkDirectInput = nullptr;
    // Number of elements in m_pkActions; a build with a different count replaces the array.
    unsigned int m_uiActionCount = ACTION_COUNT;
    DIACTIONA* m_pkActions = nullptr;
    // Owns nothing it points to: the actions are m_pkActions, and their names belong to
    // m_apcControlNames, the default table or the application's map.
    DIACTIONFORMATA m_kActionFormat{};
    // Copies owned by the system and freed in the destructor; null selects the default name.
    char* m_apcControlNames[ACTION_COUNT] = {};

    static HWND ms_hOwnerWindow;
    static HINSTANCE ms_hOwnerInstance;
};

class NiDI8InputSystem::DI8CreateParams : public NiInputSystem::CreateParams
{
    NI_DECLARE_CLASS(DI8CreateParams);

    DI8CreateParams() = default;

    // Both handles are required: with either one null, Initialize fails with NIIERR_INVALIDPARAMS.
    HINSTANCE m_hOwnerInstance = nullptr;
    HWND m_hOwnerWindow = nullptr;
    // Replacements of the default names of the 21 game-pad actions; false for an index above 20.
    bool SetGamePadControlName(unsigned int uiIndex, const char* pcName);
    const char* GetGamePadControlName(unsigned int uiIndex) const
    {
        return uiIndex < ACTION_COUNT ? m_apcControlNames[uiIndex] : nullptr;
    }

private:
    const char* m_apcControlNames[ACTION_COUNT] = {};
};
