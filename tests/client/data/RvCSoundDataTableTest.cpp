#include "client/data/RvCSoundDataTable.h"

#include "tests/client/data/TableCatalogueSupport.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const char* const kSoundSchema = "ind\ts32\tid\n"
                                 "ary\ts8\t36\tfile\n"
                                 "ind\tu8\tkind\n"
                                 "ind\tu8\tplayMode\n"
                                 "ind\tu8\tloopMode\n"
                                 "ind\tu8\tunused\n"
                                 "ind\tf32\tvolume\n"
                                 "ind\ts32\tloopStart\n"
                                 "ind\ts32\tloopEnd\n";

void AddSound(RvTableFileWriter& kWriter, int32_t iId, const std::string& kFile, uint8_t ucKind, uint8_t ucLoop)
{
    kWriter.BeginRecord();
    kWriter.AddInt32(iId);
    std::string kName = kFile;
    kName.resize(36, '\0');
    kWriter.AddBytes(kName.data(), kName.size());
    kWriter.AddUInt8(ucKind);
    kWriter.AddUInt8(3);
    kWriter.AddUInt8(ucLoop);
    kWriter.AddUInt8(0);
    kWriter.AddFloat(0.5f);
    kWriter.AddInt32(1000);
    kWriter.AddInt32(5000);
}

TEST(RvCSoundDataTableTest, ReadsItsPlainFilesAndKeepsTheFirstOfAnId)
{
    talveri::test::ScratchFolder kFolder;
    RvTableFileWriter kWriter(0);
    AddSound(kWriter, 7, "theme.wav", SoundRecord::KIND_MUSIC, SoundRecord::LOOP_RANGE);
    AddSound(kWriter, 7, "other.wav", SoundRecord::KIND_EFFECT, 0);
    AddSound(kWriter, 8, std::string(36, 'n'), 2, 1); // a name without a terminator, an unknown kind
    kFolder.Write("CSoundData.bin", kWriter.Bytes());
    kFolder.Write("CSoundDataFormat.txt", kSoundSchema);
    RvCSoundDataTable kTable((kFolder / "CSoundData.bin").c_str(), (kFolder / "CSoundDataFormat.txt").c_str());
    EXPECT_EQ(RvCSoundDataTable::GetInstance(), &kTable);
    ASSERT_EQ(kTable.ReadTableBinary(), 1);

    const SoundRecord* pkTheme = kTable.Find(7);
    ASSERT_NE(pkTheme, nullptr);
    EXPECT_STREQ(pkTheme->GetFileName(), "theme.wav");
    EXPECT_STREQ(pkTheme->GetPathFormat(), "sound/bgm/%s");
    EXPECT_EQ(pkTheme->m_ucPlayMode, 3);
    EXPECT_EQ(pkTheme->m_ucLoopMode, SoundRecord::LOOP_RANGE);
    EXPECT_EQ(pkTheme->m_fVolume, 0.5f);
    EXPECT_EQ(pkTheme->m_iLoopStart, 1000);
    EXPECT_EQ(pkTheme->m_iLoopEnd, 5000);
    EXPECT_STREQ(kTable.GetRecord(1)->GetPathFormat(), "sound/se/%s");
    ASSERT_NE(kTable.Find(8), nullptr);
    EXPECT_EQ(kTable.Find(8)->GetFileName(), nullptr);
    EXPECT_EQ(kTable.Find(8)->GetPathFormat(), nullptr);
    EXPECT_EQ(kTable.Find(9), nullptr);
}

TEST(RvCSoundDataTableTest, MissingFilesLeaveAnEmptyTable)
{
    talveri::test::ScratchFolder kFolder;
    RvCSoundDataTable kTable((kFolder / "CSoundData.bin").c_str(), (kFolder / "CSoundDataFormat.txt").c_str());
    EXPECT_EQ(kTable.ReadTableBinary(), 0);
    EXPECT_EQ(kTable.Find(7), nullptr);
}

} // namespace
