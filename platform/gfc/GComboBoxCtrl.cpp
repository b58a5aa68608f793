// Combo boxes.

#include <gfc/GButtonCtrl.h>
#include <gfc/GComboBoxCtrl.h>
#include <gfc/GEditCtrl.h>
#include <gfc/GFont.h>
#include <gfc/GInputBinding.h>

#include "platform/gfc/KitTables.h"

#include <algorithm>

// Implements a combo box made of an edit, a toggle button and a list popup, backed by a vector of
// items and a selected index. Changes to items, selection, size or open state go through
// UpdateChildLayout, which copies that state into the edit and button. Opening moves the popup
// from the box to the desktop root and captures the mouse, so rows are hit-tested in the box's own
// coordinates, starting just below it. A user's pick runs from HandleInput through Choose, which
// closes the list, to SelectItem, which stores the index and notifies.
GFC_IMPLEMENT_TYPE(GComboBoxCtrl)
GFC_IMPLEMENT_TYPE(GComboBoxPopup)
GFC_IMPLEMENT_TYPE(GComboBoxTextItemRenderer)

bool GComboBoxTextItemRenderer::GetItemSize(GSize& out, int item, GComboBoxCtrl* combo)
{
    // The unsigned cast folds both range checks into one: -1 becomes the largest unsigned value
    // and fails like an index past the end.
    if (!combo || static_cast<unsigned>(item) >= static_cast<unsigned>(combo->GetItemCount()))
        return false;
    const GString text = combo->GetItemText(item);
    const GFont* font = GGetControlFont(combo, GFC_Control_Table_Font_Text_Default);
    // Four pixels are added to the text's width, so a text 50 wide asks for 54. The height is the
    // common row height, which hit testing also relies on.
    out = GSize{GSaturatedAdd(font->MeasureWidth(text.GetBuffer(), static_cast<size_t>(text.GetLength())), 4),
                combo->GetPopupItemHeight()};
    return true;
}

// The base renderer draws nothing and answers false.
bool GComboBoxTextItemRenderer::PaintItem(int, GComboBoxCtrl*, GDrawContext&, const GRect&, uint32_t, const GDrawPass&)
{
    return false;
}

namespace {
GCtrl* MakeItemEdit()
{
    GEditCtrl* edit = new GEditCtrl(GFC_CF_HITTEST_NOHIT);
    edit->SetEditFlags(kGEditReadOnly, 0);
    // Inside the combo box's frame, a line of the 14-pixel font centred in a box 20 high.
    edit->Properties().SetMargin(GFC_Control_Edit_Size_ViewMargin, GRectMargin{3, 2, 2, 0});
    return edit;
}

// The button only mirrors the open state: UpdateChildLayout toggles it, while the combo box's
// HandleInput decides what a press does.
GCtrl* MakePopupButton()
{
    GButtonCtrl* button = new GButtonCtrl(0x1100, GRect(), GFC_CF_HITTEST_NOHIT, 0, 0);
    button->Init(nullptr, nullptr, nullptr, nullptr, GFC_BUTTON_MODE_TOGGLE, 0);
    return button;
}

GCtrl* MakePopup()
{
    return new GComboBoxPopup();
}
} // namespace

uint16_t GComboBoxPopup::GetDefaultStyleId() const
{
    return GFC_Control_DefaultComboBox_Style;
}

GComboBoxCtrl::GComboBoxCtrl(uint32_t placement, const GRect& rect, uint32_t flags, uint32_t flags2, uint16_t styleId)
    : GCtrl(placement, rect, flags, flags2,
            styleId ? styleId : static_cast<uint16_t>(GFC_Control_StandardComboBox_Style))
{
    MakeParts();
}

// Items, flags and selection are copied, but the open state and hot row are not, and the popup
// pointer is set by MakeParts rather than taken from the other box.
GComboBoxCtrl::GComboBoxCtrl(const GComboBoxCtrl& other)
    : GCtrl(other), m_kItems(other.m_kItems), m_uiComboFlags(other.m_uiComboFlags), m_iSelection(other.m_iSelection)
{
    MakeParts();
}

// An open list hangs under the desktop root, so it has to be detached there or it would outlive
// its box in the tree. The back pointer is cleared first because others may still hold the popup,
// and Release pairs with the AddRef in MakeParts.
GComboBoxCtrl::~GComboBoxCtrl()
{
    if (m_pkPopup) {
        m_pkPopup->m_pkCombo = nullptr;
        if (GCtrl* parent = m_pkPopup->GetParentCtrl(); parent && parent != this)
            parent->RemoveChild(m_pkPopup);
        m_pkPopup->Release();
    }
}

// GetItemEdit and GetPopupButton look their parts up by the names given here, so the strings must
// stay in step. The popup is kept by pointer instead, since it leaves the child list while open.
void GComboBoxCtrl::MakeParts()
{
    CreatePart(GFC_Control_ComboBox_Child_ItemEdit, "ItemEdit", &MakeItemEdit);
    CreatePart(GFC_Control_ComboBox_Child_PopupButton, "PopupButton", &MakePopupButton);
    GCtrl* part = CreatePart(GFC_Control_ComboBox_Child_PopupBoxTable, "PopupBoxTable", &MakePopup);
    m_pkPopup = part ? static_cast<GComboBoxPopup*>(part->CastToClass(GComboBoxPopup::StaticType()->classId)) : nullptr;
    // A part of another class cannot serve as the list, so it is taken out and a plain
    // GComboBoxPopup is created under id 0 in its place.
    if (!m_pkPopup && part) {
        RemoveChild(part);
        m_pkPopup = static_cast<GComboBoxPopup*>(CreatePart(0, "PopupBoxTable", &MakePopup));
    }
    // This reference belongs to the box and keeps the popup alive while ShowPopup moves it between
    // parents.
    m_pkPopup->AddRef();
    m_pkPopup->m_pkCombo = this;
    m_pkPopup->Show(false);
    UpdateChildLayout();
}

bool GComboBoxCtrl::Init(uint32_t comboFlags)
{
    m_uiComboFlags = comboFlags;
    UpdateChildLayout();
    return true;
}

// A negative position or one past the end appends: with 3 items, both -1 and 7 insert at 3. The
// index actually used is returned.
int GComboBoxCtrl::InsertItem(int position, const char16_t* text, int picture, intptr_t user)
{
    int count = GetItemCount();
    int index = position < 0 || position > count ? count : position;
    m_kItems.insert(m_kItems.begin() + index, Item{GString(text), picture, user, {}, 0, {}});
    // Keeps the selection on the same item: with item 2 selected, an insert at 1 makes it 3. No
    // selection (-1) is never shifted, because index is at least 0.
    if (m_iSelection >= index)
        ++m_iSelection;
    UpdateChildLayout();
    return index;
}

bool GComboBoxCtrl::RemoveItem(int index)
{
    if (static_cast<unsigned>(index) >= m_kItems.size())
        return false;
    m_kItems.erase(m_kItems.begin() + index);
    // Removing the selected item clears the selection and removing an earlier one shifts it down:
    // selection 4 becomes 3 when item 2 goes. No message is sent for either.
    m_iSelection = m_iSelection == index ? -1 : m_iSelection > index ? m_iSelection - 1 : m_iSelection;
    m_iHot = -1;
    UpdateChildLayout();
    return true;
}

void GComboBoxCtrl::RemoveAllItems()
{
    m_kItems.clear();
    m_iSelection = -1;
    m_iHot = -1;
    UpdateChildLayout();
}

// The empty string for an index out of range is relied on by UpdateChildLayout, which passes -1
// when nothing is selected.
GString GComboBoxCtrl::GetItemText(int index) const
{
    return static_cast<unsigned>(index) < m_kItems.size() ? m_kItems[static_cast<size_t>(index)].text : GString();
}

bool GComboBoxCtrl::GetDumpText(GString& out) const
{
    // An editable box's text is its editor's (a child of its own in the dump).
    if (GetEditor() || static_cast<unsigned>(m_iSelection) >= m_kItems.size())
        return false;
    out = m_kItems[static_cast<size_t>(m_iSelection)].text;
    return true;
}

int GComboBoxCtrl::GetItemPicture(int index) const
{
    return static_cast<unsigned>(index) < m_kItems.size() ? m_kItems[static_cast<size_t>(index)].picture : -1;
}

bool GComboBoxCtrl::SetItemBitmap(int index, GBitmap* bitmap)
{
    if (static_cast<unsigned>(index) >= m_kItems.size())
        return false;
    m_kItems[static_cast<size_t>(index)].bitmap.Set(bitmap);
    Invalidate();
    return true;
}

GBitmap* GComboBoxCtrl::GetItemBitmap(int index) const
{
    return static_cast<unsigned>(index) < m_kItems.size() ? m_kItems[static_cast<size_t>(index)].bitmap.Get() : nullptr;
}

intptr_t GComboBoxCtrl::GetItemUser(int index) const
{
    return static_cast<unsigned>(index) < m_kItems.size() ? m_kItems[static_cast<size_t>(index)].user : 0;
}

// Sets the selection silently. Here -1 is valid and clears it, whereas SelectItem refuses -1.
bool GComboBoxCtrl::SetSelection(int index)
{
    if (index != -1 && static_cast<unsigned>(index) >= m_kItems.size())
        return false;
    m_iSelection = index;
    UpdateChildLayout();
    Invalidate();
    return true;
}

// The new selection is in place before the message goes out, so a handler already reads it.
// Picking the item that is already selected is reported again.
bool GComboBoxCtrl::SelectItem(int index, bool report)
{
    if (static_cast<unsigned>(index) >= m_kItems.size())
        return false;
    SetSelection(index);
    if (report) {
        GMessage message;
        message.id = GFC_Control_ComboBox_Message_OnUIItemSelect;
        message.param[0] = index;
        message.param[1] = reinterpret_cast<intptr_t>(this);
        Notify(message);
    }
    return true;
}

// Row rectangles, hit testing and the popup's height all use this value. A font line of 14 gives
// rows of 16.
int GComboBoxCtrl::GetPopupItemHeight() const
{
    return GGetControlFont(this, GFC_Control_Table_Font_Text_Default)->GetLineHeight() + 2;
}

// Rows are in the box's coordinates, below its bottom edge: with a box 20 high and rows of 16, row
// 2 starts at 20 + 32 = 52. The product is taken in 64 bits and clamped so a huge list cannot
// overflow.
GRect GComboBoxCtrl::GetPopupItemRect(int index) const
{
    if (static_cast<unsigned>(index) >= m_kItems.size())
        return GRect();
    int height = GetPopupItemHeight();
    return GRectFromSize(0, GSaturatedAdd(GetHeight(), static_cast<int>(std::min<int64_t>(
                                                           static_cast<int64_t>(index) * height, INT_MAX))),
                         GetWidth(), height);
}

// The inverse of GetPopupItemRect: with a box 20 high and rows of 16, y = 52 gives (52 - 20) / 16
// = 2. Points on the box itself, beside the list or below the last row give -1.
int GComboBoxCtrl::PopupItemAt(int x, int y) const
{
    if (x < 0 || x >= GetWidth() || y < GetHeight())
        return -1;
    int64_t index = (static_cast<int64_t>(y) - GetHeight()) / GetPopupItemHeight();
    return index < GetItemCount() ? static_cast<int>(index) : -1;
}

// Null when the property is unset or holds an object of another class, so callers must test the
// result.
GComboBoxTextItemRenderer* GComboBoxCtrl::GetItemRenderer() const
{
    GObject* object = GetPropertyObject(GFC_Control_ComboBox_Renderer_TextItem);
    void* cast = object ? object->CastToClass(GComboBoxTextItemRenderer::StaticType()->classId) : nullptr;
    return static_cast<GComboBoxTextItemRenderer*>(cast);
}

uint32_t GComboBoxCtrl::GetPopupItemFlags(int index) const
{
    return index == m_iHot && IsEnabled() ? 0x1u : 0u;
}

GEditCtrl* GComboBoxCtrl::GetItemEdit() const
{
    GCtrl* child = FindChildByName("ItemEdit", false);
    return child ? static_cast<GEditCtrl*>(child->CastToClass(GEditCtrl::StaticType()->classId)) : nullptr;
}

GButtonCtrl* GComboBoxCtrl::GetPopupButton() const
{
    GCtrl* child = FindChildByName("PopupButton", false);
    return child ? static_cast<GButtonCtrl*>(child->CastToClass(GButtonCtrl::StaticType()->classId)) : nullptr;
}

// Returns true only when the open state really changed, which HandleInput uses to tell whether a
// command did anything. Opening needs a manager for the desktop root and the capture; closing
// works without one.
bool GComboBoxCtrl::ShowPopup(bool show)
{
    if (show == m_bOpen || !m_pkPopup)
        return false;
    GCtrlManager* manager = GetCtrlManager();
    if (show && !manager)
        return false;
    if (show) {
        // The list lies outside the box: it goes onto the desktop, above everything, while open.
        GCtrl* root = manager->GetRoot();
        RemoveChild(m_pkPopup);
        GPoint origin = GetScreenOrigin();
        GPoint rootOrigin = root->GetScreenOrigin();
        int64_t height = static_cast<int64_t>(GetItemCount()) * GetPopupItemHeight();
        // The box's screen position is turned into the root's coordinates: a box at (100, 50) and
        // 20 high, under a root at (0, 0), puts the list at (100, 70).
        m_pkPopup->SetPlacement(0x4, origin.x - rootOrigin.x, GSaturatedAdd(origin.y - rootOrigin.y, GetHeight()),
                                GetWidth(), static_cast<int>(std::min<int64_t>(height, INT_MAX)));
        root->AddChild(m_pkPopup);
        m_pkPopup->Show(true);
        m_bOpen = true;
        // The highlight starts on the current selection, so the keys step from there.
        m_iHot = m_iSelection;
        // With the capture, pointer input over the list reaches this box, whose HandleInput maps
        // it to rows.
        manager->SetCapture(this, true);
        GMessage message;
        message.id = GFC_Control_ComboBox_Message_OnShowPopup;
        message.param[0] = 1;
        message.param[1] = reinterpret_cast<intptr_t>(this);
        Notify(message);
    } else {
        m_bOpen = false;
        m_iHot = -1;
        // Holds the popup across its move from the desktop back to the box.
        GRef<GComboBoxPopup> keep(m_pkPopup);
        if (GCtrl* parent = m_pkPopup->GetParentCtrl())
            parent->RemoveChild(m_pkPopup);
        m_pkPopup->Show(false);
        AddChild(m_pkPopup);
        // Capture is released only if this box still holds it, so one taken by another control
        // meanwhile is left alone.
        if (manager && manager->GetCaptureCtrl() == this)
            manager->ReleaseCapture();
    }
    UpdateChildLayout();
    Invalidate();
    return true;
}

bool GComboBoxCtrl::SetItemState(int index, uint32_t state)
{
    if (static_cast<unsigned>(index) >= m_kItems.size())
        return false;
    m_kItems[static_cast<size_t>(index)].state = state;
    Invalidate();
    return true;
}

uint32_t GComboBoxCtrl::GetItemState(int index) const
{
    return static_cast<unsigned>(index) < m_kItems.size() ? m_kItems[static_cast<size_t>(index)].state : 0;
}

bool GComboBoxCtrl::SetItemFont(int index, GFont* font)
{
    if (static_cast<unsigned>(index) >= m_kItems.size())
        return false;
    m_kItems[static_cast<size_t>(index)].font.Set(font);
    Invalidate();
    return true;
}

GFont* GComboBoxCtrl::GetItemFont(int index) const
{
    return static_cast<unsigned>(index) < m_kItems.size() ? m_kItems[static_cast<size_t>(index)].font.Get() : nullptr;
}

// The list is closed before the selection is reported, so a handler finds the popup put away and
// this box's capture released.
void GComboBoxCtrl::Choose(int index)
{
    // A disabled item is not chosen: the list stays open.
    if (GetItemState(index) & kGComboItemStateDisabled)
        return;
    ShowPopup(false);
    SelectItem(index, true);
}

bool GComboBoxCtrl::HandleInput(GInputMessage& input)
{
    if (!IsEnabled())
        return false;
    if (m_bOpen && input.id == GFC_Input_Mouse_Message_OnMove) {
        int at = PopupItemAt(input.x, input.y);
        // Off the rows, the last hot row stays highlighted.
        if (at >= 0)
            m_iHot = at;
        return true;
    }
    if (m_bOpen && input.id == GFC_Input_Mouse_Message_OnDown) {
        int at = PopupItemAt(input.x, input.y);
        if (at >= 0)
            Choose(at);
        else
            ShowPopup(false); // on the box or outside: closed without a choice
        return true;
    }
    const GInputBinding* bindings = GGetInputBinding(this, GFC_Control_ComboBox_Bindings);
    uint16_t commands[4];
    int count = bindings ? bindings->FindCommands(input, commands, 4) : 0;
    bool handled = false;
    for (int i = 0; i < count; ++i) {
        uint16_t command = commands[i];
        if (command == GFC_Control_ComboBox_Binding_Cursor_ShowPopup) {
            handled = ShowPopup(true) || handled;
        } else if (command == GFC_Control_ComboBox_Binding_ShowPopup) {
            if (m_bOpen) {
                int step = input.keysym == 0xFF52 ? -1 : 1;
                int last = GetItemCount() - 1;
                // With no hot row, a step down starts at the first item and a step up at the last;
                // otherwise the ends stop it. For an empty list last is -1, so max(last, 0) keeps
                // the clamp's bounds in order. The hot row is then 0, which SelectItem refuses on
                // commit.
                m_iHot = std::clamp(m_iHot < 0 ? (step > 0 ? 0 : last) : m_iHot + step, 0, std::max(last, 0));
                Invalidate();
            } else {
                ShowPopup(true);
            }
            handled = true;
        } else if (command == GFC_Control_ComboBox_Binding_CommitItem) {
            if (m_bOpen) {
                int hot = m_iHot;
                if (hot >= 0)
                    Choose(hot);
                else
                    ShowPopup(false);
                return true; // the same key's Execute does not act on the closed box
            }
        } else if (command == GFC_Control_ComboBox_Binding_Cancel) {
            // Cancelling a closed list changes nothing and leaves handled as it was, so the input
            // can remain unhandled.
            handled = ShowPopup(false) || handled;
        } else if (command == GFC_Control_ComboBox_Binding_Execute) {
            handled = true;
        }
    }
    if (handled)
        return true;
    // Mouse presses and releases on an enabled box are consumed even when no binding acts on them.
    return input.id == GFC_Input_Mouse_Message_OnDown || input.id == GFC_Input_Mouse_Message_OnUp;
}

// The open list is parented to the desktop, not to this box, so it must be closed explicitly when
// the box is hidden.
void GComboBoxCtrl::OnShowChanged(bool shown)
{
    if (!shown)
        ShowPopup(false);
}

void GComboBoxCtrl::HandleResize(int width, int height)
{
    GCtrl::HandleResize(width, height);
    UpdateChildLayout();
}

// Brings the edit and button in line with the items, selection and open state. It may be called at
// any time, since it compares before toggling or showing a part.
void GComboBoxCtrl::UpdateChildLayout()
{
    GRect local = GetLocalRect();
    // The popup button is square; a box too narrow for that and a two-digit value beside it (an hour, a minute)
    // gives the button what is left after the value's room, down to a narrow strip.
    constexpr int kValueRoom = 24;
    constexpr int kNarrowestButton = 12;
    int button = std::min(local.Height(), local.Width());
    // A 100x20 box gets a button of 20. A 40x20 box leaves only 20 for the value, so the button
    // shrinks to 40 - 24 = 16; at 30x20 it stops at 12.
    if (local.Width() - button < kValueRoom)
        button = std::min(button, std::max(kNarrowestButton, local.Width() - kValueRoom));
    if (GEditCtrl* edit = GetItemEdit()) {
        edit->SetPlacement(kGPlaceKeepZOrder, GRect{0, 0, local.right - button, local.bottom});
        edit->SetText(GetItemText(m_iSelection).GetBuffer());
        // Only an editable box shows its item edit; any other box's renderer draws the current item itself.
        if (edit->IsVisible() != ((m_uiComboFlags & GFC_CF_COMBOBOX_EDITABLE) != 0))
            edit->Show((m_uiComboFlags & GFC_CF_COMBOBOX_EDITABLE) != 0);
    }
    if (GButtonCtrl* popupButton = GetPopupButton()) {
        // A theme may give the button a style of its own (its sign).
        int32_t style = 0;
        if (GetPropertyInt(static_cast<uint16_t>(GFC_Control_ComboBox_StyleId_PopupButton.id), style) && style > 0 &&
            popupButton->GetStyleId() != static_cast<uint16_t>(style))
            popupButton->SetStyleId(static_cast<uint16_t>(style));
        // Rectangle edges are inclusive: in a 100 wide box with a button of 20, the edit spans 0
        // to 79 and the button 80 to 99.
        popupButton->SetPlacement(kGPlaceKeepZOrder, GRect{local.right - button + 1, 0, local.right, local.bottom});
        // Execute flips the toggle, so it runs only on a mismatch; an unconditional call would
        // alternate the button at every layout.
        if (popupButton->IsToggled() != m_bOpen)
            popupButton->Execute();
    }
}

uint16_t GComboBoxCtrl::GetDefaultStyleId() const
{
    return GFC_Control_DefaultComboBox_Style;
}

// The open list is not a descendant of the box, so hovering over it does not count here.
bool GComboBoxCtrl::IsHot() const
{
    if (GetCtrlFlags() & GFC_CF_FORCE_ROLLOVER)
        return true;
    const GCtrlManager* manager = GetCtrlManager();
    GCtrl* hover = manager ? manager->GetHoverCtrl() : nullptr;
    return hover && (hover == this || IsAncestorOf(hover));
}

bool GComboBoxCtrl::HasFocusWithin() const
{
    const GCtrlManager* manager = GetCtrlManager();
    GCtrl* focus = manager ? manager->GetFocusCtrl() : nullptr;
    return focus && (focus == this || IsAncestorOf(focus));
}
