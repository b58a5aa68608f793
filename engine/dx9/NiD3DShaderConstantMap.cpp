#include "engine/dx9/NiD3DShaderConstantMap.h"

#include "engine/dx9/NiD3DShaderProgram.h"
#include "engine/dx9/NiD3DUtility.h"
#include "engine/dx9/NiDX9Renderer.h"
#include "engine/scene/NiGeometry.h"
#include "engine/system/NiDebug.h"
#include "engine/system/NiExtraData.h"
#include "engine/system/NiMemory.h"
#include "engine/system/NiSharedString.h"

#include <cstring>
#include <strings.h>

namespace {

// Held on the heap so that nothing of it outlives the string table at exit.
NiSharedString* g_pkSCMExtraDataName = nullptr;
NiSharedString* g_pkTimeExtraDataName = nullptr;

struct NamedCode
{
    unsigned int m_uiCode;
    const char* m_pcName;
};

// clang-format off
const NamedCode g_akPredefinedNames[] = {
    {0, "Invalid"},
    {1, "Proj"}, {1, "Projection"}, {2, "InvProj"}, {2, "InvProjection"},
    {3, "View"}, {4, "InvView"}, {5, "World"}, {6, "InvWorld"},
    {7, "WorldView"}, {8, "InvWorldView"},
    {9, "ViewProj"}, {9, "ViewProjection"}, {10, "InvViewProj"}, {10, "InvViewProjection"},
    {11, "WorldViewProj"}, {11, "WorldViewProjection"}, {12, "InvWorldViewProj"}, {12, "InvWorldViewProjection"},
    {13, "ProjTranspose"}, {13, "ProjectionTranspose"}, {14, "InvProjTranspose"}, {14, "InvProjectionTranspose"},
    {15, "ViewTranspose"}, {16, "InvViewTranspose"}, {17, "WorldTranspose"}, {18, "InvWorldTranspose"},
    {19, "WorldViewTranspose"}, {20, "InvWorldViewTranspose"},
    {21, "ViewProjTranspose"}, {21, "ViewProjectionTranspose"},
    {22, "InvViewProjTranspose"}, {22, "InvViewProjectionTranspose"},
    {23, "WorldViewProjTranspose"}, {23, "WorldViewProjectionTranspose"},
    {24, "InvWorldViewProjTranspose"}, {24, "InvWorldViewProjectionTranspose"},
    {25, "SkinWorldView"}, {26, "InvSkinWorldView"}, {27, "SkinWorldViewTranspose"},
    {28, "InvSkinWorldViewTranspose"},
    {29, "SkinWorldViewProj"}, {29, "SkinWorldViewProjection"},
    {30, "InvSkinWorldViewProj"}, {30, "InvSkinWorldViewProjection"},
    {31, "SkinWorldViewProjTranspose"}, {31, "SkinWorldViewProjectionTranspose"},
    {32, "InvSkinWorldViewProjTranspose"}, {32, "InvSkinWorldViewProjectionTranspose"},
    {33, "BoneMatrix3"}, {34, "BoneMatrix4"}, {35, "SkinBoneMatrix3"}, {36, "SkinBoneMatrix4"},
    {37, "TexTransformBase"}, {38, "InvTexTransformBase"}, {39, "TexTransformBaseTranspose"},
    {40, "InvTexTransformBaseTranspose"},
    {41, "TexTransformDark"}, {42, "InvTexTransformDark"}, {43, "TexTransformDarkTranspose"},
    {44, "InvTexTransformDarkTranspose"},
    {45, "TexTransformDetail"}, {46, "InvTexTransformDetail"}, {47, "TexTransformDetailTranspose"},
    {48, "InvTexTransformDetailTranspose"},
    {49, "TexTransformGloss"}, {50, "InvTexTransformGloss"}, {51, "TexTransformGlossTranspose"},
    {52, "InvTexTransformGlossTranspose"},
    {53, "TexTransformGlow"}, {54, "InvTexTransformGlow"}, {55, "TexTransformGlowTranspose"},
    {56, "InvTexTransformGlowTranspose"},
    {57, "TexTransformBump"}, {58, "InvTexTransformBump"}, {59, "TexTransformBumpTranspose"},
    {60, "InvTexTransformBumpTranspose"},
    {61, "TexTransformDecal"}, {62, "InvTexTransformDecal"}, {63, "TexTransformDecalTranspose"},
    {64, "InvTexTransformDecalTranspose"},
    {65, "TexTransformShader"}, {66, "InvTexTransformShader"}, {67, "TexTransformShaderTranspose"},
    {68, "InvTexTransformShaderTranspose"},
    {69, "LightPosWS"}, {70, "LightDirWS"}, {71, "LightPosOS"}, {72, "LightDirOS"},
    {73, "MaterialDiffuse"}, {73, "Diffuse"}, {74, "MaterialAmbient"}, {74, "Ambient"},
    {75, "MaterialSpecular"}, {75, "Specular"}, {76, "MaterialEmissive"},
    {77, "MaterialPower"}, {77, "SpecularPower"},
    {78, "EyePos"}, {79, "EyeDir"}, {80, "TaylorSin"}, {81, "TaylorCos"},
    {82, "time"}, {83, "sin_time"}, {84, "cos_time"}, {85, "tan_time"}, {86, "time_sin_cos_tan"},
    {87, "AmbientLight"},
};

const NamedCode g_akObjectNames[] = {
    {1, "Dimmer"}, {2, "UndimmedAmbient"}, {3, "UndimmedDiffuse"}, {4, "UndimmedSpecular"},
    {5, "Ambient"}, {6, "Diffuse"}, {7, "Specular"}, {8, "WorldPosition"}, {9, "ModelPosition"},
    {10, "WorldDirection"}, {11, "ModelDirection"}, {12, "WorldTransform"}, {13, "ModelTransform"},
    {14, "SpotAttenuation"}, {15, "Attenuation"}, {16, "WorldProjectionMatrix"},
    {17, "ModelProjectionMatrix"}, {18, "WorldProjectionTranslation"}, {19, "ModelProjectionTranslation"},
    {20, "WorldClippingPlane"}, {21, "ModelClippingPlane"}, {22, "TexCoordGen"},
};
// clang-format on

static_assert(sizeof(g_akPredefinedNames) / sizeof(g_akPredefinedNames[0]) == 108, "predefined name table");

constexpr size_t MAX_KEY_LENGTH = 259;

bool FindNamedCode(const NamedCode* pkTable, size_t stCount, const char* pcName, unsigned int& uiCode)
{
    for (size_t i = 0; i < stCount; ++i) {
        if (strcasecmp(pkTable[i].m_pcName, pcName) == 0) {
            uiCode = pkTable[i].m_uiCode;
            return true;
        }
    }
    return false;
}

// Values each attribute type takes, 32 bits each (a boolean its byte); 0 for types without
// a value.
unsigned int ValueCount(unsigned int uiType)
{
    switch (uiType) {
    case NiD3DConstantEntry::ATTRIB_TYPE_BOOL:
    case NiD3DConstantEntry::ATTRIB_TYPE_UNSIGNEDINT:
    case NiD3DConstantEntry::ATTRIB_TYPE_FLOAT:
        return 1;
    case NiD3DConstantEntry::ATTRIB_TYPE_POINT2:
        return 2;
    case NiD3DConstantEntry::ATTRIB_TYPE_POINT3:
        return 3;
    case NiD3DConstantEntry::ATTRIB_TYPE_POINT4:
    case NiD3DConstantEntry::ATTRIB_TYPE_COLOR:
        return 4;
    case NiD3DConstantEntry::ATTRIB_TYPE_MATRIX3:
        return 9;
    case NiD3DConstantEntry::ATTRIB_TYPE_MATRIX4:
        return 16;
    default:
        return 0;
    }
}

void ClearValue(NiD3DShaderConstantMap::Value& kValue)
{
    memset(kValue.m_afData, 0, sizeof(kValue.m_afData));
    kValue.m_uiRegisters = 0;
}

void PutWord(NiD3DShaderConstantMap::Value& kValue, unsigned int uiAt, uint32_t uiWord)
{
    memcpy(&kValue.m_afData[uiAt], &uiWord, sizeof(uiWord));
}

// The raw words of a type, laid out for a register write: scalars four times, (x, y, x, y),
// (x, y, z, 1), vectors as they are, a 3 x 3 matrix widened to three rows of four.
bool PlaceTypedWords(unsigned int uiType, const uint32_t* puiWords, NiD3DShaderConstantMap::Value& kValue)
{
    ClearValue(kValue);
    const float fOne = 1.0f;
    uint32_t uiOne = 0;
    memcpy(&uiOne, &fOne, sizeof(uiOne));
    switch (uiType) {
    case NiD3DConstantEntry::ATTRIB_TYPE_BOOL:
        PutWord(kValue, 0, puiWords[0]);
        kValue.m_uiRegisters = 1;
        return true;
    case NiD3DConstantEntry::ATTRIB_TYPE_UNSIGNEDINT:
    case NiD3DConstantEntry::ATTRIB_TYPE_FLOAT:
        for (unsigned int i = 0; i < 4; ++i)
            PutWord(kValue, i, puiWords[0]);
        kValue.m_uiRegisters = 1;
        return true;
    case NiD3DConstantEntry::ATTRIB_TYPE_POINT2:
        for (unsigned int i = 0; i < 4; ++i)
            PutWord(kValue, i, puiWords[i & 1]);
        kValue.m_uiRegisters = 1;
        return true;
    case NiD3DConstantEntry::ATTRIB_TYPE_POINT3:
        for (unsigned int i = 0; i < 3; ++i)
            PutWord(kValue, i, puiWords[i]);
        PutWord(kValue, 3, uiOne);
        kValue.m_uiRegisters = 1;
        return true;
    case NiD3DConstantEntry::ATTRIB_TYPE_POINT4:
    case NiD3DConstantEntry::ATTRIB_TYPE_COLOR:
        for (unsigned int i = 0; i < 4; ++i)
            PutWord(kValue, i, puiWords[i]);
        kValue.m_uiRegisters = 1;
        return true;
    case NiD3DConstantEntry::ATTRIB_TYPE_MATRIX3:
        for (unsigned int r = 0; r < 3; ++r) {
            for (unsigned int c = 0; c < 3; ++c)
                PutWord(kValue, r * 4 + c, puiWords[r * 3 + c]);
        }
        kValue.m_uiRegisters = 3;
        return true;
    case NiD3DConstantEntry::ATTRIB_TYPE_MATRIX4:
        for (unsigned int i = 0; i < 16; ++i)
            PutWord(kValue, i, puiWords[i]);
        kValue.m_uiRegisters = 4;
        return true;
    default:
        return false;
    }
}

// The raw words of a type read from bytes; false when the bytes are fewer than the type needs.
bool ReadTypedBytes(unsigned int uiType, const void* pvData, unsigned int uiSize, uint32_t* puiWords)
{
    const unsigned int uiCount = ValueCount(uiType);
    if (!pvData || uiCount == 0)
        return false;
    if (uiType == NiD3DConstantEntry::ATTRIB_TYPE_BOOL) {
        if (uiSize < 1)
            return false;
        puiWords[0] = *static_cast<const unsigned char*>(pvData);
        return true;
    }
    if (uiSize / 4 < uiCount)
        return false;
    memcpy(puiWords, pvData, uiCount * 4u);
    return true;
}

// The raw words of a type read from an extra data: 0, ENTRYNOTFOUND (too few values) or
// UNKNOWN_MAPPING (an extra data of another kind).
unsigned int ReadTypedExtraData(unsigned int uiType, const NiExtraData* pkExtra, uint32_t* puiWords)
{
    const unsigned int uiCount = ValueCount(uiType);
    if (!pkExtra || uiCount == 0)
        return NiD3DShaderConstantMap::NISHADERERR_UNKNOWN_MAPPING;
    if (uiType == NiD3DConstantEntry::ATTRIB_TYPE_BOOL) {
        const NiBooleanExtraData* pkBool = NiDynamicCast<NiBooleanExtraData>(pkExtra);
        if (!pkBool)
            return NiD3DShaderConstantMap::NISHADERERR_UNKNOWN_MAPPING;
        puiWords[0] = pkBool->GetValue() ? 1u : 0u;
        return 0;
    }
    if (uiType == NiD3DConstantEntry::ATTRIB_TYPE_UNSIGNEDINT) {
        const NiIntegerExtraData* pkInt = NiDynamicCast<NiIntegerExtraData>(pkExtra);
        if (!pkInt)
            return NiD3DShaderConstantMap::NISHADERERR_UNKNOWN_MAPPING;
        const int iValue = pkInt->GetValue();
        memcpy(&puiWords[0], &iValue, sizeof(iValue));
        return 0;
    }
    const float* pfValues = nullptr;
    unsigned int uiHave = 0;
    float afColor[4];
    if (const NiFloatExtraData* pkFloat = NiDynamicCast<NiFloatExtraData>(pkExtra)) {
        afColor[0] = pkFloat->GetValue();
        pfValues = afColor;
        uiHave = 1;
    } else if (const NiFloatsExtraData* pkFloats = NiDynamicCast<NiFloatsExtraData>(pkExtra)) {
        pfValues = pkFloats->GetArray();
        uiHave = pkFloats->GetCount();
    } else if (const NiColorExtraData* pkColor = NiDynamicCast<NiColorExtraData>(pkExtra)) {
        const NiColorA& kColor = pkColor->GetValue();
        afColor[0] = kColor.r;
        afColor[1] = kColor.g;
        afColor[2] = kColor.b;
        afColor[3] = kColor.a;
        pfValues = afColor;
        uiHave = 4;
    } else {
        return NiD3DShaderConstantMap::NISHADERERR_UNKNOWN_MAPPING;
    }
    if (!pfValues || uiHave < uiCount)
        return NiD3DShaderConstantMap::NISHADERERR_ENTRYNOTFOUND;
    memcpy(puiWords, pfValues, uiCount * 4u);
    return 0;
}

} // namespace

bool NiD3DShaderConstantMap::ms_bReportMissingEffects = false;

// ---------------------------------------------------------------------------------------------
// Entries

NiD3DConstantEntry::NiD3DConstantEntry()
    : m_pcKey(nullptr), m_uiShaderMap(0), m_uiFlags(0), m_uiExtra(0), m_uiShaderRegister(NO_REGISTER),
      m_uiRegisterCount(0), m_pcVariableName(nullptr), m_uiDataSize(0), m_uiDataStride(0), m_pvDataSource(nullptr),
      m_bOwnData(false)
{
}

NiD3DConstantEntry::~NiD3DConstantEntry()
{
    NiFreeBytes(m_pcKey);
    NiFreeBytes(m_pcVariableName);
    if (m_bOwnData)
        NiFreeBytes(const_cast<void*>(m_pvDataSource));
}

void NiD3DConstantEntry::SetKey(const char* pcKey)
{
    NiAssignText(m_pcKey, pcKey, true);
    m_kNamedRegisters = NamedRegisters();
}

void NiD3DConstantEntry::SetVariableName(const char* pcName)
{
    NiAssignText(m_pcVariableName, pcName, true);
    m_kNamedRegisters = NamedRegisters();
}

bool NiD3DConstantEntry::SetData(unsigned int uiSize, unsigned int uiStride, const void* pvData, bool bCopy)
{
    const void* pvSource = pvData;
    if (bCopy && pvData && uiSize) {
        void* pvCopy = NiAllocBytes(uiSize);
        if (!pvCopy)
            return false;
        memcpy(pvCopy, pvData, uiSize);
        pvSource = pvCopy;
    }
    if (m_bOwnData)
        NiFreeBytes(const_cast<void*>(m_pvDataSource));
    m_pvDataSource = pvSource;
    m_bOwnData = bCopy && pvData && uiSize;
    m_uiDataSize = uiSize;
    m_uiDataStride = uiStride;
    return true;
}

// ---------------------------------------------------------------------------------------------
// Name tables

const char* NiD3DShaderConstantMap::GetSCMExtraDataName()
{
    return g_pkSCMExtraDataName ? g_pkSCMExtraDataName->c_str() : nullptr;
}

const NiSharedString* NiD3DShaderConstantMap::GetSCMExtraDataSharedName()
{
    return g_pkSCMExtraDataName;
}

void NiD3DShaderConstantMap::SetSCMExtraDataName(const char* pcName)
{
    delete g_pkSCMExtraDataName;
    g_pkSCMExtraDataName = pcName ? new NiSharedString(pcName) : nullptr;
}

const NiSharedString* NiD3DShaderConstantMap::GetTimeExtraDataSharedName()
{
    return g_pkTimeExtraDataName;
}

void NiD3DShaderConstantMap::HoldTimeExtraDataName(bool bHold)
{
    delete g_pkTimeExtraDataName;
    g_pkTimeExtraDataName = bHold ? new NiSharedString(GetTimeExtraDataName()) : nullptr;
}

bool NiD3DShaderConstantMap::LookUpPredefinedMapping(const char* pcKey, unsigned int& uiMapping, unsigned int& uiSuffix)
{
    if (!pcKey)
        return false;
    char acName[MAX_KEY_LENGTH + 1];
    size_t stLength = strlen(pcKey);
    if (stLength > MAX_KEY_LENGTH)
        stLength = MAX_KEY_LENGTH;
    memcpy(acName, pcKey, stLength);
    acName[stLength] = '\0';
    uiSuffix = 4;
    if (char* pcUnderscore = strchr(acName, '_')) {
        if (pcUnderscore[1] >= '0' && pcUnderscore[1] <= '9' && pcUnderscore[2] == '\0') {
            uiSuffix = static_cast<unsigned int>(pcUnderscore[1] - '0');
            *pcUnderscore = '\0';
        }
    }
    return FindNamedCode(g_akPredefinedNames, sizeof(g_akPredefinedNames) / sizeof(g_akPredefinedNames[0]), acName,
                         uiMapping);
}

bool NiD3DShaderConstantMap::LookUpObjectMapping(const char* pcKey, unsigned int& uiMapping)
{
    if (!pcKey)
        return false;
    const char* pcAt = strstr(pcKey, "@@");
    if (!pcAt)
        return false;
    size_t stLength = static_cast<size_t>(pcAt - pcKey);
    if (stLength > MAX_KEY_LENGTH)
        stLength = MAX_KEY_LENGTH;
    char acName[MAX_KEY_LENGTH + 1];
    memcpy(acName, pcKey, stLength);
    acName[stLength] = '\0';
    return FindNamedCode(g_akObjectNames, sizeof(g_akObjectNames) / sizeof(g_akObjectNames[0]), acName, uiMapping);
}

unsigned int NiD3DShaderConstantMap::GetPredefinedAttributeType(unsigned int uiMapping, unsigned int uiSuffix)
{
    if ((uiMapping >= 25 && uiMapping <= 32) || uiMapping == 34 || uiMapping == 36)
        return NiD3DConstantEntry::ATTRIB_TYPE_MATRIX4;
    if (uiMapping == 33 || uiMapping == 35)
        return NiD3DConstantEntry::ATTRIB_TYPE_MATRIX3;
    if (uiMapping >= 69 && uiMapping <= 87)
        return NiD3DConstantEntry::ATTRIB_TYPE_POINT4;
    if (uiMapping == 0 || uiMapping > 87)
        return NiD3DConstantEntry::ATTRIB_TYPE_UNDEFINED;
    return uiSuffix == 3 ? NiD3DConstantEntry::ATTRIB_TYPE_MATRIX3 : NiD3DConstantEntry::ATTRIB_TYPE_MATRIX4;
}

unsigned int NiD3DShaderConstantMap::GetPredefinedType(const char* pcKey)
{
    unsigned int uiMapping = 0;
    unsigned int uiSuffix = 4;
    if (!LookUpPredefinedMapping(pcKey, uiMapping, uiSuffix))
        return NiD3DConstantEntry::ATTRIB_TYPE_UNDEFINED;
    return GetPredefinedAttributeType(uiMapping, uiSuffix);
}

bool NiD3DShaderConstantMap::IsObjectAttributeValid(unsigned int uiMapping, unsigned int uiObjectType)
{
    const bool bLight = uiObjectType >= NiD3DObjectType::GeneralLight && uiObjectType <= NiD3DObjectType::SpotLight;
    const bool bTexture = uiObjectType >= NiD3DObjectType::EnvironmentMap && uiObjectType <= NiD3DObjectType::FogMap;
    switch (uiMapping) {
    case 1:
    case 2:
    case 3:
    case 4:
    case 5:
    case 6:
    case 7:
    case 10:
    case 11:
    case 14:
    case 15:
        return bLight;
    case 8:
    case 9:
    case 12:
    case 13:
        return bLight || bTexture;
    case 16:
    case 17:
    case 18:
    case 19:
    case 20:
    case 21:
    case 22:
        return bTexture;
    default:
        return false;
    }
}

// ---------------------------------------------------------------------------------------------
// The map

NiD3DShaderConstantMap::NiD3DShaderConstantMap(NiDX9Renderer* pkRenderer)
    : m_pkCurrentProgram(nullptr), m_uiLastResult(0), m_pkD3DDevice(nullptr), m_pkRenderer(pkRenderer),
      m_pkRenderState(nullptr)
{
    if (pkRenderer) {
        m_pkD3DDevice = pkRenderer->GetD3DDevice();
        if (m_pkD3DDevice)
            m_pkD3DDevice->AddRef();
        m_pkRenderState = pkRenderer->GetRenderState();
    }
}

NiD3DShaderConstantMap::~NiD3DShaderConstantMap()
{
    for (NiD3DConstantEntryPtr& spEntry : m_kEntries) {
        if (spEntry)
            ReleaseEntry(spEntry);
    }
    m_kEntries.clear();
    if (m_pkD3DDevice)
        m_pkD3DDevice->Release();
    m_pkD3DDevice = nullptr;
}

void NiD3DShaderConstantMap::ReleaseEntry(NiD3DConstantEntry* pkEntry)
{
    // Only an entry that registered its variable lets it go.
    if (pkEntry->IsGlobal() && pkEntry->GetGlobalVariable()) {
        NiD3DShaderRegistry::ReleaseGlobalVariable(pkEntry->GetKey());
        pkEntry->SetGlobalVariable(nullptr);
    }
}

NiD3DConstantEntry* NiD3DShaderConstantMap::MakeEntry(const char* pcKey, const char* pcVariableName)
{
    NiD3DConstantEntry* pkEntry = new NiD3DConstantEntry;
    pkEntry->SetKey(pcKey);
    pkEntry->SetVariableName(pcVariableName);
    return pkEntry;
}

unsigned int NiD3DShaderConstantMap::AddEntry(const char* pcKey, unsigned int uiFlags, unsigned int uiExtra,
                                              unsigned int uiRegister, unsigned int uiCount, const char* pcVariableName,
                                              unsigned int uiSize, unsigned int uiStride, const void* pvData,
                                              bool bCopy)
{
    if (GetEntry(pcKey)) {
        m_uiLastResult = NISHADERERR_DUPLICATEENTRYKEY;
        return m_uiLastResult;
    }
    switch (uiFlags & NiD3DConstantEntry::SCE_KIND_MASK) {
    case NiD3DConstantEntry::SCE_KIND_CONSTANT:
        return AddConstantEntry(pcKey, uiFlags, uiExtra, uiRegister, uiCount, pcVariableName, uiSize, uiStride, pvData,
                                bCopy);
    case NiD3DConstantEntry::SCE_KIND_DEFINED:
        return AddPredefinedEntry(pcKey, uiExtra, uiRegister, pcVariableName);
    case NiD3DConstantEntry::SCE_KIND_ATTRIBUTE:
        return AddAttributeEntry(pcKey, uiFlags, uiExtra, uiRegister, uiCount, pcVariableName, uiSize, uiStride, pvData,
                                 bCopy);
    case NiD3DConstantEntry::SCE_KIND_GLOBAL:
        return AddGlobalEntry(pcKey, uiFlags, uiExtra, uiRegister, uiCount, pcVariableName, uiSize, uiStride, pvData,
                              bCopy);
    case NiD3DConstantEntry::SCE_KIND_OPERATOR:
        return AddOperatorEntry(pcKey, uiFlags, uiExtra, uiRegister, uiCount, pcVariableName);
    case NiD3DConstantEntry::SCE_KIND_OBJECT: {
        // Object types are their own table values; anything past the table has no effect.
        unsigned int uiType =
            (uiFlags & NiD3DConstantEntry::SCE_OBJECT_TYPE_MASK) >> NiD3DConstantEntry::SCE_OBJECT_TYPE_SHIFT;
        if (uiType > NiD3DObjectType::FogMap)
            uiType = NiD3DObjectType::Undefined;
        return AddObjectEntry(pcKey, uiRegister, pcVariableName, uiExtra, uiType);
    }
    default:
        m_uiLastResult = NISHADERERR_UNKNOWN_MAPPING;
        return m_uiLastResult;
    }
}

namespace {

// The attribute type that a constant entry's data size implies.
unsigned int TypeFromDataSize(unsigned int uiSize)
{
    switch (uiSize) {
    case 8:
        return NiD3DConstantEntry::ATTRIB_TYPE_POINT2;
    case 12:
        return NiD3DConstantEntry::ATTRIB_TYPE_POINT3;
    case 16:
        return NiD3DConstantEntry::ATTRIB_TYPE_POINT4;
    case 36:
        return NiD3DConstantEntry::ATTRIB_TYPE_MATRIX3;
    case 32:
    case 48:
    case 64:
        return NiD3DConstantEntry::ATTRIB_TYPE_MATRIX4;
    default:
        return 0;
    }
}

} // namespace

unsigned int NiD3DShaderConstantMap::AddConstantEntry(const char* pcKey, unsigned int uiFlags, unsigned int uiExtra,
                                                      unsigned int uiRegister, unsigned int uiCount,
                                                      const char* pcVariableName, unsigned int uiSize,
                                                      unsigned int uiStride, const void* pvData, bool bCopy)
{
    NiD3DConstantEntryPtr spEntry = MakeEntry(pcKey, pcVariableName);
    spEntry->SetFlags((uiFlags & 0x0FFFFFFFu) | NiD3DConstantEntry::SCE_KIND_CONSTANT | TypeFromDataSize(uiSize));
    spEntry->SetExtra(uiExtra);
    spEntry->SetShaderRegister(uiRegister);
    spEntry->SetRegisterCount(uiCount);
    m_uiLastResult =
        spEntry->SetData(uiSize, uiStride, pvData, bCopy) ? InsertEntry(spEntry) : NISHADERERR_ENTRYNOTADDED;
    return m_uiLastResult;
}

unsigned int NiD3DShaderConstantMap::AddPredefinedEntry(const char* pcKey, unsigned int uiExtra,
                                                        unsigned int uiRegister, const char* pcVariableName)
{
    NiD3DConstantEntryPtr spEntry = MakeEntry(pcKey, pcVariableName);
    spEntry->SetFlags(NiD3DConstantEntry::SCE_KIND_DEFINED);
    spEntry->SetExtra(uiExtra);
    spEntry->SetShaderRegister(uiRegister);
    m_uiLastResult = SetupPredefinedEntry(spEntry);
    if (m_uiLastResult == 0)
        m_uiLastResult = InsertEntry(spEntry);
    return m_uiLastResult;
}

unsigned int NiD3DShaderConstantMap::AddAttributeEntry(const char* pcKey, unsigned int uiFlags, unsigned int uiExtra,
                                                       unsigned int uiRegister, unsigned int uiCount,
                                                       const char* pcVariableName, unsigned int uiSize,
                                                       unsigned int uiStride, const void* pvData, bool bCopy)
{
    NiD3DConstantEntryPtr spEntry = MakeEntry(pcKey, pcVariableName);
    spEntry->SetFlags((uiFlags & 0x0FFFFFFFu) | NiD3DConstantEntry::SCE_KIND_ATTRIBUTE);
    spEntry->SetExtra(uiExtra);
    spEntry->SetShaderRegister(uiRegister);
    spEntry->SetRegisterCount(uiCount);
    m_uiLastResult = 0;
    if (pvData && !spEntry->SetData(uiSize, uiStride, pvData, bCopy))
        m_uiLastResult = NISHADERERR_ENTRYNOTADDED;
    if (m_uiLastResult == 0)
        m_uiLastResult = InsertEntry(spEntry);
    return m_uiLastResult;
}

unsigned int NiD3DShaderConstantMap::AddGlobalEntry(const char* pcKey, unsigned int uiFlags, unsigned int uiExtra,
                                                    unsigned int uiRegister, unsigned int uiCount,
                                                    const char* pcVariableName, unsigned int uiSize,
                                                    unsigned int uiStride, const void* pvData, bool bCopy)
{
    NiD3DConstantEntryPtr spEntry = MakeEntry(pcKey, pcVariableName);
    spEntry->SetFlags((uiFlags & 0x0FFFFFFFu) | NiD3DConstantEntry::SCE_KIND_GLOBAL);
    spEntry->SetExtra(uiExtra);
    spEntry->SetShaderRegister(uiRegister);
    spEntry->SetRegisterCount(uiCount);
    m_uiLastResult =
        spEntry->SetData(uiSize, uiStride, pvData, bCopy) ? InsertEntry(spEntry) : NISHADERERR_ENTRYNOTADDED;
    if (m_uiLastResult == 0 &&
        NiD3DShaderRegistry::RegisterGlobalVariable(pcKey, spEntry->GetAttributeType(), uiSize, pvData)) {
        // The entry reads the variable itself: its bytes may move when the variable grows.
        spEntry->SetGlobalVariable(NiD3DShaderRegistry::FindGlobalVariable(pcKey));
    }
    return m_uiLastResult;
}

unsigned int NiD3DShaderConstantMap::AddOperatorEntry(const char* pcKey, unsigned int uiFlags, unsigned int uiExtra,
                                                      unsigned int uiRegister, unsigned int uiCount,
                                                      const char* pcVariableName)
{
    NiD3DConstantEntryPtr spEntry = MakeEntry(pcKey, pcVariableName);
    spEntry->SetFlags((uiFlags & 0x0FFFFFFFu) | NiD3DConstantEntry::SCE_KIND_OPERATOR);
    spEntry->SetExtra(uiExtra);
    spEntry->SetShaderRegister(uiRegister);
    spEntry->SetRegisterCount(uiCount);
    m_uiLastResult = InsertEntry(spEntry);
    return m_uiLastResult;
}

unsigned int NiD3DShaderConstantMap::AddObjectEntry(const char* pcKey, unsigned int uiRegister,
                                                    const char* pcVariableName, unsigned int uiObjectIndex,
                                                    unsigned int uiObjectType)
{
    NiD3DConstantEntryPtr spEntry = MakeEntry(pcKey, pcVariableName);
    spEntry->SetFlags(
        NiD3DConstantEntry::SCE_KIND_OBJECT +
        ((uiObjectType << NiD3DConstantEntry::SCE_OBJECT_TYPE_SHIFT) & NiD3DConstantEntry::SCE_OBJECT_TYPE_MASK));
    spEntry->SetShaderRegister(uiRegister);
    spEntry->SetExtra(uiObjectIndex);
    m_uiLastResult = SetupObjectEntry(spEntry);
    if (m_uiLastResult == 0)
        m_uiLastResult = InsertEntry(spEntry);
    return m_uiLastResult;
}

unsigned int NiD3DShaderConstantMap::RemoveEntry(const char* pcKey)
{
    const unsigned int uiIndex = GetEntryIndex(pcKey);
    if (uiIndex == 0xFFFFFFFFu) {
        m_uiLastResult = NISHADERERR_ENTRYNOTFOUND;
        return m_uiLastResult;
    }
    ReleaseEntry(m_kEntries[uiIndex]);
    m_kEntries[uiIndex] = nullptr;
    m_uiLastResult = 0;
    return 0;
}

NiD3DConstantEntry* NiD3DShaderConstantMap::GetEntry(const char* pcKey)
{
    const unsigned int uiIndex = GetEntryIndex(pcKey);
    return uiIndex == 0xFFFFFFFFu ? nullptr : m_kEntries[uiIndex].Get();
}

NiD3DConstantEntry* NiD3DShaderConstantMap::GetEntryAt(unsigned int uiIndex)
{
    return uiIndex < m_kEntries.size() ? m_kEntries[uiIndex].Get() : nullptr;
}

unsigned int NiD3DShaderConstantMap::GetEntryIndex(const char* pcKey)
{
    if (!pcKey)
        return 0xFFFFFFFFu;
    for (size_t i = 0; i < m_kEntries.size(); ++i) {
        const NiD3DConstantEntry* pkEntry = m_kEntries[i];
        if (pkEntry && pkEntry->GetKey() && strcasecmp(pkEntry->GetKey(), pcKey) == 0)
            return static_cast<unsigned int>(i);
    }
    return 0xFFFFFFFFu;
}

unsigned int NiD3DShaderConstantMap::InsertEntry(NiD3DConstantEntry* pkEntry)
{
    if (!pkEntry)
        return NISHADERERR_ENTRYNOTADDED;
    for (NiD3DConstantEntryPtr& spSlot : m_kEntries) {
        if (!spSlot) {
            spSlot = pkEntry;
            return 0;
        }
    }
    if (m_kEntries.size() >= 0xFFFFFFFEu)
        return NISHADERERR_ENTRYNOTADDED;
    m_kEntries.push_back(pkEntry);
    return 0;
}

bool NiD3DShaderConstantMap::SetShaderConstants(NiD3DShaderProgram* pkProgram, NiGeometry* pkGeometry,
                                                const NiSkinInstance* pkSkin,
                                                const NiSkinPartition::Partition* pkPartition,
                                                NiDX9GeometryBufferSet* pkBuffData, const NiPropertyState* pkState,
                                                const NiDynamicEffectState* pkEffects, const NiTransform& kWorld,
                                                const NiBoundSphere& kWorldBound, unsigned int uiPass, bool bGlobal)
{
    m_pkCurrentProgram = pkProgram;
    bool bFailed = false;
    // Index walk: a setter never changes the entry array, but a slot may be emptied.
    for (size_t i = 0; i < m_kEntries.size(); ++i) {
        NiD3DConstantEntry* pkEntry = m_kEntries[i];
        if (!pkEntry)
            continue;
        if (pkEntry->GetShaderRegister() == NiD3DConstantEntry::NO_REGISTER && !pkEntry->GetVariableName())
            continue;
        unsigned int uiResult = 0;
        switch (pkEntry->GetKind()) {
        case NiD3DConstantEntry::SCE_KIND_CONSTANT:
            uiResult = SetConstantConstant(pkProgram, pkEntry, pkGeometry, pkSkin, pkPartition, pkBuffData, pkState,
                                           pkEffects, kWorld, kWorldBound, uiPass, bGlobal);
            break;
        case NiD3DConstantEntry::SCE_KIND_DEFINED:
            uiResult = SetPredefinedConstant(pkProgram, pkEntry, pkGeometry, pkSkin, pkPartition, pkBuffData, pkState,
                                             pkEffects, kWorld, kWorldBound, uiPass, bGlobal);
            break;
        case NiD3DConstantEntry::SCE_KIND_ATTRIBUTE:
            uiResult = SetAttributeConstant(pkProgram, pkEntry, pkGeometry, pkSkin, pkPartition, pkBuffData, pkState,
                                            pkEffects, kWorld, kWorldBound, uiPass, bGlobal);
            break;
        case NiD3DConstantEntry::SCE_KIND_GLOBAL:
            uiResult = SetGlobalConstant(pkProgram, pkEntry, pkGeometry, pkSkin, pkPartition, pkBuffData, pkState,
                                         pkEffects, kWorld, kWorldBound, uiPass, bGlobal);
            break;
        case NiD3DConstantEntry::SCE_KIND_OPERATOR:
            uiResult = SetOperatorConstant(pkProgram, pkEntry, pkGeometry, pkSkin, pkPartition, pkBuffData, pkState,
                                           pkEffects, kWorld, kWorldBound, uiPass, bGlobal);
            break;
        case NiD3DConstantEntry::SCE_KIND_OBJECT:
            uiResult = SetObjectConstant(pkProgram, pkEntry, pkGeometry, pkSkin, pkPartition, pkBuffData, pkState,
                                         pkEffects, kWorld, kWorldBound, uiPass, bGlobal);
            break;
        default:
            uiResult = NISHADERERR_UNKNOWN_MAPPING;
            break;
        }
        m_uiLastResult = uiResult;
        if (uiResult == 0)
            continue;
        // A missing effect had its defaults set; it counts only while such reports are asked for.
        if (uiResult == NISHADERERR_DYNEFFECTNOTFOUND && !ms_bReportMissingEffects)
            continue;
        ReportResult(pkEntry, uiResult);
        bFailed = true;
    }
    return bFailed;
}

void NiD3DShaderConstantMap::ReportResult(const NiD3DConstantEntry* pkEntry, unsigned int uiResult) const
{
    const char* pcKey = pkEntry->GetKey() ? pkEntry->GetKey() : "";
    switch (uiResult) {
    case NISHADERERR_ENTRYNOTFOUND:
        NiDebugTrace("NiD3DShaderConstantMap::SetShaderConstants - Constant %s has unknown entry 0x%8x\n", pcKey,
                     pkEntry->GetShaderMap());
        break;
    case NISHADERERR_UNKNOWN_MAPPING:
        NiDebugTrace("NiD3DShaderConstantMap::SetShaderConstants - Constant %s has invalid mapping 0x%8x\n", pcKey,
                     pkEntry->GetKind());
        break;
    case NISHADERERR_SETCONSTANTFAILED:
        NiDebugTrace("NiD3DShaderConstantMap::SetShaderConstants - Constant %s failed to be set\n", pcKey);
        break;
    case NISHADERERR_DYNEFFECTNOTFOUND:
        NiDebugTrace("NiD3DShaderConstantMap::SetShaderConstants - Constant %s references a nonexistent "
                     "NiDynamicEffect object. Default values used.\n",
                     pcKey);
        break;
    default:
        NiDebugTrace("NiD3DShaderConstantMap::SetShaderConstants - Constant %s failed to be set with unknown error\n",
                     pcKey);
        break;
    }
}

// ---------------------------------------------------------------------------------------------
// Value conversion

unsigned int NiD3DShaderConstantMap::ClampRegisters(const NiD3DConstantEntry* pkEntry, unsigned int uiOverride,
                                                    const Value& kValue)
{
    unsigned int uiCount = uiOverride;
    if (uiCount == 0)
        uiCount = pkEntry->GetRegisterCount() ? pkEntry->GetRegisterCount() : 1;
    return uiCount < kValue.m_uiRegisters ? uiCount : kValue.m_uiRegisters;
}

bool NiD3DShaderConstantMap::ConvertEntryData(const NiD3DConstantEntry* pkEntry, Value& kValue)
{
    ClearValue(kValue);
    const void* pvData = pkEntry->GetDataSource();
    const unsigned int uiSize = pkEntry->GetDataSize();
    const unsigned int uiStride = pkEntry->GetDataStride();
    if (!pvData || uiStride == 0 || uiSize == 0)
        return false;
    const unsigned int uiCount = uiSize / uiStride;
    const unsigned int uiType = pkEntry->GetAttributeType();
    if (uiCount == 1 && uiType == NiD3DConstantEntry::ATTRIB_TYPE_BOOL) {
        PutWord(kValue, 0, *static_cast<const unsigned char*>(pvData));
        kValue.m_uiRegisters = 1;
        return true;
    }
    // Every element is a 32-bit value read in order: the count must fit the bytes.
    if (uiCount == 0 || uiCount > uiSize / 4)
        return false;
    uint32_t auiWords[16] = {};
    const unsigned int uiRead = uiCount < 16 ? uiCount : 16;
    memcpy(auiWords, pvData, uiRead * 4u);
    // Counts laid out as the attribute types of that many values.
    switch (uiCount) {
    case 1:
        return PlaceTypedWords(
            uiType == NiD3DConstantEntry::ATTRIB_TYPE_UNSIGNEDINT ? uiType : NiD3DConstantEntry::ATTRIB_TYPE_FLOAT,
            auiWords, kValue);
    case 2:
        return PlaceTypedWords(NiD3DConstantEntry::ATTRIB_TYPE_POINT2, auiWords, kValue);
    case 3:
        PlaceTypedWords(NiD3DConstantEntry::ATTRIB_TYPE_POINT3, auiWords, kValue);
        if (uiType == NiD3DConstantEntry::ATTRIB_TYPE_UNSIGNEDINT)
            PutWord(kValue, 3, 1u);
        return true;
    case 4:
        return PlaceTypedWords(NiD3DConstantEntry::ATTRIB_TYPE_POINT4, auiWords, kValue);
    case 9:
        return PlaceTypedWords(NiD3DConstantEntry::ATTRIB_TYPE_MATRIX3, auiWords, kValue);
    case 8:
    case 12:
    case 16:
        // The values followed by zeros.
        return PlaceTypedWords(NiD3DConstantEntry::ATTRIB_TYPE_MATRIX4, auiWords, kValue);
    default:
        return false;
    }
}

bool NiD3DShaderConstantMap::ReadTypedWords(unsigned int uiType, const void* pvData, unsigned int uiSize,
                                            uint32_t* puiWords)
{
    return ReadTypedBytes(uiType, pvData, uiSize, puiWords);
}

unsigned int NiD3DShaderConstantMap::ReadExtraDataWords(unsigned int uiType, const NiExtraData* pkExtra,
                                                        uint32_t* puiWords)
{
    return ReadTypedExtraData(uiType, pkExtra, puiWords);
}

bool NiD3DShaderConstantMap::ConvertTypedData(unsigned int uiType, const void* pvData, unsigned int uiSize,
                                              Value& kValue)
{
    uint32_t auiWords[16] = {};
    if (!ReadTypedBytes(uiType, pvData, uiSize, auiWords)) {
        ClearValue(kValue);
        return false;
    }
    return PlaceTypedWords(uiType, auiWords, kValue);
}

unsigned int NiD3DShaderConstantMap::ConvertExtraData(unsigned int uiType, const NiExtraData* pkExtra, Value& kValue)
{
    uint32_t auiWords[16] = {};
    const unsigned int uiResult = ReadTypedExtraData(uiType, pkExtra, auiWords);
    if (uiResult != 0) {
        ClearValue(kValue);
        return uiResult;
    }
    return PlaceTypedWords(uiType, auiWords, kValue) ? 0 : NISHADERERR_UNKNOWN_MAPPING;
}

bool NiD3DShaderConstantMap::ConvertGlobalData(const NiD3DConstantEntry* pkEntry, Value& kValue)
{
    if (const NiD3DShaderRegistry::GlobalVariable* pkVariable = pkEntry->GetGlobalVariable())
        return ConvertTypedData(pkEntry->GetAttributeType(), pkVariable->GetData(), pkVariable->GetDataSize(), kValue);
    return ConvertTypedData(pkEntry->GetAttributeType(), pkEntry->GetDataSource(), pkEntry->GetDataSize(), kValue);
}

NiExtraData* NiD3DShaderConstantMap::FindAttributeExtraData(const NiD3DConstantEntry* pkEntry, NiGeometry* pkGeometry,
                                                            unsigned int uiPass, bool bVertex)
{
    if (!pkGeometry || !pkEntry->GetKey())
        return nullptr;
    if (g_pkSCMExtraDataName) {
        NiSCMExtraData* pkRecord = NiDynamicCast<NiSCMExtraData>(pkGeometry->GetExtraData(*g_pkSCMExtraDataName));
        NiExtraData* pkExtra = nullptr;
        if (pkRecord &&
            pkRecord->MatchAtCursor(bVertex ? NiSCMExtraData::VERTEX_PROGRAM : NiSCMExtraData::PIXEL_PROGRAM,
                                    (uiPass << 16) | pkEntry->GetShaderRegister(), pkExtra) &&
            pkExtra) {
            return pkExtra;
        }
    }
    return pkGeometry->GetExtraData(NiSharedString(pkEntry->GetKey()));
}
