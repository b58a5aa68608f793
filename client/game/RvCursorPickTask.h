#pragma once
// "CursorPick" (type 24, run order 19): what lies under the mouse cursor in the field, what a
// left click there would do, the matching cursor image, and the click itself: select a field
// devil, access a unit, send an armed request, follow, whisper, or (right click) open a unit's
// context interface. The pick is renewed ten times a second; clicks are read every frame with
// the last pick. The player move task asks it whether a unit is under the cursor before it
// turns a click into a movement.

#include "Graphics/GraphicsLib/Gfc/src/RvUI_WindowIds.h"
#include "client/app/RvTask.h"
#include "client/app/RvInterfaceNumbers.h"
#include "client/app/RvTaskTypes.h"
#include "engine/system/NiPoint3.h"

#include <cstdint>
#include <map>

class RvUnitStatus;

class RvCursorPickTask : public RvTask
{
public:
    static constexpr int32_t TYPE_ID = RV_TASK_TYPE_CURSOR_PICK;
    static constexpr const char* TASK_NAME = "CursorPick";
    static constexpr int32_t RUN_ORDER = 19;
    static constexpr float PICK_INTERVAL = 0.1f;
    static constexpr float PICK_DISTANCE = 2000.0f;
    static constexpr float MODEL_PICK_LENGTH = 30000.0f;
    static constexpr int MODEL_HITS = 6;
    static constexpr int SCREEN_HITS = 7;
    static constexpr int32_t CHAT_WINDOW = RV_WINDOW_CHAT;
    static constexpr int32_t WHISPER_TAB = 4;
    static constexpr int32_t CONTEXT_INTERFACE = RV_INTERFACE_SUB_MENU;

    enum PickKind
    {
        PICK_NONE,
        PICK_SELECT,
        PICK_ACCESS,
        PICK_ARMED_REQUEST,
        PICK_FOLLOW,
        PICK_WHISPER,
        PICK_OUT_OF_RANGE,
    };

    struct PickEntry
    {
        int32_t m_iUnitId = -1;
        int32_t m_iSubId = -1;
        NiPoint3 m_kPosition = NiPoint3(0.0f, 0.0f, 0.0f);
    };

    RvCursorPickTask()
    {
        SetName(TASK_NAME);
        SetTypeId(TYPE_ID);
    }
    ~RvCursorPickTask() override { m_kPicks.clear(); }

    void SetPause(bool bPause) override;
    bool Initialize() override;
    bool Update() override;
    bool RecvMsg(RvTaskMessage*) override { return true; }

    // The unit a left click would act on and what it would do; true when that is anything
    // (pick kind not 0).
    bool GetPick(int32_t& iUnitId, int32_t& iPickKind) const
    {
        iUnitId = m_iPickedUnit;
        iPickKind = m_iPickKind;
        return m_iPickKind != 0;
    }
    // The unit nearest to the camera under the cursor, or -1; picks again first when the list
    // is older than this frame.
    int32_t GetNearestUnit();
    // The cursor image last chosen (0 default, 7 whisper, 8 act on, 9 talk, 10 open, 11 select
    // or request, 12 out of skill range).
    int GetCursorImage() const { return m_iCursorImage; }
    bool IsPlayerSide() const { return m_iPlayerSide != 0; }
    int32_t GetPickedSubId() const { return m_iSubId; }
    // The unit under the cursor (-1: none) as the last pick found it.
    int32_t GetPickedUnitId() const { return m_iPickedUnit; }

private:
    void PickUnits();
    void Classify();
    bool ClassifyForPlayer(const PickEntry& kEntry);
    bool ClassifyForPartner(const PickEntry& kEntry);
    void Access(int32_t iUnitId, int32_t iSubId, bool bPlayer);
    // Whether the acting side's prepared skill, a skill used on characters, may be used on the
    // character by its SkillData target rule.
    bool PreparedSkillApplies(int32_t iUnitId, const RvUnitStatus& kUnit, bool bPlayer) const;
    void UseTargetInReach();
    void UpdateCursor();
    void HandleClicks();
    bool IsInSkillRangeOf(int32_t iUnitId, bool bPlayer) const;
    void SendArmedRequest();
    void ClearNonEnemyTarget();
    void ShowCursor(int iImage);

protected:
    float m_fLastPickTime = 0.0f;
    int32_t m_iPickedUnit = -1;
    int32_t m_iPickKind = PICK_NONE;
    int32_t m_iPlayerSide = 1;
    int32_t m_iSubId = -1;
    std::multimap<float, PickEntry> m_kPicks;
    float m_fWhisperTime = -1.0f;
    int32_t m_iPreviousNearest = -1;
    uint8_t m_ucPressedOverUi = 0;
    uint8_t m_ucPicked = 0; // a pick was made since Initialize
    int m_iCursorImage = 0;
};

// Registers the constructor of "CursorPick" (24) with the task factory.
void RegisterCursorPickTask();
