#pragma once
// The experience table and the small level functions that unit updates, the player
// information and the expert screens share.

#include <cstdint>

// The experience of a level: entry 1 at level 0 and below, entry 99 from level 99 on.
int32_t GetExpForLevel(int32_t iLevel);
// ((level + (level + 1) / 100) / 10 + 17) x 1000: 17000 for levels 0-9, 27000 for 99.
int32_t LevelGroupValue(int32_t iLevel);
// The 32-bit product widened through floating point.
int64_t MultiplyToFloat(int32_t iA, int32_t iB);
