#pragma once
// Controls: the control base with its tree, placement, flags, properties through the style chain and the
// renderer seam; the form control and its control manager (hit test, hover, capture, focus, input routing
// and the input hook).

#include <gfc/GDraw.h>
#include <gfc/GObject.h>
#include <gfc/GProperty.h>
#include <gfc/GRegion.h>
#include <gfc/GString.h>
#include <gfc/GTypes.h>

#include <memory>
#include <string>
#include <vector>

class GCtrl;
class GCtrlManager;
class GLayout;

// Flags of the 64-bit control flag value (first word low, second word high).
inline constexpr uint64_t GFC_CF_NOTVISIBLE = 1ull << 0;
inline constexpr uint64_t GFC_CF_DISABLED = 1ull << 1;
inline constexpr uint64_t GFC_CF_SHOWN = 1ull << 56;
inline constexpr uint64_t GFC_CF_ACTIVE = 1ull << 57;
inline constexpr uint64_t GFC_CF_WINDOWACTIVE = 1ull << 58;
inline constexpr uint64_t GFC_CF_FORCE_ROLLOVER = 1ull << 60; // drawn as hot
inline constexpr uint32_t GFC_CF_NOINPUT = 0x4;
inline constexpr uint32_t GFC_CF_FOCUSABLE = 0x40;
inline constexpr uint32_t GFC_CF_ACTIVATE_MIMICPARENT = 0x10;  // in the field 0xF0
inline constexpr uint32_t GFC_CF_HITTEST = 0x7000;             // the field
inline constexpr uint32_t GFC_CF_HITTEST_OFF = 0x1000;         // as 0: the control and its children
inline constexpr uint32_t GFC_CF_HITTEST_CHILDREN = 0x2000;    // children only
inline constexpr uint32_t GFC_CF_HITTEST_NOHIT = 0x3000;       // neither
inline constexpr uint32_t GFC_CF_HITTEST_DESKTOP = 0x4000;     // as 0
inline constexpr uint32_t GFC_CF_TRANSPARENT = 0x4000000;      // in the field 0xC000000
inline constexpr uint32_t GFC_CF_KEEPPOINTER = 0x1000000;      // second construction word: child referenced
// Flags the kit keeps for the theme's frame children and menus without acting on them yet.
inline constexpr uint32_t GFC_CF_MOUSE_NOFOCUS = 0x100;
inline constexpr uint32_t GFC_CF_EXTERNAL = 0x200;
inline constexpr uint32_t GFC_CF_EXTERNALPOPUP = 0x800;
inline constexpr uint32_t GFC_CF_THEME_PARENTCONTEXT = 0x20000;
inline constexpr uint64_t GFC_CF_CLAMPCLIENT_MARGIN = 0x100ull << 32; // second word
inline constexpr uint64_t GFC_CF_CLAMPCLIENT_TOP = 0x200ull << 32;    // second word

// A kit message: 16-bit id and parameter words.
struct GMessage
{
    uint16_t id = 0;
    intptr_t param[4] = {};
};

// An input message: mouse positions relative to the receiving control's client area (the wheel's in
// main-form coordinates, its amount in the button slot); keys as X11 keysyms.
// Modifier bits of an input's keys word (as X11 masks them).
inline constexpr uint32_t kGModShift = 0x1;
inline constexpr uint32_t kGModControl = 0x4;
inline constexpr uint32_t kGModAlt = 0x8;

struct GInputMessage
{
    uint16_t id = 0;
    int button = 0; // 0 left, 1 right, 2 middle; wheel: amount (a multiple of 128)
    uint32_t keys = 0; // modifier and button state
    int x = 0;
    int y = 0;
    uint32_t keysym = 0;
    char16_t character = 0;
    uint32_t composeFlags = 0; // OnCompose: bit 0 the composition is final
};

// Three region lists of a control in its own coordinates (solid, transparent, partial): a few solid rectangles,
// and the three regions that skins fill (kind 0 solid, 1 transparent, 2 partial).
struct GRegionSet
{
    static constexpr int kMax = 8;
    GRect solid[kMax];
    int solidCount = 0;
    int transparentCount = 0;
    int partialCount = 0;
    GRegion regions[3];
    void Reset()
    {
        solidCount = transparentCount = partialCount = 0;
        for (GRegion& region : regions)
            region.MakeEmpty();
    }
    void AddSolid(const GRect& rect)
    {
        if (solidCount < kMax)
            solid[solidCount++] = rect;
    }
    void Add(int kind, const GRect& rect)
    {
        if (kind >= 0 && kind < 3)
            regions[kind].AddRect(rect);
    }
    void Add(int kind, const GRegion& region, GRegion* scratch = nullptr)
    {
        if (kind >= 0 && kind < 3)
            regions[kind].Add(region, scratch);
    }
};

// The wheel and other input as a message record: button (the wheel's amount), keys, x, y.
GMessage GMessageFromInput(const GInputMessage& input);

// A receiver of messages that is not a control (a link may target one).
class GMessageTarget : public GObject
{
public:
    GFC_DECLARE_TYPE(GMessageTarget)
    GMessageTarget() = default;
    GMessageTarget(const GMessageTarget& other) = default;
    virtual bool HandleMessage(const GMessage& message);
};

// Link flags.
inline constexpr uint32_t kGLinkPassParameters = 0x2;   // else the target's message carries zeros
inline constexpr uint32_t kGLinkFilterKeys = 0x400000;  // key messages match only the link's key codes
inline constexpr uint32_t kGLinkStop = 0x4000000;       // the matched message goes no further

// A message link: when the kit delivers message to the control, targetMessage goes to the target first.
// The target is a control, a message target, the control's window, or a path relative to the control
// ("" the control itself, ".." its parent, "../Name" a sibling, "Name" a child).
struct GMessageLink
{
    uint16_t message = 0;
    uint16_t targetMessage = 0;
    uint32_t flags = 0;
    GCtrl* control = nullptr;          // not referenced
    GMessageTarget* target = nullptr;  // referenced by the control holding the link
    bool toWindow = false;
    std::string path;
    std::vector<uint32_t> keys;        // key codes (keysyms, or characters for OnKeyChar)
};

struct GDrawPass
{
    int kind = 0;
    int backCaps = 0;
};

// The renderer interface: a control sizes, hit-tests and paints only through it.
class GCtrlRenderer : public GObject
{
public:
    GFC_DECLARE_TYPE(GCtrlRenderer)
    virtual bool GetSize(GSize& out, int sizeKind, GCtrl* control);
    virtual bool GetRegion(GRegionSet& regions, int backCapsMode, GCtrl* control);
    virtual bool Paint(GDrawContext& context, GCtrl* control, const GRect& area, const GDrawPass& pass);
    // True for a table renderer that paints the cells itself, through the access's PaintCell; a table whose
    // renderer does not paints them in its own cell loop.
    virtual bool PaintsTableCells() const { return false; }
};

// Placement word bits.
inline constexpr uint32_t kGPlaceKeepPosition = 0x1;
inline constexpr uint32_t kGPlaceKeepSize = 0x2;
inline constexpr uint32_t kGPlaceKeepZOrder = 0x4;
inline constexpr uint32_t kGPlaceToBack = 0x10;
inline constexpr uint32_t kGPlaceToFront = 0x20;
inline constexpr uint32_t kGPlaceOneUp = 0x40;
// With 0x100 (and 0x4 clear), bits 20-22 are the control's level among its siblings.
inline constexpr uint32_t kGPlaceLevelValid = 0x100;
inline constexpr uint32_t kGPlaceLevelMask = 0x700000;
inline constexpr uint32_t kGPlaceLevelShift = 20;

// What a theme's drawing remembered of a control's last paint, kept in the control; the theme decides what it
// holds and when it still serves (owner tells whose it is).
class GCtrlPaintMemo
{
public:
    explicit GCtrlPaintMemo(const void* owner) : owner(owner) {}
    virtual ~GCtrlPaintMemo() = default;
    const void* const owner;
};

class GCtrl : public GObject
{
public:
    GFC_DECLARE_TYPE(GCtrl)
    GCtrl(uint32_t placement = 0x1100, const GRect& rect = GRect(), uint32_t flags = 0, uint32_t flags2 = 0,
          uint16_t styleId = 0);
    GCtrl(const GCtrl& other);
    ~GCtrl() override;
    void AssignProperties(const GObject& source) override;

    // ---- the control's slots, in order
    virtual bool HandleMessage(const GMessage& message);
    // Base: the renderer paints the control, then the children are painted.
    virtual void OnPaint(GDrawContext& context, const GRect& area);
    virtual bool HandleInput(GInputMessage& input);
    virtual void OnShowChanged(bool shown);
    // Base: the renderer's size; without one kinds 1, 2 give (0, 0) (or the layout's size for kind 1),
    // kind 4 the largest int, other kinds leave out unchanged.
    virtual bool CalcPreferredSize(GSize& out, int sizeKind);
    virtual void NotifyChange14(uint32_t change);
    // The style id of the control's kind in the theme (the kind's default style).
    virtual uint16_t GetDefaultStyleId() const;
    // Called whenever the control's size changes; the base lays out the layout's children.
    virtual void HandleResize(int width, int height);
    // Sees every move of the control before it is applied (windows keep themselves on the screen here).
    virtual void LimitMove(int& x, int& y);
    // A timer of this control ran out (id as given to SetTimer).
    virtual void OnTimer(uint16_t timerId);

    // ---- messages as the kit delivers them: the links first, then HandleMessage (unless a link stops it)
    bool SendMessage(const GMessage& message);
    // To the control, then, when it did not handle it, to its parent: the kit's notifications.
    bool Notify(const GMessage& message);
    // Appends a link after the existing ones.
    void AddMessageLink(const GMessageLink& link);
    void AddMessageLink(uint16_t message, GCtrl* target, uint16_t targetMessage, uint32_t flags);
    void AddMessageLink(uint16_t message, GMessageTarget* target, uint16_t targetMessage, uint32_t flags);
    void AddMessageLink(uint16_t message, const char* path, uint16_t targetMessage, uint32_t flags);
    void AddWindowMessageLink(uint16_t message, uint16_t targetMessage, uint32_t flags);
    void RemoveMessageLinks(uint16_t message);
    int GetMessageLinkCount() const { return static_cast<int>(m_kLinks.size()); }
    // Runs the links of an input message; true when one stopped it.
    bool RunInputLinks(const GInputMessage& input);
    // The nearest window control holding this one (itself included), or null.
    GCtrl* GetWindowCtrl() const;

    // ---- timers on the layer's millisecond clock (safe across its wrap); one per id
    void SetTimer(uint16_t timerId, uint32_t milliseconds, bool repeat = true);
    bool KillTimer(uint16_t timerId);
    bool HasTimer(uint16_t timerId) const;
    // Fires the timers that ran out (called once a frame by UpdateTree).
    void RunTimers(uint32_t now);

    // ---- tree
    // Inserts a free child. Relative to a sibling the order counts from the front, as a walk of the
    // z-order from the top does: after the sibling is directly behind it, before it directly in front.
    // Without a sibling the child goes in front of all.
    bool InsertChild(GCtrl* child, GCtrl* sibling = nullptr, bool after = true);
    bool AddChild(GCtrl* child) { return InsertChild(child); }
    bool RemoveChild(GCtrl* child);
    // The container's captured child: the direct child a press inside it belongs to (not referenced). Without
    // force it is refused while another child holds it; removing or hiding the child clears it.
    bool SetCapturedChild(GCtrl* child, bool force = true);
    GCtrl* GetCapturedChild() const { return m_pkCapturedChild; }
    void ReleaseCapturedChild() { m_pkCapturedChild = nullptr; }
    void RemoveAllChildren();
    GCtrl* GetParentCtrl() const { return m_pkParent; }
    int GetChildCount() const { return static_cast<int>(m_kChildren.size()); }
    GCtrl* GetChild(int index) const;
    int GetChildIndex(const GCtrl* child) const;
    GCtrl* FindChildByName(const char* name, bool deep = true) const;
    void SetName(const char* name) { m_kName = name ? name : ""; }
    const std::string& GetName() const { return m_kName; }
    // The control holding the keyboard focus of this control's manager (null when detached).
    GCtrl* GetOwnerCtrl() const;
    GCtrlManager* GetCtrlManager() const;
    bool IsAncestorOf(const GCtrl* other) const;
    // A copy of a template control (lifecycle operation 3 of its class), or null.
    GCtrl* Clone() const;

    // ---- placement (rect in the parent's client area, inclusive)
    bool SetPlacement(uint32_t placement, const GRect& rect);
    bool SetPlacement(uint32_t placement, int x, int y, int width, int height);
    // A layout's placement, SetPlacement(kGPlaceKeepZOrder, rect). Layouts place every control again each frame,
    // mostly where it already is: that case is answered here, inline, writing nothing.
    bool PlaceInLayout(const GRect& rect)
    {
        int x = rect.left, y = rect.top;
        LimitMove(x, y);
        if (x == rect.left && y == rect.top && rect == m_kRect && KeepsExtent(rect))
            return true;
        return PlaceAt(kGPlaceKeepZOrder, rect, x, y);
    }
    const GRect& GetRect() const { return m_kRect; }
    int GetWidth() const { return m_kRect.Width(); }
    int GetHeight() const { return m_kRect.Height(); }
    GRect GetLocalRect() const { return GRect{0, 0, GetWidth() - 1, GetHeight() - 1}; }
    GPoint GetClientOffset() const { return {0, 0}; }
    GPoint GetScreenOrigin() const;
    // Also tells the scrolling views above that their content may have changed (see m_bLayoutFollowsContent).
    void Invalidate()
    {
        m_bInvalid = true;
        NotePaintChange();
        if (m_pkParent)
            TellLayoutFollowers();
    }
    // Tells the window holding the control that what it draws may have changed, so that its next paint draws it
    // afresh instead of replaying its last one (see SetWindowPaintMemo). Every change a paint can show that is not a
    // property change calls it: a placement, flags, the children, and a control's own state it paints from.
    void NotePaintChange();
    // Whether the desktop's windows replay their last paint while nothing they draw from changed (on by default; off,
    // every window paints afresh every frame).
    static void SetWindowPaintMemo(bool on);
    // Called by what reads the manager's pointer position while painting (a table's hot cell, a scroll bar's part
    // under the pointer): the window's paint is replayed only while the pointer stays where it was.
    static void NotePaintReadsPointer();
    // Multiplies everything the control and its descendants draw (nested colours multiply).
    void SetDrawColor(GColor color) { m_uiDrawColor = color; Invalidate(); }
    GColor GetDrawColor() const { return m_uiDrawColor; }
    bool IsInvalid() const { return m_bInvalid; }

    // ---- flags
    uint64_t GetCtrlFlags() const { return m_uiFlags; }
    uint32_t GetFlagWord1() const { return static_cast<uint32_t>(m_uiFlags); }
    uint32_t GetFlagWord2() const { return static_cast<uint32_t>(m_uiFlags >> 32); }
    // Sets the two flag words; the bits the kit keeps (SHOWN, ACTIVE, WINDOWACTIVE) stay. With a mask the
    // first word changes only in the mask's bits.
    void SetCtrlFlags(uint32_t flags, uint32_t flags2, uint32_t mask = 0);
    void Show(bool show);
    bool IsVisible() const { return !(m_uiFlags & GFC_CF_NOTVISIBLE); }
    bool IsVisibleOnScreen() const;
    bool IsEnabled() const { return !(m_uiFlags & GFC_CF_DISABLED); }
    bool AcceptsInput() const { return IsEnabled() && !(GetFlagWord1() & GFC_CF_NOINPUT); }

    // ---- focus
    // Asks for the keyboard focus (reason 0 program, 5 mouse); false when refused or swallowed.
    bool SetFocus(int reason = 0);
    bool HasFocus() const;

    // ---- style, properties, layout, renderer
    void SetStyleId(uint16_t styleId)
    {
        m_uiStyleId = styleId;
        GBumpPropertyGeneration();
    }
    uint16_t GetStyleId() const { return m_uiStyleId; }
    void SetStyle(GPropertyInterface* style);
    GPropertyInterface* GetStyle() const;
    GPropertyMap& Properties() { return m_kProperties; }
    const GPropertyMap& Properties() const { return m_kProperties; }
    // The theme's memo of the control's last paint (null until one is set); a copy of the control starts without.
    GCtrlPaintMemo* GetPaintMemo() const { return m_pkPaintMemo.get(); }
    void SetPaintMemo(std::unique_ptr<GCtrlPaintMemo> memo) const { m_pkPaintMemo = std::move(memo); }
    // The value under id in the chain: own map, style, default style, theme; null when none has it.
    const GPropertyValue* FindProperty(uint16_t id) const;
    // Readers leave value as it was when no one in the chain has the id.
    bool GetPropertyInt(uint16_t id, int32_t& value) const;
    bool GetPropertyColor(uint16_t id, GColor& value) const;
    bool GetPropertyCombine(uint16_t id, GColorCombine& value) const;
    bool GetPropertyMargin(uint16_t id, GRectMargin& value) const;
    bool GetPropertySize(uint16_t id, GSize& value) const;
    GObject* GetPropertyObject(uint16_t id) const;
    GCtrlRenderer* GetRenderer() const;
    // The tick (GPropertyChangeTick) of the last property change that can reach what the control lays out or
    // measures: a shared map's (a style's, the theme's), one in the own map of this control or of a control below it
    // (their sizes make its layout), of a control above it (a part may read its holder's), or of a control outside
    // the desktop's tree (a table's hosted control between two measures). An animated colour of a control in another
    // window or beside this one leaves it where it was.
    uint64_t GetPropertyStamp() const;
    void SetLayout(GLayout* layout);
    GLayout* GetLayout() const { return m_pkLayout; }
    // Runs the theme's child layout (GFC_Control_Update_ChildLayout, with the layout flags 0), lays out the
    // layout's children into the local rectangle, then OnLayoutChildren.
    void LayoutChildren();

    bool GetPreferredSize(GSize& out, int sizeKind);
    // The deepest visible control under (x, y) (parent client coordinates of this control), honouring the
    // hit-test field and the renderer's region; exclude and its children are passed over. A renderer that
    // answers its region with nothing in it has the control hit where its hit-test pass (kind 2) draws.
    GCtrl* HitTest(int x, int y, const GCtrl* exclude = nullptr);
    // Whether the renderer's hit-test pass draws over the local point; kinds whose items take the pointer
    // (tables, tabs) are hit over their items too.
    virtual bool HitByPass(int x, int y);

    // The kit paints a control through this: origin, clip, OnPaint.
    void Paint(GDrawContext& context);
    // The children, in z-order; used by OnPaint.
    void PaintChildren(GDrawContext& context);
    // Paint of a window of the desktop: the operations of its last paint again while nothing it draws from changed.
    void PaintWindow(GDrawContext& context);

    // Text for dumps: the control's text object, when it has one.
    virtual bool GetDumpText(GString& out) const;
    // Called by the kit once a frame before drawing (layouts, timers).
    void UpdateTree();

protected:
    friend class GCtrlManager;
    friend class GPropertyMap;
    void SetKitFlags(uint64_t bits, bool on);
    void DetachFromManager();
    // Runs the links of message (key is the key code for key messages); true when one stopped it.
    bool RunLinks(const GMessage& message, bool isKey, uint32_t key);
    // A part: a clone of the style's template under templateId when there is one, else make(); named, added
    // as a child and returned (the container holds the reference).
    GCtrl* CreatePart(uint16_t templateId, const char* name, GCtrl* (*make)());
    // The one call point where a composite control lays out its parts.
    virtual void UpdateChildLayout();
    // Asks the cache for what the control's OnPaint reads beyond its first 128 bytes (the paint walk calls it a
    // little before painting the control); the base reads nothing more.
    virtual void PrefetchPaintData() const;
    // The walk's second step, a child later: what that data points to (the base: nothing).
    virtual void PrefetchPaintReferents() const {}
    // Notes work for the next UpdateTree here and on the way up to the root.
    void MarkUpdateWork();
    // The walk of UpdateTree; aboveOwn is the newest change of an ancestor's own map.
    void UpdateSubtree(uint64_t aboveOwn);
    // Whether a content follower here or below may see a property change its last look did not (see
    // m_uiFollowStamp); stamp is what the next look compares with.
    bool FollowersDue(uint64_t aboveOwn, uint64_t& stamp) const;
    void MarkLayoutDirty()
    {
        m_bLayoutDirty = true;
        MarkUpdateWork();
        if (m_pkParent)
            TellLayoutFollowers();
    }
    // The controls above that follow their content's size lay out at the next update.
    void TellLayoutFollowers();

    struct Timer
    {
        uint16_t id;
        uint32_t interval;
        uint32_t start;
        bool repeat;
    };
    // What every frame's update and paint walks read of every control comes first, in the object's first
    // two cache lines: the walks go through thousands of controls, one memory miss per line.
    std::vector<GCtrl*> m_kChildren; // referenced; z-order, the last on top
    GRect m_kRect;
    GColor m_uiDrawColor = 0xFFFFFFFFu;
    bool m_bInvalid = true;
    // Painted at least once, in a window or by a control that paints it outside the tree (see NotePaintChange).
    bool m_bPaintedOnce = false;
    bool m_bLayoutDirty = true;
    // Laid out every frame, layout or not.
    bool m_bLayoutEveryFrame = false;
    // Scrolling views (and borders, for their title) follow their content's size: laid out when a control below
    // changed (was invalidated, placed or re-laid), or a property change reached them (GetPropertyStamp), since their
    // last layout. The generation is the one last looked at, so that a frame in which no property changed anywhere
    // asks for no stamp.
    bool m_bLayoutFollowsContent = false;
    uint32_t m_uiLayoutGeneration = 0;
    // While the theme's child layout runs: the placements it makes do not run it again.
    bool m_bInChildLayout = false;
    // The control or one below it has timers or a layout to do: UpdateTree passes over the others' subtrees.
    // When set, so is every ancestor's.
    bool m_bUpdateWork = true;
    // A control that follows its content is here or below (see FollowersDue). Set on insertion, never cleared:
    // when set, so is every ancestor's.
    bool m_bFollowersBelow = false;
    uint64_t m_uiFlags = 0;
    std::vector<Timer> m_kTimers;
    // The renderer found last, valid while the shared property generation and the own map's entries revision
    // stay.
    mutable GCtrlRenderer* m_pkRendererCache = nullptr;
    mutable uint32_t m_uiRendererGeneration = 0;
    mutable uint32_t m_uiRendererRevision = 0;
    uint16_t m_uiStyleId = 0;
    GCtrl* m_pkParent = nullptr;
    GLayout* m_pkLayout = nullptr;           // referenced
    GPropertyInterface* m_pkStyle = nullptr; // referenced
    GCtrl* m_pkCapturedChild = nullptr;
    GPropertyMap m_kProperties{this};
    // The ticks of the last change of the own map, and of the own map of this control or one below it
    // (GetPropertyStamp); the stamp of the follower's last layout.
    uint64_t m_uiOwnPropertyTick = 0;
    uint64_t m_uiSubtreePropertyTick = 0;
    // The tick of the last paint change (NotePaintChange) of this control or one below it.
    uint64_t m_uiSubtreePaintTick = 0;
    uint64_t m_uiLayoutStamp = 0;
    // The newest change a content follower here or below could see (a shared map's, a loose control's, this
    // control's own or one below it, an ancestor's own) when the walk last looked at them all. Each of their
    // stamps is made of a part of these: while it stays, none of theirs moved, and the walk passes them over.
    uint64_t m_uiFollowStamp = 0;
    std::string m_kName;
    int m_iZLevel = 0; // the sibling level given by a placement with 0x100
    std::vector<GMessageLink> m_kLinks;

private:
    // The own map changed (its tick is GPropertyChangeTick's): noted here and on the way up to the root.
    void OwnPropertiesChanged();
    // Whether a property change reached a follower since its last layout.
    bool LayoutStampMoved();
    // The placement once the position is known: rect's size unless kept, at (x, y), which the move limit has seen
    // when the position is rect's.
    bool PlaceAt(uint32_t placement, const GRect& rect, int x, int y);
    // Whether a placement at rect's own position gives rect back: its width and height from 0 to INT_MAX.
    static bool KeepsExtent(const GRect& rect)
    {
        return static_cast<unsigned long long>(static_cast<long long>(rect.right) - rect.left + 1) <= INT_MAX &&
               static_cast<unsigned long long>(static_cast<long long>(rect.bottom) - rect.top + 1) <= INT_MAX;
    }
    const GPropertyValue* LookUpProperty(uint16_t id) const;
    // The kind's style in the theme: the set registered for the control's own class, else its default style.
    GPropertyInterface* KindStyle(GPropertyInterface* theme) const;
    GPropertyInterface* FindKindStyle(GPropertyInterface* theme) const;
    // What the chain answered for recent ids (null when no one has it): two ids a set, the set by id modulo the
    // number of sets, the one read last first; valid while the shared property generation (every style, theme and
    // other map change) and the own map's entries revision stay (a plain value written over in place is read where
    // it is kept). A paint reads a dozen ids or more of one control.
    static constexpr int kPropertyCacheSets = 16;
    static constexpr int kPropertyCacheSize = 2 * kPropertyCacheSets;
    mutable uint16_t m_auiPropertyCacheIds[kPropertyCacheSize] = {};
    mutable const GPropertyValue* m_apkPropertyCacheValues[kPropertyCacheSize] = {};
    mutable uint32_t m_uiPropertyCacheGeneration = 0;
    mutable uint32_t m_uiPropertyCacheRevision = 0;
    // The answers the two slots of a set let go since the generation or revision moved (null until one was let go):
    // every id the control asked since then is in its set or here, so a steady frame walks no chain.
    struct PropertyAnswers;
    mutable PropertyAnswers* m_pkPropertyAnswers = nullptr;
    const GPropertyValue* const* FindKeptAnswer(uint16_t id) const;
    void KeepAnswer(uint16_t id, const GPropertyValue* value) const;
    // The kind's style found last in the theme, valid while the shared property generation stays.
    mutable GPropertyInterface* m_pkKindStyleTheme = nullptr;
    mutable GPropertyInterface* m_pkKindStyleCache = nullptr;
    mutable uint32_t m_uiKindStyleGeneration = 0;
    mutable std::unique_ptr<GCtrlPaintMemo> m_pkPaintMemo;
    // A window's last paint (PaintWindow); null for other controls and until the window is painted.
    struct WindowPaint;
    std::unique_ptr<WindowPaint> m_pkWindowPaint;
};

// Hook on the control manager's input: OnPreInput sees every input first (true consumes it);
// OnUnhandledInput gets what no control handled. A mix-in: the object it belongs to is counted.
class GCtrlManagerInputHook : public GInterface
{
public:
    virtual bool OnPreInput(GCtrl* target, GInputMessage& input);
    virtual void OnUnhandledInput(GCtrl* target, GInputMessage& input);
};

class GFormCtrl;

// Input routing and the pointer and keyboard state of one form tree (the desktop's).
class GCtrlManager
{
public:
    explicit GCtrlManager(GFormCtrl* root);
    ~GCtrlManager();

    GFormCtrl* GetRoot() const { return m_pkRoot; }
    // Routes input given in root coordinates (mouse) or to the focus (keys).
    bool ProcessInput(const GInputMessage& input);

    GCtrl* GetControlAt(int x, int y, const GCtrl* exclude = nullptr) const;
    GCtrl* GetFocusCtrl() const { return m_pkFocus; }
    GCtrl* GetCaptureCtrl() const { return m_pkCapture; }
    GCtrl* GetHoverCtrl() const { return m_pkHover; }
    GCtrl* GetActiveWindow() const { return m_pkActiveWindow; }
    bool IsDragging() const { return m_pkDrag != nullptr; }
    // Gives the mouse capture to control (a control of this manager's tree). Without force it is refused while
    // another control holds a capture it took; the kit's own hold on the pressed control always gives way.
    bool SetCapture(GCtrl* control, bool force = true);
    void ReleaseCapture() { m_pkCapture = nullptr; m_bImplicitCapture = false; }
    // Starts moving a control with the pointer (windows' drag-move).
    // Drags control with the pointer, along x and y as asked (the other axis keeps its place).
    void BeginDrag(GCtrl* control, int rootX, int rootY, bool alongX = true, bool alongY = true);

    // Installs a hook (the previous one is released; the new one gets a reference). Null removes it.
    void SetInputHook(GCtrlManagerInputHook* hook);
    GCtrlManagerInputHook* GetInputHook() const { return m_pkHook; }

    // The kit's focus change (see GCtrl::SetFocus).
    bool ChangeFocus(GCtrl* control, int reason);
    // A control leaves the tree or hides: the pointer and keyboard state forget it.
    void ForgetControl(GCtrl* control);
    void UpdateActivation();
    // The same for a control just attached to the tree, walking its subtree alone.
    void UpdateActivationOf(GCtrl* control);
    GPoint GetPointer() const { return m_kPointer; }
    // Shift, Control and Alt held now (kGMod... bits), as every input's keys word carries them.
    uint32_t GetModifiers() const { return m_uiModifiers; }

private:
    bool Deliver(GCtrl* target, GInputMessage input, bool mouse);
    void UpdateHover(GCtrl* now);

    GFormCtrl* m_pkRoot;
    GCtrl* m_pkFocus = nullptr;
    GCtrl* m_pkCapture = nullptr;
    GCtrl* m_pkHover = nullptr;
    GCtrl* m_pkDrag = nullptr;
    GPoint m_kDragOffset;
    bool m_bDragX = true;
    bool m_bDragY = true;
    bool m_bImplicitCapture = false;
    GCtrlManagerInputHook* m_pkHook = nullptr;
    GPoint m_kPointer;
    GCtrl* m_pkLastDown = nullptr;
    int m_iLastDownButton = -1;
    uint32_t m_uiLastDownTime = 0;
    bool m_bLastDownValid = false;
    uint32_t m_uiModifiers = 0;
    GCtrl* m_pkActiveWindow = nullptr; // the desktop child holding the focus, as last told
};

// A form: the desktop (root, with its control manager) or a content form inside a window.
class GFormCtrl : public GCtrl
{
public:
    GFC_DECLARE_TYPE(GFormCtrl)
    GFormCtrl(uint32_t placement = 0x1100, const GRect& rect = GRect(), uint32_t flags = 0x40010C0,
              uint32_t flags2 = 0, uint32_t formFlags = 0x8000000);
    GFormCtrl(const GFormCtrl& other);
    ~GFormCtrl() override;

    uint32_t GetFormFlags() const { return m_uiFormFlags; }
    void SetFormFlags(uint32_t flags) { m_uiFormFlags = flags; }
    // The manager of a root form (created when the form becomes the application's root).
    GCtrlManager* GetOwnManager() const { return m_pkManager; }
    void MakeRoot();
    uint16_t GetDefaultStyleId() const override;

private:
    uint32_t m_uiFormFlags;
    GCtrlManager* m_pkManager = nullptr;
};

// The theme that every control reads last (installed by the application).
GPropertyInterface* GGetCurrentTheme();
void GSetCurrentTheme(GPropertyInterface* theme);
