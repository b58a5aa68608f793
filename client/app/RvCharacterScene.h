#pragma once
// The character selection scene (type 85, "Character Scene"): registers the selection task
// ("RvInterfaceCharaSelect", 156) and the creation task ("RvInterfaceCharaMake", 157). Of
// the messages addressed to it, 4 goes on to the selection task, 5 (with its param1) and 6 to
// the creation task; 7 ends both and the lobby task and enters the game: at once with param1
// 0, after the character's opening cut-scene (direction 1001, played by the "PolygonMovie"
// task when it exists, which reports its end with message 51) with param1 1.

#include "client/app/RvSceneTask.h"

class RvCharacterScene : public RvSceneTask
{
public:
    static constexpr int32_t TYPE_ID = 85;
    static constexpr const char* SCENE_NAME = "Character Scene";
    static constexpr int32_t OPENING_DIRECTION = 1001;

    RvCharacterScene();
    bool BeginScene() override;
    bool RecvMsg(RvTaskMessage* pkMessage) override;

    bool IsWaitingForOpening() const { return m_bWaitingForOpening; }

private:
    void EnterGame(bool bWithOpening);

    bool m_bWaitingForOpening;
};
