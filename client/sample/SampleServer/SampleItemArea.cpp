// Items and commerce: the bag, equipment, shops, storage, crafting, trade, the trade boards and the bazaar.

#include "client/sample/SampleServer/SampleServer.h"

namespace {

class SampleItemArea : public SampleArea
{
public:
    explicit SampleItemArea(SampleServer& kServer) : SampleArea(kServer, "item", Side::Game) {}

    bool Handle(uint16_t, KvUnPacker&) override { return false; }
};

} // namespace

std::unique_ptr<SampleArea> MakeSampleItemArea(SampleServer& kServer)
{
    return std::make_unique<SampleItemArea>(kServer);
}
