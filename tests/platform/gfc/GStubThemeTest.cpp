// The stub theme with FreeType fonts as the client runs it: every control kind draws real glyphs in the
// client's 14-pixel font, captions of N half-width columns fit buttons of 7 N + 14 pixels, tables take the
// theme's cell height, combo and tab items draw in the font they are measured in, an edit given its text
// before it was placed shows it, and a border's title follows its font.

#include <gfc/GBorderCtrl.h>
#include <gfc/GButtonCtrl.h>
#include <gfc/GComboBoxCtrl.h>
#include <gfc/GDraw.h>
#include <gfc/GEditCtrl.h>
#include <gfc/GFont.h>
#include <gfc/GLabelCtrl.h>
#include <gfc/GTabCtrl.h>
#include <gfc/GTableCtrl.h>

#include "tests/platform/gfc/GfcFixture.h"

#include <algorithm>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

namespace talveri::test {
namespace {
// Own names, as the unity build puts test files together.
namespace stub_theme {

struct DrawnOp
{
    std::string kind;
    GRect rect;
};

// The recorded operations of the last frame: kind and rectangle (screen coordinates).
std::vector<DrawnOp> DrawnOps(const std::string& operations)
{
    std::vector<DrawnOp> out;
    std::istringstream lines(operations);
    for (std::string line; std::getline(lines, line);) {
        DrawnOp op;
        char kind[16] = {};
        if (sscanf(line.c_str(), "%15s (%d,%d,%d,%d)", kind, &op.rect.left, &op.rect.top, &op.rect.right,
                   &op.rect.bottom) == 5) {
            op.kind = kind;
            out.push_back(op);
        }
    }
    return out;
}

bool Inside(const GRect& inner, const GRect& outer)
{
    return inner.left >= outer.left && inner.right <= outer.right && inner.top >= outer.top &&
           inner.bottom <= outer.bottom;
}

int CountInside(const std::vector<DrawnOp>& ops, const char* kind, const GRect& area)
{
    int count = 0;
    for (const DrawnOp& op : ops)
        if (op.kind == kind && Inside(op.rect, area))
            ++count;
    return count;
}

// Half-width columns as the windows count them: ASCII 1, anything else 2.
int Columns(const std::u16string& text)
{
    int columns = 0;
    for (char16_t c : text)
        columns += c < 0x80 ? 1 : 2;
    return columns;
}

// The decided width of a text in a client font of N pixels: N a full-width character, N / 2 (rounded up) a
// half-width one.
int DecidedWidth(const std::u16string& text, int pixels)
{
    int width = 0;
    for (char16_t c : text)
        width += c < 0x80 ? (pixels + 1) / 2 : pixels;
    return width;
}

GRect ScreenRect(GCtrl* control)
{
    const GPoint origin = control->GetScreenOrigin();
    return GRectFromSize(origin.x, origin.y, control->GetWidth(), control->GetHeight());
}

class GStubThemeTest : public GfcFixture
{
protected:
    void SetUp() override
    {
        GSetFreeTypeFonts(true);
        GfcFixture::SetUp();
    }
    void TearDown() override
    {
        GfcFixture::TearDown();
        GSetFreeTypeFonts(false);
    }
    static GFont* ThemeFont(const char* name)
    {
        const uint16_t id = GPropertyId::FindByName((std::string("GFC_Control_Theme_KvUI_Theme_Font_") + name).c_str());
        GPropertyInterface* theme = GGetCurrentTheme();
        const GPropertyValue* value = theme && id ? theme->FindProperty(id) : nullptr;
        return value && value->object ? static_cast<GFont*>(value->object->CastToClass(GFont::StaticType()->classId))
                                      : nullptr;
    }
    template <class T>
    T* Add(T* control, const GRect& rect)
    {
        Desktop()->AddChild(control);
        control->SetPlacement(0x1100, rect);
        control->Release();
        return control;
    }
};

TEST_F(GStubThemeTest, EveryControlKindDrawsGlyphsInTheClientsFourteenPixelFont)
{
    GFont* font14 = ThemeFont("14pt");
    ASSERT_NE(font14, nullptr);
    EXPECT_NE(font14->GetFamilyName().ToUtf8().find("IPA"), std::string::npos);

    GLabelCtrl* label = Add(new GLabelCtrl(), GRectFromSize(10, 10, 150, 20));
    label->Init(u"ラベル Label", GFC_CF_LABEL_LEFT | GFC_CF_LABEL_TOP);
    GButtonCtrl* button = Add(new GButtonCtrl(), GRectFromSize(10, 40, 7 * 4 + 14, 17));
    button->Init(u"決定", nullptr, nullptr, nullptr, 0, 0);
    GEditCtrl* edit = Add(new GEditCtrl(), GRectFromSize(10, 70, 150, 20));
    edit->SetText(u"名前 Name");
    GTabCtrl* tab = Add(new GTabCtrl(), GRectFromSize(10, 100, 200, 24));
    tab->InsertItem(-1, u"装備", -1, 0);
    tab->InsertItem(-1, u"持ち物", -1, 0);
    GComboBoxCtrl* combo = Add(new GComboBoxCtrl(), GRectFromSize(10, 140, 120, 18));
    combo->Init(0);
    combo->InsertItem(-1, u"一番目", -1, 0);
    combo->InsertItem(-1, u"二番目", -1, 0);
    combo->SetSelection(0);
    GTableCtrl* table = Add(new GTableCtrl(), GRectFromSize(300, 10, 100, 100));

    EXPECT_EQ(label->GetFont(), font14);
    EXPECT_EQ(button->GetFont(), font14);
    EXPECT_EQ(edit->GetFont(), font14);
    EXPECT_EQ(tab->GetFont(), font14);
    EXPECT_EQ(GGetControlFont(combo, GFC_Control_Table_Font_Text_Default), font14);
    EXPECT_EQ(GGetControlFont(table, GFC_Control_Table_Font_Text_Default), font14);
    EXPECT_EQ(GGetControlFont(table, GFC_Control_Table_Font_Text_Select), font14);

    ASSERT_TRUE(combo->ShowPopup(true));
    host->Frame();
    const std::vector<DrawnOp> ops = DrawnOps(host->Operations());
    EXPECT_EQ(CountInside(ops, "text", GRect{0, 0, 799, 599}), 0) << "a box font drew:\n" << host->Operations();
    // Every visible character a glyph inside its control (spaces draw nothing).
    const struct
    {
        const char* what;
        GRect area;
        int glyphs;
    } cases[] = {{"label", ScreenRect(label), 8},
                 {"button", ScreenRect(button), 2},
                 {"edit", ScreenRect(edit), 6},
                 {"tab", ScreenRect(tab), 5},
                 {"combo's shown item", ScreenRect(combo), 3},
                 {"combo's list", ScreenRect(combo->GetPopup()), 6}};
    for (const auto& c : cases)
        EXPECT_EQ(CountInside(ops, "glyph", c.area), c.glyphs) << c.what << "\n" << host->Operations();
    EXPECT_FALSE(host->SaveScreenPng("GStubThemeTest-ControlKinds").empty());
}

TEST_F(GStubThemeTest, CaptionsOfNColumnsFitButtonsOfSevenNPlusFourteen)
{
    GFont* font14 = ThemeFont("14pt");
    ASSERT_NE(font14, nullptr);
    GLabelCtrl* title = Add(new GLabelCtrl(), GRectFromSize(10, 8, 400, 16));
    title->Init(u"ボタンの列: 幅 = 7 × 桁 + 14", GFC_CF_LABEL_LEFT | GFC_CF_LABEL_TOP);
    const std::u16string captions[] = {u"OK", u"決定", u"キャンセル", u"アイテム一覧", u"Lv.99 スキル", u"閉じる(X)"};
    std::vector<GButtonCtrl*> buttons;
    int x = 10;
    for (const std::u16string& caption : captions) {
        const int width = 7 * Columns(caption) + 14;
        GButtonCtrl* button = Add(new GButtonCtrl(), GRectFromSize(x, 30, width, 17));
        button->Init(caption.c_str(), nullptr, nullptr, nullptr, 0, 0);
        buttons.push_back(button);
        x += width + 4;
    }
    host->Frame();
    const std::vector<DrawnOp> ops = DrawnOps(host->Operations());
    for (size_t i = 0; i < buttons.size(); ++i) {
        SCOPED_TRACE(GString(captions[i].c_str()).ToUtf8());
        const std::u16string& caption = captions[i];
        EXPECT_EQ(buttons[i]->GetFont(), font14);
        EXPECT_EQ(font14->MeasureWidth(caption.data(), caption.size()), 7 * Columns(caption));
        // Every glyph inside the 7-pixel sides of its button.
        GRect inner = ScreenRect(buttons[i]);
        inner.left += 7;
        inner.right -= 7;
        int visible = 0;
        for (char16_t c : caption)
            visible += c != u' ';
        EXPECT_EQ(CountInside(ops, "glyph", inner), visible);
    }
    EXPECT_EQ(CountInside(ops, "text", GRect{0, 0, 799, 599}), 0);
    const std::string png = host->SaveScreenPng("GStubThemeTest-ButtonRow");
    EXPECT_FALSE(png.empty());
}

TEST_F(GStubThemeTest, TableRowsTakeTheThemesCellHeightAndItHoldsALine)
{
    struct TenRows : GTableAccess
    {
        intptr_t GetInfo(GTableCtrl* table, int query, intptr_t a, intptr_t b, void* out) override
        {
            switch (query) {
            case kGTableQueryColumns: return 1;
            case kGTableQueryRows: return 10;
            case kGTableQueryColumnWidth: return 80;
            default: return GTableAccess::GetInfo(table, query, a, b, out);
            }
        }
    };
    TenRows* access = new TenRows();
    GTableCtrl* table = Add(new GTableCtrl(), GRectFromSize(10, 10, 100, 300));
    ASSERT_TRUE(table->Init(access, 0, 0));
    access->Release();
    ASSERT_EQ(table->GetRowCount(), 10);
    GTableHeaderRecord row;
    row.themeSizeId = GFC_Control_Table_Size_CellHeight;
    for (int i = 0; i < 10; ++i)
        table->SetRowRecord(i, row);
    table->RelayoutCells();
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(table->GetRowHeight(i), 18) << i;
    EXPECT_EQ(table->GetContentSize().height, 180);
    // A line of the 14-pixel font inside the cell's margins.
    GRectMargin content, text;
    ASSERT_TRUE(table->GetPropertyMargin(GFC_Control_Table_Size_CellContentMargin, content));
    ASSERT_TRUE(table->GetPropertyMargin(GFC_Control_Table_Size_CellTextMargin, text));
    int32_t space = 0;
    EXPECT_TRUE(table->GetPropertyInt(GFC_Control_Table_Size_CellItemSpace, space));
    EXPECT_EQ(space, 2);
    EXPECT_LE(ThemeFont("14pt")->GetLineHeight() + content.top + content.bottom + text.top + text.bottom, 18);
}

TEST_F(GStubThemeTest, ComboAndTabItemsDrawInTheFontTheyAreMeasuredIn)
{
    // A fixed-metric font of 11 on each control: its boxes (11 x 13 for a full-width character) show which
    // font drew.
    GFont* small = new GFont(11);
    GComboBoxCtrl* combo = Add(new GComboBoxCtrl(), GRectFromSize(10, 10, 120, 18));
    combo->Init(0);
    combo->Properties().SetObject(GFC_Control_Table_Font_Text_Default, small);
    combo->InsertItem(-1, u"あいう", -1, 0);
    combo->InsertItem(-1, u"えお", -1, 0);
    GTabCtrl* tab = Add(new GTabCtrl(), GRectFromSize(10, 200, 300, 24));
    tab->Properties().SetObject(GFC_Control_Tab_Font_Text, small);
    tab->InsertItem(-1, u"装備品", -1, 0);
    small->Release();

    EXPECT_EQ(combo->GetPopupItemHeight(), 13 + 2);
    EXPECT_EQ(tab->GetItemRect(0), GRectFromSize(0, 0, 3 * 11 + 16, 13 + 6));
    ASSERT_TRUE(combo->ShowPopup(true));
    host->Frame();
    const std::vector<DrawnOp> ops = DrawnOps(host->Operations());
    const GRect list = ScreenRect(combo->GetPopup());
    const GRect tabArea = ScreenRect(tab);
    std::vector<GRect> listBoxes, tabBoxes;
    for (const DrawnOp& op : ops)
        if (op.kind == "text" && Inside(op.rect, list))
            listBoxes.push_back(op.rect);
        else if (op.kind == "text" && Inside(op.rect, tabArea))
            tabBoxes.push_back(op.rect);
    ASSERT_EQ(listBoxes.size(), 5u) << host->Operations();
    for (const GRect& box : listBoxes) {
        EXPECT_EQ(box.Width(), 11);
        EXPECT_EQ(box.Height(), 13);
    }
    // The second row's characters one row height below the first's.
    EXPECT_EQ(listBoxes[3].top - listBoxes[0].top, 15);
    ASSERT_EQ(tabBoxes.size(), 3u) << host->Operations();
    EXPECT_EQ(tabBoxes[0], GRectFromSize(tabArea.left + 8, tabArea.top + 3, 11, 13));
}

TEST_F(GStubThemeTest, ComboShowsItsItemInsideItsFrame)
{
    // The frame is the combo box's outline: the shown item keeps a pixel clear of it on every side.
    GComboBoxCtrl* combo = Add(new GComboBoxCtrl(), GRectFromSize(10, 10, 120, 20));
    combo->Init(0);
    combo->InsertItem(-1, u"東京", -1, 0);
    combo->SetSelection(0);
    host->Frame();
    GRect inner = ScreenRect(combo);
    inner.left += 2;
    inner.top += 2;
    inner.right -= 2;
    inner.bottom -= 2;
    EXPECT_EQ(CountInside(DrawnOps(host->Operations()), "glyph", inner), 2) << host->Operations();
}

TEST_F(GStubThemeTest, EditKeepsItsTextInViewWhenPlacedLateOrGivenAnotherFont)
{
    // Text set while the edit is 0 x 0: the caret's scroll was found for no view at all.
    GEditCtrl* late = new GEditCtrl();
    late->SetText(u"ユーザー名");
    GEditCtrl* wide = new GEditCtrl();
    wide->SetText(u"アイテム一覧表示"); // 8 full-width: 112 pixels at 14, 80 at 10
    Add(late, GRectFromSize(20, 20, 200, 20));
    Add(wide, GRectFromSize(20, 60, 100, 20));
    host->Frame();
    EXPECT_EQ(late->GetScrollPosition(), (GPoint{0, 0}));
    std::vector<DrawnOp> ops = DrawnOps(host->Operations());
    EXPECT_EQ(CountInside(ops, "glyph", ScreenRect(late)), 5) << host->Operations();
    // Too wide at 14 pixels: the end is in view.
    EXPECT_EQ(wide->GetScrollPosition(), (GPoint{112 - 100, 0}));

    GFont* font10 = ThemeFont("10pt");
    ASSERT_NE(font10, nullptr);
    wide->Properties().SetObject(GFC_Control_Edit_Font_Text, font10);
    host->Frame();
    EXPECT_EQ(wide->GetScrollPosition(), (GPoint{0, 0}));
    ops = DrawnOps(host->Operations());
    // "ア" reaches a pixel left of its pen at 10 pixels.
    GRect area = ScreenRect(wide);
    area.left -= 1;
    EXPECT_EQ(CountInside(ops, "glyph", area), 8) << host->Operations();

    // Four lines of 14 in a view of 30 scrolled to the last; made taller (same width), all four show.
    GEditCtrl* lines = new GEditCtrl();
    lines->SetEditFlags(kGEditMultiLine, 0);
    Add(lines, GRectFromSize(300, 20, 200, 30));
    lines->SetText(u"一\n二\n三\n四");
    EXPECT_EQ(lines->GetScrollPosition(), (GPoint{0, 4 * 14 - 30}));
    lines->SetPlacement(0x1100, GRectFromSize(300, 20, 200, 100));
    host->Frame();
    EXPECT_EQ(lines->GetScrollPosition(), (GPoint{0, 0}));
    ops = DrawnOps(host->Operations());
    EXPECT_EQ(CountInside(ops, "glyph", ScreenRect(lines)), 4) << host->Operations();
}

TEST_F(GStubThemeTest, BorderTitleIsMeasuredAgainWhenItsFontOrTextChanges)
{
    const std::u16string caption = u"アイテム一覧 (test)";
    GBorderCtrl* border = Add(new GBorderCtrl(), GRectFromSize(10, 10, 400, 100));
    border->Init(caption.c_str(), 0);
    host->Frame();
    GLabelCtrl* title = border->GetTitleLabel();
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->GetRect(), GRectFromSize(8, 0, DecidedWidth(caption, 14), 14));

    GFont* font20 = ThemeFont("20pt");
    ASSERT_NE(font20, nullptr);
    title->Properties().SetObject(GFC_Control_Label_Font_Text_Default, font20);
    host->Frame();
    EXPECT_EQ(title->GetRect(), GRectFromSize(8, 0, DecidedWidth(caption, 20), 20));
    EXPECT_EQ(border->GetFrameRect().top, 20 / 2);
    // Every character of the caption drawn (the space draws nothing).
    const std::vector<DrawnOp> ops = DrawnOps(host->Operations());
    EXPECT_EQ(CountInside(ops, "glyph", ScreenRect(title)), 12) << host->Operations();

    title->SetText(u"装備");
    host->Frame();
    EXPECT_EQ(title->GetRect(), GRectFromSize(8, 0, 2 * 20, 20));

    // The font of the label kind in the theme, once the title's own is let go.
    GFont* font16 = ThemeFont("16pt");
    ASSERT_NE(font16, nullptr);
    GGetCurrentTheme()->GetStyle(GFC_Control_DefaultLabel_Style)->Properties().SetObject(
        GFC_Control_Label_Font_Text_Default, font16);
    title->Properties().Remove(GFC_Control_Label_Font_Text_Default);
    host->Frame();
    EXPECT_EQ(title->GetRect(), GRectFromSize(8, 0, 2 * 16, 16));
}

// A label of every client font in a row two lower than its rows, as high and two higher: a row lower than the rows
// the font draws in (its line of N, and a shadow's row under it) shows the text in the same face at the em of the
// row, so every glyph lies in the label; the font property still answers the font set.
TEST_F(GStubThemeTest, ALabelOrEditLowerThanItsFontsLineShowsTheFaceAtTheEmOfItsRow)
{
    const struct
    {
        const char* name;
        int em;
        int shadowRows; // the rows a shadow adds under the line
    } fonts[] = {{"10pt", 10, 0}, {"12pt", 12, 0}, {"13pt_AAOFF", 13, 0}, {"14pt", 14, 0},
                 {"16pt", 16, 0}, {"16ptShadow", 16, 1}, {"20pt", 20, 0}};
    // Rows under the smallest client em (10) are left out: decision 52 holds the glyphs in the line at the client
    // ems, and at 8 字 reaches a row under it.
    const std::u16string text = u"漢字gy"; // two full-width characters and two half-width ones
    for (const auto& f : fonts) {
        GFont* font = ThemeFont(f.name);
        ASSERT_NE(font, nullptr) << f.name;
        const int drawn = f.em + f.shadowRows;
        for (int rows : {drawn - 2, drawn, drawn + 2}) {
            if (rows < 10)
                continue;
            SCOPED_TRACE(testing::Message() << f.name << " in " << rows << " rows");
            // IPA Gothic's line is N rows at an em of N: the em that fits is the row less the shadow's rows.
            const int em = std::min(f.em, rows - f.shadowRows);
            GLabelCtrl* label = Add(new GLabelCtrl(), GRectFromSize(20, 40, 200, rows));
            label->Init(text.c_str(), GFC_CF_LABEL_LEFT);
            label->Properties().SetObject(GFC_Control_Label_Font_Text_Default, font);
            host->Frame();
            EXPECT_EQ(label->GetFont(), font);
            const GSize extent = label->GetTextLayout().Measure();
            EXPECT_EQ(extent.width, 2 * em + 2 * ((em + 1) / 2));
            EXPECT_EQ(extent.height, em);
            // Each character drawn once, twice with a shadow, and every glyph in the label's rows.
            const std::vector<DrawnOp> ops = DrawnOps(host->Operations());
            const int glyphs = static_cast<int>(
                std::count_if(ops.begin(), ops.end(), [](const DrawnOp& op) { return op.kind == "glyph"; }));
            EXPECT_EQ(glyphs, 4 * (f.shadowRows ? 2 : 1)) << host->Operations();
            EXPECT_EQ(CountInside(ops, "glyph", ScreenRect(label)), glyphs) << host->Operations();
            // The label sized to its text takes the font's own line.
            EXPECT_EQ(label->GetTextExtent().height, f.em);
            Desktop()->RemoveChild(label);
        }
    }
    // A line wider than its label takes the largest em at which it fits, not under 10; wider still, it is clipped.
    const struct
    {
        const char16_t* text;
        int width, em;
    } narrow[] = {{u"+2", 13, 12},           // 7 + 7 at 14 and 13, 6 + 6 at 12
                  {u"成功率", 40, 13},       // 3 x 14 = 42, 3 x 13 = 39
                  {u"残りわずか", 50, 10},   // 5 x 10 = 50
                  {u"アイテム一覧", 30, 10}}; // 60 at 10: clipped
    for (const auto& n : narrow) {
        SCOPED_TRACE(GString(n.text).ToUtf8());
        GLabelCtrl* label = Add(new GLabelCtrl(), GRectFromSize(20, 40, n.width, 16));
        label->Init(n.text, GFC_CF_LABEL_LEFT);
        label->Properties().SetObject(GFC_Control_Label_Font_Text_Default, ThemeFont("14pt"));
        host->Frame();
        EXPECT_EQ(label->GetTextLayout().GetLines()[0].height, n.em);
        EXPECT_EQ(label->GetTextExtent().height, 14);
        Desktop()->RemoveChild(label);
    }

    // A line wider than a label that holds two lines of its font (28 rows of the 14-pixel font) is broken at the
    // label's width, at the largest em at which the lines fit its rows, not under 10 (full-width advance em).
    const struct
    {
        const char16_t* text;
        int width, height, em, lines;
        size_t firstLine; // units on the first line
    } broken[] = {
        {u"みだしは１６もじまでおっけーです", 96, 30, 12, 2, 8}, // 6 a line at 14, 7 at 13: 3 lines; 8 at 12
        {u"成功率", 40, 28, 14, 2, 2},                          // 42 > 40; 2 + 1 at 14 in 28 rows
        {u"アイテム一覧", 30, 28, 10, 2, 3},                     // 2 a line down to 11 (3 lines); 3 at 10
        {u"アイテム一覧アイテム一覧", 30, 28, 10, 4, 3},         // 4 lines even at 10: drawn at 10, clipped
        {u"成功率", 40, 27, 13, 1, 3}};                         // 27 rows hold one line: the one-line rule
    for (const auto& b : broken) {
        SCOPED_TRACE(testing::Message() << GString(b.text).ToUtf8() << " in " << b.width << " x " << b.height);
        GLabelCtrl* label = Add(new GLabelCtrl(), GRectFromSize(20, 40, b.width, b.height));
        label->Init(b.text, GFC_CF_LABEL_LEFT);
        label->Properties().SetObject(GFC_Control_Label_Font_Text_Default, ThemeFont("14pt"));
        host->Frame();
        const auto lines = label->GetTextLayout().GetLines();
        ASSERT_EQ(static_cast<int>(lines.size()), b.lines);
        EXPECT_EQ(lines[0].height, b.em);
        EXPECT_EQ(lines[0].length, b.firstLine);
        EXPECT_EQ(label->GetTextExtent().height, 14);
        Desktop()->RemoveChild(label);
    }

    // An edit's view of 12 rows lays out, measures and draws the 14-pixel font at an em of 12.
    GFont* font14 = ThemeFont("14pt");
    GEditCtrl* edit = Add(new GEditCtrl(), GRectFromSize(20, 40, 200, 12));
    edit->Properties().SetObject(GFC_Control_Edit_Font_Text, font14);
    edit->SetText(text.c_str());
    host->Frame();
    EXPECT_EQ(edit->GetFont(), font14);
    EXPECT_EQ(edit->GetLineHeight(), 12);
    EXPECT_EQ(edit->GetTextLayout().Measure().width, 2 * 12 + 2 * 6);
    const std::vector<DrawnOp> ops = DrawnOps(host->Operations());
    EXPECT_EQ(CountInside(ops, "glyph", ScreenRect(edit)), 4) << host->Operations();
}

} // namespace stub_theme
} // namespace
} // namespace talveri::test
