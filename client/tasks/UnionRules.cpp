/*
 * Works out which devil two or three sources fuse into, and the price, success rate and skill
 * inheritance that go with it. Initialize has to run first: it stores the data tables in static
 * members and builds the per-race lists that PickInRace and ElementStep walk. ResultFor sends two
 * sources to TwoWayResult and three to ThreeWayResult, which sorts them and picks one of four
 * rules; three of those can go back through TwoWayResult for an intermediate devil. Special
 * fusions take a separate path, driven by table records and the calculator's flags and condition
 * value. A result of -1 means no devil.
 */
#include "client/tasks/UnionRules.h"

#include "client/game/RvDevilRecordFields.h"
#include "client/game/RvSkillRecordFields.h"
#include "client/tasks/UnionCalculator.h"

#include "engine/system/NiLog.h"

#include <windows.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iterator>
#include <utility>

namespace union_rules {

// The ingredient kinds of a special fusion record: the source's devil id, base id, race or family equals the
// value, or any source.
constexpr uint8_t INGREDIENT_DEVIL = 0;
constexpr uint8_t INGREDIENT_BASE = 1;
constexpr uint8_t INGREDIENT_RACE = 2;
constexpr uint8_t INGREDIENT_FAMILY = 3;
constexpr uint8_t INGREDIENT_ANY = 4;
// The condition types of a special fusion record: always, the condition value within low..high, the moon phase's
// bit set in low.
constexpr uint8_t CONDITION_ALWAYS = 0;
constexpr uint8_t CONDITION_VALUE_RANGE = 1;
constexpr uint8_t CONDITION_MOON_PHASE = 2;

// Two sources of the same race give this one devil, whatever their levels.
struct RaceResult
{
    uint8_t ucRace;
    int32_t iDevilId;
};

// Two different races and the race of their result; the devil within that race is then chosen by
// level.
struct RacePair
{
    uint8_t ucRace;
    uint8_t ucOther;
    uint8_t ucResult;
};

// How far a source moves along its own race's list when fused with an element: 1 to the next
// higher level, -1 to the next lower.
struct ElementSteps
{
    uint8_t ucRace;
    int8_t acSteps[4]; // for the element base ids 581-584
};

// The families of the first two sources, in either order, with one result race for each family the
// third may have.
struct FamilyRow
{
    uint8_t ucFirst;
    uint8_t ucSecond;
    uint8_t aucResults[8];
};

// Two elements, lower base id first, which together with a third source of one of the listed races
// give a fixed devil.
struct ElementPair
{
    int32_t iFirst;
    int32_t iSecond;
    uint8_t aucRaces[3]; // 0 ends the list
    int32_t iResult;
};

// Breaks ties between sources of equal base level in ThreeWayResult: the lower order goes first.
struct RaceOrder
{
    uint8_t ucRace;
    uint8_t ucOrder;
};

// A result race that is harder to make, and the skill that makes up for it.
struct RaceSkill
{
    uint8_t ucRace;
    int iPenalty;
    int32_t iSkillId;
    int iBonus;
};

// A skill of the player that raises the inheritance rate of skills carrying the same key.
struct BonusSkill
{
    int8_t cKey;
    int32_t iSkillId;
    int iBonus;
};

constexpr int INHERIT_ROWS = 21;
constexpr int INHERIT_COLUMNS = 23;
// Above every order in the table, whose highest is 36, so a race not listed there sorts last among
// equals.
constexpr int NO_ORDER = 127;
constexpr int UNION_LOG_CHANNEL = 11;

constexpr RaceOrder g_akRaceOrders[] = {
    {1, 2},    {2, 8},    {3, 6},    {4, 10},   {5, 4},    {6, 5},    {7, 3},    {8, 21},   {9, 19},
    {10, 29},  {11, 22},  {12, 24},  {13, 27},  {14, 1},   {51, 20},  {52, 9},   {53, 25},  {54, 28},
    {55, 11},  {58, 17},  {59, 32},  {60, 23},  {61, 26},  {62, 7},   {101, 36}, {102, 33}, {103, 35},
    {104, 13}, {105, 30}, {106, 34}, {107, 15}, {108, 14}, {109, 31}, {110, 16}, {111, 12}, {112, 18},
};

// ElementCountRule sorts the two base ids before searching, so each row must keep the lower id
// first. Elements 581 and 582 with a third source of race 54, 11 or 59 give devil 1065.
constexpr ElementPair g_akElementPairs[] = {
    {581, 582, {54, 11, 59}, 1065}, {581, 583, {13, 61, 102}, 88}, {581, 584, {12, 106, 60}, 524},
    {582, 583, {9, 105, 0}, 182},   {582, 584, {9, 105, 0}, 128},  {583, 584, {12, 106, 60}, 1145},
};

// Penalty and bonus are equal in each row, so a player with the skill gets back exactly what the
// race costs. Race 55 takes 80 off the success rate without skill 5706 and nothing with it.
constexpr RaceSkill g_akRaceSkills[] = {
    {55, 80, 5706, 80},  {5, 24, 5707, 24}, {52, 24, 5708, 24},  {61, 24, 5709, 24},
    {109, 24, 5710, 24}, {6, 24, 5719, 24}, {108, 24, 5720, 24},
};

// A key without a row, such as 11, brings no bonus.
constexpr BonusSkill g_akBonusSkills[] = {{8, 5711, 40}, {9, 5712, 40}, {10, 5713, 40}, {12, 5714, 40}};

// A race without a row here cannot be fused with itself.
constexpr RaceResult g_akSameRace[] = {
    {5, 583},  {7, 582},  {9, 583},  {11, 583},  {12, 582},  {13, 584},  {52, 581},  {53, 583},  {54, 583},  {59, 583},
    {60, 582}, {61, 584}, {62, 581}, {102, 584}, {104, 582}, {105, 584}, {106, 582}, {107, 584}, {108, 584},
};

// Each pair once, the race later in index order first.
constexpr RacePair g_akRacePairs[] = {
    {2, 1, 6},       {3, 2, 6},       {4, 1, 9},       {4, 2, 51},      {4, 3, 110},     {5, 1, 9},
    {5, 2, 7},       {5, 3, 7},       {5, 4, 51},      {6, 1, 108},     {6, 2, 108},     {6, 3, 7},
    {6, 4, 51},      {6, 5, 7},       {7, 1, 107},     {7, 2, 110},     {7, 3, 107},     {7, 5, 104},
    {8, 1, 51},      {8, 2, 4},       {8, 3, 4},       {8, 4, 109},     {8, 6, 105},     {8, 7, 61},
    {9, 1, 6},       {9, 2, 6},       {9, 3, 6},       {9, 4, 51},      {9, 5, 60},      {9, 6, 7},
    {9, 7, 5},       {9, 8, 11},      {10, 2, 4},      {10, 4, 101},    {10, 5, 8},      {10, 6, 106},
    {10, 7, 4},      {10, 8, 101},    {10, 9, 51},     {11, 1, 5},      {11, 2, 5},      {11, 3, 105},
    {11, 4, 109},    {11, 5, 8},      {11, 6, 5},      {11, 7, 5},      {11, 9, 54},     {11, 10, 102},
    {12, 1, 6},      {12, 2, 6},      {12, 3, 58},     {12, 4, 13},     {12, 5, 61},     {12, 6, 106},
    {12, 7, 6},      {12, 8, 10},     {12, 9, 60},     {12, 10, 13},    {12, 11, 9},     {13, 1, 7},
    {13, 2, 107},    {13, 3, 102},    {13, 4, 103},    {13, 5, 9},      {13, 6, 108},    {13, 7, 107},
    {13, 8, 101},    {13, 9, 61},     {13, 10, 53},    {13, 11, 54},    {13, 12, 59},    {51, 2, 4},
    {51, 4, 101},    {51, 5, 8},      {51, 6, 4},      {51, 8, 109},    {51, 9, 8},      {51, 10, 4},
    {51, 11, 8},     {51, 12, 13},    {51, 13, 10},    {52, 1, 62},     {52, 2, 110},    {52, 3, 5},
    {52, 5, 108},    {52, 6, 62},     {52, 7, 62},     {52, 8, 5},      {52, 9, 6},      {52, 10, 8},
    {52, 11, 5},     {52, 12, 9},     {52, 13, 53},    {53, 2, 52},     {53, 3, 62},     {53, 4, 101},
    {53, 5, 60},     {53, 6, 52},     {53, 7, 52},     {53, 8, 60},     {53, 9, 52},     {53, 10, 59},
    {53, 11, 59},    {53, 12, 105},   {53, 13, 12},    {53, 51, 59},    {53, 52, 62},    {54, 1, 52},
    {54, 2, 9},      {54, 3, 61},     {54, 4, 8},      {54, 5, 11},     {54, 6, 58},     {54, 7, 9},
    {54, 8, 103},    {54, 9, 6},      {54, 10, 102},   {54, 11, 9},     {54, 12, 13},    {54, 13, 59},
    {54, 51, 61},    {54, 52, 6},     {54, 53, 9},     {58, 1, 6},      {58, 2, 110},    {58, 4, 107},
    {58, 5, 7},      {58, 6, 7},      {58, 7, 104},    {58, 8, 52},     {58, 9, 6},      {58, 10, 107},
    {58, 11, 5},     {58, 13, 108},   {58, 51, 103},   {58, 52, 62},    {58, 53, 52},    {59, 2, 102},
    {59, 3, 53},     {59, 4, 101},    {59, 5, 11},     {59, 6, 53},     {59, 7, 106},    {59, 8, 11},
    {59, 9, 105},    {59, 10, 102},   {59, 11, 101},   {59, 12, 10},    {59, 13, 102},   {59, 51, 8},
    {59, 53, 13},    {59, 54, 11},    {59, 58, 12},    {60, 2, 7},      {60, 3, 110},    {60, 4, 110},
    {60, 5, 7},      {60, 6, 54},     {60, 7, 6},      {60, 8, 101},    {60, 9, 54},     {60, 10, 109},
    {60, 11, 53},    {60, 12, 61},    {60, 13, 105},   {60, 51, 109},   {60, 52, 110},   {60, 53, 102},
    {60, 54, 12},    {60, 58, 104},   {60, 59, 61},    {61, 1, 105},    {61, 2, 102},    {61, 3, 4},
    {61, 4, 103},    {61, 5, 106},    {61, 6, 105},    {61, 7, 105},    {61, 8, 11},     {61, 9, 60},
    {61, 10, 105},   {61, 11, 102},   {61, 12, 9},     {61, 13, 101},   {61, 51, 105},   {61, 52, 108},
    {61, 53, 52},    {61, 58, 52},    {61, 59, 53},    {61, 60, 105},   {62, 1, 5},      {62, 2, 7},
    {62, 3, 104},    {62, 4, 109},    {62, 5, 52},     {62, 6, 53},     {62, 7, 104},    {62, 8, 59},
    {62, 9, 6},      {62, 11, 5},     {62, 12, 9},     {62, 13, 107},   {62, 51, 4},     {62, 52, 6},
    {62, 53, 60},    {62, 54, 9},     {62, 58, 7},     {62, 60, 104},   {62, 61, 52},    {101, 1, 105},
    {101, 4, 103},   {101, 7, 103},   {101, 9, 105},   {101, 10, 102},  {101, 12, 11},   {101, 13, 106},
    {101, 53, 59},   {101, 54, 103},  {101, 59, 11},   {101, 60, 105},  {101, 61, 102},  {102, 2, 107},
    {102, 3, 110},   {102, 4, 101},   {102, 5, 58},    {102, 6, 106},   {102, 7, 62},    {102, 8, 106},
    {102, 9, 12},    {102, 10, 103},  {102, 11, 8},    {102, 12, 106},  {102, 13, 54},   {102, 51, 13},
    {102, 52, 106},  {102, 53, 106},  {102, 54, 12},   {102, 58, 9},    {102, 59, 54},   {102, 60, 53},
    {102, 61, 110},  {102, 62, 109},  {102, 101, 59},  {103, 1, 105},   {103, 4, 101},   {103, 6, 4},
    {103, 8, 11},    {103, 9, 13},    {103, 10, 101},  {103, 11, 12},   {103, 12, 13},   {103, 13, 101},
    {103, 52, 11},   {103, 53, 59},   {103, 54, 11},   {103, 59, 13},   {103, 60, 102},  {103, 61, 12},
    {103, 101, 102}, {103, 102, 101}, {104, 1, 52},    {104, 2, 108},   {104, 3, 107},   {104, 4, 60},
    {104, 5, 62},    {104, 6, 62},    {104, 7, 52},    {104, 8, 59},    {104, 9, 6},     {104, 10, 110},
    {104, 11, 7},    {104, 12, 62},   {104, 13, 107},  {104, 51, 109},  {104, 52, 60},   {104, 53, 60},
    {104, 54, 58},   {104, 58, 52},   {104, 59, 53},   {104, 60, 108},  {104, 61, 106},  {104, 62, 58},
    {104, 101, 60},  {104, 102, 61},  {105, 1, 108},   {105, 2, 110},   {105, 4, 102},   {105, 5, 60},
    {105, 6, 9},     {105, 7, 11},    {105, 8, 101},   {105, 10, 109},  {105, 11, 8},    {105, 12, 13},
    {105, 13, 12},   {105, 51, 8},    {105, 52, 53},   {105, 53, 61},   {105, 54, 12},   {105, 58, 108},
    {105, 59, 61},   {105, 60, 58},   {105, 61, 54},   {105, 62, 9},    {105, 102, 13},  {105, 103, 12},
    {105, 104, 60},  {106, 2, 108},   {106, 3, 108},   {106, 4, 102},   {106, 5, 6},     {106, 6, 108},
    {106, 7, 105},   {106, 8, 101},   {106, 9, 53},    {106, 10, 53},   {106, 11, 10},   {106, 12, 102},
    {106, 13, 59},   {106, 51, 10},   {106, 52, 108},  {106, 53, 101},  {106, 54, 103},  {106, 58, 61},
    {106, 59, 105},  {106, 60, 58},   {106, 61, 10},   {106, 62, 110},  {106, 101, 59},  {106, 102, 53},
    {106, 103, 101}, {106, 104, 61},  {106, 105, 59},  {107, 1, 104},   {107, 2, 104},   {107, 3, 7},
    {107, 4, 51},    {107, 5, 7},     {107, 6, 108},   {107, 8, 51},    {107, 9, 11},    {107, 10, 4},
    {107, 11, 108},  {107, 12, 106},  {107, 13, 60},   {107, 51, 4},    {107, 52, 13},   {107, 53, 60},
    {107, 54, 60},   {107, 58, 110},  {107, 59, 62},   {107, 60, 108},  {107, 61, 108},  {107, 62, 104},
    {107, 102, 60},  {107, 103, 102}, {107, 104, 108}, {107, 105, 60},  {107, 106, 110}, {108, 1, 7},
    {108, 2, 7},     {108, 4, 51},    {108, 5, 104},   {108, 7, 6},     {108, 8, 60},    {108, 9, 6},
    {108, 10, 110},  {108, 11, 5},    {108, 12, 61},   {108, 13, 53},   {108, 52, 62},   {108, 53, 60},
    {108, 54, 12},   {108, 58, 106},  {108, 59, 103},  {108, 60, 106},  {108, 61, 110},  {108, 62, 5},
    {108, 101, 13},  {108, 102, 9},   {108, 103, 106}, {108, 105, 106}, {108, 106, 110}, {108, 107, 110},
    {109, 4, 59},    {109, 6, 4},     {109, 8, 59},    {109, 9, 11},    {109, 10, 4},    {109, 11, 8},
    {109, 12, 60},   {109, 13, 10},   {109, 51, 59},   {109, 53, 51},   {109, 54, 60},   {109, 58, 62},
    {109, 59, 51},   {109, 60, 10},   {109, 61, 105},  {109, 101, 4},   {109, 102, 10},  {109, 103, 8},
    {109, 105, 10},  {109, 106, 10},  {109, 107, 51},  {109, 108, 13},  {110, 1, 107},   {110, 2, 6},
    {110, 3, 7},     {110, 4, 51},    {110, 5, 104},   {110, 6, 108},   {110, 7, 107},   {110, 8, 4},
    {110, 9, 108},   {110, 10, 102},  {110, 11, 106},  {110, 12, 107},  {110, 13, 60},   {110, 51, 10},
    {110, 52, 107},  {110, 53, 52},   {110, 54, 102},  {110, 58, 62},   {110, 60, 104},  {110, 61, 106},
    {110, 62, 52},   {110, 101, 109}, {110, 102, 13},  {110, 104, 107}, {110, 105, 61},  {110, 106, 108},
    {110, 108, 106}, {110, 109, 4},   {111, 1, 4},     {111, 2, 108},   {111, 4, 51},    {111, 5, 110},
    {111, 6, 106},   {111, 7, 107},   {111, 8, 109},   {111, 9, 4},     {111, 11, 108},  {111, 12, 58},
    {111, 13, 106},  {111, 51, 104},  {111, 52, 110},  {111, 53, 109},  {111, 54, 102},  {111, 58, 110},
    {111, 59, 104},  {111, 60, 109},  {111, 61, 108},  {111, 62, 52},   {111, 102, 106}, {111, 104, 109},
    {111, 105, 4},   {111, 107, 104}, {111, 108, 4},   {111, 110, 108}, {112, 1, 105},   {112, 2, 4},
    {112, 4, 51},    {112, 8, 104},   {112, 9, 4},     {112, 10, 101},  {112, 11, 109},  {112, 12, 61},
    {112, 13, 59},   {112, 51, 4},    {112, 52, 109},  {112, 53, 61},   {112, 54, 61},   {112, 58, 12},
    {112, 59, 61},   {112, 60, 109},  {112, 61, 108},  {112, 101, 103}, {112, 102, 103}, {112, 103, 101},
    {112, 104, 109}, {112, 106, 108}, {112, 107, 110}, {112, 109, 4},   {112, 110, 104}, {112, 111, 108},
};

// The columns follow the element base ids from 581 on. Race 9 steps up with 581 and 582 and down
// with 583 and 584. A race without a row gets the default step of ElementStep, which is down.
constexpr ElementSteps g_akElementSteps[] = {
    {9, {1, 1, -1, -1}},   {12, {-1, 1, 1, -1}},   {13, {-1, -1, 1, 1}},   {52, {1, -1, -1, -1}},
    {53, {1, -1, 1, -1}},  {54, {-1, 1, -1, 1}},   {59, {1, 1, -1, -1}},   {60, {1, 1, -1, -1}},
    {61, {-1, -1, 1, -1}}, {101, {-1, 1, -1, -1}}, {102, {1, 1, -1, 1}},   {103, {-1, -1, 1, -1}},
    {105, {1, -1, 1, -1}}, {106, {1, 1, -1, 1}},   {108, {-1, -1, -1, 1}}, {110, {-1, -1, -1, 1}},
};

// Result races by the third source's family 2-9.
constexpr FamilyRow g_akFamilyRows[] = {
    {2, 3, {6, 6, 108, 110, 51, 6, 7, 58}},        {2, 4, {7, 6, 110, 110, 104, 58, 9, 4}},
    {2, 5, {62, 108, 107, 58, 62, 58, 106, 52}},   {2, 6, {107, 4, 51, 108, 104, 104, 62, 9}},
    {2, 7, {6, 7, 58, 4, 58, 108, 6, 62}},         {2, 8, {110, 6, 108, 52, 7, 7, 5, 105}},
    {2, 9, {4, 5, 105, 11, 8, 53, 9, 4}},          {3, 4, {51, 61, 107, 11, 8, 4, 54, 13}},
    {3, 5, {4, 52, 53, 101, 54, 8, 61, 13}},       {3, 6, {4, 52, 60, 12, 53, 109, 105, 60}},
    {3, 7, {6, 7, 107, 61, 62, 51, 5, 52}},        {3, 8, {6, 6, 62, 53, 5, 62, 6, 11}},
    {3, 9, {5, 5, 58, 10, 106, 52, 62, 52}},       {4, 5, {107, 10, 53, 102, 4, 60, 59, 13}},
    {4, 6, {4, 108, 110, 110, 104, 60, 106, 109}}, {4, 7, {108, 107, 51, 110, 106, 108, 61, 110}},
    {4, 8, {108, 8, 107, 13, 107, 105, 109, 61}},  {4, 9, {52, 61, 58, 105, 58, 54, 54, 13}},
    {5, 6, {108, 104, 104, 4, 101, 12, 61, 60}},   {5, 7, {108, 8, 10, 10, 9, 61, 53, 13}},
    {5, 8, {52, 61, 102, 103, 102, 105, 12, 12}},  {5, 9, {58, 102, 104, 103, 105, 106, 59, 8}},
    {6, 7, {104, 11, 7, 109, 104, 9, 109, 11}},    {6, 8, {104, 5, 102, 109, 60, 53, 8, 54}},
    {6, 9, {51, 8, 106, 101, 102, 105, 105, 103}}, {7, 8, {12, 7, 8, 60, 106, 11, 9, 59}},
    {7, 9, {11, 60, 54, 102, 10, 9, 106, 59}},     {8, 9, {62, 8, 13, 13, 109, 106, 12, 53}},
};

// Rows come from the result devil's record and columns from the skill's record. The weight counts
// by its square in InheritRates (2 * t * t), so 7 adds 98, 5 adds 50 and 1 adds only 2.
// InheritRates checks both indices against the two size constants, which must change together with
// this table.
constexpr uint8_t g_aaucInheritWeights[INHERIT_ROWS][INHERIT_COLUMNS] = {
    {0, 0, 7, 5, 5, 5, 5, 5, 3, 3, 3, 1, 3, 3, 3, 1, 5, 2, 2, 2, 2, 5, 1},
    {0, 0, 5, 7, 5, 5, 5, 5, 3, 3, 3, 1, 3, 3, 3, 1, 5, 2, 2, 2, 2, 5, 1},
    {0, 0, 5, 5, 7, 5, 5, 5, 3, 3, 3, 1, 3, 3, 3, 1, 5, 2, 2, 2, 2, 5, 1},
    {0, 0, 5, 5, 5, 7, 5, 5, 3, 3, 3, 1, 3, 3, 3, 1, 5, 2, 2, 2, 2, 5, 1},
    {0, 0, 5, 5, 5, 5, 7, 5, 3, 3, 3, 1, 3, 3, 3, 1, 5, 2, 2, 2, 2, 5, 1},
    {0, 0, 5, 5, 5, 5, 5, 7, 3, 3, 3, 1, 3, 3, 3, 1, 5, 2, 2, 2, 2, 5, 1},
    {0, 0, 2, 2, 2, 2, 2, 2, 7, 1, 5, 1, 5, 4, 4, 3, 5, 3, 3, 3, 3, 5, 1},
    {0, 0, 2, 2, 2, 2, 2, 2, 1, 7, 5, 1, 5, 4, 4, 3, 5, 3, 3, 3, 3, 5, 1},
    {0, 0, 2, 2, 2, 2, 2, 2, 4, 4, 7, 1, 4, 4, 4, 3, 5, 3, 3, 3, 3, 5, 1},
    {0, 0, 2, 2, 2, 2, 2, 2, 4, 4, 4, 1, 7, 4, 4, 3, 5, 3, 3, 3, 3, 5, 1},
    {0, 0, 2, 2, 2, 2, 2, 2, 4, 4, 4, 1, 4, 7, 1, 5, 5, 3, 3, 3, 3, 5, 1},
    {0, 0, 2, 2, 2, 2, 2, 2, 4, 4, 4, 1, 4, 1, 7, 1, 5, 3, 3, 3, 3, 5, 1},
    {0, 0, 2, 2, 2, 2, 2, 2, 4, 4, 4, 1, 4, 4, 1, 7, 6, 3, 3, 3, 3, 5, 1},
    {0, 0, 2, 2, 2, 2, 2, 2, 3, 3, 3, 1, 3, 3, 3, 6, 7, 3, 3, 3, 3, 5, 1},
    {0, 0, 2, 2, 2, 2, 2, 2, 3, 3, 3, 1, 3, 3, 3, 3, 5, 7, 5, 5, 5, 5, 1},
    {0, 0, 2, 2, 2, 2, 2, 2, 3, 3, 3, 1, 3, 3, 3, 3, 5, 5, 7, 5, 5, 5, 1},
    {0, 0, 2, 2, 2, 2, 2, 2, 3, 3, 3, 1, 3, 3, 3, 3, 5, 5, 5, 7, 5, 5, 1},
    {0, 0, 2, 2, 2, 2, 2, 2, 3, 3, 3, 1, 3, 3, 3, 3, 5, 5, 5, 5, 7, 5, 1},
    {0, 0, 3, 3, 3, 3, 3, 3, 3, 3, 3, 1, 3, 3, 3, 5, 6, 5, 5, 5, 5, 7, 1},
    {0, 0, 7, 7, 7, 7, 7, 7, 2, 2, 2, 1, 2, 3, 3, 2, 5, 2, 2, 2, 2, 5, 1},
    {0, 0, 1, 1, 1, 1, 1, 1, 7, 7, 7, 1, 7, 6, 6, 3, 5, 5, 5, 5, 5, 5, 1},
};

// The pair table as a matrix by race index, both ways round.
struct PairMatrix
{
    // Row and column 0 stand for race ids that RaceIndexOf does not know. A 0 inside the matrix
    // means the pair has no result.
    uint8_t aaucResults[UnionRules::RACE_COUNT + 1][UnionRules::RACE_COUNT + 1] = {};

    PairMatrix()
    {
        // The row {2, 1, 6} writes 6 at both [2][1] and [1][2], so the lookup need not care which
        // source came first. If a pair were listed twice, the later row would win.
        for (const RacePair& kPair : g_akRacePairs) {
            int a = UnionRules::RaceIndexOf(kPair.ucRace);
            int b = UnionRules::RaceIndexOf(kPair.ucOther);
            aaucResults[a][b] = kPair.ucResult;
            aaucResults[b][a] = kPair.ucResult;
        }
    }
};

int PairRace(int iRaceA, int iRaceB)
{
    // Built once, on the first call, and only read afterwards.
    static const PairMatrix s_kMatrix;
    int a = UnionRules::RaceIndexOf(iRaceA);
    int b = UnionRules::RaceIndexOf(iRaceB);
    return a == 0 || b == 0 ? 0 : s_kMatrix.aaucResults[a][b];
}

uint8_t Flags(const UnionSlot& kSlot)
{
    // This and the following readers dereference the record without a test, so the public rules
    // check IsEmpty on each source before they call them.
    return kSlot.m_pkRecord->Get<uint8_t>(RvDevilField::UNION_FLAGS);
}
bool NeverSource(const UnionSlot& kSlot)
{
    // Bit 0x01 bars a devil from being a source. It is independent of bit 0x02, by which
    // Initialize admits a devil to the race lists.
    return (Flags(kSlot) & 0x01) != 0;
}
int RaceOf(const UnionSlot& kSlot)
{
    return kSlot.m_pkRecord->Get<uint8_t>(RvDevilField::RACE);
}
int FamilyOf(const UnionSlot& kSlot)
{
    return kSlot.m_pkRecord->Get<uint8_t>(RvDevilField::FAMILY);
}
int BaseLevelOf(const UnionSlot& kSlot)
{
    // The level in the devil's data record, not the level of the player's own devil in m_ucLevel.
    // Sorting and list lookups use this one, while the level targets are averaged from m_ucLevel.
    return kSlot.m_pkRecord->Get<uint8_t>(RvDevilField::LEVEL);
}
int32_t BaseIdOf(const UnionSlot& kSlot)
{
    // Comparisons go by base id, so two devils with different ids but one base count as the same
    // devil.
    return kSlot.m_pkRecord->Get<int32_t>(RvDevilField::BASE_ID);
}
bool IsElement(const UnionSlot& kSlot)
{
    return RaceOf(kSlot) == UnionRules::ELEMENT_RACE;
}
bool IsFamilyTenOrEleven(const UnionSlot& kSlot)
{
    int iFamily = FamilyOf(kSlot);
    // These two families bypass the family table and go to FamilyCountRule.
    return iFamily == 10 || iFamily == 11;
}
bool IsPairFamily(int iFamily)
{
    // The families g_akFamilyRows covers. FamilyTableRule subtracts 2 from such a family to get a
    // column 0-7, so this range and the width of the rows belong together.
    return iFamily >= 2 && iFamily <= 9;
}
bool IsNeutral(const UnionSlot& kSlot)
{
    // Both ends are included: 4999 is still neutral, 5000 is not.
    int16_t sAlignment = kSlot.m_pkRecord->Get<int16_t>(RvDevilField::ALIGNMENT);
    return sAlignment >= -4999 && sAlignment <= 4999;
}

// A source made from a devil id alone (the intermediate of a chain), empty when DevilData lacks it.
UnionSlot SourceOf(int32_t iDevilId, int iLevel)
{
    UnionSlot kSlot;
    kSlot.m_pkRecord = UnionRules::FindDevil(iDevilId);
    if (kSlot.m_pkRecord) {
        kSlot.m_iDevilId = iDevilId;
        // Skills and loyalty are not filled in, as TwoWayResult reads neither. The level is cut to
        // a byte because the slot stores one.
        kSlot.m_ucLevel = static_cast<uint8_t>(iLevel & 0xFF);
    }
    return kSlot;
}

bool IngredientMatches(const RvTriUnionSpecialDataRecord& kRecord, int iIngredient, const UnionSlot& kSource)
{
    // Each ingredient is a fixed-size block in the record, with the kind in its first byte and the
    // value as an int32 four bytes on.
    size_t stAt = RvTriUnionSpecialField::INGREDIENTS + RvTriUnionSpecialField::INGREDIENT_STRIDE * iIngredient;
    uint8_t ucKind = kRecord.Get<uint8_t>(stAt);
    int32_t iValue = kRecord.Get<int32_t>(stAt + 4);
    switch (ucKind) {
    case INGREDIENT_DEVIL:
        return kSource.m_iDevilId == iValue;
    case INGREDIENT_BASE:
        return BaseIdOf(kSource) == iValue;
    case INGREDIENT_RACE:
        return RaceOf(kSource) == iValue;
    case INGREDIENT_FAMILY:
        return FamilyOf(kSource) == iValue;
    case INGREDIENT_ANY:
        return true;
    // An unknown kind matches nothing, so the record cannot apply.
    default:
        return false;
    }
}

bool ConditionPasses(const RvTriUnionSpecialDataRecord& kRecord, int iCondition, int32_t iValue, int iPhase)
{
    // A condition block holds its type in the first byte, the low value at 4 and the high value at
    // 8.
    size_t stAt = RvTriUnionSpecialField::CONDITIONS + RvTriUnionSpecialField::CONDITION_STRIDE * iCondition;
    uint8_t ucType = kRecord.Get<uint8_t>(stAt);
    int32_t iLow = kRecord.Get<int32_t>(stAt + 4);
    int32_t iHigh = kRecord.Get<int32_t>(stAt + 8);
    switch (ucType) {
    case CONDITION_ALWAYS:
        return true;
    case CONDITION_VALUE_RANGE:
        // Both bounds belong to the range, so equal bounds accept exactly one value.
        return iValue >= iLow && iValue <= iHigh;
    case CONDITION_MOON_PHASE:
        // The phase is checked first because shifting a 32-bit value by 32 or more, or by a
        // negative count, is undefined. A low value of 5 has bits 0 and 2 set and accepts phases 0
        // and 2.
        return iPhase >= 0 && iPhase < 32 && (static_cast<uint32_t>(iLow) >> iPhase & 1u) != 0;
    default:
        return false;
    }
}

// Integer quotient that treats a divisor of 0 or less as no gain.
int32_t GainQuotient(int32_t iClass, int32_t iRank, int iKindDivisor)
{
    if (iClass + 1 <= 0 || iRank + 1 <= 0)
        return 0;
    // Every division truncates in turn: class 4, rank 1 and divisor 4 give 5000 / 5 = 1000, then
    // 500, then 125.
    return 5000 / (iClass + 1) / (iRank + 1) / iKindDivisor;
}

} // namespace union_rules

using namespace union_rules;

// The three tables are borrowed, not owned, so they have to outlive every use of these rules.
// Until Initialize has stored the first one, FindDevil answers null.
const RvDevilDataTable* UnionRules::ms_pkDevils = nullptr;
const RvSkillDataTable* UnionRules::ms_pkSkills = nullptr;
// May stay null: SpecialResult then finds nothing, and the ordinary rules are not affected.
const RvTriUnionSpecialDataTable* UnionRules::ms_pkSpecials = nullptr;
// One list for each race index, from level to devil id. PickInRace relies on its ascending level
// order. List 0 collects devils of unknown races, and GetRaceList never hands it out.
UnionRules::RaceList UnionRules::ms_akRaceLists[UnionRules::RACE_COUNT + 1];

int UnionRules::Initialize(const RvDevilDataTable* pkDevils, const RvSkillDataTable* pkSkills,
                           const RvTriUnionSpecialDataTable* pkSpecials)
{
    // The special table is not required here.
    if (!pkDevils || !pkSkills)
        return -1;
    ms_pkDevils = pkDevils;
    ms_pkSkills = pkSkills;
    ms_pkSpecials = pkSpecials;
    if (!pkDevils->GetRecords())
        return -1;
    // Refilled from scratch, so a table given anew never leaves the entries of an older one.
    for (RaceList& kList : ms_akRaceLists)
        kList.clear();
    for (int32_t i = 0; i < pkDevils->GetCount(); ++i) {
        const RvDevilDataRecord* pkRecord = pkDevils->GetRecord(i);
        // Only devils with bit 0x02 can be picked by level within a race. Others can still come
        // from the fixed tables, which name a devil id directly.
        if ((pkRecord->Get<uint8_t>(RvDevilField::UNION_FLAGS) & 0x02) == 0)
            continue;
        int iIndex = RaceIndexOf(pkRecord->Get<uint8_t>(RvDevilField::RACE));
        // A race holds one devil per level: a later record of the same race and level replaces the
        // earlier. The id is read from the start of the record.
        ms_akRaceLists[iIndex][pkRecord->Get<uint8_t>(RvDevilField::LEVEL)] = pkRecord->Get<int32_t>(0);
    }
    return 0;
}

// Packs the three id ranges into one run of 1-38: 1-14 stay, 51-62 become 15-26 and 101-112 become
// 27-38. So 51 gives 15 and 112 gives 38. Any other id gives 0, which callers treat as no race.
int UnionRules::RaceIndexOf(int iRaceId)
{
    if (iRaceId >= 1 && iRaceId <= 14)
        return iRaceId;
    if (iRaceId >= 51 && iRaceId <= 62)
        return iRaceId - 51 + 15;
    if (iRaceId >= 101 && iRaceId <= 112)
        return iRaceId - 101 + 27;
    return 0;
}

// The inverse of RaceIndexOf over 1-38: 15 gives 51 and 38 gives 112. An index outside that gives
// 0.
int UnionRules::RaceIdOf(int iRaceIndex)
{
    if (iRaceIndex >= 1 && iRaceIndex <= 14)
        return iRaceIndex;
    if (iRaceIndex >= 15 && iRaceIndex <= 26)
        return iRaceIndex - 15 + 51;
    if (iRaceIndex >= 27 && iRaceIndex <= 38)
        return iRaceIndex - 27 + 101;
    return 0;
}

int UnionRules::RaceOrderOf(int iRaceId)
{
    for (const RaceOrder& kOrder : g_akRaceOrders) {
        if (kOrder.ucRace == iRaceId)
            return kOrder.ucOrder;
    }
    return NO_ORDER;
}

const UnionRules::RaceList* UnionRules::GetRaceList(int iRaceId)
{
    int iIndex = RaceIndexOf(iRaceId);
    // Null only for an unknown race id; a known race without devils gives an empty list, which
    // callers have to handle.
    return iIndex == 0 ? nullptr : &ms_akRaceLists[iIndex];
}

const RvDevilDataRecord* UnionRules::FindDevil(int32_t iDevilId)
{
    return ms_pkDevils ? ms_pkDevils->Find(iDevilId) : nullptr;
}

// Takes the first devil of the race whose level is strictly above the target, then moves cStep
// places along the list. With levels 10, 20 and 30, target 20 and step 0 picks the devil of level
// 30, target 19 picks 20, and target 5 picks 10. An unknown or empty race gives -1.
int32_t UnionRules::PickInRace(int iRaceId, int iTarget, int8_t cStep)
{
    const RaceList* pkList = GetRaceList(iRaceId);
    if (!pkList || pkList->empty())
        return -1;
    RaceList::const_iterator kAt = pkList->begin();
    while (kAt != pkList->end() && static_cast<int>(kAt->first) <= iTarget)
        ++kAt;
    // The target is at or above the highest level, so the top devil is the answer and the step is
    // not applied.
    if (kAt == pkList->end())
        return pkList->rbegin()->second;
    // Stops at the last entry, so a step past the top stays on the highest devil.
    for (int i = 0; i < cStep && std::next(kAt) != pkList->end(); ++i)
        ++kAt;
    // The same limit downwards: the lowest devil is the floor.
    for (int i = 0; i > cStep && kAt != pkList->begin(); --i)
        --kAt;
    return kAt->second;
}

int32_t UnionRules::ElementStep(const UnionSlot& kOther, int32_t iElementBaseId)
{
    // Guards the index into acSteps below, which is the base id less the first element's.
    if (iElementBaseId < FIRST_ELEMENT || iElementBaseId > LAST_ELEMENT)
        return -1;
    const RaceList* pkList = GetRaceList(RaceOf(kOther));
    if (!pkList)
        return -1;
    RaceList::const_iterator kAt = pkList->find(static_cast<uint8_t>(BaseLevelOf(kOther)));
    // The source must itself be the listed devil at its level. If the level is absent, or held by
    // another base id, there is no place to step from, so no result.
    if (kAt == pkList->end() || kAt->second != BaseIdOf(kOther))
        return -1;
    // The starting value is a real step, not an error mark: a race without a row in the table
    // moves down by one.
    int iStep = -1;
    for (const ElementSteps& kSteps : g_akElementSteps) {
        if (kSteps.ucRace == RaceOf(kOther))
            iStep = kSteps.acSteps[iElementBaseId - FIRST_ELEMENT];
    }
    // At either end of the list the position does not change, so the source's own base devil comes
    // back as the result.
    if (iStep > 0 && std::next(kAt) != pkList->end())
        ++kAt;
    else if (iStep < 0 && kAt != pkList->begin())
        --kAt;
    return kAt->second;
}

// The order of the tests matters: same base, same race, element, then the pair table. Each later
// case relies on the earlier ones having been ruled out, and swapping the two sources gives the
// same result.
int32_t UnionRules::TwoWayResult(const UnionSlot& kA, const UnionSlot& kB)
{
    if (kA.IsEmpty() || kB.IsEmpty())
        return -1;
    if (NeverSource(kA) || NeverSource(kB))
        return -1;
    if (BaseIdOf(kA) == BaseIdOf(kB))
        return -1;
    // Two different elements also share a race, so they are settled here and never reach
    // ElementStep. That leaves at most one element for the tests below.
    if (RaceOf(kA) == RaceOf(kB)) {
        for (const RaceResult& kSame : g_akSameRace) {
            if (kSame.ucRace == RaceOf(kA))
                return kSame.iDevilId;
        }
        return -1;
    }
    if (IsElement(kA))
        return ElementStep(kB, BaseIdOf(kA));
    if (IsElement(kB))
        return ElementStep(kA, BaseIdOf(kB));
    // 0 covers both an unknown race and a pair missing from the table.
    int iRace = PairRace(RaceOf(kA), RaceOf(kB));
    if (iRace == 0)
        return -1;
    // The average uses the sources' own levels and rounds down: 21 and 30 give 25, and the devil
    // picked is the first of the race above level 25.
    return PickInRace(iRace, (kA.m_ucLevel + kB.m_ucLevel) / 2, 0);
}

// Fuses X with Y, then the resulting devil with Z. Either step without a result ends the chain
// with -1.
int32_t UnionRules::Chain(const UnionSlot& kX, const UnionSlot& kY, const UnionSlot& kZ, int iOffset)
{
    int32_t iFirst = TwoWayResult(kX, kY);
    if (iFirst == -1)
        return -1;
    const RvDevilDataRecord* pkFirst = FindDevil(iFirst);
    if (!pkFirst)
        return -1;
    // The second fusion halves the sum of levels, so the offset is doubled here to count in full.
    // An intermediate of level 30 with offset 4 enters as 38; with a Z of level 40 the target is
    // 39 instead of 35. The raise has no effect when the second step ends in a fixed devil or an
    // element step.
    UnionSlot kIntermediate = SourceOf(iFirst, pkFirst->Get<uint8_t>(RvDevilField::LEVEL) + 2 * iOffset);
    return TwoWayResult(kIntermediate, kZ);
}

// Chosen when at least one source is of family 10 or 11, and branches on how many are. Both groups
// keep the sorted order of apkOrdered, so index 0 is the foremost of its group.
int32_t UnionRules::FamilyCountRule(const UnionSlot* apkOrdered[3], int iOffset)
{
    const UnionSlot* apkFamily[3];
    const UnionSlot* apkOthers[3];
    int iFamily = 0;
    int iOthers = 0;
    for (int i = 0; i < 3; ++i) {
        if (IsFamilyTenOrEleven(*apkOrdered[i]))
            apkFamily[iFamily++] = apkOrdered[i];
        else
            apkOthers[iOthers++] = apkOrdered[i];
    }
    // The two ordinary sources fuse first, and the one of family 10 or 11 joins last.
    if (iFamily == 1)
        return Chain(*apkOthers[0], *apkOthers[1], *apkFamily[0], iOffset);
    // The first of the two fuses with the ordinary source, then the second joins. The offset grows
    // by 4, which Chain turns into 8 levels on the intermediate devil.
    if (iFamily == 2)
        return Chain(*apkFamily[0], *apkOthers[0], *apkFamily[1], iOffset + 4);
    // All three are of these families, so their races no longer matter. Levels 30, 40 and 50 with
    // offset 0 give a target of 48, looked up in races 103 and 101.
    int iTarget = (apkOrdered[0]->m_ucLevel + apkOrdered[1]->m_ucLevel + apkOrdered[2]->m_ucLevel) / 3 + iOffset + 8;
    int32_t iA = PickInRace(103, iTarget, 0);
    int32_t iB = PickInRace(101, iTarget, 0);
    const RvDevilDataRecord* pkA = FindDevil(iA);
    const RvDevilDataRecord* pkB = FindDevil(iB);
    // With only one of the two devils found, that one is the result; with neither, there is none.
    if (!pkA || !pkB)
        return pkA ? iA : pkB ? iB : -1;
    // The devil of lower level wins, and on equal levels the one of race 103.
    return pkB->Get<uint8_t>(RvDevilField::LEVEL) < pkA->Get<uint8_t>(RvDevilField::LEVEL) ? iB : iA;
}

// Handles three sources whose first two share a family: the chain's result is moved one place up
// its race's list.
int32_t UnionRules::ChainStepUpRule(const UnionSlot* apkOrdered[3], int iOffset)
{
    for (int i = 0; i < 3; ++i) {
        // One element among the three is enough for no result. ThreeWayResult tries this rule
        // before ElementCountRule, so such sources do not get a second chance there.
        if (IsElement(*apkOrdered[i]))
            return -1;
    }
    int32_t iChain = Chain(*apkOrdered[0], *apkOrdered[1], *apkOrdered[2], iOffset);
    const RvDevilDataRecord* pkChain = FindDevil(iChain);
    if (!pkChain)
        return -1;
    // PickInRace looks strictly above its target, so level - 1 lands on the chain's own level, and
    // step 1 goes on to the next. With levels 10, 20 and 30, a chain result of level 20 gives the
    // devil of level 30; one already at the top stays there.
    return PickInRace(pkChain->Get<uint8_t>(RvDevilField::RACE), pkChain->Get<uint8_t>(RvDevilField::LEVEL) - 1, 1);
}

// Splits the sources into elements and others. One element lets the other two decide the race; two
// elements are looked up as a pair together with the remaining source.
int32_t UnionRules::ElementCountRule(const UnionSlot* apkOrdered[3], int iOffset)
{
    const UnionSlot* apkElements[3];
    const UnionSlot* apkOthers[3];
    int iElements = 0;
    int iOthers = 0;
    for (int i = 0; i < 3; ++i) {
        if (IsElement(*apkOrdered[i]))
            apkElements[iElements++] = apkOrdered[i];
        else
            apkOthers[iOthers++] = apkOrdered[i];
    }
    if (iElements == 1) {
        // Only the race of this result is used. The devil itself is chosen again below, from the
        // sources' levels.
        int32_t iPair = TwoWayResult(*apkOthers[0], *apkOthers[1]);
        const RvDevilDataRecord* pkPair = FindDevil(iPair);
        if (!pkPair)
            return -1;
        // The element's own level is left out. Levels 30 and 41 give 35, plus 5 and the offset, so
        // 40 when the offset is 0.
        int iTarget = (apkOthers[0]->m_ucLevel + apkOthers[1]->m_ucLevel) / 2 + iOffset + 5;
        return PickInRace(pkPair->Get<uint8_t>(RvDevilField::RACE), iTarget, 0);
    }
    // Three elements have no rule.
    if (iElements != 2)
        return -1;
    // Put in the order the table keeps, so 583 and 581 find the row {581, 583}. Two elements with
    // the same base match no row.
    int32_t iFirst = std::min(BaseIdOf(*apkElements[0]), BaseIdOf(*apkElements[1]));
    int32_t iSecond = std::max(BaseIdOf(*apkElements[0]), BaseIdOf(*apkElements[1]));
    for (const ElementPair& kPair : g_akElementPairs) {
        if (kPair.iFirst != iFirst || kPair.iSecond != iSecond)
            continue;
        for (uint8_t ucRace : kPair.aucRaces) {
            // The 0 that pads a shorter list is skipped, so it can never be taken for a race.
            if (ucRace != 0 && ucRace == RaceOf(*apkOthers[0]))
                return kPair.iResult;
        }
        return -1;
    }
    return -1;
}

// The families of the first two sources choose the row, either way round, and the third chooses
// the column. Which source counts as third depends on the sorting done in ThreeWayResult.
int32_t UnionRules::FamilyTableRule(const UnionSlot* apkOrdered[3], int iOffset)
{
    int iFirst = FamilyOf(*apkOrdered[0]);
    int iSecond = FamilyOf(*apkOrdered[1]);
    int iThird = FamilyOf(*apkOrdered[2]);
    if (!IsPairFamily(iThird))
        return -1;
    // Equal families need no row, since ThreeWayResult sends them to ChainStepUpRule.
    for (const FamilyRow& kRow : g_akFamilyRows) {
        if ((kRow.ucFirst == iFirst && kRow.ucSecond == iSecond) ||
            (kRow.ucFirst == iSecond && kRow.ucSecond == iFirst)) {
            int iTarget =
                (apkOrdered[0]->m_ucLevel + apkOrdered[1]->m_ucLevel + apkOrdered[2]->m_ucLevel) / 3 + iOffset;
            // Families 2 and 3 with a third of family 4 read column 4 - 2 = 2 of the first row,
            // race 108. Levels 30, 40 and 50 with offset 0 then pick the first devil of that race
            // above level 40.
            return PickInRace(kRow.aucResults[iThird - 2], iTarget, 0);
        }
    }
    return -1;
}

int32_t UnionRules::ThreeWayResult(const UnionSlot& kS0, const UnionSlot& kS1, const UnionSlot& kS2)
{
    if (kS0.IsEmpty() || kS1.IsEmpty() || kS2.IsEmpty())
        return -1;
    if (NeverSource(kS0) || NeverSource(kS1) || NeverSource(kS2))
        return -1;
    // Pointers are sorted, not the slots, so the caller's sources stay as they are. The names
    // below are references into this array, so each swap also reorders what the rules receive.
    const UnionSlot* apkOrdered[3] = {&kS0, &kS1, &kS2};
    const UnionSlot*& pkA = apkOrdered[0];
    const UnionSlot*& pkB = apkOrdered[1];
    const UnionSlot*& pkC = apkOrdered[2];
    // Three compare-and-swap steps put the highest base level first and the lowest last.
    if (BaseLevelOf(*pkA) < BaseLevelOf(*pkB))
        std::swap(pkA, pkB);
    if (BaseLevelOf(*pkA) < BaseLevelOf(*pkC))
        std::swap(pkA, pkC);
    if (BaseLevelOf(*pkB) < BaseLevelOf(*pkC))
        std::swap(pkB, pkC);
    // A second pass touches only sources of equal level, so it keeps the level order while it puts
    // the lower race order first.
    if (BaseLevelOf(*pkA) == BaseLevelOf(*pkB) && RaceOrderOf(RaceOf(*pkB)) < RaceOrderOf(RaceOf(*pkA)))
        std::swap(pkA, pkB);
    if (BaseLevelOf(*pkA) == BaseLevelOf(*pkC) && RaceOrderOf(RaceOf(*pkC)) < RaceOrderOf(RaceOf(*pkA)))
        std::swap(pkA, pkC);
    if (BaseLevelOf(*pkB) == BaseLevelOf(*pkC) && RaceOrderOf(RaceOf(*pkC)) < RaceOrderOf(RaceOf(*pkB)))
        std::swap(pkB, pkC);

    // Shifts the target level of the rules: up 4 if any source is of family 2, down 4 if all three
    // are neutral. When both hold they cancel out.
    int iOffset = 0;
    if (FamilyOf(kS0) == 2 || FamilyOf(kS1) == 2 || FamilyOf(kS2) == 2)
        iOffset += 4;
    if (IsNeutral(kS0) && IsNeutral(kS1) && IsNeutral(kS2))
        iOffset -= 4;

    // The first rule that applies decides, and its -1 is final: no later rule is tried. Families
    // 10 and 11 come first, then two leading sources of one family, then elements, then the family
    // table.
    if (IsFamilyTenOrEleven(kS0) || IsFamilyTenOrEleven(kS1) || IsFamilyTenOrEleven(kS2))
        return FamilyCountRule(apkOrdered, iOffset);
    if (FamilyOf(*pkA) == FamilyOf(*pkB) && IsPairFamily(FamilyOf(*pkA)))
        return ChainStepUpRule(apkOrdered, iOffset);
    if (IsElement(kS0) || IsElement(kS1) || IsElement(kS2))
        return ElementCountRule(apkOrdered, iOffset);
    return FamilyTableRule(apkOrdered, iOffset);
}

int32_t UnionRules::ResultFor(const UnionSlot& kS0, const UnionSlot& kS1, const UnionSlot& kS2)
{
    // An empty third slot carries devil id -1, which is what makes the fusion two-way.
    return kS2.m_iDevilId == -1 ? TwoWayResult(kS0, kS1) : ThreeWayResult(kS0, kS1, kS2);
}

// Tests one record against the three sources, cheapest checks first: enabled, required flags, both
// conditions, then the ingredients in any arrangement.
bool UnionRules::SpecialMatches(const RvTriUnionSpecialDataRecord& kRecord, const UnionSlot* apkSources[3],
                                const UnionCalculator& kCalculator, int iPhase)
{
    if (kRecord.Get<uint8_t>(RvTriUnionSpecialField::ENABLED) == 0)
        return false;
    const uint8_t* pucFlags = kCalculator.GetSpecialFlags();
    for (int i = 0; i < 4; ++i) {
        uint8_t ucBit = kRecord.Get<uint8_t>(RvTriUnionSpecialField::REQUIRED_FLAGS + i);
        // Each of the four bytes names a flag by number, and 0 means nothing required, so flag 0
        // itself cannot be asked for. Flag 13 is bit 5 of byte 1.
        if (ucBit != 0 && (pucFlags[ucBit / 8] >> (ucBit % 8) & 1) == 0)
            return false;
    }
    for (int i = 0; i < 2; ++i) {
        if (!ConditionPasses(kRecord, i, kCalculator.GetConditionValue(), iPhase))
            return false;
    }
    // Looks for the main ingredient, number 0, and settles on the first source that fits; later
    // sources are not tried in that role.
    int iMain = 0;
    while (iMain < 3 && !IngredientMatches(kRecord, 0, *apkSources[iMain]))
        ++iMain;
    if (iMain == 3)
        return false;
    // The two sources left over, in their original order: main 0 leaves 1 and 2, main 1 leaves 0
    // and 2, main 2 leaves 0 and 1.
    const UnionSlot& kEarlier = *apkSources[iMain == 0 ? 1 : 0];
    const UnionSlot& kLater = *apkSources[iMain == 2 ? 1 : 2];
    // The other two ingredients may be met either way round, so the order of the slots does not
    // matter for them.
    return (IngredientMatches(kRecord, 1, kEarlier) && IngredientMatches(kRecord, 2, kLater)) ||
           (IngredientMatches(kRecord, 1, kLater) && IngredientMatches(kRecord, 2, kEarlier));
}

int32_t UnionRules::SpecialResult(const UnionSlot& kS0, const UnionSlot& kS1, const UnionSlot& kS2,
                                  const UnionCalculator& kCalculator, int iPhase)
{
    if (!ms_pkSpecials || kS0.IsEmpty() || kS1.IsEmpty() || kS2.IsEmpty())
        return -1;
    if (NeverSource(kS0) || NeverSource(kS1) || NeverSource(kS2))
        return -1;
    const UnionSlot* apkSources[3] = {&kS0, &kS1, &kS2};
    int32_t iTried = 0;
    // Tries the keys in ascending order, so when several records match, the one with the lowest
    // key decides.
    for (int iKey = 0; iKey <= 255; ++iKey) {
        const RvTriUnionSpecialDataRecord* pkRecord = ms_pkSpecials->Find(iKey);
        if (!pkRecord)
            continue;
        if (SpecialMatches(*pkRecord, apkSources, kCalculator, iPhase))
            return pkRecord->Get<int32_t>(RvTriUnionSpecialField::RESULT);
        // Only keys that exist are counted, which ends the loop once as many records were tried as
        // the table holds, instead of probing up to 255.
        if (++iTried >= ms_pkSpecials->GetCount())
            break;
    }
    return -1;
}

bool UnionRules::HasSkill(const uint8_t* pucSkillSet, int32_t iSkillId)
{
    // The set is a bit array that starts at the first fusion skill, lowest bit first: the skill 10
    // ids after the first is bit 2 of byte 1. An id outside the array counts as not held.
    int32_t iBit = iSkillId - FIRST_FUSION_SKILL;
    if (!pucSkillSet || iBit < 0 || iBit >= SKILL_SET_BYTES * 8)
        return false;
    return (pucSkillSet[iBit / 8] >> (iBit % 8) & 1) != 0;
}

void UnionRules::AddSkill(uint8_t* pucSkillSet, int32_t iSkillId)
{
    int32_t iBit = iSkillId - FIRST_FUSION_SKILL;
    // An id outside the array, or a null set, is ignored without a sign to the caller. The layout
    // must stay the same as in HasSkill.
    if (pucSkillSet && iBit >= 0 && iBit < SKILL_SET_BYTES * 8)
        pucSkillSet[iBit / 8] = static_cast<uint8_t>(pucSkillSet[iBit / 8] | 1 << (iBit % 8));
}

int UnionRules::InheritSkillBonus(int8_t cBonusKey, const uint8_t* pucSkillSet)
{
    for (const BonusSkill& kBonus : g_akBonusSkills) {
        // Each key has one row, so the search ends at it whether or not the player holds the
        // skill.
        if (kBonus.cKey == cBonusKey)
            return HasSkill(pucSkillSet, kBonus.iSkillId) ? kBonus.iBonus : 0;
    }
    return 0;
}

// Fills kRates with a rate for each candidate skill the result devil can take over. Candidates are
// dropped without an error when the skill is unknown, its kind is not allowed or it has no weight;
// -1 comes back only for a missing result or skill set.
int UnionRules::InheritRates(const RvDevilDataRecord* pkResult, const std::vector<int32_t>& kCandidates,
                             RateMap& kRates, int32_t iExpert17Class, int32_t iExpert17Rank, const uint8_t* pucSkillSet)
{
    if (!pkResult || !pucSkillSet)
        return -1;
    // Cleared only after the check above, so a refused call leaves the earlier rates in place.
    kRates.clear();
    const uint16_t usMask = pkResult->Get<uint16_t>(RvDevilField::INHERIT_MASK);
    const int iRow = pkResult->Get<uint8_t>(RvDevilField::INHERIT_ROW);
    for (int32_t iSkill : kCandidates) {
        const RvSkillDataRecord* pkSkill = ms_pkSkills ? ms_pkSkills->Find(iSkill) : nullptr;
        if (!pkSkill)
            continue;
        const int iKind = RvRecordValue<uint8_t>(*pkSkill, RvSkillField::INHERIT_KIND);
        // The mask has a bit for each of 16 kinds, so higher kinds are refused before the shift.
        // Kind 8 never passes on, even if its bit is set.
        if (iKind >= 16 || (usMask >> iKind & 1) == 0 || iKind == 8)
            continue;
        const int iColumn = RvRecordValue<uint8_t>(*pkSkill, RvSkillField::INHERIT_COLUMN);
        // Keeps indices taken from table data inside the weight matrix; such a skill is logged and
        // left without a rate.
        if (iRow >= INHERIT_ROWS || iColumn >= INHERIT_COLUMNS) {
            NiLogMessage(UNION_LOG_CHANNEL, "UnionRules: skill %d has no inheritance weight, skipped\n", iSkill);
            continue;
        }
        const int t = g_aaucInheritWeights[iRow][iColumn];
        const int e = InheritSkillBonus(RvRecordValue<int8_t>(*pkSkill, RvSkillField::BONUS_KEY), pucSkillSet);
        // Class 4, rank 0 and weight 5 give 40 / 3 = 13, plus 50, so 63 and a rate of 6300. With a
        // matching bonus skill 40 more is added, giving 10300 before the limit.
        const int32_t h = ((iExpert17Rank + 10 * iExpert17Class) / 3 + e + 2 * t * t) * 100;
        RateMap::iterator kAt = kRates.find(iSkill);
        // A skill offered by several sources adds up: two sources at 6300 make 12600 before the
        // limit. The sum is formed in 32 bits and clamped, and only then stored in 16.
        int32_t iRate = (kAt == kRates.end() ? 0 : kAt->second) + h;
        kRates[iSkill] = static_cast<int16_t>(std::clamp(iRate, static_cast<int32_t>(INT16_MIN), MAX_RATE));
    }
    // Skills the result devil has by itself need no inheriting, so they are taken out last, after
    // all candidates are in. 0 and -1 mark empty places.
    for (int i = 0; i < RvDevilField::SKILL_COUNT; ++i) {
        int32_t iInnate = pkResult->Get<int32_t>(RvDevilField::SKILLS + 4 * i);
        if (iInnate != -1 && iInnate != 0)
            kRates.erase(iInnate);
    }
    return 0;
}

int32_t UnionRules::TwoWayCostOf(int iLevel)
{
    // The half is cut off: level 25 gives 625 / 2 = 312.
    return iLevel * iLevel / 2;
}

int32_t UnionRules::ThreeWayCostOfLevel(int iLevel)
{
    // Three times the two-way price before rounding, so level 25 gives 937.5, cut to 937.
    return static_cast<int32_t>(std::trunc(iLevel * iLevel * 1.5));
}

int32_t UnionRules::ThreeWayCostOf(int32_t iDevilId)
{
    const RvDevilDataRecord* pkRecord = FindDevil(iDevilId);
    // -1 is no price but the sign that the devil is not in the table.
    return pkRecord ? ThreeWayCostOfLevel(pkRecord->Get<uint8_t>(RvDevilField::LEVEL)) : -1;
}

// The points a source adds to the two-way success rate; GetLoyaltyBonus sums them for both sources
// rather than multiplying.
double UnionRules::LoyaltyMultiplier(int iLevel, uint16_t usLoyalty)
{
    static constexpr double s_adFactors[10] = {0.5, 0.6, 0.7, 0.75, 0.8, 0.85, 0.9, 1.0, 1.1, 1.2};
    int iClamped = std::clamp(iLevel, 1, 99);
    // One factor for each ten levels: 1-10 take the first, 11-20 the second, 91-99 the last. The
    // clamp to 1-99 keeps the index within 0-9.
    double dFactor = s_adFactors[(iClamped - 1) / 10];
    if (usLoyalty <= 4000)
        return 0.0;
    if (usLoyalty <= 6000)
        return dFactor;
    // The loyalty bands include their upper end. Level 35 with loyalty 7000 has factor 0.75 and
    // gives 1.125.
    if (usLoyalty <= 8000)
        return 1.5 * dFactor;
    if (usLoyalty <= 9999)
        return 3.0 * dFactor;
    // Only loyalty of 10000 or more gets here.
    return 6.0 * dFactor;
}

int32_t UnionRules::ThreeWayLoyaltyBonus(uint16_t usY0, uint16_t usY1, uint16_t usY2)
{
    // One point for every full 4000 of the summed loyalty: 5000, 6000 and 1500 make 12500 and give
    // 3. Widened first, so the sum is not limited to 16 bits.
    return (static_cast<int32_t>(usY0) + usY1 + usY2) / 4000;
}

// The three-way success rate in whole percent, 0-100. Unlike the two-way rate it takes no account
// of the result's race or the race skills.
int32_t UnionRules::ThreeWayRate(int iLevel, int iDifficulty, int32_t iExpert17Class, int32_t iExpert17Rank,
                                 const int32_t aiExpert18Classes[3], const int32_t aiExpert18Ranks[3],
                                 const uint16_t ausLoyalty[3], int32_t iBonus)
{
    // Expert 17 at class 4, rank 0 gives 52; level 50 gives 50 and takes off 25; difficulty 10
    // takes off 10. Loyalty of 12000 in all adds 3, and expert-18 classes 4, 3 and 3 at rank 0 add
    // 4, so the rate is 74.
    double dRate = 1.3 * iExpert17Rank + 13.0 * iExpert17Class + (100 - iLevel) - iLevel / 2 - iDifficulty +
                   ThreeWayLoyaltyBonus(ausLoyalty[0], ausLoyalty[1], ausLoyalty[2]) +
                   0.04 * (aiExpert18Ranks[0] + aiExpert18Ranks[1] + aiExpert18Ranks[2]) +
                   0.4 * (aiExpert18Classes[0] + aiExpert18Classes[1] + aiExpert18Classes[2]) + iBonus;
    // Bounded before the cast, so an extreme bonus cannot leave the int32 range.
    return std::clamp(static_cast<int32_t>(std::trunc(std::clamp(dRate, -1000.0, 1000.0))), 0, 100);
}

int UnionRules::RacePenalty(int iRaceId)
{
    for (const RaceSkill& kSkill : g_akRaceSkills) {
        // Races outside the table cost nothing.
        if (kSkill.ucRace == iRaceId)
            return kSkill.iPenalty;
    }
    return 0;
}

int UnionRules::RaceSkillBonus(int iRaceId, const uint8_t* pucSkillSet)
{
    for (const RaceSkill& kSkill : g_akRaceSkills) {
        // Without the skill the bonus is 0 and the full RacePenalty remains.
        if (kSkill.ucRace == iRaceId)
            return HasSkill(pucSkillSet, kSkill.iSkillId) ? kSkill.iBonus : 0;
    }
    return 0;
}

bool UnionRules::RollPercent(int iPercent)
{
    // The two ends are certain and draw no random number.
    if (iPercent <= 0)
        return false;
    if (iPercent >= 100)
        return true;
    // Masking to 15 bits makes the scale the same for any RAND_MAX of at least 32767 and keeps the
    // product within an int. The draw becomes 0-99, and one equal to the percentage still passes.
    return (rand() & 0x7FFF) * 100 / 32768 <= iPercent;
}

int32_t UnionRules::ExpertGainChecked(int iKind, int32_t b, int32_t c, int32_t d, int32_t e, int32_t f, int32_t g)
{
    // Any value of g other than 0 means no gain, and this is decided before c is looked at.
    if (g != 0)
        return 0;
    // -1 sets a negative c apart from a roll that simply failed, which gives 0.
    if (c < 0)
        return -1;
    // With b 10, c 100, d 4 and e 0 the sum is 20 + 10 - 40 + 20 = 10, so the chance is 50. A sum
    // of 0 or less can never pass.
    if (!RollPercent((c / 5 + b - 10 * d - e + 20) * 5))
        return 0;
    // The quotient is halved and cut before f multiplies it: d 4 and e 0 give 1000 / 2 = 500 times
    // f, or 250 / 2 = 125 times f for kind 1.
    return f * (GainQuotient(d, e, iKind == 1 ? 4 : 1) / 2);
}
