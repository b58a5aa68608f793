#include "engine/system/NiBufferGroupManager.h"

#include <gtest/gtest.h>

namespace {

TEST(NiBufferGroupManagerTest, BaseIsNeutralAndTracksTheLatestManager)
{
    EXPECT_EQ(NiBufferGroupManager::GetManager(), nullptr);
    {
        NiBufferGroupManager kFirst;
        EXPECT_EQ(NiBufferGroupManager::GetManager(), &kFirst);
        {
            NiBufferGroupManager kSecond;
            EXPECT_EQ(NiBufferGroupManager::GetManager(), &kSecond);
            EXPECT_EQ(kSecond.CreateGroup(0), nullptr);
            EXPECT_FALSE(kSecond.DestroyGroup(nullptr));
            EXPECT_TRUE(kSecond.IsGroupEmpty(nullptr));
            EXPECT_FALSE(kSecond.AddScreenTexture(nullptr, nullptr));
            EXPECT_FALSE(kSecond.AddGeometry(nullptr, nullptr, nullptr));
            EXPECT_FALSE(kSecond.RemoveScreenTexture(nullptr));
            EXPECT_FALSE(kSecond.RemoveGeometry(nullptr, nullptr));
        }
        // The pointer is cleared by the manager that holds it; the older one is not restored.
        EXPECT_EQ(NiBufferGroupManager::GetManager(), nullptr);
    }
    // Destroying a manager that is no longer current changes nothing.
    EXPECT_EQ(NiBufferGroupManager::GetManager(), nullptr);
}

} // namespace
