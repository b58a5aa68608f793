/*
 * Holds the dispatch data of the game-server session in two constant arrays and hands each out as
 * a pointer with an entry count. Incoming traffic is matched by packet id to a function that
 * creates a handler; outgoing traffic is matched by task message code to a function that reads the
 * message and sends its packet. The arrays are private to this file, so callers reach them through
 * the two getters. Both consist of constants and function addresses, set before any constructor
 * runs, so the getters may be called at any time, even during start-up.
 */
#include "client/net/RvGameNetworkTables.h"

#include "client/net/RvGameBattlePackets.h"
#include "client/net/RvGameEnchantPackets.h"
#include "client/net/RvGameFieldEventPackets.h"
#include "client/net/RvGameMovePackets.h"
#include "client/net/RvGameSessionPackets.h"
#include "client/net/RvGameUnitPackets.h"

namespace {

// One line per packet id the game server sends.
const RvGameHandlerEntry g_akRvGameHandlers[] = {
    {1, &RvCreatePacketHandler<RvGameHandler1>},     {3, &RvCreatePacketHandler<RvGameHandler3>},
    {9, &RvCreatePacketHandler<RvGameHandler9>},     {15, &RvCreatePacketHandler<RvGameHandler15>},
    {16, &RvCreatePacketHandler<RvGameHandler16>},   {17, &RvCreatePacketHandler<RvGameHandler17>},
    {18, &RvCreatePacketHandler<RvGameHandler18>},   {19, &RvCreatePacketHandler<RvGameHandler19>},
    {20, &RvCreatePacketHandler<RvGameHandler20>},   {21, &RvCreatePacketHandler<RvGameHandler21>},
    {22, &RvCreatePacketHandler<RvGameHandler22>},   {23, &RvCreatePacketHandler<RvGameHandler23>},
    {24, &RvCreatePacketHandler<RvGameHandler24>},   {26, &RvCreatePacketHandler<RvGameHandler26>},
    {27, &RvCreatePacketHandler<RvGameHandler27>},   {29, &RvCreatePacketHandler<RvGameHandler29>},
    {30, &RvCreatePacketHandler<RvGameHandler30>},   {31, &RvCreatePacketHandler<RvGameHandler31>},
    {33, &RvCreatePacketHandler<RvGameHandler33>},   {34, &RvCreatePacketHandler<RvGameHandler34>},
    {35, &RvCreatePacketHandler<RvGameHandler35>},   {37, &RvCreatePacketHandler<RvGameHandler37>},
    {40, &RvCreatePacketHandler<RvGameHandler40>},   {51, &RvCreatePacketHandler<RvGameHandler51>},
    {52, &RvCreatePacketHandler<RvGameHandler52>},   {54, &RvCreatePacketHandler<RvGameHandler54>},
    {55, &RvCreatePacketHandler<RvGameHandler55>},   {56, &RvCreatePacketHandler<RvGameHandler56>},
    {57, &RvCreatePacketHandler<RvGameHandler57>},   {58, &RvCreatePacketHandler<RvGameHandler58>},
    {59, &RvCreatePacketHandler<RvGameHandler59>},   {60, &RvCreatePacketHandler<RvGameHandler60>},
    {62, &RvCreatePacketHandler<RvGameHandler62>},   {65, &RvCreatePacketHandler<RvGameHandler65>},
    {67, &RvCreatePacketHandler<RvGameHandler67>},   {68, &RvCreatePacketHandler<RvGameHandler68>},
    {69, &RvCreatePacketHandler<RvGameHandler69>},   {70, &RvCreatePacketHandler<RvGameHandler70>},
    {71, &RvCreatePacketHandler<RvGameHandler71>},   {72, &RvCreatePacketHandler<RvGameHandler72>},
    {74, &RvCreatePacketHandler<RvGameHandler74>},   {75, &RvCreatePacketHandler<RvGameHandler75>},
    {76, &RvCreatePacketHandler<RvGameHandler76>},   {77, &RvCreatePacketHandler<RvGameHandler77>},
    {78, &RvCreatePacketHandler<RvGameHandler78>},   {80, &RvCreatePacketHandler<RvGameHandler80>},
    {82, &RvCreatePacketHandler<RvGameHandler82>},   {83, &RvCreatePacketHandler<RvGameHandler83>},
    {85, &RvCreatePacketHandler<RvGameHandler85>},   {87, &RvCreatePacketHandler<RvGameHandler87>},
    {89, &RvCreatePacketHandler<RvGameHandler89>},   {93, &RvCreatePacketHandler<RvGameHandler93>},
    {95, &RvCreatePacketHandler<RvGameHandler95>},   {96, &RvCreatePacketHandler<RvGameHandler96>},
    {97, &RvCreatePacketHandler<RvGameHandler97>},   {100, &RvCreatePacketHandler<RvGameHandler100>},
    {102, &RvCreatePacketHandler<RvGameHandler102>}, {110, &RvCreatePacketHandler<RvGameHandler110>},
    {112, &RvCreatePacketHandler<RvGameHandler112>}, {115, &RvCreatePacketHandler<RvGameHandler115>},
    {244, &RvCreatePacketHandler<RvGameHandler244>}, {245, &RvCreatePacketHandler<RvGameHandler245>},
    {249, &RvCreatePacketHandler<RvGameHandler249>}, {251, &RvCreatePacketHandler<RvGameHandler251>},
    {255, &RvCreatePacketHandler<RvGameHandler255>}, {257, &RvCreatePacketHandler<RvGameHandler257>},
    {265, &RvCreatePacketHandler<RvGameHandler265>}, {294, &RvCreatePacketHandler<RvGameHandler294>},
    {422, &RvCreatePacketHandler<RvGameHandler422>}, {423, &RvCreatePacketHandler<RvGameHandler423>},
    {424, &RvCreatePacketHandler<RvGameHandler424>}, {425, &RvCreatePacketHandler<RvGameHandler425>},
    {427, &RvCreatePacketHandler<RvGameHandler427>}, {428, &RvCreatePacketHandler<RvGameHandler428>},
    {430, &RvCreatePacketHandler<RvGameHandler430>}, {432, &RvCreatePacketHandler<RvGameHandler432>},
    {433, &RvCreatePacketHandler<RvGameHandler433>}, {435, &RvCreatePacketHandler<RvGameHandler435>},
    {437, &RvCreatePacketHandler<RvGameHandler437>}, {439, &RvCreatePacketHandler<RvGameHandler439>},
    {441, &RvCreatePacketHandler<RvGameHandler441>}, {442, &RvCreatePacketHandler<RvGameHandler442>},
    {444, &RvCreatePacketHandler<RvGameHandler444>}, {445, &RvCreatePacketHandler<RvGameHandler445>},
    {447, &RvCreatePacketHandler<RvGameHandler447>}, {448, &RvCreatePacketHandler<RvGameHandler448>},
    {450, &RvCreatePacketHandler<RvGameHandler450>}, {451, &RvCreatePacketHandler<RvGameHandler451>},
    {453, &RvCreatePacketHandler<RvGameHandler453>}, {455, &RvCreatePacketHandler<RvGameHandler455>},
    {456, &RvCreatePacketHandler<RvGameHandler456>}, {490, &RvCreatePacketHandler<RvGameHandler490>},
    {492, &RvCreatePacketHandler<RvGameHandler492>}, {494, &RvCreatePacketHandler<RvGameHandler494>},
    {496, &RvCreatePacketHandler<RvGameHandler496>}, {498, &RvCreatePacketHandler<RvGameHandler498>},
    {500, &RvCreatePacketHandler<RvGameHandler500>}, {501, &RvCreatePacketHandler<RvGameHandler501>},
    {502, &RvCreatePacketHandler<RvGameHandler502>}, {503, &RvCreatePacketHandler<RvGameHandler503>},
    {504, &RvCreatePacketHandler<RvGameHandler504>}, {506, &RvCreatePacketHandler<RvGameHandler506>},
};

// One line per request code with a case (codes 162-785).
const RvGameRequestEntry g_akRvGameRequests[] = {
    {162, &RvSendClockSampleRequest},
    {164, &RvSendReady},
    {165, &RvSendLogout},
    {166, &RvSendLogoutCancel},
    {167, &RvSendChannelListRequest},
    {168, &RvSendChannelChange},
    {169, &RvSendMoveRequest},
    {170, &RvSendValueRequest36},
    {171, &RvSendChatMessage},
    {172, &RvSendMoveRequest},
    {173, &RvSendStopRequest},
    {174, &RvSendStopRequest},
    {175, &RvSendStiffRequest},
    {176, &RvSendStiffRequest},
    {177, &RvSendTurnRequest},
    {178, &RvSendPlayerPop},
    {179, &RvSendPartnerPop},
    {180, &RvSendZoneEntered},
    {181, &RvSendPartnerRequest},
    {182, &RvSendDevilListRequest},
    {183, &RvSendDevilRequest},
    {184, &RvSendContinueChoice},
    {185, &RvSendAreaEntered},
    {186, &RvSendRequest73},
    {196, &RvSendRequest84},
    {202, &RvSendRequestListValue256},
    {206, &RvSendClockRequest},
    {294, &RvSendSkillUseRequest},
    {295, &RvSendRequest49},
    {296, &RvSendRequest50},
    {297, &RvSendRequest61},
    {298, &RvSendRequest66},
    {421, &RvSendRequest79},
    {422, &RvSendRequest81},
    {423, &RvSendRequestListValue254},
    {717, &RvSendDungeonRecordsRequest},
    {718, &RvSendOtherRecordsRequest},
    {719, &RvSendTimeLimitRequest},
    {772, &RvSendGatherStart},
    {773, &RvSendGatherValue},
    {774, &RvSendGatherEnd},
    {775, &RvSendPickContentsRequest},
    {776, &RvSendPickItem},
    {730, &RvSendEnchantAsk},
    {731, &RvSendEnchantRequest429},
    {732, &RvSendEnchantPlace},
    {733, &RvSendEnchantRequest434},
    {734, &RvSendEnchantRequest436},
    {735, &RvSendEnchantClose},
    {736, &RvSendEnchantChoose},
    {737, &RvSendEnchantRequest443},
    {738, &RvSendEnchantChooseValue},
    {739, &RvSendEnchantFlag},
};

} // namespace

// Each entry pairs a packet id with the creator of the handler class of the same number, so id 9
// leads to RvGameHandler9. The number stands twice in an entry and the compiler does not compare
// the two: a mismatch would hand one packet's bytes to another packet's reader. The ids ascend
// without duplicates but have gaps (24 is followed by 26), so an id cannot serve as an index into
// the table.
const RvGameHandlerEntry* RvGetGameHandlerTable(size_t& stCount)
{
    // The count is taken here because the array's full type is known here; sizeof on the returned
    // pointer would give the size of a pointer. It follows the table by itself when a line is
    // added or removed. The caller's old value in stCount is overwritten, not added to.
    stCount = sizeof(g_akRvGameHandlers) / sizeof(g_akRvGameHandlers[0]);
    // The array has static lifetime, so the pointer stays valid for the whole run and must not be
    // deleted. No end marker closes the table: a walk has to stop at stCount.
    return g_akRvGameHandlers;
}

// The codes are not in ascending order: 772-776 stand before 730-739, so a binary search over the
// table as it stands could miss entries. A lookup must also expect codes inside the range without
// a line, such as 163. Several codes may share one sender, as 169 and 172 do with
// RvSendMoveRequest; it is given the message but not the matched code as a separate argument.
const RvGameRequestEntry* RvGetGameRequestTable(size_t& stCount)
{
    // With 8-byte pointers an entry takes 16 bytes, 4 for the code, 4 of padding and 8 for the
    // function, so the 53 lines give 848 / 16 = 53.
    stCount = sizeof(g_akRvGameRequests) / sizeof(g_akRvGameRequests[0]);
    // The entries are const and shared by all callers; one that needs another order has to sort
    // its own copy.
    return g_akRvGameRequests;
}
