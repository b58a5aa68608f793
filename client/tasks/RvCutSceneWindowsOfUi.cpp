/*
 * Connects the cut-scene code to the real UI windows through small adapters owned by one provider
 * object. Announcement windows are looked up by id on each request, and the balloon adapter is
 * rebuilt on each opening, so a caller should ask again instead of keeping a pointer.
 */
#include "client/tasks/RvCutSceneWindowsOfUi.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_WindowCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_InterfaceManager.h"
#include "client/game/RvAnnounceWindows.h"

namespace {

constexpr int32_t BALLOON_WINDOW = RvUI_Window_SpeechBalloon::WINDOW_ID;

} // namespace

int32_t RvCutSceneWindowsOfUi::Lines::AddMessage(const char* pcText, uint32_t uiColor, float fSeconds)
{
    // Without a window the result is 0, and a null text is passed on as an empty one.
    return pkWindow ? pkWindow->AddMessage(pcText ? pcText : "", uiColor, fSeconds, 0, 0, 0) : 0;
}

void RvCutSceneWindowsOfUi::Lines::ClearMessages()
{
    if (pkWindow)
        pkWindow->ClearMessages();
}

KvAnnounceLines* RvCutSceneWindowsOfUi::FindAnnounceWindow(int32_t iWindowId, bool bCreate)
{
    int32_t iHandle = RvUI_InterfaceManager::GetWindow(iWindowId);
    if (!iHandle && bCreate)
        iHandle = RvUI_InterfaceManager::CreateWindow(iWindowId, nullptr, nullptr, true);
    RvAnnounceLines* pkWindow =
        iHandle ? dynamic_cast<RvAnnounceLines*>(KvUI_GFCManager::GetWindowCtrl(iHandle)) : nullptr;
    if (!pkWindow)
        return nullptr;
    // A map entry keeps its address, so repeated requests for one id return the same adapter with
    // its window pointer renewed.
    Lines& kLines = m_kLines[iWindowId];
    kLines.pkWindow = pkWindow;
    return &kLines;
}

KvSpeechBalloon* RvCutSceneWindowsOfUi::OpenBalloonWindow()
{
    m_kBalloon.reset();
    return RvSpeechBalloonOf(RvUI_InterfaceManager::OpenWindow(BALLOON_WINDOW, nullptr, nullptr, true), m_kBalloon);
}

void RvCutSceneWindowsOfUi::CloseBalloonWindow()
{
    // The adapter goes before its window, so it never outlives it here.
    m_kBalloon.reset();
    if (RvUI_InterfaceManager::GetWindow(BALLOON_WINDOW))
        RvUI_InterfaceManager::CloseWindow(BALLOON_WINDOW, nullptr);
}

void RvCutSceneWindowsOfUi::Install(bool bOn)
{
    static RvCutSceneWindowsOfUi s_kWindows;
    // Switching off removes the provider only if it is this one; another one set meanwhile stays.
    if (bOn)
        SetCutSceneWindowProvider(&s_kWindows);
    else if (GetCutSceneWindowProvider() == &s_kWindows)
        SetCutSceneWindowProvider(nullptr);
}
