// The sample folder's records of the shops beyond the NPC's counter, that the sample server's shop area
// (SampleServer/SampleShopArea.cpp) plays. The ids are in SampleShopWorld.h.

#include "client/sample/SampleGameWriter.h"

#include "client/sample/SampleShopWorld.h"

bool SampleGameWriter::BuildShop(std::string& /*kError*/)
{
    return true;
}
