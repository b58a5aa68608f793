// The control base: tree, placement, flags, properties through the style chain and the renderer seam.

#include <gfc/GCtrl.h>

#include <gfc/GLayout.h>

#include "platform/gfc/KitTables.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <memory>
#include <new>
#include <utility>
#include <vector>

#include <windows.h>

GFC_IMPLEMENT_TYPE(GCtrlRenderer)
GFC_IMPLEMENT_TYPE(GCtrl)

namespace {
GPropertyInterface* g_theme = nullptr;
// The tick of the last change of the own map of a control outside the desktop's tree: it reaches every control, as
// a table measures its hosted controls while they are out of the tree.
uint64_t g_looseTick = 0;

// The frame's walks ask for the children's first 128 bytes (what the walks read, GCtrl.h) before visiting the
// first of them, so that their misses overlap instead of coming one control after the other. An object is only
// 16-byte aligned: those bytes may lie on three cache lines.
void PrefetchControl(const GCtrl* control)
{
#if defined(__GNUC__) || defined(__clang__)
    __builtin_prefetch(control);
    __builtin_prefetch(reinterpret_cast<const char*>(control) + 64);
    __builtin_prefetch(reinterpret_cast<const char*>(control) + 127);
#else
    (void)control;
#endif
}

void PrefetchControls(const std::vector<GCtrl*>& controls)
{
    for (const GCtrl* control : controls)
        PrefetchControl(control);
}

// The tick of the last paint change of a control outside the desktop's tree (a table's hosted control draws in its
// table's paint): it reaches every window.
uint64_t g_loosePaintTick = 0;
uint64_t g_paintTick = 0;
bool g_windowPaintMemo = true;
bool g_paintReadsPointer = false;

// The paint walk asks for a few children ahead only: the desktop's hundred windows asked for at once fill the
// processor's queue of misses, and each asking then waits for room.
constexpr size_t kPaintLinesAhead = 6;
} // namespace

GPropertyInterface* GGetCurrentTheme()
{
    return g_theme;
}

void GSetCurrentTheme(GPropertyInterface* theme)
{
    GBumpPropertyGeneration();
    if (theme)
        theme->AddRef();
    if (g_theme)
        g_theme->Release();
    g_theme = theme;
}

bool GCtrlRenderer::GetSize(GSize&, int, GCtrl*)
{
    return false;
}

bool GCtrlRenderer::GetRegion(GRegionSet&, int, GCtrl*)
{
    return false;
}

bool GCtrlRenderer::Paint(GDrawContext&, GCtrl*, const GRect&, const GDrawPass&)
{
    return false;
}

bool GCtrlManagerInputHook::OnPreInput(GCtrl*, GInputMessage&)
{
    return false;
}

void GCtrlManagerInputHook::OnUnhandledInput(GCtrl*, GInputMessage&) {}

// ---- construction ---------------------------------------------------------------------------------
// Open addressing by id, at most half full; id 0 marks a free slot. Cleared, it keeps its size: a control that once
// asked this many ids will again.
struct GCtrl::PropertyAnswers
{
    std::vector<uint16_t> ids;
    std::vector<const GPropertyValue*> values;
    size_t count = 0;
    static size_t SlotOf(uint16_t id, size_t size) { return (id * 0x9E37u >> 4) & (size - 1); }
    void Clear()
    {
        if (count) {
            std::fill(ids.begin(), ids.end(), uint16_t{0});
            count = 0;
        }
    }
    void Put(uint16_t id, const GPropertyValue* value)
    {
        for (size_t i = SlotOf(id, ids.size());; i = (i + 1) & (ids.size() - 1))
            if (ids[i] == 0 || ids[i] == id) {
                count += ids[i] == 0;
                ids[i] = id;
                values[i] = value;
                return;
            }
    }
};

GCtrl::GCtrl(uint32_t placement, const GRect& rect, uint32_t flags, uint32_t flags2, uint16_t styleId)
    : m_uiFlags(flags | (static_cast<uint64_t>(flags2) << 32)), m_uiStyleId(styleId)
{
    m_uiFlags &= ~(GFC_CF_SHOWN | GFC_CF_ACTIVE | GFC_CF_WINDOWACTIVE);
    if (IsVisible())
        m_uiFlags |= GFC_CF_SHOWN;
    SetPlacement(placement & ~0x7u, rect);
}

GCtrl::GCtrl(const GCtrl& other) : GObject(other)
{
    AssignProperties(other);
}

void GCtrl::AssignProperties(const GObject& source)
{
    const GCtrl* other = static_cast<const GCtrl*>(&source);
    m_kRect = other->m_kRect;
    m_uiFlags = other->m_uiFlags & ~(GFC_CF_ACTIVE | GFC_CF_WINDOWACTIVE);
    m_uiStyleId = other->m_uiStyleId;
    SetStyle(other->m_pkStyle);
    m_kProperties = other->m_kProperties;
    m_kName = other->m_kName;
}

// Everything a window's paint reads besides the controls' own state, which NotePaintChange reports: the property
// answers (GetPropertyStamp), the manager's hover, focus, capture and drag where they are in the window, and the
// context's target, origin, clip, draw colour and the effects the paint starts from. Words compared whole.
struct GCtrl::WindowPaint
{
    static constexpr size_t kWords = 64;
    struct Key
    {
        uint64_t words[kWords] = {};
        bool operator==(const Key& other) const { return std::memcmp(words, other.words, sizeof words) == 0; }
    };
    Key key;
    // Appended to each frame's context by reference while the window stays as it was.
    std::shared_ptr<std::vector<GDrawOp>> ops;
    // The paint read the pointer (NotePaintReadsPointer), which was here.
    bool readsPointer = false;
    GPoint pointer;
};

GCtrl::~GCtrl()
{
    for (GMessageLink& link : m_kLinks)
        if (link.target)
            link.target->Release();
    RemoveAllChildren();
    if (m_pkStyle)
        m_pkStyle->Release();
    if (m_pkLayout) {
        m_pkLayout->SetOwner(nullptr);
        m_pkLayout->Release();
    }
    delete m_pkPropertyAnswers;
}

// ---- tree -----------------------------------------------------------------------------------------
bool GCtrl::InsertChild(GCtrl* child, GCtrl* sibling, bool after)
{
    if (!child || child == this || child->m_pkParent || child->IsAncestorOf(this))
        return false;
    size_t position = m_kChildren.size();
    if (sibling) {
        int index = GetChildIndex(sibling);
        if (index < 0)
            return false;
        position = static_cast<size_t>(index) + (after ? 0 : 1);
    }
    // The reference is taken once the list holds the child: an insertion that runs out of memory keeps none.
    m_kChildren.insert(m_kChildren.begin() + static_cast<ptrdiff_t>(position), child);
    child->AddRef();
    child->m_pkParent = this;
    child->m_uiOwnPropertyTick = GNewPropertyChangeTick();
    child->NotePaintChange();
    if (child->m_bFollowersBelow || child->m_bLayoutFollowsContent)
        for (GCtrl* control = this; control && !control->m_bFollowersBelow; control = control->m_pkParent)
            control->m_bFollowersBelow = true;
    MarkLayoutDirty();
    if (GCtrlManager* manager = GetCtrlManager())
        manager->UpdateActivationOf(child);
    return true;
}

bool GCtrl::RemoveChild(GCtrl* child)
{
    int index = GetChildIndex(child);
    if (index < 0)
        return false;
    if (GCtrlManager* manager = GetCtrlManager())
        manager->ForgetControl(child);
    m_kChildren.erase(m_kChildren.begin() + index);
    if (m_pkCapturedChild == child)
        m_pkCapturedChild = nullptr;
    NotePaintChange();
    child->m_pkParent = nullptr;
    child->m_uiOwnPropertyTick = GNewPropertyChangeTick();
    child->SetKitFlags(GFC_CF_ACTIVE | GFC_CF_WINDOWACTIVE, false);
    MarkLayoutDirty();
    child->Release();
    return true;
}

bool GCtrl::SetCapturedChild(GCtrl* child, bool force)
{
    if (!child || child->m_pkParent != this)
        return false;
    if (!force && m_pkCapturedChild && m_pkCapturedChild != child)
        return false;
    m_pkCapturedChild = child;
    return true;
}

void GCtrl::RemoveAllChildren()
{
    while (!m_kChildren.empty())
        RemoveChild(m_kChildren.back());
}

GCtrl* GCtrl::GetChild(int index) const
{
    return index >= 0 && index < GetChildCount() ? m_kChildren[static_cast<size_t>(index)] : nullptr;
}

int GCtrl::GetChildIndex(const GCtrl* child) const
{
    for (size_t i = 0; i < m_kChildren.size(); ++i)
        if (m_kChildren[i] == child)
            return static_cast<int>(i);
    return -1;
}

GCtrl* GCtrl::FindChildByName(const char* name, bool deep) const
{
    if (!name)
        return nullptr;
    for (GCtrl* child : m_kChildren)
        if (child->m_kName == name)
            return child;
    if (deep)
        for (GCtrl* child : m_kChildren)
            if (GCtrl* found = child->FindChildByName(name, true))
                return found;
    return nullptr;
}

bool GCtrl::IsAncestorOf(const GCtrl* other) const
{
    for (const GCtrl* c = other ? other->m_pkParent : nullptr; c; c = c->m_pkParent)
        if (c == this)
            return true;
    return false;
}

GCtrlManager* GCtrl::GetCtrlManager() const
{
    const GCtrl* root = this;
    while (root->m_pkParent)
        root = root->m_pkParent;
    return plat::gfc::ManagerOfRoot(root);
}

GCtrl* GCtrl::GetOwnerCtrl() const
{
    GCtrlManager* manager = GetCtrlManager();
    return manager ? manager->GetFocusCtrl() : nullptr;
}

GCtrl* GCtrl::Clone() const
{
    const GTypeInfo* type = nullptr;
    void* object = nullptr;
    const_cast<GCtrl*>(this)->GetType(&type, &object);
    if (!type || !type->lifecycle)
        return nullptr;
    return static_cast<GCtrl*>(type->lifecycle(GLifecycle_NewCopy, nullptr, this));
}

// ---- placement ------------------------------------------------------------------------------------
bool GCtrl::SetPlacement(uint32_t placement, int x, int y, int width, int height)
{
    return SetPlacement(placement, GRectFromSize(x, y, width, height));
}

bool GCtrl::SetPlacement(uint32_t placement, const GRect& rect)
{
    if (placement & kGPlaceKeepPosition)
        return PlaceAt(placement, rect, m_kRect.left, m_kRect.top);
    int x = rect.left, y = rect.top;
    LimitMove(x, y);
    return PlaceAt(placement, rect, x, y);
}

bool GCtrl::PlaceAt(uint32_t placement, const GRect& rect, int x, int y)
{
    int w = m_kRect.Width(), h = m_kRect.Height();
    if (!(placement & kGPlaceKeepSize)) {
        w = rect.Width();
        h = rect.Height();
    }
    int oldW = m_kRect.Width(), oldH = m_kRect.Height();
    bool emptyBefore = m_kRect.IsEmpty();
    const GRect placed = GRectFromSize(x, y, w, h);
    // Layouts place every control again each frame, mostly where it already is: such a placement writes nothing,
    // so the control's lines stay clean for the paint walk that reads them next.
    if (placed == m_kRect && (placement & kGPlaceKeepZOrder))
        return true;
    m_kRect = placed;
    if (!(placement & kGPlaceKeepZOrder) && m_pkParent) {
        std::vector<GCtrl*>& list = m_pkParent->m_kChildren;
        int index = m_pkParent->GetChildIndex(this);
        if (index >= 0) {
            list.erase(list.begin() + index);
            size_t position;
            if (placement & kGPlaceLevelValid) {
                // A sibling level: in front of every sibling of its level or a lower one, behind the higher.
                m_iZLevel = static_cast<int>((placement & kGPlaceLevelMask) >> kGPlaceLevelShift);
                position = 0;
                for (size_t i = 0; i < list.size(); ++i)
                    if (list[i]->m_iZLevel <= m_iZLevel)
                        position = i + 1;
            } else if (placement & kGPlaceToBack)
                position = 0;
            else if (placement & kGPlaceToFront)
                position = list.size();
            else if (placement & kGPlaceOneUp)
                position = std::min(list.size(), static_cast<size_t>(index) + 1);
            else
                position = list.size();
            list.insert(list.begin() + static_cast<ptrdiff_t>(position), this);
        }
    }
    if (w != oldW || h != oldH || emptyBefore != m_kRect.IsEmpty()) {
        MarkLayoutDirty();
        HandleResize(w, h);
    }
    Invalidate();
    return true;
}

GPoint GCtrl::GetScreenOrigin() const
{
    GPoint origin{m_kRect.left, m_kRect.top};
    for (const GCtrl* p = m_pkParent; p; p = p->m_pkParent) {
        origin.x = GSaturatedAdd(origin.x, p->m_kRect.left + p->GetClientOffset().x);
        origin.y = GSaturatedAdd(origin.y, p->m_kRect.top + p->GetClientOffset().y);
    }
    return origin;
}

void GCtrl::HandleResize(int, int)
{
    MarkLayoutDirty();
    LayoutChildren();
}

void GCtrl::LimitMove(int&, int&) {}

// ---- flags ----------------------------------------------------------------------------------------
void GCtrl::SetKitFlags(uint64_t bits, bool on)
{
    const uint64_t flags = on ? (m_uiFlags | bits) : (m_uiFlags & ~bits);
    if (flags == m_uiFlags)
        return;
    m_uiFlags = flags;
    NotePaintChange();
}

void GCtrl::SetCtrlFlags(uint32_t flags, uint32_t flags2, uint32_t mask)
{
    const uint64_t kept = GFC_CF_SHOWN | GFC_CF_ACTIVE | GFC_CF_WINDOWACTIVE;
    bool wasVisible = IsVisible();
    uint32_t first = mask ? ((GetFlagWord1() & ~mask) | (flags & mask)) : flags;
    uint64_t value = first | (static_cast<uint64_t>(flags2) << 32);
    m_uiFlags = (value & ~kept) | (m_uiFlags & kept);
    if (wasVisible != IsVisible()) {
        bool visible = IsVisible();
        SetKitFlags(GFC_CF_SHOWN, visible);
        if (!visible)
            if (GCtrlManager* manager = GetCtrlManager())
                manager->ForgetControl(this);
        OnShowChanged(visible);
    }
    Invalidate();
}

void GCtrl::Show(bool show)
{
    if (show == IsVisible())
        return;
    SetCtrlFlags(show ? (GetFlagWord1() & ~1u) : (GetFlagWord1() | 1u), GetFlagWord2());
}

bool GCtrl::IsVisibleOnScreen() const
{
    for (const GCtrl* c = this; c; c = c->m_pkParent)
        if (!c->IsVisible())
            return false;
    return true;
}

bool GCtrl::SetFocus(int reason)
{
    GCtrlManager* manager = GetCtrlManager();
    return manager && manager->ChangeFocus(this, reason);
}

bool GCtrl::HasFocus() const
{
    GCtrlManager* manager = GetCtrlManager();
    return manager && manager->GetFocusCtrl() == this;
}

// ---- slots ----------------------------------------------------------------------------------------
bool GCtrl::HandleMessage(const GMessage&)
{
    return false;
}

void GCtrl::OnPaint(GDrawContext& context, const GRect& area)
{
    if (GCtrlRenderer* renderer = GetRenderer()) {
        GDrawPass pass;
        renderer->Paint(context, this, area, pass);
    }
    PaintChildren(context);
}

bool GCtrl::HandleInput(GInputMessage&)
{
    return false;
}

void GCtrl::OnShowChanged(bool) {}

bool GCtrl::CalcPreferredSize(GSize& out, int sizeKind)
{
    if (GCtrlRenderer* renderer = GetRenderer())
        if (renderer->GetSize(out, sizeKind, this))
            return true;
    if (sizeKind == 1 && m_pkLayout) {
        out = m_pkLayout->GetPreferredSize();
        return true;
    }
    if (sizeKind == 1 || sizeKind == 2)
        out = GSize{0, 0};
    else if (sizeKind == 4)
        out = GSize{INT_MAX, INT_MAX};
    return false;
}

void GCtrl::PrefetchPaintData() const
{
#if defined(__GNUC__) || defined(__clang__)
    // A container's walk starts on its list of children, which lies in a block of its own.
    if (!m_kChildren.empty())
        __builtin_prefetch(m_kChildren.data());
    // A renderer reads the control's properties: the answers kept for them, and their generation.
    if (m_pkRendererCache) {
        __builtin_prefetch(m_auiPropertyCacheIds);
        __builtin_prefetch(m_apkPropertyCacheValues);
        __builtin_prefetch(reinterpret_cast<const char*>(m_apkPropertyCacheValues) + 64);
        __builtin_prefetch(&m_uiPropertyCacheGeneration);
    }
#endif
}

void GCtrl::NotifyChange14(uint32_t)
{
    Invalidate();
}

uint16_t GCtrl::GetDefaultStyleId() const
{
    return GFC_Control_DefaultPanel_Style;
}

bool GCtrl::GetPreferredSize(GSize& out, int sizeKind)
{
    return CalcPreferredSize(out, sizeKind);
}

bool GCtrl::GetDumpText(GString&) const
{
    return false;
}

// ---- properties -----------------------------------------------------------------------------------
void GCtrl::SetStyle(GPropertyInterface* style)
{
    if (style)
        style->AddRef();
    if (m_pkStyle)
        m_pkStyle->Release();
    m_pkStyle = style;
    GBumpPropertyGeneration();
    Invalidate();
}

GPropertyInterface* GCtrl::GetStyle() const
{
    if (m_pkStyle)
        return m_pkStyle;
    GPropertyInterface* theme = GGetCurrentTheme();
    return theme && m_uiStyleId ? theme->GetStyle(m_uiStyleId) : nullptr;
}

namespace {
// A control without a parent keeps no answers: while it is being built its class's own default style is not known
// yet (a base's constructor sees the base's), and an answer kept then would outlive the constructor. The root of a
// tree (a form with its own manager) is built already, and is painted every frame.
bool KeepsAnswers(const GCtrl* control)
{
    return control->GetParentCtrl() || control->GetCtrlManager();
}
} // namespace

const GPropertyValue* GCtrl::FindProperty(uint16_t id) const
{
    if (!KeepsAnswers(this))
        return LookUpProperty(id);
    const uint32_t generation = GSharedPropertyGeneration();
    const uint32_t revision = m_kProperties.EntriesRevision();
    if (m_uiPropertyCacheGeneration != generation || m_uiPropertyCacheRevision != revision) {
        std::fill(std::begin(m_auiPropertyCacheIds), std::end(m_auiPropertyCacheIds), uint16_t{0});
        if (m_pkPropertyAnswers)
            m_pkPropertyAnswers->Clear();
        m_uiPropertyCacheGeneration = generation;
        m_uiPropertyCacheRevision = revision;
    }
    if (id == 0)
        return LookUpProperty(id);
    const int slot = 2 * (id % kPropertyCacheSets);
    if (m_auiPropertyCacheIds[slot] == id)
        return m_apkPropertyCacheValues[slot];
    const GPropertyValue* value = nullptr;
    if (m_auiPropertyCacheIds[slot + 1] == id) {
        value = m_apkPropertyCacheValues[slot + 1];
    } else {
        const GPropertyValue* const* kept = FindKeptAnswer(id);
        value = kept ? *kept : LookUpProperty(id);
        // The answer the set lets go stays known: the chain is not asked for it again in this generation.
        if (m_auiPropertyCacheIds[slot + 1])
            KeepAnswer(m_auiPropertyCacheIds[slot + 1], m_apkPropertyCacheValues[slot + 1]);
    }
    m_auiPropertyCacheIds[slot + 1] = m_auiPropertyCacheIds[slot];
    m_apkPropertyCacheValues[slot + 1] = m_apkPropertyCacheValues[slot];
    m_auiPropertyCacheIds[slot] = id;
    m_apkPropertyCacheValues[slot] = value;
    return value;
}

const GPropertyValue* const* GCtrl::FindKeptAnswer(uint16_t id) const
{
    const PropertyAnswers* answers = m_pkPropertyAnswers;
    if (!answers || !answers->count)
        return nullptr;
    const size_t mask = answers->ids.size() - 1;
    for (size_t i = PropertyAnswers::SlotOf(id, answers->ids.size());; i = (i + 1) & mask) {
        if (answers->ids[i] == id)
            return &answers->values[i];
        if (answers->ids[i] == 0)
            return nullptr;
    }
}

void GCtrl::KeepAnswer(uint16_t id, const GPropertyValue* value) const
{
    // Kept answers only save work: a table that cannot grow keeps what it has.
    try {
        if (!m_pkPropertyAnswers)
            m_pkPropertyAnswers = new PropertyAnswers;
        PropertyAnswers& answers = *m_pkPropertyAnswers;
        if (2 * (answers.count + 1) > answers.ids.size()) {
            PropertyAnswers grown;
            const size_t size = answers.ids.empty() ? 32 : 2 * answers.ids.size();
            grown.ids.assign(size, 0);
            grown.values.assign(size, nullptr);
            for (size_t i = 0; i < answers.ids.size(); ++i)
                if (answers.ids[i])
                    grown.Put(answers.ids[i], answers.values[i]);
            answers = std::move(grown);
        }
        answers.Put(id, value);
    } catch (const std::bad_alloc&) {
    }
}

GPropertyInterface* GCtrl::KindStyle(GPropertyInterface* theme) const
{
    // Kept only for a control in a tree, as its answers are (see FindProperty).
    if (!KeepsAnswers(this))
        return FindKindStyle(theme);
    if (m_uiKindStyleGeneration != GSharedPropertyGeneration() || m_pkKindStyleTheme != theme) {
        m_pkKindStyleCache = FindKindStyle(theme);
        m_pkKindStyleTheme = theme;
        m_uiKindStyleGeneration = GSharedPropertyGeneration();
    }
    return m_pkKindStyleCache;
}

GPropertyInterface* GCtrl::FindKindStyle(GPropertyInterface* theme) const
{
    if (theme->HasClassStyles()) {
        const GTypeInfo* type = nullptr;
        void* object = nullptr;
        const_cast<GCtrl*>(this)->GetType(&type, &object);
        if (GPropertyInterface* registered = type ? theme->GetClassStyle(type->classId) : nullptr)
            return registered;
    }
    return theme->GetStyle(GetDefaultStyleId());
}

const GPropertyValue* GCtrl::LookUpProperty(uint16_t id) const
{
    auto chain = [this](uint16_t key) -> const GPropertyValue* {
        if (const GPropertyValue* own = m_kProperties.Find(key))
            return own;
        if (GPropertyInterface* style = GetStyle())
            if (const GPropertyValue* value = style->FindProperty(key))
                return value;
        GPropertyInterface* theme = GGetCurrentTheme();
        if (!theme)
            return nullptr;
        if (GPropertyInterface* kind = KindStyle(theme))
            if (const GPropertyValue* value = kind->FindProperty(key))
                return value;
        return theme->FindProperty(key);
    };
    // A mapping reads its source through the whole chain again; an indirect look-up reads its index id from
    // the style its source holds. Links that go round end after a few steps.
    const GPropertyValue* value = chain(id);
    for (int step = 0; value && step < 16; ++step) {
        if (value->kind == GPropertyValue::Mapping) {
            value = chain(value->sourceId);
        } else if (value->kind == GPropertyValue::Indirect) {
            const GPropertyValue* source = chain(value->sourceId);
            value = source && source->style ? source->style->FindProperty(value->indexId) : nullptr;
        } else {
            return value;
        }
    }
    return nullptr;
}

bool GCtrl::GetPropertyInt(uint16_t id, int32_t& value) const
{
    const GPropertyValue* found = FindProperty(id);
    if (!found || found->kind != GPropertyValue::Int)
        return false;
    value = found->number;
    return true;
}

bool GCtrl::GetPropertyColor(uint16_t id, GColor& value) const
{
    int32_t number = 0;
    if (!GetPropertyInt(id, number))
        return false;
    value = static_cast<GColor>(number);
    return true;
}

bool GCtrl::GetPropertyCombine(uint16_t id, GColorCombine& value) const
{
    const GPropertyValue* found = FindProperty(id);
    if (!found || found->kind != GPropertyValue::Combine)
        return false;
    value = found->combine;
    return true;
}

bool GCtrl::GetPropertyMargin(uint16_t id, GRectMargin& value) const
{
    const GPropertyValue* found = FindProperty(id);
    if (!found || found->kind != GPropertyValue::Margin)
        return false;
    value = found->margin;
    return true;
}

bool GCtrl::GetPropertySize(uint16_t id, GSize& value) const
{
    const GPropertyValue* found = FindProperty(id);
    if (!found || found->kind != GPropertyValue::Size)
        return false;
    value = found->size;
    return true;
}

GObject* GCtrl::GetPropertyObject(uint16_t id) const
{
    const GPropertyValue* found = FindProperty(id);
    return found && found->kind == GPropertyValue::Object ? found->object : nullptr;
}

void GCtrl::OwnPropertiesChanged()
{
    const uint64_t tick = GPropertyChangeTick();
    m_uiOwnPropertyTick = tick;
    GCtrl* root = this;
    for (GCtrl* control = this; control; control = control->m_pkParent) {
        control->m_uiSubtreePropertyTick = tick;
        root = control;
    }
    if (!root->GetCtrlManager())
        g_looseTick = tick;
}

uint64_t GCtrl::GetPropertyStamp() const
{
    uint64_t stamp = std::max({GSharedPropertyChangeTick(), g_looseTick, m_uiSubtreePropertyTick});
    for (const GCtrl* control = m_pkParent; control; control = control->m_pkParent)
        stamp = std::max(stamp, control->m_uiOwnPropertyTick);
    return stamp;
}

GCtrlRenderer* GCtrl::GetRenderer() const
{
    if (m_uiRendererGeneration == GSharedPropertyGeneration() &&
        m_uiRendererRevision == m_kProperties.EntriesRevision() && KeepsAnswers(this))
        return m_pkRendererCache;
    GObject* object = GetPropertyObject(GFC_Control_Renderer_Control);
    m_pkRendererCache =
        object ? static_cast<GCtrlRenderer*>(object->CastToClass(GCtrlRenderer::StaticType()->classId)) : nullptr;
    m_uiRendererGeneration = GSharedPropertyGeneration();
    m_uiRendererRevision = m_kProperties.EntriesRevision();
    return m_pkRendererCache;
}

// ---- layout ---------------------------------------------------------------------------------------
void GCtrl::SetLayout(GLayout* layout)
{
    if (layout)
        layout->AddRef();
    if (m_pkLayout) {
        m_pkLayout->SetOwner(nullptr);
        m_pkLayout->Release();
    }
    m_pkLayout = layout;
    if (layout)
        layout->SetOwner(this);
    MarkLayoutDirty();
}

void GCtrl::LayoutChildren()
{
    // The theme's child layout of the control's kind (a window's frame children, a title bar's items, a split
    // panel's panes) runs first; the layout object then places what it holds.
    using ChildLayout = bool (*)(GCtrl*, int32_t);
    const GPropertyValue* entry = m_bInChildLayout ? nullptr : FindProperty(GFC_Control_Update_ChildLayout);
    const ChildLayout childLayout =
        entry && entry->kind == GPropertyValue::Function ? reinterpret_cast<ChildLayout>(entry->function) : nullptr;
    if (!m_pkLayout && !m_bLayoutEveryFrame && !m_bLayoutFollowsContent && !childLayout)
        return;
    m_uiLayoutGeneration = GPropertyGeneration();
    if (m_bLayoutFollowsContent)
        m_uiLayoutStamp = GetPropertyStamp();
    m_bLayoutDirty = false;
    if (childLayout) {
        m_bInChildLayout = true;
        childLayout(this, 0);
        m_bInChildLayout = false;
    }
    if (m_pkLayout) {
            GRect area = GetLocalRect();
        const GRectMargin& margins = m_pkLayout->GetMargins();
        area = GRect{GSaturatedAdd(area.left, margins.left), GSaturatedAdd(area.top, margins.top),
                     GSaturatedAdd(area.right, -margins.right), GSaturatedAdd(area.bottom, -margins.bottom)};
        m_pkLayout->Apply(area);
    }
    GMessage message;
    message.id = GFC_Control_Message_OnLayoutChildren;
    HandleMessage(message);
}

void GCtrl::TellLayoutFollowers()
{
    for (GCtrl* control = m_pkParent; control; control = control->m_pkParent)
        if (control->m_bLayoutFollowsContent && !control->m_bLayoutDirty)
            control->MarkLayoutDirty();
}

bool GCtrl::LayoutStampMoved()
{
    if (m_uiLayoutStamp != GetPropertyStamp())
        return true;
    // Only changes elsewhere: the next frame asks again only when another comes.
    m_uiLayoutGeneration = GPropertyGeneration();
    return false;
}

void GCtrl::MarkUpdateWork()
{
    for (GCtrl* control = this; control && !control->m_bUpdateWork; control = control->m_pkParent)
        control->m_bUpdateWork = true;
}

void GCtrl::UpdateTree()
{
    uint64_t aboveOwn = 0;
    for (const GCtrl* control = m_pkParent; control; control = control->m_pkParent)
        aboveOwn = std::max(aboveOwn, control->m_uiOwnPropertyTick);
    UpdateSubtree(aboveOwn);
}

bool GCtrl::FollowersDue(uint64_t aboveOwn, uint64_t& stamp) const
{
    if (!m_bFollowersBelow && !m_bLayoutFollowsContent)
        return false;
    // A follower's stamp (GetPropertyStamp) is the newest of the shared and loose changes, of its subtree's and
    // of its ancestors' own maps. Below this control, a subtree's change is this one's too; an own map between
    // changes this control's subtree tick, or is a control newly placed here, whose placement leaves work on
    // the way down to it. So a follower's stamp moves only with this one.
    stamp = std::max({GSharedPropertyChangeTick(), g_looseTick, m_uiSubtreePropertyTick, m_uiOwnPropertyTick, aboveOwn});
    return stamp != m_uiFollowStamp;
}

void GCtrl::UpdateSubtree(uint64_t aboveOwn)
{
    // No timer and no layout here or below, and no property change a follower could see: the walk would do
    // nothing in this subtree.
    uint64_t stamp = 0;
    const bool followersDue = FollowersDue(aboveOwn, stamp);
    if (!m_bUpdateWork && !followersDue)
        return;
    if (!m_kTimers.empty())
        RunTimers(GetTickCount());
    if (m_bLayoutDirty || m_bLayoutEveryFrame ||
        (m_bLayoutFollowsContent && m_uiLayoutGeneration != GPropertyGeneration() && LayoutStampMoved()))
        LayoutChildren();
    m_bLayoutDirty = false;
    PrefetchControls(m_kChildren);
    const uint64_t childrenAboveOwn = std::max(aboveOwn, m_uiOwnPropertyTick);
    for (size_t i = 0; i < m_kChildren.size(); ++i)
        m_kChildren[i]->UpdateSubtree(childrenAboveOwn);
    // Every follower below has looked at what the stamp holds; a change made during the walk is newer.
    if (followersDue)
        m_uiFollowStamp = stamp;
    // What the walk (its timers, layouts) left to do, here or below, keeps the subtree in the next walk.
    bool work = !m_kTimers.empty() || m_bLayoutEveryFrame || m_bLayoutDirty;
    for (size_t i = 0; i < m_kChildren.size() && !work; ++i)
        work = m_kChildren[i]->m_bUpdateWork;
    m_bUpdateWork = work;
}

// ---- hit test and paint ---------------------------------------------------------------------------
GCtrl* GCtrl::HitTest(int x, int y, const GCtrl* exclude)
{
    if (this == exclude || !IsVisible() || !m_kRect.Contains(x, y))
        return nullptr;
    uint32_t field = GetFlagWord1() & GFC_CF_HITTEST;
    if (field == GFC_CF_HITTEST_NOHIT)
        return nullptr;
    int lx = x - m_kRect.left - GetClientOffset().x;
    int ly = y - m_kRect.top - GetClientOffset().y;
    for (size_t i = m_kChildren.size(); i-- > 0;)
        if (GCtrl* hit = m_kChildren[i]->HitTest(lx, ly, exclude))
            return hit;
    if (field == GFC_CF_HITTEST_CHILDREN)
        return nullptr;
    if (GCtrlRenderer* renderer = GetRenderer()) {
        GRegionSet regions;
        if (renderer->GetRegion(regions, 0, this)) {
            int px = x - m_kRect.left, py = y - m_kRect.top;
            for (int i = 0; i < regions.solidCount; ++i)
                if (regions.solid[i].Contains(px, py))
                    return this;
            if (regions.solidCount == 0 && regions.regions[0].IsEmpty() && regions.regions[1].IsEmpty() &&
                regions.regions[2].IsEmpty())
                return HitByPass(px, py) ? this : nullptr;
            return regions.regions[0].Contains(px, py) ? this : nullptr;
        }
    }
    return this;
}

bool GCtrl::HitByPass(int x, int y)
{
    GCtrlRenderer* renderer = GetRenderer();
    if (!renderer)
        return false;
    GDrawContext context;
    const GRect local = GetLocalRect();
    context.Begin(local);
    GDrawPass pass;
    pass.kind = 2;
    renderer->Paint(context, this, local, pass);
    for (const GDrawOp& op : context.Operations())
        if (op.rect.Intersect(op.clip).Contains(x, y))
            return true;
    return false;
}

void GCtrl::Paint(GDrawContext& context)
{
    if (!IsVisible() || m_kRect.IsEmpty())
        return;
    GPoint savedOrigin = context.GetOrigin();
    GRect savedClip = context.GetClip();
    GPoint origin;
    GRect local;
    GRect screen;
    // Every control of every frame passes here. Where no sum can leave the int range the saturating steps give
    // the plain sums, so those are taken at once.
    auto near = [](int value) { return static_cast<unsigned>(value) + (1u << 29) < (1u << 30); };
    if (near(savedOrigin.x) && near(savedOrigin.y) && near(m_kRect.left) && near(m_kRect.top) &&
        near(m_kRect.right) && near(m_kRect.bottom)) {
        origin = GPoint{savedOrigin.x + m_kRect.left, savedOrigin.y + m_kRect.top};
        local = GRect{0, 0, m_kRect.right - m_kRect.left, m_kRect.bottom - m_kRect.top};
        screen = GRect{origin.x, origin.y, savedOrigin.x + m_kRect.right, savedOrigin.y + m_kRect.bottom};
    } else {
        origin = GPoint{GSaturatedAdd(savedOrigin.x, m_kRect.left), GSaturatedAdd(savedOrigin.y, m_kRect.top)};
        local = GetLocalRect();
        screen = local.Offset(origin.x, origin.y);
    }
    context.SetClip(screen, true);
    if (!context.GetClip().IsEmpty()) {
        context.SetOrigin(origin);
        GColor savedColor = context.GetDrawColor();
        if (m_uiDrawColor != 0xFFFFFFFFu)
            context.SetDrawColor(GModulateColor(savedColor, m_uiDrawColor));
        OnPaint(context, local);
        context.SetDrawColor(savedColor);
    }
    // Written only when set: a store to every control of every frame would send each of their lines back.
    if (m_bInvalid)
        m_bInvalid = false;
    if (!m_bPaintedOnce)
        m_bPaintedOnce = true;
    context.SetOrigin(savedOrigin);
    context.RestoreClip(savedClip);
}

void GCtrl::NotePaintChange()
{
    const uint64_t tick = ++g_paintTick;
    GCtrl* root = this;
    bool painted = false;
    for (GCtrl* control = this; control; control = control->m_pkParent) {
        control->m_uiSubtreePaintTick = tick;
        painted = painted || control->m_bPaintedOnce;
        root = control;
    }
    // A tree no one has painted yet (a control being built) is in no window's last paint.
    if (painted && !plat::gfc::ManagerOfRoot(root))
        g_loosePaintTick = tick;
}

void GCtrl::SetWindowPaintMemo(bool on)
{
    g_windowPaintMemo = on;
}

void GCtrl::NotePaintReadsPointer()
{
    g_paintReadsPointer = true;
}

void GCtrl::PaintWindow(GDrawContext& context)
{
    // Only a window of a managed desktop hears of every change below it; a tree being painted out of the desktop
    // (a table's hosted control) paints afresh.
    const GCtrlManager* manager =
        g_windowPaintMemo && !m_pkParent->m_pkParent ? plat::gfc::ManagerOfRoot(m_pkParent) : nullptr;
    // Each window starts from the effects the desktop left, whatever the windows before it set and left: a window
    // replayed as it was sets none, so one painted afresh puts them back too.
    const GDrawContext::Effects effects = context.SaveEffects();
    if (!manager) {
        m_pkWindowPaint.reset();
        Paint(context);
        context.RestoreEffects(effects);
        return;
    }
    if (!IsVisible() || m_kRect.IsEmpty())
        return;
    WindowPaint::Key key;
    size_t at = 0;
    auto put = [&](uint64_t word) { key.words[at++] = word; };
    auto rect = [&](const GRect& r) {
        put(static_cast<uint32_t>(r.left) | static_cast<uint64_t>(static_cast<uint32_t>(r.top)) << 32);
        put(static_cast<uint32_t>(r.right) | static_cast<uint64_t>(static_cast<uint32_t>(r.bottom)) << 32);
    };
    auto combine = [&](const GColorCombine& c) { put(c.colorOp | static_cast<uint64_t>(c.alphaOp) << 32); };
    put(m_uiSubtreePaintTick);
    put(g_loosePaintTick);
    put(GetPropertyStamp());
    auto inside = [this](const GCtrl* control) {
        return reinterpret_cast<uintptr_t>(control && (control == this || IsAncestorOf(control)) ? control : nullptr);
    };
    put(inside(manager->GetHoverCtrl()));
    put(inside(manager->GetFocusCtrl()));
    put(inside(manager->GetCaptureCtrl()));
    put(inside(manager->GetActiveWindow()));
    put(manager->IsDragging() ? 1 : 0);
    put(static_cast<uint32_t>(context.GetOrigin().x) | static_cast<uint64_t>(context.GetOrigin().y) << 32);
    rect(context.GetClip());
    rect(context.GetTarget());
    put(context.GetDrawColor());
    const GLineFx& line = context.GetLineFx();
    put(line.color | static_cast<uint64_t>(static_cast<uint32_t>(line.pattern)) << 32);
    combine(line.combine);
    const GFillFx& fill = context.GetFillFx();
    put(static_cast<uint32_t>(fill.mode) | static_cast<uint64_t>(fill.color) << 32);
    combine(fill.combine);
    const GBlitFx& blit = context.GetBlitFx();
    put(blit.flags | static_cast<uint64_t>(blit.factorColor) << 32);
    combine(blit.destCombine);
    combine(blit.factorCombine);
    put(blit.key | static_cast<uint64_t>(blit.mask) << 32);
    const GTextFx& text = context.GetTextFx();
    put(text.color | static_cast<uint64_t>(text.shadowColor) << 32);
    put(text.outlineColor | static_cast<uint64_t>(text.mode) << 32);
    combine(text.combine);
    put(text.mask);
    put(reinterpret_cast<uintptr_t>(text.font));
    const GPoint pointer = manager->GetPointer();
    if (m_pkWindowPaint && m_pkWindowPaint->key == key &&
        (!m_pkWindowPaint->readsPointer ||
         (m_pkWindowPaint->pointer.x == pointer.x && m_pkWindowPaint->pointer.y == pointer.y))) {
        context.AppendKept(m_pkWindowPaint->ops);
        return;
    }
    const size_t first = context.OperationCount();
    const bool readsBefore = g_paintReadsPointer;
    g_paintReadsPointer = false;
    Paint(context);
    context.RestoreEffects(effects);
    const bool readsPointer = g_paintReadsPointer;
    g_paintReadsPointer = readsBefore || readsPointer;
    const GDrawOp* painted = nullptr;
    size_t count = 0;
    if (!context.RecordedSince(first, painted, count)) {
        m_pkWindowPaint.reset();
        return;
    }
    // A memo is only a saving: without memory the next paint draws afresh too.
    try {
        if (!m_pkWindowPaint)
            m_pkWindowPaint = std::make_unique<WindowPaint>();
        m_pkWindowPaint->key = key;
        m_pkWindowPaint->readsPointer = readsPointer;
        m_pkWindowPaint->pointer = pointer;
        // A context that still holds the last list (a frame not yet shown) keeps it as it was.
        std::shared_ptr<std::vector<GDrawOp>>& ops = m_pkWindowPaint->ops;
        if (!ops || ops.use_count() > 1)
            ops = std::make_shared<std::vector<GDrawOp>>();
        ops->assign(painted, painted + count);
    } catch (const std::bad_alloc&) {
        m_pkWindowPaint.reset();
    }
}

void GCtrl::PaintChildren(GDrawContext& context)
{
    // Most controls have none: their paint leaves the context as it is at once.
    if (m_kChildren.empty())
        return;
    GPoint origin = context.GetOrigin();
    GPoint client = GetClientOffset();
    context.SetOrigin({GSaturatedAdd(origin.x, client.x), GSaturatedAdd(origin.y, client.y)});
    for (size_t i = 0; i < m_kChildren.size() && i < kPaintLinesAhead; ++i)
        PrefetchControl(m_kChildren[i]);
    // A child's own paint data lies further in; it is asked for two children ahead, when its first lines are in.
    for (size_t i = 0; i < m_kChildren.size(); ++i) {
        if (i + kPaintLinesAhead < m_kChildren.size())
            PrefetchControl(m_kChildren[i + kPaintLinesAhead]);
        if (i + 2 < m_kChildren.size())
            m_kChildren[i + 2]->PrefetchPaintData();
        if (i + 1 < m_kChildren.size())
            m_kChildren[i + 1]->PrefetchPaintReferents();
        // The desktop's children are its windows.
        if (m_pkParent)
            m_kChildren[i]->Paint(context);
        else
            m_kChildren[i]->PaintWindow(context);
    }
    context.SetOrigin(origin);
}
