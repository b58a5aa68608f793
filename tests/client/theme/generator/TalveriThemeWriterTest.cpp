// The client's own theme: written by its generator, loaded by the real loader with no error or warning in its
// parse log, holding the client's fonts and styles and a skin for each state; the copy the build installed loads
// the same way; a sheet of its skins is kept for looking at.

#include "client/theme/generator/TalveriThemeWriter.h"
#include "client/theme/language/GBitmapCtrlThemeLoader.h"
#include "client/theme/renderers/GBitmapCtrlThemeModule.h"
#include "client/theme/renderers/GBorderCtrlRenderer_Bitmap.h"
#include "client/theme/renderers/GTableCtrlRenderer_Bitmap.h"
#include "client/theme/renderers/RendererIds.h"
#include "client/theme/skins/GCtrlBitmapSkin.h"

#include <gfc/GBorderCtrl.h>
#include <gfc/GCtrlTextRenderer.h>
#include <gfc/GDraw.h>
#include <gfc/GFont.h>
#include <gfc/GImageCtrl.h>
#include <gfc/GLabelCtrl.h>
#include <gfc/GParseLog.h>
#include <gfc/GSplitPanelCtrl.h>
#include <gfc/GSysFile.h>
#include <gfc/GTabCtrl.h>
#include <gfc/GTreeCtrl.h>
#include <gfc/GWindowCtrl.h>

#include "platform/testing/gfc.h"
#include "platform/testing/png.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

namespace talveri::test {
namespace {

bool Registered(const std::string& name)
{
    return GPropertyId::FindByName(name.c_str()) != 0;
}

class TalveriThemeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        GBitmapCtrlThemeModule::UseBitmapTheme();
        m_bFreeType = GGetFreeTypeFonts();
        GSetFreeTypeFonts(true);
        host = std::make_unique<plat::testing::GfcTestHost>(320, 240);
    }
    void TearDown() override
    {
        GSetCurrentTheme(nullptr);
        theme.Reset();
        GSysSetMemoryFolder(nullptr);
        host.reset();
        GSetFreeTypeFonts(m_bFreeType);
    }
    // Loads the main file from the files with the messages kept in the theme; the parse log's errors and
    // warnings (one per line) go to errors.
    void Load(std::map<std::string, std::string>& files, std::string& errors)
    {
        GSysSetMemoryFolder(&files);
        GRef<GBitmapCtrlThemeLoader> loader;
        loader.Adopt(new GBitmapCtrlThemeLoader());
        GRef<GCtrlThemeLoadInfo> info;
        info.Adopt(loader->CreateLoadInfo(GString::FromUtf8(TalveriThemeWriter::kMainFile)));
        static_cast<GBitmapCtrlThemeLoadInfo*>(info.Get())->settings.loadFlags = GFC_BITMAPTHEME_LOAD_MESSAGESINTHEME;
        theme.Adopt(static_cast<GBitmapCtrlTheme*>(loader->LoadWithInfo(info.Get())));
        std::istringstream lines(theme ? theme->GetMessages()->ToUtf8() : std::string("no theme\n"));
        for (std::string line; std::getline(lines, line);)
            if (line.rfind("Error", 0) == 0 || line.rfind("Warning", 0) == 0 || line.find("FATAL") != std::string::npos)
                errors += line + "\n";
    }

    std::unique_ptr<plat::testing::GfcTestHost> host;
    GRef<GBitmapCtrlTheme> theme;
    bool m_bFreeType = false;
};

TEST_F(TalveriThemeTest, LoadsWithoutErrorsOrWarningsAndHoldsTheClientsFontsStylesAndSkins)
{
    TalveriThemeWriter writer(&Registered);
    std::map<std::string, std::string> files = writer.Build();
    std::string errors;
    Load(files, errors);
    ASSERT_TRUE(theme);
    EXPECT_EQ(errors, "");
    EXPECT_TRUE(theme->IsLoaded());

    // The 13 fonts at an em of N pixels (decision 52); the shadowed one is a shadow font.
    const struct
    {
        const char* name;
        int pixels;
        bool shadow;
    } fonts[] = {{"10pt", 10, false},           {"12pt", 12, false},
                 {"13pt_AAOFF", 13, false},     {"14pt", 14, false},
                 {"16pt", 16, false},           {"16ptShadow", 16, true},
                 {"20pt", 20, false},           {"Negotiation", 14, false},
                 {"CenterAnnounce", 16, false}, {"CinescoAnnounce", 16, false},
                 {"ScrollAnnounce", 16, false}, {"EPAnnounceUpper", 16, false},
                 {"EPAnnounceLower", 16, false}};
    ASSERT_EQ(writer.FontIds().size(), std::size(fonts));
    for (const auto& font : fonts) {
        const std::string id = std::string("GFC_Control_Theme_KvUI_Theme_Font_") + font.name;
        const GPropertyValue* value = theme->FindProperty(GPropertyId::FindByName(id.c_str()));
        ASSERT_TRUE(value && value->object) << id;
        auto* object = static_cast<GFont*>(value->object->CastToClass(GFont::StaticType()->classId));
        ASSERT_NE(object, nullptr) << id;
        EXPECT_EQ(object->GetPointSize(), font.pixels) << id;
        EXPECT_EQ(value->object->CastToClass(GShadowFont::StaticType()->classId) != nullptr, font.shadow) << id;
        EXPECT_EQ(object->GetFamilyName().ToUtf8().find("IPA"), 0u) << id;
    }
    // The five client styles and the standard button style.
    for (const char* name :
         {"GFC_Control_Theme_GFC_Control_Window_Style_00", "GFC_Control_Theme_GFC_Control_Window_Style_01",
          "GFC_Control_Theme_GFC_Control_Window_Style_02", "GFC_Control_Theme_GFC_Control_Window_Style_Skill",
          "GFC_Control_Theme_GFC_Control_CommonButton_00", "GFC_Control_StandardButton_Style"})
        EXPECT_NE(theme->GetStyle(GPropertyId::FindByName(name)), nullptr) << name;
    // Every skin the writer lists is a compiled skin of the theme, and every state of a family is there.
    std::set<std::string> skins(writer.SkinIds().begin(), writer.SkinIds().end());
    for (const std::string& id : writer.SkinIds()) {
        const GPropertyValue* value = theme->FindProperty(GPropertyId::FindByName(id.c_str()));
        EXPECT_TRUE(value && value->object && value->object->IsKindOf(GCtrlBitmapSkin::ClassId())) << id;
    }
    const struct
    {
        const char* stem;
        size_t states;
    } families[] = {{"Border_Skin_Full_", 6},          {"Button_Skin_Focuser_", 18},
                    {"Table_Skin_Row_Alt_", 32},       {"Progress_Skin_", 40},
                    {"Scroll_Skin_VShaft_", 8},        {"MenuBar_Skin_TextItem_", 11},
                    {"Edit_Skin_Caret_Overwrite_", 6}, {"SizeGrip_Skin_", 6}};
    for (const auto& family : families) {
        const std::string stem = std::string("GFC_CtrlTheme_Bitmap_Control_") + family.stem;
        size_t count = 0;
        for (const std::string& id : skins)
            count += id.rfind(stem, 0) == 0 && id.find('_', stem.size()) == std::string::npos;
        if (std::string(family.stem) == "Progress_Skin_")
            count = std::count_if(skins.begin(), skins.end(),
                                  [&](const std::string& id) { return id.rfind(stem, 0) == 0; });
        EXPECT_EQ(count, family.states) << family.stem;
    }
    // The button's 32 states: the first of each group.
    for (const char* state : {"Default", "FocusPress", "ToggleRollover", "ToggleFocusDisable", "InactivePress",
                              "InactiveToggleRollover", "Winoff", "WinoffToggleDisable"})
        EXPECT_EQ(skins.count(std::string("GFC_CtrlTheme_Bitmap_Control_Button_Skin_") + state), 1u) << state;

    // Each kind's default style hands its controls the bitmap theme's renderer, for every renderer this program
    // registers (the others come with their renderers).
    const struct
    {
        const char* style;
        const char* renderer;
    } kinds[] = {{"DefaultBorder", "Border_Renderer_ControlStandard"},
                 {"EmptyBorder", "Border_Renderer_ControlEmpty"},
                 {"DefaultLabel", "Label_Renderer_Control"},
                 {"DefaultImage", "Image_Renderer_Control"},
                 {"DefaultPanel", "Panel_Renderer_Control"},
                 {"DefaultSeparator", "Separator_Renderer_Control"},
                 {"DefaultScrollFrame", "ScrollFrame_Renderer_Control"},
                 {"DefaultScrollPanel", "ScrollPanel_Renderer_Control"},
                 {"DefaultButton", "Button_Renderer_Control"},
                 {"StandardButton", "Button_Renderer_ControlStandard"},
                 {"DefaultWindow", "Window_Renderer_Control"},
                 {"DefaultTitleBar", "TitleBar_Renderer_Control"},
                 {"DefaultEdit", "Edit_Renderer_Control"},
                 {"DefaultScroll", "Scroll_Renderer_Control"},
                 {"DefaultSlider", "Slider_Renderer_Control"},
                 {"DefaultTab", "Tab_Renderer_Control"},
                 {"DefaultTable", "Table_Renderer_Control"},
                 {"DefaultComboBox", "ComboBox_Renderer_Control"},
                 {"DefaultMenu", "Menu_Renderer_Control"},
                 {"DefaultToolTip", "ToolTip_Renderer_Control"},
                 {"DefaultProgress", "Progress_Renderer_Control"}};
    int wired = 0;
    for (const auto& kind : kinds) {
        const std::string styleName = std::string("GFC_Control_") + kind.style + "_Style";
        const std::string rendererName = std::string("GFC_CtrlTheme_Bitmap_Control_") + kind.renderer;
        GPropertyInterface* style = theme->GetStyle(GPropertyId::FindByName(styleName.c_str()));
        ASSERT_NE(style, nullptr) << styleName;
        if (!Registered(rendererName))
            continue;
        const GPropertyValue* entry = style->FindProperty(GFC_Control_Renderer_Control);
        ASSERT_TRUE(entry && entry->kind == GPropertyValue::Mapping) << styleName;
        EXPECT_EQ(entry->sourceId, GPropertyId::FindByName(rendererName.c_str())) << styleName;
        ++wired;
    }
    EXPECT_GE(wired, 8); // the border's two, the label's, the picture's, the panel's, the separator's, the frames'

    // Tab position styles: every one a control reads reaches its side's style, which holds the tab skins.
    GSetCurrentTheme(theme.Get());
    auto* probe = new GBorderCtrl(0x1100, GRect{0, 0, 9, 9});
    host->Desktop()->AddChild(probe);
    probe->Release();
    const struct
    {
        const char* position;
        const char* side;
    } tabs[] = {{"Top_Begin_TopLevel_Single", "Top"},
                {"Bottom_Center_MidLevel_Last", "Bottom"},
                {"Left_End_BaseLevel_FirstTwoEdge", "Left"},
                {"Right_Begin_BaseLevel_MiddleBeginEdge", "Right"}};
    for (const auto& tab : tabs) {
        const std::string id = std::string("GFC_CtrlTheme_Bitmap_Control_Tab_SkinStyle_") + tab.position;
        const GPropertyValue* value = probe->FindProperty(GPropertyId::FindByName(id.c_str()));
        GPropertyInterface* side =
            theme->GetStyle(GPropertyId::FindByName((std::string("Talveri_Tab_") + tab.side + "_Style").c_str()));
        ASSERT_NE(side, nullptr) << tab.side;
        EXPECT_TRUE(value && value->style == side) << id;
        for (const char* skin : {"Full_Default", "Full_SelectFocusRollover", "EndCut_Press", "Baseline_Winoff",
                                 "Frame_Default", "Focus_Rollover"}) {
            const std::string skinId = std::string("GFC_CtrlTheme_Bitmap_Control_Tab_Skin_") + skin;
            const GPropertyValue* found = side->FindProperty(GPropertyId::FindByName(skinId.c_str()));
            EXPECT_TRUE(found && found->object && found->object->IsKindOf(GCtrlBitmapSkin::ClassId())) << skinId;
        }
    }

    // A border under the theme draws through the bitmap theme's standard border renderer, three pixels wide.
    auto* border = new GBorderCtrl(0x1100, GRect{10, 10, 109, 59});
    host->Desktop()->AddChild(border);
    border->Release();
    GCtrlRenderer* renderer = border->GetRenderer();
    ASSERT_NE(renderer, nullptr);
    ASSERT_TRUE(renderer->IsKindOf(GBorderCtrlRenderer_Bitmap::ClassId()));
    EXPECT_EQ(static_cast<GBorderCtrlRenderer_Bitmap*>(renderer)->GetPainter(),
              &GBorderCtrlRenderer_Bitmap::PaintSkinFrame);
    host->Frame();
    GBitmap* screen = host->Screen();
    EXPECT_EQ(screen->GetPixel(10, 30), 0xFF07080Bu);              // the frame's dark outer line
    EXPECT_NE(screen->GetPixel(11, 30), screen->GetPixel(10, 30)); // its lit middle line
    host->SaveScreenPng("TalveriTheme-border");
}

// A tree of the theme takes the table's renderer, which its own renderer entry names and which only the table's
// default style holds, and draws its nodes through its indent and item parts.
TEST_F(TalveriThemeTest, ATreeDrawsThroughTheTablesRendererAndItsOwnParts)
{
    TalveriThemeWriter writer(&Registered);
    std::map<std::string, std::string> files = writer.Build();
    std::string errors;
    Load(files, errors);
    ASSERT_TRUE(theme);
    EXPECT_EQ(errors, "");
    GSetCurrentTheme(theme.Get());
    GRef<GTreeAccess> access;
    access.Adopt(new GTreeAccess());
    GTreeNode* parent = access->AddNode(nullptr, u"P");
    access->AddNode(parent, u"L");
    GRef<GTreeCtrl> tree;
    tree.Adopt(new GTreeCtrl(0x1100, GRectFromSize(0, 0, 120, 60)));
    tree->Init(access.Get(), 0, 0);
    GTableHeaderRecord record;
    record.size = 100;
    tree->SetColumnRecord(0, record);
    record.size = 20;
    tree->SetRowRecord(0, record);
    tree->RelayoutCells();
    GCtrlRenderer* renderer = tree->GetRenderer();
    ASSERT_NE(renderer, nullptr);
    EXPECT_TRUE(static_cast<GObject*>(renderer)->IsKindOf(GTableCtrlRenderer_Bitmap::ClassId()));
    GDrawContext context;
    context.Begin(GRect{0, 0, 199, 159});
    EXPECT_TRUE(renderer->Paint(context, tree.Get(), tree->GetLocalRect(), GDrawPass()));
    // The root's text (once, over its shadow) right of its indent column (16 pixels), and the collapsed parent's box skin within that column.
    int glyphs = 0, boxes = 0;
    for (const GDrawOp& op : context.Operations()) {
        glyphs += op.type == GDrawOpType::Glyph && op.rect.left >= 16 && (op.color >> 24) == 0xFF; // not its shadow
        boxes += (op.type == GDrawOpType::Blit || op.type == GDrawOpType::StretchBlit) && op.rect.left >= 0 && op.rect.right <= 15;
    }
    EXPECT_EQ(glyphs, 1);
    EXPECT_GE(boxes, 1);
}

// What a window sets on its own controls holds under the theme in every state: a picture's tint, and a label's font
// and colour whether its window is the active one or not; a disabled label keeps the window's font in the theme's
// dimmed colour.
TEST_F(TalveriThemeTest, AWindowsOwnTintFontAndColourHoldInEveryState)
{
    TalveriThemeWriter writer(&Registered);
    std::map<std::string, std::string> files = writer.Build();
    std::string errors;
    Load(files, errors);
    ASSERT_TRUE(theme);
    EXPECT_EQ(errors, "");
    GSetCurrentTheme(theme.Get());
    auto* window = new GWindowCtrl(0x1100, GRect{0, 0, 199, 99});
    host->Desktop()->AddChild(window);
    window->Release();
    // A white picture tinted blue; a label in the 10-pixel font in grey.
    GRef<GBitmap> white;
    white.Adopt(GBitmap::Create(4, 4));
    for (int i = 0; i < 16; ++i)
        white->GetMutablePixels()[i] = 0xFFFFFFFFu;
    auto* picture = new GImageCtrl(0x1100, GRect{10, 10, 13, 13}, 0, 0, 0, white.Get(), 0);
    picture->Properties().SetColor(GFC_Control_Image_Color_Bitmap_Default, 0xFF3060C0u);
    window->AddChild(picture);
    picture->Release();
    auto* label = new GLabelCtrl(0x1100, GRect{20, 10, 119, 39});
    label->Init(u"ab", GFC_CF_LABEL_LEFT | GFC_CF_LABEL_TOP);
    const GPropertyValue* small =
        theme->FindProperty(GPropertyId::FindByName("GFC_Control_Theme_KvUI_Theme_Font_10pt"));
    ASSERT_TRUE(small && small->object);
    label->Properties().SetObject(GFC_Control_Label_Font_Text_Default, small->object);
    label->Properties().SetColor(GFC_Control_Label_Color_Text_Default, 0xFF808080u);
    window->AddChild(label);
    label->Release();
    auto* text = static_cast<GCtrlTextRenderer*>(label->GetPropertyObject(GFC_Control_Label_Renderer_Text));
    ASSERT_NE(text, nullptr);
    const struct
    {
        bool active, disabled;
        GColor color; // of the caption's glyphs
    } cases[] = {
        {false, false, 0xFF808080u}, // the window not active: the window's colour, not the theme's Winoff one
        {true, false, 0xFF808080u},  // active
        {true, true, 0xFF7C7F86u},   // disabled: the theme's dimmed text
        {false, true, 0xFF7C7F86u},  // disabled in a window that is not the active one: the same
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "active " << c.active << " disabled " << c.disabled);
        if (c.active)
            ASSERT_TRUE(window->SetFocus());
        else
            host->Desktop()->SetFocus();
        label->SetCtrlFlags(c.disabled ? label->GetFlagWord1() | static_cast<uint32_t>(GFC_CF_DISABLED)
                                       : label->GetFlagWord1() & ~static_cast<uint32_t>(GFC_CF_DISABLED),
                            label->GetFlagWord2());
        ASSERT_EQ((label->GetCtrlFlags() & GFC_CF_WINDOWACTIVE) != 0, c.active);
        // Two half-width characters of the 10-pixel font: 5 pixels each, a line of 10.
        GSize size;
        ASSERT_TRUE(text->GetContentSize(size, label, 1));
        EXPECT_EQ(size.width, 10);
        EXPECT_EQ(size.height, 10);
        GDrawContext context;
        context.Begin(GRect{0, 0, 319, 239});
        ASSERT_TRUE(label->GetRenderer()->Paint(context, label, label->GetLocalRect(), GDrawPass()));
        int glyphs = 0;
        for (const GDrawOp& op : context.Operations())
            if (op.type == GDrawOpType::Glyph && (op.color >> 24) == 0xFF) {
                ++glyphs;
                EXPECT_EQ(op.color, c.color);
                EXPECT_LE(op.rect.bottom - op.rect.top + 1, 11);
            }
        EXPECT_EQ(glyphs, 2);
        // The picture: white times the tint.
        host->Frame();
        EXPECT_EQ(host->Screen()->GetPixel(11, 11), 0xFF3060C0u);
    }
}

// A tab's caption lies inside its face with room on every side, as the kit's own measure gives it (the caption plus 16
// by its line plus 6): the face, and the page frame below the strip, never meet the caption's glyphs.
TEST_F(TalveriThemeTest, TabCaptionsLieInsideTheirFacesClearOfThePageFrame)
{
    TalveriThemeWriter writer(&Registered);
    std::map<std::string, std::string> files = writer.Build();
    std::string errors;
    Load(files, errors);
    ASSERT_TRUE(theme);
    EXPECT_EQ(errors, "");
    GSetCurrentTheme(theme.Get());
    for (int selected : {0, 1}) {
        SCOPED_TRACE(testing::Message() << "selected " << selected);
        auto* tab = new GTabCtrl(0x1100, GRect{0, 0, 139, 39}, 0, 0, 0);
        ASSERT_TRUE(tab->Init(nullptr, 0x110100, 0)); // top strip, page frame, captions centred
        host->Desktop()->AddChild(tab);
        tab->Release();
        tab->InsertItem(-1, u"装備", -1, 0);
        tab->InsertItem(-1, u"道具", -1, 0);
        tab->SelectItem(selected, false);
        host->Frame();
        // Two full-width characters of the 14-pixel font: 28 by a line of 14.
        const int line = 14, thickness = line + 6;
        EXPECT_EQ(tab->GetStripThickness(), thickness);
        for (int i = 0; i < 2; ++i) {
            const GRect item = tab->GetItemRect(i);
            EXPECT_EQ(item.Width(), 28 + 16) << i;
            EXPECT_EQ(item.Height(), thickness) << i;
        }
        GDrawContext context;
        context.Begin(GRect{0, 0, 319, 239});
        ASSERT_TRUE(tab->GetRenderer()->Paint(context, tab, tab->GetLocalRect(), GDrawPass()));
        int glyphs = 0;
        for (const GDrawOp& op : context.Operations()) {
            if (op.type != GDrawOpType::Glyph || (op.color >> 24) != 0xFF)
                continue;
            ++glyphs;
            // Inside the face's 3-pixel band above and below the line, never on its edge or the frame under it.
            EXPECT_GE(op.rect.top, 3);
            EXPECT_LE(op.rect.bottom, thickness - 1 - 1);
        }
        EXPECT_EQ(glyphs, 4);
        host->Desktop()->RemoveChild(tab);
    }
}

// Under the theme the kit itself runs the child layouts of windows, title bars and split panels: a window with a
// title bar and a close box gets its frame children, its title bar the title, and a split panel's panes lie on either
// side of its divider, and each follows a change of the window's or panel's state without any call of the test's.
TEST_F(TalveriThemeTest, TheKitRunsTheThemesChildLayouts)
{
    TalveriThemeWriter writer(&Registered);
    std::map<std::string, std::string> files = writer.Build();
    std::string errors;
    Load(files, errors);
    ASSERT_TRUE(theme);
    EXPECT_EQ(errors, "");
    GSetCurrentTheme(theme.Get());
    auto* window = new GWindowCtrl(0x1100, GRect{10, 10, 169, 109});
    window->SetWindowFlags(0x11, 0x10); // a title, movable, a close box; a border and a title bar
    window->SetTitle(GString(u"Bag"));
    host->Desktop()->AddChild(window);
    window->Release();
    host->Frame();
    auto names = [](const GCtrl* control) {
        std::string out;
        for (int i = 0; i < control->GetChildCount(); ++i)
            out += control->GetChild(i)->GetName() + " ";
        return out;
    };
    // The theme's frame: the standard outer border, the title bar 20 high, the empty in-frame and inner borders.
    EXPECT_EQ(names(window), "InnerBorder InFrameBorder TitleBar OuterBorder ");
    GCtrl* bar = window->FindChildByName("TitleBar", false);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->GetRect(), (GRect{0, 0, 159, 19}));
    GCtrl* text = bar->FindChildByName("Text", false);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(static_cast<GLabelCtrl*>(text)->GetText().ToUtf8(), "Bag");
    // The close button: the standard button in the theme's close style, with its 9 by 9 sign.
    GCtrl* close = bar->FindChildByName("CloseButton", false);
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(close->GetStyleId(), GPropertyId::FindByName("Talveri_TitleBar_CloseButton_Style"));
    GDrawContext context;
    context.Begin(GRect{0, 0, 319, 239});
    ASSERT_TRUE(close->GetRenderer()->Paint(context, close, close->GetLocalRect(), GDrawPass()));
    int signs = 0;
    for (const GDrawOp& op : context.Operations())
        signs += (op.type == GDrawOpType::Blit || op.type == GDrawOpType::StretchBlit) && op.rect.Width() == 9 &&
                 op.rect.Height() == 9;
    EXPECT_EQ(signs, 1);
    // 16 wide at the bar's right inside its margin (3 beside, 2 above and below).
    EXPECT_EQ(close->GetRect(), (GRect{160 - 3 - 16, 2, 160 - 3 - 1, 17}));
    host->SaveScreenPng("TalveriTheme-window");
    // Without a title bar the window's next layout removes it.
    window->SetWindowFlags(0x11, 0x410);
    host->Frame();
    EXPECT_EQ(names(window), "InnerBorder InFrameBorder OuterBorder ");

    auto* panel = new GSplitPanelCtrl(0x1100, GRect{0, 120, 199, 219});
    host->Desktop()->AddChild(panel);
    panel->Release();
    auto* left = new GCtrl(0x1100, GRect(), 0, 0, 0);
    auto* right = new GCtrl(0x1100, GRect(), 0, 0, 0);
    panel->AddChild(left);
    panel->AddChild(right);
    left->Release();
    right->Release();
    panel->SetPanes(left, right);
    panel->SetSplitValue(80);
    host->Frame();
    // The divider (6 thick) at 80, the panes on either side of it.
    EXPECT_EQ(left->GetRect(), (GRect{0, 0, 79, 99}));
    EXPECT_EQ(right->GetRect(), (GRect{86, 0, 199, 99}));
    panel->SetSplitValue(50);
    host->Frame();
    EXPECT_EQ(left->GetRect(), (GRect{0, 0, 49, 99}));
    EXPECT_EQ(right->GetRect(), (GRect{56, 0, 199, 99}));
}

// The tree's indent columns take the theme's skin of their shape: an expanded root without siblings its open box with
// no line, its only child's own column the line from above turning right to the item, in the connector colour.
TEST_F(TalveriThemeTest, TreeIndentColumnsShowTheirShapesLines)
{
    TalveriThemeWriter writer(&Registered);
    std::map<std::string, std::string> files = writer.Build();
    std::string errors;
    Load(files, errors);
    ASSERT_TRUE(theme);
    EXPECT_EQ(errors, "");
    for (const char* shape : {"Empty", "EmptyUp", "EmptyDown", "EmptyUpDown", "ClosedBox", "OpenBoxUpDown"})
        for (const char* state : {"Default", "Select", "Disable", "DisableSelect"}) {
            const std::string id = std::string("GFC_CtrlTheme_Bitmap_Control_Tree_Skin_Indent_") + shape + "_" + state;
            EXPECT_TRUE(std::find(writer.SkinIds().begin(), writer.SkinIds().end(), id) != writer.SkinIds().end())
                << id;
        }
    GSetCurrentTheme(theme.Get());
    GRef<GTreeAccess> access;
    access.Adopt(new GTreeAccess());
    GTreeNode* parent = access->AddNode(nullptr, u"P");
    access->AddNode(parent, u"L");
    access->SetExpanded(parent, true);
    GRef<GTreeCtrl> tree;
    tree.Adopt(new GTreeCtrl(0x1100, GRectFromSize(0, 0, 120, 36)));
    tree->Init(access.Get(), 0, 0);
    GTableHeaderRecord record;
    record.size = 100;
    tree->SetColumnRecord(0, record);
    record.size = 18;
    for (int row = 0; row < 2; ++row)
        tree->SetRowRecord(row, record);
    tree->RelayoutCells();
    GDrawContext context;
    context.Begin(GRect{0, 0, 199, 99});
    ASSERT_TRUE(tree->GetRenderer()->Paint(context, tree.Get(), tree->GetLocalRect(), GDrawPass()));
    GRef<GBitmap> screen;
    screen.Adopt(GBitmap::Create(200, 100));
    GRasterise(context.Operations(), *screen.Get(), true);
    // Column centres: x0 = left + 8, y0 = top + 9 (16 by 18 columns).
    const GColor connector = 0xFF4A5366u;
    struct Probe
    {
        const char* what;
        int x, y;
        bool line;
    } probes[] = {
        {"the root's box has no line above it", 8, 2, false},
        {"nor below it", 8, 16, false},
        {"the child's line comes down from the top of its row", 16 + 8, 18 + 1, true},
        {"to the centre", 16 + 8, 18 + 9, true},
        {"and turns right", 16 + 13, 18 + 9, true},
        {"it goes on no further down", 16 + 8, 18 + 14, false},
        {"the child's first column, no line passing", 8, 18 + 9, false},
    };
    for (const Probe& p : probes)
        EXPECT_EQ(screen->GetPixel(p.x, p.y) == connector, p.line) << p.what;
}

TEST_F(TalveriThemeTest, TheBuildsInstalledCopyLoadsCleanAndItsSkinsMakeASheet)
{
    const std::filesystem::path root = TALVERI_THEME_DATA_DIR;
    ASSERT_TRUE(std::filesystem::exists(root / TalveriThemeWriter::kMainFile)) << root;
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root / "Interface")) {
        if (!entry.is_regular_file())
            continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        files[std::filesystem::relative(entry.path(), root).generic_string()] = bytes.str();
    }
    std::string errors;
    Load(files, errors);
    ASSERT_TRUE(theme);
    EXPECT_EQ(errors, "");

    // One cell per skin (the theme's, then those of the four tab styles), on a mid grey that shows what each skin
    // leaves through.
    TalveriThemeWriter writer(&Registered);
    writer.Build();
    std::vector<GCtrlBitmapSkin*> all;
    for (const std::string& id : writer.SkinIds()) {
        const GPropertyValue* value = theme->FindProperty(GPropertyId::FindByName(id.c_str()));
        if (value && value->object && value->object->IsKindOf(GCtrlBitmapSkin::ClassId()))
            all.push_back(static_cast<GCtrlBitmapSkin*>(value->object));
    }
    EXPECT_EQ(all.size(), writer.SkinIds().size());
    for (const char* side : {"Top", "Bottom", "Left", "Right"}) {
        const std::string name = std::string("Talveri_Tab_") + side + "_Style";
        GPropertyInterface* style = theme->GetStyle(GPropertyId::FindByName(name.c_str()));
        ASSERT_NE(style, nullptr) << name;
        style->Properties().ForEach([&](uint16_t, const GPropertyValue& value) {
            if (value.object && value.object->IsKindOf(GCtrlBitmapSkin::ClassId()))
                all.push_back(static_cast<GCtrlBitmapSkin*>(value.object));
        });
    }
    const int columns = 12, cellWidth = 64, cellHeight = 26;
    const int rows = static_cast<int>((all.size() + columns - 1) / columns);
    GDrawContext context;
    context.Begin(GRect{0, 0, columns * cellWidth - 1, rows * cellHeight - 1});
    context.PushEffect(GFx_Fill);
    context.GetFillFx().color = 0xFF5A5A5A;
    context.GetFillFx().combine = GColorCombine{SelectArg1, SelectArg1};
    context.FillRect(GRect{0, 0, columns * cellWidth - 1, rows * cellHeight - 1});
    context.PopEffect(GFx_Fill);
    for (size_t i = 0; i < all.size(); ++i) {
        const int x = static_cast<int>(i % columns) * cellWidth, y = static_cast<int>(i / columns) * cellHeight;
        all[i]->Draw(nullptr, context, GRect{x + 2, y + 2, x + cellWidth - 3, y + cellHeight - 3}, GDrawPass(),
                     nullptr);
    }
    GRef<GBitmap> sheet;
    sheet.Adopt(GBitmap::Create(columns * cellWidth, rows * cellHeight));
    GRasterise(context.Operations(), *sheet.Get(), true);
    std::filesystem::create_directories(TALVERI_THEME_SHEET_DIR);
    const std::string path = std::string(TALVERI_THEME_SHEET_DIR) + "/TalveriTheme-skins.png";
    EXPECT_TRUE(plat::testing::WritePng(path.c_str(), sheet->GetWidth(), sheet->GetHeight(), sheet->GetPixels()))
        << path;
}

} // namespace
} // namespace talveri::test
