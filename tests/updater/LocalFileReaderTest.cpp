// The FILE pass's read-ahead: every file handed over whole and in order, whatever its size,
// however far the reader runs ahead, and wherever it is stopped.

#include "updater/LocalFileReader.h"

#include "platform/testing/files.h"
#include "tests/support/ScratchFolder.h"
#include "tests/updater/OneProcessor.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace localfilereader_test {
namespace {

// Bytes that differ from file to file and from place to place.
std::string Content(size_t stSize, uint32_t uiSeed)
{
    std::string kBytes(stSize, '\0');
    uint32_t uiState = uiSeed * 2654435761u + 1;
    for (char& c : kBytes) {
        uiState = uiState * 1103515245u + 12345u;
        c = static_cast<char>(uiState >> 24);
    }
    return kBytes;
}

class LocalFileReaderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_kOldFolder = std::filesystem::current_path().string();
        std::filesystem::current_path(m_kFolder.Path());
    }
    void TearDown() override
    {
        plat::testing::ResetFileSteering();
        std::filesystem::current_path(m_kOldFolder);
    }
    // A file of the list: its content on disk, or none when bMissing.
    void Add(size_t stSize, bool bMissing = false)
    {
        const std::string kName = "data\\file" + std::to_string(m_kPaths.size()) + ".bin";
        const std::string kBytes = Content(stSize, static_cast<uint32_t>(m_kPaths.size()));
        if (!bMissing)
            m_kFolder.Write("data/file" + std::to_string(m_kPaths.size()) + ".bin", kBytes);
        m_kPaths.push_back(kName);
        m_kContents.push_back(bMissing ? std::string() : kBytes);
        m_kReadable.push_back(!bMissing);
    }
    // The list as the reader takes it.
    const std::vector<const std::string*>& Paths()
    {
        m_kPointers.clear();
        for (const std::string& kPath : m_kPaths)
            m_kPointers.push_back(&kPath);
        return m_kPointers;
    }
    // Takes file i from the reader and compares it with what the list holds; a slow verifier
    // compares it again after a while, in which the reader fills what it may.
    void ExpectNext(LocalFileReader& kReader, size_t i, bool bSlow = false)
    {
        ASSERT_TRUE(kReader.Holds(m_kPaths[i])) << i;
        const unsigned char* pucBytes = nullptr;
        size_t stLength = 0;
        const bool bRead = kReader.Next(pucBytes, stLength);
        ASSERT_EQ(m_kReadable[i], bRead) << i;
        if (!bRead)
            return;
        ASSERT_EQ(m_kContents[i].size(), stLength) << i;
        EXPECT_EQ(0, m_kContents[i].compare(0, stLength, reinterpret_cast<const char*>(pucBytes), stLength)) << i;
        if (bSlow) {
            std::this_thread::sleep_for(std::chrono::milliseconds(30));
            EXPECT_EQ(0, m_kContents[i].compare(0, stLength, reinterpret_cast<const char*>(pucBytes), stLength)) << i;
        }
    }

    talveri::test::ScratchFolder m_kFolder;
    std::string m_kOldFolder;
    std::vector<std::string> m_kPaths;
    std::vector<std::string> m_kContents;
    std::vector<bool> m_kReadable;
    std::vector<const std::string*> m_kPointers;
};

TEST_F(LocalFileReaderTest, EveryFileWholeAndInOrder)
{
    // Around the window a first read takes, and files that fill the ring on their own.
    for (size_t stSize : {size_t{0}, size_t{1}, size_t{READ_AHEAD_WINDOW - 1}, size_t{READ_AHEAD_WINDOW},
                          size_t{READ_AHEAD_WINDOW + 1}, size_t{READ_AHEAD_BYTES + 1}, size_t{READ_AHEAD_BYTES + 4096},
                          size_t{3}, size_t{READ_AHEAD_BYTES / 2 + 1}, size_t{READ_AHEAD_BYTES / 2 + 7}})
        Add(stSize);
    // A missing file and one that fails to read.
    Add(100, true);
    Add(5000);
    plat::testing::FailFileOperation(plat::testing::FileOp::Read, m_kPaths.back().c_str(), ERROR_READ_FAULT);
    m_kReadable.back() = false;
    // More files than are held ahead and more bytes than the ring has, in sizes that leave
    // the ring's end too short for a window now and then.
    for (size_t i = 0; i < 2 * READ_AHEAD_FILES + 50; ++i)
        Add(i % 9 == 0 ? READ_AHEAD_WINDOW - 1 - i * 64 : (i * 7919) % 20000);
    Add(READ_AHEAD_BYTES + 1);
    Add(READ_AHEAD_WINDOW + 1);
    // Files that fill the ring a few at a time.
    const size_t stWide = m_kPaths.size();
    for (size_t i = 0; i < 40; ++i)
        Add(READ_AHEAD_WINDOW - 100 - i);

    LocalFileReader kReader;
    ASSERT_TRUE(kReader.Start(Paths(), 0));
    EXPECT_FALSE(kReader.Holds(m_kPaths[1]));
    EXPECT_FALSE(kReader.Holds(std::string(m_kPaths[0]))); // the very string only
    for (size_t i = 0; i < m_kPaths.size(); ++i)
        ExpectNext(kReader, i, i % 128 == 5 || i == stWide + 3 || i == stWide + 20);
    EXPECT_FALSE(kReader.Holds(m_kPaths[0]));
    const unsigned char* pucBytes = nullptr;
    size_t stLength = 1;
    EXPECT_FALSE(kReader.Next(pucBytes, stLength)); // past the list
    EXPECT_EQ(0u, stLength);
}

TEST_F(LocalFileReaderTest, StopsAnywhereAndStartsAgain)
{
    for (size_t i = 0; i < READ_AHEAD_FILES + 40; ++i)
        Add(i % 50 == 3 ? READ_AHEAD_BYTES / 2 + 1 : 1000 + i);
    // Nothing to read: nothing started.
    LocalFileReader kReader;
    EXPECT_FALSE(kReader.Start(Paths(), m_kPaths.size()));
    EXPECT_FALSE(kReader.Holds(m_kPaths[0]));
    // Stopped after a few files, with the reader ahead; then again from another file on,
    // and with a reader that waits for room.
    ASSERT_TRUE(kReader.Start(Paths(), 0));
    for (size_t i = 0; i < 5; ++i)
        ExpectNext(kReader, i);
    kReader.Stop();
    EXPECT_FALSE(kReader.Holds(m_kPaths[5]));
    ASSERT_TRUE(kReader.Start(m_kPointers, 7));
    ExpectNext(kReader, 7);
    ASSERT_TRUE(kReader.Start(m_kPointers, 2)); // stops the one that reads
    for (size_t i = 2; i < m_kPaths.size(); ++i)
        ExpectNext(kReader, i);
    // Ended while the reader waits for room, or reads, or has not begun.
    for (size_t stTaken : {size_t{0}, size_t{1}, size_t{3}}) {
        LocalFileReader kOther;
        ASSERT_TRUE(kOther.Start(Paths(), 0));
        for (size_t i = 0; i < stTaken; ++i)
            ExpectNext(kOther, i);
    }
}

// Reading ahead overlaps with digesting only where a second processor can run the reader.
TEST(LocalFileReaderOverlap, OnlyWithMoreThanOneProcessor)
{
    {
        updater_test::OneProcessor kOne;
        ASSERT_TRUE(kOne.Pinned());
        EXPECT_FALSE(LocalFileReader::CanOverlap());
    }
    if (updater_test::AllowedProcessors() < 2)
        GTEST_SKIP() << "the tests run on one processor";
    EXPECT_TRUE(LocalFileReader::CanOverlap());
}

} // namespace
} // namespace localfilereader_test
