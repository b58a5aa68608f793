// Message delivery through links, message targets, per-control timers and the parts of composite controls.

#include <gfc/GCtrl.h>
#include <gfc/GWindowCtrl.h>

#include "platform/gfc/KitTables.h"

#include <algorithm>

// Delivers messages between controls: SendMessage tries the control's links, then its own handler,
// and Notify extends that to the parent. Links turn one message into another and find their
// receiver at delivery time by pointer, by path or as the enclosing window, all in RunLinks, which
// input reaches through RunInputLinks. Timers are kept per control and polled by RunTimers with
// the current tick count. Handlers may change links and timers while these loops run, so the loops
// work on copies, indexes and ids, not on held iterators.
GFC_IMPLEMENT_TYPE(GMessageTarget)

bool GMessageTarget::HandleMessage(const GMessage&)
{
    return false;
}

// Packs button, keys, x and y in that order. Key symbol and character are not passed on, so a link
// that depends on a certain key has to filter for it.
GMessage GMessageFromInput(const GInputMessage& input)
{
    GMessage message;
    message.id = input.id;
    message.param[0] = input.button;
    message.param[1] = static_cast<intptr_t>(input.keys);
    message.param[2] = input.x;
    message.param[3] = input.y;
    return message;
}

namespace {

bool IsKeyMessage(uint16_t id)
{
    return id == GFC_Input_Keyboard_Message_OnKeyDown || id == GFC_Input_Keyboard_Message_OnKeyUp ||
           id == GFC_Input_Keyboard_Message_OnKeyChar;
}

// Links that send to links that send back would never end; deliveries nest at most this deep.
int g_linkDepth = 0;
// The depth is shared by all controls. If A links to B and B back to A, the sixteenth nested run
// is the last; beyond it RunLinks returns false and the message goes straight to the control's own
// handler.
constexpr int kMaxLinkDepth = 16;

} // namespace

void GCtrl::OnTimer(uint16_t) {}

// Returns true when a stopping link or the control's handler took the message. The layout marking
// is only the fallback for a size message that neither of them took.
bool GCtrl::SendMessage(const GMessage& message)
{
    if (RunLinks(message, false, 0))
        return true;
    if (HandleMessage(message))
        return true;
    if (message.id == GFC_Control_Message_DoUpdateCalcSize) {
        // The control's preferred size changed: it and its container lay out again at the next update.
        MarkLayoutDirty();
        if (m_pkParent)
            m_pkParent->MarkLayoutDirty();
    }
    return false;
}

bool GCtrl::Notify(const GMessage& message)
{
    // The parent is read after the handlers have run, so the control must survive them. Only the
    // direct parent is asked, not the chain above it.
    GRef<GCtrl> keep(this);
    if (SendMessage(message))
        return true;
    return m_pkParent && m_pkParent->SendMessage(message);
}

// The list holds a reference on a GMessageTarget, given back in RemoveMessageLinks. A control
// linked by pointer gets no reference here.
void GCtrl::AddMessageLink(const GMessageLink& link)
{
    m_kLinks.push_back(link);
    if (link.target)
        link.target->AddRef();
}

void GCtrl::AddMessageLink(uint16_t message, GCtrl* target, uint16_t targetMessage, uint32_t flags)
{
    GMessageLink link;
    link.message = message;
    link.control = target;
    link.targetMessage = targetMessage;
    link.flags = flags;
    AddMessageLink(link);
}

void GCtrl::AddMessageLink(uint16_t message, GMessageTarget* target, uint16_t targetMessage, uint32_t flags)
{
    GMessageLink link;
    link.message = message;
    link.target = target;
    link.targetMessage = targetMessage;
    link.flags = flags;
    AddMessageLink(link);
}

void GCtrl::AddMessageLink(uint16_t message, const char* path, uint16_t targetMessage, uint32_t flags)
{
    GMessageLink link;
    link.message = message;
    // A null path is stored as an empty one, which means this control itself. The path is resolved
    // at each delivery, so the named child may be created after the link.
    link.path = path ? path : "";
    link.targetMessage = targetMessage;
    link.flags = flags;
    AddMessageLink(link);
}

void GCtrl::AddWindowMessageLink(uint16_t message, uint16_t targetMessage, uint32_t flags)
{
    GMessageLink link;
    link.message = message;
    link.toWindow = true;
    link.targetMessage = targetMessage;
    link.flags = flags;
    AddMessageLink(link);
}

// Removes all links for the message id, whatever their receiver. The reference is released before
// erase, while the entry can still be read.
void GCtrl::RemoveMessageLinks(uint16_t message)
{
    for (auto it = m_kLinks.begin(); it != m_kLinks.end();) {
        if (it->message == message) {
            if (it->target)
                it->target->Release();
            it = m_kLinks.erase(it);
        } else {
            ++it;
        }
    }
}

// The search starts at the control itself, so a window returns itself; outside any window the
// result is null.
GCtrl* GCtrl::GetWindowCtrl() const
{
    for (const GCtrl* c = this; c; c = c->m_pkParent)
        if (const_cast<GCtrl*>(c)->IsKindOf(GWindowCtrl::StaticType()->classId))
            return const_cast<GCtrl*>(c);
    return nullptr;
}

// Runs the links for an input message, called before the control handles it. Character messages
// are filtered by character, other key messages by key symbol and button messages by button; for
// the remaining input the key filter is ignored.
bool GCtrl::RunInputLinks(const GInputMessage& input)
{
    if (m_kLinks.empty())
        return false;
    uint32_t key = input.id == GFC_Input_Keyboard_Message_OnKeyChar ? input.character : input.keysym;
    // A filtering link on a mouse-button message matches the buttons in its key list.
    const bool button = input.id == GFC_Input_Mouse_Message_OnDown || input.id == GFC_Input_Mouse_Message_OnUp ||
                        input.id == GFC_Input_Mouse_Message_OnDblClick;
    return RunLinks(GMessageFromInput(input), IsKeyMessage(input.id) || button,
                    button ? static_cast<uint32_t>(input.button) : key);
}

// Returns true only when a link with kGLinkStop matched, whatever the receiver answered. The depth
// check stands before the increment and the loop has no early return, so the counter is always
// taken back.
bool GCtrl::RunLinks(const GMessage& message, bool isKey, uint32_t key)
{
    if (m_kLinks.empty() || g_linkDepth >= kMaxLinkDepth)
        return false;
    GRef<GCtrl> keep(this);
    ++g_linkDepth;
    bool stopped = false;
    // A handler may add links while they run: walk by index over the links present at the start.
    size_t count = m_kLinks.size();
    // The second bound covers handlers that remove links and shorten the list.
    for (size_t i = 0; i < count && i < m_kLinks.size() && !stopped; ++i) {
        // A copy, because a handler that adds or removes links may move the stored entries.
        GMessageLink link = m_kLinks[i];
        if (link.message != message.id)
            continue;
        if (isKey && (link.flags & kGLinkFilterKeys) &&
            std::find(link.keys.begin(), link.keys.end(), key) == link.keys.end())
            continue;
        GMessage out;
        out.id = link.targetMessage;
        if (link.flags & kGLinkPassParameters)
            std::copy(message.param, message.param + 4, out.param);
        if (link.target) {
            // The copied link owns no reference, so the target needs one of its own in case its
            // handler removes the link.
            GRef<GMessageTarget> hold(link.target);
            link.target->HandleMessage(out);
        } else {
            GCtrl* to = link.control;
            if (link.toWindow) {
                to = GetWindowCtrl();
            } else if (!to) {
                to = this;
                std::string path = link.path;
                // Each leading ".." climbs one parent: "../../ok" becomes "../ok" and then "ok",
                // which is looked up by name from the grandparent. A bare ".." leaves an empty
                // path and addresses the parent itself. Climbing past the root gives null and
                // nothing is sent.
                while (to && path.rfind("..", 0) == 0) {
                    to = to->m_pkParent;
                    path.erase(0, path.size() > 2 && path[2] == '/' ? 3 : 2);
                }
                if (to && !path.empty())
                    to = to->FindChildByName(path.c_str(), false);
            }
            if (to)
                to->SendMessage(out);
        }
        stopped = (link.flags & kGLinkStop) != 0;
    }
    --g_linkDepth;
    return stopped;
}

// ---- timers ---------------------------------------------------------------------------------------
void GCtrl::SetTimer(uint16_t timerId, uint32_t milliseconds, bool repeat)
{
    uint32_t now = GetTickCount();
    // An id has at most one timer. Setting it again replaces interval and repeat mode and restarts
    // the count from now.
    for (Timer& timer : m_kTimers)
        if (timer.id == timerId) {
            timer = Timer{timerId, milliseconds, now, repeat};
            return;
        }
    m_kTimers.push_back(Timer{timerId, milliseconds, now, repeat});
    MarkUpdateWork();
}

bool GCtrl::KillTimer(uint16_t timerId)
{
    auto it = std::find_if(m_kTimers.begin(), m_kTimers.end(), [&](const Timer& t) { return t.id == timerId; });
    if (it == m_kTimers.end())
        return false;
    m_kTimers.erase(it);
    return true;
}

// A one-shot timer already reads as absent inside its own OnTimer, because RunTimers removes it
// first.
bool GCtrl::HasTimer(uint16_t timerId) const
{
    return std::any_of(m_kTimers.begin(), m_kTimers.end(), [&](const Timer& t) { return t.id == timerId; });
}

void GCtrl::RunTimers(uint32_t now)
{
    GRef<GCtrl> keep(this);
    // OnTimer may set or kill timers: collect the due ids first.
    uint16_t due[16];
    int count = 0;
    for (Timer& timer : m_kTimers) {
        // The unsigned difference stays right when the tick count wraps. At most 16 timers are
        // collected per call; further due ones keep their start and are still due next time.
        if (count == 16 || now - timer.start < timer.interval)
            continue;
        due[count++] = timer.id;
        // Keep the cadence; a control far behind (no frames for a while) fires once and starts again.
        timer.start += timer.interval;
        // With interval 100 and start 1000, a call at 1130 moves the start to 1100, so the next is
        // due at 1200. If the next call comes only at 1250, the start becomes 1250 and the missed
        // periods are not made up.
        if (now - timer.start >= timer.interval)
            timer.start = now;
    }
    for (int i = 0; i < count; ++i) {
        // Looked up again by id because an earlier OnTimer in this loop may have killed the timer
        // or moved the list.
        auto it = std::find_if(m_kTimers.begin(), m_kTimers.end(), [&](const Timer& t) { return t.id == due[i]; });
        if (it == m_kTimers.end())
            continue;
        // Removed before the call, so OnTimer can set the same id again without losing the new
        // timer.
        if (!it->repeat)
            m_kTimers.erase(it);
        OnTimer(due[i]);
    }
}

// ---- parts ----------------------------------------------------------------------------------------
GCtrl* GCtrl::CreatePart(uint16_t templateId, const char* name, GCtrl* (*make)())
{
    GCtrl* part = nullptr;
    if (templateId)
        if (GObject* object = GetPropertyObject(templateId))
            if (GCtrl* source = static_cast<GCtrl*>(object->CastToClass(GCtrl::StaticType()->classId)))
                part = source->Clone();
    if (!part)
        part = make();
    if (!part)
        return nullptr;
    // Held until the container holds it: naming or inserting it may run out of memory.
    GRef<GCtrl> held;
    // Adopt takes over the reference the part was created with, so a failed AddChild releases it
    // on return. After success the container keeps the part alive, and the caller gets a pointer
    // without a reference of its own.
    held.Adopt(part);
    part->SetName(name);
    if (!AddChild(part))
        return nullptr;
    return part;
}

void GCtrl::UpdateChildLayout() {}
