#pragma once
// Run-time class records. Every engine class has one record with its name and its base's
// record; kind tests walk the chain, and the object stream finds loaders by the name.
//
// A class declares and defines its record with two lines:
//
//     class NiNode : public NiAVObject
//     {
//         NI_DECLARE_CLASS(NiNode);
//         ...
//     };
//     NI_DEFINE_CLASS(NiNode, NiAVObject)        // in NiNode.cpp
//
// The first class of a hierarchy with records (NiObject, or an NiRefObject subclass that wants
// kind tests) uses NI_DECLARE_ROOT_CLASS / NI_DEFINE_ROOT_CLASS instead. The declaration
// leaves the class body in the public section.

class NiClassInfo
{
public:
    constexpr NiClassInfo(const char* pcName, const NiClassInfo* pkBase) : m_pcName(pcName), m_pkBase(pkBase) {}
    NiClassInfo(const NiClassInfo&) = delete;
    NiClassInfo& operator=(const NiClassInfo&) = delete;

    const char* GetName() const { return m_pcName; }
    const NiClassInfo* GetBase() const { return m_pkBase; }
    // True when this record is pkBase or has it among its bases.
    bool IsDerivedFrom(const NiClassInfo* pkBase) const
    {
        for (const NiClassInfo* pkClass = this; pkClass; pkClass = pkClass->m_pkBase) {
            if (pkClass == pkBase)
                return true;
        }
        return false;
    }

private:
    const char* m_pcName;
    const NiClassInfo* m_pkBase;
};

// True when pkClass is pkBase or derives from it; false when either is null. Inline: every
// link a load resolves is checked this way.
inline bool NiIsDerivedFrom(const NiClassInfo* pkClass, const NiClassInfo* pkBase)
{
    return pkClass && pkBase && pkClass->IsDerivedFrom(pkBase);
}

// The object when its class is pkClass or derives from it, else null (null for null).
template <class T> T* NiObjectIsDerivedFrom(const NiClassInfo* pkClass, T* pkObject)
{
    return pkObject && NiIsDerivedFrom(pkObject->GetClassInfo(), pkClass) ? pkObject : nullptr;
}
template <class T> T* NiObjectIsDerivedFrom(T* pkObject, const NiClassInfo* pkClass)
{
    return NiObjectIsDerivedFrom(pkClass, pkObject);
}

// True when the object's own class is pkClass (false for null).
template <class T> bool NiIsExactKindOf(const NiClassInfo* pkClass, const T* pkObject)
{
    return pkObject && pkObject->GetClassInfo() == pkClass;
}

// The object as a To when it is one (its class is To or derives from To), else null.
template <class To, class From> To* NiDynamicCast(From* pkObject)
{
    return NiObjectIsDerivedFrom(&To::ms_kClassInfo, pkObject) ? static_cast<To*>(pkObject) : nullptr;
}
template <class To, class From> const To* NiDynamicCast(const From* pkObject)
{
    return NiObjectIsDerivedFrom(&To::ms_kClassInfo, pkObject) ? static_cast<const To*>(pkObject) : nullptr;
}

#define NI_DECLARE_ROOT_CLASS(classname)                                                                               \
public:                                                                                                                \
    static const NiClassInfo ms_kClassInfo;                                                                            \
    virtual const NiClassInfo* GetClassInfo() const

#define NI_DECLARE_CLASS(classname)                                                                                    \
public:                                                                                                                \
    static const NiClassInfo ms_kClassInfo;                                                                            \
    const NiClassInfo* GetClassInfo() const override

#define NI_DEFINE_ROOT_CLASS(classname)                                                                                \
    constinit const NiClassInfo classname::ms_kClassInfo(#classname, nullptr);                                         \
    const NiClassInfo* classname::GetClassInfo() const                                                                 \
    {                                                                                                                  \
        return &classname::ms_kClassInfo;                                                                              \
    }

#define NI_DEFINE_CLASS(classname, basename) NI_DEFINE_CLASS_NAMED(classname, #classname, basename)

// For a class whose record carries another name than its C++ name (nested classes).
#define NI_DEFINE_CLASS_NAMED(classname, name, basename)                                                               \
    constinit const NiClassInfo classname::ms_kClassInfo(name, &basename::ms_kClassInfo);                              \
    const NiClassInfo* classname::GetClassInfo() const                                                                 \
    {                                                                                                                  \
        return &classname::ms_kClassInfo;                                                                              \
    }
