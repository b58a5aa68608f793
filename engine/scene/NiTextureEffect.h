#pragma once
// A texture thrown onto the geometry below the nodes it affects: a projected light or
// shadow, an environment map or a fog map. The projection (a 3 x 3 matrix and a translation)
// and the clipping plane are given in the effect's model space; the update pass puts them
// into world space, so that a world point p maps to the texture coordinates
// M_world p + T_world and is clipped where n_world . p < c_world. The renderer is told when
// the effect goes.
//
// Constructed on, as a projected light with world-parallel coordinates, bilinear filtering,
// wrapping in both directions, the identity projection and no clipping.

#include "engine/scene/NiDynamicEffect.h"
#include "engine/scene/NiTexturingProperty.h"
#include "engine/system/NiPlane.h"
#include "engine/system/NiTexture.h"

#include <cstdint>

NI_DECLARE_HANDLE(NiTextureEffect);

class NiTextureEffect : public NiDynamicEffect
{
    NI_DECLARE_CLASS(NiTextureEffect);

public:
    enum TextureType
    {
        PROJECTED_LIGHT = 0,
        PROJECTED_SHADOW = 1,
        ENVIRONMENT_MAP = 2,
        FOG_MAP = 3,
        TEXTURE_TYPE_MAX = 4
    };

    enum CoordGenType
    {
        WORLD_PARALLEL = 0,
        WORLD_PERSPECTIVE = 1,
        SPHERE_MAP = 2,
        SPECULAR_CUBE_MAP = 3,
        DIFFUSE_CUBE_MAP = 4,
        NUM_COORD_GEN = 5
    };

    NiTextureEffect();
    ~NiTextureEffect() override;

    NiTexture* GetEffectTexture() const { return m_spTexture; }
    void SetEffectTexture(NiTexture* pkTexture) { m_spTexture = pkTexture; }
    NiTexturingProperty::FilterMode GetTextureFilter() const { return m_eFilter; }
    void SetTextureFilter(NiTexturingProperty::FilterMode eFilter) { m_eFilter = eFilter; }
    NiTexturingProperty::ClampMode GetTextureClamp() const { return m_eClamp; }
    void SetTextureClamp(NiTexturingProperty::ClampMode eClamp) { m_eClamp = eClamp; }
    TextureType GetTextureType() const { return m_eTextureType; }
    void SetTextureType(TextureType eType) { m_eTextureType = eType; }
    CoordGenType GetTextureCoordGen() const { return m_eCoordMode; }
    void SetTextureCoordGen(CoordGenType eMode) { m_eCoordMode = eMode; }

    const NiMatrix3& GetModelProjectionMatrix() const { return m_kModelProjMat; }
    void SetModelProjectionMatrix(const NiMatrix3& kMatrix) { m_kModelProjMat = kMatrix; }
    const NiPoint3& GetModelProjectionTranslation() const { return m_kModelProjTrans; }
    void SetModelProjectionTranslation(const NiPoint3& kTranslation) { m_kModelProjTrans = kTranslation; }
    const NiMatrix3& GetWorldProjectionMatrix() const { return m_kWorldProjMat; }
    const NiPoint3& GetWorldProjectionTranslation() const { return m_kWorldProjTrans; }

    bool GetClippingPlaneEnable() const { return m_bClippingPlaneEnable; }
    void SetClippingPlaneEnable(bool bEnable) { m_bClippingPlaneEnable = bEnable; }
    const NiPlane& GetModelClippingPlane() const { return m_kModelPlane; }
    void SetModelClippingPlane(const NiPlane& kPlane) { m_kModelPlane = kPlane; }
    const NiPlane& GetWorldClippingPlane() const { return m_kWorldPlane; }

    EffectType GetEffectType() const override { return TEXTURE_EFFECT; }
    // The base, then the projection and the clipping plane in world space.
    void UpdateWorldData() override;
    NiObject* CreateCopy(NiCopyContext& kContext) override;
    void LoadBinary(NiObjectStream& kStream) override;
    void ResolveLinks(NiObjectStream& kStream) override;
    bool RegisterForSave(NiObjectStream& kStream) override;
    void SaveBinary(NiObjectStream& kStream) override;
    bool IsEqual(const NiObject* pkOther) const override;
    void AppendFieldStrings(NiStringArray& kStrings) const override;

    void CopyMembers(NiTextureEffect* pkDest, NiCopyContext& kContext);

protected:
    void ComputeWorldProjection();

    NiTexturePtr m_spTexture;
    NiTexturingProperty::FilterMode m_eFilter;
    NiTexturingProperty::ClampMode m_eClamp;
    TextureType m_eTextureType;
    CoordGenType m_eCoordMode;
    bool m_bClippingPlaneEnable;
    NiMatrix3 m_kModelProjMat;
    NiPoint3 m_kModelProjTrans;
    NiMatrix3 m_kWorldProjMat;
    NiPoint3 m_kWorldProjTrans;
    NiPlane m_kModelPlane;
    NiPlane m_kWorldPlane;
};
