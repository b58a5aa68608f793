// What the sample folder holds for items and commerce: the bag, equipment, shops, storage, crafting, trade, the trade boards and the bazaar: the tables' records, the texts and the pictures the sample server's
// matching area (SampleServer/) sends the player into.

#include "client/sample/SampleGameWriter.h"

bool SampleGameWriter::BuildItems(std::string&)
{
    return true;
}
