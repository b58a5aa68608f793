#pragma once
// Registration of the theme's kit classes: a type record with one base, pushed onto the kit's class list
// during static initialisation, and the six-request lifecycle function (construct in place, copy in place,
// allocate and construct, allocate and copy, destroy in place, destroy and free).

#include <gfc/GObject.h>

#include <new>

bool ThemeRegisterClassRecord(GTypeRecord<1>& record, const char* name, const char* base, size_t size,
                              GLifecycleFunction lifecycle);

template <class T>
void* ThemeLifecycle(int operation, void* object, const void* templateObject)
{
    const T* source = static_cast<const T*>(templateObject);
    switch (operation) {
    case GLifecycle_Construct: return object ? new (object) T() : nullptr;
    case GLifecycle_Copy: return object && source ? new (object) T(*source) : nullptr;
    case GLifecycle_New: return new (std::nothrow) T();
    case GLifecycle_NewCopy: return source ? new (std::nothrow) T(*source) : nullptr;
    case GLifecycle_DestroyInPlace:
        if (object)
            static_cast<T*>(object)->~T();
        return object;
    case GLifecycle_Delete:
        if (object)
            static_cast<T*>(object)->Destroy(1);
        return object;
    }
    return nullptr;
}

#define THEME_DECLARE_CLASS(Class) \
    static const GTypeInfo* StaticType(); \
    static int32_t ClassId() { return StaticType()->classId; } \
    void GetType(const GTypeInfo** type, void** object) override;

#define THEME_IMPLEMENT_CLASS(Class, Base) \
    namespace { \
    GTypeRecord<1> g_k##Class##Record; \
    const bool g_b##Class##Registered = \
        ThemeRegisterClassRecord(g_k##Class##Record, #Class, #Base, sizeof(Class), &ThemeLifecycle<Class>); \
    } \
    const GTypeInfo* Class::StaticType() \
    { \
        (void)g_b##Class##Registered; \
        return &g_k##Class##Record.info; \
    } \
    void Class::GetType(const GTypeInfo** type, void** object) \
    { \
        if (type) \
            *type = &g_k##Class##Record.info; \
        if (object) \
            *object = this; \
    }
