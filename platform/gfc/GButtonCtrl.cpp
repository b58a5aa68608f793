// Buttons, radio buttons and check boxes.

#include <gfc/GBitmap.h>
#include <gfc/GButtonCtrl.h>
#include <gfc/GCtrlTextRenderer.h>
#include <gfc/GFont.h>
#include <gfc/GInputBinding.h>

#include "platform/gfc/KitTables.h"

#include <cstring>

// Turns bound mouse and keyboard input into press, release, cancel and execute commands, and
// supplies the state and rectangles needed to paint a button. Input goes through the binding table
// to OnCommand, and a completed press ends in Execute, which changes the toggle state and then
// notifies. Toggle buttons keep that state in a member, while radio buttons and check boxes keep
// it in an integer access object that can be supplied from outside. Image, caption and font
// geometry all start from one content rectangle.
GFC_IMPLEMENT_TYPE(GButtonCtrl)
GFC_IMPLEMENT_TYPE(GRadioButtonCtrl)
GFC_IMPLEMENT_TYPE(GCheckBoxCtrl)

namespace {
// Replaces a counted reference. The new object is referenced before the old one is released, so
// storing the object already held cannot destroy it in between. Either side may be null.
void Hold(GObject*& slot, GObject* object)
{
    if (object)
        object->AddRef();
    if (slot)
        slot->Release();
    slot = object;
}
} // namespace

GButtonCtrl::GButtonCtrl(uint32_t placement, const GRect& rect, uint32_t flags, uint32_t flags2, uint16_t styleId)
    : GCtrl(placement, rect, flags, flags2,
            styleId ? styleId : static_cast<uint16_t>(GFC_Control_StandardButton_Style))
{
}

GButtonCtrl::GButtonCtrl(const GButtonCtrl& other)
    : GCtrl(other), GDataAccessWrapper(other), m_kText(other.m_kText), m_kToolTip(other.m_kToolTip),
      m_uiMode(other.m_uiMode), m_uiButtonFlags(other.m_uiButtonFlags), m_iToggleValue(other.m_iToggleValue),
      m_bDown(other.m_bDown)
{
    // The references are taken through SetImage and Hold so that each copy owns its own count; the
    // destructor gives them back. Press and hover state is not taken over from the other button.
    SetImage(other.m_pkImage);
    Hold(m_pkItem, other.m_pkItem);
    Hold(m_pkParentObject, other.m_pkParentObject);
}

GButtonCtrl::~GButtonCtrl()
{
    SetImage(nullptr);
    Hold(m_pkItem, nullptr);
    Hold(m_pkParentObject, nullptr);
}

bool GButtonCtrl::Init(const char16_t* text, GBitmap* image, GObject* item, GObject* parent, uint32_t mode,
                       uint64_t flags)
{
    m_kText = GString(text);
    SetImage(image);
    Hold(m_pkItem, item);
    Hold(m_pkParentObject, parent);
    m_uiMode = mode;
    m_uiButtonFlags = flags;
    Invalidate();
    return true;
}

void GButtonCtrl::SetText(const char16_t* text)
{
    m_kText = GString(text);
    Invalidate();
}

void GButtonCtrl::SetImage(GBitmap* image)
{
    // Hold needs a GObject pointer it can rebind, which a GBitmap pointer is not, so the change is
    // made in a local and cast back.
    GObject* slot = m_pkImage;
    Hold(slot, image);
    m_pkImage = static_cast<GBitmap*>(slot);
    Invalidate();
}

// Creates the integer on first need, starting at 0, so a radio button or check box works without
// one being supplied.
GInt32Access* GButtonCtrl::GetToggleAccess()
{
    if (GInt32Access* access = GetInt32Access())
        return access;
    GInt32Access* access = new GInt32Access(0);
    SetDataAccess(access);
    // Gives up the creator's reference. The pointer returned below relies on the button's data
    // access keeping its own.
    access->Release();
    return access;
}

void GButtonCtrl::SetInt32Access(GInt32Access* access)
{
    SetDataAccess(access);
    Invalidate();
}

bool GButtonCtrl::IsToggled() const
{
    if (m_uiMode & GFC_BUTTON_MODE_TOGGLE)
        return m_bDown;
    GInt32Access* access = GetInt32Access();
    if (!access)
        return false;
    // Radio buttons that share one access exclude each other: with the value at 2, only those
    // whose toggle value is 2 read as on.
    if (m_uiMode & GFC_BUTTON_MODE_RADIO)
        return access->GetValue() == m_iToggleValue;
    if (m_uiMode & GFC_BUTTON_MODE_CHECK)
        return access->GetValue() != 0;
    return false;
}

uint8_t GButtonCtrl::GetStateByte() const
{
    uint8_t state = 0;
    if (IsPressed())
        state |= kGButtonStatePressed;
    if (IsTracking())
        state |= kGButtonStateTracking | kGButtonStateHot;
    if (HasFocus())
        state |= kGButtonStateFocus;
    if (IsToggled())
        state |= kGButtonStateToggle;
    if (!IsEnabled())
        state |= kGButtonStateDisabled;
    if (m_bHover)
        state |= kGButtonStateHot;
    return state;
}

// Packs the state into one index. The low part is 0 normal, 1 pressed, 2 disabled or 3 hot, with
// pressed winning over disabled and disabled over hot. An active control uses 0 to 15, so hot,
// focused and toggled gives 3 + 4 + 8 = 15. Otherwise focus is ignored: 16 to 23 serve an active
// window and 24 to 31 the rest.
int GButtonCtrl::GetVisualState() const
{
    uint8_t state = GetStateByte();
    int base = (state & kGButtonStatePressed) ? 1 : (state & kGButtonStateDisabled) ? 2 : (state & kGButtonStateHot) ? 3 : 0;
    int toggle = (state & kGButtonStateToggle) ? 1 : 0;
    if (GetCtrlFlags() & GFC_CF_ACTIVE)
        return base + ((state & kGButtonStateFocus) ? 4 : 0) + 8 * toggle;
    return ((GetCtrlFlags() & GFC_CF_WINDOWACTIVE) ? 16 : 24) + 4 * toggle + base;
}

const GFont* GButtonCtrl::GetFont() const
{
    return GGetControlFont(this, GFC_Control_Button_Font_Text);
}

// Image and caption are both placed inside this rectangle, so the pressed offset moves them
// together.
GRect GButtonCtrl::GetContentRect() const
{
    GRect local = GetLocalRect();
    GRect content{local.left + 2, local.top + 2, local.right - 2, local.bottom - 2};
    // The content follows a pressed button down by one pixel.
    if ((m_uiButtonFlags & GFC_CF_BUTTON_DOWNOFFSET_CONTENT) && IsPressed())
        content = content.Offset(1, 1);
    return content;
}

namespace {
// The id of the theme's button image renderer, a name a theme registers at run time. A button's paint asks for it
// several times a frame: the id found is kept while the name still has it.
uint16_t ButtonImageRendererId()
{
    static const char* const kName = "GFC_Control_Button_Renderer_Image";
    static uint16_t s_uiId = 0;
    // The held id is checked by name on each call. While no id is known the search is repeated, so
    // a renderer registered later is still found.
    const char* pcHeld = s_uiId ? GPropertyId::GetName(s_uiId) : nullptr;
    if (!pcHeld || std::strcmp(pcHeld, kName) != 0)
        s_uiId = GPropertyId::FindByName(kName);
    return s_uiId;
}
} // namespace

GRect GButtonCtrl::GetImageRect() const
{
    GSize size;
    if (m_pkImage) {
        size = m_pkImage->GetSize();
    } else {
        // A theme's image renderer may size an image of its own (a skin by the button's state).
        const uint16_t id = ButtonImageRendererId();
        GObject* object = id ? GetPropertyObject(id) : nullptr;
        auto* renderer = object ? static_cast<GCtrlObjectRenderer*>(
                                      object->CastToClass(GCtrlObjectRenderer::StaticType()->classId))
                                : nullptr;
        if (!renderer || !renderer->GetContentSize(size, const_cast<GButtonCtrl*>(this), 1) || size.width < 1 ||
            size.height < 1)
            return GRect();
    }
    GRect content = GetContentRect();
    // Half the spare height goes above the image: content 20 high and an image 13 high leave 3
    // pixels over it.
    int y = content.top + (content.Height() - size.height) / 2;
    // Without a caption the image stands in the middle (an arrow, a sign); beside one, at the left. A check box's or
    // a radio button's mark stays at the left of its box, whose caption may be a label of its own beside the mark.
    int x = content.left;
    if (m_kText.GetLength() == 0 && m_uiMode != GFC_BUTTON_MODE_CHECK && m_uiMode != GFC_BUTTON_MODE_RADIO &&
        size.width < content.Width())
        x += (content.Width() - size.width) / 2;
    return GRectFromSize(x, y, size.width, size.height);
}

GRect GButtonCtrl::GetCaptionArea() const
{
    GRect content = GetContentRect();
    GRect image = GetImageRect();
    // The caption starts 3 pixels after the image; without an image it gets the whole content
    // rectangle.
    if (!image.IsEmpty())
        content.left = GSaturatedAdd(image.right, 3);
    return content;
}

const GFont* GButtonCtrl::FitCaptionFont(const GRect& area) const
{
    return GetFont()->FitToBox(0, m_kText.GetBuffer(), static_cast<size_t>(m_kText.GetLength()), area.Width());
}

const GFont* GButtonCtrl::GetTextFont() const
{
    return FitCaptionFont(GetCaptionArea());
}

// Measures with the same fitted font that GetTextFont returns, so the rectangle agrees with the
// text as drawn. Centred text 60 wide in an area 100 wide starts 20 pixels in.
GRect GButtonCtrl::GetTextRect() const
{
    const GRect content = GetCaptionArea();
    const GFont* font = FitCaptionFont(content);
    int width = font->MeasureWidth(m_kText.GetBuffer(), static_cast<size_t>(m_kText.GetLength()));
    int height = m_kText.GetLength() ? font->GetLineHeight() : 0;
    int x = (m_uiButtonFlags & GFC_CF_BUTTON_JUST_LEFT) ? content.left : content.left + (content.Width() - width) / 2;
    int y = content.top + (content.Height() - height) / 2;
    return GRectFromSize(x, y, width, height);
}

GRect GButtonCtrl::GetFocusRect() const
{
    GRect local = GetLocalRect();
    return GRect{local.left + 1, local.top + 1, local.right - 1, local.bottom - 1};
}

// Changes the state first and notifies last, so a listener already reads the new state. A check
// box turns any nonzero value into 0, and 0 into 1. The message carries the toggle value and the
// button, not whether it is now on.
void GButtonCtrl::Execute()
{
    if (!IsEnabled())
        return;
    if (m_uiMode & GFC_BUTTON_MODE_TOGGLE)
        m_bDown = !m_bDown;
    else if (m_uiMode & GFC_BUTTON_MODE_RADIO)
        GetToggleAccess()->SetValue(m_iToggleValue);
    else if (m_uiMode & GFC_BUTTON_MODE_CHECK) {
        GInt32Access* access = GetToggleAccess();
        access->SetValue(access->GetValue() ? 0 : 1);
    }
    Invalidate();
    GMessage message;
    message.id = GFC_Control_Button_Message_OnExecute;
    message.param[0] = m_iToggleValue;
    message.param[1] = reinterpret_cast<intptr_t>(this);
    Notify(message);
}

void GButtonCtrl::CancelPress()
{
    if (!m_bPressed)
        return;
    // The flags are cleared before the capture is released, so a call that comes back here during
    // the release returns at once.
    m_bPressed = false;
    m_bInside = false;
    if (GCtrlManager* manager = GetCtrlManager())
        if (manager->GetCaptureCtrl() == this)
            manager->ReleaseCapture();
    Invalidate();
}

void GButtonCtrl::OnCommand(uint16_t command, const GInputMessage& input)
{
    bool mouse = input.id != GFC_Input_Keyboard_Message_OnKeyDown && input.id != GFC_Input_Keyboard_Message_OnKeyUp;
    if (command == GFC_Control_Button_Binding_ButtonPress) {
        // Further press commands, such as those from a held key repeating, are ignored until the
        // first press ends.
        if (m_bPressed)
            return;
        m_bPressed = true;
        m_bInside = true;
        // Only a mouse press takes the capture, so that the release reaches the button even when
        // the pointer has left it.
        if (mouse)
            if (GCtrlManager* manager = GetCtrlManager())
                manager->SetCapture(this, false);
        Invalidate();
    } else if (command == GFC_Control_Button_Binding_ButtonRelease) {
        if (!m_bPressed)
            return;
        // This must be worked out before CancelPress, which clears m_bInside. A mouse release
        // outside the button ends the press without executing.
        bool inside = mouse ? GetLocalRect().Contains(input.x, input.y) : m_bInside;
        CancelPress();
        if (inside)
            Execute();
    } else if (command == GFC_Control_Button_Binding_ButtonCancel) {
        CancelPress();
    } else if (command == GFC_Control_Button_Binding_ButtonExecute) {
        Execute();
    }
}

bool GButtonCtrl::HandleMessage(const GMessage& message)
{
    // A disabled button never takes the focus.
    if (message.id == GFC_Control_Message_DoSetFocus && message.param[0] == 1 && !IsEnabled())
        return true;
    return GCtrl::HandleMessage(message);
}

bool GButtonCtrl::HandleInput(GInputMessage& input)
{
    // Hover is tracked before the enabled test, so it stays correct while the button is disabled.
    // The message is left unhandled.
    if (input.id == GFC_Input_Mouse_Message_OnEnter || input.id == GFC_Input_Mouse_Message_OnLeave) {
        m_bHover = input.id == GFC_Input_Mouse_Message_OnEnter;
        Invalidate();
        return false;
    }
    if (!IsEnabled())
        return false;
    if (input.id == GFC_Input_Mouse_Message_OnMove && m_bPressed) {
        m_bInside = GetLocalRect().Contains(input.x, input.y);
        return true;
    }
    const GInputBinding* bindings = GGetInputBinding(this, GFC_Control_Button_Bindings);
    uint16_t command = bindings ? bindings->FindCommand(input) : 0;
    // Mouse down and up with no binding are still reported as handled by an enabled button; other
    // unbound input is passed on.
    if (!command)
        return input.id == GFC_Input_Mouse_Message_OnDown || input.id == GFC_Input_Mouse_Message_OnUp;
    OnCommand(command, input);
    return true;
}

void GButtonCtrl::OnShowChanged(bool shown)
{
    // A button hidden in mid-press drops the press, the capture and the hover, so it does not
    // reappear still pressed or hot.
    if (!shown) {
        CancelPress();
        m_bHover = false;
    }
}

bool GButtonCtrl::GetDumpText(GString& out) const
{
    out = m_kText;
    return true;
}

uint16_t GButtonCtrl::GetDefaultStyleId() const
{
    return GFC_Control_DefaultButton_Style;
}

GRadioButtonCtrl::GRadioButtonCtrl(uint32_t placement, const GRect& rect, uint32_t flags, uint32_t flags2,
                                   uint16_t styleId)
    : GButtonCtrl(placement, rect, flags, flags2,
                  styleId ? styleId : static_cast<uint16_t>(GFC_Control_StandardRadioButton_Style))
{
    // Set after the base constructor has run. A later Init overwrites it with its own mode
    // argument, so the caller must pass the radio mode there too.
    m_uiMode = GFC_BUTTON_MODE_RADIO;
}

GCheckBoxCtrl::GCheckBoxCtrl(uint32_t placement, const GRect& rect, uint32_t flags, uint32_t flags2,
                             uint16_t styleId)
    : GButtonCtrl(placement, rect, flags, flags2,
                  styleId ? styleId : static_cast<uint16_t>(GFC_Control_StandardCheckBox_Style))
{
    // As with the radio button, Init replaces this mode with the one it is given.
    m_uiMode = GFC_BUTTON_MODE_CHECK;
}
