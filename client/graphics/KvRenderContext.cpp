/*
 * Keeps the models of one scene and turns them into a sorted list to draw. Cull asks the area
 * manager for the visible models, sorts them by draw order, lets PrepareModel update them and
 * keeps those that pass in m_kRenderList. Draw then culls the scene objects of that list and draws
 * them, so it shows the state of the last Cull. Models enter and leave through AddModel and
 * RemoveModel, which also keep the model's pointer back to its context right.
 */
#include "client/graphics/KvRenderContext.h"

#include "client/graphics/KvCharacterBase.h"
#include "client/graphics/KvEffectList.h"
#include "client/graphics/KvFieldQuadTree.h"
#include "engine/scene/NiCamera.h"
#include "engine/scene/NiNode.h"
#include "engine/system/NiDrawVisibleArray.h"

#include <algorithm>
#include <memory>

// The tree stays in the unique_ptr until the effect list exists, so it is freed if that allocation
// throws.
KvRenderContext::KvRenderContext()
    : m_fClock(0.0f), m_kVisible(1024, 1024), m_kCuller(&m_kVisible), m_pkQuadTree(nullptr), m_iPrepared(0),
      m_fPlayerDistance(0.0f), m_bOcclusionTest(true), m_pkEffects(nullptr), m_bCameraExtra(false),
      m_iCameraExtra(0)
{
    // Made once every member is: a constructor that throws runs no destructor.
    std::unique_ptr<KvFieldQuadTree> spTree(new KvFieldQuadTree(0.0f, 0.0f, 0.0f, 1000000.0f, 1.0f, 1000000.0f));
    m_pkEffects = new KvEffectList;
    m_pkQuadTree = spTree.release();
}

// The models are gathered in a set of their own, so one that is listed in several areas is handled
// once, and they are detached before the area manager is cleared.
KvRenderContext::~KvRenderContext()
{
    // Every model still here forgets this context and its areas.
    std::set<KvCharacterBase*> kModels(m_kAreaManager.GetModels());
    for (const auto& kEntry : m_kAreaManager.GetAreas())
        kModels.insert(kEntry.second->GetModels().begin(), kEntry.second->GetModels().end());
    for (KvCharacterBase* pkModel : kModels)
        if (pkModel->GetRenderContext() == this)
            pkModel->SetRenderContext(nullptr);
    m_kAreaManager.Clear();
    m_kPortalManager.Clear();
    m_pkEffects->Clear();
    delete m_pkEffects;
    delete m_pkQuadTree;
    m_kRenderLists.clear();
    m_kRenderList.clear();
    m_kRendererList.clear();
}

// A model belongs to one context at a time: one that already has a context, even this one, is
// refused and must be removed there first.
bool KvRenderContext::AddModel(KvCharacterBase* pkModel)
{
    if (!pkModel || pkModel->GetRenderContext())
        return false;
    pkModel->SetRenderContext(this);
    pkModel->LeaveAllCells();
    m_kAreaManager.AssignModel(pkModel);
    return true;
}

// The lists are cleaned before the context is compared, so a model of another context also leaves
// them, though the result is then false. Taking it off the visible models is what lets a running
// Cull skip it.
bool KvRenderContext::RemoveModel(KvCharacterBase* pkModel)
{
    if (!pkModel)
        return false;
    m_kRenderList.erase(std::remove(m_kRenderList.begin(), m_kRenderList.end(), pkModel), m_kRenderList.end());
    m_kAreaManager.RemoveVisibleModel(pkModel);
    pkModel->LeaveAllCells();
    if (pkModel->GetRenderContext() != this)
        return false;
    pkModel->SetRenderContext(nullptr);
    return true;
}

// Assigns the model to its areas again without touching its context pointer.
bool KvRenderContext::InsertModel(KvCharacterBase* pkModel)
{
    return m_kAreaManager.AssignModel(pkModel);
}

bool KvRenderContext::SetField(NiAVObject* pkFieldRoot)
{
    NiBoundSphere kBound;
    if (pkFieldRoot)
        kBound = pkFieldRoot->GetWorldBound();
    // A field without extent would give a tree of size zero, so a radius of 0 becomes 10000.
    float fSize = kBound.m_fRadius == 0.0f ? 10000.0f : kBound.m_fRadius;
    KvFieldQuadTree* pkTree =
        new KvFieldQuadTree(kBound.m_kCenter.x, kBound.m_kCenter.y, kBound.m_kCenter.z, fSize, 1.2f, 1000.0f);
    // The old tree goes after the new one is made, so a failed allocation leaves the old one in
    // place.
    delete m_pkQuadTree;
    m_pkQuadTree = pkTree;
    return true;
}

void KvRenderContext::Cull(NiCamera* pkCamera, float fTime, float fPlayerDistance, bool bCameraAreaOnly,
                           float fShadowScale)
{
    m_fClock = fTime;
    m_pkEffects->Update(fTime);
    m_fPlayerDistance = fPlayerDistance;
    m_iPrepared = 0;
    m_kRenderList.clear();
    m_kVisible.RemoveAll();

    m_kAreaManager.ComputeVisible(pkCamera, m_kPortalManager, bCameraAreaOnly, fShadowScale);
    const std::vector<KvCharacterBase*>& kVisible = m_kAreaManager.GetVisibleModels();
    // The loop below walks this copy, because RemoveModel may change the area manager's list while
    // models update.
    m_kOrdered.assign(kVisible.begin(), kVisible.end());
    SortByDrawOrder();
    for (KvCharacterBase* pkModel : m_kOrdered) {
        // An update may end and remove models of the scene (finished effects).
        if (!m_kAreaManager.IsModelVisible(pkModel))
            continue;
        if (PrepareModel(pkModel, pkCamera, fTime))
            m_kRenderList.push_back(pkModel);
    }
}

// Models of equal draw order keep the order in which the area manager listed them.
void KvRenderContext::SortByDrawOrder()
{
    auto fnBefore = [](const KvCharacterBase* pkA, const KvCharacterBase* pkB) {
        return pkA->GetDrawOrder() < pkB->GetDrawOrder();
    };
    if (std::is_sorted(m_kOrdered.begin(), m_kOrdered.end(), fnBefore))
        return;
    // A stable merge sort through a kept buffer (std::stable_sort takes a new one every call).
    const size_t stCount = m_kOrdered.size();
    m_kSortBuffer.resize(stCount);
    std::vector<KvCharacterBase*>* pkFrom = &m_kOrdered;
    std::vector<KvCharacterBase*>* pkTo = &m_kSortBuffer;
    // Merges runs of 1, 2, 4 and so on, swapping source and target after each pass. Five models
    // take three passes; in the first, the fifth has an empty partner run and is just copied.
    for (size_t stWidth = 1; stWidth < stCount; stWidth *= 2) {
        for (size_t stLow = 0; stLow < stCount; stLow += 2 * stWidth) {
            const size_t stMiddle = std::min(stLow + stWidth, stCount);
            const size_t stHigh = std::min(stLow + 2 * stWidth, stCount);
            std::merge(pkFrom->begin() + static_cast<long>(stLow), pkFrom->begin() + static_cast<long>(stMiddle),
                       pkFrom->begin() + static_cast<long>(stMiddle), pkFrom->begin() + static_cast<long>(stHigh),
                       pkTo->begin() + static_cast<long>(stLow), fnBefore);
        }
        std::swap(pkFrom, pkTo);
    }
    // After an odd number of passes the result lies in the buffer, so the two vectors trade
    // contents.
    if (pkFrom != &m_kOrdered)
        m_kOrdered.swap(m_kSortBuffer);
}

// True when the model is to be drawn. The distance and occlusion are brought up to date before the
// flags are tested.
bool KvRenderContext::PrepareModel(KvCharacterBase* pkModel, NiCamera* pkCamera, float fTime)
{
    bool bExtra = m_bCameraExtra && pkModel->TestFlags(KvCharacterBase::FLAG_CAMERA_EXTRA);
    pkModel->UpdateDistance(pkCamera, bExtra ? static_cast<float>(m_iCameraExtra) : 0.0f);
    if (pkCamera && m_fPlayerDistance > 0.0f && m_bOcclusionTest) {
        NiPoint3 kEye = pkCamera->GetWorldTranslate();
        // The tested line runs from the eye along the view direction for the player's distance; a
        // distance of 0 turns the test off.
        pkModel->UpdateOcclusion(kEye, kEye + pkCamera->GetWorldDirection() * m_fPlayerDistance);
    }
    if (!pkModel->TestFlags(KvCharacterBase::FLAG_ALWAYS_UPDATE) &&
        (!pkModel->TestFlags(KvCharacterBase::FLAG_ENABLED) ||
         pkModel->TestFlags(KvCharacterBase::FLAG_BEYOND_DISTANCE | KvCharacterBase::FLAG_OUTSIDE_VIEW)))
        return false;
    pkModel->Update(fTime, pkCamera, true);
    pkModel->UpdateColor(fTime);
    // Tested again because the update may have changed the flags. FLAG_ALWAYS_UPDATE does not
    // count here: such a model is updated out of view but not drawn.
    if (!pkModel->IsVisible() || !pkModel->TestFlags(KvCharacterBase::FLAG_ENABLED) ||
        pkModel->TestFlags(KvCharacterBase::FLAG_OUTSIDE_VIEW | KvCharacterBase::FLAG_BEYOND_DISTANCE |
                           KvCharacterBase::FLAG_INVISIBLE))
        return false;
    ++m_iPrepared;
    return true;
}

void KvRenderContext::UpdateField(float fTime, NiCamera* pkCamera, NiAVObject* pkFieldRoot)
{
    if (!pkFieldRoot)
        return;
    if (pkCamera)
        m_kPortalManager.SetCamera(pkCamera);
    // The marking has to come first, as UpdateSelected goes by the marks on the nodes.
    m_kPortalManager.MarkNodesForUpdate(pkFieldRoot);
    pkFieldRoot->UpdateSelected(fTime);
}

// The objects go into one array in render list order and are drawn with a single call. Without a
// camera the array is left empty and the result is 0.
unsigned int KvRenderContext::Draw(NiCamera* pkCamera)
{
    m_kVisible.RemoveAll();
    if (!pkCamera)
        return 0;
    for (KvCharacterBase* pkModel : m_kRenderList)
        if (NiAVObject* pkObject = pkModel->GetSceneObject())
            m_kCuller.Process(pkCamera, pkObject, &m_kVisible);
    return NiDrawVisibleArray(m_kVisible);
}
