#include "client/net/transport/qnt_search.h"

#include "client/net/transport/qnt_array.h"
#include "client/net/transport/qnt_log.h"
#include "client/net/transport/qnt_memory.h"
#include "client/net/transport/qnt_runtime.h"
#include "client/net/transport/transport_error.h"
#include "tests/client/net/transport/QntLogLines.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace qnt_search_test_cases {

// Allocation hooks that keep the blocks alive and can refuse the n-th allocation from now.
std::set<void*> g_searchAlive;
int g_searchAllocations = 0;
int g_searchFailAt = -1;

void* SearchCountingAlloc(size_t size)
{
    if (g_searchAllocations++ == g_searchFailAt)
        return nullptr;
    void* pointer = std::malloc(size);
    g_searchAlive.insert(pointer);
    return pointer;
}

void SearchCountingFree(void* pointer)
{
    g_searchAlive.erase(pointer);
    std::free(pointer);
}

// The transport with four search-engine slots and eight arrays, the error log collected.
class QntSearchTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        qnt_init_params params;
        qnt_init_params_default(&params);
        params.max_search = 4;
        params.max_array = 8;
        params.max_conn = 0; // no connection or context tables: only the search engines' arrays
        params.max_tcpcontext = 0;
        ASSERT_EQ(qnt_initialize(&params), QNT_OK);
    }

    void TearDown() override
    {
        if (qnt_is_initialized())
            qnt_finalize();
        qnt_set_memory_hooks(std::malloc, std::realloc, std::free);
        g_searchAlive.clear();
        g_searchFailAt = -1;
    }

    static void CountAllocations(int fail_at = -1)
    {
        g_searchAlive.clear();
        g_searchAllocations = 0;
        g_searchFailAt = fail_at;
        qnt_set_memory_hooks(SearchCountingAlloc, nullptr, SearchCountingFree);
    }

    // The verbose log written while f runs.
    static std::string Verbose(const std::function<void()>& f)
    {
        qnt_set_error_sink(nullptr);
        qnt_set_verbose_mode(1);
        ::testing::internal::CaptureStderr();
        f();
        std::string log = ::testing::internal::GetCapturedStderr();
        qnt_set_verbose_mode(-1);
        qnt_set_error_sink(qnt_test::CollectQntLogLine);
        return log;
    }

    qnt_test::QntLogLines m_log;
};

TEST_F(QntSearchTest, StringHashIsPjwOverSignedBytes)
{
    struct Case
    {
        const char* key;
        unsigned hash;
    } cases[] = {
        {"", 0},                        // nothing hashed
        {"a", 0x6},                     // 97 >> 4
        {"ab", 0x67},                   // (97 << 4) + 98, >> 4
        {"printf", 0x77905a},           // the ELF hash 0x077905a6, >> 4
        {"abcdefghijklmnop", 0xbb9a31}, // long enough to fold the top nibble back
        {"\xff", 0xfffff0},             // a high byte is -1, not 255
        {"\x80\x80", 0xffff67},         // two negative bytes
    };
    for (const Case& c : cases) {
        EXPECT_EQ(qnt_string_hash(c.key), c.hash) << c.key;
        EXPECT_LT(qnt_string_hash(c.key), 1u << 28);
    }
}

// With the entry array full, the "entry full" line tells whether the key's chain was empty
// (1092) or not (1093), which shows where each key hashes to.
TEST_F(QntSearchTest, IntKeysChainByTheirPositiveRemainder)
{
    int engine = qnt_init_int_search(10, 3, "ids");
    ASSERT_EQ(engine, 0);
    for (int key : {3, 13, -13})
        ASSERT_EQ(qnt_int_search_add(engine, key, key * 100), QNT_OK);
    EXPECT_EQ(qnt_int_search_find(engine, -13), -1300);
    EXPECT_EQ(qnt_get_last_error(), QNT_OK);
    m_log.Take();

    struct Case
    {
        int key;
        const char* line;
    } cases[] = {
        {23, "Fatal:1093 int-search: entry full! index=0\n"},              // bucket 3 holds the three
        {-3, "Fatal:1093 int-search: entry full! index=0\n"},              // |-3 mod 10| is 3 as well
        {4, "Fatal:1092 int-search: entry full! index=0\n"},               // bucket 4 is empty
        {-2147483647 - 1, "Fatal:1092 int-search: entry full! index=0\n"}, // |INT_MIN mod 10| is 8
    };
    for (const Case& c : cases) {
        EXPECT_EQ(qnt_int_search_add(engine, c.key, 1), QNT_E_FULL) << c.key;
        EXPECT_EQ(qnt_get_last_error(), QNT_E_FULL);
        EXPECT_EQ(m_log.Take(), c.line) << c.key;
    }
    // Updates of existing keys still succeed in a full table and use no entry.
    EXPECT_EQ(qnt_int_search_add(engine, 13, 7), QNT_OK);
    EXPECT_EQ(qnt_int_search_find(engine, 13), 7);
    EXPECT_EQ(qnt_search_get_entry_num(engine), 3);
    EXPECT_EQ(m_log.Take(), "");
}

TEST_F(QntSearchTest, EveryKindAddsFindsUpdatesAndDeletes)
{
    int ints = qnt_init_int_search(7, 8, "i");
    int strs = qnt_init_str_search(7, 8, "s");
    int int2s = qnt_init_int2_search(7, 8, "i2");
    int int4s = qnt_init_int4_search(7, 8, "i4");
    ASSERT_GE(ints, 0);
    ASSERT_GE(strs, 0);
    ASSERT_GE(int2s, 0);
    ASSERT_GE(int4s, 0);
    int a = 0;
    int b = 0;

    // One kind per row: add two keys, update the first, delete the second.
    struct Kind
    {
        const char* name;
        int engine;
        std::function<int(int, int)> add; // key number, value
        std::function<int(int)> find;     // key number -> value (0 when absent)
        std::function<int(int)> remove;
    };
    const std::string long_key(29, 'k'); // with the key number: 30 characters, all significant
    const Kind kinds[] = {
        {"int", ints, [&](int k, int v) { return qnt_int_search_add(ints, k, v); },
         [&](int k) { return qnt_int_search_find(ints, k); }, [&](int k) { return qnt_int_search_delete(ints, k); }},
        {"str", strs, [&](int k, int v) { return qnt_str_search_add(strs, (long_key + std::to_string(k)).c_str(), v); },
         [&](int k) { return qnt_str_search_find(strs, (long_key + std::to_string(k)).c_str()); },
         [&](int k) { return qnt_str_search_delete(strs, (long_key + std::to_string(k)).c_str()); }},
        {"int2", int2s, [&](int k, int v) { return qnt_int2_search_add(int2s, k, -k, v); },
         [&](int k) { return qnt_int2_search_find(int2s, k, -k); },
         [&](int k) { return qnt_int2_search_delete(int2s, k, -k); }},
        {"int4", int4s, [&](int k, int v) { return qnt_int4_search_add(int4s, k, 0, k, 0, v == 1 ? &a : &b); },
         [&](int k) {
             void* p = qnt_int4_search_find(int4s, k, 0, k, 0);
             return p == &a ? 1 : p == &b ? 2 : 0;
         },
         [&](int k) { return qnt_int4_search_delete(int4s, k, 0, k, 0); }},
    };
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.name);
        ASSERT_EQ(kind.add(1, 2), QNT_OK);
        ASSERT_EQ(kind.add(2, 2), QNT_OK);
        EXPECT_EQ(kind.add(1, 1), QNT_OK); // an update
        EXPECT_EQ(qnt_search_get_entry_num(kind.engine), 2);
        EXPECT_EQ(kind.find(1), 1);
        EXPECT_EQ(kind.find(2), 2);
        EXPECT_EQ(kind.remove(2), QNT_OK);
        EXPECT_EQ(kind.find(2), 0);
        EXPECT_EQ(qnt_get_last_error(), QNT_E_NOT_FOUND);
        EXPECT_EQ(kind.remove(2), QNT_E_NO_ENTRY);
        EXPECT_EQ(qnt_get_last_error(), QNT_E_NO_ENTRY);
        EXPECT_EQ(qnt_search_get_entry_num(kind.engine), 1);
        EXPECT_EQ(kind.find(1), 1);
    }
}

TEST_F(QntSearchTest, DeletingFromAChainKeepsTheRestReachable)
{
    int engine = qnt_init_int_search(10, 8, "chain");
    for (int key : {3, 13, 23, 33})
        ASSERT_EQ(qnt_int_search_add(engine, key, key), QNT_OK);
    struct Case
    {
        int deleted;
        std::vector<int> left;
    } cases[] = {
        {13, {3, 23, 33}}, // from the middle
        {3, {23, 33}},     // the head
        {33, {23}},        // the tail
        {23, {}},          // the last one
    };
    for (const Case& c : cases) {
        EXPECT_EQ(qnt_int_search_delete(engine, c.deleted), QNT_OK) << c.deleted;
        EXPECT_EQ(qnt_int_search_find(engine, c.deleted), 0);
        for (int key : c.left)
            EXPECT_EQ(qnt_int_search_find(engine, key), key) << "after deleting " << c.deleted;
        EXPECT_EQ(qnt_search_get_entry_num(engine), static_cast<int>(c.left.size()));
    }
    // The freed entries serve new keys.
    for (int key : {1, 2, 3, 4, 5, 6, 7, 8})
        EXPECT_EQ(qnt_int_search_add(engine, key, key), QNT_OK);
}

TEST_F(QntSearchTest, StringKeysCountTheirSignificantCharactersOnly)
{
    int strs = qnt_init_str_search(5, 4, "names");
    int vstrs = qnt_init_vstring_search(5, 4, 8, "short"); // 7 significant characters
    ASSERT_GE(strs, 0);
    ASSERT_GE(vstrs, 0);
    const std::string k31(31, 'x');
    struct Case
    {
        int engine;
        std::string stored;
        std::string asked;
        bool same;
    } cases[] = {
        {strs, k31 + "A", k31 + "B", true},    // they differ after the 31st character
        {strs, k31, k31 + "tail", true},       // the stored key is the asked one cut to 31
        {strs, "alpha", "alphb", false},       // different within the significant part
        {vstrs, "abcdefgX", "abcdefgY", true}, // the vstring key counts 7 characters
        {vstrs, "abc", "abcd", false},         // a shorter key is a different key
    };
    for (const Case& c : cases) {
        bool vstring = c.engine == vstrs;
        auto add = vstring ? qnt_vstring_search_add : qnt_str_search_add;
        auto find = vstring ? qnt_vstring_search_find : qnt_str_search_find;
        auto remove = vstring ? qnt_vstring_search_delete : qnt_str_search_delete;
        ASSERT_EQ(add(c.engine, c.stored.c_str(), 42), QNT_OK) << c.stored;
        EXPECT_EQ(find(c.engine, c.asked.c_str()), c.same ? 42 : 0) << c.asked;
        EXPECT_EQ(qnt_get_last_error(), c.same ? QNT_OK : QNT_E_NOT_FOUND);
        EXPECT_EQ(remove(c.engine, c.asked.c_str()), c.same ? QNT_OK : QNT_E_NO_ENTRY) << c.asked;
        remove(c.engine, c.stored.c_str());
        EXPECT_EQ(qnt_search_get_entry_num(c.engine), 0);
    }
    // A full vstring search refuses a new key without a log line.
    for (const char* key : {"k1", "k2", "k3", "k4"})
        ASSERT_EQ(qnt_vstring_search_add(vstrs, key, 1), QNT_OK);
    m_log.Take();
    EXPECT_EQ(qnt_vstring_search_add(vstrs, "k5", 1), QNT_E_FULL);
    EXPECT_EQ(m_log.Take(), "");
    EXPECT_EQ(qnt_vstring_search_add(vstrs, "k4", 9), QNT_OK);
    EXPECT_EQ(qnt_vstring_search_find(vstrs, "k4"), 9);
}

TEST_F(QntSearchTest, AFullTableLogsItsKindsEntryFullLine)
{
    int a = 0;
    // Two buckets and one entry. Key 0 fills bucket 0, key 1 hashes to the busy bucket 0,
    // key 2 to the empty bucket 1 ("a" and "b" hash to 6, "p" to 7).
    struct Case
    {
        std::function<int()> create;
        std::function<int(int, int)> add; // engine, key 0..2
        const char* busy_chain;
        const char* empty_chain;
    } cases[] = {
        {[] { return qnt_init_str_search(2, 1, "s"); },
         [](int e, int k) {
             return qnt_str_search_add(e, k == 0 ? "a" : k == 1 ? "b" : "p", 1);
         },
         "Fatal:1098 str-search entry full! index=0\n", "Fatal:1097 str-search entry full! index=0\n"},
        {[] { return qnt_init_int2_search(2, 1, "i2"); },
         [](int e, int k) { return qnt_int2_search_add(e, k == 1 ? 1 : 0, k == 0 ? 0 : 1, 1); },
         "Fatal:1103 int2-search: entry full! index=0\n", "Fatal:1102 int2-search: entry full! index=0\n"},
        {[] { return qnt_init_int4_search(2, 1, "i4"); },
         [&](int e, int k) { return qnt_int4_search_add(e, 0, k == 1 ? 1 : 0, 0, k == 0 ? 0 : 1, &a); },
         "Fatal:1113 int4-search: entry full! index=0\n", "Fatal:1112 int4-search: entry full! index=0\n"},
    };
    for (const Case& c : cases) {
        int engine = c.create();
        ASSERT_EQ(engine, 0);
        ASSERT_EQ(c.add(engine, 0), QNT_OK);
        m_log.Take();
        EXPECT_EQ(c.add(engine, 1), QNT_E_FULL);
        EXPECT_EQ(m_log.Take(), c.busy_chain);
        EXPECT_EQ(c.add(engine, 2), QNT_E_FULL);
        EXPECT_EQ(m_log.Take(), c.empty_chain);
        EXPECT_EQ(c.add(engine, 0), QNT_OK) << "an update of the stored key";
        EXPECT_EQ(qnt_end_search(engine), QNT_OK);
    }
}

TEST_F(QntSearchTest, CreationChecksItsNameAndItsResources)
{
    struct Case
    {
        std::function<int()> create;
        int result;
    } cases[] = {
        {[] { return qnt_init_int_search(4, 4, std::string(47, 'n').c_str()); }, 0}, // 47 + 17 = 64
        {[] { return qnt_init_int_search(4, 4, std::string(48, 'n').c_str()); }, QNT_E_NAME_TOO_LONG},
        {[] { return qnt_init_str_search(4, 4, std::string(48, 'n').c_str()); }, QNT_E_NAME_TOO_LONG},
        {[] { return qnt_init_int2_search(4, 4, std::string(46, 'n').c_str()); }, 0}, // 46 + 18 = 64
        {[] { return qnt_init_int2_search(4, 4, std::string(47, 'n').c_str()); }, QNT_E_NAME_TOO_LONG},
        {[] { return qnt_init_int4_search(4, 4, std::string(47, 'n').c_str()); }, QNT_E_NAME_TOO_LONG},
        {[] { return qnt_init_vstring_search(4, 4, 8, std::string(47, 'n').c_str()); }, QNT_E_NAME_TOO_LONG},
        {[] { return qnt_init_int_search(0, 4, "b"); }, QNT_E_INVALID_ARGUMENT},        // no bucket
        {[] { return qnt_init_int_search(4, 0, "e"); }, QNT_E_INVALID_ARGUMENT},        // no entry
        {[] { return qnt_init_vstring_search(4, 4, 0, "k"); }, QNT_E_INVALID_ARGUMENT}, // no key room
        {[] { return qnt_init_int_search(4, 4, nullptr); }, QNT_E_INVALID_ARGUMENT},
    };
    for (const Case& c : cases) {
        int result = c.create();
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(qnt_get_last_error(), c.result < 0 ? c.result : QNT_OK);
        if (result >= 0)
            qnt_end_search(result);
    }

    // A refused creation leaves its slot free and nothing allocated.
    CountAllocations();
    EXPECT_EQ(qnt_init_int_search(4, 4, std::string(48, 'n').c_str()), QNT_E_NAME_TOO_LONG);
    EXPECT_TRUE(g_searchAlive.empty());
    EXPECT_EQ(qnt_init_int_search(4, 4, "next"), 0);
}

TEST_F(QntSearchTest, FailedAllocationsAreAnsweredPerKind)
{
    struct Case
    {
        std::function<int()> create;
        int fail_at; // the allocation refused: 0 the buckets, 1 the entry array, 4 the key buffer
        int result;
        const char* line;
    } cases[] = {
        {[] { return qnt_init_int_search(4, 4, "a"); }, 0, QNT_E_NO_MEMORY, "Fatal:1090 int-search: MALLOC fail\n"},
        {[] { return qnt_init_str_search(4, 4, "a"); }, 0, QNT_E_FULL, "Fatal:1094 str-search: MALLOC fail\n"},
        {[] { return qnt_init_int2_search(4, 4, "a"); }, 0, QNT_E_NO_MEMORY, "Fatal:1100 int2-search: MALLOC fail\n"},
        {[] { return qnt_init_int4_search(4, 4, "a"); }, 0, QNT_E_NO_MEMORY, "Fatal:1110 int4-search: MALLOC fail\n"},
        {[] { return qnt_init_vstring_search(4, 4, 8, "a"); }, 0, QNT_E_NO_MEMORY,
         "cannot allocate hash table for vstring search\n"},
        {[] { return qnt_init_int_search(4, 4, "a"); }, 1, QNT_E_NEED_ARRAY,
         "Fatal:1091 int-search: init_array fail (index=-2)\n"},
        {[] { return qnt_init_int4_search(4, 4, "a"); }, 1, QNT_E_NEED_ARRAY,
         "Fatal:1111 int4-search: init_array fail index=-2\n"},
        {[] { return qnt_init_vstring_search(4, 4, 8, "a"); }, 1, QNT_E_NEED_ARRAY,
         "init_array fail for vstring search_array\n"},
        {[] { return qnt_init_vstring_search(4, 4, 8, "a"); }, 4, QNT_E_NO_MEMORY,
         "cannot allocate key buffer for vstring search\n"},
    };
    for (const Case& c : cases) {
        m_log.Take();
        CountAllocations(c.fail_at);
        EXPECT_EQ(c.create(), c.result) << c.line;
        EXPECT_EQ(m_log.Take(), c.line);
        EXPECT_TRUE(g_searchAlive.empty()) << "a failed creation keeps nothing: " << c.line;
        // The slot stayed free.
        g_searchFailAt = -1;
        int engine = qnt_init_int_search(4, 4, "probe");
        EXPECT_EQ(engine, 0);
        qnt_end_search(engine);
    }
}

TEST_F(QntSearchTest, BadEnginesAreRefused)
{
    int ints = qnt_init_int_search(4, 4, "ints");
    int int4s = qnt_init_int4_search(4, 4, "quads");
    ASSERT_EQ(ints, 0);
    ASSERT_EQ(int4s, 1);
    qnt_int_search_add(ints, 1, 1);
    struct Case
    {
        int engine;
        bool any_kind_ok; // a slot in use of another kind: only the kind-free calls accept it
    } cases[] = {
        {-1, false}, // before the table
        {4, false},  // past the table
        {2, false},  // a free slot
        {int4s, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.engine);
        EXPECT_EQ(qnt_int_search_add(c.engine, 1, 1), QNT_E_INVALID_ARGUMENT);
        EXPECT_EQ(qnt_int_search_find(c.engine, 1), 0);
        EXPECT_EQ(qnt_get_last_error(), QNT_E_INVALID_ARGUMENT);
        EXPECT_EQ(qnt_int_search_delete(c.engine, 1), QNT_E_INVALID_ARGUMENT);
        EXPECT_EQ(qnt_str_search_add(c.engine, "k", 1), QNT_E_INVALID_ARGUMENT);
        EXPECT_EQ(qnt_int2_search_foreach(c.engine, [](qnt_int2_search_entry*) { return 0; }), QNT_E_INVALID_ARGUMENT);
        EXPECT_EQ(qnt_search_get_entry_num(c.engine) >= 0, c.any_kind_ok);
    }
    EXPECT_EQ(qnt_int4_search_find(ints, 1, 0, 0, 0), nullptr);
    EXPECT_EQ(qnt_get_last_error(), QNT_E_INVALID_ARGUMENT);
    EXPECT_EQ(qnt_int4_search_foreach(int4s, nullptr), QNT_E_INVALID_ARGUMENT);
    EXPECT_EQ(qnt_str_search_add(ints, nullptr, 1), QNT_E_INVALID_ARGUMENT);
    for (int engine : {-1, 4, 2})
        EXPECT_EQ(qnt_end_search(engine), QNT_E_INVALID_ARGUMENT);
    EXPECT_EQ(qnt_int_search_find(ints, 1), 1) << "the refusals changed nothing";
}

TEST_F(QntSearchTest, ScansReturnEveryEntryMatchingAnyKeyPart)
{
    int pairs = qnt_init_int2_search(3, 16, "pairs");
    ASSERT_GE(pairs, 0);
    // value = 10 * key1 + key2
    for (int key1 : {5, 6})
        for (int key2 : {0, 1, 2, 3})
            ASSERT_EQ(qnt_int2_search_add(pairs, key1, key2, 10 * key1 + key2), QNT_OK);

    struct Case
    {
        int key1;
        int key2;
        std::set<int> values;
    } cases[] = {
        {5, -1, {50, 51, 52, 53}},    // only the first key part matches
        {7, 2, {52, 62}},             // only the second
        {6, 0, {50, 60, 61, 62, 63}}, // either
        {9, 9, {}},                   // none
    };
    for (const Case& c : cases) {
        qnt_int2_search_entry* cursor = nullptr;
        int bucket = 0;
        std::multiset<int> seen;
        for (int guard = 0; guard < 20; ++guard) {
            int value = qnt_int2_search_scan(pairs, c.key1, c.key2, &cursor, &bucket);
            if (value == 0 && qnt_get_last_error() == QNT_E_NOT_FOUND)
                break;
            seen.insert(value);
            EXPECT_TRUE(cursor->key1 == c.key1 || cursor->key2 == c.key2);
        }
        EXPECT_EQ(std::set<int>(seen.begin(), seen.end()), c.values) << c.key1 << "," << c.key2;
        EXPECT_EQ(seen.size(), c.values.size()) << "each entry once";
        // The ended scan stays ended.
        EXPECT_EQ(qnt_int2_search_scan(pairs, c.key1, c.key2, &cursor, &bucket), 0);
        EXPECT_EQ(qnt_get_last_error(), QNT_E_NOT_FOUND);
    }

    int quads = qnt_init_int4_search(4, 8, "quads");
    int values[4] = {};
    for (int i = 0; i < 4; ++i)
        ASSERT_EQ(qnt_int4_search_add(quads, i, 10 + i, 20 + i, 30 + i, &values[i]), QNT_OK);
    qnt_int4_search_entry* cursor = nullptr;
    int bucket = 0;
    std::set<void*> seen;
    // Part 1 names entry 0, part 3 entry 2, part 4 entry 3: entry 1 matches none.
    while (void* value = qnt_int4_search_scan(quads, 0, -1, 22, 33, &cursor, &bucket))
        seen.insert(value);
    EXPECT_EQ(qnt_get_last_error(), QNT_E_NOT_FOUND);
    EXPECT_EQ(seen, (std::set<void*>{&values[0], &values[2], &values[3]}));

    // A cursor that is no entry of the engine is refused.
    qnt_int4_search_entry stranger{};
    qnt_int4_search_entry* bad = &stranger;
    bucket = 0;
    EXPECT_EQ(qnt_int4_search_scan(quads, 0, 0, 0, 0, &bad, &bucket), nullptr);
    EXPECT_EQ(qnt_get_last_error(), QNT_E_INVALID_ARGUMENT);
    EXPECT_EQ(qnt_int2_search_scan(pairs, 5, 0, nullptr, &bucket), 0);
    EXPECT_EQ(qnt_get_last_error(), QNT_E_INVALID_ARGUMENT);
}

std::vector<int> g_searchWalked;
int g_searchStopAt = -1;

int WalkPair(qnt_int2_search_entry* entry)
{
    g_searchWalked.push_back(entry->value);
    return entry->value == g_searchStopAt ? -5 : 0;
}

int DeleteWalkedPair(qnt_int2_search_entry* entry)
{
    g_searchWalked.push_back(entry->value);
    return qnt_int2_search_delete(0, entry->key1, entry->key2);
}

TEST_F(QntSearchTest, WalksRunNewestFirstAndStopAtANegativeResult)
{
    int pairs = qnt_init_int2_search(2, 8, "walk");
    ASSERT_EQ(pairs, 0);
    for (int i = 1; i <= 4; ++i)
        qnt_int2_search_add(pairs, i, i, i);
    struct Case
    {
        int stop_at;
        int result;
        std::vector<int> walked;
    } cases[] = {
        {-1, QNT_OK, {4, 3, 2, 1}}, // every entry, newest first
        {3, -5, {4, 3}},            // the function's negative result ends the walk
    };
    for (const Case& c : cases) {
        g_searchWalked.clear();
        g_searchStopAt = c.stop_at;
        qnt_set_last_error(QNT_E_BUG);
        EXPECT_EQ(qnt_int2_search_foreach(pairs, WalkPair), c.result);
        EXPECT_EQ(qnt_get_last_error(), QNT_OK);
        EXPECT_EQ(g_searchWalked, c.walked);
    }
    // The function may delete the entry it is given.
    g_searchWalked.clear();
    EXPECT_EQ(qnt_int2_search_foreach(pairs, DeleteWalkedPair), QNT_OK);
    EXPECT_EQ(g_searchWalked, (std::vector<int>{4, 3, 2, 1}));
    EXPECT_EQ(qnt_search_get_entry_num(pairs), 0);
}

TEST_F(QntSearchTest, AnEndedSlotServesAnotherKindWithNothingLeftOver)
{
    CountAllocations();
    int engine = qnt_init_vstring_search(16, 32, 24, "old");
    ASSERT_EQ(engine, 0);
    qnt_vstring_search_add(engine, "kept", 1);
    ASSERT_FALSE(g_searchAlive.empty());
    EXPECT_EQ(qnt_end_search(engine), QNT_OK);
    EXPECT_TRUE(g_searchAlive.empty()) << "buckets, entry array and key buffer are freed";
    EXPECT_EQ(qnt_end_search(engine), QNT_E_INVALID_ARGUMENT) << "a free slot";

    int again = qnt_init_int_search(16, 32, "new");
    EXPECT_EQ(again, engine);
    EXPECT_EQ(qnt_search_get_entry_num(again), 0);
    EXPECT_EQ(qnt_vstring_search_find(again, "kept"), 0);
    EXPECT_EQ(qnt_get_last_error(), QNT_E_INVALID_ARGUMENT) << "the slot is an int-search now";
}

TEST_F(QntSearchTest, CreationAndCleanupWriteTheVerboseLog)
{
    std::string log = Verbose([] {
        qnt_init_int_search(10, 3, "conns");
        qnt_init_str_search(5, 2, "names");
        qnt_init_int2_search(5, 2, "pairs");
        qnt_init_int4_search(5, 2, "circs");
    });
    for (const char* line : {"Note:10100 init int-search OK name:si_0_conns htsize:10 entnum:3\n",
                             "Note:10101 init str-search OK name:ss_1_names htsize:5 entnum:2\n",
                             "Note:10102 init int2-search OK name:si2_2_pairs htsize:5 entnum:2\n",
                             "Note:10102 init int4-search OK name:si4_3_circs htsize:5 entnum:2\n"})
        EXPECT_NE(log.find(line), std::string::npos) << line << log;

    EXPECT_EQ(qnt_init_int_search(2, 2, "fifth"), QNT_E_FULL) << "four slots";
    log = Verbose([] { qnt_search_cleanup_all(); });
    for (const char* line :
         {"Note:10103 cleaned up search engine si_0_conns\n", "Note:10103 cleaned up search engine si4_3_circs\n"})
        EXPECT_NE(log.find(line), std::string::npos) << line << log;
    EXPECT_EQ(qnt_init_int_search(2, 2, "fresh"), 0);
}

TEST_F(QntSearchTest, TheTableLivesWithTheTransport)
{
    int engine = qnt_init_int4_search(4, 4, "circuits");
    ASSERT_GE(engine, 0);
    int value = 0;
    qnt_int4_search_add(engine, 1, 2, 3, 4, &value);
    ASSERT_EQ(qnt_finalize(), QNT_OK);
    EXPECT_EQ(qnt_init_int_search(4, 4, "late"), QNT_E_NOT_INITIALIZED);
    EXPECT_EQ(qnt_int4_search_find(engine, 1, 2, 3, 4), nullptr);
    EXPECT_EQ(qnt_get_last_error(), QNT_E_INVALID_ARGUMENT);
    ASSERT_EQ(qnt_initialize(nullptr), QNT_OK);
    EXPECT_EQ(qnt_init_int_search(4, 4, "anew"), 0);
}

} // namespace qnt_search_test_cases
