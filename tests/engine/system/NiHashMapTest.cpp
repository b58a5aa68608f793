#include "engine/system/NiHashMap.h"

#include "engine/system/NiMemory.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace nihashmap_test {

template <class TKEY, class TVAL> std::vector<std::pair<TKEY, TVAL>> Walk(const NiHashMap<TKEY, TVAL>& kMap)
{
    std::vector<std::pair<TKEY, TVAL>> kOut;
    for (NiHashMapPos kPos = kMap.GetFirstPos(); kPos;) {
        TKEY key{};
        TVAL val{};
        kMap.GetNext(kPos, key, val);
        kOut.emplace_back(key, val);
    }
    return kOut;
}

// Opens the hash to the test.
template <class TKEY> class HashProbe : public NiHashMap<TKEY, int>
{
public:
    explicit HashProbe(unsigned int uiBuckets) : NiHashMap<TKEY, int>(uiBuckets) {}
    unsigned int Index(TKEY key) const { return this->KeyToHashIndex(key); }
};

class StringHashProbe : public NiStringHashMap<int>
{
public:
    StringHashProbe() : NiStringHashMap<int>(37) {}
    unsigned int Index(const char* pcKey) const { return KeyToHashIndex(pcKey); }
};

enum class Colour : int
{
    Red = 5
};

TEST(NiHashMapTest, KeysHashAsTheEngineHashesThem)
{
    HashProbe<int> kInts(37);
    EXPECT_EQ(kInts.Index(40), 3u); // key modulo the bucket count
    EXPECT_EQ(kInts.Index(-1), 6u); // a negative key through its unsigned 32-bit form: 0xFFFFFFFF % 37
    EXPECT_EQ(HashProbe<unsigned int>(7).Index(15), 1u);     // the count given at construction
    EXPECT_EQ(HashProbe<Colour>(37).Index(Colour::Red), 5u); // enumerations as their value
    EXPECT_EQ(HashProbe<const void*>(37).Index(reinterpret_cast<const void*>(4096)), 26u); // address modulo 37

    StringHashProbe kTexts;
    EXPECT_EQ(kTexts.Index(""), 0u);
    EXPECT_EQ(kTexts.Index("ab"), 6u);   // (97 * 33 + 98) % 37
    EXPECT_EQ(kTexts.Index("\xff"), 6u); // a high byte counts as signed: 0xFFFFFFFF % 37, not 255 % 37
    EXPECT_EQ(kTexts.Index("\xff"
                           "a"),
              27u); // and the sum wraps in 32 bits
    EXPECT_EQ(kTexts.Index(nullptr), 0u);
}

TEST(NiHashMapTest, IteratesBucketByBucketWithNewKeysAtTheHead)
{
    NiHashMap<unsigned int, int> kMap; // 37 buckets
    EXPECT_EQ(kMap.GetBucketCount(), 37u);
    EXPECT_EQ(kMap.GetFirstPos(), nullptr);

    // Buckets: 38, 1 and 75 share bucket 1; 0 is bucket 0, 2 bucket 2, 36 the last one.
    const unsigned int auiKeys[] = {38, 1, 2, 75, 36, 0};
    for (unsigned int uiKey : auiKeys)
        ASSERT_TRUE(kMap.SetAt(uiKey, static_cast<int>(uiKey) * 10));
    EXPECT_EQ(kMap.GetCount(), 6u);

    std::vector<std::pair<unsigned int, int>> kExpected = {{0, 0}, {75, 750}, {1, 10}, {38, 380}, {2, 20}, {36, 360}};
    EXPECT_EQ(Walk(kMap), kExpected);

    // Setting a present key replaces its value where it stands.
    ASSERT_TRUE(kMap.SetAt(1, -1));
    kExpected[2].second = -1;
    EXPECT_EQ(Walk(kMap), kExpected);
    EXPECT_EQ(kMap.GetCount(), 6u);
}

TEST(NiHashMapTest, GetAtAndRemove)
{
    int64_t iBefore = NiMemoryLiveBlocks();
    {
        NiHashMap<int, int> kMap;
        for (int iKey : {1, 38, 75, 5})
            kMap.SetAt(iKey, iKey + 100);

        int iValue = 7;
        EXPECT_TRUE(kMap.GetAt(38, iValue));
        EXPECT_EQ(iValue, 138);
        iValue = 7;
        EXPECT_FALSE(kMap.GetAt(112, iValue)); // same bucket, absent key
        EXPECT_EQ(iValue, 7);                  // the out value is left alone
        EXPECT_FALSE(kMap.GetAt(2, iValue));
        EXPECT_EQ(iValue, 7);

        struct Case
        {
            int iKey;
            bool bRemoved;
            std::vector<int> kLeft; // keys in iteration order afterwards
            const char* pcWhat;
        };
        const Case akCases[] = {
            {38, true, {75, 1, 5}, "the middle of a chain"}, {38, false, {75, 1, 5}, "a key already removed"},
            {75, true, {1, 5}, "the head of a chain"},       {1, true, {5}, "the last key of a bucket"},
            {6, false, {5}, "a key of an empty bucket"},
        };
        for (const Case& kCase : akCases) {
            EXPECT_EQ(kMap.Remove(kCase.iKey), kCase.bRemoved) << kCase.pcWhat;
            std::vector<int> kKeys;
            for (const auto& kEntry : Walk(kMap))
                kKeys.push_back(kEntry.first);
            EXPECT_EQ(kKeys, kCase.kLeft) << kCase.pcWhat;
            EXPECT_EQ(kMap.GetCount(), kCase.kLeft.size()) << kCase.pcWhat;
        }

        kMap.RemoveAll();
        EXPECT_TRUE(kMap.IsEmpty());
        EXPECT_EQ(kMap.GetFirstPos(), nullptr);
        EXPECT_FALSE(kMap.GetAt(5, iValue));
        kMap.SetAt(5, 1);
    }
    EXPECT_EQ(NiMemoryLiveBlocks(), iBefore); // nodes and buckets all freed
}

TEST(NiHashMapTest, AFailedInsertChangesNothing)
{
    int64_t iBefore = NiMemoryLiveBlocks();
    {
        NiHashMap<int, int> kMap;
        NiMemorySetFailAfter(0); // the buckets
        EXPECT_FALSE(kMap.SetAt(1, 1));
        EXPECT_TRUE(kMap.SetAt(1, 1));
        NiMemorySetFailAfter(0); // a node
        EXPECT_FALSE(kMap.SetAt(2, 2));
        NiMemorySetFailAfter(0); // a replacement needs no storage
        EXPECT_TRUE(kMap.SetAt(1, 10));
        NiMemorySetFailAfter(-1);
        EXPECT_EQ(Walk(kMap), (std::vector<std::pair<int, int>>{{1, 10}}));

        NiStringHashMap<int> kCopying(37, true);
        NiMemorySetFailAfter(1); // buckets, then the key's copy fails
        EXPECT_FALSE(kCopying.SetAt("key", 1));
        NiMemorySetFailAfter(-1);
        EXPECT_TRUE(kCopying.IsEmpty());
    }
    EXPECT_EQ(NiMemoryLiveBlocks(), iBefore);
}

TEST(NiHashMapTest, StringKeysAreComparedByTextAndCopiedOnRequest)
{
    int64_t iBefore = NiMemoryLiveBlocks();
    {
        char acKey[] = "Idle";

        // A map that keeps the caller's pointers finds the key by its text and answers the
        // very pointer it was given.
        NiStringHashMap<int> kShared;
        ASSERT_TRUE(kShared.SetAt(acKey, 1));
        std::string kOtherBuffer = "Idle";
        int iValue = 0;
        EXPECT_TRUE(kShared.GetAt(kOtherBuffer.c_str(), iValue));
        EXPECT_EQ(iValue, 1);
        NiHashMapPos kPos = kShared.GetFirstPos();
        const char* pcStored = nullptr;
        kShared.GetNext(kPos, pcStored, iValue);
        EXPECT_EQ(pcStored, acKey);

        // A copying map keeps its own text, so a caller's buffer may change afterwards.
        NiStringHashMap<int> kCopied(37, true);
        ASSERT_TRUE(kCopied.SetAt(acKey, 2));
        std::strcpy(acKey, "Walk");
        EXPECT_TRUE(kCopied.GetAt("Idle", iValue));
        EXPECT_EQ(iValue, 2);
        EXPECT_FALSE(kCopied.GetAt("Walk", iValue));
        kPos = kCopied.GetFirstPos();
        kCopied.GetNext(kPos, pcStored, iValue);
        EXPECT_NE(pcStored, acKey);
        EXPECT_STREQ(pcStored, "Idle");

        // Replacing keeps the first copy; removal frees it.
        EXPECT_TRUE(kCopied.SetAt("Idle", 3));
        EXPECT_EQ(kCopied.GetCount(), 1u);
        EXPECT_TRUE(kCopied.SetAt("Run", 4));
        EXPECT_TRUE(kCopied.Remove("Idle"));
        EXPECT_FALSE(kCopied.Remove("Idle"));
        EXPECT_TRUE(kCopied.SetAt(nullptr, 5)); // a null key is a key of its own
        EXPECT_TRUE(kCopied.GetAt(nullptr, iValue));
        EXPECT_EQ(iValue, 5);
        EXPECT_EQ(kCopied.GetCount(), 2u);
    }
    EXPECT_EQ(NiMemoryLiveBlocks(), iBefore); // the copying map freed its keys with itself
}

} // namespace nihashmap_test
