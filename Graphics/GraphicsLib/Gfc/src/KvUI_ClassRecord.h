#pragma once
// Registration of the client's kit classes: a type record with its bases, pushed onto the kit's class list
// during static initialisation, and the six-request lifecycle function of a class. A class with the client
// part behind its kit part names that part as its second base, at its offset in the object.

#include <gfc/GObject.h>

#include <cstring>
#include <new>

// Fills the record (name, one base at offset 0) and pushes it onto the class list; true, for a static flag.
bool KvUI_RegisterClassRecord(GTypeRecord<1>& kRecord, const char* pcName, const char* pcBase, size_t uiSize,
                              GLifecycleFunction pfnLifecycle, uint32_t uiKind = kGTypeKindConcrete);
// The same with a second base; its offset is written when an object of the class or of a class derived from it
// tells its type.
bool KvUI_RegisterClassRecord(GTypeRecord<2>& kRecord, const char* pcName, const char* pcBase,
                              const char* pcSecondBase, size_t uiSize, GLifecycleFunction pfnLifecycle,
                              uint32_t uiKind = kGTypeKindConcrete);
// The class id of the client part "KvUI_Base" (an interface record without lifecycle), 0 before the kit starts.
int32_t KvUI_BaseClassId();

// Construct in place, copy in place, allocate and construct, allocate and copy, destroy in place, destroy and free.
template <class T>
void* KvUI_Lifecycle(int iOperation, void* pvObject, const void* pvTemplate)
{
    const T* pkSource = static_cast<const T*>(pvTemplate);
    switch (iOperation) {
    case GLifecycle_Construct: return new (pvObject) T();
    case GLifecycle_Copy: return pkSource ? new (pvObject) T(*pkSource) : nullptr;
    case GLifecycle_New: return new (std::nothrow) T();
    case GLifecycle_NewCopy: return pkSource ? new (std::nothrow) T(*pkSource) : nullptr;
    case GLifecycle_DestroyInPlace: static_cast<T*>(pvObject)->~T(); return pvObject;
    case GLifecycle_Delete: static_cast<T*>(pvObject)->Destroy(1); return pvObject;
    }
    return nullptr;
}

// The offset of a second base is known only from a live object, so every type answer first has the class and
// each of its bases note the offsets of their second bases from the object: a derived object's cast then never
// walks a base's offset that no object of the base itself has written yet.
template <class Base, class Class>
void KvUI_NoteSecondBasesOf(Class* pkObject)
{
    if constexpr (requires { Base::KvUI_NoteSecondBases(pkObject); })
        Base::KvUI_NoteSecondBases(pkObject);
}

// In the class: the record and the type answers.
#define KVUI_DECLARE_CLASS(Class) \
    static const GTypeInfo* StaticType(); \
    static int32_t ClassId() { return StaticType()->classId; } \
    static void KvUI_NoteSecondBases(Class* pkObject); \
    void GetType(const GTypeInfo** ppkType, void** ppvObject) override;

// The type answer of a class: its record's info and the object itself.
#define KVUI_CLASS_TYPE_ANSWER(Class) \
    if (ppkType) \
        *ppkType = &g_k##Class##Record.info; \
    if (ppvObject) \
        *ppvObject = this;

// In the class's source: its record, registered under its name with its base.
#define KVUI_IMPLEMENT_CLASS(Class, Base) \
    namespace { \
    GTypeRecord<1> g_k##Class##Record; \
    const bool g_b##Class##Registered = KvUI_RegisterClassRecord(g_k##Class##Record, #Class, #Base, sizeof(Class), \
                                                                &KvUI_Lifecycle<Class>); \
    } \
    const GTypeInfo* Class::StaticType() { return &g_k##Class##Record.info; } \
    void Class::KvUI_NoteSecondBases(Class* pkObject) { KvUI_NoteSecondBasesOf<Base>(pkObject); } \
    void Class::GetType(const GTypeInfo** ppkType, void** ppvObject) \
    { \
        (void)g_b##Class##Registered; \
        KvUI_NoteSecondBases(this); \
        KVUI_CLASS_TYPE_ANSWER(Class) \
    }

// A class with the client part (or another interface) as its second base.
#define KVUI_IMPLEMENT_CLASS_2(Class, Base, Second) \
    namespace { \
    GTypeRecord<2> g_k##Class##Record; \
    const bool g_b##Class##Registered = KvUI_RegisterClassRecord(g_k##Class##Record, #Class, #Base, #Second, \
                                                                sizeof(Class), &KvUI_Lifecycle<Class>); \
    } \
    const GTypeInfo* Class::StaticType() { return &g_k##Class##Record.info; } \
    void Class::KvUI_NoteSecondBases(Class* pkObject) \
    { \
        g_k##Class##Record.bases[1].offset = static_cast<int32_t>( \
            reinterpret_cast<char*>(static_cast<Second*>(pkObject)) - reinterpret_cast<char*>(pkObject)); \
        KvUI_NoteSecondBasesOf<Base>(pkObject); \
    } \
    void Class::GetType(const GTypeInfo** ppkType, void** ppvObject) \
    { \
        (void)g_b##Class##Registered; \
        KvUI_NoteSecondBases(this); \
        KVUI_CLASS_TYPE_ANSWER(Class) \
    }

// A class registered with other kind flags (the table items' 0x78).
#define KVUI_IMPLEMENT_CLASS_KIND(Class, Base, Kind) \
    namespace { \
    GTypeRecord<1> g_k##Class##Record; \
    const bool g_b##Class##Registered = KvUI_RegisterClassRecord(g_k##Class##Record, #Class, #Base, sizeof(Class), \
                                                                &KvUI_Lifecycle<Class>, Kind); \
    } \
    const GTypeInfo* Class::StaticType() { return &g_k##Class##Record.info; } \
    void Class::KvUI_NoteSecondBases(Class* pkObject) { KvUI_NoteSecondBasesOf<Base>(pkObject); } \
    void Class::GetType(const GTypeInfo** ppkType, void** ppvObject) \
    { \
        (void)g_b##Class##Registered; \
        KvUI_NoteSecondBases(this); \
        KVUI_CLASS_TYPE_ANSWER(Class) \
    }

// True when the object is of the class of the id (a class's ClassId()) or derived from it, through the
// kit's kind test; false for null.
inline bool IsKindOfType(GObject* pkObject, int32_t iClassId)
{
    return pkObject && iClassId != 0 && pkObject->IsKindOf(iClassId);
}
template <class T>
bool KvUI_IsKindOf(GObject* pkObject)
{
    return IsKindOfType(pkObject, T::ClassId());
}

template <class T>
T* KvUI_Cast(GObject* pkObject)
{
    return KvUI_IsKindOf<T>(pkObject) ? static_cast<T*>(pkObject) : nullptr;
}
