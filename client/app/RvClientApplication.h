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
// capped at 60 per second. Terminate: the task manager shuts down, "InsideOption.txt" is
// saved (and "KeyConfigOption.txt" when a binding changed) and the key configuration is
// deleted.

#include "client/app/NiAppFramework.h"

#include <cstdint>

class RvClientApplication : public NiAppFramework
{
public:
    static constexpr float CLIENT_VERSION = 1.207f;
    static constexpr const char* WINDOW_CAPTION = "TALVERI";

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

protected:
    void EndOfFrame() override;

private:
    uint8_t m_ucBonusFlag;
};

// The application object, or null.
RvClientApplication* GetApplication();
