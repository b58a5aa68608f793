// UI images through the cache, the icon and message tables written as the data tables' tests write them,
// the UI image id table, and the text operations.

#include "Graphics/GraphicsLib/Gfc/src/KvUI_Text.h"
#include "Graphics/GraphicsLib/Gfc/src/UIImageTable.h"
#include "client/data/RvTableFileWriter.h"
#include "tests/Graphics/GraphicsLib/Gfc/src/UiFixture.h"
#include "tests/client/data/TableCatalogueSupport.h"

#include <algorithm>
#include <climits>
#include <filesystem>

namespace ui_test {
namespace {

using catalogue_test::PlainFile;
using catalogue_test::RawRecord;

// The id takes bytes 0 and 1, the two pad bytes 2 and 3, and the text 100 bytes from offset 4,
// which makes 104 bytes a record. Icons() writes with exactly these numbers, so a change here has
// to be repeated there.
const char* const kIconSchema = "ind\tu16\tid\nary\tu8\t2\tpad\nary\ts8\t100\ttext\n";
const char* const kMessageSchema = catalogue_test::kMessageRecordSchema;

// Builds a table file with one 104-byte record per pair, the id at offset 0 and the name at offset
// 4. The two pad bytes between them are not written here.
std::string Icons(const std::vector<std::pair<uint16_t, std::string>>& kIcons)
{
    std::vector<RawRecord> kRecords;
    for (const auto& kIcon : kIcons)
        kRecords.push_back(RawRecord(104).Put<uint16_t>(0, kIcon.first).PutText(4, kIcon.second.c_str()));
    return PlainFile(kRecords);
}

// The record layout stays in catalogue_test, next to the schema that kMessageSchema points at, so
// the writer and the format text cannot drift apart in this file.
std::string Messages(const std::vector<std::pair<int32_t, std::string>>& kMessages)
{
    return catalogue_test::MessageRecordFile(kMessages);
}

// A 2 x 1 uncompressed 32-bit TGA.
std::string Tga(uint32_t uiFirst, uint32_t uiSecond)
{
    std::string kBytes = TgaImage(2, 1, uiFirst);
    // The replacement of the last four bytes relies on the pixel data ending the file, with
    // nothing after it. The value is copied in memory order: on a little-endian machine 0x80445566
    // becomes 66 55 44 80, the blue, green, red, alpha order of a 32-bit TGA.
    kBytes.replace(kBytes.size() - 4, 4, reinterpret_cast<const char*>(&uiSecond), 4);
    return kBytes;
}

class KvUI_ImagesTest : public UiTest
{
protected:
    // Every table and picture is written before StartUi(), so it is in place at whatever moment
    // the interface reads it. A test that writes a picture later has to reckon with a path that
    // was already looked up and remembered as missing.
    void SetUp() override
    {
        UiTest::SetUp();
        const std::string kClient = "BinaryData/Client/";
        Data().Write(kClient + "CIconDataFormat.txt", kIconSchema);
        Data().Write(kClient + "CMessageDataFormat.txt", kMessageSchema);
        Data().Write(kClient + "CIconData_Devil.bin", Icons({{700, "devil700"}}));
        // Id 700 is in the devil table as well, and its name here has no picture on disk, so a
        // lookup that took the item table first would come back empty. 702 carries its extension
        // already and has no picture either.
        Data().Write(kClient + "CIconData_Item.bin", Icons({{700, "shadowed"}, {701, "sword01"}, {702, "shield.tga"}}));
        Data().Write(kClient + "CMessageData_SysHelp.bin", Messages({{1, "help one"}}));
        // Id 4 is left out on purpose for the placeholder checks, and the 7000 letters of id 6 are
        // there to overrun the shared text buffer.
        Data().Write(kClient + "CMessageData_GFC.bin",
                     Messages({{1223, "\xE6\x97\xA5\xE6\x9C\xAC"}, {5, "plain"}, {6, std::string(7000, 'a')}}));
        Data().Write("Interface/tga/devil700.tga", Tga(0xFF112233, 0x80445566));
        Data().Write("Interface/tga/icon_sword01.tga", Tga(0xFF000001, 0xFF000002));
        Data().Write("Interface/tga/login_frame.tga", Tga(0xFFABCDEF, 0));
        StartUi();
    }
    // Returns a string of its own, not a pointer into the temporary GString, so callers may use
    // c_str() for as long as they keep the result.
    std::u16string DataPath(const std::string& kRelative) const
    {
        return GString::FromUtf8((Data().Path() + "/" + kRelative).c_str()).Units();
    }
};

TEST_F(KvUI_ImagesTest, OneCacheEntryPerFileWhateverTheSlashes)
{
    Data().Write("Interface/tga/extra.tga", Tga(0xFF112233, 0x80445566));
    // Counted first because the check below is on the growth by one; starting the interface may
    // already have cached images.
    const size_t uiBefore = KvUI_GFCManager::GetCachedImageCount();
    std::u16string kSlashes = DataPath("Interface/tga/extra.tga");
    std::u16string kBackslashes = kSlashes;
    for (char16_t& c : kBackslashes)
        if (c == u'/')
            c = u'\\';
    GBitmap* pkFirst = KvUI_GFCManager::GetImageFromPalette(kSlashes.c_str());
    ASSERT_NE(pkFirst, nullptr);
    // The second pixel is checked because it differs from the first in colour and alpha, so a
    // reader that repeats one pixel or drops the alpha is noticed.
    EXPECT_EQ(pkFirst->GetPixel(1, 0), 0x80445566u);
    // Read once: the file may go, the cache answers.
    std::filesystem::remove(Data().Path() + "/Interface/tga/extra.tga");
    GBitmap* pkSecond = KvUI_GFCManager::GetImageFromPalette(kBackslashes.c_str());
    EXPECT_EQ(pkSecond, pkFirst);
    EXPECT_EQ(KvUI_GFCManager::GetCachedImageCount(), uiBefore + 1);
    // Each successful call hands out a reference, so the same bitmap is released twice. The cache
    // keeps its own entry through both releases, which is why the first removal below still
    // succeeds and only the second finds nothing.
    pkFirst->Release();
    pkSecond->Release();
    EXPECT_TRUE(KvUI_GFCManager::RemoveCachedImage(kSlashes.c_str()));
    EXPECT_FALSE(KvUI_GFCManager::RemoveCachedImage(kSlashes.c_str()));
    EXPECT_EQ(KvUI_GFCManager::GetImageFromPalette(kSlashes.c_str()), nullptr);
}

TEST_F(KvUI_ImagesTest, MissingFilesTooLongPathsAndTheDdsReader)
{
    struct Case
    {
        const char* pcWhat;
        std::u16string kPath;
        const char* pcLog; // null: nothing logged
    } akCases[] = {
        {"missing file", DataPath("Interface/tga/none.tga"), "GetImageFromPalette Error! filename="},
        {"missing icon", DataPath("Interface/tga/icon_none.tga"), nullptr},
        {"too long", DataPath(std::string(300, 'p') + ".tga"), "GetImageFromPalette Error! path too long"},
        {"dds through the texture reader", DataPath("Interface/tga/picture.dds"), "GetBitmapFromDDS Error!"},
        {"DDS in capitals through the kit's reader", DataPath("Interface/tga/picture.DDS"), nullptr},
    };
    // Both files hold the same bytes, so it does not matter that a case-insensitive file system
    // keeps only one of them. What differs is the spelling of the extension in the requested path,
    // and that alone decides which reader is expected to answer.
    Data().Write("Interface/tga/picture.dds", "DDS not really");
    Data().Write("Interface/tga/picture.DDS", "DDS not really");
    for (const Case& kCase : akCases) {
        // The silent cases need the count from before the call: an unchanged number of lines is
        // the proof that nothing was logged. The others only look for their text in the last line.
        const size_t uiLines = LogLines().size();
        EXPECT_EQ(KvUI_GFCManager::GetImageFromPalette(kCase.kPath.c_str()), nullptr) << kCase.pcWhat;
        if (kCase.pcLog) {
            EXPECT_NE(LastLogLine().find(kCase.pcLog), std::string::npos) << kCase.pcWhat;
        } else {
            EXPECT_EQ(LogLines().size(), uiLines) << kCase.pcWhat;
        }
    }
}

TEST_F(KvUI_ImagesTest, AMissingFileIsLookedForOnceUntilTheCacheForgetsIt)
{
    struct Case
    {
        const char* pcWhat;
        const char* pcFile;
        bool bLogged;    // a missing icon is not logged
        bool bByRestart; // forgotten by a restart of the interface, else by removing the path
    } akCases[] = {
        {"picture", "Interface/tga/late.tga", true, false},
        {"icon", "Interface/tga/icon_late.tga", false, false},
        {"picture, restart", "Interface/tga/later.tga", true, true},
    };
    for (const Case& kCase : akCases) {
        const std::u16string kPath = DataPath(kCase.pcFile);
        std::string kLine = "GetImageFromPalette Error! filename=" + Data().Path() + "/" + kCase.pcFile;
        // The log shows the path with backslashes, whereas the request uses forward slashes.
        std::replace(kLine.begin(), kLine.end(), '/', '\\');
        for (int iCall = 0; iCall < 3; ++iCall) {
            // The file appears after the first miss: the cache still answers that it is missing, logged each time.
            if (iCall == 1)
                Data().Write(kCase.pcFile, Tga(0xFF445566, 0));
            const size_t uiLines = LogLines().size();
            EXPECT_EQ(KvUI_GFCManager::GetImageFromPalette(kPath.c_str()), nullptr) << kCase.pcWhat << iCall;
            EXPECT_EQ(LogLines().size(), uiLines + (kCase.bLogged ? 1 : 0)) << kCase.pcWhat << iCall;
            if (kCase.bLogged) {
                EXPECT_NE(LastLogLine().find(kLine), std::string::npos) << kCase.pcWhat << LastLogLine();
            }
        }
        // Both ways must drop the remembered miss, or the lookup after them would still return
        // null although the file now exists. StartUi() follows Shutdown() at once because that
        // lookup and the icon check after the loop need a running interface.
        if (kCase.bByRestart) {
            RvUI_InterfaceManager::Shutdown();
            StartUi();
        } else {
            // A remembered miss is an entry like any other: removing it succeeds once, and the
            // second attempt finds nothing.
            EXPECT_TRUE(KvUI_GFCManager::RemoveCachedImage(kPath.c_str())) << kCase.pcWhat;
            EXPECT_FALSE(KvUI_GFCManager::RemoveCachedImage(kPath.c_str())) << kCase.pcWhat;
        }
        GBitmap* pkBitmap = KvUI_GFCManager::GetImageFromPalette(kPath.c_str());
        ASSERT_NE(pkBitmap, nullptr) << kCase.pcWhat;
        EXPECT_EQ(pkBitmap->GetPixel(0, 0), 0xFF445566u) << kCase.pcWhat;
        pkBitmap->Release();
    }
    // Through the icon tables: an item whose icon is missing is looked for once as well.
    GBitmap* pkMissing = KvUI_GFCManager::GetImageFromPaletteById(702);
    EXPECT_EQ(pkMissing, nullptr);
    Data().Write("Interface/tga/icon_shield.tga", Tga(0xFF000003, 0));
    EXPECT_EQ(KvUI_GFCManager::GetImageFromPaletteById(702), nullptr);
}

TEST_F(KvUI_ImagesTest, IdsThroughTheImageTableAndTheIconTables)
{
    struct Case
    {
        int32_t iId;
        uint32_t uiFirstPixel; // 0: no image
    } akCases[] = {
        {62159, 0xFFABCDEF}, // the image table's row
        {700, 0xFF112233},   // the devil table comes before the item table
        {701, 0xFF000001},   // an item: "icon_" and ".tga" added
        {702, 0},            // a name with ".tga" already: icon_shield.tga, not there
        {703, 0},            // no table has it
        {62082, 0},          // a row whose file is missing
    };
    for (const Case& kCase : akCases) {
        GBitmap* pkBitmap = KvUI_GFCManager::GetImageFromPaletteById(kCase.iId);
        // Zero can stand for "no image" because the pictures expected here all have a first pixel
        // with full alpha.
        if (!kCase.uiFirstPixel) {
            EXPECT_EQ(pkBitmap, nullptr) << kCase.iId;
            continue;
        }
        ASSERT_NE(pkBitmap, nullptr) << kCase.iId;
        EXPECT_EQ(pkBitmap->GetPixel(0, 0), kCase.uiFirstPixel) << kCase.iId;
        pkBitmap->Release();
    }
    // Preloading the icons has every table's records in the cache, all of them only when all exist.
    EXPECT_FALSE(KvUI_GFCManager::PreloadIconImages());
    EXPECT_EQ(KvUI_GFCManager::GetIconTable(5), nullptr);
    EXPECT_EQ(KvUI_GFCManager::GetIconTable(-1), nullptr);
    // Index 4 is the last valid one, as 5 and -1 give null. The table object exists for each valid
    // index, even though SetUp() writes files for two icon tables only.
    EXPECT_NE(KvUI_GFCManager::GetIconTable(4), nullptr);
    EXPECT_EQ(KvUI_GFCManager::GetMessageTable(3), nullptr);
    EXPECT_EQ(KvUI_GFCManager::GetStandardImage(4), nullptr);
}

// The id's path starts with the test-data folder of the moment: another folder gives another file, and the
// first folder's picture is still the cached one when the folder is given back.
TEST_F(KvUI_ImagesTest, IdsFollowTheTestDataFolderWhenItChanges)
{
    talveri::test::ScratchFolder kOther;
    kOther.Write("Interface/tga/login_frame.tga", Tga(0xFF000099, 0));
    struct Case
    {
        const char* pcWhat;
        const std::string* pkFolder;
        uint32_t uiFirstPixel;
    } akCases[] = {
        {"the data folder", &Data().Path(), 0xFFABCDEF},
        {"another folder", &kOther.Path(), 0xFF000099},
        {"the data folder again", &Data().Path(), 0xFFABCDEF},
    };
    for (const Case& kCase : akCases) {
        // The variable is set first and the remembered paths are dropped after it, so the next
        // lookup by id builds its path from the new folder. The last row puts the fixture's own
        // folder back, so the test ends with the environment it started with.
        SetEnvironmentVariableA("ZEV_TALVERI_TEST_DATA_PATH", kCase.pkFolder->c_str());
        ForgetEnvPaths();
        GBitmap* pkBitmap = KvUI_GFCManager::GetImageFromPaletteById(62159);
        ASSERT_NE(pkBitmap, nullptr) << kCase.pcWhat;
        EXPECT_EQ(pkBitmap->GetPixel(0, 0), kCase.uiFirstPixel) << kCase.pcWhat;
        pkBitmap->Release();
    }
    // The other folder's picture stays cached under its own path.
    const std::u16string kOtherPath =
        GString::FromUtf8((kOther.Path() + "/Interface/tga/login_frame.tga").c_str()).Units();
    GBitmap* pkOther = KvUI_GFCManager::GetImageFromPalette(kOtherPath.c_str());
    ASSERT_NE(pkOther, nullptr);
    EXPECT_EQ(pkOther->GetPixel(0, 0), 0xFF000099u);
    pkOther->Release();
}

TEST_F(KvUI_ImagesTest, MessageTexts)
{
    EXPECT_EQ(std::u16string(KvUI_GFCManager::GetGFCMessageText(1223)), u"\u65E5\u672C");
    EXPECT_EQ(std::u16string(KvUI_GFCManager::GetGFCMessageTextByParts(1, 2, 3, 2)), u"\u65E5\u672C"); // 1000+20+3+200
    EXPECT_STREQ(KvUI_GFCManager::GetGFCMessageTextUtf8(5), "plain");
    EXPECT_EQ(std::u16string(KvUI_GFCManager::GetGFCMessageText(4)), u"<<NO_DATA>>");
    EXPECT_STREQ(KvUI_GFCManager::GetGFCMessageTextByPartsUtf8(0, 0, 4, 0), "<<NO_DATA>>");
    // A text longer than the shared buffer is cut and terminated.
    EXPECT_EQ(std::u16string(KvUI_GFCManager::GetGFCMessageText(6)).size(), 6143u);
    // Help texts report a missing row or table as an empty string, whereas the GFC texts above
    // give the <<NO_DATA>> placeholder.
    EXPECT_EQ(std::u16string(KvUI_GFCManager::GetHelpMessageText(1, 0)), u"help one");
    EXPECT_EQ(std::u16string(KvUI_GFCManager::GetHelpMessageText(2, 0)), u"");
    EXPECT_EQ(std::u16string(KvUI_GFCManager::GetHelpMessageText(1, 3)), u""); // no such table
    EXPECT_EQ(std::u16string(KvUI_GFCManager::GetHelpMessageText(1, 1)), u""); // a table without its file
}

TEST(KvUI_TextTest, NumbersWithCommas)
{
    // The rows cover the edges of the grouping: no comma below 1000, none straight after the minus
    // sign (-123), and INT_MIN, whose magnitude does not fit in an int and so cannot be had by
    // plain negation.
    struct Case
    {
        int iValue;
        const char* pcText;
    } akCases[] = {
        {0, "0"},
        {999, "999"},
        {1000, "1,000"},
        {-1000000, "-1,000,000"},
        {-123, "-123"},
        {1234567, "1,234,567"},
        {INT_MAX, "2,147,483,647"},
        {INT_MIN, "-2,147,483,648"},
    };
    for (const Case& kCase : akCases)
        EXPECT_STREQ(FormatNumberWithCommas(kCase.iValue), kCase.pcText) << kCase.iValue;
}

TEST(KvUI_TextTest, RTagsAndColumns)
{
    std::string kText = "<R:1> and <R:1>, <R:2>";
    // The second value is its own tag, so a replacement that searched its own output again would
    // never end. The first value is longer than the tag and occurs twice, which checks that the
    // search goes on correctly after the text has grown.
    ReplaceRTags(kText, "a much longer first value", "<R:2>");
    EXPECT_EQ(kText, "a much longer first value and a much longer first value, <R:2>");
    kText = "x<R:1>y<R:1>z";
    // A null value removes the tags and leaves the text around them joined.
    ReplaceRTags(kText, nullptr);
    EXPECT_EQ(kText, "xyz");

    struct Case
    {
        const char16_t* pcText;
        int iColumns;
    } akCases[] = {
        {u"abc", 3}, {u"\u65E5\u672C", 4}, {u"a\u65E5", 3}, {u"", 0}, {u"\U0001F600", 2},
    };
    for (const Case& kCase : akCases)
        EXPECT_EQ(CountDisplayColumns(kCase.pcText), kCase.iColumns);
    EXPECT_EQ(CountDisplayColumnsUtf8("\xE6\x97"), 0); // a sequence running past the end
    // One bad byte makes the whole count 0, not 1 for the valid letter before it.
    EXPECT_EQ(CountDisplayColumnsUtf8("a\xFF"), 0);    // an invalid lead byte
    EXPECT_EQ(CountCharsWithinColumns(u"abcdef", 4), 4);
    // 0 means that the text needs no cut: three columns fit in four. In the next line the letter
    // takes one column and the full-width character would need columns 2 and 3, so one character
    // stays.
    EXPECT_EQ(CountCharsWithinColumns(u"abc", 4), 0);
    EXPECT_EQ(CountCharsWithinColumns(u"a\u65E5\u672C", 2), 1);
    // 0xC1 could only start an overlong form, so UTF-8 never uses it; 0xF4 is the highest valid
    // lead byte.
    EXPECT_EQ(Utf8SequenceLength(0xC1), 0);
    EXPECT_EQ(Utf8SequenceLength(0xF4), 4);
    // At 0.5 the weights are 1/8, 3/8, 3/8 and 1/8, so the points 0, 1, 1, 0 give 0.375 + 0.375 =
    // 0.75.
    EXPECT_FLOAT_EQ(EvaluateCubicBezier(0.5f, 0.0f, 1.0f, 1.0f, 0.0f), 0.75f);
}

TEST(UIImageTableTest, TheTableRows)
{
    // The null rows probe the gaps and ends of the id ranges: 61084 has a path and 61085 has none,
    // 62000 has one and 61999 has none, and 62552 is followed by nothing at 62553.
    struct Case
    {
        int32_t iId;
        const char16_t* pcPath; // null: no row
    } akCases[] = {
        {60000, u"Interface/tga/icon_BP_001a.tga"},
        {61000, u"Interface/tga/icon_I01_001a.tga"},
        {61072, u"Interface/tga/cursor_default.tga"},
        {61084, u"Interface/tga/cursor_range.tga"},
        {62000, u"Interface/tga/font_suji10p_11x1.tga"},
        {62014, u"Interface/dds/g1trial_num_00.dds"},
        {62140, u"Interface/tga/common_speech_balloon1.tga"},
        {62149, u"Interface/tga/common_speech_balloon_arrow.tga"},
        {62477, u"Interface/tga/prd_base_00.dds"},
        {62552, u"Interface/tga/Announce_bar.tga"},
        {60039, nullptr},
        {61085, nullptr},
        {61999, nullptr},
        {62553, nullptr},
        {0, nullptr},
        {-60000, nullptr},
    };
    for (const Case& kCase : akCases) {
        const char16_t* pcPath = GetUIImagePath(kCase.iId);
        if (!kCase.pcPath)
            EXPECT_EQ(pcPath, nullptr) << kCase.iId;
        else
            EXPECT_EQ(std::u16string(pcPath ? pcPath : u""), kCase.pcPath) << kCase.iId;
    }
    // The sweep over 59000 to 62999 ties the constant to the table: a row added or dropped without
    // changing UI_IMAGE_ROW_COUNT fails here.
    int iRows = 0;
    for (int32_t iId = 59000; iId < 63000; ++iId)
        iRows += GetUIImagePath(iId) ? 1 : 0;
    EXPECT_EQ(iRows, UI_IMAGE_ROW_COUNT);
}

TEST_F(KvUI_ImagesTest, PreloadingTriesEveryRowAndLoadsTheSpeechBalloons)
{
    // One row's file present, the others missing: false, yet the present one is cached.
    EXPECT_FALSE(PreloadUIImages());
    GBitmap* pkFrame = KvUI_GFCManager::GetImageFromPaletteById(62159);
    ASSERT_NE(pkFrame, nullptr);
    pkFrame->Release();
    // Balloon images are indexed from row 62140, so 62142 is index 2. The rows run to 62149, index
    // 9: index 0 is valid but has no file, and 10 is past the end.
    WriteUIImage(62142, 2, 1, 0xFF0000FF);
    LoadSpeechBalloonImages();
    EXPECT_NE(GetSpeechBalloonImage(2), nullptr);
    EXPECT_EQ(GetSpeechBalloonImage(0), nullptr);
    EXPECT_EQ(GetSpeechBalloonImage(10), nullptr);
}

TEST(KvUI_TextTest, UTF8ColumnsAndTheCharactersThatFit)
{
    // Characters beyond ASCII count two columns here, even the two-byte one in the third row: 1 +
    // 2 = 3. Malformed text gives 0 as a whole, whatever valid letters come first.
    struct Utf8Case
    {
        const char* pcText;
        int iColumns;
    } akUtf8Cases[] = {
        {"abc", 3},        {"\xE6\x97\xA5\xE6\x9C\xAC", 4}, {"a\xC3\xA9", 3},
        {"", 0},           {"\xF0\x9F\x98\x80", 2},         {"a\x80", 0}, // a byte that cannot start a character
        {"ab\xE6\x97", 0},                                                // cut off at the end
    };
    for (const Utf8Case& kCase : akUtf8Cases)
        EXPECT_EQ(GetUtf8Columns(kCase.pcText), kCase.iColumns) << kCase.pcText;

    // The result 0 has two meanings, "everything fits" and "not even the first character fits", so
    // a caller cannot tell them apart from the number alone. In the fifth row 2 + 2 + 1 fills the
    // five columns exactly, so three characters fit and the last letter is left over.
    struct FitCase
    {
        const char16_t* pcText;
        int iColumns;
        int iFitting; // 0: the whole text fits
    } akFitCases[] = {
        {u"abcdef", 4, 4},
        {u"abcd", 4, 0},          // exactly as wide
        {u"a\u65E5\u672C", 4, 2}, // 1 + 2 fit, the next full-width one does not
        {u"a\u65E5\u672C", 2, 1}, // a full-width character never half fits
        {u"\u65E5\u672Cab", 5, 3},
        {u"\u65E5", 1, 0}, // nothing fits: no leading character
        {u"abc", 0, 0},
    };
    for (const FitCase& kCase : akFitCases)
        EXPECT_EQ(CountFittingCharacters(kCase.pcText, kCase.iColumns), kCase.iFitting)
            << GString(kCase.pcText).ToUtf8() << " in " << kCase.iColumns;
}

} // namespace
} // namespace ui_test
