/*
 * Keeps the membership lists of one area and answers whether a point lies over its footprint.
 * Models and areas point at each other, so Clear has to undo both sides, and the destructor relies
 * on it. Models and portals are listed but not owned.
 */
#include "client/graphics/KvFieldArea.h"

#include "client/graphics/KvCharacterBase.h"
#include "engine/collision/NiPickQuery.h"
#include "engine/collision/NiRayPick.h"
#include "engine/scene/NiTriBasedGeom.h"

#include <algorithm>

KvFieldArea::KvFieldArea(const char* pcName) : m_kName(pcName ? pcName : "")
{
}

KvFieldArea::~KvFieldArea()
{
    Clear();
}

bool KvFieldArea::AddModel(KvCharacterBase* pkModel)
{
    // The set's insert reports whether the model was new, so null and a repeated model both give
    // false.
    return pkModel && m_kModels.insert(pkModel).second;
}

bool KvFieldArea::RemoveModel(KvCharacterBase* pkModel)
{
    return m_kModels.erase(pkModel) != 0;
}

bool KvFieldArea::AddPortal(KvFieldPortal* pkPortal)
{
    if (!pkPortal || std::find(m_kPortals.begin(), m_kPortals.end(), pkPortal) != m_kPortals.end())
        return false;
    m_kPortals.push_back(pkPortal);
    return true;
}

void KvFieldArea::Clear()
{
    m_kName.clear();
    m_pkAreaNode = nullptr;
    std::set<KvCharacterBase*> kModels;
    // The set is swapped out before the loop, because RemoveArea may call back into RemoveModel;
    // that then works on the empty member instead of the set being walked.
    kModels.swap(m_kModels);
    for (KvCharacterBase* pkModel : kModels)
        pkModel->RemoveArea(this);
    m_kPortals.clear();
}

bool KvFieldArea::ContainsPoint(const NiPoint3& kPoint) const
{
    if (!m_pkAreaNode)
        return false;
    // The ray starts high above and ignores the point's own z, so a point below the footprint
    // counts as inside too.
    const NiPoint3 kStart(kPoint.x, kPoint.y, 100000.0f);
    const NiPoint3 kDown(0.0f, 0.0f, -1.0f);
    // A footprint geometry is tested without a query (the camera's area is found twice a frame).
    if (NiTriBasedGeom* pkGeometry = NiDynamicCast<NiTriBasedGeom>(m_pkAreaNode))
        return NiRayPick::RayHitsGeometry(kStart, kDown, pkGeometry, true);
    NiPickQuery kQuery;
    kQuery.SetRoot(m_pkAreaNode);
    // Any hit settles the question, so the query stops at the first one and sorts nothing.
    kQuery.m_ePickMode = NiPickQuery::PICK_FIRST;
    kQuery.m_eSortMode = NiPickQuery::SORT_NONE;
    return kQuery.Pick(kStart, kDown, false);
}
