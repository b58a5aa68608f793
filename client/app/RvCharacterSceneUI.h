#pragma once
// What the character scene needs of the UI, which lies above this library: the UI events of the selection
// and creation windows that the scene turns into task messages, and the system-message window (455) that
// tells the player a connection was lost. The client installs the UI's side at start-up; without it the scene
// reads no events and shows no message (and says so once in the log).

#include <cstdint>
#include <vector>

class RvCharacterSceneUI
{
public:
    static constexpr int32_t KIND_BUTTON = 6; // a button, radio button or check box was clicked
    static constexpr int32_t KIND_LIST = 10;  // a list's selection changed

    // One UI event: its kind, the window id of its control, the control's main index and sub id, and for a
    // list the selected position (for a button the main index).
    struct Event
    {
        int32_t m_iKind = 0;
        int32_t m_iWindowId = 0;
        int32_t m_iMainIndex = -1;
        int32_t m_iSubId = 0;
        int32_t m_iValue = 0;
    };

    virtual ~RvCharacterSceneUI() = default;

    // The queued events of the two kinds, in queue order; the whole queue is emptied.
    virtual void TakeEvents(std::vector<Event>& kOut) = 0;
    // The system-message window: created closed, when it does not exist yet.
    virtual void CreateMessageWindow() = 0;
    // Opens it with the client message of that id in the colour style.
    virtual void ShowMessage(int32_t iMessageId, int32_t iStyle) = 0;
    virtual void CloseMessageWindow() = 0;
};

// Not owned: the installer keeps it for the program's life (null uninstalls).
void SetCharacterSceneUI(RvCharacterSceneUI* pkUI);
RvCharacterSceneUI* GetCharacterSceneUI();
