/*
 * Carries a texture projection and a clipping plane from model space into world space, and
 * streams, copies and compares the settings that go with them. The model-space values are the
 * source: the setters and LoadBinary change those, and UpdateWorldData derives the world-space
 * values from them and the world transform. Loading takes two passes: LoadBinary queues the
 * texture's link id and ResolveLinks turns it into a pointer. SaveBinary writes the fields in the
 * order LoadBinary reads them, so the two must change together.
 */
#include "engine/scene/NiTextureEffect.h"

#include "engine/scene/NiSceneLibrary.h"
#include "engine/system/NiFieldString.h"
#include "engine/system/NiObjectStream.h"
#include "engine/system/NiRenderer.h"

NI_DEFINE_CLASS(NiTextureEffect, NiDynamicEffect)

[[maybe_unused]] static const bool g_bNiTextureEffectUnit = NiSceneLibraryRegister();

NiTextureEffect::NiTextureEffect()
    : m_eFilter(NiTexturingProperty::FILTER_BILERP), m_eClamp(NiTexturingProperty::WRAP_S_WRAP_T),
      m_eTextureType(PROJECTED_LIGHT), m_eCoordMode(WORLD_PARALLEL), m_bClippingPlaneEnable(false),
      m_kModelProjMat(NiMatrix3::IDENTITY), m_kWorldProjMat(NiMatrix3::IDENTITY),
      m_kModelPlane(NiPoint3(1.0f, 0.0f, 0.0f), 0.0f), m_kWorldPlane(NiPoint3(1.0f, 0.0f, 0.0f), 0.0f)
{
}

NiTextureEffect::~NiTextureEffect()
{
    // The destructor body runs before the members and the base are destroyed, so the effect is
    // still whole during this call.
    NiRenderer::PurgeEffect(this);
}

void NiTextureEffect::UpdateWorldData()
{
    // The projection is computed from m_kWorld, so the base has to run first. A model value
    // changed by a setter shows in the world values after the next pass through here.
    NiDynamicEffect::UpdateWorldData();
    ComputeWorldProjection();
}

void NiTextureEffect::ComputeWorldProjection()
{
    // A world point p lies at q = R^T (p - t) / s in model space.
    const NiMatrix3& kRotate = m_kWorld.m_Rotate;
    // A zero scale gives a zero matrix instead of a division by zero; all points then map to the
    // model translation.
    float fInvScale = m_kWorld.m_fScale != 0.0f ? 1.0f / m_kWorld.m_fScale : 0.0f;
    m_kWorldProjMat = m_kModelProjMat * kRotate.Transpose() * fInvScale;
    // Uses the world matrix from the line above, which already holds the inverse rotation and
    // scale.
    m_kWorldProjTrans = m_kModelProjTrans - m_kWorldProjMat * m_kWorld.m_Translate;
    // The normal is rotated but not scaled, so it keeps its length and the scale goes into the
    // constant.
    NiPoint3 kNormal = kRotate * m_kModelPlane.m_kNormal;
    m_kWorldPlane = NiPlane(kNormal, m_kModelPlane.m_fConstant * m_kWorld.m_fScale + kNormal.Dot(m_kWorld.m_Translate));
}

NiObject* NiTextureEffect::CreateCopy(NiCopyContext& kContext)
{
    NiTextureEffect* pkCopy = new NiTextureEffect;
    CopyMembers(pkCopy, kContext);
    return pkCopy;
}

void NiTextureEffect::CopyMembers(NiTextureEffect* pkDest, NiCopyContext& kContext)
{
    NiDynamicEffect::CopyMembers(pkDest, kContext);
    pkDest->m_spTexture = m_spTexture;
    pkDest->m_eFilter = m_eFilter;
    pkDest->m_eClamp = m_eClamp;
    pkDest->m_eTextureType = m_eTextureType;
    pkDest->m_eCoordMode = m_eCoordMode;
    pkDest->m_bClippingPlaneEnable = m_bClippingPlaneEnable;
    pkDest->m_kModelProjMat = m_kModelProjMat;
    pkDest->m_kModelProjTrans = m_kModelProjTrans;
    // The world values are copied too, so the copy has a usable projection before its own first
    // update.
    pkDest->m_kWorldProjMat = m_kWorldProjMat;
    pkDest->m_kWorldProjTrans = m_kWorldProjTrans;
    pkDest->m_kModelPlane = m_kModelPlane;
    pkDest->m_kWorldPlane = m_kWorldPlane;
}

void NiTextureEffect::LoadBinary(NiObjectStream& kStream)
{
    NiDynamicEffect::LoadBinary(kStream);
    kStream.Read(m_kModelProjMat);
    kStream.Read(m_kModelProjTrans);
    // The enumerations are read into plain integers and cast after the range check, so a bad value
    // never reaches the members.
    uint32_t uiFilter = 0, uiClamp = 0, uiType = 0, uiCoord = 0;
    kStream.Read(uiFilter);
    kStream.Read(uiClamp);
    kStream.Read(uiType);
    kStream.Read(uiCoord);
    kStream.Read(m_bClippingPlaneEnable);
    kStream.Read(m_kModelPlane.m_kNormal);
    kStream.Read(m_kModelPlane.m_fConstant);
    kStream.ReadLinkId();
    // Values outside the enumerations would index the renderer's tables.
    if (uiFilter >= NiTexturingProperty::FILTER_MAX_MODES || uiClamp >= NiTexturingProperty::CLAMP_MAX_MODES ||
        uiType >= TEXTURE_TYPE_MAX || uiCoord >= NUM_COORD_GEN) {
        // The four enumeration members keep their former values here, while the projection and
        // plane have already been overwritten.
        kStream.SetFailed();
        return;
    }
    m_eFilter = static_cast<NiTexturingProperty::FilterMode>(uiFilter);
    m_eClamp = static_cast<NiTexturingProperty::ClampMode>(uiClamp);
    m_eTextureType = static_cast<TextureType>(uiType);
    m_eCoordMode = static_cast<CoordGenType>(uiCoord);
}

void NiTextureEffect::ResolveLinks(NiObjectStream& kStream)
{
    NiDynamicEffect::ResolveLinks(kStream);
    m_spTexture = kStream.ReadObjectLinkAs<NiTexture>();
}

bool NiTextureEffect::RegisterForSave(NiObjectStream& kStream)
{
    if (!NiDynamicEffect::RegisterForSave(kStream))
        return false;
    if (m_spTexture)
        m_spTexture->RegisterForSave(kStream);
    return true;
}

void NiTextureEffect::SaveBinary(NiObjectStream& kStream)
{
    NiDynamicEffect::SaveBinary(kStream);
    kStream.Write(m_kModelProjMat);
    kStream.Write(m_kModelProjTrans);
    kStream.Write(static_cast<uint32_t>(m_eFilter));
    kStream.Write(static_cast<uint32_t>(m_eClamp));
    kStream.Write(static_cast<uint32_t>(m_eTextureType));
    kStream.Write(static_cast<uint32_t>(m_eCoordMode));
    kStream.Write(m_bClippingPlaneEnable);
    kStream.Write(m_kModelPlane.m_kNormal);
    kStream.Write(m_kModelPlane.m_fConstant);
    kStream.WriteLinkId(m_spTexture);
}

bool NiTextureEffect::IsEqual(const NiObject* pkOther) const
{
    if (!NiDynamicEffect::IsEqual(pkOther))
        return false;
    const NiTextureEffect* pkEffect = static_cast<const NiTextureEffect*>(pkOther);
    // The first test catches a texture present on one side alone; two present textures are
    // compared by IsEqual, not by address.
    if (!m_spTexture != !pkEffect->m_spTexture || (m_spTexture && !m_spTexture->IsEqual(pkEffect->m_spTexture)))
        return false;
    // The world values are left out, since they follow from the model values and the node's
    // placement.
    return pkEffect->m_eFilter == m_eFilter && pkEffect->m_eClamp == m_eClamp &&
           pkEffect->m_eTextureType == m_eTextureType && pkEffect->m_eCoordMode == m_eCoordMode &&
           pkEffect->m_bClippingPlaneEnable == m_bClippingPlaneEnable && pkEffect->m_kModelProjMat == m_kModelProjMat &&
           pkEffect->m_kModelProjTrans == m_kModelProjTrans && pkEffect->m_kModelPlane == m_kModelPlane;
}

void NiTextureEffect::AppendFieldStrings(NiStringArray& kStrings) const
{
    NiDynamicEffect::AppendFieldStrings(kStrings);
    kStrings.Append(NiMakeClassHeaderString("NiTextureEffect"));
    kStrings.Append(NiMakeFieldStringPointer("m_spTexture", m_spTexture.Get()));
    kStrings.Append(NiMakeFieldStringInt("m_eFilter", m_eFilter));
    kStrings.Append(NiMakeFieldStringInt("m_eClamp", m_eClamp));
    kStrings.Append(NiMakeFieldStringInt("m_eTextureType", m_eTextureType));
    kStrings.Append(NiMakeFieldStringInt("m_eCoordMode", m_eCoordMode));
    kStrings.Append(NiMakeFieldStringBool("m_bClippingPlaneEnable", m_bClippingPlaneEnable));
    kStrings.Append(NiMakeFieldStringPoint3("m_kWorldProjTrans", m_kWorldProjTrans));
}
