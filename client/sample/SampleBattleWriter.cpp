// What the sample folder holds for battle and growth: skills, devils and their fusion, quests and event scenes: the tables' records, the texts and the pictures the sample server's
// matching area (SampleServer/) sends the player into.

#include "client/sample/SampleGameWriter.h"

bool SampleGameWriter::BuildBattle(std::string&)
{
    return true;
}
