#include "engine/system/NiObjectStream.h"

#include "engine/system/NiBoundSphere.h"
#include "engine/system/NiByteStream.h"
#include "engine/system/NiColor.h"
#include "engine/system/NiEngine.h"
#include "engine/system/NiExtraData.h"
#include "engine/system/NiMemStream.h"
#include "engine/system/NiMemory.h"
#include "engine/system/NiObjectNET.h"
#include "engine/system/NiQuaternion.h"
#include "engine/system/NiTimeController.h"
#include "engine/system/NiTransform.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <new>
#include <string>
#include <vector>
#include <windows.h>

namespace {

NI_DECLARE_HANDLE(StreamTestNode);
NI_DECLARE_HANDLE(StreamTestData);

// A shared leaf: a byte array and a weight.
class StreamTestData : public NiObject
{
    NI_DECLARE_CLASS(StreamTestData);

public:
    static NiObject* CreateObject() { return new StreamTestData; }
    ~StreamTestData() override { NiFreeBytes(m_pucBytes); }

    void SetBytes(const char* pcText)
    {
        NiFreeBytes(m_pucBytes);
        m_uiCount = static_cast<unsigned int>(std::strlen(pcText));
        m_pucBytes = static_cast<uint8_t*>(NiAllocBytes(m_uiCount));
        std::memcpy(m_pucBytes, pcText, m_uiCount);
    }

    NiObject* CreateCopy(NiCopyContext&) override { return nullptr; }
    void LoadBinary(NiObjectStream& kStream) override
    {
        NiObject::LoadBinary(kStream);
        kStream.Read(m_fWeight);
        if (!kStream.ReadCount(m_uiCount, 1) || m_uiCount == 0)
            return;
        m_pucBytes = static_cast<uint8_t*>(NiAllocBytes(m_uiCount));
        if (!m_pucBytes) {
            m_uiCount = 0;
            kStream.SetFailed();
            return;
        }
        kStream.ReadArray(m_pucBytes, m_uiCount);
    }
    void SaveBinary(NiObjectStream& kStream) override
    {
        NiObject::SaveBinary(kStream);
        kStream.Write(m_fWeight);
        kStream.Write(static_cast<uint32_t>(m_uiCount));
        kStream.WriteArray(m_pucBytes, m_uiCount);
    }
    bool IsEqual(const NiObject* pkOther) const override
    {
        if (!NiObject::IsEqual(pkOther))
            return false;
        const StreamTestData* pkData = static_cast<const StreamTestData*>(pkOther);
        return pkData->m_fWeight == m_fWeight && pkData->m_uiCount == m_uiCount &&
               (m_uiCount == 0 || std::memcmp(pkData->m_pucBytes, m_pucBytes, m_uiCount) == 0);
    }

    float m_fWeight = 0.0f;
    unsigned int m_uiCount = 0;
    uint8_t* m_pucBytes = nullptr;
};

// A node of a tree: children (owned, linked), shared data (owned, linked), a peer (plain,
// read as an immediate reference), and one field of every kind the stream reads.
class StreamTestNode : public NiObjectNET
{
    NI_DECLARE_CLASS(StreamTestNode);

public:
    static constexpr unsigned int MAX_CHILDREN = 4;
    ~StreamTestNode() override { NiFreeBytes(m_pcComment); }

    void AttachChild(StreamTestNode* pkChild)
    {
        m_aspChildren[m_uiChildren++] = pkChild;
        pkChild->m_pkParent = this;
    }
    bool HasAncestor(const StreamTestNode* pkNode) const
    {
        for (const StreamTestNode* pkWalk = this; pkWalk; pkWalk = pkWalk->m_pkParent) {
            if (pkWalk == pkNode)
                return true;
        }
        return false;
    }

    NiObject* CreateCopy(NiCopyContext&) override { return nullptr; }
    void LoadBinary(NiObjectStream& kStream) override
    {
        NiObjectNET::LoadBinary(kStream);
        kStream.Read(m_usFlags);
        kStream.Read(m_iValue);
        kStream.Read(m_bVisible);
        kStream.Read(m_fScale);
        kStream.Read(m_kTransform);
        kStream.Read(m_kRotation);
        kStream.Read(m_kColor);
        kStream.Read(m_kColorA);
        kStream.Read(m_kBound);
        kStream.ReadSharedString(m_kLabel);
        m_pcComment = kStream.ReadCString();
        // The children's count read here and handed to the link pass.
        unsigned int uiChildren;
        if (kStream.ReadCount(uiChildren, 4)) {
            kStream.PushLinkCount(uiChildren);
            for (unsigned int i = 0; i < uiChildren && kStream.ReadLinkId(); ++i)
                ;
        }
        kStream.ReadLinkId();
        m_pkPeer = kStream.ReadObjectReferenceAs<StreamTestNode>();
        unsigned int uiShorts;
        if (kStream.ReadCount(uiShorts, 2) && uiShorts <= 8) {
            m_uiShorts = uiShorts;
            kStream.ReadArray(m_ausShorts, m_uiShorts);
        } else {
            kStream.SetFailed();
        }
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
            StreamTestNode* pkChild = kStream.ReadObjectLinkAs<StreamTestNode>();
            if (!pkChild)
                continue;
            // A tree: a child has one parent and is no ancestor.
            if (pkChild->m_pkParent || HasAncestor(pkChild)) {
                kStream.SetFailed();
                return;
            }
            AttachChild(pkChild);
        }
        m_spData = kStream.ReadObjectLinkAs<StreamTestData>();
    }
    bool RegisterForSave(NiObjectStream& kStream) override
    {
        if (!NiObjectNET::RegisterForSave(kStream))
            return false;
        kStream.RegisterSharedString(m_kLabel);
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
        kStream.Write(m_iValue);
        kStream.Write(m_bVisible);
        kStream.Write(m_fScale);
        kStream.Write(m_kTransform);
        kStream.Write(m_kRotation);
        kStream.Write(m_kColor);
        kStream.Write(m_kColorA);
        kStream.Write(m_kBound);
        kStream.WriteSharedString(m_kLabel);
        kStream.WriteCString(m_pcComment);
        kStream.Write(static_cast<uint32_t>(m_uiChildren));
        for (unsigned int i = 0; i < m_uiChildren; ++i)
            kStream.WriteLinkId(m_aspChildren[i]);
        kStream.WriteLinkId(m_spData);
        kStream.WriteLinkId(m_pkPeer);
        kStream.Write(static_cast<uint32_t>(m_uiShorts));
        kStream.WriteArray(m_ausShorts, m_uiShorts);
    }
    bool IsEqual(const NiObject* pkOther) const override
    {
        if (!NiObjectNET::IsEqual(pkOther))
            return false;
        const StreamTestNode* pkNode = static_cast<const StreamTestNode*>(pkOther);
        bool bComments = !m_pcComment ? !pkNode->m_pcComment
                                      : pkNode->m_pcComment && std::strcmp(m_pcComment, pkNode->m_pcComment) == 0;
        if (pkNode->m_usFlags != m_usFlags || pkNode->m_iValue != m_iValue || pkNode->m_bVisible != m_bVisible ||
            pkNode->m_fScale != m_fScale || pkNode->m_kTransform.m_Rotate != m_kTransform.m_Rotate ||
            pkNode->m_kTransform.m_Translate != m_kTransform.m_Translate ||
            pkNode->m_kTransform.m_fScale != m_kTransform.m_fScale || pkNode->m_kRotation != m_kRotation ||
            pkNode->m_kColor != m_kColor || pkNode->m_kColorA != m_kColorA ||
            pkNode->m_kBound.m_kCenter != m_kBound.m_kCenter || pkNode->m_kBound.m_fRadius != m_kBound.m_fRadius ||
            pkNode->m_kLabel != m_kLabel || !bComments || pkNode->m_uiChildren != m_uiChildren ||
            !pkNode->m_pkPeer != !m_pkPeer || !pkNode->m_spData != !m_spData || pkNode->m_uiShorts != m_uiShorts)
            return false;
        if (m_spData && !m_spData->IsEqual(pkNode->m_spData))
            return false;
        for (unsigned int i = 0; i < m_uiShorts; ++i) {
            if (pkNode->m_ausShorts[i] != m_ausShorts[i])
                return false;
        }
        for (unsigned int i = 0; i < m_uiChildren; ++i) {
            if (!m_aspChildren[i]->IsEqual(pkNode->m_aspChildren[i]))
                return false;
        }
        return true;
    }

    uint16_t m_usFlags = 0;
    int32_t m_iValue = 0;
    bool m_bVisible = false;
    float m_fScale = 1.0f;
    NiTransform m_kTransform;
    NiQuaternion m_kRotation{1.0f, 0.0f, 0.0f, 0.0f};
    NiColor m_kColor;
    NiColorA m_kColorA;
    NiBoundSphere m_kBound;
    NiSharedString m_kLabel;
    char* m_pcComment = nullptr;
    StreamTestNodePtr m_aspChildren[MAX_CHILDREN];
    unsigned int m_uiChildren = 0;
    StreamTestNode* m_pkParent = nullptr;
    StreamTestDataPtr m_spData;
    StreamTestNode* m_pkPeer = nullptr;
    uint16_t m_ausShorts[8] = {};
    unsigned int m_uiShorts = 0;
};

// A controller with nothing of its own.
class StreamTestController : public NiTimeController
{
    NI_DECLARE_CLASS(StreamTestController);

public:
    NiObject* CreateCopy(NiCopyContext&) override { return nullptr; }
    void Update(float) override {}
    bool CheckTargetKind() override { return m_pkTarget != nullptr; }
    void SetTestTarget(NiObjectNET* pkTarget) { m_pkTarget = pkTarget; }
};

NI_DEFINE_CLASS(StreamTestData, NiObject)
NI_DEFINE_CLASS(StreamTestNode, NiObjectNET)
NI_DEFINE_CLASS(StreamTestController, NiTimeController)

char* StreamTestCopyText(const char* pcText)
{
    char* pcCopy = static_cast<char*>(NiAllocBytes(std::strlen(pcText) + 1));
    std::strcpy(pcCopy, pcText);
    return pcCopy;
}

// root -> (a, b), a -> c; root and c share one data; root's peer is c (a reference forward
// in the file), c's peer is root; a has a chain of two controllers targeting it; root has
// three extra data.
struct StreamTestScene
{
    StreamTestNodePtr m_spRoot = new StreamTestNode;
    StreamTestNode* m_pkA = new StreamTestNode;
    StreamTestNode* m_pkB = new StreamTestNode;
    StreamTestNode* m_pkC = new StreamTestNode;
    StreamTestController* m_pkFirst = new StreamTestController;
    StreamTestController* m_pkSecond = new StreamTestController;

    StreamTestScene()
    {
        m_spRoot->SetName(NiSharedString("root"));
        m_pkA->SetName(NiSharedString("a"));
        m_pkC->SetName(NiSharedString("a"));
        m_spRoot->AttachChild(m_pkA);
        m_spRoot->AttachChild(m_pkB);
        m_pkA->AttachChild(m_pkC);

        StreamTestData* pkData = new StreamTestData;
        pkData->m_fWeight = 0.75f;
        pkData->SetBytes("shared bytes");
        m_spRoot->m_spData = pkData;
        m_pkC->m_spData = pkData;
        m_spRoot->m_pkPeer = m_pkC;
        m_pkC->m_pkPeer = m_spRoot;

        m_spRoot->m_usFlags = 0xBEEF;
        m_spRoot->m_iValue = -42;
        m_spRoot->m_bVisible = true;
        m_spRoot->m_fScale = 1.5f;
        m_spRoot->m_kTransform.m_Rotate.MakeZRotation(0.5f);
        m_spRoot->m_kTransform.m_Translate = NiPoint3(1, 2, 3);
        m_spRoot->m_kTransform.m_fScale = 2.0f;
        m_spRoot->m_kRotation = NiQuaternion(0.5f, 0.5f, -0.5f, 0.5f);
        m_spRoot->m_kColor = NiColor(0.1f, 0.2f, 0.3f);
        m_spRoot->m_kColorA = NiColorA(0.4f, 0.5f, 0.6f, 0.7f);
        m_spRoot->m_kBound = NiBoundSphere(NiPoint3(-1, 0, 1), 9.0f);
        m_spRoot->m_kLabel = NiSharedString("root label");
        m_spRoot->m_pcComment = StreamTestCopyText("a comment of the root");
        m_spRoot->m_uiShorts = 3;
        m_spRoot->m_ausShorts[0] = 1;
        m_spRoot->m_ausShorts[1] = 0xFFFF;
        m_spRoot->m_ausShorts[2] = 0x1234;
        // The same text as a label and as a name: one entry of the string table.
        m_pkB->m_kLabel = NiSharedString("a");

        m_spRoot->AddExtraData(NiSharedString("UserPropBuffer"), new NiStringExtraData(NiSharedString("lod#1")));
        m_spRoot->AddExtraData(NiSharedString("WBT_UpdateTime"), new NiFloatExtraData(12.5f));
        m_spRoot->AddExtraData(NiSharedString("ModelColor"), new NiColorExtraData(NiColorA(1, 1, 1, 0.5f)));

        m_pkFirst->SetTestTarget(m_pkA);
        m_pkSecond->SetTestTarget(m_pkA);
        m_pkFirst->SetFrequency(2.0f);
        m_pkSecond->SetPhase(0.25f);
        m_pkSecond->SetLoKeyTime(0.0f);
        m_pkSecond->SetHiKeyTime(4.0f);
        m_pkA->PrependController(m_pkSecond);
        m_pkA->PrependController(m_pkFirst);
    }
};

// The loaders of the test classes, registered for each test.
class NiObjectStreamTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The engine's own classes (the extra data) load once the engine has started.
        NiEngineStartup();
        ASSERT_TRUE(NI_REGISTER_LOADER(StreamTestNode));
        ASSERT_TRUE(NiObjectStream::RegisterLoader("StreamTestData", &StreamTestData::CreateObject));
        ASSERT_TRUE(NI_REGISTER_LOADER(StreamTestController));
        m_iBlocks = NiMemoryLiveBlocks();
        m_uiObjects = NiRefObject::GetTotalObjectCount();
    }
    void TearDown() override
    {
        NiMemorySetFailAfter(-1);
        NiObjectStream::UnregisterLoader("StreamTestNode");
        NiObjectStream::UnregisterLoader("StreamTestData");
        NiObjectStream::UnregisterLoader("StreamTestController");
        NiEngineShutdown();
    }

    // What the test itself keeps alive from here on is not counted.
    void Rebase()
    {
        m_iBlocks = NiMemoryLiveBlocks();
        m_uiObjects = NiRefObject::GetTotalObjectCount();
    }

    void ExpectNothingLeft(const std::string& kWhat)
    {
        EXPECT_EQ(NiMemoryLiveBlocks(), m_iBlocks) << kWhat;
        EXPECT_EQ(NiRefObject::GetTotalObjectCount(), m_uiObjects) << kWhat;
    }

    static std::string Save(NiObject* pkTop, unsigned int uiVersion = NiObjectStream::CURRENT_VERSION,
                            bool bLittle = true)
    {
        NiObjectStream kOut;
        kOut.InsertObject(pkTop);
        kOut.SetSaveVersion(uiVersion);
        kOut.SetSaveLittleEndian(bLittle);
        char* pcBuffer = nullptr;
        unsigned int uiSize = 0;
        EXPECT_TRUE(kOut.SaveToMemory(pcBuffer, uiSize));
        std::string kBytes(pcBuffer ? pcBuffer : "", uiSize);
        NiFreeBytes(pcBuffer);
        return kBytes;
    }

    // Loads the bytes into a fresh stream; also under every allocation failure up to the
    // number the load makes, each time checking that the result is the same or a clean
    // failure and that nothing is left.
    void ExpectLoadFailsCleanly(const std::string& kBytes, const std::string& kWhat)
    {
        uint64_t ullBefore = NiMemoryAllocationCount();
        {
            NiObjectStream kIn;
            EXPECT_FALSE(kIn.LoadFromMemory(kBytes.data(), kBytes.size())) << kWhat;
            EXPECT_EQ(kIn.GetObjectCount(), 0u) << kWhat;
        }
        ExpectNothingLeft(kWhat);
        long lAllocations = static_cast<long>(NiMemoryAllocationCount() - ullBefore);
        for (long n = 0; n <= lAllocations; ++n) {
            {
                NiObjectStream kIn;
                NiMemorySetFailAfter(n);
                try {
                    EXPECT_FALSE(kIn.LoadFromMemory(kBytes.data(), kBytes.size())) << kWhat << " at " << n;
                } catch (const std::bad_alloc&) {
                }
                NiMemorySetFailAfter(-1);
                EXPECT_EQ(kIn.GetObjectCount(), 0u);
            }
            ExpectNothingLeft(kWhat + " failing allocation " + std::to_string(n));
        }
    }

    // The same for bytes that may or may not load: whatever the result, nothing is left.
    void ExpectLoadEndsCleanly(const std::string& kBytes, const std::string& kWhat)
    {
        uint64_t ullBefore = NiMemoryAllocationCount();
        {
            NiObjectStream kIn;
            kIn.LoadFromMemory(kBytes.data(), kBytes.size());
        }
        ExpectNothingLeft(kWhat);
        long lAllocations = static_cast<long>(NiMemoryAllocationCount() - ullBefore);
        for (long n = 0; n <= lAllocations; ++n) {
            {
                NiObjectStream kIn;
                NiMemorySetFailAfter(n);
                try {
                    if (!kIn.LoadFromMemory(kBytes.data(), kBytes.size())) {
                        EXPECT_EQ(kIn.GetObjectCount(), 0u) << kWhat;
                    }
                } catch (const std::bad_alloc&) {
                    EXPECT_EQ(kIn.GetObjectCount(), 0u) << kWhat;
                }
                NiMemorySetFailAfter(-1);
            }
            ExpectNothingLeft(kWhat + " failing allocation " + std::to_string(n));
        }
    }

    int64_t m_iBlocks = 0;
    unsigned int m_uiObjects = 0;
};

void ExpectLoadedScene(const StreamTestScene& kScene, NiObjectStream& kIn)
{
    ASSERT_EQ(kIn.GetObjectCount(), 1u);
    StreamTestNode* pkRoot = NiDynamicCast<StreamTestNode>(kIn.GetObjectAt(0));
    ASSERT_NE(pkRoot, nullptr);
    EXPECT_TRUE(pkRoot->IsEqual(kScene.m_spRoot));
    EXPECT_TRUE(kScene.m_spRoot->IsEqual(pkRoot));
    ASSERT_EQ(pkRoot->m_uiChildren, 2u);
    StreamTestNode* pkA = pkRoot->m_aspChildren[0];
    StreamTestNode* pkC = pkA->m_aspChildren[0];
    // Links come back as the same graph: shared data once, peers, parents, targets.
    EXPECT_EQ(pkRoot->m_spData, pkC->m_spData);
    EXPECT_EQ(pkRoot->m_pkPeer, pkC);
    EXPECT_EQ(pkC->m_pkPeer, pkRoot);
    EXPECT_EQ(pkC->m_pkParent, pkA);
    ASSERT_EQ(NiTimeController::GetChainLength(pkA->GetControllers()), 2u);
    EXPECT_EQ(pkA->GetControllers()->GetTarget(), pkA);
    EXPECT_EQ(pkA->GetControllers()->GetNext()->GetTarget(), pkA);
    EXPECT_EQ(pkA->GetName(), pkC->GetName());
    EXPECT_FALSE(pkRoot->m_aspChildren[1]->GetName().Exists());
    EXPECT_STREQ(static_cast<NiStringExtraData*>(pkRoot->GetExtraData(NiSharedString("UserPropBuffer")))->GetValue(),
                 "lod#1");
}

TEST_F(NiObjectStreamTest, RoundTripKeepsObjectsLinksStringsAndExtraData)
{
    struct Case
    {
        const char* pcWhat;
        unsigned int uiVersion;
        bool bLittle;
    } akCases[] = {
        // The current layout: strings through the string table.
        {"current", NiObjectStream::CURRENT_VERSION, true},
        // Written big-endian: the reader swaps every component.
        {"big endian", NiObjectStream::CURRENT_VERSION, false},
        // The first version with the string table.
        {"first indexed", 0x14010001, true},
        // The last version with inline strings.
        {"last inline", 0x14010000, true},
        // Inline strings and the group index in every object record.
        {"group index", 0x0A01006D, false},
    };
    for (const Case& kCase : akCases) {
        SCOPED_TRACE(kCase.pcWhat);
        {
            StreamTestScene kScene;
            std::string kBytes = Save(kScene.m_spRoot, kCase.uiVersion, kCase.bLittle);
            NiObjectStream kIn;
            ASSERT_TRUE(kIn.LoadFromMemory(kBytes.data(), kBytes.size()));
            EXPECT_EQ(kIn.GetFileVersion(), kCase.uiVersion);
            ExpectLoadedScene(kScene, kIn);

            // Saving what was loaded gives the same bytes.
            EXPECT_EQ(Save(kIn.GetObjectAt(0), kCase.uiVersion, kCase.bLittle), kBytes);
        }
        ExpectNothingLeft(kCase.pcWhat);
    }
}

// A load from a byte stream starts where the stream stands and leaves it after what was read,
// whichever byte order the file has; a stream that ends early is left where reading stopped.
TEST_F(NiObjectStreamTest, LoadsFromWhereTheInputStandsAndLeavesItAfterTheFile)
{
    const std::string kLead = "lead";
    for (bool bLittle : {true, false}) {
        SCOPED_TRACE(bLittle ? "little endian" : "big endian");
        {
            StreamTestScene kScene;
            const std::string kBytes = kLead + Save(kScene.m_spRoot, NiObjectStream::CURRENT_VERSION, bLittle);
            NiMemStream kInput(kBytes.data(), static_cast<unsigned int>(kBytes.size()));
            ASSERT_TRUE(kInput.Seek(static_cast<unsigned int>(kLead.size())));
            NiObjectStream kIn;
            ASSERT_TRUE(kIn.Load(&kInput));
            EXPECT_EQ(kInput.GetPosition(), kBytes.size());
            ExpectLoadedScene(kScene, kIn);

            // Cut inside the header's first line: all of the cut stream is read, then refused.
            NiMemStream kShort(kBytes.data(), static_cast<unsigned int>(kLead.size() + 10));
            ASSERT_TRUE(kShort.Seek(static_cast<unsigned int>(kLead.size())));
            NiObjectStream kRefused;
            EXPECT_FALSE(kRefused.Load(&kShort));
            EXPECT_EQ(kShort.GetPosition(), kLead.size() + 10);
        }
        ExpectNothingLeft(bLittle ? "little endian" : "big endian");
    }
}

TEST_F(NiObjectStreamTest, StringFormsDifferInSize)
{
    // The same long text three times: once in the table when indexed, three times inline.
    StreamTestNodePtr spNode = new StreamTestNode;
    std::string kLong(3000, 'x');
    spNode->SetName(NiSharedString(kLong.c_str()));
    spNode->m_kLabel = spNode->GetName();
    spNode->AddExtraData(NiSharedString(kLong.c_str()), new NiIntegerExtraData(1));
    std::string kIndexed = Save(spNode, NiObjectStream::CURRENT_VERSION);
    std::string kInline = Save(spNode, 0x14000005);
    EXPECT_LT(kIndexed.size() + 5000, kInline.size());
    for (const std::string* pkBytes : {&kIndexed, &kInline}) {
        NiObjectStream kIn;
        ASSERT_TRUE(kIn.LoadFromMemory(pkBytes->data(), pkBytes->size()));
        EXPECT_TRUE(kIn.GetObjectAt(0)->IsEqual(spNode));
    }

    // The empty text survives the string table; inline it reads back as no text.
    StreamTestNodePtr spEmpty = new StreamTestNode;
    spEmpty->m_kLabel = NiSharedString("");
    for (unsigned int uiVersion : {NiObjectStream::CURRENT_VERSION, 0x14010000u}) {
        std::string kBytes = Save(spEmpty, uiVersion);
        NiObjectStream kIn;
        ASSERT_TRUE(kIn.LoadFromMemory(kBytes.data(), kBytes.size()));
        const NiSharedString& kLabel = static_cast<StreamTestNode*>(kIn.GetObjectAt(0))->m_kLabel;
        EXPECT_EQ(kLabel.Exists(), uiVersion == NiObjectStream::CURRENT_VERSION) << uiVersion;
        EXPECT_EQ(kLabel, uiVersion == NiObjectStream::CURRENT_VERSION ? spEmpty->m_kLabel : NiSharedString());
    }
}

// The strings read from the table take their references ahead of use, a few at a time: once
// the load is over every entry counts exactly its holders, and letting go of what was loaded
// gives every reference back.
TEST_F(NiObjectStreamTest, StringsFromTheTableCountExactlyTheirHolders)
{
    NiSharedString kShared("NiObjectStreamTest shared");
    NiSharedString kOnce("NiObjectStreamTest once");
    const uint32_t uiSharedBefore = NiSharedStringTable::GetRefCount(kShared.GetHandle());
    const uint32_t uiOnceBefore = NiSharedStringTable::GetRefCount(kOnce.GetHandle());
    const size_t stEntries = NiSharedStringTable::GetCount();
    {
        // 21 nodes, each naming and labelling itself with the shared text: 42 holders, more
        // than the load takes ahead at first and again.
        StreamTestNodePtr spRoot = new StreamTestNode;
        std::vector<StreamTestNode*> kNodes = {spRoot};
        for (unsigned int i = 0; i < 4; ++i) {
            StreamTestNode* pkChild = new StreamTestNode;
            spRoot->AttachChild(pkChild);
            kNodes.push_back(pkChild);
            for (unsigned int j = 0; j < 4; ++j) {
                StreamTestNode* pkGrandChild = new StreamTestNode;
                pkChild->AttachChild(pkGrandChild);
                kNodes.push_back(pkGrandChild);
            }
        }
        for (StreamTestNode* pkNode : kNodes) {
            pkNode->SetName(kShared);
            pkNode->m_kLabel = kShared;
        }
        kNodes.back()->m_kLabel = kOnce;
        const uint32_t uiShared = NiSharedStringTable::GetRefCount(kShared.GetHandle());
        EXPECT_EQ(uiShared, uiSharedBefore + 41);
        std::string kBytes = Save(spRoot);
        {
            NiObjectStream kIn;
            ASSERT_TRUE(kIn.LoadFromMemory(kBytes.data(), kBytes.size()));
            EXPECT_TRUE(kIn.GetObjectAt(0)->IsEqual(spRoot));
            EXPECT_EQ(NiSharedStringTable::GetRefCount(kShared.GetHandle()), uiShared + 41);
            EXPECT_EQ(NiSharedStringTable::GetRefCount(kOnce.GetHandle()), uiOnceBefore + 2);
            EXPECT_EQ(NiSharedStringTable::GetCount(), stEntries);
        }
        EXPECT_EQ(NiSharedStringTable::GetRefCount(kShared.GetHandle()), uiShared);
        EXPECT_EQ(NiSharedStringTable::GetRefCount(kOnce.GetHandle()), uiOnceBefore + 1);

        // A load that fails lets go of every reference it took too.
        kBytes.back() ^= 1;
        {
            NiObjectStream kIn;
            EXPECT_FALSE(kIn.LoadFromMemory(kBytes.data(), kBytes.size()));
        }
        EXPECT_EQ(NiSharedStringTable::GetRefCount(kShared.GetHandle()), uiShared);
        EXPECT_EQ(NiSharedStringTable::GetRefCount(kOnce.GetHandle()), uiOnceBefore + 1);
    }
    EXPECT_EQ(NiSharedStringTable::GetRefCount(kShared.GetHandle()), uiSharedBefore);
    EXPECT_EQ(NiSharedStringTable::GetRefCount(kOnce.GetHandle()), uiOnceBefore);
    EXPECT_EQ(NiSharedStringTable::GetCount(), stEntries);
}

TEST_F(NiObjectStreamTest, QuaternionsLoseOnlyTinyComponents)
{
    StreamTestNodePtr spNode = new StreamTestNode;
    spNode->m_kRotation = NiQuaternion(1.0f, 5e-9f, -1e-8f, 2e-8f);
    std::string kBytes = Save(spNode);
    // The tiny components were set to 0 in place before writing; the rest is kept.
    EXPECT_EQ(spNode->m_kRotation.w, 1.0f);
    EXPECT_EQ(spNode->m_kRotation.x, 0.0f);
    EXPECT_EQ(spNode->m_kRotation.y, 0.0f);
    EXPECT_EQ(spNode->m_kRotation.z, 2e-8f);
    NiObjectStream kIn;
    ASSERT_TRUE(kIn.LoadFromMemory(kBytes.data(), kBytes.size()));
    EXPECT_EQ(static_cast<StreamTestNode*>(kIn.GetObjectAt(0))->m_kRotation, NiQuaternion(1.0f, 0.0f, 0.0f, 2e-8f));
}

TEST_F(NiObjectStreamTest, SavedScenesLoadUnderEveryAllocationFailure)
{
    StreamTestScene kScene;
    std::string kBytes = Save(kScene.m_spRoot);
    Rebase();
    bool bLoaded = false;
    for (long n = 0; !bLoaded && n < 1000; ++n) {
        {
            NiObjectStream kIn;
            NiMemorySetFailAfter(n);
            try {
                bLoaded = kIn.LoadFromMemory(kBytes.data(), kBytes.size());
            } catch (const std::bad_alloc&) {
            }
            NiMemorySetFailAfter(-1);
            if (bLoaded) {
                ExpectLoadedScene(kScene, kIn);
            } else {
                EXPECT_EQ(kIn.GetObjectCount(), 0u);
            }
        }
        ExpectNothingLeft("failing allocation " + std::to_string(n));
    }
    EXPECT_TRUE(bLoaded);

    // Saving fails cleanly too: false, and no buffer.
    bool bSaved = false;
    for (long n = 0; !bSaved && n < 1000; ++n) {
        NiObjectStream kOut;
        kOut.InsertObject(kScene.m_spRoot);
        char* pcBuffer = nullptr;
        unsigned int uiSize = 0;
        NiMemorySetFailAfter(n);
        bSaved = kOut.SaveToMemory(pcBuffer, uiSize);
        NiMemorySetFailAfter(-1);
        if (bSaved) {
            EXPECT_EQ(std::string(pcBuffer, uiSize), kBytes);
        } else {
            EXPECT_EQ(pcBuffer, nullptr);
        }
        NiFreeBytes(pcBuffer);
    }
    EXPECT_TRUE(bSaved);
}

TEST_F(NiObjectStreamTest, EveryTruncationFailsAndEveryChangedByteEndsCleanly)
{
    StreamTestScene kScene;
    std::string kBytes = Save(kScene.m_spRoot);
    Rebase();
    ASSERT_GT(kBytes.size(), 200u);
    for (size_t stLength = 0; stLength < kBytes.size(); ++stLength)
        ExpectLoadFailsCleanly(kBytes.substr(0, stLength), "truncated to " + std::to_string(stLength));
    // Any one byte changed: the file loads or is refused, and nothing is left either way.
    for (size_t stAt = 0; stAt < kBytes.size(); ++stAt) {
        std::string kChanged = kBytes;
        kChanged[stAt] = static_cast<char>(kChanged[stAt] ^ 0x81);
        ExpectLoadEndsCleanly(kChanged, "byte " + std::to_string(stAt) + " changed");
    }
    // A byte too many is refused as well.
    ExpectLoadFailsCleanly(kBytes + '\0', "trailing byte");
}

// Writes files by hand, to make every field of the layout wrong in turn.
class StreamTestFile
{
public:
    StreamTestFile& Text(const std::string& kText)
    {
        m_kBytes += kText;
        return *this;
    }
    StreamTestFile& U8(uint8_t ucValue) { return Raw(&ucValue, 1); }
    StreamTestFile& U16(uint16_t usValue) { return Raw(&usValue, 2); }
    StreamTestFile& U32(uint32_t uiValue) { return Raw(&uiValue, 4); }
    StreamTestFile& F32(float fValue) { return Raw(&fValue, 4); }
    StreamTestFile& Str(const std::string& kText)
    {
        U32(static_cast<uint32_t>(kText.size()));
        return Text(kText);
    }
    const std::string& Bytes() const { return m_kBytes; }
    size_t Size() const { return m_kBytes.size(); }

private:
    StreamTestFile& Raw(const void* pvBytes, size_t stSize)
    {
        m_kBytes.append(static_cast<const char*>(pvBytes), stSize);
        return *this;
    }
    std::string m_kBytes;
};

// The parts of a small file of three objects, each of which a case may replace.
struct StreamTestLayout
{
    std::string m_kLine = "Talveri Object Stream, Version 20.1.0.3\n";
    uint8_t m_ucEndian = 1;
    uint32_t m_uiVersion = NiObjectStream::CURRENT_VERSION;
    uint32_t m_uiObjectCount = 3;
    std::vector<std::string> m_kClasses = {"StreamTestController", "NiStringExtraData", "StreamTestData"};
    std::vector<uint16_t> m_kClassIndex = {0, 1, 2};
    std::vector<std::string> m_kStrings = {"name", "value"};
    // Object 0: a controller whose next is -1 and target -1.
    std::function<void(StreamTestFile&)> m_kController = [](StreamTestFile& kFile) {
        kFile.U32(0xFFFFFFFF).U16(0x4C).F32(1).F32(0).F32(0).F32(1).U32(0xFFFFFFFF);
    };
    // Object 1: a string extra data named "name" with the value "value".
    std::function<void(StreamTestFile&)> m_kExtra = [](StreamTestFile& kFile) { kFile.U32(0).U32(1); };
    // Object 2: data of weight 1 with three bytes.
    std::function<void(StreamTestFile&)> m_kData = [](StreamTestFile& kFile) { kFile.F32(1).U32(3).Text("abc"); };
    // Per-object size corrections (added to the true size).
    std::vector<int> m_kSizeDelta = {0, 0, 0};
    std::vector<uint32_t> m_kTop = {0, 1, 2};
    std::string m_kTrailer;

    std::string Build() const
    {
        StreamTestFile akRecords[3];
        m_kController(akRecords[0]);
        m_kExtra(akRecords[1]);
        m_kData(akRecords[2]);
        StreamTestFile kFile;
        kFile.Text(m_kLine).U8(m_ucEndian).U32(m_uiVersion).U32(m_uiObjectCount);
        kFile.U32(static_cast<uint32_t>(m_kClasses.size()));
        for (const std::string& kClass : m_kClasses)
            kFile.Str(kClass);
        for (uint16_t usIndex : m_kClassIndex)
            kFile.U16(usIndex);
        for (int i = 0; i < 3; ++i)
            kFile.U32(static_cast<uint32_t>(static_cast<int>(akRecords[i].Size()) + m_kSizeDelta[i]));
        if (m_uiVersion > 0x14010000) {
            kFile.U32(static_cast<uint32_t>(m_kStrings.size()));
            for (const std::string& kString : m_kStrings)
                kFile.Str(kString);
        }
        for (const StreamTestFile& kRecord : akRecords)
            kFile.Text(kRecord.Bytes());
        kFile.U32(static_cast<uint32_t>(m_kTop.size()));
        for (uint32_t uiTop : m_kTop)
            kFile.U32(uiTop);
        kFile.Text(m_kTrailer);
        return kFile.Bytes();
    }
};

TEST_F(NiObjectStreamTest, HandWrittenLayoutIsRead)
{
    // The layout the malformed cases start from is a valid file.
    std::string kBytes = StreamTestLayout().Build();
    NiObjectStream kIn;
    ASSERT_TRUE(kIn.LoadFromMemory(kBytes.data(), kBytes.size()));
    ASSERT_EQ(kIn.GetObjectCount(), 3u);
    NiStringExtraData* pkExtra = NiDynamicCast<NiStringExtraData>(kIn.GetObjectAt(1));
    ASSERT_NE(pkExtra, nullptr);
    EXPECT_STREQ(pkExtra->GetName().c_str(), "name");
    EXPECT_STREQ(pkExtra->GetValue(), "value");
    // The loaded controller's flags: skip-unchanged set and force-update cleared on load.
    EXPECT_EQ(static_cast<NiTimeController*>(kIn.GetObjectAt(0))->GetFlags(), 0x4C);
}

// A text of the table ends at its first NUL, as the table's own texts do; texts new to the
// process are entered, and go again with the loaded objects.
TEST_F(NiObjectStreamTest, TableTextsEndAtTheirFirstNul)
{
    const size_t stEntries = NiSharedStringTable::GetCount();
    {
        StreamTestLayout kLayout;
        kLayout.m_kStrings = {std::string("name\0tail", 9), "NiObjectStreamTest new value"};
        std::string kBytes = kLayout.Build();
        NiObjectStream kIn;
        ASSERT_TRUE(kIn.LoadFromMemory(kBytes.data(), kBytes.size()));
        NiStringExtraData* pkExtra = NiDynamicCast<NiStringExtraData>(kIn.GetObjectAt(1));
        ASSERT_NE(pkExtra, nullptr);
        EXPECT_EQ(pkExtra->GetName(), NiSharedString("name"));
        EXPECT_EQ(pkExtra->GetName().GetLength(), 4u);
        EXPECT_STREQ(pkExtra->GetValue(), "NiObjectStreamTest new value");
    }
    EXPECT_EQ(NiSharedStringTable::GetCount(), stEntries);
}

TEST_F(NiObjectStreamTest, MalformedFilesFailCleanly)
{
    struct Case
    {
        const char* pcWhat;
        std::function<void(StreamTestLayout&)> kBreak;
        std::function<void(std::string&)> kEdit = nullptr;
    } akCases[] = {
        // Header line: another prefix, a version out of range, no line end, a part too large.
        {"other prefix", [](StreamTestLayout& k) { k.m_kLine = "Other Object Stream, Version 20.1.0.3\n"; }},
        {"bad version text", [](StreamTestLayout& k) { k.m_kLine = "Talveri Object Stream, Version 20.1.0.256\n"; }},
        {"short version", [](StreamTestLayout& k) { k.m_kLine = "Talveri Object Stream, Version 20.1.0\n"; }},
        {"no line end", [](StreamTestLayout& k) { k.m_kLine = std::string(200, 'T'); }},
        {"line with cr", [](StreamTestLayout& k) { k.m_kLine = "Talveri Object Stream, Version 20.1.0.3\r\n"; }},
        // The binary version must repeat the text and be one the reader knows.
        {"version mismatch", [](StreamTestLayout& k) { k.m_uiVersion = 0x14010002; }},
        {"version too new",
         [](StreamTestLayout& k) {
             k.m_kLine = "Talveri Object Stream, Version 20.1.0.4\n";
             k.m_uiVersion = 0x14010004;
         }},
        {"version too old",
         [](StreamTestLayout& k) {
             k.m_kLine = "Talveri Object Stream, Version 3.3.0.13\n";
             k.m_uiVersion = 0x0303000D;
         }},
        // The byte order is 0 or 1.
        {"endian byte", [](StreamTestLayout& k) { k.m_ucEndian = 2; }},
        // Counts past what the file can hold are refused before anything is allocated.
        {"huge object count", [](StreamTestLayout& k) { k.m_uiObjectCount = 0x7FFFFFFF; }},
        {"object count too small", [](StreamTestLayout& k) { k.m_uiObjectCount = 2; }},
        {"no classes", [](StreamTestLayout& k) { k.m_kClasses.clear(); }},
        {"more classes than objects",
         [](StreamTestLayout& k) {
             k.m_kClasses.insert(k.m_kClasses.end(), {"NiExtraData", "NiExtraData"});
         }},
        // Class names: unknown, empty, too long, with a zero byte.
        {"unknown class", [](StreamTestLayout& k) { k.m_kClasses[1] = "NiUnknownExtraData"; }},
        {"empty class name", [](StreamTestLayout& k) { k.m_kClasses[1] = ""; }},
        {"long class name", [](StreamTestLayout& k) { k.m_kClasses[1] = std::string(256, 'N'); }},
        {"class name with nul", [](StreamTestLayout& k) { k.m_kClasses[1] = std::string("NiStringExtraData\0", 18); }},
        {"class index", [](StreamTestLayout& k) { k.m_kClassIndex[2] = 3; }},
        // Records that read past their size or leave bytes unread.
        {"record too short", [](StreamTestLayout& k) { k.m_kSizeDelta[1] = -1; }},
        {"record too long", [](StreamTestLayout& k) { k.m_kSizeDelta[1] = 1; }},
        {"records past the end", [](StreamTestLayout& k) { k.m_kSizeDelta[2] = 1000; }},
        // A count inside a record that passes the record's end.
        {"count past record",
         [](StreamTestLayout& k) { k.m_kData = [](StreamTestFile& kFile) { kFile.F32(1).U32(4).Text("abc"); }; }},
        // Strings: a string-table length past the end, an index past the table.
        {"string past end", [](StreamTestLayout&) {},
         [](std::string& kBytes) { kBytes.resize(kBytes.find("value") + 2); }},
        {"string length huge", [](StreamTestLayout&) {},
         [](std::string& kBytes) { kBytes.replace(kBytes.find("value") - 4, 4, "\xff\xff\xff\x7f", 4); }},
        // An inline string whose length passes the record.
        {"inline string past record",
         [](StreamTestLayout& k) {
             k.m_kLine = "Talveri Object Stream, Version 20.0.0.4\n";
             k.m_uiVersion = 0x14000004;
             k.m_kExtra = [](StreamTestFile& kFile) { kFile.Str("name").U32(6).Text("value"); };
         }},
        {"string index", [](StreamTestLayout& k) { k.m_kExtra = [](StreamTestFile& kFile) { kFile.U32(0).U32(2); }; }},
        // Links: past the object count, to an object of the wrong class.
        {"link past end",
         [](StreamTestLayout& k) {
             k.m_kController = [](StreamTestFile& kFile) {
                 kFile.U32(3).U16(0x4C).F32(1).F32(0).F32(0).F32(1).U32(0xFFFFFFFF);
             };
         }},
        {"link of wrong class",
         [](StreamTestLayout& k) {
             // The next controller is the string extra data.
             k.m_kController = [](StreamTestFile& kFile) {
                 kFile.U32(1).U16(0x4C).F32(1).F32(0).F32(0).F32(1).U32(0xFFFFFFFF);
             };
         }},
        {"controller owning itself",
         [](StreamTestLayout& k) {
             k.m_kController = [](StreamTestFile& kFile) {
                 kFile.U32(0).U16(0x4C).F32(1).F32(0).F32(0).F32(1).U32(0xFFFFFFFF);
             };
         }},
        // Top-level objects: more than there are, an id past the end, a null id.
        {"top count",
         [](StreamTestLayout& k) {
             k.m_kTop = {0, 1, 2, 0};
         }},
        {"top id", [](StreamTestLayout& k) { k.m_kTop = {3}; }},
        {"top null", [](StreamTestLayout& k) { k.m_kTop = {0xFFFFFFFF}; }},
        // Nothing may follow the top-level list.
        {"trailing bytes", [](StreamTestLayout& k) { k.m_kTrailer = "x"; }},
    };
    for (const Case& kCase : akCases) {
        SCOPED_TRACE(kCase.pcWhat);
        StreamTestLayout kLayout;
        kCase.kBreak(kLayout);
        std::string kBytes = kLayout.Build();
        if (kCase.kEdit)
            kCase.kEdit(kBytes);
        ExpectLoadFailsCleanly(kBytes, kCase.pcWhat);
    }
}

TEST_F(NiObjectStreamTest, ControllerChainsThatLoopAreRefused)
{
    // Two controllers each naming the other as next: the second link closes the loop.
    StreamTestLayout kLayout;
    kLayout.m_kClasses = {"StreamTestController"};
    kLayout.m_kClassIndex = {0, 0, 0};
    auto kController = [](uint32_t uiNext) {
        return [uiNext](StreamTestFile& kFile) {
            kFile.U32(uiNext).U16(0x4C).F32(1).F32(0).F32(0).F32(1).U32(0xFFFFFFFF);
        };
    };
    kLayout.m_kController = kController(1);
    kLayout.m_kExtra = kController(2);
    kLayout.m_kData = kController(0);
    ExpectLoadFailsCleanly(kLayout.Build(), "loop of three");

    // The same chain without the closing link loads.
    kLayout.m_kData = kController(0xFFFFFFFF);
    std::string kBytes = kLayout.Build();
    NiObjectStream kIn;
    ASSERT_TRUE(kIn.LoadFromMemory(kBytes.data(), kBytes.size()));
    EXPECT_EQ(NiTimeController::GetChainLength(static_cast<NiTimeController*>(kIn.GetObjectAt(0))), 3u);
}

TEST_F(NiObjectStreamTest, RepeatedExtraDataNamesAreRefused)
{
    StreamTestNodePtr spNode = new StreamTestNode;
    spNode->AddExtraData(NiSharedString("one"), new NiIntegerExtraData(1));
    spNode->AddExtraData(NiSharedString("two"), new NiIntegerExtraData(2));
    std::string kBytes = Save(spNode);
    // Rename "two" to "one" in the string table: two extra data of one name.
    size_t stAt = kBytes.find("two");
    ASSERT_NE(stAt, std::string::npos);
    kBytes.replace(stAt, 3, "one");
    Rebase();
    ExpectLoadFailsCleanly(kBytes, "repeated name");
}

TEST_F(NiObjectStreamTest, OldControllerRecordsAdjustTheFlags)
{
    struct Case
    {
        const char* pcWhat;
        uint32_t uiVersion;
        bool bDirectionByte;
        uint16_t usStored;
        uint16_t usLoaded;
        uint16_t usOldFlags;
    } akCases[] = {
        // Before 10.0.1.1 bits 4 and up move up one place; the whole word is remembered for
        // the subclass and the controller keeps the low five bits, plus skip-unchanged.
        {"10.0.1.0", 0x0A000100, false, 0x00A5, 0x0045, 0x0145},
        // 10.0.1.1 stores the play-backwards bit in a byte of its own.
        {"10.0.1.1", 0x0A000101, true, 0x0008, 0x0058, 0x0018},
        // From 10.0.1.2 the word stays, except that manager control needs 10.1.0.109.
        {"10.1.0.106", 0x0A01006A, false, 0x00AC, 0x004C, 0},
        {"current", NiObjectStream::CURRENT_VERSION, false, 0x00AC, 0x006C, 0},
    };
    for (const Case& kCase : akCases) {
        SCOPED_TRACE(kCase.pcWhat);
        char acLine[64];
        std::snprintf(acLine, sizeof(acLine), "Talveri Object Stream, Version %u.%u.%u.%u\n", kCase.uiVersion >> 24,
                      (kCase.uiVersion >> 16) & 0xFF, (kCase.uiVersion >> 8) & 0xFF, kCase.uiVersion & 0xFF);
        StreamTestFile kRecord;
        if (kCase.uiVersion <= 0x0A010071)
            kRecord.U32(0);
        kRecord.U32(0xFFFFFFFF).U16(kCase.usStored).F32(1).F32(0).F32(0).F32(1).U32(0xFFFFFFFF);
        if (kCase.bDirectionByte)
            kRecord.U8(1);
        StreamTestFile kFile;
        kFile.Text(acLine).U8(1).U32(kCase.uiVersion).U32(1).U32(1).Str("StreamTestController").U16(0);
        kFile.U32(static_cast<uint32_t>(kRecord.Size()));
        if (kCase.uiVersion > 0x14010000)
            kFile.U32(0);
        kFile.Text(kRecord.Bytes()).U32(1).U32(0);

        NiObjectStream kIn;
        ASSERT_TRUE(kIn.LoadFromMemory(kFile.Bytes().data(), kFile.Size()));
        EXPECT_EQ(static_cast<NiTimeController*>(kIn.GetObjectAt(0))->GetFlags(), kCase.usLoaded);
        EXPECT_EQ(kIn.GetOldControllerFlags(), kCase.usOldFlags);
    }
}

TEST_F(NiObjectStreamTest, RegistryAndPostLoadCallbacks)
{
    // The core's classes are known while the engine runs, and only then; names are exact.
    NiEngineShutdown();
    EXPECT_EQ(NiObjectStream::GetLoader("NiStringExtraData"), nullptr);
    NiEngineStartup();
    EXPECT_NE(NiObjectStream::GetLoader("NiStringExtraData"), nullptr);
    EXPECT_NE(NiObjectStream::GetLoader("NiColorExtraData"), nullptr);
    EXPECT_EQ(NiObjectStream::GetLoader("nistringextradata"), nullptr);
    EXPECT_EQ(NiObjectStream::GetLoader(nullptr), nullptr);
    EXPECT_FALSE(NiObjectStream::RegisterLoader("", &StreamTestData::CreateObject));
    EXPECT_FALSE(NiObjectStream::RegisterLoader("Something", nullptr));

    // A name registered again takes the new function; unregistering makes files of that
    // class unreadable.
    StreamTestScene kScene;
    std::string kBytes = Save(kScene.m_spRoot);
    Rebase();
    NiObjectStream::UnregisterLoader("StreamTestData");
    EXPECT_EQ(NiObjectStream::GetLoader("StreamTestData"), nullptr);
    ExpectLoadFailsCleanly(kBytes, "unregistered class");
    ASSERT_TRUE(NiObjectStream::RegisterLoader("StreamTestData", &StreamTestData::CreateObject));

    // Callbacks see every top-level object once the file is linked.
    static std::vector<NiObject*> s_kSeen;
    static NiObjectStream::PostLoadCallback s_pfnCallback = [](NiObjectStream& kStream, NiObject* pkObject) {
        EXPECT_EQ(kStream.GetFileVersion(), NiObjectStream::CURRENT_VERSION);
        // Linked already: the root's children are there.
        EXPECT_EQ(static_cast<StreamTestNode*>(pkObject)->m_uiChildren, 2u);
        s_kSeen.push_back(pkObject);
    };
    s_kSeen.clear();
    ASSERT_TRUE(NiObjectStream::AddPostLoadCallback(s_pfnCallback));
    {
        NiObjectStream kIn;
        ASSERT_TRUE(kIn.LoadFromMemory(kBytes.data(), kBytes.size()));
        ASSERT_EQ(s_kSeen.size(), 1u);
        EXPECT_EQ(s_kSeen[0], kIn.GetObjectAt(0));
    }
    NiObjectStream::RemovePostLoadCallback(s_pfnCallback);
    {
        NiObjectStream kIn;
        ASSERT_TRUE(kIn.LoadFromMemory(kBytes.data(), kBytes.size()));
        EXPECT_EQ(s_kSeen.size(), 1u);
    }
}

TEST_F(NiObjectStreamTest, TopLevelObjectsAndLinkIds)
{
    StreamTestNodePtr spFirst = new StreamTestNode;
    StreamTestNodePtr spSecond = new StreamTestNode;
    spSecond->SetName(NiSharedString("second"));
    StreamTestData* pkShared = new StreamTestData;
    spFirst->m_spData = pkShared;
    spSecond->m_spData = pkShared;
    std::string kBytes;
    {
        NiObjectStream kOut;
        EXPECT_FALSE(kOut.InsertObject(nullptr));
        kOut.InsertObject(spFirst);
        kOut.InsertObject(spSecond);
        kOut.InsertObject(pkShared);
        EXPECT_EQ(kOut.GetObjectCount(), 3u);
        EXPECT_EQ(kOut.GetObjectAt(3), nullptr);
        char* pcBuffer = nullptr;
        unsigned int uiSize = 0;
        ASSERT_TRUE(kOut.SaveToMemory(pcBuffer, uiSize));
        kBytes.assign(pcBuffer, uiSize);
        NiFreeBytes(pcBuffer);
        kOut.RemoveObject(spFirst);
        EXPECT_EQ(kOut.GetObjectAt(0), spSecond);
        EXPECT_EQ(spFirst->GetRefCount(), 1u);
    }
    NiObjectStream kIn;
    ASSERT_TRUE(kIn.LoadFromMemory(kBytes.data(), kBytes.size()));
    ASSERT_EQ(kIn.GetObjectCount(), 3u);
    StreamTestNode* pkFirst = static_cast<StreamTestNode*>(kIn.GetObjectAt(0));
    StreamTestNode* pkSecond = static_cast<StreamTestNode*>(kIn.GetObjectAt(1));
    // Each top-level object once, in order; the shared one is the same object everywhere.
    EXPECT_STREQ(pkSecond->GetName().c_str(), "second");
    EXPECT_EQ(pkFirst->m_spData, kIn.GetObjectAt(2));
    EXPECT_EQ(pkSecond->m_spData, kIn.GetObjectAt(2));
    // The load keeps no reference of its own: the stream holds each top-level object once,
    // the two nodes hold the shared one as well.
    EXPECT_EQ(pkFirst->GetRefCount(), 1u);
    EXPECT_EQ(pkSecond->GetRefCount(), 1u);
    EXPECT_EQ(kIn.GetObjectAt(2)->GetRefCount(), 3u);

    // A stream without objects saves a file without objects, which loads.
    {
        NiObjectStream kEmpty;
        char* pcBuffer = nullptr;
        unsigned int uiSize = 0;
        ASSERT_TRUE(kEmpty.SaveToMemory(pcBuffer, uiSize));
        EXPECT_TRUE(kEmpty.LoadFromMemory(pcBuffer, uiSize));
        EXPECT_EQ(kEmpty.GetObjectCount(), 0u);
        NiFreeBytes(pcBuffer);
    }

    // A new load replaces them; a failed one leaves none.
    ASSERT_TRUE(kIn.LoadFromMemory(kBytes.data(), kBytes.size()));
    EXPECT_EQ(kIn.GetObjectCount(), 3u);
    EXPECT_FALSE(kIn.LoadFromMemory(kBytes.data(), 10));
    EXPECT_EQ(kIn.GetObjectCount(), 0u);
}

TEST_F(NiObjectStreamTest, FilesRefusingEndianSwap)
{
    StreamTestScene kScene;
    std::string kBig = Save(kScene.m_spRoot, NiObjectStream::CURRENT_VERSION, false);
    NiSetRefuseEndianSwap(true);
    {
        NiObjectStream kIn;
        EXPECT_FALSE(kIn.LoadFromMemory(kBig.data(), kBig.size()));
        std::string kLittle = Save(kScene.m_spRoot);
        EXPECT_TRUE(kIn.LoadFromMemory(kLittle.data(), kLittle.size()));
    }
    NiSetRefuseEndianSwap(false);
}

TEST_F(NiObjectStreamTest, FilesOnDisk)
{
    talveri::test::ScratchFolder kFolder;
    std::string kPath = kFolder / "scene.nif";
    {
        StreamTestScene kScene;
        NiObjectStream kOut;
        kOut.InsertObject(kScene.m_spRoot);
        ASSERT_TRUE(kOut.Save(kPath.c_str()));
        NiObjectStream kIn;
        ASSERT_TRUE(kIn.Load(kPath.c_str()));
        ExpectLoadedScene(kScene, kIn);
        EXPECT_FALSE(kIn.Load((kFolder / "missing.nif").c_str()));
        EXPECT_EQ(kIn.GetObjectCount(), 0u);
    }
    ExpectNothingLeft("disk");
}

bool StreamTestWaitForStatus(NiObjectStream& kStream, NiObjectStream::BackgroundLoadStatus eStatus)
{
    // A generous upper bound; the status is reached almost at once.
    for (int i = 0; i < 5000; ++i) {
        if (kStream.BackgroundLoadGetStatus() == eStatus)
            return true;
        Sleep(1);
    }
    return false;
}

TEST_F(NiObjectStreamTest, BackgroundLoadCanBeSuspendedResumedAndAborted)
{
    StreamTestScene kScene;
    std::string kBytes = Save(kScene.m_spRoot);
    Rebase();
    {
        NiObjectStream kIn;
        EXPECT_EQ(kIn.BackgroundLoadGetStatus(), NiObjectStream::IDLE);
        // Suspended before it starts, the load parks before its first object.
        kIn.BackgroundLoadSuspend();
        ASSERT_TRUE(kIn.BackgroundLoadBeginFromMemory(kBytes.data(), kBytes.size()));
        ASSERT_TRUE(StreamTestWaitForStatus(kIn, NiObjectStream::SUSPENDED));
        EXPECT_EQ(kIn.GetObjectCount(), 0u);
        // While it runs the stream is busy.
        EXPECT_FALSE(kIn.BackgroundLoadBeginFromMemory(kBytes.data(), kBytes.size()));
        EXPECT_FALSE(kIn.LoadFromMemory(kBytes.data(), kBytes.size()));
        kIn.BackgroundLoadResume();
        EXPECT_TRUE(kIn.BackgroundLoadFinish());
        EXPECT_EQ(kIn.BackgroundLoadGetStatus(), NiObjectStream::SUCCEEDED);
        ExpectLoadedScene(kScene, kIn);

        // Aborted while parked, it keeps nothing.
        kIn.BackgroundLoadSuspend();
        ASSERT_TRUE(kIn.BackgroundLoadBeginFromMemory(kBytes.data(), kBytes.size()));
        ASSERT_TRUE(StreamTestWaitForStatus(kIn, NiObjectStream::SUSPENDED));
        kIn.BackgroundLoadAbort();
        EXPECT_FALSE(kIn.BackgroundLoadFinish());
        EXPECT_EQ(kIn.BackgroundLoadGetStatus(), NiObjectStream::ABORTED);
        EXPECT_EQ(kIn.GetObjectCount(), 0u);

        // A malformed file fails in the background as in the foreground.
        ASSERT_TRUE(kIn.BackgroundLoadBeginFromMemory(kBytes.data(), kBytes.size() - 1));
        EXPECT_FALSE(kIn.BackgroundLoadFinish());
        EXPECT_EQ(kIn.BackgroundLoadGetStatus(), NiObjectStream::FAILED);

        // Unhindered, from a file.
        talveri::test::ScratchFolder kFolder;
        std::string kPath = kFolder / "scene.nif";
        kFolder.Write("scene.nif", kBytes);
        ASSERT_TRUE(kIn.BackgroundLoadBegin(kPath.c_str()));
        EXPECT_TRUE(kIn.BackgroundLoadFinish());
        ExpectLoadedScene(kScene, kIn);
    }
    {
        // A stream destroyed during a parked load stops it.
        NiObjectStream kIn;
        kIn.BackgroundLoadSuspend();
        ASSERT_TRUE(kIn.BackgroundLoadBeginFromMemory(kBytes.data(), kBytes.size()));
        ASSERT_TRUE(StreamTestWaitForStatus(kIn, NiObjectStream::SUSPENDED));
    }
}

TEST_F(NiObjectStreamTest, BackgroundLoadUnderAllocationFailure)
{
    StreamTestScene kScene;
    std::string kBytes = Save(kScene.m_spRoot);
    Rebase();
    bool bLoaded = false;
    for (long n = 0; !bLoaded && n < 1000; ++n) {
        {
            NiObjectStream kIn;
            NiMemorySetFailAfter(n);
            bool bBegun = kIn.BackgroundLoadBeginFromMemory(kBytes.data(), kBytes.size());
            bLoaded = bBegun && kIn.BackgroundLoadFinish();
            NiMemorySetFailAfter(-1);
            if (bLoaded) {
                ExpectLoadedScene(kScene, kIn);
            } else {
                EXPECT_EQ(kIn.GetObjectCount(), 0u);
            }
        }
        ExpectNothingLeft("failing allocation " + std::to_string(n));
    }
    EXPECT_TRUE(bLoaded);
}

} // namespace
