#pragma once
// The scene-graph node of an effect or effect element: a loaded model or a textured quad,
// hung under one of two candidate parents, with the effect shader "ZEV_Effecter" in the
// variant that the blend mode and the geometry's texture sets choose, and the "ModelColor"
// constant on every geometry.

#include "engine/system/NiColor.h"
#include "engine/system/NiMatrix3.h"
#include "engine/system/NiPoint3.h"
#include "engine/system/NiQuaternion.h"
#include "engine/system/NiTransform.h"

#include <cstdint>

class NiAVObject;
class NiNode;
class NiObject;
class NiPoint2;
class NiTexture;

// The arrays of the effects' quad: four vertices in the plane y = 0, (-50, 0, 50), (-50, 0, -50),
// (50, 0, 50), (50, 0, -50), normals (0, -1, 0), white, two triangles (0, 1, 2) and (1, 3, 2),
// and the texture corners given. Engine geometry arrays, held until Release hands them over.
struct KvQuadArrays
{
    KvQuadArrays(float fLeft, float fTop, float fRight, float fBottom);
    ~KvQuadArrays();
    KvQuadArrays(const KvQuadArrays&) = delete;
    KvQuadArrays& operator=(const KvQuadArrays&) = delete;
    void Release();

    NiPoint3* pkVertices;
    NiPoint3* pkNormals;
    NiColorA* pkColors;
    NiPoint2* pkTextures;
    uint16_t* pusTriangles;
};

class KvEffectNode
{
public:
    KvEffectNode();

    bool CreateEmptyNode(bool bAttach, bool bUseParentB);
    bool AttachModel(NiAVObject* pkModelRoot, uint8_t ucBlendMode, bool bAttach, bool bUseParentB);
    // Takes the arrays over (engine geometry arrays).
    bool BuildQuad(uint16_t usVertices, NiPoint3* pkVertices, NiPoint3* pkNormals, NiColorA* pkColors,
                   NiPoint2* pkTextures, unsigned int uiTextureSets, uint16_t usTriangles, uint16_t* pusTriList,
                   NiTexture* pkTexture, uint8_t ucBlendMode, bool bAttach, const void* pvUnused1,
                   const void* pvUnused2, const void* pvUnused3, bool bUseParentB);
    // The quad of the arrays, one texture set; the arrays are the quad's from the call on.
    bool BuildQuad(KvQuadArrays& kQuad, NiTexture* pkTexture, uint8_t ucBlendMode, bool bAttach,
                   const void* pvUnused1, const void* pvUnused2, const void* pvUnused3, bool bUseParentB);
    static void ApplyEffecterShader(uint8_t ucBlendMode, NiObject* pkObject);
    static void RestartPropertyControllers(NiObject* pkObject);
    // The implementation of "ZEV_Effecter" for a geometry; -1 for none.
    static int ChooseImplementation(unsigned int uiTextureSets, uint8_t ucBlendMode, unsigned int uiCurrent);

    NiPoint3* GetTranslation() const;
    void SetTranslation(const NiPoint3& kTranslation);
    void SetTranslation(float fX, float fY, float fZ);
    NiMatrix3* GetRotation() const;
    void SetRotation(const float* pfValues);
    void SetRotation(const NiMatrix3& kRotation);
    NiQuaternion GetRotationQuat() const;
    void SetRotationQuat(const NiQuaternion& kRotation);
    float GetScale() const;
    void SetScale(float fScale);
    const NiColorA& GetColor() const { return m_kColor; }
    void SetColor(const NiColorA& kColor) { m_kColor = kColor; }

    NiNode* GetNode() const { return m_pkNode; }
    void SetNode(NiNode* pkNode) { m_pkNode = pkNode; }
    void SetParents(NiNode* pkParentA, NiNode* pkParentB)
    {
        m_pkParentA = pkParentA;
        m_pkParentB = pkParentB;
    }

    NiNode* m_pkParentA;
    NiNode* m_pkParentB;
    NiNode* m_pkNode;
    NiColorA m_kColor;
    NiTransform m_kPlacement;
    NiTransform m_kWorld;

private:
    void AttachToParent(bool bAttach, bool bUseParentB);
};
