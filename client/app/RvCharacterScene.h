#pragma once
// The character selection scene (type 85, "Character Scene"): owns the character stage
// (started with music, updated each frame, drawn into its target on message 9 and onto the
// screen on message 6, terminated when the scene ends) and registers the selection task
// ("RvInterfaceCharaSelect", 156) and the creation task ("RvInterfaceCharaMake", 157). Of the
// messages addressed to it, 4 goes on to the selection task, 5 (with its param1) and 6 to the
// creation task; 7 ends both and the lobby task, empties the stage and enters the game: at
// once with param1 0; with param1 1 after the character's opening, direction 1001, which the
// scene plays through the cut-scene director between letterbox bars until the director
// reports its end, key 1 is pressed or a server connection is lost.
//
// Each frame it reads the UI events (through RvCharacterSceneUI, which the UI installs): a
// button of window 384 becomes message 0 to the selection task, of windows 267 and 268 to the
// creation task, with param1 the button's main index and param2 its sub id; a list selection
// of window 384 or 267 becomes message 1 with the selected position and the sub id. A lost
// connection (139, 161) shows client message 22001 in the system-message window; its OK
// ends the login's tasks and goes back to the title scene.

#include "Graphics/GraphicsLib/Gfc/src/RvUI_WindowIds.h"
#include "client/app/RvCharacterSceneUI.h"
#include "client/app/RvSceneTask.h"
#include "client/app/RvTaskTypes.h"

#include <vector>

class RvCharacterSceneStage;

class RvCharacterScene : public RvSceneTask
{
public:
    static constexpr int32_t TYPE_ID = RV_TASK_TYPE_CHARACTER_SCENE;
    static constexpr const char* SCENE_NAME = "Character Scene";
    static constexpr int32_t OPENING_DIRECTION = 1001;
    static constexpr int SKIP_KEY = 1;
    static constexpr int32_t SELECT_WINDOW = RV_WINDOW_CHARA_SELECT2;
    static constexpr int32_t MAKE_WINDOW = RV_WINDOW_CHARA_MAKE;
    static constexpr int32_t WORLD_SELECT_WINDOW = RV_WINDOW_WORLD_SELECT;
    static constexpr int32_t MESSAGE_WINDOW = RV_WINDOW_SYSTEM_MSG_0;
    static constexpr int32_t TEXT_CONNECTION_LOST = 22001;
    static constexpr uint32_t CODE_BUTTON = 0;
    static constexpr uint32_t CODE_LIST = 1;
    enum Opening
    {
        OPENING_NONE = 0,
        OPENING_BARS = 1,    // the letterbox bars are coming in
        OPENING_PLAYING = 2, // the direction plays
    };

    RvCharacterScene();
    ~RvCharacterScene() override;
    bool BeginScene() override;
    void EndScene() override;
    bool Update() override;
    bool RecvMsg(RvTaskMessage* pkMessage) override;

    RvCharacterSceneStage* GetStage() const { return m_pkStage; }
    int GetOpening() const { return m_iOpening; }
    bool IsWaitingForOpening() const { return m_iOpening != OPENING_NONE; }

    void OnButtonEvent(const RvCharacterSceneUI::Event& kEvent);
    void OnComboEvent(const RvCharacterSceneUI::Event& kEvent);

private:
    void ReadUIEvents();
    void BackToTitle();
    void EnterGame(bool bWithOpening);
    void EndOpening();
    void ReleaseStage();

    RvCharacterSceneStage* m_pkStage;
    int m_iOpening;
    std::vector<RvCharacterSceneUI::Event> m_kEvents;
};
