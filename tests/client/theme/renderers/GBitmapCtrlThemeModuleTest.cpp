// The renderers' install into a theme when memory runs out part-way: every allocation of the install is made to
// fail once, and each time the install ends (in std::bad_alloc) without leaving a kit object behind.

#include "client/theme/language/ThemeIds.h"
#include "client/theme/renderers/GBitmapCtrlThemeModule.h"
#include "client/theme/renderers/GBorderCtrlRenderer_Bitmap.h"

#include "platform/testing/gfc.h"
#include "tests/support/FailingAllocations.h"

#include <gtest/gtest.h>

#include <new>

namespace talveri::test {
namespace {

TEST(InstallRenderersTest, AnAllocationFailureAnywhereLeavesNoObjectBehind)
{
    plat::testing::GfcTestHost host(32, 32, false);
    GfcStartKit();
    GBitmapCtrlThemeModule::UseBitmapTheme();
    int iFailures = 0;
    bool bInstalled = false;
    for (long lFailAt = 0; !bInstalled && lFailAt < 10000; ++lFailAt) {
        SCOPED_TRACE(lFailAt);
        const long lBefore = GLiveObjectCount();
        {
            GRef<GPropertyInterface> theme;
            theme.Adopt(new GPropertyInterface());
            GRef<GPropertyInterface> style;
            style.Adopt(new GPropertyInterface());
            theme->Properties().SetObject(GFC_Control_DefaultBorder_Style, style.Get());
            FailAllocationAfter(lFailAt);
            try {
                InstallRenderers(theme.Get(), 0);
                bInstalled = AllocationFailurePending();
            } catch (const std::bad_alloc&) {
                ++iFailures;
            }
            FailAllocationAfter(-1);
            if (bInstalled) {
                // The run with no failure: the border style holds the standard instance.
                const GPropertyValue* value =
                    style->FindProperty(GFC_CtrlTheme_Bitmap_Control_Border_Renderer_ControlStandard);
                ASSERT_TRUE(value && value->object);
                EXPECT_EQ(static_cast<GBorderCtrlRenderer_Bitmap*>(value->object)->GetPainter(),
                          &GBorderCtrlRenderer_Bitmap::PaintSkinFrame);
            }
        }
        EXPECT_EQ(GLiveObjectCount(), lBefore);
    }
    EXPECT_TRUE(bInstalled);
    // The renderers, their title label, the property maps' arrays and the bindings each met a failure.
    EXPECT_GT(iFailures, 5);
}

} // namespace
} // namespace talveri::test
