/*
 * Feeds NSF shader source held in strings to the parser and checks three results: the error count
 * it returns, the messages it reports, and the shader objects it builds. The fixture makes a
 * registry current and hangs a collecting callback on it, so that messages raised during a parse
 * land in one file-wide list. A parse empties that list first, then leaves its shaders in the
 * parser's own list, from which the tests read them. Tests must fetch shaders through that list
 * before it is cleared. The expected numbers are the parser's stored encodings, so a change to an
 * encoding shows up here as a mismatch.
 */
#include "engine/dx9/NiD3DShaderRegistry.h"
#include "engine/shaders/NSBAttribute.h"
#include "engine/shaders/NSBAttributeList.h"
#include "engine/shaders/NSBConstantMap.h"
#include "engine/shaders/NSBImplementation.h"
#include "engine/shaders/NSBPackingDef.h"
#include "engine/shaders/NSBPass.h"
#include "engine/shaders/NSBRequirements.h"
#include "engine/shaders/NSBStateGroup.h"
#include "engine/shaders/NSBTextureStage.h"
#include "engine/shaders/NSFParsedShader.h"
#include "engine/shaders/NSFParserActions.h"
#include "engine/system/NiMemory.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// Holds the messages of the latest parse, because SetUp and Parse both empty it. It sits at file
// scope since the callback is a plain function with no pointer to the fixture.
std::vector<std::string> g_kNSFReports;

int NSFTestCollect(const char* pcMessage, unsigned int, unsigned int)
{
    // Stored as a std::string, so the text is copied and the parser's buffer need not outlive the
    // call.
    g_kNSFReports.push_back(pcMessage);
    return 0;
}


} // namespace

class NSFParserTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The registry comes first because the callback is set on it; a parse run before these
        // lines would not have its messages collected here.
        m_spRegistry = new NiD3DShaderRegistry;
        m_spRegistry->MakeCurrent();
        m_spRegistry->SetErrorCallback(&NSFTestCollect);
        g_kNSFReports.clear();
        ResetNSFLexer();
    }
    void TearDown() override
    {
        // Parsed shaders and the lexer's buffer are given up while the fixture still holds the
        // registry; its handle is dropped last.
        NSFClearParsedShaders();
        FreeNSFLexerBuffer();
        m_spRegistry = nullptr;
    }

    // Returns the parser's error count. Reports that are mere warnings leave it at 0, so a test
    // that cares about them must also call Reported.
    int32_t Parse(const std::string& kSource)
    {
        g_kNSFReports.clear();
        // The length travels with the pointer, so a zero byte inside the source does not cut it
        // short: the 16-byte string at the end of NumberConversions relies on this.
        return ParseNSFSource("test.nsf", reinterpret_cast<const unsigned char*>(kSource.data()),
                              static_cast<uint32_t>(kSource.size()));
    }
    // Gives null when fewer shaders were parsed than the index asks for. The pointer is borrowed
    // from the parser's list, so use it before the next Parse or NSFClearParsedShaders.
    NSBShader* Shader(size_t st = 0)
    {
        std::vector<NSFParsedShader*>& kParsed = NSFGetParsedShaders();
        return st < kParsed.size() ? kParsed[st]->PeekShader() : nullptr;
    }
    // True when some collected message contains the text. The match is case-sensitive and on a
    // substring, so a case need quote just the telling part of a message.
    static bool Reported(const std::string& kText)
    {
        for (const std::string& kReport : g_kNSFReports) {
            if (kReport.find(kText) != std::string::npos)
                return true;
        }
        return false;
    }

    NiRefHandle<NiD3DShaderRegistry> m_spRegistry;
};

// Sources that fail, with the error count and a text that must be reported.
TEST_F(NSFParserTest, ErrorsAndWarnings)
{
    // m_iResult is the expected error count and m_stShaders the number of shaders left in the
    // list, which includes a shader whose body failed to parse.
    struct Case
    {
        const char* m_pcWhat;
        std::string m_kSource;
        int32_t m_iResult;
        const char* m_pcReport;
        size_t m_stShaders;
    };
    const Case akCases[] = {
        {"an empty file", "", 1, "syntax error, unexpected $end, expecting NSFSHADER", 0},
        {"an integer where a float is wanted", "NSFShader a { ATTRIBUTES { ATTRIB_FLOAT f ARTIST 1 } }", 1,
         "syntax error, unexpected N_INT, expecting N_FLOAT", 1},
        {"a second shader with an error keeps both",
         "NSFShader a { } NSFShader b { IMPLEMENTATION i { PASS { } } }", 1, "syntax error, unexpected R_ACCOLADE", 2},
        {"the lone underscore is a token no rule takes", "NSFShader a { _ }", 1, "unexpected UNDERSCORE", 1},
        {"TEXF_GAUSSIANQUAD is a plain name",
         "NSFShader a { IMPLEMENTATION i { PASS { SAMPLER 0 { TSAMP_MAGFILTER = TEXF_GAUSSIANQUAD } } } }", 1,
         "unexpected N_STRING", 1},
        {"an unterminated block comment stops the parse", "NSFShader a { /* no end", 1, "EOF in comment", 1},
        {"an unterminated comment after a syntax error", "NSFShader a { ] /* no end", 2, "EOF in comment", 1},
        {"a stage number beyond 15",
         "NSFShader a { IMPLEMENTATION i { PASS { STAGE 2000000000 { TSS_COLOROP = TOP_ADD } } } }", 1,
         "STAGE number outside 0 to 15", 1},
        {"a sampler number below 0", "NSFShader a { IMPLEMENTATION i { PASS { SAMPLER -1 { } } } }", 1,
         "SAMPLER number outside 0 to 15", 1},
        {"an operand found nowhere counts two errors",
         "NSFShader a { IMPLEMENTATION i { VS_CONSTANTMAP { CM_OPERATOR r 0 1 x * y } } }", 2,
         "CM_Operator operand not found", 1},
        {"an embedded platform block",
         "NSFShader a { IMPLEMENTATION i { VS_CONSTANTMAP { { PLATFORM = DX9 { PLATFORM = DX9 CM_CONSTANT c 0 1 1.0 } } "
         "} } }",
         1, "Embedded ConstantMap Platform-block", 1},
        {"an invalid render state is only reported", "NSFShader a { IMPLEMENTATION i { RENDERSTATES { FOO = TRUE } } }",
         0, "InvalidRenderState (FOO)", 1},
        {"a deprecated render state", "NSFShader a { IMPLEMENTATION i { RENDERSTATES { ZBIAS = 1 } } }", 0,
         "DeprecatedRenderState (ZBIAS)", 1},
        {"a packing definition selected before it exists",
         "NSFShader a { IMPLEMENTATION i { PACKINGDEF P } PACKINGDEF P { PDP_POSITION 0 } }", 0, "NOT FOUND!", 1},
        {"a duplicate attribute",
         "NSFShader a { ATTRIBUTES { ATTRIB_BOOL b ARTIST TRUE ATTRIB_BOOL B HIDDEN FALSE } }", 0,
         "AddAttribDesc_Bool at line 1\n    Desc name = B", 1},
        {"USEMAPVALUE for the W address",
         "NSFShader a { IMPLEMENTATION i { PASS { SAMPLER 0 { TSAMP_ADDRESSW = USEMAPVALUE } } } }", 0,
         "UseMapValue not allowed for TSAMP_ADDRESSW", 1},
        {"the old colour-sign state followed by 0 is a syntax error",
         "NSFShader a { IMPLEMENTATION i { PASS { SAMPLER 0 { TSAMP_COLORSIGN = 0 } } } }", 1, "unexpected N_INT", 1},
    };
    for (const Case& kCase : akCases) {
        // Taken afresh for each case, so a leak is blamed on the source that caused it and does
        // not fail the cases after it.
        const int64_t llBlocks = NiMemoryLiveBlocks();
        EXPECT_EQ(Parse(kCase.m_kSource), kCase.m_iResult) << kCase.m_pcWhat;
        EXPECT_TRUE(Reported(kCase.m_pcReport)) << kCase.m_pcWhat << "\n" << (g_kNSFReports.empty() ? "" : g_kNSFReports[0]);
        EXPECT_EQ(NSFGetParsedShaders().size(), kCase.m_stShaders) << kCase.m_pcWhat;
        // Must come before the block count is compared, since the shaders still in the list hold
        // live blocks.
        NSFClearParsedShaders();
        EXPECT_EQ(NiMemoryLiveBlocks(), llBlocks) << kCase.m_pcWhat;
    }
}

// One source using most constructs builds the objects the language describes.
TEST_F(NSFParserTest, BuildsTheShader)
{
    // Order inside the source matters: PACKINGDEF Skinned stands before the implementation that
    // selects it, and c and u enter the constant map before the operator that multiplies them. The
    // text must not contain a closing parenthesis followed by a double quote, which would end the
    // raw string.
    const std::string kSource = R"(// A line comment
NSFShader Skin
{
    "Skinned " "model"
    ATTRIBUTES
    {
        ATTRIB_UINT u ARTIST 5 [1 10]
        ATTRIB_FLOAT f HIDDEN 0.5 [0.0 2.0]
        ATTRIB_POINT2 p ARTIST 1.0, 2.0
        ATTRIB_COLOR c ARTIST 1.0, 0.5, 0.0
        ATTRIB_COLOR ca ARTIST 1.0, 0.5, 0.0, 0.25
        ATTRIB_TEXTURE t ARTIST 3 "Textures/detail.dds"
    }
    GLOBAL_ATTRIBUTES
    {
        ATTRIB_UINT u ARTIST 5 [1 10]
        ATTRIB_TRANSFORM m ARTIST 1.0, 0.0, 0.0, 0.0, 0.0, 1.0, 0.0, 0.0, 0.0, 0.0, 1.0, 0.0, 0.0, 0.0, 0.0, 1.0
    }
    OBJECTS
    {
        EFFECT_POINTLIGHT 0 Light0
        EFFECT_ENVIRONMENTMAP 1 Env
    }
    PACKINGDEF Skinned
    {
        PD_STREAM 1
        PDP_POSITION 0 PDT_FLOAT3
        PDP_EXTRADATA 2 5
    }
    /* a block
       comment */
    USERDEFINEDDATA Game { Layer = 3 Eight = 1.0, 2.0, 3.0, 4.0, 5.0, 6.0, 7.0, 8.0 Tag = "abc" }
    IMPLEMENTATION Best
    {
        "The best"
        CLASSNAME = Fancy
        PACKINGDEF Skinned
        REQUIREMENTS
        {
            PSVERSION = v2.0
            VSVERSION = v2.0
            PLATFORM = DX9 | XENON
            BONESPERPARTITION = 20
            BINORMALTANGENTMETHOD = NBTMETHOD_ATI
            SOFTWAREVPFALLBACK = TRUE
        }
        RENDERSTATES { srcblend = INVSRCALPHA SAVE ZENABLE = <zbuf> CULLMODE = CW }
        VS_CONSTANTMAP
        {
            CM_DEFINED BONEMATRIX3 20 0 30
            CM_OBJECT Light0 Diffuse 5
            CM_CONSTANT k 4 1 1.0, 2.0, 3.0, 4.0
            CM_ATTRIBUTE c 6 1 0
            CM_GLOBAL m 7 4
            CM_ATTRIBUTE u 8 1 0
            CM_OPERATOR prod 11 1 c * u
            { PLATFORM = XENON CM_CONSTANT x 12 1 0.5 }
        }
        PASS First
        {
            VSPROGRAM Shaders/Skin.hlsl Main vs_2_0
            PSPROGRAM { PLATFORM = DX9 PROGRAM = Skin.psh ENTRYPOINT = PMain }
            STAGE 1 Base
            {
                TSS_TEXTURE = NTM_BASE
                TSS_TEXTURE = NTM_DETAIL
                TSS_COLOROP = TOP_MODULATE SAVE
                TSS_COLORARG1 = TA_TEXTURE TA_COMPLEMENT TA_ALPHAREPLICATE
                TSS_TEXCOORDINDEX = TCI_CAMERASPACENORMAL USEMAPINDEX
                TSS_TEXTRANSMATRIX = TTSRC_GLOBAL TT_WORLDPARALLEL m
            }
            SAMPLER 1 { TSAMP_MAGFILTER = USEMAPVALUE TSAMP_MINFILTER = texf_quassianquad TSAMP_ADDRESSU = TADDR_CLAMP }
            STAGE 2 { TSS_TEXTURE = <Env> }
            USERDEFINEDDATA PassData { On = TRUE }
        }
        PASS { PSPROGRAM Plain.psh }
    }
    IMPLEMENTATION Cheap { PASS { RENDERSTATES { ALPHABLENDENABLE = TRUE } } }
    IMPLEMENTATION Best { PASS { RENDERSTATES { ZENABLE = ZB_TRUE } } }
}
)";
    ASSERT_EQ(Parse(kSource), 0) << (g_kNSFReports.empty() ? "" : g_kNSFReports[0]);
    NSBShader* pkShader = Shader();
    ASSERT_NE(pkShader, nullptr);
    EXPECT_STREQ(pkShader->GetName(), "Skin");
    // Adjacent strings are joined with nothing between them; the space comes from the end of the
    // first one.
    EXPECT_STREQ(pkShader->GetDescription(), "Skinned model");

    NSBAttributeList* pkAttributes = pkShader->GetAttributeList();
    uint32_t uiLow = 0, uiHigh = 0;
    EXPECT_TRUE(pkAttributes->GetAttributeByName("u")->GetRange_UnsignedInt(uiLow, uiHigh));
    EXPECT_TRUE(pkAttributes->GetAttributeByName("u")->IsRanged());
    EXPECT_EQ(uiHigh, 10u);
    // The same line in the global table gives no range.
    EXPECT_FALSE(pkShader->GetGlobalAttributeList()->GetAttributeByName("u")->IsRanged());
    // A point after a ranged entry has no range of its own.
    EXPECT_FALSE(pkAttributes->GetAttributeByName("p")->IsRanged());
    EXPECT_TRUE(pkAttributes->GetAttributeByName("f")->IsHidden());
    float afColor[4] = {};
    EXPECT_TRUE(pkAttributes->GetAttributeByName("c")->GetValue_ColorA(afColor));
    // A colour written with three components gets an alpha of 1.0, while the four-component one
    // below keeps its own 0.25.
    EXPECT_EQ(afColor[3], 1.0f);
    EXPECT_TRUE(pkAttributes->GetAttributeByName("ca")->GetValue_ColorA(afColor));
    EXPECT_EQ(afColor[3], 0.25f);
    EXPECT_EQ(pkShader->GetObjectCount(), 2u);

    // Passing false looks the definition up without creating it, so one the parser failed to build
    // shows as null.
    NSBPackingDef* pkDef = pkShader->GetPackingDef("Skinned", false);
    ASSERT_NE(pkDef, nullptr);
    ASSERT_EQ(pkDef->GetEntryCount(), 2u);
    EXPECT_EQ(pkDef->GetEntry(0)->m_uiStream, 1u);
    EXPECT_EQ(pkDef->GetEntry(0)->m_uiType, 2u);
    EXPECT_EQ(pkDef->GetEntry(0)->m_uiUsage, 14u);
    // PDP_EXTRADATA sets the top bit over its first number, 2. The entry names no PDT_ type, which
    // is stored as 0x7FFFFFFF.
    EXPECT_EQ(pkDef->GetEntry(1)->m_uiInput, 0x80000002u);
    EXPECT_EQ(pkDef->GetEntry(1)->m_uiType, 0x7FFFFFFFu);

    // The source spells the block Game; finding it as "game" shows the lookup ignores case.
    NSBUserDefinedDataBlock* pkGame = pkShader->GetUserDefinedDataSet()->GetBlock("game", false);
    ASSERT_NE(pkGame, nullptr);
    EXPECT_EQ(pkGame->GetEntry("Eight")->GetFlags(), 0x3000000Cu);
    // Eight floats of 4 bytes make 32. The string "abc" counts 3 bytes, without a terminator.
    EXPECT_EQ(pkGame->GetEntry("Eight")->GetDataSize(), 32u);
    EXPECT_EQ(pkGame->GetEntry("Tag")->GetDataSize(), 3u);
    EXPECT_EQ(pkGame->GetEntry("Tag")->GetDataStride(), 3u);

    // Two blocks named Best fill one implementation; Cheap gets index 1.
    EXPECT_EQ(pkShader->GetImplementationCount(), 2u);
    NSBImplementation* pkBest = pkShader->GetImplementationAt(0);
    ASSERT_NE(pkBest, nullptr);
    // The reopening block sets the description again (empty) and counts its passes from 0.
    EXPECT_EQ(pkBest->GetDescription(), nullptr);
    EXPECT_STREQ(pkBest->GetShaderClassName(), "Fancy");
    EXPECT_STREQ(pkBest->GetPackingDef(), "Skinned");
    EXPECT_EQ(pkBest->GetPassCount(), 2u);
    EXPECT_STREQ(pkShader->GetImplementationAt(1)->GetName(), "Cheap");
    NSBRequirements* pkRequirements = pkBest->GetRequirements();
    EXPECT_EQ(pkRequirements->GetPSVersion(), 0xFFFF0200u);
    EXPECT_EQ(pkRequirements->GetVSVersion(), 0xFFFE0200u);
    // DX9 | XENON combines two bits, 8 and 2, into 10.
    EXPECT_EQ(pkRequirements->GetPlatformFlags(), 10u);
    EXPECT_EQ(pkRequirements->GetBinormalTangentMethod(), 0x3000u);
    EXPECT_TRUE(pkRequirements->GetSoftwareVPAcceptable());
    // REQUIREMENTS has no line for the registers a bone takes; 3 agrees with the BONEMATRIX3 entry
    // of the constant map.
    EXPECT_EQ(pkRequirements->GetBoneMatrixRegisters(), 3u);
    EXPECT_EQ(pkRequirements->GetBoneCalcMethod(), 1u);
    EXPECT_EQ(pkShader->GetMaxPixelShaderVersion(), 0xFFFF0200u);

    // SRCBLEND = INVSRCALPHA SAVE stores state 6 with 5; the attribute reference stores nothing.
    NSBStateGroup* pkStates = pkBest->PeekRenderStateGroup();
    ASSERT_NE(pkStates, nullptr);
    // The block lists three states, but ZENABLE = <zbuf> is the attribute reference, so CULLMODE
    // moves up to entry 1. The ZENABLE of the reopened Best block sits inside a PASS and does not
    // count here.
    ASSERT_EQ(pkStates->GetStateCount(), 2u);
    EXPECT_EQ(pkStates->GetEntry(0)->m_uiState, 6u);
    EXPECT_EQ(pkStates->GetEntry(0)->m_uiValue, 5u);
    EXPECT_TRUE(pkStates->GetEntry(0)->IsSaved());
    EXPECT_EQ(pkStates->GetEntry(1)->m_uiState, 8u);

    NSBConstantMap* pkMap = pkBest->PeekVertexConstantMap();
    ASSERT_NE(pkMap, nullptr);
    NiD3DConstantEntry* pkBones = pkMap->GetEntry("BoneMatrix3");
    ASSERT_NE(pkBones, nullptr);
    // The bone count 30 (0x1E) sits in the upper 16 bits. At three registers a bone it also gives
    // the 90 registers checked below.
    EXPECT_EQ(pkBones->GetExtra(), 0x1E0000u);
    EXPECT_EQ(pkBones->GetShaderRegister(), 20u);
    EXPECT_EQ(pkBones->GetRegisterCount(), 90u);
    // An object's entry is keyed by the constant's name, then "@@", then the object's name.
    NiD3DConstantEntry* pkLight = pkMap->GetEntry("Diffuse@@Light0");
    ASSERT_NE(pkLight, nullptr);
    EXPECT_EQ(pkLight->GetFlags(), 0x60000200u);
    EXPECT_EQ(pkMap->GetEntry("c")->GetFlags(), 0x3000000Au);
    EXPECT_EQ(pkMap->GetEntry("m")->GetFlags(), 0x40000009u);
    // Sixteen floats of 4 bytes make the transform's 64.
    EXPECT_EQ(pkMap->GetEntry("m")->GetDataSize(), 64u);
    // Colour times an unsigned attribute: colour; operand positions in the extra word.
    NiD3DConstantEntry* pkOperator = pkMap->GetEntry("prod");
    ASSERT_NE(pkOperator, nullptr);
    EXPECT_EQ(pkOperator->GetFlags(), 0x5000000Au);
    // Positions count from 0 in source order: BONEMATRIX3, Diffuse, k, c, m, u. So c is 3 in the
    // low bits and u is 5, shifted up by 12 bits. Adding an entry ahead of them in the source
    // changes this number.
    EXPECT_EQ(pkOperator->GetExtra(), 0x10000000u | (5u * 4096) | 3u);
    EXPECT_EQ(pkMap->GetPlatformEntryCount(NSBConstantMap::PLATFORM_XENON), 1u);
    EXPECT_EQ(pkMap->GetPlatformEntryCount(NSBConstantMap::PLATFORM_DX9), 0u);

    // Two PASS blocks fill pass 0: First, and the unnamed one in the reopened Best block. The
    // checks below show that the second leaves the programs and stages of the first in place.
    NSBPass* pkPass = pkBest->GetPass(0, false);
    ASSERT_NE(pkPass, nullptr);
    EXPECT_STREQ(pkPass->GetVertexProgramFileDX9(), "Shaders/Skin.hlsl");
    // A VSPROGRAM line without a platform sets the file for both platforms; the PSPROGRAM block
    // limited to DX9 leaves the Xenon name null.
    EXPECT_STREQ(pkPass->GetVertexProgramFileXenon(), "Shaders/Skin.hlsl");
    EXPECT_STREQ(pkPass->GetVertexEntryPoint(), "Main");
    EXPECT_STREQ(pkPass->GetVertexShaderTarget(), "vs_2_0");
    EXPECT_STREQ(pkPass->GetPixelProgramFileDX9(), "Skin.psh");
    EXPECT_EQ(pkPass->GetPixelProgramFileXenon(), nullptr);
    // The highest stage number is 2, so there are three stages, although the source never mentions
    // stage 0.
    ASSERT_EQ(pkPass->GetStageCount(), 3u);
    NSBTextureStage* pkStage = pkPass->GetStage(1, false);
    // Two engine maps OR their bits; USEMAPINDEX marks the flags.
    EXPECT_EQ(pkStage->GetTextureFlags(), 0x10600000u);
    EXPECT_EQ(pkStage->GetTextureTransformFlags(), 0x10000001u);
    EXPECT_STREQ(pkStage->GetGlobalName(), "m");
    NSBStateGroup* pkStageStates = pkStage->PeekTextureStageGroup();
    ASSERT_NE(pkStageStates, nullptr);
    // Operation, argument and coordinate index make three. The TSS_TEXTURE and TSS_TEXTRANSMATRIX
    // lines go into the stage's flags instead of this group.
    ASSERT_EQ(pkStageStates->GetStateCount(), 3u);
    // The argument and its two modifiers share one value: the modifiers take the top two bits, and
    // 5 stands for TA_TEXTURE.
    EXPECT_EQ(pkStageStates->GetEntry(1)->m_uiValue, 0xC0000005u);
    EXPECT_EQ(pkStageStates->GetEntry(2)->m_uiValue, 0x10000000u);
    // SAMPLER 1 and STAGE 1 fill the same stage object, so the sampler states are read from the
    // stage fetched above.
    NSBStateGroup* pkSamplers = pkStage->PeekSamplerGroup();
    ASSERT_NE(pkSamplers, nullptr);
    ASSERT_EQ(pkSamplers->GetStateCount(), 3u);
    EXPECT_EQ(pkSamplers->GetEntry(0)->m_uiState, 4u);
    // USEMAPVALUE stores 0x7FFFFFFF and marks the entry; code reading the value must test
    // UsesMapValue first.
    EXPECT_EQ(pkSamplers->GetEntry(0)->m_uiValue, 0x7FFFFFFFu);
    EXPECT_TRUE(pkSamplers->GetEntry(0)->UsesMapValue());
    // The keyword is texf_quassianquad, in either case. Do not correct the spelling here:
    // TEXF_GAUSSIANQUAD is a syntax error, as ErrorsAndWarnings checks.
    EXPECT_EQ(pkSamplers->GetEntry(1)->m_uiValue, 5u);
    EXPECT_FALSE(pkSamplers->GetEntry(1)->UsesMapValue());
    // <Env> refers to the object declared in OBJECTS, so it lands in the object flags; the low
    // byte agrees with its index, 1.
    EXPECT_EQ(pkPass->GetStage(2, false)->GetObjTextureFlags(), 0x0501u);
    EXPECT_NE(pkPass->GetUserDefinedDataSet()->GetBlock("PassData", false), nullptr);
}

// Numbers at the edges of the lexer's conversions, seen through the values they set.
TEST_F(NSFParserTest, NumberConversions)
{
    struct Case
    {
        const char* m_pcWhat;
        const char* m_pcValue;
        uint32_t m_uiExpected;
    };
    // In "0x123456789" the leading 1 is pushed out by the eight digits after it. An underscore has
    // code 95, which is 47 above '0' (48), so "0x_1" gives 47 * 16 + 1 = 753.
    const Case akCases[] = {
        {"hex keeps its last eight digits", "0x123456789", 0x23456789u},
        {"an underscore in hex counts 47", "0x_1", 47u * 16 + 1},
        {"an integer beyond 32 bits saturates", "99999999999", 0x7FFFFFFFu},
        {"a negative one saturates below", "-99999999999", 0x80000000u},
        {"a signed integer", "-1", 0xFFFFFFFFu},
    };
    for (const Case& kCase : akCases) {
        const std::string kSource =
            std::string("NSFShader a { IMPLEMENTATION i { RENDERSTATES { ALPHAREF = ") + kCase.m_pcValue + " } } }";
        // Has to stop the test on failure, because the next statement goes through Shader()
        // without a null check.
        ASSERT_EQ(Parse(kSource), 0) << kCase.m_pcWhat;
        // Index 0 is read after every parse with no clearing in between, so this relies on
        // ParseNSFSource starting a new list; otherwise the first case's value would be seen
        // again.
        const NSBStateGroup* pkStates = Shader()->GetImplementationAt(0)->PeekRenderStateGroup();
        ASSERT_NE(pkStates, nullptr);
        EXPECT_EQ(pkStates->GetEntry(0)->m_uiValue, kCase.m_uiExpected) << kCase.m_pcWhat;
    }
    // "v1.1.1" is a version, an ignored dot and an integer: the trailing 1 is a syntax error.
    EXPECT_EQ(Parse("NSFShader a { IMPLEMENTATION i { REQUIREMENTS { VSVERSION = v1.1.1 } } }"), 1);
    // Parse emptied the reports of the earlier cases, so a match can come from this source alone.
    EXPECT_TRUE(Reported("unexpected N_INT"));
    // A byte 0xFF ends the input like the end of the file.
    EXPECT_EQ(Parse(std::string("NSFShader a { }\xFF garbage {")), 0);
    // A NUL byte is an ignored character.
    EXPECT_EQ(Parse(std::string("NSFShader a {\0 }", 16)), 0);
}
