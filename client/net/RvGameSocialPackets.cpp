/*
 * Translates between the packets for mail, shortcuts, event scenes, friends, party, quests and
 * clan and the task messages that carry the same data. A Read fills a new message field by field
 * in wire order and hands it over with Post, while the RvSend functions cast a task message to the
 * type they expect, pack its fields and send them. Messages that take in strings or lists are held
 * by a unique_ptr until they are posted, so an exception on the way does not leak them. Layouts
 * shared by several packets are read by common helpers, so a change to a helper changes all of its
 * packets.
 */
#include "client/net/RvGameSocialPackets.h"

#include "client/app/RvGameSessionMessages.h"
#include "client/app/RvTaskMessageCodes.h"
#include "client/app/RvTaskMessages.h"
#include "client/net/RvGameNetwork.h"
#include "client/net/packet/KvPacker.h"
#include "client/net/packet/KvUnPacker.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace {

// The text sizes are buffer sizes and include the terminator: 97 leaves room for a name of 96
// bytes. They count bytes, so a name in a multi-byte encoding has fewer characters.
constexpr int FRIEND_NAME_SIZE = 768;
constexpr int FRIEND_COMMENT_SIZE = 192;
constexpr int NOTICE_NAME_SIZE = 97;
constexpr int CLAN_NAME_SIZE = 192;
constexpr int CLAN_TEXT_SIZE = 768;
constexpr int QUEST_TEXT_SIZE = 128;

// Bytes F, byte G and (191 and 197) the fields after them.
void ReadFriendValues(KvUnPacker& kPacket, RvFriendRecord& kRecord)
{
    // The loop reads as many bytes as the record's array holds. Changing the size of that array
    // would change the layout expected of packets 190, 191, 197 and 199 alike.
    for (uint8_t& ucValue : kRecord.m_values)
        ucValue = kPacket.GetUChar();
    kRecord.m_value5 = kPacket.GetChar();
}

// The fields of 191 from the name on (197 shares them).
void ReadFriendEntry(KvUnPacker& kPacket, RvFriendRecord& kRecord)
{
    // Packets 191 and 197 differ only in what comes before the name, so their handlers read the
    // order index and the friend id themselves and call this for the rest.
    kRecord.m_name = RvReadText(kPacket, FRIEND_NAME_SIZE);
    ReadFriendValues(kPacket, kRecord);
    kRecord.m_state = static_cast<uint8_t>(kPacket.GetChar());
    kRecord.m_zoneId = kPacket.GetInt();
    kRecord.m_worldId = kPacket.GetChar();
    kRecord.m_comment = RvReadText(kPacket, FRIEND_COMMENT_SIZE);
}

// A Char-counted list of Int status-effect ids, each a key with zero values.
void ReadStatusEffects(KvUnPacker& kPacket, RvPartyStatusMap& kEffects)
{
    // Clearing first makes the packet's list replace whatever the map held. An id that is sent
    // twice ends up as one key.
    kEffects.clear();
    const int iCount = kPacket.ReadCount(KvTypeChar, RV_STATUS_ID_BYTES);
    for (int i = 0; i < iCount; ++i) {
        int32_t iId = 0;
        // A list that ends before its count is reached keeps the ids read so far. Without the
        // check, the missing ids would be entered as zero keys.
        if (!kPacket.ReadInt(iId))
            break;
        kEffects[iId] = {};
    }
}

// A pair sent second member first: the first value read goes to the second member.
void ReadPartyPair(KvUnPacker& kPacket, int16_t& sFirst, int16_t& sSecond)
{
    // Callers pass the maximum first and the current value second, but the wire has the current
    // value first: 120 followed by 300 gives 120 of 300 points. The two reads are separate
    // statements because their order matters.
    sSecond = static_cast<int16_t>(kPacket.GetUShort());
    sFirst = static_cast<int16_t>(kPacket.GetUShort());
}

template <class Message> void PostNameMessage(KvUnPacker& kPacket, int iCapacity)
{
    // The message is owned here while RvReadText builds its string, which may throw. The release
    // gives it up only at the call of Post, after which it must not be touched.
    std::unique_ptr<Message> spMessage(new Message());
    spMessage->m_name = RvReadText(kPacket, iCapacity);
    RvEventPacketHandler::Post(spMessage.release());
}

template <class Message> void PostNameValueMessage(KvUnPacker& kPacket, int iCapacity)
{
    std::unique_ptr<Message> spMessage(new Message());
    spMessage->m_name = RvReadText(kPacket, iCapacity);
    // The type of the message's m_value decides how the value is read. Changing that member's type
    // therefore changes the packet layout too, for each message posted through this template.
    spMessage->m_value = RvReadValue<decltype(spMessage->m_value)>(kPacket);
    RvEventPacketHandler::Post(spMessage.release());
}

// A Char-counted list of Short quest ids into an ordered set.
template <class Message> void PostQuestIds(KvUnPacker& kPacket)
{
    std::unique_ptr<Message> spMessage(new Message());
    const int iCount = kPacket.ReadCount(KvTypeChar, RV_QUEST_ID_BYTES);
    for (int i = 0; i < iCount; ++i) {
        int16_t sId = 0;
        if (!kPacket.ReadShort(sId))
            break;
        // The set drops duplicates and sorts: the ids 7, 3, 7 are stored as 3, 7. Code that needs
        // the order of the packet cannot get it from this message.
        spMessage->m_ids.insert(sId);
    }
    RvEventPacketHandler::Post(spMessage.release());
}

// The emblem in wire order: part 1 byte 0, part 2 byte 0, part 1 bytes 1-3, part 2 bytes 1-3.
void ReadClanEmblem(KvUnPacker& kPacket, uint8_t* pucPart1, uint8_t* pucPart2)
{
    // The two parts are separate pointers because packet 337 stores them in two arrays, while 483
    // and 485 pass the halves of one array, the second starting at byte 4.
    pucPart1[0] = kPacket.GetUChar();
    pucPart2[0] = kPacket.GetUChar();
    for (int i = 1; i < 4; ++i)
        pucPart1[i] = kPacket.GetUChar();
    for (int i = 1; i < 4; ++i)
        pucPart2[i] = kPacket.GetUChar();
}

void WriteClanEmblem(KvPacker& kPacker, const uint8_t* pucEmblem)
{
    // The table gives the place in the emblem of each byte sent, with part 1 at 0-3 and part 2 at
    // 4-7. An emblem a b c d e f g h goes out as a e b c d f g h, which is the order
    // ReadClanEmblem takes apart again, so the two must be changed together.
    static const int aiWireOrder[RV_EMBLEM_SIZE] = {0, 4, 1, 2, 3, 5, 6, 7};
    for (int iAt : aiWireOrder)
        kPacker.AddUChar(pucEmblem[iAt], "");
}

// A UChar-counted list of UChar bit numbers (0-255, so any fits the 256-bit set).
void ReadBitNumbers(KvUnPacker& kPacket, std::vector<uint8_t>& kBits)
{
    const int iCount = kPacket.ReadCount(KvTypeUChar, RV_CLAN_BIT_BYTES);
    for (int i = 0; i < iCount; ++i) {
        uint8_t ucBit = 0;
        if (!kPacket.ReadUChar(ucBit))
            break;
        // Numbers are added in wire order and duplicates are kept. The list is not cleared first,
        // so the caller has to pass an empty one if it wants the packet's numbers alone.
        kBits.push_back(ucBit);
    }
}

// An int32 list of a Char count.
void ReadSocialIntList(KvUnPacker& kPacket, KvFieldType eCountType, std::vector<int32_t>& kList)
{
    // The count type is the caller's choice: 337 and 489 use KvTypeChar, 534 uses KvTypeUChar.
    // Each value takes four bytes, and a value that cannot be read ends the list without adding a
    // zero in its place.
    const int iCount = kPacket.ReadCount(eCountType, 4);
    for (int i = 0; i < iCount; ++i) {
        int32_t iValue = 0;
        if (!kPacket.ReadInt(iValue))
            break;
        kList.push_back(iValue);
    }
}

template <class Message> const Message* SocialMessageAs(const RvTaskMessage& kMessage)
{
    // The cast gives null when the message is of another type. The request cases test for that
    // before they pack anything, so a message that carries the right code but the wrong class
    // sends no packet.
    return dynamic_cast<const Message*>(&kMessage);
}

} // namespace

std::string RvReadText(KvUnPacker& kPacket, int iCapacity)
{
    // The buffer starts out zeroed, so a field that cannot be read gives an empty string instead
    // of stack contents.
    char acBuffer[1536] = {};
    // A capacity above 1536 is cut to the buffer's size, because the reader is told how much it
    // may write. A larger text size needs a larger buffer here as well.
    if (iCapacity > static_cast<int>(sizeof(acBuffer)))
        iCapacity = static_cast<int>(sizeof(acBuffer));
    kPacket.ReadStringField(acBuffer, iCapacity);
    // The string is built from the terminated buffer, so it ends at the first zero byte.
    return std::string(acBuffer);
}

// Mail and shortcut pages.

void RvGameHandler157::Read(int, KvUnPacker& kPacket)
{
    std::unique_ptr<RvTaskMessage437> spMessage(new RvTaskMessage437());
    spMessage->m_result = kPacket.GetInt();
    // The records follow only a result of 0. For any other result the message is still posted,
    // with the result and an empty list, so that the receiver learns of the failure.
    if (spMessage->m_result == 0) {
        const int iCount = kPacket.ReadCount(KvTypeInt, RV_MAIL_RECORD_BYTES);
        for (int i = 0; i < iCount; ++i) {
            RvMailListRecord kRecord;
            kRecord.m_mailId = kPacket.GetInt();
            kRecord.m_value = kPacket.GetChar();
            // The number of values per record comes from the array in RvMailListRecord. It has to
            // agree with RV_MAIL_RECORD_BYTES, the record size given to ReadCount above.
            for (int32_t& iValue : kRecord.m_values)
                iValue = kPacket.GetInt();
            spMessage->m_records.push_back(kRecord);
        }
    }
    Post(spMessage.release());
}

void RvGameHandler161::Read(int, KvUnPacker& kPacket)
{
    std::unique_ptr<RvTaskMessage439> spMessage(new RvTaskMessage439());
    spMessage->m_mailId = kPacket.GetInt();
    spMessage->m_result = kPacket.GetInt();
    // The mail id is read before the result, so a failed answer still says which mail it is about.
    // The byte and the two texts are on the wire only after a result of 0.
    if (spMessage->m_result == 0) {
        spMessage->m_value = kPacket.GetChar();
        spMessage->m_text1 = RvReadText(kPacket, RvTaskMessage439::TEXT1_SIZE);
        spMessage->m_text2 = RvReadText(kPacket, RvTaskMessage439::TEXT2_SIZE);
    }
    Post(spMessage.release());
}

void RvGameHandler163::Read(int, KvUnPacker& kPacket)
{
    RvTaskMessage275* pkMessage = new RvTaskMessage275();
    pkMessage->m_page = kPacket.GetChar();
    const int32_t iResult = kPacket.GetInt();
    pkMessage->m_result = static_cast<uint8_t>(iResult);
    // The test uses the full 32-bit result and not the byte kept in the message, since the cast
    // drops the upper bits: 256 would look like 0 there.
    if (iResult == 0) {
        // No count is sent for the slots. The page always fills the message's whole array, in the
        // same order of kind and value that RvSendShortcutPage writes.
        for (RvShortcutSlot& kSlot : pkMessage->m_slots) {
            kSlot.m_kind = kPacket.GetChar();
            kSlot.m_value = kPacket.GetLongLong();
        }
    }
    Post(pkMessage);
}

// Event scenes.

void RvGameHandler167::Read(int, KvUnPacker& kPacket)
{
    // Packet 489 posts the same message type with a list added at the end. The list is not touched
    // here.
    RvTaskMessage400* pkMessage = new RvTaskMessage400();
    pkMessage->m_unitId = kPacket.GetInt();
    pkMessage->m_value = kPacket.GetInt();
    pkMessage->m_short = kPacket.GetShort();
    Post(pkMessage);
}

void RvGameHandler172::Read(int, KvUnPacker& kPacket)
{
    std::unique_ptr<RvTaskMessage401> spMessage(new RvTaskMessage401());
    spMessage->m_unitId = kPacket.GetInt();
    spMessage->m_value = kPacket.GetInt();
    const int iCount = kPacket.ReadCount(KvTypeInt, RV_CHOICE_PAIR_BYTES);
    for (int i = 0; i < iCount; ++i) {
        // The first number is read into a local on purpose. With both reads as arguments of one
        // call, C++ would not fix which of them runs first, and the pair could come out swapped.
        const int32_t iFirst = kPacket.GetInt();
        spMessage->m_pairs.emplace_back(iFirst, kPacket.GetInt());
    }
    Post(spMessage.release());
}

void RvGameHandler185::Read(int, KvUnPacker& kPacket)
{
    RvTaskMessage404* pkMessage = new RvTaskMessage404();
    // The whole 256-bit set is kept: cut to 31 bytes as a text, its last eight flags (the devil compendium's among
    // them) could never be raised.
    kPacket.ReadVariable(pkMessage->m_flags, RvTaskMessage404::SIZE);
    Post(pkMessage);
}

// Friends, player requests and the party.

void RvGameHandler190::Read(int, KvUnPacker& kPacket)
{
    std::unique_ptr<RvTaskMessage340> spMessage(new RvTaskMessage340());
    RvFriendRecord& kRecord = spMessage->m_record;
    // Unlike 191, this layout has no order index, friend id, state, zone or world, so those
    // members keep the values the record was constructed with. That is why ReadFriendEntry cannot
    // be used here.
    kRecord.m_name = RvReadText(kPacket, FRIEND_NAME_SIZE);
    ReadFriendValues(kPacket, kRecord);
    kRecord.m_comment = RvReadText(kPacket, FRIEND_COMMENT_SIZE);
    spMessage->m_flags[0] = kPacket.GetChar() != 0;
    spMessage->m_flags[1] = kPacket.GetChar() != 0;
    Post(spMessage.release());
}

void RvGameHandler191::Read(int, KvUnPacker& kPacket)
{
    std::unique_ptr<RvTaskMessage341> spMessage(new RvTaskMessage341());
    // The count belongs to the message and not to the record. Packet 197 posts the same message
    // type without reading a count, so m_count then keeps its initial value.
    spMessage->m_count = kPacket.GetChar();
    spMessage->m_record.m_orderIndex = kPacket.GetChar();
    spMessage->m_record.m_friendId = kPacket.GetInt();
    ReadFriendEntry(kPacket, spMessage->m_record);
    Post(spMessage.release());
}

void RvGameHandler193::Read(int, KvUnPacker& kPacket)
{
    PostNameValueMessage<RvTaskMessage342>(kPacket, FRIEND_NAME_SIZE);
}

void RvGameHandler194::Read(int, KvUnPacker& kPacket)
{
    PostNameMessage<RvTaskMessage343>(kPacket, FRIEND_NAME_SIZE);
}

void RvGameHandler197::Read(int, KvUnPacker& kPacket)
{
    // The first byte picks one of two layouts: 0 is followed by the id of a removed friend, 1 by a
    // whole friend entry. Any other value posts nothing.
    const int8_t cLayout = kPacket.GetChar();
    if (cLayout == 0) {
        Post(new RvTaskMessage(RV_TMES_FRIEND_REMOVED, kPacket.GetInt()));
    } else if (cLayout == 1) {
        std::unique_ptr<RvTaskMessage341> spMessage(new RvTaskMessage341());
        // This layout sends no place in the list, and -1 stands for that. The other way to fill
        // message 341, packet 191, reads the index from the wire.
        spMessage->m_record.m_orderIndex = -1;
        spMessage->m_record.m_friendId = kPacket.GetInt();
        ReadFriendEntry(kPacket, spMessage->m_record);
        Post(spMessage.release());
    }
}

void RvGameHandler199::Read(int, KvUnPacker& kPacket)
{
    std::unique_ptr<RvTaskMessage345> spMessage(new RvTaskMessage345());
    RvFriendRecord& kRecord = spMessage->m_record;
    kRecord.m_friendId = kPacket.GetInt();
    const uint8_t ucMask = static_cast<uint8_t>(kPacket.GetChar());
    // The mask goes along in the message, because the record alone does not show which members
    // were sent and which merely have their initial values.
    spMessage->m_mask = ucMask;
    // The fields follow in the order of the mask bits, and a field without its bit is absent from
    // the packet. A mask of 9, for example, is followed by the state and the comment only.
    // Reordering these tests would misread the packet.
    if (ucMask & 1)
        kRecord.m_state = static_cast<uint8_t>(kPacket.GetChar());
    if (ucMask & 2)
        kRecord.m_zoneId = kPacket.GetInt();
    if (ucMask & 4)
        kRecord.m_worldId = kPacket.GetChar();
    if (ucMask & 8)
        kRecord.m_comment = RvReadText(kPacket, FRIEND_COMMENT_SIZE);
    if (ucMask & 16)
        ReadFriendValues(kPacket, kRecord);
    Post(spMessage.release());
}

void RvGameHandler211::Read(int, KvUnPacker& kPacket)
{
    PostNameValueMessage<RvTaskMessage358>(kPacket, NOTICE_NAME_SIZE);
}

void RvGameHandler212::Read(int, KvUnPacker& kPacket)
{
    PostNameValueMessage<RvTaskMessage359>(kPacket, NOTICE_NAME_SIZE);
}

void RvGameHandler214::Read(int, KvUnPacker& kPacket)
{
    PostNameValueMessage<RvTaskMessage360>(kPacket, NOTICE_NAME_SIZE);
}

void RvGameHandler215::Read(int, KvUnPacker& kPacket)
{
    std::unique_ptr<RvTaskMessage361> spMessage(new RvTaskMessage361());
    RvPartyMemberRecord& kRecord = spMessage->m_record;
    kRecord.m_unitId = kPacket.GetInt();
    kRecord.m_name = RvReadText(kPacket, NOTICE_NAME_SIZE);
    kRecord.m_leaderFlag = kPacket.GetChar() != 0;
    kRecord.m_value = kPacket.GetUChar();
    // ReadPartyPair takes the maximum as its first argument although the current value comes first
    // on the wire. The call for the partner's pair further down follows the same rule.
    ReadPartyPair(kPacket, kRecord.m_maxHp, kRecord.m_hp);
    ReadPartyPair(kPacket, kRecord.m_maxMp, kRecord.m_mp);
    // The effects are a counted list in the middle of the packet, so where the partner's fields
    // begin depends on how many effects were sent.
    ReadStatusEffects(kPacket, kRecord.m_statusEffects);
    kRecord.m_partnerUnitId = kPacket.GetInt();
    kRecord.m_partnerDevilId = kPacket.GetUInt();
    ReadPartyPair(kPacket, kRecord.m_partnerMaxHp, kRecord.m_partnerHp);
    kRecord.m_zoneId = kPacket.GetInt();
    for (int i = 0; i < 4; ++i)
        kRecord.m_partnerValues[i] = kPacket.GetUChar();
    kRecord.m_partnerValue4 = kPacket.GetChar();
    Post(spMessage.release());
}

void RvGameHandler217::Read(int, KvUnPacker& kPacket)
{
    PostNameMessage<RvTaskMessage362>(kPacket, NOTICE_NAME_SIZE);
}

void RvGameHandler231::Read(int, KvUnPacker& kPacket)
{
    std::unique_ptr<RvTaskMessage371> spMessage(new RvTaskMessage371());
    spMessage->m_unitId = kPacket.GetInt();
    spMessage->m_value = kPacket.GetChar();
    // The four values in the order of packet 215's two pairs.
    ReadPartyPair(kPacket, spMessage->m_maxHp, spMessage->m_hp);
    ReadPartyPair(kPacket, spMessage->m_maxMp, spMessage->m_mp);
    ReadStatusEffects(kPacket, spMessage->m_statusEffects);
    // The party information finds the member whose status changed by the parameter.
    spMessage->SetParam1(spMessage->m_unitId);
    Post(spMessage.release());
}

void RvGameHandler232::Read(int, KvUnPacker& kPacket)
{
    RvTaskMessage372* pkMessage = RvReadValuesMessage<RvTaskMessage372>(kPacket);
    // The first value of the packet is repeated as the parameter, so a receiver can pick out the
    // message without knowing its class, as with message 371.
    pkMessage->SetParam1(pkMessage->Get<0>());
    Post(pkMessage);
}

// Quest records.

void RvGameHandler269::Read(int, KvUnPacker& kPacket)
{
    std::unique_ptr<RvTaskMessage415> spMessage(new RvTaskMessage415());
    const int iCount = kPacket.ReadCount(KvTypeChar, RV_QUEST_RECORD_BYTES);
    for (int i = 0; i < iCount; ++i) {
        RvQuestRecord kRecord;
        // The record is filled as a local and then copied into the list. Its fixed number of
        // values has to match RV_QUEST_RECORD_BYTES, which ReadCount gets as the size of one
        // record.
        kRecord.m_id = kPacket.GetShort();
        kRecord.m_value = kPacket.GetChar();
        for (int32_t& iValue : kRecord.m_values)
            iValue = kPacket.GetInt();
        spMessage->m_records.push_back(kRecord);
    }
    Post(spMessage.release());
}

void RvGameHandler270::Read(int, KvUnPacker& kPacket)
{
    RvTaskMessage416* pkMessage = new RvTaskMessage416();
    // The text is read straight into the message, so m_text must have room for at least
    // QUEST_TEXT_SIZE bytes, terminator included.
    kPacket.ReadStringField(pkMessage->m_text, QUEST_TEXT_SIZE);
    Post(pkMessage);
}

void RvGameHandler272::Read(int, KvUnPacker& kPacket)
{
    RvTaskMessage418* pkMessage = new RvTaskMessage418();
    pkMessage->m_id = kPacket.GetShort();
    // The same id and values as in a record of packet 269, but without the byte between them, so
    // that reading loop cannot be shared as it stands.
    for (int32_t& iValue : pkMessage->m_values)
        iValue = kPacket.GetInt();
    Post(pkMessage);
}

void RvGameHandler273::Read(int, KvUnPacker& kPacket)
{
    PostQuestIds<RvTaskMessage419>(kPacket);
}

void RvGameHandler274::Read(int, KvUnPacker& kPacket)
{
    PostQuestIds<RvTaskMessage420>(kPacket);
}

// The clan.

void RvGameHandler317::Read(int, KvUnPacker& kPacket)
{
    std::unique_ptr<RvTaskMessage492> spMessage(new RvTaskMessage492());
    spMessage->m_value1 = kPacket.GetInt();
    spMessage->m_text1 = RvReadText(kPacket, CLAN_TEXT_SIZE);
    spMessage->m_text2 = RvReadText(kPacket, CLAN_TEXT_SIZE);
    spMessage->m_value2 = kPacket.GetInt();
    Post(spMessage.release());
}

void RvGameHandler319::Read(int, KvUnPacker& kPacket)
{
    std::unique_ptr<RvTaskMessage493> spMessage(new RvTaskMessage493());
    RvClanMemberRecord& kRecord = spMessage->m_record;
    spMessage->m_clanId = kPacket.GetInt();
    kRecord.m_memberId = kPacket.GetInt();
    kRecord.m_name = RvReadText(kPacket, CLAN_NAME_SIZE);
    kRecord.m_worldId = kPacket.GetChar();
    kRecord.m_zoneId = static_cast<int32_t>(kPacket.GetUInt());
    kRecord.m_state = static_cast<uint8_t>(kPacket.GetChar());
    // The packet has no role, details or further values for this member, so they are set to fixed
    // starting values here. Packet 339 reads the role, both flags and the value from the wire
    // instead.
    kRecord.m_value = -1;
    kRecord.m_detailsFlag = 1;
    kRecord.m_role = 0;
    kRecord.m_valueA = 1;
    kRecord.m_valueB = 1;
    Post(spMessage.release());
}

void RvGameHandler321::Read(int, KvUnPacker& kPacket)
{
    const int32_t iValue = kPacket.GetInt();
    // The byte is read and dropped. The read has to stay, since the next one would otherwise
    // return this byte in place of the outcome.
    kPacket.GetChar();
    Post(new RvTaskMessage(RV_TMES_CLAN_INVITE_OUTCOME, iValue, kPacket.GetChar()));
}

void RvGameHandler335::Read(int, KvUnPacker& kPacket)
{
    // Here the chat code is the packet's own number, and the integer in front of the texts is
    // passed on with it. Packet 40 reads its code from the wire and passes -1 in that place.
    std::unique_ptr<RvTaskMessage247> spMessage(new RvTaskMessage247(335, kPacket.GetInt()));
    // The sizes are those of the message's own buffers, because the name and the text are read
    // into them directly.
    kPacket.ReadStringField(spMessage->NameField(), static_cast<int>(RvTaskMessage247::NAME_SIZE));
    kPacket.ReadStringField(spMessage->TextField(), static_cast<int>(RvTaskMessage247::TEXT_SIZE));
    Post(spMessage.release());
}

void RvGameHandler337::Read(int, KvUnPacker& kPacket)
{
    std::unique_ptr<RvTaskMessage504> spMessage(new RvTaskMessage504());
    spMessage->m_clanId = kPacket.GetInt();
    spMessage->m_clanName = RvReadText(kPacket, CLAN_NAME_SIZE);
    // The member count and the id list are sent separately, and the list has a count of its own in
    // one byte. Code that walks m_memberIds should go by the list's size and not by m_memberCount.
    spMessage->m_memberCount = kPacket.GetUInt();
    ReadSocialIntList(kPacket, KvTypeChar, spMessage->m_memberIds);
    spMessage->m_emblemLevel = kPacket.GetChar();
    ReadClanEmblem(kPacket, spMessage->m_emblemPart1, spMessage->m_emblemPart2);
    // The bits are read as raw bytes up to DATA_SIZE and not as a text, so zero bytes among them
    // do not end the field.
    kPacket.ReadVariable(spMessage->m_emblemBits, RvTaskMessage504::DATA_SIZE);
    Post(spMessage.release());
}

void RvGameHandler339::Read(int, KvUnPacker& kPacket)
{
    std::unique_ptr<RvTaskMessage505> spMessage(new RvTaskMessage505());
    spMessage->m_clanId = kPacket.GetInt();
    const int iCount = kPacket.ReadCount(KvTypeChar, RV_CLAN_MEMBER_BYTES);
    spMessage->m_records.reserve(static_cast<size_t>(iCount));
    for (int i = 0; i < iCount; ++i) {
        // The record is added first and filled in place, which saves copying its strings. With the
        // reserve above, the records already read do not move while the list grows to its count.
        spMessage->m_records.emplace_back();
        RvClanMemberRecord& kRecord = spMessage->m_records.back();
        kRecord.m_memberId = kPacket.GetInt();
        kRecord.m_name = RvReadText(kPacket, CLAN_NAME_SIZE);
        kRecord.m_comment = RvReadText(kPacket, CLAN_TEXT_SIZE);
        kRecord.m_role = kPacket.GetUChar();
        // The two flags are reduced to 0 or 1, so any byte other than 0 counts as set.
        kRecord.m_valueA = kPacket.GetChar() != 0;
        kRecord.m_state = static_cast<uint8_t>(kPacket.GetChar());
        kRecord.m_valueB = kPacket.GetChar() != 0;
        kRecord.m_worldId = kPacket.GetChar();
        kRecord.m_zoneId = static_cast<int32_t>(kPacket.GetUInt());
        kRecord.m_value = kPacket.GetInt();
        kRecord.m_value2 = kPacket.GetChar();
        kRecord.m_value3 = kPacket.GetInt();
        kRecord.m_detailsFlag = 1;
    }
    Post(spMessage.release());
}

void RvGameHandler341::Read(int, KvUnPacker& kPacket)
{
    std::unique_ptr<RvTaskMessage506> spMessage(new RvTaskMessage506());
    RvClanMemberRecord& kRecord = spMessage->m_record;
    spMessage->m_clanId = kPacket.GetInt();
    // One read fills both members. The id is needed in the message and in the record, and a second
    // GetInt would take the next field instead.
    kRecord.m_memberId = spMessage->m_memberId = kPacket.GetInt();
    const uint8_t ucMask = static_cast<uint8_t>(kPacket.GetChar());
    spMessage->m_mask = ucMask;
    kRecord.m_detailsFlag = 1;
    // As in packet 199, the fields follow in the order of their bits and absent ones are skipped.
    // A mask of 6 is followed by the zone and the world, and the state keeps its initial value.
    // The receiver must check m_mask before it takes over a member.
    if (ucMask & 1)
        kRecord.m_state = static_cast<uint8_t>(kPacket.GetChar());
    if (ucMask & 2)
        kRecord.m_zoneId = static_cast<int32_t>(kPacket.GetUInt());
    if (ucMask & 4)
        kRecord.m_worldId = kPacket.GetChar();
    if (ucMask & 8)
        kRecord.m_comment = RvReadText(kPacket, CLAN_NAME_SIZE);
    if (ucMask & 16)
        kRecord.m_value3 = kPacket.GetInt();
    if (ucMask & 32)
        kRecord.m_value2 = kPacket.GetChar();
    Post(spMessage.release());
}

// The remaining notices.

void RvGameHandler458::Read(int, KvUnPacker& kPacket)
{
    std::unique_ptr<RvTaskMessage441> spMessage(new RvTaskMessage441());
    spMessage->m_name = RvReadText(kPacket, RvTaskMessage441::NAME_SIZE);
    spMessage->m_result = kPacket.GetInt();
    // The name and the result are always read, the three values only after a result of 0. In the
    // other cases they stay as the message was constructed.
    if (spMessage->m_result == 0) {
        spMessage->m_value1 = kPacket.GetInt();
        spMessage->m_value2 = kPacket.GetInt();
        spMessage->m_value3 = kPacket.GetChar();
    }
    Post(spMessage.release());
}

void RvGameHandler483::Read(int, KvUnPacker& kPacket)
{
    RvTaskMessage509* pkMessage = new RvTaskMessage509();
    pkMessage->m_unitId = kPacket.GetInt();
    // The message keeps the emblem as one array, so the second part is written from byte 4 on, the
    // same arrangement WriteClanEmblem expects.
    ReadClanEmblem(kPacket, pkMessage->m_emblem, pkMessage->m_emblem + 4);
    Post(pkMessage);
}

void RvGameHandler485::Read(int, KvUnPacker& kPacket)
{
    std::unique_ptr<RvTaskMessage511> spMessage(new RvTaskMessage511());
    spMessage->m_clanId = kPacket.GetInt();
    spMessage->m_flags = kPacket.GetChar();
    // Bit 2 brings two lists one after the other, first the bits to set and then the bits to
    // clear. Both counts have to be present even when only one list has entries, as both are read.
    if (spMessage->m_flags & 2) {
        ReadBitNumbers(kPacket, spMessage->m_setBits);
        ReadBitNumbers(kPacket, spMessage->m_clearBits);
    }
    // The emblem and the byte after it each have a flag of their own. With flags of 6 the packet
    // holds the two bit lists and then the emblem, but no clan byte.
    if (spMessage->m_flags & 4)
        ReadClanEmblem(kPacket, spMessage->m_emblem, spMessage->m_emblem + 4);
    if (spMessage->m_flags & 8)
        spMessage->m_clanByte = static_cast<uint8_t>(kPacket.GetChar());
    Post(spMessage.release());
}

void RvGameHandler489::Read(int, KvUnPacker& kPacket)
{
    std::unique_ptr<RvTaskMessage400> spMessage(new RvTaskMessage400());
    spMessage->m_unitId = kPacket.GetInt();
    spMessage->m_value = kPacket.GetInt();
    spMessage->m_short = kPacket.GetShort();
    // The first three fields are those of packet 167. The counted list after them is the only
    // difference between the two layouts.
    ReadSocialIntList(kPacket, KvTypeChar, spMessage->m_list);
    Post(spMessage.release());
}

void RvGameHandler522::Read(int, KvUnPacker& kPacket)
{
    constexpr int DETAIL_SLOTS = 14;
    std::unique_ptr<RvTaskMessage290> spMessage(new RvTaskMessage290());
    spMessage->m_unitId = kPacket.GetInt();
    spMessage->m_slotMask = kPacket.GetUShort();
    for (int i = 0; i < DETAIL_SLOTS; ++i) {
        // The shift binds tighter than the mask, so this tests bit i. A slot mask of 5 is followed
        // by two details, which get the slots 0 and 2. Bits 14 and 15 lie beyond DETAIL_SLOTS and
        // are ignored.
        if (!(spMessage->m_slotMask >> i & 1))
            continue;
        RvSlotDetail kDetail;
        kDetail.m_slot = static_cast<uint16_t>(i);
        // A detail that is not in the packet is not added.
        if (!kPacket.ReadShort(kDetail.m_enchantIds[0]))
            break;
        kDetail.m_enchantIds[1] = kPacket.GetShort();
        for (uint8_t& ucValue : kDetail.m_values)
            ucValue = kPacket.GetUChar();
        spMessage->m_details.push_back(kDetail);
    }
    Post(spMessage.release());
}

void RvGameHandler533::Read(int, KvUnPacker& kPacket)
{
    std::unique_ptr<RvTaskMessage334> spMessage(new RvTaskMessage334());
    spMessage->m_value = kPacket.GetInt();
    for (;;) {
        int32_t iKey = 0;
        // The list ends at key -1, or where the packet does.
        if (!kPacket.ReadInt(iKey) || iKey == -1)
            break;
        RvPrizeEntry kEntry;
        kEntry.m_key = iKey;
        kEntry.m_text = RvReadText(kPacket, RvTaskMessage334::TEXT_SIZE);
        kEntry.m_value1 = kPacket.GetChar();
        kEntry.m_value2 = kPacket.GetInt();
        // Only a value of exactly 1 sets this flag, whereas the flags of the other packets here
        // are set by any value but 0.
        kEntry.m_flag = kPacket.GetChar() == 1;
        kEntry.m_value3 = kPacket.GetChar();
        kEntry.m_value4 = kPacket.GetUInt();
        // The entries are stored under their key, so when a key comes twice the later entry
        // replaces the earlier one.
        spMessage->m_entries[iKey] = kEntry;
    }
    Post(spMessage.release());
}

void RvGameHandler534::Read(int, KvUnPacker& kPacket)
{
    std::unique_ptr<RvTaskMessage412> spMessage(new RvTaskMessage412());
    spMessage->m_result = kPacket.GetUChar();
    // The count is unsigned here, so up to 255 values can be announced, where a signed byte ends
    // at 127.
    ReadSocialIntList(kPacket, KvTypeUChar, spMessage->m_values);
    Post(spMessage.release());
}

// Request cases.

int RvSendShortcutPage(RvGameNetwork& kNetwork, const RvTaskMessage& kMessage)
{
    const RvTaskMessage200* pkPage = SocialMessageAs<RvTaskMessage200>(kMessage);
    if (!pkPage)
        return RV_REQUEST_NOT_SENT;
    KvPacker kPacker;
    kPacker.Init(164, "");
    // The layout is that of packet 163 without the result: the page and then the kind and value of
    // each slot. The whole page goes out even if only one slot has changed.
    kPacker.AddChar(pkPage->m_page, "");
    for (const RvShortcutSlot& kSlot : pkPage->m_slots) {
        kPacker.AddChar(kSlot.m_kind, "");
        kPacker.AddLongLong(kSlot.m_value, "");
    }
    return kNetwork.Send(kPacker);
}

// Takes the two numbers directly and not a task message, so that the packet can be sent without
// building one. RvSendEventReply uses it for its kind 392.
int RvSendUnitValue392(RvGameNetwork& kNetwork, int32_t iUnitId, int32_t iValue)
{
    KvPacker kPacker;
    kPacker.Init(392, "");
    kPacker.AddInt(iUnitId, "");
    kPacker.AddInt(iValue, "");
    return kNetwork.Send(kPacker);
}

int RvSendEventReply(RvGameNetwork& kNetwork, const RvTaskMessage& kMessage)
{
    const RvEventReplyMessage* pkReply = SocialMessageAs<RvEventReplyMessage>(kMessage);
    if (!pkReply)
        return RV_REQUEST_NOT_SENT;
    // The kind chooses the packet. 392 sends the unit id and the value, while every other kind
    // goes out as packet 183, which has the value alone and leaves the unit id out.
    if (pkReply->m_kind == 392)
        return RvSendUnitValue392(kNetwork, pkReply->m_unitId, pkReply->m_value);
    KvPacker kPacker;
    kPacker.Init(183, "");
    kPacker.AddInt(pkReply->m_value, "");
    return kNetwork.Send(kPacker);
}

namespace {

// A String name alone, or a name and a 32-bit value.
int SendSocialName(RvGameNetwork& kNetwork, uint16_t usPacketId, const char* pcName)
{
    KvPacker kPacker;
    kPacker.Init(usPacketId, "");
    kPacker.AddString(pcName, "");
    return kNetwork.Send(kPacker);
}

int SendSocialNameValue(RvGameNetwork& kNetwork, uint16_t usPacketId, const std::string& kName, uint32_t uiValue,
                        bool bSigned)
{
    KvPacker kPacker;
    kPacker.Init(usPacketId, "");
    kPacker.AddString(kName, "");
    // The value is carried as 32 unsigned bits whatever its sign, and the flag only picks the
    // field type. A signed -1 arrives here as 4294967295 and is cast back to -1 for AddInt.
    if (bSigned)
        kPacker.AddInt(static_cast<int32_t>(uiValue), "");
    else
        kPacker.AddUInt(uiValue, "");
    return kNetwork.Send(kPacker);
}

} // namespace

int RvSendFriendRequest(RvGameNetwork& kNetwork, const RvTaskMessage& kMessage)
{
    if (const RvTaskMessage336* pkName = SocialMessageAs<RvTaskMessage336>(kMessage))
        return SendSocialName(kNetwork, 192, pkName->GetName());
    return RV_REQUEST_NOT_SENT;
}

int RvSendRequestAnswer(RvGameNetwork& kNetwork, const RvTaskMessage& kMessage)
{
    // The answer's value is signed, so the last argument is true. The casts here and in the helper
    // keep a negative answer intact.
    if (const RvTaskMessage337* pkAnswer = SocialMessageAs<RvTaskMessage337>(kMessage))
        return SendSocialNameValue(kNetwork, 195, pkAnswer->m_name, static_cast<uint32_t>(pkAnswer->m_value), true);
    return RV_REQUEST_NOT_SENT;
}

int RvSendProfileUpdate(RvGameNetwork& kNetwork, const RvTaskMessage& kMessage)
{
    const RvProfileUpdateMessage* pkProfile = SocialMessageAs<RvProfileUpdateMessage>(kMessage);
    if (!pkProfile)
        return RV_REQUEST_NOT_SENT;
    KvPacker kPacker;
    kPacker.Init(198, "");
    // The change bits say what is new, but they do not shorten the packet: the status, comment and
    // both options are sent each time. RvSendClanInfoChange works differently and leaves out what
    // its mask does not name.
    kPacker.AddChar(static_cast<int8_t>(pkProfile->m_changeBits), "");
    kPacker.AddChar(static_cast<int8_t>(pkProfile->m_status), "");
    kPacker.AddString(pkProfile->m_comment, "");
    kPacker.AddChar(static_cast<int8_t>(pkProfile->m_option1), "");
    kPacker.AddChar(static_cast<int8_t>(pkProfile->m_option2), "");
    return kNetwork.Send(kPacker);
}

int RvSendPartyInvite(RvGameNetwork& kNetwork, const RvTaskMessage& kMessage)
{
    if (const RvTaskMessage347* pkName = SocialMessageAs<RvTaskMessage347>(kMessage))
        return SendSocialName(kNetwork, 210, pkName->GetName());
    return RV_REQUEST_NOT_SENT;
}

int RvSendClanAnswer(RvGameNetwork& kNetwork, const RvTaskMessage& kMessage)
{
    // The request id goes out as an unsigned field, unlike the value of RvSendRequestAnswer,
    // although both use the same helper.
    if (const RvTaskMessage348* pkAnswer = SocialMessageAs<RvTaskMessage348>(kMessage))
        return SendSocialNameValue(kNetwork, 213, pkAnswer->m_name, static_cast<uint32_t>(pkAnswer->m_requestId),
                                   false);
    return RV_REQUEST_NOT_SENT;
}

int RvSendClanWithdraw(RvGameNetwork& kNetwork, const RvTaskMessage& kMessage)
{
    if (const RvTaskMessage349* pkName = SocialMessageAs<RvTaskMessage349>(kMessage))
        return SendSocialNameValue(kNetwork, 216, pkName->GetName(), pkName->GetValue(), false);
    return RV_REQUEST_NOT_SENT;
}

int RvSendClanRequest(RvGameNetwork& kNetwork, const RvTaskMessage& kMessage)
{
    const RvTaskMessage476* pkRequest = SocialMessageAs<RvTaskMessage476>(kMessage);
    if (!pkRequest)
        return RV_REQUEST_NOT_SENT;
    KvPacker kPacker;
    kPacker.Init(315, "");
    // The value comes before the name in this packet. SendSocialNameValue writes the two the other
    // way round and cannot be used for it.
    kPacker.AddInt(pkRequest->GetValue(), "");
    kPacker.AddString(pkRequest->GetName(), "");
    return kNetwork.Send(kPacker);
}

int RvSendClanOffer(RvGameNetwork& kNetwork, const RvTaskMessage& kMessage)
{
    const RvTaskMessage477* pkOffer = SocialMessageAs<RvTaskMessage477>(kMessage);
    if (!pkOffer)
        return RV_REQUEST_NOT_SENT;
    KvPacker kPacker;
    kPacker.Init(318, "");
    kPacker.AddInt(pkOffer->m_value1, "");
    kPacker.AddInt(pkOffer->m_value2, "");
    // The third value is cut to one signed byte, so it has to lie between -128 and 127 to arrive
    // unchanged.
    kPacker.AddChar(static_cast<int8_t>(pkOffer->m_value3), "");
    kPacker.AddString(pkOffer->m_name, "");
    return kNetwork.Send(kPacker);
}

int RvSendClanOfferValues(RvGameNetwork& kNetwork, const RvTaskMessage& kMessage)
{
    const RvTaskMessage478* pkOffer = SocialMessageAs<RvTaskMessage478>(kMessage);
    if (!pkOffer)
        return RV_REQUEST_NOT_SENT;
    KvPacker kPacker;
    kPacker.Init(320, "");
    kPacker.AddInt(pkOffer->GetValue1(), "");
    // The second and fourth values go out as single bytes, the first and third as 32-bit integers.
    // The name stands between the last integer and the last byte.
    kPacker.AddChar(static_cast<int8_t>(pkOffer->GetValue2()), "");
    kPacker.AddInt(pkOffer->GetValue3(), "");
    kPacker.AddString(pkOffer->GetName(), "");
    kPacker.AddChar(static_cast<int8_t>(pkOffer->GetValue4()), "");
    return kNetwork.Send(kPacker);
}

int RvSendClanChat(RvGameNetwork& kNetwork, const RvTaskMessage& kMessage)
{
    // Uses the same group chat call as kind 7 of RvSendChatMessage, with the message's value as
    // the group id.
    if (const RvTaskMessage483* pkChat = SocialMessageAs<RvTaskMessage483>(kMessage))
        return kNetwork.SendGroupChat(pkChat->m_value, pkChat->m_text.c_str());
    return RV_REQUEST_NOT_SENT;
}

int RvSendClanMemberRequest(RvGameNetwork& kNetwork, const RvTaskMessage& kMessage)
{
    const RvTaskMessage485* pkRequest = SocialMessageAs<RvTaskMessage485>(kMessage);
    if (!pkRequest)
        return RV_REQUEST_NOT_SENT;
    // The count is one signed byte: at most 127 ids go out, and the count says how many.
    const size_t stCount = std::min(pkRequest->m_memberIds.size(), RvTaskMessage485::MAX_IDS);
    KvPacker kPacker;
    kPacker.Init(338, "");
    kPacker.AddInt(pkRequest->m_clanId, "");
    kPacker.AddChar(static_cast<int8_t>(stCount), "");
    for (size_t i = 0; i < stCount; ++i)
        kPacker.AddInt(pkRequest->m_memberIds[i], "");
    return kNetwork.Send(kPacker);
}

int RvSendClanInfoChange(RvGameNetwork& kNetwork, const RvTaskMessage& kMessage)
{
    const RvTaskMessage486* pkChange = SocialMessageAs<RvTaskMessage486>(kMessage);
    if (!pkChange)
        return RV_REQUEST_NOT_SENT;
    KvPacker kPacker;
    kPacker.Init(340, "");
    kPacker.AddInt(pkChange->m_value, "");
    kPacker.AddChar(static_cast<int8_t>(pkChange->m_mask), "");
    // Only the parts named by the mask are packed, in the order of their bits: a mask of 5 is
    // followed by the byte and the two flags, without the text. The mask must be written first, as
    // it tells the reader what follows.
    if (pkChange->m_mask & 1)
        kPacker.AddChar(static_cast<int8_t>(pkChange->m_byte), "");
    if (pkChange->m_mask & 2)
        kPacker.AddString(pkChange->m_text, "");
    if (pkChange->m_mask & 4) {
        // Both flags share one mask bit and go out as exactly 1 or 0, whatever nonzero value the
        // message has.
        kPacker.AddChar(pkChange->m_flag1 != 0 ? 1 : 0, "");
        kPacker.AddChar(pkChange->m_flag2 != 0 ? 1 : 0, "");
    }
    return kNetwork.Send(kPacker);
}

int RvSendClanNotice(RvGameNetwork& kNetwork, const RvTaskMessage& kMessage)
{
    const RvTaskMessage299* pkNotice = SocialMessageAs<RvTaskMessage299>(kMessage);
    if (!pkNotice)
        return RV_REQUEST_NOT_SENT;
    KvPacker kPacker;
    kPacker.Init(342, "");
    kPacker.AddInt(pkNotice->m_value, "");
    kPacker.AddChar(static_cast<int8_t>(pkNotice->m_byte), "");
    kPacker.AddString(pkNotice->m_text, "");
    return kNetwork.Send(kPacker);
}

int RvSendPostName(RvGameNetwork& kNetwork, const RvTaskMessage& kMessage)
{
    const RvTaskMessage436* pkCode = SocialMessageAs<RvTaskMessage436>(kMessage);
    if (!pkCode)
        return RV_REQUEST_NOT_SENT;
    // The promotion code goes out as its bytes alone, without the terminator a text field carries.
    KvPacker kPacker;
    kPacker.Init(457, "");
    // The length field has 16 bits. Limiting the size first keeps the cast from wrapping, which
    // would turn 65536 bytes into a length of 0.
    kPacker.AddVariable(pkCode->m_text.data(), static_cast<uint16_t>(std::min<size_t>(pkCode->m_text.size(), 0xFFFF)),
                        "");
    return kNetwork.Send(kPacker);
}

int RvSendClanEmblem(RvGameNetwork& kNetwork, const RvTaskMessage& kMessage)
{
    const RvTaskMessage487* pkEmblem = SocialMessageAs<RvTaskMessage487>(kMessage);
    if (!pkEmblem)
        return RV_REQUEST_NOT_SENT;
    KvPacker kPacker;
    kPacker.Init(481, "");
    kPacker.AddInt(pkEmblem->m_clanId, "");
    // Writes the eight bytes in the interleaved wire order and not as they lie in memory. Copying
    // the array out directly would mix up the two parts.
    WriteClanEmblem(kPacker, pkEmblem->m_emblem);
    return kNetwork.Send(kPacker);
}

int RvSendTicketExchange(RvGameNetwork& kNetwork, const RvTaskMessage& kMessage)
{
    const RvTaskMessage785* pkExchange = SocialMessageAs<RvTaskMessage785>(kMessage);
    if (!pkExchange)
        return RV_REQUEST_NOT_SENT;
    KvPacker kPacker;
    kPacker.Init(528, "");
    // The object id is sent in full as 64 bits, the index as one signed byte.
    kPacker.AddLongLong(pkExchange->m_objectId, "");
    kPacker.AddChar(static_cast<int8_t>(pkExchange->m_index), "");
    return kNetwork.Send(kPacker);
}
