#pragma once
// The game-server packets of the bazaar's item list and entries (275-293) and of the stalls
// that players open in the field (351-359, 387-389, 395 and 396), with the request cases of
// the bazaar tasks.

#include "client/game/records/RvBazaarMessages.h"
#include "client/net/RvEventPacketHandler.h"
#include "client/net/RvParamsPackets.h"
#include "client/net/RvValuesHandler.h"

class RvGameNetwork;
class RvTaskMessage;

#define RV_BAZAAR_HANDLER(id)                                                                                          \
    class RvGameHandler##id : public RvEventPacketHandler                                                              \
    {                                                                                                                  \
        void Read(int iConnectionId, KvUnPacker& kPacket) override;                                                    \
    }

RV_BAZAAR_HANDLER(280);
RV_BAZAAR_HANDLER(289);
RV_BAZAAR_HANDLER(359);
RV_BAZAAR_HANDLER(387);
RV_BAZAAR_HANDLER(389);
#undef RV_BAZAAR_HANDLER

// Packets read straight into their messages.
typedef RvParamsHandler<457, int32_t, int32_t> RvGameHandler276;
typedef RvParamsHandler<458, int32_t> RvGameHandler278;
typedef RvValuesHandler<RvTaskMessage460> RvGameHandler282;
typedef RvValuesHandler<RvTaskMessage461> RvGameHandler284;
typedef RvValuesHandler<RvTaskMessage462> RvGameHandler286;
typedef RvValuesHandler<RvTaskMessage463> RvGameHandler288;
typedef RvValuesHandler<RvTaskMessage465> RvGameHandler291;
typedef RvValuesHandler<RvTaskMessage466> RvGameHandler293;
typedef RvValuesHandler<RvTaskMessage467> RvGameHandler352;
typedef RvParamsHandler<468, int32_t> RvGameHandler354;
typedef RvParamsHandler<469, int8_t> RvGameHandler355;
typedef RvValuesHandler<RvTaskMessage470> RvGameHandler357;
typedef RvParamsHandler<474, int32_t> RvGameHandler396;

// The stall item of the stall packets: slot, value N, value O, object id, value M and the rest
// of the record (UChar modifiers); false at the first field that could not be read.
bool RvReadStallItem(KvUnPacker& kPacket, RvStallItem& kItem);

// Request cases.
int RvSendBazaarRequest281(RvGameNetwork& kNetwork, const RvTaskMessage& kMessage); // 445 -> 281
int RvSendBazaarRequest283(RvGameNetwork& kNetwork, const RvTaskMessage& kMessage); // 446 -> 283
int RvSendBazaarRequest285(RvGameNetwork& kNetwork, const RvTaskMessage& kMessage); // 447 -> 285
int RvSendBazaarRequest287(RvGameNetwork& kNetwork, const RvTaskMessage& kMessage); // 448 -> 287
int RvSendBazaarRequest290(RvGameNetwork& kNetwork, const RvTaskMessage& kMessage); // 449 -> 290
int RvSendBazaarRequest292(RvGameNetwork& kNetwork, const RvTaskMessage& kMessage); // 450 -> 292
int RvSendStallKey(RvGameNetwork& kNetwork, const RvTaskMessage& kMessage);         // 453 -> 356
int RvSendStallText(RvGameNetwork& kNetwork, const RvTaskMessage& kMessage);        // 456 -> 395
