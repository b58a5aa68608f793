#pragma once
// The heap objects that text, list and map members own come from the engine memory hooks,
// so tests can count them and make their allocation fail.

#include "engine/system/NiMemory.h"

#include <cstddef>
#include <cstring>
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

// The bytes of a text, list or map member: exactly Bytes bytes with alignment 1, owning a T
// on the heap through a pointer kept in its first bytes (read and written with memcpy, as
// the bytes need not be aligned for a pointer). All-zero bytes own nothing, so a zeroed
// record is a valid empty record. Copies own copies; moves hand the object over.
template <class T, size_t Bytes> class RvOwnedMember
{
public:
    static_assert(Bytes >= sizeof(T*), "the pointer must fit the member's bytes");

    RvOwnedMember() noexcept { std::memset(m_aucBytes, 0, sizeof(m_aucBytes)); }
    ~RvOwnedMember() { RvDeleteOwned(Get()); }
    RvOwnedMember(const RvOwnedMember& kOther) : RvOwnedMember()
    {
        if (const T* pkObject = kOther.Get())
            Set(RvNewOwned<T>(*pkObject));
    }
    RvOwnedMember(RvOwnedMember&& kOther) noexcept : RvOwnedMember()
    {
        Set(kOther.Get());
        kOther.Set(nullptr);
    }
    RvOwnedMember& operator=(const RvOwnedMember& kOther)
    {
        if (this == &kOther)
            return *this;
        const T* pkObject = kOther.Get();
        if (!pkObject)
            Release();
        else if (T* pkMine = Get())
            *pkMine = *pkObject;
        else
            Set(RvNewOwned<T>(*pkObject));
        return *this;
    }
    RvOwnedMember& operator=(RvOwnedMember&& kOther) noexcept
    {
        if (this != &kOther) {
            RvDeleteOwned(Get());
            Set(kOther.Get());
            kOther.Set(nullptr);
        }
        return *this;
    }

protected:
    // The owned object, or null when empty.
    T* Get() const
    {
        T* pkObject;
        std::memcpy(&pkObject, m_aucBytes, sizeof(pkObject));
        return pkObject;
    }
    // The owned object, made empty first when there is none.
    template <class... Args> T& Make(Args&&... args)
    {
        if (!Get())
            Set(RvNewOwned<T>(std::forward<Args>(args)...));
        return *Get();
    }
    void Release()
    {
        RvDeleteOwned(Get());
        Set(nullptr);
    }
    // What an empty member reads as.
    static const T& Empty()
    {
        static const T s_kEmpty;
        return s_kEmpty;
    }

private:
    void Set(T* pkObject) { std::memcpy(m_aucBytes, &pkObject, sizeof(pkObject)); }

    unsigned char m_aucBytes[Bytes];
};
