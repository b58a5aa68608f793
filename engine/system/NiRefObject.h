#pragma once
// The engine's reference-counted base. The count starts at 0 and is changed with interlocked
// operations; when a release brings it to 0 the object deletes itself through DeleteSelf.
// Every constructed object raises a process-wide count of live objects, every destroyed one
// lowers it, so that the engine can report at shut-down what is still alive.

#include "engine/system/NiMemory.h"

class NiRefObject : public NiMemObject
{
public:
    NiRefObject();
    virtual ~NiRefObject();
    // Deletes the object; called when the last reference goes.
    virtual void DeleteSelf();

    NiRefObject(const NiRefObject&) = delete;
    NiRefObject& operator=(const NiRefObject&) = delete;

    void IncRefCount();
    // Deletes the object (through DeleteSelf) when the count reaches 0.
    void DecRefCount();
    unsigned int GetRefCount() const { return __atomic_load_n(&m_uiRefCount, __ATOMIC_SEQ_CST); }

    // Objects constructed and not yet destroyed, over the whole process.
    static unsigned int GetTotalObjectCount();

protected:
    unsigned int m_uiRefCount;

private:
    static unsigned int ms_uiObjects;
};
