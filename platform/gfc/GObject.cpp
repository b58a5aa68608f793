// The kit heap, the object base and the class registry.

#include <gfc/GObject.h>

#include "platform/gfc/KitTables.h"

#include <gfc/GFont.h>
#include <gfc/GType.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <map>
#include <new>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

// Live kit blocks; true for blocks the kit's own operator new marked (its mark survives the zeroing that
// value-initialisation of a class without a user constructor does before the constructors run).
std::unordered_map<const void*, bool>& LiveBlocks()
{
    static std::unordered_map<const void*, bool> blocks;
    return blocks;
}

long g_liveObjects = 0;
bool g_kitStarted = false;

// Every registered type, kit's first, in id order (index = class id - 1).
std::vector<const GTypeInfo*>& AllTypes()
{
    static std::vector<const GTypeInfo*> types;
    return types;
}

std::vector<const GPropertyIdDecl*>& AllDecls()
{
    static std::vector<const GPropertyIdDecl*> decls;
    return decls;
}

// What the registry knows of each id beyond its declaration (index = id - 1), and the ids by full name.
struct IdInfo
{
    std::string fullName;
    const GType* type = nullptr;
    std::vector<uint16_t> namespaces;
};
std::deque<IdInfo>& IdInfos()
{
    static std::deque<IdInfo> infos;
    return infos;
}
std::map<std::string, uint16_t>& IdsByName()
{
    static std::map<std::string, uint16_t> names;
    return names;
}
// Declarations of ids registered at run time.
std::deque<GPropertyIdDecl>& RuntimeDecls()
{
    static std::deque<GPropertyIdDecl> decls;
    return decls;
}

std::string FullNameOf(const GPropertyIdDecl& decl)
{
    if (!decl.name)
        return std::string();
    if (!decl.nameSpace)
        return decl.name;
    return std::string(decl.nameSpace) + "_" + decl.name;
}

uint16_t AddId(GPropertyIdDecl* decl, std::string fullName, const char* signature);

// The offset of classId's part in an object of type, or -1; kept per (type, class) once computed. Only a cast
// of an object fills it in: the object's type answer writes any base offset its records learn from objects
// first, and the records never change otherwise after the kit started.
struct CastKey
{
    const GTypeInfo* type;
    int32_t classId;
    bool operator==(const CastKey&) const = default;
};
struct CastKeyHash
{
    size_t operator()(const CastKey& key) const
    {
        return std::hash<const void*>()(key.type) ^ (static_cast<size_t>(key.classId) * 0x9E3779B97F4A7C15ull);
    }
};
// What is known of a (type, class): the part's offset (-1 for none, kUnknown before a cast asked) and whether
// the type is of the class (-1 before a kind test asked).
struct CastEntry
{
    static constexpr long kUnknown = -2;
    long offset = kUnknown;
    signed char kind = -1;
};
std::unordered_map<CastKey, CastEntry, CastKeyHash>& CastCache()
{
    static std::unordered_map<CastKey, CastEntry, CastKeyHash> cache;
    return cache;
}

uint64_t g_castMapLookUps = 0;

// The entry of a (type, class). Each class keeps the entries of every type cast to it in a small table of its own,
// and the one asked last in front: a paint asks the same pairs again and again and finds them there, without the map
// of all pairs. The map's entries stay where they are while it grows.
CastEntry& CastEntryOf(const GTypeInfo* type, int32_t classId)
{
    struct ClassAnswers
    {
        const GTypeInfo* lastType = nullptr;
        CastEntry* lastEntry = nullptr;
        // Open addressing by the type's address, at most half full; null types are free slots.
        std::vector<std::pair<const GTypeInfo*, CastEntry*>> table;
        size_t count = 0;
    };
    static std::vector<ClassAnswers> classes;
    if (classId <= 0 || !type) {
        ++g_castMapLookUps;
        return CastCache()[CastKey{type, classId}];
    }
    if (static_cast<size_t>(classId) >= classes.size())
        classes.resize(static_cast<size_t>(classId) + 64);
    ClassAnswers& answers = classes[static_cast<size_t>(classId)];
    if (answers.lastType == type)
        return *answers.lastEntry;
    auto slotOf = [](const GTypeInfo* key, size_t size) {
        return static_cast<size_t>((reinterpret_cast<uintptr_t>(key) >> 4) * 0x9E3779B97F4A7C15ull >> 40) & (size - 1);
    };
    CastEntry* entry = nullptr;
    if (!answers.table.empty())
        for (size_t i = slotOf(type, answers.table.size());; i = (i + 1) & (answers.table.size() - 1)) {
            if (answers.table[i].first == type) {
                entry = answers.table[i].second;
                break;
            }
            if (!answers.table[i].first)
                break;
        }
    if (!entry) {
        ++g_castMapLookUps;
        entry = &CastCache()[CastKey{type, classId}];
        if (2 * (answers.count + 1) > answers.table.size()) {
            std::vector<std::pair<const GTypeInfo*, CastEntry*>> grown(
                answers.table.empty() ? 8 : 2 * answers.table.size());
            for (const auto& kept : answers.table)
                if (kept.first)
                    for (size_t i = slotOf(kept.first, grown.size());; i = (i + 1) & (grown.size() - 1))
                        if (!grown[i].first) {
                            grown[i] = kept;
                            break;
                        }
            answers.table.swap(grown);
        }
        for (size_t i = slotOf(type, answers.table.size());; i = (i + 1) & (answers.table.size() - 1))
            if (!answers.table[i].first) {
                answers.table[i] = {type, entry};
                break;
            }
        ++answers.count;
    }
    answers.lastType = type;
    answers.lastEntry = entry;
    return *entry;
}

void* CastThrough(const GTypeInfo* type, char* address, int32_t classId, int depth);

// The casts answered, by (type, class) in a table of fixed size that a newer pair takes over: a paint casts a few
// hundred pairs again and again, and finds each in one line here. An offset, once known, never changes (see CastKey).
struct KnownCast
{
    const GTypeInfo* type = nullptr;
    int32_t classId = 0;
    int32_t offset = -1; // -1: the type is not of the class
};
constexpr size_t kKnownCasts = 1024;
KnownCast g_knownCasts[kKnownCasts];

size_t KnownCastSlot(const GTypeInfo* type, int32_t classId)
{
    const uint64_t key = (reinterpret_cast<uintptr_t>(type) >> 4) ^ (static_cast<uint64_t>(classId) << 32);
    return static_cast<size_t>((key * 0x9E3779B97F4A7C15ull) >> 54) & (kKnownCasts - 1);
}

void* CachedCast(const GTypeInfo* type, char* address, int32_t classId)
{
    if (!type)
        return nullptr;
    // An object asked for its own class, as most paints ask, is answered before any table.
    if (type->classId == classId)
        return address;
    if (!g_kitStarted)
        return CastThrough(type, address, classId, 0);
    KnownCast& known = g_knownCasts[KnownCastSlot(type, classId)];
    if (known.type == type && known.classId == classId)
        return known.offset < 0 ? nullptr : address + known.offset;
    CastEntry& entry = CastEntryOf(type, classId);
    if (entry.offset == CastEntry::kUnknown) {
        char* found = static_cast<char*>(CastThrough(type, address, classId, 0));
        entry.offset = found ? static_cast<long>(found - address) : -1L;
    }
    if (entry.offset >= -1 && entry.offset <= INT32_MAX)
        known = KnownCast{type, classId, static_cast<int32_t>(entry.offset)};
    return entry.offset < 0 ? nullptr : address + entry.offset;
}

// The object at address as the class of classId, walking the type's bases; null when it is none.
void* CastThrough(const GTypeInfo* type, char* address, int32_t classId, int depth)
{
    if (!type || depth > 32)
        return nullptr;
    if (type->classId == classId)
        return address;
    for (const GTypeBase* base = type->basesPointer; base && base->name; ++base) {
        if (void* found = CastThrough(GFindType(base->name), address + base->offset, classId, depth + 1))
            return found;
    }
    return nullptr;
}

} // namespace

void* GHeapAlloc(size_t size)
{
    // At least four 32-bit words, so the marker words always lie inside the block.
    void* block = std::malloc(size < 16 ? 16 : size);
    if (!block)
        return nullptr;
    // The table's own node may not be there either: the block is then not the kit's and is given back.
    try {
        LiveBlocks().emplace(block, false);
    } catch (const std::bad_alloc&) {
        std::free(block);
        return nullptr;
    }
    return block;
}

void GHeapFree(void* block)
{
    if (!block)
        return;
    if (LiveBlocks().erase(block) == 0) {
        fprintf(stderr, "GHeapFree: %p is not a kit block\n", block);
        return;
    }
    std::free(block);
}

bool GHeapIsLiveBlock(const void* block)
{
    return block && LiveBlocks().count(block) != 0;
}

GClassListNode*& GClassListHead()
{
    static GClassListNode* head = nullptr;
    return head;
}

GPropertyIdDecl*& GPropertyIdDecl::ListHead()
{
    static GPropertyIdDecl* head = nullptr;
    return head;
}

// ---- object base --------------------------------------------------------------------------------
void* GObjectBase::operator new(size_t size)
{
    void* block = GHeapAlloc(size);
    if (!block)
        throw std::bad_alloc();
    uint32_t* words = static_cast<uint32_t*>(block);
    words[2] = kGHeapMarker0;
    words[3] = kGHeapMarker1;
    LiveBlocks().find(block)->second = true;
    return block;
}

void GObjectBase::operator delete(void* block)
{
    GHeapFree(block);
}

void* GObjectBase::operator new(size_t size, const std::nothrow_t&) noexcept
{
    void* block = GHeapAlloc(size);
    if (block) {
        uint32_t* words = static_cast<uint32_t*>(block);
        words[2] = kGHeapMarker0;
        words[3] = kGHeapMarker1;
        // The block's node exists (GHeapAlloc made it): marking it allocates nothing.
        LiveBlocks().find(block)->second = true;
    }
    return block;
}

void GObjectBase::operator delete(void* block, const std::nothrow_t&) noexcept
{
    GHeapFree(block);
}

namespace {
// A counted object begins a live kit block whose third and fourth words carry the markers. The base part
// lies at the block's start or right behind the object's interface table pointer; the words are read only
// when the block is the kit's, so no other memory is ever interpreted.
bool BeginsMarkedBlock(const void* base)
{
    const char* self = static_cast<const char*>(base);
    const char* block = nullptr;
    if (GHeapIsLiveBlock(self - sizeof(void*)))
        block = self - sizeof(void*);
    else if (GHeapIsLiveBlock(self))
        block = self;
    if (!block)
        return false;
    auto it = LiveBlocks().find(block);
    bool kitMarked = it->second;
    it->second = false; // one object per mark
    uint32_t words[4];
    memcpy(words, block, sizeof words);
    return kitMarked || (words[2] == kGHeapMarker0 && words[3] == kGHeapMarker1);
}
} // namespace

GObjectBase::GObjectBase()
{
    bool counted = BeginsMarkedBlock(this);
    m_iRefCount = counted ? 1 : 0;
    m_uiCountMode = counted ? 1 : 0;
    ++g_liveObjects;
}

GObjectBase::GObjectBase(const GObjectBase&) : GObjectBase() {}

GObjectBase::~GObjectBase()
{
    --g_liveObjects;
}

void GObjectBase::SetInterlockedRefCount(int32_t count)
{
    m_iRefCount = count;
}

void plat::gfc::ForgetKitLifetimeObject()
{
    --g_liveObjects;
}

long GLiveObjectCount()
{
    return g_liveObjects;
}

// ---- object -------------------------------------------------------------------------------------
GObject::GObject() = default;
GObject::GObject(const GObject& other) : GObjectBase(other) {}
GObject::~GObject() = default;

void GObject::Destroy(int flag)
{
    bool heap = GHeapIsLiveBlock(this);
    this->~GObject();
    if ((flag & 1) && heap)
        GHeapFree(this);
}

void GObject::GetType(const GTypeInfo** type, void** object)
{
    if (type)
        *type = StaticType();
    if (object)
        *object = this;
}

void* GObject::QueryInterface(const GTypeInfo* type)
{
    return type ? CastToClass(type->classId) : nullptr;
}

int32_t GObject::AddRef()
{
    if (!m_uiCountMode)
        return 1;
    return ++m_iRefCount;
}

int32_t GObject::Release()
{
    if (!m_uiCountMode)
        return 1;
    int32_t count = --m_iRefCount;
    if (count == 0)
        Destroy(1);
    return count;
}

void GObject::AssignProperties(const GObject&) {}

uint64_t GCastMapLookUpCount()
{
    return g_castMapLookUps;
}

void* GObject::CastToClass(int32_t classId)
{
    if (classId <= 0)
        return nullptr;
    const GTypeInfo* type = nullptr;
    void* object = nullptr;
    GetType(&type, &object);
    return CachedCast(type, static_cast<char*>(object), classId);
}

// ---- registry -----------------------------------------------------------------------------------
const GTypeInfo* GFindType(const char* className)
{
    if (!className)
        return nullptr;
    for (const GTypeInfo* type : AllTypes())
        if (type->namePointer && strncmp(type->namePointer->name, className, sizeof type->namePointer->name) == 0)
            return type;
    return nullptr;
}

bool GTypeIsKindOf(const GTypeInfo* type, int32_t classId)
{
    // Without an object, offsets a record learns from its objects may not be written yet: the answer is kept apart
    // from the casts' offsets, which only an object's own type answer (it writes them first) may fill in.
    if (!type)
        return false;
    static char probe;
    if (!g_kitStarted)
        return CastThrough(type, &probe, classId, 0) != nullptr;
    CastEntry& entry = CastEntryOf(type, classId);
    if (entry.kind < 0)
        entry.kind = entry.offset != CastEntry::kUnknown ? entry.offset >= 0
                                                         : CastThrough(type, &probe, classId, 0) != nullptr;
    return entry.kind != 0;
}

int32_t GClassId::Get(const char* className)
{
    const GTypeInfo* type = GFindType(className);
    return type ? type->classId : 0;
}

GObject* GCreateObjectByName(const char* className)
{
    const GTypeInfo* type = GFindType(className);
    if (!type || !type->lifecycle)
        return nullptr;
    return static_cast<GObject*>(type->lifecycle(GLifecycle_New, nullptr, nullptr));
}

namespace {
uint16_t AddId(GPropertyIdDecl* decl, std::string fullName, const char* signature)
{
    auto& decls = AllDecls();
    if (decls.size() >= 0xFFFF)
        return 0;
    // All that allocates comes before the registry changes: an id that cannot be added leaves the declarations,
    // the infos and the names in step.
    const GType* type = GType::Get(signature);
    if (decls.size() == decls.capacity())
        decls.reserve(decls.size() * 2 + 64);
    const auto id = static_cast<uint16_t>(decls.size() + 1);
    IdInfo& info = IdInfos().emplace_back();
    if (!fullName.empty()) {
        try {
            IdsByName().emplace(fullName, id);
        } catch (const std::bad_alloc&) {
            IdInfos().pop_back();
            throw;
        }
    }
    info.fullName = std::move(fullName);
    info.type = type;
    decl->id = id;
    decls.push_back(decl);
    return id;
}

GPropertyIdDecl* NewRuntimeDecl(const std::string& fullName, const std::string& signature)
{
    // The texts live as long as the registry: the info keeps the name, a second store the signature.
    static std::deque<std::string> texts;
    texts.push_back(signature);
    GPropertyIdDecl& decl = RuntimeDecls().emplace_back();
    decl = GPropertyIdDecl{0, texts.back().c_str(), nullptr, nullptr, nullptr};
    (void)fullName;
    return &decl;
}

uint16_t RegisterRuntime(const std::string& fullName, const std::string& signature,
                         const std::vector<uint16_t>& namespaces)
{
    std::vector<uint16_t> spaces = namespaces;
    GPropertyIdDecl* decl = NewRuntimeDecl(fullName, signature);
    uint16_t id = 0;
    try {
        id = AddId(decl, fullName, signature.c_str());
    } catch (const std::bad_alloc&) {
        RuntimeDecls().pop_back();
        throw;
    }
    if (id == 0) {
        RuntimeDecls().pop_back();
        return 0;
    }
    decl->name = IdInfos()[id - 1].fullName.c_str();
    IdInfos()[id - 1].namespaces = std::move(spaces);
    return id;
}
} // namespace

uint16_t GPropertyId::FindByName(const char* fullName)
{
    if (!fullName || !*fullName)
        return 0;
    auto& names = IdsByName();
    std::string name(fullName);
    auto it = names.find(name);
    if (it != names.end())
        return it->second;
    if (!g_kitStarted)
        return 0;
    std::string prefix = name + "_";
    auto after = names.lower_bound(prefix);
    if (after == names.end() || after->first.compare(0, prefix.size(), prefix) != 0)
        return 0;
    return RegisterRuntime(name, "n " + name, {});
}

uint16_t GPropertyId::Register(const char* fullName, const char* signature, const char* namespaceList)
{
    if (!g_kitStarted || !fullName || !*fullName || !signature || !GType::Get(signature))
        return 0;
    if (IdsByName().count(fullName))
        return 0;
    std::vector<uint16_t> namespaces;
    std::string list = namespaceList ? namespaceList : "";
    size_t start = 0;
    while (start <= list.size()) {
        size_t comma = list.find(',', start);
        std::string item = list.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        if (!item.empty()) {
            uint16_t space = FindByName(item.c_str());
            if (space == 0)
                space = RegisterRuntime(item, "n " + item, {});
            if (space == 0 || !IsNamespace(space))
                return 0;
            namespaces.push_back(space);
        }
        if (comma == std::string::npos)
            break;
        start = comma + 1;
    }
    return RegisterRuntime(fullName, signature, namespaces);
}

const GType* GPropertyId::GetType(uint16_t id)
{
    return id != 0 && id <= IdInfos().size() ? IdInfos()[id - 1].type : nullptr;
}

const char* GPropertyId::GetName(uint16_t id)
{
    return id != 0 && id <= IdInfos().size() ? IdInfos()[id - 1].fullName.c_str() : nullptr;
}

bool GPropertyId::IsNamespace(uint16_t id)
{
    const GType* type = GetType(id);
    return type && type->Kind() == GTypeKind_Namespace;
}

bool GPropertyId::IsInNamespace(uint16_t id, uint16_t namespaceId)
{
    if (id == 0 || namespaceId == 0 || id > IdInfos().size() || !IsNamespace(namespaceId))
        return false;
    const IdInfo& info = IdInfos()[id - 1];
    for (uint16_t space : info.namespaces)
        if (space == namespaceId)
            return true;
    const std::string& space = IdInfos()[namespaceId - 1].fullName;
    return info.fullName.size() > space.size() && info.fullName.compare(0, space.size(), space) == 0 &&
           info.fullName[space.size()] == '_';
}

const GPropertyIdDecl* GPropertyId::Find(uint16_t id)
{
    auto& decls = AllDecls();
    if (id == 0 || id > decls.size())
        return nullptr;
    return decls[id - 1];
}

bool GfcKitStarted()
{
    return g_kitStarted;
}

bool GfcStartKit()
{
    if (g_kitStarted)
        return true;
    auto& decls = AllDecls();
    decls.clear();
    size_t kitCount = 0;
    GPropertyIdDecl* const* kit = plat::gfc::KitDeclarations(kitCount);
    std::vector<GPropertyIdDecl*> order(kit, kit + kitCount);
    // The client's list holds its newest record first; ids follow declaration order.
    std::vector<GPropertyIdDecl*> client;
    for (GPropertyIdDecl* decl = GPropertyIdDecl::ListHead(); decl && client.size() < 0x10000; decl = decl->next)
        client.push_back(decl);
    order.insert(order.end(), client.rbegin(), client.rend());
    if (order.size() > 0xFFFF) {
        fprintf(stderr, "GfcStartKit: %zu ids do not fit the 16-bit id space\n", order.size());
        return false;
    }
    IdInfos().clear();
    IdsByName().clear();
    for (GPropertyIdDecl* decl : order)
        AddId(decl, FullNameOf(*decl), decl->signature);

    auto& types = AllTypes();
    types.clear();
    size_t kitTypes = 0;
    GTypeInfo* const* kitList = plat::gfc::KitTypes(kitTypes);
    std::vector<GTypeInfo*> typeOrder(kitList, kitList + kitTypes);
    std::vector<GTypeInfo*> clientTypes;
    for (GClassListNode* node = GClassListHead(); node && clientTypes.size() < 0x10000; node = node->next)
        if (node->type)
            clientTypes.push_back(node->type);
    typeOrder.insert(typeOrder.end(), clientTypes.rbegin(), clientTypes.rend());
    for (size_t i = 0; i < typeOrder.size(); ++i) {
        typeOrder[i]->classId = static_cast<int32_t>(i + 1);
        types.push_back(typeOrder[i]);
    }
    g_kitStarted = true;
    // The font device registry holds kit objects under kit ids: made now, once.
    GGetFontDeviceRegistry();
    return true;
}

const GTypeInfo* GObject::StaticType()
{
    static const GTypeInfo* const type = plat::gfc::KitType(plat::gfc::KitClass::GObject);
    return type;
}
