// The values of predefined, object and operator entries, shared by the program forms of the
// constant map: each form hands the value to its program its own way.
#include "engine/dx9/NiD3DShaderConstantMap.h"

#include "engine/dx9/NiDX9Renderer.h"
#include "engine/scene/NiAmbientLight.h"
#include "engine/scene/NiDirectionalLight.h"
#include "engine/scene/NiDynamicEffectState.h"
#include "engine/scene/NiGeometry.h"
#include "engine/scene/NiMaterialProperty.h"
#include "engine/scene/NiPointLight.h"
#include "engine/scene/NiPropertyState.h"
#include "engine/scene/NiSkinInstance.h"
#include "engine/scene/NiSpotLight.h"
#include "engine/scene/NiTextureEffect.h"
#include "engine/scene/NiTextureTransform.h"
#include "engine/scene/NiTexturingProperty.h"
#include "engine/system/NiExtraData.h"
#include "engine/system/NiSharedString.h"
#include "engine/system/NiShaderRegistry.h"

#include <d3dx9math.h>

#include <cmath>
#include <cstring>

namespace {

typedef NiD3DShaderConstantMap::Value ConstantValue;

// The far position that stands for a directional light's place.
constexpr float DIRECTIONAL_FAR = -1048576.0f;

// A register count of zero marks a value that fills nothing. The compute methods start from this
// state, so an early return leaves neither stale floats nor a stale count behind.
void ValueZero(ConstantValue& kValue)
{
    memset(kValue.m_afData, 0, sizeof(kValue.m_afData));
    kValue.m_uiRegisters = 0;
}

// Clears all sixteen floats first, so slots 4 to 15 are zero even when the same value held a
// matrix before. The count is always one register, whatever the components are.
void ValueVector(ConstantValue& kValue, float fX, float fY, float fZ, float fW)
{
    ValueZero(kValue);
    kValue.m_afData[0] = fX;
    kValue.m_afData[1] = fY;
    kValue.m_afData[2] = fZ;
    kValue.m_afData[3] = fW;
    kValue.m_uiRegisters = 1;
}

// Relies on a D3DMATRIX being sixteen packed floats, the same size as the value's array, so row r
// lands in slots r * 4 to r * 4 + 3.
void ValueMatrix(ConstantValue& kValue, const D3DMATRIX& kMatrix)
{
    memcpy(kValue.m_afData, &kMatrix, sizeof(kValue.m_afData));
    kValue.m_uiRegisters = 4;
}

D3DXMATRIX IdentityMatrix()
{
    D3DXMATRIX kOut;
    D3DXMatrixIdentity(&kOut);
    return kOut;
}

// Inverse first, then transpose; false when the inverse is asked for and there is none.
bool InvertTranspose(D3DXMATRIX& kMatrix, bool bInverse, bool bTranspose)
{
    // The result goes into a separate matrix, so a matrix without an inverse leaves the caller's
    // one as it was. D3DXMatrixInverse answers null in that case, and callers turn the false into
    // their own error code.
    if (bInverse) {
        D3DXMATRIX kInverse;
        if (!D3DXMatrixInverse(&kInverse, nullptr, &kMatrix))
            return false;
        kMatrix = kInverse;
    }
    if (bTranspose) {
        D3DXMATRIX kTransposed;
        D3DXMatrixTranspose(&kTransposed, &kMatrix);
        kMatrix = kTransposed;
    }
    return true;
}

// Rows 0-2 scale x transposed rotation, row 3 the translation, fourth column (0, 0, 0, 1).
D3DXMATRIX TransformMatrix(const NiMatrix3& kRotate, const NiPoint3& kTranslate, float fScale)
{
    // Starting from the identity and then writing the fourth column by hand fixes that column
    // whatever the conversion leaves there. An affine row-vector transform needs exactly (0, 0, 0,
    // 1) in it.
    D3DXMATRIX kOut = IdentityMatrix();
    NiDX9Renderer::TransformToD3DMatrix(kOut, kRotate, kTranslate, fScale);
    kOut._14 = kOut._24 = kOut._34 = 0.0f;
    kOut._44 = 1.0f;
    return kOut;
}

// A texture map's 2D transform laid out as the shaders take it.
D3DXMATRIX TextureTransformMatrix(const NiMatrix3& kM)
{
    // The 2D translation goes into row 4, not row 3, so a row vector (u, v, 0, 1) times this
    // matrix gives u' = u * m00 + v * m01 + m02, and v' likewise from the second row of the
    // source. Columns 3 and 4 stay zero, which makes the 4 x 4 singular; an inverse must therefore
    // be taken on the 3 x 3 before it gets here.
    D3DXMATRIX kOut;
    memset(&kOut, 0, sizeof(kOut));
    kOut._11 = kM.GetEntry(0, 0);
    kOut._21 = kM.GetEntry(0, 1);
    kOut._41 = kM.GetEntry(0, 2);
    kOut._12 = kM.GetEntry(1, 0);
    kOut._22 = kM.GetEntry(1, 1);
    kOut._42 = kM.GetEntry(1, 2);
    return kOut;
}

// Picks the map by group: 0 to 5 are the property's fixed maps and ignore the extra word, 6 is a
// decal map and 7 a shader map, both indexed by the extra word. Null comes back when the property,
// the map or its transform is missing, and the caller then sends the identity.
const NiTextureTransform* FindTextureTransform(const NiPropertyState* pkState, unsigned int uiGroup,
                                               unsigned int uiExtra)
{
    const NiTexturingProperty* pkTexturing = pkState ? pkState->GetTexturing() : nullptr;
    if (!pkTexturing)
        return nullptr;
    const NiTexturingProperty::Map* pkMap = nullptr;
    // The group is used directly as the map index here, so the order of the predefined texture
    // codes has to follow the order of the property's maps.
    if (uiGroup < 6)
        pkMap = pkTexturing->GetMap(uiGroup);
    else if (uiGroup == 6)
        pkMap = uiExtra < 0xFFFFu ? pkTexturing->GetDecalMap(uiExtra) : nullptr;
    else
        pkMap = pkTexturing->GetShaderMap(uiExtra);
    return pkMap ? pkMap->GetTextureTransform() : nullptr;
}

// Anything that is not a texture effect counts as a light, and null counts as neither.
// ComputeObjectValue bases its static casts on this split, so a new effect type that is no light
// would have to be excluded here first.
bool IsLight(const NiDynamicEffect* pkEffect)
{
    return pkEffect && pkEffect->GetEffectType() != NiDynamicEffect::TEXTURE_EFFECT;
}

NiPoint3 EffectWorldPosition(const NiDynamicEffect* pkEffect)
{
    // A directional light is given a point far back along its direction, so position entries work
    // for it too: direction (0, 0, -1) puts it at z = 1048576. The exact kind test keeps lights of
    // derived classes on their own translation.
    if (NiIsExactKindOf(&NiDirectionalLight::ms_kClassInfo, pkEffect))
        return static_cast<const NiDirectionalLight*>(pkEffect)->GetWorldDirection() * DIRECTIONAL_FAR;
    return pkEffect->GetWorldTranslate();
}

NiPoint3 ToModelPoint(const NiTransform& kWorld, const NiPoint3& kPoint)
{
    // Undoes the whole world transform, translation and scale included, unlike ToModelDirection,
    // which undoes the rotation alone. The inverse is computed anew on each call.
    NiTransform kInverse;
    kWorld.Invert(kInverse);
    return kInverse * kPoint;
}

NiPoint3 ToModelDirection(const NiTransform& kWorld, const NiPoint3& kDirection)
{
    // The direction is packed into the first column of a matrix, so that the transposed-rotation
    // product can be used on a single vector; column 0 of the product is the rotated direction.
    // The transpose equals the inverse for a pure rotation, so a unit direction keeps its length
    // whatever the object's scale.
    return kWorld.m_Rotate.TransposeTimes(NiMatrix3(kDirection.x, 0, 0, kDirection.y, 0, 0, kDirection.z, 0, 0))
        .GetCol(0);
}

// The operator's operand classes.
enum OperandClass
{
    OPERAND_NONE,
    OPERAND_SCALAR,
    OPERAND_VECTOR,
    OPERAND_MATRIX
};

// Decides which arithmetic ComputeOperatorValue may apply. Types outside these three classes, such
// as booleans, POINT3 or MATRIX3, are not combined, and the operator fails on them.
OperandClass ClassifyOperand(unsigned int uiType)
{
    switch (uiType) {
    case NiD3DConstantEntry::ATTRIB_TYPE_UNSIGNEDINT:
    case NiD3DConstantEntry::ATTRIB_TYPE_FLOAT:
        return OPERAND_SCALAR;
    case NiD3DConstantEntry::ATTRIB_TYPE_POINT4:
    case NiD3DConstantEntry::ATTRIB_TYPE_COLOR:
        return OPERAND_VECTOR;
    case NiD3DConstantEntry::ATTRIB_TYPE_MATRIX4:
        return OPERAND_MATRIX;
    default:
        return OPERAND_NONE;
    }
}

// Raw 32-bit values of an operand source laid out as operands take them: scalars as floats
// four times, points into the vector, matrices widened to 4 x 4.
bool PlaceOperandWords(unsigned int uiType, const uint32_t* puiWords, ConstantValue& kValue)
{
    ValueZero(kValue);
    float afValues[16];
    // Copies the bits rather than converting them, so float types read correctly from the raw
    // words. All sixteen words are read whatever the type, so the caller has to pass a full array;
    // LoadOperand zeroes its array for this reason.
    memcpy(afValues, puiWords, sizeof(afValues));
    switch (uiType) {
    case NiD3DConstantEntry::ATTRIB_TYPE_UNSIGNEDINT: {
        // An unsigned integer is converted by number, not by bits: 3 becomes 3.0f in all four
        // slots, so the operator arithmetic can treat it like a float.
        const float fValue = static_cast<float>(puiWords[0]);
        ValueVector(kValue, fValue, fValue, fValue, fValue);
        return true;
    }
    case NiD3DConstantEntry::ATTRIB_TYPE_FLOAT:
        ValueVector(kValue, afValues[0], afValues[0], afValues[0], afValues[0]);
        return true;
    case NiD3DConstantEntry::ATTRIB_TYPE_POINT2:
        ValueVector(kValue, afValues[0], afValues[1], 0.0f, 0.0f);
        return true;
    case NiD3DConstantEntry::ATTRIB_TYPE_POINT3:
        ValueVector(kValue, afValues[0], afValues[1], afValues[2], 0.0f);
        return true;
    case NiD3DConstantEntry::ATTRIB_TYPE_POINT4:
    case NiD3DConstantEntry::ATTRIB_TYPE_COLOR:
        ValueVector(kValue, afValues[0], afValues[1], afValues[2], afValues[3]);
        return true;
    case NiD3DConstantEntry::ATTRIB_TYPE_MATRIX3:
        // Nine packed floats are spread over rows of four. For example source value 5 (row 1,
        // column 2) moves to slot 6, and slot 3 of each row stays zero from the clearing above.
        for (unsigned int r = 0; r < 3; ++r) {
            for (unsigned int c = 0; c < 3; ++c)
                kValue.m_afData[r * 4 + c] = afValues[r * 3 + c];
        }
        // The bottom right corner is set to one, so the widened matrix leaves the fourth component
        // of a vector alone and can still be inverted.
        kValue.m_afData[15] = 1.0f;
        kValue.m_uiRegisters = 4;
        return true;
    case NiD3DConstantEntry::ATTRIB_TYPE_MATRIX4:
        memcpy(kValue.m_afData, afValues, sizeof(afValues));
        kValue.m_uiRegisters = 4;
        return true;
    default:
        return false;
    }
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Predefined values

unsigned int NiD3DShaderConstantMap::ComputePredefinedValue(const NiD3DConstantEntry* pkEntry, const DrawArgs& kArgs,
                                                            Value& kValue, bool& bHasValue) const
{
    // Both outputs are reset before any test, so each early return below means "no value". A
    // return of 0 without a value says there is nothing to send, while an error code says the
    // value was expected but could not be made.
    bHasValue = false;
    ValueZero(kValue);
    const unsigned int uiCode = pkEntry->GetShaderMap();
    // Codes 1 to 24 are two runs of twelve: the second run (from 13) is transposed. Within a run,
    // each pair of codes shares one matrix, and the odd index of the pair asks for the inverse.
    // Code 20 gives index 19 % 12 = 7, so 7 / 2 = 3 picks world times view, the odd index inverts
    // it, and 20 >= 13 transposes it.
    if (uiCode >= 1 && uiCode <= 24) {
        if (!m_pkRenderer)
            return 0;
        const D3DXMATRIX kWorld(m_pkRenderer->GetWorldMatrix());
        const D3DXMATRIX kView(m_pkRenderer->GetViewMatrix());
        const D3DXMATRIX kProj(m_pkRenderer->GetProjectionMatrix());
        const unsigned int uiIndex = (uiCode - 1) % 12;
        D3DXMATRIX kMatrix;
        switch (uiIndex / 2) {
        case 0:
            kMatrix = kProj;
            break;
        case 1:
            kMatrix = kView;
            break;
        case 2:
            kMatrix = kWorld;
            break;
        case 3:
            // Direct3D's row-vector convention puts the transform applied first on the left, so
            // world comes before view and view before projection. Swapping the arguments would
            // give a different matrix.
            D3DXMatrixMultiply(&kMatrix, &kWorld, &kView);
            break;
        case 4:
            D3DXMatrixMultiply(&kMatrix, &kView, &kProj);
            break;
        default: {
            D3DXMATRIX kWorldView;
            D3DXMatrixMultiply(&kWorldView, &kWorld, &kView);
            D3DXMatrixMultiply(&kMatrix, &kWorldView, &kProj);
            break;
        }
        }
        // A singular matrix, such as a world matrix with zero scale, fails the entry only when its
        // code asks for an inverse. The flag bHasValue is still false at this point.
        if (!InvertTranspose(kMatrix, (uiIndex & 1) != 0, uiCode >= 13))
            return NISHADERERR_SETCONSTANTFAILED;
        ValueMatrix(kValue, kMatrix);
        bHasValue = true;
        return 0;
    }
    // Eight codes in two runs of four: 25 to 28 are skin-to-world times view, 29 to 32 also times
    // projection. The place within the run chooses plain, inverse, transpose or inverse transpose.
    // Code 30 gives variant (30 - 25) % 4 = 1, the inverse of the product with projection.
    if (uiCode >= 25 && uiCode <= 32) {
        // Without a skin-to-world matrix there is nothing to send, as without a skin.
        const void* pvSkinToWorld = kArgs.m_pkSkin ? kArgs.m_pkSkin->GetSkinToWorldMatrix() : nullptr;
        if (!pvSkinToWorld || !m_pkRenderer)
            return 0;
        D3DXMATRIX kSkinWorld;
        // The skin hands its matrix out as an untyped pointer, so the bytes are copied into a
        // local matrix, and the skin's own data is not touched by the multiplications that follow.
        memcpy(static_cast<D3DMATRIX*>(&kSkinWorld), pvSkinToWorld, sizeof(D3DMATRIX));
        const D3DXMATRIX kView(m_pkRenderer->GetViewMatrix());
        D3DXMATRIX kMatrix;
        D3DXMatrixMultiply(&kMatrix, &kSkinWorld, &kView);
        if (uiCode >= 29) {
            const D3DXMATRIX kProj(m_pkRenderer->GetProjectionMatrix());
            D3DXMATRIX kWithProj;
            D3DXMatrixMultiply(&kWithProj, &kMatrix, &kProj);
            kMatrix = kWithProj;
        }
        const unsigned int uiVariant = (uiCode - 25) % 4;
        if (!InvertTranspose(kMatrix, uiVariant == 1 || uiVariant == 3, uiVariant >= 2))
            return NISHADERERR_SETCONSTANTFAILED;
        ValueMatrix(kValue, kMatrix);
        bHasValue = true;
        return 0;
    }
    // Thirty-two codes, four variants for each of eight map groups. Code 66 gives 29 / 4 = 7, a
    // shader map chosen by the entry's extra word, and 29 % 4 = 1, its inverse.
    if (uiCode >= 37 && uiCode <= 68) {
        const unsigned int uiVariant = (uiCode - 37) % 4;
        const NiTextureTransform* pkTransform =
            FindTextureTransform(kArgs.m_pkState, (uiCode - 37) / 4, pkEntry->GetExtra());
        // A missing property, map or transform still produces a value, the identity, so texture
        // coordinates pass through unchanged instead of meeting whatever the registers held
        // before.
        D3DXMATRIX kMatrix = IdentityMatrix();
        if (pkTransform) {
            // The inverse of the 2D map itself: its 4 x 4 layout has no inverse of its own.
            NiMatrix3 kMap = pkTransform->GetMatrix();
            if (uiVariant == 1 || uiVariant == 3) {
                NiMatrix3 kInverse;
                kMap.Inverse(kInverse);
                kMap = kInverse;
            }
            kMatrix = TextureTransformMatrix(kMap);
        }
        // Only the transpose is left to do, since the inverse was taken on the 3 x 3 map above.
        // With no inverse asked for the call cannot fail, so its result is not tested.
        InvertTranspose(kMatrix, false, uiVariant >= 2);
        ValueMatrix(kValue, kMatrix);
        bHasValue = true;
        return 0;
    }
    // Material colours carry the material's alpha as their fourth component. The power entry has
    // no colour and repeats the shininess in all four components. Without a material nothing is
    // sent and no error is returned.
    if (uiCode >= NiD3DDefinedMapping::MaterialDiffuse && uiCode <= NiD3DDefinedMapping::MaterialPower) {
        const NiMaterialProperty* pkMaterial = kArgs.m_pkState ? kArgs.m_pkState->GetMaterial() : nullptr;
        if (!pkMaterial)
            return 0;
        const float fAlpha = pkMaterial->GetAlpha();
        NiColor kColor;
        switch (uiCode) {
        case NiD3DDefinedMapping::MaterialDiffuse:
            kColor = pkMaterial->GetDiffuseColor();
            break;
        case NiD3DDefinedMapping::MaterialAmbient:
            kColor = pkMaterial->GetAmbientColor();
            break;
        case NiD3DDefinedMapping::MaterialSpecular:
            kColor = pkMaterial->GetSpecularColor();
            break;
        case NiD3DDefinedMapping::MaterialEmissive:
            kColor = pkMaterial->GetEmittance();
            break;
        default: {
            const float fShine = pkMaterial->GetShineness();
            ValueVector(kValue, fShine, fShine, fShine, fShine);
            bHasValue = true;
            return 0;
        }
        }
        ValueVector(kValue, kColor.r, kColor.g, kColor.b, fAlpha);
        bHasValue = true;
        return 0;
    }
    if (uiCode >= NiD3DDefinedMapping::Time && uiCode <= NiD3DDefinedMapping::TimeSinCosTan) {
        // The held shared name avoids building a string for each draw; when it is not held, a
        // temporary one is built from the plain name and the lookup still works.
        const NiSharedString* pkTimeName = GetTimeExtraDataSharedName();
        const NiFloatExtraData* pkTime = nullptr;
        if (kArgs.m_pkGeometry) {
            // The cast turns extra data of another kind into null, so a wrongly typed record is
            // answered like a missing one, with ENTRYNOTFOUND. A null geometry ends the same way.
            pkTime = NiDynamicCast<NiFloatExtraData>(
                pkTimeName ? kArgs.m_pkGeometry->GetExtraData(*pkTimeName)
                           : kArgs.m_pkGeometry->GetExtraData(NiSharedString(GetTimeExtraDataName())));
        }
        if (!pkTime)
            return NISHADERERR_ENTRYNOTFOUND;
        // Only the functions the entry sends are taken.
        const float fTime = pkTime->GetValue();
        switch (uiCode) {
        case NiD3DDefinedMapping::Time:
            ValueVector(kValue, fTime, fTime, fTime, fTime);
            break;
        case NiD3DDefinedMapping::SinTime: {
            const float fSin = std::sin(fTime);
            ValueVector(kValue, fSin, fSin, fSin, fSin);
            break;
        }
        case NiD3DDefinedMapping::CosTime: {
            const float fCos = std::cos(fTime);
            ValueVector(kValue, fCos, fCos, fCos, fCos);
            break;
        }
        case NiD3DDefinedMapping::TanTime: {
            const float fTan = std::tan(fTime);
            ValueVector(kValue, fTan, fTan, fTan, fTan);
            break;
        }
        default:
            // The combined code packs time, sine, cosine and tangent into one register in that
            // order; the single codes repeat their one number in all four components.
            ValueVector(kValue, fTime, std::sin(fTime), std::cos(fTime), std::tan(fTime));
            break;
        }
        bHasValue = true;
        return 0;
    }
    if (uiCode == NiD3DDefinedMapping::AmbientLight) {
        // The sum starts at black, so a draw without effects or ambient lights still gets a value,
        // (0, 0, 0, 1). Each ambient light adds its colour times its dimmer: red 0.2 at dimmer 0.5
        // plus red 0.1 at dimmer 1 gives 0.2. The sum is not clamped.
        float afSum[3] = {0.0f, 0.0f, 0.0f};
        if (kArgs.m_pkEffects) {
            const NiList<NiLightPtr>& kLights = kArgs.m_pkEffects->GetLightList();
            for (NiListPos kPos = kLights.GetHeadPos(); kPos;) {
                const NiLight* pkLight = kLights.GetNext(kPos);
                if (!NiDynamicCast<NiAmbientLight>(pkLight))
                    continue;
                const NiColor& kAmbient = pkLight->GetAmbientColor();
                afSum[0] += kAmbient.r * pkLight->GetDimmer();
                afSum[1] += kAmbient.g * pkLight->GetDimmer();
                afSum[2] += kAmbient.b * pkLight->GetDimmer();
            }
        }
        ValueVector(kValue, afSum[0], afSum[1], afSum[2], 1.0f);
        bHasValue = true;
        return 0;
    }
    // Bone palettes, the Taylor tables and the light and eye codes are not values of this kind.
    return 0;
}

// ---------------------------------------------------------------------------------------------
// Object values

NiDynamicEffect* NiD3DShaderConstantMap::FindObjectEffect(const NiD3DConstantEntry* pkEntry,
                                                          const NiDynamicEffectState* pkEffects)
{
    if (!pkEffects)
        return nullptr;
    const unsigned int uiType = pkEntry->GetObjectType();
    unsigned int uiIndex = pkEntry->GetExtra();
    // For lights the extra word is the position among the switched-on lights of the wanted type,
    // not the position in the whole list. Switching a light off therefore moves each later one of
    // that type down by one index.
    if (uiType >= NiD3DObjectType::GeneralLight && uiType <= NiD3DObjectType::SpotLight) {
        const NiList<NiLightPtr>& kLights = pkEffects->GetLightList();
        for (NiListPos kPos = kLights.GetHeadPos(); kPos;) {
            NiLight* pkLight = kLights.GetNext(kPos);
            if (!pkLight || !pkLight->GetSwitch())
                continue;
            bool bMatch = false;
            switch (uiType) {
            case NiD3DObjectType::GeneralLight:
                // A general light is anything but an exact ambient light, while the cases below
                // accept only the exact class. A light whose class derives from the point light is
                // thus not found by a point light entry.
                bMatch = !NiIsExactKindOf(&NiAmbientLight::ms_kClassInfo, pkLight);
                break;
            case NiD3DObjectType::PointLight:
                bMatch = NiIsExactKindOf(&NiPointLight::ms_kClassInfo, pkLight);
                break;
            case NiD3DObjectType::DirectionalLight:
                bMatch = NiIsExactKindOf(&NiDirectionalLight::ms_kClassInfo, pkLight);
                break;
            default:
                bMatch = NiIsExactKindOf(&NiSpotLight::ms_kClassInfo, pkLight);
                break;
            }
            // The short circuit matters: the index counts down only on a match. With index 1 and
            // the type PointLight, a list of point, directional, point steps 1 to 0 at the first
            // light, leaves the directional uncounted and returns the third. The unsigned index
            // cannot wrap, because reaching zero returns.
            if (bMatch && uiIndex-- == 0)
                return pkLight;
        }
        return nullptr;
    }
    switch (uiType) {
    case NiD3DObjectType::EnvironmentMap:
        return pkEffects->GetEnvironmentMap();
    case NiD3DObjectType::FogMap:
        return pkEffects->GetFogMap();
    case NiD3DObjectType::ProjectedShadowMap:
    case NiD3DObjectType::ProjectedLightMap: {
        const NiList<NiTextureEffectPtr>& kList = uiType == NiD3DObjectType::ProjectedShadowMap
                                                      ? pkEffects->GetProjShadowList()
                                                      : pkEffects->GetProjLightList();
        // The projected lists are indexed by plain position: each entry counts, with no test of
        // its switch. An index past the end gives null, which the caller reports as a missing
        // effect.
        for (NiListPos kPos = kList.GetHeadPos(); kPos;) {
            NiTextureEffect* pkEffect = kList.GetNext(kPos);
            if (uiIndex-- == 0)
                return pkEffect;
        }
        return nullptr;
    }
    default:
        return nullptr;
    }
}

unsigned int NiD3DShaderConstantMap::ComputeObjectValue(const NiD3DConstantEntry* pkEntry, const DrawArgs& kArgs,
                                                        Value& kValue) const
{
    ValueZero(kValue);
    const unsigned int uiCode = pkEntry->GetShaderMap();
    if (uiCode < NiD3DObjectMapping::Dimmer || uiCode > NiD3DObjectMapping::TexCoordGen)
        return NISHADERERR_ENTRYNOTFOUND;
    // Without a world transform the identity stands in, so the model-space codes then give the
    // same numbers as the world-space ones.
    const NiTransform& kWorld = kArgs.m_pkWorld ? *kArgs.m_pkWorld : NiTransform::IDENTITY;
    NiDynamicEffect* pkEffect = FindObjectEffect(pkEntry, kArgs.m_pkEffects);
    // At most one of the two typed pointers is set. An effect of the wrong sort, such as an
    // environment map asked for a dimmer, leaves the needed pointer null, and the case then gives
    // its defaults and reports the effect as not found.
    const NiLight* pkLight = IsLight(pkEffect) ? static_cast<const NiLight*>(pkEffect) : nullptr;
    const NiTextureEffect* pkTexture = pkEffect && !pkLight ? static_cast<const NiTextureEffect*>(pkEffect) : nullptr;
    // This first answer holds only for the codes any effect can serve, the positions and
    // transforms. The other cases narrow it to a light or to a texture effect.
    bool bFound = pkEffect != nullptr;

    switch (uiCode) {
    case NiD3DObjectMapping::Dimmer:
        bFound = pkLight != nullptr;
        ValueVector(kValue, pkLight ? pkLight->GetDimmer() : 0.0f, 0.0f, 0.0f, 0.0f);
        break;
    case NiD3DObjectMapping::UndimmedAmbient:
    case NiD3DObjectMapping::UndimmedDiffuse:
    case NiD3DObjectMapping::UndimmedSpecular:
    case NiD3DObjectMapping::Ambient:
    case NiD3DObjectMapping::Diffuse:
    case NiD3DObjectMapping::Specular: {
        bFound = pkLight != nullptr;
        if (!pkLight) {
            ValueVector(kValue, 0.0f, 0.0f, 0.0f, 1.0f);
            break;
        }
        // The six colour codes are two runs of three in the order ambient, diffuse, specular, and
        // the second run is multiplied by the dimmer. Code 6 gives (6 - 2) % 3 = 1, diffuse, and 6
        // >= 5 makes it the dimmed one.
        const unsigned int uiColor = (uiCode - NiD3DObjectMapping::UndimmedAmbient) % 3;
        const NiColor& kColor = uiColor == 0   ? pkLight->GetAmbientColor()
                                : uiColor == 1 ? pkLight->GetDiffuseColor()
                                               : pkLight->GetSpecularColor();
        const float fScale = uiCode >= NiD3DObjectMapping::Ambient ? pkLight->GetDimmer() : 1.0f;
        ValueVector(kValue, kColor.r * fScale, kColor.g * fScale, kColor.b * fScale, 1.0f);
        break;
    }
    case NiD3DObjectMapping::WorldPosition:
    case NiD3DObjectMapping::ModelPosition: {
        if (!pkEffect) {
            ValueVector(kValue, 0.0f, 0.0f, 0.0f, 1.0f);
            break;
        }
        NiPoint3 kPoint = EffectWorldPosition(pkEffect);
        if (uiCode == NiD3DObjectMapping::ModelPosition)
            kPoint = ToModelPoint(kWorld, kPoint);
        ValueVector(kValue, kPoint.x, kPoint.y, kPoint.z, 1.0f);
        break;
    }
    case NiD3DObjectMapping::WorldDirection:
    case NiD3DObjectMapping::ModelDirection: {
        bFound = pkLight != nullptr;
        if (!pkLight) {
            ValueVector(kValue, 1.0f, 0.0f, 0.0f, 1.0f);
            break;
        }
        NiPoint3 kDirection;
        // A point light has no direction of its own, so the unit vector from the light to the
        // centre of the object's world bound is used, or to the object's translation when no bound
        // was passed. This value therefore changes from object to object under the same light.
        if (NiIsExactKindOf(&NiPointLight::ms_kClassInfo, pkLight)) {
            const NiPoint3 kCenter = kArgs.m_pkWorldBound ? kArgs.m_pkWorldBound->m_kCenter : kWorld.m_Translate;
            kDirection = (kCenter - pkLight->GetWorldTranslate()).UnitVector();
        } else if (NiIsExactKindOf(&NiDirectionalLight::ms_kClassInfo, pkLight)) {
            kDirection = static_cast<const NiDirectionalLight*>(pkLight)->GetWorldDirection();
        } else if (NiIsExactKindOf(&NiSpotLight::ms_kClassInfo, pkLight)) {
            kDirection = static_cast<const NiSpotLight*>(pkLight)->GetWorldDirection();
        } else {
            // Light classes not named above fall back to the X axis of their world transform as
            // the direction.
            kDirection = pkLight->GetWorldXAxis();
        }
        if (uiCode == NiD3DObjectMapping::ModelDirection)
            kDirection = ToModelDirection(kWorld, kDirection);
        ValueVector(kValue, kDirection.x, kDirection.y, kDirection.z, 1.0f);
        break;
    }
    case NiD3DObjectMapping::WorldTransform:
    case NiD3DObjectMapping::ModelTransform: {
        if (!pkEffect) {
            ValueMatrix(kValue, IdentityMatrix());
            break;
        }
        NiTransform kEffect = pkEffect->GetWorldTransform();
        // Replaces the translation by the point the position codes use, so a directional light's
        // matrix and its position entry agree. This has to come before the change to model space,
        // which moves the translation along with the rest.
        kEffect.m_Translate = EffectWorldPosition(pkEffect);
        if (uiCode == NiD3DObjectMapping::ModelTransform) {
            NiTransform kInverse;
            kWorld.Invert(kInverse);
            kEffect = kInverse * kEffect;
        }
        ValueMatrix(kValue, TransformMatrix(kEffect.m_Rotate, kEffect.m_Translate, kEffect.m_fScale));
        break;
    }
    case NiD3DObjectMapping::SpotAttenuation:
        bFound = pkLight != nullptr;
        // The angle is held in degrees and std::cos takes radians, so 60 degrees is sent as 0.5.
        // Found or not, a light that is no spot light gets -1 in the first component where a spot
        // light has 1, which tells the two apart.
        if (NiIsExactKindOf(&NiSpotLight::ms_kClassInfo, pkLight)) {
            const NiSpotLight* pkSpot = static_cast<const NiSpotLight*>(pkLight);
            ValueVector(kValue, 1.0f, std::cos(pkSpot->GetSpotAngle() * 3.14159265358979f / 180.0f),
                        pkSpot->GetSpotExponent(), 0.0f);
        } else {
            ValueVector(kValue, -1.0f, -1.0f, 0.0f, 0.0f);
        }
        break;
    case NiD3DObjectMapping::Attenuation:
        bFound = pkLight != nullptr;
        // A dynamic cast, not an exact test, so lights derived from the point light also give
        // their own factors. The defaults (1, 0, 0) give no falloff in the usual 1 / (c + l * d +
        // q * d * d) form.
        if (const NiPointLight* pkPoint = NiDynamicCast<NiPointLight>(pkLight)) {
            ValueVector(kValue, pkPoint->GetConstantAttenuation(), pkPoint->GetLinearAttenuation(),
                        pkPoint->GetQuadraticAttenuation(), 0.0f);
        } else {
            ValueVector(kValue, 1.0f, 0.0f, 0.0f, 0.0f);
        }
        break;
    case NiD3DObjectMapping::WorldProjectionMatrix:
    case NiD3DObjectMapping::ModelProjectionMatrix: {
        bFound = pkTexture != nullptr;
        if (!pkTexture) {
            ValueMatrix(kValue, IdentityMatrix());
            break;
        }
        NiMatrix3 kProjection = pkTexture->GetWorldProjectionMatrix();
        if (uiCode == NiD3DObjectMapping::ModelProjectionMatrix)
            kProjection = kWorld.m_Rotate.TransposeTimes(kProjection);
        // Translation and scale are neutral here because the projection's translation has its own
        // codes. The fourth row is then (0, 0, 0, 1), so sending only three registers below loses
        // nothing.
        ValueMatrix(kValue, TransformMatrix(kProjection, NiPoint3(0.0f, 0.0f, 0.0f), 1.0f));
        break;
    }
    case NiD3DObjectMapping::WorldProjectionTranslation:
    case NiD3DObjectMapping::ModelProjectionTranslation: {
        bFound = pkTexture != nullptr;
        if (!pkTexture) {
            ValueVector(kValue, 0.0f, 0.0f, 0.0f, 1.0f);
            break;
        }
        NiPoint3 kPoint = pkTexture->GetWorldProjectionTranslation();
        if (uiCode == NiD3DObjectMapping::ModelProjectionTranslation)
            kPoint = ToModelPoint(kWorld, kPoint);
        ValueVector(kValue, kPoint.x, kPoint.y, kPoint.z, 1.0f);
        break;
    }
    case NiD3DObjectMapping::WorldClippingPlane:
    case NiD3DObjectMapping::ModelClippingPlane: {
        bFound = pkTexture != nullptr;
        if (!pkTexture) {
            ValueVector(kValue, 1.0f, 0.0f, 0.0f, 0.0f);
            break;
        }
        // A disabled plane is sent as all zeros and still counts as found, unlike the (1, 0, 0, 0)
        // default of a missing effect, which also returns an error code.
        if (!pkTexture->GetClippingPlaneEnable()) {
            ValueVector(kValue, 0.0f, 0.0f, 0.0f, 0.0f);
            break;
        }
        const NiPlane& kPlane = pkTexture->GetWorldClippingPlane();
        if (uiCode == NiD3DObjectMapping::WorldClippingPlane) {
            ValueVector(kValue, kPlane.m_kNormal.x, kPlane.m_kNormal.y, kPlane.m_kNormal.z, kPlane.m_fConstant);
            break;
        }
        const NiPoint3 kNormal = ToModelDirection(kWorld, kPlane.m_kNormal);
        // The normal times the constant is a point on the plane when the normal has unit length.
        // Moving that point to model space and projecting it on the model normal gives the new
        // constant: with normal (0, 0, 1), constant 5 and an object moved by (0, 0, 2), the point
        // becomes (0, 0, 3) and the constant 3.
        const NiPoint3 kOnPlane = ToModelPoint(kWorld, kPlane.m_kNormal * kPlane.m_fConstant);
        ValueVector(kValue, kNormal.x, kNormal.y, kNormal.z, kNormal.Dot(kOnPlane));
        break;
    }
    // Only the texture coordinate code can reach this label, since the range was tested on entry.
    // A missing effect and a mode outside the list both give 0; the result code tells them apart.
    default: {
        bFound = pkTexture != nullptr;
        float fMode = 0.0f;
        if (pkTexture) {
            switch (pkTexture->GetTextureCoordGen()) {
            case NiTextureEffect::WORLD_PARALLEL:
            case NiTextureEffect::WORLD_PERSPECTIVE:
                fMode = 2.0f;
                break;
            case NiTextureEffect::SPHERE_MAP:
            case NiTextureEffect::SPECULAR_CUBE_MAP:
                fMode = 3.0f;
                break;
            case NiTextureEffect::DIFFUSE_CUBE_MAP:
                fMode = 1.0f;
                break;
            default:
                break;
            }
        }
        ValueVector(kValue, fMode, 0.0f, 0.0f, 0.0f);
        break;
    }
    }
    // A value is always there: the effect's or the defaults.
    const unsigned int uiRegisters =
        uiCode == NiD3DObjectMapping::WorldTransform || uiCode == NiD3DObjectMapping::ModelTransform ? 4
        : uiCode == NiD3DObjectMapping::WorldProjectionMatrix || uiCode == NiD3DObjectMapping::ModelProjectionMatrix
            ? 3
            : 1;
    // Overrides the count the value helpers set, so that it depends on the code alone: defaults
    // and real values of one code fill the same registers.
    kValue.m_uiRegisters = uiRegisters;
    // The error does not mean the value is empty: the defaults are in place, and the caller can
    // still send them.
    return bFound ? 0 : NISHADERERR_DYNEFFECTNOTFOUND;
}

// ---------------------------------------------------------------------------------------------
// Operator values

bool NiD3DShaderConstantMap::LoadOperand(const NiD3DConstantEntry* pkEntry, const DrawArgs& kArgs, Value& kValue) const
{
    const unsigned int uiType = pkEntry->GetAttributeType();
    // Zeroed because a type may fill only some of the words while PlaceOperandWords copies all
    // sixteen.
    uint32_t auiWords[16] = {};
    switch (pkEntry->GetKind()) {
    case NiD3DConstantEntry::SCE_KIND_CONSTANT:
        return ReadTypedWords(uiType, pkEntry->GetDataSource(), pkEntry->GetDataSize(), auiWords) &&
               PlaceOperandWords(uiType, auiWords, kValue);
    case NiD3DConstantEntry::SCE_KIND_GLOBAL: {
        // A bound variable supplies both pointer and size, so the operator sees its current bytes.
        // The entry's own data is used only when no variable is bound, and the two sources are
        // never mixed.
        const NiD3DShaderRegistry::GlobalVariable* pkVariable = pkEntry->GetGlobalVariable();
        const void* pvData = pkVariable ? pkVariable->GetData() : pkEntry->GetDataSource();
        const unsigned int uiSize = pkVariable ? pkVariable->GetDataSize() : pkEntry->GetDataSize();
        return ReadTypedWords(uiType, pvData, uiSize, auiWords) && PlaceOperandWords(uiType, auiWords, kValue);
    }
    case NiD3DConstantEntry::SCE_KIND_ATTRIBUTE: {
        if (!kArgs.m_pkGeometry || !pkEntry->GetKey())
            return false;
        // The entry's key doubles as the name of the extra data on the geometry. A missing record,
        // or one that cannot give the entry's type, means there is no operand.
        const NiExtraData* pkExtra = kArgs.m_pkGeometry->GetExtraData(NiSharedString(pkEntry->GetKey()));
        return pkExtra && ReadExtraDataWords(uiType, pkExtra, auiWords) == 0 &&
               PlaceOperandWords(uiType, auiWords, kValue);
    }
    case NiD3DConstantEntry::SCE_KIND_DEFINED: {
        bool bHasValue = false;
        // The result code can be dropped because the flag covers it: each path that returns an
        // error leaves bHasValue false.
        ComputePredefinedValue(pkEntry, kArgs, kValue, bHasValue);
        return bHasValue;
    }
    // Operator and object entries cannot be operands. Refusing operators also means one cannot
    // refer to itself or form a cycle, so loading never recurses.
    default:
        return false;
    }
}

unsigned int NiD3DShaderConstantMap::ComputeOperatorValue(const NiD3DConstantEntry* pkEntry, const DrawArgs& kArgs,
                                                          Value& kValue)
{
    ValueZero(kValue);
    const unsigned int uiExtra = pkEntry->GetExtra();
    // The extra word packs two 12-bit entry indices, two flags and the operation. 0x10003002 reads
    // as entry 2 first, entry 3 second, multiply. The indices are positions in this map, so a
    // change to the order of its entries changes what an operator refers to.
    const NiD3DConstantEntry* pkFirst = GetEntryAt(uiExtra & NiD3DConstantEntry::SCE_OPERATOR_ENTRY1_MASK);
    const NiD3DConstantEntry* pkSecond = GetEntryAt((uiExtra & NiD3DConstantEntry::SCE_OPERATOR_ENTRY2_MASK) >>
                                                    NiD3DConstantEntry::SCE_OPERATOR_ENTRY2_SHIFT);
    if (!pkFirst || !pkSecond) {
        NiShaderRegistry::ReportError(1, 0, "Invalid entries in OperatorConstant\n");
        return OPERATOR_FAILED;
    }
    // Type 0 is the undefined type, so an operand without a type is reported here before any data
    // is read. The failures further down return the same code without a report.
    if (pkFirst->GetAttributeType() == 0 || pkSecond->GetAttributeType() == 0) {
        NiShaderRegistry::ReportError(1, 0, "Invalid operands in OperatorConstant\n");
        return OPERATOR_FAILED;
    }
    // An operand that loads nothing fails the operator: no stale value reaches a register.
    Value kA;
    Value kB;
    if (!LoadOperand(pkFirst, kArgs, kA) || !LoadOperand(pkSecond, kArgs, kB))
        return OPERATOR_FAILED;
    const OperandClass eFirst = ClassifyOperand(pkFirst->GetAttributeType());
    const OperandClass eSecond = ClassifyOperand(pkSecond->GetAttributeType());
    if (eFirst == OPERAND_NONE || eSecond == OPERAND_NONE)
        return OPERATOR_FAILED;

    const float* pfA = kA.m_afData;
    const float* pfB = kB.m_afData;
    float* pfOut = kValue.m_afData;
    bool bMatrixResult = false;
    // Writes straight into the output, which is sound only because the operands sit in separate
    // local values; an output shared with the row would be overwritten while still being read.
    auto RowTimesMatrix = [&](const float* pfRow, const float* pfMatrix) {
        for (unsigned int c = 0; c < 4; ++c) {
            pfOut[c] = 0.0f;
            for (unsigned int k = 0; k < 4; ++k)
                pfOut[c] += pfRow[k] * pfMatrix[k * 4 + c];
        }
    };
    switch (uiExtra & NiD3DConstantEntry::SCE_OPERATOR_MASK) {
    // The order of the operands matters for scalars: vector times scalar and matrix times scalar
    // are accepted, while a scalar as the first operand fails.
    case NiD3DConstantEntry::SCE_OPERATOR_MULTIPLY:
        if (eFirst == OPERAND_VECTOR && eSecond == OPERAND_SCALAR) {
            for (unsigned int i = 0; i < 4; ++i)
                pfOut[i] = pfA[i] * pfB[0];
        } else if (eFirst == OPERAND_VECTOR && eSecond == OPERAND_VECTOR) {
            for (unsigned int i = 0; i < 4; ++i)
                pfOut[i] = pfA[i] * pfB[i];
        } else if (eFirst == OPERAND_VECTOR && eSecond == OPERAND_MATRIX) {
            RowTimesMatrix(pfA, pfB);
        } else if (eFirst == OPERAND_MATRIX && eSecond == OPERAND_SCALAR) {
            for (unsigned int i = 0; i < 16; ++i)
                pfOut[i] = pfA[i] * pfB[0];
            bMatrixResult = true;
        } else if (eFirst == OPERAND_MATRIX && eSecond == OPERAND_VECTOR) {
            // The vector is taken as a row here too, so matrix with vector gives the same numbers
            // as vector with matrix.
            RowTimesMatrix(pfB, pfA);
        } else if (eFirst == OPERAND_MATRIX && eSecond == OPERAND_MATRIX) {
            D3DXMATRIX kFirst;
            D3DXMATRIX kSecond;
            D3DXMATRIX kProduct;
            memcpy(static_cast<D3DMATRIX*>(&kFirst), pfA, sizeof(D3DMATRIX));
            memcpy(static_cast<D3DMATRIX*>(&kSecond), pfB, sizeof(D3DMATRIX));
            D3DXMatrixMultiply(&kProduct, &kFirst, &kSecond);
            memcpy(pfOut, static_cast<const D3DMATRIX*>(&kProduct), sizeof(D3DMATRIX));
            bMatrixResult = true;
        } else {
            return OPERATOR_FAILED;
        }
        break;
    // Accepts a vector by a scalar, a vector by a vector slot by slot, and a matrix by a scalar. A
    // matrix as the divisor fails.
    case NiD3DConstantEntry::SCE_OPERATOR_DIVIDE:
        if (eFirst == OPERAND_VECTOR && eSecond == OPERAND_SCALAR) {
            const float fInverse = 1.0f / pfB[0];
            for (unsigned int i = 0; i < 4; ++i)
                pfOut[i] = pfA[i] * fInverse;
        } else if (eFirst == OPERAND_VECTOR && eSecond == OPERAND_VECTOR) {
            for (unsigned int i = 0; i < 4; ++i)
                pfOut[i] = pfA[i] / pfB[i];
        } else if (eFirst == OPERAND_MATRIX && eSecond == OPERAND_SCALAR) {
            const float fInverse = 1.0f / pfB[0];
            for (unsigned int i = 0; i < 16; ++i)
                pfOut[i] = pfA[i] * fInverse;
            bMatrixResult = true;
        } else {
            return OPERATOR_FAILED;
        }
        break;
    case NiD3DConstantEntry::SCE_OPERATOR_ADD:
    case NiD3DConstantEntry::SCE_OPERATOR_SUBTRACT: {
        if (eFirst == OPERAND_MATRIX || eSecond == OPERAND_MATRIX)
            return OPERATOR_FAILED;
        // Both operations share the loop and differ only in the last step. Scalar 2 minus vector
        // (1, 2, 3, 4) gives (1, 0, -1, -2), so the order of the operands is kept for subtraction.
        const bool bAdd = (uiExtra & NiD3DConstantEntry::SCE_OPERATOR_MASK) == NiD3DConstantEntry::SCE_OPERATOR_ADD;
        for (unsigned int i = 0; i < 4; ++i) {
            // A scalar beside a vector is its first component; two scalars go slot by slot.
            const float fA = eFirst == OPERAND_SCALAR && eSecond == OPERAND_VECTOR ? pfA[0] : pfA[i];
            const float fB = eSecond == OPERAND_SCALAR && eFirst == OPERAND_VECTOR ? pfB[0] : pfB[i];
            pfOut[i] = bAdd ? fA + fB : fA - fB;
        }
        break;
    }
    default:
        return OPERATOR_FAILED;
    }
    // The inverse and transpose flags apply only to a matrix result; for a vector they are
    // ignored. The work is done on a copy, and a failed inverse returns before a register count is
    // set, so the value still claims to fill nothing.
    if (bMatrixResult) {
        D3DXMATRIX kMatrix;
        memcpy(static_cast<D3DMATRIX*>(&kMatrix), pfOut, sizeof(D3DMATRIX));
        if (!InvertTranspose(kMatrix, (uiExtra & NiD3DConstantEntry::SCE_OPERATOR_INVERSE) != 0,
                             (uiExtra & NiD3DConstantEntry::SCE_OPERATOR_TRANSPOSE) != 0))
            return OPERATOR_FAILED;
        ValueMatrix(kValue, kMatrix);
    } else {
        // The arithmetic above writes only the floats, and the count is still zero from the
        // clearing at the start. Without this line a vector result would fill no register.
        kValue.m_uiRegisters = 1;
    }
    return 0;
}
