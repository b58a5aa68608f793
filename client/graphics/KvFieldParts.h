#pragma once
// One drawable piece of a zone's scenery: a node of the field model placed in the scene with
// its draw-distance class, day or night window and shadow casting. The node stays in the
// field's graph.

#include "client/graphics/KvCharacterBase.h"

#include <set>
#include <string>
#include <vector>

class KvRenderContext;
class NiAVObject;

NI_DECLARE_HANDLE(KvFieldParts);

class KvFieldParts : public KvCharacterBase
{
    NI_DECLARE_CLASS(KvFieldParts);

public:
    enum : int32_t
    {
        PART_LIGHT = 0x20,
        PART_SHORT = 0x100,
        PART_MIDDLE = 0x200,
        PART_LONG = 0x400,
    };

    explicit KvFieldParts(NiAVObject* pkNode);
    ~KvFieldParts() override;

    void UpdateColor(float fTime) override;
    float GetDrawDistance() const override;
    NiNode* GetRootNode() const override;
    // A part can be a lone shape of the field model, which has no root node to draw.
    NiAVObject* GetSceneObject() const override { return m_pkNode; }
    bool GetWorldBound(NiBoundSphere& kBound) const override;
    void Update(float, NiCamera*, bool) override {}

    NiAVObject* GetNode() const { return m_pkNode; }
    int32_t GetPartFlags() const { return m_iPartFlags; }
    void SetPartFlags(int32_t iFlags) { m_iPartFlags |= iFlags; }
    std::set<std::string>& GetTags() { return m_kTags; }
    std::vector<std::string>& GetAreaTags() { return m_kAreaTags; }
    const std::vector<std::string>& GetAreaTags() const { return m_kAreaTags; }

private:
    int32_t m_iPartFlags;
    std::set<std::string> m_kTags;
    NiAVObject* m_pkNode;
    std::vector<std::string> m_kAreaTags;
};

class KvCharacter;

// Hangs the rider's root node under the mount's "h_e_ride" node and gives the mount draw
// priority 50; false when either model or the node is missing.
bool MountCharacter(KvCharacter* pkRider, KvCharacter* pkMount);
