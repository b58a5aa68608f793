#include "client/graphics/KvFieldArea.h"

#include "client/graphics/KvCharacterBase.h"
#include "engine/collision/NiPickQuery.h"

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
    kModels.swap(m_kModels);
    for (KvCharacterBase* pkModel : kModels)
        pkModel->RemoveArea(this);
    m_kPortals.clear();
}

bool KvFieldArea::ContainsPoint(const NiPoint3& kPoint) const
{
    if (!m_pkAreaNode)
        return false;
    NiPickQuery kQuery;
    kQuery.SetRoot(m_pkAreaNode);
    kQuery.m_ePickMode = NiPickQuery::PICK_FIRST;
    kQuery.m_eSortMode = NiPickQuery::SORT_NONE;
    return kQuery.Pick(NiPoint3(kPoint.x, kPoint.y, 100000.0f), NiPoint3(0.0f, 0.0f, -1.0f), false);
}
