#pragma once
// The owning handle of a reference-counted engine object. Assigning takes the new reference
// before the old one is released, so assigning a handle the object that the old object alone
// keeps alive is safe. Back links (parents, targets) are plain pointers, never handles.
//
// Each class names its handle NiXxxPtr with NI_DECLARE_HANDLE(NiXxx), usually right after the
// class (or before it, for a class that holds handles of its own kind).

#include <cstddef>
#include <utility>

template <class T> class NiRefHandle
{
public:
    NiRefHandle(T* pkObject = nullptr) : m_pkObject(pkObject)
    {
        if (m_pkObject)
            m_pkObject->IncRefCount();
    }
    NiRefHandle(const NiRefHandle& kOther) : NiRefHandle(kOther.m_pkObject) {}
    NiRefHandle(NiRefHandle&& kOther) noexcept : m_pkObject(kOther.m_pkObject) { kOther.m_pkObject = nullptr; }
    template <class U> NiRefHandle(const NiRefHandle<U>& kOther) : NiRefHandle(kOther.Get()) {}
    ~NiRefHandle()
    {
        if (m_pkObject)
            m_pkObject->DecRefCount();
    }

    NiRefHandle& operator=(T* pkObject)
    {
        if (m_pkObject != pkObject) {
            if (pkObject)
                pkObject->IncRefCount();
            T* pkOld = m_pkObject;
            m_pkObject = pkObject;
            if (pkOld)
                pkOld->DecRefCount();
        }
        return *this;
    }
    NiRefHandle& operator=(const NiRefHandle& kOther) { return *this = kOther.m_pkObject; }
    NiRefHandle& operator=(NiRefHandle&& kOther) noexcept
    {
        std::swap(m_pkObject, kOther.m_pkObject);
        return *this;
    }
    template <class U> NiRefHandle& operator=(const NiRefHandle<U>& kOther) { return *this = kOther.Get(); }

    T* Get() const { return m_pkObject; }
    operator T*() const { return m_pkObject; }
    T& operator*() const { return *m_pkObject; }
    T* operator->() const { return m_pkObject; }

    bool operator==(T* pkObject) const { return m_pkObject == pkObject; }
    bool operator==(const T* pkObject) const { return m_pkObject == pkObject; }
    bool operator==(std::nullptr_t) const { return m_pkObject == nullptr; }
    template <class U> bool operator==(const NiRefHandle<U>& kOther) const { return m_pkObject == kOther.Get(); }

private:
    T* m_pkObject;
};

#define NI_DECLARE_HANDLE(classname)                                                                                   \
    class classname;                                                                                                   \
    typedef NiRefHandle<classname> classname##Ptr
