#pragma once
// The game client's start-up and shutdown around its frame loop, shared by the program's entry
// and by the code that runs the client in a process of its own making (long-run checks):
//
//  1. the engine's live objects are counted and the engine starts;
//  2. the program's option store takes the command line, "./cmdline.txt" and
//     "./TalveriClient.dat";
//  3. the application object is made (options, task manager);
//  4. the main window is created;
//  5. a second client is refused through the named mutex;
//  6. the start-up proper (renderer, input, the UI toolkit on the renderer's device with the
//     theme file, then the application's initialisation with the UI manager, and its log);
// after the frame loop, the application terminates (task manager, options), is deleted, and
// the engine stops and reports the engine objects still alive.

#include "client/app/RvClientInstanceLock.h"

class RvClientApplication;

class TalveriClientSession
{
public:
    static constexpr int CLIENT_EXIT_REFUSED = 1;
    static constexpr int CLIENT_EXIT_FAILED = 2;

    // Steps 1 to 6; 0 when the client runs, else the exit code, with everything undone.
    int Start(const char* pcCommandLine);
    // The application while the client runs; null before Start and after Stop.
    RvClientApplication* GetApplication() const { return m_pkApp; }
    // The shutdown after the frame loop ended with the exit code.
    void Stop(int iExitCode);

private:
    void StopEngine();

    unsigned int m_uiObjectsAtStart = 0;
    RvClientApplication* m_pkApp = nullptr;
    RvClientInstanceLock m_kInstanceLock;
};
