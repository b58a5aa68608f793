// The shops beyond the NPC's counter: the lucky bag, gacha, the cash-point box, the COMP shop, cosmetics and their
// fitting, ticket exchange and the web shop.
//
// Events ("shop EVENT ARGUMENTS...", from the run's driver or another area): none yet.

#include "client/sample/SampleServer/SampleServer.h"

#include "client/sample/SampleShopWorld.h"

namespace sample_shop_area {

class SampleShopArea : public SampleArea
{
public:
    explicit SampleShopArea(SampleServer& kServer) : SampleArea(kServer, "shop", Side::Game) {}

    bool Handle(uint16_t /*usId*/, KvUnPacker& /*kPacket*/) override { return false; }
};

} // namespace sample_shop_area

std::unique_ptr<SampleArea> MakeSampleShopArea(SampleServer& kServer)
{
    return std::make_unique<sample_shop_area::SampleShopArea>(kServer);
}
