/*
 * Switches a skinned skeleton between bone levels of detail: level 0 uses every tagged bone,
 * higher levels fewer, and -1 none. BuildFromTags reads string tags from the scene; for each bone
 * root BuildLevels sorts the bones into sets by level and has MakeReducedSkin cut a skin instance
 * per shape and level. ApplyLOD does the switching, through update and cull flags and by swapping
 * skin instances. The sets are indexed by level and may have null slots. Copying and loading
 * rebuild them, then reset m_iLOD to -1 so that ApplyLOD does not take the stored level as already
 * applied.
 */
#include "engine/animation/NiBoneLODController.h"

#include "engine/animation/NiAnimationLibrary.h"
#include "engine/scene/NiNode.h"
#include "engine/scene/NiSkinData.h"
#include "engine/scene/NiSkinInstance.h"
#include "engine/scene/NiTriBasedGeom.h"
#include "engine/scene/NiGeometryData.h"
#include "engine/system/NiCopyContext.h"
#include "engine/system/NiDebug.h"
#include "engine/system/NiExtraData.h"
#include "engine/system/NiFieldString.h"
#include "engine/system/NiObjectStream.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

NI_DEFINE_CLASS(NiBoneLODController, NiTimeController)

[[maybe_unused]] static const bool g_bNiBoneLODControllerLibrary = NiAnimationLibraryRegister();

// Shared by all controllers: Update moves each one to this level, while -1 leaves them at their
// own.
int NiBoneLODController::ms_iForcedBoneLOD = -1;

namespace {

constexpr const char* BONE_LOD_CAPTION = "Bone LOD Creation Error";
constexpr const char* BONE_LOD_ROOT_TAG = "NiBoneLOD#BoneRoot#";
// Followed by the highest level at which the bone is still active: "NiBoneLOD#Bone#2" is active at
// levels 0, 1 and 2.
constexpr const char* BONE_LOD_BONE_TAG = "NiBoneLOD#Bone#";
// Followed by the first and last level, both inclusive, at which the shapes under the object are
// shown, as in "NiBoneLOD#Skin#0#2#".
constexpr const char* BONE_LOD_SKIN_TAG = "NiBoneLOD#Skin#";
constexpr float BONE_LOD_MIN_WEIGHT = 1e-7f;
constexpr size_t BONE_LOD_MESSAGE_BYTES = 1024;

// Gives "" for a null object or a null name, so the result can go straight to a %s.
const char* BoneLODName(const NiObjectNET* pkObject)
{
    const char* pcName = pkObject ? pkObject->GetName().c_str() : nullptr;
    return pcName ? pcName : "";
}

void BoneLODReport(const char* pcText)
{
    NiMessageBox(pcText, BONE_LOD_CAPTION);
}

// The index of the object's first string extra data containing the tag, or -1.
int BoneLODFindTag(const NiObjectNET* pkObject, const char* pcTag, const char*& pcValue)
{
    for (unsigned int ui = 0; ui < pkObject->GetExtraDataSize(); ++ui) {
        const NiStringExtraData* pkString = NiDynamicCast<NiStringExtraData>(pkObject->GetExtraDataAt(ui));
        const char* pcText = pkString ? pkString->GetValue() : nullptr;
        // The tag may stand anywhere in the string, with other text around it. pcValue gets the
        // whole string, not the tag's position, and is borrowed from the extra data, so callers
        // finish with it before they remove that entry.
        if (pcText && strstr(pcText, pcTag)) {
            pcValue = pcText;
            return static_cast<int>(ui);
        }
    }
    return -1;
}

// The walk ends at a tagged node, so bone roots never nest: one tagged below another is not
// collected.
void BoneLODCollectRoots(NiAVObject* pkObject, std::vector<NiNode*>& kRoots)
{
    NiNode* pkNode = NiDynamicCast<NiNode>(pkObject);
    if (!pkNode)
        return;
    const char* pcValue = nullptr;
    int iTag = BoneLODFindTag(pkNode, BONE_LOD_ROOT_TAG, pcValue);
    if (iTag >= 0) {
        kRoots.push_back(pkNode);
        // Only a string that is nothing but the tag is removed; one with other text is kept whole.
        if (strcmp(pcValue, BONE_LOD_ROOT_TAG) == 0)
            pkNode->RemoveExtraDataAt(static_cast<unsigned int>(iTag));
        return;
    }
    for (unsigned int ui = 0; ui < pkNode->GetArrayCount(); ++ui)
        BoneLODCollectRoots(pkNode->GetAt(ui), kRoots);
}

void BoneLODCollectShapes(NiAVObject* pkObject, std::vector<NiTriBasedGeom*>& kShapes)
{
    if (NiTriBasedGeom* pkShape = NiDynamicCast<NiTriBasedGeom>(pkObject)) {
        kShapes.push_back(pkShape);
        return;
    }
    NiNode* pkNode = NiDynamicCast<NiNode>(pkObject);
    if (!pkNode)
        return;
    for (unsigned int ui = 0; ui < pkNode->GetArrayCount(); ++ui)
        BoneLODCollectShapes(pkNode->GetAt(ui), kShapes);
}

// The root counts as below itself, and a null object as below nothing.
bool BoneLODIsBelow(const NiAVObject* pkObject, const NiNode* pkRoot)
{
    for (; pkObject; pkObject = pkObject->GetParent()) {
        if (pkObject == pkRoot)
            return true;
    }
    return false;
}

} // namespace

// Shapes with their LOD ranges, in the order they were found.
class NiBoneLODController::ShapeMap
{
public:
    struct Entry
    {
        NiTriBasedGeom* m_pkShape;
        int m_iFirst;
        int m_iLast;
    };

    // A shape set twice keeps its place and takes the later range. BuildFromTags feeds parents
    // before children, so the tag nearest the shape wins: under a node tagged 0 to 2, a shape's
    // own tag 1 to 1 leaves just level 1.
    void Set(NiTriBasedGeom* pkShape, int iFirst, int iLast)
    {
        for (Entry& kEntry : m_kEntries) {
            if (kEntry.m_pkShape == pkShape) {
                kEntry.m_iFirst = iFirst;
                kEntry.m_iLast = iLast;
                return;
            }
        }
        m_kEntries.push_back({pkShape, iFirst, iLast});
    }

    // The bind data that some shape's skin holds for the bone, or null.
    const NiSkinData::BoneData* FindBoneData(const NiAVObject* pkBone) const
    {
        // Lets MakeReducedSkin borrow a bind for a bone the shape itself is not skinned to. The
        // first skin with that bone wins, and the pointer refers into that skin's data.
        for (const Entry& kEntry : m_kEntries) {
            NiSkinInstance* pkSkin = kEntry.m_pkShape->GetSkinInstance();
            NiSkinData* pkData = pkSkin ? pkSkin->GetSkinData() : nullptr;
            if (!pkData)
                continue;
            for (unsigned int ui = 0; ui < pkSkin->GetBoneCount() && ui < pkData->GetBoneCount(); ++ui) {
                if (pkSkin->GetBone(ui) == pkBone)
                    return &pkData->GetBoneData()[ui];
            }
        }
        return nullptr;
    }

    std::vector<Entry> m_kEntries;
};

// The LOD of every node of a bone root's subtree.
class NiBoneLODController::NodeLODMap
{
public:
    // False means that the node is outside the bone root's subtree, which MakeReducedSkin uses as
    // a boundary.
    bool Get(const NiAVObject* pkNode, int& iLOD) const { return m_kLODs.GetAt(const_cast<NiAVObject*>(pkNode), iLOD); }
    NiHashMap<NiAVObject*, int> m_kLODs{257};
};

// A set owns its pairs, so deleting the set is enough to free them.
NiBoneLODController::SkinSet::~SkinSet()
{
    for (size_t st = 0; st < GetSize(); ++st)
        delete GetAt(st);
}

// With no levels, ApplyLOD and Update return at once, so a controller not yet built leaves the
// scene alone.
NiBoneLODController::NiBoneLODController() : m_iLOD(-1), m_uiNumLODs(0)
{
}

NiBoneLODController::~NiBoneLODController()
{
    ClearLevels();
}

bool NiBoneLODController::ApplyLOD(int iLOD)
{
    // A request for the current level is refused too, which is why callers that need the flags set
    // afresh first put m_iLOD to -1. The sign is tested before the cast because -1 as unsigned
    // would fail the range check.
    if (m_uiNumLODs == 0 || iLOD == m_iLOD || iLOD < -1 ||
        (iLOD >= 0 && static_cast<unsigned int>(iLOD) >= m_uiNumLODs))
        return false;
    for (size_t stSet = 0; stSet < m_kBoneSets.GetSize(); ++stSet) {
        const NodeSet* pkSet = m_kBoneSets.GetAt(stSet);
        if (!pkSet)
            continue;
        // A bone in set n is active at levels 0 to n. With sets 0, 1 and 2, level 1 flags sets 1
        // and 2 and clears set 0; level -1 clears them all.
        bool bActive = iLOD >= 0 && stSet >= static_cast<size_t>(iLOD);
        for (size_t st = 0; st < pkSet->GetSize(); ++st) {
            NiNode* pkBone = pkSet->GetAt(st);
            if (!pkBone)
                continue;
            uint16_t usFlags = pkBone->GetFlags();
            pkBone->SetFlags(static_cast<uint16_t>(bActive ? usFlags | NiAVObject::SELECTIVE_UPDATE_MASK
                                                           : usFlags & ~NiAVObject::SELECTIVE_UPDATE_MASK));
        }
    }
    // All listed shapes are hidden before those of the new level are shown, so a shape with no
    // pair at this level stays hidden.
    for (size_t st = 0; st < m_kSkins.GetSize(); ++st) {
        NiTriBasedGeom* pkShape = m_kSkins.GetAt(st);
        if (pkShape)
            pkShape->SetFlags(static_cast<uint16_t>((pkShape->GetFlags() | NiAVObject::APP_CULLED_MASK) &
                                                    ~NiAVObject::SELECTIVE_UPDATE_MASK));
    }
    if (iLOD >= 0) {
        if (const SkinSet* pkSet = m_kSkinSets.GetAt(static_cast<size_t>(iLOD))) {
            for (size_t st = 0; st < pkSet->GetSize(); ++st) {
                const SkinPair* pkPair = pkSet->GetAt(st);
                if (!pkPair || !pkPair->m_pkShape)
                    continue;
                NiTriBasedGeom* pkShape = pkPair->m_pkShape;
                pkShape->SetFlags(static_cast<uint16_t>((pkShape->GetFlags() & ~NiAVObject::APP_CULLED_MASK) |
                                                        NiAVObject::SELECTIVE_UPDATE_MASK));
                // MakeReducedSkin cut this instance for the level, so the shape no longer depends
                // on bones whose update flag was just cleared.
                pkShape->SetSkinInstance(pkPair->m_spSkinInstance);
            }
        }
    }
    m_iLOD = iLOD;
    return true;
}

// Leaves m_iLOD and m_uiNumLODs as they are, for the caller to settle.
void NiBoneLODController::ClearLevels()
{
    for (size_t st = 0; st < m_kBoneSets.GetSize(); ++st)
        delete m_kBoneSets.GetAt(st);
    m_kBoneSets.RemoveAll();
    for (size_t st = 0; st < m_kSkinSets.GetSize(); ++st)
        delete m_kSkinSets.GetAt(st);
    m_kSkinSets.RemoveAll();
    m_kSkins.RemoveAll();
}

void NiBoneLODController::DropSkin(NiTriBasedGeom* pkShape)
{
    for (size_t stSet = 0; stSet < m_kSkinSets.GetSize(); ++stSet) {
        SkinSet* pkSet = m_kSkinSets.GetAt(stSet);
        if (!pkSet)
            continue;
        // The pairs to keep are set aside and added back, so the set has no holes afterwards.
        std::vector<SkinPair*> kKept;
        for (size_t st = 0; st < pkSet->GetSize(); ++st) {
            SkinPair* pkPair = pkSet->GetAt(st);
            if (pkPair && pkPair->m_pkShape == pkShape)
                delete pkPair;
            else if (pkPair)
                kKept.push_back(pkPair);
        }
        pkSet->RemoveAll();
        for (SkinPair* pkPair : kKept)
            pkSet->Add(pkPair);
        if (kKept.empty())
            delete m_kSkinSets.RemoveAt(stSet);
    }
    size_t stSkins = m_kSkins.GetSize();
    for (size_t st = 0; st < stSkins; ++st) {
        if (m_kSkins.GetAt(st) != pkShape)
            continue;
        // The last shape moves into the freed place, so order is not kept. With four shapes and
        // index 1 dropped, the shape at 3 goes to 1; if the last one is itself dropped, nothing
        // has to move.
        NiTriBasedGeom* pkLast = m_kSkins.RemoveAt(stSkins - 1);
        if (st + 1 < stSkins)
            m_kSkins.SetAt(st, pkLast);
        break;
    }
}

// The two arrays run in step: the same index in both is one pair. A shape is listed once for each
// pair it has, so it can appear for several levels.
void NiBoneLODController::ListSkinPairs(ShapeArray& kShapes, SkinInstanceArray& kSkinInstances) const
{
    kShapes.RemoveAll();
    kSkinInstances.RemoveAll();
    for (size_t stSet = 0; stSet < m_kSkinSets.GetSize(); ++stSet) {
        const SkinSet* pkSet = m_kSkinSets.GetAt(stSet);
        for (size_t st = 0; pkSet && st < pkSet->GetSize(); ++st) {
            const SkinPair* pkPair = pkSet->GetAt(st);
            if (!pkPair)
                continue;
            kShapes.Add(pkPair->m_pkShape);
            kSkinInstances.Add(pkPair->m_spSkinInstance);
        }
    }
}

// Makes the level's set on first use, so a level without bones has none, and the loops over levels
// test for null.
bool NiBoneLODController::AddBone(unsigned int uiLOD, NiNode* pkBone)
{
    NodeSet* pkSet = m_kBoneSets.GetAt(uiLOD);
    if (!pkSet) {
        pkSet = new NodeSet;
        if (!m_kBoneSets.SetAt(uiLOD, pkSet)) {
            delete pkSet;
            return false;
        }
    }
    return pkSet->Add(pkBone) >= 0;
}

bool NiBoneLODController::AddPair(unsigned int uiLOD, NiTriBasedGeom* pkShape, NiSkinInstance* pkSkinInstance)
{
    SkinSet* pkSet = m_kSkinSets.GetAt(uiLOD);
    if (!pkSet) {
        pkSet = new SkinSet;
        if (!m_kSkinSets.SetAt(uiLOD, pkSet)) {
            delete pkSet;
            return false;
        }
    }
    // The pair belongs to the set only once Add has succeeded. Its smart pointer keeps the skin
    // instance alive while the level is not shown and the shape uses another.
    SkinPair* pkPair = new SkinPair;
    pkPair->m_pkShape = pkShape;
    pkPair->m_spSkinInstance = pkSkinInstance;
    if (pkSet->Add(pkPair) < 0) {
        delete pkPair;
        return false;
    }
    return true;
}

void NiBoneLODController::Update(float)
{
    if (ms_iForcedBoneLOD == -1 || ms_iForcedBoneLOD == m_iLOD || m_uiNumLODs == 0)
        return;
    int iLOD = ms_iForcedBoneLOD;
    // A forced level past the end becomes the last one: with three levels, 7 becomes 2. After that
    // it can equal m_iLOD, hence the second comparison.
    if (iLOD >= 0 && static_cast<unsigned int>(iLOD) >= m_uiNumLODs)
        iLOD = static_cast<int>(m_uiNumLODs - 1);
    if (iLOD != m_iLOD)
        ApplyLOD(iLOD);
}

bool NiBoneLODController::CheckTargetKind()
{
    return NiDynamicCast<NiNode>(m_pkTarget) != nullptr;
}

NiObject* NiBoneLODController::CreateCopy(NiCopyContext& kContext)
{
    // Only plain values are copied here. The sets point to scene objects whose copies may not
    // exist yet, so FixupCopy fills them in and then applies the level stored here.
    NiBoneLODController* pkCopy = new NiBoneLODController;
    NiTimeController::CopyMembers(pkCopy, kContext);
    pkCopy->m_iLOD = m_iLOD;
    pkCopy->m_uiNumLODs = m_uiNumLODs;
    return pkCopy;
}

void NiBoneLODController::FixupCopy(NiCopyContext& kContext)
{
    NiTimeController::FixupCopy(kContext);
    NiObject* pkCopyObject = nullptr;
    if (!kContext.GetCopy(this, pkCopyObject) || !pkCopyObject)
        return;
    NiBoneLODController* pkCopy = static_cast<NiBoneLODController*>(pkCopyObject);
    auto kCopyOf = [&kContext](NiObject* pkSource) {
        // An object that was not copied along is shared: the lambda falls back to the source, so
        // the new controller can refer to bones outside the copied part. Null stays null.
        NiObject* pkCopied = pkSource;
        if (pkSource && (!kContext.GetCopy(pkSource, pkCopied) || !pkCopied))
            pkCopied = pkSource;
        return pkCopied;
    };
    pkCopy->ClearLevels();
    for (size_t stSet = 0; stSet < m_kBoneSets.GetSize(); ++stSet) {
        const NodeSet* pkSet = m_kBoneSets.GetAt(stSet);
        for (size_t st = 0; pkSet && st < pkSet->GetSize(); ++st)
            pkCopy->AddBone(static_cast<unsigned int>(stSet), static_cast<NiNode*>(kCopyOf(pkSet->GetAt(st))));
    }
    for (size_t stSet = 0; stSet < m_kSkinSets.GetSize(); ++stSet) {
        const SkinSet* pkSet = m_kSkinSets.GetAt(stSet);
        for (size_t st = 0; pkSet && st < pkSet->GetSize(); ++st) {
            const SkinPair* pkPair = pkSet->GetAt(st);
            if (!pkPair)
                continue;
            NiSkinInstance* pkSkin = nullptr;
            if (pkPair->m_spSkinInstance) {
                // The skin of a level not being shown is not the one its shape holds, so copying
                // the shape need not reach it; it is copied here on demand. MarkFixedUp decides
                // whether its fixup still has to run.
                pkSkin = static_cast<NiSkinInstance*>(pkPair->m_spSkinInstance->GetOrCreateCopy(kContext));
                if (kContext.MarkFixedUp(pkPair->m_spSkinInstance))
                    pkPair->m_spSkinInstance->FixupCopy(kContext);
            }
            pkCopy->AddPair(static_cast<unsigned int>(stSet), static_cast<NiTriBasedGeom*>(kCopyOf(pkPair->m_pkShape)),
                            pkSkin);
        }
    }
    for (size_t st = 0; st < m_kSkins.GetSize(); ++st)
        pkCopy->m_kSkins.Add(static_cast<NiTriBasedGeom*>(kCopyOf(m_kSkins.GetAt(st))));
    // The copied m_iLOD names a level that was never applied to the copied objects, and ApplyLOD
    // ignores the level it already has; -1 makes it do the work.
    int iLOD = pkCopy->m_iLOD;
    pkCopy->m_iLOD = -1;
    pkCopy->ApplyLOD(iLOD);
}

void NiBoneLODController::LoadBinary(NiObjectStream& kStream)
{
    NiTimeController::LoadBinary(kStream);
    int32_t iLOD = -1;
    uint32_t uiNumLODs = 0;
    kStream.Read(iLOD);
    kStream.Read(uiNumLODs);
    m_iLOD = iLOD;
    m_uiNumLODs = uiNumLODs;
    // Counts go to the link-count queue: the set count, then each set's count.
    unsigned int uiSets = 0;
    if (!kStream.ReadCount(uiSets, 4))
        return;
    // ResolveLinks takes the counts back in this same order, so each push here must match a
    // ReadLinkCount there.
    kStream.PushLinkCount(uiSets);
    for (unsigned int ui = 0; ui < uiSets; ++ui) {
        if (!kStream.ReadLinkIdList())
            return;
    }
    if (!kStream.ReadCount(uiSets, 4))
        return;
    kStream.PushLinkCount(uiSets);
    for (unsigned int ui = 0; ui < uiSets; ++ui) {
        unsigned int uiPairs = 0;
        if (!kStream.ReadCount(uiPairs, 8))
            return;
        kStream.PushLinkCount(uiPairs);
        for (unsigned int uk = 0; uk < 2 * uiPairs; ++uk)
            kStream.ReadLinkId();
    }
    kStream.ReadLinkIdList();
}

void NiBoneLODController::ResolveLinks(NiObjectStream& kStream)
{
    NiTimeController::ResolveLinks(kStream);
    ClearLevels();
    unsigned int uiSets = kStream.ReadLinkCount();
    // The position in the file is the level, so an empty set still uses up its index. The failure
    // test in the loop heads ends the work at the first error, whatever the count says.
    for (unsigned int ui = 0; ui < uiSets && !kStream.HasFailed(); ++ui) {
        unsigned int uiBones = kStream.ReadLinkCount();
        for (unsigned int uk = 0; uk < uiBones && !kStream.HasFailed(); ++uk) {
            NiNode* pkBone = kStream.ReadObjectLinkAs<NiNode>();
            if (pkBone && !AddBone(ui, pkBone))
                kStream.SetFailed();
        }
    }
    uiSets = kStream.ReadLinkCount();
    for (unsigned int ui = 0; ui < uiSets && !kStream.HasFailed(); ++ui) {
        unsigned int uiPairs = kStream.ReadLinkCount();
        for (unsigned int uk = 0; uk < uiPairs && !kStream.HasFailed(); ++uk) {
            NiTriBasedGeom* pkShape = kStream.ReadObjectLinkAs<NiTriBasedGeom>();
            // Both links are taken before the shape is tested, to keep the link queue in step when
            // one is null.
            NiSkinInstance* pkSkin = kStream.ReadObjectLinkAs<NiSkinInstance>();
            // A pair without a shape has nothing to switch.
            if (pkShape && !AddPair(ui, pkShape, pkSkin))
                kStream.SetFailed();
        }
    }
    unsigned int uiSkins = kStream.ReadLinkCount();
    for (unsigned int ui = 0; ui < uiSkins && !kStream.HasFailed(); ++ui) {
        NiTriBasedGeom* pkShape = kStream.ReadObjectLinkAs<NiTriBasedGeom>();
        if (pkShape && m_kSkins.Add(pkShape) < 0)
            kStream.SetFailed();
    }
}

void NiBoneLODController::AfterLink(NiObjectStream& kStream)
{
    NiTimeController::AfterLink(kStream);
    // Flags and skin instances can be set only now that the links are resolved. The level read
    // from the file has not been applied yet, so m_iLOD goes back to -1 first.
    int iLOD = m_iLOD;
    m_iLOD = -1;
    ApplyLOD(iLOD);
}

bool NiBoneLODController::RegisterForSave(NiObjectStream& kStream)
{
    if (!NiTimeController::RegisterForSave(kStream))
        return false;
    // A shape holds one skin instance at a time; those of the other levels are held by the pairs,
    // so they are registered from here.
    for (size_t stSet = 0; stSet < m_kSkinSets.GetSize(); ++stSet) {
        const SkinSet* pkSet = m_kSkinSets.GetAt(stSet);
        for (size_t st = 0; pkSet && st < pkSet->GetSize(); ++st) {
            const SkinPair* pkPair = pkSet->GetAt(st);
            if (pkPair && pkPair->m_spSkinInstance)
                pkPair->m_spSkinInstance->RegisterForSave(kStream);
        }
    }
    return true;
}

void NiBoneLODController::SaveBinary(NiObjectStream& kStream)
{
    NiTimeController::SaveBinary(kStream);
    kStream.Write(static_cast<int32_t>(m_iLOD));
    kStream.Write(static_cast<uint32_t>(m_uiNumLODs));
    kStream.Write(static_cast<uint32_t>(m_kBoneSets.GetSize()));
    for (size_t stSet = 0; stSet < m_kBoneSets.GetSize(); ++stSet) {
        const NodeSet* pkSet = m_kBoneSets.GetAt(stSet);
        // A missing set is written as a count of 0, so later sets keep their level. Sets of two
        // bones, none and one bone go out as 3, 2, two ids, 0, 1, one id.
        kStream.Write(static_cast<uint32_t>(pkSet ? pkSet->GetSize() : 0));
        for (size_t st = 0; pkSet && st < pkSet->GetSize(); ++st)
            kStream.WriteLinkId(pkSet->GetAt(st));
    }
    kStream.Write(static_cast<uint32_t>(m_kSkinSets.GetSize()));
    for (size_t stSet = 0; stSet < m_kSkinSets.GetSize(); ++stSet) {
        const SkinSet* pkSet = m_kSkinSets.GetAt(stSet);
        kStream.Write(static_cast<uint32_t>(pkSet ? pkSet->GetSize() : 0));
        for (size_t st = 0; pkSet && st < pkSet->GetSize(); ++st) {
            const SkinPair* pkPair = pkSet->GetAt(st);
            // A null pair still writes two ids, because its slot is included in the count.
            kStream.WriteLinkId(pkPair ? pkPair->m_pkShape : nullptr);
            kStream.WriteLinkId(pkPair ? pkPair->m_spSkinInstance.Get() : nullptr);
        }
    }
    kStream.Write(static_cast<uint32_t>(m_kSkins.GetSize()));
    for (size_t st = 0; st < m_kSkins.GetSize(); ++st)
        kStream.WriteLinkId(m_kSkins.GetAt(st));
}

namespace {

template <class T> bool BoneLODSameObject(const T* pkA, const T* pkB)
{
    // Two nulls are alike and one null is not; otherwise IsEqual decides, so distinct objects can
    // match.
    return pkA ? pkB && pkA->IsEqual(pkB) : !pkB;
}

// Sets of equal sizes, null in the same places, their items alike by kSame.
template <class TSet, class TSame> bool BoneLODSameSets(const NiArray<TSet*>& kA, const NiArray<TSet*>& kB, TSame kSame)
{
    // Only kA bounds the loop: IsEqual has already compared the sizes of the two arrays.
    for (size_t stSet = 0; stSet < kA.GetSize(); ++stSet) {
        const TSet* pkA = kA.GetAt(stSet);
        const TSet* pkB = kB.GetAt(stSet);
        if (!pkA || !pkB) {
            if (pkA != pkB)
                return false;
            continue;
        }
        if (pkA->GetSize() != pkB->GetSize())
            return false;
        for (size_t st = 0; st < pkA->GetSize(); ++st) {
            if (!kSame(pkA->GetAt(st), pkB->GetAt(st)))
                return false;
        }
    }
    return true;
}

} // namespace

bool NiBoneLODController::IsEqual(const NiObject* pkOther) const
{
    if (!NiTimeController::IsEqual(pkOther))
        return false;
    const NiBoneLODController* pkLOD = static_cast<const NiBoneLODController*>(pkOther);
    if (pkLOD->m_iLOD != m_iLOD || pkLOD->m_uiNumLODs != m_uiNumLODs ||
        pkLOD->m_kBoneSets.GetSize() != m_kBoneSets.GetSize() ||
        pkLOD->m_kSkinSets.GetSize() != m_kSkinSets.GetSize() || pkLOD->m_kSkins.GetSize() != m_kSkins.GetSize())
        return false;
    auto kSamePair = [](const SkinPair* pkA, const SkinPair* pkB) {
        if (!pkA || !pkB)
            return pkA == pkB;
        return BoneLODSameObject<NiObject>(pkA->m_pkShape, pkB->m_pkShape) &&
               BoneLODSameObject<NiObject>(pkA->m_spSkinInstance, pkB->m_spSkinInstance);
    };
    if (!BoneLODSameSets(m_kBoneSets, pkLOD->m_kBoneSets, BoneLODSameObject<NiObject>) ||
        !BoneLODSameSets(m_kSkinSets, pkLOD->m_kSkinSets, kSamePair))
        return false;
    // Shapes are matched by position, so the same shapes in another order are unequal.
    for (size_t st = 0; st < m_kSkins.GetSize(); ++st) {
        if (!BoneLODSameObject<NiObject>(m_kSkins.GetAt(st), pkLOD->m_kSkins.GetAt(st)))
            return false;
    }
    return true;
}

void NiBoneLODController::AppendFieldStrings(NiStringArray& kStrings) const
{
    kStrings.Append(NiMakeClassHeaderString("NiBoneLODController"));
    kStrings.Append(NiMakeFieldStringInt("m_iLOD", m_iLOD));
    kStrings.Append(NiMakeFieldStringUInt("m_uiNumLODs", m_uiNumLODs));
}

// Builder.

bool NiBoneLODController::BuildFromTags(NiNode* pkSceneRoot)
{
    if (!pkSceneRoot)
        return false;
    std::vector<NiNode*> kRoots;
    BoneLODCollectRoots(pkSceneRoot, kRoots);
    if (kRoots.empty())
        return false;

    // One walk for every bone root: a tag removed after use must still count for the shapes of
    // the later bone roots.
    struct Tagged
    {
        NiTriBasedGeom* m_pkShape;
        int m_iFirst;
        int m_iLast;
    };
    std::vector<Tagged> kTagged;
    std::vector<NiAVObject*> kWalk{pkSceneRoot};
    while (!kWalk.empty()) {
        NiAVObject* pkObject = kWalk.back();
        kWalk.pop_back();
        if (!pkObject)
            continue;
        if (NiNode* pkNode = NiDynamicCast<NiNode>(pkObject)) {
            // Children are pushed last to first, so they are popped first to last, and a parent is
            // handled before its children. ShapeMap::Set depends on that order when tags overlap.
            for (unsigned int ui = pkNode->GetArrayCount(); ui > 0; --ui)
                kWalk.push_back(pkNode->GetAt(ui - 1));
        }
        const char* pcValue = nullptr;
        int iTag = BoneLODFindTag(pkObject, BONE_LOD_SKIN_TAG, pcValue);
        if (iTag < 0)
            continue;
        const char* pcFields = strstr(pcValue, BONE_LOD_SKIN_TAG) + strlen(BONE_LOD_SKIN_TAG);
        char* pcEnd = nullptr;
        long lFirst = strtol(pcFields, &pcEnd, 10);
        // Both numbers need digits, with a '#' between them; otherwise the tag is ignored and left
        // in place.
        if (pcEnd == pcFields || *pcEnd != '#')
            continue;
        const char* pcSecond = pcEnd + 1;
        long lLast = strtol(pcSecond, &pcEnd, 10);
        if (pcEnd == pcSecond)
            continue;
        // "NiBoneLOD", "Skin", a and b with their four '#': nothing else in the tag.
        size_t stFields = strlen("NiBoneLOD") + strlen("Skin") + static_cast<size_t>(pcSecond - 1 - pcFields) +
                          static_cast<size_t>(pcEnd - pcSecond) + 4;
        std::vector<NiTriBasedGeom*> kShapes;
        BoneLODCollectShapes(pkObject, kShapes);
        for (NiTriBasedGeom* pkShape : kShapes)
            kTagged.push_back({pkShape, static_cast<int>(lFirst), static_cast<int>(lLast)});
        // For "NiBoneLOD#Skin#0#2#" the fields come to 9 + 4 + 1 + 1 + 4 = 19, its full length, so
        // it is removed. One that ends without the closing '#' is shorter and stays, though its
        // range is still used.
        if (strlen(pcValue) == stFields)
            pkObject->RemoveExtraDataAt(static_cast<unsigned int>(iTag));
    }

    char acMessage[BONE_LOD_MESSAGE_BYTES];
    for (NiNode* pkRoot : kRoots) {
        ShapeMap kShapes;
        for (const Tagged& kTag : kTagged) {
            NiSkinInstance* pkSkin = kTag.m_pkShape->GetSkinInstance();
            // The skin's first bone decides which bone root a shape belongs to; shapes without a
            // skin or bones are passed over.
            if (pkSkin && pkSkin->GetBoneCount() > 0 && BoneLODIsBelow(pkSkin->GetBone(0), pkRoot))
                kShapes.Set(kTag.m_pkShape, kTag.m_iFirst, kTag.m_iLast);
        }
        if (kShapes.m_kEntries.empty()) {
            BoneLODReport("No skin geometry has been defined for use with Bone LOD.\n\nFix this problem in the art "
                          "package and export again. No Bone\nLODs will be created at this time.");
            return false;
        }
        for (const ShapeMap::Entry& kEntry : kShapes.m_kEntries) {
            NiSkinInstance* pkSkin = kEntry.m_pkShape->GetSkinInstance();
            NiSkinData* pkData = pkSkin->GetSkinData();
            for (unsigned int ui = 0; ui < pkSkin->GetBoneCount(); ++ui) {
                NiAVObject* pkBone = pkSkin->GetBone(ui);
                if (BoneLODIsBelow(pkBone, pkRoot))
                    continue;
                const NiSkinData::BoneData* pkBoneData =
                    pkData && ui < pkData->GetBoneCount() ? &pkData->GetBoneData()[ui] : nullptr;
                // A bone outside the root gets no level, and MakeReducedSkin leaves it out. That
                // is tolerated only if none of its weights exceeds the minimum, for otherwise
                // vertices would lose part of their weight.
                bool bWeights = false;
                for (unsigned int uk = 0; pkBoneData && uk < pkBoneData->m_usVerts && !bWeights; ++uk)
                    bWeights = pkBoneData->m_pkBoneVertData[uk].m_fWeight > BONE_LOD_MIN_WEIGHT;
                if (!bWeights)
                    continue;
                snprintf(acMessage, sizeof(acMessage),
                         "Bone \"%s\" affecting skin \"%s\" is outside of the root bone hierarchy.\n\nFix this "
                         "problem in the art package and export again. No Bone LODs will be \ncreated at this time.",
                         BoneLODName(pkBone), BoneLODName(kEntry.m_pkShape));
                BoneLODReport(acMessage);
                return false;
            }
        }
        NiBoneLODControllerPtr spController = new NiBoneLODController;
        spController->SetTarget(pkRoot);
        if (!spController->BuildLevels(pkRoot, kShapes)) {
            // A controller whose build failed is half filled, so it is detached from the bone root
            // again.
            spController->SetTarget(nullptr);
            return false;
        }
        // Starts at the fullest level. Does nothing if no bone had a usable tag, as there are then
        // no levels.
        spController->ApplyLOD(0);
    }
    return true;
}

namespace {

// Assigns the subtree's LODs: a tagged node its tag, an untagged one the largest LOD below it
// (0 when none). Answers the largest LOD in the subtree, or -1 without nodes.
int BoneLODAssign(NiAVObject* pkObject, NiHashMap<NiAVObject*, int>& kLODs,
                  std::vector<std::pair<NiNode*, int>>& kTagged, bool& bStored)
{
    NiNode* pkNode = NiDynamicCast<NiNode>(pkObject);
    if (!pkNode)
        return -1;
    const char* pcValue = nullptr;
    int iLOD = -1;
    if (BoneLODFindTag(pkNode, BONE_LOD_BONE_TAG, pcValue) >= 0) {
        const char* pcNumber = strstr(pcValue, BONE_LOD_BONE_TAG) + strlen(BONE_LOD_BONE_TAG);
        char* pcEnd = nullptr;
        long lLOD = strtol(pcNumber, &pcEnd, 10);
        // The LOD sets are indexed by LOD: a value beyond the sets' reach is no usable tag.
        if (pcEnd != pcNumber && lLOD >= 0 && lLOD < 0xFFFF) {
            iLOD = static_cast<int>(lLOD);
            // Only nodes with a usable tag join kTagged and so the bone sets. Untagged ones get a
            // level for skinning, but ApplyLOD does not change their flags.
            kTagged.emplace_back(pkNode, iLOD);
        }
    }
    int iBelow = -1;
    for (unsigned int ui = 0; ui < pkNode->GetArrayCount(); ++ui) {
        int iChild = BoneLODAssign(pkNode->GetAt(ui), kLODs, kTagged, bStored);
        if (iChild > iBelow)
            iBelow = iChild;
    }
    // An untagged parent counts as active for as long as a bone below it does: with children at 1
    // and 2 it gets 2.
    if (iLOD < 0)
        iLOD = iBelow < 0 ? 0 : iBelow;
    if (!kLODs.SetAt(pkNode, iLOD))
        bStored = false;
    // The larger of the two, so a bone tagged 0 above one tagged 3 still reports 3 to its parent.
    return iLOD > iBelow ? iLOD : iBelow;
}

} // namespace

// Sorts the bones first, since the level count comes from their tags and limits the skin loop. On
// false the controller may be partly filled and is not fit for use.
bool NiBoneLODController::BuildLevels(NiNode* pkBoneRoot, const ShapeMap& kShapes)
{
    ClearLevels();
    NodeLODMap kLODs;
    std::vector<std::pair<NiNode*, int>> kTagged;
    bool bStored = true;
    BoneLODAssign(pkBoneRoot, kLODs.m_kLODs, kTagged, bStored);
    if (!bStored)
        return false;
    int iHighest = -1;
    for (const auto& kBone : kTagged) {
        if (kBone.second > iHighest)
            iHighest = kBone.second;
        if (!AddBone(static_cast<unsigned int>(kBone.second), kBone.first))
            return false;
    }
    // Levels run from 0 to the highest tag: tags 0 and 3 alone make four levels, two of them
    // without bones of their own. Without tags this is 0 and no skin is made.
    m_uiNumLODs = static_cast<unsigned int>(iHighest + 1);
    for (const ShapeMap::Entry& kEntry : kShapes.m_kEntries) {
        // Clips the tagged range to the levels there are: -1 to 5 with three levels yields 0, 1
        // and 2.
        for (int iLOD = kEntry.m_iFirst < 0 ? 0 : kEntry.m_iFirst;
             iLOD <= kEntry.m_iLast && static_cast<unsigned int>(iLOD) < m_uiNumLODs; ++iLOD) {
            // Each reduced skin is cut from the shape's present skin instance, which must still be
            // the original. Applying a level replaces it, so that may happen only after this loop.
            NiSkinInstancePtr spSkin = MakeReducedSkin(kEntry.m_pkShape, iLOD, kLODs, kShapes);
            if (!spSkin || !AddPair(static_cast<unsigned int>(iLOD), kEntry.m_pkShape, spSkin))
                return false;
        }
    }
    // Shapes whose range held no level are listed as well, so that ApplyLOD hides them.
    for (const ShapeMap::Entry& kEntry : kShapes.m_kEntries)
        m_kSkins.Add(kEntry.m_pkShape);
    ApplyLOD(-1);
    return true;
}

// Builds the skin for one level: bones whose level is at least iLOD keep their weights, and those
// of the rest go to the nearest usable active bone above them. Gives null when the shape has no
// skin data, when an inactive bone finds no taker, or when a weight list is too long or can't be
// allocated.
NiSkinInstancePtr NiBoneLODController::MakeReducedSkin(NiTriBasedGeom* pkShape, int iLOD, const NodeLODMap& kLODs,
                                                       const ShapeMap& kShapes)
{
    NiSkinInstance* pkSource = pkShape->GetSkinInstance();
    NiSkinData* pkSourceData = pkSource ? pkSource->GetSkinData() : nullptr;
    if (!pkSourceData)
        return nullptr;
    struct Kept
    {
        NiAVObject* m_pkBone;
        const NiSkinData::BoneData* m_pkBind;
        std::vector<NiSkinData::BoneVertData> m_kWeights;
    };
    std::vector<Kept> kKept;
    std::vector<unsigned int> kInactive;
    unsigned int uiBones = pkSource->GetBoneCount() < pkSourceData->GetBoneCount() ? pkSource->GetBoneCount()
                                                                                   : pkSourceData->GetBoneCount();
    const NiSkinData::BoneData* pkBind = pkSourceData->GetBoneData();
    for (unsigned int ui = 0; ui < uiBones; ++ui) {
        int iBoneLOD = 0;
        if (!kLODs.Get(pkSource->GetBone(ui), iBoneLOD))
            continue;
        if (iBoneLOD < iLOD) {
            // With iLOD 2, a bone at level 1 is inactive and one at 2 or 3 is kept. Inactive bones
            // wait for a second pass, because the bone that takes their weights may come later in
            // the skin's list.
            kInactive.push_back(ui);
            continue;
        }
        Kept kBone{pkSource->GetBone(ui), &pkBind[ui], {}};
        kBone.m_kWeights.assign(pkBind[ui].m_pkBoneVertData, pkBind[ui].m_pkBoneVertData + pkBind[ui].m_usVerts);
        kKept.push_back(std::move(kBone));
    }
    for (unsigned int uiBone : kInactive) {
        NiAVObject* pkBone = pkSource->GetBone(uiBone);
        // Looked up anew for each inactive bone: push_back may move the elements of kKept, so a
        // pointer into it can't be carried over.
        Kept* pkTarget = nullptr;
        for (NiAVObject* pkWalk = pkBone->GetParent(); pkWalk && !pkTarget; pkWalk = pkWalk->GetParent()) {
            int iWalkLOD = 0;
            // A node without a level lies above the bone root, so the climb ends without a taker.
            if (!kLODs.Get(pkWalk, iWalkLOD))
                break;
            if (iWalkLOD < iLOD)
                continue;
            for (Kept& kBone : kKept) {
                if (kBone.m_pkBone == pkWalk)
                    pkTarget = &kBone;
            }
            if (pkTarget)
                break;
            // The active ancestor need not influence this shape itself. It can join if another
            // shape of this bone root is skinned to it, as the bind data comes from there;
            // otherwise the climb goes on.
            if (const NiSkinData::BoneData* pkOtherBind = kShapes.FindBoneData(pkWalk)) {
                kKept.push_back({pkWalk, pkOtherBind, {}});
                pkTarget = &kKept.back();
            }
        }
        if (!pkTarget) {
            char acMessage[BONE_LOD_MESSAGE_BYTES];
            snprintf(acMessage, sizeof(acMessage),
                     "\"%s\" is not active at Bone LOD %d. It must have a bone above it that\nis active at Bone LOD "
                     "%d and that controls at least one vertex in a skin that is\nactive at Bone LOD %d.\n\nFix "
                     "this problem in the art package and export again. No Bone LODs will be\ncreated at this time.",
                     BoneLODName(pkBone), iLOD, iLOD, iLOD);
            BoneLODReport(acMessage);
            return nullptr;
        }
        const NiSkinData::BoneData& kFrom = pkBind[uiBone];
        // Entries are appended, not merged: a vertex with 0.3 from the inactive bone and 0.7 from
        // the taker is listed twice, and its weights still add up to 1.
        pkTarget->m_kWeights.insert(pkTarget->m_kWeights.end(), kFrom.m_pkBoneVertData,
                                    kFrom.m_pkBoneVertData + kFrom.m_usVerts);
    }

    NiSkinData::BoneData* pkBoneData = new NiSkinData::BoneData[kKept.size()];
    std::vector<NiAVObject*> kBones;
    for (size_t st = 0; st < kKept.size(); ++st) {
        const Kept& kBone = kKept[st];
        kBones.push_back(kBone.m_pkBone);
        pkBoneData[st].m_kSkinToBone = kBone.m_pkBind->m_kSkinToBone;
        pkBoneData[st].m_kBound = kBone.m_pkBind->m_kBound;
        // A weight list counts in 16 bits.
        if (kBone.m_kWeights.size() > 0xFFFF) {
            // 65536 entries would wrap to 0 in the uint16_t cast below, so the skin is refused
            // instead.
            delete[] pkBoneData;
            NiDebugTraceAlt("Bone LOD: bone \"%s\" would weight more than 65535 vertices", BoneLODName(kBone.m_pkBone));
            return nullptr;
        }
        // A bone without weights still keeps its slot, so that the bone list and the bone data
        // stay aligned.
        if (kBone.m_kWeights.empty())
            continue;
        NiSkinData::BoneVertData* pkWeights = NiAllocGeometryArray<NiSkinData::BoneVertData>(kBone.m_kWeights.size());
        if (!pkWeights) {
            delete[] pkBoneData;
            return nullptr;
        }
        std::copy(kBone.m_kWeights.begin(), kBone.m_kWeights.end(), pkWeights);
        pkBoneData[st].SetVertData(static_cast<uint16_t>(kBone.m_kWeights.size()), pkWeights);
    }
    NiGeometryData* pkGeometryData = pkShape->GetModelData();
    NiSkinDataPtr spData =
        new NiSkinData(static_cast<unsigned int>(kKept.size()), pkBoneData, pkSourceData->GetRootParentToSkin(),
                       pkGeometryData ? pkGeometryData->GetVertices() : nullptr,
                       pkGeometryData ? pkGeometryData->GetVertexCount() : 0);
    return new NiSkinInstance(spData, pkSource->GetRootParent(), kBones.empty() ? nullptr : kBones.data());
}
