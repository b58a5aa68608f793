#include "engine/system/NiSharedString.h"

#include "engine/system/NiMemory.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace nisharedstring_test {

TEST(NiSharedStringTest, EqualTextsShareOneCountedEntry)
{
    size_t stEntries = NiSharedStringTable::GetCount();
    int64_t iBlocks = NiMemoryLiveBlocks();
    {
        std::string kText = "NiSharedStringTest one";
        NiSharedString kFirst(kText.c_str());
        NiSharedString kSecond("NiSharedStringTest one");
        NiSharedString kOther("NiSharedStringTest two");

        // Same text, same handle, whatever buffer it came from; names compare by handle.
        EXPECT_EQ(kFirst.GetHandle(), kSecond.GetHandle());
        EXPECT_NE(kFirst.GetHandle(), kText.c_str());
        EXPECT_TRUE(kFirst == kSecond);
        EXPECT_TRUE(kFirst != kOther);
        EXPECT_STREQ(kFirst.c_str(), "NiSharedStringTest one");
        EXPECT_EQ(NiSharedStringTable::GetRefCount(kFirst.GetHandle()), 2u);
        EXPECT_EQ(NiSharedStringTable::GetCount(), stEntries + 2);

        // The length sits as a u32 right in front of the characters.
        uint32_t uiLength = 0;
        std::memcpy(&uiLength, kFirst.c_str() - 4, 4);
        EXPECT_EQ(uiLength, 22u);
        EXPECT_EQ(kFirst.GetLength(), 22u);

        // Copies take references; assignment takes the new one before dropping the old.
        NiSharedString kCopy = kFirst;
        EXPECT_EQ(NiSharedStringTable::GetRefCount(kFirst.GetHandle()), 3u);
        NiSharedString& kSame = kCopy;
        kCopy = kSame;
        EXPECT_EQ(NiSharedStringTable::GetRefCount(kFirst.GetHandle()), 3u);
        kCopy = kOther;
        EXPECT_EQ(NiSharedStringTable::GetRefCount(kFirst.GetHandle()), 2u);
        EXPECT_EQ(NiSharedStringTable::GetRefCount(kOther.GetHandle()), 2u);
        NiSharedString kMoved = std::move(kCopy);
        EXPECT_FALSE(kCopy.Exists());
        EXPECT_EQ(NiSharedStringTable::GetRefCount(kOther.GetHandle()), 2u);

        // Release drops the reference and leaves the handle null; the entry lives on while
        // others hold it, and goes with the last one.
        NiSharedStringRelease(kSecond);
        EXPECT_FALSE(kSecond.Exists());
        EXPECT_EQ(NiSharedStringTable::GetRefCount(kFirst.GetHandle()), 1u);
        NiSharedStringRelease(kFirst);
        EXPECT_EQ(NiSharedStringTable::GetCount(), stEntries + 1);
        kOther = "NiSharedStringTest three";
        kMoved = nullptr;
        EXPECT_EQ(NiSharedStringTable::GetCount(), stEntries + 1); // only "three" is left
    }
    EXPECT_EQ(NiSharedStringTable::GetCount(), stEntries);
    EXPECT_EQ(NiMemoryLiveBlocks(), iBlocks);
}

TEST(NiSharedStringTest, BatchesAndCountedReferences)
{
    size_t stEntries = NiSharedStringTable::GetCount();
    int64_t iBlocks = NiMemoryLiveBlocks();
    {
        NiSharedString kKnown("NiSharedStringTest batch known");
        const char acBytes[] = "NiSharedStringTest batch known"
                               "NiSharedStringTest batch new"
                               "cut\0off";
        const char* apcTexts[4] = {acBytes, acBytes + 30, acBytes + 58, acBytes + 58};
        const uint32_t auiLengths[4] = {30, 28, 7, 0};
        const char* apcHandles[4] = {};
        ASSERT_EQ(NiSharedStringTable::AddBatch(apcTexts, auiLengths, 4, 3, apcHandles), 4u);
        // Known texts share their entry, new ones are made, a text ends at its first NUL, and
        // each handle holds the references asked for.
        EXPECT_EQ(apcHandles[0], kKnown.GetHandle());
        EXPECT_EQ(NiSharedStringTable::GetRefCount(apcHandles[0]), 4u);
        EXPECT_STREQ(apcHandles[1], "NiSharedStringTest batch new");
        EXPECT_EQ(NiSharedStringTable::GetRefCount(apcHandles[1]), 3u);
        EXPECT_STREQ(apcHandles[2], "cut");
        EXPECT_EQ(NiSharedStringTable::GetLength(apcHandles[2]), 3u);
        EXPECT_STREQ(apcHandles[3], "");
        EXPECT_EQ(NiSharedStringTable::GetCount(), stEntries + 4);

        // Adopting takes over a counted reference; disowning hands it back to the caller.
        NiSharedString kAdopted;
        kAdopted.Adopt(apcHandles[1]);
        EXPECT_EQ(NiSharedStringTable::GetRefCount(apcHandles[1]), 3u);
        kAdopted.Adopt(apcHandles[2]);
        EXPECT_EQ(NiSharedStringTable::GetRefCount(apcHandles[1]), 2u);
        EXPECT_EQ(kAdopted.Disown(), apcHandles[2]);
        EXPECT_FALSE(kAdopted.Exists());
        EXPECT_EQ(NiSharedStringTable::GetRefCount(apcHandles[2]), 3u);

        NiSharedStringTable::AddRefs(apcHandles[0], 2);
        EXPECT_EQ(NiSharedStringTable::GetRefCount(apcHandles[0]), 6u);
        NiSharedStringTable::RemoveRefs(apcHandles[0], 5);
        EXPECT_EQ(NiSharedStringTable::GetRefCount(apcHandles[0]), 1u);
        // The last references free the entry.
        NiSharedStringTable::RemoveRefs(apcHandles[1], 2);
        NiSharedStringTable::RemoveRefs(apcHandles[2], 3);
        NiSharedStringTable::RemoveRefs(apcHandles[3], 3);
        NiSharedStringTable::RemoveRefs(nullptr, 3);
        EXPECT_EQ(NiSharedStringTable::GetCount(), stEntries + 1);
    }
    EXPECT_EQ(NiSharedStringTable::GetCount(), stEntries);
    EXPECT_EQ(NiMemoryLiveBlocks(), iBlocks);

    // Storage that runs out stops the batch where it stood.
    {
        const char* apcTexts[2] = {"NiSharedStringTest batch first", "NiSharedStringTest batch second"};
        const uint32_t auiLengths[2] = {30, 31};
        const char* apcHandles[2] = {};
        NiMemorySetFailAfter(1);
        size_t stEntered = NiSharedStringTable::AddBatch(apcTexts, auiLengths, 2, 1, apcHandles);
        NiMemorySetFailAfter(-1);
        ASSERT_EQ(stEntered, 1u);
        EXPECT_STREQ(apcHandles[0], "NiSharedStringTest batch first");
        EXPECT_EQ(apcHandles[1], nullptr);
        NiSharedStringTable::Remove(apcHandles[0]);
    }
    EXPECT_EQ(NiSharedStringTable::GetCount(), stEntries);
    EXPECT_EQ(NiMemoryLiveBlocks(), iBlocks);
}

TEST(NiSharedStringTest, NullAndEmptyTexts)
{
    // No text gives the null handle, which holds no entry and counts nothing.
    NiSharedString kNone(nullptr);
    NiSharedString kDefault;
    EXPECT_EQ(kNone.GetHandle(), nullptr);
    EXPECT_TRUE(kNone == kDefault);
    EXPECT_EQ(kNone.GetLength(), 0u);
    EXPECT_EQ(NiSharedStringTable::Add(nullptr), nullptr);
    NiSharedStringTable::Remove(nullptr);
    NiSharedStringRelease(kNone);

    // The empty text is a text: an entry of length 0, distinct from no text.
    NiSharedString kEmpty("");
    ASSERT_NE(kEmpty.GetHandle(), nullptr);
    EXPECT_EQ(kEmpty.GetLength(), 0u);
    EXPECT_TRUE(kEmpty != kNone);
    EXPECT_EQ(NiSharedString("").GetHandle(), kEmpty.GetHandle());
}

TEST(NiSharedStringTest, RawHandlesAndFailedAllocation)
{
    size_t stEntries = NiSharedStringTable::GetCount();
    const char* pcHandle = NiSharedStringTable::Add("NiSharedStringTest raw");
    ASSERT_NE(pcHandle, nullptr);
    NiSharedStringTable::IncRefCount(pcHandle);
    EXPECT_EQ(NiSharedStringTable::GetRefCount(pcHandle), 2u);

    // A text already present needs no storage; a new one without storage gives no handle.
    NiMemorySetFailAfter(0);
    EXPECT_EQ(NiSharedStringTable::Add("NiSharedStringTest raw"), pcHandle);
    EXPECT_EQ(NiSharedStringTable::Add("NiSharedStringTest absent"), nullptr);
    NiMemorySetFailAfter(-1);
    EXPECT_EQ(NiSharedStringTable::GetCount(), stEntries + 1);

    for (int i = 0; i < 3; ++i)
        NiSharedStringTable::Remove(pcHandle);
    EXPECT_EQ(NiSharedStringTable::GetCount(), stEntries);
}

TEST(NiSharedStringTest, ManyTextsStayDistinct)
{
    size_t stEntries = NiSharedStringTable::GetCount();
    int64_t iBlocks = NiMemoryLiveBlocks();
    {
        // Enough texts to make the table grow several times.
        std::vector<NiSharedString> kNames;
        for (int i = 0; i < 5000; ++i)
            kNames.emplace_back(("NiSharedStringTest name " + std::to_string(i)).c_str());
        EXPECT_EQ(NiSharedStringTable::GetCount(), stEntries + 5000);
        for (int i = 0; i < 5000; i += 97) {
            NiSharedString kAgain(("NiSharedStringTest name " + std::to_string(i)).c_str());
            EXPECT_EQ(kAgain.GetHandle(), kNames[static_cast<size_t>(i)].GetHandle()) << i;
        }
        EXPECT_NE(kNames[1].GetHandle(), kNames[10].GetHandle());
    }
    EXPECT_EQ(NiSharedStringTable::GetCount(), stEntries);
    EXPECT_EQ(NiMemoryLiveBlocks(), iBlocks);
}

TEST(NiSharedStringTest, ThreadsAgreeOnHandles)
{
    size_t stEntries = NiSharedStringTable::GetCount();
    constexpr int HELD = 20;
    std::vector<NiSharedString> kHeld;
    for (int i = 0; i < HELD; ++i)
        kHeld.emplace_back(("NiSharedStringTest held " + std::to_string(i)).c_str());

    std::atomic<int> iMismatches{0};
    std::vector<std::thread> kThreads;
    for (int t = 0; t < 4; ++t) {
        kThreads.emplace_back([&kHeld, &iMismatches] {
            for (int iRound = 0; iRound < 300; ++iRound) {
                for (int i = 0; i < HELD; ++i) {
                    // Texts the main thread holds: every thread sees its handle.
                    NiSharedString kHeldAgain(("NiSharedStringTest held " + std::to_string(i)).c_str());
                    if (kHeldAgain != kHeld[static_cast<size_t>(i)])
                        ++iMismatches;
                    // Texts that come and go while other threads make and drop them too.
                    NiSharedString kTransient(("NiSharedStringTest transient " + std::to_string(i)).c_str());
                    NiSharedString kCopy = kTransient;
                    if (std::strcmp(kCopy.c_str(), kTransient.c_str()) != 0 || kCopy != kTransient)
                        ++iMismatches;
                }
            }
        });
    }
    for (std::thread& kThread : kThreads)
        kThread.join();

    EXPECT_EQ(iMismatches.load(), 0);
    for (const NiSharedString& kName : kHeld)
        EXPECT_EQ(NiSharedStringTable::GetRefCount(kName.GetHandle()), 1u);
    EXPECT_EQ(NiSharedStringTable::GetCount(), stEntries + HELD);
}

} // namespace nisharedstring_test
