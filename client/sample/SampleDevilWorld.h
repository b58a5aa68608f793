#pragma once
// What the sample folder's devil records and the sample server's devil area agree on: the devils the analysis
// shows and those the compendium registers. The writer puts them into the folder's tables; the server sends the same
// ids.

#include "client/sample/SampleBattleWorld.h"

#include <cstdint>

namespace sample_devil {

} // namespace sample_devil
