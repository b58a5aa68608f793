#include "engine/system/NiRefObject.h"

#include "engine/system/NiRefHandle.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

NI_DECLARE_HANDLE(RefTestNode);

// A node that can keep another alive, and records its deletion.
class RefTestNode : public NiRefObject
{
public:
    explicit RefTestNode(int* piDeleted = nullptr) : m_piDeleted(piDeleted) {}
    ~RefTestNode() override
    {
        if (m_piDeleted)
            ++*m_piDeleted;
    }
    RefTestNodePtr m_spNext;

private:
    int* m_piDeleted;
};

// DeleteSelf is the one way out at count zero: an override sees it.
class RefTestRecycled : public NiRefObject
{
public:
    void DeleteSelf() override
    {
        ++s_iDeleteSelfCalls;
        NiRefObject::DeleteSelf();
    }
    static int s_iDeleteSelfCalls;
};
int RefTestRecycled::s_iDeleteSelfCalls = 0;

TEST(NiRefObjectTest, CountsStartAtZeroAndTheLastReleaseDeletes)
{
    unsigned int uiLiveBefore = NiRefObject::GetTotalObjectCount();
    int iDeleted = 0;
    RefTestNode* pkNode = new RefTestNode(&iDeleted);
    EXPECT_EQ(pkNode->GetRefCount(), 0u);
    EXPECT_EQ(NiRefObject::GetTotalObjectCount(), uiLiveBefore + 1);

    pkNode->IncRefCount();
    pkNode->IncRefCount();
    pkNode->DecRefCount();
    EXPECT_EQ(iDeleted, 0);
    EXPECT_EQ(pkNode->GetRefCount(), 1u);
    pkNode->DecRefCount();
    EXPECT_EQ(iDeleted, 1);
    EXPECT_EQ(NiRefObject::GetTotalObjectCount(), uiLiveBefore);

    // The maker's first reference counts like any other, and on an object already held it
    // adds one.
    pkNode = new RefTestNode(&iDeleted);
    pkNode->TakeFirstReference();
    EXPECT_EQ(pkNode->GetRefCount(), 1u);
    pkNode->TakeFirstReference();
    EXPECT_EQ(pkNode->GetRefCount(), 2u);
    pkNode->DecRefCount();
    pkNode->DecRefCount();
    EXPECT_EQ(iDeleted, 2);
    EXPECT_EQ(NiRefObject::GetTotalObjectCount(), uiLiveBefore);

    RefTestRecycled::s_iDeleteSelfCalls = 0;
    {
        NiRefHandle<RefTestRecycled> spRecycled = new RefTestRecycled;
    }
    EXPECT_EQ(RefTestRecycled::s_iDeleteSelfCalls, 1);
}

TEST(NiRefObjectTest, HandlesCountEveryWayTheyAreMade)
{
    int iDeleted = 0;
    RefTestNode* pkNode = new RefTestNode(&iDeleted);
    {
        RefTestNodePtr spA = pkNode;
        EXPECT_EQ(pkNode->GetRefCount(), 1u);
        RefTestNodePtr spB = spA;
        EXPECT_EQ(pkNode->GetRefCount(), 2u);
        RefTestNodePtr spC = std::move(spB);
        EXPECT_EQ(pkNode->GetRefCount(), 2u);
        EXPECT_EQ(spB, nullptr);
        // Assigning the object a handle already holds changes nothing.
        RefTestNodePtr& spSame = spC;
        spC = spSame;
        EXPECT_EQ(pkNode->GetRefCount(), 2u);
        spC = nullptr;
        EXPECT_EQ(pkNode->GetRefCount(), 1u);
        EXPECT_TRUE(spA == pkNode);
        EXPECT_EQ(iDeleted, 0);
    }
    EXPECT_EQ(iDeleted, 1);
}

TEST(NiRefObjectTest, AssigningTheObjectThatTheOldOneKeepsAliveIsSafe)
{
    // A handle holds A; A alone holds B. Assigning B to the handle releases A, which releases
    // its reference to B: B must survive because the handle took it first.
    int iDeleted = 0;
    RefTestNodePtr spHolder = new RefTestNode(&iDeleted);
    RefTestNode* pkB = new RefTestNode(&iDeleted);
    spHolder->m_spNext = pkB;
    EXPECT_EQ(pkB->GetRefCount(), 1u);

    spHolder = pkB;
    EXPECT_EQ(iDeleted, 1);
    EXPECT_EQ(spHolder, pkB);
    EXPECT_EQ(pkB->GetRefCount(), 1u);

    // The same through a handle-to-handle assignment, where the source handle lives in the
    // object being released.
    RefTestNode* pkC = new RefTestNode(&iDeleted);
    pkB->m_spNext = pkC;
    spHolder = pkB->m_spNext;
    EXPECT_EQ(iDeleted, 2);
    EXPECT_EQ(spHolder, pkC);
    EXPECT_EQ(pkC->GetRefCount(), 1u);
    spHolder = nullptr;
    EXPECT_EQ(iDeleted, 3);
}

TEST(NiRefObjectTest, ConcurrentReferencesBalance)
{
    unsigned int uiLiveBefore = NiRefObject::GetTotalObjectCount();
    int iDeleted = 0;
    RefTestNodePtr spShared = new RefTestNode(&iDeleted);
    std::vector<std::thread> kThreads;
    for (int t = 0; t < 4; ++t) {
        kThreads.emplace_back([&spShared] {
            for (int i = 0; i < 20000; ++i) {
                RefTestNodePtr spLocal = spShared;
                // Objects made and dropped on every thread keep the live count exact.
                RefTestNodePtr spTemporary = new RefTestNode;
            }
        });
    }
    for (std::thread& kThread : kThreads)
        kThread.join();
    EXPECT_EQ(spShared->GetRefCount(), 1u);
    EXPECT_EQ(NiRefObject::GetTotalObjectCount(), uiLiveBefore + 1);
    spShared = nullptr;
    EXPECT_EQ(iDeleted, 1);
    EXPECT_EQ(NiRefObject::GetTotalObjectCount(), uiLiveBefore);
}

// Objects made on threads that have ended and released on another one still balance.
TEST(NiRefObjectTest, ObjectsOutlivingTheirThreadStillCount)
{
    unsigned int uiLiveBefore = NiRefObject::GetTotalObjectCount();
    int iDeleted = 0;
    std::vector<RefTestNodePtr> kKept(3);
    std::vector<std::thread> kThreads;
    for (size_t t = 0; t < kKept.size(); ++t)
        kThreads.emplace_back([&kKept, &iDeleted, t] { kKept[t] = new RefTestNode(&iDeleted); });
    for (std::thread& kThread : kThreads)
        kThread.join();
    EXPECT_EQ(NiRefObject::GetTotalObjectCount(), uiLiveBefore + 3);
    std::thread kReleaser([&kKept] { kKept.clear(); });
    kReleaser.join();
    EXPECT_EQ(iDeleted, 3);
    EXPECT_EQ(NiRefObject::GetTotalObjectCount(), uiLiveBefore);
}

} // namespace
