#pragma once
// The kit's object model: the tagged heap, reference-counted objects, interfaces, the class registry
// with its type records and the message/property id declarations.

#include <cstddef>
#include <cstdint>
#include <new>

// Kit heap. Blocks are tracked while live, so the kit can tell its own blocks from any other memory.
void* GHeapAlloc(size_t size);
void GHeapFree(void* block);
bool GHeapIsLiveBlock(const void* block);

inline constexpr uint32_t kGHeapMarker0 = 0x56471E89u; // third 32-bit word of a counted block
inline constexpr uint32_t kGHeapMarker1 = 0x9FE1234Au; // fourth

// ---- type records -------------------------------------------------------------------------------
class GObject;
using GLifecycleFunction = void* (*)(int operation, void* object, const void* templateObject);

enum GLifecycleOperation {
    GLifecycle_Construct = 0,
    GLifecycle_Copy = 1,
    GLifecycle_New = 2,
    GLifecycle_NewCopy = 3,
    GLifecycle_DestroyInPlace = 4,
    GLifecycle_Delete = 5,
};

struct GTypeBase
{
    const char* name;
    int32_t offset;
};

struct GTypeName
{
    int32_t nameLength;
    char name[128];
};

inline constexpr uint32_t kGTypeKindConcrete = 0xB8;
inline constexpr uint32_t kGTypeKindItem = 0x78;
inline constexpr uint32_t kGTypeKindInterface = 0x40;

// The part of a type record that the class list points at.
struct GTypeInfo
{
    uint32_t kindAndSize; // kind in the top 8 bits, object size in the low 24
    int32_t reserved;
    int32_t classId; // assigned at kit start
    GLifecycleFunction lifecycle;
    const GTypeBase* basesPointer; // the record's bases
    const GTypeName* namePointer;  // the record's name

    uint32_t Kind() const { return kindAndSize >> 24; }
    uint32_t Size() const { return kindAndSize & 0xFFFFFFu; }
};

struct GClassListNode
{
    GTypeInfo* type;
    GClassListNode* next;
};

// Head of the client's class list; records push themselves during static initialisation.
GClassListNode*& GClassListHead();

// A static type record as the client lays one out: name, bases ended by {null, 0}, then the info part.
template <int BaseCount>
struct GTypeRecord
{
    GTypeName name;
    GTypeBase bases[BaseCount + 1];
    GTypeInfo info;
    GClassListNode node;
};

namespace GClassId {
// The class id of the record registered under this name; 0 when there is none (or the kit has not started).
int32_t Get(const char* className);
} // namespace GClassId

// The registered type of a name (kit's or client's), or null.
const GTypeInfo* GFindType(const char* className);
// True when type is the class or derives from it.
bool GTypeIsKindOf(const GTypeInfo* type, int32_t classId);
// How many casts and kind tests so far found their (type, class) in no class's kept answers and went to the map of
// all pairs: a steady frame's paint makes none.
uint64_t GCastMapLookUpCount();
// Creates an object by class name through its lifecycle function (operation 2); null when unknown.
GObject* GCreateObjectByName(const char* className);

// ---- objects ------------------------------------------------------------------------------------
class GObjectBase
{
public:
    static void* operator new(size_t size);
    static void operator delete(void* block);
    static void* operator new(size_t size, const std::nothrow_t&) noexcept;
    static void operator delete(void* block, const std::nothrow_t&) noexcept;
    static void* operator new(size_t, void* place) { return place; }
    static void operator delete(void*, void*) {}

    GObjectBase();
    GObjectBase(const GObjectBase&);
    GObjectBase& operator=(const GObjectBase&) { return *this; }

    // Switches counting on for an object the kit owns (used by the kit for objects it placed itself).
    void SetInterlockedRefCount(int32_t count);
    int32_t GetRefCount() const { return m_iRefCount; }
    bool IsCounted() const { return m_uiCountMode != 0; }

protected:
    ~GObjectBase();

    int32_t m_iRefCount;
    uint32_t m_uiCountMode;
};

// The root of every kit object. Slots: Destroy, GetType, QueryInterface, AddRef, Release, then the rest.
class GObject : public GObjectBase
{
public:
    GObject();
    GObject(const GObject& other);
    GObject& operator=(const GObject&) = default;

    // Runs the destructor; frees the block when bit 0 of flag is set and the object is a kit heap block.
    virtual void Destroy(int flag);
    virtual void GetType(const GTypeInfo** type, void** object);
    virtual void* QueryInterface(const GTypeInfo* type);
    virtual int32_t AddRef();
    virtual int32_t Release();
    virtual ~GObject();

    // The object as the class of this id (through its bases and their offsets), or null.
    void* CastToClass(int32_t classId);
    bool IsKindOf(int32_t classId) { return CastToClass(classId) != nullptr; }
    // Copies the kit part (properties, flags) of another object of the same kind.
    virtual void AssignProperties(const GObject& source);

    static const GTypeInfo* StaticType();
};

// A mix-in interface that forwards the object operations to the object it belongs to.
class GInterface
{
public:
    virtual ~GInterface() = default;
    virtual int32_t GetClassId() const { return 0; }
    virtual void* CastToClass(int32_t classId) { (void)classId; return nullptr; }
    virtual int32_t AddRef() { return 0; }
    virtual int32_t Release() { return 0; }
    virtual int GetCountMode() const { return 0; }
};

// kit objects alive now (constructed and not yet destroyed)
long GLiveObjectCount();

// Holds a reference; releases it when replaced or destroyed.
template <class T>
class GRef
{
public:
    GRef() = default;
    explicit GRef(T* object) : m_p(object) { if (m_p) m_p->AddRef(); }
    GRef(const GRef& other) : GRef(other.m_p) {}
    ~GRef() { Reset(); }
    GRef& operator=(const GRef& other) { Set(other.m_p); return *this; }
    GRef& operator=(T* object)
    {
        Set(object);
        return *this;
    }
    void Set(T* object)
    {
        if (object)
            object->AddRef();
        Reset();
        m_p = object;
    }
    // Takes over a reference the caller holds.
    void Adopt(T* object) { Reset(); m_p = object; }
    void Reset()
    {
        T* p = m_p;
        m_p = nullptr;
        if (p)
            p->Release();
    }
    T* Get() const { return m_p; }
    T* operator->() const { return m_p; }
    // Reads as the pointer it holds, so a held control passes where a plain pointer is asked for.
    operator T*() const { return m_p; }

private:
    T* m_p = nullptr;
};

// ---- message and property ids -------------------------------------------------------------------
struct GPropertyIdDecl
{
    uint32_t id; // 16-bit id, 0 until the kit starts
    const char* signature;
    const char* nameSpace;
    const char* name;
    GPropertyIdDecl* next;

    operator uint16_t() const { return static_cast<uint16_t>(id); }
    static GPropertyIdDecl*& ListHead();
};

class GType;

namespace GPropertyId {
// The id of a full name (namespace, "_", name); 0 when unknown. A name that no id has but that begins the
// names of registered ids ("GFC_Control" of "GFC_Control_Font_Normal") is a namespace: its id of type
// "n <name>" is registered on first use.
uint16_t FindByName(const char* fullName);
// The declaration of an id, or null.
const GPropertyIdDecl* Find(uint16_t id);
// Registers an id at run time after the kit started: full name, type signature and a comma-separated list of
// namespaces it belongs to besides those of its name. 0 when the name is taken, the signature is malformed, the
// kit has not started or the id space is full.
uint16_t Register(const char* fullName, const char* signature, const char* namespaceList);
// The id's type, full name (null when the id is not registered), and namespace tests.
const GType* GetType(uint16_t id);
const char* GetName(uint16_t id);
bool IsNamespace(uint16_t id);
// True when the id's name begins with the namespace's name and "_", or the namespace is in its list.
bool IsInNamespace(uint16_t id, uint16_t namespaceId);
} // namespace GPropertyId

// Assigns the ids and class ids (kit first, then the client's lists). False when the id space is full.
bool GfcStartKit();
bool GfcKitStarted();

// Kit type declarations, used by the kit's class table.
#define GFC_DECLARE_TYPE(Class) \
    static const GTypeInfo* StaticType(); \
    void GetType(const GTypeInfo** type, void** object) override;
