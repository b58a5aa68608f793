/*
 * Turns the UI manager's queued events into plain scene events and shows the system-message window
 * on request. The scene drains the queue through TakeEvents, which copies what it needs and then
 * empties it. The message window is created once, kept closed, and restored with a new text for
 * each message.
 */
#include "client/tasks/RvCharacterSceneEvents.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_ComboBoxCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_StringEvent.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_InterfaceManager.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_SystemMsg.h"
#include "client/data/RvClientMessageTable.h"

namespace {

RvCharacterSceneUI::Event SceneEventOf(int32_t iKind, const GCD& kGCD, int32_t iValue)
{
    RvCharacterSceneUI::Event kEvent;
    kEvent.m_iKind = iKind;
    // An event without a window handle gets window id 0 instead of a lookup.
    kEvent.m_iWindowId = kGCD.m_iWindowHandle ? RvUI_InterfaceManager::GetWindowIdOfHandle(kGCD.m_iWindowHandle) : 0;
    kEvent.m_iMainIndex = kGCD.m_iMainIndex;
    kEvent.m_iSubId = kGCD.m_iSubId;
    kEvent.m_iValue = iValue;
    return kEvent;
}

KvUI_WindowCtrl* SceneMessageWindow()
{
    return KvUI_GFCManager::GetWindowCtrl(RvUI_InterfaceManager::GetWindow(RvUI_Window_SystemMsg::WINDOW_ID));
}

} // namespace

void RvCharacterSceneEvents::Install()
{
    // The instance is static because the scene keeps using the pointer after Install returns; a
    // second call installs the same object.
    static RvCharacterSceneEvents s_kEvents;
    SetCharacterSceneUI(&s_kEvents);
}

void RvCharacterSceneEvents::TakeEvents(std::vector<Event>& kOut)
{
    for (const auto& kEntry : KvUI_GFCManager::GetEventQueue()) {
        const KvUI_UIEvent* pkEvent = kEntry.second;
        if (!pkEvent)
            continue;
        // Both the type number and the class must fit; an event that matches in only one of them
        // is left out. Results are appended, so entries already in kOut stay.
        const KvUI_StringEvent* pkButton =
            pkEvent->m_iType == KIND_BUTTON ? dynamic_cast<const KvUI_StringEvent*>(pkEvent) : nullptr;
        const KvUI_ComboBoxEvent* pkList =
            pkEvent->m_iType == KIND_LIST ? dynamic_cast<const KvUI_ComboBoxEvent*>(pkEvent) : nullptr;
        if (pkButton)
            kOut.push_back(SceneEventOf(KIND_BUTTON, pkButton->m_kGCD, pkButton->m_kGCD.m_iMainIndex));
        else if (pkList)
            kOut.push_back(SceneEventOf(KIND_LIST, pkList->m_kGCD, pkList->selectedIndex));
    }
    // This drops the whole queue, including the events skipped above, so no other reader finds
    // them afterwards.
    KvUI_GFCManager::ClearEventQueue();
}

void RvCharacterSceneEvents::CreateMessageWindow()
{
    if (RvUI_InterfaceManager::GetWindow(RvUI_Window_SystemMsg::WINDOW_ID))
        return;
    RvUI_InterfaceManager::CreateWindow(RvUI_Window_SystemMsg::WINDOW_ID, nullptr, nullptr, true);
    // Creating the window must not show it yet; ShowMessage restores it when there is a text.
    CloseMessageWindow();
}

void RvCharacterSceneEvents::ShowMessage(int32_t iMessageId, int32_t iStyle)
{
    CreateMessageWindow();
    KvUI_WindowCtrl* pkWindow = SceneMessageWindow();
    RvUI_Window_SystemMsg* pkMessage = KvUI_Cast<RvUI_Window_SystemMsg>(pkWindow);
    if (!pkMessage)
        return;
    pkWindow->OnRestore(nullptr, nullptr);
    pkMessage->SetMessage(GetMessage(iMessageId), iStyle);
}

void RvCharacterSceneEvents::CloseMessageWindow()
{
    if (KvUI_WindowCtrl* pkWindow = SceneMessageWindow())
        pkWindow->Close(nullptr);
}
