#pragma once
// The task messages of skill use and battle presentation: the play messages the skill
// execution task posts to the unit update task (102-116), its notices to the game process
// manager, the partner AI and the other tasks, the skill requests the other tasks post to it,
// and the feature-opening requests of the utility skills. Values are copies; a vector is owned
// by its message.

#include "client/app/RvProcRequestMessage.h"
#include "client/app/RvTaskMessage.h"
#include "client/game/records/RvUnitUpdateMessages.h"
#include "client/game/records/RvValuesMessage.h"

#include <cstddef>
#include <cstdint>
#include <tuple>
#include <vector>

// A rising number: flags (1 HP, 2 MP, 5 and 6 at once, 9, 65, 257 and the bits 0x10, 0x20,
// 0x80), the value, the relation (the HP or MP mode), the delay in ms (the skill play task
// makes it absolute when it starts) and whether the skill play task has shown it.
struct RvPopupNumberEntry
{
    int32_t m_flags = 0;
    int32_t m_value = 0;
    int32_t m_relation = 0;
    int32_t m_delay = 0;
    uint8_t m_shown = 0;
};

// Play messages to the unit update task (type 184); times are game-clock milliseconds.
// 102: unit id, skill id, wait-cast flag, participant devil ids.
class RvTaskMessage102 : public RvTaskMessage
{
public:
    static constexpr uint32_t CODE = 102;
    RvTaskMessage102(int32_t iUnitId, int32_t iSkillId, uint8_t ucWaitCast, std::vector<int32_t> kDevils = {})
        : RvTaskMessage(CODE), m_iUnitId(iUnitId), m_iSkillId(iSkillId), m_ucWaitCast(ucWaitCast),
          m_kDevils(std::move(kDevils))
    {
    }
    int32_t GetUnitId() const { return m_iUnitId; }
    int32_t GetSkillId() const { return m_iSkillId; }
    uint8_t GetWaitCast() const { return m_ucWaitCast; }
    const std::vector<int32_t>& GetDevilIds() const { return m_kDevils; }

private:
    int32_t m_iUnitId;
    int32_t m_iSkillId;
    uint8_t m_ucWaitCast;
    std::vector<int32_t> m_kDevils;
};

// 103: unit id, skill id or 0, rush-blur off (0 show, 1 remove).
typedef RvValuesMessage<103, int32_t, int32_t, uint8_t> RvTaskMessage103;

// 105: a hit on a target.
class RvTaskMessage105 : public RvTaskMessage
{
public:
    static constexpr uint32_t CODE = 105;
    RvTaskMessage105(int32_t iCasterId, int32_t iTargetId, int32_t iSkillId, uint8_t ucExtraSkillFlag,
                     int32_t iExtraSkillId, uint8_t ucRepeatCount, int32_t iRepeatInterval, uint8_t ucHitKind,
                     uint8_t ucSetTargetAction, uint32_t uiDeadline, uint32_t uiStartTime, uint8_t ucOwnTargetQuake,
                     uint8_t ucPlayTargetEffects, uint8_t ucExtraHitEffect)
        : RvTaskMessage(CODE), m_iCasterId(iCasterId), m_iTargetId(iTargetId), m_iSkillId(iSkillId),
          m_ucExtraSkillFlag(ucExtraSkillFlag), m_iExtraSkillId(iExtraSkillId), m_ucRepeatCount(ucRepeatCount),
          m_iRepeatInterval(iRepeatInterval), m_ucHitKind(ucHitKind), m_ucSetTargetAction(ucSetTargetAction),
          m_uiDeadline(uiDeadline), m_uiStartTime(uiStartTime), m_ucOwnTargetQuake(ucOwnTargetQuake),
          m_ucPlayTargetEffects(ucPlayTargetEffects), m_ucExtraHitEffect(ucExtraHitEffect)
    {
    }
    int32_t GetCasterId() const { return m_iCasterId; }
    int32_t GetTargetId() const { return m_iTargetId; }
    int32_t GetSkillId() const { return m_iSkillId; }
    uint8_t GetExtraSkillFlag() const { return m_ucExtraSkillFlag; }
    int32_t GetExtraSkillId() const { return m_iExtraSkillId; }
    uint8_t GetRepeatCount() const { return m_ucRepeatCount; }
    int32_t GetRepeatInterval() const { return m_iRepeatInterval; }
    uint8_t GetHitKind() const { return m_ucHitKind; }
    uint8_t GetSetTargetAction() const { return m_ucSetTargetAction; }
    uint32_t GetDeadline() const { return m_uiDeadline; }
    uint32_t GetStartTime() const { return m_uiStartTime; }
    uint8_t GetOwnTargetQuake() const { return m_ucOwnTargetQuake; }
    uint8_t GetPlayTargetEffects() const { return m_ucPlayTargetEffects; }
    uint8_t GetExtraHitEffect() const { return m_ucExtraHitEffect; }

private:
    int32_t m_iCasterId;
    int32_t m_iTargetId;
    int32_t m_iSkillId;
    uint8_t m_ucExtraSkillFlag;
    int32_t m_iExtraSkillId;
    uint8_t m_ucRepeatCount;
    int32_t m_iRepeatInterval;
    uint8_t m_ucHitKind;
    uint8_t m_ucSetTargetAction;
    uint32_t m_uiDeadline;
    uint32_t m_uiStartTime;
    uint8_t m_ucOwnTargetQuake;
    uint8_t m_ucPlayTargetEffects;
    uint8_t m_ucExtraHitEffect;
};

// 106: unit id, skill id: the cast ends.
typedef RvValuesMessage<106, int32_t, int32_t> RvTaskMessage106;

// 107: a hit that downs the target.
class RvTaskMessage107 : public RvTaskMessage
{
public:
    static constexpr uint32_t CODE = 107;
    RvTaskMessage107(int32_t iCasterId, int32_t iTargetId, int32_t iSkillId, uint8_t ucExtraSkillFlag,
                     int32_t iExtraSkillId, uint8_t ucRepeatCount, int32_t iRepeatInterval, uint32_t uiStartTime,
                     uint8_t ucOwnTargetQuake, uint8_t ucWait, uint8_t ucExtraHitEffect)
        : RvTaskMessage(CODE), m_iCasterId(iCasterId), m_iTargetId(iTargetId), m_iSkillId(iSkillId),
          m_ucExtraSkillFlag(ucExtraSkillFlag), m_iExtraSkillId(iExtraSkillId), m_ucRepeatCount(ucRepeatCount),
          m_iRepeatInterval(iRepeatInterval), m_uiStartTime(uiStartTime), m_ucOwnTargetQuake(ucOwnTargetQuake),
          m_ucWait(ucWait), m_ucExtraHitEffect(ucExtraHitEffect)
    {
    }
    int32_t GetCasterId() const { return m_iCasterId; }
    int32_t GetTargetId() const { return m_iTargetId; }
    int32_t GetSkillId() const { return m_iSkillId; }
    uint8_t GetExtraSkillFlag() const { return m_ucExtraSkillFlag; }
    int32_t GetExtraSkillId() const { return m_iExtraSkillId; }
    uint8_t GetRepeatCount() const { return m_ucRepeatCount; }
    int32_t GetRepeatInterval() const { return m_iRepeatInterval; }
    uint32_t GetStartTime() const { return m_uiStartTime; }
    uint8_t GetOwnTargetQuake() const { return m_ucOwnTargetQuake; }
    uint8_t GetWait() const { return m_ucWait; }
    uint8_t GetExtraHitEffect() const { return m_ucExtraHitEffect; }

private:
    int32_t m_iCasterId;
    int32_t m_iTargetId;
    int32_t m_iSkillId;
    uint8_t m_ucExtraSkillFlag;
    int32_t m_iExtraSkillId;
    uint8_t m_ucRepeatCount;
    int32_t m_iRepeatInterval;
    uint32_t m_uiStartTime;
    uint8_t m_ucOwnTargetQuake;
    uint8_t m_ucWait;
    uint8_t m_ucExtraHitEffect;
};

// 108: unit id, unit effect kind 1-4, a time value.
typedef RvValuesMessage<108, int32_t, uint8_t, uint32_t> RvTaskMessage108;
// 109: unit id, marker effect 1-4, state-effect off, start time.
typedef RvValuesMessage<109, int32_t, uint8_t, uint8_t, uint32_t> RvTaskMessage109;
// 111: unit id, stance step (0 start, 1 stop of the auto-attack motion).
typedef RvValuesMessage<111, int32_t, int32_t> RvTaskMessage111;

// 113: rising numbers over a unit from the start time on.
class RvTaskMessage113 : public RvTaskMessage
{
public:
    static constexpr uint32_t CODE = 113;
    RvTaskMessage113(int32_t iUnitId, std::vector<RvPopupNumberEntry> kNumbers, uint32_t uiStartTime)
        : RvTaskMessage(CODE), m_iUnitId(iUnitId), m_kNumbers(std::move(kNumbers)), m_uiStartTime(uiStartTime)
    {
    }
    int32_t GetUnitId() const { return m_iUnitId; }
    const std::vector<RvPopupNumberEntry>& GetNumbers() const { return m_kNumbers; }
    uint32_t GetStartTime() const { return m_uiStartTime; }

private:
    int32_t m_iUnitId;
    std::vector<RvPopupNumberEntry> m_kNumbers;
    uint32_t m_uiStartTime;
};

// 114: unit id, HP change, HP mode, MP change, MP mode, start time.
typedef RvValuesMessage<114, int32_t, int32_t, uint8_t, int32_t, uint8_t, uint32_t> RvTaskMessage114;
// 115: unit id, x, y, z, move start, move arrival, start time, move kind (0 knocked, 1 rush,
// 2 moved).
typedef RvValuesMessage<115, int32_t, float, float, float, uint32_t, uint32_t, uint32_t, uint8_t> RvTaskMessage115;
// 116: unit id, area kind (0, 1), area index.
typedef RvValuesMessage<116, int32_t, uint8_t, int32_t> RvTaskMessage116;

// Notices.
// 62 (own player) and 67 (partner): a stiff time in server seconds.
typedef RvValuesMessage<62, float> RvTaskMessage62;
typedef RvValuesMessage<67, float> RvTaskMessage67;
// 86: code (1 or 4), target id, skill id, to the partner AI.
typedef RvValuesMessage<86, uint8_t, int32_t, int32_t> RvTaskMessage86;
// 88: caster, skill, stiff end, ready time (summon and return).
typedef RvValuesMessage<88, int32_t, int32_t, int32_t, int32_t> RvTaskMessage88;
// 89: unit id, skill id, reason.
typedef RvValuesMessage<89, int32_t, int32_t, uint8_t> RvTaskMessage89;
// 99 (the unit turns to the other) is RvTaskMessage99 of the unit update messages.
// 118: target, skill, hit kind.
typedef RvValuesMessage<118, int32_t, int32_t, int32_t> RvTaskMessage118;
// 133: unit id, a value (the skill), target id; to the shoot tasks.
typedef RvValuesMessage<133, int32_t, int32_t, int32_t> RvTaskMessage133;

// 131: to the devil fusion skill task: param1 1 and param2 the target id, then the unit id,
// the activation sequence and two values.
class RvTaskMessage131 : public RvTaskMessage
{
public:
    static constexpr uint32_t CODE = 131;
    RvTaskMessage131(int32_t iParam1, int32_t iTargetId, int32_t iUnitId, int32_t iSequence, int32_t iValue1,
                     int32_t iValue2)
        : RvTaskMessage(CODE, iParam1, iTargetId), m_iUnitId(iUnitId), m_iSequence(iSequence), m_iValue1(iValue1),
          m_iValue2(iValue2)
    {
    }
    int32_t GetUnitId() const { return m_iUnitId; }
    int32_t GetSequence() const { return m_iSequence; }
    int32_t GetValue1() const { return m_iValue1; }
    int32_t GetValue2() const { return m_iValue2; }

private:
    int32_t m_iUnitId;
    int32_t m_iSequence;
    int32_t m_iValue1;
    int32_t m_iValue2;
};

// Requests the other tasks post to the skill execution task.
// 84: unit id, skill id, target id (the caster arrived in range).
typedef RvValuesMessage<84, int32_t, int32_t, int32_t> RvTaskMessage84;
// 85: side: 0 both, 1 the player, 2 the partner.
typedef RvValuesMessage<85, uint8_t> RvTaskMessage85;
// 87: skill id (5704 summon, 5705 return), devil id low and high halves.
typedef RvValuesMessage<87, int32_t, int32_t, int32_t> RvTaskMessage87;
// 92 (skill id, item object id halves) is RvTaskMessage92 of the application shell.
// 94: unit id (stop the auto-attack's waiting command).
typedef RvValuesMessage<94, int32_t> RvTaskMessage94;
// 100: unit id, skill id, target id (the approach ended).
typedef RvValuesMessage<100, int32_t, int32_t, int32_t> RvTaskMessage100;
// 112: unit id (the auto-attack motion ended).
typedef RvValuesMessage<112, int32_t> RvTaskMessage112;

// 91: use an item: skill id, three arguments (item id halves and a value), user id (-1 the
// caster), target id (-1 the user).
class RvUseItemMessage : public RvTaskMessage
{
public:
    static constexpr uint32_t CODE = 91;
    RvUseItemMessage(int32_t iSkillId, int32_t iArgument1, int32_t iArgument2, int32_t iArgument3, int32_t iUserId = -1,
                     int32_t iTargetId = -1)
        : RvTaskMessage(CODE), m_iSkillId(iSkillId), m_aiArguments{iArgument1, iArgument2, iArgument3},
          m_iUserId(iUserId), m_iTargetId(iTargetId)
    {
    }
    int32_t GetSkillId() const { return m_iSkillId; }
    // Arguments 0 to 2; 0 outside.
    int32_t GetArgument(int iIndex) const { return iIndex >= 0 && iIndex < 3 ? m_aiArguments[iIndex] : 0; }
    int32_t GetUserId() const { return m_iUserId; }
    int32_t GetTargetId() const { return m_iTargetId; }

private:
    int32_t m_iSkillId;
    int32_t m_aiArguments[3];
    int32_t m_iUserId;
    int32_t m_iTargetId;
};
// The shortcut bar's name of the item use message.
using RvTaskMessage91 = RvUseItemMessage;

// 93: an item skill request: slot flag, skill id, target id and three optional values (-1
// absent).
class RvTaskMessage93 : public RvTaskMessage
{
public:
    static constexpr uint32_t CODE = 93;
    RvTaskMessage93(uint8_t ucSlot, int32_t iSkillId, int32_t iTargetId, int32_t iValue1 = -1, int32_t iValue2 = -1,
                    int32_t iValue3 = -1)
        : RvTaskMessage(CODE), m_ucSlot(ucSlot), m_iSkillId(iSkillId),
          m_iTargetId(iTargetId), m_aiValues{iValue1, iValue2, iValue3}
    {
    }
    uint8_t GetSlot() const { return m_ucSlot; }
    int32_t GetSkillId() const { return m_iSkillId; }
    int32_t GetTargetId() const { return m_iTargetId; }
    // Values 0 to 2; -1 outside.
    int32_t GetValue(int iIndex) const { return iIndex >= 0 && iIndex < 3 ? m_aiValues[iIndex] : -1; }

private:
    uint8_t m_ucSlot;
    int32_t m_iSkillId;
    int32_t m_iTargetId;
    int32_t m_aiValues[3];
};

// 101: the map auto-run destination: 1 when one is set, 0 when the run ends; the point.
typedef RvValuesMessage<101, uint8_t, float, float, float> RvTaskMessage101;

// 862: unit id, value, mode (0, 1, 2): the game process manager opens the task of type 76.
typedef RvValuesMessage<862, int32_t, uint8_t, int32_t> RvTaskMessage862;
// 901: expert class id, points, class number, rank, allow flag: the game process manager opens the learn-skill
// task (type 96) for a chain expert, or the running one switches to it.
typedef RvValuesMessage<901, int32_t, int32_t, int8_t, int8_t, int8_t> RvTaskMessage901;

// Feature-opening requests to the game process manager: code and interface number given.
template <class... Fields> class RvProcValuesMessage : public RvTaskMessage
{
public:
    RvProcValuesMessage(uint32_t uiCode, int32_t iInterfaceNumber, Fields... tFields)
        : RvTaskMessage(uiCode, iInterfaceNumber), m_kFields(tFields...)
    {
    }
    int32_t GetInterfaceNumber() const { return GetParam1(); }
    template <size_t I> const typename std::tuple_element<I, std::tuple<Fields...>>::type& Get() const
    {
        return std::get<I>(m_kFields);
    }

private:
    std::tuple<Fields...> m_kFields;
};
// 28: slot, skill id, class, unit id, function code.
typedef RvProcValuesMessage<uint8_t, int32_t, uint8_t, int32_t, uint16_t> RvProcRequest28Message;
// 37: unit id, sequence.
typedef RvProcValuesMessage<int32_t, uint8_t> RvProcRequest37Message;
// 78: skill id, sequence, function code.
typedef RvProcValuesMessage<int32_t, uint8_t, uint16_t> RvProcRequest78Message;
// 77: skill id, sequence, a text (borrowed, may be null), flag; the target travels as param2.
typedef RvProcValuesMessage<int32_t, const char*, uint8_t, uint8_t> RvProcRequest77Message;
// 67: skill id, sequence.
typedef RvProcValuesMessage<int32_t, uint8_t> RvProcRequest67Message;
// 90, 91, 92: sequence, skill id, a pointer, two values (the item id halves).
typedef RvProcValuesMessage<uint8_t, int32_t, const void*, int32_t, int32_t> RvProcRequest91Message;
// 99: the same fields.
typedef RvProcValuesMessage<uint8_t, int32_t, const void*, int32_t, int32_t> RvProcRequest99Message;

// 29: use flag, skill id, use key, use kind (0, 1, 3 a skill, 2 an item), target unit id, ask mode (101: ask at
// once): the confirmation of a skill or item use.
typedef RvProcValuesMessage<uint8_t, int32_t, uint8_t, uint8_t, int32_t, uint16_t> RvProcRequest29Message;
