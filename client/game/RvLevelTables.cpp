/*
 * Stateless level arithmetic: one clamped table lookup and two integer formulas, none of which
 * reports an error for an odd input.
 */
#include "client/game/RvLevelTables.h"

namespace {

// Indexed by level; entry 0 is never read.
const int32_t kExpTable[100] = {
    0,         0,         40,       180,      480,      1100,     2400,     4120,      6220,      9850,
    14690,     20080,     25580,    33180,    41830,    50750,    63040,    79130,     99520,     129780,
    159920,    189800,    222600,   272800,   354200,   470400,   625000,   821600,    1063800,   1355200,
    1699400,   840000,    899000,   1024000,  1221000,  1496000,  1855000,  2304000,   2849000,   3496000,
    4251000,   2160000,   2255000,  2436000,  2709000,  3080000,  3452000,  4127000,   5072000,   6241000,
    7640000,   4115000,   4401000,  4803000,  5353000,  6015000,  6892000,  7900000,   9308000,   11220000,
    14057000,  8122000,   8538000,  9247000,  10101000, 11203000, 12400000, 14382000,  17194000,  20444000,
    25600000,  21400314,  23239696, 24691100, 27213000, 31415926, 37564000, 46490000,  55500000,  66600000,
    78783200,  76300000,  78364000, 81310000, 85100000, 89290000, 97400000, 110050000, 162000000, 264000000,
    354000000, 999999999, 0,        0,        0,        0,        0,        0,         0,         0,
};

} // namespace

int32_t GetExpForLevel(int32_t iLevel)
{
    if (iLevel <= 0)
        return kExpTable[1];
    if (iLevel >= 99)
        return kExpTable[99];
    // Entries 92 to 99 hold 0, so a caller that divides by the result has to test it first. The
    // values also drop after levels 30, 40 and 50 (1699400, then 840000), so they are no rising
    // series.
    return kExpTable[iLevel];
}

int32_t LevelGroupValue(int32_t iLevel)
{
    // Level 99 counts as 100: 98 gives 9 + 17, so 26000, while 99 gives 10 + 17.
    return ((iLevel + (iLevel + 1) / 100) / 10 + 17) * 1000;
}

int64_t MultiplyToFloat(int32_t iA, int32_t iB)
{
    // The product wraps as a 32-bit one does before it is widened.
    const int32_t iProduct = static_cast<int32_t>(static_cast<uint32_t>(iA) * static_cast<uint32_t>(iB));
    // A double holds each 32-bit integer exactly, so only the wrap alters the result: 50000 x
    // 50000 gives -1794967296.
    return static_cast<int64_t>(static_cast<double>(iProduct));
}
