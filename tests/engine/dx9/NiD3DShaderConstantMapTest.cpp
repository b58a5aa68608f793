// Constant maps: entries added, found and removed; the name tables; the values of constant,
// attribute, global, predefined, object and operator entries as the program receives them;
// results and reports; the writes never reading past their source.

#include "tests/support/DX9RendererFixture.h"

#include "engine/dx9/NiD3DRenderPass.h"
#include "engine/dx9/NiD3DShader.h"
#include "engine/dx9/NiD3DShaderProgram.h"
#include "engine/dx9/NiD3DShaderRegistry.h"
#include "engine/dx9/NiD3DVertexShaderConstantMap.h"
#include "engine/scene/NiAmbientLight.h"
#include "engine/scene/NiDirectionalLight.h"
#include "engine/scene/NiDynamicEffectState.h"
#include "engine/scene/NiMaterialProperty.h"
#include "engine/scene/NiPointLight.h"
#include "engine/scene/NiPropertyState.h"
#include "engine/scene/NiSpotLight.h"
#include "engine/scene/NiTextureTransform.h"
#include "engine/scene/NiTexturingProperty.h"
#include "engine/scene/NiTriShape.h"
#include "engine/scene/NiTriShapeData.h"
#include "engine/system/NiBoundSphere.h"
#include "engine/system/NiExtraData.h"
#include "engine/system/NiShaderRegistry.h"
#include "engine/system/NiTransform.h"
#include "engine/system/NiViewFrustum.h"

#include <d3dx9math.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace talveri::test {
namespace {

typedef NiD3DConstantEntry CE;
typedef NiD3DShaderConstantMap CM;

// Takes every value and keeps the floats it was given (16 bytes a register).
class RecordingProgram : public NiD3DShaderProgram
{
public:
    struct Write
    {
        std::string m_kKey;
        unsigned int m_uiCount;
        std::vector<float> m_kData;
    };

    void* GetShaderHandle() const override { return nullptr; }
    bool SetVertexShaderConstant(NiD3DConstantEntry* pkEntry, const void* pvData, unsigned int uiCount) override
    {
        if (m_bRefuse)
            return false;
        Write kWrite{pkEntry->GetKey() ? pkEntry->GetKey() : "", uiCount, {}};
        const float* pfData = static_cast<const float*>(pvData ? pvData : pkEntry->GetDataSource());
        const unsigned int uiFloats = pvData ? (uiCount ? uiCount : 1) * 4 : pkEntry->GetDataSize() / 4;
        kWrite.m_kData.assign(pfData, pfData + uiFloats);
        m_kWrites.push_back(kWrite);
        return true;
    }
    bool SetVertexShaderConstantArray(NiD3DConstantEntry* pkEntry, const void*, unsigned int uiCount,
                                      unsigned int uiStride, const uint16_t*) override
    {
        m_kWrites.push_back(Write{pkEntry->GetKey(), uiCount * uiStride, {}});
        return !m_bRefuse;
    }
    const Write* Find(const std::string& kKey) const
    {
        for (const Write& kWrite : m_kWrites) {
            if (kWrite.m_kKey == kKey)
                return &kWrite;
        }
        return nullptr;
    }

    std::vector<Write> m_kWrites;
    bool m_bRefuse = false;
};

std::vector<float> Floats(const D3DMATRIX& kMatrix, unsigned int uiRows = 4)
{
    const float* pf = &kMatrix._11;
    return std::vector<float>(pf, pf + uiRows * 4);
}

void ExpectNear(const std::vector<float>& kActual, const std::vector<float>& kExpected, const char* pcWhat)
{
    ASSERT_EQ(kActual.size(), kExpected.size()) << pcWhat;
    for (size_t i = 0; i < kActual.size(); ++i)
        EXPECT_NEAR(kActual[i], kExpected[i], 1e-4f) << pcWhat << " [" << i << "]";
}

class NiD3DShaderConstantMapTest : public DX9RendererFixture
{
protected:
    void SetUp() override
    {
        DX9RendererFixture::SetUp();
        ASSERT_NE(CreateWindowed(320, 240), nullptr);
        ASSERT_NE(NiD3DShaderRegistry::GetD3DInstance(), nullptr);
        m_spMap = new NiD3DVertexShaderConstantMap(m_spRenderer);
        m_spProgram = new RecordingProgram;
        NiPoint3* pkVertex = NiAllocGeometryArray<NiPoint3>(3);
        m_spShape = new NiTriShape(
            new NiTriShapeData(3, pkVertex, nullptr, nullptr, nullptr, 0, NiGeometryData::NBT_METHOD_NONE, 0, nullptr));
        m_kWorld.m_Translate = NiPoint3(1.0f, 2.0f, 3.0f);
        m_kWorld.m_Rotate.MakeZRotation(0.5f);
        m_kWorld.m_fScale = 2.0f;
        m_kBound = NiBoundSphere(NiPoint3(1.0f, 2.0f, 13.0f), 1.0f);
        m_spRenderer->SetModelTransform(m_kWorld, false);
        const NiViewFrustum kFrustum(-0.5f, 0.5f, 0.25f, -0.25f, 1.0f, 101.0f, false);
        m_spRenderer->SetCameraData(NiPoint3(1, 2, 3), NiPoint3(0, 0, 1), NiPoint3(0, 1, 0), NiPoint3(1, 0, 0),
                                    kFrustum, NiRect<float>(0.0f, 1.0f, 1.0f, 0.0f));
        ClearTexts();
    }
    void TearDown() override
    {
        m_spMap = nullptr;
        m_spProgram = nullptr;
        m_spShape = nullptr;
        DX9RendererFixture::TearDown();
    }

    bool Set(const NiPropertyState* pkState = nullptr, const NiDynamicEffectState* pkEffects = nullptr,
             const NiSkinInstance* pkSkin = nullptr, unsigned int uiPass = 0)
    {
        m_spProgram->m_kWrites.clear();
        return m_spMap->SetShaderConstants(m_spProgram, m_spShape, pkSkin, nullptr, nullptr, pkState, pkEffects,
                                           m_kWorld, m_kBound, uiPass);
    }
    unsigned int AddConstant(const char* pcKey, const void* pvData, unsigned int uiSize, unsigned int uiStride,
                             unsigned int uiRegister = 0, unsigned int uiFlags = 0)
    {
        return m_spMap->AddEntry(pcKey, CE::SCE_KIND_CONSTANT | uiFlags, 0, uiRegister, 1, nullptr, uiSize, uiStride,
                                 pvData, true);
    }
    D3DXMATRIX WorldViewProj() const
    {
        D3DXMATRIX kWV;
        D3DXMATRIX kWVP;
        const D3DXMATRIX kW(m_spRenderer->GetWorldMatrix());
        const D3DXMATRIX kV(m_spRenderer->GetViewMatrix());
        const D3DXMATRIX kP(m_spRenderer->GetProjectionMatrix());
        D3DXMatrixMultiply(&kWV, &kW, &kV);
        D3DXMatrixMultiply(&kWVP, &kWV, &kP);
        return kWVP;
    }

    NiRefHandle<NiD3DVertexShaderConstantMap> m_spMap;
    NiRefHandle<RecordingProgram> m_spProgram;
    NiRefHandle<NiTriShape> m_spShape;
    NiTransform m_kWorld;
    NiBoundSphere m_kBound;
};

TEST_F(NiD3DShaderConstantMapTest, NameTablesResolveKeys)
{
    struct Case
    {
        const char* m_pcKey;
        unsigned int m_uiExtra;
        unsigned int m_uiResult;
        unsigned int m_uiCode;
        unsigned int m_uiType;
        unsigned int m_uiCount;
    };
    const Case akCases[] = {
        // The suffix gives the registers and a 3 x 3 type.
        {"WorldViewProj_3", 0, 0, 11, CE::ATTRIB_TYPE_MATRIX3, 3},
        // Without a suffix: four registers; names compare without case; the long form.
        {"worldviewprojection", 0, 0, 11, CE::ATTRIB_TYPE_MATRIX4, 4},
        // Not split at its underscores; vector codes keep the count (0).
        {"time_sin_cos_tan", 0, 0, 86, CE::ATTRIB_TYPE_POINT4, 0},
        {"InvWorldViewTranspose", 0, 0, 20, CE::ATTRIB_TYPE_MATRIX4, 4},
        {"TexTransformDark", 0, 0, 41, CE::ATTRIB_TYPE_MATRIX4, 4},
        // Bone palettes: the array count in the upper half of extra.
        {"BoneMatrix3", 20u << 16, 0, 33, CE::ATTRIB_TYPE_MATRIX3, 60},
        {"SkinBoneMatrix4", 20u << 16, 0, 36, CE::ATTRIB_TYPE_MATRIX4, 80},
        {"SkinWorldViewProj", 0, 0, 29, CE::ATTRIB_TYPE_MATRIX4, 4},
        {"SpecularPower", 0, 0, 77, CE::ATTRIB_TYPE_POINT4, 0},
        // Two digits are no suffix; unknown names and code 0 are refused.
        {"World_12", 0, CM::NISHADERERR_UNKNOWN_MAPPING, 0, 0, 0},
        {"NoSuchName", 0, CM::NISHADERERR_UNKNOWN_MAPPING, 0, 0, 0},
        {"Invalid", 0, CM::NISHADERERR_UNKNOWN_MAPPING, 0, 0, 0},
    };
    for (const Case& kCase : akCases) {
        SCOPED_TRACE(kCase.m_pcKey);
        const unsigned int uiResult = m_spMap->AddPredefinedEntry(kCase.m_pcKey, kCase.m_uiExtra, 0, nullptr);
        EXPECT_EQ(uiResult, kCase.m_uiResult);
        EXPECT_EQ(m_spMap->GetLastResult(), kCase.m_uiResult);
        const NiD3DConstantEntry* pkEntry = m_spMap->GetEntry(kCase.m_pcKey);
        if (kCase.m_uiResult != 0) {
            EXPECT_EQ(pkEntry, nullptr);
            continue;
        }
        ASSERT_NE(pkEntry, nullptr);
        EXPECT_EQ(pkEntry->GetShaderMap(), kCase.m_uiCode);
        EXPECT_EQ(pkEntry->GetAttributeType(), kCase.m_uiType);
        EXPECT_EQ(pkEntry->GetRegisterCount(), kCase.m_uiCount);
        EXPECT_EQ(pkEntry->GetKind(), CE::SCE_KIND_DEFINED);
        EXPECT_EQ(CM::GetPredefinedType(kCase.m_pcKey), kCase.m_uiType);
    }
    EXPECT_EQ(CM::GetPredefinedType("NoSuchName"), 0u);

    struct ObjectCase
    {
        const char* m_pcKey;
        unsigned int m_uiResult;
        unsigned int m_uiType;
        unsigned int m_uiCount;
    };
    const ObjectCase akObjects[] = {
        {"Diffuse@@Light0", 0, CE::ATTRIB_TYPE_POINT4, 1},
        {"Dimmer@@Light1", 0, CE::ATTRIB_TYPE_FLOAT, 1},
        {"ModelTransform@@Map", 0, CE::ATTRIB_TYPE_MATRIX4, 4},
        {"WorldProjectionMatrix@@Map", 0, CE::ATTRIB_TYPE_MATRIX3, 3},
        // No "@@", or a name outside the table.
        {"Diffuse", CM::NISHADERERR_UNKNOWN_MAPPING, 0, 0},
        {"Glare@@Light0", CM::NISHADERERR_UNKNOWN_MAPPING, 0, 0},
    };
    for (const ObjectCase& kCase : akObjects) {
        SCOPED_TRACE(kCase.m_pcKey);
        EXPECT_EQ(m_spMap->AddObjectEntry(kCase.m_pcKey, 4, nullptr, 0, NiD3DObjectType::GeneralLight),
                  kCase.m_uiResult);
        const NiD3DConstantEntry* pkEntry = m_spMap->GetEntry(kCase.m_pcKey);
        ASSERT_EQ(pkEntry != nullptr, kCase.m_uiResult == 0);
        if (pkEntry) {
            EXPECT_EQ(pkEntry->GetAttributeType(), kCase.m_uiType);
            EXPECT_EQ(pkEntry->GetRegisterCount(), kCase.m_uiCount);
            EXPECT_EQ(pkEntry->GetFlags() & 0xFFFFFF00u, CE::SCE_KIND_OBJECT | 0x100u);
        }
    }

    // Codes and the object types they need.
    struct ValidCase
    {
        unsigned int m_uiCode;
        unsigned int m_uiType;
        bool m_bValid;
    };
    const ValidCase akValid[] = {
        {6, NiD3DObjectType::SpotLight, true},     {6, NiD3DObjectType::FogMap, false},
        {8, NiD3DObjectType::FogMap, true},        {13, NiD3DObjectType::PointLight, true},
        {16, NiD3DObjectType::PointLight, false},  {22, NiD3DObjectType::ProjectedLightMap, true},
        {0, NiD3DObjectType::GeneralLight, false}, {23, NiD3DObjectType::GeneralLight, false},
        {1, NiD3DObjectType::Undefined, false},
    };
    for (const ValidCase& kCase : akValid)
        EXPECT_EQ(CM::IsObjectAttributeValid(kCase.m_uiCode, kCase.m_uiType), kCase.m_bValid) << kCase.m_uiCode;
}

TEST_F(NiD3DShaderConstantMapTest, EntriesAreAddedFoundAndRemoved)
{
    // A key added twice: the second add is refused and one entry stays.
    EXPECT_EQ(m_spMap->AddEntry("WorldViewProj", CE::SCE_KIND_DEFINED, 0, 0, 4, nullptr, 0, 0, nullptr, false), 0u);
    EXPECT_EQ(m_spMap->AddEntry("worldviewproj", CE::SCE_KIND_DEFINED, 0, 8, 4, nullptr, 0, 0, nullptr, false),
              CM::NISHADERERR_DUPLICATEENTRYKEY);
    EXPECT_EQ(m_spMap->GetEntryCount(), 1u);
    // An unknown kind.
    EXPECT_EQ(m_spMap->AddEntry("Odd", 0x70000000u, 0, 0, 1, nullptr, 0, 0, nullptr, false),
              CM::NISHADERERR_UNKNOWN_MAPPING);

    const float afValue[4] = {1, 2, 3, 4};
    ASSERT_EQ(AddConstant("Tint", afValue, 16, 4, 5), 0u);
    ASSERT_EQ(AddConstant("Other", afValue, 16, 4, 6), 0u);
    EXPECT_EQ(m_spMap->GetEntryIndex("tint"), 1u);
    EXPECT_EQ(m_spMap->GetEntry("Tint")->GetAttributeType(), CE::ATTRIB_TYPE_POINT4);
    // The copy is the entry's own.
    EXPECT_TRUE(m_spMap->GetEntry("Tint")->GetOwnsData());

    // Removing leaves an empty slot, which drawing skips and the next insert fills.
    EXPECT_EQ(m_spMap->RemoveEntry("Tint"), 0u);
    EXPECT_EQ(m_spMap->RemoveEntry("Tint"), CM::NISHADERERR_ENTRYNOTFOUND);
    EXPECT_EQ(m_spMap->GetEntryAt(1), nullptr);
    EXPECT_FALSE(Set());
    EXPECT_EQ(m_spProgram->Find("Tint"), nullptr);
    ASSERT_EQ(AddConstant("Third", afValue, 16, 4, 7), 0u);
    EXPECT_EQ(m_spMap->GetEntryIndex("Third"), 1u);
    EXPECT_EQ(m_spMap->GetEntryCount(), 3u);

    // No register and no variable name: never set, never a failure.
    ASSERT_EQ(AddConstant("Nowhere", afValue, 16, 4, CE::NO_REGISTER), 0u);
    EXPECT_FALSE(Set());
    EXPECT_EQ(m_spProgram->Find("Nowhere"), nullptr);
    // A refused value fails the call and is reported; the other entries are still set.
    m_spProgram->m_bRefuse = true;
    EXPECT_TRUE(Set());
    EXPECT_EQ(CountTexts("NiD3DShaderConstantMap::SetShaderConstants - Constant Other failed to be set\n"), 1u);
}

TEST_F(NiD3DShaderConstantMapTest, ConstantAndAttributeValues)
{
    const float afThree[3] = {0.5f, 1.5f, 2.5f};
    const uint32_t auiOne[1] = {7};
    const float afTwo[2] = {3.0f, 4.0f};
    float afNine[9];
    for (int i = 0; i < 9; ++i)
        afNine[i] = static_cast<float>(i + 1);
    ASSERT_EQ(AddConstant("Three", afThree, 12, 4), 0u);
    ASSERT_EQ(AddConstant("Two", afTwo, 8, 4), 0u);
    ASSERT_EQ(m_spMap->AddEntry("Nine", CE::SCE_KIND_CONSTANT, 0, 0, 3, nullptr, 36, 4, afNine, true), 0u);
    ASSERT_EQ(m_spMap->AddEntry("Count", CE::SCE_KIND_CONSTANT | CE::ATTRIB_TYPE_UNSIGNEDINT, 0, 0, 1, nullptr, 4, 4,
                                auiOne, true),
              0u);
    // Attribute entries: from the geometry, its default data, or nothing.
    const float afDefault[4] = {9, 8, 7, 6};
    m_spMap->AddEntry("Glow", CE::SCE_KIND_ATTRIBUTE | CE::ATTRIB_TYPE_POINT4, 0, 2, 1, nullptr, 16, 4, afDefault,
                      true);
    m_spMap->AddEntry("Fade", CE::SCE_KIND_ATTRIBUTE | CE::ATTRIB_TYPE_FLOAT, 0, 3, 1, nullptr, 0, 0, nullptr, false);
    m_spMap->AddEntry("Short", CE::SCE_KIND_ATTRIBUTE | CE::ATTRIB_TYPE_POINT4, 0, 4, 1, nullptr, 16, 4, afDefault,
                      true);
    m_spMap->AddEntry("Named", CE::SCE_KIND_ATTRIBUTE | CE::ATTRIB_TYPE_FLOAT, 0, 5, 1, nullptr, 0, 0, nullptr, false);
    m_spMap->AddEntry("Recorded", CE::SCE_KIND_ATTRIBUTE | CE::ATTRIB_TYPE_FLOAT, 0, 6, 1, nullptr, 0, 0, nullptr,
                      false);
    const float afGlow[4] = {0.1f, 0.2f, 0.3f, 0.4f};
    m_spShape->AddExtraData(NiSharedString("Short"), new NiFloatsExtraData(2, afGlow));
    m_spShape->AddExtraData(NiSharedString("Named"), new NiStringExtraData(NiSharedString("x")));
    m_spShape->AddExtraData(NiSharedString("Recorded"), new NiFloatExtraData(1.0f));
    // The attribute record of pass 1 names another extra data for register 6.
    NiSCMExtraData* pkRecord = new NiSCMExtraData(NiSharedString("__WBT_SCMData"), 1, 0);
    pkRecord->AddEntry(NiSCMExtraData::VERTEX_PROGRAM, (1u << 16) | 6u, new NiFloatExtraData(42.0f));
    m_spShape->AddExtraData(NiSharedString("__WBT_SCMData"), pkRecord);

    EXPECT_TRUE(Set(nullptr, nullptr, nullptr, 1));
    struct Case
    {
        const char* m_pcKey;
        std::vector<float> m_kExpected;
    };
    int iSeven = 7;
    float fSeven = 0.0f;
    memcpy(&fSeven, &iSeven, 4);
    const Case akCases[] = {
        // 12 bytes, stride 4: (a, b, c, 1.0).
        {"Three", {0.5f, 1.5f, 2.5f, 1.0f}},
        {"Two", {3.0f, 4.0f, 3.0f, 4.0f}},
        // A 3 x 3 matrix widened to three rows of four.
        {"Nine", {1, 2, 3, 0, 4, 5, 6, 0, 7, 8, 9, 0}},
        // An integer four times, as its bits.
        {"Count", {fSeven, fSeven, fSeven, fSeven}},
        // No extra data: the default.
        {"Glow", {9, 8, 7, 6}},
        // Fewer values than the type needs count as missing: the default.
        {"Short", {9, 8, 7, 6}},
        // The record's extra data at its cursor wins over the key's.
        {"Recorded", {42.0f, 42.0f, 42.0f, 42.0f}},
    };
    for (const Case& kCase : akCases) {
        SCOPED_TRACE(kCase.m_pcKey);
        const RecordingProgram::Write* pkWrite = m_spProgram->Find(kCase.m_pcKey);
        ASSERT_NE(pkWrite, nullptr);
        ExpectNear(pkWrite->m_kData, kCase.m_kExpected, kCase.m_pcKey);
    }
    // No extra data and no default: unknown entry; an extra data of another kind: invalid mapping.
    EXPECT_EQ(m_spProgram->Find("Fade"), nullptr);
    EXPECT_EQ(CountTexts("NiD3DShaderConstantMap::SetShaderConstants - Constant Fade has unknown entry 0x       0\n"),
              1u);
    EXPECT_EQ(m_spProgram->Find("Named"), nullptr);
    EXPECT_EQ(
        CountTexts("NiD3DShaderConstantMap::SetShaderConstants - Constant Named has invalid mapping 0x30000000\n"), 1u);
    // Pass 0 does not match the record: the key's extra data.
    pkRecord->ResetCursors();
    Set(nullptr, nullptr, nullptr, 0);
    ASSERT_NE(m_spProgram->Find("Recorded"), nullptr);
    EXPECT_FLOAT_EQ(m_spProgram->Find("Recorded")->m_kData[0], 1.0f);
}

TEST_F(NiD3DShaderConstantMapTest, PredefinedValues)
{
    const char* apcKeys[] = {"WorldViewProj",
                             "WorldViewProj_3",
                             "InvWorldViewTranspose",
                             "ProjTranspose",
                             "MaterialDiffuse",
                             "SpecularPower",
                             "time",
                             "time_sin_cos_tan",
                             "TexTransformDark",
                             "InvTexTransformBase",
                             "AmbientLight",
                             "TaylorSin",
                             "SkinWorldView",
                             "LightPosWS",
                             "WorldViewProj_8",
                             "sin_time",
                             "cos_time",
                             "tan_time"};
    for (unsigned int i = 0; i < sizeof(apcKeys) / sizeof(apcKeys[0]); ++i)
        ASSERT_EQ(m_spMap->AddPredefinedEntry(apcKeys[i], 0, 4 * i, nullptr), 0u) << apcKeys[i];

    NiRefHandle<NiPropertyState> spState = new NiPropertyState;
    NiMaterialProperty* pkMaterial = new NiMaterialProperty;
    pkMaterial->SetDiffuseColor(NiColor(0.25f, 0.5f, 0.75f));
    pkMaterial->SetAlpha(0.5f);
    pkMaterial->SetShineness(12.0f);
    spState->SetProperty(pkMaterial);
    NiTexturingProperty* pkTexturing = new NiTexturingProperty;
    // The dark map moves by (0.25, 0.5); the bump map by something else; the base map scales.
    auto* pkDark = new NiTexturingProperty::Map;
    pkDark->SetTextureTransform(new NiTextureTransform(NiPoint2(0.25f, 0.5f)));
    pkTexturing->SetDarkMap(pkDark);
    auto* pkBump = new NiTexturingProperty::BumpMap;
    pkBump->SetTextureTransform(new NiTextureTransform(NiPoint2(0.75f, 0.75f)));
    pkTexturing->SetBumpMap(pkBump);
    auto* pkBase = new NiTexturingProperty::Map;
    pkBase->SetTextureTransform(
        new NiTextureTransform(NiPoint2(0.5f, 0.0f), 0.0f, NiPoint2(2.0f, 4.0f), NiPoint2(0.0f, 0.0f)));
    pkTexturing->SetBaseMap(pkBase);
    spState->SetProperty(pkTexturing);
    NiRefHandle<NiDynamicEffectState> spEffects = new NiDynamicEffectState;
    NiRefHandle<NiAmbientLight> spAmbient = new NiAmbientLight;
    spAmbient->SetAmbientColor(NiColor(0.5f, 0.25f, 1.0f));
    spAmbient->SetDimmer(0.5f);
    NiRefHandle<NiAmbientLight> spAmbientOff = new NiAmbientLight;
    spAmbientOff->SetAmbientColor(NiColor(0.1f, 0.1f, 0.1f));
    spAmbientOff->SetSwitch(false);
    NiRefHandle<NiPointLight> spPoint = new NiPointLight;
    spPoint->SetAmbientColor(NiColor(1.0f, 1.0f, 1.0f));
    spEffects->AddEffect(spAmbient);
    spEffects->AddEffect(spAmbientOff);
    spEffects->AddEffect(spPoint);

    // Without the time extra data every time entry fails with "unknown entry".
    EXPECT_TRUE(Set(spState, spEffects));
    EXPECT_EQ(m_spProgram->Find("time"), nullptr);
    EXPECT_EQ(CountTexts("NiD3DShaderConstantMap::SetShaderConstants - Constant time has unknown entry 0x      52\n"),
              1u);

    m_spShape->AddExtraData(NiSharedString("WBT_UpdateTime"), new NiFloatExtraData(0.5f));
    ClearTexts();
    EXPECT_FALSE(Set(spState, spEffects));
    EXPECT_TRUE(Texts().empty());

    const D3DXMATRIX kWVP = WorldViewProj();
    D3DXMATRIX kWV;
    const D3DXMATRIX kW(m_spRenderer->GetWorldMatrix());
    const D3DXMATRIX kV(m_spRenderer->GetViewMatrix());
    const D3DXMATRIX kP(m_spRenderer->GetProjectionMatrix());
    D3DXMatrixMultiply(&kWV, &kW, &kV);
    D3DXMATRIX kInvWV;
    ASSERT_NE(D3DXMatrixInverse(&kInvWV, nullptr, &kWV), nullptr);
    D3DXMATRIX kInvWVT;
    D3DXMatrixTranspose(&kInvWVT, &kInvWV);
    D3DXMATRIX kPT;
    D3DXMatrixTranspose(&kPT, &kP);
    D3DXMATRIX kDark;
    memset(&kDark, 0, sizeof(kDark));
    kDark._11 = 1.0f;
    kDark._41 = 0.25f;
    kDark._22 = 1.0f;
    kDark._42 = 0.5f;
    // The inverse of u' = 2u + 0.5, v' = 4v: u = 0.5u' - 0.25, v = 0.25v'.
    D3DXMATRIX kInvBase;
    memset(&kInvBase, 0, sizeof(kInvBase));
    kInvBase._11 = 0.5f;
    kInvBase._41 = -0.25f;
    kInvBase._22 = 0.25f;
    const float fT = 0.5f;

    struct Case
    {
        const char* m_pcKey;
        unsigned int m_uiCount;
        std::vector<float> m_kExpected;
    };
    const Case akCases[] = {
        {"WorldViewProj", 4, Floats(kWVP)},
        // Three registers: the first three rows.
        {"WorldViewProj_3", 3, Floats(kWVP, 3)},
        // (World View) inverse, then transposed.
        {"InvWorldViewTranspose", 4, Floats(kInvWVT)},
        {"ProjTranspose", 4, Floats(kPT)},
        {"MaterialDiffuse", 1, {0.25f, 0.5f, 0.75f, 0.5f}},
        {"SpecularPower", 1, {12, 12, 12, 12}},
        {"time", 1, {fT, fT, fT, fT}},
        {"time_sin_cos_tan", 1, {fT, std::sin(fT), std::cos(fT), std::tan(fT)}},
        // The dark map's, not the bump map's.
        {"TexTransformDark", 4, Floats(kDark)},
        {"InvTexTransformBase", 4, Floats(kInvBase)},
        // Every ambient light, switched on or not, times its dimmer; alpha 1.
        {"AmbientLight", 1, {0.25f + 0.1f, 0.125f + 0.1f, 0.5f + 0.1f, 1.0f}},
        // The coefficient table as the entry's own data.
        {"TaylorSin", 0, {1.0f, -0.16161616f, 0.0083333f, -0.00019841f}},
        // A "_8" suffix is cut to the four registers a matrix holds.
        {"WorldViewProj_8", 4, Floats(kWVP)},
        // Each function of the time four times.
        {"sin_time", 1, {std::sin(fT), std::sin(fT), std::sin(fT), std::sin(fT)}},
        {"cos_time", 1, {std::cos(fT), std::cos(fT), std::cos(fT), std::cos(fT)}},
        {"tan_time", 1, {std::tan(fT), std::tan(fT), std::tan(fT), std::tan(fT)}},
    };
    auto kExpectCases = [&] {
        for (const Case& kCase : akCases) {
            SCOPED_TRACE(kCase.m_pcKey);
            const RecordingProgram::Write* pkWrite = m_spProgram->Find(kCase.m_pcKey);
            ASSERT_NE(pkWrite, nullptr);
            EXPECT_EQ(pkWrite->m_uiCount, kCase.m_uiCount);
            ExpectNear(pkWrite->m_kData, kCase.m_kExpected, kCase.m_pcKey);
        }
    };
    kExpectCases();
    // Without the name the library holds, the time entries look the extra data up by its text.
    ASSERT_NE(NiD3DShaderConstantMap::GetTimeExtraDataSharedName(), nullptr);
    NiD3DShaderConstantMap::HoldTimeExtraDataName(false);
    EXPECT_FALSE(Set(spState, spEffects));
    NiD3DShaderConstantMap::HoldTimeExtraDataName(true);
    kExpectCases();
    // Skin codes without a skin and the light codes set nothing and do not fail.
    EXPECT_EQ(m_spProgram->Find("SkinWorldView"), nullptr);
    EXPECT_EQ(m_spProgram->Find("LightPosWS"), nullptr);
    // Without a material nothing is set for its colours.
    Set(nullptr, spEffects);
    EXPECT_EQ(m_spProgram->Find("MaterialDiffuse"), nullptr);
}

TEST_F(NiD3DShaderConstantMapTest, ObjectValues)
{
    NiRefHandle<NiDynamicEffectState> spEffects = new NiDynamicEffectState;
    NiRefHandle<NiAmbientLight> spAmbient = new NiAmbientLight;
    NiRefHandle<NiDirectionalLight> spDirectional = new NiDirectionalLight;
    spDirectional->SetDiffuseColor(NiColor(0.5f, 1.0f, 0.25f));
    spDirectional->SetDimmer(0.5f);
    NiRefHandle<NiPointLight> spOff = new NiPointLight;
    spOff->SetSwitch(false);
    NiRefHandle<NiPointLight> spPoint = new NiPointLight;
    spPoint->SetTranslate(NiPoint3(1.0f, 2.0f, 3.0f));
    spPoint->SetConstantAttenuation(0.5f);
    spPoint->SetLinearAttenuation(0.25f);
    spPoint->SetQuadraticAttenuation(0.125f);
    NiRefHandle<NiSpotLight> spSpot = new NiSpotLight;
    spSpot->SetSpotAngle(60.0f);
    spSpot->SetSpotExponent(2.0f);
    spSpot->SetConstantAttenuation(0.75f);
    for (NiDynamicEffect* pkEffect : std::vector<NiDynamicEffect*>{spAmbient, spDirectional, spOff, spPoint, spSpot}) {
        pkEffect->Update(0.0f);
        spEffects->AddEffect(pkEffect);
    }

    struct Case
    {
        const char* m_pcKey;
        unsigned int m_uiIndex;
        unsigned int m_uiType;
        std::vector<float> m_kExpected;
    };
    const NiPoint3 kDir = spDirectional->GetWorldDirection();
    const NiPoint3 kToBound = (m_kBound.m_kCenter - NiPoint3(1.0f, 2.0f, 3.0f)) * 0.1f;
    NiTransform kInverse;
    m_kWorld.Invert(kInverse);
    const NiPoint3 kModelPoint = kInverse * NiPoint3(1.0f, 2.0f, 3.0f);
    const Case akCases[] = {
        // General light 0 skips the ambient light: the directional light, colour x dimmer.
        {"Diffuse@@L", 0, NiD3DObjectType::GeneralLight, {0.25f, 0.5f, 0.125f, 1.0f}},
        {"UndimmedDiffuse@@L", 0, NiD3DObjectType::GeneralLight, {0.5f, 1.0f, 0.25f, 1.0f}},
        {"Dimmer@@L", 0, NiD3DObjectType::GeneralLight, {0.5f, 0, 0, 0}},
        // A directional light stands far away against its direction.
        {"WorldPosition@@L",
         0,
         NiD3DObjectType::DirectionalLight,
         {kDir.x * -1048576.0f, kDir.y * -1048576.0f, kDir.z * -1048576.0f, 1.0f}},
        // Point light 0 is the one switched on; its direction points at the bound's centre.
        {"WorldDirection@@L", 0, NiD3DObjectType::PointLight, {kToBound.x, kToBound.y, kToBound.z, 1.0f}},
        {"ModelPosition@@L", 0, NiD3DObjectType::PointLight, {kModelPoint.x, kModelPoint.y, kModelPoint.z, 1.0f}},
        {"Attenuation@@L", 0, NiD3DObjectType::PointLight, {0.5f, 0.25f, 0.125f, 0.0f}},
        // A spot light is a point light for attenuation, and has its own spot values.
        {"Attenuation@@S", 0, NiD3DObjectType::SpotLight, {0.75f, 0.0f, 0.0f, 0.0f}},
        {"SpotAttenuation@@S", 0, NiD3DObjectType::SpotLight, {1.0f, 0.5f, 2.0f, 0.0f}},
        {"SpotAttenuation@@P", 0, NiD3DObjectType::PointLight, {-1.0f, -1.0f, 0.0f, 0.0f}},
        // Beyond the lights present: the defaults.
        {"Diffuse@@Missing", 5, NiD3DObjectType::GeneralLight, {0, 0, 0, 1}},
        {"WorldClippingPlane@@Fog", 0, NiD3DObjectType::FogMap, {1, 0, 0, 0}},
    };
    unsigned int uiRegister = 0;
    for (const Case& kCase : akCases)
        ASSERT_EQ(m_spMap->AddObjectEntry(kCase.m_pcKey, uiRegister++, nullptr, kCase.m_uiIndex, kCase.m_uiType), 0u);
    EXPECT_FALSE(Set(nullptr, spEffects));
    for (const Case& kCase : akCases) {
        SCOPED_TRACE(kCase.m_pcKey);
        const RecordingProgram::Write* pkWrite = m_spProgram->Find(kCase.m_pcKey);
        ASSERT_NE(pkWrite, nullptr);
        ExpectNear(pkWrite->m_kData, kCase.m_kExpected, kCase.m_pcKey);
    }
    // The missing effects are reported only while asked for.
    EXPECT_EQ(CountTexts("NiD3DShaderConstantMap::SetShaderConstants - Constant Diffuse@@Missing references a "
                         "nonexistent NiDynamicEffect object. Default values used.\n"),
              0u);
    CM::SetReportNonexistentDynamicEffects(true);
    EXPECT_TRUE(Set(nullptr, spEffects));
    CM::SetReportNonexistentDynamicEffects(false);
    EXPECT_EQ(CountTexts("NiD3DShaderConstantMap::SetShaderConstants - Constant Diffuse@@Missing references a "
                         "nonexistent NiDynamicEffect object. Default values used.\n"),
              1u);
    ASSERT_NE(m_spProgram->Find("Diffuse@@Missing"), nullptr);
}

TEST_F(NiD3DShaderConstantMapTest, OperatorValues)
{
    std::vector<std::string> kReports;
    static std::vector<std::string>* s_pkReports = nullptr;
    s_pkReports = &kReports;
    NiD3DShaderRegistry::GetD3DInstance()->SetErrorCallback([](const char* pcMessage, unsigned int, unsigned int) {
        s_pkReports->push_back(pcMessage);
        return 0;
    });

    const float fTwo = 2.0f;
    const uint32_t uiThree = 3;
    const float afVector[4] = {1.0f, 2.0f, 3.0f, 4.0f};
    ASSERT_EQ(m_spMap->AddPredefinedEntry("WorldViewProj", 0, CE::NO_REGISTER, nullptr), 0u); // 0
    ASSERT_EQ(m_spMap->AddEntry("Scale", CE::SCE_KIND_ATTRIBUTE | CE::ATTRIB_TYPE_FLOAT, 0, CE::NO_REGISTER, 1, nullptr,
                                0, 0, nullptr, false),
              0u); // 1
    ASSERT_EQ(m_spMap->AddEntry("Three", CE::SCE_KIND_CONSTANT | CE::ATTRIB_TYPE_UNSIGNEDINT, 0, CE::NO_REGISTER, 1,
                                nullptr, 4, 4, &uiThree, true),
              0u);                                                                   // 2
    ASSERT_EQ(AddConstant("Vector", afVector, 16, 4, CE::NO_REGISTER), 0u);          // 3
    ASSERT_EQ(m_spMap->AddPredefinedEntry("time", 0, CE::NO_REGISTER, nullptr), 0u); // 4
    ASSERT_EQ(m_spMap->AddEntry("Half", CE::SCE_KIND_CONSTANT | CE::ATTRIB_TYPE_FLOAT, 0, CE::NO_REGISTER, 1, nullptr,
                                4, 4, &fTwo, true),
              0u); // 5
    m_spShape->AddExtraData(NiSharedString("Scale"), new NiFloatExtraData(fTwo));

    auto Operands = [](unsigned int uiFirst, unsigned int uiSecond, unsigned int uiOperator, unsigned int uiBits = 0) {
        return uiFirst | (uiSecond << 12) | uiOperator | uiBits;
    };
    struct Case
    {
        const char* m_pcKey;
        unsigned int m_uiExtra;
        bool m_bSet;
    };
    const Case akCases[] = {
        // WorldViewProj x 2.0, transposed.
        {"ScaledT", Operands(0, 1, CE::SCE_OPERATOR_MULTIPLY, CE::SCE_OPERATOR_TRANSPOSE), true},
        // A UINT operand of 3 is the scalar 3.0.
        {"Times3", Operands(3, 2, CE::SCE_OPERATOR_MULTIPLY), true},
        {"VecDiv", Operands(3, 5, CE::SCE_OPERATOR_DIVIDE), true},
        {"ScalarMinusVec", Operands(5, 3, CE::SCE_OPERATOR_SUBTRACT), true},
        // The vector times the matrix.
        {"MatVec", Operands(0, 3, CE::SCE_OPERATOR_MULTIPLY), true},
        // A vector plus a matrix does not combine.
        {"VecPlusMat", Operands(3, 0, CE::SCE_OPERATOR_ADD), false},
        // A scalar first operand of multiply does not combine.
        {"ScalarTimes", Operands(5, 3, CE::SCE_OPERATOR_MULTIPLY), false},
        // An operand that loads nothing (no time extra data) fails the operator.
        {"TimeTimes", Operands(3, 4, CE::SCE_OPERATOR_MULTIPLY), false},
        // The second operand names an empty slot.
        {"Dangling", Operands(3, 40, CE::SCE_OPERATOR_ADD), false},
    };
    unsigned int uiRegister = 10;
    for (const Case& kCase : akCases) {
        ASSERT_EQ(
            m_spMap->AddOperatorEntry(kCase.m_pcKey, CE::ATTRIB_TYPE_POINT4, kCase.m_uiExtra, uiRegister, 4, nullptr),
            0u);
        uiRegister += 4;
    }
    EXPECT_TRUE(Set());
    for (const Case& kCase : akCases)
        EXPECT_EQ(m_spProgram->Find(kCase.m_pcKey) != nullptr, kCase.m_bSet) << kCase.m_pcKey;
    EXPECT_EQ(CountTexts("NiD3DShaderConstantMap::SetShaderConstants - Constant VecPlusMat failed to be set with "
                         "unknown error\n"),
              1u);
    EXPECT_EQ(std::count(kReports.begin(), kReports.end(), "Invalid entries in OperatorConstant\n"), 1);

    D3DXMATRIX kScaled = WorldViewProj();
    for (float& f : kScaled.m[0])
        f *= 2.0f;
    for (int r = 1; r < 4; ++r) {
        for (float& f : kScaled.m[r])
            f *= 2.0f;
    }
    D3DXMATRIX kScaledT;
    D3DXMatrixTranspose(&kScaledT, &kScaled);
    const D3DXMATRIX kWVP = WorldViewProj();
    std::vector<float> kMatVec(4, 0.0f);
    for (int c = 0; c < 4; ++c) {
        for (int k = 0; k < 4; ++k)
            kMatVec[c] += afVector[k] * kWVP.m[k][c];
    }
    ExpectNear(m_spProgram->Find("ScaledT")->m_kData, Floats(kScaledT), "ScaledT");
    ExpectNear(m_spProgram->Find("Times3")->m_kData, {3, 6, 9, 12}, "Times3");
    ExpectNear(m_spProgram->Find("VecDiv")->m_kData, {0.5f, 1.0f, 1.5f, 2.0f}, "VecDiv");
    ExpectNear(m_spProgram->Find("ScalarMinusVec")->m_kData, {1, 0, -1, -2}, "ScalarMinusVec");
    ExpectNear(m_spProgram->Find("MatVec")->m_kData, kMatVec, "MatVec");
    // Vector results take one register however many the entry names.
    EXPECT_EQ(m_spProgram->Find("Times3")->m_uiCount, 1u);

    // With the time present the operand loads.
    m_spShape->AddExtraData(NiSharedString("WBT_UpdateTime"), new NiFloatExtraData(0.5f));
    Set();
    ASSERT_NE(m_spProgram->Find("TimeTimes"), nullptr);
    ExpectNear(m_spProgram->Find("TimeTimes")->m_kData, {0.5f, 1.0f, 1.5f, 2.0f}, "TimeTimes");
    NiD3DShaderRegistry::GetD3DInstance()->SetErrorCallback(nullptr);
}

// Writes never read past the value's source; global entries read their variable's current bytes.
TEST_F(NiD3DShaderConstantMapTest, WritesStayInsideTheirSource)
{
    const float afColor[4] = {0.1f, 0.2f, 0.3f, 0.4f};
    const float afMatrix[3] = {1, 2, 3};
    ASSERT_EQ(
        m_spMap->AddEntry("Fog", CE::SCE_KIND_GLOBAL | CE::ATTRIB_TYPE_POINT4, 0, 0, 1, nullptr, 16, 4, afColor, true),
        0u);
    // A matrix global of 12 bytes has no value.
    ASSERT_EQ(m_spMap->AddEntry("SmallMatrix", CE::SCE_KIND_GLOBAL | CE::ATTRIB_TYPE_MATRIX4, 0, 1, 4, nullptr, 12, 4,
                                afMatrix, true),
              0u);
    // Stride 0 and a stride whose count exceeds the bytes: no value (no division by zero).
    ASSERT_EQ(AddConstant("Stride0", afColor, 16, 0, 5), 0u);
    ASSERT_EQ(AddConstant("Stride1", afColor, 16, 1, 6), 0u);
    // A vector entry naming four registers from a file writes one.
    ASSERT_EQ(m_spMap->AddEntry("Wide", CE::SCE_KIND_CONSTANT, 0, 7, 4, nullptr, 16, 4, afColor, true), 0u);
    // The variable grows into a new buffer: the entry sends the new bytes.
    const float afBig[8] = {5, 6, 7, 8, 9, 10, 11, 12};
    ASSERT_TRUE(NiD3DShaderRegistry::SetGlobalVariable("Fog", sizeof(afBig), afBig));
    EXPECT_TRUE(Set());
    ExpectNear(m_spProgram->Find("Fog")->m_kData, {5, 6, 7, 8}, "Fog");
    EXPECT_EQ(m_spProgram->Find("SmallMatrix"), nullptr);
    EXPECT_EQ(m_spProgram->Find("Stride0"), nullptr);
    EXPECT_EQ(m_spProgram->Find("Stride1"), nullptr);
    ASSERT_NE(m_spProgram->Find("Wide"), nullptr);
    EXPECT_EQ(m_spProgram->Find("Wide")->m_uiCount, 1u);

    // The same name with another type: the registry refuses it and the entry reads its own
    // data; going, it does not let the other map's variable go.
    NiRefHandle<NiD3DVertexShaderConstantMap> spOther = new NiD3DVertexShaderConstantMap(m_spRenderer);
    const float fOwn = 0.5f;
    ASSERT_EQ(
        spOther->AddEntry("Fog", CE::SCE_KIND_GLOBAL | CE::ATTRIB_TYPE_FLOAT, 0, 0, 1, nullptr, 4, 4, &fOwn, true), 0u);
    m_spProgram->m_kWrites.clear();
    spOther->SetShaderConstants(m_spProgram, m_spShape, nullptr, nullptr, nullptr, nullptr, nullptr, m_kWorld, m_kBound,
                                0);
    ExpectNear(m_spProgram->Find("Fog")->m_kData, {0.5f, 0.5f, 0.5f, 0.5f}, "own Fog");
    spOther = nullptr;
    EXPECT_EQ(NiD3DShaderRegistry::FindGlobalVariable("Fog")->GetType(), CE::ATTRIB_TYPE_POINT4);

    // A global entry keeps its variable while it lives; the last user lets it go.
    m_spMap = nullptr;
    EXPECT_EQ(NiD3DShaderRegistry::FindGlobalVariable("Fog"), nullptr);
}

// The shader records, per pass, the extra data its maps' attribute entries name; the draw
// resets the record's cursors before each pass; a shader that goes leaves the registry.
TEST_F(NiD3DShaderConstantMapTest, ShaderBuildsTheAttributeRecord)
{
    NiRefHandle<NiD3DShader> spShader = new NiD3DShader;
    NiRefHandle<NiD3DVertexShaderConstantMap> spGlobal = new NiD3DVertexShaderConstantMap(m_spRenderer);
    spGlobal->AddEntry("Tint", CE::SCE_KIND_ATTRIBUTE | CE::ATTRIB_TYPE_FLOAT, 0, 20, 1, nullptr, 0, 0, nullptr, false);
    spShader->SetGlobalConstantMaps(nullptr, spGlobal);
    for (unsigned int uiPass = 0; uiPass < 2; ++uiPass) {
        NiD3DRenderPass* pkPass = NiD3DRenderPass::CreateNewPass();
        NiRefHandle<NiD3DVertexShaderConstantMap> spVertex = new NiD3DVertexShaderConstantMap(m_spRenderer);
        spVertex->AddEntry("Glow", CE::SCE_KIND_ATTRIBUTE | CE::ATTRIB_TYPE_FLOAT, 0, 2, 1, nullptr, 0, 0, nullptr,
                           false);
        spVertex->AddEntry("Missing", CE::SCE_KIND_ATTRIBUTE | CE::ATTRIB_TYPE_FLOAT, 0, 3, 1, nullptr, 0, 0, nullptr,
                           false);
        pkPass->SetVertexConstantMap(spVertex);
        pkPass->SetVertexShader(m_spProgram);
        if (uiPass == 1) {
            NiRefHandle<NiD3DVertexShaderConstantMap> spPixel = new NiD3DVertexShaderConstantMap(m_spRenderer);
            spPixel->AddEntry("Glow", CE::SCE_KIND_ATTRIBUTE | CE::ATTRIB_TYPE_FLOAT, 0, 9, 1, nullptr, 0, 0, nullptr,
                              false);
            pkPass->SetPixelConstantMap(spPixel);
        }
        spShader->AppendPass(pkPass);
        pkPass->DecRefCount();
    }
    NiExtraData* pkGlow = new NiFloatExtraData(1.0f);
    NiExtraData* pkTint = new NiFloatExtraData(2.0f);
    m_spShape->AddExtraData(NiSharedString("Glow"), pkGlow);
    m_spShape->AddExtraData(NiSharedString("Tint"), pkTint);

    ASSERT_TRUE(spShader->SetupGeometry(m_spShape));
    ASSERT_TRUE(spShader->SetupGeometry(m_spShape));
    auto* pkRecord = NiDynamicCast<NiSCMExtraData>(m_spShape->GetExtraData(NiSharedString("__WBT_SCMData")));
    ASSERT_NE(pkRecord, nullptr);
    // Global entries once per pass, then each pass's own; capacity counts the missing ones too.
    EXPECT_EQ(pkRecord->GetCapacity(NiSCMExtraData::VERTEX_PROGRAM), 6u);
    EXPECT_EQ(pkRecord->GetCapacity(NiSCMExtraData::PIXEL_PROGRAM), 1u);
    struct Record
    {
        NiSCMExtraData::ProgramType m_eType;
        unsigned int m_uiWord;
        NiExtraData* m_pkExtra;
    };
    const Record akRecords[] = {
        {NiSCMExtraData::VERTEX_PROGRAM, 0x00FF0014u, pkTint}, {NiSCMExtraData::VERTEX_PROGRAM, 0x00000002u, pkGlow},
        {NiSCMExtraData::VERTEX_PROGRAM, 0x00FF0014u, pkTint}, {NiSCMExtraData::VERTEX_PROGRAM, 0x00010002u, pkGlow},
        {NiSCMExtraData::PIXEL_PROGRAM, 0x00010009u, pkGlow},
    };
    unsigned int auiIndex[2] = {0, 0};
    for (const Record& kRecord : akRecords) {
        unsigned int uiWord = 0;
        NiExtraData* pkExtra = nullptr;
        ASSERT_TRUE(pkRecord->GetEntry(kRecord.m_eType, auiIndex[kRecord.m_eType]++, uiWord, pkExtra));
        EXPECT_EQ(uiWord, kRecord.m_uiWord);
        EXPECT_EQ(pkExtra, kRecord.m_pkExtra);
    }
    EXPECT_EQ(pkRecord->GetEntryCount(NiSCMExtraData::VERTEX_PROGRAM), 4u);

    // Each pass's constants start at the record's beginning.
    NiExtraData* pkSkipped = nullptr;
    ASSERT_TRUE(pkRecord->MatchAtCursor(NiSCMExtraData::VERTEX_PROGRAM, 0x00FF0014u, pkSkipped));
    ASSERT_TRUE(spShader->Initialize(m_spRenderer));
    ASSERT_EQ(spShader->BeginPassIteration(), 2u);
    spShader->SetPassConstants(m_spShape, nullptr, nullptr, nullptr, nullptr, nullptr, m_kWorld, m_kBound);
    EXPECT_EQ(pkRecord->GetCursor(NiSCMExtraData::VERTEX_PROGRAM), 0u);
    ASSERT_NE(m_spProgram->Find("Tint"), nullptr);
    EXPECT_FLOAT_EQ(m_spProgram->Find("Tint")->m_kData[0], 2.0f);

    // A shader the registry knows leaves it when it goes.
    NiD3DShaderRegistry* pkRegistry = NiD3DShaderRegistry::GetD3DInstance();
    spShader->SetName("RecordShader");
    pkRegistry->InsertShader(spShader, spShader->GetImplementation());
    ASSERT_EQ(pkRegistry->FindShader("RecordShader", spShader->GetImplementation()), spShader.Get());
    spShader = nullptr;
    EXPECT_EQ(pkRegistry->FindShader("RecordShader", 0), nullptr);
}

} // namespace
} // namespace talveri::test
