// The social side: the other players' parties, clans, friends and the block list, mail and the boards.

#include "client/sample/SampleServer/SampleServer.h"

namespace {

class SampleSocialArea : public SampleArea
{
public:
    explicit SampleSocialArea(SampleServer& kServer) : SampleArea(kServer, "social", Side::Game) {}

    bool Handle(uint16_t, KvUnPacker&) override { return false; }
};

} // namespace

std::unique_ptr<SampleArea> MakeSampleSocialArea(SampleServer& kServer)
{
    return std::make_unique<SampleSocialArea>(kServer);
}
