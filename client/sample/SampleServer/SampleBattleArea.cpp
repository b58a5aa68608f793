// Battle, skills and devils: the devils of the field, fights, skills, partner devils, fusion, quests and events.

#include "client/sample/SampleServer/SampleServer.h"

namespace {

constexpr int32_t DEVIL_UNIT = 4001;

class SampleBattleArea : public SampleArea
{
public:
    explicit SampleBattleArea(SampleServer& kServer) : SampleArea(kServer, "battle", Side::Game) {}

    bool Handle(uint16_t, KvUnPacker&) override { return false; }

    void OnPlayerPopped() override
    {
        // A devil of the field, beside the start.
        const SampleServer::Player& kPlayer = m_kServer.GetPlayer();
        KvPacker kDevil;
        kDevil.Init(17, "");
        kDevil.AddInt(DEVIL_UNIT, "");
        kDevil.AddInt(1, "");
        kDevil.AddShort(80, "");
        kDevil.AddShort(80, "");
        kDevil.AddChar(5, "");
        SampleServer::AddPlacement(kDevil, kPlayer.iZone, kPlayer.fX - 150.0f, kPlayer.fY, 0.0f);
        kDevil.AddUInt(0, "");
        m_kServer.SendToGame(kDevil);
    }
};

} // namespace

std::unique_ptr<SampleArea> MakeSampleBattleArea(SampleServer& kServer)
{
    return std::make_unique<SampleBattleArea>(kServer);
}
