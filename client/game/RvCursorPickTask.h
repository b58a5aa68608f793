#pragma once
// "CursorPick" (type 24, run order 19): what lies under the mouse cursor in the field and what
// a left click there would do. The player move task asks it whether a unit is under the
// cursor before it turns a click into a movement. The pick itself (units, objects and name
// plates under the cursor, the cursor image and the clicks on units) is not part of this client
// yet: the task reports no pick, so clicks on the field move the player.

#include "client/app/RvTask.h"

#include <cstdint>

class RvCursorPickTask : public RvTask
{
public:
    static constexpr int32_t TYPE_ID = 24;
    static constexpr const char* TASK_NAME = "CursorPick";
    static constexpr int32_t RUN_ORDER = 19;

    RvCursorPickTask()
    {
        SetName(TASK_NAME);
        SetTypeId(TYPE_ID);
    }

    bool Initialize() override;

    // The unit a left click would act on and what it would do; true when that is anything
    // (pick kind not 0).
    bool GetPick(int32_t& iUnitId, int32_t& iPickKind) const
    {
        iUnitId = m_iPickedUnit;
        iPickKind = m_iPickKind;
        return m_iPickKind != 0;
    }

protected:
    int32_t m_iPickedUnit = -1;
    int32_t m_iPickKind = 0; // 0 none, 1 select, 2 access, 3 armed request, 4 follow, 5 whisper, 6 out of range
};

// Registers the constructor of "CursorPick" (24) with the task factory.
void RegisterCursorPickTask();
