#pragma once
// A zone's scenery: one NIF model loaded as one cached resource. Attached to a scene, its graph
// is walked once and turned into field parts, collision triangles, effect helpers, gimmick
// models, areas, portals, lights and cameras, as the first characters of each node's name and
// the words of its "UserPropBuffer" text say.

#include "client/graphics/KvCharacterBase.h"
#include "client/graphics/KvEffectList.h"
#include "client/graphics/KvExpandEffect.h"
#include "client/graphics/KvFieldParts.h"
#include "client/graphics/KvNPC.h"
#include "engine/scene/NiCamera.h"
#include "engine/scene/NiNode.h"
#include "engine/system/NiMatrix3.h"

#include <map>
#include <set>
#include <string>
#include <vector>

class KvRenderContext;
class NiAVObject;
class NiLight;

NI_DECLARE_HANDLE(KvFieldData);

// The zone's objects that the server addresses by number: the gimmick objects of the field
// model, numbered from 1 in the order the model holds them, each with the state byte the
// server last set (0 until then). Only the default group exists.
class KvZoneObjectTable
{
public:
    struct Entry
    {
        int32_t m_iId;
        std::string m_kName;
        uint8_t m_ucState;
    };

    void Clear() { m_kEntries.clear(); }
    void Add(const char* pcName);
    const Entry* Find(int32_t iId) const;
    Entry* Find(int32_t iId);
    const std::vector<Entry>& GetEntries() const { return m_kEntries; }

private:
    std::vector<Entry> m_kEntries;
};

// Stores the state byte of the object with that id; group -1 (or 0) is the default group.
// False when the table, the object or the group is missing.
bool SetZoneObjectState(KvZoneObjectTable* pkTable, int32_t iObjectId, uint8_t ucState, int32_t iGroup = -1);
// The id of the entry with that name, 0 when none.
int32_t FindZoneObjectId(const KvZoneObjectTable* pkTable, const char* pcName);

class KvFieldData : public KvCharacterBase
{
    NI_DECLARE_CLASS(KvFieldData);

public:
    typedef std::set<std::string> WordSet;

    // Name-prefix flags.
    enum : uint32_t
    {
        PREFIX_GROUND = 0x01,
        PREFIX_CAMERA = 0x02,
        PREFIX_OCCLUDER = 0x04,
        PREFIX_EFFECT = 0x08,
        PREFIX_GIMMICK = 0x10,
        PREFIX_AREA = 0x40,
        PREFIX_PORTAL = 0x80,
    };
    // Base flags a part takes.
    enum : uint32_t
    {
        FLAG_GROUND_PART = 0x2,
        FLAG_GIMMICK_PART = 0x4,
        FLAG_CAMERA_PART = 0x8,
        FLAG_DISTANCE_CLASS = 0x500,
        FLAG_SHADOW_CASTER = 0x1000000,
    };
    // Collision masks of the field triangles.
    enum : uint32_t
    {
        MASK_GROUND = 2,
        MASK_CAMERA = 8,
    };

    KvFieldData();
    ~KvFieldData() override;

    bool IsLoaded() const override;
    NiNode* GetRootNode() const override { return m_spRoot; }
    void Update(float fTime, NiCamera*, bool) override { Update(fTime); }

    bool AttachToScene(KvRenderContext* pkContext, bool bOption);
    void Update(float fTime);
    NiAVObject* FindNode(const char* pcName) const;
    KvNPC* FindGimmick(const char* pcName) const;
    KvNPC* FindGimmickModel(const char* pcName) const { return FindGimmick(pcName); }
    NiAVObject* FindEffectNode(const char* pcName) const;
    NiCamera* FindCamera(const char* pcName) const;

    // The name-prefix flags of a node name.
    static uint32_t ParsePrefix(const char* pcName);
    // Adds the words of the node's "UserPropBuffer" string extra data, split at blanks, tabs,
    // line ends and commas, and for an object that is not a node its parent's as well.
    static void ReadUserPropWords(NiAVObject* pkObject, WordSet& kWords);
    // Removes the word; whether it was there.
    static bool TakeWord(WordSet& kWords, const char* pcWord);
    // Removes and returns the smallest word; false when none is left.
    static bool TakeFirstWord(WordSet& kWords, std::string& kWord);

    const std::vector<KvFieldPartsPtr>& GetParts() const { return m_kParts; }
    KvEffectList& GetEffectHolder() { return m_kEffectHolder; }
    const std::vector<KvExpandEffectPtr>& GetFieldEffects() const { return m_kFieldEffects; }
    const std::vector<KvNPCPtr>& GetGimmicks() const { return m_kGimmicks; }
    KvZoneObjectTable* GetZoneObjectTable() { return &m_kZoneObjects; }
    NiLight* GetDirectionalLight() const { return m_pkDirectionalLight; }
    NiLight* GetAmbientLight() const { return m_pkAmbientLight; }
    const std::vector<NiLight*>& GetPointLights() const { return m_kPointLights; }
    const std::vector<NiAVObject*>& GetEffectNodes() const { return m_kEffectNodes; }
    const std::vector<NiCamera*>& GetCameras() const { return m_kCameras; }
    bool GetFieldPartsOption() const { return m_bOption; }

private:
    void Scan(NiAVObject* pkObject);
    void MakePart(NiAVObject* pkObject, uint32_t uiPrefix);
    void MakeGimmick(NiAVObject* pkObject);
    void MakePortal(NiAVObject* pkObject);
    void MakeEffect(NiAVObject* pkObject);

    NiNodePtr m_spRoot;
    std::vector<KvFieldPartsPtr> m_kParts;
    KvEffectList m_kEffectHolder;
    std::vector<KvExpandEffectPtr> m_kFieldEffects;
    float m_fEffectTime;
    NiMatrix3 m_kEffectRotation;
    bool m_bOption;
    std::vector<KvNPCPtr> m_kGimmicks;
    NiLight* m_pkDirectionalLight;
    NiLight* m_pkAmbientLight;
    std::vector<NiLight*> m_kPointLights;
    std::map<std::string, KvNPC*> m_kGimmicksByName;
    KvZoneObjectTable m_kZoneObjects;
    std::vector<NiAVObject*> m_kEffectNodes;
    std::vector<NiCamera*> m_kCameras;
    KvRenderContext* m_pkContext;
};
