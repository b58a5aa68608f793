/*
 * Writes a sound table and its schema as unencrypted files in a scratch folder, loads them through
 * the table's file paths, and checks lookup by id and the values derived from a row. The folder
 * must outlive the load, because the files are opened in ReadTableBinary. Missing files make that
 * call return 0 and leave a table that can still be queried.
 */
#include "client/data/RvCSoundDataTable.h"

#include "tests/client/data/SoundTableFile.h"
#include "tests/client/data/TableCatalogueSupport.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using talveri::test::SoundRow;

// A row as the table's test reads it back: play mode 3, volume 0.5, the loop from 1000 to 5000.
SoundRow Sound(int32_t iId, const std::string& kFile, uint8_t ucKind, uint8_t ucLoop)
{
    return SoundRow{iId, kFile, ucKind, 3, ucLoop, 0.5f, 1000, 5000};
}

TEST(RvCSoundDataTableTest, ReadsItsPlainFilesAndKeepsTheFirstOfAnId)
{
    talveri::test::ScratchFolder kFolder;
    // Two rows share id 7 but differ in name, kind and loop mode, so the checks below can tell
    // which one Find returned.
    kFolder.Write("CSoundData.bin",
                  talveri::test::SoundTableBytes(
                      {Sound(7, "theme.wav", SoundRecord::KIND_MUSIC, SoundRecord::LOOP_RANGE),
                       Sound(7, "other.wav", SoundRecord::KIND_EFFECT, 0),
                       // A name without a terminator, an unknown kind.
                       Sound(8, std::string(36, 'n'), 2, 1)}));
    kFolder.Write("CSoundDataFormat.txt", talveri::test::SOUND_TABLE_SCHEMA);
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
    // The second row of id 7 is hidden from Find but still stored, so it is reached by its
    // position. Its effect kind selects the other path.
    EXPECT_STREQ(kTable.GetRecord(1)->GetPathFormat(), "sound/se/%s");
    ASSERT_NE(kTable.Find(8), nullptr);
    // The 36 characters fill the name field and leave no room for a NUL, so the name is reported
    // as null rather than read past its end. Kind 2 likewise has no path format.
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
