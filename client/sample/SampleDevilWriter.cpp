// The sample folder's records of the devils' analysis and compendium, that the sample server's devil area
// (SampleServer/SampleDevilArea.cpp) plays. The ids are in SampleDevilWorld.h.

#include "client/sample/SampleGameWriter.h"

#include "client/sample/SampleDevilWorld.h"

bool SampleGameWriter::BuildDevil(std::string& /*kError*/)
{
    return true;
}
