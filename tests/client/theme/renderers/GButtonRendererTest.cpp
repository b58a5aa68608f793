// The button renderers: the default button style Install fills (renderers and bindings, a button pressed by key
// and by mouse through them), the state skin walk with its fallbacks, each look's painting and hit test, the
// order of the content's parts, the focus indicator, the region, the caption colours and the looks' styles.

#include "client/theme/renderers/GButtonCtrlIconImageRenderer_Bitmap.h"
#include "client/theme/renderers/GButtonCtrlImageRenderer_Bitmap.h"
#include "client/theme/renderers/GButtonCtrlRenderer_Bitmap.h"
#include "client/theme/renderers/GButtonCtrlTextRenderer_Bitmap.h"
#include "client/theme/renderers/GFlatButtonCtrlRenderer_Bitmap.h"
#include "client/theme/renderers/GImageButtonCtrlRenderer_Bitmap.h"
#include "client/theme/renderers/GLabelButtonCtrlRenderer_Bitmap.h"
#include "client/theme/renderers/GLinkButtonCtrlRenderer_Bitmap.h"
#include "client/theme/renderers/GLinkButtonCtrlTextRenderer_Bitmap.h"
#include "client/theme/renderers/GNormalButtonCtrlRenderer_Bitmap.h"
#include "client/theme/renderers/GToggleButtonCtrlRenderer_Bitmap.h"

#include "tests/client/theme/renderers/FrameRendererFixture.h"

#include <gfc/GBitmap.h>
#include <gfc/GButtonCtrl.h>
#include <gfc/GFlags.h>
#include <gfc/GInputBinding.h>
#include <gfc/GWindowCtrl.h>

#include <algorithm>
#include <functional>

namespace talveri::test {
namespace {

class ButtonRendererTest : public FrameRendererFixture
{
protected:
    // A button in a window; focused in the active window when asked.
    GButtonCtrl* NewButton(const GRect& rect, bool focused = false, uint32_t flags = GFC_CF_FOCUSABLE)
    {
        window = Add(new GWindowCtrl(0x1100, GRect{0, 0, 199, 149}));
        auto* button = Add(new GButtonCtrl(0x1100, rect, flags), window);
        if (focused) {
            EXPECT_TRUE(button->SetFocus());
        }
        return button;
    }
    int Count(const std::vector<GDrawOp>& ops, GDrawOpType type)
    {
        return static_cast<int>(
            std::count_if(ops.begin(), ops.end(), [&](const GDrawOp& op) { return op.type == type; }));
    }

    GWindowCtrl* window = nullptr;
};

TEST_F(ButtonRendererTest, InstallPutsTheLooksPartsAndBindingsIntoTheDefaultStyle)
{
    GRef<GButtonCtrlRenderer_Bitmap> renderer;
    renderer.Adopt(new GButtonCtrlRenderer_Bitmap());
    GRef<GPropertyInterface> target;
    target.Adopt(new GPropertyInterface());
    EXPECT_FALSE(renderer->Install(target.Get(), 0));
    GRef<GPropertyInterface> style;
    style.Adopt(new GPropertyInterface());
    target->Properties().SetObject(GFC_Control_DefaultButton_Style, style.Get());
    ASSERT_TRUE(renderer->Install(target.Get(), 0));
    const struct
    {
        uint16_t id;
        int32_t classId;
    } parts[] = {
        {GFC_CtrlTheme_Bitmap_Control_Button_Renderer_ControlStandard, GNormalButtonCtrlRenderer_Bitmap::ClassId()},
        {GFC_CtrlTheme_Bitmap_Control_Button_Renderer_ControlFlat, GFlatButtonCtrlRenderer_Bitmap::ClassId()},
        {GFC_CtrlTheme_Bitmap_Control_Button_Renderer_ControlLabel, GLabelButtonCtrlRenderer_Bitmap::ClassId()},
        {GFC_CtrlTheme_Bitmap_Control_Button_Renderer_ControlImage, GImageButtonCtrlRenderer_Bitmap::ClassId()},
        {GFC_CtrlTheme_Bitmap_Control_Button_Renderer_ControlLink, GLinkButtonCtrlRenderer_Bitmap::ClassId()},
        {GFC_CtrlTheme_Bitmap_Control_Button_Renderer_ControlToggle, GToggleButtonCtrlRenderer_Bitmap::ClassId()},
        {GFC_CtrlTheme_Bitmap_Control_Button_Renderer_Text, GButtonCtrlTextRenderer_Bitmap::ClassId()},
        {GFC_CtrlTheme_Bitmap_Control_Button_Renderer_TextLink, GLinkButtonCtrlTextRenderer_Bitmap::ClassId()},
        {GFC_CtrlTheme_Bitmap_Control_Button_Renderer_Bitmap, GButtonCtrlImageRenderer_Bitmap::ClassId()},
        {GFC_CtrlTheme_Bitmap_Control_Button_Renderer_Image, GButtonCtrlIconImageRenderer_Bitmap::ClassId()},
    };
    for (const auto& part : parts) {
        const GPropertyValue* value = style->FindProperty(part.id);
        ASSERT_TRUE(value && value->object) << GPropertyId::GetName(part.id);
        // Each look's own class, not a derived one (the link look derives from the label look).
        const GTypeInfo* type = nullptr;
        value->object->GetType(&type, nullptr);
        EXPECT_EQ(type->classId, part.classId) << GPropertyId::GetName(part.id);
    }
    const GPropertyValue* list = style->FindProperty(GFC_Control_Button_Bindings);
    ASSERT_TRUE(list && list->object && list->object->IsKindOf(GInputBinding::StaticType()->classId));
    std::string bindings;
    for (const GInputBinding::Entry& e : static_cast<GInputBinding*>(list->object)->GetBindings())
        bindings += plat::testing::GfcIdName(e.MessageId) + " " + std::to_string(e.trigger) + " " +
                    std::to_string(e.ModifierMask) + " " + plat::testing::GfcIdName(e.command) + "\n";
    EXPECT_EQ(bindings, "GFC_Input_Mouse_Message_OnDown 0 0 GFC_Control_Button_Binding_ButtonPress\n"
                        "GFC_Input_Mouse_Message_OnDblClick 0 0 GFC_Control_Button_Binding_ButtonPress\n"
                        "GFC_Input_Keyboard_Message_OnKeyDown 32 0 GFC_Control_Button_Binding_ButtonPress\n"
                        "GFC_Input_Mouse_Message_OnUp 0 0 GFC_Control_Button_Binding_ButtonRelease\n"
                        "GFC_Input_Keyboard_Message_OnKeyUp 32 0 GFC_Control_Button_Binding_ButtonRelease\n"
                        "GFC_Input_Keyboard_Message_OnKeyDown 65307 0 GFC_Control_Button_Binding_ButtonCancel\n"
                        "GFC_Input_Keyboard_Message_OnKeyDown 65293 0 GFC_Control_Button_Binding_ButtonExecute\n");
}

TEST_F(ButtonRendererTest, ButtonPressedByKeyAndMouseThroughTheInstalledBindings)
{
    GRef<GPropertyInterface> plain;
    plain.Adopt(new GPropertyInterface());
    GRef<GPropertyInterface> style;
    style.Adopt(new GPropertyInterface());
    plain->Properties().SetObject(GFC_Control_DefaultButton_Style, style.Get());
    GSetCurrentTheme(plain.Get());
    auto* spy = Add(new plat::testing::GfcSpyCtrl(GRect{0, 0, 199, 149}));
    auto* button = Add(new GButtonCtrl(0x1100, GRect{20, 20, 79, 39}), spy);
    ASSERT_TRUE(button->SetFocus());
    auto executed = [&] {
        int n = 0;
        for (const std::string& line : spy->log)
            n += line.rfind("message GFC_Control_Button_Message_OnExecute", 0) == 0;
        spy->log.clear();
        return n;
    };
    // Without the bindings a key does nothing.
    host->Key(0x20, true);
    EXPECT_FALSE(button->IsPressed());
    host->Key(0x20, false);
    EXPECT_EQ(executed(), 0);
    GRef<GButtonCtrlRenderer_Bitmap> renderer;
    renderer.Adopt(new GButtonCtrlRenderer_Bitmap());
    ASSERT_TRUE(renderer->Install(plain.Get(), 0));
    struct Step
    {
        const char* what;
        std::function<void()> input;
        bool pressedAfter;
        int executions;
    };
    const Step steps[] = {
        {"Space down presses", [&] { host->Key(0x20, true); }, true, 0},
        {"Space up releases and executes", [&] { host->Key(0x20, false); }, false, 1},
        {"Return executes", [&] { host->Key(0xFF0D, true); }, false, 1},
        {"Space down again", [&] { host->Key(0x20, true); }, true, 0},
        {"Escape cancels the press", [&] { host->Key(0xFF1B, true); }, false, 0},
        {"so Space up does nothing", [&] { host->Key(0x20, false); }, false, 0},
        {"a mouse press presses", [&] { host->Press(30, 30); }, true, 0},
        {"its release inside executes", [&] { host->Release(30, 30); }, false, 1},
        {"a press then a release outside", [&] { host->Press(30, 30); }, true, 0},
        {"executes nothing", [&] { host->Move(150, 100), host->Release(150, 100); }, false, 0},
    };
    for (const Step& step : steps) {
        step.input();
        EXPECT_EQ(button->IsTracking(), step.pressedAfter) << step.what;
        EXPECT_EQ(executed(), step.executions) << step.what;
    }
}

TEST_F(ButtonRendererTest, StateSkinsFallBackAlongTheTables)
{
    AddImage("default.tga", 0xFF000001);
    AddImage("rollover.tga", 0xFF000002);
    AddImage("toggle.tga", 0xFF000003);
    GNormalButtonCtrlRenderer_Bitmap standard;
    // A focused button with only Default and Rollover: FocusRollover (7) falls to Focus (4) and, being hot, to
    // Rollover (3); not hot, Focus falls to Default.
    Load(Skin("GFC_CtrlTheme_Bitmap_Control_Button_Skin_Default", "default.tga") +
         Skin("GFC_CtrlTheme_Bitmap_Control_Button_Skin_Rollover", "rollover.tga"));
    GButtonCtrl* button = NewButton(GRect{20, 20, 79, 39}, true);
    EXPECT_EQ(GButtonCtrlRenderer_Bitmap::VisualState(button), 4);
    EXPECT_EQ(ImageColor(Ops(standard, button).front()), 0xFF000001u);
    host->Move(30, 30);
    EXPECT_EQ(GButtonCtrlRenderer_Bitmap::VisualState(button), 7);
    EXPECT_EQ(ImageColor(Ops(standard, button).front()), 0xFF000002u);
    // A forced rollover counts as hot too.
    host->Move(150, 100);
    button->SetCtrlFlags(button->GetFlagWord1(),
                         button->GetFlagWord2() | static_cast<uint32_t>(GFC_CF_FORCE_ROLLOVER >> 32));
    EXPECT_EQ(GButtonCtrlRenderer_Bitmap::VisualState(button), 7);
    EXPECT_EQ(ImageColor(Ops(standard, button).front()), 0xFF000002u);
    host->Desktop()->RemoveChild(window);

    // WinoffTogglePress (29) with only Toggle falls 29, 21, 9, 8.
    Load(Skin("GFC_CtrlTheme_Bitmap_Control_Button_Skin_Toggle", "toggle.tga"));
    auto* toggle = Add(new GButtonCtrl(0x1100, GRect{20, 20, 79, 39}, 0));
    toggle->Init(u"", nullptr, nullptr, nullptr, GFC_BUTTON_MODE_TOGGLE, 0);
    toggle->Execute();
    host->Press(30, 30);
    ASSERT_EQ(GButtonCtrlRenderer_Bitmap::VisualState(toggle), 29);
    EXPECT_EQ(Describe(Ops(standard, toggle)), "blit FF000003 0,0,59,19\n");
    host->Release(30, 30);

    // Without any skin a standard button is white in every pass, the hit test included.
    Load("");
    GButtonCtrl* plain = NewButton(GRect{0, 0, 59, 19});
    GDrawPass hit;
    hit.kind = 2;
    EXPECT_EQ(Describe(Ops(standard, plain)), "fill 00FFFFFF 0,0,59,19\n");
    EXPECT_EQ(Describe(Ops(standard, plain, hit)), "fill 00FFFFFF 0,0,59,19\nfill 00FF0000 2,2,57,17\n");
    GRegionSet regions;
    EXPECT_FALSE(standard.GetRegion(regions, 1, plain));
}

TEST_F(ButtonRendererTest, HitTestMarksWhatEachLookOwns)
{
    AddImage("icon.tga", 0xFF00FF00);
    Load("style GFC_Control_DefaultButton_Style { GFC_Control_Color_Surface = GColor(0xFF123456); "
         "GFC_Control_Combine_Surface = GColorCombine(Source, Source); GFC_Control_Button_Color_Inner = "
         "GColor(0xFF654321); GFC_Control_Button_Combine_Inner_Dest = GColorCombine(Source, Source); "
         "GFC_Control_Button_Renderer_Image = GFC_CtrlTheme_Bitmap_Control_Button_Renderer_Bitmap; }\n");
    GButtonCtrl* button = NewButton(GRect{0, 0, 59, 19});
    // The kit's content rectangle is the button less 2 on each side; without a caption the image sits in its
    // middle.
    GBitmap* image = GBitmap::Create(4, 4);
    button->SetImage(image);
    image->Release();
    const GRect update{10, 0, 59, 19};
    GDrawPass hit;
    hit.kind = 2;
    auto paint = [&](GCtrlRenderer& renderer) {
        GDrawContext context;
        context.Begin(GRect{0, 0, 199, 149});
        EXPECT_TRUE(renderer.Paint(context, button, update, hit));
        return Describe(context.Operations());
    };
    GButtonCtrlRenderer_Bitmap plainLook;
    GFlatButtonCtrlRenderer_Bitmap flat;
    GLabelButtonCtrlRenderer_Bitmap label;
    GImageButtonCtrlRenderer_Bitmap imageLook;
    // The plain look marks the whole update rectangle with the standard fill.
    EXPECT_EQ(paint(plainLook), "fill 00FF0000 10,0,59,19\n");
    // The flat look fills the update rectangle with its inner colour and stops.
    EXPECT_EQ(paint(flat), "fill FF654321 10,0,59,19\n");
    // The label look marks its content bounds within the update rectangle, in the surface colour.
    EXPECT_EQ(paint(label), "fill FF123456 10,2,57,17\n");
    // The image look marks only what its image renderer paints: the 4 x 4 image in the middle of the content
    // (2..57 across, 2..17 down).
    EXPECT_EQ(paint(imageLook), "blit 00000000 28,8,31,11\n");
}

TEST_F(ButtonRendererTest, ContentPartsDrawInTheOrderOfTheirIndices)
{
    struct Case
    {
        int focus, icon, text;
        std::string order; // F focus indicator, I image, T caption
    };
    const Case cases[] = {
        {0, 1, 2, "FIT"}, // the default order
        {2, 1, 0, "TIF"},
        {1, 1, 0, "TFI"}, // equal indices keep focus, image, caption
    };
    for (const Case& c : cases) {
        Load("style GFC_Control_DefaultButton_Style { GFC_Control_Button_Renderer_Image = "
             "GFC_CtrlTheme_Bitmap_Control_Button_Renderer_Bitmap; GFC_Control_Button_Renderer_Text = "
             "GFC_CtrlTheme_Bitmap_Control_Button_Renderer_Text; GFC_Control_Button_Size_BorderMargin = "
             "GRectMargin(3, 3, 3, 3); GFC_Control_Color_Border_Default = GColor(0xFF00FF); "
             "GFC_CtrlTheme_Bitmap_Control_Button_Size_Focus_Index = " +
             std::to_string(c.focus) +
             "; GFC_CtrlTheme_Bitmap_Control_Button_Size_Icon_Index = " + std::to_string(c.icon) +
             "; GFC_CtrlTheme_Bitmap_Control_Button_Size_Text_Index = " + std::to_string(c.text) + "; }\n");
        GButtonCtrl* button = NewButton(GRect{0, 0, 99, 29}, true);
        GBitmap* image = GBitmap::Create(4, 4);
        button->Init(u"OK", image, nullptr, nullptr, 0, GFC_CF_BUTTON_FOCUS_CONTROL);
        image->Release();
        GFlatButtonCtrlRenderer_Bitmap flat; // no background of its own to tell apart: a zero inner combine
        std::string order;
        for (const GDrawOp& op : Ops(flat, button)) {
            const char part = op.type == GDrawOpType::Outline                                       ? 'F'
                              : op.type == GDrawOpType::Blit || op.type == GDrawOpType::StretchBlit ? 'I'
                                                                                                    : 'T';
            if (order.empty() || order.back() != part)
                order += part;
            // Everything but a focus indicator drawn first lies inside the border clip (3 in from each side).
            if (!(c.order[0] == 'F' && part == 'F')) {
                EXPECT_EQ(op.clip, (GRect{3, 3, 96, 26})) << c.order;
            }
            // The indicator outlines the control rectangle (the flat look's border margin shrinks nothing).
            if (part == 'F') {
                EXPECT_EQ(op.rect, (GRect{0, 0, 99, 29}));
            }
        }
        EXPECT_EQ(order, c.order);
        host->Desktop()->RemoveChild(window);
    }
}

TEST_F(ButtonRendererTest, RegionOfTheContentLooks)
{
    Load("style GFC_Control_DefaultButton_Style { GFC_Control_Button_Renderer_Text = "
         "GFC_CtrlTheme_Bitmap_Control_Button_Renderer_Text; GFC_Control_Button_Size_BorderMargin = "
         "GRectMargin(2, 2, 2, 2); GFC_Control_Button_Size_FocusMargin_Control = GRectMargin(1, 1, 1, 1); }\n");
    GLabelButtonCtrlRenderer_Bitmap label;
    struct Case
    {
        const char* what;
        uint32_t flags;
        int mode;
        int region; // which region holds the whole rectangle (-1: the content parts)
    };
    const Case cases[] = {
        {"solid inner: the whole rectangle, solid", static_cast<uint32_t>(GFC_CF_SOLIDINNER), 1, 0},
        {"solid inner and transparent in mode 2: partial",
         static_cast<uint32_t>(GFC_CF_SOLIDINNER) | GFC_CF_TRANSPARENT, 2, 2},
        {"back-caps mode 0: the whole rectangle, solid", 0, 0, 0},
        {"mode 1: the parts, solid", 0, 1, -1},
    };
    for (const Case& c : cases) {
        GButtonCtrl* button = NewButton(GRect{0, 0, 59, 19}, true, GFC_CF_FOCUSABLE | c.flags);
        button->Init(u"", nullptr, nullptr, nullptr, 0, GFC_CF_BUTTON_FOCUS_CONTROL);
        GRegionSet regions;
        EXPECT_TRUE(label.GetRegion(regions, c.mode, button)) << c.what;
        if (c.region >= 0) {
            EXPECT_EQ(regions.regions[c.region].Area(), 60 * 20) << c.what;
        } else {
            // The focus indicator's edges: the border rectangle (2 in) shrunk by the focus margin (1 more):
            // (3, 3)-(56, 16), a ring of 54 x 14 pixels one wide.
            EXPECT_EQ(regions.regions[0].Area(), 54 * 14 - 52 * 12) << c.what;
            EXPECT_TRUE(regions.regions[0].Contains(3, 3) && regions.regions[0].Contains(56, 16)) << c.what;
            EXPECT_FALSE(regions.regions[0].Contains(2, 2) || regions.regions[0].Contains(4, 4)) << c.what;
        }
        host->Desktop()->RemoveChild(window);
    }
}

TEST_F(ButtonRendererTest, CaptionColoursFollowTheStateWalk)
{
    Load("style GFC_Control_DefaultButton_Style { GFC_Control_Button_Color_Text_Default = GColor(0xFF000011); "
         "GFC_Control_Button_Color_Text_Disable = GColor(0xFF000022); GFC_Control_Button_Color_Text_Rollover = "
         "GColor(0xFF000033); GFC_Control_Button_Color_TextShadow_Rollover = GColor(0xFF000044); "
         "GFC_Control_Button_Color_TextShadow_Default = GColor(0xFF000055); "
         "GFC_Control_Button_Combine_TextShadow_Default_Dest = GColorCombine(Source, Source); "
         "GFC_Control_Button_Combine_Text_Disable_Dest = GColorCombine(Modulate, Modulate); }\n");
    GButtonCtrl* button = NewButton(GRect{20, 20, 79, 39});
    // Not hot: state Inactive (16: the button lacks GFC_CF_ACTIVE) falls to Default.
    GButtonCtrlTextRenderer_Bitmap::Colors c = GButtonCtrlTextRenderer_Bitmap::ReadColors(button, false);
    EXPECT_EQ(c.text, 0xFF000011u);
    EXPECT_EQ(c.shadow, 0xFF000055u);
    EXPECT_TRUE(c.shadowOn);
    // Hot: InactiveRollover (19) falls to Rollover, whose shadow colour comes with it.
    host->Move(30, 30);
    c = GButtonCtrlTextRenderer_Bitmap::ReadColors(button, false);
    EXPECT_EQ(c.text, 0xFF000033u);
    EXPECT_EQ(c.shadow, 0xFF000044u);
    // Disabled: the Disable combines, no shadow (its destination is unset), and the walk from InactiveDisable.
    button->SetCtrlFlags(button->GetFlagWord1() | static_cast<uint32_t>(GFC_CF_DISABLED), button->GetFlagWord2());
    c = GButtonCtrlTextRenderer_Bitmap::ReadColors(button, false);
    EXPECT_FALSE(c.shadowOn);
    EXPECT_EQ(c.textDest, (GColorCombine{Modulate, Modulate}));
    EXPECT_EQ(c.text, 0xFF000022u);
}

TEST_F(ButtonRendererTest, LooksWriteTheirDefaultsIntoAStyle)
{
    Load("style GFC_Control_DefaultButton_Style { GFC_Control_Button_Color_Inner = GColor(0xFF0000AA); }\n");
    GRef<GNormalButtonCtrlRenderer_Bitmap> standard;
    standard.Adopt(new GNormalButtonCtrlRenderer_Bitmap());
    GRef<GImageButtonCtrlRenderer_Bitmap> imageLook;
    imageLook.Adopt(new GImageButtonCtrlRenderer_Bitmap());
    GRef<GPropertyInterface> style;
    style.Adopt(new GPropertyInterface());
    ASSERT_TRUE(standard->Install(style.Get(), 0));
    GRectMargin margin;
    ASSERT_NE(style->FindProperty(GFC_Control_Button_Size_BorderMargin), nullptr);
    margin = style->FindProperty(GFC_Control_Button_Size_BorderMargin)->margin;
    EXPECT_TRUE(margin.left == 3 && margin.top == 3 && margin.right == 3 && margin.bottom == 3);
    EXPECT_EQ(style->FindProperty(GFC_Control_Renderer_Control)->object, standard.Get());
    // Its GFC_Control_Button ids read the default button style's values.
    ASSERT_NE(style->Properties().Find(GFC_Control_Button_Color_Inner), nullptr);
    EXPECT_EQ(static_cast<GColor>(style->Properties().Find(GFC_Control_Button_Color_Inner)->number), 0xFF0000AAu);
    ASSERT_TRUE(imageLook->Install(style.Get(), 0));
    const GPropertyValue* halign = style->FindProperty(GFC_Control_Button_Flag_HAlign);
    ASSERT_TRUE(halign && halign->kind == GPropertyValue::Int64);
    EXPECT_EQ(static_cast<uint64_t>(halign->number64), GFC_CF_BUTTON_HCENTER);
    EXPECT_EQ(static_cast<uint64_t>(style->FindProperty(GFC_Control_Button_Flag_Text_HAlign)->number64),
              GFC_CF_BUTTON_TEXT_RIGHT);
    EXPECT_EQ(style->FindProperty(GFC_Control_Button_Size_DownOffset_Content)->point, (GPoint{1, 1}));
}

TEST_F(ButtonRendererTest, ImageRenderersBlitStretchOrDrawTheImageSkin)
{
    AddImage("icon.tga", 0xFF00FF00);
    Load(Skin("GFC_CtrlTheme_Bitmap_Control_Button_Skin_Image_Default", "icon.tga") +
         "style GFC_Control_DefaultButton_Style { GFC_Control_Button_Color_Image_Default = GColor(0xFF0000A1); "
         "GFC_Control_Button_Color_Image_Disable = GColor(0xFF0000A2); "
         "GFC_Control_Button_Combine_Image_Default_Dest = GColorCombine(Source, Source); "
         "GFC_Control_Button_Size_Image = GSize(12, 10); }\n");
    GButtonCtrl* button = NewButton(GRect{0, 0, 59, 19});
    GButtonCtrlImageRenderer_Bitmap bitmap;
    GButtonCtrlIconImageRenderer_Bitmap icon;
    GDrawPass pass;
    auto paint = [&](GCtrlObjectRenderer& renderer, const GRect& target, bool expected = true) {
        GDrawContext context;
        context.Begin(GRect{0, 0, 199, 149});
        EXPECT_EQ(renderer.PaintContent(context, button, target, pass), expected);
        return context.Operations();
    };
    // Without a bitmap: the style's image size; nothing to blit; the icon draws its state's image skin.
    GSize size;
    EXPECT_TRUE(bitmap.GetContentSize(size, button, 1));
    EXPECT_EQ(size, (GSize{12, 10}));
    EXPECT_TRUE(paint(bitmap, GRect{0, 0, 11, 9}, false).empty());
    EXPECT_EQ(Describe(paint(icon, GRect{2, 3, 13, 12})), "blit FF00FF00 2,3,13,12\n");
    // The kit's layout sizes the image by the style's image renderer: the icon shows in a standard button.
    GRef<GButtonCtrlIconImageRenderer_Bitmap> iconPart;
    iconPart.Adopt(new GButtonCtrlIconImageRenderer_Bitmap());
    theme->GetStyle(GFC_Control_DefaultButton_Style)
        ->Properties()
        .SetObject(GFC_Control_Button_Renderer_Image, iconPart.Get());
    // The 12 x 10 image in the middle of the caption-less button's content (2..57 across, 2..17 down).
    EXPECT_EQ(button->GetImageRect(), (GRect{24, 5, 35, 14}));
    GNormalButtonCtrlRenderer_Bitmap standard;
    EXPECT_EQ(Describe(Ops(standard, button)), "fill 00FFFFFF 0,0,59,19\nblit FF00FF00 24,5,35,14\n");
    theme->GetStyle(GFC_Control_DefaultButton_Style)->Properties().Remove(GFC_Control_Button_Renderer_Image);
    // With a bitmap: its size; blitted as it is at its own size, stretched (bilinear) into any other.
    GBitmap* image = GBitmap::Create(4, 4);
    button->SetImage(image);
    image->Release();
    EXPECT_TRUE(icon.GetContentSize(size, button, 1));
    EXPECT_EQ(size, (GSize{4, 4}));
    std::vector<GDrawOp> ops = paint(icon, GRect{2, 3, 5, 6});
    ASSERT_EQ(ops.size(), 1u);
    EXPECT_EQ(ops[0].type, GDrawOpType::Blit);
    EXPECT_EQ(ops[0].color, 0xFF0000A1u);
    ops = paint(bitmap, GRect{2, 3, 9, 10});
    ASSERT_EQ(ops.size(), 1u);
    EXPECT_EQ(ops[0].type, GDrawOpType::StretchBlit);
    EXPECT_EQ(ops[0].rect, (GRect{2, 3, 9, 10}));
    // Disabled: the Disable colour.
    button->SetCtrlFlags(button->GetFlagWord1() | static_cast<uint32_t>(GFC_CF_DISABLED), button->GetFlagWord2());
    ops = paint(bitmap, GRect{2, 3, 5, 6});
    ASSERT_EQ(ops.size(), 1u);
    EXPECT_EQ(ops[0].color, 0xFF0000A2u);
}

TEST_F(ButtonRendererTest, FocuserSkinAndLinkCaption)
{
    AddImage("focus.tga", 0xFF0000F0);
    Load(Skin("GFC_CtrlTheme_Bitmap_Control_Button_Skin_Focuser_Default", "focus.tga") +
         "style GFC_Control_DefaultButton_Style { GFC_Control_Button_Size_FocusMargin_Control = "
         "GRectMargin(2, 2, 2, 2); GFC_Control_Button_Color_Text_Default = GColor(0xFF0000C1); "
         "GFC_Control_Button_Color_TextShadow_Default = GColor(0xFF0000C2); "
         "GFC_Control_Button_Combine_Text_Default_Dest = GColorCombine(Source, Source); "
         "GFC_Control_Button_Combine_TextShadow_Default_Factor = GColorCombine(Source, Source); }\n");
    GButtonCtrl* button = NewButton(GRect{0, 0, 59, 19}, true);
    button->Init(u"Go", nullptr, nullptr, nullptr, 0, GFC_CF_BUTTON_FOCUS_CONTROL);
    // The focused, active button's focuser (index 0) drawn at the control rectangle shrunk by 2, clipped to the
    // update rectangle.
    GDrawContext context;
    context.Begin(GRect{0, 0, 199, 149});
    const GRect update{0, 0, 29, 19};
    GButtonCtrlRenderer_Bitmap::PaintFocusIndicator(context, button, button->GetLocalRect(), update, GDrawPass());
    EXPECT_EQ(Describe(context.Operations()), "blit FF0000F0 2,2,57,17\n");
    EXPECT_EQ(context.Operations().front().clip, update);
    GRegionSet regions;
    GLabelButtonCtrlRenderer_Bitmap label;
    EXPECT_TRUE(label.GetRegion(regions, 1, button));
    EXPECT_EQ(regions.regions[0].Area(), 56 * 16);
    // The link caption: a shadow set by its factor alone is on; it draws in the hit-test pass too.
    GLinkButtonCtrlTextRenderer_Bitmap link;
    GButtonCtrlTextRenderer_Bitmap caption;
    GDrawPass hit;
    hit.kind = 2;
    auto colours = [&](GCtrlTextRenderer& renderer, const GDrawPass& pass) {
        GDrawContext c;
        c.Begin(GRect{0, 0, 199, 149});
        EXPECT_TRUE(renderer.PaintContent(c, button, button->GetTextRect(), pass));
        std::vector<GColor> out;
        for (const GDrawOp& op : c.Operations())
            if (op.type == GDrawOpType::Glyph || op.type == GDrawOpType::TextBox)
                if (out.empty() || out.back() != op.color)
                    out.push_back(op.color);
        return out;
    };
    EXPECT_EQ(colours(link, GDrawPass()), (std::vector<GColor>{0xFF0000C2, 0xFF0000C1}));
    EXPECT_EQ(colours(link, hit), (std::vector<GColor>{0xFF0000C2, 0xFF0000C1}));
    // The plain caption: the shadow needs its destination combine; the hit test fills the text's box.
    EXPECT_EQ(colours(caption, GDrawPass()), (std::vector<GColor>{0xFF0000C1}));
    EXPECT_TRUE(colours(caption, hit).empty());
}

} // namespace
} // namespace talveri::test
