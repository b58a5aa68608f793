#include "engine/system/NiFile.h"

#include "engine/system/NiDiskFileAccess.h"
#include "platform/testing/files.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace nifile_test {

using talveri::test::ScratchFolder;

// Bytes 0, 1, 2, ... wrapping at 251 (a prime, so no run lines up with a buffer size).
std::string Pattern(size_t stSize)
{
    std::string kBytes(stSize, '\0');
    for (size_t i = 0; i < stSize; ++i)
        kBytes[i] = static_cast<char>(i % 251);
    return kBytes;
}

class NiFileTest : public testing::Test
{
protected:
    void TearDown() override
    {
        plat::testing::ResetFileSteering();
        NiMemorySetFailAfter(-1);
        NiFileCreateHook = &NiDefaultFileCreate;
        NiFileAccessHook = &NiDefaultFileAccess;
    }

    std::unique_ptr<NiByteStream> Open(const std::string& kName, int iMode, unsigned int uiBuffer = 0x8000)
    {
        return std::unique_ptr<NiByteStream>(NiOpenDiskFile((m_kFolder / kName).c_str(), iMode, uiBuffer));
    }

    ScratchFolder m_kFolder;
};

// One record of mixed components as a reader of a binary format would lay it out.
struct Record
{
    uint32_t m_uiId;
    uint16_t m_usA;
    uint16_t m_usB;
    uint8_t m_aucBytes[4];
    float m_fValue;
    uint64_t m_ulStamp;
};
const unsigned int g_auiRecordLayout[] = {4, 2, 2, 1, 1, 1, 1, 4, 8};
static_assert(sizeof(Record) == 24, "the record has no padding");

Record MakeRecord(unsigned int i)
{
    Record kRecord;
    kRecord.m_uiId = 0x01020304u + i;
    kRecord.m_usA = static_cast<uint16_t>(0xA1B2 + i);
    kRecord.m_usB = static_cast<uint16_t>(i);
    for (unsigned int j = 0; j < 4; ++j)
        kRecord.m_aucBytes[j] = static_cast<uint8_t>(i + j);
    kRecord.m_fValue = 1.5f * static_cast<float>(i);
    kRecord.m_ulStamp = 0x1122334455667788ull ^ i;
    return kRecord;
}

TEST_F(NiFileTest, SwappedRecordsRoundTripAtEveryBufferSize)
{
    struct Case
    {
        unsigned int uiBuffer;
        const char* pcWhat;
    };
    const Case akCases[] = {
        {0, "unbuffered: every call goes to the platform"},
        {5, "a buffer smaller than one record: records straddle refills and flushes"},
        {1000, "a buffer that is not a multiple of the record size"},
        {0x8000, "the size the engine's readers pass"},
    };
    const unsigned int uiRecords = 3000;
    for (const Case& kCase : akCases) {
        {
            auto pkOut = Open("records.bin", 1, kCase.uiBuffer);
            ASSERT_TRUE(pkOut && pkOut->IsGood()) << kCase.pcWhat;
            pkOut->SetEndianSwap(true);
            for (unsigned int i = 0; i < uiRecords; ++i) {
                Record kRecord = MakeRecord(i);
                ASSERT_EQ(pkOut->Write(&kRecord, sizeof(kRecord), g_auiRecordLayout, 9), sizeof(kRecord));
            }
            EXPECT_EQ(pkOut->GetSize(), uiRecords * sizeof(Record)) << kCase.pcWhat;
            EXPECT_TRUE(pkOut->IsGood()) << kCase.pcWhat;
        }

        // On disk each multi-byte component is reversed, one-byte components are not.
        std::string kDisk = m_kFolder.Read("records.bin");
        ASSERT_EQ(kDisk.size(), uiRecords * sizeof(Record)) << kCase.pcWhat;
        const unsigned char* pucFirst = reinterpret_cast<const unsigned char*>(kDisk.data()) + sizeof(Record);
        EXPECT_EQ(pucFirst[0], 0x01) << kCase.pcWhat;
        EXPECT_EQ(pucFirst[3], 0x05) << kCase.pcWhat;
        EXPECT_EQ(pucFirst[4], 0xA1) << kCase.pcWhat;
        EXPECT_EQ(pucFirst[8], 1) << kCase.pcWhat;
        EXPECT_EQ(pucFirst[11], 4) << kCase.pcWhat;
        EXPECT_EQ(pucFirst[16], 0x11) << kCase.pcWhat;

        auto pkIn = Open("records.bin", 0, kCase.uiBuffer);
        ASSERT_TRUE(pkIn && pkIn->IsGood()) << kCase.pcWhat;
        EXPECT_EQ(pkIn->GetSize(), uiRecords * sizeof(Record)) << kCase.pcWhat;
        pkIn->SetEndianSwap(true);
        for (unsigned int i = 0; i < uiRecords; ++i) {
            Record kRecord;
            ASSERT_EQ(pkIn->Read(&kRecord, sizeof(kRecord), g_auiRecordLayout, 9), sizeof(kRecord));
            Record kExpected = MakeRecord(i);
            ASSERT_EQ(std::memcmp(&kRecord, &kExpected, sizeof(kRecord)), 0) << kCase.pcWhat << ", record " << i;
        }
        Record kPast;
        EXPECT_EQ(pkIn->Read(&kPast, sizeof(kPast), g_auiRecordLayout, 9), 0u) << kCase.pcWhat;
    }
}

TEST_F(NiFileTest, MixedReadSizesSeeTheFileInOrder)
{
    // Small reads go through the buffer, large ones around it; the two must not reorder bytes.
    const std::string kBytes = Pattern(200000);
    m_kFolder.Write("pattern.bin", kBytes);
    const unsigned int auiChunks[] = {1, 7, 40000, 3, 32768, 32767, 2, 65536, 100, 1};
    for (unsigned int uiBuffer : {0u, 1u, 16u, 32768u}) {
        auto pkIn = Open("pattern.bin", 0, uiBuffer);
        ASSERT_TRUE(pkIn->IsGood());
        std::string kRead;
        unsigned int uiTurn = 0;
        for (;;) {
            unsigned int uiChunk = auiChunks[uiTurn++ % 10];
            std::vector<char> kPart(uiChunk);
            unsigned int uiGot = pkIn->Read(kPart.data(), uiChunk);
            kRead.append(kPart.data(), uiGot);
            EXPECT_EQ(pkIn->GetPosition(), kRead.size());
            if (uiGot < uiChunk)
                break;
        }
        EXPECT_TRUE(kRead == kBytes) << "buffer " << uiBuffer;
    }
}

TEST_F(NiFileTest, AMissingFileGivesAnObjectThatIsNotGood)
{
    auto pkIn = Open("missing.bin", 0);
    ASSERT_NE(pkIn, nullptr);
    EXPECT_FALSE(pkIn->IsGood());
    EXPECT_EQ(pkIn->GetSize(), 0u);
    char acByte[4];
    EXPECT_EQ(pkIn->Read(acByte, sizeof(acByte)), 0u);
    EXPECT_FALSE(pkIn->Seek(0));

    // Neither does an unknown mode, a null path or a missing folder for writing.
    m_kFolder.Write("present.bin", "abc");
    EXPECT_FALSE(Open("present.bin", 7)->IsGood());
    std::unique_ptr<NiByteStream> pkNull(NiOpenDiskFile(nullptr, 0, 0x8000));
    EXPECT_FALSE(pkNull->IsGood());
    auto pkNoFolder = Open("no/such/folder/out.bin", 1);
    EXPECT_FALSE(pkNoFolder->IsGood());
    EXPECT_EQ(pkNoFolder->Write("abc", 3), 0u);
}

TEST_F(NiFileTest, WritingEmptiesAnExistingFile)
{
    m_kFolder.Write("old.bin", "old contents that must go");
    {
        auto pkOut = Open("old.bin", 1);
        ASSERT_TRUE(pkOut->IsGood());
        EXPECT_EQ(pkOut->GetSize(), 0u);
    }
    EXPECT_EQ(m_kFolder.Read("old.bin"), "");

    {
        auto pkOut = Open("old.bin", 1);
        EXPECT_EQ(pkOut->Write("new", 3), 3u);
        // Still in the buffer, and already counted.
        EXPECT_EQ(pkOut->GetSize(), 3u);
    }
    EXPECT_EQ(m_kFolder.Read("old.bin"), "new");
}

TEST_F(NiFileTest, SeekStaysWithinTheFile)
{
    m_kFolder.Write("ten.bin", "0123456789");
    auto pkIn = Open("ten.bin", 0, 4);
    char acText[8] = {};
    EXPECT_EQ(pkIn->Read(acText, 3), 3u);
    ASSERT_TRUE(pkIn->Seek(8));
    EXPECT_EQ(pkIn->Read(acText, 8), 2u) << "a short read answers what there was";
    EXPECT_EQ(std::string(acText, 2), "89");
    EXPECT_TRUE(pkIn->Seek(10)) << "the end itself is a position";
    EXPECT_FALSE(pkIn->Seek(11));
    EXPECT_EQ(pkIn->GetPosition(), 10u);
    ASSERT_TRUE(pkIn->Seek(1));
    EXPECT_EQ(pkIn->Read(acText, 2), 2u);
    EXPECT_EQ(std::string(acText, 2), "12");

    // Writing: seeking back writes the buffer out first and overwrites in place.
    {
        NiFile kOut((m_kFolder / "w.bin").c_str(), NiFile::WRITE_ONLY, 64);
        kOut.Write("abcdef", 6);
        ASSERT_TRUE(kOut.Seek(2));
        kOut.Write("XY", 2);
        EXPECT_EQ(kOut.GetSize(), 6u);
        EXPECT_FALSE(kOut.Seek(7));
    }
    EXPECT_EQ(m_kFolder.Read("w.bin"), "abXYef");
}

TEST_F(NiFileTest, DiskFailuresTurnTheFileBad)
{
    m_kFolder.Write("in.bin", "some bytes");
    plat::testing::FailFileOperation(plat::testing::FileOp::Read, (m_kFolder / "in.bin").c_str(), ERROR_READ_FAULT);
    auto pkIn = Open("in.bin", 0);
    ASSERT_TRUE(pkIn->IsGood());
    char acText[4];
    EXPECT_EQ(pkIn->Read(acText, 4), 0u);
    EXPECT_FALSE(pkIn->IsGood());

    // Unbuffered, the write itself fails; buffered, the flush does and the file says so.
    const std::string kOutPath = m_kFolder / "out.bin";
    plat::testing::FailFileOperation(plat::testing::FileOp::Write, kOutPath.c_str(), ERROR_DISK_FULL);
    NiFile kDirect(kOutPath.c_str(), NiFile::WRITE_ONLY, 0);
    EXPECT_EQ(kDirect.Write("abc", 3), 0u);
    EXPECT_FALSE(kDirect.IsGood());
    NiFile kBuffered(kOutPath.c_str(), NiFile::WRITE_ONLY, 16);
    EXPECT_EQ(kBuffered.Write("abc", 3), 3u);
    EXPECT_FALSE(kBuffered.Flush());
    EXPECT_FALSE(kBuffered.IsGood());
    EXPECT_EQ(kBuffered.Write("abc", 3), 0u);
}

TEST_F(NiFileTest, AllocationFailuresFailCleanly)
{
    int64_t iBefore = NiMemoryLiveBlocks();
    // The file object itself: raised, as for every engine object, and nothing left behind.
    NiMemorySetFailAfter(0);
    EXPECT_THROW(NiOpenDiskFile((m_kFolder / "a.bin").c_str(), 1, 0x8000), std::bad_alloc);
    EXPECT_EQ(NiMemoryLiveBlocks(), iBefore);

    // Its buffer: a file that is not good, and a file to be written is not even created.
    NiMemorySetFailAfter(1);
    {
        auto pkOut = Open("a.bin", 1);
        ASSERT_NE(pkOut, nullptr);
        EXPECT_FALSE(pkOut->IsGood());
    }
    EXPECT_EQ(GetFileAttributesA((m_kFolder / "a.bin").c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(NiMemoryLiveBlocks(), iBefore);
}

NiByteStream* RefuseEveryFile(const char*, int, unsigned int)
{
    return nullptr;
}

struct AccessCall
{
    std::string m_kPath;
    int m_iMode = -1;
};
AccessCall g_kLastAccess;

bool RecordAccess(const char* pcPath, int iMode)
{
    g_kLastAccess = {pcPath, iMode};
    return true;
}

TEST_F(NiFileTest, OpeningAndCheckingGoThroughTheirHooks)
{
    m_kFolder.Write("here.bin", "keep me");
    const std::string kHere = m_kFolder / "here.bin";
    const std::string kMissing = m_kFolder / "missing.bin";

    EXPECT_TRUE(NiCheckFileAccess(kHere.c_str(), 0));
    EXPECT_FALSE(NiCheckFileAccess(kMissing.c_str(), 0));
    // A write check opens the file for writing without emptying it.
    EXPECT_TRUE(NiCheckFileAccess(kHere.c_str(), 1));
    EXPECT_EQ(m_kFolder.Read("here.bin"), "keep me");
    EXPECT_FALSE(NiCheckFileAccess(kHere.c_str(), 2));
    EXPECT_FALSE(NiCheckFileAccess(nullptr, 0));

    NiFileAccessHook = &RecordAccess;
    EXPECT_TRUE(NiCheckFileAccess(kMissing.c_str(), 0));
    EXPECT_EQ(g_kLastAccess.m_kPath, kMissing);
    EXPECT_EQ(g_kLastAccess.m_iMode, 0);
    NiFileAccessHook = nullptr;
    EXPECT_FALSE(NiCheckFileAccess(kHere.c_str(), 0));

    NiFileCreateHook = &RefuseEveryFile;
    EXPECT_EQ(NiOpenDiskFile(kHere.c_str(), 0, 0x8000), nullptr);
    NiFileCreateHook = nullptr;
    EXPECT_EQ(NiOpenDiskFile(kHere.c_str(), 0, 0x8000), nullptr);
}

TEST_F(NiFileTest, AppendingKeepsWhatIsThere)
{
    m_kFolder.Write("log.bin", "abc");
    {
        NiFile kFile((m_kFolder / "log.bin").c_str(), NiFile::APPEND_ONLY);
        ASSERT_TRUE(kFile.IsGood());
        EXPECT_EQ(kFile.GetSize(), 3u);
        EXPECT_EQ(kFile.GetPosition(), 3u);
        kFile.Write("de", 2);
        EXPECT_EQ(kFile.GetSize(), 5u);
    }
    EXPECT_EQ(m_kFolder.Read("log.bin"), "abcde");
}

} // namespace nifile_test
