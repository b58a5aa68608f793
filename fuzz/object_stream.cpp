// The object stream reader on arbitrary bytes, with every streamable class of the engine
// libraries linked (the system's and the scene's, and the fuzz tree's own node), so that all
// their LoadBinary functions are reached. A file that loads is saved again and read back. The
// whole operation (load, save, reload) runs again with one allocation failing and with all
// from one on failing, engine hooks and heap alike. Every outcome must be a clean one: no
// crash, no overrun, and nothing left behind.
//
// Built with FUZZ_WRITE_SEEDS this is a program that writes the saved inputs (into the folder
// given as its argument) with the stream's own writer: the fuzz tree, and a scene with every
// node, property and light kind.

#include "engine/scene/NiAlphaProperty.h"
#include "engine/scene/NiAmbientLight.h"
#include "engine/scene/NiBillboardNode.h"
#include "engine/scene/NiDirectionalLight.h"
#include "engine/scene/NiFogProperty.h"
#include "engine/scene/NiLODNode.h"
#include "engine/scene/NiMaterialProperty.h"
#include "engine/scene/NiNode.h"
#include "engine/scene/NiPointLight.h"
#include "engine/scene/NiRangeLODData.h"
#include "engine/scene/NiSortAdjustNode.h"
#include "engine/scene/NiSpotLight.h"
#include "engine/scene/NiStencilProperty.h"
#include "engine/scene/NiSwitchNode.h"
#include "engine/scene/NiTextureEffect.h"
#include "engine/scene/NiTexturingProperty.h"
#include "engine/scene/NiZBufferProperty.h"
#include "engine/system/NiEngine.h"
#include "engine/system/NiExtraData.h"
#include "engine/system/NiMemory.h"
#include "engine/system/NiObjectNET.h"
#include "engine/system/NiObjectStream.h"
#include "engine/system/NiPoint3.h"
#include "engine/system/NiSourceTexture.h"
#include "engine/system/NiTimeController.h"
#include "fuzz/FuzzEngine.h"

#include <cstdint>
#include <cstdio>
#include <new>
#include <string>

namespace {

// A tree node: children and a data object (owned links), a peer (an immediate reference).
class FuzzNode : public NiObjectNET
{
    // Links are restored in two passes. LoadBinary reads plain fields and link ids, and
    // ResolveLinks later turns those ids into pointers. SaveBinary must write the same fields in
    // the same order as LoadBinary reads them.
    NI_DECLARE_CLASS(FuzzNode);

public:
    // Size of the child array and the largest link count ResolveLinks accepts; a count of 4 fits,
    // 5 fails the stream.
    static constexpr unsigned int MAX_CHILDREN = 4;
    static NiObject* CreateObject() { return new FuzzNode; }

    NiObject* CreateCopy(NiCopyContext&) override { return nullptr; }
    // The base part comes first, then flags, translation, the child id list, the data id and the
    // peer. The child and data ids are turned into pointers in ResolveLinks, while the peer is
    // looked up at once, during this pass.
    void LoadBinary(NiObjectStream& kStream) override
    {
        NiObjectNET::LoadBinary(kStream);
        kStream.Read(m_usFlags);
        kStream.Read(m_kTranslate);
        kStream.ReadLinkIdList();
        kStream.ReadLinkId();
        m_pkPeer = kStream.ReadObjectReferenceAs<FuzzNode>();
    }
    // Takes the links in the order LoadBinary queued their ids: the base's, then the children,
    // then the data object. A changed order here would hand a child's link to the data object.
    void ResolveLinks(NiObjectStream& kStream) override
    {
        NiObjectNET::ResolveLinks(kStream);
        unsigned int uiChildren = kStream.ReadLinkCount();
        // The count comes from the input, so it is checked before the loop stores anything into
        // the fixed array.
        if (uiChildren > MAX_CHILDREN) {
            kStream.SetFailed();
            return;
        }
        for (unsigned int i = 0; i < uiChildren; ++i) {
            FuzzNode* pkChild = kStream.ReadObjectLinkAs<FuzzNode>();
            // A null link is skipped without using a slot, so the stored children stay contiguous:
            // links A, null, B give m_uiChildren 2 with A and B in slots 0 and 1.
            if (!pkChild)
                continue;
            // Walks from this node up to its root. The walk starts at the node itself, so a node
            // listing itself is caught too. If A already holds B and B lists A, the walk from B
            // visits B, then A, and finds the match. Such a loop of counted handles would never be
            // released.
            bool bAncestor = false;
            for (FuzzNode* pkWalk = this; pkWalk; pkWalk = pkWalk->m_pkParent)
                bAncestor = bAncestor || pkWalk == pkChild;
            // The parent test keeps the graph a tree: a child listed twice, or claimed by two
            // nodes, already has a parent the second time.
            if (bAncestor || pkChild->m_pkParent) {
                kStream.SetFailed();
                return;
            }
            m_aspChildren[m_uiChildren++] = pkChild;
            pkChild->m_pkParent = this;
        }
        m_spData = kStream.ReadObjectLinkAs<NiExtraData>();
    }
    // When the base returns false the descent stops here, and children and data are not visited.
    // The peer is not registered from here, so it has to be reachable some other way, as the root
    // and grandchild in main are through the tree.
    bool RegisterForSave(NiObjectStream& kStream) override
    {
        if (!NiObjectNET::RegisterForSave(kStream))
            return false;
        // No null test is needed, since slots below m_uiChildren are filled only with non-null
        // children.
        for (unsigned int i = 0; i < m_uiChildren; ++i)
            m_aspChildren[i]->RegisterForSave(kStream);
        if (m_spData)
            m_spData->RegisterForSave(kStream);
        return true;
    }
    void SaveBinary(NiObjectStream& kStream) override
    {
        NiObjectNET::SaveBinary(kStream);
        kStream.Write(m_usFlags);
        kStream.Write(m_kTranslate);
        // The count goes out as 32 bits followed by that many ids, which is the list
        // ReadLinkIdList takes back in LoadBinary.
        kStream.Write(static_cast<uint32_t>(m_uiChildren));
        for (unsigned int i = 0; i < m_uiChildren; ++i)
            kStream.WriteLinkId(m_aspChildren[i]);
        kStream.WriteLinkId(m_spData);
        kStream.WriteLinkId(m_pkPeer);
    }

    // Makes none of the checks of ResolveLinks. The caller passes a non-null node that has no
    // parent yet, and keeps the number of children within MAX_CHILDREN.
    void AttachChild(FuzzNode* pkChild)
    {
        m_aspChildren[m_uiChildren++] = pkChild;
        pkChild->m_pkParent = this;
    }

    uint16_t m_usFlags = 0;
    NiPoint3 m_kTranslate;
    // Owning handles; slots 0 to m_uiChildren - 1 are in use and the rest are null.
    NiRefHandle<FuzzNode> m_aspChildren[MAX_CHILDREN];
    unsigned int m_uiChildren = 0;
    // Not counted, since the parent already owns this node and a counted link back would keep both
    // alive. It is not saved either: ResolveLinks sets it again from the child lists.
    FuzzNode* m_pkParent = nullptr;
    NiExtraDataPtr m_spData;
    // Not counted, so two nodes may name each other as peers without keeping each other alive.
    FuzzNode* m_pkPeer = nullptr;
};

class FuzzController : public NiTimeController
{
    NI_DECLARE_CLASS(FuzzController);

public:
    static NiObject* CreateObject() { return new FuzzController; }
    NiObject* CreateCopy(NiCopyContext&) override { return nullptr; }
    void Update(float) override {}
    // Accepts a target of whatever kind, but not a missing one.
    bool CheckTargetKind() override { return m_pkTarget != nullptr; }
    void SetFuzzTarget(NiObjectNET* pkTarget) { m_pkTarget = pkTarget; }
};

NI_DEFINE_CLASS(FuzzNode, NiObjectNET)
NI_DEFINE_CLASS(FuzzController, NiTimeController)

bool RegisterFuzzLoaders()
{
    // The engine's own classes (the extra data) load once the engine has started.
    NiEngineStartup();
    // The loaders are registered after the engine start above. A failure of the first skips the
    // second and makes the whole result false.
    return NiObjectStream::RegisterLoader("FuzzNode", &FuzzNode::CreateObject) &&
           NiObjectStream::RegisterLoader("FuzzController", &FuzzController::CreateObject);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pucData, size_t stSize)
{
    // A function-local static is initialised once, on the first call, so later inputs reuse the
    // registration.
    static bool s_bRegistered = RegisterFuzzLoaders();
    if (!s_bRegistered)
        __builtin_trap();
    // The baseline is taken after registration, so memory the engine start and the loader table
    // keep for good is not counted as left behind.
    int64_t iBlocks = NiMemoryLiveBlocks();
    unsigned int uiObjects = NiRefObject::GetTotalObjectCount();
    // The streams are local to the lambda, so each run releases its objects before the next one
    // and before the counts below are compared. The flag is ignored because nothing in the run
    // compares results that an injected failure could change.
    FuzzEngineSweep(FuzzHash(pucData, stSize), [&](bool) {
        NiObjectStream kIn;
        if (!kIn.LoadFromMemory(pucData, stSize))
            return;
        NiObjectStream kOut;
        // The loaded top objects themselves go into the second stream, not copies, and kIn stays
        // in scope until the save is done.
        for (unsigned int i = 0; i < kIn.GetObjectCount(); ++i)
            kOut.InsertObject(kIn.GetObjectAt(i));
        char* pcBuffer = nullptr;
        unsigned int uiSize = 0;
        if (kOut.SaveToMemory(pcBuffer, uiSize)) {
            // The buffer is a raw pointer owned by this run. An injected failure may throw out of
            // the reload, so the handler frees the buffer and rethrows for the sweep to see. On
            // both paths kAgain is destroyed before its input is freed.
            try {
                NiObjectStream kAgain;
                // The result is not tested, because the reload may be refused when an allocation
                // fails.
                kAgain.LoadFromMemory(pcBuffer, uiSize);
            } catch (const std::bad_alloc&) {
                NiFreeBytes(pcBuffer);
                throw;
            }
            NiFreeBytes(pcBuffer);
        }
    });
    // Tests for equality, so a count that dropped, as after releasing something twice, traps as
    // well as one that grew.
    if (NiMemoryLiveBlocks() != iBlocks || NiRefObject::GetTotalObjectCount() != uiObjects)
        __builtin_trap();
    return 0;
}

#ifdef FUZZ_WRITE_SEEDS
namespace {

// Saves pkTop to memory, loads the bytes back as a check and then writes them to the folder. A
// seed the reader refuses is therefore never written. The buffer is freed on each path after a
// successful save.
bool WriteSeed(const std::string& kFolder, const char* pcName, NiObject* pkTop, unsigned int uiVersion, bool bLittle)
{
    NiObjectStream kOut;
    kOut.InsertObject(pkTop);
    kOut.SetSaveVersion(uiVersion);
    kOut.SetSaveLittleEndian(bLittle);
    char* pcBuffer = nullptr;
    unsigned int uiSize = 0;
    if (!kOut.SaveToMemory(pcBuffer, uiSize))
        return false;
    NiObjectStream kCheck;
    if (!kCheck.LoadFromMemory(pcBuffer, uiSize)) {
        NiFreeBytes(pcBuffer);
        return false;
    }
    std::string kPath = kFolder + "/" + pcName;
    FILE* pkFile = std::fopen(kPath.c_str(), "wb");
    // The item size is 1, so fwrite returns a byte count that can be compared with uiSize; a short
    // write makes the seed fail.
    bool bWritten = pkFile && std::fwrite(pcBuffer, 1, uiSize, pkFile) == uiSize;
    if (pkFile)
        std::fclose(pkFile);
    NiFreeBytes(pcBuffer);
    return bWritten;
}

// A scene with every node kind, several properties and every light, as the scene's own
// stream writer saves it.
NiNodePtr FuzzScene()
{
    NiNodePtr spRoot = new NiNode;
    spRoot->SetName("root");
    spRoot->SetTranslate(1.0f, 2.0f, 3.0f);
    spRoot->SetScale(2.0f);
    spRoot->AddExtraData(NiSharedString("weight"), new NiFloatExtraData(0.5f));
    NiAlphaPropertyPtr spAlpha = new NiAlphaProperty;
    spAlpha->SetAlphaBlending(true);
    NiFogPropertyPtr spFog = new NiFogProperty;
    spFog->SetFog(true);
    NiMaterialPropertyPtr spMaterial = new NiMaterialProperty;
    spMaterial->SetAlpha(0.75f);
    NiStencilPropertyPtr spStencil = new NiStencilProperty;
    spStencil->SetStencilOn(true);
    NiTexturingPropertyPtr spTexturing = new NiTexturingProperty;
    NiSourceTexturePtr spTexture = NiSourceTexture::CreateFromFile(NiSharedString("rock.dds"));
    // The same texture object is used again by the texture effect below, so the saved graph has
    // two links to one object.
    spTexturing->SetBaseMapTexture(spTexture);
    spTexturing->SetDecalMap(1, new NiTexturingProperty::Map(nullptr, 2));
    NiZBufferPropertyPtr spZ = new NiZBufferProperty;
    spZ->SetZBufferWrite(false);
    NiProperty* apkProperties[] = {spAlpha, spFog, spMaterial, spStencil, spTexturing, spZ};
    for (NiProperty* pkProperty : apkProperties)
        spRoot->AddProperty(pkProperty);
    NiSwitchNodePtr spSwitch = new NiSwitchNode;
    spSwitch->SetName("switch");
    NiLODNodePtr spLOD = new NiLODNode;
    NiRangeLODDataPtr spRanges = new NiRangeLODData;
    // The number of ranges is set before ranges 0 and 1 are filled in. They meet at 5, covering 0
    // to 50 without a gap.
    spRanges->SetNumRanges(2);
    spRanges->SetRange(0, 0.0f, 5.0f);
    spRanges->SetRange(1, 5.0f, 50.0f);
    spLOD->SetLODData(spRanges);
    spLOD->AttachChild(new NiNode);
    NiBillboardNodePtr spBillboard = new NiBillboardNode;
    NiSortAdjustNodePtr spSort = new NiSortAdjustNode;
    spRoot->AttachChild(spSwitch);
    spRoot->AttachChild(spLOD);
    spRoot->AttachChild(spBillboard);
    spRoot->AttachChild(spSort);
    spSwitch->AttachChild(new NiNode);
    NiDirectionalLightPtr spSun = new NiDirectionalLight;
    spSun->SetDimmer(0.5f);
    NiTextureEffectPtr spEffect = new NiTextureEffect;
    spEffect->SetEffectTexture(spTexture);
    // The ambient, point and spot lights have no handle here; attaching them under spSort gives
    // them an owner. Each effect is thus linked twice, as a child of spSort and as an effect on
    // spRoot.
    NiDynamicEffect* apkEffects[] = {new NiAmbientLight, spSun, new NiPointLight, new NiSpotLight, spEffect};
    for (NiDynamicEffect* pkEffect : apkEffects) {
        spSort->AttachChild(pkEffect);
        spRoot->AttachEffect(pkEffect);
    }
    spSun->AttachAffectedNode(spSwitch);
    return spRoot;
}

} // namespace

int main(int argc, char** argv)
{
    // Registration is needed here too, because WriteSeed loads back what it saved and the tree
    // uses the fuzz classes.
    if (argc != 2 || !RegisterFuzzLoaders())
        return 1;
    NiRefHandle<FuzzNode> spRoot = new FuzzNode;
    FuzzNode* pkChild = new FuzzNode;
    FuzzNode* pkGrandchild = new FuzzNode;
    spRoot->SetName(NiSharedString("root"));
    pkChild->SetName(NiSharedString("child"));
    // The raw child pointers stay valid because the handle spRoot now owns the child, which in
    // turn owns the grandchild.
    spRoot->AttachChild(pkChild);
    pkChild->AttachChild(pkGrandchild);
    // The peers point down and back up the tree, so the seed holds a cycle of references, one that
    // uncounted pointers allow.
    spRoot->m_pkPeer = pkGrandchild;
    pkGrandchild->m_pkPeer = spRoot;
    spRoot->m_kTranslate = NiPoint3(1, 2, 3);
    spRoot->m_spData = new NiFloatsExtraData;
    const float afWeights[] = {0.25f, 0.75f};
    // The cast relies on the line that created m_spData as this type; the count 2 matches the
    // length of afWeights.
    static_cast<NiFloatsExtraData*>(spRoot->m_spData.Get())->SetArray(2, afWeights);
    spRoot->AddExtraData(NiSharedString("UserPropBuffer"), new NiStringExtraData(NiSharedString("lod#1")));
    spRoot->AddExtraData(NiSharedString("ModelColor"), new NiColorExtraData(NiColorA(1, 0.5f, 0.25f, 1)));
    pkChild->AddExtraData(NiSharedString("flag"), new NiBooleanExtraData(true));
    pkChild->AddExtraData(NiSharedString("count"), new NiIntegerExtraData(7));
    pkGrandchild->AddExtraData(NiSharedString("WBT_UpdateTime"), new NiFloatExtraData(1.5f));
    FuzzController* pkFirst = new FuzzController;
    FuzzController* pkSecond = new FuzzController;
    pkFirst->SetFuzzTarget(pkChild);
    pkSecond->SetFuzzTarget(pkChild);
    pkChild->PrependController(pkSecond);
    pkChild->PrependController(pkFirst);

    // A node with just a name: its child count is 0 and its data and peer links are null.
    NiRefHandle<FuzzNode> spSmall = new FuzzNode;
    spSmall->SetName(NiSharedString("small"));

    // The same tree is saved with different versions and byte orders, to give the reader varied
    // starting points. The chain stops at the first seed that fails.
    bool bWritten = WriteSeed(argv[1], "scene-current", spRoot, NiObjectStream::CURRENT_VERSION, true) &&
                    WriteSeed(argv[1], "scene-big-endian", spRoot, NiObjectStream::CURRENT_VERSION, false) &&
                    WriteSeed(argv[1], "scene-inline-strings", spRoot, 0x14000004, true) &&
                    WriteSeed(argv[1], "scene-group-index", spRoot, 0x0A01006D, true) &&
                    WriteSeed(argv[1], "small-current", spSmall, NiObjectStream::CURRENT_VERSION, true);
    NiNodePtr spScene = FuzzScene();
    bWritten = bWritten && WriteSeed(argv[1], "scene-graph", spScene, NiObjectStream::CURRENT_VERSION, true) &&
               WriteSeed(argv[1], "scene-graph-big-endian", spScene, NiObjectStream::CURRENT_VERSION, false);
    // Success means all seven seeds were written, five from the fuzz nodes and two from the scene.
    return bWritten ? 0 : 1;
}
#endif
