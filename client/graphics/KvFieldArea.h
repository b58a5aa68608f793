#pragma once
// One area of a zone (a room, a hall, a street): the models whose bound centre lies in it and
// the portals that lead out of it. Its footprint is a geometry of the field model; a point
// lies in the area when a ray cast straight down onto that geometry meets it.

#include "engine/system/NiBoundSphere.h"
#include "engine/system/NiMemory.h"

#include <set>
#include <string>
#include <vector>

class KvCharacterBase;
class KvFieldPortal;
class NiAVObject;
class NiPoint3;

class KvFieldArea : public NiMemObject
{
public:
    KvFieldArea() = default;
    explicit KvFieldArea(const char* pcName);
    virtual ~KvFieldArea();
    KvFieldArea(const KvFieldArea&) = delete;
    KvFieldArea& operator=(const KvFieldArea&) = delete;

    // The model side is kept in step by KvCharacterBase::AddArea and RemoveArea.
    bool AddModel(KvCharacterBase* pkModel);
    bool RemoveModel(KvCharacterBase* pkModel);
    // False for none or a portal already listed.
    bool AddPortal(KvFieldPortal* pkPortal);
    // Empties the name, forgets the node, removes every model (each one forgets the area) and
    // empties the portal list.
    void Clear();
    // False without an area node; otherwise whether a ray from (x, y, 100000) straight down
    // meets the area node.
    bool ContainsPoint(const NiPoint3& kPoint) const;

    const std::string& GetName() const { return m_kName; }
    void SetName(const char* pcName) { m_kName = pcName ? pcName : ""; }
    const NiBoundSphere& GetBound() const { return m_kBound; }
    void SetBound(const NiBoundSphere& kBound) { m_kBound = kBound; }
    NiAVObject* GetAreaNode() const { return m_pkAreaNode; }
    void SetAreaNode(NiAVObject* pkNode) { m_pkAreaNode = pkNode; }
    const std::set<KvCharacterBase*>& GetModels() const { return m_kModels; }
    const std::vector<KvFieldPortal*>& GetPortals() const { return m_kPortals; }

private:
    std::string m_kName;
    NiBoundSphere m_kBound;
    NiAVObject* m_pkAreaNode = nullptr;
    std::set<KvCharacterBase*> m_kModels;
    std::vector<KvFieldPortal*> m_kPortals;
};
