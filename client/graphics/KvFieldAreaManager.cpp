/*
 * Decides which models are seen in a frame and which ones a ray meets. AssignModel and
 * ConnectPortals build the graph of areas, models and portals; ComputeVisible then collects the
 * root area and walks from the camera's area through visible portals, filling a list and a set
 * that must always agree. Picking leaves that result alone: it gathers candidates by bounding
 * sphere from the areas and confirms them in order of distance with ExactModelTest.
 */
#include "client/graphics/KvFieldAreaManager.h"

#include "client/graphics/KvCharacterBase.h"
#include "client/graphics/KvFieldDiagnostics.h"
#include "client/graphics/KvFieldPortal.h"
#include "client/graphics/KvFieldPortalManager.h"
#include "engine/collision/NiPickQuery.h"
#include "engine/scene/NiCamera.h"
#include "engine/scene/NiGeometry.h"
#include "engine/scene/NiNode.h"
#include "engine/scene/NiPointLight.h"
#include "engine/scene/NiSkinInstance.h"

#include <d3dx9mesh.h>

#include <algorithm>
#include <cstring>

namespace {

constexpr uint32_t kFieldPickExcluded = 0x40220;

const D3DXVECTOR3* AsProbeVector(const NiPoint3& kPoint)
{
    // The cast relies on NiPoint3 starting with x, y and z as three adjacent floats, the layout of
    // D3DXVECTOR3.
    return reinterpret_cast<const D3DXVECTOR3*>(&kPoint);
}

bool RayHitsSphere(const NiPoint3& kCenter, float fRadius, const NiPoint3& kOrigin, const NiPoint3& kVector)
{
    return D3DXSphereBoundProbe(AsProbeVector(kCenter), fRadius, AsProbeVector(kOrigin), AsProbeVector(kVector)) !=
           FALSE;
}

// The distance from the origin to the sphere's surface, when the ray reaches the sphere
// within its length.
bool PickSphereTest(const NiBoundSphere& kSphere, const NiPoint3& kOrigin, const NiPoint3& kVector, float fLength,
                    float& fDistance)
{
    // The distance is taken towards the centre, not along the ray. A centre 10 away with radius 2
    // gives 8; an origin inside the sphere gives a negative value, which still passes the length
    // check.
    fDistance = (kSphere.m_kCenter - kOrigin).Length() - kSphere.m_fRadius;
    if (fDistance > fLength)
        return false;
    return RayHitsSphere(kSphere.m_kCenter, kSphere.m_fRadius, kOrigin, kVector);
}

bool PickModelTest(KvCharacterBase* pkModel, uint32_t uiMask, const NiPoint3& kOrigin, const NiPoint3& kVector,
                   float fLength, float& fDistance)
{
    // The cheap flag checks come before the bound is fetched. Callers rely on a passing model
    // having a scene object.
    if (!pkModel || pkModel->TestFlags(kFieldPickExcluded) || !pkModel->IsVisible() || !pkModel->TestFlags(uiMask) ||
        !pkModel->GetSceneObject())
        return false;
    NiBoundSphere kBound;
    if (!pkModel->GetWorldBound(kBound))
        return false;
    return PickSphereTest(kBound, kOrigin, kVector, fLength, fDistance);
}

// Geometry without a skin is tested by its triangles, skinned geometry by spheres around its
// bones, and a node through its children. The query is shared by the whole recursion, so only its
// root changes from one call to the next.
bool ExactModelTest(NiPickQuery& kQuery, const NiPoint3& kOrigin, const NiPoint3& kVector, float fLength,
                    NiAVObject* pkObject, float fRadius)
{
    if (NiGeometry* pkGeometry = NiDynamicCast<NiGeometry>(pkObject)) {
        NiSkinInstance* pkSkin = pkGeometry->GetSkinInstance();
        if (!pkSkin) {
            kQuery.SetRoot(pkGeometry);
            if (!kQuery.Pick(kOrigin, kVector, false))
                return false;
            NiPickResult* pkResult = kQuery.GetResult(0);
            // The picked distance is treated as a multiple of the vector's length: with a length
            // of 50, 0.8 stands for 40 and passes, while 1.2 stands for 60 and fails.
            return pkResult && fLength >= fLength * pkResult->m_fDistance;
        }
        for (unsigned int i = 0; i < pkSkin->GetBoneCount(); ++i) {
            // Bone links from a file may be missing.
            NiAVObject* pkBone = pkSkin->GetBone(i);
            if (!pkBone)
                continue;
            const NiPoint3& kBone = pkBone->GetWorldTranslate();
            if ((kBone - kOrigin).Length() > fLength + fRadius)
                return false;
            if (RayHitsSphere(kBone, fRadius, kOrigin, kVector))
                return true;
        }
        return false;
    }
    NiNode* pkNode = NiDynamicCast<NiNode>(pkObject);
    if (!pkNode)
        return false;
    const char* pcName = pkNode->GetName().c_str();
    // A node with this text in its name is itself a hit sphere around its own position. The text
    // has eight characters, so the length check turns away shorter names before the search.
    if (pcName && std::strlen(pcName) > 7 && std::strstr(pcName, "b_atari_")) {
        const NiPoint3& kCenter = pkNode->GetWorldTranslate();
        if ((kCenter - kOrigin).Length() <= fLength + fRadius && RayHitsSphere(kCenter, fRadius, kOrigin, kVector))
            return true;
    }
    // A node whose own sphere was missed still has its children tested, and the first child that
    // is hit ends the search.
    for (unsigned int i = 0; i < pkNode->GetArrayCount(); ++i) {
        NiAVObject* pkChild = pkNode->GetAt(i);
        if (pkChild && ExactModelTest(kQuery, kOrigin, kVector, fLength, pkChild, fRadius))
            return true;
    }
    return false;
}

} // namespace

size_t KvFieldAreaManager::ModelSet::Find(const KvCharacterBase* pkModel) const
{
    // The mask works only because the table's size is a power of two; the table must not be empty
    // here.
    const size_t stMask = m_kSlots.size() - 1;
    size_t stAt = (reinterpret_cast<uintptr_t>(pkModel) >> 4) * 0x9E3779B97F4A7C15ull >> 20 & stMask;
    // The probe ends at a slot not used in this generation. One always exists, because Insert
    // keeps at least half of the table free. An erased slot counts as used with a null model, so
    // the search passes over it.
    while (Used(m_kSlots[stAt]) && m_kSlots[stAt].pkModel != pkModel)
        stAt = (stAt + 1) & stMask;
    return stAt;
}

bool KvFieldAreaManager::ModelSet::Contains(const KvCharacterBase* pkModel) const
{
    return pkModel && !m_kSlots.empty() && Used(m_kSlots[Find(pkModel)]);
}

bool KvFieldAreaManager::ModelSet::Insert(KvCharacterBase* pkModel)
{
    if (!pkModel || Contains(pkModel))
        return false;
    // The table grows before the slot is looked up, since Grow replaces the storage and Find needs
    // a table. The first insert makes 64 slots; with 32 of them used, the next insert gives 66 >
    // 64 and doubles the table.
    if ((m_stUsed + 1) * 2 > m_kSlots.size())
        Grow();
    Slot& kSlot = m_kSlots[Find(pkModel)];
    kSlot.pkModel = pkModel;
    kSlot.uiGeneration = m_uiGeneration;
    ++m_stUsed;
    return true;
}

bool KvFieldAreaManager::ModelSet::Erase(const KvCharacterBase* pkModel)
{
    if (!Contains(pkModel))
        return false;
    // The slot stays used (its model null) so that the probe paths through it still hold.
    m_kSlots[Find(pkModel)].pkModel = nullptr;
    return true;
}

void KvFieldAreaManager::ModelSet::Clear()
{
    // Raising the generation frees all slots at once without touching them.
    m_stUsed = 0;
    // When the counter wraps to 0, the slots are really reset; otherwise marks left from old
    // generations would match again. Generation 0 is kept for slots that were never used.
    if (++m_uiGeneration == 0) {
        for (Slot& kSlot : m_kSlots)
            kSlot = Slot();
        m_uiGeneration = 1;
    }
}

void KvFieldAreaManager::ModelSet::Grow()
{
    std::vector<Slot> kOld;
    kOld.swap(m_kSlots);
    // The old generation is saved first, because it alone tells the live slots of the old table
    // from stale ones.
    const uint32_t uiOld = m_uiGeneration;
    m_kSlots.assign(std::max<size_t>(64, kOld.size() * 2), Slot());
    m_uiGeneration = 1;
    m_stUsed = 0;
    for (const Slot& kSlot : kOld) {
        // Erased slots are not carried over, so growing also shortens the probe paths, and
        // m_stUsed is counted afresh.
        if (kSlot.uiGeneration == uiOld && kSlot.pkModel) {
            m_kSlots[Find(kSlot.pkModel)] = {kSlot.pkModel, m_uiGeneration};
            ++m_stUsed;
        }
    }
}

KvFieldAreaManager::KvFieldAreaManager()
    : m_bPortalCullingOff(false), m_bCameraInArea(false), m_bRootAreaOnly(false), m_fShadowScale(1.0f)
{
}

KvFieldAreaManager::~KvFieldAreaManager()
{
    Clear();
}

KvFieldArea* KvFieldAreaManager::AddArea(const char* pcName)
{
    // The name is the key, so a second area with the same name is refused and the first one stays
    // as it was.
    if (!pcName || !*pcName || m_kAreas.count(pcName))
        return nullptr;
    KvFieldArea* pkArea = new KvFieldArea(pcName);
    // The map owns the area until Clear deletes it; pointers handed out by this class are not
    // valid after that.
    m_kAreas[pcName] = pkArea;
    AppendFieldDiagnosticText("エリア追加 :%s\n", pcName);
    return pkArea;
}

KvFieldArea* KvFieldAreaManager::FindArea(const char* pcName) const
{
    if (!pcName)
        return nullptr;
    std::map<std::string, KvFieldArea*>::const_iterator kFound = m_kAreas.find(pcName);
    return kFound == m_kAreas.end() ? nullptr : kFound->second;
}

// Returns the first match in the map's name order, so where footprints overlap, the name that
// sorts first wins.
KvFieldArea* KvFieldAreaManager::FindAreaAt(const NiPoint3& kPoint) const
{
    for (const auto& kEntry : m_kAreas) {
        const NiBoundSphere& kBound = kEntry.second->GetBound();
        float fDx = kBound.m_kCenter.x - kPoint.x;
        float fDy = kBound.m_kCenter.y - kPoint.y;
        // A flat circle test spares most areas the ray cast. Height is left out, as in
        // ContainsPoint. A point on the rim still goes on: an offset of (3, 4) with radius 5
        // compares 25 with 25.
        if (fDx * fDx + fDy * fDy > kBound.m_fRadius * kBound.m_fRadius)
            continue;
        if (kEntry.second->ContainsPoint(kPoint))
            return kEntry.second;
    }
    return nullptr;
}

bool KvFieldAreaManager::AssignModel(KvCharacterBase* pkModel)
{
    if (!pkModel)
        return false;
    // The root area is the fallback. It takes point lights, models that are always updated, models
    // without a bound and those whose centre lies in no named area.
    KvFieldArea* pkArea = this;
    bool bPointLight = NiDynamicCast<NiPointLight>(pkModel->GetSceneObject()) != nullptr;
    NiBoundSphere kBound;
    if (!m_bRootAreaOnly && !pkModel->TestFlags(KvCharacterBase::FLAG_ALWAYS_UPDATE) && !bPointLight &&
        pkModel->GetWorldBound(kBound)) {
        if (KvFieldArea* pkFound = FindAreaAt(kBound.m_kCenter))
            pkArea = pkFound;
    }
    // The model's AddArea is used instead of the area's AddModel, since it keeps both sides in
    // step.
    pkModel->AddArea(pkArea);
    return true;
}

void KvFieldAreaManager::RemoveVisibleModel(KvCharacterBase* pkModel)
{
    // The set answers first, so the list is searched only for a model that is really in it.
    if (!m_kVisibleSet.Erase(pkModel))
        return;
    m_kVisible.erase(std::remove(m_kVisible.begin(), m_kVisible.end(), pkModel), m_kVisible.end());
}

// Both the areas and the portals must exist by now, because the names are resolved here, once. A
// portal is listed in each of its two areas, so it can be walked from either side.
void KvFieldAreaManager::ConnectPortals(KvFieldPortalManager& kPortals)
{
    for (const auto& kEntry : kPortals.GetPortals()) {
        KvFieldPortal* pkPortal = kEntry.second;
        for (int i = 0; i < 2; ++i) {
            const std::string& kAreaName = pkPortal->GetAreaName(i);
            if (kAreaName.empty())
                continue;
            if (KvFieldArea* pkArea = FindArea(kAreaName.c_str())) {
                pkArea->AddPortal(pkPortal);
                AppendFieldDiagnosticText("ポータル接続 :%s -> area :%s\n", kEntry.first.c_str(), kAreaName.c_str());
            } else {
                AppendFieldDiagnosticText("ポータル接続 :%s -> area :%s ！見つかりません!!\n", kEntry.first.c_str(),
                                          kAreaName.c_str());
            }
        }
    }
}

void KvFieldAreaManager::CollectArea(const KvFieldArea& kArea, KvFieldPortalManager& kPortals)
{
    ++m_kStatistics.iAreasCollected;
    for (KvCharacterBase* pkModel : kArea.GetModels()) {
        // This counts visits, so a model that is met through two portals counts twice, even if it
        // is skipped the second time.
        ++m_kStatistics.iModelsTested;
        // A model may belong to several areas, and an area may be reached by several routes; this
        // check keeps the model in the list once.
        if (m_kVisibleSet.Contains(pkModel) || !pkModel->GetSceneObject())
            continue;
        NiBoundSphere kBound;
        if (!pkModel->GetWorldBound(kBound))
            continue;
        if (pkModel->TestFlags(0x1000000))
            kBound.m_fRadius *= m_fShadowScale;
        // The mark from an earlier frame is removed before the test, so a model that has come back
        // into view does not keep it.
        pkModel->ClearFlags(KvCharacterBase::FLAG_OUTSIDE_VIEW);
        if (kPortals.IsSphereVisible(kBound)) {
            ++m_kStatistics.iModelsCollected;
        } else if (pkModel->TestFlags(KvCharacterBase::FLAG_ALWAYS_UPDATE)) {
            pkModel->SetFlags(KvCharacterBase::FLAG_OUTSIDE_VIEW);
        } else {
            continue;
        }
        m_kVisible.push_back(pkModel);
        m_kVisibleSet.Insert(pkModel);
    }
}

// Collects this area and goes on through its visible portals, depth first. kPath holds only the
// areas on the current route, which stops cycles but lets an area be collected again through
// another portal, where the view may show other models.
void KvFieldAreaManager::WalkArea(KvFieldArea* pkArea, std::vector<KvFieldArea*>& kPath, size_t stDepthLimit,
                                  KvFieldPortalManager& kPortals)
{
    // With a limit of 1 the first area is collected at path length 0, and each neighbour then
    // returns here at length 1.
    if (stDepthLimit && kPath.size() >= stDepthLimit)
        return;
    if (std::find(kPath.begin(), kPath.end(), pkArea) != kPath.end())
        return;
    CollectArea(*pkArea, kPortals);
    kPath.push_back(pkArea);
    // The portal list is the area's; the walk never changes it.
    for (KvFieldPortal* pkPortal : pkArea->GetPortals()) {
        if (!kPortals.IsPortalVisible(pkPortal))
            continue;
        ++m_kStatistics.iPortalsSeen;
        for (int i = 0; i < 2; ++i) {
            // Both sides are tried because a portal does not know from where it is entered; the
            // side that names this area is skipped as pkArea, and a name without an area gives
            // null.
            KvFieldArea* pkNext = FindArea(pkPortal->GetAreaName(i).c_str());
            if (!pkNext || pkNext == pkArea || std::find(kPath.begin(), kPath.end(), pkNext) != kPath.end())
                continue;
            // With the camera inside the portal nothing is pushed. The answer is kept, so that the
            // pop below matches the push exactly; an unmatched one would leave the wrong view for
            // the portals that follow.
            bool bInPortal = kPortals.IsCameraInPortal(pkPortal);
            if (!bInPortal && !kPortals.PushPortal(pkPortal))
                continue;
            ++m_kStatistics.iPortalsEntered;
            WalkArea(pkNext, kPath, stDepthLimit, kPortals);
            if (!bInPortal)
                kPortals.PopPortal();
        }
    }
    kPath.pop_back();
}

bool KvFieldAreaManager::ComputeVisible(NiCamera* pkCamera, KvFieldPortalManager& kPortals, bool bCameraAreaOnly,
                                        float fShadowScale)
{
    // The old result is emptied before the camera is checked, so a call without a camera leaves no
    // models from the last frame.
    m_kVisible.clear();
    m_kVisibleSet.Clear();
    m_bCameraInArea = false;
    m_kStatistics = Statistics();
    m_fShadowScale = fShadowScale;
    if (!pkCamera)
        return false;
    // The camera has to be set before any collecting, since the visibility tests go through the
    // portal manager.
    kPortals.SetCamera(pkCamera);
    KvFieldArea* pkCameraArea = m_bPortalCullingOff ? nullptr : FindAreaAt(pkCamera->GetWorldTranslate());
    // The root area is collected before any portal is pushed, so its models are tested against the
    // camera's whole view.
    if (!bCameraAreaOnly)
        CollectArea(*this, kPortals);
    if (pkCameraArea) {
        m_bCameraInArea = true;
        // The path is kept between frames, so that the walk takes no new storage.
        m_kPath.clear();
        WalkArea(pkCameraArea, m_kPath, bCameraAreaOnly ? 1 : 0, kPortals);
    } else if (!bCameraAreaOnly) {
        // Outside the named areas there is no place to start the walk, so areas are chosen by
        // their bounds alone. When only the camera's area is wanted, the result stays empty.
        for (const auto& kEntry : m_kAreas)
            if (kPortals.IsSphereVisible(kEntry.second->GetBound()))
                CollectArea(*kEntry.second, kPortals);
    }
    return true;
}

void KvFieldAreaManager::Clear()
{
    // The base version empties the root area first. Deleting each named area then runs its own
    // Clear, which makes its models forget it before the memory goes.
    KvFieldArea::Clear();
    for (auto& kEntry : m_kAreas)
        delete kEntry.second;
    m_kAreas.clear();
    m_kVisible.clear();
    m_kVisibleSet.Clear();
}

bool KvFieldAreaManager::PickModels(const NiPoint3& kOrigin, const NiPoint3& kVector, KvCharacterBase* pkOnly,
                                    uint32_t uiMask, unsigned int uiMaximum, PickResults& kResults) const
{
    kResults.clear();
    float fLength = kVector.Length();
    PickResults kCandidates;
    // Models may be listed in more than one area; this set keeps one from becoming a candidate
    // twice.
    std::set<KvCharacterBase*> kSeen;
    float fDistance = 0.0f;
    if (pkOnly) {
        if (PickModelTest(pkOnly, uiMask, kOrigin, kVector, fLength, fDistance))
            kCandidates.emplace(fDistance, pkOnly);
    } else {
        // An area is searched only if the ray reaches its bounding sphere; the root area is always
        // searched.
        auto fnAddArea = [&](const KvFieldArea& kArea) {
            for (KvCharacterBase* pkModel : kArea.GetModels())
                if (!kSeen.count(pkModel) && PickModelTest(pkModel, uiMask, kOrigin, kVector, fLength, fDistance)) {
                    kSeen.insert(pkModel);
                    kCandidates.emplace(fDistance, pkModel);
                }
        };
        fnAddArea(*this);
        for (const auto& kEntry : m_kAreas) {
            float fAreaDistance;
            if (PickSphereTest(kEntry.second->GetBound(), kOrigin, kVector, fLength, fAreaDistance))
                fnAddArea(*kEntry.second);
        }
    }
    if (kCandidates.empty())
        return false;
    NiPickQuery kQuery;
    kQuery.m_ePickMode = NiPickQuery::PICK_ALL;
    kQuery.m_eSortMode = NiPickQuery::SORT_BY_DISTANCE;
    // The map yields candidates by sphere distance, so a maximum keeps the nearest ones by that
    // measure and spares the rest the exact test.
    for (const auto& kCandidate : kCandidates) {
        NiAVObject* pkNode = kCandidate.second->GetSceneObject();
        // The model's scale adjusts the size of its hit spheres: a bound of 4 with a scale of 0.5
        // gives 2.
        float fRadius = pkNode->GetWorldBound().m_fRadius * kCandidate.second->GetHitRadiusScale();
        if (!ExactModelTest(kQuery, kOrigin, kVector, fLength, pkNode, fRadius))
            continue;
        // The key stays the distance to the bounding sphere, not to the exact hit.
        kResults.emplace(kCandidate.first, kCandidate.second);
        if (uiMaximum && kResults.size() >= uiMaximum)
            break;
    }
    return !kResults.empty();
}

bool KvFieldAreaManager::PickFirstModel(KvCharacterBase* pkModel, const NiPoint3& kOrigin, const NiPoint3& kVector,
                                        uint32_t uiMask) const
{
    if (!pkModel)
        return false;
    PickResults kResults;
    return PickModels(kOrigin, kVector, pkModel, uiMask, 1, kResults);
}

KvCharacterBase* KvFieldAreaManager::PickModelPoint(const NiPoint3& kOrigin, const NiPoint3& kVector, uint32_t uiMask,
                                                    NiPoint3& kPoint) const
{
    PickResults kResults;
    if (!PickModels(kOrigin, kVector, nullptr, uiMask, 1, kResults))
        return nullptr;
    NiPoint3 kUnit = kVector;
    kUnit.Normalize();
    // The point lies on the ray at the bounding sphere's distance, so it is near the model rather
    // than on its surface. When nothing is hit, kPoint is left unchanged.
    kPoint = kOrigin + kUnit * kResults.begin()->first;
    return kResults.begin()->second;
}

bool KvFieldAreaManager::PickAllModels(const NiPoint3& kOrigin, const NiPoint3& kVector, uint32_t uiMask,
                                       PickResults& kResults) const
{
    return PickModels(kOrigin, kVector, nullptr, uiMask, 0, kResults);
}
