/*
 * Turns session, channel and chat packets into task messages, and request task messages into
 * packets. A handler's Read takes the fields off the packet, builds the message and gives it up to
 * Post. The RvSend functions go the other way and return the result of the network's send call, or
 * RV_REQUEST_NOT_SENT when the message does not fit. Since each read moves on through the packet,
 * the order of the reads is the wire format and must not be changed.
 */
#include "client/net/RvGameSessionPackets.h"

#include "client/app/RvGameSessionMessages.h"
#include "client/app/RvTaskMessage219.h"
#include "client/app/RvTaskMessage220.h"
#include "client/app/RvTaskMessage246.h"
#include "client/app/RvTaskMessageCodes.h"
#include "client/net/RvGameNetwork.h"
#include "client/net/packet/KvUnPacker.h"

#include <memory>
#include <new>
#include <string>
#include <utility>
#include <vector>

void RvGameHandler1::Read(int, KvUnPacker& kPacket)
{
    Post(new RvTaskMessage(RV_TMES_GAMESV_CHALLENGE, kPacket.GetInt()));
}

void RvGameHandler3::Read(int, KvUnPacker& kPacket)
{
    Post(new RvTaskMessage(RV_TMES_GAMESV_LOGIN_RESULT, kPacket.GetInt()));
}

// The first number picks the meaning: 10 and 11 become the logout answer with 0 or -1, 13 and 12
// the end of the logout with 0 or -1, and 14 carries a number and an address as packet 102 does.
// Other numbers post nothing.
void RvGameHandler9::Read(int, KvUnPacker& kPacket)
{
    switch (kPacket.GetInt()) {
    case 10:
        Post(new RvTaskMessage(RV_TMES_LOGOUT_ANSWER, 0));
        break;
    case 11:
        Post(new RvTaskMessage(RV_TMES_LOGOUT_ANSWER, -1));
        break;
    case 12:
        Post(new RvTaskMessage(RV_TMES_LOGOUT_DONE, -1));
        break;
    case 13:
        Post(new RvTaskMessage(RV_TMES_LOGOUT_DONE, 0));
        break;
    case 14: {
        const int32_t iNumber = kPacket.GetInt();
        // A negative number is reported just as code 12 is, and no address is read for it.
        if (iNumber < 0) {
            Post(new RvTaskMessage(RV_TMES_LOGOUT_DONE, -1));
            break;
        }
        char acAddress[256];
        kPacket.ReadStringField(acAddress, sizeof(acAddress));
        Post(new RvTaskMessage220(iNumber, acAddress));
        break;
    }
    default:
        break;
    }
}

namespace {

// A chat line keeps 63 characters of its name and 511 of its text.
constexpr int kRvChatNameRead = 64;
constexpr int kRvChatTextRead = 512;
static_assert(kRvChatNameRead <= static_cast<int>(RvTaskMessage247::NAME_SIZE) &&
                  kRvChatTextRead <= static_cast<int>(RvTaskMessage247::TEXT_SIZE),
              "a chat line's fields are read into its message");

// The name and text of a chat line that is not shown, read as a shown one's are.
void RvSkipChatFields(KvUnPacker& kPacket)
{
    char acName[kRvChatNameRead];
    char acText[kRvChatTextRead];
    kPacket.ReadStringField(acName, kRvChatNameRead);
    kPacket.ReadStringField(acText, kRvChatTextRead);
}

} // namespace

void RvGameHandler40::Read(int, KvUnPacker& kPacket)
{
    const uint16_t usCode = kPacket.GetUShort();
    // A channel the chat does not know is not shown.
    if (RvTaskMessage247::ChatKindOfCode(usCode) < 0) {
        RvSkipChatFields(kPacket);
        return;
    }
    // The fields go straight into the message, not through copies on the stack.
    // A reader of named fields may run out of memory too: the message is held until posted.
    std::unique_ptr<RvTaskMessage247> pkMessage;
    try {
        pkMessage.reset(new RvTaskMessage247(usCode, -1));
    } catch (const std::bad_alloc&) {
        // The two fields are still taken off the packet before the error goes on, so a later read
        // starts behind this chat line.
        RvSkipChatFields(kPacket);
        throw;
    }
    kPacket.ReadStringField(pkMessage->NameField(), kRvChatNameRead);
    kPacket.ReadStringField(pkMessage->TextField(), kRvChatTextRead);
    Post(pkMessage.release());
}

void RvGameHandler87::Read(int, KvUnPacker& kPacket)
{
    Post(new RvTaskMessage248(kPacket.GetULong()));
}

void RvGameHandler100::Read(int, KvUnPacker& kPacket)
{
    const int iCount = kPacket.ReadCount(KvTypeChar, ENTRY_BYTES);
    std::vector<RvTaskMessage219::Entry> kEntries;
    kEntries.reserve(static_cast<size_t>(iCount));
    for (int i = 0; i < iCount; ++i) {
        // The name as a buffer of 768 would hold it, taken from the packet in place.
        const char* pcName = nullptr;
        size_t stName = 0;
        int8_t cFlag = 0;
        int8_t cValue = 0;
        // An entry is added only after its name and both bytes were read. A packet that ends early
        // therefore still posts the complete entries before the break, and the index of each is
        // its place in the list, from 0.
        if (kPacket.ReadStringFieldInPlace(pcName, stName, 768) < 0 || !kPacket.ReadChar(cFlag) ||
            !kPacket.ReadChar(cValue))
            break;
        // Built in place: no temporary entry and no second copy of the name.
        RvTaskMessage219::Entry& kEntry = kEntries.emplace_back();
        kEntry.m_iIndex = i;
        kEntry.m_kName.assign(pcName, stName);
        kEntry.m_bFlag = cFlag != 0;
        kEntry.m_ucValue = static_cast<uint8_t>(cValue);
    }
    Post(new RvTaskMessage219(std::move(kEntries)));
}

void RvGameHandler102::Read(int, KvUnPacker& kPacket)
{
    const int32_t iNumber = kPacket.GetInt();
    char acAddress[256];
    // A negative number comes without an address, and the message then gets the empty text set
    // here.
    acAddress[0] = '\0';
    if (iNumber >= 0)
        kPacket.ReadStringField(acAddress, sizeof(acAddress));
    Post(new RvTaskMessage220(iNumber, acAddress));
}

void RvGameHandler115::Read(int, KvUnPacker& kPacket)
{
    // The casts undo the sign of GetChar: a byte of 200 read as -56 becomes 200 again.
    const uint8_t ucClock = static_cast<uint8_t>(kPacket.GetChar());
    const uint8_t ucHours = static_cast<uint8_t>(kPacket.GetChar());
    const uint8_t ucMinutes = static_cast<uint8_t>(kPacket.GetChar());
    Post(new RvTaskMessage246(ucClock, ucHours, ucMinutes));
}

int RvSendReady(RvGameNetwork& kNetwork, const RvTaskMessage&)
{
    return kNetwork.SendReady();
}

// Asking for the logout and taking it back use the same send call, with 6 here and 7 in
// RvSendLogoutCancel.
int RvSendLogout(RvGameNetwork& kNetwork, const RvTaskMessage&)
{
    return kNetwork.SendLogout(6);
}

int RvSendLogoutCancel(RvGameNetwork& kNetwork, const RvTaskMessage&)
{
    return kNetwork.SendLogout(7);
}

int RvSendChannelListRequest(RvGameNetwork& kNetwork, const RvTaskMessage&)
{
    return kNetwork.SendChannelListRequest();
}

int RvSendChannelChange(RvGameNetwork& kNetwork, const RvTaskMessage& kMessage)
{
    // The parameter is cut to a signed byte, so only channel numbers from -128 to 127 keep their
    // value.
    return kNetwork.SendChannelChange(static_cast<int8_t>(kMessage.GetParam1()));
}

int RvSendChatMessage(RvGameNetwork& kNetwork, const RvTaskMessage& kMessage)
{
    const RvChatSendMessage* pkChat = dynamic_cast<const RvChatSendMessage*>(&kMessage);
    if (!pkChat)
        return RV_REQUEST_NOT_SENT;
    // Kinds 0, 3, 4 and 6 go out with the chat codes 41, 44, 45 and 47. Kinds 5 and 7 have their
    // own send calls because they also need a target name or a group id. The rest, 1 and 2 among
    // them, are not sent.
    switch (pkChat->GetKind()) {
    case 0:
    case 3:
    case 4:
    case 6:
        return kNetwork.SendChat(static_cast<uint16_t>(41 + pkChat->GetKind()), pkChat->GetText());
    case 5:
        return kNetwork.SendTell(pkChat->GetTarget(), pkChat->GetText());
    case 7:
        return kNetwork.SendGroupChat(pkChat->GetGroupId(), pkChat->GetText());
    default:
        return RV_REQUEST_NOT_SENT;
    }
}

int RvSendZoneEntered(RvGameNetwork& kNetwork, const RvTaskMessage&)
{
    return kNetwork.SendZoneEntered();
}

int RvSendPartnerRequest(RvGameNetwork& kNetwork, const RvTaskMessage&)
{
    return kNetwork.SendPartnerRequest();
}

int RvSendClockRequest(RvGameNetwork& kNetwork, const RvTaskMessage&)
{
    return kNetwork.SendClockRequest();
}
