/*
 * Turns shader constant entries into float register values and uploads them to a shader program.
 * Setup comes first: SetupPredefinedEntry resolves an entry's key through LookUpMapping and stores
 * the renderer's code in the entry, and SetPredefinedConstant later works from that code without
 * comparing names again. The setters share one path: they fill a local Value through the inherited
 * conversion or compute helpers, then hand it to Send, which picks the pixel or vertex side. A
 * setter returns 0 both when the value was sent and when the entry's kind calls for no upload.
 */
#include "engine/shaders/NSBD3DShaderConstantMap.h"

#include "engine/dx9/NiD3DShaderProgram.h"
#include "engine/dx9/NiD3DVertexShaderConstantMap.h"

#include <strings.h>

namespace {

// Pairs a key as written in a shader with the library's mapping number. Several keys may share one
// number.
struct NSBDefinedName
{
    const char* m_pcName;
    // Used as an index into kNSBEngineCodes, so it must stay within 1 to 12 unless that array
    // grows too; 0 is kept for "no match".
    unsigned int m_uiMapping;
};

// The material values each have two spellings, for example "MaterialPower" and "SpecularPower",
// which both give 12. The order of the rows matters only if the same name appears twice, since the
// first match wins.
constexpr NSBDefinedName kNSBDefinedNames[] = {
    {"TaylorSin", 1},        {"TaylorCos", 2},       {"time", 3},          {"sin_time", 4},
    {"cos_time", 5},         {"tan_time", 6},        {"time_sin_cos_tan", 7}, {"MaterialDiffuse", 8},
    {"Diffuse", 8},          {"MaterialAmbient", 9}, {"Ambient", 9},       {"MaterialSpecular", 10},
    {"Specular", 10},        {"MaterialEmissive", 11}, {"Emissive", 11},   {"MaterialPower", 12},
    {"SpecularPower", 12}};

// The renderer's code that computes the same value.
constexpr unsigned int kNSBEngineCodes[13] = {0,
                                              NiD3DDefinedMapping::TaylorSin,
                                              NiD3DDefinedMapping::TaylorCos,
                                              NiD3DDefinedMapping::Time,
                                              NiD3DDefinedMapping::SinTime,
                                              NiD3DDefinedMapping::CosTime,
                                              NiD3DDefinedMapping::TanTime,
                                              NiD3DDefinedMapping::TimeSinCosTan,
                                              NiD3DDefinedMapping::MaterialDiffuse,
                                              NiD3DDefinedMapping::MaterialAmbient,
                                              NiD3DDefinedMapping::MaterialSpecular,
                                              NiD3DDefinedMapping::MaterialEmissive,
                                              NiD3DDefinedMapping::MaterialPower};

} // namespace

NSBD3DShaderConstantMap::NSBD3DShaderConstantMap(NiDX9Renderer* pkRenderer) : NiD3DShaderConstantMap(pkRenderer)
{
}

NSBD3DShaderConstantMap::~NSBD3DShaderConstantMap() = default;

// Linear search that ignores case, so "diffuse" matches "Diffuse" and gives 8. A null key matches
// no row and ends as 0.
unsigned int NSBD3DShaderConstantMap::LookUpMapping(const char* pcKey)
{
    for (const NSBDefinedName& kName : kNSBDefinedNames) {
        if (pcKey && strcasecmp(kName.m_pcName, pcKey) == 0)
            return kName.m_uiMapping;
    }
    return 0;
}

// Tries the pixel setter first and the vertex setter only if that one returns false, so the caller
// need not know the program's kind. The error comes back when both refuse or there is no program.
unsigned int NSBD3DShaderConstantMap::Send(NiD3DShaderProgram* pkProgram, NiD3DConstantEntry* pkEntry,
                                           const Value& kValue, unsigned int uiOverride)
{
    // An override of 0 leaves the register count to the entry and the value; the matrix cases of
    // SetAttributeConstant pass 4 or 3 instead.
    const unsigned int uiRegisters = ClampRegisters(pkEntry, uiOverride, kValue);
    if (!pkProgram || (!pkProgram->SetPixelShaderConstant(pkEntry, kValue.m_afData, uiRegisters) &&
                       !pkProgram->SetVertexShaderConstant(pkEntry, kValue.m_afData, uiRegisters)))
        return NISHADERERR_SETCONSTANTFAILED;
    return 0;
}

// Must run before SetPredefinedConstant, which reads the code stored here. For the key "Ambient"
// the lookup gives 9, and slot 9 of kNSBEngineCodes stores MaterialAmbient in the entry.
unsigned int NSBD3DShaderConstantMap::SetupPredefinedEntry(NiD3DConstantEntry* pkEntry)
{
    const unsigned int uiMapping = LookUpMapping(pkEntry->GetKey());
    // Leaves before the entry is touched, so an unknown key keeps its earlier code, type and data.
    if (!uiMapping)
        return NISHADERERR_UNKNOWN_MAPPING;
    pkEntry->SetShaderMap(kNSBEngineCodes[uiMapping]);
    pkEntry->SetAttributeType(NiD3DConstantEntry::ATTRIB_TYPE_POINT4);
    // The Taylor coefficients are fixed, so they are attached to the entry now: 16 bytes, four
    // floats, one POINT4. The other mappings get no data here because their values are computed
    // when the constant is set.
    if (uiMapping == 1)
        pkEntry->SetData(16, 16, NiD3DVertexShaderConstantMap::ms_afTaylorSin, false);
    else if (uiMapping == 2)
        pkEntry->SetData(16, 16, NiD3DVertexShaderConstantMap::ms_afTaylorCos, false);
    return 0;
}

unsigned int NSBD3DShaderConstantMap::SetPredefinedConstant(
    NiD3DShaderProgram* pkProgram, NiD3DConstantEntry* pkEntry, NiGeometry* pkGeometry, const NiSkinInstance* pkSkin,
    const NiSkinPartition::Partition* pkPartition, NiDX9GeometryBufferSet*, const NiPropertyState* pkState,
    const NiDynamicEffectState* pkEffects, const NiTransform& kWorld, const NiBoundSphere& kWorldBound, unsigned int,
    bool)
{
    const unsigned int uiCode = pkEntry->GetShaderMap();
    // These two read the data attached by SetupPredefinedEntry and need nothing from the geometry
    // or its state.
    if (uiCode == NiD3DDefinedMapping::TaylorSin || uiCode == NiD3DDefinedMapping::TaylorCos) {
        Value kValue;
        if (!ConvertEntryData(pkEntry, kValue))
            return OPERATOR_FAILED;
        return Send(pkProgram, pkEntry, kValue, 0);
    }
    // Lets through two blocks of codes, MaterialDiffuse to MaterialPower and Time to
    // TimeSinCosTan. This relies on the material block lying before the time block in
    // NiD3DDefinedMapping; reordering those codes would change what is accepted. Other codes
    // return 0 with nothing sent.
    if (uiCode < NiD3DDefinedMapping::MaterialDiffuse || uiCode > NiD3DDefinedMapping::TimeSinCosTan ||
        (uiCode > NiD3DDefinedMapping::MaterialPower && uiCode < NiD3DDefinedMapping::Time))
        return 0;
    // Filled by position, so the order must follow the fields of DrawArgs. It points at the
    // caller's transform and bound and is valid only during this call.
    const DrawArgs kArgs = {pkGeometry, pkSkin, pkPartition, pkState, pkEffects, &kWorld, &kWorldBound};
    Value kValue;
    bool bHasValue = false;
    const unsigned int uiResult = ComputePredefinedValue(pkEntry, kArgs, kValue, bHasValue);
    // Without a value, the computation's own result goes back to the caller. With one, that result
    // is dropped and the outcome of Send counts.
    if (!bHasValue)
        return uiResult;
    return Send(pkProgram, pkEntry, kValue, 0);
}

// The value comes from the entry's own data alone, which is why the draw arguments are left
// unnamed.
unsigned int NSBD3DShaderConstantMap::SetConstantConstant(NiD3DShaderProgram* pkProgram, NiD3DConstantEntry* pkEntry,
                                                          NiGeometry*, const NiSkinInstance*,
                                                          const NiSkinPartition::Partition*, NiDX9GeometryBufferSet*,
                                                          const NiPropertyState*, const NiDynamicEffectState*,
                                                          const NiTransform&, const NiBoundSphere&, unsigned int, bool)
{
    Value kValue;
    if (!ConvertEntryData(pkEntry, kValue))
        return OPERATOR_FAILED;
    return Send(pkProgram, pkEntry, kValue, 0);
}

// Looks for the value on the geometry first and falls back on the entry's own data as a default.
// It fails only when neither source gives a value.
unsigned int NSBD3DShaderConstantMap::SetAttributeConstant(
    NiD3DShaderProgram* pkProgram, NiD3DConstantEntry* pkEntry, NiGeometry* pkGeometry, const NiSkinInstance*,
    const NiSkinPartition::Partition*, NiDX9GeometryBufferSet*, const NiPropertyState*, const NiDynamicEffectState*,
    const NiTransform&, const NiBoundSphere&, unsigned int uiPass, bool)
{
    Value kValue;
    bool bHasValue = false;
    // Extra data that is found but cannot be converted to the entry's type leaves bHasValue false,
    // so it is treated like missing extra data.
    if (NiExtraData* pkExtra = pkGeometry ? FindAttributeExtraData(pkEntry, pkGeometry, uiPass, false) : nullptr)
        bHasValue = ConvertExtraData(pkEntry->GetAttributeType(), pkExtra, kValue) == 0;
    if (!bHasValue && !ConvertEntryData(pkEntry, kValue))
        return NISHADERERR_ENTRYNOTFOUND;
    // Matrices state their size in registers, 4 or 3, while the smaller types leave it to the
    // entry. A type not listed here is skipped with 0 even though its data was converted.
    switch (pkEntry->GetAttributeType()) {
    case NiD3DConstantEntry::ATTRIB_TYPE_MATRIX4:
        return Send(pkProgram, pkEntry, kValue, 4);
    case NiD3DConstantEntry::ATTRIB_TYPE_MATRIX3:
        return Send(pkProgram, pkEntry, kValue, 3);
    case NiD3DConstantEntry::ATTRIB_TYPE_BOOL:
    case NiD3DConstantEntry::ATTRIB_TYPE_UNSIGNEDINT:
    case NiD3DConstantEntry::ATTRIB_TYPE_FLOAT:
    case NiD3DConstantEntry::ATTRIB_TYPE_POINT2:
    case NiD3DConstantEntry::ATTRIB_TYPE_POINT3:
    case NiD3DConstantEntry::ATTRIB_TYPE_POINT4:
    case NiD3DConstantEntry::ATTRIB_TYPE_COLOR:
        return Send(pkProgram, pkEntry, kValue, 0);
    default:
        return 0;
    }
}

unsigned int NSBD3DShaderConstantMap::SetGlobalConstant(NiD3DShaderProgram* pkProgram, NiD3DConstantEntry* pkEntry,
                                                        NiGeometry*, const NiSkinInstance*,
                                                        const NiSkinPartition::Partition*, NiDX9GeometryBufferSet*,
                                                        const NiPropertyState*, const NiDynamicEffectState*,
                                                        const NiTransform&, const NiBoundSphere&, unsigned int, bool)
{
    const unsigned int uiType = pkEntry->GetAttributeType();
    // Filters out types that are not sent as register values before the lookup, so they do not
    // come back as a missing entry. The last test relies on the order of the type constants:
    // TEXTURE and everything after it is skipped.
    if (uiType == NiD3DConstantEntry::ATTRIB_TYPE_UNDEFINED || uiType == NiD3DConstantEntry::ATTRIB_TYPE_STRING ||
        uiType >= NiD3DConstantEntry::ATTRIB_TYPE_TEXTURE)
        return 0;
    Value kValue;
    if (!ConvertGlobalData(pkEntry, kValue))
        return NISHADERERR_ENTRYNOTFOUND;
    return Send(pkProgram, pkEntry, kValue, 0);
}

unsigned int NSBD3DShaderConstantMap::SetOperatorConstant(
    NiD3DShaderProgram* pkProgram, NiD3DConstantEntry* pkEntry, NiGeometry* pkGeometry, const NiSkinInstance* pkSkin,
    const NiSkinPartition::Partition* pkPartition, NiDX9GeometryBufferSet*, const NiPropertyState* pkState,
    const NiDynamicEffectState* pkEffects, const NiTransform& kWorld, const NiBoundSphere& kWorldBound, unsigned int,
    bool)
{
    const DrawArgs kArgs = {pkGeometry, pkSkin, pkPartition, pkState, pkEffects, &kWorld, &kWorldBound};
    Value kValue;
    // Any nonzero result stops here, so a failed operator leaves the program's registers as they
    // were.
    const unsigned int uiResult = ComputeOperatorValue(pkEntry, kArgs, kValue);
    if (uiResult)
        return uiResult;
    return Send(pkProgram, pkEntry, kValue, 0);
}

// Borrows the setup of the renderer's vertex map through a temporary built on the same renderer.
// Only what that call writes into the entry is meant to last, as the temporary ends with this
// method.
unsigned int NSBD3DShaderConstantMap::SetupObjectEntry(NiD3DConstantEntry* pkEntry)
{
    NiD3DVertexShaderConstantMap kRenderer(m_pkRenderer);
    return kRenderer.SetupObjectEntry(pkEntry);
}

unsigned int NSBD3DShaderConstantMap::SetObjectConstant(NiD3DShaderProgram* pkProgram, NiD3DConstantEntry* pkEntry,
                                                        NiGeometry* pkGeometry, const NiSkinInstance* pkSkin,
                                                        const NiSkinPartition::Partition* pkPartition,
                                                        NiDX9GeometryBufferSet*, const NiPropertyState* pkState,
                                                        const NiDynamicEffectState* pkEffects,
                                                        const NiTransform& kWorld, const NiBoundSphere& kWorldBound,
                                                        unsigned int, bool)
{
    const DrawArgs kArgs = {pkGeometry, pkSkin, pkPartition, pkState, pkEffects, &kWorld, &kWorldBound};
    Value kValue;
    const unsigned int uiResult = ComputeObjectValue(pkEntry, kArgs, kValue);
    // Only a missing entry prevents the upload. Other nonzero results still send kValue and are
    // reported afterwards, unless Send fails too, in which case its error takes precedence.
    if (uiResult == NISHADERERR_ENTRYNOTFOUND)
        return uiResult;
    const unsigned int uiSent = Send(pkProgram, pkEntry, kValue, 0);
    return uiSent ? uiSent : uiResult;
}
