/*
 * Checks the fixed-capacity element arrays that callers reach through small integer handles, from
 * filling and freeing to walking, dumping and ending them. The fixture builds a table of eight
 * slots for each test and tears it down afterwards, so the first array a test opens gets handle 0.
 * A failure is judged by the return value, by qnt_get_last_error and, in several tests, by the
 * text logged. That text comes either from the error sink, which appends to g_logged, or from
 * stderr while verbose mode is on. The allocation-failure test also swaps the memory hooks, which
 * the fixture puts back.
 */
#include "client/net/transport/qnt_array.h"

#include "client/net/transport/qnt_log.h"
#include "client/net/transport/qnt_memory.h"
#include "client/net/transport/transport_error.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace qnt_array_test_cases {

// Shared by all the tests, so SetUp empties it, and the dump test empties it again right before
// each dump it counts lines for.
std::vector<std::string> g_logged;

// Copies the text into a std::string, so the logger's buffer need not outlive the call. The level
// is ignored.
void KeepLine(int, const char* line)
{
    g_logged.push_back(line);
}

// Allocation hooks that count the blocks alive and fail one chosen allocation.
int g_allocations = 0;
// Zero-based number of the allocation to fail. The value -1 matches none, because g_allocations is
// counted up from 0.
int g_fail_at = -1;
// Blocks handed out and not yet freed; empty after a failed or ended array means that nothing
// leaked.
std::set<void*> g_alive;

void* CountingAlloc(size_t size)
{
    // A refused request is counted too. With g_fail_at at 1, the first call sees 0 and gets
    // memory, the second sees 1 and gets null, and later calls succeed again.
    if (g_allocations++ == g_fail_at)
        return nullptr;
    void* pointer = std::malloc(size);
    g_alive.insert(pointer);
    return pointer;
}

void CountingFree(void* pointer)
{
    // Erasing a pointer the set does not hold does nothing, so a block taken with plain malloc
    // before the hooks were installed can be freed here as well.
    g_alive.erase(pointer);
    std::free(pointer);
}

// Gives each test a fresh table and puts the module's global settings back, since the table,
// hooks, sink and verbose mode would otherwise carry over to the next test.
class QntArrayTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        g_logged.clear();
        qnt_set_error_sink(KeepLine);
        // The maximum has to be set before the table is built. Eight keeps the table small enough
        // for a test to fill, and makes 8 the first handle out of range.
        qnt_array_table_set_max(8);
        ASSERT_EQ(qnt_array_table_init(), QNT_OK);
    }

    void TearDown() override
    {
        // The table goes first, while the hooks a test installed are still in place. A test may
        // already have finalized it, so a second call must do no harm.
        qnt_array_table_finalize();
        qnt_array_table_set_max(QNT_MAX_ARRAY_DEFAULT);
        qnt_set_memory_hooks(std::malloc, std::realloc, std::free);
        qnt_set_verbose_mode(0);
        qnt_set_error_sink(nullptr);
    }

    // The verbose log written while f runs.
    static std::string Verbose(const std::function<void()>& f)
    {
        // Verbose mode is on just for the call, so other output stays quiet. Calls must not be
        // nested, because googletest allows one stderr capture at a time. The last error set by f
        // can still be read afterwards.
        qnt_set_verbose_mode(1);
        ::testing::internal::CaptureStderr();
        f();
        std::string log = ::testing::internal::GetCapturedStderr();
        qnt_set_verbose_mode(0);
        return log;
    }

    // Follows the in-use links from the top element until null and returns the element indexes in
    // that order. After allocating 0, 1 and 2 it gives 2, 1, 0.
    static std::vector<int> Walk(int array)
    {
        std::vector<int> order;
        for (void* p = qnt_get_array_object_top(array); p; p = qnt_get_array_object_next(array, p))
            order.push_back(qnt_get_array_index(array, p));
        return order;
    }

    // Returns char* so that tests can do byte arithmetic on it. It also works for elements that
    // are not in use, which lets tests get addresses before allocating.
    static char* Element(int array, int element)
    {
        return static_cast<char*>(qnt_get_array_object_by_index(array, element));
    }
};

TEST_F(QntArrayTest, HandsOutElementsInIndexOrderUntilFull)
{
    int array = init_array(16, 3, "conn");
    ASSERT_EQ(array, 0);
    for (int i = 0; i < 3; ++i) {
        // Element i must be the one handed out i-th, so a new array gives 0, 1, 2. Success also
        // has to set the last error to QNT_OK.
        EXPECT_EQ(qnt_alloc_array_object(array), Element(array, i));
        EXPECT_EQ(qnt_get_last_error(), QNT_OK);
    }
    void* fourth = nullptr;
    std::string log = Verbose([&] { fourth = qnt_alloc_array_object(array); });
    EXPECT_EQ(fourth, nullptr);
    EXPECT_EQ(qnt_get_last_error(), QNT_E_FULL);
    EXPECT_NE(log.find("Fatal:1020 array full in conn\n"), std::string::npos) << log;
    // The refused fourth request must not be counted: usenum stays at 3, equal to the capacity.
    EXPECT_EQ(qnt_get_array_usenum(array), 3);
    EXPECT_EQ(qnt_get_array_num(array), 3);
    EXPECT_EQ(qnt_get_array_object_size(array), 16);
}

TEST_F(QntArrayTest, TheElementFreedLastComesBackFirstAndWalksRunNewestToOldest)
{
    int array = init_array(8, 3, "rb0");
    for (int i = 0; i < 3; ++i)
        qnt_alloc_array_object(array);
    // Freeing the middle element makes the walk join its two neighbours, 2 and 0.
    ASSERT_EQ(qnt_free_array_object(array, Element(array, 1)), QNT_OK);
    EXPECT_EQ(Walk(array), (std::vector<int>{2, 0}));
    EXPECT_EQ(qnt_alloc_array_object(array), Element(array, 1));
    // Element 1 is reused, yet it now counts as the newest: the walk follows the order of
    // allocation, not the index.
    EXPECT_EQ(Walk(array), (std::vector<int>{1, 2, 0}));
    // The last element is the oldest still in use, here 0, where the walk ends.
    EXPECT_EQ(qnt_get_array_object_last(array), Element(array, 0));
    EXPECT_EQ(qnt_array_dump(array, 0), 3);
}

TEST_F(QntArrayTest, FreeRefusesWhatIsNotAnElementInUse)
{
    int array = init_array(8, 3, "wb0");
    for (int i = 0; i < 2; ++i)
        qnt_alloc_array_object(array);
    // Three elements of 8 bytes occupy start to start + 23, and the cases below are offsets from
    // this address.
    char* start = Element(array, 0);
    struct Case
    {
        void* pointer;
        int result;
        const char* warning;
    };
    // Each kind of bad pointer has its own warning number, so the text shows which check refused
    // it. The first four are argument errors; a valid element that is not in use is reported as
    // QNT_E_BUG.
    const Case cases[] = {
        {nullptr, QNT_E_INVALID_ARGUMENT, "Warning:4000 freeing null pointer in wb0\n"},
        {start - 8, QNT_E_INVALID_ARGUMENT, "Warning:4001 freeing an out-of-bound element in wb0"},
        {start + 1, QNT_E_INVALID_ARGUMENT, "Warning:4002 freeing an oddly-aligned element in wb0"},
        // One past the last element: on a boundary, but not an element.
        {start + 24, QNT_E_INVALID_ARGUMENT, "Warning:4003 freeing an out-of-bound element in wb0"},
        {Element(array, 2), QNT_E_BUG, "Warning:4214 re-freeing an element in wb0"}, // never handed out
    };
    for (const Case& c : cases) {
        int result = 0;
        std::string log = Verbose([&] { result = qnt_free_array_object(array, c.pointer); });
        EXPECT_EQ(result, c.result) << c.warning;
        EXPECT_EQ(qnt_get_last_error(), c.result);
        EXPECT_NE(log.find(c.warning), std::string::npos) << log;
        // A refused free changes nothing.
        EXPECT_EQ(qnt_get_array_usenum(array), 2);
        // The walk is compared as well as the count, since a bad free could damage the links and
        // leave the count right.
        EXPECT_EQ(Walk(array), (std::vector<int>{1, 0}));
    }
    // The total is 3 elements times 8 bytes, which is 24.
    EXPECT_NE(Verbose([&] { qnt_free_array_object(array, start + 24); }).find("sizeof:24\n"), std::string::npos)
        << "warning 4003 gives the total size";

    // Freeing twice: the second is refused and the count stays.
    ASSERT_EQ(qnt_free_array_object(array, start), QNT_OK);
    std::string log = Verbose([&] { EXPECT_EQ(qnt_free_array_object(array, start), QNT_E_BUG); });
    EXPECT_NE(log.find("Warning:4214 re-freeing an element in wb0"), std::string::npos);
    EXPECT_EQ(qnt_get_array_usenum(array), 1);
}

TEST_F(QntArrayTest, PointerQueriesAcceptOnlyElementStarts)
{
    // Four elements of 12 bytes span 48 bytes, so valid starts are at offsets 0, 12, 24 and 36.
    int array = init_array(12, 4, "tasks");
    char* start = Element(array, 0);
    qnt_alloc_array_object(array);
    struct Case
    {
        const void* pointer;
        int contains;
        int in_use;
        int index;
    };
    // Belonging to the array and being in use are separate questions: the free element at offset
    // 36 is contained and has index 36 / 12 = 3, but is not in use.
    const Case cases[] = {
        {start, 1, 1, 0},                    // an element in use
        {start + 36, 1, 0, 3},               // the last element, free
        {start + 13, 0, 0, QNT_E_ALIGNMENT}, // inside an element
        {start + 48, 0, 0, QNT_E_ALIGNMENT}, // one past the end
        {start - 12, 0, 0, QNT_E_ALIGNMENT}, // before the first
        {nullptr, 0, 0, QNT_E_ALIGNMENT},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(qnt_array_contains(array, c.pointer), c.contains) << c.index;
        EXPECT_EQ(qnt_array_object_in_use(array, c.pointer), c.in_use) << c.index;
        EXPECT_EQ(qnt_get_array_index(array, c.pointer), c.index);
    }
    // Null is an invalid argument for the next query, whereas the index query above reports it as
    // an alignment error.
    EXPECT_EQ(qnt_get_array_object_next(array, nullptr), nullptr);
    EXPECT_EQ(qnt_get_last_error(), QNT_E_INVALID_ARGUMENT);
    EXPECT_EQ(qnt_get_array_object_next(array, start + 1), nullptr);
    EXPECT_EQ(qnt_get_last_error(), QNT_E_ALIGNMENT);
}

TEST_F(QntArrayTest, ElementsByIndexInUseOrNot)
{
    int array = init_array(4, 2, "delayreadbuffer");
    qnt_alloc_array_object(array);
    struct Case
    {
        int element;
        void* any;
        void* used;
        int error;
    };
    // A null result from the used lookup has two meanings, and the last error tells them apart:
    // QNT_OK for a free element, QNT_E_INVALID_ARGUMENT for an index out of range.
    const Case cases[] = {
        {0, Element(array, 0), Element(array, 0), QNT_OK},
        {1, Element(array, 1), nullptr, QNT_OK}, // free: no used element, yet no error
        {2, nullptr, nullptr, QNT_E_INVALID_ARGUMENT},
        {-1, nullptr, nullptr, QNT_E_INVALID_ARGUMENT},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(qnt_get_array_object_by_index(array, c.element), c.any);
        EXPECT_EQ(qnt_get_last_error(), c.error);
        EXPECT_EQ(qnt_get_array_used_object_by_index(array, c.element), c.used);
        EXPECT_EQ(qnt_get_last_error(), c.error);
    }
}

TEST_F(QntArrayTest, BadArraysAreRefusedByEveryOperation)
{
    int live = init_array(8, 2, "live");
    // A genuine element of a live array, so the operations that take a pointer can be refused only
    // because of the handle.
    char* pointer = Element(live, 0);
    int ended = init_array(8, 2, "gone");
    ASSERT_EQ(qnt_end_array(ended), QNT_OK);

    // Each operation returns its own failure form; all of them set -6.
    const std::vector<std::pair<const char*, std::function<bool(int)>>> operations = {
        {"end", [](int a) { return qnt_end_array(a) == QNT_E_INVALID_ARGUMENT; }},
        {"alloc", [](int a) { return qnt_alloc_array_object(a) == nullptr; }},
        {"free", [&](int a) { return qnt_free_array_object(a, pointer) == QNT_E_INVALID_ARGUMENT; }},
        {"free all", [](int a) { return qnt_free_array_all_objects(a) == QNT_E_INVALID_ARGUMENT; }},
        {"top", [](int a) { return qnt_get_array_object_top(a) == nullptr; }},
        {"next", [&](int a) { return qnt_get_array_object_next(a, pointer) == nullptr; }},
        {"last", [](int a) { return qnt_get_array_object_last(a) == nullptr; }},
        {"usenum", [](int a) { return qnt_get_array_usenum(a) == QNT_E_INVALID_ARGUMENT; }},
        {"index", [&](int a) { return qnt_get_array_index(a, pointer) == QNT_E_INVALID_ARGUMENT; }},
        {"contains", [&](int a) { return qnt_array_contains(a, pointer) == 0; }},
        {"in use", [&](int a) { return qnt_array_object_in_use(a, pointer) == 0; }},
        {"by index", [](int a) { return qnt_get_array_object_by_index(a, 0) == nullptr; }},
        {"used by index", [](int a) { return qnt_get_array_used_object_by_index(a, 0) == nullptr; }},
        {"size", [](int a) { return qnt_get_array_object_size(a) == QNT_E_INVALID_ARGUMENT; }},
        {"num", [](int a) { return qnt_get_array_num(a) == QNT_E_INVALID_ARGUMENT; }},
        {"dump", [](int a) { return qnt_array_dump(a, 1) == QNT_E_INVALID_ARGUMENT; }},
    };
    // Below the table, past it, a slot whose array has ended and one never used.
    for (int bad : {-1, 8, ended, ended + 1}) {
        for (const auto& [name, refused] : operations) {
            // Cleared each time, so that an error left by the previous operation cannot pass for
            // this one's.
            qnt_set_last_error(QNT_OK);
            EXPECT_TRUE(refused(bad)) << name << " on " << bad;
            EXPECT_EQ(qnt_get_last_error(), QNT_E_INVALID_ARGUMENT) << name << " on " << bad;
        }
    }
    // And every index once the table is gone.
    qnt_array_table_finalize();
    for (const auto& [name, refused] : operations) {
        EXPECT_TRUE(refused(0)) << name;
        EXPECT_EQ(qnt_get_last_error(), QNT_E_INVALID_ARGUMENT) << name;
    }
}

TEST_F(QntArrayTest, InitArrayChecksTheTableBeforeItsArguments)
{
    // None of these refused calls may use up a slot: the loop below still expects its first array
    // at 0.
    EXPECT_EQ(init_array(0, 4, "zero size"), QNT_E_INVALID_ARGUMENT);
    EXPECT_EQ(init_array(8, 0, "no elements"), QNT_E_INVALID_ARGUMENT);
    EXPECT_EQ(init_array(-8, 4, "negative size"), QNT_E_INVALID_ARGUMENT);
    for (int i = 0; i < 8; ++i)
        ASSERT_EQ(init_array(4, 1, "slot"), i);
    // The size is still wrong, but with all eight slots taken the full table is reported instead,
    // which shows the order of the two checks.
    std::string log = Verbose([] { EXPECT_EQ(init_array(0, 4, "zero size"), QNT_E_FULL); });
    EXPECT_NE(log.find("Fatal:1003 array table scarcity (init_array)\n"), std::string::npos);
    EXPECT_EQ(qnt_get_last_error(), QNT_E_FULL);
}

TEST_F(QntArrayTest, TableOfFewerThanEightArraysIsRaisedToEight)
{
    // SetUp has already built a table, so this also shows that the table can be set up again with
    // a new maximum.
    qnt_array_table_set_max(3);
    ASSERT_EQ(qnt_array_table_init(), QNT_OK);
    EXPECT_EQ(qnt_array_table_get_max(), 8);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(init_array(4, 2, "a"), i);
    // The ninth array is refused, so the raised limit is really the one in force.
    EXPECT_EQ(init_array(4, 2, "a"), QNT_E_FULL);
}

TEST_F(QntArrayTest, NamesAreCutTo31Characters)
{
    const std::string name(40, 'n');
    int array = init_array(4, 1, name.c_str());
    qnt_alloc_array_object(array);
    // The array holds one element, so this second request fails and prints the stored name. The
    // newline right after the 31st character proves that nothing more was kept.
    std::string log = Verbose([&] { qnt_alloc_array_object(array); });
    EXPECT_NE(log.find("array full in " + name.substr(0, 31) + "\n"), std::string::npos) << log;
}

TEST_F(QntArrayTest, FailedInitArrayLeavesNoMemoryAndTheSlotFree)
{
    // Takes slot 0 with the ordinary allocator, which is why the failing arrays below report
    // index=1.
    ASSERT_EQ(init_array(4, 1, "first"), 0);
    qnt_set_memory_hooks(CountingAlloc, nullptr, CountingFree);
    struct Case
    {
        int fail_at; // which of the three blocks cannot be had
        const char* line;
    };
    const Case cases[] = {
        {0, "Fatal:1010 MALLOC fail (index=1)\n"}, // the elements
        {1, "Fatal:1011 MALLOC fail (index=1)\n"}, // the descriptors
        {2, "Fatal:1012 MALLOC fail (index=1)\n"}, // the free stack
    };
    // The later the failure, the more there is to undo: with fail_at 2, the elements and the
    // descriptors are already allocated and both must be given back.
    for (const Case& c : cases) {
        g_allocations = 0;
        g_fail_at = c.fail_at;
        g_alive.clear();
        int result = 0;
        std::string log = Verbose([&] { result = init_array(16, 10, "tcpctx"); });
        EXPECT_EQ(result, QNT_E_FULL);
        EXPECT_NE(log.find(c.line), std::string::npos) << log;
        EXPECT_TRUE(g_alive.empty()) << c.line;
    }
    // Stops the forced failures, so the same call now has to succeed in the same slot.
    g_fail_at = -1;
    int array = init_array(16, 10, "tcpctx");
    EXPECT_EQ(array, 1) << "the slot stayed free";
    EXPECT_EQ(qnt_end_array(array), QNT_OK);
    // Ending the array must return each block it took through the hooks.
    EXPECT_TRUE(g_alive.empty());
}

TEST_F(QntArrayTest, AWalkMayFreeTheElementItStandsOn)
{
    int array = init_array(8, 5, "conn");
    for (int i = 0; i < 5; ++i)
        qnt_alloc_array_object(array);
    // Leaves a gap in the middle, so the walk has to go from 3 straight to 1.
    qnt_free_array_object(array, Element(array, 2));
    std::vector<int> visited;
    for (void* p = qnt_get_array_object_top(array); p;) {
        visited.push_back(qnt_get_array_index(array, p));
        ASSERT_EQ(qnt_free_array_object(array, p), QNT_OK);
        // Called on an element that has just been freed: its link to the next one must survive the
        // free. Clearing that link in the free would end this loop after one element.
        p = qnt_get_array_object_next(array, p);
    }
    EXPECT_EQ(visited, (std::vector<int>{4, 3, 1, 0}));
    EXPECT_EQ(qnt_get_array_usenum(array), 0);
    EXPECT_EQ(qnt_get_array_object_top(array), nullptr);
    EXPECT_EQ(qnt_get_array_object_last(array), nullptr);
}

TEST_F(QntArrayTest, FreeAllObjectsFreesNewestFirst)
{
    int array = init_array(8, 3, "search");
    for (int i = 0; i < 3; ++i)
        qnt_alloc_array_object(array);
    EXPECT_EQ(qnt_free_array_all_objects(array), QNT_OK);
    // Elements go back in the order 2, 1, 0 onto a last-in, first-out stack, which leaves 0 on top
    // and 1 beneath it.
    EXPECT_EQ(qnt_get_array_usenum(array), 0);
    // The oldest was freed last, so it is handed out first.
    EXPECT_EQ(qnt_alloc_array_object(array), Element(array, 0));
    EXPECT_EQ(qnt_alloc_array_object(array), Element(array, 1));
}

TEST_F(QntArrayTest, DumpListsTheElementsInUse)
{
    int array = init_array(8, 4, "dump");
    for (int i = 0; i < 3; ++i)
        qnt_alloc_array_object(array);
    qnt_free_array_object(array, Element(array, 0));
    // Only the lines of the dump itself are to be counted.
    g_logged.clear();
    EXPECT_EQ(qnt_array_dump(array, 1), 2);
    // One header, one line for each of the two elements in use, and one summary.
    ASSERT_EQ(g_logged.size(), 4u);
    // Finding the text at position 0 tests for a prefix, because the pointer values that follow
    // differ from run to run.
    EXPECT_EQ(g_logged[0].rfind(":----------\n: index 0 inuse_top_pointer:", 0), 0u);
    EXPECT_NE(g_logged[1].find("(2) prev:"), std::string::npos) << g_logged[1];
    // The number after use: is the position in the walk, not the index: element 2 is the newest
    // and is listed as 0.
    EXPECT_EQ(g_logged[1].rfind(": use:0 ", 0), 0u);
    EXPECT_NE(g_logged[2].find("(1) prev:"), std::string::npos) << g_logged[2];
    EXPECT_EQ(g_logged[3], ": inuse:2 usage-link is consistent: GOOD\n:---------\n");

    g_logged.clear();
    EXPECT_EQ(qnt_array_dump(array, 0), 2);
    EXPECT_EQ(g_logged.size(), 2u) << "without detail, no element lines";
}

TEST_F(QntArrayTest, EndedArraysGiveTheirSlotToTheNext)
{
    int first = init_array(8, 2, "first");
    int second = init_array(8, 2, "second");
    qnt_alloc_array_object(first);
    // An array can be ended while one of its elements is still in use.
    EXPECT_EQ(qnt_end_array(first), QNT_OK);
    EXPECT_EQ(qnt_end_array(first), QNT_E_INVALID_ARGUMENT);
    // The freed slot 0 is reused although slot 1 is still occupied, so a handle kept after its
    // array ended may come to name another array.
    EXPECT_EQ(init_array(8, 2, "third"), first);
    EXPECT_EQ(qnt_end_array_all(), QNT_OK);
    EXPECT_EQ(qnt_get_array_num(second), QNT_E_INVALID_ARGUMENT);
    EXPECT_EQ(init_array(8, 2, "again"), 0);
}

} // namespace qnt_array_test_cases
