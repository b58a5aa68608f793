// Range controls: the value model, scroll bars and sliders.

#include <gfc/GButtonCtrl.h>
#include <gfc/GInputBinding.h>
#include <gfc/GRangeCtrl.h>

#include "platform/gfc/KitTables.h"

#include <algorithm>

// Keeps a clamped integer in a GRangeAccess and shows it as a grip on a track, for scroll bars and
// for sliders with ticks and other items. Input is matched to a part by PartAt, turned into a new
// value by StepPart, ValueAtGrip or a key binding, and handed to ChangeValue. ChangeValue clamps
// and stores it, places the child parts again and sends the messages. The geometry is worked out
// afresh from size, range and value on each call, so UpdateChildLayout must run after any of these
// change. A press starts either a drag or a timed repeat, and both hold the pointer capture until
// they end.
GFC_IMPLEMENT_TYPE(GRangeCtrlBase)
GFC_IMPLEMENT_TYPE(GScrollCtrl)
GFC_IMPLEMENT_TYPE(GSliderCtrl)
GFC_IMPLEMENT_TYPE(GSliderItem)
GFC_IMPLEMENT_TYPE(GSliderTickItem)
GFC_IMPLEMENT_TYPE(GSliderTextItem)
GFC_IMPLEMENT_TYPE(GSliderImageItem)
GFC_IMPLEMENT_TYPE(GSliderValueItem)
GFC_IMPLEMENT_TYPE(GSliderItemRenderer)
GFC_IMPLEMENT_TYPE(GSliderTickItemRenderer)
GFC_IMPLEMENT_TYPE(GSliderTextItemRenderer)
GFC_IMPLEMENT_TYPE(GSliderImageItemRenderer)

bool GSliderItemRenderer::GetItemSize(GSize& out, GSliderCtrl*, GCtrl* item)
{
    if (!item)
        return false;
    // The default is the size the item already has, so a renderer that does not override this
    // leaves the item's size alone during layout.
    out = GSize{item->GetWidth(), item->GetHeight()};
    return true;
}

bool GSliderItemRenderer::PaintItem(GDrawContext&, GSliderCtrl*, GCtrl*, uint32_t, const GRect&, const GDrawPass&)
{
    return false;
}

namespace {

// A part that shows a piece of a range control; the control itself takes the pointer.
GCtrl* MakeRangeButton()
{
    return new GButtonCtrl(0x1100, GRect(), GFC_CF_HITTEST_NOHIT, 0, 0);
}

GCtrl* MakeTickItem()
{
    return new GSliderTickItem();
}

// The low limit is tested first, so it wins for a value below it even if high is smaller than low.
int64_t Clip64(int64_t value, int64_t low, int64_t high)
{
    return value < low ? low : value > high ? high : value;
}

} // namespace

// ---- value model ----------------------------------------------------------------------------------
GRangeCtrlBase::GRangeCtrlBase(uint32_t placement, const GRect& rect, uint32_t flags, uint32_t flags2,
                               uint16_t styleId, const GRange& range, int32_t pageSize, int32_t value,
                               int32_t lineStep, int32_t pageStep)
    : GCtrl(placement, rect, flags, flags2, styleId)
{
    GRangeAccess* access = new GRangeAccess(range, pageSize, value, lineStep, pageStep);
    SetDataAccess(access);
    // Gives up the reference held since new, and only after SetDataAccess has been handed the
    // object.
    access->Release();
}

GRangeCtrlBase::GRangeCtrlBase(const GRangeCtrlBase& other)
    : GCtrl(other), GDataAccessWrapper(), m_uiRangeFlags(other.m_uiRangeFlags)
{
    // The copy gets its own GRangeAccess, so moving one control leaves the other where it was. A
    // source without one yields a default range.
    GRangeAccess* access = other.Access() ? new GRangeAccess(*other.Access()) : new GRangeAccess();
    SetDataAccess(access);
    access->Release();
}

GRangeAccess* GRangeCtrlBase::Access() const
{
    return GetRangeAccess();
}

void GRangeCtrlBase::SetRange(const GRange& range, int32_t pageSize)
{
    GRangeAccess* access = Access();
    if (!access)
        return;
    int32_t before = access->GetValue();
    access->SetRange(range, pageSize);
    int32_t after = access->GetValue();
    // The grip's length and place depend on the range and page size, so the parts are placed again
    // even when the value stays the same.
    UpdateChildLayout();
    Invalidate();
    // ChangeValue does nothing if the stored value already equals the clamped one, so the old
    // value is put back first through the base class setter. If a smaller range moves 80 to 50,
    // the store holds 80 again, ChangeValue sees 50 as a change, and the messages go out.
    if (after != before) {
        // The clamp moved the value: told as the program's change.
        access->GInt32Access::SetValue(before);
        ChangeValue(after, false);
    }
}

GRange GRangeCtrlBase::GetRange() const
{
    return Access() ? GRange{Access()->GetMinimum(), Access()->GetMaximum()} : GRange{0, 0};
}

int32_t GRangeCtrlBase::GetPageSize() const
{
    return Access() ? Access()->GetPageSize() : 0;
}

bool GRangeCtrlBase::SetValue(int32_t value)
{
    return ChangeValue(value, false);
}

int32_t GRangeCtrlBase::GetValue() const
{
    return Access() ? Access()->GetValue() : 0;
}

void GRangeCtrlBase::SetSteps(int32_t lineStep, int32_t pageStep)
{
    if (GRangeAccess* access = Access())
        access->SetSteps(lineStep, pageStep);
}

int32_t GRangeCtrlBase::GetLineStep() const
{
    // Without a range object the step is 1, not 0.
    return Access() ? Access()->GetLineStep() : 1;
}

int32_t GRangeCtrlBase::GetPageStep() const
{
    return Access() ? Access()->GetPageStep() : 1;
}

// The one path by which the value moves and its messages are sent. It takes 64 bits so that
// callers can add a step near the int32 limits: 2147483640 + 10 reaches Clamp as 2147483650
// instead of overflowing. Returns false, with no layout and no message, when the clamped value is
// the current one.
bool GRangeCtrlBase::ChangeValue(int64_t value, bool byUser)
{
    GRangeAccess* access = Access();
    if (!access)
        return false;
    int32_t clamped = access->Clamp(value);
    if (clamped == access->GetValue())
        return false;
    access->SetValue(clamped);
    UpdateChildLayout();
    Invalidate();
    // A handler may drop the last outside reference to this control, so one is held until the
    // notifications are done.
    GRef<GCtrl> keep(this);
    GMessage message;
    message.param[0] = clamped;
    message.param[1] = reinterpret_cast<intptr_t>(this);
    for (uint16_t id : {static_cast<uint16_t>(GFC_Control_Range_Message_OnPosChange),
                        static_cast<uint16_t>(GFC_Control_Range_Message_OnGripPos)}) {
        message.id = id;
        Notify(message);
    }
    // Changes made by the program stop at the two messages above; a user's change sends these two
    // as well, after them, with the same parameters.
    if (byUser)
        for (uint16_t id : {static_cast<uint16_t>(GFC_Control_Range_Message_OnUIPosChange),
                            static_cast<uint16_t>(GFC_Control_Range_Message_OnUIGripPos)}) {
            message.id = id;
            Notify(message);
        }
    return true;
}

// ---- geometry -------------------------------------------------------------------------------------
namespace {
// Rectangles include their right and bottom edges, hence length - 1: start 16 with length 68
// covers 16 to 83. The other axis takes the full extent of local.
GRect AxisRect(bool vertical, const GRect& local, int start, int length)
{
    if (length <= 0)
        return GRect();
    return vertical ? GRect{local.left, start, local.right, GSaturatedAdd(start, length - 1)}
                    : GRect{start, local.top, GSaturatedAdd(start, length - 1), local.bottom};
}
} // namespace

// The grip takes the page's share of span plus page: a track of 100 with page 20 and span 80 gives
// 100 * 20 / 100 = 20. It is never shorter than the control is thick, unless the track itself is
// shorter, and never longer than the track. With no page size it is as long as it is thick.
int GRangeCtrlBase::GripLength() const
{
    GRect track = GetTrackRect();
    int length = IsVertical() ? track.Height() : track.Width();
    int thickness = IsVertical() ? GetWidth() : GetHeight();
    int64_t span = Access() ? Access()->GetSpan() : 0;
    int64_t page = GetPageSize();
    int64_t grip = page > 0 ? static_cast<int64_t>(length) * page / (span + page) : thickness;
    return static_cast<int>(Clip64(grip, std::min(thickness, length), length));
}

GRect GRangeCtrlBase::GetBackButtonRect() const
{
    return AxisRect(IsVertical(), GetLocalRect(), 0, ButtonLength());
}

GRect GRangeCtrlBase::GetForwardButtonRect() const
{
    int length = IsVertical() ? GetHeight() : GetWidth();
    return AxisRect(IsVertical(), GetLocalRect(), length - ButtonLength(), ButtonLength());
}

// What the two buttons leave over. A control 100 long with buttons of 16 has them at 0 to 15 and
// 84 to 99, and the track at 16 to 83.
GRect GRangeCtrlBase::GetTrackRect() const
{
    int length = IsVertical() ? GetHeight() : GetWidth();
    int button = ButtonLength();
    return AxisRect(IsVertical(), GetLocalRect(), button, length - 2 * button);
}

GRect GRangeCtrlBase::GetGripRect() const
{
    GRect track = GetTrackRect();
    if (track.IsEmpty())
        return GRect();
    int start = IsVertical() ? track.top : track.left;
    int length = IsVertical() ? track.Height() : track.Width();
    int grip = GripLength();
    int64_t span = Access() ? Access()->GetSpan() : 0;
    // Only the part of the track not covered by the grip is travel. With track 68, grip 20, span
    // 80 and value 40 above the minimum, the offset is 48 * 40 / 80 = 24, so a track starting at
    // 16 puts the grip at 40. The span test avoids a division by zero and also covers a null
    // Access().
    int64_t offset = span > 0 ? static_cast<int64_t>(length - grip) * (static_cast<int64_t>(GetValue()) - Access()->GetMinimum()) / span : 0;
    return AxisRect(IsVertical(), GetLocalRect(), start + static_cast<int>(offset), grip);
}

// The inverse of GetGripRect, used while dragging; gripStart is in the control's own coordinates.
int64_t GRangeCtrlBase::ValueAtGrip(int gripStart) const
{
    GRect track = GetTrackRect();
    int start = IsVertical() ? track.top : track.left;
    int free = (IsVertical() ? track.Height() : track.Width()) - GripLength();
    GRangeAccess* access = Access();
    // A grip that fills the track has no travel to divide by, so the minimum is returned.
    if (!access || free <= 0)
        return access ? access->GetMinimum() : 0;
    // Dragging past either end of the track counts as being at that end, so the result stays
    // between minimum and maximum.
    int64_t offset = Clip64(static_cast<int64_t>(gripStart) - start, 0, free);
    // Adding free / 2 rounds to the nearest value. With free 48, span 80 and minimum 0, an offset
    // of 25 gives (2000 + 24) / 48 = 42.
    return access->GetMinimum() + (offset * access->GetSpan() + free / 2) / free;
}

// Takes coordinates local to the control. The buttons are tested before the grip, and what remains
// is track.
GRangePart GRangeCtrlBase::PartAt(int x, int y) const
{
    if (!GetLocalRect().Contains(x, y))
        return kGRangeNone;
    if (GetBackButtonRect().Contains(x, y))
        return kGRangeBackButton;
    if (GetForwardButtonRect().Contains(x, y))
        return kGRangeForwardButton;
    GRect grip = GetGripRect();
    if (grip.Contains(x, y))
        return kGRangeGrip;
    int pos = IsVertical() ? y : x;
    // The grip spans the full thickness, so a point that missed it lies before or after it along
    // the axis; comparing with its start is enough.
    return pos < (IsVertical() ? grip.top : grip.left) ? kGRangeTrackBack : kGRangeTrackForward;
}

GRangePart GRangeCtrlBase::GetPointerPart() const
{
    const GCtrlManager* manager = GetCtrlManager();
    // Capture counts as well as hover, so a part being dragged or held is still reported when the
    // pointer has left the control.
    if (!manager || (manager->GetHoverCtrl() != this && manager->GetCaptureCtrl() != this))
        return kGRangeNone;
    GCtrl::NotePaintReadsPointer();
    const GPoint origin = GetScreenOrigin();
    const GPoint pointer = manager->GetPointer();
    return PartAt(pointer.x - origin.x, pointer.y - origin.y);
}

// Unlike GetGripRect this ignores the grip's length and gives a single pixel, counted from the
// start of the track. With track 68 and value 40 of 0 to 80 it is 67 * 40 / 80 = 33.
int GRangeCtrlBase::GetThumbPosition() const
{
    const GRect track = GetTrackRect();
    const int length = IsVertical() ? track.Height() : track.Width();
    const int64_t span = Access() ? Access()->GetSpan() : 0;
    if (length <= 0 || span <= 0)
        return 0;
    const int64_t offset = static_cast<int64_t>(GetValue()) - Access()->GetMinimum();
    return static_cast<int>(Clip64(static_cast<int64_t>(length - 1) * offset / span, 0, length - 1));
}

// ---- input ----------------------------------------------------------------------------------------
void GRangeCtrlBase::OnWheel(int amount)
{
    // The division drops the remainder toward zero: 256 moves two lines, while 100 or -100 moves
    // none. The lines are subtracted, so a positive amount lowers the value.
    int64_t lines = amount / 128;
    ChangeValue(GetValue() - lines * GetLineStep(), true);
}

bool GRangeCtrlBase::HandleMessage(const GMessage& message)
{
    // The wheel can arrive here with its amount in param[0], or through HandleInput with its
    // amount in input.button; both end in OnWheel.
    if (message.id == GFC_Input_Mouse_Message_OnWheel) {
        OnWheel(static_cast<int>(message.param[0]));
        return true;
    }
    return GCtrl::HandleMessage(message);
}

bool GRangeCtrlBase::HandleInput(GInputMessage& input)
{
    if (!IsEnabled())
        return false;
    int pos = IsVertical() ? input.y : input.x;
    if (input.id == GFC_Input_Mouse_Message_OnDown && input.button == 0) {
        const GRangePart part = PartAt(input.x, input.y);
        switch (part) {
        case kGRangeBackButton:
        case kGRangeForwardButton:
        case kGRangeTrackBack:
        case kGRangeTrackForward:
            StepPart(part);
            // Held down, the part steps again: after a delay, then at an interval, while the pointer is on it.
            m_eRepeatPart = part;
            // The timer tests this point again before each further step, so moves during the
            // repeat only update it.
            m_kRepeatPoint = GPoint{input.x, input.y};
            SetTimer(GFC_Control_Timer_Repeat, kRepeatDelay, false);
            // With the capture, moves and the button's release still arrive when the pointer
            // leaves the control; the release is what normally ends the repeat.
            if (GCtrlManager* manager = GetCtrlManager())
                manager->SetCapture(this, false);
            break;
        case kGRangeGrip: {
            GRect grip = GetGripRect();
            m_bDragging = true;
            // Remembers where on the grip it was taken, so it does not jump to the pointer. A
            // press at 45 on a grip starting at 40 stores 5; a move to 46 then asks for a grip
            // start of 41.
            m_iDragOffset = pos - (IsVertical() ? grip.top : grip.left);
            if (GCtrlManager* manager = GetCtrlManager())
                manager->SetCapture(this, false);
            break;
        }
        case kGRangeNone: break;
        }
        return true;
    }
    if (input.id == GFC_Input_Mouse_Message_OnMove && m_bDragging) {
        ChangeValue(ValueAtGrip(pos - m_iDragOffset), true);
        return true;
    }
    // No step is taken on a move. OnTimer decides, from the new point, whether the held part is
    // still under the pointer.
    if (input.id == GFC_Input_Mouse_Message_OnMove && m_eRepeatPart != kGRangeNone) {
        m_kRepeatPoint = GPoint{input.x, input.y};
        return true;
    }
    if (input.id == GFC_Input_Mouse_Message_OnUp && input.button == 0) {
        // Called for a drag too, where it returns at once because no repeat part is set; the drag
        // then gives back its own capture below.
        StopRepeat();
        if (m_bDragging) {
            m_bDragging = false;
            if (GCtrlManager* manager = GetCtrlManager())
                if (manager->GetCaptureCtrl() == this)
                    manager->ReleaseCapture();
        }
        return true;
    }
    if (input.id == GFC_Input_Mouse_Message_OnWheel) {
        OnWheel(input.button);
        return true;
    }
    const GInputBinding* bindings = GGetInputBinding(this, GFC_Control_Range_Bindings);
    uint16_t command = bindings ? bindings->FindCommand(input) : 0;
    // A press or double click that no binding wants is still reported as handled; other unmatched
    // input is left to the caller.
    if (!command)
        return input.id == GFC_Input_Mouse_Message_OnDown || input.id == GFC_Input_Mouse_Message_OnDblClick;
    // Held in 64 bits so the additions below cannot overflow before ChangeValue clamps them.
    int64_t value = GetValue();
    if (command == GFC_Control_Range_Binding_LineBack)
        ChangeValue(value - GetLineStep(), true);
    else if (command == GFC_Control_Range_Binding_LineForward)
        ChangeValue(value + GetLineStep(), true);
    else if (command == GFC_Control_Range_Binding_PageBack)
        ChangeValue(value - GetPageStep(), true);
    else if (command == GFC_Control_Range_Binding_PageForward)
        ChangeValue(value + GetPageStep(), true);
    else if (command == GFC_Control_Range_Binding_First)
        ChangeValue(GetRange().first, true);
    else if (command == GFC_Control_Range_Binding_Last)
        ChangeValue(GetRange().last, true);
    // A bound command counts as handled even if the value was already at its limit and did not
    // move.
    return true;
}

void GRangeCtrlBase::StepPart(GRangePart part)
{
    const int64_t value = GetValue();
    switch (part) {
    case kGRangeBackButton: ChangeValue(value - GetLineStep(), true); break;
    case kGRangeForwardButton: ChangeValue(value + GetLineStep(), true); break;
    case kGRangeTrackBack: ChangeValue(value - GetPageStep(), true); break;
    case kGRangeTrackForward: ChangeValue(value + GetPageStep(), true); break;
    default: break;
    }
}

void GRangeCtrlBase::StopRepeat()
{
    // Without this test a call during a drag would release the capture the drag relies on.
    if (m_eRepeatPart == kGRangeNone)
        return;
    m_eRepeatPart = kGRangeNone;
    KillTimer(GFC_Control_Timer_Repeat);
    // The capture is given back only if it is still ours; another control may have taken it since
    // the press.
    if (GCtrlManager* manager = GetCtrlManager())
        if (manager->GetCaptureCtrl() == this)
            manager->ReleaseCapture();
}

void GRangeCtrlBase::OnTimer(uint16_t timerId)
{
    if (timerId != GFC_Control_Timer_Repeat) {
        GCtrl::OnTimer(timerId);
        return;
    }
    // The control can be disabled or hidden while the button is held, so this is checked on each
    // tick and not just at the press.
    if (m_eRepeatPart == kGRangeNone || !IsEnabled() || !IsVisibleOnScreen()) {
        StopRepeat();
        return;
    }
    // A track steps only while the grip has not reached the pointer: the part under it must stay the same.
    if (PartAt(m_kRepeatPoint.x, m_kRepeatPoint.y) == m_eRepeatPart)
        StepPart(m_eRepeatPart);
    // The delay was a one-shot timer, gone now; the interval repeats.
    if (!HasTimer(GFC_Control_Timer_Repeat))
        SetTimer(GFC_Control_Timer_Repeat, kRepeatInterval, true);
}

void GRangeCtrlBase::HandleResize(int width, int height)
{
    GCtrl::HandleResize(width, height);
    UpdateChildLayout();
}

// ---- scroll bar -----------------------------------------------------------------------------------
GScrollCtrl::GScrollCtrl(const GRange& range, int32_t pageSize, uint32_t flags, uint16_t styleId, uint32_t scrollFlags)
    : GRangeCtrlBase(0x1100, GRect(), flags, 0,
                     styleId ? styleId : static_cast<uint16_t>(GFC_Control_StandardScroll_Style), range, pageSize, 0, 1,
                     0)
{
    // Set before the layout below, so the first placement already works with the caller's flags.
    m_uiRangeFlags = scrollFlags;
    UpdateChildLayout();
}

GScrollCtrl::GScrollCtrl(const GScrollCtrl& other) : GRangeCtrlBase(other)
{
    UpdateChildLayout();
}

int GScrollCtrl::ButtonLength() const
{
    int length = IsVertical() ? GetHeight() : GetWidth();
    int thickness = IsVertical() ? GetWidth() : GetHeight();
    // The buttons are square until the control gets too short, then they share its length. At 20
    // long and 16 thick each is 10, which leaves an empty track and so no grip.
    return std::min(thickness, length / 2);
}

// Makes the arrows and grip for both directions, shows those of the current one and places them.
// It runs after each value change or resize, so it must cost little and change nothing when
// repeated.
void GScrollCtrl::UpdateChildLayout()
{
    static const struct
    {
        const GPropertyIdDecl* templateId;
        const GPropertyIdDecl* styleId; // the arrows: the style a theme gives each (its sign), if any
        const char* name;
        bool vertical;
        int which; // 0 back, 1 forward, 2 grip
    } kParts[] = {{&GFC_Control_Scroll_Child_UpButton, &GFC_Control_Scroll_StyleId_UpButton, "UpButton", true, 0},
                  {&GFC_Control_Scroll_Child_DownButton, &GFC_Control_Scroll_StyleId_DownButton, "DownButton", true, 1},
                  {&GFC_Control_Scroll_Child_VGripButton, nullptr, "VGripButton", true, 2},
                  {&GFC_Control_Scroll_Child_LeftButton, &GFC_Control_Scroll_StyleId_LeftButton, "LeftButton", false, 0},
                  {&GFC_Control_Scroll_Child_RightButton, &GFC_Control_Scroll_StyleId_RightButton, "RightButton", false,
                   1},
                  {&GFC_Control_Scroll_Child_HGripButton, nullptr, "HGripButton", false, 2}};
    for (const auto& part : kParts) {
        // An existing part is reused by name; creating without looking would add new children on
        // each layout.
        GCtrl* child = FindChildByName(part.name, false);
        if (!child)
            child = CreatePart(static_cast<uint16_t>(part.templateId->id), part.name, &MakeRangeButton);
        if (!child)
            continue;
        int32_t style = 0;
        // The style is applied only if it is positive and differs from the one the child has, so
        // repeated layouts do not set it again.
        if (part.styleId && GetPropertyInt(static_cast<uint16_t>(part.styleId->id), style) && style > 0 &&
            child->GetStyleId() != static_cast<uint16_t>(style))
            child->SetStyleId(static_cast<uint16_t>(style));
        bool shown = part.vertical == IsVertical();
        child->Show(shown);
        if (shown) {
            GRect rect = part.which == 0 ? GetBackButtonRect() : part.which == 1 ? GetForwardButtonRect() : GetGripRect();
            child->SetPlacement(kGPlaceKeepZOrder, rect);
        }
    }
}

uint16_t GScrollCtrl::GetDefaultStyleId() const
{
    // Not the style the constructor falls back to for a styleId of 0, which is
    // GFC_Control_StandardScroll_Style.
    return GFC_Control_DefaultScroll_Style;
}

// ---- slider ---------------------------------------------------------------------------------------
GSliderCtrl::GSliderCtrl(const GRange& range, int32_t pageSize, int32_t value, int32_t lineStep, int32_t pageStep,
                         uint32_t flags, uint32_t flags2, uint16_t styleId)
    : GRangeCtrlBase(0x1100, GRect(), flags | GFC_CF_FOCUSABLE, flags2,
                     styleId ? styleId : static_cast<uint16_t>(GFC_Control_StandardSlider_Style), range, pageSize, value,
                     lineStep, pageStep)
{
    UpdateChildLayout();
}

GSliderCtrl::GSliderCtrl(const GSliderCtrl& other) : GRangeCtrlBase(other), m_uiWord2(other.m_uiWord2)
{
    UpdateChildLayout();
    // The tick pointers in the other slider are its own children, so new ticks are made here from
    // their values. AddTickItem also places them.
    for (const GSliderTickItem* tick : other.m_kTicks)
        AddTickItem(tick->position, tick->type, tick->word2, tick->tickFlags);
}

// A slider's grip has a fixed size from the theme, 8 by 8 to begin with, and does not follow the
// page size as the base version does.
int GSliderCtrl::GripLength() const
{
    GSize grip{8, 8};
    GetPropertySize(GFC_Control_Slider_Size_Grip, grip);
    int length = IsVertical() ? GetHeight() : GetWidth();
    // std::clamp needs its upper limit to be no less than the lower, hence the max with 0.
    return std::clamp(IsVertical() ? grip.height : grip.width, 0, std::max(length, 0));
}

GSliderTickItem* GSliderCtrl::AddTickItem(int32_t position, int32_t type, int32_t word2, uint32_t flags)
{
    GCtrl* part = CreatePart(GFC_Control_Slider_Child_TickItem, "TickItem", &MakeTickItem);
    GSliderTickItem* tick =
        part ? static_cast<GSliderTickItem*>(part->CastToClass(GSliderTickItem::StaticType()->classId)) : nullptr;
    // The part made for this id may be of another class. It is removed before a plain tick is
    // made, so it does not stay behind as a stray child.
    if (!tick) {
        if (part)
            RemoveChild(part);
        tick = static_cast<GSliderTickItem*>(CreatePart(0, "TickItem", &MakeTickItem));
    }
    tick->position = position;
    tick->type = type;
    tick->word2 = word2;
    tick->tickFlags = flags;
    // A tick is kept in both lists: m_kTicks serves the tick index, while m_kItems drives layout
    // and painting. Removal has to clear both.
    m_kTicks.push_back(tick);
    m_kItems.push_back(tick);
    UpdateChildLayout();
    return tick;
}

void GSliderCtrl::AddItem(GSliderItem* item)
{
    // The item is listed only once it has become a child; a null or refused item leaves the list
    // as it was.
    if (!item || !AddChild(item))
        return;
    m_kItems.push_back(item);
    UpdateChildLayout();
}

GSliderItem* GSliderCtrl::GetItem(int index) const
{
    return index >= 0 && index < GetItemCount() ? m_kItems[static_cast<size_t>(index)] : nullptr;
}

// Paints in list order, so later items cover earlier ones. An item whose part id yields no
// GSliderItemRenderer is passed over.
void GSliderCtrl::PaintItems(GDrawContext& context, const GDrawPass& pass)
{
    for (int i = 0; i < GetItemCount(); ++i) {
        GSliderItem* item = m_kItems[static_cast<size_t>(i)];
        uint32_t flags = GetItemPaintFlags(item);
        if (flags & kGSliderItemHidden)
            continue;
        if (i == m_iCurrentItem)
            flags |= kGSliderItemCurrent;
        GObject* object = GetPropertyObject(item->GetPartId());
        void* cast = object ? object->CastToClass(GSliderItemRenderer::StaticType()->classId) : nullptr;
        if (auto* part = static_cast<GSliderItemRenderer*>(cast))
            part->PaintItem(context, this, item, flags, item->GetRect(), pass);
    }
}

GSliderTickItem* GSliderCtrl::GetTickItem(int index) const
{
    return index >= 0 && index < GetTickCount() ? m_kTicks[static_cast<size_t>(index)] : nullptr;
}

void GSliderCtrl::RemoveAllTickItems()
{
    std::vector<GSliderTickItem*> ticks;
    // The list is emptied first, so m_kTicks no longer holds these pointers while the children are
    // being removed.
    ticks.swap(m_kTicks);
    for (GSliderTickItem* tick : ticks) {
        // The pointer leaves m_kItems before RemoveChild, which may end the tick's life; layout
        // and painting walk that list.
        m_kItems.erase(std::remove(m_kItems.begin(), m_kItems.end(), tick), m_kItems.end());
        RemoveChild(tick);
    }
    // The current item is an index into m_kItems, and the erasures have shifted the entries it
    // could refer to.
    m_iCurrentItem = -1;
}

void GSliderCtrl::UpdateChildLayout()
{
    for (const char* name : {"HGripButton", "VGripButton"}) {
        bool vertical = name[0] == 'V';
        GCtrl* child = FindChildByName(name, false);
        if (!child)
            child = CreatePart(vertical ? GFC_Control_Slider_Child_VGripButton : GFC_Control_Slider_Child_HGripButton,
                               name, &MakeRangeButton);
        if (!child)
            continue;
        // Both grips exist, but only the one for the current direction is shown and placed.
        child->Show(vertical == IsVertical());
        if (vertical == IsVertical())
            child->SetPlacement(kGPlaceKeepZOrder, GetGripRect());
    }
    // Ticks sit on the track at the grip's centre for their position.
    GRect track = GetTrackRect();
    int grip = GripLength();
    int free = (IsVertical() ? track.Height() : track.Width()) - grip;
    int64_t span = Access() ? Access()->GetSpan() : 0;
    // Texts and pictures take their part's size, centred there at the slider's far edge.
    for (GSliderItem* item : m_kItems) {
        // Uses the same travel as the grip. With track 100, grip 8, span 10 and position 5 above
        // the start, the offset is 92 * 5 / 10 = 46, and half the grip added below makes 50. A
        // position outside the range is held at the nearer end.
        int64_t offset = span > 0 ? Clip64(static_cast<int64_t>(free) * (static_cast<int64_t>(item->position) - GetRange().first) / span, 0,
                                           std::max(free, 0))
                                  : 0;
        int at = static_cast<int>(offset) + grip / 2;
        GRect local = GetLocalRect();
        // Ticks keep this size, 4 across the track and 1 along it. Other items start from it and
        // ask their renderer for their own.
        GSize size = IsVertical() ? GSize{4, 1} : GSize{1, 4};
        if (!item->IsKindOf(GSliderTickItem::StaticType()->classId)) {
            GObject* object = GetPropertyObject(item->GetPartId());
            void* cast = object ? object->CastToClass(GSliderItemRenderer::StaticType()->classId) : nullptr;
            if (auto* part = static_cast<GSliderItemRenderer*>(cast))
                part->GetItemSize(size, this, item);
        }
        // Centres the item on at: a length of 9 around 50 covers 46 to 54. An even length has its
        // spare pixel after the centre, so 10 covers 46 to 55.
        const int start = at - ((IsVertical() ? size.height : size.width) - 1) / 2;
        if (IsVertical())
            item->SetPlacement(kGPlaceKeepZOrder, GRect{local.right - size.width + 1, start, local.right,
                                                        start + size.height - 1});
        else
            item->SetPlacement(kGPlaceKeepZOrder, GRect{start, local.bottom - size.height + 1, start + size.width - 1,
                                                        local.bottom});
    }
}

// Accepts a null item, which gives only the flags that concern the slider itself.
uint32_t GSliderCtrl::GetItemPaintFlags(const GCtrl* item) const
{
    uint32_t flags = 0;
    if (GetCtrlFlags() & GFC_CF_WINDOWACTIVE)
        flags |= kGSliderItemWindowActive;
    if (!IsEnabled() || (item && !item->IsEnabled()))
        flags |= kGSliderItemDisabled;
    if (item && !item->IsVisible())
        flags |= kGSliderItemHidden;
    // Pressed describes the whole slider, so while a drag or repeat runs each item gets it,
    // wherever the pointer is.
    if (m_bDragging || m_eRepeatPart != kGRangeNone)
        flags |= kGSliderItemPressed;
    const GCtrlManager* manager = GetCtrlManager();
    if (item && manager && manager->GetHoverCtrl() == item)
        flags |= kGSliderItemPointerInside;
    return flags;
}

GSliderTickItemRenderer* GSliderCtrl::GetTickItemRenderer() const
{
    GObject* object = GetPropertyObject(GFC_Control_Slider_Renderer_TickItem);
    // The result is null both when the property holds no object and when it holds one of another
    // class.
    void* cast = object ? object->CastToClass(GSliderTickItemRenderer::StaticType()->classId) : nullptr;
    return static_cast<GSliderTickItemRenderer*>(cast);
}

// Derived items return the property id of their renderer, which PaintItems and UpdateChildLayout
// use to find it.
uint16_t GSliderItem::GetPartId() const
{
    return 0;
}

uint16_t GSliderTickItem::GetPartId() const
{
    return GFC_Control_Slider_Renderer_TickItem;
}

uint16_t GSliderTextItem::GetPartId() const
{
    // Declared by the theme, not by the kit.
    return GPropertyId::FindByName("GFC_Control_Slider_Renderer_TextItem");
}

uint16_t GSliderImageItem::GetPartId() const
{
    // Looked up by name on each call and not kept here, so layout and painting both go through
    // FindByName for such items.
    return GPropertyId::FindByName("GFC_Control_Slider_Renderer_ImageItem");
}

uint16_t GSliderCtrl::GetDefaultStyleId() const
{
    // Differs from the constructor's fallback for a styleId of 0, which is
    // GFC_Control_StandardSlider_Style.
    return GFC_Control_DefaultSlider_Style;
}
