/*
 * Records which copy belongs to which source object during a copy operation, and which sources
 * have been fixed up. The copy map owns one reference to each non-null copy, taken in SetCopy and
 * given back on replacement or in RemoveAll, which the destructor also runs.
 */
#include "engine/system/NiCopyContext.h"

#include "engine/system/NiObject.h"

#include <new>

NiCopyContext::NiCopyContext() : m_kCopies(37), m_kFixedUp(37), m_uiCopyMode(0), m_cAppendCharacter('$')
{
}

NiCopyContext::~NiCopyContext()
{
    RemoveAll();
}

bool NiCopyContext::GetCopy(const NiObject* pkSource, NiObject*& pkCopy) const
{
    // A source can be listed with a null copy, so the result tells whether it is listed, not
    // whether pkCopy is usable.
    return m_kCopies.GetAt(pkSource, pkCopy);
}

void NiCopyContext::SetCopy(const NiObject* pkSource, NiObject* pkCopy)
{
    NiObject* pkOld = nullptr;
    bool bHadCopy = m_kCopies.GetAt(pkSource, pkOld);
    if (bHadCopy && pkOld == pkCopy)
        return;
    // The reference is taken before the map stores the pointer and given back if storing fails.
    if (pkCopy)
        pkCopy->IncRefCount();
    if (!m_kCopies.SetAt(pkSource, pkCopy)) {
        if (pkCopy)
            pkCopy->DecRefCount();
        throw std::bad_alloc();
    }
    // The replaced copy is released only after the new entry is in place.
    if (bHadCopy && pkOld)
        pkOld->DecRefCount();
}

bool NiCopyContext::MarkFixedUp(const NiObject* pkSource)
{
    bool bMarked = false;
    if (m_kFixedUp.GetAt(pkSource, bMarked))
        return false;
    if (!m_kFixedUp.SetAt(pkSource, true))
        throw std::bad_alloc();
    return true;
}

bool NiCopyContext::IsFixedUp(const NiObject* pkSource) const
{
    bool bMarked = false;
    // Only the presence of the entry counts; the stored flag is not examined.
    return m_kFixedUp.GetAt(pkSource, bMarked);
}

void NiCopyContext::RemoveAll()
{
    // Every copy holds its own reference from the map, so releasing one never frees another
    // that is still listed.
    NiHashMapPos kPos = m_kCopies.GetFirstPos();
    while (kPos) {
        const NiObject* pkSource;
        NiObject* pkCopy;
        m_kCopies.GetNext(kPos, pkSource, pkCopy);
        if (pkCopy)
            pkCopy->DecRefCount();
    }
    m_kCopies.RemoveAll();
    m_kFixedUp.RemoveAll();
}
