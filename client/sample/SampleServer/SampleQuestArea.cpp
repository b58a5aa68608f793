// Quests, NPC talk and event scenes: the player's quest records (the quests under way and those completed).

#include "client/sample/SampleServer/SampleServer.h"

namespace sample_quest_area {

class SampleQuestArea : public SampleArea
{
public:
    explicit SampleQuestArea(SampleServer& kServer) : SampleArea(kServer, "quest", Side::Game) {}

    bool Handle(uint16_t usId, KvUnPacker& kPacket) override
    {
        static const Handler<SampleQuestArea> akTable[] = {
            {267, &SampleQuestArea::ActiveQuests},
            {268, &SampleQuestArea::DoneQuests},
        };
        return Dispatch(*this, akTable, usId, kPacket);
    }

private:
    // The quests under way (269): none yet.
    void ActiveQuests(KvUnPacker&)
    {
        m_kServer.Log("game 267 active quests");
        KvPacker kQuests;
        kQuests.Init(269, "");
        kQuests.AddChar(0, "");
        m_kServer.SendToGame(kQuests);
    }

    // The quests completed (270): none.
    void DoneQuests(KvUnPacker&)
    {
        m_kServer.Log("game 268 completed quests");
        KvPacker kQuests;
        kQuests.Init(270, "");
        kQuests.AddString("", "");
        m_kServer.SendToGame(kQuests);
    }
};

} // namespace sample_quest_area

std::unique_ptr<SampleArea> MakeSampleQuestArea(SampleServer& kServer)
{
    return std::make_unique<sample_quest_area::SampleQuestArea>(kServer);
}
