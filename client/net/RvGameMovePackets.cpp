/*
 * Copies movement, zone and unit packets into task messages, and packs the tasks' movement
 * requests for the server. The handlers do not judge the values; all but 244 hand the new message
 * to Post, while 244 gives it to the task manager directly. Requests made of a unit id and floats
 * share SendUnitFloats, those with a single number share SendParam1, and the others pack their own
 * fields. A request whose message has the wrong type returns RV_REQUEST_NOT_SENT without sending.
 */
#include "client/net/RvGameMovePackets.h"

#include "client/app/RvTaskManager.h"
#include "client/app/RvTaskMessage214.h"
#include "client/app/RvTaskMessageCodes.h"
#include "client/app/RvTaskMessages.h"
#include "client/game/records/RvNoticeMessages.h"
#include "client/net/RvGameNetwork.h"
#include "client/net/packet/KvPacker.h"

namespace {

// A request of a unit id and the message's floats, each float after the one given by
// iZeroBefore preceded by a 0.0 (-1: none).
template <class Message>
int SendUnitFloats(RvGameNetwork& kNetwork, const RvTaskMessage& kMessage, uint16_t usPacketId, int iZeroBefore)
{
    // Message sets both the type that is accepted and, by its FLOATS, how many floats are packed.
    const Message* pkMessage = dynamic_cast<const Message*>(&kMessage);
    if (!pkMessage)
        return RV_REQUEST_NOT_SENT;
    KvPacker kPacker;
    kPacker.Init(usPacketId, "");
    kPacker.AddInt(pkMessage->GetUnitId(), "");
    for (int i = 0; i < Message::FLOATS; ++i) {
        // One 0.0 goes in before the float with this index: with 2, the floats a, b, c, d are sent
        // as a, b, 0.0, c, d. The index -1 never matches, so nothing is added.
        if (i == iZeroBefore)
            kPacker.AddFloat(0.0f, "");
        kPacker.AddFloat(pkMessage->GetFloat(i), "");
    }
    return kNetwork.Send(kPacker);
}

// The number is read through the base class, so no cast is needed and the message's type is not
// checked.
int SendParam1(RvGameNetwork& kNetwork, const RvTaskMessage& kMessage, uint16_t usPacketId)
{
    KvPacker kPacker;
    kPacker.Init(usPacketId, "");
    kPacker.AddInt(kMessage.GetParam1(), "");
    return kNetwork.Send(kPacker);
}

} // namespace

void RvGameHandler35::Read(int, KvUnPacker& kPacket)
{
    // Each field is read into a local first because C++ does not fix the order in which arguments
    // are evaluated. With several Get calls in one argument list, x and y could be swapped. Only
    // the last field may be read inside the call, as the handlers below do too.
    const int32_t iZoneId = kPacket.GetInt();
    const int32_t iZoneSubId = kPacket.GetInt();
    const float fX = kPacket.GetFloat();
    const float fY = kPacket.GetFloat();
    const float fDirection = kPacket.GetFloat();
    Post(new RvTaskMessage244(iZoneId, iZoneSubId, fX, fY, fDirection, kPacket.GetInt()));
}

void RvGameHandler37::Read(int, KvUnPacker& kPacket)
{
    Post(new RvTaskMessage245(kPacket.GetFloat()));
}

void RvGameHandler110::Read(int, KvUnPacker& kPacket)
{
    const int32_t iUnitId = kPacket.GetInt();
    const int8_t cState = kPacket.GetChar();
    const int32_t iValue1 = kPacket.GetInt();
    const int32_t iValue2 = kPacket.GetInt();
    Post(new RvTaskMessage249(iUnitId, cState, iValue1, iValue2, kPacket.GetInt()));
}

void RvGameHandler244::Read(int, KvUnPacker& kPacket)
{
    // The tick must be read before the float, so it cannot move into the constructor call below.
    const uint32_t uiTick = kPacket.GetULong();
    RvTaskMessage* pkSample = new RvTaskMessage214(uiTick, kPacket.GetFloat());
    RvTaskManager::GetInstance()->SendMessage(pkSample);
}

void RvGameHandler245::Read(int, KvUnPacker& kPacket)
{
    const int32_t iValue1 = kPacket.GetInt();
    Post(new RvTaskMessage346(iValue1, kPacket.GetInt()));
}

void RvGameHandler255::Read(int, KvUnPacker& kPacket)
{
    RvTaskMessage429* pkMessage = new RvTaskMessage429(kPacket.GetInt());
    // The text goes straight into the message's own buffer, with TEXT_SIZE as its limit. The Int
    // before it has already been read by the constructor call.
    kPacket.ReadStringField(pkMessage->GetTextBuffer(), RvTaskMessage429::TEXT_SIZE);
    // Posted only when the text is in place, and not touched afterwards, since the message then
    // belongs to the receiving side.
    Post(pkMessage);
}

void RvGameHandler257::Read(int, KvUnPacker& kPacket)
{
    RvTaskMessage278* pkMessage = new RvTaskMessage278(kPacket.GetInt());
    kPacket.ReadStringField(pkMessage->GetTextBuffer(), RvTaskMessage278::TEXT_SIZE);
    Post(pkMessage);
}

void RvGameHandler265::Read(int, KvUnPacker& kPacket)
{
    const int32_t iValue1 = kPacket.GetInt();
    const int8_t cByte1 = kPacket.GetChar();
    const int8_t cByte2 = kPacket.GetChar();
    Post(new RvTaskMessage430(iValue1, cByte1, cByte2, kPacket.GetInt()));
}

void RvGameHandler294::Read(int, KvUnPacker& kPacket)
{
    const int32_t iUnitId = kPacket.GetInt();
    // The plain base message is enough here: the unit id and the Short, widened, go in as its
    // parameters under the code.
    Post(new RvTaskMessage(RV_TMES_UNIT_ALIGNMENT, iUnitId, kPacket.GetShort()));
}

int RvSendMoveRequest(RvGameNetwork& kNetwork, const RvTaskMessage& kMessage)
{
    // No 0.0 is inserted: the id is followed directly by the message's floats.
    return SendUnitFloats<RvUnitMoveMessage>(kNetwork, kMessage, 28, -1);
}

int RvSendValueRequest36(RvGameNetwork& kNetwork, const RvTaskMessage& kMessage)
{
    return SendParam1(kNetwork, kMessage, 36);
}

int RvSendStopRequest(RvGameNetwork& kNetwork, const RvTaskMessage& kMessage)
{
    return SendUnitFloats<RvUnitStopMessage>(kNetwork, kMessage, 111, -1);
}

int RvSendStiffRequest(RvGameNetwork& kNetwork, const RvTaskMessage& kMessage)
{
    // The fourth field is always 0.0: x, y, 0.0, the server time, the value.
    return SendUnitFloats<RvUnitStiffMessage>(kNetwork, kMessage, 32, 2);
}

int RvSendTurnRequest(RvGameNetwork& kNetwork, const RvTaskMessage& kMessage)
{
    return SendUnitFloats<RvTaskMessage177>(kNetwork, kMessage, 248, -1);
}

int RvSendContinueChoice(RvGameNetwork& kNetwork, const RvTaskMessage& kMessage)
{
    // The unit id and the choice are read through the message's own type, so the cast has to
    // succeed first.
    const RvTaskMessage184* pkChoice = dynamic_cast<const RvTaskMessage184*>(&kMessage);
    if (!pkChoice)
        return RV_REQUEST_NOT_SENT;
    KvPacker kPacker;
    kPacker.Init(103, "");
    kPacker.AddInt(pkChoice->GetUnitId(), "");
    kPacker.AddInt(pkChoice->GetChoice(), "");
    return kNetwork.Send(kPacker);
}

int RvSendAreaEntered(RvGameNetwork& kNetwork, const RvTaskMessage& kMessage)
{
    const RvTaskMessage185* pkArea = dynamic_cast<const RvTaskMessage185*>(&kMessage);
    if (!pkArea)
        return RV_REQUEST_NOT_SENT;
    KvPacker kPacker;
    kPacker.Init(113, "");
    kPacker.AddInt(pkArea->GetUnitId(), "");
    // The area id goes unsigned, between the unit id and the position.
    kPacker.AddUInt(pkArea->GetAreaId(), "");
    kPacker.AddFloat(pkArea->GetX(), "");
    kPacker.AddFloat(pkArea->GetY(), "");
    return kNetwork.Send(kPacker);
}

int RvSendClockSampleRequest(RvGameNetwork& kNetwork, const RvTaskMessage& kMessage)
{
    const RvValueTaskMessage* pkTick = dynamic_cast<const RvValueTaskMessage*>(&kMessage);
    if (!pkTick)
        return RV_REQUEST_NOT_SENT;
    KvPacker kPacker;
    kPacker.Init(243, "");
    // Only the low 32 bits of the value are sent, the same width in which handler 244 keeps its
    // tick.
    kPacker.AddULong(static_cast<uint32_t>(pkTick->GetValue()), "");
    return kNetwork.Send(kPacker);
}

int RvSendRequestListValue256(RvGameNetwork& kNetwork, const RvTaskMessage& kMessage)
{
    // Differs from the 254 request below only in the packet id.
    return SendParam1(kNetwork, kMessage, 256);
}

int RvSendRequestListValue254(RvGameNetwork& kNetwork, const RvTaskMessage& kMessage)
{
    return SendParam1(kNetwork, kMessage, 254);
}
