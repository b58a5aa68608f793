#pragma once
// The sample folder's plain geometry: shapes made of textured quads and upright boxes (the zone's floor, walls and
// pillars, the devils' bodies), and the texture and material a shape is drawn with.

#include "engine/scene/NiAmbientLight.h"
#include "engine/scene/NiCamera.h"
#include "engine/scene/NiDirectionalLight.h"
#include "engine/scene/NiMaterialProperty.h"
#include "engine/scene/NiNode.h"
#include "engine/scene/NiTexturingProperty.h"
#include "engine/scene/NiTriShape.h"
#include "engine/scene/NiTriShapeData.h"
#include "engine/scene/NiZBufferProperty.h"
#include "engine/system/NiMemory.h"
#include "engine/system/NiObjectStream.h"
#include "engine/system/NiSourceTexture.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace sample_shapes {

// The objects' bytes as the engine's object stream writes them (a model's file); empty when saving fails.
inline std::string NifBytes(NiObject* pkObject)
{
    NiObjectStream kOut;
    if (!kOut.InsertObject(pkObject))
        return std::string();
    char* pcBuffer = nullptr;
    unsigned int uiSize = 0;
    if (!kOut.SaveToMemory(pcBuffer, uiSize))
        return std::string();
    std::string kBytes(pcBuffer, uiSize);
    NiFreeBytes(pcBuffer);
    return kBytes;
}

// The texture modulated by a white material that lets the light in; fEmittance lights it a little of itself.
inline void Dress(NiAVObject* pkObject, NiSourceTexture* pkTexture, NiTexturingProperty::FilterMode eFilter,
                  float fEmittance)
{
    auto* pkTexturing = new NiTexturingProperty;
    pkTexturing->SetApplyMode(NiTexturingProperty::APPLY_MODULATE);
    pkTexturing->SetBaseMap(
        new NiTexturingProperty::Map(pkTexture, 0, NiTexturingProperty::WRAP_S_WRAP_T, eFilter));
    pkObject->AddProperty(pkTexturing);
    auto* pkMaterial = new NiMaterialProperty;
    pkMaterial->SetAmbientColor(NiColor(1.0f, 1.0f, 1.0f));
    pkMaterial->SetDiffuseColor(NiColor(1.0f, 1.0f, 1.0f));
    pkMaterial->SetSpecularColor(NiColor(0.0f, 0.0f, 0.0f));
    pkMaterial->SetEmittance(NiColor(fEmittance, fEmittance, fEmittance));
    pkMaterial->SetAlpha(1.0f);
    pkObject->AddProperty(pkMaterial);
}

// A shape of quads, each given by its four corners in order around it, its normal and the texture repeats across
// it: one repeat per fRepeat units of its edges, or, with fRepeat 0, one across the whole quad.
class ShapeBuilder
{
public:
    void Quad(const NiPoint3& kA, const NiPoint3& kB, const NiPoint3& kC, const NiPoint3& kD, float fRepeat)
    {
        NiPoint3 kNormal = (kB - kA).Cross(kD - kA);
        const float fLength = kNormal.Length();
        if (fLength > 0.0f)
            kNormal = kNormal * (1.0f / fLength);
        const float fU = fRepeat > 0.0f ? (kB - kA).Length() / fRepeat : 1.0f;
        const float fV = fRepeat > 0.0f ? (kD - kA).Length() / fRepeat : 1.0f;
        const uint16_t usFirst = static_cast<uint16_t>(m_kPoints.size());
        const NiPoint3 akCorners[4] = {kA, kB, kC, kD};
        const NiPoint2 akUv[4] = {NiPoint2(0.0f, fV), NiPoint2(fU, fV), NiPoint2(fU, 0.0f), NiPoint2(0.0f, 0.0f)};
        for (int i = 0; i < 4; ++i) {
            m_kPoints.push_back(akCorners[i]);
            m_kNormals.push_back(kNormal);
            m_kUv.push_back(akUv[i]);
        }
        for (uint16_t usIndex : {0, 1, 2, 0, 2, 3})
            m_kList.push_back(static_cast<uint16_t>(usFirst + usIndex));
    }

    // An upright box standing on z = fBottom, centred on (fX, fY).
    void Box(float fX, float fY, float fBottom, float fWidth, float fDepth, float fHeight, float fRepeat)
    {
        const float x0 = fX - fWidth * 0.5f, x1 = fX + fWidth * 0.5f;
        const float y0 = fY - fDepth * 0.5f, y1 = fY + fDepth * 0.5f;
        const float z0 = fBottom, z1 = fBottom + fHeight;
        Quad(NiPoint3(x0, y0, z1), NiPoint3(x1, y0, z1), NiPoint3(x1, y1, z1), NiPoint3(x0, y1, z1), fRepeat);
        Quad(NiPoint3(x0, y1, z0), NiPoint3(x1, y1, z0), NiPoint3(x1, y0, z0), NiPoint3(x0, y0, z0), fRepeat);
        Quad(NiPoint3(x0, y0, z0), NiPoint3(x1, y0, z0), NiPoint3(x1, y0, z1), NiPoint3(x0, y0, z1), fRepeat);
        Quad(NiPoint3(x1, y0, z0), NiPoint3(x1, y1, z0), NiPoint3(x1, y1, z1), NiPoint3(x1, y0, z1), fRepeat);
        Quad(NiPoint3(x1, y1, z0), NiPoint3(x0, y1, z0), NiPoint3(x0, y1, z1), NiPoint3(x1, y1, z1), fRepeat);
        Quad(NiPoint3(x0, y1, z0), NiPoint3(x0, y0, z0), NiPoint3(x0, y0, z1), NiPoint3(x0, y1, z1), fRepeat);
    }

    // The quads as one shape of that name, not yet dressed.
    NiTriShape* Make(const char* pcName) const
    {
        const uint16_t usVertices = static_cast<uint16_t>(m_kPoints.size());
        NiPoint3* pkPoints = NiAllocGeometryArray<NiPoint3>(usVertices);
        NiPoint3* pkNormals = NiAllocGeometryArray<NiPoint3>(usVertices);
        NiPoint2* pkUv = NiAllocGeometryArray<NiPoint2>(usVertices);
        std::copy(m_kPoints.begin(), m_kPoints.end(), pkPoints);
        std::copy(m_kNormals.begin(), m_kNormals.end(), pkNormals);
        std::copy(m_kUv.begin(), m_kUv.end(), pkUv);
        uint16_t* pusList = NiAllocGeometryArray<uint16_t>(static_cast<unsigned int>(m_kList.size()));
        std::copy(m_kList.begin(), m_kList.end(), pusList);
        auto* pkData =
            new NiTriShapeData(usVertices, pkPoints, pkNormals, nullptr, pkUv, 1, NiGeometryData::NBT_METHOD_NONE,
                               static_cast<uint16_t>(m_kList.size() / 3), pusList);
        auto* pkShape = new NiTriShape(pkData);
        pkShape->SetName(pcName);
        return pkShape;
    }

private:
    std::vector<NiPoint3> m_kPoints;
    std::vector<NiPoint3> m_kNormals;
    std::vector<NiPoint2> m_kUv;
    std::vector<uint16_t> m_kList;
};

// A rotation whose first column is the direction, the second the up vector made square to it and the third
// their cross product: a camera's frame, or a directional light shining along the direction.
inline NiMatrix3 LookRotation(NiPoint3 kDirection)
{
    kDirection = kDirection * (1.0f / kDirection.Length());
    NiPoint3 kUp = NiPoint3(0.0f, 0.0f, 1.0f) - kDirection * kDirection.z;
    if (kUp.Length() < 1e-4f)
        kUp = NiPoint3(1.0f, 0.0f, 0.0f);
    kUp = kUp * (1.0f / kUp.Length());
    return NiMatrix3(kDirection, kUp, kDirection.Cross(kUp));
}

// A model's root: depth tested and written for everything under it (a shape without a depth property of its own
// would draw with whatever depth state the draw before it left).
inline NiNode* ModelRoot(const char* pcName)
{
    auto* pkRoot = new NiNode;
    pkRoot->SetName(pcName);
    auto* pkDepth = new NiZBufferProperty;
    pkDepth->SetZBufferTest(true);
    pkDepth->SetZBufferWrite(true);
    pkDepth->SetTestFunction(NiZBufferProperty::TEST_LESSEQUAL);
    pkRoot->AddProperty(pkDepth);
    return pkRoot;
}

// The sky's light and the sun, shining down from the side.
inline void AddLights(NiNode* pkRoot, float fAmbient, float fSun, const NiPoint3& kSunDirection)
{
    auto* pkAmbient = new NiAmbientLight;
    pkAmbient->SetName("ambient");
    pkAmbient->SetAmbientColor(NiColor(fAmbient, fAmbient, fAmbient));
    pkAmbient->SetDiffuseColor(NiColor(0.0f, 0.0f, 0.0f));
    pkAmbient->SetSpecularColor(NiColor(0.0f, 0.0f, 0.0f));
    pkRoot->AttachChild(pkAmbient);
    auto* pkSun = new NiDirectionalLight;
    pkSun->SetName("sun");
    pkSun->SetAmbientColor(NiColor(0.0f, 0.0f, 0.0f));
    pkSun->SetDiffuseColor(NiColor(fSun, fSun, fSun * 0.95f));
    pkSun->SetSpecularColor(NiColor(0.0f, 0.0f, 0.0f));
    pkSun->SetRotate(LookRotation(kSunDirection));
    pkRoot->AttachChild(pkSun);
}

inline NiCamera* StageCamera(const char* pcName, const NiPoint3& kAt, const NiPoint3& kLookAt)
{
    auto* pkCamera = new NiCamera;
    pkCamera->SetName(pcName);
    pkCamera->SetViewFrustum(NiViewFrustum(-0.5f, 0.5f, 0.375f, -0.375f, 1.0f, 20000.0f, false));
    pkCamera->SetTranslate(kAt);
    pkCamera->SetRotate(LookRotation(kLookAt - kAt));
    return pkCamera;
}

} // namespace sample_shapes
