// What the sample folder holds for the social side: parties, clans, friends, mail and the boards: the tables' records, the texts and the pictures the sample server's
// matching area (SampleServer/) sends the player into.

#include "client/sample/SampleGameWriter.h"

bool SampleGameWriter::BuildSocial(std::string&)
{
    return true;
}
