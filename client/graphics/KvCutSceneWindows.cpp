/*
 * Keeps one pointer to the UI's window provider and sends the cut-scenes' window requests through
 * it, so that a missing provider and a missing window both come back as null.
 */
#include "client/graphics/KvCutSceneWindows.h"

#include "engine/system/NiLog.h"

namespace {

// Not owned: replacing it deletes nothing, so a provider has to be unregistered with null before
// it is destroyed.
KvCutSceneWindowProvider* g_pkCutSceneWindows = nullptr;

} // namespace

void SetCutSceneWindowProvider(KvCutSceneWindowProvider* pkProvider)
{
    g_pkCutSceneWindows = pkProvider;
}

KvCutSceneWindowProvider* GetCutSceneWindowProvider()
{
    return g_pkCutSceneWindows;
}

KvAnnounceLines* FindAnnounceWindow(const char* pcCaller, int32_t iWindowId, bool bCreate)
{
    KvAnnounceLines* pkLines = g_pkCutSceneWindows ? g_pkCutSceneWindows->FindAnnounceWindow(iWindowId, bCreate)
                                                   : nullptr;
    // A lookup with bCreate false may fail quietly.
    if (!pkLines && bCreate)
        NiLogMessage(0, "%s> announcement window %d is missing; its lines are not shown\n", pcCaller, iWindowId);
    return pkLines;
}

KvSpeechBalloon* OpenBalloonWindow(const char* pcCaller)
{
    KvSpeechBalloon* pkBalloon = g_pkCutSceneWindows ? g_pkCutSceneWindows->OpenBalloonWindow() : nullptr;
    if (!pkBalloon)
        NiLogMessage(0, "%s> speech-balloon window 200 is missing; the balloon is not shown\n", pcCaller);
    return pkBalloon;
}

void CloseBalloonWindow()
{
    if (g_pkCutSceneWindows)
        g_pkCutSceneWindows->CloseBalloonWindow();
}
