// Property maps and styles.

#include <gfc/GProperty.h>

#include <gfc/GCtrl.h>

#include "platform/gfc/KitTables.h"

#include <algorithm>
#include <cstring>

GFC_IMPLEMENT_TYPE(GPropertyInterface)
GFC_IMPLEMENT_TYPE(GObjectList)

namespace {
uint32_t g_generation = 1;
uint32_t g_sharedGeneration = 1;
uint64_t g_tick = 1;
uint64_t g_sharedTick = 1;
uint64_t g_lookUps = 0;
} // namespace

uint64_t GPropertyLookUpCount()
{
    return g_lookUps;
}

uint32_t GPropertyGeneration()
{
    return g_generation;
}

void GBumpPropertyGeneration()
{
    ++g_generation;
    ++g_sharedGeneration;
    g_sharedTick = ++g_tick;
}

uint32_t GSharedPropertyGeneration()
{
    return g_sharedGeneration;
}

uint64_t GPropertyChangeTick()
{
    return g_tick;
}

uint64_t GSharedPropertyChangeTick()
{
    return g_sharedTick;
}

uint64_t GNewPropertyChangeTick()
{
    return ++g_tick;
}

void GPropertyMap::Changed(bool entries)
{
    ++m_revision;
    if (entries)
        ++m_entriesRevision;
    ++g_generation;
    ++g_tick;
    if (!m_controlOwn) {
        ++g_sharedGeneration;
        g_sharedTick = g_tick;
    } else if (m_pkOwner) {
        m_pkOwner->OwnPropertiesChanged();
    }
}

namespace {
void Hold(GPropertyValue& value)
{
    if (value.kind == GPropertyValue::Object && value.object)
        value.object->AddRef();
}
void Drop(GPropertyValue& value)
{
    if (value.kind == GPropertyValue::Object && value.object)
        value.object->Release();
    value.object = nullptr;
}
// Whether a kept value and one to set are the same in every field a reader may look at.
bool SameValue(const GPropertyValue& a, const GPropertyValue& b)
{
    return a.kind == b.kind && a.number == b.number && a.combine == b.combine && a.margin.left == b.margin.left &&
           a.margin.top == b.margin.top && a.margin.right == b.margin.right && a.margin.bottom == b.margin.bottom &&
           a.size == b.size && a.object == b.object && a.function == b.function && a.number64 == b.number64 &&
           std::memcmp(&a.decimal, &b.decimal, sizeof a.decimal) == 0 && a.rect == b.rect &&
           a.point == b.point && a.range.first == b.range.first && a.range.last == b.range.last &&
           a.rangeMargin.before == b.rangeMargin.before && a.rangeMargin.after == b.rangeMargin.after &&
           a.text == b.text && a.ctext == b.ctext && a.sourceId == b.sourceId && a.indexId == b.indexId;
}
// Whether a value is read where it is kept, whatever it holds: not a link (whose answer is another value) nor an
// object (whose style a link or a delegate reads through).
bool IsPlainValue(const GPropertyValue& value)
{
    return value.kind != GPropertyValue::Mapping && value.kind != GPropertyValue::Indirect &&
           value.kind != GPropertyValue::Object;
}
} // namespace

// A copy is a map of its own, a control's only where the control makes it so.
GPropertyMap::GPropertyMap(const GPropertyMap& other) : m_entries(other.m_entries), m_delegates(other.m_delegates)
{
    for (Entry& entry : m_entries)
        Hold(entry.value);
}

GPropertyMap& GPropertyMap::operator=(const GPropertyMap& other)
{
    if (this != &other) {
        GPropertyMap copy(other);
        Clear();
        m_entries.swap(copy.m_entries);
        m_delegates.swap(copy.m_delegates);
        Changed();
    }
    return *this;
}

GPropertyMap::~GPropertyMap()
{
    // The control goes with its map: no one lays out what it held any more.
    m_pkOwner = nullptr;
    Clear();
}

void GPropertyMap::Clear()
{
    if (!m_entries.empty() || !m_delegates.empty())
        Changed();
    m_delegates.clear();
    std::vector<Entry> entries;
    entries.swap(m_entries);
    for (Entry& entry : entries)
        Drop(entry.value);
}

void GPropertyMap::Set(uint16_t id, const GPropertyValue& value)
{
    if (id == 0)
        return;
    auto it = std::lower_bound(m_entries.begin(), m_entries.end(), id,
                               [](const Entry& entry, uint16_t key) { return entry.id < key; });
    // The same value set again changes nothing: what readers kept stays good.
    const bool present = it != m_entries.end() && it->id == id;
    if (present && SameValue(it->value, value))
        return;
    // A plain value written over a plain one stays where readers found it.
    Changed(!present || !IsPlainValue(it->value) || !IsPlainValue(value));
    GPropertyValue held = value;
    held.style = held.kind == GPropertyValue::Object && held.object
                     ? static_cast<GPropertyInterface*>(
                           held.object->CastToClass(GPropertyInterface::StaticType()->classId))
                     : nullptr;
    // The reference is taken once the value is in place, so that a copy that cannot allocate leaves none.
    if (present) {
        GPropertyValue old = it->value;
        it->value = held;
        Hold(it->value);
        Drop(old);
    } else {
        it = m_entries.insert(it, Entry{id, held});
        Hold(it->value);
    }
}

void GPropertyMap::SetFunction(uint16_t id, GPropertyFunction function)
{
    GPropertyValue v;
    v.kind = GPropertyValue::Function;
    v.function = function;
    Set(id, v);
}

void GPropertyMap::SetInt(uint16_t id, int32_t value)
{
    GPropertyValue v;
    v.kind = GPropertyValue::Int;
    v.number = value;
    Set(id, v);
}

void GPropertyMap::SetCombine(uint16_t id, GColorCombine value)
{
    GPropertyValue v;
    v.kind = GPropertyValue::Combine;
    v.combine = value;
    Set(id, v);
}

void GPropertyMap::SetMargin(uint16_t id, GRectMargin value)
{
    GPropertyValue v;
    v.kind = GPropertyValue::Margin;
    v.margin = value;
    Set(id, v);
}

void GPropertyMap::SetSize(uint16_t id, GSize value)
{
    GPropertyValue v;
    v.kind = GPropertyValue::Size;
    v.size = value;
    Set(id, v);
}

void GPropertyMap::SetObject(uint16_t id, GObject* object)
{
    GPropertyValue v;
    v.kind = GPropertyValue::Object;
    v.object = object;
    Set(id, v);
}

bool GPropertyMap::Remove(uint16_t id)
{
    auto it = std::lower_bound(m_entries.begin(), m_entries.end(), id,
                               [](const Entry& entry, uint16_t key) { return entry.id < key; });
    if (it == m_entries.end() || it->id != id)
        return false;
    Changed();
    GPropertyValue old = it->value;
    m_entries.erase(it);
    Drop(old);
    return true;
}

bool GPropertyMap::SetMapping(uint16_t id, uint16_t sourceId)
{
    if (id == 0 || sourceId == 0 || id == sourceId)
        return false;
    GPropertyValue v;
    v.kind = GPropertyValue::Mapping;
    v.sourceId = sourceId;
    Set(id, v);
    return true;
}

bool GPropertyMap::SetIndirect(uint16_t id, uint16_t sourceId, uint16_t indexId)
{
    if (id == 0 || sourceId == 0 || indexId == 0)
        return false;
    GPropertyValue v;
    v.kind = GPropertyValue::Indirect;
    v.sourceId = sourceId;
    v.indexId = indexId;
    Set(id, v);
    return true;
}

bool GPropertyMap::AddDelegate(uint16_t namespaceId, uint16_t sourceId)
{
    if (namespaceId == 0 || sourceId == 0 || !GPropertyId::IsNamespace(namespaceId))
        return false;
    Changed();
    for (Delegate& delegate : m_delegates)
        if (delegate.namespaceId == namespaceId) {
            delegate.sourceId = sourceId;
            return true;
        }
    m_delegates.push_back(Delegate{namespaceId, sourceId});
    return true;
}

const GPropertyValue* GPropertyMap::Find(uint16_t id) const
{
    ++g_lookUps;
    if (const GPropertyValue* own = FindOwn(id))
        return own;
    return m_delegates.empty() ? nullptr : FindDelegated(id, 0);
}

const GPropertyValue* GPropertyMap::FindDelegated(uint16_t id, int depth) const
{
    // A delegate chain that comes back to a map ends after a few steps.
    if (depth > 8)
        return nullptr;
    for (const Delegate& delegate : m_delegates) {
        if (!GPropertyId::IsInNamespace(id, delegate.namespaceId))
            continue;
        const GPropertyValue* source = FindOwn(delegate.sourceId);
        if (!source || !source->style)
            continue;
        const GPropertyMap& other = source->style->Properties();
        if (const GPropertyValue* value = other.FindOwn(id))
            return value;
        if (!other.m_delegates.empty())
            if (const GPropertyValue* value = other.FindDelegated(id, depth + 1))
                return value;
    }
    return nullptr;
}

const GPropertyValue* GPropertyMap::FindOwn(uint16_t id) const
{
    auto it = std::lower_bound(m_entries.begin(), m_entries.end(), id,
                               [](const Entry& entry, uint16_t key) { return entry.id < key; });
    return it != m_entries.end() && it->id == id ? &it->value : nullptr;
}

const GPropertyValue* GPropertyInterface::FindAndKeep(uint16_t id) const
{
    const uint32_t generation = GSharedPropertyGeneration();
    if (m_kAnswers.generation != generation) {
        std::fill(std::begin(m_kAnswers.ids), std::end(m_kAnswers.ids), uint16_t{0});
        m_kAnswers.generation = generation;
    }
    if (id == 0)
        return m_kProperties.Find(id);
    const size_t slot = 2 * (id % Answers::kSets);
    const GPropertyValue* value =
        m_kAnswers.ids[slot + 1] == id ? m_kAnswers.values[slot + 1] : m_kProperties.Find(id);
    m_kAnswers.ids[slot + 1] = m_kAnswers.ids[slot];
    m_kAnswers.values[slot + 1] = m_kAnswers.values[slot];
    m_kAnswers.ids[slot] = id;
    m_kAnswers.values[slot] = value;
    return value;
}

void GPropertyInterface::RegisterClassStyle(int32_t classId, GPropertyInterface* style)
{
    auto found = std::find_if(m_kClassStyles.begin(), m_kClassStyles.end(),
                              [classId](const auto& entry) { return entry.first == classId; });
    if (found != m_kClassStyles.end()) {
        if (style)
            found->second.Set(style);
        else
            m_kClassStyles.erase(found);
    } else if (style) {
        m_kClassStyles.emplace_back(classId, GRef<GPropertyInterface>(style));
    }
    GBumpPropertyGeneration();
}

GPropertyInterface* GPropertyInterface::GetClassStyle(int32_t classId) const
{
    for (const auto& entry : m_kClassStyles)
        if (entry.first == classId)
            return entry.second.Get();
    return nullptr;
}
