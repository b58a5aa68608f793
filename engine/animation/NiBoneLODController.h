#pragma once
// Bone level of detail for a skinned character: for each LOD (0 the finest) the bones that still
// take transform updates and the skin instance each skinned shape uses. Switching the LOD flips
// the bones' selective-update bits, culls every switched shape and uncovers the shapes of the
// new LOD with their reduced skin instances. The controller sits on the character's bone root;
// its own update only acts on the process-wide forced LOD.
//
// Bone set k holds the bones that stay active up to and including LOD k; skin set k the
// (shape, skin instance) pairs drawn at LOD k. Bones and shapes are plain pointers into the
// scene graph that owns them; the pairs hold their skin instances.
//
// BuildFromTags derives the levels at authoring time from string tags on the scene graph:
// "NiBoneLOD#BoneRoot#" on the bone root, "NiBoneLOD#Bone#<n>" on bones and
// "NiBoneLOD#Skin#<a>#<b>#" on skinned shapes (or on a node for the shapes below it).

#include "engine/system/NiArray.h"
#include "engine/system/NiTimeController.h"

#include <cstdint>

class NiAVObject;
class NiNode;
class NiSkinInstance;
class NiTriBasedGeom;

NI_DECLARE_HANDLE(NiBoneLODController);
NI_DECLARE_HANDLE(NiSkinInstance);

class NiBoneLODController : public NiTimeController
{
    NI_DECLARE_CLASS(NiBoneLODController);

public:
    // -1: no forcing (the client never changes it).
    static int ms_iForcedBoneLOD;

    struct SkinPair : public NiMemObject
    {
        NiTriBasedGeom* m_pkShape = nullptr;
        NiSkinInstancePtr m_spSkinInstance;
    };
    class NodeSet : public NiMemObject, public NiArray<NiNode*, uint32_t>
    {
    };
    // Owns its pairs.
    class SkinSet : public NiMemObject, public NiArray<SkinPair*, uint32_t>
    {
    public:
        ~SkinSet();
    };
    typedef NiArray<NiTriBasedGeom*, uint32_t> ShapeArray;
    typedef NiArray<NiSkinInstance*, uint32_t> SkinInstanceArray;

    NiBoneLODController();
    ~NiBoneLODController() override;

    int GetBoneLOD() const { return m_iLOD; }
    unsigned int GetNumberOfBoneLODs() const { return m_uiNumLODs; }

    // False (nothing changed) without LODs, for the LOD in force, or for a value that is
    // neither -1 nor below the LOD count.
    bool ApplyLOD(int iLOD);
    void SetLevel(int iLevel) { ApplyLOD(iLevel); }
    void ClearLevels();
    // Removes every pair of that shape (a set left empty becomes a null slot) and the shape
    // from the skin list.
    void DropSkin(NiTriBasedGeom* pkShape);
    // Empties both arrays, then appends the pairs of all skin sets in LOD order.
    void ListSkinPairs(ShapeArray& kShapes, SkinInstanceArray& kSkinInstances) const;

    // Null past the set count or for a null set.
    const NodeSet* GetBoneSet(unsigned int uiLOD) const { return m_kBoneSets.GetAt(uiLOD); }
    const SkinSet* GetSkinSet(unsigned int uiLOD) const { return m_kSkinSets.GetAt(uiLOD); }
    unsigned int GetBoneSetCount() const { return static_cast<unsigned int>(m_kBoneSets.GetSize()); }
    unsigned int GetSkinSetCount() const { return static_cast<unsigned int>(m_kSkinSets.GetSize()); }
    const ShapeArray& GetSkins() const { return m_kSkins; }

    // Authoring time: one controller on every tagged bone root below the scene root. Errors
    // go to NiMessageBox with the caption "Bone LOD Creation Error" and leave no controller
    // on the failing bone root.
    static bool BuildFromTags(NiNode* pkSceneRoot);

    void Update(float fTime) override;
    bool CheckTargetKind() override;

    NiObject* CreateCopy(NiCopyContext& kContext) override;
    void LoadBinary(NiObjectStream& kStream) override;
    void ResolveLinks(NiObjectStream& kStream) override;
    bool RegisterForSave(NiObjectStream& kStream) override;
    void SaveBinary(NiObjectStream& kStream) override;
    bool IsEqual(const NiObject* pkOther) const override;
    void AppendFieldStrings(NiStringArray& kStrings) const override;
    void FixupCopy(NiCopyContext& kContext) override;
    void AfterLink(NiObjectStream& kStream) override;

    class ShapeMap;
    class NodeLODMap;

private:
    // Fills the levels from the bone tags below the bone root and the shapes' LOD ranges.
    bool BuildLevels(NiNode* pkBoneRoot, const ShapeMap& kShapes);
    // The skin instance of the shape at LOD L: bones below L hand their weights to their
    // nearest active ancestor. Null (after a report) when a bone has none.
    static NiSkinInstancePtr MakeReducedSkin(NiTriBasedGeom* pkShape, int iLOD, const NodeLODMap& kLODs,
                                             const ShapeMap& kShapes);
    bool AddBone(unsigned int uiLOD, NiNode* pkBone);
    bool AddPair(unsigned int uiLOD, NiTriBasedGeom* pkShape, NiSkinInstance* pkSkinInstance);

    int m_iLOD;
    unsigned int m_uiNumLODs;
    NiArray<NodeSet*> m_kBoneSets;
    NiArray<SkinSet*> m_kSkinSets;
    ShapeArray m_kSkins;
};
