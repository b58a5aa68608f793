// The edit control, its action history and the memory clipboard.

#include <gfc/GEditCtrl.h>
#include <gfc/GFont.h>
#include <gfc/GInputBinding.h>
#include <gfc/GScrollPanelCtrl.h>

#include "platform/gfc/KitTables.h"

#include <algorithm>
#include <climits>

// Implements a text edit control: the text sits in a reference-counted string object, and a caret
// and an anchor mark the selection as offsets in UTF-16 units. Keyboard, mouse and clipboard input
// reaches Replace, mostly through InsertFromUser, which strips, filters and limits the text first.
// Replace changes the text, records an undo step, lays out again, scrolls to the caret and sends
// the change messages, in that order. Layout is cached and rebuilt on demand by EnsureLayout, so
// geometry queries call it before they read lines. Painting, hit testing and line rectangles share
// the view rectangle, the scroll position and the centring offset, and must apply them alike.
GFC_IMPLEMENT_TYPE(GEditCtrl)
GFC_IMPLEMENT_TYPE(GEditActionHistory)
GFC_IMPLEMENT_TYPE(GEditTextRenderer)
GFC_IMPLEMENT_TYPE(GEditSelectRenderer)
GFC_IMPLEMENT_TYPE(GEditCaretRenderer)
GFC_IMPLEMENT_TYPE(GEditDragCaretRenderer)

bool GEditTextRenderer::PaintText(GDrawContext&, GEditCtrl*, int, int, uint32_t, const GRect*)
{
    // The three renderer bodies here draw nothing and answer false. OnPaint ignores the answer, so
    // a renderer of the plain type leaves its layer blank without stopping the layers after it.
    return false;
}

bool GEditSelectRenderer::PaintSelection(GDrawContext&, GEditCtrl*, int32_t, int32_t, const GRect&)
{
    return false;
}

bool GEditCaretRenderer::PaintCaret(GDrawContext&, GEditCtrl*, const GRect&, int)
{
    return false;
}

namespace {

// True for the first unit of a surrogate pair, 0xD800 to 0xDBFF. The text is UTF-16, so a
// character beyond U+FFFF takes two units, and every position in this control counts units, not
// characters.
bool IsHigh(char16_t c)
{
    return c >= 0xD800 && c < 0xDC00;
}

// True for the second unit of a pair, 0xDC00 to 0xDFFF. A valid pair is a high unit directly
// followed by a low one; either one alone is a lone surrogate.
bool IsLow(char16_t c)
{
    return c >= 0xDC00 && c < 0xE000;
}

// Half-width columns: 1 for a one-byte UTF-8 character, 2 for any other (a pair is one character).
int64_t Columns(const char16_t* text, int32_t length)
{
    int64_t columns = 0;
    for (int32_t i = 0; i < length; ++i) {
        if (IsHigh(text[i]) && i + 1 < length && IsLow(text[i + 1]))
            ++i;
        // For a pair, i now stands on the low half, which is above 0x80, so the pair adds 2 once.
        // An "a" followed by one pair gives 1 + 2 = 3 columns from three units.
        columns += text[i] < 0x80 ? 1 : 2;
    }
    return columns;
}

// Clipboard text is outside input: line breaks as LF (CR LF and CR too), no NUL or other control
// characters, a lone surrogate as U+FFFD; line breaks dropped for a single-line edit.
GString CleanPastedText(const GString& raw, bool multiLine)
{
    const char16_t* in = raw.GetBuffer();
    int32_t length = raw.GetLength();
    std::u16string out;
    out.reserve(static_cast<size_t>(length));
    for (int32_t i = 0; i < length; ++i) {
        char16_t c = in[i];
        if (c == u'\r' || c == u'\n') {
            // CR LF is taken as one break by skipping the LF, while a CR alone still counts as a
            // break: "a", CR, LF, CR, "b" becomes "a", LF, LF, "b" in a multi-line edit and "ab"
            // in a single-line one.
            if (c == u'\r' && i + 1 < length && in[i + 1] == u'\n')
                ++i;
            if (multiLine)
                out.push_back(u'\n');
        } else if (c < 0x20 || c == 0x7F) {
            // Tabs fall in this range too, so they are dropped rather than turned into spaces.
            continue;
        } else if (IsHigh(c) && i + 1 < length && IsLow(in[i + 1])) {
            out.push_back(c);
            out.push_back(in[++i]);
        } else if (IsHigh(c) || IsLow(c)) {
            out.push_back(0xFFFD);
        } else {
            out.push_back(c);
        }
    }
    return GString(out.c_str(), static_cast<int32_t>(out.size()));
}

// Half a pair is corrupt text: whatever path brings one in (a composition, the program, the filter's
// substitute), it enters as U+FFFD.
GString ReplaceLoneSurrogates(const GString& text)
{
    std::u16string units = text.Units();
    // Each lone half is overwritten in place by one unit, so the length and all offsets into the
    // text stay the same.
    for (size_t i = 0; i < units.size(); ++i) {
        if (IsHigh(units[i]) && i + 1 < units.size() && IsLow(units[i + 1]))
            ++i;
        else if (IsHigh(units[i]) || IsLow(units[i]))
            units[i] = 0xFFFD;
    }
    return GString(units.c_str(), static_cast<int32_t>(units.size()));
}

// What the memory clipboard holds. The filled flag keeps "nothing was ever set" apart from "an
// empty string was set"; failing makes reads fail while the text stays stored.
struct ClipboardSlot
{
    GString text;
    bool filled = false;
    bool failing = false;
};

// One slot for the whole process, created at the first call, so text copied from one edit can be
// pasted into another.
ClipboardSlot& Clipboard()
{
    static ClipboardSlot slot;
    return slot;
}

GCtrl* MakeEditFrame()
{
    GScrollFrameCtrl* frame = new GScrollFrameCtrl(0x1100, GRect(), GFC_CF_HITTEST_NOHIT);
    frame->SetOwnBars(false);
    return frame;
}

} // namespace

// ---- clipboard ------------------------------------------------------------------------------------
void GMemoryClipboard::SetText(const GString& text)
{
    Clipboard().text = text;
    Clipboard().filled = true;
}

bool GMemoryClipboard::GetText(GString& out)
{
    // On failure out is left untouched. A slot filled with an empty string still succeeds, which
    // is why Paste checks the length as well.
    if (Clipboard().failing || !Clipboard().filled)
        return false;
    out = Clipboard().text;
    return true;
}

void GMemoryClipboard::Clear()
{
    // Resets the whole slot, so a read failure switched on by SetReadFailure ends here too.
    Clipboard() = ClipboardSlot{};
}

void GMemoryClipboard::SetReadFailure(bool failing)
{
    Clipboard().failing = failing;
}

// ---- history --------------------------------------------------------------------------------------
void GEditActionHistory::Record(const Step& step)
{
    // m_iCurrent counts the steps that are applied: those below it can be undone, those from it on
    // can be redone. With 5 steps and 2 undone it is 3, so the resize drops the last two before
    // the new step becomes the fourth. Keeping them would leave redo steps whose positions no
    // longer fit the text.
    m_kSteps.resize(static_cast<size_t>(m_iCurrent)); // a new step drops what could be redone
    m_kSteps.push_back(step);
    m_iCurrent = static_cast<int>(m_kSteps.size());
    Trim();
}

// Drops the oldest steps until both limits hold. Characters are counted on both sides of a step,
// so replacing "abc" by "xy" costs 5. A single step above the character limit takes all older
// steps with it and then goes itself, which leaves an empty history and that edit without undo.
void GEditActionHistory::Trim()
{
    int64_t characters = 0;
    for (const Step& step : m_kSteps)
        characters += step.removed.GetLength() + step.inserted.GetLength();
    while (!m_kSteps.empty() &&
           (static_cast<int>(m_kSteps.size()) > m_iMaxSteps || characters > m_iMaxCharacters)) {
        characters -= m_kSteps.front().removed.GetLength() + m_kSteps.front().inserted.GetLength();
        m_kSteps.erase(m_kSteps.begin());
        // The index moves down with the steps so that it keeps pointing at the same place in the
        // list; the lower bound covers a trim while everything has been undone.
        m_iCurrent = std::max(m_iCurrent - 1, 0);
    }
}

bool GEditActionHistory::TakeUndo(Step& out)
{
    if (!CanUndo())
        return false;
    // Decrement first, then read: the step handed out is the last applied one, and it becomes the
    // next one TakeRedo gives.
    out = m_kSteps[static_cast<size_t>(--m_iCurrent)];
    return true;
}

bool GEditActionHistory::TakeRedo(Step& out)
{
    if (!CanRedo())
        return false;
    // Reads first, then increments, the mirror of TakeUndo; the step handed out counts as applied
    // again.
    out = m_kSteps[static_cast<size_t>(m_iCurrent++)];
    return true;
}

// ---- construction ---------------------------------------------------------------------------------
GEditCtrl::GEditCtrl(uint32_t flags, uint32_t flags2, uint16_t styleId)
    : GCtrl(0x1100, GRect(), flags | GFC_CF_FOCUSABLE, flags2, styleId), m_pkText(new GStringObject())
{
    // The property object serves as a prototype: its copy brings its settings, and the Clear below
    // drops any steps it carried. Without a prototype of the right class a history with the
    // built-in limits is made, so m_pkHistory is set either way.
    GObject* prototype = GetPropertyObject(GFC_Control_Edit_Child_DefaultHistory);
    GEditActionHistory* history =
        prototype ? static_cast<GEditActionHistory*>(prototype->CastToClass(GEditActionHistory::StaticType()->classId))
                  : nullptr;
    m_pkHistory = history ? new GEditActionHistory(*history) : new GEditActionHistory(32, 250000);
    m_pkHistory->Clear();
}

// The copy gets its own string object, so editing one control leaves the other's text alone. The
// history is copied for its settings and emptied at once, since an undo belongs to the control
// where the edit was made.
GEditCtrl::GEditCtrl(const GEditCtrl& other)
    : GCtrl(other), m_pkText(new GStringObject(*other.m_pkText)),
      m_pkHistory(new GEditActionHistory(*other.m_pkHistory)), m_uiEditFlags1(other.m_uiEditFlags1),
      m_uiEditFlags2(other.m_uiEditFlags2), m_iMaxChars(other.m_iMaxChars), m_iMaxLines(other.m_iMaxLines),
      m_iMaxWidth(other.m_iMaxWidth)
{
    m_pkHistory->Clear();
    SetEditFlags(m_uiEditFlags1, m_uiEditFlags2);
}

GEditCtrl::~GEditCtrl()
{
    m_pkText->Release();
    m_pkHistory->Release();
}

// Takes both flag words as a whole, so a caller who wants to change one bit must pass the others
// again. The layout is marked stale by hand because the cache check in EnsureLayout compares the
// first word but not the second.
void GEditCtrl::SetEditFlags(uint32_t word1, uint32_t word2)
{
    m_uiEditFlags1 = word1;
    m_uiEditFlags2 = word2;
    if (!IsMultiLine() && (m_uiEditFlags1 & GFC_CF_EDIT_OVERWRITE_DISABLE))
        m_bOverwrite = false;
    bool ownFrame = IsMultiLine() && (word2 & GFC_CF_EDIT_SCROLLFRAME) && (word2 & GFC_CF_EDIT_SCROLLFRAME_V);
    // The frame is made once, and only for a multi-line edit with both scroll frame bits set.
    // Clearing the bits later does not remove a frame that exists.
    if (ownFrame && !GetScrollFrame())
        CreatePart(GFC_Control_Edit_Child_ScrollFrame, "ScrollFrame", &MakeEditFrame);
    m_bLayoutValid = false;
    Relayout();
}

GScrollFrameCtrl* GEditCtrl::GetScrollFrame() const
{
    // The frame is looked up by name on every call instead of being kept in a pointer, so there is
    // no member to go stale; callers must expect null.
    GCtrl* child = FindChildByName("ScrollFrame", false);
    return child ? static_cast<GScrollFrameCtrl*>(child->CastToClass(GScrollFrameCtrl::StaticType()->classId))
                 : nullptr;
}

// ---- text -----------------------------------------------------------------------------------------
GString GEditCtrl::GetText() const
{
    GString out;
    m_pkText->GetText(out, 0, m_pkText->GetLength());
    return out;
}

int32_t GEditCtrl::GetTextLength() const
{
    return m_pkText->GetLength();
}

void GEditCtrl::SetTextObject(GStringObject* object)
{
    if (!object)
        return;
    // The reference is taken before the old object is released, so passing the object already in
    // use does not destroy it in between.
    object->AddRef();
    m_pkText->Release();
    m_pkText = object;
    // Recorded steps hold offsets into the old text and would damage the new one.
    m_pkHistory->Clear();
    m_iCaret = m_iAnchor = Snap(std::min(m_iCaret, GetTextLength()), -1);
    m_bLayoutValid = false;
    Relayout();
    SendTextChange(false);
}

void GEditCtrl::SetText(const char16_t* text)
{
    GString value(text);
    // Goes straight to Replace, so the read-only state, the filter and the limits do not apply to
    // text set this way. The caret ends up behind the new text. Setting an empty text on an empty
    // edit changes nothing and sends no message.
    Replace(0, GetTextLength(), value, false, false);
    m_pkHistory->Clear();
}

void GEditCtrl::SetFormattedText(GFormattedString* text)
{
    SetText(text ? text->GetPlainText().GetBuffer() : u"");
}

int32_t GEditCtrl::GetMaxCharCount() const
{
    // A negative member means "not set here" and hands the question to the style property. A value
    // of 0 is a setting of its own: it skips the property, and Limit, which tests for greater than
    // 0, takes it as no limit. The line and width getters follow the same scheme.
    int32_t value = m_iMaxChars;
    if (value < 0)
        GetPropertyInt(GFC_Control_Edit_Size_MaxCharCount, value);
    return value;
}

int32_t GEditCtrl::GetMaxLineCount() const
{
    int32_t value = m_iMaxLines;
    if (value < 0)
        GetPropertyInt(GFC_Control_Edit_Size_MaxLineCount, value);
    return value;
}

int32_t GEditCtrl::GetMaxStringWidth() const
{
    int32_t value = m_iMaxWidth;
    if (value < 0)
        GetPropertyInt(GFC_Control_Edit_Size_MaxStringWidth, value);
    return value;
}

// The part of text that fits the limits when it replaces [start, end); never ends inside a pair.
GString GEditCtrl::Limit(const GString& text, int32_t start, int32_t end) const
{
    const char16_t* in = text.GetBuffer();
    int64_t keep = text.GetLength();
    // The units that stay once [start, end) is gone, so replaced text makes room for new text.
    // With a limit of 10, a text of 8 and [2, 5) replaced, 5 remain and up to 5 may come in. If
    // the text is already over the limit, the clamp below gives 0 instead of a negative count.
    int64_t remaining = static_cast<int64_t>(GetTextLength()) - (end - start);
    if (int32_t maxChars = GetMaxCharCount(); maxChars > 0)
        keep = std::clamp<int64_t>(maxChars - remaining, 0, keep);
    GString current = GetText();
    if (int32_t maxWidth = GetMaxStringWidth(); maxWidth > 0) {
        // Columns of the text on both sides of the replaced range. With a maximum of 10 and 7 in
        // use, "a" brings it to 8 and a two-column character to 10; the next character would go
        // over and ends the loop. A character is taken whole or not at all.
        int64_t used = Columns(current.GetBuffer(), start) +
                       Columns(current.GetBuffer() + end, current.GetLength() - end);
        int64_t columns = used;
        int64_t i = 0;
        while (i < keep) {
            int step = IsHigh(in[i]) && i + 1 < keep && IsLow(in[i + 1]) ? 2 : 1;
            columns += in[i] < 0x80 ? 1 : 2;
            if (columns > maxWidth)
                break;
            i += step;
        }
        keep = i;
    }
    if (int32_t maxLines = GetMaxLineCount(); maxLines > 0 && IsMultiLine()) {
        // A text without a line feed is one line, so counting starts at 1. With a maximum of 3 and
        // one line feed outside the range, the count is 2; inserting "x", LF, "y", LF, "z" reaches
        // 3 at the first LF and 4 at the second, so "x", LF, "y" is kept.
        int64_t lines = 1;
        for (int32_t i = 0; i < current.GetLength(); ++i)
            if ((i < start || i >= end) && current.GetBuffer()[i] == u'\n')
                ++lines;
        for (int64_t i = 0; i < keep; ++i)
            if (in[i] == u'\n' && ++lines > maxLines) {
                keep = i;
                break;
            }
    }
    // The character limit counts units and may cut between the halves of a pair; the high half
    // left at the end is dropped here.
    if (keep > 0 && IsHigh(in[keep - 1]))
        --keep; // half a pair is never inserted
    return GString(in, static_cast<int32_t>(keep));
}

// The one place in this control that changes text. It clamps the range but checks neither the
// read-only state nor the limits, which is the caller's part. Pass record as false only when the
// history is cleared afterwards, as in SetText, or is being walked, as in Undo and Redo: steps
// hold absolute offsets, and an unrecorded change would shift the text under them.
bool GEditCtrl::Replace(int32_t start, int32_t end, const GString& text, bool byUser, bool record)
{
    int32_t length = GetTextLength();
    start = std::clamp(start, 0, length);
    end = std::clamp(end, start, length);
    if (start == end && text.GetLength() == 0)
        return false;
    // Built before anything changes, since it keeps the caret as it was before the edit; Undo puts
    // the caret back there.
    GEditActionHistory::Step step{start, GString(), text, m_iCaret};
    if (record && end > start)
        m_pkText->GetText(step.removed, start, end - start);
    m_pkText->ReplaceText(start, end - start, text.GetBuffer(), text.GetLength());
    if (record)
        m_pkHistory->Record(step);
    m_iCaret = m_iAnchor = Snap(std::min(start + text.GetLength(), GetTextLength()), 1);
    // The order matters from here on: the layout must match the new text before the caret can be
    // scrolled into view, and the messages go out last so that a handler sees text, caret and
    // layout in agreement.
    m_bLayoutValid = false;
    Relayout();
    MakeCharacterVisible(m_iCaret);
    SendTextChange(byUser);
    return true;
}

// The common path for typed, pasted, composed and program text. False means that nothing was
// changed. The path value matters in two places: the filter gets it, and overwrite mode acts on
// typed text alone, so a paste or a composition pushes the following text along instead of
// replacing it.
bool GEditCtrl::InsertFromUser(GString text, GEditInputPath path, bool byUser)
{
    if (IsReadOnly())
        return false;
    if (!IsMultiLine()) {
        std::u16string single;
        for (char16_t c : text.Units())
            if (c != u'\n' && c != u'\r')
                single.push_back(c);
        text = GString(single.c_str(), static_cast<int32_t>(single.size()));
    }
    int32_t start = 0, end = 0;
    GetSelection(start, end);
    if (m_bOverwrite && start == end && path == kGEditTyped)
        end = NextBoundary(end, 1, false);
    if (!FilterInsertion(text, start, path))
        return false;
    // Runs after the filter so that a substitute from the filter is covered too, and before Limit,
    // which measures the text that will really go in.
    text = ReplaceLoneSurrogates(text);
    // The filter may have changed the text: take the selection again, inside the text as it is now.
    GetSelection(start, end);
    // Overwriting means treating the next character as selected; NextBoundary takes a pair whole,
    // and at the end of the text the range stays empty, so typing there appends.
    if (m_bOverwrite && start == end && path == kGEditTyped)
        end = NextBoundary(end, 1, false);
    GString limited = Limit(text, start, end);
    // With nothing selected, an empty insertion is no edit. With a selection it goes on, and
    // Replace removes the selected text.
    if (limited.GetLength() == 0 && start == end)
        return false;
    return Replace(start, end, limited, byUser, true);
}

bool GEditCtrl::InsertText(const char16_t* text, int32_t length)
{
    // A negative length means that the text ends at its NUL. Program text still passes the
    // read-only check, the filter and the limits and can be undone, but it does not send the user
    // change message.
    GString value = length < 0 ? GString(text) : GString(text, length);
    return InsertFromUser(value, kGEditProgram, false);
}

// The default lets everything in. Returning false refuses the insertion, and the text may be
// altered through the reference; this runs while the old text and selection are still in place.
bool GEditCtrl::FilterInsertion(GString&, int32_t, GEditInputPath)
{
    return true;
}

void GEditCtrl::SendTextChange(bool byUser)
{
    // A handler may release the last outside reference to this control. The local one keeps it
    // alive through both notifications and the return to Replace.
    GRef<GCtrl> keep(this);
    GMessage message;
    message.id = GFC_Control_Edit_Message_OnTextChange;
    message.param[1] = reinterpret_cast<intptr_t>(this);
    Notify(message);
    // A change by the user sends both messages, the general one first; a change by the program
    // sends just the general one.
    if (byUser) {
        message.id = GFC_Control_Edit_Message_OnUITextChange;
        Notify(message);
    }
}

// ---- caret and selection --------------------------------------------------------------------------
int32_t GEditCtrl::Snap(int32_t position, int direction) const
{
    position = std::clamp(position, 0, GetTextLength());
    if (!m_pkText->IsCharacterBoundary(position))
        position += direction > 0 ? 1 : -1;
    return position;
}

int32_t GEditCtrl::NextBoundary(int32_t position, int direction, bool word) const
{
    int32_t length = GetTextLength();
    if (!word) {
        // One unit on, then snapped the same way, so a pair is crossed in one move and the caret
        // cannot get stuck inside it.
        int32_t next = std::clamp(position + direction, 0, length);
        return Snap(next, direction);
    }
    GString text = GetText();
    const char16_t* t = text.GetBuffer();
    auto isSpace = [](char16_t c) { return c == u' ' || c == u'\n' || c == 0x3000; };
    int32_t p = position;
    // Forward skips the rest of the word and then the spaces, landing on the next word; backward
    // skips spaces and then the word, landing on its start. In "ab cd", going right from 0 gives
    // 3, going left from 5 gives 3, and going left from 3 gives 0. The ideographic space U+3000
    // and line feeds count as spaces.
    if (direction > 0) {
        while (p < length && !isSpace(t[p]))
            ++p;
        while (p < length && isSpace(t[p]))
            ++p;
    } else {
        while (p > 0 && isSpace(t[p - 1]))
            --p;
        while (p > 0 && !isSpace(t[p - 1]))
            --p;
    }
    return Snap(p, direction);
}

void GEditCtrl::SetSelection(int32_t anchor, int32_t caret)
{
    // The anchor snaps back and the caret forward, so two positions inside the same pair select
    // the whole pair.
    m_iAnchor = Snap(anchor, -1);
    m_iCaret = Snap(caret, 1);
    MakeCharacterVisible(m_iCaret);
    Invalidate();
}

void GEditCtrl::GetSelection(int32_t& start, int32_t& end) const
{
    int32_t length = GetTextLength();
    // The anchor may lie on either side of the caret; callers get the range in ascending order.
    // The clamp keeps it inside the text even if the stored offsets are beyond its present end.
    start = std::clamp(std::min(m_iAnchor, m_iCaret), 0, length);
    end = std::clamp(std::max(m_iAnchor, m_iCaret), 0, length);
}

void GEditCtrl::SelectAll()
{
    SetSelection(0, GetTextLength());
}

GString GEditCtrl::GetSelectedText() const
{
    int32_t start = 0, end = 0;
    GetSelection(start, end);
    GString out;
    m_pkText->GetText(out, start, end - start);
    return out;
}

// Only clamps, without snapping: callers pass a character boundary. With extend the anchor stays
// where it is, so the selection grows or shrinks from there.
void GEditCtrl::MoveCaret(int32_t caret, bool extend)
{
    m_iCaret = std::clamp(caret, 0, GetTextLength());
    if (!extend)
        m_iAnchor = m_iCaret;
    // Shown at once, whatever the blink phase, so the caret can be followed while it moves.
    m_bCaretOn = true;
    MakeCharacterVisible(m_iCaret);
    Invalidate();
}

// ---- layout ---------------------------------------------------------------------------------------
const GFont* GEditCtrl::GetFont() const
{
    return GGetControlFont(this, GFC_Control_Edit_Font_Text);
}

const GFont* GEditCtrl::GetLayoutFont() const
{
    // The font depends on the height of the view, so a resize can change it; EnsureLayout
    // therefore compares the font as well as the width.
    return GetFont()->FitToRows(GetViewRect().Height());
}

GRect GEditCtrl::GetViewRect() const
{
    GRectMargin margin;
    GetPropertyMargin(GFC_Control_Edit_Size_ViewMargin, margin);
    GRect local = GetLocalRect();
    return GRect{GSaturatedAdd(local.left, margin.left), GSaturatedAdd(local.top, margin.top),
                 GSaturatedAdd(local.right, -margin.right), GSaturatedAdd(local.bottom, -margin.bottom)};
}

// Rebuilds the cached layout when the text was marked stale or when the font, the view width or
// the first flag word differs from what it was built with. A change of text is not noticed here by
// itself: whoever changes it must clear m_bLayoutValid.
void GEditCtrl::EnsureLayout() const
{
    const GFont* font = GetLayoutFont();
    int width = GetViewRect().Width();
    if (m_bLayoutValid && m_kLayout.Peek() && font == m_pkLayoutFont && width == m_iLayoutWidth &&
        m_uiLayoutFlags == m_uiEditFlags1)
        return;
    // The cache keys are set before the work is done. ClampScroll at the end asks for the text
    // extent, which calls this method again; with the keys in place that inner call returns at
    // once instead of recursing without end.
    m_bLayoutValid = true;
    m_pkLayoutFont = font;
    m_iLayoutWidth = width;
    m_uiLayoutFlags = m_uiEditFlags1;
    m_kLayoutText = GetText();
    // A single-line edit breaks nowhere: its line feeds lay out as characters (CR, at the same units).
    std::u16string source = m_kLayoutText.Units();
    if (!IsMultiLine())
        std::replace(source.begin(), source.end(), u'\n', u'\r');
    // With no width there is nothing to wrap to, so an edit that has not been placed yet breaks at
    // line feeds alone.
    const uint32_t flags = IsMultiLine() && width > 0 ? kGTextWrap : 0;
    m_kLayout.Clear();
    const GTextLayout& layout =
        m_kLayout.Get(source.data(), source.size(), font, GRect{0, 0, std::max(width, 1) - 1, INT_MAX - 1}, flags);
    // m_kLines mirrors the lines of the layout index by index; GetLineRect and CharacterAt use one
    // index for both.
    m_kLines.clear();
    m_kLines.reserve(layout.GetLines().size());
    for (const GTextLayout::Line& line : layout.GetLines())
        m_kLines.push_back(Line{static_cast<int32_t>(line.start), static_cast<int32_t>(line.length)});
    // A shorter text may leave the old scroll position beyond its end. This comes last because the
    // limits are computed from the new lines.
    m_kScroll = ClampScroll(m_kScroll);
}

namespace {

// Fetches a part such as a renderer from the control's properties. A null result is a normal case,
// and the callers then skip that part of the painting.
template <class T> T* EditPartOf(const GCtrl* control, uint16_t id)
{
    GObject* object = control->GetPropertyObject(id);
    return object ? static_cast<T*>(object->CastToClass(T::StaticType()->classId)) : nullptr;
}

} // namespace

GPoint GEditCtrl::CentredOffset() const
{
    // All bits of kGEditCentred must be set, not just one of them.
    if ((m_uiEditFlags2 & kGEditCentred) != kGEditCentred)
        return GPoint{0, 0};
    // The lines as one block in the middle of the view (an answer in its cell).
    const GRect view = GetViewRect();
    int width = 0;
    int height = 0;
    for (const GTextLayout::Line& line : GetTextLayout().GetLines()) {
        width = std::max(width, line.width);
        height = std::max(height, line.y + line.height);
    }
    // The same offset serves for all lines, so they keep their left edges relative to each other.
    // A block of 60 x 20 in a view of 100 x 40 is moved by 20 and 10. A block larger than the view
    // gets 0, and scrolling takes over.
    return GPoint{std::max(0, (view.Width() - width) / 2), std::max(0, (view.Height() - height) / 2)};
}

// Paints from back to front: the control's own renderer, the selection, the text, the composition,
// the carets and last the children. Moving the selection after the text would cover the selected
// characters.
void GEditCtrl::OnPaint(GDrawContext& context, const GRect& area)
{
    GDrawPass pass;
    if (GCtrlRenderer* renderer = GetRenderer())
        renderer->Paint(context, this, area, pass);
    int32_t start = 0, end = 0;
    GetSelection(start, end);
    if (start < end)
        if (auto* select = EditPartOf<GEditSelectRenderer>(this, GFC_Control_Edit_Renderer_Select))
            select->PaintSelection(context, this, start, end, GetViewRect());
    // Disabled wins over active, so a disabled edit looks disabled even while its active flag is
    // set.
    const uint32_t state = !IsEnabled() ? kGEditTextDisabled : (GetCtrlFlags() & GFC_CF_ACTIVE) ? kGEditTextActive : 0;
    const GRect view = GetViewRect();
    const GPoint scroll = GetScrollPosition();
    const GPoint centred = CentredOffset();
    // Where the first line of text begins: scrolling pulls it left and up, centring pushes it
    // right and down. GetLineRect uses the same sum, which keeps the caret on the text.
    const GPoint origin{GSaturatedAdd(GSaturatedAdd(view.left, -scroll.x), centred.x),
                        GSaturatedAdd(GSaturatedAdd(view.top, -scroll.y), centred.y)};
    if (auto* text = EditPartOf<GEditTextRenderer>(this, GFC_Control_Edit_Renderer_Text))
        text->PaintText(context, this, origin.x, origin.y, state, &area);
    PaintComposition(context);
    if (IsCaretShown())
        if (auto* caret = EditPartOf<GEditCaretRenderer>(this, GFC_Control_Edit_Renderer_Caret))
            caret->PaintCaret(context, this, GetCaretRect(), 0);
    // The drop position has a caret of its own while text is dragged; the last argument, 1 here
    // and 0 above, tells the renderer which of the two it draws.
    if (GetDragOperation())
        if (auto* drag = EditPartOf<GEditCaretRenderer>(this, GFC_Control_Edit_Renderer_DragCaret))
            drag->PaintCaret(context, this, GetDragCaretRect(), 1);
    PaintChildren(context);
}

void GEditCtrl::PaintComposition(GDrawContext& context) const
{
    // The composition is not part of the text until it is committed, so it is drawn from its own
    // string and moves neither the text nor the caret.
    if (m_kComposition.GetLength() == 0 || !HasFocus())
        return;
    // The composition at the caret, white and underlined, as the input method's window shows it over the text on
    // the platform.
    const GRect caret = GetCaretRect();
    const GRect view = GetViewRect();
    const GFont* font = GetLayoutFont();
    const GRect place = {caret.left, caret.top, view.right, caret.bottom};
    const size_t length = static_cast<size_t>(m_kComposition.GetLength());
    GTextLayout layout(m_kComposition.GetBuffer(), length, font, place, 0);
    const GColor color = 0xFFFFFFFF;
    context.PushEffect(GFx_Text);
    GTextFx& fx = context.GetTextFx();
    fx.color = color;
    fx.font = font;
    layout.Draw(context);
    context.PopEffect(GFx_Text);
    const int measured = font ? font->MeasureWidth(m_kComposition.GetBuffer(), length) : 0;
    // The underline follows the measured text but stops at the right edge of the view.
    const int width = std::min(measured, static_cast<int>(view.right - caret.left));
    context.FillRectWith(GRect{caret.left, caret.bottom - 1, caret.left + width, caret.bottom}, color,
                         GColorCombine{1, 0});
}

const GTextLayout& GEditCtrl::GetTextLayout() const
{
    EnsureLayout();
    return *m_kLayout.Peek();
}

void GEditCtrl::Relayout()
{
    EnsureLayout();
    Invalidate();
    GSize extent = GetTextExtent();
    // The extent is stored before the callback, so a relayout started from inside it finds no
    // difference and does not report the same size again.
    if (extent.width != m_kExtent.width || extent.height != m_kExtent.height) {
        m_kExtent = extent;
        OnTextExtentChanged(extent.width, extent.height);
    }
}

int32_t GEditCtrl::GetLineCount() const
{
    EnsureLayout();
    return static_cast<int32_t>(m_kLines.size());
}

int32_t GEditCtrl::GetLineStart(int32_t line) const
{
    EnsureLayout();
    // -1 for a line that does not exist, since 0 is a valid start; GetLineLength answers 0 for the
    // same case.
    return line >= 0 && line < static_cast<int32_t>(m_kLines.size()) ? m_kLines[static_cast<size_t>(line)].start : -1;
}

int32_t GEditCtrl::GetLineLength(int32_t line) const
{
    EnsureLayout();
    return line >= 0 && line < static_cast<int32_t>(m_kLines.size()) ? m_kLines[static_cast<size_t>(line)].length : 0;
}

int GEditCtrl::GetLineHeight() const
{
    return GetLayoutFont()->GetLineHeight();
}

bool GEditCtrl::GetLineRect(int32_t line, GRect& out) const
{
    EnsureLayout();
    if (line < 0 || line >= static_cast<int32_t>(m_kLines.size()))
        return false;
    GRect view = GetViewRect();
    const GPoint centred = CentredOffset();
    int width = m_kLayout.Peek()->GetLines()[static_cast<size_t>(line)].width;
    int64_t top = static_cast<int64_t>(view.top) + centred.y - m_kScroll.y +
                  static_cast<int64_t>(line) * GetLineHeight();
    int y = static_cast<int>(std::clamp<int64_t>(top, INT_MIN, INT_MAX));
    out = GRectFromSize(GSaturatedAdd(GSaturatedAdd(view.left, -m_kScroll.x), centred.x), y, width, GetLineHeight());
    return true;
}

GSize GEditCtrl::GetTextExtent() const
{
    EnsureLayout();
    int64_t width = m_kLayout.Peek()->Measure().width;
    int64_t height = static_cast<int64_t>(m_kLines.size()) * GetLineHeight();
    // An empty text has no width, whatever the layout measures; its height still counts the lines
    // of the layout.
    if (m_kLayoutText.GetLength() == 0)
        width = 0;
    return GSize{static_cast<int>(std::min<int64_t>(width, INT_MAX)), static_cast<int>(std::min<int64_t>(height, INT_MAX))};
}

int32_t GEditCtrl::LineOf(int32_t position) const
{
    EnsureLayout();
    int32_t line = 0;
    for (size_t i = 0; i < m_kLines.size(); ++i)
        if (m_kLines[i].start <= position)
            line = static_cast<int32_t>(i);
    return line;
}

// The distance from the left edge of the line, without view, scroll or centring; CaretRectAt adds
// the line's own left edge.
int GEditCtrl::XOf(int32_t position) const
{
    const GTextLayout& layout = GetTextLayout();
    const size_t line = static_cast<size_t>(LineOf(position));
    return line < layout.GetLines().size()
               ? layout.BoundaryX(layout.GetLines()[line], static_cast<size_t>(std::max(position, 0)))
               : 0;
}

GRect GEditCtrl::CaretRectAt(int32_t position) const
{
    GRect line;
    if (!GetLineRect(LineOf(position), line))
        return GRect();
    int x = GSaturatedAdd(line.left, XOf(position));
    // The rectangle has no width: left and right are both the caret's position, and the height is
    // that of the line.
    return GRect{x, line.top, x, line.bottom};
}

GRect GEditCtrl::GetCaretRect() const
{
    return CaretRectAt(m_iCaret);
}

GRect GEditCtrl::GetDragCaretRect() const
{
    return m_iDragOperation ? CaretRectAt(m_iDropPosition) : GRect();
}

// Finishes a drag of the selected text. False means that nothing was dropped, and HandleMouseInput
// then just places the caret. A move onto the selection itself or its edges is refused, while a
// copy is allowed there. Moving makes two edits, a removal and an insertion, each with its own
// undo step and messages.
bool GEditCtrl::Drop()
{
    int32_t start = 0, end = 0;
    GetSelection(start, end);
    int32_t at = m_iDropPosition;
    const bool move = m_iDragOperation == 2;
    if (start == end || IsReadOnly() || (move && at >= start && at <= end))
        return false;
    GString text;
    if (!m_pkText->GetText(text, start, end - start))
        return false;
    if (move) {
        // The text leaves first, so the limits see the edit without it; the caret's place moves with it.
        Replace(start, end, GString(), true, true);
        // A target behind the selection shifts left by the removed length. Moving "bc" in "abcdef"
        // to position 5 leaves "adef" and turns 5 into 3, which gives "adebcf". A target before
        // the selection stays as it is.
        if (at > end)
            at -= end - start;
    }
    at = Snap(at, 1);
    GString limited = Limit(text, at, at);
    if (limited.GetLength() == 0)
        return move;
    Replace(at, at, limited, true, true);
    // Replace left caret and anchor together behind the insertion; pulling the anchor back to its
    // start leaves the dropped text selected.
    m_iAnchor = at;
    return true;
}

// Turns a point into a text offset. A point above or below the text is clamped to the first or
// last line, and one beyond the end of a line gives the line's end.
int32_t GEditCtrl::CharacterAt(int x, int y) const
{
    EnsureLayout();
    GRect view = GetViewRect();
    const GPoint centred = CentredOffset();
    int64_t row = (static_cast<int64_t>(y) - view.top - centred.y + m_kScroll.y) / std::max(GetLineHeight(), 1);
    int32_t line = static_cast<int32_t>(std::clamp<int64_t>(row, 0, static_cast<int64_t>(m_kLines.size()) - 1));
    const Line& l = m_kLines[static_cast<size_t>(line)];
    const GTextSpan<int>& boundaries = m_kLayout.Peek()->GetLines()[static_cast<size_t>(line)].boundaries;
    int64_t px = static_cast<int64_t>(x) - view.left - centred.x + m_kScroll.x;
    const char16_t* t = m_kLayoutText.GetBuffer();
    // b counts characters while i counts units: the boundaries hold one entry per character, so a
    // pair moves i by 2 but b by 1.
    size_t b = 0;
    for (int32_t i = l.start; i < l.start + l.length; ++b) {
        int step = IsHigh(t[i]) && i + 1 < l.start + l.length && IsLow(t[i + 1]) ? 2 : 1;
        const int64_t at = boundaries[b], advance = static_cast<int64_t>(boundaries[b + 1]) - at;
        // The middle of a character decides. For one that starts at 10 and is 8 wide, 13 gives the
        // place before it, and 14 the place after it.
        if (px < at + advance / 2)
            return i;
        i += step;
    }
    return l.start + l.length;
}

GPoint GEditCtrl::ClampScroll(GPoint position) const
{
    GSize extent = GetTextExtent();
    GRect view = GetViewRect();
    // Text that fits the view has no room to scroll, so both limits fall to 0 and the position
    // returns to the origin.
    int maxX = std::max(0, extent.width - view.Width());
    int maxY = std::max(0, extent.height - view.Height());
    return GPoint{std::clamp(position.x, 0, maxX), std::clamp(position.y, 0, maxY)};
}

bool GEditCtrl::SetScrollPosition(int x, int y)
{
    GPoint next = ClampScroll(GPoint{x, y});
    // Tells whether the position really moved. ScrollLines passes this on, so turning the wheel at
    // the end of the text is reported as not handled.
    bool changed = next.x != m_kScroll.x || next.y != m_kScroll.y;
    m_kScroll = next;
    Invalidate();
    return changed;
}

void GEditCtrl::MakeCharacterVisible(int32_t index)
{
    int32_t saved = m_iCaret;
    // GetCaretRect reads the member, so the index is put there for the measurement and the real
    // caret is restored right after, before anything else can see it.
    m_iCaret = std::clamp(index, 0, GetTextLength());
    GRect caret = GetCaretRect();
    m_iCaret = saved;
    GRect view = GetViewRect();
    // Scrolls by just the distance the caret is outside: with the view ending at 100 and the caret
    // at 130, x grows by 30. A caret already in view leaves the position as it is.
    int x = m_kScroll.x, y = m_kScroll.y;
    if (caret.left < view.left)
        x -= view.left - caret.left;
    else if (caret.right > view.right)
        x += caret.right - view.right;
    if (caret.top < view.top)
        y -= view.top - caret.top;
    else if (caret.bottom > view.bottom)
        y += caret.bottom - view.bottom;
    SetScrollPosition(x, y);
}

bool GEditCtrl::ScrollLines(int lines)
{
    // Positive counts scroll toward the end. The product is made in 64 bits and clamped before it
    // is narrowed to int.
    int64_t y = static_cast<int64_t>(m_kScroll.y) + static_cast<int64_t>(lines) * GetLineHeight();
    return SetScrollPosition(m_kScroll.x, static_cast<int>(std::clamp<int64_t>(y, 0, INT_MAX)));
}

void GEditCtrl::OnTextExtentChanged(int, int) {}

// ---- clipboard and history ------------------------------------------------------------------------
bool GEditCtrl::Copy()
{
    // Works in a read-only edit as well. An empty selection leaves the clipboard as it was instead
    // of emptying it.
    GString selected = GetSelectedText();
    if (selected.GetLength() == 0)
        return false;
    GMemoryClipboard::SetText(selected);
    return true;
}

bool GEditCtrl::Cut()
{
    // The text is on the clipboard before it is removed; with nothing selected Copy fails and the
    // edit is left alone.
    if (IsReadOnly() || !Copy())
        return false;
    int32_t start = 0, end = 0;
    GetSelection(start, end);
    return Replace(start, end, GString(), true, true);
}

bool GEditCtrl::Paste()
{
    GString raw;
    if (IsReadOnly() || !GMemoryClipboard::GetText(raw) || raw.GetLength() == 0)
        return false;
    GString text = CleanPastedText(raw, IsMultiLine());
    // Stops here because an empty insertion would delete the selection: a clipboard with nothing
    // but control characters must not act as a delete key.
    if (text.GetLength() == 0)
        return false;
    return InsertFromUser(text, kGEditPasted, true);
}

bool GEditCtrl::Undo()
{
    GEditActionHistory::Step step;
    // The read-only test comes first, since TakeUndo moves the history index as soon as it
    // succeeds.
    if (IsReadOnly() || !m_pkHistory->TakeUndo(step))
        return false;
    // The inserted text is what stands in the edit now. If "xy" replaced "abc" at 4, undo replaces
    // [4, 6) by "abc", and Redo later replaces [4, 7) by "xy". Neither is recorded, because the
    // history already holds the step.
    int32_t end = step.position + step.inserted.GetLength();
    // The removed text comes back within today's limits.
    GString restored = Limit(step.removed, step.position, end);
    Replace(step.position, end, restored, true, false);
    SetSelection(step.caretBefore, step.caretBefore);
    return true;
}

bool GEditCtrl::Redo()
{
    GEditActionHistory::Step step;
    if (IsReadOnly() || !m_pkHistory->TakeRedo(step))
        return false;
    int32_t end = step.position + step.removed.GetLength();
    Replace(step.position, end, Limit(step.inserted, step.position, end), true, false);
    // The caret ends up behind the text that came back, where Replace puts it after any insertion.
    return true;
}

// ---- input ----------------------------------------------------------------------------------------
void GEditCtrl::MoveVertical(int lines, bool extend)
{
    int32_t line = LineOf(m_iCaret) + lines;
    // At the first or last line the caret stays where it is instead of jumping to the start or end
    // of the text.
    if (line < 0 || line >= GetLineCount())
        return;
    GRect target;
    GetLineRect(line, target);
    GRect caret = GetCaretRect();
    // Finds the character in the new line at the caret's present x. That x is taken afresh on each
    // move, so after passing through a short line the caret goes on from that line's column.
    MoveCaret(Snap(CharacterAt(caret.left, target.top), 1), extend);
}

// Runs a command found by the key bindings. The order of the branches matters: moving, selecting
// and copying must work in a read-only edit, so they stand before the read-only test, and
// BackSpace, Delete and NewLine, which have no test of their own, stand behind it. Cut, Paste,
// Undo and Redo check for themselves.
void GEditCtrl::OnCommand(uint16_t c)
{
    int32_t start = 0, end = 0;
    GetSelection(start, end);
    int32_t length = GetTextLength();
    int32_t line = LineOf(m_iCaret);
    // These are the ends of the line as laid out, so in a wrapped paragraph Home and End stay
    // within the visible row.
    int32_t lineStart = GetLineStart(line), lineEnd = lineStart + GetLineLength(line);
    if (c == GFC_Control_Edit_Binding_CaretLeft)
        MoveCaret(start != end ? start : NextBoundary(m_iCaret, -1, false), false);
    else if (c == GFC_Control_Edit_Binding_CaretRight)
        MoveCaret(start != end ? end : NextBoundary(m_iCaret, 1, false), false);
    else if (c == GFC_Control_Edit_Binding_SelectLeft)
        MoveCaret(NextBoundary(m_iCaret, -1, false), true);
    else if (c == GFC_Control_Edit_Binding_SelectRight)
        MoveCaret(NextBoundary(m_iCaret, 1, false), true);
    else if (c == GFC_Control_Edit_Binding_WordLeft || c == GFC_Control_Edit_Binding_SelectWordLeft)
        MoveCaret(NextBoundary(m_iCaret, -1, true), c == GFC_Control_Edit_Binding_SelectWordLeft);
    else if (c == GFC_Control_Edit_Binding_WordRight || c == GFC_Control_Edit_Binding_SelectWordRight)
        MoveCaret(NextBoundary(m_iCaret, 1, true), c == GFC_Control_Edit_Binding_SelectWordRight);
    else if (c == GFC_Control_Edit_Binding_CaretHome || c == GFC_Control_Edit_Binding_SelectHome)
        MoveCaret(lineStart, c == GFC_Control_Edit_Binding_SelectHome);
    else if (c == GFC_Control_Edit_Binding_CaretEnd || c == GFC_Control_Edit_Binding_SelectEnd)
        MoveCaret(lineEnd, c == GFC_Control_Edit_Binding_SelectEnd);
    else if (c == GFC_Control_Edit_Binding_CaretUp || c == GFC_Control_Edit_Binding_SelectUp)
        MoveVertical(-1, c == GFC_Control_Edit_Binding_SelectUp);
    else if (c == GFC_Control_Edit_Binding_CaretDown || c == GFC_Control_Edit_Binding_SelectDown)
        MoveVertical(1, c == GFC_Control_Edit_Binding_SelectDown);
    else if (c == GFC_Control_Edit_Binding_SelectAll)
        SelectAll();
    else if (c == GFC_Control_Edit_Binding_Copy)
        Copy();
    else if (c == GFC_Control_Edit_Binding_Cut)
        Cut();
    else if (c == GFC_Control_Edit_Binding_Paste)
        Paste();
    else if (c == GFC_Control_Edit_Binding_Undo)
        Undo();
    else if (c == GFC_Control_Edit_Binding_Redo)
        Redo();
    else if (c == GFC_Control_Edit_Binding_ToggleOverwrite) {
        if (!(m_uiEditFlags1 & GFC_CF_EDIT_OVERWRITE_DISABLE))
            m_bOverwrite = !m_bOverwrite;
    } else if (IsReadOnly()) {
        return;
    } else if (c == GFC_Control_Edit_Binding_BackSpace) {
        if (start != end)
            Replace(start, end, GString(), true, true);
        else if (m_iCaret > 0)
            Replace(NextBoundary(m_iCaret, -1, false), m_iCaret, GString(), true, true);
    } else if (c == GFC_Control_Edit_Binding_Delete) {
        if (start != end)
            Replace(start, end, GString(), true, true);
        else if (m_iCaret < length)
            Replace(m_iCaret, NextBoundary(m_iCaret, 1, false), GString(), true, true);
    } else if (c == GFC_Control_Edit_Binding_NewLine) {
        if (IsMultiLine())
            InsertFromUser(GString(u"\n"), kGEditTyped, true);
    }
}

bool GEditCtrl::HandleMouseInput(GInputMessage& input)
{
    if (input.id == GFC_Input_Mouse_Message_OnDown && input.button == 0) {
        const int32_t at = Snap(CharacterAt(input.x, input.y), 1);
        int32_t start = 0, end = 0;
        GetSelection(start, end);
        // A press inside the selection may start dragging it; without a move it places the caret on release.
        if (start < end && at >= start && at < end && !(input.keys & kGModShift) && !IsReadOnly()) {
            // The selection must survive the press, or there would be nothing to drag. The
            // position is remembered for the case that the button comes up without a move.
            m_bDragPending = true;
            m_iPressPosition = at;
            if (GCtrlManager* manager = GetCtrlManager())
                manager->SetCapture(this, false);
            return true;
        }
        MoveCaret(at, (input.keys & kGModShift) != 0);
        return true;
    }
    // Must come before the branch that extends the selection on a move, or a drag would change the
    // very text it carries. Control makes the drag a copy (1), otherwise it is a move (2).
    if (input.id == GFC_Input_Mouse_Message_OnMove && m_bDragPending) {
        m_iDragOperation = (input.keys & kGModControl) ? 1 : 2;
        m_iDropPosition = Snap(CharacterAt(input.x, input.y), 1);
        Invalidate();
        return true;
    }
    if (input.id == GFC_Input_Mouse_Message_OnUp && input.button == 0 && m_bDragPending) {
        // Still 0 if the mouse never moved, which makes this a plain click. Otherwise the Control
        // key at the moment of release decides, not the one during the drag.
        m_iDragOperation = m_iDragOperation ? ((input.keys & kGModControl) ? 1 : 2) : 0;
        // A drop that moves nothing (onto its own selection) places the caret there.
        if (!m_iDragOperation)
            MoveCaret(m_iPressPosition, false);
        else if (!Drop())
            MoveCaret(m_iDropPosition, false);
        m_bDragPending = false;
        // Reset after Drop, which reads the operation to tell a move from a copy.
        m_iDragOperation = 0;
        if (GCtrlManager* manager = GetCtrlManager())
            if (manager->GetCaptureCtrl() == this)
                manager->ReleaseCapture();
        Invalidate();
        return true;
    }
    if (input.id == GFC_Input_Mouse_Message_OnMove && (input.keys & 0x100)) {
        MoveCaret(Snap(CharacterAt(input.x, input.y), 1), true);
        return true;
    }
    if (input.id == GFC_Input_Mouse_Message_OnWheel)
        return ScrollLines(-input.button / 128);
    return input.id == GFC_Input_Mouse_Message_OnDown || input.id == GFC_Input_Mouse_Message_OnUp ||
           input.id == GFC_Input_Mouse_Message_OnDblClick;
}

bool GEditCtrl::HandleKeyInput(GInputMessage& input)
{
    if (input.id == GFC_Input_Keyboard_Message_OnKeyChar) {
        char16_t c = input.character;
        // Control characters and shortcuts never enter the text (Return is a command).
        if (c < 0x20 || c == 0x7F || (input.keys & (kGModControl | kGModAlt)))
            return false;
        // Taken as handled although nothing is inserted, so the key goes no further in a read-only
        // edit.
        if (IsReadOnly())
            return true;
        // A character outside the BMP arrives as two messages; a lone half never enters the text.
        char16_t high = m_cPendingHigh;
        // The stored half is cleared on every character that gets this far, so it can join just
        // the one that follows directly. U+1F600 arrives as 0xD83D, which is stored, and then
        // 0xDE00, which completes the pair; both enter as one insertion and one undo step.
        m_cPendingHigh = 0;
        if (IsHigh(c)) {
            m_cPendingHigh = c;
            return true;
        }
        if (IsLow(c)) {
            if (high) {
                char16_t pair[2] = {high, c};
                InsertFromUser(GString(pair, 2), kGEditTyped, true);
            }
            return true;
        }
        InsertFromUser(GString(&c, 1), kGEditTyped, true);
        return true;
    }
    if (input.id == GFC_Input_Keyboard_Message_OnCompose) {
        if (IsReadOnly())
            return true;
        char16_t c = input.character;
        // Bit 0 marks the end of a composition: the character that comes with it is appended and
        // the whole string enters as one insertion. Without the bit a character extends the
        // composition and a zero empties it.
        if (input.composeFlags & 1) {
            GString committed = m_kComposition;
            if (c)
                committed.Append(&c, 1);
            // Cleared before the insertion, so that a handler of the change message does not find
            // the same text both in the edit and in the composition.
            m_kComposition = GString();
            InsertFromUser(committed, kGEditComposed, true);
        } else if (c) {
            m_kComposition.Append(&c, 1);
        } else {
            m_kComposition = GString(); // the input method takes the composition back to give it anew
        }
        Invalidate();
        return true;
    }
    // Other key messages are looked up in the bindings of the control. Command 0 means no match,
    // and the key is reported as not handled.
    const GInputBinding* bindings = GGetInputBinding(this, GFC_Control_Edit_Bindings);
    uint16_t command = bindings ? bindings->FindCommand(input) : 0;
    if (!command)
        return false;
    OnCommand(command);
    return true;
}

bool GEditCtrl::HandleInput(GInputMessage& input)
{
    if (!IsEnabled())
        return false;
    bool key = input.id == GFC_Input_Keyboard_Message_OnKeyDown || input.id == GFC_Input_Keyboard_Message_OnKeyUp ||
               input.id == GFC_Input_Keyboard_Message_OnKeyChar || input.id == GFC_Input_Keyboard_Message_OnCompose;
    return key ? HandleKeyInput(input) : HandleMouseInput(input);
}

bool GEditCtrl::HandleMessage(const GMessage& message)
{
    // The wheel can also come as a plain message, with its amount in the first parameter; sign and
    // scale are the same as in HandleMouseInput.
    if (message.id == GFC_Input_Mouse_Message_OnWheel)
        return ScrollLines(-static_cast<int>(message.param[0] / 128));
    if (message.id == GFC_Control_Message_OnKeyFocus) {
        // The caret starts in its visible phase. The message then goes on to the base class, which
        // handles focus for controls in general.
        m_bCaretOn = true;
        UpdateCaretTimer();
    }
    return GCtrl::HandleMessage(message);
}

// Brings the blink timer in line with the present state and may be called at any time. A running
// timer is left alone, so repeated calls do not restart the blink interval.
void GEditCtrl::UpdateCaretTimer()
{
    bool run = HasFocus() && IsVisibleOnScreen();
    if (run && !HasTimer(GFC_Control_Timer_Caret))
        SetTimer(GFC_Control_Timer_Caret, kCaretBlink, true);
    else if (!run)
        KillTimer(GFC_Control_Timer_Caret);
}

void GEditCtrl::OnTimer(uint16_t timerId)
{
    if (timerId != GFC_Control_Timer_Caret)
        return;
    m_bCaretOn = !m_bCaretOn;
    Invalidate();
    // Checks again on every tick, so the timer also stops when focus or visibility was lost
    // without a call to OnShowChanged.
    UpdateCaretTimer();
}

void GEditCtrl::OnShowChanged(bool)
{
    UpdateCaretTimer();
}

void GEditCtrl::HandleResize(int width, int height)
{
    GCtrl::HandleResize(width, height);
    if (GScrollFrameCtrl* frame = GetScrollFrame())
        frame->SetPlacement(kGPlaceKeepZOrder, GetLocalRect());
    Relayout();
    // A position found for the old view (a text set before the edit was placed scrolled past a 0 x 0 view)
    // is kept inside the new one.
    const GPoint clamped = ClampScroll(m_kScroll);
    // Relayout alone does not cover this: when just the height changes and the font stays the
    // same, the cached layout remains valid and EnsureLayout returns before its own clamp.
    if (clamped.x != m_kScroll.x || clamped.y != m_kScroll.y)
        SetScrollPosition(clamped.x, clamped.y);
}

bool GEditCtrl::CalcPreferredSize(GSize& out, int sizeKind)
{
    // A size the base class can give takes precedence; the text is measured only when it has none,
    // and only for size kind 1.
    if (GCtrl::CalcPreferredSize(out, sizeKind))
        return true;
    if (sizeKind != 1)
        return false;
    GRectMargin margin;
    GetPropertyMargin(GFC_Control_Edit_Size_ViewMargin, margin);
    GSize extent = GetTextExtent();
    // The text plus its margins, at least one line high, so an empty edit keeps room for the
    // caret: line height 16 with margins of 2 above and below gives 20. For a wrapping edit the
    // extent is that of the text as wrapped at the present width.
    out = GSize{GSaturatedAdd(extent.width, margin.left + margin.right),
                GSaturatedAdd(std::max(extent.height, GetLineHeight()), margin.top + margin.bottom)};
    return true;
}

bool GEditCtrl::GetDumpText(GString& out) const
{
    out = GetText();
    return true;
}

uint16_t GEditCtrl::GetDefaultStyleId() const
{
    return GFC_Control_DefaultEdit_Style;
}
