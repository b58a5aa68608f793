#pragma once
// The game client's application.
//
// Constructing it is the third step of the start-up: the window class name "TALVERI Version
// %4.3fU" with the client version, the task manager marked active, the display defaults and
// "OutsideOption.txt" merged into the program's option store (what the command line and the
// start-up files gave stays), and the options "DialogOff" and "BackBufferLock" forced on.
//
// Initialize (the application's part of the start-up proper): the game clock becomes the
// timers' clock, the first system task is registered, "InsideOption.txt" and
// "KeyConfigOption.txt" are read, the log "TalveriClient.log" is opened and the frame rate is
// capped at 60 per second, and the client input state starts with the software cursor hidden.
// Each frame, before the task manager's tick, the client input state and the key
// configuration's key state are read from the input system's keyboard at the application
// time. Terminate: the task manager shuts down, "InsideOption.txt" is saved (and
// "KeyConfigOption.txt" when a binding changed), the key configuration is deleted and the input
// system is released. The destructor shuts the client input state down.
//
// The client input state lives above this library: the program installs its functions with
// SetInputStateHooks before the start-up.

#include "client/app/NiAppFramework.h"

#include <cstdint>

class RvClientApplication : public NiAppFramework
{
public:
    static constexpr float CLIENT_VERSION = 1.207f;
    static constexpr const char* WINDOW_CAPTION = "TALVERI";

    // The client input state's functions; a null one is skipped.
    struct InputStateHooks
    {
        bool (*pfnInit)(NiRenderer* pkRenderer, HWND hWindow, const char* pcCursorImage) = nullptr;
        void (*pfnShowCursor)(bool bShow) = nullptr;
        void (*pfnUpdate)(NiInputSystem* pkInputSystem, float fTime) = nullptr;
        void (*pfnShutdown)() = nullptr;
        void (*pfnScreenSize)() = nullptr;
    };
    static void SetInputStateHooks(const InputStateHooks& kHooks);

    // The UI manager's functions, installed by the program that carries it; a null one is skipped.
    struct UIHooks
    {
        bool (*pfnInitialize)(GApplication* pkApplication, GDisplayDriverD3D9* pkDrawDevice,
                              GWindowManagerWin32* pkWindowManager, bool bPreCreate) = nullptr;
        void (*pfnShutdown)() = nullptr;
        bool (*pfnUpdate)(float fNow) = nullptr;
        // Whether an editable text field holds the keyboard focus: the key configuration then keeps the keys from
        // the game (a read-only field, such as the chat log, does not).
        bool (*pfnIsTextInputFocused)() = nullptr;
        void (*pfnSetSoundEnabled)(bool bEnabled) = nullptr;
        void (*pfnPostByteEvent)(uint8_t ucValue) = nullptr;
        // The saved window layout: read when the player enters the field, written at logout.
        bool (*pfnLoadWindowLayout)() = nullptr;
        bool (*pfnSaveWindowLayout)() = nullptr;
    };
    static void SetUIHooks(const UIHooks& kHooks);
    static const UIHooks& GetUIHooks();

    RvClientApplication();
    ~RvClientApplication() override;

    bool Initialize() override;
    void Terminate() override;

    // The flag byte the lobby login sends; cleared at start-up.
    uint8_t GetBonusFlag() const { return m_ucBonusFlag; }
    void SetBonusFlag(uint8_t ucFlag) { m_ucBonusFlag = ucFlag; }

    // The window class name for a version.
    static void FormatWindowClassName(float fVersion, char* pcBuffer, size_t uiSize);

    // The client size of the main window from the outside options (ResolutionX and
    // ResolutionY, 1024 x 768 when absent or not positive).
    static void GetWindowSize(int& iWidth, int& iHeight);

    void OnRendererRecreated() override;

protected:
    void UpdateFrameInput() override;
    void EndOfFrame() override;

private:
    uint8_t m_ucBonusFlag;
};

// The application object, or null.
RvClientApplication* GetApplication();
