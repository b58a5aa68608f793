#pragma once
// The action table that all units of one class share: built from its rows by the first unit
// of the class and emptied and deleted with the last one.

#include "client/game/RvBaseUnit.h"

#include <cstddef>
#include <cstdint>

// One step: restart on, speed 1.0, end key "end"; 0 seconds = none.
struct RvActionStepRow
{
    int32_t m_motionKey;
    bool m_loop;
    float m_startTime;
    float m_duration;
};

struct RvActionRow
{
    int32_t m_actionId;
    bool m_breakOnMove;
    bool m_repeat;
    int32_t m_nextAction;
    RvActionStepRow m_steps[2];
    int m_stepCount;
};

class RvClassActionTable
{
public:
    RvClassActionTable(const RvActionRow* pkRows, size_t stCount) : m_pkRows(pkRows), m_stCount(stCount) {}
    ~RvClassActionTable();
    RvClassActionTable(const RvClassActionTable&) = delete;
    RvClassActionTable& operator=(const RvClassActionTable&) = delete;

    // One more unit of the class; the first one builds the table.
    const RvActionTable* Acquire();
    // One unit less; the last one empties and deletes the table.
    void Release();
    const RvActionTable* Get() const { return m_pkTable; }
    int GetUnitCount() const { return m_iUnits; }

private:
    const RvActionRow* m_pkRows;
    size_t m_stCount;
    RvActionTable* m_pkTable = nullptr;
    int m_iUnits = 0;
};
