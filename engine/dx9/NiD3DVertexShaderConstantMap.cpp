/*
 * Works out the values of vertex shader constants and sends them to a shader program, with one
 * setter for each source a constant can have: predefined, constant, attribute, global, operator or
 * object. Predefined and object entries first go through a setup method, which turns the entry's
 * key into a numeric code, a type and, for most codes, a register count, all kept in the entry.
 * The setters then compute or convert a Value and pass it to SendValue; bone palettes and the
 * Taylor tables go to the program directly. An answer of 0 means no error, which includes cases
 * where there was nothing to send.
 */
#include "engine/dx9/NiD3DVertexShaderConstantMap.h"

#include "engine/dx9/NiD3DShaderProgram.h"
#include "engine/scene/NiGeometry.h"
#include "engine/scene/NiSkinInstance.h"
#include "engine/system/NiExtraData.h"

const float NiD3DVertexShaderConstantMap::ms_afTaylorSin[4] = {1.0f, -0.16161616f, 0.0083333f, -0.00019841f};
const float NiD3DVertexShaderConstantMap::ms_afTaylorCos[4] = {-0.5f, -0.041666664f, -0.0013888889f, 0.000024801588f};

NiD3DVertexShaderConstantMap::NiD3DVertexShaderConstantMap(NiDX9Renderer* pkRenderer)
    : NiD3DShaderConstantMap(pkRenderer)
{
}

NiD3DVertexShaderConstantMap::~NiD3DVertexShaderConstantMap() = default;

// The common last step of the setters. uiOverride is 0 except for attribute matrices, which ask
// for 4 or 3 registers, and ClampRegisters turns it into the count that is sent. A null program
// and a refused constant give the same error code.
unsigned int NiD3DVertexShaderConstantMap::SendValue(NiD3DShaderProgram* pkProgram, NiD3DConstantEntry* pkEntry,
                                                     const Value& kValue, unsigned int uiOverride)
{
    if (!pkProgram ||
        !pkProgram->SetVertexShaderConstant(pkEntry, kValue.m_afData, ClampRegisters(pkEntry, uiOverride, kValue)))
        return NISHADERERR_SETCONSTANTFAILED;
    return 0;
}

unsigned int NiD3DVertexShaderConstantMap::SetupPredefinedEntry(NiD3DConstantEntry* pkEntry)
{
    unsigned int uiCode = 0;
    unsigned int uiSuffix = 4;
    // Code 0 counts as unknown even when the lookup succeeds. The entry is changed only after this
    // test, so a failed setup leaves its type, count and code as they were.
    if (!pkEntry || !LookUpPredefinedMapping(pkEntry->GetKey(), uiCode, uiSuffix) || uiCode == 0)
        return NISHADERERR_UNKNOWN_MAPPING;
    pkEntry->SetAttributeType(GetPredefinedAttributeType(uiCode, uiSuffix));
    // The upper 16 bits of the extra word hold the array length. 0x00140000 means 20 bones, hence
    // 60 registers for the three-register matrices and 80 for the four-register ones.
    const unsigned int uiArrayCount = pkEntry->GetExtra() >> 16;
    // Codes in these two ranges take as many registers as the suffix says, while 25 to 32 take
    // four whatever the suffix is. A code that meets none of the branches keeps the count the
    // entry already had.
    if ((uiCode >= 1 && uiCode <= 24) || (uiCode >= 37 && uiCode <= 68))
        pkEntry->SetRegisterCount(uiSuffix);
    else if (uiCode >= 25 && uiCode <= 32)
        pkEntry->SetRegisterCount(4);
    else if (uiCode == NiD3DDefinedMapping::BoneMatrix3 || uiCode == NiD3DDefinedMapping::SkinBoneMatrix3)
        pkEntry->SetRegisterCount(uiArrayCount * 3);
    else if (uiCode == NiD3DDefinedMapping::BoneMatrix4 || uiCode == NiD3DDefinedMapping::SkinBoneMatrix4)
        pkEntry->SetRegisterCount(uiArrayCount * 4);
    pkEntry->SetShaderMap(uiCode);
    // The tables are constant, so they are attached once at setup and SetPredefinedConstant has no
    // values to pass for them.
    if (uiCode == NiD3DDefinedMapping::TaylorSin)
        pkEntry->SetData(sizeof(ms_afTaylorSin), sizeof(float), ms_afTaylorSin, false);
    else if (uiCode == NiD3DDefinedMapping::TaylorCos)
        pkEntry->SetData(sizeof(ms_afTaylorCos), sizeof(float), ms_afTaylorCos, false);
    return 0;
}

unsigned int NiD3DVertexShaderConstantMap::SetPredefinedConstant(
    NiD3DShaderProgram* pkProgram, NiD3DConstantEntry* pkEntry, NiGeometry* pkGeometry, const NiSkinInstance* pkSkin,
    const NiSkinPartition::Partition* pkPartition, NiDX9GeometryBufferSet*, const NiPropertyState* pkState,
    const NiDynamicEffectState* pkEffects, const NiTransform& kWorld, const NiBoundSphere& kWorldBound, unsigned int,
    bool)
{
    // pkEntry must not be null and must have been through SetupPredefinedEntry, which stores the
    // code read here. That code alone picks between the three paths below.
    const unsigned int uiCode = pkEntry->GetShaderMap();
    // The range test relies on the bone codes being numbered in one run from BoneMatrix3 to
    // SkinBoneMatrix4. A code of another kind placed between them would be sent as a palette.
    if (uiCode >= NiD3DDefinedMapping::BoneMatrix3 && uiCode <= NiD3DDefinedMapping::SkinBoneMatrix4) {
        // Without a skin, its matrices or a partition there is no palette to send.
        if (!pkSkin || !pkPartition || !pkSkin->GetBoneMatrices() || !pkPartition->m_pusBones)
            return 0;
        // The indices are checked before the upload, so a single bad one means that nothing is
        // sent. With a capacity of 20 the highest index accepted is 19.
        for (unsigned int i = 0; i < pkPartition->m_usBones; ++i) {
            if (pkPartition->m_pusBones[i] >= pkSkin->GetBoneMatrixCapacity())
                return NISHADERERR_SETCONSTANTFAILED;
        }
        // The program gets the skin's matrix array together with the partition's bone list, which
        // names the m_usBones matrices this partition uses.
        if (!pkProgram ||
            !pkProgram->SetVertexShaderConstantArray(pkEntry, pkSkin->GetBoneMatrices(), pkPartition->m_usBones,
                                                     pkSkin->GetMatrixKind(), pkPartition->m_pusBones))
            return NISHADERERR_SETCONSTANTFAILED;
        return 0;
    }
    if (uiCode == NiD3DDefinedMapping::TaylorSin || uiCode == NiD3DDefinedMapping::TaylorCos) {
        // No values are passed because the entry has carried its table since setup.
        if (!pkProgram || !pkProgram->SetVertexShaderConstant(pkEntry, nullptr, 0))
            return NISHADERERR_SETCONSTANTFAILED;
        return 0;
    }
    // Holds the addresses of the caller's transform and bound, so it must not outlive this call.
    const DrawArgs kArgs = {pkGeometry, pkSkin, pkPartition, pkState, pkEffects, &kWorld, &kWorldBound};
    Value kValue;
    bool bHasValue = false;
    const unsigned int uiResult = ComputePredefinedValue(pkEntry, kArgs, kValue, bHasValue);
    // Without a value the computed code goes back as it is. With one, the outcome of the send
    // alone decides the answer.
    if (!bHasValue)
        return uiResult;
    return SendValue(pkProgram, pkEntry, kValue, 0);
}

unsigned int NiD3DVertexShaderConstantMap::SetConstantConstant(NiD3DShaderProgram* pkProgram,
                                                               NiD3DConstantEntry* pkEntry, NiGeometry*,
                                                               const NiSkinInstance*, const NiSkinPartition::Partition*,
                                                               NiDX9GeometryBufferSet*, const NiPropertyState*,
                                                               const NiDynamicEffectState*, const NiTransform&,
                                                               const NiBoundSphere&, unsigned int, bool)
{
    // The value comes from the entry alone, so the draw's geometry, skin and state play no part
    // and their parameters stay unnamed.
    Value kValue;
    if (!ConvertEntryData(pkEntry, kValue))
        return OPERATOR_FAILED;
    return SendValue(pkProgram, pkEntry, kValue, 0);
}

unsigned int NiD3DVertexShaderConstantMap::SetAttributeConstant(
    NiD3DShaderProgram* pkProgram, NiD3DConstantEntry* pkEntry, NiGeometry* pkGeometry, const NiSkinInstance*,
    const NiSkinPartition::Partition*, NiDX9GeometryBufferSet*, const NiPropertyState*, const NiDynamicEffectState*,
    const NiTransform&, const NiBoundSphere&, unsigned int uiPass, bool)
{
    // The geometry is needed even when the entry has data of its own, because the search for extra
    // data comes first and works on it.
    if (!pkGeometry)
        return OPERATOR_FAILED;
    Value kValue;
    bool bHasValue = false;
    // Extra data found for the geometry wins over the data in the entry. An unknown mapping ends
    // the call, while another conversion error falls through to the entry's own data.
    if (NiExtraData* pkExtra = FindAttributeExtraData(pkEntry, pkGeometry, uiPass, true)) {
        const unsigned int uiConverted = ConvertExtraData(pkEntry->GetAttributeType(), pkExtra, kValue);
        if (uiConverted == NISHADERERR_UNKNOWN_MAPPING)
            return NISHADERERR_UNKNOWN_MAPPING;
        // Too few values count as a missing extra data.
        bHasValue = uiConverted == 0;
    }
    // The entry's data is the fallback, converted only when the extra data gave nothing usable. If
    // it fails too, the constant has no source and the call reports that.
    if (!bHasValue && !ConvertEntryData(pkEntry, kValue))
        return NISHADERERR_ENTRYNOTFOUND;
    // Matrices ask for a fixed four or three registers; the smaller types pass 0 and leave the
    // count to ClampRegisters. Other types answer 0 with nothing sent.
    switch (pkEntry->GetAttributeType()) {
    case NiD3DConstantEntry::ATTRIB_TYPE_MATRIX4:
        return SendValue(pkProgram, pkEntry, kValue, 4);
    case NiD3DConstantEntry::ATTRIB_TYPE_MATRIX3:
        return SendValue(pkProgram, pkEntry, kValue, 3);
    case NiD3DConstantEntry::ATTRIB_TYPE_BOOL:
    case NiD3DConstantEntry::ATTRIB_TYPE_UNSIGNEDINT:
    case NiD3DConstantEntry::ATTRIB_TYPE_FLOAT:
    case NiD3DConstantEntry::ATTRIB_TYPE_POINT2:
    case NiD3DConstantEntry::ATTRIB_TYPE_POINT3:
    case NiD3DConstantEntry::ATTRIB_TYPE_POINT4:
    case NiD3DConstantEntry::ATTRIB_TYPE_COLOR:
        return SendValue(pkProgram, pkEntry, kValue, 0);
    default:
        return 0;
    }
}

unsigned int NiD3DVertexShaderConstantMap::SetGlobalConstant(NiD3DShaderProgram* pkProgram, NiD3DConstantEntry* pkEntry,
                                                             NiGeometry*, const NiSkinInstance*,
                                                             const NiSkinPartition::Partition*, NiDX9GeometryBufferSet*,
                                                             const NiPropertyState*, const NiDynamicEffectState*,
                                                             const NiTransform&, const NiBoundSphere&, unsigned int,
                                                             bool)
{
    // The type is tested before the conversion, so an entry of another type answers 0 without its
    // data being looked at. Matrices pass no register override here, unlike in
    // SetAttributeConstant.
    switch (pkEntry->GetAttributeType()) {
    case NiD3DConstantEntry::ATTRIB_TYPE_BOOL:
    case NiD3DConstantEntry::ATTRIB_TYPE_UNSIGNEDINT:
    case NiD3DConstantEntry::ATTRIB_TYPE_FLOAT:
    case NiD3DConstantEntry::ATTRIB_TYPE_POINT2:
    case NiD3DConstantEntry::ATTRIB_TYPE_POINT3:
    case NiD3DConstantEntry::ATTRIB_TYPE_POINT4:
    case NiD3DConstantEntry::ATTRIB_TYPE_COLOR:
    case NiD3DConstantEntry::ATTRIB_TYPE_MATRIX3:
    case NiD3DConstantEntry::ATTRIB_TYPE_MATRIX4: {
        Value kValue;
        if (!ConvertGlobalData(pkEntry, kValue))
            return NISHADERERR_ENTRYNOTFOUND;
        return SendValue(pkProgram, pkEntry, kValue, 0);
    }
    default:
        return 0;
    }
}

unsigned int NiD3DVertexShaderConstantMap::SetOperatorConstant(
    NiD3DShaderProgram* pkProgram, NiD3DConstantEntry* pkEntry, NiGeometry* pkGeometry, const NiSkinInstance* pkSkin,
    const NiSkinPartition::Partition* pkPartition, NiDX9GeometryBufferSet*, const NiPropertyState* pkState,
    const NiDynamicEffectState* pkEffects, const NiTransform& kWorld, const NiBoundSphere& kWorldBound, unsigned int,
    bool)
{
    const DrawArgs kArgs = {pkGeometry, pkSkin, pkPartition, pkState, pkEffects, &kWorld, &kWorldBound};
    Value kValue;
    const unsigned int uiResult = ComputeOperatorValue(pkEntry, kArgs, kValue);
    // Any nonzero code stops here, so a value from a failed operator is not sent.
    // SetObjectConstant is less strict about this.
    if (uiResult != 0)
        return uiResult;
    return SendValue(pkProgram, pkEntry, kValue, 0);
}

unsigned int NiD3DVertexShaderConstantMap::SetupObjectEntry(NiD3DConstantEntry* pkEntry)
{
    unsigned int uiCode = 0;
    if (!pkEntry || !LookUpObjectMapping(pkEntry->GetKey(), uiCode) || uiCode == 0)
        return NISHADERERR_UNKNOWN_MAPPING;
    // Type and register count are set as a pair, since one register holds four floats: a scalar or
    // a point fills one, the three-row matrices three and the full transforms four.
    switch (uiCode) {
    case NiD3DObjectMapping::Dimmer:
    case NiD3DObjectMapping::TexCoordGen:
        pkEntry->SetAttributeType(NiD3DConstantEntry::ATTRIB_TYPE_FLOAT);
        pkEntry->SetRegisterCount(1);
        break;
    case NiD3DObjectMapping::WorldTransform:
    case NiD3DObjectMapping::ModelTransform:
        pkEntry->SetAttributeType(NiD3DConstantEntry::ATTRIB_TYPE_MATRIX4);
        pkEntry->SetRegisterCount(4);
        break;
    case NiD3DObjectMapping::WorldProjectionMatrix:
    case NiD3DObjectMapping::ModelProjectionMatrix:
        pkEntry->SetAttributeType(NiD3DConstantEntry::ATTRIB_TYPE_MATRIX3);
        pkEntry->SetRegisterCount(3);
        break;
    // Codes not named above are treated as four-component vectors, so a new scalar or matrix
    // mapping needs a case of its own.
    default:
        pkEntry->SetAttributeType(NiD3DConstantEntry::ATTRIB_TYPE_POINT4);
        pkEntry->SetRegisterCount(1);
        break;
    }
    // The code is stored in the entry only once the lookup has succeeded, next to the type and
    // count chosen from it.
    pkEntry->SetShaderMap(uiCode);
    return 0;
}

unsigned int NiD3DVertexShaderConstantMap::SetObjectConstant(NiD3DShaderProgram* pkProgram, NiD3DConstantEntry* pkEntry,
                                                             NiGeometry* pkGeometry, const NiSkinInstance* pkSkin,
                                                             const NiSkinPartition::Partition* pkPartition,
                                                             NiDX9GeometryBufferSet*, const NiPropertyState* pkState,
                                                             const NiDynamicEffectState* pkEffects,
                                                             const NiTransform& kWorld,
                                                             const NiBoundSphere& kWorldBound, unsigned int, bool)
{
    const DrawArgs kArgs = {pkGeometry, pkSkin, pkPartition, pkState, pkEffects, &kWorld, &kWorldBound};
    Value kValue;
    const unsigned int uiResult = ComputeObjectValue(pkEntry, kArgs, kValue);
    // Only a missing entry stops the send. With another nonzero code kValue is still sent, and the
    // code is reported afterwards.
    if (uiResult == NISHADERERR_ENTRYNOTFOUND)
        return uiResult;
    const unsigned int uiSent = SendValue(pkProgram, pkEntry, kValue, 0);
    // A failed send outranks the earlier code. When the send succeeds, a nonzero uiResult still
    // reaches the caller, so a nonzero answer does not prove that nothing was sent.
    return uiSent != 0 ? uiSent : uiResult;
}
