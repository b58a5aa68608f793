#pragma once
// The game-server packets of item lists and direct trade (116-140) and of shops, chests, devil
// storage and the bank (141-155, 239-264), with the request cases of their tasks.

#include "client/app/RvTaskTypes.h"
#include "client/game/records/RvItemMessages.h"
#include "client/game/records/RvTradeMessages.h"
#include "client/game/records/RvUnitMessages.h"
#include "client/net/RvEventPacketHandler.h"
#include "client/net/RvParamsPackets.h"
#include "client/net/RvValuesHandler.h"

#include <vector>

class RvGameNetwork;
class RvTaskMessage;

#define RV_ITEM_HANDLER(id)                                                                                            \
    class RvGameHandler##id : public RvEventPacketHandler                                                              \
    {                                                                                                                  \
        void Read(int iConnectionId, KvUnPacker& kPacket) override;                                                    \
    }

RV_ITEM_HANDLER(117);
RV_ITEM_HANDLER(122);
RV_ITEM_HANDLER(124);
RV_ITEM_HANDLER(132);
RV_ITEM_HANDLER(141);
RV_ITEM_HANDLER(143);
RV_ITEM_HANDLER(147);
RV_ITEM_HANDLER(152);
RV_ITEM_HANDLER(240);
RV_ITEM_HANDLER(242);
RV_ITEM_HANDLER(259);
#undef RV_ITEM_HANDLER

// Packets read straight into their messages.
typedef RvValuesHandler<RvTaskMessage264> RvGameHandler121;
typedef RvParamsHandler<385, int32_t> RvGameHandler126;
typedef RvParamsHandler<386, int32_t> RvGameHandler127;
typedef RvParamsHandler<387, int32_t> RvGameHandler129;
typedef RvValuesHandler<RvTaskMessage388> RvGameHandler131;
typedef RvParamsHandler<390, int32_t> RvGameHandler134;
typedef RvParamsHandler<391> RvGameHandler135;
typedef RvParamsHandler<392, int32_t> RvGameHandler137;
typedef RvParamsHandler<393> RvGameHandler138;
typedef RvParamsHandler<394, int32_t> RvGameHandler140;
typedef RvParamsHandler<328, int32_t, int32_t> RvGameHandler145;
typedef RvValuesHandler<RvTaskMessage330> RvGameHandler149;
typedef RvValuesHandler<RvTaskMessage331> RvGameHandler151;
typedef RvValuesHandler<RvTaskMessage274> RvGameHandler153;
typedef RvValuesHandler<RvTaskMessage332> RvGameHandler247;
typedef RvValuesHandler<RvTaskMessage269> RvGameHandler253;
typedef RvValuesHandler<RvTaskMessage280> RvGameHandler261;
typedef RvValuesHandler<RvTaskMessage270> RvGameHandler264;

// The task type that reads the shop catalogue packet while it is delivered.
static constexpr int32_t RV_SHOP_TASK_TYPE = RV_TASK_TYPE_INTERFACE_SHOP;

// Request 120: the counts moved from each source slot, in ascending slot order; -1 (nothing
// sent) when the list does not fit in one packet, so the count never disagrees with the list.
int RvSendStackRequest(RvGameNetwork& kNetwork, const std::map<int32_t, uint16_t>& kCounts, int32_t iDestination);

// Request cases.
int RvSendItemListRequest(RvGameNetwork& kNetwork, const RvTaskMessage& kMessage);  // 187 -> 116
int RvSendItemMove(RvGameNetwork& kNetwork, const RvTaskMessage& kMessage);         // 188 -> 118
int RvSendItemDiscard(RvGameNetwork& kNetwork, const RvTaskMessage& kMessage);      // 189 -> 119
int RvSendItemStack(RvGameNetwork& kNetwork, const RvTaskMessage& kMessage);        // 190 -> 120
int RvSendTradeItem(RvGameNetwork& kNetwork, const RvTaskMessage& kMessage);        // 381 -> 130
int RvSendChestTake(RvGameNetwork& kNetwork, const RvTaskMessage& kMessage);        // 192 -> 142
int RvSendShopBuy(RvGameNetwork& kNetwork, const RvTaskMessage& kMessage);          // 322 -> 148
int RvSendShopSell(RvGameNetwork& kNetwork, const RvTaskMessage& kMessage);         // 323 -> 150
int RvSendDevilStorageMove(RvGameNetwork& kNetwork, const RvTaskMessage& kMessage); // 197 -> 154
int RvSendDevilRelease(RvGameNetwork& kNetwork, const RvTaskMessage& kMessage);     // 198 -> 155
int RvSendTwoWayFusion(RvGameNetwork& kNetwork, const RvTaskMessage& kMessage);     // 201 -> 239
int RvSendShopRepair(RvGameNetwork& kNetwork, const RvTaskMessage& kMessage);       // 324 -> 246
int RvSendBankTicket(RvGameNetwork& kNetwork, const RvTaskMessage& kMessage);       // 204 -> 260
