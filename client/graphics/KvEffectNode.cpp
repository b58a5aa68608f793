/*
 * Creates or adopts the scene node that shows an effect element, then gives access to its
 * transform. The node comes from one of three routes: an empty node, a loaded model, or a textured
 * quad built from vertex arrays. Models get their shader and restarted controllers by a recursive
 * walk over their children, while a quad gets its properties directly. All three routes end in
 * AttachToParent, which picks one of two possible parents. The transform setters do nothing until
 * a node exists.
 */
#include "client/graphics/KvEffectNode.h"

#include "engine/scene/NiAlphaProperty.h"
#include "engine/scene/NiGeometry.h"
#include "engine/scene/NiMaterialProperty.h"
#include "engine/scene/NiNode.h"
#include "engine/scene/NiTexturingProperty.h"
#include "engine/scene/NiTriShape.h"
#include "engine/scene/NiTriShapeData.h"
#include "engine/scene/NiVertexColorProperty.h"
#include "engine/scene/NiZBufferProperty.h"
#include "engine/system/NiExtraData.h"
#include "engine/system/NiShader.h"
#include "engine/system/NiShaderRegistry.h"
#include "engine/system/NiPoint2.h"
#include "engine/system/NiTimeController.h"

#include <cstring>
#include <new>

namespace {

const char* const kEffecterShader = "ZEV_Effecter";

// APP_INIT, LOOP, not active: the controllers run from their own start.
void ResetControllerFlags(NiTimeController* pkController)
{
    // Clears bits 1 to 3 and sets bit 0, leaving the rest alone: 0x002C becomes 0x0021.
    uint16_t usFlags = pkController->GetFlags();
    usFlags = static_cast<uint16_t>((usFlags & ~0x000Eu) | 0x0001u);
    pkController->SetFlags(usFlags);
}

void EnsureModelColor(NiGeometry* pkGeometry)
{
    // White is added only where the geometry has no such entry, so a colour that came with the
    // model survives and repeated calls add nothing.
    if (!pkGeometry->GetExtraData("ModelColor"))
        pkGeometry->AddExtraData("ModelColor", new NiColorExtraData(NiColorA(1.0f, 1.0f, 1.0f, 1.0f)));
}

} // namespace

// Fills a square of 100 by 100 units in the XZ plane, centred on the origin and facing -Y. Corners
// run left top, left bottom, right top, right bottom, and the texture coordinates follow the same
// order.
KvQuadArrays::KvQuadArrays(float fLeft, float fTop, float fRight, float fBottom)
    : pkVertices(NiAllocGeometryArray<NiPoint3>(4)), pkNormals(NiAllocGeometryArray<NiPoint3>(4)),
      pkColors(NiAllocGeometryArray<NiColorA>(4)), pkTextures(NiAllocGeometryArray<NiPoint2>(4)),
      pusTriangles(NiAllocGeometryArray<uint16_t>(6))
{
    if (!pkVertices || !pkNormals || !pkColors || !pkTextures || !pusTriangles) {
        // A constructor that throws never gets its destructor run by the language, so the arrays
        // that were allocated are freed here by hand.
        this->~KvQuadArrays();
        throw std::bad_alloc();
    }
    const float afPositions[4][3] = {{-50, 0, 50}, {-50, 0, -50}, {50, 0, 50}, {50, 0, -50}};
    const float afUVs[4][2] = {{fLeft, fTop}, {fLeft, fBottom}, {fRight, fTop}, {fRight, fBottom}};
    for (int i = 0; i < 4; ++i) {
        pkVertices[i] = NiPoint3(afPositions[i][0], afPositions[i][1], afPositions[i][2]);
        pkNormals[i] = NiPoint3(0.0f, -1.0f, 0.0f);
        pkColors[i] = NiColorA(1.0f, 1.0f, 1.0f, 1.0f);
        pkTextures[i] = NiPoint2(afUVs[i][0], afUVs[i][1]);
    }
    // Both triangles share the edge 1-2 and wind the same way, which makes their face direction
    // agree with the -Y normals. Reordering one of them would turn that half of the quad around.
    const uint16_t ausTriangles[6] = {0, 1, 2, 1, 3, 2};
    memcpy(pusTriangles, ausTriangles, sizeof(ausTriangles));
}

KvQuadArrays::~KvQuadArrays()
{
    NiFreeBytes(pkVertices);
    NiFreeBytes(pkNormals);
    NiFreeBytes(pkColors);
    NiFreeBytes(pkTextures);
    NiFreeBytes(pusTriangles);
    Release();
}

// Forgets the arrays without freeing them. It is called once someone else has taken them over, so
// that the destructor does not free them a second time.
void KvQuadArrays::Release()
{
    pkVertices = nullptr;
    pkNormals = nullptr;
    pkColors = nullptr;
    pkTextures = nullptr;
    pusTriangles = nullptr;
}

KvEffectNode::KvEffectNode()
    : m_pkParentA(nullptr), m_pkParentB(nullptr), m_pkNode(nullptr), m_kColor(1.0f, 1.0f, 1.0f, 1.0f)
{
}

// Does nothing when attaching is not wanted, when the chosen parent is null or when there is no
// node. The caller gets no result and must look at the node's parent if it matters.
void KvEffectNode::AttachToParent(bool bAttach, bool bUseParentB)
{
    if (!bAttach)
        return;
    NiNode* pkParent = bUseParentB ? m_pkParentB : m_pkParentA;
    if (pkParent && m_pkNode)
        pkParent->AttachChild(m_pkNode, false);
}

bool KvEffectNode::CreateEmptyNode(bool bAttach, bool bUseParentB)
{
    // Held here until its parent holds it, so that a failed allocation on the way leaves
    // nothing behind; a node that no parent takes is not kept.
    NiNodePtr spNode = new NiNode(0);
    spNode->RefreshPropertyState();
    spNode->RefreshEffectState();
    spNode->Update(0.0f, true);
    m_pkNode = spNode;
    AttachToParent(bAttach, bUseParentB);
    // The parent link is the only sign that the attach worked. With bAttach false or a null parent
    // the link is missing, the pointer is cleared before spNode lets the node go, and the call
    // fails.
    if (!m_pkNode->GetParent()) {
        m_pkNode = nullptr;
        return false;
    }
    return true;
}

// Takes over a loaded model as the element's node. A root that is not an NiNode is refused before
// anything changes; otherwise the result is true even if no parent took the node.
bool KvEffectNode::AttachModel(NiAVObject* pkModelRoot, uint8_t ucBlendMode, bool bAttach, bool bUseParentB)
{
    NiNode* pkNode = NiDynamicCast<NiNode>(pkModelRoot);
    if (!pkNode)
        return false;
    m_pkNode = pkNode;
    ApplyEffecterShader(ucBlendMode, pkNode);
    // The root's own transform from the model file is dropped, since the element drives
    // translation, rotation and scale through this node.
    pkNode->SetTranslate(0.0f, 0.0f, 0.0f);
    pkNode->SetRotate(NiMatrix3::IDENTITY);
    pkNode->SetScale(1.0f);
    for (unsigned int i = 0; i < pkNode->GetArrayCount(); ++i) {
        NiAVObject* pkChild = pkNode->GetAt(i);
        if (pkChild && pkChild->GetControllers())
            ResetControllerFlags(pkChild->GetControllers());
    }
    RestartPropertyControllers(pkNode);
    // The model starts hidden and stays so until it is explicitly shown.
    pkNode->SetAppCulled(true);
    pkNode->RefreshPropertyState();
    pkNode->RefreshEffectState();
    pkNode->Update(0.0f, true);
    AttachToParent(bAttach, bUseParentB);
    return true;
}

bool KvEffectNode::BuildQuad(uint16_t usVertices, NiPoint3* pkVertices, NiPoint3* pkNormals, NiColorA* pkColors,
                             NiPoint2* pkTextures, unsigned int uiTextureSets, uint16_t usTriangles,
                             uint16_t* pusTriList, NiTexture* pkTexture, uint8_t ucBlendMode, bool bAttach,
                             const void*, const void*, const void*, bool bUseParentB)
{
    // The arrays are the geometry's from here on, also when an allocation fails.
    NiRefHandle<NiTriShapeData> spData;
    try {
        spData = new NiTriShapeData(usVertices, pkVertices, pkNormals, pkColors, pkTextures, uiTextureSets,
                                    NiGeometryData::NBT_METHOD_NONE, usTriangles, pusTriList);
    } catch (...) {
        // No geometry data exists yet to own the arrays, so they are freed here before the
        // exception goes on. The caller must not free them in either case.
        NiFreeBytes(pkVertices);
        NiFreeBytes(pkNormals);
        NiFreeBytes(pkColors);
        NiFreeBytes(pkTextures);
        NiFreeBytes(pusTriList);
        throw;
    }
    NiTriShapePtr spShape = new NiTriShape(spData);
    // KvEffectElement finds the quad by this name when it sets its colour, so the two texts must
    // stay equal.
    spShape->SetName("pelorinu");

    NiTexturingProperty* pkTexturing = new NiTexturingProperty;
    pkTexturing->SetBaseMap(new NiTexturingProperty::Map(pkTexture, 0, NiTexturingProperty::CLAMP_S_CLAMP_T,
                                                         NiTexturingProperty::FILTER_BILERP, nullptr));
    pkTexturing->SetBaseMapFilter(NiTexturingProperty::FILTER_BILERP);
    pkTexturing->SetBaseMapWrap(NiTexturingProperty::CLAMP_S_CLAMP_T);
    pkTexturing->SetFlags(
        static_cast<uint16_t>((pkTexturing->GetFlags() & ~NiTexturingProperty::APPLY_MODE_MASK) |
                              (NiTexturingProperty::APPLY_MODULATE << NiTexturingProperty::APPLY_MODE_POS)));
    spShape->AddProperty(pkTexturing);
    NiMaterialProperty* pkMaterial = new NiMaterialProperty;
    pkMaterial->SetDiffuseColor(NiColor(1.0f, 1.0f, 1.0f));
    pkMaterial->SetAmbientColor(NiColor(0.0f, 0.0f, 0.0f));
    pkMaterial->SetEmittance(NiColor(0.0f, 0.0f, 0.0f));
    spShape->AddProperty(pkMaterial);
    NiVertexColorProperty* pkVertexColor = new NiVertexColorProperty;
    // The white vertex colours serve as the emissive term and only that term is used, so scene
    // lights do not change the quad.
    pkVertexColor->SetSourceMode(NiVertexColorProperty::SOURCE_EMISSIVE);
    pkVertexColor->SetLightingMode(NiVertexColorProperty::LIGHTING_E);
    spShape->AddProperty(pkVertexColor);
    EnsureModelColor(spShape);

    // Modes 1 to 3 map to shader implementations 0 to 2, the same numbers ChooseImplementation
    // gives for one texture set. Any other mode draws without the shader and needs its own alpha
    // and depth properties.
    if (ucBlendMode >= 1 && ucBlendMode <= 3) {
        NiShaderRegistry::AttachShaderByName(spShape, kEffecterShader, ucBlendMode - 1u);
    } else {
        NiAlphaProperty* pkAlpha = new NiAlphaProperty;
        pkAlpha->SetFlags(0xED);
        pkAlpha->SetTestRef(0);
        spShape->AddProperty(pkAlpha);
        NiZBufferProperty* pkDepth = new NiZBufferProperty;
        pkDepth->SetFlags(15);
        spShape->AddProperty(pkDepth);
    }
    spShape->RefreshPropertyState();
    spShape->RefreshEffectState();
    spShape->Update(0.0f, true);

    // The shape hangs under a plain node, so the element moves and hides that node while the shape
    // keeps its own identity transform.
    m_pkNode = new NiNode(0);
    m_pkNode->AttachChild(spShape, false);
    m_pkNode->SetTranslate(0.0f, 0.0f, 0.0f);
    m_pkNode->SetRotate(NiMatrix3::IDENTITY);
    m_pkNode->SetScale(1.0f);
    m_pkNode->RefreshPropertyState();
    m_pkNode->RefreshEffectState();
    m_pkNode->Update(0.0f, true);
    AttachToParent(bAttach, bUseParentB);
    m_pkNode->SetAppCulled(true);
    return true;
}

bool KvEffectNode::BuildQuad(KvQuadArrays& kQuad, NiTexture* pkTexture, uint8_t ucBlendMode, bool bAttach,
                             const void* pvUnused1, const void* pvUnused2, const void* pvUnused3, bool bUseParentB)
{
    // The pointers are copied and the holder released before the call, because the other overload
    // owns the arrays from its start, even when it throws. A holder that still had them would free
    // them twice.
    NiPoint3* pkVertices = kQuad.pkVertices;
    NiPoint3* pkNormals = kQuad.pkNormals;
    NiColorA* pkColors = kQuad.pkColors;
    NiPoint2* pkTextures = kQuad.pkTextures;
    uint16_t* pusTriangles = kQuad.pusTriangles;
    kQuad.Release();
    return BuildQuad(4, pkVertices, pkNormals, pkColors, pkTextures, 1, 2, pusTriangles, pkTexture, ucBlendMode,
                     bAttach, pvUnused1, pvUnused2, pvUnused3, bUseParentB);
}

// Implementations are laid out by texture sets: 0 to 2 for one set, 3 to 11 for two (three
// variants per mode), 12 to 38 for three (nine variants per mode). A result of -1 means the
// geometry keeps the shader it has.
int KvEffectNode::ChooseImplementation(unsigned int uiTextureSets, uint8_t ucBlendMode, unsigned int uiCurrent)
{
    if (ucBlendMode < 1 || ucBlendMode > 3)
        return -1;
    int iMode = ucBlendMode - 1;
    unsigned int uiVariant = uiCurrent;
    switch (uiTextureSets) {
    case 1:
        return iMode;
    case 2:
        // A number already in the two-set block is reduced to its variant, so that only the mode
        // changes: current 7 gives variant 1, and with blend mode 3 the result is 3 + 6 + 1 = 10.
        if (uiVariant >= 3 && uiVariant <= 11)
            uiVariant = (uiVariant - 3) % 3;
        return 3 + iMode * 3 + static_cast<int>(uiVariant);
    case 3:
        // The same for blocks of nine: current 25 gives variant 4, and blend mode 1 turns it into
        // 12 + 0 + 4 = 16.
        if (uiVariant >= 12 && uiVariant <= 38)
            uiVariant = (uiVariant - 12) % 9;
        return 12 + iMode * 9 + static_cast<int>(uiVariant);
    default:
        return -1;
    }
}

// Walks the tree down to its geometries and skips empty child slots. The current implementation
// number is read before the new shader is attached, as it carries the variant to keep; a geometry
// without a shader counts as 0.
void KvEffectNode::ApplyEffecterShader(uint8_t ucBlendMode, NiObject* pkObject)
{
    if (NiGeometry* pkGeometry = NiDynamicCast<NiGeometry>(pkObject)) {
        EnsureModelColor(pkGeometry);
        NiGeometryData* pkData = pkGeometry->GetModelData();
        unsigned int uiSets = pkData ? pkData->GetTextureSets() : 0;
        NiShader* pkShader = pkGeometry->GetShader();
        int iImplementation =
            ChooseImplementation(uiSets, ucBlendMode, pkShader ? pkShader->GetImplementation() : 0);
        if (iImplementation >= 0)
            NiShaderRegistry::AttachShaderByName(pkGeometry, kEffecterShader,
                                                 static_cast<unsigned int>(iImplementation));
    } else if (NiNode* pkNode = NiDynamicCast<NiNode>(pkObject)) {
        for (unsigned int i = 0; i < pkNode->GetArrayCount(); ++i) {
            if (NiAVObject* pkChild = pkNode->GetAt(i))
                ApplyEffecterShader(ucBlendMode, pkChild);
        }
    }
}

void KvEffectNode::RestartPropertyControllers(NiObject* pkObject)
{
    if (NiGeometry* pkGeometry = NiDynamicCast<NiGeometry>(pkObject)) {
        const NiList<NiPropertyPtr>& kProperties = pkGeometry->GetPropertyList();
        // GetNext returns the current entry and moves kPos on, which is why the loop has no step
        // of its own.
        for (NiListPos kPos = kProperties.GetHeadPos(); kPos;) {
            NiProperty* pkProperty = kProperties.GetNext(kPos);
            for (NiTimeController* pkController = pkProperty ? pkProperty->GetControllers() : nullptr; pkController;
                 pkController = pkController->GetNext()) {
                // The flags are reset before Start, so the controller begins at time 0 with the
                // new flags.
                ResetControllerFlags(pkController);
                pkController->Start(0.0f);
            }
        }
    } else if (NiNode* pkNode = NiDynamicCast<NiNode>(pkObject)) {
        for (unsigned int i = 0; i < pkNode->GetArrayCount(); ++i) {
            if (NiAVObject* pkChild = pkNode->GetAt(i))
                RestartPropertyControllers(pkChild);
        }
    }
}

// The pointer leads into the node's own transform: writing through it moves the node, and it must
// not be kept after the node is gone.
NiPoint3* KvEffectNode::GetTranslation() const
{
    return m_pkNode ? &m_pkNode->GetLocalTransformRef().m_Translate : nullptr;
}

void KvEffectNode::SetTranslation(const NiPoint3& kTranslation)
{
    if (m_pkNode)
        m_pkNode->SetTranslate(kTranslation);
}

void KvEffectNode::SetTranslation(float fX, float fY, float fZ)
{
    SetTranslation(NiPoint3(fX, fY, fZ));
}

NiMatrix3* KvEffectNode::GetRotation() const
{
    return m_pkNode ? &m_pkNode->GetLocalTransformRef().m_Rotate : nullptr;
}

void KvEffectNode::SetRotation(const float* pfValues)
{
    if (!m_pkNode || !pfValues)
        return;
    NiMatrix3 kRotation;
    // The nine values are read row by row: index 5 goes to row 1, column 2.
    for (int i = 0; i < 9; ++i)
        kRotation.SetEntry(i / 3, i % 3, pfValues[i]);
    m_pkNode->SetRotate(kRotation);
}

void KvEffectNode::SetRotation(const NiMatrix3& kRotation)
{
    if (m_pkNode)
        m_pkNode->SetRotate(kRotation);
}

NiQuaternion KvEffectNode::GetRotationQuat() const
{
    NiQuaternion kQuat;
    if (m_pkNode)
        kQuat.FromRotation(m_pkNode->GetRotate());
    return kQuat;
}

void KvEffectNode::SetRotationQuat(const NiQuaternion& kRotation)
{
    if (!m_pkNode)
        return;
    // The node stores its rotation as a matrix, so the quaternion is converted first.
    NiMatrix3 kMatrix;
    kRotation.ToRotation(kMatrix);
    m_pkNode->SetRotate(kMatrix);
}

float KvEffectNode::GetScale() const
{
    return m_pkNode ? m_pkNode->GetScale() : 1.0f;
}

void KvEffectNode::SetScale(float fScale)
{
    // The sign is dropped, so a scale of -2 is stored as 2 and GetScale does not return the
    // negative value.
    if (m_pkNode)
        m_pkNode->SetScale(fScale < 0.0f ? -fScale : fScale);
}
