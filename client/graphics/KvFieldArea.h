#pragma once
// One area of a zone: the set of models that lie in it. A scene without a field has one
// area, the root, which holds every model.

#include "engine/system/NiMemory.h"

#include <set>
#include <string>

class KvCharacterBase;

class KvFieldArea : public NiMemObject
{
public:
    KvFieldArea() = default;
    virtual ~KvFieldArea();
    KvFieldArea(const KvFieldArea&) = delete;
    KvFieldArea& operator=(const KvFieldArea&) = delete;

    bool AddModel(KvCharacterBase* pkModel);
    bool RemoveModel(KvCharacterBase* pkModel);
    // Removes every model; each one forgets the area.
    void Clear();
    const std::set<KvCharacterBase*>& GetModels() const { return m_kModels; }

private:
    std::string m_kName;
    std::set<KvCharacterBase*> m_kModels;
};
