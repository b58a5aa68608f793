#pragma once
// The UI's side of the character scene: reads the UI manager's event queue for the scene and opens and closes
// the system-message window for it. The program installs it once while it starts.

#include "client/app/RvCharacterSceneUI.h"

class RvCharacterSceneEvents : public RvCharacterSceneUI
{
public:
    // Installs the one instance as the scene's UI.
    static void Install();

    void TakeEvents(std::vector<Event>& kOut) override;
    void CreateMessageWindow() override;
    void ShowMessage(int32_t iMessageId, int32_t iStyle) override;
    void CloseMessageWindow() override;
};
