// The window, size-grip, title-bar, button, split-panel and tool-tip renderers as InstallRenderers puts them
// into a theme's default styles: each style gets its renderer and parts, and an allocation that fails anywhere
// in the install leaves no kit object behind.

#include "client/theme/language/ThemeIds.h"
#include "client/theme/renderers/GBitmapCtrlThemeModule.h"
#include "client/theme/renderers/GButtonCtrlRenderer_Bitmap.h"
#include "client/theme/renderers/GFrameLayout.h"
#include "client/theme/renderers/GSizeGripCtrlRenderer_Bitmap.h"
#include "client/theme/renderers/GSplitPanelCtrlRenderer_Bitmap.h"
#include "client/theme/renderers/GTitleBarCtrlRenderer_Bitmap.h"
#include "client/theme/renderers/GToolTipCtrlRenderer_Bitmap.h"
#include "client/theme/renderers/GToolTipCtrlTextRenderer_Bitmap.h"
#include "client/theme/renderers/GWindowCtrlRenderer_Bitmap.h"
#include "client/theme/renderers/RendererIds.h"

#include <gfc/GButtonCtrl.h>
#include <gfc/GSplitPanelCtrl.h>
#include <gfc/GTitleBarCtrl.h>
#include <gfc/GWindowCtrl.h>

#include "platform/testing/gfc.h"
#include "tests/support/FailingAllocations.h"

#include <gtest/gtest.h>

#include <new>

namespace talveri::test {
namespace {

// Runs InstallRenderers on a bare theme of six empty default styles and checks what those styles
// then hold, then repeats the install, and three child-layout functions, with an allocation made
// to fail one step later in each run. NewTheme builds the theme for the tests from the ids that
// FrameStyles returns. The failure runs share one order: note the live object count, build the
// inputs, arm the failure, call, disarm, release, compare the counts. A run that ends with its
// failure still pending has met none, and that ends the loop.
const uint16_t* FrameStyles(size_t& count)
{
    // Static because the caller gets a pointer into it. The elements are assigned on each call, so
    // the ids are read when a test asks for them and not during static initialisation.
    static uint16_t styles[6];
    styles[0] = GFC_Control_DefaultWindow_Style;
    styles[1] = GFC_Control_DefaultSizeGrip_Style;
    styles[2] = GFC_Control_DefaultTitleBar_Style;
    styles[3] = GFC_Control_DefaultButton_Style;
    styles[4] = GFC_Control_DefaultSplitPanel_Style;
    styles[5] = GFC_Control_DefaultToolTip_Style;
    // Has to agree with the array's size: NewTheme loops up to this count, so another style needs
    // both numbers changed.
    count = 6;
    return styles;
}

// The styles are plain property interfaces with nothing in them, so whatever a test finds there
// was put in by the install. No theme file or loader takes part.
GRef<GPropertyInterface> NewTheme()
{
    GRef<GPropertyInterface> theme;
    theme.Adopt(new GPropertyInterface());
    size_t count = 0;
    const uint16_t* styles = FrameStyles(count);
    for (size_t i = 0; i < count; ++i) {
        // Adopt takes over the reference that new created. The local reference ends with each
        // round, and from then on the theme's property map keeps the style alive.
        GRef<GPropertyInterface> style;
        style.Adopt(new GPropertyInterface());
        theme->Properties().SetObject(styles[i], style.Get());
    }
    return theme;
}

TEST(FrameRendererInstallTest, EachDefaultStyleGetsItsRendererAndParts)
{
    plat::testing::GfcTestHost host(32, 32);
    GBitmapCtrlThemeModule::UseBitmapTheme();
    GRef<GPropertyInterface> theme = NewTheme();
    InstallRenderers(theme.Get(), 0);
    struct Case
    {
        uint16_t style, id;
        int32_t classId; // 0: a child-layout function
    };
    // Rows with a class id expect an object of that class under the property id; rows with 0
    // expect a function. One style can have several rows, such as the title bar with its renderer,
    // its layout function and its close button.
    const Case cases[] = {
        {GFC_Control_DefaultWindow_Style, GFC_CtrlTheme_Bitmap_Control_Window_Renderer_Control,
         GWindowCtrlRenderer_Bitmap::ClassId()},
        {GFC_Control_DefaultWindow_Style, GFC_CtrlTheme_Bitmap_Control_Window_Update_ChildLayout, 0},
        {GFC_Control_DefaultSizeGrip_Style, GFC_CtrlTheme_Bitmap_Control_SizeGrip_Renderer_Control,
         GSizeGripCtrlRenderer_Bitmap::ClassId()},
        {GFC_Control_DefaultTitleBar_Style, GFC_CtrlTheme_Bitmap_Control_TitleBar_Renderer_Control,
         GTitleBarCtrlRenderer_Bitmap::ClassId()},
        {GFC_Control_DefaultTitleBar_Style, GFC_CtrlTheme_Bitmap_Control_TitleBar_Update_ChildLayout, 0},
        {GFC_Control_DefaultTitleBar_Style, GFC_CtrlTheme_Bitmap_Control_TitleBar_Child_CloseButton,
         GButtonCtrl::StaticType()->classId},
        {GFC_Control_DefaultButton_Style, GFC_CtrlTheme_Bitmap_Control_Button_Renderer_ControlStandard,
         GClassId::Get("GNormalButtonCtrlRenderer_Bitmap")},
        {GFC_Control_DefaultSplitPanel_Style, GFC_CtrlTheme_Bitmap_Control_SplitPanel_Renderer_Control,
         GSplitPanelCtrlRenderer_Bitmap::ClassId()},
        {GFC_Control_DefaultSplitPanel_Style, GFC_CtrlTheme_Bitmap_Control_SplitPanel_Update_ChildLayout, 0},
        {GFC_Control_DefaultSplitPanel_Style, GFC_CtrlTheme_Bitmap_Control_SplitPanel_Child_VDragDivider,
         GButtonCtrl::StaticType()->classId},
        {GFC_Control_DefaultToolTip_Style, GFC_CtrlTheme_Bitmap_Control_ToolTip_Renderer_Control,
         GToolTipCtrlRenderer_Bitmap::ClassId()},
        {GFC_Control_DefaultToolTip_Style, GFC_CtrlTheme_Bitmap_Control_ToolTip_Renderer_Text,
         GToolTipCtrlTextRenderer_Bitmap::ClassId()},
    };
    for (const Case& c : cases) {
        const GPropertyValue* value = theme->GetStyle(c.style)->FindProperty(c.id);
        // Stops the test here because the lines below read through the pointer; the streamed
        // property name tells which row failed.
        ASSERT_NE(value, nullptr) << GPropertyId::GetName(c.id);
        if (c.classId == 0) {
            // The kind is checked as well as the pointer, so a value stored as something other
            // than a function fails too.
            EXPECT_EQ(value->kind, GPropertyValue::Function) << GPropertyId::GetName(c.id);
            EXPECT_NE(value->function, nullptr) << GPropertyId::GetName(c.id);
        } else {
            ASSERT_NE(value->object, nullptr) << GPropertyId::GetName(c.id);
            // IsKindOf looks at the object's class, so this tells the right renderer from merely
            // some object under the id.
            EXPECT_TRUE(value->object->IsKindOf(c.classId)) << GPropertyId::GetName(c.id);
        }
    }
    // The split panel's eight button templates are one button, not focusable, mimicking its parent.
    const GPropertyMap& split = theme->GetStyle(GFC_Control_DefaultSplitPanel_Style)->Properties();
    // The templates are compared by address: the one-touch and the divider entry have to hold the
    // very same button, not two equal ones.
    GObject* up = split.Find(GFC_CtrlTheme_Bitmap_Control_SplitPanel_Child_OneTouchUp)->object;
    EXPECT_EQ(split.Find(GFC_CtrlTheme_Bitmap_Control_SplitPanel_Child_HDivider)->object, up);
    // The mask cuts out the four bits 0x10 to 0x80 of the first flag word, so another flag set in
    // that group fails the comparison while flags outside it do not matter.
    EXPECT_EQ(static_cast<GCtrl*>(up)->GetFlagWord1() & 0xF0u, GFC_CF_ACTIVATE_MIMICPARENT);
}

// Each round fails the install one allocation later than the round before, which walks the failure
// through all of its allocations in turn.
TEST(FrameRendererInstallTest, AnAllocationFailureAnywhereLeavesNoObjectBehind)
{
    plat::testing::GfcTestHost host(32, 32, false);
    GfcStartKit();
    GBitmapCtrlThemeModule::UseBitmapTheme();
    bool installed = false;
    int failures = 0;
    // The upper bound keeps an install that never gets through from looping for ever; installed
    // then stays false and the check after the loop reports it.
    for (long failAt = 0; !installed && failAt < 20000; ++failAt) {
        SCOPED_TRACE(failAt);
        // Taken before the theme exists, so the theme, its styles and whatever the install added
        // must all be gone for the counts to match.
        const long before = GLiveObjectCount();
        {
            // Built before the failure is armed, so the failure falls in the install and not in
            // this preparation.
            GRef<GPropertyInterface> theme = NewTheme();
            FailAllocationAfter(failAt);
            try {
                InstallRenderers(theme.Get(), 0);
                // Reached when nothing was thrown. A failure still pending means that the install
                // made too few allocations to reach it. If it was used up without an exception,
                // this is false and the loop goes on.
                installed = AllocationFailurePending();
            } catch (const std::bad_alloc&) {
                ++failures;
            }
            // Disarms the failure before the theme is released and before the checks, whose own
            // allocations must not be hit.
            FailAllocationAfter(-1);
        }
        // Stands outside the inner block, because the theme reference has to be released first.
        EXPECT_EQ(GLiveObjectCount(), before);
    }
    EXPECT_TRUE(installed);
    // The six styles' renderers, templates, maps and bindings each met failures.
    EXPECT_GT(failures, 20);
}

// Applies the same stepwise failure to the functions that create a control's children. The install
// itself runs undisturbed here, once, and its templates serve all three controls.
TEST(FrameRendererInstallTest, ChildLayoutsLeaveNoObjectBehindWhenMemoryRunsOut)
{
    plat::testing::GfcTestHost host(32, 32);
    GBitmapCtrlThemeModule::UseBitmapTheme();
    GRef<GPropertyInterface> theme = NewTheme();
    InstallRenderers(theme.Get(), 0);
    // Templates under the generic ids, as a theme file ties them to the installed ones.
    const GPropertyMap& window = theme->GetStyle(GFC_Control_DefaultWindow_Style)->Properties();
    const GPropertyMap& title = theme->GetStyle(GFC_Control_DefaultTitleBar_Style)->Properties();
    const GPropertyMap& split = theme->GetStyle(GFC_Control_DefaultSplitPanel_Style)->Properties();
    // These entries go into the theme's own map and not into one of its styles.
    GPropertyMap& map = theme->Properties();
    map.SetObject(GFC_Control_Window_Child_OuterBorder,
                  window.Find(GFC_CtrlTheme_Bitmap_Control_Window_Child_OuterBorder)->object);
    map.SetObject(GFC_Control_Window_Child_InnerBorder,
                  window.Find(GFC_CtrlTheme_Bitmap_Control_Window_Child_InnerBorder)->object);
    map.SetObject(GFC_Control_Window_Child_TitleBar,
                  window.Find(GFC_CtrlTheme_Bitmap_Control_Window_Child_TitleBar)->object);
    map.SetObject(GFC_Control_Window_Child_ResizeGrip,
                  window.Find(GFC_CtrlTheme_Bitmap_Control_Window_Child_ResizeGrip)->object);
    map.SetInt(GFC_CtrlTheme_Bitmap_Control_Window_StyleId_OuterBorder_Normal, GFC_Control_StandardBorder_Style);
    map.SetInt(GFC_CtrlTheme_Bitmap_Control_Window_StyleId_InFrameBorder_Normal, GFC_Control_EmptyBorder_Style);
    map.SetObject(GFC_Control_TitleBar_Child_CloseButton,
                  title.Find(GFC_CtrlTheme_Bitmap_Control_TitleBar_Child_CloseButton)->object);
    map.SetObject(GFC_Control_TitleBar_Child_Text,
                  title.Find(GFC_CtrlTheme_Bitmap_Control_TitleBar_Child_Label)->object);
    map.SetObject(GFC_Control_TitleBar_Child_Border,
                  title.Find(GFC_CtrlTheme_Bitmap_Control_TitleBar_Child_Border)->object);
    map.SetInt(GFC_Control_TitleBar_StyleId_Border, GFC_Control_EmptyBorder_Style);
    // Three generic ids share one template, in line with the install, where the split panel's
    // entries hold one button.
    for (uint16_t id : {GFC_Control_SplitPanel_Child_HDivider, GFC_Control_SplitPanel_Child_OneTouchLeft,
                        GFC_Control_SplitPanel_Child_OneTouchRight})
        map.SetObject(id, split.Find(GFC_CtrlTheme_Bitmap_Control_SplitPanel_Child_HDivider)->object);
    // Made current before the first control is created, and taken back at the end while the local
    // reference still holds the theme.
    GSetCurrentTheme(theme.Get());
    struct Case
    {
        const char* what;
        // Returns a new control with its creation reference, which the caller has to adopt. The
        // lambdas below capture nothing, so they convert to this plain function pointer.
        GCtrl* (*make)();
        GChildLayoutFunction layout;
    };
    const Case cases[] = {
        {"window",
         [] {
             auto* w = new GWindowCtrl(0x1100, GRect{0, 0, 99, 79});
             w->SetWindowFlags(0x3000000, 0x10);
             return static_cast<GCtrl*>(w);
         },
         &WindowUpdateChildLayout},
        {"title bar",
         [] {
             auto* bar = new GTitleBarCtrl(0x1100, GRect{0, 0, 99, 19}, 0, 0, 0, 1);
             bar->SetText(GString(u"Title"));
             return static_cast<GCtrl*>(bar);
         },
         &TitleBarUpdateChildLayout},
        {"split panel",
         [] {
             return static_cast<GCtrl*>(new GSplitPanelCtrl(0x1100, GRect{0, 0, 99, 79}, 0, 0, 0, 0x400000));
         },
         &SplitPanelUpdateChildLayout},
    };
    for (const Case& c : cases) {
        bool laidOut = false;
        for (long failAt = 0; !laidOut && failAt < 5000; ++failAt) {
            SCOPED_TRACE(failAt);
            const long before = GLiveObjectCount();
            {
                GRef<GCtrl> control;
                // The control is created before the failure is armed, so the allocations counted
                // are those of the layout call.
                control.Adopt(c.make());
                FailAllocationAfter(failAt);
                try {
                    c.layout(control.Get(), 0);
                    laidOut = AllocationFailurePending();
                } catch (const std::bad_alloc&) {
                }
                FailAllocationAfter(-1);
                if (laidOut) {
                    // Guards against a layout that succeeds by doing nothing: a completed run must
                    // have produced at least one child.
                    EXPECT_GE(control->GetChildCount(), 1) << c.what;
                }
            }
            // The control has been released by now, so children made before a failure must have
            // gone with it.
            EXPECT_EQ(GLiveObjectCount(), before) << c.what;
        }
        EXPECT_TRUE(laidOut) << c.what;
    }
    GSetCurrentTheme(nullptr);
}

} // namespace
} // namespace talveri::test
