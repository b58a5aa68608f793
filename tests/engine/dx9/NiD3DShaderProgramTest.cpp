// Shader programs: made from files in the program directories by the creator of their
// extension, shared by name, their constant setters by register and by name, and their
// device shaders let go and made again from the kept code.

#include "tests/support/DX9RendererFixture.h"

#include "engine/dx9/NiD3DProgramCreator.h"
#include "engine/dx9/NiD3DShaderProgram.h"
#include "engine/dx9/NiD3DShaderProgramFactory.h"
#include "engine/dx9/NiD3DShaderRegistry.h"
#include "engine/dx9/NiDX9RenderStateCache.h"
#include "platform/testing/d3dx9.h"

#include <windows.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace talveri::test {
namespace {

namespace dx = plat::testing::d3dx9;

// The error callback is a plain function with no context argument, so its messages are gathered at
// namespace scope. SetUp empties the list, and a test that expects silence empties it again just
// before the step it checks.
std::vector<std::string> g_kReports;

// Keeps a copy of the text, because the pointer is only known to be good during the call. The two
// numbers are dropped.
int CollectReport(const char* pcMessage, unsigned int, unsigned int)
{
    g_kReports.emplace_back(pcMessage);
    return 0;
}

// Binary mode keeps the bytes as given, which matters for shader tokens and for line ends. The
// stream is a temporary, so the file is flushed and closed before the function returns and can be
// loaded straight away. An empty text still leaves a file, of size 0.
void WriteFile(const std::string& kPath, const std::string& kText)
{
    std::filesystem::create_directories(std::filesystem::path(kPath).parent_path());
    std::ofstream(kPath, std::ios::binary) << kText;
}

// The order of the declarations counts: WorldViewProj takes the four registers c0 to c3, and the
// test that writes the matrix by name reads it back from there. The entry point is called main,
// which is also what a program gets when no entry point is passed.
const char* const g_pcHLSL = "float4x4 WorldViewProj;\nfloat4 Tint;\nfloat4 main(float4 p : POSITION) : POSITION\n"
                             "{ return mul(p, WorldViewProj) * Tint; }\n";

// Gives each test a renderer on a simulated device, a factory, bound creators, an error callback
// that records, and a program directory root of its own on disk. No directory is registered here;
// a test that loads files has to add one first.
class NiD3DShaderProgramTest : public DX9RendererFixture
{
protected:
    void SetUp() override
    {
        DX9RendererFixture::SetUp();
        dx::Reset();
        m_kRoot = std::filesystem::absolute("programs_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
        // The name comes from the run's seed and not from the test, so tests of one run share it.
        // Files left by an earlier test would otherwise be found by the directory search.
        std::filesystem::remove_all(m_kRoot);
        ASSERT_NE(CreateWindowed(), nullptr);
        NiD3DShaderProgramFactory::CreateInstance();
        NiD3DProgramCreator::SetRenderer(m_spRenderer);
        ASSERT_NE(NiD3DShaderRegistry::GetD3DInstance(), nullptr);
        NiD3DShaderRegistry::GetD3DInstance()->SetErrorCallback(&CollectReport);
        g_kReports.clear();
    }
    // Undone from the outside in: the callback goes first so nothing more is recorded, then the
    // creators let go of the renderer and the factory is destroyed, and only then is the fixture's
    // renderer handle dropped. The base class comes last, since the steps before it still use what
    // it set up.
    void TearDown() override
    {
        NiD3DShaderRegistry::GetD3DInstance()->SetErrorCallback(nullptr);
        NiD3DProgramCreator::SetRenderer(nullptr);
        NiD3DShaderProgramFactory::DestroyInstance();
        m_spRenderer = nullptr;
        std::filesystem::remove_all(m_kRoot);
        dx::Reset();
        DX9RendererFixture::TearDown();
    }
    std::string Path(const std::string& kName) const { return (m_kRoot / kName).string(); }
    static NiD3DShaderProgramFactory* Factory() { return NiD3DShaderProgramFactory::GetInstance(); }
    // Looks for a part of a message, not the whole of it, in everything gathered since the list
    // was last cleared. A check that something was not reported therefore means little without a
    // clear before it.
    bool Reported(const std::string& kText) const
    {
        for (const std::string& kReport : g_kReports) {
            if (kReport.find(kText) != std::string::npos)
                return true;
        }
        return false;
    }

    std::filesystem::path m_kRoot;
};

// skin.hlsl exists in both directories, so the path recorded for the compile shows which one was
// searched first. glow.psh exists only in the older one, so finding it shows that the search goes
// on past the newest.
TEST_F(NiD3DShaderProgramTest, DirectoriesCreatorsAndSharing)
{
    WriteFile(Path("first/skin.hlsl"), g_pcHLSL);
    WriteFile(Path("second/skin.hlsl"), g_pcHLSL);
    WriteFile(Path("second/glow.psh"), "ps_2_0\nmov oC0, c0\n");
    // The same directory in another case and with the other separator is listed once.
    ASSERT_TRUE(Factory()->AddProgramDirectory(Path("second").c_str()));
    // Differs from the listed path only in the case of its last part and in its separators. A
    // plain text comparison would take it for a new directory and the count below would be 2.
    std::string kOther = Path("SECOND");
    for (char& c : kOther)
        c = c == '/' ? '\\' : c;
    Factory()->AddProgramDirectory(kOther.c_str());
    EXPECT_EQ(Factory()->GetProgramDirectories().GetSize(), 1u);
    Factory()->AddProgramDirectory(Path("first").c_str());

    // Chosen by extension; the newest directory is searched first.
    NiD3DVertexShaderPtr spSkin =
        NiD3DShaderProgramFactory::CreateVertexShaderFromFile("skin.hlsl", "Skin", nullptr, nullptr, 0, 0, false);
    ASSERT_NE(spSkin, nullptr);
    // The class of the program shows which creator was chosen: hlsl gives the HLSL class, while
    // the psh program further down must not be one.
    EXPECT_NE(dynamic_cast<NiD3DHLSLVertexShader*>(spSkin.Get()), nullptr);
    EXPECT_EQ(std::string(spSkin->GetProgramFileName()), "skin.hlsl");
    EXPECT_NE(dx::ShaderCalls().back().file.find("first"), std::string::npos);
    // Entry point and target were both passed as null, so these are the values filled in by the
    // creator. The target belongs to the fixture's default device; other devices are tried in the
    // next test.
    EXPECT_EQ(std::string(static_cast<NiD3DHLSLVertexShader*>(spSkin.Get())->GetEntryPoint()), "main");
    EXPECT_EQ(std::string(static_cast<NiD3DHLSLVertexShader*>(spSkin.Get())->GetShaderTarget()), "vs_2_0");
    NiD3DPixelShaderPtr spGlow = NiD3DShaderProgramFactory::CreatePixelShaderFromFile("GLOW.PSH", "Glow", nullptr,
                                                                                      nullptr);
    ASSERT_NE(spGlow, nullptr);
    EXPECT_EQ(dynamic_cast<NiD3DHLSLPixelShader*>(spGlow.Get()), nullptr);

    // A name asked for again answers the first program, whatever the file.
    EXPECT_EQ(NiD3DShaderProgramFactory::CreateVertexShaderFromFile("other.vsh", "Skin", nullptr, nullptr, 0, 0, false),
              spSkin.Get());
    // A program that goes is forgotten.
    spGlow = nullptr;
    // spGlow was the last handle. That the program is gone shows the factory's list holds no
    // reference of its own, so being listed does not keep a program alive.
    EXPECT_EQ(Factory()->FindPixelProgram("Glow"), nullptr);

    // Extensions: refused with a dot, found bare, in any case or through a path.
    EXPECT_FALSE(NiD3DShaderProgramFactory::RegisterProgramCreator(".fx", nullptr));
    NiD3DProgramCreator* pkHLSL = NiD3DShaderProgramFactory::FindProgramCreator("hlsl");
    ASSERT_NE(pkHLSL, nullptr);
    EXPECT_EQ(NiD3DShaderProgramFactory::FindProgramCreator("C:\\data\\Shader.HLSL"), pkHLSL);
    EXPECT_EQ(NiD3DShaderProgramFactory::FindProgramCreator("x.fx"), nullptr);

    // A missing file is reported by the search and by the creator.
    EXPECT_EQ(NiD3DShaderProgramFactory::CreateVertexShaderFromFile("none.vsh", "None", nullptr, nullptr, 0, 0, false),
              nullptr);
    EXPECT_TRUE(Reported("Failed to find shader program file none.vsh"));

    // A directory longer than 259 characters is cut to 259.
    const std::string kLong(300, 'd');
    Factory()->AddProgramDirectory(kLong.c_str());
    // The newest directory is searched first, and accordingly it is read here from the head of the
    // list.
    EXPECT_EQ(strlen(Factory()->GetProgramDirectories().Get(Factory()->GetProgramDirectories().GetHeadPos())), 259u);
}

TEST_F(NiD3DShaderProgramTest, CompileFailuresAndTargets)
{
    // The source itself is good. The failures come from the scripted compiler, and the same file
    // has to compile in the loop over targets further down.
    WriteFile(Path("bad.hlsl"), g_pcHLSL);
    Factory()->AddProgramDirectory(m_kRoot.string().c_str());
    struct Case
    {
        const char* pcName;
        dx::Outcome eOutcome;
        const char* pcReport; // null: no report about the compile
    };
    // All three outcomes give no program, but the report depends on the error buffer: its text if
    // there is some, a fixed text if there is no buffer, and no report at all if the buffer is
    // there but empty.
    const Case akCases[] = {
        {"with text", dx::Outcome::ErrorText, "Error: line 3: bad"},
        {"empty blob", dx::Outcome::EmptyErrors, nullptr},
        {"no blob", dx::Outcome::NoErrorBuffer, "Error: NONE REPORTED"},
    };
    for (const Case& c : akCases) {
        SCOPED_TRACE(c.pcName);
        g_kReports.clear();
        dx::ShaderScript kScript;
        kScript.source = "bad.hlsl";
        kScript.outcome = c.eOutcome;
        kScript.errors = "line 3: bad";
        // One scripted failure for the one compile of this case, so none is left to spoil a later
        // compile of bad.hlsl.
        kScript.times = 1;
        dx::ScriptCompile(kScript);
        // The case's name doubles as the program's name, which keeps the cases apart in a factory
        // that shares by name. The entry point is given because the report quotes it.
        EXPECT_EQ(NiD3DShaderProgramFactory::CreatePixelShaderFromFile("bad.hlsl", c.pcName, "main", nullptr), nullptr);
        if (c.pcReport) {
            EXPECT_TRUE(Reported(std::string("Failed to compile shader main in file bad.hlsl\n") + c.pcReport));
        } else {
            EXPECT_FALSE(Reported("Failed to compile"));
        }
    }

    // The target follows the device's tier.
    for (auto [kProfile, pcTarget] : {std::pair{sim::ShaderModel1(), "vs_1_1"}, std::pair{sim::ShaderModel3(), "vs_3_0"}}) {
        SCOPED_TRACE(pcTarget);
        // A renderer binds the creators and makes the factory; going, it destroys the factory.
        m_spRenderer = nullptr;
        // With the factory gone its directory list is gone too, which is why the new one is told
        // about the root again below.
        EXPECT_EQ(Factory(), nullptr);
        EXPECT_EQ(NiD3DProgramCreator::GetRenderer(), nullptr);
        // The profile has to be in place before the renderer is created, since the target is
        // chosen from the device that renderer gets.
        StartMachine(kProfile);
        ASSERT_NE(CreateWindowed(), nullptr);
        EXPECT_EQ(NiD3DProgramCreator::GetRenderer(), m_spRenderer.Get());
        ASSERT_NE(Factory(), nullptr);
        Factory()->AddProgramDirectory(m_kRoot.string().c_str());
        // pcTarget serves only as the program's name here. The target argument is null, so the
        // creator has to work it out from the device.
        NiD3DVertexShaderPtr spProgram = NiD3DShaderProgramFactory::CreateVertexShaderFromFile(
            "bad.hlsl", pcTarget, nullptr, nullptr, 0, 0, false);
        ASSERT_NE(spProgram, nullptr);
        EXPECT_EQ(dx::ShaderCalls().back().target, pcTarget);
        EXPECT_EQ(dx::ShaderCalls().back().entry, "main");
    }

    // Assembly takes only the two lowest creation flags.
    WriteFile(Path("flat.vsh"), "vs_2_0\nmov oPos, v0\n");
    NiD3DProgramCreator* pkAsm = NiD3DShaderProgramFactory::FindProgramCreator("vsh");
    // Every one of the low eight bits is set, and the assembler call must show 0xFF & 3 = 3.
    pkAsm->SetCreationFlags(0xFF);
    NiD3DVertexShaderPtr spFlat =
        NiD3DShaderProgramFactory::CreateVertexShaderFromFile("flat.vsh", "Flat", nullptr, nullptr, 0, 0, false);
    // Put back before the ASSERT, which leaves the test when it fails and would leave the flags
    // set on the creator.
    pkAsm->SetCreationFlags(0);
    ASSERT_NE(spFlat, nullptr);
    EXPECT_EQ(dx::ShaderCalls().back().kind, dx::ShaderCallKind::Assemble);
    EXPECT_EQ(dx::ShaderCalls().back().flags, 3u);
}

// Covers the three ways to get code: assembled, precompiled and compiled from HLSL. Each must be
// able to make its device shader again from what the program itself holds.
TEST_F(NiD3DShaderProgramTest, ProgramsOutliveTheirFilesAcrossAReset)
{
    WriteFile(Path("light.hlsl"), g_pcHLSL);
    // Precompiled code: the bytes of an assembled program.
    WriteFile(Path("flat.vsh"), "vs_2_0\nmov oPos, v0\n");
    Factory()->AddProgramDirectory(m_kRoot.string().c_str());
    NiD3DVertexShaderPtr spAsm =
        NiD3DShaderProgramFactory::CreateVertexShaderFromFile("flat.vsh", "Flat", nullptr, nullptr, 0, 0, false);
    ASSERT_NE(spAsm, nullptr);
    {
        // The inner block closes the stream, so the whole file is on disk before the creator for
        // vso opens it.
        std::ofstream kOut(Path("flat.vso"), std::ios::binary);
        kOut.write(static_cast<const char*>(spAsm->GetCode()), spAsm->GetCodeSize());
    }
    NiD3DVertexShaderPtr spObj =
        NiD3DShaderProgramFactory::CreateVertexShaderFromFile("flat.vso", "FlatObj", nullptr, nullptr, 0, 0, true);
    ASSERT_NE(spObj, nullptr);
    EXPECT_EQ(spObj->GetCodeSize(), spAsm->GetCodeSize());
    // The last argument of the creation call was true for this program only, and it is read back
    // here.
    EXPECT_TRUE(spObj->GetSoftwareVertexProcessing());
    NiD3DVertexShaderPtr spHLSL =
        NiD3DShaderProgramFactory::CreateVertexShaderFromFile("light.hlsl", "Light", nullptr, nullptr, 0, 0, false);
    ASSERT_NE(spHLSL, nullptr);
    auto* pkHLSL = static_cast<NiD3DHLSLVertexShader*>(spHLSL.Get());
    ASSERT_NE(pkHLSL->GetConstantTable(), nullptr);

    // A handle still held: nothing made again.
    const size_t stCreated = sim::CallCount(sim::Method::CreateVertexShader);
    // Answers true without calling the device, so recreating is harmless for a program that has
    // not lost its shader.
    EXPECT_TRUE(spHLSL->RecreateRendererData());
    EXPECT_EQ(sim::CallCount(sim::Method::CreateVertexShader), stCreated);

    // With the sources gone, the programs can only come back from the code kept in memory. A
    // creator that went to the disk again would fail below.
    std::filesystem::remove_all(m_kRoot);
    for (NiD3DVertexShader* pkProgram : {spAsm.Get(), spObj.Get(), spHLSL.Get()})
        pkProgram->DestroyRendererData();
    EXPECT_EQ(spHLSL->GetShaderHandle(), nullptr);
    // The constant table is let go together with the shader handle, so a pointer taken from it
    // earlier must not be used after this. Recreating brings both back.
    EXPECT_EQ(pkHLSL->GetConstantTable(), nullptr);
    for (NiD3DVertexShader* pkProgram : {spAsm.Get(), spObj.Get(), spHLSL.Get()})
        EXPECT_TRUE(pkProgram->RecreateRendererData());
    EXPECT_NE(spHLSL->GetShaderHandle(), nullptr);
    EXPECT_NE(pkHLSL->GetConstantTable(), nullptr);
    // One device call for each of the three programs, and none from the earlier call on the live
    // handle.
    EXPECT_EQ(sim::CallCount(sim::Method::CreateVertexShader), stCreated + 3);

    // An empty precompiled file is refused without a word and never reaches the device.
    WriteFile(Path("empty.pso"), "");
    g_kReports.clear();
    Factory()->AddProgramDirectory(m_kRoot.string().c_str());
    EXPECT_EQ(NiD3DShaderProgramFactory::CreatePixelShaderFromFile("empty.pso", "Empty", nullptr, nullptr), nullptr);
    // Size 0 is turned down silently, unlike code that has bytes but no proper end, which is
    // reported; the last test covers that.
    EXPECT_TRUE(g_kReports.empty());
}

TEST_F(NiD3DShaderProgramTest, ConstantsByRegisterAndByName)
{
    const char* pcAsm = "vs_2_0\nmov oPos, v0\n";
    // There is no file name to take an extension from, so it is passed by itself to choose the
    // creator.
    NiD3DVertexShaderPtr spAsm = NiD3DShaderProgramFactory::CreateVertexShaderFromBuffer(
        pcAsm, static_cast<unsigned int>(strlen(pcAsm)), "vsh", "Asm", nullptr, nullptr, 0, 0, false);
    ASSERT_NE(spAsm, nullptr);
    EXPECT_EQ(spAsm->GetProgramFileName(), nullptr);
    NiD3DVertexShaderPtr spHLSL = NiD3DShaderProgramFactory::CreateVertexShaderFromBuffer(
        g_pcHLSL, static_cast<unsigned int>(strlen(g_pcHLSL)), "hlsl", "Named", nullptr, nullptr, 0, 0, false);
    ASSERT_NE(spHLSL, nullptr);

    // Sixteen different values, so a transposed matrix cannot be mistaken for one written as
    // given.
    float afMatrix[16];
    for (int i = 0; i < 16; ++i)
        afMatrix[i] = float(i + 1);
    NiRefHandle<NiD3DConstantEntry> spMatrix = new NiD3DConstantEntry;
    spMatrix->SetKey("WorldViewProj");
    spMatrix->SetFlags(NiD3DConstantEntry::SCE_KIND_CONSTANT | NiD3DConstantEntry::ATTRIB_TYPE_MATRIX4);
    spMatrix->SetShaderRegister(8);
    spMatrix->SetRegisterCount(4);
    spMatrix->SetData(sizeof(afMatrix), 4, afMatrix, true);

    // By register: four registers at 8 as given.
    ASSERT_TRUE(spAsm->SetVertexShaderConstant(spMatrix));
    // The setter leaves its values in the constant cache. Only Commit brings them to the device,
    // so the state is read after it.
    m_spRenderer->GetRenderState()->GetConstantCache()->Commit();
    std::vector<float> kFloats = sim::State(Device()).vertexFloats;
    // A register is four floats, so register 8 starts at float 32 and four registers end before
    // float 48.
    EXPECT_EQ(std::vector<float>(kFloats.begin() + 32, kFloats.begin() + 48), std::vector<float>(afMatrix, afMatrix + 16));
    // By name: transposed, at the table's register (WorldViewProj is declared first: c0).
    ASSERT_TRUE(spHLSL->SetVertexShaderConstant(spMatrix));
    m_spRenderer->GetRenderState()->GetConstantCache()->Commit();
    kFloats = sim::State(Device()).vertexFloats;
    // For example r = 0, c = 1: float 1 on the device is afMatrix[4], which is 5. Written as given
    // it would be 2. The entry's own register 8 plays no part here.
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c)
            EXPECT_EQ(kFloats[4 * r + c], afMatrix[4 * c + r]);
    }
    // Unknown names and types are refused.
    NiRefHandle<NiD3DConstantEntry> spTexture = new NiD3DConstantEntry;
    // Tint is in the table, so the first refusal can only come from the texture type. The second
    // try has an accepted type and fails on the name alone.
    spTexture->SetKey("Tint");
    spTexture->SetFlags(NiD3DConstantEntry::ATTRIB_TYPE_TEXTURE);
    spTexture->SetData(16, 4, afMatrix, true);
    EXPECT_FALSE(spHLSL->SetVertexShaderConstant(spTexture));
    spTexture->SetKey("Missing");
    spTexture->SetFlags(NiD3DConstantEntry::ATTRIB_TYPE_POINT4);
    EXPECT_FALSE(spHLSL->SetVertexShaderConstant(spTexture));

    // Bone palettes by register: three matrices chosen through the index list.
    float afBones[3][16];
    // The value tells both matrix and element: 203 is element 3 of matrix 2.
    for (int b = 0; b < 3; ++b)
        for (int i = 0; i < 16; ++i)
            afBones[b][i] = float(100 * b + i);
    spMatrix->SetShaderRegister(20);
    const uint16_t ausPalette[2] = {2, 0};
    // Two matrices of four registers each are written from the array argument, not from the
    // entry's own data. The list {2, 0} puts matrix 2 at register 20 and matrix 0 at register 24.
    ASSERT_TRUE(spAsm->SetVertexShaderConstantArray(spMatrix, afBones, 2, 4, ausPalette));
    m_spRenderer->GetRenderState()->GetConstantCache()->Commit();
    kFloats = sim::State(Device()).vertexFloats;
    // Register 20 is float 80 and register 24 is float 96. The 0 at float 96 could be an untouched
    // register, so the 1 after it is what proves that matrix 0 arrived.
    EXPECT_EQ(kFloats[80], 200.0f);
    EXPECT_EQ(kFloats[96], 0.0f);
    EXPECT_EQ(kFloats[97], 1.0f);

    // By name: a skin palette goes element by element, as laid out, at each element's registers.
    const char* pcSkin = "float4x4 Bones[3];\nfloat4 main(float4 p : POSITION) : POSITION { return p; }\n";
    NiD3DVertexShaderPtr spSkin = NiD3DShaderProgramFactory::CreateVertexShaderFromBuffer(
        pcSkin, static_cast<unsigned int>(strlen(pcSkin)), "hlsl", "Skin", nullptr, nullptr, 0, 0, false);
    ASSERT_NE(spSkin, nullptr);
    NiRefHandle<NiD3DConstantEntry> spBones = new NiD3DConstantEntry;
    spBones->SetKey("Bones");
    spBones->SetFlags(NiD3DConstantEntry::SCE_KIND_DEFINED | NiD3DConstantEntry::ATTRIB_TYPE_MATRIX4);
    // The kind and this mapping mark the entry as a skin palette. With the mapping set to 0
    // further down, the same entry takes the other route.
    spBones->SetShaderMap(NiD3DDefinedMapping::SkinBoneMatrix4);
    ASSERT_TRUE(spSkin->SetVertexShaderConstantArray(spBones, afBones, 2, 4, ausPalette));
    m_spRenderer->GetRenderState()->GetConstantCache()->Commit();
    kFloats = sim::State(Device()).vertexFloats;
    // Bones[0] is at c0 and gets matrix 2, its first four floats in order; a transposed write
    // would begin 200, 204, 208, 212. Bones[1] follows at c4, which is float 16, with matrix 0.
    EXPECT_EQ(std::vector<float>(kFloats.begin(), kFloats.begin() + 4), (std::vector<float>{200, 201, 202, 203}));
    EXPECT_EQ(std::vector<float>(kFloats.begin() + 16, kFloats.begin() + 20), (std::vector<float>{0, 1, 2, 3}));
    // Another matrix array without an index list goes to the device through the table.
    spBones->SetShaderMap(0);
    const size_t stDeviceWrites = sim::CallCount(sim::Method::SetVertexShaderConstantF);
    EXPECT_TRUE(spSkin->SetVertexShaderConstantArray(spBones, afBones, 3, 4, nullptr));
    // No Commit stands between the call and this count, so the writes went past the constant
    // cache. Only an increase is asked for, because how many calls the table makes is its own
    // affair.
    EXPECT_GT(sim::CallCount(sim::Method::SetVertexShaderConstantF), stDeviceWrites);
}

// One entry is passed back and forth between two programs whose tables place the same names
// differently. A register remembered from the last write must not be used once the program, its
// table or the entry's name has changed.
TEST_F(NiD3DShaderProgramTest, NamedWritesFollowEachProgramsTableAndTheEntrysName)
{
    // The same names in two orders: Tint is c4 in the first program, c0 in the second; Scale is c5 and c1.
    const char* const apcSources[2] = {
        "float4x4 WorldViewProj;\nfloat4 Tint;\nfloat4 Scale;\n"
        "float4 main(float4 p : POSITION) : POSITION { return mul(p, WorldViewProj) * Tint * Scale; }\n",
        "float4 Tint;\nfloat4 Scale;\nfloat4x4 WorldViewProj;\n"
        "float4 main(float4 p : POSITION) : POSITION { return mul(p, WorldViewProj) * Tint * Scale; }\n"};
    NiD3DVertexShaderPtr aspPrograms[2];
    for (unsigned int i = 0; i < 2; ++i) {
        aspPrograms[i] = NiD3DShaderProgramFactory::CreateVertexShaderFromBuffer(
            apcSources[i], static_cast<unsigned int>(strlen(apcSources[i])), "hlsl", i ? "Second" : "First", nullptr,
            nullptr, 0, 0, false);
        ASSERT_NE(aspPrograms[i], nullptr);
    }
    float afValue[4] = {1.0f, 2.0f, 3.0f, 4.0f};
    NiRefHandle<NiD3DConstantEntry> spEntry = new NiD3DConstantEntry;
    spEntry->SetKey("Tint");
    spEntry->SetFlags(NiD3DConstantEntry::SCE_KIND_CONSTANT | NiD3DConstantEntry::ATTRIB_TYPE_POINT4);
    spEntry->SetData(sizeof(afValue), 4, afValue, true);
    // A cast across to the HLSL data, which is not reached through the vertex shader class. It
    // gives null for a program that has none.
    auto* pkSecondData = dynamic_cast<NiD3DHLSLProgramData*>(aspPrograms[1].Get());
    ASSERT_NE(pkSecondData, nullptr);

    // The steps build on each other: a key, variable name or table set in one step stays for those
    // after it, so they cannot be reordered or dropped singly.
    struct Step
    {
        unsigned int m_uiProgram;
        const char* m_pcKey;      // null: the key stays
        const char* m_pcVariable; // null: the variable name stays
        bool m_bTakeSecondTable;  // the first program is given the second one's table first
        bool m_bWritten;
        unsigned int m_uiRegister;
    };
    // By the last step the key and the variable name are both Scale. The first program's own table
    // has that at c5, the table it has just been given at c1, so a write to c5 would show that the
    // old lookup was kept.
    const Step akSteps[] = {
        {0, nullptr, nullptr, false, true, 4},
        // The same entry through the other program: that program's register, and back again.
        {1, nullptr, nullptr, false, true, 0},
        {0, nullptr, nullptr, false, true, 4},
        {0, nullptr, nullptr, false, true, 4},
        // A new key is looked up again.
        {0, "Scale", nullptr, false, true, 5},
        {1, nullptr, nullptr, false, true, 1},
        // A variable name goes before the key.
        {0, nullptr, "Tint", false, true, 4},
        // A name the table lacks is refused at every write, and a known one is found after it.
        {0, nullptr, "Missing", false, false, 0},
        {0, nullptr, nullptr, false, false, 0},
        {0, nullptr, "Scale", false, true, 5},
        // A program given another table writes where that table says.
        {0, nullptr, nullptr, true, true, 1},
    };
    for (size_t i = 0; i < sizeof(akSteps) / sizeof(akSteps[0]); ++i) {
        const Step& kStep = akSteps[i];
        SCOPED_TRACE(i);
        if (kStep.m_pcKey)
            spEntry->SetKey(kStep.m_pcKey);
        if (kStep.m_pcVariable)
            spEntry->SetVariableName(kStep.m_pcVariable);
        if (kStep.m_bTakeSecondTable)
            dynamic_cast<NiD3DHLSLProgramData*>(aspPrograms[0].Get())
                ->SetConstantTable(pkSecondData->GetConstantTable());
        // New values for every step. Several steps write the same register, and with fixed values
        // one that wrote nothing could pass on what an earlier step left; the first step writes
        // 11, 12, 13, 14.
        for (float& fValue : afValue)
            fValue += 10.0f;
        spEntry->SetData(sizeof(afValue), 4, afValue, true);
        const size_t stWritesBefore = sim::CallCount(sim::Method::SetVertexShaderConstantF);
        EXPECT_EQ(aspPrograms[kStep.m_uiProgram]->SetVertexShaderConstant(spEntry), kStep.m_bWritten);
        m_spRenderer->GetRenderState()->GetConstantCache()->Commit();
        const std::vector<sim::Call> kWrites = sim::Calls(sim::Method::SetVertexShaderConstantF);
        if (!kStep.m_bWritten) {
            // A refused write must leave nothing in the cache either, so the Commit after it sends
            // no call.
            EXPECT_EQ(kWrites.size(), stWritesBefore);
            continue;
        }
        ASSERT_EQ(kWrites.size(), stWritesBefore + 1);
        ASSERT_GE(kWrites.back().args.size(), 3u);
        // The call's arguments are start register, data and number of registers. The first must be
        // the step's register and the third 1, so neighbouring constants are not touched.
        EXPECT_EQ(kWrites.back().args[0], kStep.m_uiRegister);
        EXPECT_EQ(kWrites.back().args[2], 1u);
        const std::vector<float> kFloats = sim::State(Device()).vertexFloats;
        EXPECT_EQ(
            std::vector<float>(kFloats.begin() + 4 * kStep.m_uiRegister, kFloats.begin() + 4 * kStep.m_uiRegister + 4),
            std::vector<float>(afValue, afValue + 4));
    }
}

TEST_F(NiD3DShaderProgramTest, NamesAndTargetsAreOwnedTexts)
{
    NiD3DVertexShaderPtr spProgram = NiD3DShaderProgramFactory::CreateVertexShaderFromBuffer(
        g_pcHLSL, static_cast<unsigned int>(strlen(g_pcHLSL)), "hlsl", "Named", nullptr, "vs_2_0", 0, 0, false);
    ASSERT_NE(spProgram, nullptr);
    // A shorter name keeps the buffer; an equal or longer one replaces it; "" and null clear it.
    const char* pcFirst = spProgram->GetName();
    // The name's buffer is compared by address. "Nam" is shorter than "Named" and is copied into
    // the same buffer; "Bam" is as long as "Nam" and gets a new one, although it would fit.
    spProgram->SetName("Nam");
    EXPECT_EQ(spProgram->GetName(), pcFirst);
    spProgram->SetName("Bam");
    EXPECT_NE(spProgram->GetName(), pcFirst);
    spProgram->SetName("");
    // An empty name reads back as null and not as "", so callers have one case to test for.
    EXPECT_EQ(spProgram->GetName(), nullptr);
    spProgram->SetName(nullptr);
    EXPECT_EQ(spProgram->GetName(), nullptr);
    auto* pkHLSL = static_cast<NiD3DHLSLVertexShader*>(spProgram.Get());
    pkHLSL->SetShaderTarget("");
    EXPECT_EQ(pkHLSL->GetShaderTarget(), nullptr);
    // The argument points into the program's own text. The setter has to cope with that: releasing
    // the old buffer before copying from it would lose the name.
    pkHLSL->SetEntryPoint(pkHLSL->GetEntryPoint());
    EXPECT_STREQ(pkHLSL->GetEntryPoint(), "main");
    // Renamed, then destroyed: the factory forgets it under the name it was registered with.
    spProgram = nullptr;
    // The name was cleared above, so a removal by current name would miss the entry and leave the
    // factory with a pointer to a destroyed program.
    EXPECT_EQ(Factory()->FindVertexProgram("Named"), nullptr);
}

// Precompiled code is handed to the device only when it is one whole program: the device reads
// up to the end token, wherever that lies.
TEST_F(NiD3DShaderProgramTest, PrecompiledCodeMustEndWithinItsBytes)
{
    NiD3DProgramCreator* pkObj = NiD3DShaderProgramFactory::FindProgramCreator("vso");
    ASSERT_NE(pkObj, nullptr);
    // The version token for vs_2_0 and the token that ends a Direct3D 9 shader.
    const uint32_t uiVersion = 0xFFFE0200, uiEnd = 0x0000FFFF;
    struct Case
    {
        const char* pcWhat;
        std::vector<uint32_t> kTokens;
        bool bMade;
    };
    // A comment token holds its length in tokens in the upper half: 0x0001FFFE skips one, while
    // 0x0040FFFE claims 64 with only one left. The instruction token 0x02000001 takes two
    // operands, so in the fifth case the last token is read as an operand and no end is left.
    const Case akCases[] = {
        {"version and end", {uiVersion, uiEnd}, true},
        {"a comment, then the end", {uiVersion, 0x0001FFFE, 0x12345678, uiEnd}, true},
        {"no end token", {uiVersion, 0x02000001, 0x800F0000, 0x90E40000}, false},
        {"a comment running past the end", {uiVersion, 0x0040FFFE, uiEnd}, false},
        {"an instruction whose operands cover the end", {uiVersion, 0x02000001, 0x800F0000, uiEnd}, false},
        {"only the version", {uiVersion}, false},
    };
    for (const Case& kCase : akCases) {
        SCOPED_TRACE(kCase.pcWhat);
        g_kReports.clear();
        const unsigned int uiSize = static_cast<unsigned int>(kCase.kTokens.size() * sizeof(uint32_t));
        NiD3DVertexShaderPtr spProgram =
            pkObj->CreateVertexShaderFromBuffer(kCase.kTokens.data(), uiSize, kCase.pcWhat, nullptr, nullptr, 0, 0, false);
        EXPECT_EQ(spProgram != nullptr, kCase.bMade);
        // Checked before the file is loaded, so the report must come from the buffer call alone.
        // It is expected exactly when no program was made.
        EXPECT_EQ(Reported("holds no whole program"), !kCase.bMade);
        // Pointer and size are passed because the tokens contain zero bytes, at which a plain C
        // string would stop.
        WriteFile(Path("cut.vso"), std::string(reinterpret_cast<const char*>(kCase.kTokens.data()), uiSize));
        Factory()->AddProgramDirectory(m_kRoot.string().c_str());
        // The file goes through the same test as the buffer. Its name gets a suffix because the
        // first program is still alive, and sharing by name could otherwise answer that one
        // without loading anything.
        NiD3DVertexShaderPtr spFromFile =
            pkObj->CreateVertexShaderFromFile("cut.vso", (std::string(kCase.pcWhat) + " file").c_str(), nullptr, nullptr,
                                              0, 0, false);
        EXPECT_EQ(spFromFile != nullptr, kCase.bMade);
    }
}

} // namespace
} // namespace talveri::test
