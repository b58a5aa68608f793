#pragma once
// The base of lights and texture effects: objects placed in the scene whose influence
// reaches the geometry below the nodes they affect. An effect and its affected nodes know
// each other: the node's effect list holds a reference to the effect, the effect keeps a
// plain list of its nodes (a node takes itself out when it goes). Switched-off effects do not
// reach any effect state.

#include "engine/scene/NiAVObject.h"

NI_DECLARE_HANDLE(NiDynamicEffect);

class NiDynamicEffect : public NiAVObject
{
    NI_DECLARE_CLASS(NiDynamicEffect);

public:
    enum EffectType
    {
        AMBIENT_LIGHT = 0,
        DIR_LIGHT = 1,
        POINT_LIGHT = 2,
        SPOT_LIGHT = 3,
        TEXTURE_EFFECT = 4
    };

    NiDynamicEffect();
    ~NiDynamicEffect() override;

    virtual EffectType GetEffectType() const = 0;

    bool GetSwitch() const { return m_ucOn != 0; }
    void SetSwitch(bool bOn) { m_ucOn = bOn ? 1 : 0; }

    const NiList<NiNode*>& GetAffectedNodeList() const { return m_kAffectedNodeList; }
    bool IsAffectedNode(const NiNode* pkNode) const;
    // Links both sides; true when the node is affected afterwards (also when it already
    // was), false for null or when no storage can be had.
    bool AttachAffectedNode(NiNode* pkNode);
    // Unlinks both sides; false when the node was not affected.
    bool DetachAffectedNode(NiNode* pkNode);
    void DetachAllAffectedNodes();

    void LoadBinary(NiObjectStream& kStream) override;
    void ResolveLinks(NiObjectStream& kStream) override;
    bool RegisterForSave(NiObjectStream& kStream) override;
    void SaveBinary(NiObjectStream& kStream) override;
    // The base, the switch and the number of affected nodes.
    bool IsEqual(const NiObject* pkOther) const override;
    void AppendFieldStrings(NiStringArray& kStrings) const override;
    // The copy affects the copies of the affected nodes, or the nodes themselves where they
    // were not copied.
    void FixupCopy(NiCopyContext& kContext) override;

    void CopyMembers(NiDynamicEffect* pkDest, NiCopyContext& kContext);

protected:
    friend class NiNode;

    uint8_t m_ucOn;
    NiList<NiNode*> m_kAffectedNodeList;
};
