// The form control and its control manager: hit test, hover, capture, focus, double click, key routing and
// the input hook.

#include <gfc/GCtrl.h>

#include <gfc/GWindowCtrl.h>

#include "platform/gfc/KitTables.h"

#include <windows.h>

#include <algorithm>
#include <vector>

// Routes the input of a form to the controls in its tree and remembers which control is hovered,
// captured, dragged, focused and last pressed. ProcessInput is the entry: it picks a target by hit
// test, capture or focus, shows the message to the input hook, then either moves a running drag or
// passes the message to Deliver, which climbs the parents. Focus changes go through ChangeFocus
// and end in UpdateActivation, which recomputes the activity flags and the active window.
// ForgetControl clears the state that points into a subtree and reads parent links, so it has to
// run while that subtree is still attached.
GFC_IMPLEMENT_TYPE(GFormCtrl)

GFormCtrl::GFormCtrl(uint32_t placement, const GRect& rect, uint32_t flags, uint32_t flags2, uint32_t formFlags)
    : GCtrl(placement, rect, flags, flags2, 0), m_uiFormFlags(formFlags)
{
}

// A copy takes over the form flags but not the manager, which belongs to the form that created it
// and is deleted there.
GFormCtrl::GFormCtrl(const GFormCtrl& other) : GCtrl(other), m_uiFormFlags(other.m_uiFormFlags) {}

GFormCtrl::~GFormCtrl()
{
    // The children go first, while the manager still exists; in the reverse order they would be
    // detached with a deleted manager behind them.
    RemoveAllChildren();
    delete m_pkManager;
}

void GFormCtrl::MakeRoot()
{
    // A second call keeps the existing manager, and with it the current focus, capture and hook.
    if (!m_pkManager)
        m_pkManager = new GCtrlManager(this);
}

uint16_t GFormCtrl::GetDefaultStyleId() const
{
    return GFC_Control_DefaultPanel_Style;
}

// ---- manager --------------------------------------------------------------------------------------
namespace {
// The roots that have a manager: in a program, the one form the application made its root.
std::vector<GCtrlManager*>& ManagedRoots()
{
    static std::vector<GCtrlManager*> managers;
    return managers;
}
} // namespace

GCtrlManager* plat::gfc::ManagerOfRoot(const GCtrl* root)
{
    // A linear search by root pointer; a form on which MakeRoot was never called has no entry and
    // gives null.
    for (GCtrlManager* manager : ManagedRoots())
        if (manager->GetRoot() == root)
            return manager;
    return nullptr;
}

GCtrlManager::GCtrlManager(GFormCtrl* root) : m_pkRoot(root)
{
    // The constructor and destructor keep the list in step with the living managers, so
    // ManagerOfRoot does not meet a deleted one.
    ManagedRoots().push_back(this);
}

GCtrlManager::~GCtrlManager()
{
    SetInputHook(nullptr);
    std::vector<GCtrlManager*>& managers = ManagedRoots();
    managers.erase(std::remove(managers.begin(), managers.end(), this), managers.end());
}

void GCtrlManager::SetInputHook(GCtrlManagerInputHook* hook)
{
    // The new hook is referenced before the old one is released, so setting the same hook again
    // cannot drop its last reference. The release comes last, when m_pkHook already names the new
    // hook.
    if (hook)
        hook->AddRef();
    GCtrlManagerInputHook* old = m_pkHook;
    m_pkHook = hook;
    if (old)
        old->Release();
}

GCtrl* GCtrlManager::GetControlAt(int x, int y, const GCtrl* exclude) const
{
    if (!m_pkRoot)
        return nullptr;
    // Callers count from the root's top left corner, while HitTest gets the point with the root's
    // own position added: with the root at (10, 20), point (5, 5) is tested as (15, 25).
    GRect rect = m_pkRoot->GetRect();
    return m_pkRoot->HitTest(x + rect.left, y + rect.top, exclude);
}

namespace {
// The control's client-area position of a root point.
GPoint ToClient(const GCtrl* control, int x, int y)
{
    // Example: root point (120, 80), control origin (100, 50) and client offset (4, 20) give the
    // client point (16, 10). Points left of or above the client area come out negative.
    GPoint origin = control->GetScreenOrigin();
    GPoint client = control->GetClientOffset();
    return {x - origin.x - client.x, y - origin.y - client.y};
}

bool IsMouse(uint16_t id)
{
    // Enter and leave are absent because UpdateHover produces them itself. An id not listed here
    // is routed like a key, to the focused control.
    return id == GFC_Input_Mouse_Message_OnMove || id == GFC_Input_Mouse_Message_OnDown ||
           id == GFC_Input_Mouse_Message_OnUp || id == GFC_Input_Mouse_Message_OnWheel ||
           id == GFC_Input_Mouse_Message_OnDblClick;
}
} // namespace

// Moves the hover to another control, or to none when now is null. With A holding B and D, and B
// holding C, going from C to D sends leave to C and B, then enter to D; A hears nothing because
// the pointer stayed inside it.
void GCtrlManager::UpdateHover(GCtrl* now)
{
    if (now == m_pkHover)
        return;
    GCtrl* old = m_pkHover;
    // Stored before any handler runs, so a handler that gets back here compares against the new
    // hover and does not repeat the same change.
    m_pkHover = now;
    // Leave for every control of the old chain not under the new one (deepest first), enter for every
    // control of the new chain not under the old one (outermost first).
    for (GCtrl* c = old; c; c = c->GetParentCtrl()) {
        if (now && (c == now || c->IsAncestorOf(now)))
            break;
        GInputMessage leave;
        leave.id = GFC_Input_Mouse_Message_OnLeave;
        GPoint p = ToClient(c, m_kPointer.x, m_kPointer.y);
        leave.x = p.x;
        leave.y = p.y;
        c->HandleInput(leave);
    }
    // The new chain is collected from the inside out and then walked backwards, which gives the
    // outermost-first order. The collection stops at 64 levels.
    GCtrl* chain[64];
    int count = 0;
    for (GCtrl* c = now; c && count < 64; c = c->GetParentCtrl()) {
        if (old && (c == old || c->IsAncestorOf(old)))
            break;
        chain[count++] = c;
    }
    while (count-- > 0) {
        GInputMessage enter;
        enter.id = GFC_Input_Mouse_Message_OnEnter;
        GPoint p = ToClient(chain[count], m_kPointer.x, m_kPointer.y);
        enter.x = p.x;
        enter.y = p.y;
        chain[count]->HandleInput(enter);
    }
}

// Hands the input to target and up its parents until one handles it.
bool GCtrlManager::Deliver(GCtrl* target, GInputMessage input, bool mouse)
{
    for (GCtrl* c = target; c; c = c->GetParentCtrl()) {
        // A disabled control still sees the mouse (it may sound a refused press); it acts on nothing.
        bool seesDisabled = mouse && !c->IsEnabled() && !(c->GetFlagWord1() & GFC_CF_NOINPUT);
        // A control that is skipped does not end the climb; its parent is asked next.
        if (!c->AcceptsInput() && !seesDisabled)
            continue;
        // Each level starts from the untouched input, since the position has to be converted from
        // root coordinates for that control and not from the previous control's result. Wheel
        // messages keep their coordinates as they came.
        GInputMessage local = input;
        if (mouse && input.id != GFC_Input_Mouse_Message_OnWheel) {
            GPoint p = ToClient(c, input.x, input.y);
            local.x = p.x;
            local.y = p.y;
        }
        // Links come before the control's own handler, and a stopping link keeps the message from
        // both the handler and the parents.
        if (c->RunInputLinks(local) || c->HandleInput(local))
            return true;
    }
    return false;
}

// Starts moving a control with the pointer. The offset is the pointer's root position minus the
// control's left and top: a press at x 130 on a control with left 100 stores 30, and a move to x
// 150 then places it at 120. The control must not be null.
void GCtrlManager::BeginDrag(GCtrl* control, int rootX, int rootY, bool alongX, bool alongY)
{
    m_pkDrag = control;
    m_bDragX = alongX;
    m_bDragY = alongY;
    m_kDragOffset = {rootX - control->GetRect().left, rootY - control->GetRect().top};
    // The capture is taken along with the drag, so the release that ends the drag also gives it
    // back.
    m_pkCapture = control;
}

// Gives a control the pointer until it is released. The control must belong to this manager.
// Without force, a capture that another control took for itself is respected, while the implicit
// one set by a mouse press may be taken over.
bool GCtrlManager::SetCapture(GCtrl* control, bool force)
{
    if (!control || control->GetCtrlManager() != this)
        return false;
    if (!force && m_pkCapture && m_pkCapture != control && !m_bImplicitCapture)
        return false;
    m_pkCapture = control;
    // From here the capture counts as explicit, so the next button release no longer ends it.
    m_bImplicitCapture = false;
    return true;
}

bool GCtrlManager::ProcessInput(const GInputMessage& input)
{
    if (!m_pkRoot)
        return false;
    bool mouse = IsMouse(input.id);
    GCtrl* target;
    if (mouse) {
        // The wheel does not update the stored pointer; its target is looked up at the last
        // position another mouse message reported.
        if (input.id != GFC_Input_Mouse_Message_OnWheel)
            m_kPointer = {input.x, input.y};
        GCtrl* under = GetControlAt(m_kPointer.x, m_kPointer.y);
        // While a control has the capture, only that control and its descendants can be hovered;
        // anywhere else the hover becomes null. During a drag the hover stays frozen.
        if (input.id == GFC_Input_Mouse_Message_OnMove && !m_pkDrag)
            UpdateHover(m_pkCapture ? (under == m_pkCapture || (under && m_pkCapture->IsAncestorOf(under))
                                           ? under
                                           : nullptr)
                                    : under);
        target = m_pkCapture ? m_pkCapture : under;
    } else {
        // Keys go to the focused control, or to the root when nothing has the focus.
        target = m_pkFocus ? m_pkFocus : m_pkRoot;
    }
    if (!target)
        target = m_pkRoot;
    // The target lives through its handlers even when one of them removes it.
    GRef<GCtrl> held(target);

    GInputMessage message = input;
    uint32_t modifier = input.keysym == 0xFFE1 ? kGModShift : input.keysym == 0xFFE3 ? kGModControl
                        : input.keysym == 0xFFE9                                   ? kGModAlt
                                                                                   : 0;
    // Modifier bits are set on key down, cleared on key up and added to the message in between, so
    // a mouse press made while a modifier is held carries it as well.
    if (modifier && input.id == GFC_Input_Keyboard_Message_OnKeyDown)
        m_uiModifiers |= modifier;
    else if (modifier && input.id == GFC_Input_Keyboard_Message_OnKeyUp)
        m_uiModifiers &= ~modifier;
    message.keys |= m_uiModifiers;
    if (m_pkHook) {
        // The local pointer and its reference keep the hook alive through the call, even if it
        // replaces itself through SetInputHook. When it consumes the message, drag, focus and
        // delivery are skipped, but the pointer, hover and modifier state have already been
        // updated.
        GCtrlManagerInputHook* hook = m_pkHook;
        hook->AddRef();
        bool consumed = hook->OnPreInput(target, message);
        hook->Release();
        if (consumed)
            return true;
    }

    if (input.id == GFC_Input_Mouse_Message_OnMove && m_pkDrag) {
        GCtrl* drag = m_pkDrag;
        const GRect& at = drag->GetRect();
        // An axis the drag does not follow keeps its present coordinate. The move is used up here
        // and reaches no control.
        drag->SetPlacement(kGPlaceKeepSize | kGPlaceKeepZOrder, m_bDragX ? input.x - m_kDragOffset.x : at.left,
                           m_bDragY ? input.y - m_kDragOffset.y : at.top, 0, 0);
        return true;
    }
    // The release that ends a drag is not delivered, so the dragged control does not see it as a
    // mouse up.
    if (input.id == GFC_Input_Mouse_Message_OnUp && m_pkDrag) {
        m_pkDrag = nullptr;
        ReleaseCapture();
        return true;
    }

    bool handled = false;
    if (input.id == GFC_Input_Mouse_Message_OnDown) {
        uint32_t now = GetTickCount();
        // A double click needs the same target, the same button and an unsigned time difference
        // within the system limit, which also holds when the tick count wraps to zero. After a
        // double click the record is marked invalid, so with a limit of 500 ms, presses at 1000,
        // 1200 and 1400 make one double click at 1200 and a plain press at 1400.
        bool dbl = m_bLastDownValid && m_pkLastDown == target && m_iLastDownButton == input.button &&
                   now - m_uiLastDownTime <= GetDoubleClickTime();
        m_bLastDownValid = !dbl;
        m_pkLastDown = target;
        m_iLastDownButton = input.button;
        m_uiLastDownTime = now;
        // The press focuses the nearest control that takes the focus; a press on the desktop itself (empty space)
        // takes the focus from every control.
        if (target == m_pkRoot && m_pkFocus && m_pkFocus != m_pkRoot)
            ChangeFocus(m_pkRoot, 5);
        // Only the first focusable control on the way up is considered. If the focus is already on
        // it or somewhere inside it, the focus stays, so pressing a window's background does not
        // take it from a field within.
        for (GCtrl* c = target; c; c = c->GetParentCtrl())
            if (c->AcceptsInput() && (c->GetFlagWord1() & GFC_CF_FOCUSABLE)) {
                if (c != m_pkFocus && !c->IsAncestorOf(m_pkFocus))
                    ChangeFocus(c, 5);
                break;
            }
        // The double click is an extra message sent ahead of the normal one: the second press
        // arrives as OnDblClick and then as OnDown.
        if (dbl) {
            GInputMessage dblClick = message;
            dblClick.id = GFC_Input_Mouse_Message_OnDblClick;
            Deliver(target, dblClick, true);
        }
        handled = Deliver(target, message, true);
        // The pressed control keeps the pointer until the release, unless a control took the capture itself;
        // taken after the press so that the press sees who holds a capture of their own.
        if (!m_pkCapture && target->GetCtrlManager() == this) {
            m_pkCapture = target;
            m_bImplicitCapture = true;
        }
    } else if (input.id == GFC_Input_Mouse_Message_OnUp) {
        // The release is delivered while the capture is still in place, so handlers can see who
        // held it. Afterwards only the implicit capture ends; an explicit one lasts until its
        // owner gives it up.
        handled = Deliver(target, message, true);
        if (m_bImplicitCapture)
            ReleaseCapture();
    } else {
        handled = Deliver(target, message, mouse);
    }
    // The hook is read again, since a handler may have exchanged it since the first call.
    if (!handled && m_pkHook) {
        GCtrlManagerInputHook* hook = m_pkHook;
        hook->AddRef();
        hook->OnUnhandledInput(target, message);
        hook->Release();
    }
    return handled;
}

// Moves the key focus to a visible control of this manager. The control is asked first with
// DoSetFocus, and handling that message means refusal. Asking for the control that already has the
// focus succeeds without any message.
bool GCtrlManager::ChangeFocus(GCtrl* control, int reason)
{
    (void)reason;
    if (!control || control->GetCtrlManager() != this || !control->IsVisibleOnScreen())
        return false;
    if (control == m_pkFocus)
        return true;
    GMessage request;
    request.id = GFC_Control_Message_DoSetFocus;
    request.param[0] = 1;
    if (control->HandleMessage(request))
        return false; // swallowed: the focus stays where it was
    GCtrl* old = m_pkFocus;
    // The focus is switched before either side is told, so the handler of the losing control
    // already finds the new one in place. The old control is referenced because that handler might
    // drop it.
    m_pkFocus = control;
    if (old) {
        old->AddRef();
        GMessage lost;
        lost.id = GFC_Control_Message_OnKeyFocus;
        lost.param[0] = 0;
        old->HandleMessage(lost);
        old->Release();
    }
    GMessage gained;
    gained.id = GFC_Control_Message_OnKeyFocus;
    gained.param[0] = 1;
    control->HandleMessage(gained);
    UpdateActivation();
    return true;
}

// Clears whatever refers to the control or its descendants before they leave the tree. The parent
// link must still be intact, because the hover moves to the parent and the subtree tests climb
// through it.
void GCtrlManager::ForgetControl(GCtrl* control)
{
    if (!control)
        return;
    auto inside = [control](GCtrl* c) { return c && (c == control || control->IsAncestorOf(c)); };
    // The activity flags move only when the focus or the active window goes with the control.
    const bool bActivity = inside(m_pkFocus) || inside(m_pkActiveWindow);
    if (inside(m_pkCapture))
        ReleaseCapture();
    if (GCtrl* parent = control->GetParentCtrl())
        if (parent->GetCapturedChild() == control)
            parent->ReleaseCapturedChild();
    if (inside(m_pkDrag))
        m_pkDrag = nullptr;
    if (inside(m_pkActiveWindow))
        m_pkActiveWindow = nullptr;
    if (inside(m_pkLastDown))
        m_bLastDownValid = false, m_pkLastDown = nullptr;
    if (inside(m_pkHover)) {
        GCtrl* parent = control->GetParentCtrl();
        // Moving the hover to the parent sends leave to the hovered control and up to the removed
        // one; the parent gets no enter, as it was under the pointer all along.
        UpdateHover(parent);
    }
    if (inside(m_pkFocus)) {
        GCtrl* old = m_pkFocus;
        // The focus is cleared before the control hears of its loss, then falls back to the root
        // without the DoSetFocus question. If the root itself is being forgotten, the focus stays
        // null.
        m_pkFocus = nullptr;
        GMessage lost;
        lost.id = GFC_Control_Message_OnKeyFocus;
        lost.param[0] = 0;
        old->HandleMessage(lost);
        if (control != m_pkRoot)
            m_pkFocus = m_pkRoot;
        if (m_pkFocus) {
            GMessage gained;
            gained.id = GFC_Control_Message_OnKeyFocus;
            gained.param[0] = 1;
            m_pkFocus->HandleMessage(gained);
        }
    }
    if (bActivity)
        UpdateActivation();
}

// Brings the activity flags of a newly attached subtree up to date without touching the rest of
// the tree. If the focus does lie inside it, the full UpdateActivation runs instead.
void GCtrlManager::UpdateActivationOf(GCtrl* control)
{
    // A control just attached holds neither the focus nor the active window: its subtree takes
    // the window activity of the window it joined, and nothing else changes.
    struct Walker
    {
        static void Set(GCtrl* c, bool windowActive)
        {
            // Both flags are cleared first because the control may bring old values from the place
            // it was attached before.
            c->SetKitFlags(GFC_CF_ACTIVE | GFC_CF_WINDOWACTIVE, false);
            if (windowActive)
                c->SetKitFlags(GFC_CF_WINDOWACTIVE, true);
            for (int i = 0; i < c->GetChildCount(); ++i)
                Set(c->GetChild(i), windowActive);
        }
    };
    if (!control)
        return;
    if (m_pkFocus && (m_pkFocus == control || control->IsAncestorOf(m_pkFocus))) {
        UpdateActivation();
        return;
    }
    Walker::Set(control, m_pkActiveWindow && m_pkActiveWindow->IsAncestorOf(control));
}


// Rebuilds the activity flags from the focus. The active window is the direct child of the root
// that contains the focus: for root, window, panel and a focused field, the climb passes the panel
// and stops at the window. That window's whole subtree gets WINDOWACTIVE, and the chain from the
// field up to the root gets ACTIVE. With the focus on the root or nowhere there is no active
// window.
void GCtrlManager::UpdateActivation()
{
    struct Walker
    {
        static void Clear(GCtrl* c)
        {
            c->SetKitFlags(GFC_CF_ACTIVE | GFC_CF_WINDOWACTIVE, false);
            for (int i = 0; i < c->GetChildCount(); ++i)
                Clear(c->GetChild(i));
        }
        static void Window(GCtrl* c)
        {
            c->SetKitFlags(GFC_CF_WINDOWACTIVE, true);
            for (int i = 0; i < c->GetChildCount(); ++i)
                Window(c->GetChild(i));
        }
    };
    if (!m_pkRoot)
        return;
    Walker::Clear(m_pkRoot);
    GCtrl* window = m_pkFocus;
    while (window && window->GetParentCtrl() && window->GetParentCtrl() != m_pkRoot)
        window = window->GetParentCtrl();
    if (window && window != m_pkRoot)
        Walker::Window(window);
    else
        window = nullptr;
    for (GCtrl* c = m_pkFocus; c; c = c->GetParentCtrl())
        c->SetKitFlags(GFC_CF_ACTIVE, true);
    if (window != m_pkActiveWindow) {
        // The window that lost the activity hears it first, then the one that gained it.
        GRef<GCtrl> old(m_pkActiveWindow), now(window);
        // Flags and pointer are final before the messages go out, so a handler that moves the
        // focus starts from the current state. The two references keep both windows alive
        // meanwhile.
        m_pkActiveWindow = window;
        GMessage message;
        message.id = GFC_Control_Message_OnActivate;
        if (old.Get()) {
            message.param[0] = 0;
            old.Get()->SendMessage(message);
        }
        if (now.Get()) {
            message.param[0] = 1;
            now.Get()->SendMessage(message);
        }
    }
}
