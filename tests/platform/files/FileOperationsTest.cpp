/*
 * Checks the calls that copy, move, delete and create files and folders, along with the test hooks
 * that make such calls fail. The tests arrange files through m_folder, run a call, often with the
 * path in another spelling, and then check the result, GetLastError and what is on disk. Two tests
 * run a real child process to get a program file in use; others use steering to bring about
 * disk-full, busy or abort conditions. Steering outlasts a single call and must be reset before
 * ordinary behaviour can be checked again.
 */
#include "win32/files.h"

#include "platform/testing/files.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <functional>
#include <spawn.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

using plat::testing::FileOp;
using talveri::test::ScratchFolder;

class FileOperationsTest : public ::testing::Test
{
protected:
    void SetUp() override { plat::testing::ResetFileSteering(); }
    void TearDown() override { plat::testing::ResetFileSteering(); }

    std::string At(const char* name) const { return m_folder.Path() + "\\" + name; }
    // Asks stat for the exact spelling and bypasses the calls under test, which ignore case; that
    // is how a change from Moved.BIN to moved.bin can be seen.
    bool Exists(const char* name) const
    {
        struct stat status;
        return stat((m_folder.Path() + "/" + name).c_str(), &status) == 0;
    }

    ScratchFolder m_folder;
};

TEST_F(FileOperationsTest, CopyMoveDeleteAndFolders)
{
    m_folder.Write("TalveriUpdate.exe", "program");
    m_folder.Write("other.bin", "other");

    EXPECT_FALSE(CopyFileA(At("talveriupdate.EXE").c_str(), At("Other.bin").c_str(), TRUE));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_EXISTS));
    EXPECT_EQ(m_folder.Read("other.bin"), "other") << "fail-if-exists leaves the target alone";
    ASSERT_TRUE(CopyFileA(At("TalveriUpdate.exe").c_str(), At("OTHER.bin").c_str(), FALSE));
    EXPECT_EQ(m_folder.Read("other.bin"), "program") << "the existing target, found ignoring case, is replaced";
    ASSERT_TRUE(CopyFileA(At("TalveriUpdate.exe").c_str(), At("_TalveriUpdate.exe").c_str(), TRUE));
    EXPECT_EQ(m_folder.Read("_TalveriUpdate.exe"), "program");
    EXPECT_FALSE(CopyFileA(At("none.exe").c_str(), At("x.exe").c_str(), FALSE));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));

    EXPECT_FALSE(MoveFileA(At("other.bin").c_str(), At("_talveriupdate.exe").c_str()));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
    ASSERT_TRUE(MoveFileA(At("other.bin").c_str(), At("Moved.BIN").c_str()));
    EXPECT_TRUE(Exists("Moved.BIN"));
    // The file on disk is still Moved.BIN. The source is found ignoring case, and the target,
    // though it names the same file, must not count as already existing; otherwise the new
    // spelling could not reach the disk.
    ASSERT_TRUE(MoveFileA(At("moved.bin").c_str(), At("moved.bin").c_str())) << "a change of case only";
    EXPECT_TRUE(Exists("moved.bin"));
    EXPECT_FALSE(Exists("Moved.BIN"));

    ASSERT_TRUE(CreateDirectoryA(At("ChatLog").c_str(), nullptr));
    EXPECT_FALSE(CreateDirectoryA(At("chatlog").c_str(), nullptr));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
    EXPECT_FALSE(CreateDirectoryA(At("none\\World").c_str(), nullptr));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
    // Writing the file also makes the World folder. That folder can be removed only after its file
    // is deleted, so the steps below keep that order.
    m_folder.Write("ChatLog/World/log.txt", "x");
    EXPECT_FALSE(RemoveDirectoryA(At("chatlog\\world").c_str()));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_DIR_NOT_EMPTY));
    EXPECT_FALSE(DeleteFileA(At("chatlog\\world").c_str())) << "a folder is not deleted as a file";
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
    ASSERT_TRUE(DeleteFileA(At("CHATLOG\\World\\LOG.txt").c_str()));
    EXPECT_FALSE(DeleteFileA(At("ChatLog\\World\\log.txt").c_str()));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
    ASSERT_TRUE(RemoveDirectoryA(At("chatlog\\world").c_str()));
    EXPECT_FALSE(Exists("ChatLog/World"));
}

// The updater copies itself to "_TalveriUpdate.exe" and runs that copy; a second launcher
// must fail to overwrite it while it runs.
TEST_F(FileOperationsTest, CopyOverARunningProgramFails)
{
    const std::string program = m_folder / "_TalveriUpdate";
    // The copy has to be executable, since it is started next: CopyFileA must carry the permission
    // bits over along with the bytes.
    ASSERT_TRUE(CopyFileA("/bin/sleep", program.c_str(), FALSE));
    pid_t child = 0;
    // The argument list must end with a null pointer. Sleeping for 30 seconds keeps the program
    // running during the checks; the kill below ends it early.
    char* argv[] = {const_cast<char*>(program.c_str()), const_cast<char*>("30"), nullptr};
    ASSERT_EQ(posix_spawn(&child, program.c_str(), nullptr, nullptr, argv, environ), 0);

    // Finds out whether the kernel protects a running program from being written. If the open
    // succeeds there is no conflict to test, so the child is ended and the test skipped.
    int probe = open(program.c_str(), O_WRONLY);
    if (probe >= 0) {
        close(probe);
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
        GTEST_SKIP() << "this kernel lets a running program be written";
    }
    m_folder.Write("TalveriUpdate", "new program");
    EXPECT_FALSE(CopyFileA(At("TalveriUpdate").c_str(), program.c_str(), FALSE));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SHARING_VIOLATION));

    kill(child, SIGKILL);
    // The kill merely sends the signal. Waiting makes sure the process is gone, and no longer
    // holds the file, before the copy is tried again; it also collects the child.
    waitpid(child, nullptr, 0);
    EXPECT_TRUE(CopyFileA(At("TalveriUpdate").c_str(), program.c_str(), FALSE)) << "once it has ended";
}

TEST_F(FileOperationsTest, MoveFileExReplacesATargetInOneStep)
{
    m_folder.Write("tool.part", "new");
    m_folder.Write("Tool", "old");
    EXPECT_FALSE(MoveFileA(At("tool.part").c_str(), At("tool").c_str())) << "MoveFileA still refuses";
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
    EXPECT_FALSE(MoveFileExA(At("tool.part").c_str(), At("tool").c_str(), 0)) << "so does MoveFileExA without the flag";
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
    EXPECT_EQ(m_folder.Read("Tool"), "old");

    // The old file stays open for a reader while its name passes to the new one.
    const ino_t oldInode = [&] {
        struct stat status;
        stat((m_folder / "Tool").c_str(), &status);
        return status.st_ino;
    }();
    ASSERT_TRUE(MoveFileExA(At("TOOL.part").c_str(), At("tool").c_str(), MOVEFILE_REPLACE_EXISTING));
    EXPECT_EQ(m_folder.Read("Tool"), "new") << "the existing target, found ignoring case, is replaced";
    EXPECT_FALSE(Exists("tool.part"));
    struct stat status;
    ASSERT_EQ(stat((m_folder / "Tool").c_str(), &status), 0);
    // A different inode shows that the name passed to the new file; writing the new bytes into the
    // old file would have kept the number.
    EXPECT_NE(status.st_ino, oldInode);
    ASSERT_TRUE(MoveFileExA(At("Tool").c_str(), At("fresh").c_str(), MOVEFILE_REPLACE_EXISTING))
        << "no target: a plain move";
    EXPECT_EQ(m_folder.Read("fresh"), "new");

    // Each row's arrange runs after the source is written, so it can take the source away again.
    // Rows that set up a target file give it the text "kept", by which the loop sees that the
    // failed move left it alone.
    struct Case
    {
        const char* what;
        std::function<void()> arrange;
        DWORD error;
    } cases[] = {
        {"a folder as the target", [&] { ASSERT_TRUE(CreateDirectoryA(At("target").c_str(), nullptr)); },
         ERROR_ACCESS_DENIED},
        {"a read-only target",
         [&] {
             m_folder.Write("target", "kept");
             ASSERT_TRUE(SetFileAttributesA(At("target").c_str(), FILE_ATTRIBUTE_READONLY));
         },
         ERROR_ACCESS_DENIED},
        {"a steered failure on the target",
         [&] {
             m_folder.Write("target", "kept");
             plat::testing::FailFileOperation(FileOp::Move, At("TARGET").c_str(), ERROR_DISK_FULL);
         },
         ERROR_DISK_FULL},
        {"a busy source",
         [&] {
             m_folder.Write("target", "kept");
             plat::testing::SetFileBusy(At("source").c_str(), true);
         },
         ERROR_SHARING_VIOLATION},
        {"no source", [&] { std::remove((m_folder / "source").c_str()); }, ERROR_FILE_NOT_FOUND},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_folder.Write("source", "source");
        c.arrange();
        SetLastError(0);
        EXPECT_FALSE(MoveFileExA(At("source").c_str(), At("target").c_str(), MOVEFILE_REPLACE_EXISTING));
        EXPECT_EQ(GetLastError(), c.error);
        // Steering left in place could make the cleanup and the next row fail too.
        plat::testing::ResetFileSteering();
        // Takes the read-only bit off, so that the next row can write the target again. The result
        // is ignored because the last row has no target.
        SetFileAttributesA(At("target").c_str(), FILE_ATTRIBUTE_NORMAL);
        // A path ending in "/." resolves for a folder but not for a file, which tells the folder
        // row from the rows with a file. With no target neither branch runs.
        if (Exists("target/.")) {
            RemoveDirectoryA(At("target").c_str());
        } else if (Exists("target")) {
            EXPECT_EQ(m_folder.Read("target"), "kept");
            std::remove((m_folder / "target").c_str());
        }
    }
}

TEST_F(FileOperationsTest, MoveFileExOverARunningProgramFails)
{
    const std::string program = m_folder / "TalveriUpdate";
    ASSERT_TRUE(CopyFileA("/bin/sleep", program.c_str(), FALSE));
    pid_t child = 0;
    char* argv[] = {const_cast<char*>(program.c_str()), const_cast<char*>("30"), nullptr};
    ASSERT_EQ(posix_spawn(&child, program.c_str(), nullptr, nullptr, argv, environ), 0);
    int probe = open(program.c_str(), O_WRONLY);
    if (probe >= 0) {
        close(probe);
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
        GTEST_SKIP() << "this kernel lets a running program be written";
    }
    m_folder.Write("TalveriUpdate.part", "new program");
    // A POSIX rename does not write into the target's file and can succeed even over a running
    // program, so MoveFileExA has to notice the use itself.
    EXPECT_FALSE(MoveFileExA(At("TalveriUpdate.part").c_str(), program.c_str(), MOVEFILE_REPLACE_EXISTING));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SHARING_VIOLATION));
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    EXPECT_TRUE(MoveFileExA(At("TalveriUpdate.part").c_str(), program.c_str(), MOVEFILE_REPLACE_EXISTING))
        << "once it has ended";
    EXPECT_EQ(m_folder.Read("TalveriUpdate"), "new program");
}

TEST_F(FileOperationsTest, ANewFileTakesItsTemplatesPermissionBits)
{
    m_folder.Write("tool", "old");
    // The two files get different bits, 0750 and 0600, so the mode found later shows whether it
    // came from the template or from the file itself.
    ASSERT_EQ(chmod((m_folder / "tool").c_str(), 0750), 0);
    m_folder.Write("kept", "kept");
    ASSERT_EQ(chmod((m_folder / "kept").c_str(), 0600), 0);
    HANDLE model = CreateFileA(At("TOOL").c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                               FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(model, INVALID_HANDLE_VALUE);
    auto modeAfterCreate = [&](const char* name, DWORD disposition, HANDLE with) {
        HANDLE file =
            CreateFileA(At(name).c_str(), GENERIC_WRITE, 0, nullptr, disposition, FILE_ATTRIBUTE_NORMAL, with);
        EXPECT_NE(file, INVALID_HANDLE_VALUE) << name;
        CloseHandle(file);
        struct stat status;
        stat((m_folder / name).c_str(), &status);
        return status.st_mode & 0777;
    };
    EXPECT_EQ(modeAfterCreate("new", CREATE_NEW, model), 0750u) << "created: the template's bits";
    EXPECT_EQ(modeAfterCreate("kept", CREATE_ALWAYS, model), 0600u) << "an existing file keeps its own";
    EXPECT_EQ(m_folder.Read("tool"), "old") << "nothing of the template's content is taken or changed";
    EXPECT_EQ(m_folder.Read("new"), "");
    CloseHandle(model);
}

// A death test: the forked child ends at the steered call, and the parent sees what it left in
// the folder they share.
TEST_F(FileOperationsTest, AnAbortAtAnOperationEndsTheProcessBeforeIt)
{
    // The fast style forks without running the test program again, so the child works in this
    // test's folder. A re-executed child would build a fixture, and a folder, of its own.
    GTEST_FLAG_SET(death_test_style, "fast");
    m_folder.Write("tool.part", "new");
    m_folder.Write("tool", "old");
    // If the move returns instead of ending the child, the exit with 0 gives the parent a status
    // to compare.
    EXPECT_EXIT(
        {
            plat::testing::AbortAtFileOperation(FileOp::Move, At("TOOL.PART").c_str());
            MoveFileExA(At("tool.part").c_str(), At("tool").c_str(), MOVEFILE_REPLACE_EXISTING);
            std::exit(0);
        },
        ::testing::ExitedWithCode(plat::testing::kFileOperationAbortExitCode), "");
    EXPECT_EQ(m_folder.Read("tool"), "old");
    EXPECT_EQ(m_folder.Read("tool.part"), "new");
}

TEST_F(FileOperationsTest, SteeredFailuresGiveTheChosenError)
{
    m_folder.Write("Data/a.bin", "0123456789");
    m_folder.Write("Data/b.bin", "b");

    auto createFile = [this](DWORD disposition) {
        HANDLE file = CreateFileA(At("DATA\\A.BIN").c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, disposition,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file == INVALID_HANDLE_VALUE)
            return false;
        CloseHandle(file);
        return true;
    };
    // Runs f on a handle of a.bin opened before the failure is set.
    auto onHandle = [this](const std::function<bool(HANDLE)>& f) {
        // The handle is opened here, when the call runs and the failure is already set. That works
        // because the steered Read, Write and Size operations are kept apart from Create, so
        // opening still succeeds.
        HANDLE file = CreateFileA(At("data\\a.bin").c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
        bool result = f(file);
        // Saved across CloseHandle, which may change the last error, so that the loop sees the
        // error f left.
        DWORD error = GetLastError();
        CloseHandle(file);
        SetLastError(error);
        return result;
    };

    // Each call runs twice, first steered and then free, so the rows leave effects: the second
    // CreateDirectoryA makes the folder which the next row removes, and the last row's second call
    // really moves a.bin to c.bin.
    struct Case
    {
        FileOp op;
        const char* path; // the steered path, spelt another way than the call spells it
        DWORD error;
        std::function<bool()> call;
        const char* what;
    } cases[] = {
        {FileOp::Create, "data/a.bin", ERROR_ACCESS_DENIED, [&] { return createFile(OPEN_EXISTING); },
         "CreateFileA opening"},
        {FileOp::Create, "data/a.bin", ERROR_DISK_FULL, [&] { return createFile(CREATE_ALWAYS); },
         "CreateFileA creating"},
        {FileOp::Read, "Data/A.bin", ERROR_READ_FAULT,
         [&] {
             return onHandle([](HANDLE h) {
                 char b[4];
                 DWORD n;
                 return ReadFile(h, b, 4, &n, nullptr) != 0;
             });
         },
         "ReadFile"},
        {FileOp::Write, "Data/A.bin", ERROR_DISK_FULL,
         [&] {
             return onHandle([](HANDLE h) {
                 DWORD n;
                 return WriteFile(h, "x", 1, &n, nullptr) != 0;
             });
         },
         "WriteFile"},
        {FileOp::Size, "Data/A.bin", ERROR_ACCESS_DENIED,
         [&] { return onHandle([](HANDLE h) { return GetFileSize(h, nullptr) != INVALID_FILE_SIZE; }); },
         "GetFileSize"},
        {FileOp::Delete, "data\\b.BIN", ERROR_ACCESS_DENIED,
         [&] { return DeleteFileA(At("Data\\b.bin").c_str()) != 0; }, "DeleteFileA"},
        {FileOp::MakeFolder, "Data/ChatLog", ERROR_ACCESS_DENIED,
         [&] { return CreateDirectoryA(At("data\\chatlog").c_str(), nullptr) != 0; }, "CreateDirectoryA"},
        {FileOp::RemoveFolder, "Data/ChatLog", ERROR_SHARING_VIOLATION,
         [&] { return RemoveDirectoryA(At("DATA\\chatLOG").c_str()) != 0; },
         "RemoveDirectoryA (the folder made above)"},
        {FileOp::Copy, "data/a.bin.bak", ERROR_DISK_FULL,
         [&] { return CopyFileA(At("Data\\a.bin").c_str(), At("Data\\a.bin.bak").c_str(), FALSE) != 0; },
         "CopyFileA, steered on its target"},
        {FileOp::Move, "data/a.bin", ERROR_ACCESS_DENIED,
         [&] { return MoveFileA(At("Data\\A.bin").c_str(), At("Data\\c.bin").c_str()) != 0; },
         "MoveFileA, steered on its source"},
    };
    for (const Case& c : cases) {
        // The steered path and the call differ in separators and case, so the failure shows that
        // steering matches paths despite such differences.
        plat::testing::FailFileOperation(c.op, (m_folder.Path() + "/" + c.path).c_str(), c.error);
        SetLastError(0);
        EXPECT_FALSE(c.call()) << c.what;
        EXPECT_EQ(GetLastError(), c.error) << c.what;
        plat::testing::ResetFileSteering();
        EXPECT_TRUE(c.call()) << c.what << " works again after the reset";
        // Restores what the successful call changed: CREATE_ALWAYS empties a.bin, WriteFile turns
        // its first byte into x, DeleteFileA removes b.bin and MoveFileA takes a.bin away.
        m_folder.Write("Data/a.bin", "0123456789");
        m_folder.Write("Data/b.bin", "b");
    }
    EXPECT_TRUE(Exists("Data/c.bin")) << "the last call moved the file";
}

TEST_F(FileOperationsTest, SteeredStreamsAndBusyPaths)
{
    m_folder.Write("Data/cipher.bin", std::string(100, 'p'));
    const std::string cipher = At("data\\cipher.bin");

    plat::testing::FailFileOperation(FileOp::Create, cipher.c_str(), ERROR_ACCESS_DENIED);
    EXPECT_EQ(fopen(cipher.c_str(), "rb+"), nullptr);
    EXPECT_EQ(errno, EACCES);
    plat::testing::ResetFileSteering();

    // Two failures stand on the same path at once. Create is not among them, so fopen succeeds and
    // the failures show in the later calls.
    plat::testing::FailFileOperation(FileOp::Write, cipher.c_str(), ERROR_DISK_FULL);
    plat::testing::FailFileOperation(FileOp::Size, cipher.c_str(), ERROR_ACCESS_DENIED);
    FILE* stream = fopen(cipher.c_str(), "rb+");
    ASSERT_NE(stream, nullptr);
    EXPECT_EQ(_filelength(_fileno(stream)), -1);
    // An ordinary buffered stream would accept four bytes and report a full disk at the flush or
    // close. Here the count is already short, and after the close the 100 original bytes are
    // unchanged.
    EXPECT_LT(fwrite("cccc", 1, 4, stream), 4u) << "a steered file shows the failure at the write";
    EXPECT_TRUE(ferror(stream));
    fclose(stream);
    EXPECT_EQ(m_folder.Read("Data/cipher.bin"), std::string(100, 'p'));
    plat::testing::ResetFileSteering();

    // A busy path: held by another process without sharing.
    m_folder.Write("_TalveriUpdate.exe", "copy");
    m_folder.Write("TalveriUpdate.exe", "launcher");
    // The path is marked in lower case and used below in its stored spelling, so the mark has to
    // match ignoring case.
    plat::testing::SetFileBusy(At("_talveriupdate.exe").c_str(), true);
    struct Case
    {
        std::function<bool()> call;
        const char* what;
    } busy[] = {
        {[&] { return CopyFileA(At("TalveriUpdate.exe").c_str(), At("_TalveriUpdate.exe").c_str(), FALSE) != 0; },
         "CopyFileA onto it"},
        {[&] { return DeleteFileA(At("_TalveriUpdate.exe").c_str()) != 0; }, "DeleteFileA"},
        {[&] {
             HANDLE h = CreateFileA(At("_TalveriUpdate.exe").c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                    OPEN_EXISTING, 0, nullptr);
             return h != INVALID_HANDLE_VALUE && CloseHandle(h);
         },
         "CreateFileA"},
    };
    for (const Case& c : busy) {
        SetLastError(0);
        EXPECT_FALSE(c.call()) << c.what;
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SHARING_VIOLATION)) << c.what;
    }
    EXPECT_EQ(fopen(At("_TalveriUpdate.exe").c_str(), "rb"), nullptr);
    plat::testing::SetFileBusy(At("_TalveriUpdate.exe").c_str(), false);
    EXPECT_TRUE(DeleteFileA(At("_TalveriUpdate.exe").c_str())) << "the retried deletion succeeds once it is free";
}

} // namespace
