#pragma once
// Everything the client knows about a unit besides its place in the field: a counted header
// that holds up to nine counted blocks, each created only when its bit is set in the kind
// mask given to the constructor. A receive handler builds one, fills it and hands it on in a
// task message; units, list maps and tasks share it through handles.

#include "client/data/RvCharacterTables.h"
#include "client/game/records/RvItemRecord.h"
#include "client/game/records/RvSkillRecords.h"
#include "engine/system/NiRefHandle.h"
#include "engine/system/NiRefObject.h"

#include <cstdint>
#include <list>
#include <map>
#include <string>
#include <vector>

// Kind-mask bits and the block each creates.
enum RvUnitDataBit : uint32_t
{
    RV_UNIT_STATUS = 0x1,
    RV_UNIT_SERVER_IDS = 0x2,
    RV_UNIT_APPEARANCE = 0x4,
    RV_UNIT_PLAYER_DATA = 0x8,
    RV_UNIT_DEVIL_INFO = 0x10,
    RV_UNIT_PARTNER_INFO = 0x20,
    RV_UNIT_NPC_INFO = 0x40,
    RV_UNIT_PICK_CONTENTS = 0x80,
    RV_UNIT_UI_STATE = 0x100,
};

// The masks the producers use.
enum RvUnitDataMask : uint32_t
{
    RV_MASK_OWN_PLAYER = 0x10F,
    RV_MASK_OTHER_PLAYER = 0x05,
    RV_MASK_OWN_PARTNER = 0x33,
    RV_MASK_OTHER_DEVIL = 0x13,
    RV_MASK_FIELD_DEVIL = 0x51,
    RV_MASK_NPC = 0x45,
    RV_MASK_FIELD_OBJECT = 0xC1,
    RV_MASK_DEVIL_LIST = 0x31,
    RV_MASK_BARE_DEVIL = 0x11,
    RV_MASK_BARE_PLAYER = 0x05,
};

// One current status effect of a unit.
struct RvStatusEffectEntry
{
    uint32_t m_effectId = 0;
    uint8_t m_level = 0;
    // As sent: an absolute calendar end (time kinds 1 and 4) or a length in ms; < 1 = no end.
    int32_t m_duration = 0;
    // Server-clock seconds at which the effect ends; -1.0 = no end.
    float m_endTime = -1.0f;
    const RvStatusDataRecord* m_statusData = nullptr;
    const RvCStatusDataRecord* m_statusPresentation = nullptr;
};

struct RvUnitParamPair
{
    int16_t m_value = 0;
    int16_t m_secondValue = 0;
};

// Bit 0x1: what every unit has.
class RvUnitStatus : public NiRefObject
{
public:
    static constexpr int NAME_SIZE = 97;
    static constexpr int TITLE_SIZE = 300;
    static constexpr int PARAM_COUNT = 117;
    static constexpr uint32_t FORM_CHANGE_EFFECT = 801;

    RvUnitStatus();
    ~RvUnitStatus() override;

    bool HasStatusEffect801() const;

    // An effect's end time in server-clock seconds (fNow: the server clock now), or -1.0 for a
    // duration below 1. Time kinds 1 and 4 send an absolute end on the calendar clock
    // (llCalendarNow: its seconds now); every other kind sends a length in milliseconds, of which
    // whole seconds count.
    static float StatusEffectEndTime(int32_t iDuration, uint8_t ucTimeKind, float fNow, int64_t llCalendarNow);
    // Counts (iStep 1) or uncounts (-1) an effect with these StatusData flag bits and CStatusData
    // pose byte: the visual count for the pose, one bit counter per flag bit 0x1-0x10.
    void CountStatusEffect(uint8_t ucFlags, bool bPose, int iStep);

    char m_name[NAME_SIZE] = {};
    uint32_t m_titleId = 0;
    char m_titleText[TITLE_SIZE] = {};
    uint8_t m_kind = 0;
    uint8_t m_gender = 0;
    uint32_t m_bodyRadius = 0;
    int16_t m_alignment = 0;
    int16_t m_alignment2 = 0;
    int16_t m_paramExtraA = 0;
    int16_t m_paramExtraB = 0;
    int32_t m_unitId = 0;
    int32_t m_zoneId = 0;
    int32_t m_zoneSubId = 0;
    int8_t m_level = 1;
    int16_t m_maxHp = 0;
    int16_t m_hp = 0;
    int16_t m_maxMp = 0;
    int16_t m_mp = 0;
    int32_t m_exp = 0;
    int32_t m_nextExp = 0;
    RvUnitParamPair m_params[PARAM_COUNT];
    int16_t m_devilValue = 0;
    uint8_t m_devilByteA = 0;
    uint8_t m_devilByteB = 0;
    // The action state: 0 free; 1 stopped by a knock-back, 4 disabled, 6 down (these three
    // cannot act); 2 stiff; 5 held by an event scene; 8 no skills.
    static constexpr uint8_t STATE_DOWN = 6;
    uint8_t m_state = 0;
    std::map<uint32_t, RvStatusEffectEntry> m_statusEffects;
    int32_t m_effectCountVisual = 0;
    int32_t m_effectCountBit1 = 0;
    int32_t m_effectCountBit2 = 0;
    int32_t m_effectCountBit4 = 0;
    int32_t m_effectCountBit8 = 0;
    int32_t m_effectCountBit16 = 0;
    // The skill phase: 0 idle, 1 casting, 2 cast finished (stance motions), 4 executing a skill,
    // 5 stiff after an activation, 7 request sent.
    uint8_t m_actionState = 0;
    int32_t m_skillId = 0;
    int64_t m_actionItemId = -1;
    // The game-clock tick of the last skill's use, and its cast end in server seconds.
    int32_t m_skillStartTime = 0;
    float m_skillCastTime = 0.0f;
    // The skill posture; 2 with skill phase 1 keeps the unit from acting.
    int32_t m_actionSubState = 0;
    // The auto-attack flag: set while the unit's auto-attack runs.
    uint8_t m_busy = 0;
    std::map<int32_t, RvItemRecord> m_items;
    int32_t m_itemCount799 = 0;
    int32_t m_itemCount800 = 0;
    bool m_headInfoFlag = false;
    bool m_resting = false;
    int32_t m_targetId = -1;
    int32_t m_itemsValue = 0;
    bool m_canAct = true;
    int32_t m_partnerUnitId = -1;
    std::string m_clanName;
    int8_t m_emblemLevel = 0;
    uint8_t m_emblemPart1[4] = {0, 0, 0, 0};
    uint8_t m_emblemPart2[4] = {0, 0, 0, 0};
    uint8_t m_markFlags = 0;
    bool m_lootMode = false;
    // The byte that came with the cast end (m_skillCastTime), and the stiff end in server seconds.
    uint8_t m_castEndByte = 0;
    float m_stiffEnd = 0.0f;
};
NI_DECLARE_HANDLE(RvUnitStatus);

// Bit 0x2: the unit's two identifiers on the server.
class RvUnitServerIds : public NiRefObject
{
public:
    int64_t m_serverIdA = 0;
    int64_t m_serverIdB = 0;
};
NI_DECLARE_HANDLE(RvUnitServerIds);

// One piece of equipment shown on the model.
struct RvEquipmentDisplay
{
    int32_t m_slot = 0;
    int32_t m_itemId = 0;
    int32_t m_value = 0;
    uint8_t m_bytes[7] = {};
    // The slot's details (290): two values and five bytes (the first five of m_bytes), asked
    // for by setting the waiting flag and filled when they come (ready).
    int16_t m_detailA = 0;
    int16_t m_detailB = 0;
    uint8_t m_waiting = 0;
    uint8_t m_ready = 0;
};

struct RvSlotValues
{
    int32_t m_valueA = 0;
    int32_t m_valueB = 0;
};

// Bit 0x4: how a player character or an NPC looks.
class RvUnitAppearance : public NiRefObject
{
public:
    RvUnitAppearance();
    ~RvUnitAppearance() override;

    uint8_t m_bodyType = 100;
    uint8_t m_hairStyle = 0;
    uint8_t m_hairColor = 0;
    uint8_t m_eyeStyle = 0;
    uint8_t m_eyeColor = 0;
    uint8_t m_face = 0;
    uint8_t m_lookBytes[2] = {0, 0};
    bool m_lookFlag = true;
    std::map<int32_t, uint32_t> m_equipment;
    std::map<int32_t, int64_t> m_equipmentObjects;
    std::map<int32_t, RvEquipmentDisplay> m_equipmentDisplay;
    float m_floatA = -1.0f;
    float m_floatB = -1.0f;
    // 2 without a weapon.
    int32_t m_weaponClass = 2;
    int32_t m_weaponSubType = 0;
    std::map<int32_t, RvSlotValues> m_slotValues;
    std::map<uint8_t, int16_t> m_timeAttack;
    float m_timeAttackTime = 1.17549435e-38f;
    // 10..19: a staff character.
    int8_t m_privilege = 0;
};
NI_DECLARE_HANDLE(RvUnitAppearance);

// Bit 0x10: a devil's identity, owner and skills.
class RvUnitDevilInfo : public NiRefObject
{
public:
    RvUnitDevilInfo();
    ~RvUnitDevilInfo() override;

    uint8_t m_devilType = 0;  // the DevilData family byte
    uint8_t m_devilType2 = 0; // the DevilData race byte
    int32_t m_devilId = 0;
    int32_t m_modelId = 0;
    int32_t m_devilValue = 0;
    // Task-clock seconds at which the skills of a devil in the field last arrived (285); -1 never.
    float m_detailsTime = -1.0f;
    RvSkillIdMap m_activeSkills;
    std::map<int32_t, uint32_t> m_skillSlots; // slot -> skill id, as the wire gives it
    std::list<RvSkillCostModifier> m_costModifiers;
    RvSkillIdMap m_reserveSkills;
    RvSkillIdMap m_learningSkills;
    int32_t m_ownerId = -1;
    uint16_t m_bond = 65535;
    uint8_t m_devilByte = 0;
    // What a fusion preview shows of the devil: its DevilData family, race and inherit row, the skills a
    // fusion may pass on (skill id -> chance in hundredths of a percent) and its skills in list order.
    uint8_t m_family = 0;
    uint8_t m_race = 0;
    uint8_t m_inheritRow = 0;
    std::map<int32_t, int16_t> m_inheritable;
    std::vector<int32_t> m_skillList;
};
NI_DECLARE_HANDLE(RvUnitDevilInfo);

// Bit 0x20: the list data of a devil kept by the own player.
class RvUnitPartnerInfo : public NiRefObject
{
public:
    // -1 (stored 255) = none.
    int8_t m_slot = -1;
    int64_t m_objectId = 0;
    int32_t m_summonCost = 0;
    uint8_t m_listByte = 0;
    uint16_t m_commandFlags = 0;
    uint8_t m_available = 0;
    uint8_t m_detailFlag = 0;
};
NI_DECLARE_HANDLE(RvUnitPartnerInfo);

// Bit 0x40: what kind of NPC or object the unit is and the files that draw it.
class RvUnitNpcInfo : public NiRefObject
{
public:
    RvUnitNpcInfo();
    ~RvUnitNpcInfo() override;

    // Set by every producer (1..12).
    uint8_t m_npcType = 0;
    int32_t m_modelId = 0;
    uint8_t m_hairColor = 0;
    uint8_t m_eyeColor = 0;
    uint8_t m_lookBytes[3] = {0, 0, 0};
    std::map<int32_t, std::string> m_partFiles;
    int32_t m_ownModel = 0;
    uint8_t m_flagA = 0;
    uint8_t m_flagB = 0;
    std::string m_helperName;
    std::string m_modelName;
    int32_t m_fieldIndex = 0;
};
NI_DECLARE_HANDLE(RvUnitNpcInfo);

// One pick entry of a picking point; a plain value.
struct RvPickEntry
{
    int8_t m_key = 0;
    // -1 or above 3 removed; 0, 1 first model; 2, 3 second model (3 pickable).
    int32_t m_state = 0;
    float m_position[2] = {0.0f, 0.0f};
    float m_facing = 0.0f;
    // -1.0 until the contents arrive.
    float m_contentsValue = -1.0f;
    std::map<int32_t, uint16_t> m_items;
    // The item id of each slot of m_items, which the pick window shows.
    std::map<int32_t, int32_t> m_itemIds;
};

struct RvPickKey
{
    std::string m_text;
    // A bazaar stall's entry: its key and two values beside the text (at most 191 characters).
    static constexpr int TEXT_SIZE = 192;
    uint32_t m_key = 0;
    int32_t m_valueP = 0;
    int32_t m_valueQ = 0;
};

// Bit 0x80: a picking point's model and entries.
class RvUnitPickContents : public NiRefObject
{
public:
    RvUnitPickContents();
    ~RvUnitPickContents() override;

    std::map<int32_t, RvPickKey> m_keys;
    int8_t m_modelNumber = 0;
    uint8_t m_byteB = 0;
    uint8_t m_byteC = 0;
    int32_t m_value = 0;
    std::map<int8_t, RvPickEntry> m_entries;
};
NI_DECLARE_HANDLE(RvUnitPickContents);

// Bit 0x100: the own player's list sort state, tracked entry and map marker.
class RvPlayerUiState : public NiRefObject
{
public:
    RvPlayerUiState();

    uint8_t m_sortColumn = 0;
    bool m_sortAscending[11];
    int32_t m_trackedEntry = -1;
    bool m_markerOn = false;
    float m_markerPosition[3] = {0.0f, 0.0f, 0.0f};
};
NI_DECLARE_HANDLE(RvPlayerUiState);

NI_DECLARE_HANDLE(RvPlayerData);

class RvUnitData : public NiRefObject
{
public:
    explicit RvUnitData(uint32_t uiMask);
    ~RvUnitData() override;

    // True when every block the mask asks for was created (an allocation can fail).
    bool HasAllBlocks() const;

    uint32_t m_mask;
    RvUnitStatusPtr m_status;
    RvUnitServerIdsPtr m_serverIds;
    RvUnitAppearancePtr m_appearance;
    RvPlayerDataPtr m_playerData;
    RvUnitDevilInfoPtr m_devilInfo;
    RvUnitPartnerInfoPtr m_partnerInfo;
    RvUnitNpcInfoPtr m_npcInfo;
    RvUnitPickContentsPtr m_pickContents;
    RvPlayerUiStatePtr m_uiState;
    // The unit's model-data record; not owned.
    const RvCModelDataRecord* m_modelData = nullptr;
};
NI_DECLARE_HANDLE(RvUnitData);
