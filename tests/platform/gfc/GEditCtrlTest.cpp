// The edit control through the test host: input paths against limits and read-only, the digit filter,
// surrogate pairs, selection, wrapping, history, a masking text object, hostile clipboard text, the caret timer,
// dragging the selection.

#include <gfc/GEditCtrl.h>

#include "tests/platform/gfc/GfcFixture.h"

#include <cstdio>
#include <cstdlib>
#include <cwchar>

namespace talveri::test {
namespace {

using plat::testing::GfcSpyCtrl;

// The trade board's number edit: digits only; "0" alone is replaced by a digit, and a non-digit into an
// empty edit leaves "0".
struct DigitEdit : GEditCtrl
{
    DigitEdit() : GEditCtrl(0, 50) {}
    bool FilterInsertion(GString& text, int32_t position, GEditInputPath path) override
    {
        bool accepted = GEditCtrl::FilterInsertion(text, position, path);
        std::u16string digits;
        for (char16_t c : text.Units())
            if (c >= u'0' && c <= u'9')
                digits.push_back(c);
        std::u16string current = GetText().Units();
        if (!digits.empty()) {
            std::u16string next = current;
            next.insert(std::min<size_t>(static_cast<size_t>(position), next.size()), digits);
            if (next.size() == 2 && next[0] == u'0')
                SetText(u"");
        } else {
            std::u16string next = current;
            if (static_cast<size_t>(position) < next.size())
                next.erase(static_cast<size_t>(position), 1);
            if (next.empty())
                digits = u"0";
        }
        text = GString(digits.c_str(), static_cast<int32_t>(digits.size()));
        return accepted;
    }
};

// The password field's text object: every query answers asterisks, one per unit of the real text.
struct MaskingText : GStringObject
{
    bool GetText(GString& out, int32_t, int32_t) const override
    {
        out = GString(std::u16string(static_cast<size_t>(m_kText.GetLength()), u'*').c_str());
        return true;
    }
};

class GEditCtrlTest : public GfcFixture
{
protected:
    template <class T = GEditCtrl>
    T* AddEdit(T* edit, int width = 200, int height = 20)
    {
        spy = new GfcSpyCtrl(GRect{0, 0, 599, 399});
        Desktop()->AddChild(spy);
        spy->Release();
        edit->SetPlacement(0x4, 10, 10, width, height);
        spy->AddChild(edit);
        edit->Release();
        edit->SetFocus();
        spy->log.clear();
        return edit;
    }
    std::string Changes()
    {
        std::string out;
        for (const std::string& line : spy->log)
            if (line.find("TextChange") != std::string::npos)
                out += line.find("OnUITextChange") != std::string::npos ? "U" : "T";
        spy->log.clear();
        return out;
    }
    void Type(const char16_t* text)
    {
        for (; *text; ++text)
            host->Char(*text);
    }
    void Chord(uint32_t modifier, uint32_t key)
    {
        host->Key(modifier);
        host->Key(key);
        host->Key(key, false);
        host->Key(modifier, false);
    }
    void TearDown() override
    {
        GMemoryClipboard::Clear();
        GfcFixture::TearDown();
    }
    GfcSpyCtrl* spy = nullptr;
};

TEST_F(GEditCtrlTest, InputPathsAgainstLimitsAndReadOnly)
{
    enum Path { Typed, Composed, ComposedAnew, Pasted, Program };
    struct Case
    {
        const char* what;
        int32_t maxChars, maxWidth;
        bool readOnly;
        Path path;
        const char16_t* start;
        const char16_t* input;
        const char16_t* text;
        int32_t caret;
        const char* changes;
    } cases[] = {
        {"typed within the limit", 5, 0, false, Typed, u"ab", u"cd", u"abcd", 4, "TUTU"},
        {"typed past the limit", 3, 0, false, Typed, u"ab", u"cde", u"abc", 3, "TU"},
        {"composed past the limit", 3, 0, false, Composed, u"ab", u"\u65E5\u672C", u"ab\u65E5", 3, "TU"},
        {"pasted past the limit", 4, 0, false, Pasted, u"ab", u"cdef", u"abcd", 4, "TU"},
        {"InsertText past the limit", 4, 0, false, Program, u"ab", u"cdef", u"abcd", 4, "T"},
        {"width in half-width columns", 0, 5, false, Pasted, u"a", u"\u65E5\u672Cx", u"a\u65E5\u672C", 3, "TU"},
        {"read-only refuses typing", 0, 0, true, Typed, u"ab", u"c", u"ab", 2, ""},
        {"read-only refuses InsertText", 0, 0, true, Program, u"ab", u"c", u"ab", 2, ""},
        {"a pair at the limit is not split", 3, 0, false, Pasted, u"ab", u"\U0001F600", u"ab", 2, ""},
        {"a pair that fits", 4, 0, false, Pasted, u"ab", u"\U0001F600", u"ab\U0001F600", 4, "TU"},
        {"a composed lone half", 0, 0, false, Composed, u"ab", u"\xD800x", u"ab\xFFFDx", 4, "TU"},
        {"InsertText with a lone half", 0, 0, false, Program, u"ab", u"\xDC00y", u"ab\xFFFDy", 4, "T"},
        // The input method takes its composition back (character 0) and gives it anew: it is inserted once.
        {"a composition given anew", 0, 0, false, ComposedAnew, u"ab", u"\u3066\u3059", u"ab\u3066\u3059", 4, "TU"},
    };
    for (const Case& c : cases) {
        GEditCtrl* edit = AddEdit(new GEditCtrl());
        edit->SetMaxCharCount(c.maxChars);
        edit->SetMaxStringWidth(c.maxWidth);
        edit->SetText(c.start);
        edit->SetSelection(edit->GetTextLength(), edit->GetTextLength());
        edit->SetEditFlags(c.readOnly ? kGEditReadOnly : 0, 0);
        Changes();
        switch (c.path) {
        case Typed: Type(c.input); break;
        case Composed:
            for (const char16_t* p = c.input; *p; ++p)
                host->Compose(*p, false);
            host->Compose(0, true);
            break;
        case ComposedAnew:
            for (int round = 0; round < 2; ++round) {
                host->Compose(0, false);
                for (const char16_t* p = c.input; *p; ++p)
                    host->Compose(*p, false);
            }
            host->Compose(0, true);
            break;
        case Pasted:
            GMemoryClipboard::SetText(GString(c.input));
            Chord(0xFFE3, 'v');
            break;
        case Program: edit->InsertText(c.input); break;
        }
        EXPECT_EQ(edit->GetText(), GString(c.text)) << c.what;
        EXPECT_EQ(edit->GetCaret(), c.caret) << c.what;
        EXPECT_EQ(Changes(), c.changes) << c.what;
        Desktop()->RemoveChild(spy);
    }
}

TEST_F(GEditCtrlTest, DigitFilterSeesEveryInsertionButNotSetText)
{
    struct Case
    {
        const char* what;
        const char16_t* start;
        const char16_t* typed;
        const char16_t* pasted;
        const char16_t* text;
    } cases[] = {
        {"letter, digit, letter, digit", u"", u"a1b2", nullptr, u"12"},
        {"a digit replaces a lone 0", u"0", u"7", nullptr, u"7"},
        {"three letters pasted into an empty edit", u"", nullptr, u"abc", u"0"},
        {"digits kept within 8", u"1234567", u"89", nullptr, u"12345678"},
    };
    for (const Case& c : cases) {
        DigitEdit* edit = AddEdit(new DigitEdit());
        edit->SetMaxCharCount(8);
        edit->SetMaxStringWidth(8);
        edit->SetText(c.start);
        edit->SetSelection(edit->GetTextLength(), edit->GetTextLength());
        if (c.typed)
            Type(c.typed);
        if (c.pasted) {
            GMemoryClipboard::SetText(GString(c.pasted));
            EXPECT_TRUE(edit->Paste()) << c.what;
        }
        EXPECT_EQ(edit->GetText(), GString(c.text)) << c.what;
        // The reset of an edit event (empty, then fill) leaves an empty number edit empty.
        edit->SetText(u"");
        EXPECT_EQ(edit->GetTextLength(), 0) << c.what;
        Desktop()->RemoveChild(spy);
    }
}

TEST_F(GEditCtrlTest, CaretSelectionAndDeletionStepOverSurrogatePairs)
{
    GEditCtrl* edit = AddEdit(new GEditCtrl());
    edit->SetText(u"a\U0001F600b");
    edit->SetSelection(4, 4);
    host->Key(0xFF51); // Left: before b
    EXPECT_EQ(edit->GetCaret(), 3);
    host->Key(0xFF51); // Left: over the pair
    EXPECT_EQ(edit->GetCaret(), 1);
    edit->SetSelection(2, 2); // inside the pair: moved to its end
    EXPECT_EQ(edit->GetCaret(), 3);
    host->Key(0xFF08); // BackSpace removes the whole pair
    EXPECT_EQ(edit->GetText(), GString(u"ab"));
    edit->SetText(u"x\U0001F600");
    edit->SetSelection(1, 1);
    host->Key(0xFFFF); // Delete removes the whole pair
    EXPECT_EQ(edit->GetText(), GString(u"x"));

    // Select all and the selected text; Shift extends, Control moves by words.
    edit->SetText(u"one two three");
    Chord(0xFFE3, 'a');
    EXPECT_EQ(edit->GetSelectedText(), GString(u"one two three"));
    edit->SetSelection(0, 0);
    host->Key(0xFFE1);
    host->Key(0xFFE3);
    host->Key(0xFF53); // Shift+Control+Right: to "two"
    host->Key(0xFFE3, false);
    host->Key(0xFF53); // Shift+Right
    host->Key(0xFFE1, false);
    EXPECT_EQ(edit->GetSelectedText(), GString(u"one t"));
    Chord(0xFFE3, 'x');
    EXPECT_EQ(edit->GetText(), GString(u"wo three"));
    GString clip;
    ASSERT_TRUE(GMemoryClipboard::GetText(clip));
    EXPECT_EQ(clip, GString(u"one t"));
    // Undo puts it back, redo takes it again.
    Chord(0xFFE3, 'z');
    EXPECT_EQ(edit->GetText(), GString(u"one two three"));
    Chord(0xFFE3, 'y');
    EXPECT_EQ(edit->GetText(), GString(u"wo three"));
    // Undo within a limit lowered since: the text comes back only as far as the limit allows.
    edit->SetMaxCharCount(10);
    EXPECT_TRUE(edit->Undo());
    EXPECT_EQ(edit->GetText(), GString(u"onwo three")); // 8 kept + 2 of the 5 cut characters
}

TEST_F(GEditCtrlTest, WrapsJapaneseAndAsciiAndReportsExtents)
{
    struct ExtentEdit : GEditCtrl
    {
        ExtentEdit() : GEditCtrl(0, 0) {}
        void OnTextExtentChanged(int w, int h) override { extents.push_back(std::to_string(w) + "x" + std::to_string(h)); }
        std::vector<std::string> extents;
    };
    // 14 points: ASCII 7 wide, Japanese 14; lines 16 high; view 60 wide (no margin).
    ExtentEdit* edit = AddEdit(new ExtentEdit(), 60, 100);
    edit->SetEditFlags(kGEditMultiLine, 0);
    edit->SetText(u"ab cd efgh ijkl");
    ASSERT_EQ(edit->GetLineCount(), 3); // "ab cd " | "efgh " | "ijkl": breaks after a space that fits
    EXPECT_EQ(edit->GetLineStart(1), 6);
    EXPECT_EQ(edit->GetLineStart(2), 11);
    GRect rect;
    ASSERT_TRUE(edit->GetLineRect(1, rect));
    EXPECT_EQ(rect, GRectFromSize(0, 16, 35, 16));
    EXPECT_FALSE(edit->GetLineRect(3, rect));
    edit->SetText(u"\u65E5\u672C\u8A9E\u306E\u6587\u7AE0");
    ASSERT_EQ(edit->GetLineCount(), 2); // four of 14 fit in 60, then between any two characters
    EXPECT_EQ(edit->GetLineStart(1), 4);
    edit->SetText(u"a\nb");
    EXPECT_EQ(edit->GetLineCount(), 2);
    EXPECT_EQ(edit->extents, (std::vector<std::string>{"0x16", "42x48", "56x32", "7x32"}));
    // Return is a line break only when multi-line.
    edit->SetSelection(3, 3);
    host->Key(0xFF0D);
    EXPECT_EQ(edit->GetText(), GString(u"a\nb\n"));
    edit->SetEditFlags(0, 0);
    host->Key(0xFF0D);
    EXPECT_EQ(edit->GetText(), GString(u"a\nb\n"));
    // A single-line edit breaks nowhere, not at a line feed either; its renderers' layout is the same.
    EXPECT_EQ(edit->GetLineCount(), 1);
    ASSERT_EQ(edit->GetTextLayout().GetLines().size(), 1u);
    EXPECT_EQ(edit->GetTextLayout().GetLines()[0].length, 4u);
    // Multi-line: a space past the width stays at its line's end ("abcdefgh" fills 56 of 60, the space 63).
    edit->SetEditFlags(kGEditMultiLine, 0);
    edit->SetText(u"abcdefgh ij");
    ASSERT_EQ(edit->GetLineCount(), 2);
    EXPECT_EQ(edit->GetLineStart(1), 9);
    EXPECT_EQ(edit->GetTextLayout().GetLines()[1].start, 9u);
    ASSERT_TRUE(edit->GetLineRect(0, rect));
    EXPECT_EQ(rect, GRectFromSize(0, 0, 63, 16));
}

TEST_F(GEditCtrlTest, ACentredEditsCaretSelectionAndPointerFollowItsText)
{
    // 14 points: "abcd" is 28 wide and 16 high, in the middle of a 200 x 40 view at (86, 12).
    GEditCtrl* edit = AddEdit(new GEditCtrl(0, 0), 200, 40);
    edit->SetEditFlags(0, kGEditCentred);
    edit->SetText(u"abcd");
    GRect rect;
    ASSERT_TRUE(edit->GetLineRect(0, rect));
    EXPECT_EQ(rect, GRectFromSize(86, 12, 28, 16));
    edit->SetSelection(4, 4);
    EXPECT_EQ(edit->GetCaretRect(), (GRect{114, 12, 114, 27}));
    edit->SetSelection(1, 1);
    EXPECT_EQ(edit->GetCaretRect(), (GRect{93, 12, 93, 27}));
    // The pointer over the third letter's right half (x 86 + 14 + 5) puts the caret after it.
    EXPECT_EQ(edit->CharacterAt(105, 20), 3);
    EXPECT_EQ(edit->CharacterAt(10, 20), 0);
    // Without the flags the text keeps to the view's top left.
    edit->SetEditFlags(0, 0);
    ASSERT_TRUE(edit->GetLineRect(0, rect));
    EXPECT_EQ(rect, GRectFromSize(0, 0, 28, 16));
    EXPECT_EQ(edit->CharacterAt(19, 5), 3);
}

TEST_F(GEditCtrlTest, MaskedTextNeverLeavesTheTextObject)
{
    GEditCtrl* edit = AddEdit(new GEditCtrl());
    MaskingText* mask = new MaskingText();
    edit->SetTextObject(mask);
    mask->Release();
    Type(u"secret\U0001F511");
    EXPECT_EQ(mask->Text(), GString(u"secret\U0001F511"));
    EXPECT_EQ(edit->GetText(), GString(u"********"));
    Chord(0xFFE3, 'a');
    EXPECT_EQ(edit->GetSelectedText(), GString(u"********"));
    Chord(0xFFE3, 'c');
    GString clip;
    ASSERT_TRUE(GMemoryClipboard::GetText(clip));
    EXPECT_EQ(clip, GString(u"********"));
    host->Frame();
    EXPECT_EQ(host->Dump().find("secret"), std::string::npos);
    EXPECT_NE(host->Dump().find("********"), std::string::npos);
    EXPECT_EQ(host->Operations().find("secret"), std::string::npos);
    // The pair stays whole under BackSpace although the object shows only asterisks.
    edit->SetSelection(8, 8);
    host->Key(0xFF08);
    EXPECT_EQ(mask->Text(), GString(u"secret"));
}

TEST_F(GEditCtrlTest, DraggingTheSelectionMovesOrCopiesItWithinTheLimits)
{
    GEditCtrl* edit = AddEdit(new GEditCtrl());
    GRect line;
    const auto at = [&](int32_t index) { return 10 + line.left + 7 * index + 1; }; // 14 points: 7 per letter
    const struct
    {
        int32_t from, to; // press inside the selection [1, 3), release over to
        bool copy;
        int32_t limit;
        const char16_t* text;
        int32_t selStart, selEnd;
    } cases[] = {
        {2, 5, false, 0, u"adebcf", 3, 5},  // moved: the text leaves first
        {2, 0, false, 0, u"bcadef", 0, 2},
        {1, 5, true, 0, u"abcdebcf", 5, 7}, // Control: copied
        {1, 5, true, 7, u"abcdebf", 5, 6},  // copied as far as the limit lets it
        {2, 3, false, 0, u"abcdef", 3, 3},  // inside its own selection: nothing moves, the caret lands
        {2, 2, false, 0, u"abcdef", 2, 2},  // no move at all: the caret where it was pressed
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << "->" << c.to << (c.copy ? " copy" : ""));
        edit->SetMaxCharCount(c.limit);
        edit->SetText(u"abcdef");
        edit->SetSelection(1, 3);
        ASSERT_TRUE(edit->GetLineRect(0, line));
        host->Press(at(c.from), 15);
        if (c.copy)
            host->Key(0xFFE3);
        if (c.to != c.from) {
            host->Move(at(c.to), 15);
            EXPECT_EQ(edit->GetDragOperation(), c.copy ? 1 : 2);
            EXPECT_EQ(edit->GetDragCaretRect().left, line.left + 7 * c.to);
        }
        host->Release(at(c.to), 15);
        if (c.copy)
            host->Key(0xFFE3, false);
        EXPECT_EQ(edit->GetText(), GString(c.text));
        int32_t start = 0, end = 0;
        edit->GetSelection(start, end);
        EXPECT_EQ(start, c.selStart);
        EXPECT_EQ(end, c.selEnd);
        EXPECT_EQ(edit->GetDragOperation(), 0);
        EXPECT_EQ(host->Capture(), nullptr);
    }
    // Read-only: a press inside the selection only places the caret.
    edit->SetText(u"abcdef");
    edit->SetEditFlags(kGEditReadOnly, 0);
    edit->SetSelection(1, 3);
    host->Press(at(2), 15);
    host->Move(at(5), 15);
    host->Release(at(5), 15);
    EXPECT_EQ(edit->GetText(), GString(u"abcdef"));
    EXPECT_EQ(edit->GetDragOperation(), 0);
}

TEST_F(GEditCtrlTest, HostileClipboardTextIsCleaned)
{
    struct Case
    {
        const char* what;
        bool multiLine;
        std::u16string clip;
        const char16_t* text;
    } cases[] = {
        {"NUL and controls dropped", false, std::u16string(u"a\0b\x01\x1B" u"c", 6), u"abc"},
        {"line breaks dropped in one line", false, u"a\r\nb\rc\nd", u"abcd"},
        {"CR LF and CR as one break", true, u"a\r\nb\rc", u"a\nb\nc"},
        {"lone surrogates replaced", true, std::u16string(u"x") + char16_t(0xD800) + u"y" + char16_t(0xDC00), u"x\uFFFDy\uFFFD"},
    };
    for (const Case& c : cases) {
        GEditCtrl* edit = AddEdit(new GEditCtrl());
        edit->SetEditFlags(c.multiLine ? kGEditMultiLine : 0, 0);
        GMemoryClipboard::SetText(GString(c.clip.c_str(), static_cast<int32_t>(c.clip.size())));
        EXPECT_TRUE(edit->Paste()) << c.what;
        EXPECT_EQ(edit->GetText(), GString(c.text)) << c.what;
        Desktop()->RemoveChild(spy);
    }
    // An empty or failed read changes nothing.
    GEditCtrl* edit = AddEdit(new GEditCtrl());
    edit->SetText(u"keep");
    GMemoryClipboard::SetText(GString(u""));
    EXPECT_FALSE(edit->Paste());
    GMemoryClipboard::SetText(GString(u"more"));
    GMemoryClipboard::SetReadFailure(true);
    EXPECT_FALSE(edit->Paste());
    GMemoryClipboard::SetReadFailure(false);
    EXPECT_EQ(edit->GetText(), GString(u"keep"));
}

TEST_F(GEditCtrlTest, CaretBlinksOnATimerThatStopsWhileHidden)
{
    GEditCtrl* edit = AddEdit(new GEditCtrl());
    host->Frame();
    EXPECT_TRUE(edit->HasTimer(GFC_Control_Timer_Caret));
    EXPECT_TRUE(edit->IsCaretShown());
    host->Frame(0.5);
    EXPECT_FALSE(edit->IsCaretShown());
    host->Frame(0.5);
    EXPECT_TRUE(edit->IsCaretShown());
    edit->SetEditFlags(edit->GetEditFlags() | kGEditReadOnly, edit->GetEditFlags2());
    EXPECT_FALSE(edit->IsCaretShown()) << "a read-only text shows no caret, though it has the focus";
    edit->SetEditFlags(edit->GetEditFlags() & ~kGEditReadOnly, edit->GetEditFlags2());
    spy->Show(false); // hidden with its parent: the focus goes and the timer stops
    host->Frame(0.5);
    EXPECT_FALSE(edit->HasTimer(GFC_Control_Timer_Caret));
}

// An edit without a font property lays out with the kit's default font, made on first use and kept to the end:
// it is the kit's, so making, laying out, copying and releasing edits leaves the live count where it was.
// The check runs in a fresh process (the threadsafe style re-runs this test alone), so the layout here is
// the first use of the default font.
TEST_F(GEditCtrlTest, EditsAndTheirCopiesLeaveNoKitObjectBehind)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    auto leftOver = [] {
        const long live = GLiveObjectCount();
        GEditCtrl* edit = new GEditCtrl();
        edit->SetEditFlags(edit->GetEditFlags() | 0x1u, edit->GetEditFlags2());
        edit->SetText(u"copied text");
        GEditCtrl* copy = new GEditCtrl(*edit);
        copy->Release();
        edit->Release();
        const long extra = GLiveObjectCount() - live;
        fprintf(stderr, "%ld kit objects left over\n", extra);
        std::exit(extra == 0 ? 0 : 1);
    };
    EXPECT_EXIT(leftOver(), ::testing::ExitedWithCode(0), "0 kit objects left over");
}

} // namespace
} // namespace talveri::test
