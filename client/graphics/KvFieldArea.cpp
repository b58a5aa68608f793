#include "client/graphics/KvFieldArea.h"

#include "client/graphics/KvCharacterBase.h"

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

void KvFieldArea::Clear()
{
    m_kName.clear();
    std::set<KvCharacterBase*> kModels;
    kModels.swap(m_kModels);
    for (KvCharacterBase* pkModel : kModels)
        pkModel->RemoveFromCell(this);
}
