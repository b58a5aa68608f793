/*
 * Splits morphing into a cheap mark and a costly sum. Update decides whether a new morph is due,
 * sets m_bMorphPending and tries to queue the work; OnTargetDraw, called by the worker's task or
 * at draw time, samples the interpolators and rebuilds the vertices. The item array runs parallel
 * to the morph data's targets, so entry 2 holds the weight and interpolator of target 2, and
 * SetMorphData rebuilds it. Loading takes two passes: LoadBinary reads the record, then
 * ResolveLinks turns its link ids into objects in the same order.
 */
#include "engine/animation/NiGeomMorpherController.h"

#include "engine/animation/NiAnimationLibrary.h"
#include "engine/animation/NiBlendFloatInterpolator.h"
#include "engine/animation/NiFloatInterpolator.h"
#include "engine/animation/NiGeomMorpherTaskManager.h"
#include "engine/scene/NiGeometry.h"
#include "engine/scene/NiGeometryData.h"
#include "engine/system/NiBoundSphere.h"
#include "engine/system/NiCopyContext.h"
#include "engine/system/NiObjectStream.h"

#include <cfloat>
#include <strings.h>

NI_DEFINE_CLASS(NiGeomMorpherController, NiInterpController)

[[maybe_unused]] static const bool g_bNiGeomMorpherControllerLibrary = NiAnimationLibraryRegister();

namespace {

constexpr unsigned int MORPHER_V4_0_0_1 = 0x04000001;
constexpr unsigned int MORPHER_V4_1_0_12 = 0x0401000C;
constexpr unsigned int MORPHER_V10_0_1_2 = 0x0A000102;
constexpr unsigned int MORPHER_V10_1_0_104 = 0x0A010068;
constexpr unsigned int MORPHER_V20_1_0_2 = 0x14010002;
constexpr unsigned int MORPHER_V20_1_0_3 = 0x14010003;
constexpr float MORPHER_WEIGHT_THRESHOLD = 0.001f;

} // namespace

NiGeomMorpherController::NiGeomMorpherController(NiMorphData* pkData)
    : m_usMorphFlags(0), m_spMorphData(pkData), m_pkInterpItems(nullptr), m_uiInterpItems(0), m_bMorphPending(false),
      m_bAlwaysUpdate(false), m_bBoundComputed(false), m_uiLoadedLinks(0), m_uiLoadVersion(0)
{
    if (pkData)
        AllocateItems(pkData->GetNumTargets());
}

NiGeomMorpherController::~NiGeomMorpherController()
{
    NiFreeBlockArray(m_pkInterpItems);
}

// Replaces the array, so every weight and interpolator held before is dropped. The pointer and
// count are cleared before the new allocation, which leaves an empty controller rather than a
// dangling array if it throws.
void NiGeomMorpherController::AllocateItems(unsigned int uiCount)
{
    NiFreeBlockArray(m_pkInterpItems);
    m_pkInterpItems = nullptr;
    m_uiInterpItems = 0;
    if (uiCount == 0)
        return;
    m_pkInterpItems = NiAllocBlockArray<InterpItem>(uiCount);
    if (!m_pkInterpItems)
        throw std::bad_alloc();
    m_uiInterpItems = uiCount;
}

NiGeometry* NiGeomMorpherController::Geometry() const
{
    return NiDynamicCast<NiGeometry>(m_pkTarget);
}

bool NiGeomMorpherController::FitsTarget() const
{
    NiGeometry* pkGeometry = Geometry();
    return m_spMorphData && pkGeometry && pkGeometry->GetModelData() &&
           m_spMorphData->GetNumVertsPerTarget() == pkGeometry->GetModelData()->GetVertexCount();
}

// Does not check the vertex count against the target: a mismatch is kept, and FitsTarget stops it
// later in UpdateTargetBound and OnTargetDraw.
void NiGeomMorpherController::SetMorphData(NiMorphData* pkData, bool bUpdateBound)
{
    m_spMorphData = pkData;
    AllocateItems(pkData ? pkData->GetNumTargets() : 0);
    if (bUpdateBound && pkData && pkData->GetNumTargets() > 0)
        UpdateTargetBound();
}

void NiGeomMorpherController::SetMorphTargets(NiMorphData::MorphTarget* pkTargets, unsigned int uiCount,
                                              unsigned int uiVertsPerTarget, bool bUpdateBound)
{
    if (!m_spMorphData)
        m_spMorphData = new NiMorphData;
    m_spMorphData->SetTargets(pkTargets, uiCount, uiVertsPerTarget);
    // Runs SetMorphData on the object already held, because SetTargets may have changed the number
    // of targets and the item array has to be rebuilt to match.
    SetMorphData(m_spMorphData, bUpdateBound);
}

float NiGeomMorpherController::GetWeight(unsigned int ui) const
{
    return ui < m_uiInterpItems ? m_pkInterpItems[ui].m_fWeight : 0.0f;
}

void NiGeomMorpherController::SetWeight(unsigned int ui, float fWeight)
{
    if (ui < m_uiInterpItems)
        m_pkInterpItems[ui].m_fWeight = fWeight;
}

NiPoint3* NiGeomMorpherController::GetTargetVertices() const
{
    NiGeometry* pkGeometry = Geometry();
    return pkGeometry && pkGeometry->GetModelData() ? pkGeometry->GetModelData()->GetVertices() : nullptr;
}

// Merges the spheres of the single targets, not of the current blend. The result does not depend
// on the weights, so it is set when the morph data or target changes and OnTargetDraw leaves it
// alone.
void NiGeomMorpherController::UpdateTargetBound()
{
    NiGeometry* pkGeometry = Geometry();
    if (!pkGeometry || !pkGeometry->GetModelData() || !FitsTarget())
        return;
    NiBoundSphere kBound;
    unsigned int uiVerts = m_spMorphData->GetNumVertsPerTarget();
    for (unsigned int ui = 0; ui < m_spMorphData->GetNumTargets(); ++ui) {
        const NiPoint3* pkVerts = m_spMorphData->GetTarget(ui)->m_pkVerts;
        if (!pkVerts)
            continue;
        NiBoundSphere kTarget;
        kTarget.ComputeFromData(uiVerts, pkVerts);
        if (ui == 0)
            kBound = kTarget;
        else
            kBound.Merge(kTarget);
    }
    pkGeometry->GetModelData()->SetBound(kBound);
    m_bBoundComputed = true;
}

void NiGeomMorpherController::Update(float fTime)
{
    if (!m_spMorphData)
        return;
    if (GetManagerControlled()) {
        // Under a manager SkipUpdate is not consulted, so each call marks a morph, and
        // OnTargetDraw passes -FLT_MAX to the interpolators instead of a scaled time.
        m_fLastScaledTime = -FLT_MAX;
    } else if (SkipUpdate(fTime) && !m_bAlwaysUpdate) {
        // SkipUpdate stands first in the test, so it is called even when m_bAlwaysUpdate is set;
        // the flag only overrules its answer.
        return;
    }
    m_bMorphPending = true;
    // Inside an open frame of the morph task manager the worker morphs; otherwise the morph
    // runs when the geometry is prepared for drawing (OnTargetDraw).
    if (!NiGeomMorpherTaskManager::CanDefer(this))
        return;
    NiGeomMorpherTaskManager* pkManager = NiGeomMorpherTaskManager::GetInstance();
    NiGeomMorpherUpdateTask* pkTask = pkManager->AcquireUpdateTask();
    if (!pkTask)
        return;
    pkTask->Bind(this);
    if (!pkManager->Enqueue(pkTask, NiGeomMorpherTaskManager::UPDATE_PRIORITY)) {
        // Unbound before the slot goes back, since the task may be acquired and bound again as
        // soon as it is free. The morph stays pending for the draw.
        pkTask->Bind(nullptr);
        pkManager->ReleaseUpdateTask(pkTask);
    }
}

// Builds the vertices as the sum of weight times target. With plain targets at x = 0 and x = 4 and
// weights 0.25 and 0.75, a vertex lands at x = 3. A call after the morph is done finds the flag
// clear and returns at once.
void NiGeomMorpherController::OnTargetDraw()
{
    NiGeometry* pkGeometry = Geometry();
    if (!pkGeometry || !m_bMorphPending)
        return;
    NiPoint3* pkOut = GetTargetVertices();
    if (!pkOut || !FitsTarget()) {
        m_bMorphPending = false;
        return;
    }
    unsigned int uiTargets = m_spMorphData->GetNumTargets();
    unsigned int uiVerts = m_spMorphData->GetNumVertsPerTarget();
    bool bRelative = m_spMorphData->GetRelativeTargets();
    for (unsigned int uk = 0; uk < uiVerts; ++uk)
        pkOut[uk] = NiPoint3(0.0f, 0.0f, 0.0f);
    for (unsigned int ui = 0; ui < uiTargets; ++ui) {
        float fWeight = GetWeight(ui);
        if (ui == 0 && bRelative) {
            // Relative targets are offsets on target 0, which therefore counts in full and whose
            // interpolator is not sampled. A base x of 1 and an offset of 0.5 at weight 0.5 give
            // 1.25.
            fWeight = 1.0f;
        } else if (ui < m_uiInterpItems && m_pkInterpItems[ui].m_spInterpolator) {
            float fValue = 0.0f;
            // On failure the stored weight stands, from SetWeight or the last good sample. A good
            // sample is stored back, so GetWeight and new pose interpolators see the animated
            // value.
            if (m_pkInterpItems[ui].m_spInterpolator->UpdateFloat(m_fLastScaledTime, pkGeometry, fValue)) {
                fWeight = fValue;
                m_pkInterpItems[ui].m_fWeight = fValue;
            }
        }
        const NiPoint3* pkVerts = m_spMorphData->GetTarget(ui)->m_pkVerts;
        // Skips targets too weak to matter, of either sign: 0.0005 and -0.0005 are left out, -0.2
        // is applied. The test comes after sampling, so a skipped target's weight is still kept up
        // to date.
        if (!pkVerts || (fWeight < MORPHER_WEIGHT_THRESHOLD && fWeight > -MORPHER_WEIGHT_THRESHOLD))
            continue;
        unsigned int uk = 0;
        // Takes four vertices a turn and leaves the rest to the loop after it: with 10 vertices
        // this covers 0 to 7 and the tail covers 8 and 9.
        for (; uk + 4 <= uiVerts; uk += 4) {
            pkOut[uk] = pkOut[uk] + pkVerts[uk] * fWeight;
            pkOut[uk + 1] = pkOut[uk + 1] + pkVerts[uk + 1] * fWeight;
            pkOut[uk + 2] = pkOut[uk + 2] + pkVerts[uk + 2] * fWeight;
            pkOut[uk + 3] = pkOut[uk + 3] + pkVerts[uk + 3] * fWeight;
        }
        for (; uk < uiVerts; ++uk)
            pkOut[uk] = pkOut[uk] + pkVerts[uk] * fWeight;
    }
    NiGeometryData* pkData = pkGeometry->GetModelData();
    pkData->MarkAsChanged(NiGeometryData::VERTEX_MASK);
    if ((m_usMorphFlags & UPDATE_NORMALS_MASK) && pkData->GetNormals())
        pkGeometry->CalculateNormals();
    m_bMorphPending = false;
}

void NiGeomMorpherController::SetTarget(NiObjectNET* pkTarget)
{
    NiGeometry* pkGeometry = NiDynamicCast<NiGeometry>(pkTarget);
    // Morph data of another vertex count would write past (or short of) the geometry's vertices.
    if (!pkGeometry || (m_spMorphData && (!pkGeometry->GetModelData() || m_spMorphData->GetNumVertsPerTarget() !=
                                                                             pkGeometry->GetModelData()->GetVertexCount()))) {
        // A refused target also detaches the one held before. Geometry without model data is
        // refused only when there is morph data to compare with it.
        NiTimeController::SetTarget(nullptr);
        return;
    }
    NiTimeController::SetTarget(pkTarget);
    if (m_spMorphData)
        UpdateTargetBound();
}

bool NiGeomMorpherController::CheckTargetKind()
{
    return Geometry() != nullptr;
}

uint16_t NiGeomMorpherController::InterpolatorCount() const
{
    return static_cast<uint16_t>(m_uiInterpItems);
}

const char* NiGeomMorpherController::InterpolatorName(uint16_t usIndex) const
{
    NiMorphData::MorphTarget* pkTarget = m_spMorphData ? m_spMorphData->GetTarget(usIndex) : nullptr;
    return pkTarget ? pkTarget->m_pcName.c_str() : nullptr;
}

// Matches names without regard to case and gives the first match when names repeat. The search
// stops below INVALID_INDEX, so a found position cannot be mistaken for no result.
uint16_t NiGeomMorpherController::InterpolatorIndex(const char* pcName) const
{
    if (!pcName || !m_spMorphData)
        return INVALID_INDEX;
    for (unsigned int ui = 0; ui < m_spMorphData->GetNumTargets() && ui < INVALID_INDEX; ++ui) {
        const char* pcTarget = m_spMorphData->GetTarget(ui)->m_pcName.c_str();
        if (pcTarget && strcasecmp(pcTarget, pcName) == 0)
            return static_cast<uint16_t>(ui);
    }
    return INVALID_INDEX;
}

NiInterpolator* NiGeomMorpherController::InterpolatorAt(uint16_t usIndex) const
{
    return usIndex < m_uiInterpItems ? m_pkInterpItems[usIndex].m_spInterpolator.Get() : nullptr;
}

void NiGeomMorpherController::PutInterpolator(NiInterpolator* pkInterpolator, uint16_t usIndex)
{
    if (usIndex < m_uiInterpItems)
        m_pkInterpItems[usIndex].m_spInterpolator = pkInterpolator;
}

bool NiGeomMorpherController::RefreshKeyTimeRange()
{
    if (GetManagerControlled())
        return true;
    // Starts inverted, so the first interpolator replaces both ends; ranges 0 to 2 and 1 to 5 then
    // give 0 to 5.
    m_fLoKeyTime = FLT_MAX;
    m_fHiKeyTime = -FLT_MAX;
    for (unsigned int ui = 0; ui < m_uiInterpItems; ++ui) {
        if (!m_pkInterpItems[ui].m_spInterpolator)
            continue;
        float fBegin = 0.0f, fEnd = 0.0f;
        m_pkInterpItems[ui].m_spInterpolator->GetKeyTimeRange(fBegin, fEnd);
        if (fBegin < m_fLoKeyTime)
            m_fLoKeyTime = fBegin;
        if (fEnd > m_fHiKeyTime)
            m_fHiKeyTime = fEnd;
    }
    return true;
}

NiInterpolatorPtr NiGeomMorpherController::MakePoseInterpolator(uint16_t usIndex)
{
    return new NiFloatInterpolator(GetWeight(usIndex));
}

void NiGeomMorpherController::MatchPoseInterpolator(NiInterpolator* pkInterpolator, uint16_t usIndex)
{
    if (NiFloatInterpolator* pkFloat = NiDynamicCast<NiFloatInterpolator>(pkInterpolator))
        pkFloat->SetPoseValue(GetWeight(usIndex));
}

NiBlendInterpolatorPtr NiGeomMorpherController::MakeBlendInterpolator(uint16_t, bool bManagerControlled,
                                                                      float fWeightThreshold,
                                                                      uint8_t ucArraySize) const
{
    return new NiBlendFloatInterpolator(bManagerControlled, fWeightThreshold, ucArraySize);
}

void NiGeomMorpherController::CoverTimeRange(float fStart, float fEnd)
{
    for (unsigned int ui = 0; ui < m_uiInterpItems; ++ui) {
        if (m_pkInterpItems[ui].m_spInterpolator)
            m_pkInterpItems[ui].m_spInterpolator->ExtendKeysToRange(fStart, fEnd);
    }
}

bool NiGeomMorpherController::AcceptsInterpolator(const NiInterpolator* pkInterpolator, uint16_t) const
{
    return pkInterpolator && pkInterpolator->SupportsFloat();
}

bool NiGeomMorpherController::AcceptsTarget(NiObjectNET* pkTarget) const
{
    return NiDynamicCast<NiGeometry>(pkTarget) != nullptr;
}

// The copy shares the morph data but gets its interpolators through GetOrCreateCopy. Its pending
// flag starts false, so it morphs only after an Update of its own.
NiObject* NiGeomMorpherController::CreateCopy(NiCopyContext& kContext)
{
    NiGeomMorpherController* pkCopy = new NiGeomMorpherController;
    NiInterpController::CopyMembers(pkCopy, kContext);
    pkCopy->m_usMorphFlags = m_usMorphFlags;
    pkCopy->m_spMorphData = m_spMorphData;
    pkCopy->AllocateItems(m_uiInterpItems);
    for (unsigned int ui = 0; ui < m_uiInterpItems; ++ui) {
        pkCopy->m_pkInterpItems[ui].m_fWeight = m_pkInterpItems[ui].m_fWeight;
        if (m_pkInterpItems[ui].m_spInterpolator)
            pkCopy->m_pkInterpItems[ui].m_spInterpolator =
                static_cast<NiInterpolator*>(m_pkInterpItems[ui].m_spInterpolator->GetOrCreateCopy(kContext));
    }
    pkCopy->m_bAlwaysUpdate = m_bAlwaysUpdate;
    return pkCopy;
}

void NiGeomMorpherController::FixupCopy(NiCopyContext& kContext)
{
    NiInterpController::FixupCopy(kContext);
    for (unsigned int ui = 0; ui < m_uiInterpItems; ++ui) {
        if (m_pkInterpItems[ui].m_spInterpolator)
            m_pkInterpItems[ui].m_spInterpolator->FixupCopy(kContext);
    }
}

void NiGeomMorpherController::LoadBinary(NiObjectStream& kStream)
{
    NiInterpController::LoadBinary(kStream);
    unsigned int uiVersion = kStream.GetFileVersion();
    m_uiLoadVersion = uiVersion;
    // Older records pack the morph flags into bits 5 to 10 of the controller flags; there 0x0020
    // becomes 0x0001, UPDATE_NORMALS_MASK.
    if (uiVersion >= MORPHER_V10_0_1_2)
        kStream.Read(m_usMorphFlags);
    else
        m_usMorphFlags = static_cast<uint16_t>((kStream.GetOldControllerFlags() >> 5) & 0x3F);
    // Link ids are read in the order ResolveLinks takes them: morph data first, then any
    // interpolators. Changing one order without the other would attach the wrong objects.
    kStream.ReadLinkId();
    if (uiVersion > MORPHER_V4_0_0_1)
        kStream.Read(m_bAlwaysUpdate);
    m_uiLoadedLinks = 0;
    if (uiVersion >= MORPHER_V10_1_0_104 && uiVersion <= MORPHER_V20_1_0_2) {
        kStream.ReadCount(m_uiLoadedLinks, 4);
        for (unsigned int ui = 0; ui < m_uiLoadedLinks; ++ui)
            kStream.ReadLinkId();
    } else if (uiVersion >= MORPHER_V20_1_0_3) {
        unsigned int uiCount = 0;
        if (!kStream.ReadCount(uiCount, 8))
            return;
        // The morph data is not linked yet, so the count comes from the record alone and
        // ResolveLinks compares it with the number of targets.
        AllocateItems(uiCount);
        for (unsigned int ui = 0; ui < uiCount; ++ui) {
            m_pkInterpItems[ui].m_spInterpolator = kStream.ReadObjectReferenceAs<NiInterpolator>();
            kStream.Read(m_pkInterpItems[ui].m_fWeight);
        }
    }
}

void NiGeomMorpherController::ResolveLinks(NiObjectStream& kStream)
{
    NiInterpController::ResolveLinks(kStream);
    m_spMorphData = kStream.ReadObjectLinkAs<NiMorphData>();
    if (m_pkTarget && m_spMorphData)
        UpdateTargetBound();
    unsigned int uiTargets = m_spMorphData ? m_spMorphData->GetNumTargets() : 0;
    if (m_uiLoadVersion < MORPHER_V20_1_0_3) {
        // Items are made and weighted before the interpolators are attached below, because
        // AllocateItems would drop them.
        AllocateItems(uiTargets);
        for (unsigned int ui = 0; ui < uiTargets; ++ui)
            m_pkInterpItems[ui].m_fWeight = m_spMorphData->GetTarget(ui)->m_fLegacyWeight;
    } else if (m_uiInterpItems != uiTargets) {
        // One entry per morph target.
        kStream.SetFailed();
        return;
    }
    if (m_uiLoadVersion < MORPHER_V10_1_0_104) {
        for (unsigned int ui = 0; ui < uiTargets; ++ui)
            m_pkInterpItems[ui].m_spInterpolator = m_spMorphData->GetTarget(ui)->m_spLegacyInterpolator;
    } else if (m_uiLoadVersion <= MORPHER_V20_1_0_2) {
        for (unsigned int ui = 0; ui < m_uiLoadedLinks; ++ui) {
            // Every stored link is read, even one beyond the items, to keep later reads in step:
            // with 5 links and 3 targets, links 3 and 4 are read and dropped.
            NiInterpolator* pkInterp = kStream.ReadObjectLinkAs<NiInterpolator>();
            if (ui < m_uiInterpItems)
                m_pkInterpItems[ui].m_spInterpolator = pkInterp;
        }
    }
    // The oldest records get their keys extended to the controller's own time range, which needs
    // the interpolators attached first.
    if (m_uiLoadVersion <= MORPHER_V4_1_0_12 && m_spMorphData)
        CoverTimeRange(m_fLoKeyTime, m_fHiKeyTime);
    m_uiLoadedLinks = 0;
}

bool NiGeomMorpherController::RegisterForSave(NiObjectStream& kStream)
{
    if (!NiInterpController::RegisterForSave(kStream))
        return false;
    if (m_spMorphData)
        m_spMorphData->RegisterForSave(kStream);
    for (unsigned int ui = 0; ui < m_uiInterpItems; ++ui) {
        if (m_pkInterpItems[ui].m_spInterpolator)
            m_pkInterpItems[ui].m_spInterpolator->RegisterForSave(kStream);
    }
    return true;
}

void NiGeomMorpherController::SaveBinary(NiObjectStream& kStream)
{
    NiInterpController::SaveBinary(kStream);
    kStream.Write(m_usMorphFlags);
    kStream.WriteLinkId(m_spMorphData);
    kStream.Write(m_bAlwaysUpdate);
    // The count follows the morph data, not the items, so that the saved record passes the check
    // in ResolveLinks. A target without an item is written with a null link and weight 0.
    unsigned int uiCount = m_spMorphData ? m_spMorphData->GetNumTargets() : 0;
    kStream.Write(static_cast<uint32_t>(uiCount));
    for (unsigned int ui = 0; ui < uiCount; ++ui) {
        kStream.WriteLinkId(ui < m_uiInterpItems ? m_pkInterpItems[ui].m_spInterpolator.Get() : nullptr);
        kStream.Write(GetWeight(ui));
    }
}

bool NiGeomMorpherController::IsEqual(const NiObject* pkOther) const
{
    if (!NiInterpController::IsEqual(pkOther))
        return false;
    // The cast relies on the base comparison above having refused objects of another class.
    const NiGeomMorpherController* pkMorpher = static_cast<const NiGeomMorpherController*>(pkOther);
    if (pkMorpher->m_usMorphFlags != m_usMorphFlags || pkMorpher->m_uiInterpItems != m_uiInterpItems ||
        !m_spMorphData != !pkMorpher->m_spMorphData ||
        (m_spMorphData && !m_spMorphData->IsEqual(pkMorpher->m_spMorphData)))
        return false;
    for (unsigned int ui = 0; ui < m_uiInterpItems; ++ui) {
        const NiInterpolator* pkA = m_pkInterpItems[ui].m_spInterpolator;
        const NiInterpolator* pkB = pkMorpher->m_pkInterpItems[ui].m_spInterpolator;
        if (pkA ? !pkB || !pkA->IsEqual(pkB) : pkB != nullptr)
            return false;
    }
    return true;
}
