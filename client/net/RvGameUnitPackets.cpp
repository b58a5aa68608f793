#include "client/net/RvGameUnitPackets.h"

#include "client/game/records/RvUnitMessages.h"
#include "client/net/packet/KvUnPacker.h"

namespace {

// Unit categories of the status block.
constexpr uint8_t UNIT_KIND_DEVIL = 1;
constexpr uint8_t UNIT_KIND_OBJECT = 2;
constexpr uint8_t UNIT_KIND_FIELD_DEVIL = 3;
constexpr uint8_t UNIT_KIND_FIELD_OBJECT = 4;

// The placement every appearance packet ends with: second zone value, zone id, x, y and,
// after an optional third float, the direction.
void ReadUnitPlacement(KvUnPacker& kPacket, RvUnitPopMessage& kMessage, RvUnitStatus& kStatus, float* pfThird)
{
    kStatus.m_zoneSubId = kPacket.GetInt();
    kStatus.m_zoneId = kPacket.GetInt();
    kMessage.SetZoneId(kStatus.m_zoneId);
    const float fX = kPacket.GetFloat();
    const float fY = kPacket.GetFloat();
    if (pfThird)
        *pfThird = kPacket.GetFloat();
    kMessage.SetPlacement(fX, fY, kPacket.GetFloat());
}

// Fetches the status block and reads the unit id into it and the message.
RvUnitStatus& StartUnitPop(KvUnPacker& kPacket, RvUnitPopMessage& kMessage, uint8_t ucKind)
{
    RvUnitStatus& kStatus = *kMessage.GetUnitData()->m_status;
    kStatus.m_kind = ucKind;
    kStatus.m_unitId = kPacket.GetInt();
    kMessage.SetUnitId(kStatus.m_unitId);
    return kStatus;
}

// A message whose status block could not be allocated is not posted: no unit can come of it.
template <class Message> bool HasUnitBlocks(const Message& kMessage)
{
    const RvUnitData* pkData = kMessage.GetUnitData();
    return pkData && pkData->m_status && (!(pkData->m_mask & RV_UNIT_DEVIL_INFO) || pkData->m_devilInfo) &&
           (!(pkData->m_mask & RV_UNIT_NPC_INFO) || pkData->m_npcInfo);
}

} // namespace

void RvReadStatusEffects(KvUnPacker& kPacket, RvUnitStatus& kStatus)
{
    const int iCount = kPacket.ReadCount(KvTypeUInt, RvGameHandler17::EFFECT_BYTES);
    for (int i = 0; i < iCount; ++i) {
        RvStatusEffectEntry kEntry;
        if (!kPacket.ReadUInt(kEntry.m_effectId) || !kPacket.ReadInt(kEntry.m_duration) ||
            !kPacket.ReadUChar(kEntry.m_level))
            break;
        kStatus.m_statusEffects[kEntry.m_effectId] = kEntry;
    }
}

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
    pkMessage->SetValueA(static_cast<int32_t>(kPacket.GetUInt()));
    ReadUnitPlacement(kPacket, *pkMessage, kStatus, nullptr);
    Post(pkMessage);
}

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
    Post(new RvTaskMessage(232, kPacket.GetInt()));
}

void RvGameHandler26::Read(int, KvUnPacker& kPacket)
{
    Post(new RvTaskMessage(233, kPacket.GetInt()));
}

void RvGameHandler27::Read(int, KvUnPacker& kPacket)
{
    const int32_t iUnitId = kPacket.GetInt();
    Post(new RvTaskMessage(234, iUnitId, kPacket.GetInt()));
}

void RvGameHandler97::Read(int, KvUnPacker& kPacket)
{
    const int32_t iUnitId = kPacket.GetInt();
    Post(new RvTaskMessage(236, iUnitId, kPacket.GetInt()));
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
    if (!HasUnitBlocks(*pkMessage) || !kData.m_serverIds) {
        delete pkMessage;
        return;
    }
    RvUnitStatus& kStatus = StartUnitPop(kPacket, *pkMessage, UNIT_KIND_DEVIL);
    kData.m_devilInfo->m_devilId = kPacket.GetInt();
    kData.m_devilInfo->m_ownerId = kPacket.GetInt();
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
