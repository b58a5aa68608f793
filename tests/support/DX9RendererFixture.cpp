/*
 * Gives a test a newly reset simulated Direct3D machine and gathers the renderer's debug texts in
 * a list shared by the whole process. StartMachine, also run by SetUp, can be called again within
 * a test to change the machine. TearDown turns recorded rule violations and leaks into test
 * failures before it resets the simulation.
 */
#include "tests/support/DX9RendererFixture.h"

#include "engine/dx9/NiDX9RendererLibrary.h"
#include "platform/testing/modules.h"

#include <algorithm>
#include <mutex>

namespace talveri::test {

namespace {

// Guards g_kTexts in the sink, in ClearTexts and in CountTexts; Texts hands out the list without
// it.
std::mutex g_kTextLock;
std::vector<std::string> g_kTexts;

void CollectText(NiDebugLevel, const char* pcText)
{
    std::lock_guard<std::mutex> kGuard(g_kTextLock);
    g_kTexts.emplace_back(pcText);
}

} // namespace

void DX9RendererFixture::StartMachine(const sim::MachineProfile& kProfile)
{
    // The renderer goes before Direct3D, and both go before the machine they were created on is
    // reset.
    m_spRenderer = nullptr;
    NiDX9Renderer::ReleaseDirect3D();
    plat::testing::ResetModules();
    sim::Reset(kProfile);
    sim::SetClientSize(RendererWindow(), 320, 240);
    NiDX9RendererLibraryInit();
    NiRenderer::ClearLastErrorString();
    NiDebugSetSink(&CollectText);
    // Comes last, so texts from an earlier machine or from the setup above do not count for the
    // test.
    ClearTexts();
}

void DX9RendererFixture::TearDown()
{
    m_spRenderer = nullptr;
    NiDX9Renderer::ReleaseDirect3D();
    NiDebugSetSink(nullptr);
    // Read after the renderer and Direct3D are released, so that what the release itself breaks or
    // leaks is included, and before the reset below.
    for (const sim::Violation& kViolation : sim::Violations())
        ADD_FAILURE() << "device rule broken: " << kViolation.text;
    for (const sim::LeakReport& kLeak : sim::LeakReports())
        ADD_FAILURE() << "released with " << kLeak.leaked.size() << " objects still referenced";
    plat::testing::ResetModules();
    sim::Reset();
    NiDX9RendererLibraryInit();
}

NiDX9Renderer* DX9RendererFixture::CreateWindowed(unsigned int uiWidth, unsigned int uiHeight, unsigned int uiFlags,
                                                  unsigned int uiDeviceType)
{
    m_spRenderer =
        NiDX9Renderer::Create(uiWidth, uiHeight, uiFlags, RendererWindow(), RendererWindow(), 0, uiDeviceType);
    // The member keeps the renderer; a further call replaces it, so the pointer returned earlier
    // should not be used after that.
    return m_spRenderer;
}

const std::vector<std::string>& DX9RendererFixture::Texts()
{
    return g_kTexts;
}

void DX9RendererFixture::ClearTexts()
{
    std::lock_guard<std::mutex> kGuard(g_kTextLock);
    g_kTexts.clear();
}

size_t DX9RendererFixture::CountTexts(const std::string& kText)
{
    std::lock_guard<std::mutex> kGuard(g_kTextLock);
    // Counts texts equal to the whole string; a text that merely contains it does not count.
    return static_cast<size_t>(std::count(g_kTexts.begin(), g_kTexts.end(), kText));
}

} // namespace talveri::test
