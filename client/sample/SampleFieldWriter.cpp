// What the sample folder holds for the field: the HUD, the menus and their windows, the map, warps and the second zone, chat, options and the system dialogs: the tables' records, the texts and the pictures the sample server's
// matching area (SampleServer/) sends the player into.

#include "client/sample/SampleGameWriter.h"

bool SampleGameWriter::BuildField(std::string&)
{
    return true;
}
