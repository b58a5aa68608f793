/*
 * Translates between the search packets 296-310 and task messages, for twelve kinds of search
 * entry. A receive handler reads the kind first; RvWithSearchKind then runs the rest with the kind
 * as a compile-time constant, which selects the record type and through it the overload that reads
 * the fields. Requests go the other way: RvSendSearchRequest writes packet id and kind, then the
 * fields its offset calls for. Fields are known by position alone, so the order of the Get and Add
 * calls is the packet layout. Even kinds carry posts, odd kinds the messages sent about them.
 */
#include "client/net/RvGameSearchPackets.h"

#include "client/net/RvGameNetwork.h"
#include "client/net/RvParamsPackets.h"
#include "client/net/packet/KvPacker.h"
#include "client/net/packet/KvUnPacker.h"

#include <algorithm>
#include <memory>

namespace {

// The same text has different sizes in different packets: a poster name is read with 96 in a page
// but with 150 in a detail. Pick the constant by packet, not by field.
constexpr int PAGE_NAME_SIZE = 96;
constexpr int PAGE_SHORT_TEXT_SIZE = 156;
constexpr int DETAIL_NAME_SIZE = 150;
constexpr int COMMENT_SIZE = 768;
constexpr int STATE_TEXT_SIZE = 96;

// N comes from the record's array, so the array's length decides how many bytes are consumed.
// Resizing such an array in a record shifts every field read after it.
template <size_t N> void ReadSearchBytes(KvUnPacker& kPacket, uint8_t (&aucBytes)[N])
{
    for (uint8_t& ucByte : aucBytes)
        ucByte = kPacket.GetUChar();
}

// Page fields (299) after the entry id.
void ReadPage(int iKind, KvUnPacker& kPacket, RvSearchListRecord& kRecord)
{
    (void)iKind;
    kRecord.m_firstChoice = kPacket.GetUChar();
    kRecord.m_secondChoice = kPacket.GetUChar();
    kRecord.m_posterName = RvReadText(kPacket, PAGE_NAME_SIZE);
    // A page carries no detail values, so they are cleared here; ReadDetail fills them when the
    // entry's detail arrives.
    std::fill(std::begin(kRecord.m_detailValues), std::end(kRecord.m_detailValues), uint8_t(0));
}

void ReadPage(int iKind, KvUnPacker& kPacket, RvRequestRecord& kRecord)
{
    kRecord.m_value1 = kPacket.GetUChar();
    // Kind 4 ends after the poster's name. The other kind of this record goes on with clan name,
    // member count, short text and one more byte; reading those for kind 4 would eat the next
    // entry's id.
    if (iKind == 4) {
        kRecord.m_posterName = RvReadText(kPacket, PAGE_NAME_SIZE);
        return;
    }
    kRecord.m_clanName = RvReadText(kPacket, PAGE_NAME_SIZE);
    kRecord.m_memberCount = kPacket.GetInt();
    kRecord.m_shortText = RvReadText(kPacket, PAGE_SHORT_TEXT_SIZE);
    kRecord.m_value2 = kPacket.GetUChar();
}

void ReadPage(int iKind, KvUnPacker& kPacket, RvTradeSearchRecord& kRecord)
{
    kRecord.m_value1 = kPacket.GetUChar();
    kRecord.m_article = kPacket.GetUInt();
    kRecord.m_posterName = RvReadText(kPacket, PAGE_NAME_SIZE);
    kRecord.m_value2 = kPacket.GetUChar();
    kRecord.m_value3 = kPacket.GetUChar();
    // Only kind 8 sends this last byte. Reading it for kind 10 would put each following entry one
    // byte out of step.
    if (iKind == 8)
        kRecord.m_value4 = kPacket.GetUChar();
}

void ReadPage(int, KvUnPacker& kPacket, RvReceivedMessageRecord& kRecord)
{
    // Unlike the post overloads, this one has the same layout for every kind that uses it, so the
    // kind stays unnamed.
    kRecord.m_senderName = RvReadText(kPacket, PAGE_NAME_SIZE);
    kRecord.m_value1 = kPacket.GetChar();
    kRecord.m_value2 = kPacket.GetInt();
}

// Detail fields (301) after the result.
void ReadDetail(int iKind, KvUnPacker& kPacket, RvSearchListRecord& kRecord)
{
    // Records that the detail fields are filled; ReadState sets the same flag, ReadPage does not.
    kRecord.m_detailFlag = 1;
    kRecord.m_text = RvReadText(kPacket, COMMENT_SIZE);
    kRecord.m_posterName = RvReadText(kPacket, DETAIL_NAME_SIZE);
    ReadSearchBytes(kPacket, kRecord.m_detailValues);
    // Kind 2 has one extra byte here, in the middle of the packet, so the times after it depend on
    // this test.
    if (iKind == 2)
        kRecord.m_partyValue = kPacket.GetChar();
    kRecord.m_timeFrom = kPacket.GetUShort();
    kRecord.m_timeTo = kPacket.GetUShort();
    kRecord.m_detailValueA = kPacket.GetUInt();
    kRecord.m_detailValueB = kPacket.GetUInt();
}

// Both kinds share the values, the text and the low and high bounds, but the poster block sits in
// a different place: before the bounds for kind 4, at the end and after the clan name for kind 6.
void ReadDetail(int iKind, KvUnPacker& kPacket, RvRequestRecord& kRecord)
{
    kRecord.m_detailFlag = 1;
    kRecord.m_detailValues[0] = kPacket.GetUChar();
    kRecord.m_detailValues[1] = kPacket.GetUChar();
    kRecord.m_text = RvReadText(kPacket, COMMENT_SIZE);
    if (iKind == 4) {
        kRecord.m_posterName = RvReadText(kPacket, DETAIL_NAME_SIZE);
        ReadSearchBytes(kPacket, kRecord.m_posterValues);
    }
    kRecord.m_lowValue = kPacket.GetUShort();
    kRecord.m_highValue = kPacket.GetUShort();
    kRecord.m_detailValues[2] = kPacket.GetUChar();
    if (iKind == 6) {
        kRecord.m_clanName = RvReadText(kPacket, DETAIL_NAME_SIZE);
        kRecord.m_posterName = RvReadText(kPacket, DETAIL_NAME_SIZE);
        ReadSearchBytes(kPacket, kRecord.m_posterValues);
    }
}

void ReadDetail(int iKind, KvUnPacker& kPacket, RvTradeSearchRecord& kRecord)
{
    // Not in the packet, so it is set by hand, as m_detailValues2 is below; a record used before
    // would otherwise keep old values.
    kRecord.m_value9 = 0;
    kRecord.m_value10 = kPacket.GetUInt();
    kRecord.m_value11 = kPacket.GetUInt();
    kRecord.m_text = RvReadText(kPacket, COMMENT_SIZE);
    kRecord.m_posterName = RvReadText(kPacket, DETAIL_NAME_SIZE);
    std::fill(std::begin(kRecord.m_detailValues2), std::end(kRecord.m_detailValues2), uint8_t(0));
    kRecord.m_registeredAt = static_cast<uint32_t>(kPacket.GetInt());
    // Kind 10 lacks the number, time and byte-list fields and sends only m_value7 after the
    // registration time. The fields it lacks are zeroed so that a reader of the record finds
    // defined values.
    if (iKind == 10) {
        kRecord.m_value5 = 0;
        kRecord.m_value6 = 0;
        kRecord.m_detailValues[0] = 0;
        kRecord.m_value8 = 0;
        kRecord.m_seconds = 0;
        kRecord.m_value7 = kPacket.GetUInt();
        return;
    }
    kRecord.m_value5 = kPacket.GetShort();
    kRecord.m_value6 = kPacket.GetShort();
    kRecord.m_value8 = kPacket.GetChar();
    // The packet holds thousandths of a second and the record whole seconds, rounded up: 1500
    // becomes 2.
    kRecord.m_seconds = RvSearchWholeSeconds(kPacket.GetUShort());
    kRecord.m_value7 = kPacket.GetUInt();
    ReadSearchBytes(kPacket, kRecord.m_detailValues);
}

void ReadDetail(int iKind, KvUnPacker& kPacket, RvReceivedMessageRecord& kRecord)
{
    kRecord.m_text = RvReadText(kPacket, COMMENT_SIZE);
    kRecord.m_senderName = RvReadText(kPacket, DETAIL_NAME_SIZE);
    ReadSearchBytes(kPacket, kRecord.m_detailValues);
    // The tail depends on the kind: 11 sends a char and a long, the others two unsigned values,
    // which go to different members.
    if (iKind == 11) {
        kRecord.m_value1 = kPacket.GetChar();
        kRecord.m_value2 = kPacket.GetLong();
        return;
    }
    kRecord.m_detailValueA = kPacket.GetUInt();
    kRecord.m_detailValueB = kPacket.GetUInt();
}

// Own-state fields (297) after the entry id.
void ReadState(int, KvUnPacker& kPacket, RvSearchListRecord& kRecord)
{
    // The same order as AddRegister writes for this record, so a change to one packet's layout
    // usually concerns both functions. The poster's name is not sent, since these are the player's
    // own posts.
    kRecord.m_firstChoice = kPacket.GetUChar();
    kRecord.m_secondChoice = kPacket.GetUChar();
    kRecord.m_timeFrom = kPacket.GetUShort();
    kRecord.m_timeTo = kPacket.GetUShort();
    kRecord.m_text = RvReadText(kPacket, COMMENT_SIZE);
    kRecord.m_detailFlag = 1;
}

// Mirrors AddRegister for this record and adds the remaining time at the end. The third detail
// value stands after the text, apart from the first two.
void ReadState(int iKind, KvUnPacker& kPacket, RvRequestRecord& kRecord)
{
    kRecord.m_value1 = kPacket.GetUChar();
    kRecord.m_lowValue = kPacket.GetUShort();
    kRecord.m_highValue = kPacket.GetUShort();
    kRecord.m_detailValues[0] = kPacket.GetUChar();
    kRecord.m_detailValues[1] = kPacket.GetUChar();
    kRecord.m_text = RvReadText(kPacket, COMMENT_SIZE);
    kRecord.m_detailValues[2] = kPacket.GetUChar();
    if (iKind == 6) {
        kRecord.m_shortText = RvReadText(kPacket, PAGE_SHORT_TEXT_SIZE);
        kRecord.m_value2 = kPacket.GetUChar();
    }
    kRecord.m_remainingTime = kPacket.GetFloat();
    kRecord.m_detailFlag = 1;
}

void ReadState(int iKind, KvUnPacker& kPacket, RvTradeSearchRecord& kRecord)
{
    // The two leading bytes are common; after them kind 10 has its own shorter layout. Both
    // branches match AddRegister, except that the server inserts the registration time, which a
    // request does not carry.
    kRecord.m_value1 = kPacket.GetUChar();
    kRecord.m_value2 = kPacket.GetUChar();
    if (iKind == 10) {
        kRecord.m_article = kPacket.GetUInt();
        kRecord.m_value7 = kPacket.GetUInt();
        kRecord.m_value10 = kPacket.GetUInt();
        kRecord.m_value11 = kPacket.GetUInt();
        kRecord.m_text = RvReadText(kPacket, COMMENT_SIZE);
        kRecord.m_registeredAt = static_cast<uint32_t>(kPacket.GetInt());
        kRecord.m_value3 = kPacket.GetUChar();
        return;
    }
    kRecord.m_value5 = kPacket.GetShort();
    kRecord.m_value6 = kPacket.GetShort();
    kRecord.m_article = kPacket.GetUInt();
    kRecord.m_value8 = kPacket.GetChar();
    kRecord.m_value7 = kPacket.GetUInt();
    kRecord.m_value10 = kPacket.GetUInt();
    kRecord.m_value11 = kPacket.GetUInt();
    kRecord.m_text = RvReadText(kPacket, COMMENT_SIZE);
    kRecord.m_seconds = RvSearchWholeSeconds(kPacket.GetUShort());
    kRecord.m_registeredAt = static_cast<uint32_t>(kPacket.GetInt());
    ReadSearchBytes(kPacket, kRecord.m_detailValues);
}

void ReadState(int iKind, KvUnPacker& kPacket, RvSentMessageRecord& kRecord)
{
    // A sent message has two ids: its own, already stored as m_messageId by SetSearchEntryId, and
    // that of the post it answers, read here.
    kRecord.m_postId = kPacket.GetInt();
    // Kind 7 sends two names, the second one first. Kinds 1 and 3 add a byte after the single
    // name, 9 and 11 an article, and kind 5 nothing.
    if (iKind == 7) {
        kRecord.m_secondName = RvReadText(kPacket, STATE_TEXT_SIZE);
        kRecord.m_name = RvReadText(kPacket, STATE_TEXT_SIZE);
        return;
    }
    kRecord.m_name = RvReadText(kPacket, STATE_TEXT_SIZE);
    if (iKind == 1 || iKind == 3)
        kRecord.m_value1 = kPacket.GetUChar();
    else if (iKind == 9 || iKind == 11)
        kRecord.m_article = kPacket.GetUInt();
}

// These overloads let the templates below store an entry id without knowing the record type: posts
// keep it in m_postId, messages in m_messageId.
void SetSearchEntryId(RvSearchListRecord& kRecord, int32_t iId)
{
    kRecord.m_postId = iId;
}
void SetSearchEntryId(RvRequestRecord& kRecord, int32_t iId)
{
    kRecord.m_postId = iId;
}
void SetSearchEntryId(RvTradeSearchRecord& kRecord, int32_t iId)
{
    kRecord.m_postId = iId;
}
void SetSearchEntryId(RvReceivedMessageRecord& kRecord, int32_t iId)
{
    kRecord.m_messageId = iId;
}
void SetSearchEntryId(RvSentMessageRecord& kRecord, int32_t iId)
{
    kRecord.m_messageId = iId;
}

// The repetition of 297: {fields; next id} while the id is not negative. It ends too on an id
// that cannot be read, and on a pass that consumed nothing.
template <class F> void ReadStateEntries(KvUnPacker& kPacket, F&& fReadOne)
{
    // The first id is read ahead of the loop, so an empty list is just a negative id. For 5,
    // fields, 9, fields, -1 the callback runs with 5 and then 9.
    int32_t iId = -1;
    if (!kPacket.ReadInt(iId))
        return;
    while (iId >= 0) {
        const int iBefore = kPacket.GetRemaining();
        fReadOne(iId);
        if (!kPacket.ReadInt(iId) || kPacket.GetRemaining() == iBefore)
            return;
    }
}

// For kinds with a single own post. All entries are read into the one record of the message, so a
// second entry would overwrite the fields of the first.
template <int Kind> void ReadStateMessage(KvUnPacker& kPacket, RvSearchOwnPostMessage<Kind>& kMessage)
{
    ReadStateEntries(kPacket, [&](int32_t iId) {
        SetSearchEntryId(kMessage.m_record, iId);
        ReadState(Kind, kPacket, kMessage.m_record);
    });
}

template <int Kind> void ReadStateMessage(KvUnPacker& kPacket, RvSearchOwnListMessage<Kind>& kMessage)
{
    ReadStateEntries(kPacket, [&](int32_t iId) {
        // A fresh record for each entry, so that fields a kind does not send cannot carry over
        // from the previous one. Entries keep the packet's order, repeated ids included.
        typename RvSearchOwnListMessage<Kind>::Record kRecord;
        SetSearchEntryId(kRecord, iId);
        ReadState(Kind, kPacket, kRecord);
        kMessage.m_records.push_back(kRecord);
    });
}

// A reply of the kind and its values in the parameters (303, 305, 308).
void PostSearchParams(KvUnPacker& kPacket, int iOffset, bool bResultFirst)
{
    const int32_t iKind = kPacket.GetInt();
    // A kind without a base code has no message code to post under, so the reply is dropped and
    // its remaining fields stay unread.
    if (RvSearchBaseCode(iKind) == 0)
        return;
    const int32_t iFirst = kPacket.GetInt();
    int32_t iSecond = -1;
    // With bResultFirst the first value is a result and the second follows only on success: 0 then
    // 57 posts (0, 57), while a result of 3 posts (3, -1). Without it both values are always read.
    if (!bResultFirst || iFirst == 0)
        iSecond = kPacket.GetInt();
    RvEventPacketHandler::Post(new RvTaskMessage(RvSearchCode(iKind, iOffset), iFirst, iSecond));
}

} // namespace

// Rounds up, so any time above zero stays at least 1: 0 gives 0, 1 gives 1, 1000 gives 1 and 1001
// gives 2. The largest input, 65535, gives 66, which fits the return type.
uint8_t RvSearchWholeSeconds(uint16_t usMilliseconds)
{
    return static_cast<uint8_t>((usMilliseconds + 999u) / 1000u);
}

void RvGameHandler297::Read(int, KvUnPacker& kPacket)
{
    const int32_t iKind = kPacket.GetInt();
    RvWithSearchKind(iKind, [&](auto kKind) {
        constexpr int KIND = decltype(kKind)::value;
        std::unique_ptr<RvSearchStateMessageOf<KIND>> spMessage(new RvSearchStateMessageOf<KIND>(kPacket.GetInt()));
        // Entries follow only a result of 0. On any other result the message is still posted,
        // without entries, so the receiver learns of the failure.
        if (spMessage->m_result == 0)
            ReadStateMessage<KIND>(kPacket, *spMessage);
        Post(spMessage.release());
    });
}

void RvGameHandler299::Read(int, KvUnPacker& kPacket)
{
    const int32_t iKind = kPacket.GetInt();
    RvWithSearchKind(iKind, [&](auto kKind) {
        constexpr int KIND = decltype(kKind)::value;
        std::unique_ptr<RvSearchPageMessage<KIND>> spMessage(new RvSearchPageMessage<KIND>(kPacket.GetInt()));
        if (spMessage->m_result == 0) {
            spMessage->m_firstValue = kPacket.GetInt();
            int32_t iId = -1;
            // The page ends at a negative id, or where the packet does.
            while (kPacket.ReadInt(iId) && iId >= 0) {
                RvSearchRecordOf<KIND> kRecord;
                SetSearchEntryId(kRecord, iId);
                ReadPage(KIND, kPacket, kRecord);
                // Stored under the entry id, so an id that comes twice in a page keeps the later
                // record.
                spMessage->m_records[iId] = kRecord;
            }
            // This value stands behind the negative id that closes the page, so it can be read
            // only after the loop.
            kPacket.ReadInt(spMessage->m_trailingValue);
        }
        Post(spMessage.release());
    });
}

void RvGameHandler301::Read(int, KvUnPacker& kPacket)
{
    const int32_t iKind = kPacket.GetInt();
    RvWithSearchKind(iKind, [&](auto kKind) {
        constexpr int KIND = decltype(kKind)::value;
        // Read in a statement of its own because C++ does not fix the order in which call
        // arguments are evaluated; two GetInt calls in one argument list could swap id and result.
        const int32_t iEntryId = kPacket.GetInt();
        std::unique_ptr<RvSearchDetailMessage<KIND>> spMessage(
            new RvSearchDetailMessage<KIND>(iEntryId, kPacket.GetInt()));
        if (spMessage->m_result == 0) {
            SetSearchEntryId(spMessage->m_record, iEntryId);
            ReadDetail(KIND, kPacket, spMessage->m_record);
        }
        Post(spMessage.release());
    });
}

void RvGameHandler303::Read(int, KvUnPacker& kPacket)
{
    // Result first: the second value is read only when the result is 0.
    PostSearchParams(kPacket, 10, true);
}

void RvGameHandler305::Read(int, KvUnPacker& kPacket)
{
    PostSearchParams(kPacket, 11, false);
}

void RvGameHandler307::Read(int, KvUnPacker& kPacket)
{
    const int32_t iKind = kPacket.GetInt();
    RvWithSearchKind(iKind, [&](auto kKind) {
        RvSearchRemovedMessage<decltype(kKind)::value>* pkMessage =
            new RvSearchRemovedMessage<decltype(kKind)::value>();
        // All three values are read whatever the result says, and in this order: id, result, flag.
        pkMessage->m_entryId = kPacket.GetInt();
        pkMessage->m_result = kPacket.GetInt();
        pkMessage->m_flag = kPacket.GetInt();
        Post(pkMessage);
    });
}

void RvGameHandler308::Read(int, KvUnPacker& kPacket)
{
    PostSearchParams(kPacket, 13, false);
}

void RvGameHandler310::Read(int, KvUnPacker& kPacket)
{
    const int32_t iKind = kPacket.GetInt();
    RvWithSearchKind(iKind, [&](auto kKind) {
        RvSearchAnswerResultMessage<decltype(kKind)::value>* pkMessage =
            new RvSearchAnswerResultMessage<decltype(kKind)::value>();
        // Here the result comes last, after the ids and the answer it refers to.
        pkMessage->m_entryId = kPacket.GetInt();
        pkMessage->m_requestId = kPacket.GetInt();
        pkMessage->m_answer = kPacket.GetInt();
        pkMessage->m_result = kPacket.GetInt();
        Post(pkMessage);
    });
}

namespace {

void AddSearchGroup(KvPacker& kPacker, bool bPresent)
{
    // The Char is written for an absent group too, as 0; it tells the receiver whether the group's
    // fields come next.
    kPacker.AddChar(bPresent ? 1 : 0, "");
}

// Register (302) from the kind's record.
void AddRegister(KvPacker& kPacker, int, const RvSearchListRecord& kRecord)
{
    kPacker.AddUChar(kRecord.m_firstChoice, "");
    kPacker.AddUChar(kRecord.m_secondChoice, "");
    kPacker.AddUShort(kRecord.m_timeFrom, "");
    kPacker.AddUShort(kRecord.m_timeTo, "");
    kPacker.AddString(kRecord.m_text, "");
}

// Kind 4 stops after the third detail value; kind 6 adds the short text and a byte.
void AddRegister(KvPacker& kPacker, int iKind, const RvRequestRecord& kRecord)
{
    kPacker.AddUChar(kRecord.m_value1, "");
    kPacker.AddUShort(kRecord.m_lowValue, "");
    kPacker.AddUShort(kRecord.m_highValue, "");
    kPacker.AddUChar(kRecord.m_detailValues[0], "");
    kPacker.AddUChar(kRecord.m_detailValues[1], "");
    kPacker.AddString(kRecord.m_text, "");
    kPacker.AddUChar(kRecord.m_detailValues[2], "");
    if (iKind == 6) {
        kPacker.AddString(kRecord.m_shortText, "");
        kPacker.AddUChar(kRecord.m_value2, "");
    }
}

void AddRegister(KvPacker& kPacker, int iKind, const RvTradeSearchRecord& kRecord)
{
    kPacker.AddUChar(kRecord.m_value1, "");
    kPacker.AddUChar(kRecord.m_value2, "");
    // Kind 10 leaves out the two shorts, the char, the time and the byte list, and closes with
    // m_value3, which the other branch does not send.
    if (iKind == 10) {
        kPacker.AddUInt(kRecord.m_article, "");
        kPacker.AddUInt(kRecord.m_value7, "");
        kPacker.AddUInt(kRecord.m_value10, "");
        kPacker.AddUInt(kRecord.m_value11, "");
        kPacker.AddString(kRecord.m_text, "");
        kPacker.AddUChar(kRecord.m_value3, "");
        return;
    }
    kPacker.AddShort(kRecord.m_value5, "");
    kPacker.AddShort(kRecord.m_value6, "");
    kPacker.AddUInt(kRecord.m_article, "");
    kPacker.AddChar(kRecord.m_value8, "");
    kPacker.AddUInt(kRecord.m_value7, "");
    kPacker.AddUInt(kRecord.m_value10, "");
    kPacker.AddUInt(kRecord.m_value11, "");
    kPacker.AddString(kRecord.m_text, "");
    // Whole seconds go out in thousandths; 66 and more do not fit the field and send its largest value.
    kPacker.AddUShort(static_cast<uint16_t>(std::min<uint32_t>(kRecord.m_seconds * 1000u, 0xFFFFu)), "");
    for (uint8_t ucValue : kRecord.m_detailValues)
        kPacker.AddUChar(ucValue, "");
}

template <int Kind> bool AddRegisterFields(KvPacker& kPacker, const RvTaskMessage& kMessage)
{
    // Odd kinds register a message: its text and the post it is for. The choice must be made at
    // compile time, because no AddRegister overload takes a message record and the other branch
    // would not compile for them.
    if constexpr (Kind % 2 == 1) {
        const RvSearchSendMessage* pkSend = dynamic_cast<const RvSearchSendMessage*>(&kMessage);
        if (!pkSend)
            return false;
        kPacker.AddString(pkSend->m_text, "");
        kPacker.AddInt(pkSend->m_postId, "");
    } else {
        typedef RvSearchRegisterMessage<RvSearchRecordOf<Kind>> Message;
        const Message* pkRegister = dynamic_cast<const Message*>(&kMessage);
        // The message arrives as its base class, so the cast checks that it carries this kind's
        // record. On false the caller drops the packer, and nothing is sent.
        if (!pkRegister)
            return false;
        AddRegister(kPacker, Kind, pkRegister->m_record);
    }
    return true;
}

// Update (304): per group a presence Char and, when present, the group's fields.
template <int Kind> bool AddUpdateFields(KvPacker& kPacker, const RvTaskMessage& kMessage)
{
    if constexpr (Kind == 4 || Kind == 6) {
        const RvClanPostUpdateMessage* pkUpdate = dynamic_cast<const RvClanPostUpdateMessage*>(&kMessage);
        if (!pkUpdate)
            return false;
        const uint8_t ucBits = pkUpdate->m_changeBits;
        kPacker.AddInt(pkUpdate->m_postId, "");
        // The bits of m_changeBits are tested in rising order, one for each group. For kind 4,
        // bits 18 (2 + 16) send the id, then 0, 1 with low and high value, 0, 0, and 1 with the
        // text.
        AddSearchGroup(kPacker, ucBits & 1);
        if (ucBits & 1)
            kPacker.AddUChar(pkUpdate->m_value1, "");
        AddSearchGroup(kPacker, ucBits & 2);
        if (ucBits & 2) {
            kPacker.AddUShort(pkUpdate->m_lowValue, "");
            kPacker.AddUShort(pkUpdate->m_highValue, "");
        }
        AddSearchGroup(kPacker, ucBits & 4);
        if (ucBits & 4)
            kPacker.AddUChar(pkUpdate->m_firstDetail, "");
        AddSearchGroup(kPacker, ucBits & 8);
        if (ucBits & 8) {
            // The third detail goes out before the second, and both share one bit: a change to
            // either sends the two.
            kPacker.AddUChar(pkUpdate->m_thirdDetail, "");
            kPacker.AddUChar(pkUpdate->m_secondDetail, "");
        }
        AddSearchGroup(kPacker, ucBits & 16);
        if (ucBits & 16)
            kPacker.AddString(pkUpdate->m_text, "");
        // Kind 4 does not have these two groups at all, so it writes no presence Char for them
        // either.
        if (Kind == 6) {
            AddSearchGroup(kPacker, ucBits & 32);
            if (ucBits & 32)
                kPacker.AddString(pkUpdate->m_shortText, "");
            AddSearchGroup(kPacker, ucBits & 64);
            if (ucBits & 64)
                kPacker.AddUChar(pkUpdate->m_value2, "");
        }
        return true;
    } else {
        const RvSearchUpdateMessage* pkUpdate = dynamic_cast<const RvSearchUpdateMessage*>(&kMessage);
        if (!pkUpdate)
            return false;
        const uint8_t ucBits = pkUpdate->m_changeBits;
        const uint32_t* puiValues = pkUpdate->m_values;
        kPacker.AddInt(pkUpdate->m_postId, "");
        // Odd kinds can change only their text, so it is sent as present without a look at the
        // change bits.
        if (Kind % 2 == 1) {
            AddSearchGroup(kPacker, true);
            kPacker.AddString(pkUpdate->m_text, "");
            return true;
        }
        AddSearchGroup(kPacker, ucBits & 1);
        if (ucBits & 1) {
            // The slots of m_values mean different things by kind. Kinds 0 and 2 use slots 0 and 1
            // for two bytes here and 2 and 3 for two shorts below; kinds 8 and 10 use slot 0 here
            // and slots 1 to 3 below.
            if (Kind <= 2) {
                kPacker.AddUChar(static_cast<uint8_t>(puiValues[0]), "");
                kPacker.AddUChar(static_cast<uint8_t>(puiValues[1]), "");
            } else {
                kPacker.AddUInt(puiValues[0], "");
            }
        }
        AddSearchGroup(kPacker, ucBits & 2);
        if (ucBits & 2) {
            if (Kind <= 2) {
                kPacker.AddUShort(static_cast<uint16_t>(puiValues[2]), "");
                kPacker.AddUShort(static_cast<uint16_t>(puiValues[3]), "");
            } else {
                kPacker.AddUShort(static_cast<uint16_t>(puiValues[1]), "");
                kPacker.AddUInt(puiValues[2], "");
                kPacker.AddUInt(puiValues[3], "");
            }
        }
        AddSearchGroup(kPacker, ucBits & 4);
        if (ucBits & 4)
            kPacker.AddString(pkUpdate->m_text, "");
        return true;
    }
}

} // namespace

// One instance serves one kind and one request, with the offset choosing the packet id and the
// fields: <6, 4> builds packet 304, starting with the int 6. Offset 0 sends the kind alone and
// does not look at the message, hence the void cast below.
template <int Kind, int Offset> int RvSendSearchRequest(RvGameNetwork& kNetwork, const RvTaskMessage& kMessage)
{
    // Keeps Offset inside the seven packet ids below and Kind inside the known range, so a wrong
    // pair stops the build.
    static_assert(Kind >= 0 && Kind < RV_SEARCH_KINDS && Offset >= 0 && Offset <= 6, "a kind's request");
    (void)kMessage;
    constexpr uint16_t aucPackets[7] = {296, 298, 300, 302, 304, 306, 309};
    KvPacker kPacker;
    kPacker.Init(aucPackets[Offset], "");
    kPacker.AddInt(Kind, "");
    if constexpr (Offset == 1) {
        const RvSearchPageRequestMessage* pkPage = dynamic_cast<const RvSearchPageRequestMessage*>(&kMessage);
        if (!pkPage)
            return RV_REQUEST_NOT_SENT;
        kPacker.AddInt(pkPage->m_startId, "");
        kPacker.AddInt(pkPage->m_second, "");
        // The filter is a full int for odd kinds but a single byte for even ones, where kinds 8
        // and 10 add a second, unsigned filter.
        if (Kind % 2 == 1) {
            kPacker.AddInt(pkPage->m_filter, "");
        } else {
            kPacker.AddUChar(static_cast<uint8_t>(pkPage->m_filter), "");
            if (Kind >= 8)
                kPacker.AddUInt(static_cast<uint32_t>(pkPage->m_filter2), "");
        }
    } else if constexpr (Offset == 2 || Offset == 5) {
        kPacker.AddInt(kMessage.GetParam1(), "");
    } else if constexpr (Offset == 3) {
        // The packer is local and already holds id and kind at this point; returning early
        // discards it, so no half-built packet reaches Send.
        if (!AddRegisterFields<Kind>(kPacker, kMessage))
            return RV_REQUEST_NOT_SENT;
    } else if constexpr (Offset == 4) {
        if (!AddUpdateFields<Kind>(kPacker, kMessage))
            return RV_REQUEST_NOT_SENT;
    } else if constexpr (Offset == 6) {
        const RvSearchAnswerMessage* pkAnswer = dynamic_cast<const RvSearchAnswerMessage*>(&kMessage);
        if (!pkAnswer)
            return RV_REQUEST_NOT_SENT;
        for (int32_t iValue : pkAnswer->m_values)
            kPacker.AddInt(iValue, "");
        if (Kind == 6)
            kPacker.AddString(pkAnswer->m_text, "");
    }
    return kNetwork.Send(kPacker);
}

// Every kind's seven cases, instantiated here for the request table. Taking their addresses in
// an instantiated function is not enough: an unoptimised build may leave them out.
#define RV_SEARCH_REQUEST(K, O) template int RvSendSearchRequest<K, O>(RvGameNetwork&, const RvTaskMessage&);
// An explicit instantiation emits the function's code here, so another source file that sees only
// the declaration can take its address and link. Each line below yields seven functions, 84 in
// all.
#define RV_SEARCH_REQUESTS_OF(K)                                                                                  \
    RV_SEARCH_REQUEST(K, 0)                                                                                       \
    RV_SEARCH_REQUEST(K, 1)                                                                                       \
    RV_SEARCH_REQUEST(K, 2)                                                                                       \
    RV_SEARCH_REQUEST(K, 3)                                                                                       \
    RV_SEARCH_REQUEST(K, 4)                                                                                       \
    RV_SEARCH_REQUEST(K, 5)                                                                                       \
    RV_SEARCH_REQUEST(K, 6)
// Ties the list to the kind count: a thirteenth kind stops the build here until its line is added,
// instead of failing later at link time.
static_assert(RV_SEARCH_KINDS == 12, "one line below for each kind");
RV_SEARCH_REQUESTS_OF(0)
RV_SEARCH_REQUESTS_OF(1)
RV_SEARCH_REQUESTS_OF(2)
RV_SEARCH_REQUESTS_OF(3)
RV_SEARCH_REQUESTS_OF(4)
RV_SEARCH_REQUESTS_OF(5)
RV_SEARCH_REQUESTS_OF(6)
RV_SEARCH_REQUESTS_OF(7)
RV_SEARCH_REQUESTS_OF(8)
RV_SEARCH_REQUESTS_OF(9)
RV_SEARCH_REQUESTS_OF(10)
RV_SEARCH_REQUESTS_OF(11)
#undef RV_SEARCH_REQUESTS_OF
#undef RV_SEARCH_REQUEST
