// The object stream reader on arbitrary bytes: loaded as they are, then once more with one
// allocation failing part way. Every outcome must be a clean one: no crash, no overrun, and
// nothing left behind. A file that loads is saved again and read back.
//
// Built with -DOBJECT_STREAM_WRITE_SEEDS this is a program that writes the saved inputs (into
// the folder given as its argument) with the stream's own writer.

#include "engine/system/NiEngine.h"
#include "engine/system/NiExtraData.h"
#include "engine/system/NiMemory.h"
#include "engine/system/NiObjectNET.h"
#include "engine/system/NiObjectStream.h"
#include "engine/system/NiPoint3.h"
#include "engine/system/NiTimeController.h"

#include <cstdint>
#include <cstdio>
#include <new>
#include <string>

namespace {

// A tree node: children and a data object (owned links), a peer (an immediate reference).
class FuzzNode : public NiObjectNET
{
    NI_DECLARE_CLASS(FuzzNode);

public:
    static constexpr unsigned int MAX_CHILDREN = 4;
    static NiObject* CreateObject() { return new FuzzNode; }

    NiObject* CreateCopy(NiCopyContext&) override { return nullptr; }
    void LoadBinary(NiObjectStream& kStream) override
    {
        NiObjectNET::LoadBinary(kStream);
        kStream.Read(m_usFlags);
        kStream.Read(m_kTranslate);
        kStream.ReadLinkIdList();
        kStream.ReadLinkId();
        m_pkPeer = kStream.ReadObjectReferenceAs<FuzzNode>();
    }
    void ResolveLinks(NiObjectStream& kStream) override
    {
        NiObjectNET::ResolveLinks(kStream);
        unsigned int uiChildren = kStream.ReadLinkCount();
        if (uiChildren > MAX_CHILDREN) {
            kStream.SetFailed();
            return;
        }
        for (unsigned int i = 0; i < uiChildren; ++i) {
            FuzzNode* pkChild = kStream.ReadObjectLinkAs<FuzzNode>();
            if (!pkChild)
                continue;
            bool bAncestor = false;
            for (FuzzNode* pkWalk = this; pkWalk; pkWalk = pkWalk->m_pkParent)
                bAncestor = bAncestor || pkWalk == pkChild;
            if (bAncestor || pkChild->m_pkParent) {
                kStream.SetFailed();
                return;
            }
            m_aspChildren[m_uiChildren++] = pkChild;
            pkChild->m_pkParent = this;
        }
        m_spData = kStream.ReadObjectLinkAs<NiExtraData>();
    }
    bool RegisterForSave(NiObjectStream& kStream) override
    {
        if (!NiObjectNET::RegisterForSave(kStream))
            return false;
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
        kStream.Write(static_cast<uint32_t>(m_uiChildren));
        for (unsigned int i = 0; i < m_uiChildren; ++i)
            kStream.WriteLinkId(m_aspChildren[i]);
        kStream.WriteLinkId(m_spData);
        kStream.WriteLinkId(m_pkPeer);
    }

    void AttachChild(FuzzNode* pkChild)
    {
        m_aspChildren[m_uiChildren++] = pkChild;
        pkChild->m_pkParent = this;
    }

    uint16_t m_usFlags = 0;
    NiPoint3 m_kTranslate;
    NiRefHandle<FuzzNode> m_aspChildren[MAX_CHILDREN];
    unsigned int m_uiChildren = 0;
    FuzzNode* m_pkParent = nullptr;
    NiExtraDataPtr m_spData;
    FuzzNode* m_pkPeer = nullptr;
};

class FuzzController : public NiTimeController
{
    NI_DECLARE_CLASS(FuzzController);

public:
    static NiObject* CreateObject() { return new FuzzController; }
    NiObject* CreateCopy(NiCopyContext&) override { return nullptr; }
    void Update(float) override {}
    bool CheckTargetKind() override { return m_pkTarget != nullptr; }
    void SetFuzzTarget(NiObjectNET* pkTarget) { m_pkTarget = pkTarget; }
};

NI_DEFINE_CLASS(FuzzNode, NiObjectNET)
NI_DEFINE_CLASS(FuzzController, NiTimeController)

bool RegisterFuzzLoaders()
{
    // The engine's own classes (the extra data) load once the engine has started.
    NiEngineStartup();
    return NiObjectStream::RegisterLoader("FuzzNode", &FuzzNode::CreateObject) &&
           NiObjectStream::RegisterLoader("FuzzController", &FuzzController::CreateObject);
}

uint32_t FuzzHash(const uint8_t* pucData, size_t stSize)
{
    uint32_t uiHash = 2166136261u;
    for (size_t i = 0; i < stSize; ++i)
        uiHash = (uiHash ^ pucData[i]) * 16777619u;
    return uiHash;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pucData, size_t stSize)
{
    static bool s_bRegistered = RegisterFuzzLoaders();
    if (!s_bRegistered)
        __builtin_trap();
    int64_t iBlocks = NiMemoryLiveBlocks();
    unsigned int uiObjects = NiRefObject::GetTotalObjectCount();

    uint64_t ullBefore = NiMemoryAllocationCount();
    {
        NiObjectStream kIn;
        if (kIn.LoadFromMemory(pucData, stSize)) {
            NiObjectStream kOut;
            for (unsigned int i = 0; i < kIn.GetObjectCount(); ++i)
                kOut.InsertObject(kIn.GetObjectAt(i));
            char* pcBuffer = nullptr;
            unsigned int uiSize = 0;
            if (kOut.SaveToMemory(pcBuffer, uiSize)) {
                NiObjectStream kAgain;
                kAgain.LoadFromMemory(pcBuffer, uiSize);
                NiFreeBytes(pcBuffer);
            }
        }
    }
    uint64_t ullUsed = NiMemoryAllocationCount() - ullBefore;
    if (NiMemoryLiveBlocks() != iBlocks || NiRefObject::GetTotalObjectCount() != uiObjects)
        __builtin_trap();

    if (ullUsed > 0) {
        NiMemorySetFailAfter(static_cast<long>(FuzzHash(pucData, stSize) % ullUsed));
        try {
            NiObjectStream kIn;
            kIn.LoadFromMemory(pucData, stSize);
        } catch (const std::bad_alloc&) {
        }
        NiMemorySetFailAfter(-1);
        if (NiMemoryLiveBlocks() != iBlocks || NiRefObject::GetTotalObjectCount() != uiObjects)
            __builtin_trap();
    }
    return 0;
}

#ifdef OBJECT_STREAM_WRITE_SEEDS
namespace {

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
    bool bWritten = pkFile && std::fwrite(pcBuffer, 1, uiSize, pkFile) == uiSize;
    if (pkFile)
        std::fclose(pkFile);
    NiFreeBytes(pcBuffer);
    return bWritten;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2 || !RegisterFuzzLoaders())
        return 1;
    NiRefHandle<FuzzNode> spRoot = new FuzzNode;
    FuzzNode* pkChild = new FuzzNode;
    FuzzNode* pkGrandchild = new FuzzNode;
    spRoot->SetName(NiSharedString("root"));
    pkChild->SetName(NiSharedString("child"));
    spRoot->AttachChild(pkChild);
    pkChild->AttachChild(pkGrandchild);
    spRoot->m_pkPeer = pkGrandchild;
    pkGrandchild->m_pkPeer = spRoot;
    spRoot->m_kTranslate = NiPoint3(1, 2, 3);
    spRoot->m_spData = new NiFloatsExtraData;
    const float afWeights[] = {0.25f, 0.75f};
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

    NiRefHandle<FuzzNode> spSmall = new FuzzNode;
    spSmall->SetName(NiSharedString("small"));

    bool bWritten = WriteSeed(argv[1], "scene-current", spRoot, NiObjectStream::CURRENT_VERSION, true) &&
                    WriteSeed(argv[1], "scene-big-endian", spRoot, NiObjectStream::CURRENT_VERSION, false) &&
                    WriteSeed(argv[1], "scene-inline-strings", spRoot, 0x14000004, true) &&
                    WriteSeed(argv[1], "scene-group-index", spRoot, 0x0A01006D, true) &&
                    WriteSeed(argv[1], "small-current", spSmall, NiObjectStream::CURRENT_VERSION, true);
    return bWritten ? 0 : 1;
}
#endif
