#include "engine/shaders/NSBAttribute.h"
#include "engine/shaders/NSBAttributeList.h"
#include "engine/shaders/NSBConstantMap.h"
#include "engine/shaders/NSBImplementation.h"
#include "engine/shaders/NSBPackingDef.h"
#include "engine/shaders/NSBPass.h"
#include "engine/shaders/NSBRequirements.h"
#include "engine/shaders/NSBShader.h"
#include "engine/shaders/NSBStateGroup.h"
#include "engine/shaders/NSBTextureStage.h"
#include "engine/system/NiMemStream.h"
#include "engine/system/NiMemory.h"
#include "tests/engine/shaders/NSBTestShaders.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

std::string SaveToBytes(const NSBShader& kShader, bool bSwap)
{
    NiMemStream kStream;
    EXPECT_TRUE(kShader.SaveBinary(kStream, bSwap));
    return std::string(kStream.GetBuffer(), kStream.GetSize());
}

NSBShaderPtr LoadFromBytes(const std::string& kBytes, bool& bLoaded)
{
    NiMemStream kStream(kBytes.data(), static_cast<unsigned int>(kBytes.size()));
    NSBShaderPtr spShader = new NSBShader;
    bLoaded = spShader->LoadBinary(kStream);
    return spShader;
}

// Builds file bytes by hand, in either byte order.
class NSBBytes
{
public:
    explicit NSBBytes(bool bBig = false) : m_bBig(bBig) {}
    NSBBytes& Raw(std::initializer_list<unsigned char> kBytes)
    {
        m_kBytes.append(kBytes.begin(), kBytes.end());
        return *this;
    }
    NSBBytes& Header(uint32_t uiVersion)
    {
        Raw({0x6E, 0x73, 0x62, 0x00});
        for (int i = 0; i < 4; ++i)
            m_kBytes.push_back(static_cast<char>((uiVersion >> (8 * i)) & 0xFF));
        if (uiVersion == 0x00010010)
            m_kBytes.push_back(m_bBig ? 0 : 1);
        return *this;
    }
    NSBBytes& U32(uint32_t uiValue)
    {
        for (int i = 0; i < 4; ++i)
            m_kBytes.push_back(static_cast<char>((uiValue >> (m_bBig ? 24 - 8 * i : 8 * i)) & 0xFF));
        return *this;
    }
    NSBBytes& F32(float fValue)
    {
        uint32_t uiBits;
        memcpy(&uiBits, &fValue, 4);
        return U32(uiBits);
    }
    NSBBytes& Str(const char* pcText)
    {
        U32(static_cast<uint32_t>(strlen(pcText)));
        m_kBytes.append(pcText);
        return *this;
    }
    const std::string& Get() const { return m_kBytes; }

private:
    bool m_bBig;
    std::string m_kBytes;
};

} // namespace

// A shader made in code survives a write and a read in either byte order: the file written from
// what was read is the same, byte for byte, and the values read back are the ones put in.
TEST(NSBShaderFile, RoundTripInBothByteOrders)
{
    NSBShaderPtr spShader = NSBMakeTestShader("Skin");
    for (bool bSwap : {false, true}) {
        const std::string kBytes = SaveToBytes(*spShader, bSwap);
        // Byte-order byte: 1 little-endian, 0 big-endian.
        ASSERT_GT(kBytes.size(), 9u);
        EXPECT_EQ(kBytes[8], bSwap ? 0 : 1);
        bool bLoaded = false;
        NSBShaderPtr spBack = LoadFromBytes(kBytes, bLoaded);
        ASSERT_TRUE(bLoaded) << bSwap;
        EXPECT_EQ(SaveToBytes(*spBack, bSwap), kBytes);
        EXPECT_EQ(SaveToBytes(*spBack, !bSwap), SaveToBytes(*spShader, !bSwap));

        EXPECT_STREQ(spBack->GetName(), "Skin");
        EXPECT_EQ(spBack->GetAttributeList()->GetAttributeCount(), 14u);
        uint32_t uiLow = 0, uiHigh = 0, uiValue = 0;
        NSBAttribute* pkCount = spBack->GetAttributeList()->GetAttributeByName("count");
        ASSERT_NE(pkCount, nullptr);
        EXPECT_TRUE(pkCount->GetValue_UnsignedInt(uiValue) && pkCount->GetRange_UnsignedInt(uiLow, uiHigh));
        EXPECT_EQ(uiValue, 5u);
        EXPECT_EQ(uiLow, 1u);
        EXPECT_EQ(uiHigh, 10u);
        EXPECT_FALSE(spBack->GetAttributeList()->GetAttributeByName("Plain")->IsRanged());
        float afColor[4] = {};
        EXPECT_TRUE(spBack->GetAttributeList()->GetAttributeByName("Tint")->GetValue_ColorA(afColor));
        EXPECT_EQ(afColor[3], 1.0f);
        // An attribute made by an adder has no description, and reads back without one.
        EXPECT_EQ(pkCount->GetDescription(), nullptr);
        uint32_t uiType = 0, uiSize = 0, uiElements = 0;
        EXPECT_TRUE(spBack->GetAttributeList()->GetAttributeByName("Weights")->GetArrayDesc(uiType, uiSize, uiElements));
        EXPECT_EQ(uiElements, 2u);
        EXPECT_EQ(spBack->GetAttributeList()->GetAttributeByName("Weights")->GetArrayHigh()[3], 11.0f);

        NSBImplementation* pkFirst = spBack->GetImplementationAt(0);
        ASSERT_NE(pkFirst, nullptr);
        EXPECT_STREQ(pkFirst->GetPackingDef(), "Skinned");
        EXPECT_EQ(pkFirst->GetRequirements()->GetBonesPerPartition(), 20u);
        // Record i becomes implementation i: the fallback stored at 2 reads back at 1.
        ASSERT_NE(spBack->GetImplementationAt(1), nullptr);
        EXPECT_STREQ(spBack->GetImplementationAt(1)->GetName(), "Fallback");
        EXPECT_EQ(spBack->GetMinPixelShaderVersion(), 0xFFFF0101u);
        EXPECT_EQ(spBack->GetMaxPixelShaderVersion(), 0xFFFF0200u);
        EXPECT_EQ(spBack->GetPlatformFlags(), 2u);
        // Passes: the empty slot 1 of the fallback is not written.
        EXPECT_EQ(spBack->GetImplementationAt(1)->GetPassCount(), 2u);
        NSBPass* pkPass = pkFirst->GetPass(0, false);
        ASSERT_NE(pkPass, nullptr);
        EXPECT_STREQ(pkPass->GetVertexEntryPoint(), "Main");
        EXPECT_EQ(pkPass->GetStageCount(), 2u);
        EXPECT_EQ(pkPass->GetStage(1, false)->GetObjTextureFlags(), 0x0601u);
        ASSERT_NE(pkPass->GetUserDefinedDataSet(), nullptr);
        EXPECT_NE(pkPass->GetUserDefinedDataSet()->GetBlock("PASS", false), nullptr);
        // Constant data is never byte-reversed: the floats read back as written on this machine.
        NiD3DConstantEntry* pkBias = pkFirst->GetVertexConstantMap()->GetEntry("Bias");
        ASSERT_NE(pkBias, nullptr);
        EXPECT_EQ(static_cast<const float*>(pkBias->GetDataSource())[1], 0.5f);
        EXPECT_EQ(pkFirst->GetVertexConstantMap()->GetPlatformEntryCount(NSBConstantMap::PLATFORM_XENON), 1u);
        ASSERT_NE(spBack->GetUserDefinedDataSet(), nullptr);
        EXPECT_EQ(spBack->GetUserDefinedDataSet()->GetBlock("game", false)->GetEntryCount(), 2u);
    }
}

// A shader without implementations is written with a count of 0 and reads back empty.
TEST(NSBShaderFile, EmptyShader)
{
    NSBShaderPtr spShader = new NSBShader;
    spShader->SetName("");
    bool bLoaded = false;
    NSBShaderPtr spBack = LoadFromBytes(SaveToBytes(*spShader, false), bLoaded);
    ASSERT_TRUE(bLoaded);
    EXPECT_EQ(spBack->GetName(), nullptr);
    EXPECT_EQ(spBack->GetImplementationArraySize(), 0u);
}

namespace {

// One implementation with one pass and one constant-map entry, laid out after the version's
// rules.
std::string OldVersionFile(uint32_t uiVersion)
{
    NSBBytes kFile;
    kFile.Header(uiVersion).Str("Old").Str("");
    if (uiVersion >= 0x00010006)
        kFile.U32(0); // no shader user data
    kFile.U32(0).U32(1).Str("f").Str("").U32(1).U32(4).F32(0.5f); // globals; one ranged float
    kFile.F32(0.0f).F32(1.0f);
    kFile.U32(0); // packing definitions
    kFile.U32(1).Str("Impl").Str("desc");
    if (uiVersion >= 0x00010005)
        kFile.Str("Class");
    kFile.U32(7).U32(2); // index, requirements presence 2: none follow
    if (uiVersion >= 0x00010006)
        kFile.U32(0);
    kFile.Str("").U32(0).U32(0); // packing name, render states, pixel map
    kFile.U32(1).U32(2).U32(1).Str("Bias").U32(0x10000000).U32(0).U32(4).U32(1);
    if (uiVersion != 0x00010001)
        kFile.Str("g_Bias");
    kFile.U32(4).U32(4).U32(4).Raw({1, 2, 3, 4});
    if (uiVersion >= 0x00010004 && uiVersion < 0x00010008) // an obsolete list, read and dropped
        kFile.U32(1).Str("Dropped").U32(0x10000000).U32(0).U32(0).U32(1).Str("").U32(0).U32(0).U32(0);
    if (uiVersion >= 0x00010004)
        kFile.U32(0).U32(0); // DX9 entries; a second obsolete list, or XENON from 0x00010008
    kFile.U32(1).Str("P"); // one pass
    if (uiVersion >= 0x00010006)
        kFile.U32(0);
    kFile.U32(0); // render states
    if (uiVersion >= 0x00010008)
        kFile.Str("ps.psh").Str("psx.psh").Str("").Str("");
    else if (uiVersion == 0x00010001)
        kFile.Str("ps.psh");
    else
        kFile.Str("a").Str("b").Str("ps.psh").Str("").Str("");
    kFile.U32(0);
    if (uiVersion >= 0x00010008)
        kFile.Str("").Str("").Str("").Str("");
    else if (uiVersion == 0x00010001)
        kFile.Str("");
    else
        kFile.Str("").Str("").Str("").Str("").Str("");
    kFile.U32(0).U32(1).U32(1); // vertex map, software VP, one stage
    kFile.Str("S").U32(0).U32(0x200000).U32(0).U32(0).U32(0);
    for (int i = 0; i < 16; ++i)
        kFile.F32(i % 5 == 0 ? 1.0f : 0.0f);
    kFile.U32(0).Str("");
    if (uiVersion >= 0x00010007)
        kFile.U32(1);
    return kFile.Get();
}

} // namespace

// Files of older versions are read by their version's rules.
TEST(NSBShaderFile, OlderVersions)
{
    for (uint32_t uiVersion : {0x00010001u, 0x00010004u, 0x00010005u, 0x00010006u, 0x00010008u}) {
        bool bLoaded = false;
        NSBShaderPtr spShader = LoadFromBytes(OldVersionFile(uiVersion), bLoaded);
        ASSERT_TRUE(bLoaded) << std::hex << uiVersion;
        EXPECT_EQ(NSBShader::GetReadVersion(), uiVersion);
        NSBImplementation* pkImplementation = spShader->GetImplementationAt(0);
        ASSERT_NE(pkImplementation, nullptr);
        // The class name exists from 0x00010005; the stored index is kept as read.
        EXPECT_STREQ(pkImplementation->GetShaderClassName(), uiVersion >= 0x00010005 ? "Class" : nullptr);
        EXPECT_EQ(pkImplementation->GetIndex(), 7u);
        NSBConstantMap* pkMap = pkImplementation->PeekVertexConstantMap();
        ASSERT_NE(pkMap, nullptr);
        EXPECT_EQ(pkMap->GetEntryCount(), 1u);
        EXPECT_STREQ(pkMap->GetEntryAt(0)->GetVariableName(), uiVersion == 0x00010001 ? nullptr : "g_Bias");
        // The software-VP word of the pass marks the requirements; the implementation's own word
        // exists from 0x00010007.
        EXPECT_TRUE(pkImplementation->GetRequirements()->GetSoftwareVPRequired()) << std::hex << uiVersion;
        NSBPass* pkPass = pkImplementation->GetPass(0, false);
        ASSERT_NE(pkPass, nullptr);
        EXPECT_STREQ(pkPass->GetPixelProgramFileDX9(), "ps.psh");
        EXPECT_STREQ(pkPass->GetPixelProgramFileXenon(),
                     uiVersion >= 0x00010008 ? "psx.psh" : (uiVersion == 0x00010001 ? "ps.psh" : nullptr));
        EXPECT_EQ(pkPass->GetStage(0, false)->GetTextureFlags(), 0x200000u);
    }
}

// Headers that are refused.
TEST(NSBShaderFile, RefusedHeaders)
{
    struct Case
    {
        const char* m_pcWhat;
        std::string m_kBytes;
    };
    std::string kNewer = OldVersionFile(0x00010008);
    kNewer[4] = 0x11; // 0x00010011, else valid
    const Case akCases[] = {
        {"a version above 0x00010010", kNewer},
        {"a wrong magic", std::string("nsc\0\x10\0\x01\0\x01", 9)},
        {"a file cut inside the header", std::string("nsb\0\x10", 5)},
        {"no byte-order byte", std::string("nsb\0\x10\0\x01\0", 8)},
    };
    for (const Case& kCase : akCases) {
        bool bLoaded = true;
        LoadFromBytes(kCase.m_kBytes, bLoaded);
        EXPECT_FALSE(bLoaded) << kCase.m_pcWhat;
    }
}

// Malformed records fail before they allocate what the file cannot hold, and a cut file fails at
// every length without leaking.
TEST(NSBShaderFile, MalformedRecords)
{
    auto Start = []() {
        NSBBytes kFile;
        kFile.Header(0x00010010).Str("Bad").Str("").U32(0).U32(0);
        return kFile;
    };
    struct Case
    {
        const char* m_pcWhat;
        std::string m_kBytes;
    };
    const Case akCases[] = {
        {"string length 0xFFFFFFFF", NSBBytes().Header(0x00010010).U32(0xFFFFFFFF).Get()},
        {"string longer than the file", NSBBytes().Header(0x00010010).U32(100).Raw({'a', 'b'}).Get()},
        {"array count times size wraps 32 bits",
         Start().U32(1).Str("a").Str("").U32(0).U32(14).U32(0x40000000).U32(7).U32(16).Get()},
        {"array element size not of its type",
         Start().U32(1).Str("a").Str("").U32(0).U32(14).U32(1).U32(4).U32(8).F32(1).F32(2).Get()},
        {"array larger than the file", Start().U32(1).Str("a").Str("").U32(0).U32(14).U32(1000).U32(4).U32(4).Get()},
        {"attribute count of 4e9", Start().U32(4000000000u).Get()},
        {"packing-definition count beyond the file", Start().U32(0).U32(1000).Get()},
        {"packing entries beyond the file", Start().U32(0).U32(1).Str("P").U32(0).U32(500000).Get()},
        {"packing stream 64", Start().U32(0).U32(1).Str("P").U32(0).U32(1).U32(64).U32(0).U32(0).U32(0).U32(0).U32(14).U32(0).U32(0).Get()},
        {"implementation count beyond the file", Start().U32(0).U32(0).U32(3000000000u).Get()},
        {"constant-map blob count unlike its data size",
         Start().U32(0).U32(0).U32(1).Str("I").Str("").Str("").U32(0).U32(0).U32(0).Str("").U32(0).U32(1).U32(1)
             .U32(1).Str("K").U32(0x10000000).U32(0).U32(0).U32(1).Str("").U32(64).U32(16).U32(4).Raw({1, 2, 3, 4})
             .U32(0).U32(0).U32(0).U32(0).U32(0).Get()},
        {"state-group count beyond the file",
         Start().U32(0).U32(0).U32(1).Str("I").Str("").Str("").U32(0).U32(0).U32(0).Str("").U32(1).U32(200000).Get()},
        {"user-data block count beyond the file", NSBBytes().Header(0x00010010).Str("S").Str("").U32(1).U32(900000).Get()},
    };
    for (const Case& kCase : akCases) {
        const int64_t llBlocks = NiMemoryLiveBlocks();
        {
            bool bLoaded = true;
            LoadFromBytes(kCase.m_kBytes, bLoaded);
            EXPECT_FALSE(bLoaded) << kCase.m_pcWhat;
        }
        EXPECT_EQ(NiMemoryLiveBlocks(), llBlocks) << kCase.m_pcWhat;
    }

    const std::string kWhole = SaveToBytes(*NSBMakeTestShader("Cut"), true);
    for (size_t st = 0; st < kWhole.size(); ++st) {
        bool bLoaded = true;
        LoadFromBytes(kWhole.substr(0, st), bLoaded);
        ASSERT_FALSE(bLoaded) << st;
    }
}
