// Quiet mode, and a log of no calls: calls are counted and change the device, but keep no record; an injected fault
// still applies. Recorded calls carry the words of the matrices, materials and lights given.
// A log of limited capacity keeps the newest calls, oldest first, each with its own words only.

#include "tests/platform/d3d9/D3D9Fixture.h"

#include <d3d9calls.h>

#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

namespace talveri::test {
namespace {

using QuietModeTest = D3D9Fixture;

TEST_F(QuietModeTest, CountsWithoutRecords)
{
    IDirect3DDevice9* pkDevice = MakeDevice();
    ASSERT_NE(pkDevice, nullptr);
    D3DMATRIX kMatrix{};
    kMatrix._11 = 2.0f;
    kMatrix._44 = 1.0f;

    // Recorded: the matrix's sixteen words follow the state and the pointer.
    sim::ClearLog();
    ASSERT_EQ(pkDevice->SetTransform(D3DTS_WORLD, &kMatrix), D3D_OK);
    std::vector<sim::Call> kCalls = sim::Calls(sim::Method::SetTransform);
    ASSERT_EQ(kCalls.size(), 1u);
    ASSERT_EQ(kCalls[0].args.size(), 18u);
    float fFirst = 0.0f;
    const uint32_t uiWord = static_cast<uint32_t>(kCalls[0].args[2]);
    std::memcpy(&fFirst, &uiWord, 4);
    EXPECT_EQ(fFirst, 2.0f);

    sim::SetQuietMode(true);
    sim::ClearLog();
    ASSERT_EQ(pkDevice->SetRenderState(D3DRS_ZENABLE, D3DZB_FALSE), D3D_OK);
    ASSERT_EQ(pkDevice->SetTransform(D3DTS_VIEW, &kMatrix), D3D_OK);
    EXPECT_EQ(sim::CallCount(sim::Method::SetRenderState), 1u);
    EXPECT_TRUE(sim::Calls().empty());
    EXPECT_EQ(sim::State(pkDevice).renderStates[D3DRS_ZENABLE], static_cast<DWORD>(D3DZB_FALSE));
    EXPECT_EQ(sim::State(pkDevice).transforms[D3DTS_VIEW]._11, 2.0f);
    // A fault still fails its call.
    sim::InjectFault({sim::Method::SetRenderState, 0, 1, D3DERR_INVALIDCALL, nullptr});
    EXPECT_EQ(pkDevice->SetRenderState(D3DRS_ZENABLE, D3DZB_TRUE), D3DERR_INVALIDCALL);
    sim::ClearFaults();
    sim::SetQuietMode(false);

    // A log that keeps nothing records nothing either, and a fault that looks at the arguments still finds them.
    sim::SetLogCapacity(0);
    ASSERT_EQ(pkDevice->SetTransform(D3DTS_VIEW, &kMatrix), D3D_OK);
    EXPECT_TRUE(sim::Calls().empty());
    sim::InjectFault({sim::Method::SetRenderState, 0, -1, D3DERR_INVALIDCALL,
                      [](const sim::Call& kCall) { return kCall.args.size() == 2 && kCall.args[1] == D3DZB_TRUE; }});
    EXPECT_EQ(pkDevice->SetRenderState(D3DRS_ZENABLE, D3DZB_FALSE), D3D_OK);
    EXPECT_EQ(pkDevice->SetRenderState(D3DRS_ZENABLE, D3DZB_TRUE), D3DERR_INVALIDCALL);
    EXPECT_TRUE(sim::Calls().empty());
    sim::ClearFaults();
}

// The words each kept call recorded: the fog colour it set, or 0 for the matrix call.
std::vector<uint64_t> KeptColours()
{
    std::vector<uint64_t> kColours;
    for (const sim::Call& kCall : sim::Calls())
        kColours.push_back(kCall.method == sim::Method::SetRenderState ? kCall.args.at(1) : 0);
    return kColours;
}

TEST_F(QuietModeTest, KeepsTheNewestCallsInOrder)
{
    IDirect3DDevice9* pkDevice = MakeDevice();
    ASSERT_NE(pkDevice, nullptr);
    D3DMATRIX kMatrix{};
    kMatrix._44 = 1.0f;
    sim::ClearLog();
    sim::SetLogCapacity(3);
    // A matrix of eighteen words first: the calls after it, recorded in the places it leaves, keep two words.
    ASSERT_EQ(pkDevice->SetTransform(D3DTS_WORLD, &kMatrix), D3D_OK);
    for (DWORD uiColour = 1; uiColour <= 5; ++uiColour)
        ASSERT_EQ(pkDevice->SetRenderState(D3DRS_FOGCOLOR, uiColour), D3D_OK);
    EXPECT_EQ(KeptColours(), (std::vector<uint64_t>{3, 4, 5}));
    for (const sim::Call& kCall : sim::Calls())
        EXPECT_EQ(kCall.args.size(), 2u);
    EXPECT_EQ(sim::CallCount(sim::Method::SetRenderState), 5u);

    struct Step
    {
        size_t capacity;
        DWORD firstColour, lastColour; // the calls made after the capacity is set (none when first > last)
        std::vector<uint64_t> kept;
    };
    const Step kSteps[] = {
        {2, 1, 0, {4, 5}},             // a smaller log lets its oldest calls go
        {4, 6, 7, {4, 5, 6, 7}},       // a larger one fills again before it lets any go
        {4, 8, 9, {6, 7, 8, 9}},       // and then keeps the newest, round its end
        {6, 10, 10, {6, 7, 8, 9, 10}}, // grown again after going round: the order holds
        {1, 1, 0, {10}},
    };
    for (const Step& kStep : kSteps) {
        sim::SetLogCapacity(kStep.capacity);
        for (DWORD uiColour = kStep.firstColour; uiColour <= kStep.lastColour; ++uiColour)
            ASSERT_EQ(pkDevice->SetRenderState(D3DRS_FOGCOLOR, uiColour), D3D_OK);
        EXPECT_EQ(KeptColours(), kStep.kept) << "capacity " << kStep.capacity;
    }
}

// A program's log keeps as many calls as its setting says, none without one; the counts stay exact either way.
TEST_F(QuietModeTest, AProgramsLogKeepsTheCallsItsSettingAsksFor)
{
    IDirect3DDevice9* pkDevice = MakeDevice();
    ASSERT_NE(pkDevice, nullptr);
    struct Case
    {
        std::optional<std::string> setting;
        size_t kept;
        std::vector<uint64_t> colours; // of the five calls made after it
    };
    const Case kCases[] = {
        {std::nullopt, 0, {}},
        {std::string(""), 0, {}},
        {std::string("3"), 3, {3, 4, 5}},
        {std::string("64"), 64, {1, 2, 3, 4, 5}},
        {std::string("12 calls"), 0, {}},
        {std::string("-4"), 0, {}},
        {std::string("99999999999999999999999"), 0, {}},
    };
    const char* pcBefore = std::getenv("TALVERI_PLATFORM_D3D9_CALLS");
    const std::optional<std::string> kBefore = pcBefore ? std::optional<std::string>(pcBefore) : std::nullopt;
    for (const Case& kCase : kCases) {
        const std::string kName = kCase.setting ? "\"" + *kCase.setting + "\"" : "no setting";
        if (kCase.setting)
            setenv("TALVERI_PLATFORM_D3D9_CALLS", kCase.setting->c_str(), 1);
        else
            unsetenv("TALVERI_PLATFORM_D3D9_CALLS");
        sim::ClearLog();
        EXPECT_EQ(plat::d3d9::KeepCallsAsSet(), kCase.kept) << kName;
        for (DWORD uiColour = 1; uiColour <= 5; ++uiColour)
            ASSERT_EQ(pkDevice->SetRenderState(D3DRS_FOGCOLOR, uiColour), D3D_OK);
        EXPECT_EQ(KeptColours(), kCase.colours) << kName;
        EXPECT_EQ(sim::CallCount(sim::Method::SetRenderState), 5u) << kName;
    }
    if (kBefore)
        setenv("TALVERI_PLATFORM_D3D9_CALLS", kBefore->c_str(), 1);
    else
        unsetenv("TALVERI_PLATFORM_D3D9_CALLS");
}

} // namespace
} // namespace talveri::test
