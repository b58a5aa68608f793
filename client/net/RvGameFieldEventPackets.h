/*
 * Declares the handlers for dungeon timing and gathering packets, the element sizes their lists
 * are read with, and the request functions for the opposite direction. All handlers here are
 * separate classes with their own Read, because none is built from a shared template. The size
 * constants belong to the loops in the source file and must change together with them.
 */
#pragma once
// The game-server packets of timed dungeons and time limits (422-425, 453-456, 503-506) and of
// picking points and gathering (490-502), and the request cases of their task messages.

#include "client/net/RvEventPacketHandler.h"

class RvGameNetwork;
class RvTaskMessage;

// Declares Read without a body, so adding an id to the list below also means defining its Read.
#define RV_FIELD_EVENT_HANDLER(id)                                                                                     \
    class RvGameHandler##id : public RvEventPacketHandler                                                              \
    {                                                                                                                  \
        void Read(int iConnectionId, KvUnPacker& kPacket) override;                                                    \
    }

RV_FIELD_EVENT_HANDLER(422);
RV_FIELD_EVENT_HANDLER(423);
RV_FIELD_EVENT_HANDLER(424);
RV_FIELD_EVENT_HANDLER(425);
RV_FIELD_EVENT_HANDLER(453);
RV_FIELD_EVENT_HANDLER(455);
RV_FIELD_EVENT_HANDLER(456);
RV_FIELD_EVENT_HANDLER(503);
RV_FIELD_EVENT_HANDLER(504);
RV_FIELD_EVENT_HANDLER(506);
RV_FIELD_EVENT_HANDLER(490);
RV_FIELD_EVENT_HANDLER(492);
RV_FIELD_EVENT_HANDLER(494);
RV_FIELD_EVENT_HANDLER(496);
RV_FIELD_EVENT_HANDLER(498);
RV_FIELD_EVENT_HANDLER(500);
RV_FIELD_EVENT_HANDLER(501);
RV_FIELD_EVENT_HANDLER(502);
#undef RV_FIELD_EVENT_HANDLER

// Smallest list elements.
static constexpr int RV_DUNGEON_RECORD_BYTES = 2; // 453, 455
// One Char key, one Int and three Floats: 1 + 4 + 12 = 17 bytes.
static constexpr int RV_PICK_ENTRY_BYTES = 17;    // 490, 502
static constexpr int RV_PICK_PAIR_BYTES = 2;      // 500
// One Char key and one Int value: 1 + 4 = 5 bytes.
static constexpr int RV_PICK_VALUE_BYTES = 5;     // 501
// Not an element size but the size of the text buffer, also passed as the limit when the string is
// read.
static constexpr int RV_FIELD_TEXT_SIZE = 192;    // 456

// Request cases.
int RvSendDungeonRecordsRequest(RvGameNetwork& kNetwork, const RvTaskMessage& kMessage); // 717 -> 452
int RvSendOtherRecordsRequest(RvGameNetwork& kNetwork, const RvTaskMessage& kMessage);   // 718 -> 454
int RvSendTimeLimitRequest(RvGameNetwork& kNetwork, const RvTaskMessage& kMessage);      // 719 -> 505
int RvSendGatherStart(RvGameNetwork& kNetwork, const RvTaskMessage& kMessage);           // 772 -> 491
// This request and RvSendPickItem need their own message types, 773 and 776, and return
// RV_REQUEST_NOT_SENT for others. The remaining ones use general parameters or nothing from the
// message.
int RvSendGatherValue(RvGameNetwork& kNetwork, const RvTaskMessage& kMessage);           // 773 -> 493
int RvSendGatherEnd(RvGameNetwork& kNetwork, const RvTaskMessage& kMessage);             // 774 -> 495
int RvSendPickContentsRequest(RvGameNetwork& kNetwork, const RvTaskMessage& kMessage);   // 775 -> 497
int RvSendPickItem(RvGameNetwork& kNetwork, const RvTaskMessage& kMessage);              // 776 -> 499
