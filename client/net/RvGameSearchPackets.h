#pragma once
// The game-server packets of the twelve search lists (297-310) and the request cases of their
// task messages, one case per list kind and operation.

#include "client/game/records/RvSearchListMessages.h"
#include "client/net/RvEventPacketHandler.h"

class RvGameNetwork;
class RvTaskMessage;

#define RV_SEARCH_HANDLER(id)                                                                                          \
    class RvGameHandler##id : public RvEventPacketHandler                                                              \
    {                                                                                                                  \
        void Read(int iConnectionId, KvUnPacker& kPacket) override;                                                    \
    }

RV_SEARCH_HANDLER(297);
RV_SEARCH_HANDLER(299);
RV_SEARCH_HANDLER(301);
RV_SEARCH_HANDLER(303);
RV_SEARCH_HANDLER(305);
RV_SEARCH_HANDLER(307);
RV_SEARCH_HANDLER(308);
RV_SEARCH_HANDLER(310);
#undef RV_SEARCH_HANDLER

// The request case of one kind's operation (offsets 0-6 of its block): packets 296, 298, 300,
// 302, 304, 306 and 309, each starting with the kind.
template <int Kind, int Offset> int RvSendSearchRequest(RvGameNetwork& kNetwork, const RvTaskMessage& kMessage);

// The seconds of a duration in milliseconds, rounded up, as one byte.
uint8_t RvSearchWholeSeconds(uint16_t usMilliseconds);
