#pragma once
// The copy context of NiObject::Copy: which copy each source object has, and which objects
// were fixed up already. The context holds a reference to every copy recorded in it, so a
// copy that fails half way (an object allocation raising) leaves nothing behind.

#include "engine/system/NiHashMap.h"
#include "engine/system/NiMemory.h"

class NiObject;

class NiCopyContext : public NiMemObject
{
public:
    NiCopyContext();
    ~NiCopyContext();
    NiCopyContext(const NiCopyContext&) = delete;
    NiCopyContext& operator=(const NiCopyContext&) = delete;

    // True and the copy when the source has one.
    bool GetCopy(const NiObject* pkSource, NiObject*& pkCopy) const;
    // Records the copy of a source. When no storage can be had for the entry, the copy is
    // released (deleted unless someone else holds it) and std::bad_alloc is raised, as for
    // the failed allocation of an object.
    void SetCopy(const NiObject* pkSource, NiObject* pkCopy);
    // True the first time an object is marked; false when it was marked before. Raises like
    // SetCopy when no storage can be had.
    bool MarkFixedUp(const NiObject* pkSource);
    bool IsFixedUp(const NiObject* pkSource) const;

    // Drops every entry and the references to the copies.
    void RemoveAll();

    unsigned int GetCopyMode() const { return m_uiCopyMode; }
    void SetCopyMode(unsigned int uiMode) { m_uiCopyMode = uiMode; }
    char GetAppendCharacter() const { return m_cAppendCharacter; }
    void SetAppendCharacter(char cCharacter) { m_cAppendCharacter = cCharacter; }

private:
    NiHashMap<const NiObject*, NiObject*> m_kCopies;
    NiHashMap<const NiObject*, bool> m_kFixedUp;
    unsigned int m_uiCopyMode;
    char m_cAppendCharacter;
};
