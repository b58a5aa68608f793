// The devils' book and their study: the analysis of a devil the player targets and the devil compendium, with the
// records the server keeps of the devils the player has registered.
//
// Events ("devil EVENT ARGUMENTS...", from the run's driver or another area): none yet.

#include "client/sample/SampleServer/SampleServer.h"

#include "client/sample/SampleDevilWorld.h"

#include <vector>

namespace sample_devil_area {

// The size of the compendium's set of registrations the player's records carry.
constexpr size_t COMPENDIUM_BYTES = 512;

class SampleDevilArea : public SampleArea
{
public:
    explicit SampleDevilArea(SampleServer& kServer) : SampleArea(kServer, "devil", Side::Game) {}

    bool Handle(uint16_t usId, KvUnPacker& kPacket) override
    {
        static const Handler<SampleDevilArea> akTable[] = {
            {411, &SampleDevilArea::Compendium},
        };
        return Dispatch(*this, akTable, usId, kPacket);
    }

private:
    // The compendium (412): done, with no devil registered.
    void Compendium(KvUnPacker&)
    {
        m_kServer.Log("game 411 compendium");
        const std::vector<uint8_t> kEntries(COMPENDIUM_BYTES, 0);
        KvPacker kAnswer;
        kAnswer.Init(412, "");
        kAnswer.AddChar(0, "");
        kAnswer.AddVariable(kEntries.data(), static_cast<uint16_t>(kEntries.size()), "");
        m_kServer.SendToGame(kAnswer);
    }
};

} // namespace sample_devil_area

std::unique_ptr<SampleArea> MakeSampleDevilArea(SampleServer& kServer)
{
    return std::make_unique<sample_devil_area::SampleDevilArea>(kServer);
}
