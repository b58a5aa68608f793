/*
 * Checks CreateFileA handles by opening, reading, writing and moving through them on real files.
 * The first test runs a table of creation dispositions and checks the last error, the size and
 * that no handle is left open. The others follow a file's pointer through reads and writes, with a
 * second handle adding data in the last test. Results are compared with the file's bytes or with
 * the counts the calls return.
 */
#include "platform/files/FileHandle.h"

#include "platform/testing/base.h"
#include "tests/support/ScratchFolder.h"
#include "win32/files.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using talveri::test::ScratchFolder;

TEST(FileHandleTest, DispositionsOpenCreateAndReport)
{
    ScratchFolder folder;
    folder.Write("old.bin", "0123456789");
    size_t handles = plat::testing::OpenHandleCount();

    // The rows share one folder and run in order: old.bin must keep its 10 bytes until the
    // CREATE_ALWAYS row empties it, and each row that makes or misses a new file uses a name of
    // its own.
    struct Case
    {
        const char* name;
        DWORD disposition;
        bool opens;
        DWORD error;     // the last error afterwards
        DWORD sizeAfter; // the file's size once open
        const char* what;
    } cases[] = {
        {"old.bin", OPEN_EXISTING, true, ERROR_SUCCESS, 10, "an existing file opens as it is"},
        {"new1.bin", OPEN_EXISTING, false, ERROR_FILE_NOT_FOUND, 0, "a missing one does not"},
        {"none\\new.bin", OPEN_EXISTING, false, ERROR_PATH_NOT_FOUND, 0, "nor one in a missing folder"},
        {"old.bin", CREATE_NEW, false, ERROR_FILE_EXISTS, 0, "CREATE_NEW refuses an existing file"},
        {"new2.bin", CREATE_NEW, true, ERROR_SUCCESS, 0, "and makes a new one"},
        {"old.bin", OPEN_ALWAYS, true, ERROR_ALREADY_EXISTS, 10, "OPEN_ALWAYS says the file was there"},
        {"old.bin", CREATE_ALWAYS, true, ERROR_ALREADY_EXISTS, 0, "CREATE_ALWAYS empties it and says so"},
        {"new3.bin", CREATE_ALWAYS, true, ERROR_SUCCESS, 0, "or makes it"},
        {"", OPEN_EXISTING, false, ERROR_ACCESS_DENIED, 0, "a folder is not opened as a file"},
    };
    for (const Case& c : cases) {
        std::string path = folder.Path() + "\\" + c.name;
        // A value no row expects, so that a call which leaves the last error untouched is caught,
        // on success too: a plain open must set ERROR_SUCCESS.
        SetLastError(0xDEAD);
        HANDLE file = CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr, c.disposition,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
        EXPECT_EQ(GetLastError(), c.error) << c.what;
        EXPECT_EQ(file != INVALID_HANDLE_VALUE, c.opens) << c.what;
        if (file == INVALID_HANDLE_VALUE)
            continue;
        EXPECT_EQ(GetFileSize(file, nullptr), c.sizeAfter) << c.what;
        EXPECT_TRUE(CloseHandle(file)) << c.what;
    }
    EXPECT_EQ(plat::testing::OpenHandleCount(), handles);
}

TEST(FileHandleTest, ReadsWritesAndMovesThePointer)
{
    ScratchFolder folder;
    const std::string path = folder / "layout.dat";
    HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    DWORD done = 0;
    ASSERT_TRUE(WriteFile(file, "abcdefgh", 8, &done, nullptr));
    EXPECT_EQ(done, 8u);
    char buffer[16] = {};
    EXPECT_FALSE(ReadFile(file, buffer, 4, &done, nullptr)) << "opened for writing only";
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
    ASSERT_TRUE(CloseHandle(file));
    EXPECT_EQ(folder.Read("layout.dat"), "abcdefgh");

    file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    // The rows build on one another in a file of 8 bytes: 3, then 3 + 2 = 5, then 8 - 2 = 6.
    // Moving by -7 would give -1, so it is refused and the pointer stays at 6.
    struct Move
    {
        LONG distance;
        DWORD method;
        DWORD position; // INVALID_SET_FILE_POINTER: refused
        const char* what;
    } moves[] = {
        {3, FILE_BEGIN, 3, "from the start"},
        {2, FILE_CURRENT, 5, "from where it is"},
        {-2, FILE_END, 6, "from the end"},
        {-7, FILE_CURRENT, INVALID_SET_FILE_POINTER, "not before the start"},
        {0, FILE_CURRENT, 6, "a refused move leaves the pointer"},
    };
    for (const Move& m : moves)
        EXPECT_EQ(SetFilePointer(file, m.distance, nullptr, m.method), m.position) << m.what;
    ASSERT_TRUE(ReadFile(file, buffer, sizeof buffer, &done, nullptr));
    // From 6, two of the 8 bytes are left, so a request for 16 succeeds with a count of 2. The
    // string takes its length from that count, since ReadFile adds no null.
    EXPECT_EQ(std::string(buffer, done), "gh");
    ASSERT_TRUE(ReadFile(file, buffer, sizeof buffer, &done, nullptr));
    EXPECT_EQ(done, 0u) << "the end of the file is a successful empty read";
    ASSERT_TRUE(CloseHandle(file));

    // The variable still holds the closed handle's value, which must now be refused.
    EXPECT_FALSE(ReadFile(file, buffer, 1, &done, nullptr));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
    EXPECT_EQ(GetFileSize(file, nullptr), INVALID_FILE_SIZE);
}

// A read ends at the end the file has at that moment; bytes added later come with the next.
TEST(FileHandleTest, ReadsFollowAGrowingFile)
{
    ScratchFolder folder;
    folder.Write("grows.log", "abc");
    const std::string path = folder / "grows.log";
    HANDLE reader = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                0, nullptr);
    ASSERT_NE(reader, INVALID_HANDLE_VALUE);
    char buffer[16] = {};
    DWORD done = 0;
    ASSERT_TRUE(ReadFile(reader, buffer, sizeof buffer, &done, nullptr));
    EXPECT_EQ(std::string(buffer, done), "abc");
    HANDLE writer = CreateFileA(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(writer, INVALID_HANDLE_VALUE);
    // A new handle starts at 0, so without this move the write would replace "ab". The result 3 is
    // the length before the write.
    ASSERT_EQ(SetFilePointer(writer, 0, nullptr, FILE_END), 3u);
    ASSERT_TRUE(WriteFile(writer, "de", 2, &done, nullptr));
    ASSERT_TRUE(CloseHandle(writer));
    // The reader's pointer stayed at 3 when its first read met the end, so it carries on with the
    // two new bytes.
    ASSERT_TRUE(ReadFile(reader, buffer, sizeof buffer, &done, nullptr));
    EXPECT_EQ(std::string(buffer, done), "de");
    ASSERT_TRUE(ReadFile(reader, buffer, sizeof buffer, &done, nullptr));
    EXPECT_EQ(done, 0u);
    ASSERT_TRUE(CloseHandle(reader));
}

} // namespace
