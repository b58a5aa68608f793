#pragma once
// The edit: text kept in a text object (the only way to it: display, measuring, selection, clipboard and
// dumps all read through the object), caret and selection, typing and composition, editing keys through
// the style's bindings, wrapping at the view width, line metrics, scrolling, the insertion filter, the
// limits on every insertion path, clipboard commands through the memory clipboard, undo and redo through
// an action history, text-change messages and the caret timer.

#include <gfc/GCtrl.h>
#include <gfc/GFlags.h>
#include <gfc/GString.h>
#include <gfc/GTextLayout.h>

#include <vector>

class GFont;
class GScrollFrameCtrl;

inline constexpr uint32_t kGEditReadOnly = GFC_CF_EDIT_READONLY; // edit flags, first word
inline constexpr uint32_t kGEditMultiLine = GFC_CF_EDIT_MULTILINE;
// Edit flags, second word: both alignment fields full (0x3 across, 0x30 down) centre the text in the view.
inline constexpr uint32_t kGEditCentred = 0x33;

// The clipboard driver: one UTF-16 slot the host reads and fills. A failing read leaves the edit as it was.
class GMemoryClipboard
{
public:
    static void SetText(const GString& text);
    // False when the slot is empty or reading fails.
    static bool GetText(GString& out);
    static void Clear();
    static void SetReadFailure(bool failing);
};

// Undo and redo: steps of (position, removed text, inserted text, caret before), at most a number of steps
// and of characters kept.
class GEditActionHistory : public GObject
{
public:
    GFC_DECLARE_TYPE(GEditActionHistory)
    explicit GEditActionHistory(int maxSteps = 32, int maxCharacters = 250000)
        : m_iMaxSteps(maxSteps), m_iMaxCharacters(maxCharacters)
    {
    }
    GEditActionHistory(const GEditActionHistory& other) = default;

    struct Step
    {
        int32_t position;
        GString removed;
        GString inserted;
        int32_t caretBefore;
    };
    void Record(const Step& step);
    bool CanUndo() const { return m_iCurrent > 0; }
    bool CanRedo() const { return m_iCurrent < static_cast<int>(m_kSteps.size()); }
    // The step to undo (moves back) or redo (moves on); false when there is none.
    bool TakeUndo(Step& out);
    bool TakeRedo(Step& out);
    void Clear()
    {
        m_kSteps.clear();
        m_iCurrent = 0;
    }
    int GetStepCount() const { return static_cast<int>(m_kSteps.size()); }

private:
    void Trim();
    std::vector<Step> m_kSteps;
    int m_iCurrent = 0;
    int m_iMaxSteps;
    int m_iMaxCharacters;
};

// Where an insertion comes from.
enum GEditInputPath { kGEditTyped, kGEditComposed, kGEditPasted, kGEditProgram, kGEditHistory, kGEditDropped };

class GEditCtrl;

// The edit's part renderers, read from its style when it paints (GFC_Control_Edit_Renderer_Text, _Select,
// _Caret, _DragCaret); the theme's replace the stub theme's plain ones. Each answers false when it drew nothing.
// flags: 0x1 disabled, 0x4 active, 0x10 the selected text, 0x40 the second override look.
class GEditTextRenderer : public GCtrlRenderer
{
public:
    GFC_DECLARE_TYPE(GEditTextRenderer)
    virtual bool PaintText(GDrawContext& context, GEditCtrl* edit, int a, int b, uint32_t flags, const GRect* clip);
};

// Fills the highlight behind [start, end) inside the visible rectangle.
class GEditSelectRenderer : public GCtrlRenderer
{
public:
    GFC_DECLARE_TYPE(GEditSelectRenderer)
    virtual bool PaintSelection(GDrawContext& context, GEditCtrl* edit, int32_t start, int32_t end, const GRect& visible);
};

// The caret (mode 0) or the drag caret (mode 1) over its rectangle.
class GEditCaretRenderer : public GCtrlRenderer
{
public:
    GFC_DECLARE_TYPE(GEditCaretRenderer)
    virtual bool PaintCaret(GDrawContext& context, GEditCtrl* edit, const GRect& caret, int mode);
};

// The drag caret's part (GFC_Control_Edit_Renderer_DragCaret).
class GEditDragCaretRenderer : public GEditCaretRenderer
{
public:
    GFC_DECLARE_TYPE(GEditDragCaretRenderer)
};

// Text part flags: disabled, active, the text drawn is the selection, the second selection look.
inline constexpr uint32_t kGEditTextDisabled = 0x01;
inline constexpr uint32_t kGEditTextActive = 0x04;
inline constexpr uint32_t kGEditTextSelected = 0x10;
inline constexpr uint32_t kGEditTextOverride = 0x40;

class GEditCtrl : public GCtrl
{
public:
    GFC_DECLARE_TYPE(GEditCtrl)
    GEditCtrl(uint32_t flags = 0, uint32_t flags2 = 0, uint16_t styleId = 0);
    GEditCtrl(const GEditCtrl& other);
    ~GEditCtrl() override;

    // ---- text (SetText and SetFormattedText replace the text without the filter, read-only or not)
    void SetText(const char16_t* text);
    void SetFormattedText(GFormattedString* text);
    GString GetText() const;
    int32_t GetTextLength() const;
    // Through the filter and the limits at the caret (replacing the selection); false when read-only or
    // nothing could be inserted.
    bool InsertText(const char16_t* text, int32_t length = -1);
    // Installs another text object (the edit keeps a reference); its text becomes the edit's.
    void SetTextObject(GStringObject* object);
    GStringObject* GetTextObject() const { return m_pkText; }

    void SetEditFlags(uint32_t word1, uint32_t word2);
    uint32_t GetEditFlags() const { return m_uiEditFlags1; }
    uint32_t GetEditFlags2() const { return m_uiEditFlags2; }
    bool IsMultiLine() const { return (m_uiEditFlags1 & kGEditMultiLine) != 0; }
    bool IsReadOnly() const { return (m_uiEditFlags1 & kGEditReadOnly) != 0; }
    bool IsOverwrite() const { return m_bOverwrite; }

    // ---- limits: UTF-16 units, lines, half-width columns; 0 or less for none. Set here or, when not set,
    // by the properties GFC_Control_Edit_Size_MaxCharCount, ..._MaxLineCount, ..._MaxStringWidth.
    void SetMaxCharCount(int32_t count) { m_iMaxChars = count; }
    void SetMaxLineCount(int32_t count) { m_iMaxLines = count; }
    void SetMaxStringWidth(int32_t columns) { m_iMaxWidth = columns; }
    int32_t GetMaxCharCount() const;
    int32_t GetMaxLineCount() const;
    int32_t GetMaxStringWidth() const;

    // ---- caret and selection (positions in UTF-16 units, kept on character boundaries)
    void SetSelection(int32_t anchor, int32_t caret);
    void GetSelection(int32_t& start, int32_t& end) const;
    int32_t GetCaret() const { return m_iCaret; }
    int32_t GetAnchor() const { return m_iAnchor; }
    void SelectAll();
    GString GetSelectedText() const;
    // A read-only text (a log, a description) takes no typing: it shows no caret, focused or not.
    bool IsCaretShown() const { return m_bCaretOn && HasFocus() && !IsReadOnly(); }
    // The composition not yet committed.
    const GString& GetComposition() const { return m_kComposition; }

    // ---- lines and scrolling (local coordinates)
    int32_t GetLineCount() const;
    bool GetLineRect(int32_t line, GRect& out) const;
    // The edit's layout, for its renderers: the text object's text in the edit's font, wrapped at the view
    // width when multi-line, in the view's coordinates before scrolling (a line feed of a single-line edit
    // is one character there, not a break). Kept until text, font, width or flags change.
    const GTextLayout& GetTextLayout() const;
    int32_t GetLineStart(int32_t line) const;
    int32_t GetLineLength(int32_t line) const;
    int GetLineHeight() const;
    GRect GetCaretRect() const;
    // Dragging the selection inside the edit: the operation (0 none, 1 copy with Control held, 2 move),
    // where the text would drop and the drag caret there.
    int GetDragOperation() const { return m_iDragOperation; }
    int32_t GetDropPosition() const { return m_iDropPosition; }
    GRect GetDragCaretRect() const;
    GRect GetViewRect() const;
    // Read after the layout is brought up to date, which keeps the position inside the extent.
    GPoint GetScrollPosition() const
    {
        EnsureLayout();
        return m_kScroll;
    }
    virtual bool SetScrollPosition(int x, int y);
    void MakeCharacterVisible(int32_t index);
    GSize GetTextExtent() const;
    // The character nearest a local point.
    int32_t CharacterAt(int x, int y) const;
    // Scrolls by lines (negative up).
    bool ScrollLines(int lines);
    const GFont* GetFont() const;
    // The font the text is laid out, measured and drawn in: the font, fitted to the view's height when that is
    // lower than its line (GFont::FitToRows).
    const GFont* GetLayoutFont() const;
    GScrollFrameCtrl* GetScrollFrame() const;

    // ---- clipboard and history
    bool Copy();
    bool Cut();
    bool Paste();
    bool Undo();
    bool Redo();
    GEditActionHistory* GetHistory() const { return m_pkHistory; }

    // ---- slots
    bool HandleMessage(const GMessage& message) override;
    // The renderer paints the field, then the parts from the style: the selection, the text (moved by the
    // view's origin less the scroll position), the caret while shown and the drag caret while dragging.
    void OnPaint(GDrawContext& context, const GRect& area) override;
    bool HandleInput(GInputMessage& input) override;
    virtual bool HandleMouseInput(GInputMessage& input);
    virtual bool HandleKeyInput(GInputMessage& input);
    void OnShowChanged(bool shown) override;
    // The content's size changed (after a text, font, width or flag change).
    virtual void OnTextExtentChanged(int width, int height);
    // Sees text before it enters the edit (typed, composed, pasted, InsertText); may change it, or answer
    // false to refuse it. position is where it goes.
    virtual bool FilterInsertion(GString& text, int32_t position, GEditInputPath path);
    void OnTimer(uint16_t timerId) override;
    void HandleResize(int width, int height) override;
    bool CalcPreferredSize(GSize& out, int sizeKind) override;
    bool GetDumpText(GString& out) const override;
    uint16_t GetDefaultStyleId() const override;

    static constexpr uint32_t kCaretBlink = 500;

private:
    struct Line
    {
        int32_t start;
        int32_t length; // without the line break
    };
    // Replaces [start, end) with text (already filtered and limited); records history; messages.
    bool Replace(int32_t start, int32_t end, const GString& text, bool byUser, bool record);
    // Insertion at the caret through filter and limits.
    bool InsertFromUser(GString text, GEditInputPath path, bool byUser);
    GString Limit(const GString& text, int32_t start, int32_t end) const;
    int32_t Snap(int32_t position, int direction) const;
    int32_t NextBoundary(int32_t position, int direction, bool word) const;
    void EnsureLayout() const;
    // Where the lines stand in the view: none, or for a centred edit (kGEditCentred) the offset that puts them as
    // one block in the middle of it. The text, the caret, the selection and the pointer all go by it.
    GPoint CentredOffset() const;
    void Relayout();
    // The position kept inside [0, extent - view] on both axes.
    GPoint ClampScroll(GPoint position) const;
    void MoveCaret(int32_t caret, bool extend);
    void MoveVertical(int lines, bool extend);
    void OnCommand(uint16_t command);
    void UpdateCaretTimer();
    void SendTextChange(bool byUser);
    int32_t LineOf(int32_t position) const;
    int XOf(int32_t position) const;
    GRect CaretRectAt(int32_t position) const;
    // The composition not yet committed, drawn at the caret while the edit has the focus.
    void PaintComposition(GDrawContext& context) const;
    // Drops the dragged selection at the drop position: the limits hold, the filter is not asked (the text is
    // the edit's own); a move that would land inside the selection changes nothing.
    bool Drop();

    GStringObject* m_pkText;
    GEditActionHistory* m_pkHistory = nullptr;
    uint32_t m_uiEditFlags1 = 0;
    uint32_t m_uiEditFlags2 = 0;
    int32_t m_iMaxChars = -1;
    int32_t m_iMaxLines = -1;
    int32_t m_iMaxWidth = -1;
    int32_t m_iCaret = 0;
    int32_t m_iAnchor = 0;
    bool m_bOverwrite = false;
    bool m_bCaretOn = true;
    bool m_bDragPending = false; // pressed inside the selection; a move starts the drag
    int m_iDragOperation = 0;
    int32_t m_iDropPosition = 0;
    int32_t m_iPressPosition = 0;
    GString m_kComposition;
    char16_t m_cPendingHigh = 0; // the first half of a typed pair, until its second arrives
    // Kept inside the extent whenever the layout is built again (a new font or width), so it may move in
    // a const read.
    mutable GPoint m_kScroll;
    GSize m_kExtent;
    // The layout: kept until text, font, width or flags change; the lines as the layout broke them.
    mutable GTextLayoutCache m_kLayout;
    mutable std::vector<Line> m_kLines;
    mutable GString m_kLayoutText;
    mutable bool m_bLayoutValid = false;
    mutable int m_iLayoutWidth = -1;
    mutable const GFont* m_pkLayoutFont = nullptr;
    mutable uint32_t m_uiLayoutFlags = 0;
};
