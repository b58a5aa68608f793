// The devils' book and their study: the analysis of a devil the player targets and the devil compendium, with the
// records the server keeps of the devils the player has registered.
//
// Events ("devil EVENT ARGUMENTS...", from the run's driver or another area): none yet.

#include "client/sample/SampleServer/SampleServer.h"

#include "client/sample/SampleDevilWorld.h"

namespace sample_devil_area {

class SampleDevilArea : public SampleArea
{
public:
    explicit SampleDevilArea(SampleServer& kServer) : SampleArea(kServer, "devil", Side::Game) {}

    bool Handle(uint16_t /*usId*/, KvUnPacker& /*kPacket*/) override { return false; }
};

} // namespace sample_devil_area

std::unique_ptr<SampleArea> MakeSampleDevilArea(SampleServer& kServer)
{
    return std::make_unique<sample_devil_area::SampleDevilArea>(kServer);
}
