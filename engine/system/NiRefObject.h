#pragma once
// The engine's reference-counted base. The count starts at 0 and is changed with interlocked
// operations; when a release brings it to 0 the object deletes itself through DeleteSelf.
// Every constructed object raises a process-wide count of live objects, every destroyed one
// lowers it, so that the engine can report at shut-down what is still alive.

#include "engine/system/NiMemory.h"
#include "engine/system/NiThreadCounter.h"

class NiRefObject : public NiMemObject
{
public:
    // The live count is a per-thread counter: making or destroying an object costs no locked
    // instruction (a file's load makes hundreds of them).
    NiRefObject() : m_uiRefCount(0) { NiThreadCounterAdd(NI_THREAD_COUNTER_REF_OBJECTS, 1); }
    virtual ~NiRefObject() { NiThreadCounterAdd(NI_THREAD_COUNTER_REF_OBJECTS, -1); }
    // Deletes the object; called when the last reference goes.
    virtual void DeleteSelf();

    NiRefObject(const NiRefObject&) = delete;
    NiRefObject& operator=(const NiRefObject&) = delete;

    void IncRefCount() { __atomic_add_fetch(&m_uiRefCount, 1u, __ATOMIC_SEQ_CST); }
    // Deletes the object (through DeleteSelf) when the count reaches 0.
    void DecRefCount()
    {
        if (__atomic_sub_fetch(&m_uiRefCount, 1u, __ATOMIC_SEQ_CST) == 0)
            DeleteSelf();
    }
    // The first reference to a new object that its maker has not shown to anyone yet: taken
    // without an interlocked operation while the count is 0 (nobody else can hold one then).
    void TakeFirstReference()
    {
        if (__atomic_load_n(&m_uiRefCount, __ATOMIC_RELAXED) == 0)
            __atomic_store_n(&m_uiRefCount, 1u, __ATOMIC_RELAXED);
        else
            IncRefCount();
    }
    unsigned int GetRefCount() const { return __atomic_load_n(&m_uiRefCount, __ATOMIC_SEQ_CST); }

    // Objects constructed and not yet destroyed, over the whole process.
    static unsigned int GetTotalObjectCount();

protected:
    unsigned int m_uiRefCount;
};
