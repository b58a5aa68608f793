/*
 * Counts the units that share one class's action table, builds it from the row array on the first
 * Acquire and frees it when Release brings the count back to zero, so every Acquire needs its own
 * Release.
 */
#include "client/game/RvClassActionTable.h"

RvClassActionTable::~RvClassActionTable()
{
    delete m_pkTable;
}

const RvActionTable* RvClassActionTable::Acquire()
{
    if (m_iUnits++ == 0 && !m_pkTable) {
        m_pkTable = new RvActionTable;
        for (size_t i = 0; i < m_stCount; ++i) {
            const RvActionRow& kRow = m_pkRows[i];
            RvActionEntryPtr spEntry = new RvActionEntry;
            spEntry->m_actionId = kRow.m_actionId;
            spEntry->m_breakOnMove = kRow.m_breakOnMove;
            spEntry->m_repeat = kRow.m_repeat;
            spEntry->m_nextAction = kRow.m_nextAction;
            for (int j = 0; j < kRow.m_stepCount; ++j) {
                const RvActionStepRow& kStep = kRow.m_steps[j];
                spEntry->AddStep(kStep.m_motionKey, kStep.m_loop, true, kStep.m_duration, kStep.m_startTime);
            }
            (*m_pkTable)[kRow.m_actionId] = spEntry;
        }
    }
    return m_pkTable;
}

void RvClassActionTable::Release()
{
    // The count test keeps a surplus Release from going below zero. Resetting the pointer lets a
    // later Acquire build again.
    if (m_iUnits > 0 && --m_iUnits == 0 && m_pkTable) {
        m_pkTable->clear();
        delete m_pkTable;
        m_pkTable = nullptr;
    }
}
