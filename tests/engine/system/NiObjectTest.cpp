#include "engine/system/NiObject.h"

#include "engine/system/NiClassInfo.h"
#include "engine/system/NiCopyContext.h"
#include "engine/system/NiFieldString.h"
#include "engine/system/NiMemory.h"
#include "engine/system/NiObjectStream.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <new>
#include <string>

namespace {

// A small hierarchy for the kind tests: Base <- Middle <- Leaf, and Other beside them.
class KindTestBase : public NiObject
{
    NI_DECLARE_CLASS(KindTestBase);

public:
    NiObject* CreateCopy(NiCopyContext&) override { return new KindTestBase; }
};
class KindTestMiddle : public KindTestBase
{
    NI_DECLARE_CLASS(KindTestMiddle);

public:
    NiObject* CreateCopy(NiCopyContext&) override { return new KindTestMiddle; }
};
class KindTestLeaf : public KindTestMiddle
{
    NI_DECLARE_CLASS(KindTestLeaf);

public:
    NiObject* CreateCopy(NiCopyContext&) override { return new KindTestLeaf; }
};
class KindTestOther : public NiObject
{
    NI_DECLARE_CLASS(KindTestOther);

public:
    NiObject* CreateCopy(NiCopyContext&) override { return new KindTestOther; }
};
NI_DEFINE_CLASS(KindTestBase, NiObject)
NI_DEFINE_CLASS(KindTestMiddle, KindTestBase)
NI_DEFINE_CLASS(KindTestLeaf, KindTestMiddle)
NI_DEFINE_CLASS(KindTestOther, NiObject)

// A reference-counted class outside NiObject with records of its own.
class KindTestUnit : public NiRefObject
{
    NI_DECLARE_ROOT_CLASS(KindTestUnit);
};
class KindTestPlayer : public KindTestUnit
{
    NI_DECLARE_CLASS(KindTestPlayer);
};
NI_DEFINE_ROOT_CLASS(KindTestUnit)
NI_DEFINE_CLASS(KindTestPlayer, KindTestUnit)

TEST(NiObjectTest, ClassRecordsAnswerKindTests)
{
    KindTestLeaf kLeaf;
    KindTestMiddle kMiddle;
    KindTestOther kOther;
    struct Case
    {
        const char* pcWhat;
        const NiObject* pkObject;
        const NiClassInfo* pkClass;
        bool bDerived;
        bool bExact;
    } akCases[] = {
        // A class is derived from itself and is its own exact class.
        {"leaf as leaf", &kLeaf, &KindTestLeaf::ms_kClassInfo, true, true},
        // The chain is walked through every base up to the root.
        {"leaf as middle", &kLeaf, &KindTestMiddle::ms_kClassInfo, true, false},
        {"leaf as base", &kLeaf, &KindTestBase::ms_kClassInfo, true, false},
        {"leaf as object", &kLeaf, &NiObject::ms_kClassInfo, true, false},
        // A base is not derived from its subclass.
        {"middle as leaf", &kMiddle, &KindTestLeaf::ms_kClassInfo, false, false},
        // A sibling hierarchy shares only the root.
        {"other as base", &kOther, &KindTestBase::ms_kClassInfo, false, false},
        {"other as object", &kOther, &NiObject::ms_kClassInfo, true, false},
        // Null objects and null records are never of a kind.
        {"null object", nullptr, &NiObject::ms_kClassInfo, false, false},
        {"null record", &kLeaf, nullptr, false, false},
    };
    for (const Case& kCase : akCases) {
        SCOPED_TRACE(kCase.pcWhat);
        EXPECT_EQ(NiObjectIsDerivedFrom(kCase.pkClass, kCase.pkObject) != nullptr, kCase.bDerived);
        EXPECT_EQ(NiObjectIsDerivedFrom(kCase.pkObject, kCase.pkClass) != nullptr, kCase.bDerived);
        EXPECT_EQ(NiIsExactKindOf(kCase.pkClass, kCase.pkObject), kCase.bExact);
        if (kCase.pkObject) {
            EXPECT_EQ(NiIsDerivedFrom(kCase.pkObject->GetClassInfo(), kCase.pkClass), kCase.bDerived);
        }
    }

    // The derived test answers the object itself; the cast follows it.
    NiObject* pkAsObject = &kLeaf;
    EXPECT_EQ(NiObjectIsDerivedFrom(&KindTestBase::ms_kClassInfo, pkAsObject), &kLeaf);
    EXPECT_EQ(NiDynamicCast<KindTestMiddle>(pkAsObject), &kLeaf);
    EXPECT_EQ(NiDynamicCast<KindTestLeaf>(static_cast<NiObject*>(&kMiddle)), nullptr);
    EXPECT_EQ(NiDynamicCast<KindTestLeaf>(static_cast<NiObject*>(nullptr)), nullptr);
    EXPECT_STREQ(kLeaf.GetClassInfo()->GetName(), "KindTestLeaf");
    EXPECT_EQ(KindTestLeaf::ms_kClassInfo.GetBase(), &KindTestMiddle::ms_kClassInfo);
    EXPECT_EQ(NiObject::ms_kClassInfo.GetBase(), nullptr);

    // Records work the same for reference-counted classes outside NiObject.
    KindTestPlayer kPlayer;
    EXPECT_EQ(NiObjectIsDerivedFrom(&KindTestUnit::ms_kClassInfo, &kPlayer), &kPlayer);
    EXPECT_FALSE(NiIsExactKindOf(&KindTestUnit::ms_kClassInfo, &kPlayer));
}

TEST(NiObjectTest, EqualityNeedsAnObjectOfTheSameClassName)
{
    KindTestLeaf kLeaf, kOtherLeaf;
    KindTestMiddle kMiddle;
    EXPECT_TRUE(kLeaf.IsEqual(&kOtherLeaf));
    EXPECT_FALSE(kLeaf.IsEqual(&kMiddle));
    EXPECT_FALSE(kLeaf.IsEqual(nullptr));
}

TEST(NiObjectTest, FieldStringsStartWithHeaderAddressAndCount)
{
    NiObjectPtr spLeaf = new KindTestLeaf;
    NiStringArray kLines;
    spLeaf->AppendFieldStrings(kLines);
    ASSERT_EQ(kLines.GetSize(), 3u);
    EXPECT_STREQ(kLines.GetAt(0), "--- KindTestLeaf ---");
    char acAddress[64];
    std::snprintf(acAddress, sizeof(acAddress), "this = %p", static_cast<void*>(spLeaf.Get()));
    EXPECT_STREQ(kLines.GetAt(1), acAddress);
    EXPECT_STREQ(kLines.GetAt(2), "m_uiRefCount = 1");
}

NI_DECLARE_HANDLE(CopyTestNode);

// A node owning two sub-objects (possibly the same one) and a plain link to a peer that the
// copy's fix-up redirects to the peer's copy.
class CopyTestNode : public NiObject
{
    NI_DECLARE_CLASS(CopyTestNode);

public:
    explicit CopyTestNode(int iValue = 0) : m_iValue(iValue) {}

    NiObject* CreateCopy(NiCopyContext& kContext) override
    {
        CopyTestNode* pkCopy = new CopyTestNode;
        CopyMembers(pkCopy, kContext);
        return pkCopy;
    }
    void CopyMembers(CopyTestNode* pkDest, NiCopyContext& kContext)
    {
        NiObject::CopyMembers(pkDest, kContext);
        pkDest->m_iValue = m_iValue;
        pkDest->m_spFirst = m_spFirst ? static_cast<CopyTestNode*>(m_spFirst->GetOrCreateCopy(kContext)) : nullptr;
        pkDest->m_spSecond = m_spSecond ? static_cast<CopyTestNode*>(m_spSecond->GetOrCreateCopy(kContext)) : nullptr;
        pkDest->m_pkPeer = m_pkPeer;
    }
    void FixupCopy(NiCopyContext& kContext) override
    {
        NiObject::FixupCopy(kContext);
        if (!kContext.MarkFixedUp(this))
            return;
        NiObject* pkCopy = nullptr;
        NiObject* pkPeerCopy = nullptr;
        if (kContext.GetCopy(this, pkCopy) && m_pkPeer && kContext.GetCopy(m_pkPeer, pkPeerCopy))
            static_cast<CopyTestNode*>(pkCopy)->m_pkPeer = pkPeerCopy;
        if (m_spFirst)
            m_spFirst->FixupCopy(kContext);
        if (m_spSecond)
            m_spSecond->FixupCopy(kContext);
    }

    int m_iValue;
    CopyTestNodePtr m_spFirst;
    CopyTestNodePtr m_spSecond;
    NiObject* m_pkPeer = nullptr;
};
NI_DEFINE_CLASS(CopyTestNode, NiObject)

// root -> (a, a): the same child twice; a -> (b, null); b's peer is a (inside the copy), the
// root's peer is an outsider (not copied, so the copy keeps pointing at it).
struct CopyTestGraph
{
    CopyTestNodePtr m_spRoot = new CopyTestNode(1);
    CopyTestNodePtr m_spOutsider = new CopyTestNode(99);
    CopyTestGraph()
    {
        CopyTestNode* pkA = new CopyTestNode(2);
        CopyTestNode* pkB = new CopyTestNode(3);
        m_spRoot->m_spFirst = pkA;
        m_spRoot->m_spSecond = pkA;
        pkA->m_spFirst = pkB;
        pkB->m_pkPeer = pkA;
        m_spRoot->m_pkPeer = m_spOutsider;
    }
};

void ExpectCopyOfGraph(const CopyTestGraph& kGraph, NiObject* pkCopyObject)
{
    CopyTestNode* pkCopy = NiDynamicCast<CopyTestNode>(pkCopyObject);
    ASSERT_NE(pkCopy, nullptr);
    EXPECT_NE(pkCopy, kGraph.m_spRoot);
    EXPECT_EQ(pkCopy->m_iValue, 1);
    ASSERT_NE(pkCopy->m_spFirst, nullptr);
    EXPECT_NE(pkCopy->m_spFirst, kGraph.m_spRoot->m_spFirst);
    // Shared stays shared: both slots hold the one copy of a.
    EXPECT_EQ(pkCopy->m_spFirst, pkCopy->m_spSecond);
    CopyTestNode* pkB = pkCopy->m_spFirst->m_spFirst;
    ASSERT_NE(pkB, nullptr);
    EXPECT_EQ(pkB->m_iValue, 3);
    // The peer link inside the graph now points at the copy of a; the outside one is kept.
    EXPECT_EQ(pkB->m_pkPeer, pkCopy->m_spFirst);
    EXPECT_EQ(pkCopy->m_pkPeer, kGraph.m_spOutsider);
}

TEST(NiObjectTest, CopyKeepsSharedObjectsSharedAndFixesLinks)
{
    CopyTestGraph kGraph;
    unsigned int uiLive = NiRefObject::GetTotalObjectCount();
    {
        NiObjectPtr spCopy = kGraph.m_spRoot->Copy();
        ExpectCopyOfGraph(kGraph, spCopy);
        // Root, a and b were copied once each.
        EXPECT_EQ(NiRefObject::GetTotalObjectCount(), uiLive + 3);
    }
    EXPECT_EQ(NiRefObject::GetTotalObjectCount(), uiLive);

    // Through a context of the caller's: it records every copy and keeps them alive.
    NiCopyContext kContext;
    NiObject* pkCopy = kGraph.m_spRoot->Copy(kContext);
    ExpectCopyOfGraph(kGraph, pkCopy);
    NiObject* pkRecorded = nullptr;
    ASSERT_TRUE(kContext.GetCopy(kGraph.m_spRoot->m_spFirst, pkRecorded));
    EXPECT_EQ(pkRecorded, static_cast<CopyTestNode*>(pkCopy)->m_spFirst);
    EXPECT_EQ(kGraph.m_spRoot->m_spFirst->GetOrCreateCopy(kContext), pkRecorded);
    EXPECT_FALSE(kContext.GetCopy(kGraph.m_spOutsider, pkRecorded));
    EXPECT_EQ(kContext.GetCopyMode(), 0u);
}

TEST(NiObjectTest, CopyFailsCleanlyAtEveryAllocation)
{
    CopyTestGraph kGraph;
    int64_t iBlocks = NiMemoryLiveBlocks();
    unsigned int uiLive = NiRefObject::GetTotalObjectCount();
    bool bCopied = false;
    for (long n = 0; n < 200 && !bCopied; ++n) {
        NiMemorySetFailAfter(n);
        try {
            NiObjectPtr spCopy = kGraph.m_spRoot->Copy();
            NiMemorySetFailAfter(-1);
            ExpectCopyOfGraph(kGraph, spCopy);
            bCopied = true;
        } catch (const std::bad_alloc&) {
            NiMemorySetFailAfter(-1);
        }
        EXPECT_EQ(NiMemoryLiveBlocks(), iBlocks) << "after failing allocation " << n;
        EXPECT_EQ(NiRefObject::GetTotalObjectCount(), uiLive) << "after failing allocation " << n;
    }
    EXPECT_TRUE(bCopied);
}

// A streamable leaf, for the copy made through a memory stream.
class CopyTestStreamed : public NiObject
{
    NI_DECLARE_CLASS(CopyTestStreamed);

public:
    static NiObject* CreateObject() { return new CopyTestStreamed; }
    NiObject* CreateCopy(NiCopyContext&) override { return nullptr; }
    void LoadBinary(NiObjectStream& kStream) override
    {
        NiObject::LoadBinary(kStream);
        kStream.Read(m_uiValue);
    }
    void SaveBinary(NiObjectStream& kStream) override
    {
        NiObject::SaveBinary(kStream);
        kStream.Write(m_uiValue);
    }
    bool IsEqual(const NiObject* pkOther) const override
    {
        return NiObject::IsEqual(pkOther) && static_cast<const CopyTestStreamed*>(pkOther)->m_uiValue == m_uiValue;
    }
    uint32_t m_uiValue = 0;
};
NI_DEFINE_CLASS(CopyTestStreamed, NiObject)

TEST(NiObjectTest, CopyThroughStreamNeedsALoader)
{
    NiObjectPtr spSource = new CopyTestStreamed;
    static_cast<CopyTestStreamed*>(spSource.Get())->m_uiValue = 0xC0FFEE;
    // Without a loader for the class the copy cannot be read back.
    EXPECT_EQ(spSource->CopyThroughStream(), nullptr);

    ASSERT_TRUE(NiObjectStream::RegisterLoader("CopyTestStreamed", &CopyTestStreamed::CreateObject));
    NiObjectPtr spCopy = spSource->CopyThroughStream();
    NiObjectStream::UnregisterLoader("CopyTestStreamed");
    ASSERT_NE(spCopy, nullptr);
    EXPECT_NE(spCopy, spSource);
    EXPECT_TRUE(spCopy->IsEqual(spSource));
    EXPECT_EQ(spCopy->GetRefCount(), 1u);
}

} // namespace
