/*
 * Declares both directions of the crafting and fusion traffic. An incoming packet becomes a task
 * message either in a handler class with its own Read or in an instantiation of one of two shared
 * handler templates. Outgoing traffic goes through the request functions, which take the network
 * object and a task message; the arrow behind each gives the message code and then the packet id.
 * Handler names carry the packet id, while the numbers inside the template arguments belong to
 * messages.
 */
#pragma once
// The game-server packets of item resolution, production, reconstruction and the material tank
// (508-527) and of the three-way devil fusion (459-480, 486-488), with the request cases of
// their tasks.

#include "client/game/records/RvCraftMessages.h"
#include "client/net/RvEventPacketHandler.h"
#include "client/net/RvParamsPackets.h"
#include "client/net/RvValuesHandler.h"

class RvGameNetwork;
class RvTaskMessage;

// Declares the class only, so each id listed below needs its own Read definition. The expansion
// ends without a semicolon, which the line using it supplies.
#define RV_CRAFT_HANDLER(id)                                                                                           \
    class RvGameHandler##id : public RvEventPacketHandler                                                              \
    {                                                                                                                  \
        void Read(int iConnectionId, KvUnPacker& kPacket) override;                                                    \
    }

RV_CRAFT_HANDLER(509);
RV_CRAFT_HANDLER(511);
RV_CRAFT_HANDLER(518);
RV_CRAFT_HANDLER(519);
RV_CRAFT_HANDLER(463);
RV_CRAFT_HANDLER(465);
RV_CRAFT_HANDLER(466);
RV_CRAFT_HANDLER(469);
RV_CRAFT_HANDLER(476);
RV_CRAFT_HANDLER(477);
RV_CRAFT_HANDLER(487);
#undef RV_CRAFT_HANDLER

// Packets read straight into their messages.
typedef RvParamsHandler<765, int32_t> RvGameHandler513;
typedef RvValuesHandler<RvTaskMessage766> RvGameHandler514;
typedef RvValuesHandler<RvTaskMessage767> RvGameHandler516;
typedef RvValuesHandler<RvTaskMessage770> RvGameHandler525;
typedef RvValuesHandler<RvTaskMessage771> RvGameHandler527;
// These names are typedefs, so another header can't forward declare them as classes. The first
// argument is the message code and the rest are its parameter types: packet 475 gives message 530
// with an Int and a Char.
typedef RvParamsHandler<519, int32_t> RvGameHandler459;
typedef RvParamsHandler<520, int32_t> RvGameHandler460;
typedef RvParamsHandler<521, int8_t> RvGameHandler462;
typedef RvValuesHandler<RvTaskMessage525> RvGameHandler468;
typedef RvParamsHandler<527, int8_t> RvGameHandler471;
typedef RvValuesHandler<RvTaskMessage528> RvGameHandler472;
typedef RvParamsHandler<529, int8_t> RvGameHandler474;
typedef RvParamsHandler<530, int32_t, int8_t> RvGameHandler475;
typedef RvParamsHandler<533, int32_t> RvGameHandler479;
typedef RvParamsHandler<534, int8_t> RvGameHandler480;
typedef RvValuesHandler<RvTaskMessage536> RvGameHandler488;

// Request cases.
int RvSendResolution(RvGameNetwork& kNetwork, const RvTaskMessage& kMessage);      // 740 -> 508
int RvSendProduction(RvGameNetwork& kNetwork, const RvTaskMessage& kMessage);      // 741 -> 510
int RvSendReconstruction(RvGameNetwork& kNetwork, const RvTaskMessage& kMessage);  // 743 -> 515
int RvSendTankEject(RvGameNetwork& kNetwork, const RvTaskMessage& kMessage);       // 745 -> 524
int RvSendSkillExchange(RvGameNetwork& kNetwork, const RvTaskMessage& kMessage);   // 746 -> 526
// Message codes and packet ids are separate number ranges that overlap. The 513 and 514 on the
// left here are message codes and have nothing to do with RvGameHandler513 and RvGameHandler514
// above.
int RvSendFusionSelection(RvGameNetwork& kNetwork, const RvTaskMessage& kMessage); // 513 -> 464
int RvSendFusionPlace(RvGameNetwork& kNetwork, const RvTaskMessage& kMessage);     // 514 -> 467
