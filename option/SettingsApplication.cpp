/*
 * Runs the display-settings dialog once and turns the player's choice into keys of the outside
 * options. The constructor fills the store, SelectDisplaySettings runs the dialog, and Run then
 * reads the choice from the dialog's process-wide state, which stays filled after the dialog has
 * closed. The dialog is created with the static instance handle, so that is set before Run.
 */
#include "option/SettingsApplication.h"

#include "client/app/OptionFiles.h"
#include "engine/system/NiEngine.h"
#include "option/ResolutionDialog.h"

HINSTANCE SettingsApplication::ms_hInstance = nullptr;

SettingsApplication::SettingsApplication()
{
    // The defaults go in first, so that values from the file replace them and not the other way
    // round.
    SetOutsideOptionDefaults();
    GetOutsideOptions().Load(SETTINGS_OPTION_FILE);
}

SettingsApplication::~SettingsApplication() = default;

bool SettingsApplication::Run()
{
    if (!SelectDisplaySettings())
        return false;
    const ResolutionDialogState& kState = GetResolutionDialogState();
    OptionStore& kOptions = GetOutsideOptions();
    kOptions.SetBool("FullScreen", kState.m_bFullScreen);
    // The store writes a description with blanks in double quotes, so it is stored bare.
    if (kState.m_pkAdapter)
        kOptions.Set("Adapter", GetAdapterDescription(kState.m_pkAdapter).c_str());
    if (const DisplayModeDesc* pkMode = kState.m_pkMode) {
        kOptions.SetInt("ResolutionX", static_cast<int>(pkMode->GetWidth()));
        kOptions.SetInt("ResolutionY", static_cast<int>(pkMode->GetHeight()));
        kOptions.SetInt("Color", pkMode->GetBitsPerPixel());
    }
    return kOptions.Save(SETTINGS_OPTION_FILE);
}

void SettingsApplication::Terminate()
{
    m_spEngineObject = nullptr;
}

bool SettingsApplication::SelectDisplaySettings()
{
    const DisplaySystemDesc* pkSystem = GetDisplaySystemDesc();
    if (!pkSystem)
        return false;
    ResolutionDialogState& kState = GetResolutionDialogState();
    // The state outlives a dialog, so a fresh one is assigned: no earlier choice is left, and
    // m_bInitialized is false again while the lists are filled.
    kState = ResolutionDialogState{};
    kState.m_pkSystem = pkSystem;

    DLGTEMPLATE* pkTemplate = BuildResolutionDialogTemplate();
    if (!pkTemplate)
        return false;
    // The call returns only once the dialog has closed, so the template can be freed right after
    // it.
    const INT_PTR iResult = DialogBoxIndirectParamA(ms_hInstance, pkTemplate, nullptr, ResolutionDialogProc, 0);
    GlobalFree(pkTemplate);
    // A failed creation gives -1, which a plain test for non-zero would take for Apply.
    return iResult == 1;
}

void SettingsApplication::SetInstanceHandle(HINSTANCE hInstance)
{
    ms_hInstance = hInstance;
}

HINSTANCE SettingsApplication::GetInstanceHandle()
{
    return ms_hInstance;
}

int RunSettingsProgram(HINSTANCE hInstance)
{
    // The application object comes from the engine's allocator, so the engine starts before it is
    // made and stops after it is deleted.
    NiEngineStartup();
    SettingsApplication* pkApp = new SettingsApplication;
    SettingsApplication::SetInstanceHandle(hInstance);
    pkApp->Run();
    pkApp->Terminate();
    delete pkApp;
    NiEngineShutdown();
    return 0;
}
