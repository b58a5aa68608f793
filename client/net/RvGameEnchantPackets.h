/*
 * Declares the handlers and request functions that tie enchanting packets to task messages.
 * Handlers made by the macro have their Read written out in the source file, while the typedefs
 * need only a message type. Both follow the same naming by packet id, so a packet can move from
 * one kind to the other without a change of name.
 */
#pragma once
// The game-server packets of an enchanting transaction (427-451) and the request cases of the
// enchanting and system-notice tasks (730-739).

#include "client/game/records/RvEnchantMessages.h"
#include "client/net/RvEventPacketHandler.h"
#include "client/net/RvValuesHandler.h"

class RvGameNetwork;
class RvTaskMessage;

// A new id in the list below must be matched by a Read definition. The macro is undefined after
// the list, so its name doesn't reach files that include this header.
#define RV_ENCHANT_HANDLER(id)                                                                                         \
    class RvGameHandler##id : public RvEventPacketHandler                                                              \
    {                                                                                                                  \
        void Read(int iConnectionId, KvUnPacker& kPacket) override;                                                    \
    }

RV_ENCHANT_HANDLER(427);
RV_ENCHANT_HANDLER(428);
RV_ENCHANT_HANDLER(430);
RV_ENCHANT_HANDLER(433);
RV_ENCHANT_HANDLER(435);
RV_ENCHANT_HANDLER(437);
RV_ENCHANT_HANDLER(439);
RV_ENCHANT_HANDLER(442);
RV_ENCHANT_HANDLER(444);
RV_ENCHANT_HANDLER(448);
RV_ENCHANT_HANDLER(450);
#undef RV_ENCHANT_HANDLER

// Packets read straight into their messages.
typedef RvValuesHandler<RvTaskMessage750> RvGameHandler432;
typedef RvValuesHandler<RvTaskMessage755> RvGameHandler441;
typedef RvValuesHandler<RvTaskMessage758> RvGameHandler445;
typedef RvValuesHandler<RvTaskMessage759> RvGameHandler447;
typedef RvValuesHandler<RvTaskMessage762> RvGameHandler451;

// Request cases.
int RvSendEnchantAsk(RvGameNetwork& kNetwork, const RvTaskMessage& kMessage);         // 730 -> 426
// The requests for packets 429, 436, 438 and 443 ignore the message they are given; they take it
// so that all request cases share one signature.
int RvSendEnchantRequest429(RvGameNetwork& kNetwork, const RvTaskMessage& kMessage);  // 731 -> 429
int RvSendEnchantPlace(RvGameNetwork& kNetwork, const RvTaskMessage& kMessage);       // 732 -> 431
int RvSendEnchantRequest434(RvGameNetwork& kNetwork, const RvTaskMessage& kMessage);  // 733 -> 434
int RvSendEnchantRequest436(RvGameNetwork& kNetwork, const RvTaskMessage& kMessage);  // 734 -> 436
int RvSendEnchantClose(RvGameNetwork& kNetwork, const RvTaskMessage& kMessage);       // 735 -> 438
int RvSendEnchantChoose(RvGameNetwork& kNetwork, const RvTaskMessage& kMessage);      // 736 -> 440
int RvSendEnchantRequest443(RvGameNetwork& kNetwork, const RvTaskMessage& kMessage);  // 737 -> 443
int RvSendEnchantChooseValue(RvGameNetwork& kNetwork, const RvTaskMessage& kMessage); // 738 -> 446
// Expects an RvTaskMessage739 and returns RV_REQUEST_NOT_SENT for a message of any other type.
int RvSendEnchantFlag(RvGameNetwork& kNetwork, const RvTaskMessage& kMessage);        // 739 -> 449
