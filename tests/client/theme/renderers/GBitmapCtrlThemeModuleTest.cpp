// The renderers' install into a theme when memory runs out part-way: every allocation of the install is made to
// fail once, and each time the install ends (in std::bad_alloc) without leaving a kit object behind.

#include "client/theme/language/ThemeIds.h"
#include "client/theme/renderers/GBitmapCtrlThemeModule.h"
#include "client/theme/renderers/GBorderCtrlRenderer_Bitmap.h"

#include "platform/testing/gfc.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
// Allocations of the test program: once armed, the n-th from then on fails.
std::atomic<long> g_lInstallAllocationsLeft{-1};
} // namespace

// Every form of new and delete but the aligned ones is replaced, so that each block is taken and given back alike.
void* operator new(size_t stSize)
{
    if (g_lInstallAllocationsLeft.load(std::memory_order_relaxed) >= 0 &&
        g_lInstallAllocationsLeft.fetch_sub(1, std::memory_order_relaxed) == 0)
        throw std::bad_alloc();
    void* pvMem = std::malloc(stSize == 0 ? 1 : stSize);
    if (!pvMem)
        throw std::bad_alloc();
    return pvMem;
}

void* operator new[](size_t stSize)
{
    return operator new(stSize);
}

void* operator new(size_t stSize, const std::nothrow_t&) noexcept
{
    try {
        return operator new(stSize);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

void* operator new[](size_t stSize, const std::nothrow_t& kNoThrow) noexcept
{
    return operator new(stSize, kNoThrow);
}

void operator delete(void* pvMem) noexcept
{
    std::free(pvMem);
}

void operator delete[](void* pvMem) noexcept
{
    std::free(pvMem);
}

void operator delete(void* pvMem, size_t) noexcept
{
    std::free(pvMem);
}

void operator delete[](void* pvMem, size_t) noexcept
{
    std::free(pvMem);
}

void operator delete(void* pvMem, const std::nothrow_t&) noexcept
{
    std::free(pvMem);
}

void operator delete[](void* pvMem, const std::nothrow_t&) noexcept
{
    std::free(pvMem);
}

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
            g_lInstallAllocationsLeft.store(lFailAt);
            try {
                InstallRenderers(theme.Get(), 0);
                bInstalled = g_lInstallAllocationsLeft.load() >= 0;
            } catch (const std::bad_alloc&) {
                ++iFailures;
            }
            g_lInstallAllocationsLeft.store(-1);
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
