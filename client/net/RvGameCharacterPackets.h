#pragma once
// The game-server packets of unit and own-character updates, skill and event triggers and
// short notices (343-420 besides the clan and stall packets), with the request cases of the
// tasks that send them.

#include "client/game/records/RvBattleMessages.h"
#include "client/game/records/RvCharacterMessages.h"
#include "client/net/RvEventPacketHandler.h"
#include "client/net/RvParamsPackets.h"
#include "client/net/RvValuesHandler.h"

#include <vector>

class RvGameNetwork;
class RvTaskMessage;

#define RV_CHARACTER_HANDLER(id)                                                                                       \
    class RvGameHandler##id : public RvEventPacketHandler                                                              \
    {                                                                                                                  \
        void Read(int iConnectionId, KvUnPacker& kPacket) override;                                                    \
    }

RV_CHARACTER_HANDLER(361);
RV_CHARACTER_HANDLER(368);
RV_CHARACTER_HANDLER(369);
RV_CHARACTER_HANDLER(383);
RV_CHARACTER_HANDLER(384);
RV_CHARACTER_HANDLER(391);
RV_CHARACTER_HANDLER(397);
RV_CHARACTER_HANDLER(400);
RV_CHARACTER_HANDLER(401);
RV_CHARACTER_HANDLER(403);
RV_CHARACTER_HANDLER(408);
RV_CHARACTER_HANDLER(410);
RV_CHARACTER_HANDLER(412);
RV_CHARACTER_HANDLER(414);
RV_CHARACTER_HANDLER(419);
RV_CHARACTER_HANDLER(420);
#undef RV_CHARACTER_HANDLER

// Packets read straight into their messages.
typedef RvValuesHandler<RvTaskMessage260> RvGameHandler344;
typedef RvParamsHandler<261, int32_t> RvGameHandler346;
typedef RvParamsHandler<409, int32_t> RvGameHandler349;
typedef RvParamsHandler<271> RvGameHandler350;
typedef RvValuesHandler<RvTaskMessage318> RvGameHandler364;
typedef RvParamsHandler<282, uint8_t> RvGameHandler386;
typedef RvParamsHandler<283, int8_t, int8_t> RvGameHandler405;
typedef RvParamsHandler<284, int32_t, int8_t> RvGameHandler406;
typedef RvValuesHandler<RvTaskMessage287> RvGameHandler413;
typedef RvValuesHandler<RvTaskMessage319> RvGameHandler416;

// Request 363: an item skill use with its arguments; -1 (nothing sent) when the list does not
// fit in one packet, so the count never disagrees with the list.
int RvSendItemSkillUse(RvGameNetwork& kNetwork, int32_t iUserId, uint32_t uiSkillId, int32_t iTargetId,
                       const std::vector<int32_t>& kArguments);

// Request cases.
int RvSendStallItemRequest(RvGameNetwork& kNetwork, const RvTaskMessage& kMessage); // 205 -> 343
int RvSendRequest362(RvGameNetwork& kNetwork, const RvTaskMessage& kMessage);       // 300 -> 362
int RvSendItemSkillRequest(RvGameNetwork& kNetwork, const RvTaskMessage& kMessage); // 301 -> 363
int RvSendRequest390(RvGameNetwork& kNetwork, const RvTaskMessage& kMessage);       // 424 -> 390
int RvSendNameRequest(RvGameNetwork& kNetwork, const RvTaskMessage& kMessage);      // 356 -> 399
int RvSendNamedValue(RvGameNetwork& kNetwork, const RvTaskMessage& kMessage);       // 357 -> 402
int RvSendRequest415(RvGameNetwork& kNetwork, const RvTaskMessage& kMessage);       // 302 -> 415
int RvSendRequest418(RvGameNetwork& kNetwork, const RvTaskMessage& kMessage);       // 325 -> 418
