#pragma once
// The heap objects that text, list and map members own come from the engine memory hooks,
// so tests can count them and make their allocation fail.

#include "engine/system/NiMemory.h"

#include <new>
#include <utility>

template <class T, class... Args> T* RvNewOwned(Args&&... args)
{
    void* pvMem = NiAllocObject(sizeof(T));
    try {
        return new (pvMem) T(std::forward<Args>(args)...);
    } catch (...) {
        NiFreeObject(pvMem);
        throw;
    }
}

template <class T> void RvDeleteOwned(T* pkObject)
{
    if (!pkObject)
        return;
    pkObject->~T();
    NiFreeObject(pkObject);
}
