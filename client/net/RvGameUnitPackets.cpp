/*
 * Converts packets about units appearing, changing and leaving into task messages, and converts a
 * few task messages back into outgoing packets. An appearance handler creates its message, checks
 * that the unit data blocks were allocated, fills them directly from the packet and passes the
 * message to Post. The small readers at the top cover runs of fields that several packets share.
 * Fields are consumed strictly in sequence, so the order of the read calls is the packet layout:
 * moving, adding or dropping one shifts everything after it. Until Post is called the handler owns
 * the message and must delete it on an early return.
 */
#include "client/net/RvGameUnitPackets.h"

#include "client/app/RvTaskMessageCodes.h"
#include "client/game/records/RvMoveMessages.h"
#include "client/game/records/RvPlayerData.h"
#include "client/game/records/RvUnitMessages.h"
#include "client/app/RvTaskMessages.h"
#include "client/net/RvGameNetwork.h"
#include "client/net/packet/KvPacker.h"
#include "client/net/packet/KvUnPacker.h"
#include "engine/system/NiLog.h"

#include <cstring>
#include <memory>

namespace {

// Unit categories of the status block.
constexpr uint8_t UNIT_KIND_PLAYER = 0;
// The category is not read from the packet. Each appearance handler picks the constant that fits
// its packet and stores it in the status block.
constexpr uint8_t UNIT_KIND_DEVIL = 1;
constexpr uint8_t UNIT_KIND_OBJECT = 2;
constexpr uint8_t UNIT_KIND_FIELD_DEVIL = 3;
constexpr uint8_t UNIT_KIND_FIELD_OBJECT = 4;

// The placement every appearance packet ends with: second zone value, zone id, x, y and,
// after an optional third float, the direction.
void ReadUnitPlacement(KvUnPacker& kPacket, RvUnitPopMessage& kMessage, RvUnitStatus& kStatus, float* pfThird)
{
    // The second zone value precedes the zone id in the packet. Only the zone id is copied to the
    // message as well; the second value is kept in the status block alone.
    kStatus.m_zoneSubId = kPacket.GetInt();
    kStatus.m_zoneId = kPacket.GetInt();
    kMessage.SetZoneId(kStatus.m_zoneId);
    // x and y are read into locals because C++ does not fix the order in which call arguments are
    // evaluated. With several reads inside one SetPlacement call the coordinates could be swapped;
    // a single read there is fine.
    const float fX = kPacket.GetFloat();
    const float fY = kPacket.GetFloat();
    // The extra float lies between y and the direction, so the pointer also selects the layout.
    // Passing nullptr for a packet that has this float would turn it into the direction.
    if (pfThird)
        *pfThird = kPacket.GetFloat();
    kMessage.SetPlacement(fX, fY, kPacket.GetFloat());
}

// Fetches the status block and reads the unit id into it and the message.
RvUnitStatus& StartUnitPop(KvUnPacker& kPacket, RvUnitPopMessage& kMessage, uint8_t ucKind)
{
    // Dereferences the unit data and its status block without a test, so HasUnitBlocks must have
    // succeeded first.
    RvUnitStatus& kStatus = *kMessage.GetUnitData()->m_status;
    kStatus.m_kind = ucKind;
    kStatus.m_unitId = kPacket.GetInt();
    kMessage.SetUnitId(kStatus.m_unitId);
    return kStatus;
}

// A message whose unit data lacks a block of its mask (an allocation failed) is not posted:
// the readers rely on every block of the mask.
template <class Message> bool HasUnitBlocks(const Message& kMessage)
{
    // A template because the message classes differ. A block outside the message's mask is not
    // covered, so code that uses an optional block such as m_serverIds needs its own null test.
    const RvUnitData* pkData = kMessage.GetUnitData();
    return pkData && pkData->HasAllBlocks();
}

// Marks an empty position in a skill list. It is compared with ids read as unsigned values.
constexpr uint32_t EMPTY_SKILL = 0xFFFFFFFFu;
constexpr int SKILL_SLOTS = 8;
// The expert, equipment and (in packet 16) skill-slot runs have no count in the packet, so these
// constants set how many reads are made as well as the array bounds.
constexpr int EXPERT_SLOTS = 38;
constexpr int EQUIPMENT_SLOTS = 15;

// The 24 Shorts of the parameter pairs 0-5, 12-15 and 19-20, first then second value of each.
void ReadParamPairs(KvUnPacker& kPacket, RvUnitStatus& kStatus)
{
    // Twelve pairs give 24 reads. The position in this table, not the pair number, follows the
    // packet: the 13th and 14th Shorts go to m_params[12]. Pairs 6-11 and 16-18 are not sent and
    // keep the values they already had.
    static const int s_aiPairs[] = {0, 1, 2, 3, 4, 5, 12, 13, 14, 15, 19, 20};
    for (int iPair : s_aiPairs) {
        kStatus.m_params[iPair].m_value = kPacket.GetShort();
        kStatus.m_params[iPair].m_secondValue = kPacket.GetShort();
    }
}

// Name (at most 96 bytes kept) and title id.
void ReadNameAndTitle(KvUnPacker& kPacket, RvUnitStatus& kStatus)
{
    kPacket.ReadStringField(kStatus.m_name, RvUnitStatus::NAME_SIZE);
    kStatus.m_titleId = kPacket.GetUInt();
}

// The eight appearance bytes, the look flag and the fifteen equipment slots.
void ReadLooks(KvUnPacker& kPacket, RvUnitAppearance& kLooks)
{
    // The pointer table spells out the packet order, so the members can be rearranged in the
    // structure without affecting the reading. The entries of this table must stay in sequence.
    uint8_t* apucBytes[] = {&kLooks.m_bodyType, &kLooks.m_hairStyle, &kLooks.m_hairColor,    &kLooks.m_eyeStyle,
                            &kLooks.m_eyeColor, &kLooks.m_face,      &kLooks.m_lookBytes[0], &kLooks.m_lookBytes[1]};
    for (uint8_t* pucByte : apucBytes)
        *pucByte = kPacket.GetUChar();
    kLooks.m_lookFlag = kPacket.GetChar() != 0;
    for (int iSlot = 0; iSlot < EQUIPMENT_SLOTS; ++iSlot)
        kLooks.m_equipment[iSlot] = kPacket.GetUInt();
}

// Both maxima come first, then both current values. Packets 17 and 23 send the HP maximum and
// current value next to each other, so they cannot use this reader.
void ReadGauges(KvUnPacker& kPacket, RvUnitStatus& kStatus)
{
    kStatus.m_maxHp = kPacket.GetShort();
    kStatus.m_maxMp = kPacket.GetShort();
    kStatus.m_hp = kPacket.GetShort();
    kStatus.m_mp = kPacket.GetShort();
}

// A skill-list entry: its id, its position in the list and, for learning skills, the progress.
RvSkillEntry SkillEntry(uint32_t uiId, int iPosition, int16_t sProgress = 0)
{
    // The lists are stored under the skill id, so the position saved here is what preserves the
    // order in which the server sent them.
    RvSkillEntry kEntry;
    kEntry.m_skillId = uiId;
    kEntry.m_slotIndex = iPosition;
    kEntry.m_learningProgress = sProgress;
    return kEntry;
}

// The block 0x20 slot and object id that open the own partner and devil-list records.
void ReadPartnerHead(KvUnPacker& kPacket, RvUnitPartnerInfo& kPartner)
{
    kPartner.m_slot = kPacket.GetChar();
    kPartner.m_objectId = kPacket.GetLongLong();
}

// The UShort and UChar of block 0x20 and the devil block's UShort that close them.
void ReadPartnerTail(KvUnPacker& kPacket, RvUnitData& kData)
{
    // Writes into two different blocks, so both the partner and the devil block must exist before
    // the call.
    kData.m_partnerInfo->m_commandFlags = kPacket.GetUShort();
    kData.m_partnerInfo->m_listByte = kPacket.GetUChar();
    kData.m_devilInfo->m_bond = kPacket.GetUShort();
}

// Both ids are read even when there is nowhere to store them, which keeps the following fields
// aligned. Passing nullptr is therefore the way to skip them, as packet 22 does.
void ReadServerIds(KvUnPacker& kPacket, RvUnitServerIds* pkIds)
{
    const int64_t llFirst = kPacket.GetLongLong();
    const int64_t llSecond = kPacket.GetLongLong();
    if (pkIds) {
        pkIds->m_serverIdA = llFirst;
        pkIds->m_serverIdB = llSecond;
    }
}

} // namespace

void RvReadStatusEffects(KvUnPacker& kPacket, RvUnitStatus& kStatus)
{
    // EFFECT_BYTES is the size of one entry, given so that the count can be judged against the
    // data in the packet.
    const int iCount = kPacket.ReadCount(KvTypeUInt, RvGameHandler17::EFFECT_BYTES);
    for (int i = 0; i < iCount; ++i) {
        RvStatusEffectEntry kEntry;
        // The short-circuit keeps the reads in packet order: id, duration, level. The first failed
        // read ends the list; complete entries stored before it are kept and the partial one is
        // dropped.
        if (!kPacket.ReadUInt(kEntry.m_effectId) || !kPacket.ReadInt(kEntry.m_duration) ||
            !kPacket.ReadUChar(kEntry.m_level))
            break;
        // Stored under the effect id, so if an id occurs twice the later entry replaces the
        // earlier one.
        kStatus.m_statusEffects[kEntry.m_effectId] = kEntry;
    }
}

// Builds message 226 for a field devil. Only HP is sent, so the MP values are left untouched. The
// status effects follow the placement here, whereas packets 15, 16, 22 and 23 send them before it.
void RvGameHandler17::Read(int, KvUnPacker& kPacket)
{
    RvTaskMessage226* pkMessage = new RvTaskMessage226();
    if (!HasUnitBlocks(*pkMessage)) {
        delete pkMessage;
        return;
    }
    RvUnitData& kData = *pkMessage->GetUnitData();
    RvUnitStatus& kStatus = StartUnitPop(kPacket, *pkMessage, UNIT_KIND_FIELD_DEVIL);
    kData.m_npcInfo->m_npcType = 0;
    kData.m_devilInfo->m_devilId = kPacket.GetInt();
    kStatus.m_maxHp = kPacket.GetShort();
    kStatus.m_hp = kPacket.GetShort();
    kStatus.m_level = kPacket.GetChar();
    ReadUnitPlacement(kPacket, *pkMessage, kStatus, nullptr);
    RvReadStatusEffects(kPacket, kStatus);
    Post(pkMessage);
}

// Posts the same message class as packet 19, but with a fixed kind of 5. That kind is written both
// to the unit data and to the message, and the two must agree.
void RvGameHandler18::Read(int, KvUnPacker& kPacket)
{
    constexpr int8_t DEVIL_BODY = 5;
    RvTaskMessage227* pkMessage = new RvTaskMessage227();
    if (!HasUnitBlocks(*pkMessage)) {
        delete pkMessage;
        return;
    }
    RvUnitData& kData = *pkMessage->GetUnitData();
    RvUnitStatus& kStatus = StartUnitPop(kPacket, *pkMessage, UNIT_KIND_OBJECT);
    pkMessage->SetValueA(kPacket.GetInt());
    kData.m_devilInfo->m_devilId = kPacket.GetInt();
    kData.m_npcInfo->m_npcType = DEVIL_BODY;
    pkMessage->SetKind(DEVIL_BODY);
    ReadUnitPlacement(kPacket, *pkMessage, kStatus, nullptr);
    Post(pkMessage);
}

// Shares message 227 with packet 18, and differs in taking the kind from a class byte and in
// sending a third float with the placement. Kinds 6 to 9 distinguish these objects from the kind 5
// of packet 18.
void RvGameHandler19::Read(int, KvUnPacker& kPacket)
{
    RvTaskMessage227* pkMessage = new RvTaskMessage227();
    if (!HasUnitBlocks(*pkMessage)) {
        delete pkMessage;
        return;
    }
    RvUnitData& kData = *pkMessage->GetUnitData();
    RvUnitStatus& kStatus = StartUnitPop(kPacket, *pkMessage, UNIT_KIND_OBJECT);
    pkMessage->SetValueA(kPacket.GetInt());
    // Classes 0, 1 and 2 are kinds 6, 7 and 8; every other class is kind 9.
    const int8_t cClass = kPacket.GetChar();
    // The byte is signed, so the lower bound matters: class 2 gives 8 and class 3 gives 9, and
    // without the test -1 would give 5, the kind packet 18 uses.
    const int8_t cKind = cClass >= 0 && cClass <= 2 ? static_cast<int8_t>(6 + cClass) : int8_t{9};
    kData.m_npcInfo->m_npcType = static_cast<uint8_t>(cKind);
    pkMessage->SetKind(cKind);
    float fThird = 0.0f;
    ReadUnitPlacement(kPacket, *pkMessage, kStatus, &fThird);
    pkMessage->SetThird(fThird);
    Post(pkMessage);
}

void RvGameHandler20::Read(int, KvUnPacker& kPacket)
{
    RvTaskMessage228* pkMessage = new RvTaskMessage228();
    if (!HasUnitBlocks(*pkMessage)) {
        delete pkMessage;
        return;
    }
    RvUnitStatus& kStatus = StartUnitPop(kPacket, *pkMessage, UNIT_KIND_OBJECT);
    // The unsigned value is carried in a signed field with its bits unchanged, so 0xFFFFFFFF shows
    // up as -1. A reader that needs the full range must cast it back.
    pkMessage->SetValueA(static_cast<int32_t>(kPacket.GetUInt()));
    ReadUnitPlacement(kPacket, *pkMessage, kStatus, nullptr);
    Post(pkMessage);
}

// Follows packet 20 except for the field-object category and one extra byte, which has to be read
// before the placement.
void RvGameHandler21::Read(int, KvUnPacker& kPacket)
{
    RvTaskMessage229* pkMessage = new RvTaskMessage229();
    if (!HasUnitBlocks(*pkMessage)) {
        delete pkMessage;
        return;
    }
    RvUnitStatus& kStatus = StartUnitPop(kPacket, *pkMessage, UNIT_KIND_FIELD_OBJECT);
    pkMessage->SetValueA(static_cast<int32_t>(kPacket.GetUInt()));
    pkMessage->SetByteB(static_cast<int8_t>(kPacket.GetUChar()));
    ReadUnitPlacement(kPacket, *pkMessage, kStatus, nullptr);
    Post(pkMessage);
}

void RvGameHandler24::Read(int, KvUnPacker& kPacket)
{
    Post(new RvTaskMessage(RV_TMES_UNIT_REMOVED, kPacket.GetInt()));
}

// Has the same body as packet 24; only the message code tells receivers which form arrived.
void RvGameHandler26::Read(int, KvUnPacker& kPacket)
{
    Post(new RvTaskMessage(RV_TMES_UNIT_REMOVED_SECOND_FORM, kPacket.GetInt()));
}

void RvGameHandler27::Read(int, KvUnPacker& kPacket)
{
    // The first id is read in its own statement because two GetInt calls among the constructor's
    // arguments could run in either order and swap the values.
    const int32_t iUnitId = kPacket.GetInt();
    Post(new RvTaskMessage(RV_TMES_UNIT_DEPOP, iUnitId, kPacket.GetInt()));
}

// Same layout as packet 27, posted under a different code.
void RvGameHandler97::Read(int, KvUnPacker& kPacket)
{
    const int32_t iUnitId = kPacket.GetInt();
    Post(new RvTaskMessage(RV_TMES_UNIT_REMOVED_WITH_VALUE, iUnitId, kPacket.GetInt()));
}

void RvGameHandler89::Read(int, KvUnPacker& kPacket)
{
    const int32_t iUnitId = kPacket.GetInt();
    const float fX = kPacket.GetFloat();
    const float fY = kPacket.GetFloat();
    Post(new RvTaskMessage97(iUnitId, fX, fY, kPacket.GetFloat()));
}

void RvGameHandler23::Read(int, KvUnPacker& kPacket)
{
    RvTaskMessage225* pkMessage = new RvTaskMessage225();
    RvUnitData& kData = *pkMessage->GetUnitData();
    // The server id block is tested separately because this handler writes to it directly, while
    // packets 15 and 16 go through ReadServerIds, which accepts a null block.
    if (!HasUnitBlocks(*pkMessage) || !kData.m_serverIds) {
        delete pkMessage;
        return;
    }
    RvUnitStatus& kStatus = StartUnitPop(kPacket, *pkMessage, UNIT_KIND_DEVIL);
    kData.m_devilInfo->m_devilId = kPacket.GetInt();
    kData.m_devilInfo->m_ownerId = kPacket.GetInt();
    // The owner is kept in the devil block and repeated on the message, so both copies have to be
    // set together.
    pkMessage->SetOwnerUnitId(kData.m_devilInfo->m_ownerId);
    kStatus.m_maxHp = kPacket.GetShort();
    kStatus.m_hp = kPacket.GetShort();
    kStatus.m_level = kPacket.GetChar();
    RvReadStatusEffects(kPacket, kStatus);
    kData.m_serverIds->m_serverIdA = kPacket.GetLongLong();
    kData.m_serverIds->m_serverIdB = kPacket.GetLongLong();
    ReadUnitPlacement(kPacket, *pkMessage, kStatus, nullptr);
    kStatus.m_headInfoFlag = kPacket.GetChar() != 0;
    kStatus.m_maxMp = kPacket.GetShort();
    kStatus.m_mp = kPacket.GetShort();
    kData.m_devilInfo->m_bond = kPacket.GetUShort();
    Post(pkMessage);
}

// Fills the player block with skills, expert records and the map point, none of which packet 22
// carries. Name, looks, gauges, effects and placement use the same readers as packet 22, so a
// change to one of those affects both.
void RvGameHandler15::Read(int, KvUnPacker& kPacket)
{
    RvTaskMessage222* pkMessage = new RvTaskMessage222();
    if (!HasUnitBlocks(*pkMessage)) {
        delete pkMessage;
        return;
    }
    RvUnitData& kData = *pkMessage->GetUnitData();
    RvPlayerData& kPlayer = *kData.m_playerData;
    RvUnitStatus& kStatus = StartUnitPop(kPacket, *pkMessage, UNIT_KIND_PLAYER);
    ReadNameAndTitle(kPacket, kStatus);
    kStatus.m_gender = kPacket.GetUChar();
    ReadLooks(kPacket, *kData.m_appearance);
    ReadGauges(kPacket, kStatus);
    kStatus.m_exp = kPacket.GetInt();
    kPlayer.m_freePoints = kPacket.GetInt();
    kStatus.m_level = kPacket.GetChar();
    kStatus.m_alignment = kPacket.GetShort();
    ReadParamPairs(kPacket, kStatus);
    kStatus.m_paramExtraA = kPacket.GetShort();
    kStatus.m_paramExtraB = kPacket.GetShort();
    RvReadStatusEffects(kPacket, kStatus);
    const int iSkills = kPacket.ReadCount(KvTypeUInt, ID_BYTES);
    for (int i = 0; i < iSkills; ++i) {
        uint32_t uiId = 0;
        if (!kPacket.ReadUInt(uiId))
            break;
        // The list index becomes the slot index. A repeated id overwrites its entry and keeps the
        // last position.
        kPlayer.m_skills[uiId] = SkillEntry(uiId, i);
    }
    for (int iSlot = 0; iSlot < EXPERT_SLOTS; ++iSlot) {
        RvExpertRecord& kExpert = kPlayer.m_experts[iSlot];
        // The class id is not sent; it is the record's position in the fixed run of 38.
        kExpert.m_classId = iSlot;
        kExpert.m_points = kPacket.GetInt();
        kExpert.m_highestRank = kPacket.GetChar();
        kExpert.m_flag = kPacket.GetChar() != 0 ? 1 : 0;
    }
    // One byte is read per array element, so the length of m_popFlags is part of the packet
    // layout: resizing the array would shift the partner id and everything behind it.
    for (bool& bFlag : kPlayer.m_popFlags)
        bFlag = kPacket.GetChar() != 0;
    kPlayer.m_partnerObjectId = kPacket.GetLongLong();
    pkMessage->SetPartnerObjectId(kPlayer.m_partnerObjectId);
    ReadServerIds(kPacket, kData.m_serverIds);
    ReadUnitPlacement(kPacket, *pkMessage, kStatus, nullptr);
    kStatus.m_headInfoFlag = kPacket.GetChar() != 0;
    // This zone belongs to the saved map point and is separate from the unit's own zone, which the
    // placement has already set.
    kPlayer.m_mapPointZoneId = kPacket.GetInt();
    kPlayer.m_mapPoint[0] = kPacket.GetFloat();
    kPlayer.m_mapPoint[1] = kPacket.GetFloat();
    kData.m_appearance->m_privilege = kPacket.GetChar();
    kPlayer.m_bonus = kPacket.GetChar();
    NiLogMessage(14, "Player[%s] 特典[%d]\n", kStatus.m_name, kPlayer.m_bonus);
    Post(pkMessage);
}

// Posts a shorter player record than packet 15: no experience, parameters or skills, but a partner
// unit id, clan name and emblem.
void RvGameHandler22::Read(int, KvUnPacker& kPacket)
{
    RvTaskMessage223* pkMessage = new RvTaskMessage223();
    if (!HasUnitBlocks(*pkMessage)) {
        delete pkMessage;
        return;
    }
    RvUnitData& kData = *pkMessage->GetUnitData();
    RvUnitStatus& kStatus = StartUnitPop(kPacket, *pkMessage, UNIT_KIND_PLAYER);
    ReadNameAndTitle(kPacket, kStatus);
    kStatus.m_partnerUnitId = kPacket.GetInt();
    pkMessage->SetPartnerUnitId(kStatus.m_partnerUnitId);
    kStatus.m_gender = kPacket.GetUChar();
    ReadLooks(kPacket, *kData.m_appearance);
    ReadGauges(kPacket, kStatus);
    kStatus.m_level = kPacket.GetChar();
    kStatus.m_alignment = kPacket.GetShort();
    RvReadStatusEffects(kPacket, kStatus);
    // The two server ids are present in the packet but not kept here; they must still be consumed
    // to reach the placement.
    ReadServerIds(kPacket, nullptr);
    ReadUnitPlacement(kPacket, *pkMessage, kStatus, nullptr);
    kStatus.m_headInfoFlag = kPacket.GetChar() != 0;
    kData.m_appearance->m_privilege = kPacket.GetChar();
    char acText[EXTRA_TEXT_SIZE];
    kPacket.ReadStringField(acText, EXTRA_TEXT_SIZE);
    kStatus.m_clanName = acText;
    kStatus.m_markFlags = static_cast<uint8_t>(kPacket.GetChar());
    // This byte is read and discarded. Without the call the emblem level would take its value and
    // the emblem parts would be off by one.
    kPacket.GetChar();
    kStatus.m_emblemLevel = kPacket.GetChar();
    // The emblem's parts come interleaved: X1, X5, X2, X3, X4, X6, X7, X8.
    uint8_t* apucParts[] = {&kStatus.m_emblemPart1[0], &kStatus.m_emblemPart2[0], &kStatus.m_emblemPart1[1],
                            &kStatus.m_emblemPart1[2], &kStatus.m_emblemPart1[3], &kStatus.m_emblemPart2[1],
                            &kStatus.m_emblemPart2[2], &kStatus.m_emblemPart2[3]};
    // The table above gives the destination of each byte in turn, so the second byte goes to
    // m_emblemPart2[0] and the third to m_emblemPart1[1].
    for (uint8_t* pucPart : apucParts)
        *pucPart = kPacket.GetUChar();
    Post(pkMessage);
}

// Describes a devil with its partner data and three skill lists: a fixed run of eight slots, then
// counted reserve and learning lists. The partner head follows the unit id, but the tail comes
// last, after the placement and the head-info flag.
void RvGameHandler16::Read(int, KvUnPacker& kPacket)
{
    RvTaskMessage224* pkMessage = new RvTaskMessage224();
    if (!HasUnitBlocks(*pkMessage)) {
        delete pkMessage;
        return;
    }
    RvUnitData& kData = *pkMessage->GetUnitData();
    RvUnitDevilInfo& kDevil = *kData.m_devilInfo;
    RvUnitStatus& kStatus = StartUnitPop(kPacket, *pkMessage, UNIT_KIND_DEVIL);
    ReadPartnerHead(kPacket, *kData.m_partnerInfo);
    kDevil.m_devilId = kPacket.GetInt();
    ReadGauges(kPacket, kStatus);
    kStatus.m_exp = kPacket.GetInt();
    kStatus.m_level = kPacket.GetChar();
    kStatus.m_alignment = kPacket.GetShort();
    ReadParamPairs(kPacket, kStatus);
    RvReadStatusEffects(kPacket, kStatus);
    for (int iSlot = 0; iSlot < SKILL_SLOTS; ++iSlot) {
        const uint32_t uiId = kPacket.GetUInt();
        // An empty slot still uses up its index, so later skills do not move forward: with slot 2
        // empty, the next id is still stored in slot 3.
        if (uiId == EMPTY_SKILL)
            continue;
        kDevil.m_skillSlots[iSlot] = uiId;
        kDevil.m_activeSkills[uiId] = SkillEntry(uiId, iSlot);
    }
    const int iReserve = kPacket.ReadCount(KvTypeUInt, ID_BYTES);
    for (int i = 0; i < iReserve; ++i) {
        uint32_t uiId = 0;
        if (!kPacket.ReadUInt(uiId))
            break;
        kDevil.m_reserveSkills[uiId] = SkillEntry(uiId, i);
    }
    const int iLearning = kPacket.ReadCount(KvTypeUInt, LEARNING_BYTES);
    for (int i = 0; i < iLearning; ++i) {
        uint32_t uiId = 0;
        uint32_t uiProgress = 0;
        // Both values must arrive before the entry is stored, so a list that is cut off never
        // leaves a skill without its progress.
        if (!kPacket.ReadUInt(uiId) || !kPacket.ReadUInt(uiProgress))
            break;
        // Progress is sent as a UInt here but held in 16 bits, so only the low half survives.
        // Packet 95 sends the same value as a Short.
        kDevil.m_learningSkills[uiId] = SkillEntry(uiId, i, static_cast<int16_t>(uiProgress));
    }
    ReadServerIds(kPacket, kData.m_serverIds);
    ReadUnitPlacement(kPacket, *pkMessage, kStatus, nullptr);
    kStatus.m_headInfoFlag = kPacket.GetChar() != 0;
    ReadPartnerTail(kPacket, kData);
    Post(pkMessage);
}

void RvGameHandler93::Read(int, KvUnPacker& kPacket)
{
    constexpr uint8_t MAX_CAPACITY = 10;
    RvTaskMessage230* pkMessage = new RvTaskMessage230();
    // Owns the message until the end because the loop can return early; pkMessage is only a
    // shorthand for the same object.
    std::unique_ptr<RvTaskMessage230> spHold(pkMessage);
    pkMessage->SetListKind(kPacket.GetChar());
    pkMessage->SetResult(kPacket.GetInt());
    // With a negative result nothing more is read, but the message is still posted, carrying just
    // the list kind and the result so that receivers learn of the failure.
    if (pkMessage->GetResult() >= 0) {
        pkMessage->SetBankSeconds(kPacket.GetInt());
        const int iCount = kPacket.ReadCount(KvTypeInt, ENTRY_BYTES);
        for (int i = 0; i < iCount; ++i) {
            RvUnitDataPtr spData = new RvUnitData(RV_MASK_DEVIL_LIST);
            // A missing block abandons the whole list, not just this entry: the return destroys
            // the message through spHold and nothing is posted.
            if (!spData->HasAllBlocks())
                return;
            RvUnitStatus& kStatus = *spData->m_status;
            kStatus.m_kind = UNIT_KIND_DEVIL;
            ReadPartnerHead(kPacket, *spData->m_partnerInfo);
            spData->m_devilInfo->m_devilId = static_cast<int32_t>(kPacket.GetUInt());
            ReadGauges(kPacket, kStatus);
            kStatus.m_level = kPacket.GetChar();
            // Effects are sent here as bare ids, so RvReadStatusEffects would misread them.
            // Duration and level keep the entry's initial values.
            const int iEffects = kPacket.ReadCount(KvTypeInt, ID_BYTES);
            for (int j = 0; j < iEffects; ++j) {
                RvStatusEffectEntry kEffect;
                if (!kPacket.ReadUInt(kEffect.m_effectId))
                    break;
                kStatus.m_statusEffects[kEffect.m_effectId] = kEffect;
            }
            // The devil is placed by the slot from its own record, not by the loop index, so the
            // server may send entries in any order or leave gaps.
            pkMessage->SetDevil(spData->m_partnerInfo->m_slot, spData);
        }
        const uint8_t ucCapacity = kPacket.GetUChar();
        // A capacity outside DEFAULT_CAPACITY to 10 is ignored and the message keeps the one it
        // had: 10 is accepted, 11 is not.
        if (ucCapacity >= RvTaskMessage230::DEFAULT_CAPACITY && ucCapacity <= MAX_CAPACITY)
            pkMessage->SetCapacity(ucCapacity);
    }
    // release gives up ownership before Post takes the pointer, so the message is not deleted
    // twice.
    Post(spHold.release());
}

// Carries the details of one devil from a list. There is no unit id, placement or server id pair,
// so the kind is set directly instead of through StartUnitPop.
void RvGameHandler95::Read(int, KvUnPacker& kPacket)
{
    RvTaskMessage231* pkMessage = new RvTaskMessage231();
    if (!HasUnitBlocks(*pkMessage)) {
        delete pkMessage;
        return;
    }
    RvUnitData& kData = *pkMessage->GetUnitData();
    RvUnitDevilInfo& kDevil = *kData.m_devilInfo;
    RvUnitStatus& kStatus = *kData.m_status;
    kStatus.m_kind = UNIT_KIND_DEVIL;
    pkMessage->SetListKind(kPacket.GetChar());
    ReadPartnerHead(kPacket, *kData.m_partnerInfo);
    kDevil.m_devilId = static_cast<int32_t>(kPacket.GetUInt());
    ReadGauges(kPacket, kStatus);
    kStatus.m_exp = kPacket.GetInt();
    kStatus.m_level = kPacket.GetChar();
    ReadParamPairs(kPacket, kStatus);
    // The block has eight skill slots: later positions are read and dropped.
    const int iSlots = kPacket.ReadCount(KvTypeInt, ID_BYTES);
    for (int i = 0; i < iSlots; ++i) {
        uint32_t uiId = 0;
        if (!kPacket.ReadUInt(uiId))
            break;
        // Besides skipping empty positions, this test protects the eight-element array. Using
        // continue rather than break lets the loop consume surplus ids, so the reserve count is
        // read from the right place.
        if (uiId == EMPTY_SKILL || i >= SKILL_SLOTS)
            continue;
        kDevil.m_skillSlots[i] = uiId;
        kDevil.m_activeSkills[uiId] = SkillEntry(uiId, i);
    }
    const int iReserve = kPacket.ReadCount(KvTypeInt, ID_BYTES);
    for (int i = 0; i < iReserve; ++i) {
        uint32_t uiId = 0;
        if (!kPacket.ReadUInt(uiId))
            break;
        if (uiId != EMPTY_SKILL)
            kDevil.m_reserveSkills[uiId] = SkillEntry(uiId, i);
    }
    // The minimum is one id, not an id plus progress, because an empty entry consists of the id
    // alone. A larger minimum could make a valid list with many empty entries appear too long.
    const int iLearning = kPacket.ReadCount(KvTypeInt, ID_BYTES);
    for (int i = 0; i < iLearning; ++i) {
        // An empty entry comes without its progress Short.
        uint32_t uiId = 0;
        if (!kPacket.ReadUInt(uiId))
            break;
        if (uiId == EMPTY_SKILL)
            continue;
        int16_t sProgress = 0;
        // A failed progress read ends the list without storing the skill. The position passed on
        // below counts empty entries too.
        if (!kPacket.ReadShort(sProgress))
            break;
        kDevil.m_learningSkills[uiId] = SkillEntry(uiId, i, sProgress);
    }
    ReadPartnerTail(kPacket, kData);
    Post(pkMessage);
}

void RvGameHandler96::Read(int, KvUnPacker& kPacket)
{
    // The object id in two halves: param 1 the low, param 2 the high 32 bits.
    const uint64_t ullId = static_cast<uint64_t>(kPacket.GetLongLong());
    // For an id of 0x0000000500000007, param 1 is 7 and param 2 is 5. A receiver joining them must
    // cast the low half to uint32_t first, or a set top bit would spread into the high half.
    Post(new RvTaskMessage(RV_TMES_PARTNER_SUMMON, static_cast<int32_t>(static_cast<uint32_t>(ullId)),
                           static_cast<int32_t>(static_cast<uint32_t>(ullId >> 32))));
}

// Sends packet 25 with the message's first parameter as its only field.
int RvSendPlayerPop(RvGameNetwork& kNetwork, const RvTaskMessage& kMessage)
{
    KvPacker kPacker;
    kPacker.Init(25, "");
    kPacker.AddInt(kMessage.GetParam1(), "");
    return kNetwork.Send(kPacker);
}

int RvSendPartnerPop(RvGameNetwork& kNetwork, const RvTaskMessage& kMessage)
{
    // The cast gives null if the message is not of the expected class. The function then returns
    // RV_REQUEST_NOT_SENT before any packet is built.
    const RvTaskMessage179* pkPop = dynamic_cast<const RvTaskMessage179*>(&kMessage);
    if (!pkPop)
        return RV_REQUEST_NOT_SENT;
    KvPacker kPacker;
    kPacker.Init(88, "");
    kPacker.AddInt(pkPop->GetUnitId(), "");
    kPacker.AddFloat(pkPop->GetX(), "");
    kPacker.AddFloat(pkPop->GetY(), "");
    kPacker.AddFloat(pkPop->GetAngle(), "");
    return kNetwork.Send(kPacker);
}

// Only the low eight bits of the first parameter are sent, so a list kind must fit in a signed
// byte.
int RvSendDevilListRequest(RvGameNetwork& kNetwork, const RvTaskMessage& kMessage)
{
    KvPacker kPacker;
    kPacker.Init(92, "");
    kPacker.AddChar(static_cast<int8_t>(kMessage.GetParam1()), "");
    return kNetwork.Send(kPacker);
}

int RvSendDevilRequest(RvGameNetwork& kNetwork, const RvTaskMessage& kMessage)
{
    const RvTaskMessage183* pkRequest = dynamic_cast<const RvTaskMessage183*>(&kMessage);
    if (!pkRequest)
        return RV_REQUEST_NOT_SENT;
    KvPacker kPacker;
    kPacker.Init(94, "");
    // List kind, slot and the 64-bit object id are added in packet order. The object id does not
    // fit in a 32-bit parameter, so this request needs its own message class and the type check
    // above.
    kPacker.AddChar(pkRequest->GetListKind(), "");
    kPacker.AddChar(pkRequest->GetSlot(), "");
    kPacker.AddLongLong(pkRequest->GetObjectId(), "");
    return kNetwork.Send(kPacker);
}
