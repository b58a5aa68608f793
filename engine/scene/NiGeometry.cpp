/*
 * Joins model data, skin, shader and inherited render state into one drawable scene object, and
 * passes data queries on to the model data with neutral answers when there is none. The update
 * passes fill in the world bound, property state and effect state, which drawing and the
 * renderer's hooks then read. Loading runs in three steps that must keep their order: LoadBinary
 * reads link ids and the shader name, ResolveLinks turns the ids into objects, and AfterLink
 * checks the skin against the data and attaches the shader.
 */
#include "engine/scene/NiGeometry.h"

#include "engine/scene/NiAlphaProperty.h"
#include "engine/scene/NiCamera.h"
#include "engine/scene/NiCuller.h"
#include "engine/scene/NiLines.h"
#include "engine/scene/NiParticles.h"
#include "engine/scene/NiTriShape.h"
#include "engine/scene/NiTriStrips.h"
#include "engine/system/NiCopyContext.h"
#include "engine/system/NiFieldString.h"
#include "engine/system/NiObjectStream.h"
#include "engine/system/NiRenderer.h"
#include "engine/system/NiShaderRegistry.h"

NI_DEFINE_CLASS(NiGeometry, NiAVObject)

[[maybe_unused]] static const bool g_bNiGeometrySceneHooks = (NiGeometry::InstallSceneHooks(), true);

// Runs during static initialisation through the initialiser of g_bNiGeometrySceneHooks, so it must
// not depend on objects that other source files construct at start-up. The lambdas capture nothing
// and take all they need as arguments.
void NiGeometry::InstallSceneHooks()
{
    NiSceneHooks kHooks;
    // The four conversions to the base class need the complete derived types, which is why the
    // headers of all four kinds are included here.
    kHooks.m_pfnTriShapeGeometry = [](NiTriShape* pkShape) -> NiGeometry* { return pkShape; };
    kHooks.m_pfnTriStripsGeometry = [](NiTriStrips* pkStrips) -> NiGeometry* { return pkStrips; };
    kHooks.m_pfnParticlesGeometry = [](NiParticles* pkParticles) -> NiGeometry* { return pkParticles; };
    kHooks.m_pfnLinesGeometry = [](NiLines* pkLines) -> NiGeometry* { return pkLines; };
    kHooks.m_pfnGetPropertyState = [](NiGeometry* pkGeometry) -> NiRefObject* {
        return pkGeometry ? pkGeometry->GetPropertyState() : nullptr;
    };
    kHooks.m_pfnGetEffectState = [](NiGeometry* pkGeometry) -> NiRefObject* {
        return pkGeometry ? pkGeometry->GetEffectState() : nullptr;
    };
    kHooks.m_pfnRenderImmediate = [](NiGeometry* pkGeometry, NiRenderer* pkRenderer) {
        if (pkGeometry)
            pkGeometry->RenderImmediate(pkRenderer);
    };
    kHooks.m_pfnGetWorldBound = [](NiGeometry* pkGeometry, NiBoundSphere& kBound) {
        if (!pkGeometry)
            return false;
        kBound = pkGeometry->GetWorldBound();
        return true;
    };
    kHooks.m_pfnIsAlphaBlended = [](NiGeometry* pkGeometry) {
        // The state is null until a property pass or SetPropertyState supplies one; such a
        // geometry is reported as not blended.
        NiPropertyState* pkState = pkGeometry ? pkGeometry->GetPropertyState() : nullptr;
        NiAlphaProperty* pkAlpha = pkState ? pkState->GetAlpha() : nullptr;
        return pkAlpha && pkAlpha->GetAlphaBlending();
    };
    kHooks.m_pfnGetCameraView = [](const NiCamera* pkCamera, NiPoint3& kLocation, NiPoint3& kDirection) {
        // On false the two outputs are left untouched, so the caller must check the result before
        // using them.
        if (!pkCamera)
            return false;
        kLocation = pkCamera->GetWorldLocation();
        kDirection = pkCamera->GetWorldDirection();
        return true;
    };
    NiRenderer::SetSceneHooks(kHooks);
}

NiGeometry::NiGeometry() : m_uiShaderImplementation(0)
{
}

NiGeometry::NiGeometry(NiGeometryData* pkData) : m_spModelData(pkData), m_uiShaderImplementation(0)
{
}

NiGeometry::~NiGeometry() = default;

// Model data

const NiClassInfo* NiGeometry::GetModelDataClass() const
{
    // The widest choice: any NiGeometryData will do. A subclass that overrides this narrows what
    // SetModelData and ResolveLinks accept.
    return &NiGeometryData::ms_kClassInfo;
}

bool NiGeometry::AcceptsModelData(const NiGeometryData* pkData) const
{
    return !pkData || NiIsDerivedFrom(pkData->GetClassInfo(), GetModelDataClass());
}

bool NiGeometry::SetModelData(NiGeometryData* pkData)
{
    // The check comes before any change, so a refused call leaves the old data in place and the
    // collision object undisturbed.
    if (!AcceptsModelData(pkData))
        return false;
    m_spModelData = pkData;
    // The collision object is told only after the new data is in place, so that it sees the new
    // data if it looks back at this geometry. The world bound is not recomputed here; that is left
    // to UpdateWorldBound.
    if (m_spCollisionObject) {
        m_spCollisionObject->ModelDataChanged();
        m_spCollisionObject->UpdateWorldData();
    }
    return true;
}

const NiBoundSphere& NiGeometry::GetModelBound() const
{
    // The result is a reference, so the case without data needs an object that outlives the call.
    static const NiBoundSphere s_kNoBound;
    return m_spModelData ? m_spModelData->GetBound() : s_kNoBound;
}

uint16_t NiGeometry::GetVertexCount() const
{
    return m_spModelData ? m_spModelData->GetVertexCount() : 0;
}

uint16_t NiGeometry::GetActiveVertexCount() const
{
    return m_spModelData ? m_spModelData->GetActiveVertexCount() : 0;
}

NiPoint3* NiGeometry::GetVertices() const
{
    return m_spModelData ? m_spModelData->GetVertices() : nullptr;
}

NiPoint3* NiGeometry::GetNormals() const
{
    return m_spModelData ? m_spModelData->GetNormals() : nullptr;
}

NiColorA* NiGeometry::GetColors() const
{
    return m_spModelData ? m_spModelData->GetColors() : nullptr;
}

NiPoint2* NiGeometry::GetTextures() const
{
    return m_spModelData ? m_spModelData->GetTextures() : nullptr;
}

NiPoint2* NiGeometry::GetTextureSet(unsigned int uiSet) const
{
    return m_spModelData ? m_spModelData->GetTextureSet(uiSet) : nullptr;
}

unsigned int NiGeometry::GetTextureSets() const
{
    return m_spModelData ? m_spModelData->GetTextureSets() : 0;
}

void NiGeometry::CalculateNormals()
{
    if (m_spModelData)
        m_spModelData->CalculateNormals();
}

NiGeometryData::Consistency NiGeometry::GetConsistency() const
{
    // Without data the answer is MUTABLE, and SetConsistency has nowhere to store another value.
    return m_spModelData ? m_spModelData->GetConsistency() : NiGeometryData::MUTABLE;
}

void NiGeometry::SetConsistency(NiGeometryData::Consistency eConsistency)
{
    if (m_spModelData)
        m_spModelData->SetConsistency(eConsistency);
}

void NiGeometry::DetermineConsistency()
{
    if (!m_spModelData)
        return;
    bool bChanges = false;
    // One controller that changes the data settles the answer, so the walk stops there. The result
    // is stored in the model data and is therefore seen by other geometries that share it.
    for (NiTimeController* pkController = GetControllers(); pkController && !bChanges;
         pkController = pkController->GetNext())
        bChanges = pkController->ChangesGeometryData();
    m_spModelData->SetConsistency(bChanges ? NiGeometryData::VOLATILE : NiGeometryData::STATIC);
}

const NiSharedString& NiGeometry::GetShaderName() const
{
    // A shader that is set takes precedence over the stored name. Saving and comparing go through
    // this getter and GetShaderImplementation, so they follow the attached shader too.
    return m_spShader ? m_spShader->GetName() : m_kShaderName;
}

unsigned int NiGeometry::GetShaderImplementation() const
{
    return m_spShader ? m_spShader->GetImplementation() : m_uiShaderImplementation;
}

// Drawing

bool NiGeometry::CanDrawNow(const NiRenderer* pkRenderer)
{
    // Both conditions are needed: a target group in use, and one of the two inside-frame states.
    if (!pkRenderer || !pkRenderer->IsRenderTargetGroupActive())
        return false;
    NiRenderer::FrameState eState = pkRenderer->GetFrameState();
    return eState == NiRenderer::FRAME_INSIDE || eState == NiRenderer::FRAME_INSIDE_OTHER;
}

void NiGeometry::PrepareForDraw()
{
    // A controller may leave the chain while it runs: hold it and its next.
    NiTimeControllerPtr spController = GetControllers();
    while (spController) {
        // The next controller is fetched before the call, so one inserted right behind the current
        // one during OnTargetDraw is not reached in this walk.
        NiTimeControllerPtr spNext = spController->GetNext();
        spController->OnTargetDraw();
        spController = spNext;
    }
}

void NiGeometry::RenderImmediate(NiRenderer* pkRenderer)
{
    // Refused before the controllers run, so changes they hold back stay pending until a draw that
    // can happen.
    if (!CanDrawNow(pkRenderer))
        return;
    // Must come before RenderPrimitive, or the geometry would be drawn without the changes its
    // controllers apply at this point.
    PrepareForDraw();
    RenderPrimitive(pkRenderer);
}

// Passes

void NiGeometry::UpdateWorldBound()
{
    // When the skin yields a bound it is already written to m_kWorldBound. A false result falls
    // back to the model bound.
    if (m_spSkinInstance && m_spSkinInstance->ComputeWorldBound(m_kWorldBound))
        return;
    const NiBoundSphere& kModel = GetModelBound();
    m_kWorldBound.m_kCenter = m_kWorld * kModel.m_kCenter;
    // Rotation and translation do not alter a radius, so only the scale applies: radius 3 under
    // scale 2 becomes 6. Without model data the sphere has radius 0.
    m_kWorldBound.m_fRadius = m_kWorld.m_fScale * kModel.m_fRadius;
}

void NiGeometry::UpdatePropertiesDownward(NiPropertyState* pkParentState)
{
    // The geometry's own properties are combined with the parent's state here, so a change to
    // either reaches drawing only after this pass runs again.
    m_spPropertyState = PushLocalProperties(pkParentState);
}

void NiGeometry::UpdateEffectsDownward(NiDynamicEffectState* pkParentState)
{
    // The parent's state is shared as it stands; a geometry adds no effects of its own in this
    // pass.
    m_spEffectState = pkParentState;
}

void NiGeometry::OnVisible(NiCullVisitor& kVisitor)
{
    // Visitors that are not a NiCuller have no visible array to fill, so they are passed over.
    if (NiCuller* pkCuller = dynamic_cast<NiCuller*>(&kVisitor))
        pkCuller->AppendVisible(this);
}

// Stream

void NiGeometry::LoadBinary(NiObjectStream& kStream)
{
    NiAVObject::LoadBinary(kStream);
    // These are the ids of the model data and the skin instance. The ids stay with the stream, and
    // ResolveLinks must take them back in this same order, after the base class has taken its own.
    kStream.ReadLinkId();
    kStream.ReadLinkId();
    bool bHasShader = false;
    kStream.Read(bHasShader);
    if (bHasShader) {
        // Read through a fixed 32-bit variable to match the width SaveBinary writes.
        uint32_t uiImplementation = 0;
        kStream.ReadSharedString(m_kShaderName);
        kStream.Read(uiImplementation);
        m_uiShaderImplementation = uiImplementation;
    }
}

void NiGeometry::ResolveLinks(NiObjectStream& kStream)
{
    NiAVObject::ResolveLinks(kStream);
    NiGeometryData* pkData = kStream.ReadObjectLinkAs<NiGeometryData>();
    // Refused data fails the whole stream; neither the data nor the skin is assigned.
    if (!AcceptsModelData(pkData)) {
        kStream.SetFailed();
        return;
    }
    m_spModelData = pkData;
    m_spSkinInstance = kStream.ReadObjectLinkAs<NiSkinInstance>();
}

void NiGeometry::AfterLink(NiObjectStream& kStream)
{
    NiAVObject::AfterLink(kStream);
    if (m_spSkinInstance) {
        // A bone weight or partition vertex past the data's vertices would be read past the
        // vertex arrays when the skin is drawn (the weights' largest index is known from their
        // load).
        unsigned int uiVertices = GetVertexCount();
        NiSkinData* pkSkinData = m_spSkinInstance->GetSkinData();
        NiSkinPartition* pkPartition = m_spSkinInstance->GetSkinPartition();
        // This can only be checked once links are resolved, since the vertex count belongs to the
        // model data. With 100 vertices the highest usable index is 99.
        if ((pkSkinData && !pkSkinData->LoadedWeightsFit(uiVertices)) ||
            (pkPartition && !pkPartition->VerticesFit(uiVertices))) {
            kStream.SetFailed();
            return;
        }
    }
    // A shader that is already set is kept. Without a registry the name merely stays stored, so
    // saving the object again still writes it.
    if (!m_spShader && m_kShaderName.Exists() && NiShaderRegistry::GetInstance())
        NiShaderRegistry::AttachShaderByName(this, m_kShaderName.c_str(), m_uiShaderImplementation);
}

bool NiGeometry::RegisterForSave(NiObjectStream& kStream)
{
    // When the base declines, the linked objects and the string are not registered either.
    if (!NiAVObject::RegisterForSave(kStream))
        return false;
    if (m_spModelData)
        m_spModelData->RegisterForSave(kStream);
    if (m_spSkinInstance)
        m_spSkinInstance->RegisterForSave(kStream);
    // SaveBinary writes this string under the same condition; the two must stay in step.
    if (GetShaderName().Exists())
        kStream.RegisterSharedString(GetShaderName());
    return true;
}

void NiGeometry::SaveBinary(NiObjectStream& kStream)
{
    // The order mirrors LoadBinary field for field. Property and effect states are not written, as
    // the update passes supply them.
    NiAVObject::SaveBinary(kStream);
    kStream.WriteLinkId(m_spModelData);
    kStream.WriteLinkId(m_spSkinInstance);
    const NiSharedString& kShaderName = GetShaderName();
    kStream.Write(kShaderName.Exists());
    if (kShaderName.Exists()) {
        kStream.WriteSharedString(kShaderName);
        kStream.Write(static_cast<uint32_t>(GetShaderImplementation()));
    }
}

bool NiGeometry::IsEqual(const NiObject* pkOther) const
{
    if (!NiAVObject::IsEqual(pkOther))
        return false;
    // The cast relies on the base comparison having turned away null and objects of another class.
    const NiGeometry* pkGeometry = static_cast<const NiGeometry*>(pkOther);
    // The negations compare presence: one side with data and the other without is unequal. Two
    // present objects are compared by content, so separate but identical data counts as equal.
    if (!m_spModelData != !pkGeometry->m_spModelData ||
        (m_spModelData && !m_spModelData->IsEqual(pkGeometry->m_spModelData)))
        return false;
    if (!m_spSkinInstance != !pkGeometry->m_spSkinInstance ||
        (m_spSkinInstance && !m_spSkinInstance->IsEqual(pkGeometry->m_spSkinInstance)))
        return false;
    // Implementation numbers matter only when there is a name, as in the file: two unnamed
    // geometries with 0 and 3 are equal.
    return GetShaderName() == pkGeometry->GetShaderName() &&
           (!GetShaderName().Exists() || GetShaderImplementation() == pkGeometry->GetShaderImplementation());
}

void NiGeometry::AppendFieldStrings(NiStringArray& kStrings) const
{
    NiAVObject::AppendFieldStrings(kStrings);
    kStrings.Append(NiMakeClassHeaderString("NiGeometry"));
    kStrings.Append(NiMakeFieldStringPointer("m_spModelData", m_spModelData.Get()));
    kStrings.Append(NiMakeFieldStringPointer("m_spSkinInstance", m_spSkinInstance.Get()));
    kStrings.Append(NiMakeFieldStringText("Shader", GetShaderName().c_str()));
    kStrings.Append(NiMakeFieldStringPointer("m_spPropertyState", m_spPropertyState.Get()));
    kStrings.Append(NiMakeFieldStringPointer("m_spEffectState", m_spEffectState.Get()));
}

// Copying

void NiGeometry::CopyMembers(NiGeometry* pkDest, NiCopyContext& kContext)
{
    NiAVObject::CopyMembers(pkDest, kContext);
    pkDest->m_spModelData = m_spModelData;
    pkDest->m_spShader = m_spShader;
    pkDest->m_kShaderName = m_kShaderName;
    pkDest->m_uiShaderImplementation = m_uiShaderImplementation;
    pkDest->m_spPropertyState = m_spPropertyState;
    pkDest->m_spEffectState = m_spEffectState;
    // The skin refers to bones, so sharing it would tie the copy to the original's skeleton. When
    // the source has no skin, the destination's pointer is not touched.
    if (m_spSkinInstance)
        pkDest->m_spSkinInstance = static_cast<NiSkinInstance*>(m_spSkinInstance->GetOrCreateCopy(kContext));
}

void NiGeometry::FixupCopy(NiCopyContext& kContext)
{
    NiAVObject::FixupCopy(kContext);
    // MarkFixedUp guards the call, so that a skin reached through several geometries is not fixed
    // up repeatedly.
    if (m_spSkinInstance && kContext.MarkFixedUp(m_spSkinInstance))
        m_spSkinInstance->FixupCopy(kContext);
}
