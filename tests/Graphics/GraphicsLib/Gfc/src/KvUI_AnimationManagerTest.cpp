// The animation manager: counted registrations, lists that change only between frames, and the report of
// clients still registered when it goes.

#include "Graphics/GraphicsLib/Gfc/src/KvUI_AnimationManager.h"
#include "tests/Graphics/GraphicsLib/Gfc/src/UiFixture.h"

#include <functional>

namespace ui_test {
namespace {

struct Client : KvUI_AnimationClient
{
    void Animate(float fNow) override
    {
        kCalls.push_back(fNow);
        if (kOnAnimate)
            kOnAnimate();
    }
    std::vector<float> kCalls;
    std::function<void()> kOnAnimate;
};

class KvUI_AnimationManagerTest : public UiTest
{
};

TEST_F(KvUI_AnimationManagerTest, ClientsAreCalledFromTheNextFrameUntilTheirCountEnds)
{
    KvUI_AnimationManager kManager;
    Client kTwice, kOnce, kNever;
    EXPECT_TRUE(kManager.AddAnimation(&kTwice));
    EXPECT_TRUE(kManager.AddAnimation(&kTwice));
    EXPECT_TRUE(kManager.AddAnimation(&kOnce));
    EXPECT_TRUE(kManager.AddAnimation(&kNever));
    EXPECT_TRUE(kManager.RemoveAnimation(&kNever)); // gone before its first frame
    EXPECT_TRUE(kManager.RemoveAnimation(&kTwice)); // one registration still stands
    EXPECT_FALSE(kManager.RemoveAnimation(nullptr));
    kManager.Update(1.0f);
    EXPECT_EQ(kTwice.kCalls, std::vector<float>{1.0f});
    EXPECT_EQ(kOnce.kCalls, std::vector<float>{1.0f});
    EXPECT_TRUE(kNever.kCalls.empty());
    EXPECT_EQ(kManager.GetActive().size(), 2u);

    EXPECT_TRUE(kManager.RemoveAnimation(&kOnce));
    EXPECT_FALSE(kManager.RemoveAnimation(&kOnce)); // not registered any more
    kManager.Update(2.0f);
    EXPECT_EQ(kOnce.kCalls.size(), 1u);
    EXPECT_EQ(kManager.GetActive().size(), 1u); // the removed entry is purged
    // Registered again in the frame after its removal: a new entry.
    EXPECT_TRUE(kManager.AddAnimation(&kOnce));
    kManager.Update(3.0f);
    EXPECT_EQ(kOnce.kCalls, (std::vector<float>{1.0f, 3.0f}));
    EXPECT_EQ(kTwice.kCalls, (std::vector<float>{1.0f, 2.0f, 3.0f}));
    kManager.RemoveAnimation(&kOnce);
    kManager.RemoveAnimation(&kTwice);
}

TEST_F(KvUI_AnimationManagerTest, ClientsChangeTheListsFromInsideTheirOwnCall)
{
    KvUI_AnimationManager kManager;
    Client kSelfRemoving, kAdder, kLater, kRemovedByEarlier;
    kSelfRemoving.kOnAnimate = [&] { kManager.RemoveAnimation(&kSelfRemoving); };
    kAdder.kOnAnimate = [&] {
        kManager.AddAnimation(&kLater);
        kManager.RemoveAnimation(&kRemovedByEarlier);
        kAdder.kOnAnimate = nullptr;
    };
    kManager.AddAnimation(&kSelfRemoving);
    kManager.AddAnimation(&kAdder);
    kManager.AddAnimation(&kRemovedByEarlier);
    kManager.Update(1.0f);
    EXPECT_EQ(kSelfRemoving.kCalls.size(), 1u);
    EXPECT_TRUE(kLater.kCalls.empty()); // added during the walk: next frame
    EXPECT_TRUE(kRemovedByEarlier.kCalls.empty()); // removed earlier in the same walk
    kManager.Update(2.0f);
    EXPECT_EQ(kSelfRemoving.kCalls.size(), 1u);
    EXPECT_EQ(kLater.kCalls, std::vector<float>{2.0f});
    kManager.RemoveAnimation(&kAdder);
    kManager.RemoveAnimation(&kLater);
}

TEST_F(KvUI_AnimationManagerTest, TheUiManagerOwnsOneManagerAndReportsWhatStaysRegistered)
{
    EXPECT_EQ(KvUI_AnimationManager::GetInstance(), nullptr);
    StartUi();
    KvUI_AnimationManager* pkManager = KvUI_AnimationManager::GetInstance();
    ASSERT_NE(pkManager, nullptr);
    Client kClient, kLeft;
    pkManager->AddAnimation(&kClient);
    pkManager->AddAnimation(&kLeft);
    KvUI_GFCManager::Update(0.5f);
    EXPECT_EQ(kClient.kCalls, std::vector<float>{0.5f});
    pkManager->RemoveAnimation(&kClient);
    KvUI_GFCManager::Update(0.75f);
    EXPECT_EQ(kLeft.kCalls.size(), 2u);
    RvUI_InterfaceManager::Shutdown();
    EXPECT_EQ(KvUI_AnimationManager::GetInstance(), nullptr);
    // One line for the client left registered (the start-up's missing images log their own).
    int iReported = 0;
    for (const std::string& kLine : LogLines())
        if (kLine.find("~KvUI_AnimationManager() Error!") != std::string::npos) {
            ++iReported;
            EXPECT_NE(kLine.find("FileName=Graphics/GraphicsLib/Gfc/src/KvUI_AnimationManager, Line=20"),
                      std::string::npos)
                << kLine;
        }
    EXPECT_EQ(iReported, 1);
}

} // namespace
} // namespace ui_test
