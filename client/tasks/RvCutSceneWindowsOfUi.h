#pragma once
// The windows the cut-scenes and the event directions write to, as the UI manager has them: the announcement
// windows (their lines through the window's own AddMessage, font kind 0) and the speech balloon (window 200,
// opened through the UI manager). The client installs it once its UI runs.

#include "client/graphics/KvCutSceneWindows.h"
#include "client/tasks/RvSpeechBalloonOf.h"

#include <cstdint>
#include <map>
#include <optional>

class RvAnnounceLines;

class RvCutSceneWindowsOfUi : public KvCutSceneWindowProvider
{
public:
    KvAnnounceLines* FindAnnounceWindow(int32_t iWindowId, bool bCreate) override;
    KvSpeechBalloon* OpenBalloonWindow() override;
    void CloseBalloonWindow() override;

    // Makes the client's provider the one in use, or (false) takes it away again.
    static void Install(bool bOn);

private:
    // The lines of one window, held for the call that asked: the window is found again at every call.
    struct Lines : KvAnnounceLines
    {
        RvAnnounceLines* pkWindow = nullptr;
        int32_t AddMessage(const char* pcText, uint32_t uiColor, float fSeconds) override;
        void ClearMessages() override;
    };
    std::map<int32_t, Lines> m_kLines;
    std::optional<RvSpeechBalloonAdapter> m_kBalloon;
};
