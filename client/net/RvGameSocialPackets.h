/*
 * Maps numbered server packets to handler types and declares the functions that send the matching
 * requests. A packet that needs its own reading code gets a class with a Read override, generated
 * by a macro. The others are aliases of two templates, one parameterised by a number and a list of
 * integer types, the other by a message class. The send functions go the opposite way: they take
 * the network and a task message and return an int. The byte sizes between the two groups belong
 * to the packets that carry lists.
 */
#pragma once
// The game-server packets of mail and the shortcut pages (156-165), event scenes (166-188,
// 262, 295), friends, player requests and the party (189-236), quest records (267-274), the
// clan (311-342) and the remaining notices of 421-538 (clan emblem, equipment details, ticket
// exchange, prize list, quake, gauge), and the request cases of their task messages.

#include "client/game/records/RvSocialMessages.h"
#include "client/net/RvEventPacketHandler.h"
#include "client/net/RvParamsPackets.h"

// Forward declarations are enough here because the send functions take both types by reference
// only. A source file that uses their members has to include the full definitions itself.
class RvGameNetwork;
class RvTaskMessage;

// Pastes the id into the class name, so RV_SOCIAL_HANDLER(157) declares RvGameHandler157, and a
// Read body must then be defined for it elsewhere. Read is private in the generated class because
// no access specifier precedes it, so callers reach it through the base class. The closing brace
// has no semicolon; the line that uses the macro supplies it.
#define RV_SOCIAL_HANDLER(id)                                                                                          \
    class RvGameHandler##id : public RvEventPacketHandler                                                              \
    {                                                                                                                  \
        void Read(int iConnectionId, KvUnPacker& kPacket) override;                                                    \
    }

// Mail and shortcut pages.
RV_SOCIAL_HANDLER(157);
// An alias rather than a class of its own, so it cannot be forward-declared with the class
// keyword. The leading number is what keeps handlers with the same type list apart: 159 and 233
// both list two int32_t, but 438 and 373 make them different types.
typedef RvParamsHandler<438, int32_t, int32_t> RvGameHandler159;
RV_SOCIAL_HANDLER(161);
RV_SOCIAL_HANDLER(163);
typedef RvParamsHandler<276, int8_t, int32_t> RvGameHandler165;

// Event scenes.
typedef RvParamsHandler<399, int32_t> RvGameHandler166;
RV_SOCIAL_HANDLER(167);
RV_SOCIAL_HANDLER(172);
typedef RvParamsHandler<402, int32_t, int8_t> RvGameHandler173;
// This template takes a message class in place of a number and a type list, so the fields are
// described by that class and a change to it changes the handler too.
typedef RvValuesHandler<RvTaskMessage403> RvGameHandler174;
RV_SOCIAL_HANDLER(185);
// The type list is empty: only the number is given, as also for 223.
typedef RvParamsHandler<405> RvGameHandler187;
typedef RvParamsHandler<406, int32_t, uint8_t> RvGameHandler188;
typedef RvValuesHandler<RvTaskMessage407> RvGameHandler262;
typedef RvParamsHandler<408, int32_t, int8_t> RvGameHandler295;

// Friends, player requests and the party.
RV_SOCIAL_HANDLER(190);
RV_SOCIAL_HANDLER(191);
RV_SOCIAL_HANDLER(193);
RV_SOCIAL_HANDLER(194);
RV_SOCIAL_HANDLER(197);
RV_SOCIAL_HANDLER(199);
RV_SOCIAL_HANDLER(211);
RV_SOCIAL_HANDLER(212);
RV_SOCIAL_HANDLER(214);
RV_SOCIAL_HANDLER(215);
RV_SOCIAL_HANDLER(217);
// The integer types vary between neighbouring entries, with uint16_t for 219 and 222 but int32_t
// for 220, so copying a line for a new packet also means checking its types.
typedef RvParamsHandler<363, uint16_t> RvGameHandler219;
typedef RvParamsHandler<364, int32_t> RvGameHandler220;
typedef RvParamsHandler<365, uint16_t> RvGameHandler222;
typedef RvParamsHandler<366> RvGameHandler223;
typedef RvParamsHandler<367, uint16_t> RvGameHandler225;
typedef RvParamsHandler<368, int32_t> RvGameHandler226;
typedef RvParamsHandler<369, uint16_t> RvGameHandler228;
typedef RvParamsHandler<370, uint8_t> RvGameHandler229;
RV_SOCIAL_HANDLER(231);
RV_SOCIAL_HANDLER(232);
typedef RvParamsHandler<373, int32_t, int32_t> RvGameHandler233;
typedef RvValuesHandler<RvTaskMessage374> RvGameHandler234;
typedef RvParamsHandler<375, int32_t> RvGameHandler236;

// Quest records.
RV_SOCIAL_HANDLER(269);
RV_SOCIAL_HANDLER(270);
typedef RvParamsHandler<417, int16_t, int8_t> RvGameHandler271;
RV_SOCIAL_HANDLER(272);
RV_SOCIAL_HANDLER(273);
RV_SOCIAL_HANDLER(274);

// The clan.
typedef RvParamsHandler<488, int32_t, int8_t> RvGameHandler311;
typedef RvParamsHandler<489, int32_t, int8_t> RvGameHandler313;
typedef RvParamsHandler<490, int32_t> RvGameHandler314;
typedef RvParamsHandler<491, int32_t, int8_t> RvGameHandler316;
RV_SOCIAL_HANDLER(317);
RV_SOCIAL_HANDLER(319);
RV_SOCIAL_HANDLER(321);
typedef RvParamsHandler<495, int32_t, int8_t> RvGameHandler323;
typedef RvParamsHandler<496, int32_t, int32_t> RvGameHandler324;
typedef RvParamsHandler<497, int32_t, int8_t> RvGameHandler326;
typedef RvParamsHandler<498, int32_t, int32_t> RvGameHandler327;
typedef RvParamsHandler<499, int32_t, int8_t> RvGameHandler329;
typedef RvValuesHandler<RvTaskMessage500> RvGameHandler330;
typedef RvParamsHandler<501, int32_t, int8_t> RvGameHandler332;
typedef RvParamsHandler<502, int32_t, int32_t> RvGameHandler333;
RV_SOCIAL_HANDLER(335);
RV_SOCIAL_HANDLER(337);
RV_SOCIAL_HANDLER(339);
RV_SOCIAL_HANDLER(341);

// The remaining notices.
typedef RvParamsHandler<289, int32_t, uint16_t> RvGameHandler421;
RV_SOCIAL_HANDLER(458);
typedef RvParamsHandler<508, int32_t, int8_t> RvGameHandler482;
RV_SOCIAL_HANDLER(483);
typedef RvParamsHandler<510, int32_t, int8_t> RvGameHandler484;
RV_SOCIAL_HANDLER(485);
RV_SOCIAL_HANDLER(489);
typedef RvParamsHandler<411, int32_t, int32_t> RvGameHandler507;
RV_SOCIAL_HANDLER(522);
typedef RvValuesHandler<RvTaskMessage291> RvGameHandler523;
typedef RvValuesHandler<RvTaskMessage786> RvGameHandler529;
RV_SOCIAL_HANDLER(533);
RV_SOCIAL_HANDLER(534);
typedef RvParamsHandler<292, int32_t, uint8_t> RvGameHandler536;
typedef RvValuesHandler<RvTaskMessage293> RvGameHandler537;
typedef RvValuesHandler<RvTaskMessage309> RvGameHandler538;
#undef RV_SOCIAL_HANDLER

// Smallest list elements.
static constexpr int RV_MAIL_RECORD_BYTES = 21;  // 157
// The trailing numbers are the packets that use each size. A minimum per element lets a received
// count be compared with the bytes left: 40 remaining bytes cannot hold more than five 8-byte
// pairs.
static constexpr int RV_CHOICE_PAIR_BYTES = 8;   // 172
// Shared by two packets, so a change made for the list in 215 also affects the one in 231.
static constexpr int RV_STATUS_ID_BYTES = 4;     // 215, 231
// A count of packed bytes, not the size of a structure. Replacing it with sizeof could give a
// larger figure because of padding, and a short but valid list would then look too long for its
// packet.
static constexpr int RV_QUEST_RECORD_BYTES = 35; // 269
static constexpr int RV_QUEST_ID_BYTES = 2;      // 273, 274
static constexpr int RV_CLAN_ID_BYTES = 4;       // 337
static constexpr int RV_CLAN_MEMBER_BYTES = 26;  // 339
static constexpr int RV_CLAN_BIT_BYTES = 1;      // 485
static constexpr int RV_TALK_VALUE_BYTES = 4;    // 489
static constexpr int RV_QUAKE_VALUE_BYTES = 4;   // 534

// Request cases whose message carries more than its parameters.
int RvSendShortcutPage(RvGameNetwork& kNetwork, const RvTaskMessage& kMessage);      // 200 -> 164
// The only request in this group with two possible outgoing packets. The second, 392, is also the
// number handled by RvSendUnitValue392 below.
int RvSendEventReply(RvGameNetwork& kNetwork, const RvTaskMessage& kMessage);        // 395 -> 183 or 392
int RvSendFriendRequest(RvGameNetwork& kNetwork, const RvTaskMessage& kMessage);     // 336 -> 192
int RvSendRequestAnswer(RvGameNetwork& kNetwork, const RvTaskMessage& kMessage);     // 337 -> 195
int RvSendProfileUpdate(RvGameNetwork& kNetwork, const RvTaskMessage& kMessage);     // 339 -> 198
int RvSendPartyInvite(RvGameNetwork& kNetwork, const RvTaskMessage& kMessage);       // 347 -> 210
int RvSendClanAnswer(RvGameNetwork& kNetwork, const RvTaskMessage& kMessage);        // 348 -> 213
int RvSendClanWithdraw(RvGameNetwork& kNetwork, const RvTaskMessage& kMessage);      // 349 -> 216
int RvSendClanRequest(RvGameNetwork& kNetwork, const RvTaskMessage& kMessage);       // 476 -> 315
int RvSendClanOffer(RvGameNetwork& kNetwork, const RvTaskMessage& kMessage);         // 477 -> 318
int RvSendClanOfferValues(RvGameNetwork& kNetwork, const RvTaskMessage& kMessage);   // 478 -> 320
int RvSendClanChat(RvGameNetwork& kNetwork, const RvTaskMessage& kMessage);          // 483 -> 334
int RvSendClanMemberRequest(RvGameNetwork& kNetwork, const RvTaskMessage& kMessage); // 485 -> 338
int RvSendClanInfoChange(RvGameNetwork& kNetwork, const RvTaskMessage& kMessage);    // 486 -> 340
// The list is ordered by outgoing packet number, not by message code, which is why 299 follows
// 486: its packet 342 comes after 340.
int RvSendClanNotice(RvGameNetwork& kNetwork, const RvTaskMessage& kMessage);        // 299 -> 342
int RvSendPostName(RvGameNetwork& kNetwork, const RvTaskMessage& kMessage);          // 436 -> 457
int RvSendClanEmblem(RvGameNetwork& kNetwork, const RvTaskMessage& kMessage);        // 487 -> 481
int RvSendTicketExchange(RvGameNetwork& kNetwork, const RvTaskMessage& kMessage);    // 785 -> 528

// Packet 392: a unit id and a value.
int RvSendUnitValue392(RvGameNetwork& kNetwork, int32_t iUnitId, int32_t iValue);
