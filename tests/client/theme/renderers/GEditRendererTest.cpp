// The edit renderers through a compiled theme: the field's skin by state without fallback, the text in the
// colours of its state and selection, the selection's runs, the caret's lookup order and the drag caret.

#include "tests/client/theme/renderers/ControlRendererFixture.h"

#include "client/theme/renderers/GEditCaretRenderer_Bitmap.h"
#include "client/theme/renderers/GEditCtrlRenderer_Bitmap.h"
#include "client/theme/renderers/GEditDragCaretRenderer_Bitmap.h"
#include "client/theme/renderers/GEditSelectRenderer_Bitmap.h"
#include "client/theme/renderers/GEditTextRenderer_Bitmap.h"

#include <gfc/GBorderCtrl.h>
#include <gfc/GEditCtrl.h>
#include <gfc/GFont.h>
#include <gfc/GMenuCtrl.h>
#include <gfc/GTextLayout.h>

#include <set>

namespace talveri::test {
namespace {

// Paints the parts of an edit control and compares the recorded drawing operations with the
// colours and skins of a theme compiled for the test. A painting test builds theme text with
// EditStyle, loads it, adds a field with AddEdit, brings it to a state, paints and takes the field
// away again. The field is painted through its own renderer; text, selection and carets through a
// renderer called directly on a context of the test. Theme entries get colours of their own, so
// the colour drawn tells which entry was read.
constexpr GColor kEditInnerDefault = 0xFF101010, kEditInnerInactive = 0xFF202020, kEditInnerDisable = 0xFF303030;

class EditRendererTest : public ControlRendererFixture
{
protected:
    // The three inner colours repeat the constants above as theme text, so the two must change
    // together. body goes into the same style block after them, where a test adds its text, caret
    // or selection properties.
    static std::string EditStyle(const std::string& body = "")
    {
        return Style("GFC_Control_DefaultEdit_Style", "GFC_CtrlTheme_Bitmap_Control_Edit_Renderer_Control",
                     "GFC_Control_Edit_Color_Inner_Default = GColor(0xFF101010);"
                     " GFC_Control_Edit_Color_Inner_Inactive = GColor(0xFF202020);"
                     " GFC_Control_Edit_Color_Inner_Disable = GColor(0xFF303030);"
                     " GFC_Control_Edit_Combine_Inner_Default = GColorCombine(Source, Source);"
                     " GFC_Control_Edit_Combine_Inner_Inactive = GColorCombine(Source, Source);"
                     " GFC_Control_Edit_Combine_Inner_Disable = GColorCombine(Source, Source); " +
                         body);
    }
    // Edges are inclusive: 10 to 109 by 10 to 29 gives a field of 100 x 20, whose own coordinates
    // run from (0, 0) to (99, 19).
    GEditCtrl* AddEdit(const char16_t* text = u"")
    {
        auto* edit = Add(new GEditCtrl(GFC_CF_FOCUSABLE));
        edit->SetPlacement(0, GRect{10, 10, 109, 29});
        edit->SetText(text);
        return edit;
    }
    enum State
    {
        kActive,
        kInactive,
        kDisabled
    };
    // kInactive needs no step, because a field just added has neither the focus nor the disabled
    // flag. The flag is added to the first word, so the flags already there stay.
    static void Put(GEditCtrl* edit, State state)
    {
        if (state == kActive)
            edit->SetFocus();
        if (state == kDisabled)
            edit->SetCtrlFlags(edit->GetFlagWord1() | static_cast<uint32_t>(GFC_CF_DISABLED), edit->GetFlagWord2());
    }
};

TEST_F(EditRendererTest, FieldTakesTheSkinOfItsStateOrItsInnerColour)
{
    struct Case
    {
        const char* what;
        bool defaultSkin;
        State state;
        uint32_t editFlags;
        std::vector<Drawn> drawn;
        // Solid area expected of the field. Just the skinned case has one, 100 x 20 = 2000 pixels;
        // a field filled with its inner colour reports 0.
        int region;
    };
    const GRect R{0, 0, 99, 19};
    // The fifth case holds the rule on fallback: with just the Default skin defined, an unfocused
    // field takes kEditInnerInactive and not the skin. The last one shows that
    // GFC_CF_EDIT_NOINNERFILL stops the skin too, not just the colour.
    const Case cases[] = {
        {"no skin, focused", false, kActive, 0, {Filled(kEditInnerDefault, R)}, 0},
        {"no skin, not focused", false, kInactive, 0, {Filled(kEditInnerInactive, R)}, 0},
        {"no skin, disabled", false, kDisabled, 0, {Filled(kEditInnerDisable, R)}, 0},
        {"Default skin, focused", true, kActive, 0, {Skinned(0xFF00A000, R)}, 100 * 20},
        {"Default skin only: an inactive field is filled", true, kInactive, 0, {Filled(kEditInnerInactive, R)}, 0},
        {"no inner fill", true, kActive, GFC_CF_EDIT_NOINNERFILL, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Load((c.defaultSkin ? Skin("GFC_CtrlTheme_Bitmap_Control_Edit_Skin_Inner_Default", 0xFF00A000) : "") +
             EditStyle());
        GEditCtrl* edit = AddEdit();
        edit->SetEditFlags(c.editFlags, 0);
        Put(edit, c.state);
        EXPECT_EQ(Paint(edit), c.drawn);
        EXPECT_EQ(SolidArea(edit), c.region);
        Remove(edit);
    }
}

// In overwrite mode the state's skin is looked up first as Overwrite, then as Insert, and at last
// Insert_Default is taken. A disabled field with Insert_Default and Insert_Disable defined thus
// ends at Insert_Disable, 0xFF0000A2. When no skin is found, the caret is filled with the colour
// entry instead.
TEST_F(EditRendererTest, CaretLooksUpOverwriteThenInsertThenInsertDefault)
{
    struct Case
    {
        const char* what;
        std::vector<const char*> skins; // caret skin suffixes defined
        State state;
        uint32_t editFlags;
        GColor drawn; // a skin's colour, or the fill colour of the entry read
        bool skin;
    };
    // GFC_CF_EDIT_OVERWRITE_DISABLE wins over GFC_CF_EDIT_OVERWRITE: with both set, the fourth
    // case gets the Insert_Default skin although Overwrite_Default is defined.
    const Case cases[] = {
        {"disabled overwrite with Insert_Default only",
         {"Insert_Default"},
         kDisabled,
         GFC_CF_EDIT_OVERWRITE,
         0xFF0000A1,
         true},
        {"disabled overwrite finds its own entry",
         {"Insert_Default", "Insert_Disable", "Overwrite_Disable"},
         kDisabled,
         GFC_CF_EDIT_OVERWRITE,
         0xFF0000A3,
         true},
        {"disabled overwrite falls to the state's insert entry",
         {"Insert_Default", "Insert_Disable"},
         kDisabled,
         GFC_CF_EDIT_OVERWRITE,
         0xFF0000A2,
         true},
        {"overwrite switched off",
         {"Insert_Default", "Overwrite_Default"},
         kActive,
         GFC_CF_EDIT_OVERWRITE | GFC_CF_EDIT_OVERWRITE_DISABLE,
         0xFF0000A1,
         true},
        {"focused overwrite",
         {"Insert_Default", "Overwrite_Default"},
         kActive,
         GFC_CF_EDIT_OVERWRITE,
         0xFF0000A4,
         true},
        {"no skin, not focused: the Insert_Inactive colour", {}, kInactive, 0, 0xFF00C002, false},
        {"no skin, focused overwrite: the Overwrite_Default colour",
         {},
         kActive,
         GFC_CF_EDIT_OVERWRITE,
         0xFF00C006,
         false},
    };
    // One colour for each skin name, so the colour drawn tells where the lookup stopped. A name
    // used in a case must be listed here, since at() throws on an unknown one.
    const std::map<std::string, GColor> colours = {{"Insert_Default", 0xFF0000A1},
                                                   {"Insert_Disable", 0xFF0000A2},
                                                   {"Overwrite_Disable", 0xFF0000A3},
                                                   {"Overwrite_Default", 0xFF0000A4}};
    // The position in this list becomes the last byte of the entry's colour, so the order is tied
    // to the cases: Insert_Inactive at 2 is 0xFF00C002 and Overwrite_Default at 6 is 0xFF00C006.
    const char* states[12] = {"Insert_Default",           "Insert_Select",     "Insert_Inactive",
                              "Insert_InactiveSelect",    "Insert_Disable",    "Insert_DisableSelect",
                              "Overwrite_Default",        "Overwrite_Select",  "Overwrite_Inactive",
                              "Overwrite_InactiveSelect", "Overwrite_Disable", "Overwrite_DisableSelect"};
    std::string caretColours;
    for (int i = 0; i < 12; ++i) {
        char value[16];
        std::snprintf(value, sizeof value, "0xFF00C0%02X", i);
        caretColours += std::string(" GFC_Control_Edit_Color_Caret_") + states[i] + " = GColor(" + value + ");";
    }
    const GRect caret{5, 2, 6, 17};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string skins;
        for (const char* name : c.skins)
            skins += Skin(std::string("GFC_CtrlTheme_Bitmap_Control_Edit_Skin_Caret_") + name, colours.at(name));
        // All twelve caret colours are defined in each case, so the cases that expect a skin also
        // show that a skin goes before the colour.
        Load(skins + EditStyle(caretColours));
        GEditCtrl* edit = AddEdit();
        edit->SetEditFlags(c.editFlags, 0);
        Put(edit, c.state);
        GDrawContext context;
        context.Begin(kTarget);
        EXPECT_TRUE(GEditCaretRenderer_Bitmap().PaintCaret(context, edit, caret, 0));
        EXPECT_EQ(Read(context), (std::vector<Drawn>{c.skin ? Skinned(c.drawn, caret) : Filled(c.drawn, caret)}));
        Remove(edit);
    }
}

TEST_F(EditRendererTest, DragCaretShowsTheDragOperation)
{
    Load(EditStyle("GFC_Control_Edit_Color_Caret_DragMove = GColor(0xFF00D002);"));
    GEditCtrl* edit = AddEdit(u"abcdefgh");
    const GRect caret{20, 2, 21, 17};
    // A new context for each call keeps earlier operations out of a later result. PaintCaret must
    // return true even when it draws nothing.
    auto paint = [&] {
        GDrawContext context;
        context.Begin(kTarget);
        EXPECT_TRUE(GEditDragCaretRenderer_Bitmap().PaintCaret(context, edit, caret, 1));
        return Read(context);
    };
    // No drag in progress: nothing.
    ASSERT_EQ(edit->GetDragOperation(), 0);
    EXPECT_TRUE(paint().empty());
    // Dragging the selection moves it: the DragMove colour outlines the caret.
    edit->SetFocus();
    // The press has to land on selected text for the move to drag the selection. With everything
    // selected, a point two pixels into the line will do.
    edit->SelectAll();
    const GRect line = edit->GetCaretRect();
    host->Press(10 + 2, 10 + line.top + 2);
    host->Move(10 + 40, 10 + line.top + 2);
    ASSERT_EQ(edit->GetDragOperation(), 2);
    EXPECT_EQ(paint(), (std::vector<Drawn>{Drawn{GDrawOpType::Outline, 0xFF00D002, caret, kTarget}}));
    host->Release(10 + 40, 10 + line.top + 2);
    Remove(edit);
}

TEST_F(EditRendererTest, TextTakesTheColourOfItsStateAndSelection)
{
    // Laid out as 4 x state + 2 x selected + overwrite, with the states Default, Inactive and
    // Disable as 0, 1 and 2. InactiveSelect is thus 4 + 2 = 6 and gets 0xFFE00006.
    const char* names[12] = {"Default",  "Overwrite",         "Select",         "SelectOverwrite",
                             "Inactive", "InactiveOverwrite", "InactiveSelect", "InactiveSelectOverwrite",
                             "Disable",  "DisableOverwrite",  "DisableSelect",  "DisableSelectOverwrite"};
    std::string body;
    for (int i = 0; i < 12; ++i) {
        char value[16];
        std::snprintf(value, sizeof value, "0xFF%06X", 0xE00000 + i);
        body += std::string(" GFC_Control_Edit_Color_Text_") + names[i] + " = GColor(" + value + ");";
    }
    Load(EditStyle(body));
    GEditCtrl* edit = AddEdit(u"abc");
    struct Case
    {
        uint32_t flags;
        GColor color; // entry 4e + 2 sel: the Overwrite entries are never read
    };
    // The state comes from the flags of the call and not from the field, which stays unfocused and
    // enabled throughout. No flag at all means inactive: entry 4.
    const Case cases[] = {
        {kGEditTextActive, 0xFFE00000},   {0, 0xFFE00004},
        {kGEditTextDisabled, 0xFFE00008}, {kGEditTextActive | kGEditTextSelected, 0xFFE00002},
        {kGEditTextSelected, 0xFFE00006}, {kGEditTextDisabled | kGEditTextSelected, 0xFFE0000A},
    };
    const GTextLayout& own = edit->GetTextLayout();
    // Copies of the values, because own refers to the field's live layout and would show a change
    // on both sides of a comparison.
    const uint32_t ownFlags = own.GetFlags(), ownMask = own.GetAttributeMask(), ownOptions = own.GetOptions();
    for (const Case& c : cases) {
        GDrawContext context;
        context.Begin(kTarget);
        const GRect clip{0, 0, 99, 19};
        EXPECT_TRUE(GEditTextRenderer_Bitmap().PaintText(context, edit, 0, 0, c.flags, &clip));
        // Text may come as several operations, so just the set of colours is compared. Drawing
        // nothing fails as well, since the set would lack the expected colour.
        std::set<GColor> colours;
        for (const Drawn& d : Read(context))
            colours.insert(d.color);
        EXPECT_EQ(colours, (std::set<GColor>{c.color})) << c.flags;
    }
    // The selection's and the override's drawing options were the call's alone.
    GDrawContext context;
    context.Begin(kTarget);
    EXPECT_TRUE(GEditTextRenderer_Bitmap().PaintText(context, edit, 0, 0, kGEditTextOverride, nullptr));
    EXPECT_FALSE(context.Operations().empty());
    EXPECT_EQ(edit->GetTextLayout().GetFlags(), ownFlags);
    EXPECT_EQ(edit->GetTextLayout().GetAttributeMask(), ownMask);
    EXPECT_EQ(edit->GetTextLayout().GetOptions(), ownOptions);
    // A clip of no width that is still ordered draws nothing.
    GDrawContext empty;
    empty.Begin(kTarget);
    // With inclusive edges the width is 9 - 10 + 1 = 0. Having nothing to draw still counts as
    // success, so PaintText returns true.
    const GRect none{10, 0, 9, 19};
    EXPECT_TRUE(GEditTextRenderer_Bitmap().PaintText(empty, edit, 0, 0, kGEditTextActive, &none));
    EXPECT_TRUE(empty.Operations().empty());
    Remove(edit);
}

TEST_F(EditRendererTest, SelectionFillsTheSelectedPartOfEachRun)
{
    // The field is never given the focus, so the Inactive entry is the one read.
    Load(EditStyle("GFC_Control_Edit_Color_Select_Inactive = GColor(0xFF4080C0);"));
    GEditCtrl* edit = AddEdit(u"abcdef");
    const GTextLayout& layout = edit->GetTextLayout();
    ASSERT_EQ(layout.GetLines().size(), 1u);
    const GTextLayout::Line& line = layout.GetLines()[0];
    ASSERT_EQ(line.elements.size(), 1u);
    const GRect view = edit->GetViewRect();
    const GFont* font = edit->GetFont();
    // Characters 1 to 3 ("bcd"): from the width of "a" to the width of "abcd" less one, the element's height.
    const int top = view.top + line.y + line.elements[0].y;
    const int left = view.left + line.x + font->MeasureWidth(u"a", 1);
    const int right = view.left + line.x + font->MeasureWidth(u"abcd", 4) - 1;
    GDrawContext context;
    context.Begin(kTarget);
    // The range is half open: 1 to 4 selects characters 1, 2 and 3.
    EXPECT_TRUE(GEditSelectRenderer_Bitmap().PaintSelection(context, edit, 1, 4, view));
    EXPECT_EQ(Read(context),
              (std::vector<Drawn>{Filled(0xFF4080C0, GRect{left, top, right, top + line.elements[0].height - 1})}));
    // Nothing below the visible rectangle is walked.
    GDrawContext above;
    above.Begin(kTarget);
    EXPECT_TRUE(GEditSelectRenderer_Bitmap().PaintSelection(above, edit, 1, 4, GRect{0, 0, 99, top - 1}));
    EXPECT_TRUE(above.Operations().empty());
    // Starts at a value other than zero, so the check proves that GetSize writes 0 x 0 and doesn't
    // just leave the argument alone.
    GSize size{7, 7};
    EXPECT_TRUE(GEditSelectRenderer_Bitmap().GetSize(size, 1, edit));
    EXPECT_EQ(size, (GSize{0, 0}));
    GRegionSet regions;
    EXPECT_FALSE(GEditSelectRenderer_Bitmap().GetRegion(regions, 1, edit));
    Remove(edit);
}

// EditStyle names just the control renderer, so the other parts and the children are there because
// installation put them into the style while the theme loaded.
TEST_F(EditRendererTest, InstallPutsThePartsAndChildrenIntoTheDefaultStyle)
{
    Load(EditStyle());
    GPropertyInterface* style = theme->GetStyle(GFC_Control_DefaultEdit_Style);
    ASSERT_NE(style, nullptr);
    struct Case
    {
        uint16_t id;
        int32_t classId;
    };
    const Case cases[] = {
        {GFC_CtrlTheme_Bitmap_Control_Edit_Renderer_Control, GEditCtrlRenderer_Bitmap::ClassId()},
        {GFC_CtrlTheme_Bitmap_Control_Edit_Renderer_Text, GEditTextRenderer_Bitmap::ClassId()},
        {GFC_CtrlTheme_Bitmap_Control_Edit_Renderer_Select, GEditSelectRenderer_Bitmap::ClassId()},
        {GFC_CtrlTheme_Bitmap_Control_Edit_Renderer_Caret, GEditCaretRenderer_Bitmap::ClassId()},
        {GFC_CtrlTheme_Bitmap_Control_Edit_Renderer_DragCaret, GEditDragCaretRenderer_Bitmap::ClassId()},
        {GFC_CtrlTheme_Bitmap_Control_Edit_Child_Border, GBorderCtrl::StaticType()->classId},
        {GFC_CtrlTheme_Bitmap_Control_Edit_Child_PopupMenu, GMenuCtrl::StaticType()->classId},
        {GFC_CtrlTheme_Bitmap_Control_Edit_Child_ScrollFrame, GClassId::Get("GScrollFrameCtrl")},
        {GFC_CtrlTheme_Bitmap_Control_Edit_Child_DefaultHistory, GEditActionHistory::StaticType()->classId},
        {GFC_Control_Edit_Bindings, GClassId::Get("GInputBinding")},
    };
    for (const Case& c : cases) {
        const GPropertyValue* value = style->FindProperty(c.id);
        ASSERT_TRUE(value && value->object) << GPropertyId::GetName(c.id);
        EXPECT_TRUE(value->object->IsKindOf(c.classId)) << GPropertyId::GetName(c.id);
    }
    // Both properties hold the same menu object, not two equal ones; a change made to it through
    // one is seen through the other.
    EXPECT_EQ(style->FindProperty(GFC_CtrlTheme_Bitmap_Control_Edit_Child_PopupMenu)->object,
              style->FindProperty(GFC_CtrlTheme_Bitmap_Control_Edit_Child_DropMenu)->object);
    auto* border = static_cast<GCtrl*>(style->FindProperty(GFC_CtrlTheme_Bitmap_Control_Edit_Child_Border)
                                           ->object->CastToClass(GCtrl::StaticType()->classId));
    EXPECT_EQ(border->GetFlagWord1() & 0x4000018u, 0x4000018u);
    GRef<GPropertyInterface> empty;
    empty.Adopt(new GPropertyInterface());
    // A property set without the edit style gives Install nowhere to put its parts, and it reports
    // false.
    EXPECT_FALSE(GEditCtrlRenderer_Bitmap().Install(empty.Get(), 0));
}

} // namespace
} // namespace talveri::test
