#pragma once
// TalveriOption: the settings program's application. Constructed, it fills the program's
// outside options with the display defaults and "./OutsideOption.txt"; Run shows the
// display-settings dialog and, when the player applies, stores the choice and saves the
// store whole to that file (so every other key the file held is written back); Cancel, the
// close box and Esc write nothing.
//
// What Apply stores: FullScreen always; Adapter (the adapter's description as it stands, in
// double quotes on disk when it holds a blank) only while an adapter is listed; ResolutionX,
// ResolutionY and Color only while a mode is listed. The keys it cannot fill keep the values
// the file held.

#include "engine/system/NiMemory.h"
#include "engine/system/NiRefHandle.h"
#include "engine/system/NiRefObject.h"

#include <windows.h>

#define SETTINGS_OPTION_FILE "./OutsideOption.txt"

class SettingsApplication
{
public:
    SettingsApplication();
    virtual ~SettingsApplication();
    SettingsApplication(const SettingsApplication&) = delete;
    SettingsApplication& operator=(const SettingsApplication&) = delete;

    // True when the dialog was applied and the file written.
    virtual bool Run();
    // Releases the engine object the application may hold (this program gives it none).
    virtual void Terminate();
    // Shows the dialog; true when the player pressed Apply. False at once without Direct3D,
    // and when the template cannot be had or the dialog cannot be created.
    virtual bool SelectDisplaySettings();

    // The program's instance, for the dialog.
    static void SetInstanceHandle(HINSTANCE hInstance);
    static HINSTANCE GetInstanceHandle();

    static void* operator new(size_t stSize) { return NiAllocObject(stSize); }
    static void operator delete(void* pvMem) noexcept { NiFreeObject(pvMem); }

private:
    NiRefHandle<NiRefObject> m_spEngineObject;
    static HINSTANCE ms_hInstance;
};

// The program's whole run, as its entry makes it: engine start-up, the application's run and
// termination, engine shutdown. Always 0.
int RunSettingsProgram(HINSTANCE hInstance);
