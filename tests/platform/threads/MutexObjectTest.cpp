/*
 * Exercises mutex handles: recursive ownership by thread, named mutexes backed by lock files,
 * names seen across processes, and failures steered by the testing hooks. The fixture points the
 * lock folder at a scratch folder, so tests can compare the files found there with the names they
 * opened. It also compares the number of open handles before and after, so a test that forgets a
 * CloseHandle fails in TearDown. The test with a second process forks a child and talks to it over
 * two pipes.
 */
#include "platform/threads/MutexObject.h"

#include "platform/testing/base.h"
#include "platform/testing/threads.h"
#include "tests/support/ScratchFolder.h"
#include "win32/threads.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <poll.h>
#include <set>
#include <signal.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

// Tries the mutex without blocking from a new thread, since a wait by the owner would succeed by
// recursion. Pass release as true where the wait is expected to succeed: ownership belongs to the
// thread, so only that thread can give it back before it ends.
DWORD WaitFromOtherThread(HANDLE mutex, bool release)
{
    DWORD result = WAIT_FAILED;
    std::thread([&] {
        result = WaitForSingleObject(mutex, 0);
        if (result == WAIT_OBJECT_0 && release)
            ReleaseMutex(mutex);
    }).join();
    return result;
}

// Returns bare file names in a set, so comparisons do not depend on the order in which the
// directory is read.
std::set<std::string> FilesIn(const std::string& folder)
{
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

// Points the lock folder at a fresh folder of the test's own for the test's length.
class MutexObjectTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        plat::testing::ResetThreads();
        plat::testing::SetInfiniteWaitLimit(10000);
        const char* previous = std::getenv("TALVERI_PLATFORM_LOCKS");
        // An unset variable and one set to empty text are different states, so a flag records
        // which it was. The text is copied because the setenv below may invalidate the pointer
        // from getenv.
        m_hadLocks = previous != nullptr;
        m_previousLocks = previous ? previous : "";
        setenv("TALVERI_PLATFORM_LOCKS", m_locks.Path().c_str(), 1);
        // Counted last, so that only handles opened by the test body can make a difference.
        m_handlesBefore = plat::testing::OpenHandleCount();
    }
    void TearDown() override
    {
        EXPECT_EQ(plat::testing::OpenHandleCount(), m_handlesBefore);
        if (m_hadLocks)
            setenv("TALVERI_PLATFORM_LOCKS", m_previousLocks.c_str(), 1);
        else
            unsetenv("TALVERI_PLATFORM_LOCKS");
        plat::testing::ResetThreads();
    }

    // A member of the fixture, so it is destroyed only after TearDown has pointed the variable
    // away from it.
    talveri::test::ScratchFolder m_locks;
    bool m_hadLocks = false;
    std::string m_previousLocks;
    size_t m_handlesBefore = 0;
};

TEST_F(MutexObjectTest, OwnershipIsRecursiveAndPerThread)
{
    // TRUE makes the creating thread the owner at depth 1; the wait below takes it to 2, so two
    // releases succeed and a third fails.
    HANDLE mutex = CreateMutexA(nullptr, TRUE, nullptr);
    ASSERT_NE(mutex, nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SUCCESS));
    // The initial owner may take it again; others may not, nor release it.
    EXPECT_EQ(WaitForSingleObject(mutex, 0), WAIT_OBJECT_0);
    EXPECT_EQ(WaitFromOtherThread(mutex, false), WAIT_TIMEOUT);
    // Starts as TRUE so that the check below passes only if the call really returned FALSE. The
    // last error is kept per thread and has to be read on the thread that made the call.
    BOOL releasedByOther = TRUE;
    DWORD errorOfOther = 0;
    std::thread([&] {
        releasedByOther = ReleaseMutex(mutex);
        errorOfOther = GetLastError();
    }).join();
    EXPECT_FALSE(releasedByOther);
    EXPECT_EQ(errorOfOther, static_cast<DWORD>(ERROR_NOT_OWNER));

    EXPECT_TRUE(ReleaseMutex(mutex));
    EXPECT_EQ(WaitFromOtherThread(mutex, false), WAIT_TIMEOUT) << "one level is still held";
    EXPECT_TRUE(ReleaseMutex(mutex));
    EXPECT_FALSE(ReleaseMutex(mutex)) << "released more often than taken";
    EXPECT_EQ(WaitFromOtherThread(mutex, true), WAIT_OBJECT_0);
    EXPECT_TRUE(CloseHandle(mutex));
}

TEST_F(MutexObjectTest, NamedMutexExistsWhileAHandleIsOpen)
{
    HANDLE first = CreateMutexA(nullptr, TRUE, "TalveriUpdate");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SUCCESS));
    EXPECT_EQ(FilesIn(m_locks.Path()), std::set<std::string>{"TalveriUpdate.lock"});

    // A second open gets the same mutex, already owned by the first opener.
    HANDLE second = CreateMutexA(nullptr, TRUE, "TalveriUpdate");
    // The request for initial ownership has no effect on an existing mutex: the depth stays at 1
    // from the first creation. One release through the second handle therefore frees the mutex for
    // a wait through the first.
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
    EXPECT_EQ(WaitFromOtherThread(second, false), WAIT_TIMEOUT);
    EXPECT_TRUE(ReleaseMutex(second));
    EXPECT_EQ(WaitFromOtherThread(first, true), WAIT_OBJECT_0);

    // Names are case-sensitive, as the platform's are.
    HANDLE other = CreateMutexA(nullptr, FALSE, "talveriupdate");
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SUCCESS));
    EXPECT_TRUE(CloseHandle(other));

    EXPECT_TRUE(CloseHandle(first));
    // Only the second handle is open at this point, which shows that the name does not depend on
    // the handle that created it.
    HANDLE third = CreateMutexA(nullptr, FALSE, "TalveriUpdate");
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS)) << "the second handle is still open";
    EXPECT_TRUE(CloseHandle(third));
    EXPECT_TRUE(CloseHandle(second));

    HANDLE again = CreateMutexA(nullptr, FALSE, "TalveriUpdate");
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SUCCESS)) << "every handle was closed";
    EXPECT_TRUE(CloseHandle(again));
}

TEST_F(MutexObjectTest, NamesStayInsideTheLockFolder)
{
    // Bytes that cannot stay in a file name become a percent sign and two uppercase hex digits.
    // The percent sign is escaped as well, which keeps names apart: "a/b" gives a%2Fb, while a
    // name that already reads "a%2Fb" gives a%252Fb.
    const struct
    {
        const char* name;
        const char* file;
        const char* what;
    } cases[] = {
        {"TalveriMutex1.0.3", "TalveriMutex1.0.3.lock", "the client's name keeps its characters"},
        {"Global\\Talveri", "Global%5CTalveri.lock", "a namespace prefix is no folder"},
        {"../escape", "..%2Fescape.lock", "no way up out of the folder"},
        {"a/b", "a%2Fb.lock", "a slash is no folder either"},
        {"a%2Fb", "a%252Fb.lock", "an escape in the name does not collide with an escaped byte"},
        {"two words", "two%20words.lock", "a space"},
        {"\x93\xfa\x96\x7b", "%93%FA%96{.lock", "bytes of the system code page"},
    };
    std::set<std::string> expected;
    for (const auto& c : cases) {
        HANDLE mutex = CreateMutexA(nullptr, FALSE, c.name);
        ASSERT_NE(mutex, nullptr) << c.what;
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SUCCESS)) << c.what;
        EXPECT_TRUE(CloseHandle(mutex)) << c.what;
        expected.insert(c.file);
        // The whole folder is compared after each close, so lock files are expected to outlast
        // their handles, and each name must add exactly one file.
        EXPECT_EQ(FilesIn(m_locks.Path()), expected) << c.what;
    }

    std::string tooLong(MAX_PATH + 1, 'x');
    SetLastError(0);
    EXPECT_EQ(CreateMutexA(nullptr, FALSE, tooLong.c_str()), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILENAME_EXCED_RANGE));
    // The length limit also applies to the escaped form: 100 slashes at three bytes each make 300,
    // although the name itself is short.
    std::string escapedTooLong(100, '/');
    EXPECT_EQ(CreateMutexA(nullptr, FALSE, escapedTooLong.c_str()), nullptr) << "300 bytes once escaped";
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILENAME_EXCED_RANGE));

    // Takes effect in the middle of the test because the variable is consulted again for a later
    // creation. The parent folder "missing" does not exist either. TearDown restores the variable.
    setenv("TALVERI_PLATFORM_LOCKS", (m_locks / "missing/deeper").c_str(), 1);
    EXPECT_EQ(CreateMutexA(nullptr, FALSE, "TalveriUpdate"), nullptr) << "an unusable lock folder";
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
}

TEST_F(MutexObjectTest, NameHeldBySecondProcessExists)
{
    const char* name = "TalveriMutexOfChild";
    // The child reports through ready; the parent ends the child's hold by closing its end of
    // release.
    int ready[2];
    int release[2];
    ASSERT_EQ(pipe(ready), 0);
    ASSERT_EQ(pipe(release), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(ready[0]);
        // Without this the child would itself keep the write end open, and its read below would
        // never see the end of the pipe.
        close(release[1]);
        HANDLE mutex = CreateMutexA(nullptr, TRUE, name);
        // The last error is looked at only when a handle came back; 'y' means that the name was
        // new.
        char answer = mutex && GetLastError() == ERROR_SUCCESS ? 'y' : 'n';
        if (write(ready[1], &answer, 1) != 1)
            _exit(2);
        // Holds the name until the parent closes its end (or dies).
        char ignored;
        // Nothing is ever written to this pipe, so read blocks until the parent's end closes and
        // then returns 0. Only an interrupted call is repeated.
        while (read(release[0], &ignored, 1) < 0 && errno == EINTR) {
        }
        // The child leaves through _exit so that it does not run the fixture's TearDown, the
        // remaining tests or the exit handlers copied from the parent.
        _exit(0);
    }
    close(ready[1]);
    close(release[0]);

    pollfd waitReady{ready[0], POLLIN, 0};
    char answer = 0;
    // Reading only after poll reports the pipe keeps the parent from blocking for good. If the
    // child dies without answering, poll returns for the closed pipe, read gives 0 and childReady
    // is false.
    bool childReady = poll(&waitReady, 1, 10000) == 1 && read(ready[0], &answer, 1) == 1;
    EXPECT_TRUE(childReady);
    EXPECT_EQ(answer, 'y') << "the child made the mutex first";
    if (childReady) {
        HANDLE mutex = CreateMutexA(nullptr, TRUE, name);
        ASSERT_NE(mutex, nullptr) << "the handle is returned all the same";
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
        EXPECT_TRUE(CloseHandle(mutex));
    }

    // The kernel drops the child's lock when the child ends.
    close(release[1]);
    int status = 0;
    pid_t ended = 0;
    // WNOHANG gives 0 while the child still runs, so this polls for about 10 seconds, 1000 times
    // 10 ms.
    for (int i = 0; i < 1000 && ended == 0; ++i) {
        ended = waitpid(child, &status, WNOHANG);
        if (ended == 0)
            usleep(10000);
    }
    // A stuck child is killed and reaped before the assertion below can leave the test. The
    // variable ended stays 0, so that assertion still reports the timeout.
    if (ended == 0) {
        kill(child, SIGKILL);
        waitpid(child, &status, 0);
    }
    close(ready[0]);
    ASSERT_EQ(ended, child) << "the child did not end in time";
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    // ERROR_SUCCESS together with a release that works shows a mutex made anew and owned here,
    // though the child never released or closed its own.
    HANDLE mutex = CreateMutexA(nullptr, TRUE, name);
    ASSERT_NE(mutex, nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SUCCESS));
    EXPECT_TRUE(ReleaseMutex(mutex));
    EXPECT_TRUE(CloseHandle(mutex));
}

TEST_F(MutexObjectTest, SteeredNamesAndFailures)
{
    // A name marked as held elsewhere reaches the second-instance path.
    plat::testing::HoldMutexElsewhere("TalveriUpdate");
    // Cleared first so that the code read afterwards comes from the creation and not from an
    // earlier call.
    SetLastError(0);
    HANDLE held = CreateMutexA(nullptr, TRUE, "TalveriUpdate");
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
    EXPECT_FALSE(ReleaseMutex(held)) << "an opener of an existing mutex does not own it";
    EXPECT_TRUE(CloseHandle(held));
    EXPECT_TRUE(FilesIn(m_locks.Path()).empty()) << "no lock was taken for it";

    HANDLE free = CreateMutexA(nullptr, FALSE, "TalveriMutex");
    ASSERT_NE(free, nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SUCCESS)) << "other names are not affected";
    EXPECT_TRUE(CloseHandle(free));

    // The count covers just the next creation, so the unnamed mutex after it must succeed.
    plat::testing::FailMutexCreation(1);
    SetLastError(0);
    EXPECT_EQ(CreateMutexA(nullptr, TRUE, "TalveriMutex"), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
    HANDLE next = CreateMutexA(nullptr, FALSE, nullptr);
    ASSERT_NE(next, nullptr) << "only one creation was to fail";
    EXPECT_TRUE(CloseHandle(next));

    plat::testing::ResetThreads();
    held = CreateMutexA(nullptr, TRUE, "TalveriUpdate");
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SUCCESS)) << "the reset let the name go";
    EXPECT_TRUE(ReleaseMutex(held));
    EXPECT_TRUE(CloseHandle(held));
}

} // namespace
