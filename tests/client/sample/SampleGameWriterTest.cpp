// The sample game folder as its writer builds it in memory: the pictures the windows on the road lay over each
// other.

#include "client/sample/SampleGameWriter.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_BitmapFontCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/UIImageTable.h"
#include "client/theme/renderers/GBitmapCtrlThemeModule.h"

#include <gfc/GObject.h>
#include <gfc/GString.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

struct Tga
{
    int iWidth = 0;
    int iHeight = 0;
    std::string kPixels; // BGRA, rows top first
    uint8_t Alpha(int x, int y) const { return Channel(x, y, 3); }
    uint8_t Channel(int x, int y, int i) const
    {
        return static_cast<uint8_t>(kPixels[(static_cast<size_t>(y) * iWidth + x) * 4 + i]);
    }
};

// An uncompressed 32-bit picture as the writer stores it; an empty one for anything else.
Tga ReadTga(const std::string& kBytes)
{
    Tga kTga;
    if (kBytes.size() < 18 || kBytes[2] != 2 || static_cast<uint8_t>(kBytes[16]) != 32)
        return kTga;
    kTga.iWidth = static_cast<uint8_t>(kBytes[12]) | static_cast<uint8_t>(kBytes[13]) << 8;
    kTga.iHeight = static_cast<uint8_t>(kBytes[14]) | static_cast<uint8_t>(kBytes[15]) << 8;
    kTga.kPixels = kBytes.substr(18 + static_cast<uint8_t>(kBytes[0]));
    if (kTga.kPixels.size() != static_cast<size_t>(kTga.iWidth) * kTga.iHeight * 4)
        return Tga{};
    return kTga;
}

TEST(SampleGameWriterTest, TheDialogsCornerPictureLeavesTheirFramesClear)
{
    GBitmapCtrlThemeModule::UseBitmapTheme();
    ASSERT_TRUE(GfcStartKit());
    SampleGameWriter kWriter;
    std::string kError;
    const auto& kFiles = kWriter.Build(kError);
    ASSERT_TRUE(kError.empty()) << kError;
    const auto kFound = kFiles.find(std::string(SampleGameWriter::kClientFolder) + "/" +
                                    GString(GetUIImagePath(62150)).ToUtf8());
    ASSERT_NE(kFound, kFiles.end());
    // The system dialogs place it as a 64 x 64 control over their bottom-right corner, frame included: its edge
    // rows and columns must draw nothing.
    const Tga kPicture = ReadTga(kFound->second.kBytes);
    ASSERT_EQ(kPicture.iWidth, 64);
    ASSERT_EQ(kPicture.iHeight, 64);
    for (int i = 0; i < 64; ++i)
        for (int iRing = 0; iRing < 2; ++iRing) {
            EXPECT_EQ(kPicture.Alpha(i, iRing), 0) << i;
            EXPECT_EQ(kPicture.Alpha(i, 63 - iRing), 0) << i;
            EXPECT_EQ(kPicture.Alpha(iRing, i), 0) << i;
            EXPECT_EQ(kPicture.Alpha(63 - iRing, i), 0) << i;
        }
}

// The UI image table's rows 61072-61084 are the mouse cursors, which the cursor manager cuts as 45 x 45 pictures
// (the arrow's hot spot at (6, 6)): no icon of an area may take their files.
TEST(SampleGameWriterTest, TheCursorRowsHoldTheCursorsPictures)
{
    GBitmapCtrlThemeModule::UseBitmapTheme();
    ASSERT_TRUE(GfcStartKit());
    SampleGameWriter kWriter;
    std::string kError;
    const auto& kFiles = kWriter.Build(kError);
    ASSERT_TRUE(kError.empty()) << kError;
    const char* const apcNames[] = {"cursor_default",  "cursor_updown",    "cursor_leftup", "cursor_rightup",
                                    "cursor_leftdown", "cursor_rightdown", "cursor_lr",     "cursor_tell",
                                    "cursor_attack",   "cursor_ivent",     "cursor_get",    "cursor_target",
                                    "cursor_range"};
    for (int iRow = 0; iRow < 13; ++iRow) {
        const std::string kPath =
            std::string(SampleGameWriter::kClientFolder) + "/Interface/tga/" + apcNames[iRow] + ".tga";
        const auto kFound = kFiles.find(kPath);
        ASSERT_NE(kFound, kFiles.end()) << kPath;
        const Tga kPicture = ReadTga(kFound->second.kBytes);
        EXPECT_EQ(kPicture.iWidth, 45) << kPath;
        EXPECT_EQ(kPicture.iHeight, 45) << kPath;
    }
    const Tga kArrow =
        ReadTga(kFiles.at(std::string(SampleGameWriter::kClientFolder) + "/Interface/tga/cursor_default.tga").kBytes);
    ASSERT_EQ(kArrow.iWidth, 45);
    EXPECT_EQ(kArrow.Alpha(6, 6), 255);
    EXPECT_EQ(kArrow.Alpha(40, 4), 0);
}

// The windows write a sum of money with the bitmap fonts' "h" before or after it (the fusions' costs): that cell
// holds the money's mark, a coin of gold (red over blue), where a letter h would be the white of the digits.
TEST(SampleGameWriterTest, TheBitmapFontsHoldTheMoneyMarkWhereTheirLetterHStands)
{
    GBitmapCtrlThemeModule::UseBitmapTheme();
    ASSERT_TRUE(GfcStartKit());
    SampleGameWriter kWriter;
    std::string kError;
    const auto& kFiles = kWriter.Build(kError);
    ASSERT_TRUE(kError.empty()) << kError;
    for (int32_t iFontId : {0, 4}) {
        const FontUVInfo* pkFont = FindFontUVInfo(iFontId);
        ASSERT_NE(pkFont, nullptr) << iFontId;
        const auto kFound = kFiles.find(std::string(SampleGameWriter::kClientFolder) + "/" +
                                        GString(GetUIImagePath(pkFont->iImageId)).ToUtf8());
        ASSERT_NE(kFound, kFiles.end()) << iFontId;
        const Tga kPicture = ReadTga(kFound->second.kBytes);
        ASSERT_GT(kPicture.iWidth, 0) << iFontId;
        const FontGlyph* pkMark = nullptr;
        for (int32_t i = 0; i < pkFont->iGlyphCount; ++i)
            if (pkFont->pkGlyphs[i].usCharacter == u'h')
                pkMark = &pkFont->pkGlyphs[i];
        ASSERT_NE(pkMark, nullptr) << iFontId;
        // The cell's centre: opaque, its red well above its blue (BGRA).
        const int x = pkMark->iU + pkMark->iWidth / 2;
        const int y = pkMark->iV + pkMark->iHeight / 2;
        EXPECT_EQ(kPicture.Alpha(x, y), 255) << iFontId;
        EXPECT_GT(kPicture.Channel(x, y, 2), kPicture.Channel(x, y, 0) + 100) << iFontId;
    }
}

} // namespace
