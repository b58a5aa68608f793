/*
 * Builds a whole set of sample client files in memory and writes them to a folder. Build first
 * gives each loaded table default records, then lets the road and the areas replace records and
 * collect texts, icons and sounds in member lists. The later steps turn those lists into message
 * files, icon tables and sounds, so they must run after the areas. Finished files are stored by
 * path through Add, where a later file replaces an earlier one at the same path. Write runs Build,
 * puts each file on disk and encrypts the flagged ones there. The free functions at the top draw
 * the pictures and make the tones from code alone.
 */
#include "client/sample/SampleGameWriter.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_BitmapFontCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/UIImageTable.h"
#include "client/data/FileCipherContext.h"
#include "client/data/FileCipherSettings.h"
#include "client/data/RvCSoundDataTable.h"
#include "client/data/RvDataTable.h"
#include "client/data/RvGameInfoTask.h"
#include "client/data/RvStringDataTable.h"
#include "client/sample/SamplePicture.h"
#include "client/sample/SampleTableWriter.h"
#include "client/theme/generator/TalveriThemeWriter.h"

#include <gfc/GObject.h>
#include <gfc/GString.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <utility>
#include <vector>

namespace {

// Both folders lie under the client folder. What goes to SHIELD in this code is added with the
// encryption flag, what goes to CLIENT without it.
constexpr const char* SHIELD = "BinaryData/Shield/";
constexpr const char* CLIENT = "BinaryData/Client/";

// The look of the sample's pictures: the theme's dark blue-grey with light text and a green-blue accent.
constexpr uint32_t PANEL = 0xE0182430u;
// Colours are packed as alpha, red, green and blue from the top byte down: 0xFF5A7A9A is opaque,
// while PANEL with its 0xE0 lets a little of the ground through.
constexpr uint32_t PANEL_EDGE = 0xFF5A7A9Au;
constexpr uint32_t TEXT = 0xFFE8F0F8u;
constexpr uint32_t DIM_TEXT = 0xFFA8B8C8u;
constexpr uint32_t ACCENT = 0xFF59C1AFu;

using Texts = std::vector<std::pair<int32_t, std::string>>;

// The client's own texts of the screens from the title to character creation.
const Texts kClientTexts = {
    {28030, "ログインサーバーに接続できません。"},
    {28031, "ログインサーバーとの接続が切れました。"},
    {28034, "パスワードが違います。"},
    {28046, "しばらくお待ちください。"},
    {28047, "ログインできません。"},
    {28052, "IDとパスワードを入力してください。"},
    {28053, "IDを入力してください。"},
    {28054, "パスワードを入力してください。"},
    {28055, "接続中…"},
    {28056, "データを読み込んでいます…"},
    {28057, "終了します。"},
    {28061, "15秒後に再度お試しください。"},
    {22002, "サーバーに接続できません。"},
    {26020, "チャンネル変更"},
    {26021, "満員"},
    {26022, "混雑"},
    {26023, "普通"},
    {26024, "快適"},
    {26025, "キャンセル"},
};

// The UI's texts (buttons, captions) of the same screens and of the system dialogs.
Texts GfcTexts()
{
    Texts kTexts = {
        {83000, "はい"},
        {83001, "いいえ"},
        {84000, "決定"},
        {84001, "取消"},
        {86000, "OK"},
        {27000, "OK"},
        {27001, "キャンセル"},
        {28000, "作成"},
        {28001, "ランダム"},
        {28002, "戻る"},
        {28100, "名前"},
        {28101, "性別"},
        {28102, "体型"},
        {28103, "顔"},
        {28104, "髪型"},
        {28105, "武器"},
        {28106, "上着"},
        {28107, "ズボン"},
        {28108, "靴"},
        {28109, "手袋"},
        {28110, "髪の色"},
        {28111, "瞳の色"},
        {28133, "名前を入力してください。"},
        {29000, "OK"},
        {29001, "戻る"},
        {29100, "ワールド選択"},
        {29101, "★"},
        {30000, "ゲーム開始"},
        {30001, "キャラクター作成"},
        {30002, "チケット購入"},
        {30003, "キャラクター削除"},
        {30004, "ゲーム終了"},
        {30103, "キャラクターチケットを購入します。"},
        {30104, "購入したチケットは返品できません。"},
        {30105, "チケットは即時に使用されます。"},
        {30106, "本当によろしいですか？"},
    };
    // Ids 28112 to 28121 become the male styles 1 to 10 and 28122 to 28131 the female ones: i = 12
    // gives 28124 with the number 3. The list above uses 28133, so this run has room for 21
    // entries at most.
    for (int i = 0; i < 20; ++i)
        kTexts.emplace_back(28112 + i, (i < 10 ? "男性髪型" : "女性髪型") + std::to_string(i % 10 + 1));
    return kTexts;
}

// Encodes the texts as a message table, one record for each pair in the order given. The result of
// Binary is not passed on: a failure shows only in kError, which the caller has to look at, as
// BuildMessageTexts does at its end.
std::string MessageFile(const Texts& kTexts, std::string& kError)
{
    RvStringDataTable kTable;
    // The writer takes its layout from the table class that reads the file, so the records follow
    // that class when its fields change.
    SampleTableWriter kWriter(kTable.GetTypedLayout());
    std::vector<SampleRecord> kRecords;
    for (const auto& kText : kTexts) {
        kRecords.push_back(kWriter.MakeRecord(kText.first));
        // The text goes into the first text field, so the table's layout must have at least one.
        kRecords.back().kTexts[0] = kText.second;
    }
    std::string kBinary;
    kWriter.Binary(kRecords, kBinary, kError);
    return kBinary;
}

// Describes the records that MessageFile writes: both take the layout from RvStringDataTable, so
// the format file and the data files stay in step.
std::string MessageSchema()
{
    RvStringDataTable kTable;
    return SampleTableWriter(kTable.GetTypedLayout()).Schema();
}

// An icon-text record: the id in its first two bytes, the text from byte 4.
SampleRecord IconRecord(const SampleTableWriter& kWriter, uint16_t usId, const std::string& kText)
{
    // The record is made with id 0 because the two bytes of the real id are copied over its start
    // next.
    SampleRecord kRecord = kWriter.MakeRecord(0);
    std::memcpy(kRecord.kBytes.data(), &usId, sizeof(usId));
    // A record of N bytes takes at most N - 5 bytes of text: four before the text and at least one
    // after it, which stays as MakeRecord left it. The limit counts bytes, not characters. The
    // subtraction is unsigned, so a record must have at least 5 bytes.
    std::memcpy(kRecord.kBytes.data() + 4, kText.data(), std::min<size_t>(kText.size(), kRecord.kBytes.size() - 5));
    return kRecord;
}

// A null path becomes an empty string, which the callers take to mean that the image id has no
// picture, and skip it.
std::string Utf8Path(const char16_t* pcPath)
{
    return pcPath ? GString(pcPath).ToUtf8() : std::string();
}

// A framed panel of the sample's look.
void Panel(TalveriThemeImage& kImage, uint32_t uiFill = PANEL)
{
    // Corners are inclusive, hence the - 1. The fill comes first, since it covers the border
    // pixels too and would wipe out an outline drawn before it.
    kImage.Fill(0, 0, kImage.Width() - 1, kImage.Height() - 1, uiFill);
    kImage.Outline(0, 0, kImage.Width() - 1, kImage.Height() - 1, PANEL_EDGE);
}

// A button face with its caption.
TalveriThemeImage ButtonFace(int iWidth, int iHeight, const std::string& kCaption, int iPixels)
{
    TalveriThemeImage kImage(iWidth, iHeight);
    kImage.Gradient(0, 0, iWidth - 1, iHeight - 1, 0xFF2E4A5Au, 0xFF1A2C38u);
    kImage.Outline(0, 0, iWidth - 1, iHeight - 1, ACCENT);
    SamplePicture::DrawCentredText(kImage, 0, 0, iWidth - 1, iHeight - 1, kCaption, iPixels, TEXT);
    return kImage;
}

// A button's sheet of faces: a column per caption, each cell of the size given, the normal face on the first row
// and the pressed one, darker, on the second (the buttons show a cell by moving the picture's origin).
TalveriThemeImage FaceSheet(int iCellWidth, int iCellHeight, const std::vector<std::string>& kCaptions, int iPixels)
{
    // With cells of 24 x 24, the pressed face of the third caption starts at (48, 24). An empty
    // caption list would give a picture of no width.
    TalveriThemeImage kImage(iCellWidth * static_cast<int>(kCaptions.size()), 2 * iCellHeight);
    for (size_t i = 0; i < kCaptions.size(); ++i)
        for (int iRow = 0; iRow < 2; ++iRow) {
            const int x = iCellWidth * static_cast<int>(i);
            const int y = iCellHeight * iRow;
            // The pressed face starts with the colour in which the normal one ends, so it reads as
            // the same button a step darker.
            kImage.Gradient(x, y, x + iCellWidth - 1, y + iCellHeight - 1, iRow ? 0xFF1A2C38u : 0xFF2E4A5Au,
                            iRow ? 0xFF0E1820u : 0xFF1A2C38u);
            kImage.Outline(x, y, x + iCellWidth - 1, y + iCellHeight - 1, ACCENT);
            SamplePicture::DrawCentredText(kImage, x, y, x + iCellWidth - 1, y + iCellHeight - 1, kCaptions[i], iPixels,
                                           TEXT);
        }
    return kImage;
}

// A window's small button: a sheet of 12 x 12 cells, one column a sign, rows the normal, hover and pressed
// states; the sign is drawn by the function given, at the cell's left and top.
template <typename DrawSign>
TalveriThemeImage WindowButtonSheet(int iColumns, DrawSign kDrawSign)
{
    // Two columns give a picture of 24 x 36, with the pressed state of the second column at (12,
    // 24).
    TalveriThemeImage kImage(12 * iColumns, 36);
    const uint32_t auiFaces[3] = {0xFF1A2C38u, 0xFF2E4A5Au, 0xFF0E1820u};
    for (int iRow = 0; iRow < 3; ++iRow)
        for (int iColumn = 0; iColumn < iColumns; ++iColumn) {
            const int x = 12 * iColumn;
            const int y = 12 * iRow;
            kImage.Fill(x, y, x + 11, y + 11, auiFaces[iRow]);
            kImage.Outline(x, y, x + 11, y + 11, PANEL_EDGE);
            // The sign comes last so that it lies over the face and its border. It is drawn anew
            // for each state and must add x and y to its coordinates and stay within 12 pixels, as
            // nothing here clips it to its cell.
            kDrawSign(kImage, iColumn, x, y);
        }
    return kImage;
}

// A labelled entry frame of two 22-pixel cells: as it is, and with the field focused.
TalveriThemeImage FieldFrame(const std::string& kLabel)
{
    TalveriThemeImage kImage(300, 44);
    for (int iCell = 0; iCell < 2; ++iCell) {
        // The first cell covers rows 0 to 21 and the second, the focused one, rows 22 to 43. The
        // outline uses the full height of its cell, so the two boxes touch without overlapping.
        const int iTop = iCell * 22;
        SamplePicture::DrawText(kImage, 6, iTop + 16, kLabel, 13, iCell ? TEXT : DIM_TEXT);
        // The field lies under the frame: the box is an outline with the field showing through.
        kImage.Outline(110, iTop + 0, 290, iTop + 21, iCell ? ACCENT : PANEL_EDGE);
    }
    return kImage;
}

// Glyphs of 3 x 5 pixels for the fonts too small for outline text to read (the zone map's cell numbers are 7
// pixels high): a row of the pattern per pixel row, '#' for a stroke.
struct PixelGlyph
{
    char16_t cCharacter;
    // Each row must hold at least three characters, because DrawPixelGlyph reads columns 0 to 2
    // without looking for the end of the string.
    const char* apcRows[5];
};
// A character that is not listed here is no error: DrawPixelGlyph returns false and BitmapFont
// draws it as outline text instead.
constexpr PixelGlyph PIXEL_GLYPHS[] = {
    {u'0', {"###", "#.#", "#.#", "#.#", "###"}}, {u'1', {".#.", "##.", ".#.", ".#.", "###"}},
    {u'2', {"###", "..#", "###", "#..", "###"}}, {u'3', {"###", "..#", ".##", "..#", "###"}},
    {u'4', {"#.#", "#.#", "###", "..#", "..#"}}, {u'5', {"###", "#..", "###", "..#", "###"}},
    {u'6', {"###", "#..", "###", "#.#", "###"}}, {u'7', {"###", "..#", ".#.", ".#.", ".#."}},
    {u'8', {"###", "#.#", "###", "#.#", "###"}}, {u'9', {"###", "#.#", "###", "..#", "###"}},
    {u'/', {"..#", "..#", ".#.", "#..", "#.."}}, {u'.', {"...", "...", "...", "...", ".#."}},
    {u':', {"...", ".#.", "...", ".#.", "..."}}, {u'%', {"#.#", "..#", ".#.", "#..", "#.#"}},
};
// Outline text stays legible from this glyph height up.
constexpr int OUTLINE_GLYPH_HEIGHT = 9;

// Draws the pixel glyph of the character centred in the cell; false when there is none for it.
bool DrawPixelGlyph(TalveriThemeImage& kCell, char16_t cCharacter)
{
    for (const PixelGlyph& kGlyph : PIXEL_GLYPHS) {
        if (kGlyph.cCharacter != cCharacter)
            continue;
        // A cell of 5 x 7 puts the glyph at (1, 1). In a cell smaller than 3 x 5 the start can be
        // negative or the pattern can run over the far edge; the checks in the loop drop those
        // pixels.
        const int iLeft = (kCell.Width() - 3) / 2;
        const int iTop = (kCell.Height() - 5) / 2;
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 3; ++x)
                if (kGlyph.apcRows[y][x] == '#' && iLeft + x >= 0 && iTop + y >= 0 && iLeft + x < kCell.Width() &&
                    iTop + y < kCell.Height())
                    kCell.Set(iLeft + x, iTop + y, TEXT);
        return true;
    }
    return false;
}

// The bitmap fonts' "h" is no letter: the windows put it before or after a sum of money as the money's mark. It is
// drawn as a gold coin, as high as the digits' strokes, centred in its cell.
constexpr char16_t MONEY_MARK = u'h';
constexpr uint32_t COIN = 0xFFE8C048u;
constexpr uint32_t COIN_EDGE = 0xFF9A7420u;

// Tests each pixel of the cell against a circle about its middle, so nothing is set outside the
// cell whatever its size.
void DrawMoneyMark(TalveriThemeImage& kCell)
{
    // The coin leaves one column and three rows of the cell free: a cell of 8 x 12 gives min(7, 9)
    // = 7. The lower limit of 3 keeps a dot visible in tiny cells.
    const int iDiameter = std::max(3, std::min(kCell.Width() - 1, kCell.Height() - 3));
    const double dRadius = iDiameter / 2.0;
    const double dCentreX = kCell.Width() / 2.0;
    const double dCentreY = kCell.Height() / 2.0;
    for (int y = 0; y < kCell.Height(); ++y)
        for (int x = 0; x < kCell.Width(); ++x) {
            // Distances are taken from the middle of the pixel, hence the 0.5, which keeps the
            // coin symmetric about the centre of the cell.
            const double dX = x + 0.5 - dCentreX;
            const double dY = y + 0.5 - dCentreY;
            const double dDistance = std::sqrt(dX * dX + dY * dY);
            // The outermost pixel of the radius is the rim: with a radius of 3.5, distances above
            // 2.5 get the edge colour and nearer ones the gold.
            if (dDistance <= dRadius)
                kCell.Set(x, y, dDistance > dRadius - 1.0 ? COIN_EDGE : COIN);
        }
}

// The bitmap font's glyphs drawn into their rectangles of its image.
TalveriThemeImage BitmapFont(const FontUVInfo& kFont)
{
    // The picture is made just large enough for the glyph rectangles: a glyph at column 40 with a
    // width of 8 asks for at least 48 columns. Starting from 1 gives a font without glyphs a
    // picture of 1 x 1 rather than an empty one.
    int iWidth = 1;
    int iHeight = 1;
    for (int32_t i = 0; i < kFont.iGlyphCount; ++i) {
        iWidth = std::max(iWidth, kFont.pkGlyphs[i].iU + kFont.pkGlyphs[i].iWidth);
        iHeight = std::max(iHeight, kFont.pkGlyphs[i].iV + kFont.pkGlyphs[i].iHeight);
    }
    TalveriThemeImage kImage(iWidth, iHeight);
    for (int32_t i = 0; i < kFont.iGlyphCount; ++i) {
        const FontGlyph& kGlyph = kFont.pkGlyphs[i];
        // The second element ends the string, as GString is given only a pointer.
        const char16_t acCharacter[2] = {static_cast<char16_t>(kGlyph.usCharacter), 0};
        const std::string kCharacter = GString(acCharacter).ToUtf8();
        // Each glyph is drawn in a cell of its own first, so that its strokes and rim cannot spill
        // into its neighbours in the font's picture.
        TalveriThemeImage kCell(kGlyph.iWidth, kGlyph.iHeight);
        // The money mark is tested first, as it would otherwise be drawn as the letter. Glyphs
        // from 9 pixels up get outline text; lower ones try the pixel patterns and fall back to
        // outline text. At a height of 7, '5' takes its pattern, while 'A' has none and is drawn
        // at size 6.
        if (kGlyph.usCharacter == MONEY_MARK)
            DrawMoneyMark(kCell);
        else if (kGlyph.iHeight >= OUTLINE_GLYPH_HEIGHT || !DrawPixelGlyph(kCell, kGlyph.usCharacter))
            SamplePicture::DrawCentredText(kCell, 0, 0, kGlyph.iWidth - 1, kGlyph.iHeight - 1, kCharacter,
                                           std::max(6, kGlyph.iHeight - 1), TEXT);
        // A dark rim about the strokes, so that a number drawn over an icon (a stack's count) reads on any face.
        const auto Stroke = [&kCell, &kGlyph](int x, int y) {
            // Pixels outside the cell count as empty. The test reads kCell, which the loops below
            // never change: the rim goes only to kImage. Were it written to the cell, its alpha of
            // 0xC0 would pass as a stroke and the rim would spread from pixel to pixel.
            return x >= 0 && y >= 0 && x < kGlyph.iWidth && y < kGlyph.iHeight && (kCell.Pixel(x, y) >> 24) >= 0x80;
        };
        for (int y = 0; y < kGlyph.iHeight; ++y)
            for (int x = 0; x < kGlyph.iWidth; ++x) {
                // Only nearly clear pixels (alpha below 0x40) beside or diagonally next to a
                // stroke become rim. The half-clear edge pixels of smoothed text, from 0x40 up,
                // keep their own colour.
                uint32_t uiPixel = kCell.Pixel(x, y);
                if ((uiPixel >> 24) < 0x40 && (Stroke(x - 1, y) || Stroke(x + 1, y) || Stroke(x, y - 1) ||
                                               Stroke(x, y + 1) || Stroke(x - 1, y - 1) || Stroke(x + 1, y + 1) ||
                                               Stroke(x - 1, y + 1) || Stroke(x + 1, y - 1)))
                    uiPixel = 0xC0101418u;
                if (kGlyph.iU + x < iWidth && kGlyph.iV + y < iHeight)
                    kImage.Set(kGlyph.iU + x, kGlyph.iV + y, uiPixel);
            }
    }
    return kImage;
}

// A RIFF/WAVE file of 16-bit mono PCM: a sine tone of the frequency and amplitude (0-1).
std::string ToneWave(uint32_t uiRate, uint32_t uiFrames, double dFrequency, double dAmplitude)
{
    std::string kWave;
    // Appends the low iBytes bytes of the value, lowest first, as RIFF wants its numbers: 22050
    // (0x5622) in two bytes becomes 22 56, on any host.
    const auto Put = [&kWave](uint32_t uiValue, int iBytes) {
        for (int i = 0; i < iBytes; ++i)
            kWave += static_cast<char>((uiValue >> (8 * i)) & 0xFF);
    };
    kWave += "RIFF";
    // This size leaves out the first 8 bytes of the file: 44 of header less 8 makes 36, plus two
    // bytes for each frame. The data size further down counts the samples only, so the two must
    // change together.
    Put(36 + 2 * uiFrames, 4);
    kWave += "WAVEfmt ";
    Put(16, 4);
    Put(1, 2); // PCM
    Put(1, 2); // mono
    Put(uiRate, 4);
    // Bytes per second, then bytes per frame and bits per sample. All three follow from one
    // channel of 16 bits, so a change of the format must touch each of them.
    Put(2 * uiRate, 4);
    Put(2, 2);
    Put(16, 2);
    kWave += "data";
    Put(2 * uiFrames, 4);
    // The sample is rounded, narrowed to a signed 16-bit value and then seen as unsigned, which
    // keeps the bit pattern of negative values: -2 is stored as FE FF.
    for (uint32_t i = 0; i < uiFrames; ++i)
        Put(static_cast<uint16_t>(static_cast<int16_t>(
                std::lround(32767.0 * dAmplitude * std::sin(2.0 * M_PI * dFrequency * i / uiRate)))),
            2);
    return kWave;
}

// An arrow cursor in each 32 x 32 cell, the cell number beside it.
TalveriThemeImage Cursors(int iCells)
{
    TalveriThemeImage kImage(32 * iCells, 32);
    for (int iCell = 0; iCell < iCells; ++iCell) {
        const int iLeft = iCell * 32;
        // The arrow widens down to row 13, which ends at x = 12, and then drops back to a narrower
        // tail: row 14 ends at x = 7 and row 19 at x = 9. The left edge, the slanted edge and the
        // last row are black, the rest light.
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x <= y / 2 + (y < 14 ? y / 2 : 0) && x < 14; ++x)
                kImage.Set(iLeft + x, y, x == 0 || x == y / 2 + (y < 14 ? y / 2 : 0) || y == 19 ? 0xFF000000u : TEXT);
        SamplePicture::DrawText(kImage, iLeft + 16, 30, std::to_string(iCell), 10, ACCENT);
    }
    return kImage;
}

// The mouse cursors' pictures (45 x 45, as the cursor manager cuts them): light strokes in a dark rim on a clear
// ground, around the cursor's hot spot: the arrow's tip at (6, 6), every other cursor's middle at (23, 23).
struct Stroke
{
    // The two ends of a line in pixels of the picture, both drawn, so a very short stroke comes
    // out as a round dot.
    float fX0, fY0, fX1, fY1;
};

// Draws each stroke as a close row of round stamps, which also rounds its ends. Parts that leave
// the picture are dropped.
void DrawStrokes(TalveriThemeImage& kImage, const std::vector<Stroke>& kStrokes)
{
    // The wide dark pass runs over all the strokes before the thin light one begins. Done stroke
    // by stroke, the rim of a later stroke would cut through the light core of an earlier one
    // where they meet.
    for (const float fRadius : {2.4f, 1.2f})
        for (const Stroke& kStroke : kStrokes) {
            const float fLength = std::hypot(kStroke.fX1 - kStroke.fX0, kStroke.fY1 - kStroke.fY0);
            // About three stamps for each pixel of length, so 90 steps for a stroke of 30, leave
            // no gaps. The lower limit of 1 keeps the divisions below from dividing by zero.
            const int iSteps = std::max(1, static_cast<int>(fLength * 3.0f));
            for (int i = 0; i <= iSteps; ++i) {
                const float fX = kStroke.fX0 + (kStroke.fX1 - kStroke.fX0) * static_cast<float>(i) / iSteps;
                const float fY = kStroke.fY0 + (kStroke.fY1 - kStroke.fY0) * static_cast<float>(i) / iSteps;
                // The box around the stamp is a little too large, because the casts cut off
                // fractions; the distance test then picks the pixels of the disc.
                for (int y = static_cast<int>(fY - fRadius); y <= static_cast<int>(fY + fRadius) + 1; ++y)
                    for (int x = static_cast<int>(fX - fRadius); x <= static_cast<int>(fX + fRadius) + 1; ++x)
                        if (x >= 0 && y >= 0 && x < kImage.Width() && y < kImage.Height() &&
                            std::hypot(static_cast<float>(x) - fX, static_cast<float>(y) - fY) <= fRadius)
                            kImage.Set(x, y, fRadius > 2.0f ? 0xFF101010u : TEXT);
            }
        }
}

// A double arrow through the middle along the direction (its two heads).
std::vector<Stroke> DoubleArrow(float fDx, float fDy)
{
    // The direction is scaled to length 1, so (1, 1) and (0, 1) give arrows of equal size. It must
    // not be (0, 0), which has no length to divide by.
    const float fLength = std::hypot(fDx, fDy);
    const float fUx = fDx / fLength, fUy = fDy / fLength;
    std::vector<Stroke> kStrokes = {{23 - 15 * fUx, 23 - 15 * fUy, 23 + 15 * fUx, 23 + 15 * fUy}};
    for (const float fSign : {1.0f, -1.0f}) {
        // Each head has two lines going 6 back along the shaft and 6 to either side. For the
        // direction (0, 1) the first tip is (23, 38) and its lines end at (29, 32) and (17, 32).
        const float fTipX = 23 + fSign * 15 * fUx, fTipY = 23 + fSign * 15 * fUy;
        for (const float fSide : {1.0f, -1.0f})
            kStrokes.push_back(
                {fTipX, fTipY, fTipX - fSign * 6 * fUx + fSide * 6 * fUy, fTipY - fSign * 6 * fUy - fSide * 6 * fUx});
    }
    return kStrokes;
}

// Approximates a circle about (23, 23) by straight strokes.
std::vector<Stroke> Circle(float fRadius, int iSegments, bool bDashed)
{
    std::vector<Stroke> kStrokes;
    for (int i = 0; i < iSegments; ++i) {
        // Leaving out the odd segments makes the gaps: 24 segments give 12 dashes with a gap of
        // equal length after each.
        if (bDashed && i % 2)
            continue;
        const float fA0 = static_cast<float>(2 * M_PI * i / iSegments);
        const float fA1 = static_cast<float>(2 * M_PI * (i + 1) / iSegments);
        kStrokes.push_back({23 + fRadius * std::cos(fA0), 23 + fRadius * std::sin(fA0), 23 + fRadius * std::cos(fA1),
                            23 + fRadius * std::sin(fA1)});
    }
    return kStrokes;
}

TalveriThemeImage CursorPicture(int iRow)
{
    // The ground has alpha 0, so only the strokes and their dark rim show.
    TalveriThemeImage kImage(45, 45, 0x00000000u);
    std::vector<Stroke> kStrokes;
    // The row is the offset of the image id that BuildCursorPictures fills. There row 12 is the
    // one that reaches the default case, as would any higher number.
    switch (iRow) {
    case 0: // the arrow
        kStrokes = {{6, 6, 6, 28}, {6, 6, 22, 22}, {6, 28, 12, 22}, {12, 22, 22, 22}, {10, 22, 16, 34}};
        break;
    case 1: // sizing up and down
        kStrokes = DoubleArrow(0, 1);
        break;
    case 2: // sizing from the upper left and the lower right corners
    case 4:
        // y grows downwards, so (1, 1) runs from the upper left to the lower right, and (1, -1)
        // below along the other diagonal.
        kStrokes = DoubleArrow(1, 1);
        break;
    case 3: // from the upper right and the lower left ones
    case 5:
        kStrokes = DoubleArrow(1, -1);
        break;
    case 6: // left and right
        kStrokes = DoubleArrow(1, 0);
        break;
    case 7: // talking: a balloon
        // The last three strokes are one pixel long and come out as dots inside the balloon.
        kStrokes = {{8, 10, 38, 10}, {38, 10, 38, 28}, {38, 28, 20, 28}, {20, 28, 12, 36}, {12, 36, 14, 28},
                    {14, 28, 8, 28}, {8, 28, 8, 10},   {16, 19, 17, 19}, {23, 19, 24, 19}, {30, 19, 31, 19}};
        break;
    case 8: // attacking: a sword
        kStrokes = {{10, 10, 32, 32}, {26, 34, 34, 26}, {32, 32, 38, 38}};
        break;
    case 9: // an event: a mark in a ring
        kStrokes = Circle(15, 20, false);
        kStrokes.push_back({23, 14, 23, 26});
        kStrokes.push_back({23, 31, 23, 32});
        break;
    case 10: // picking up: a hand
        kStrokes = {{14, 36, 14, 20}, {14, 22, 14, 12}, {20, 20, 20, 8},  {26, 20, 26, 9},
                    {32, 22, 32, 12}, {14, 36, 32, 36}, {32, 36, 32, 22}, {14, 26, 8, 20}};
        break;
    case 11: // a target: a cross in a ring
        kStrokes = Circle(12, 20, false);
        for (const Stroke& kArm :
             {Stroke{23, 5, 23, 16}, Stroke{23, 30, 23, 41}, Stroke{5, 23, 16, 23}, Stroke{30, 23, 41, 23}})
            kStrokes.push_back(kArm);
        break;
    default: // a range: a broken ring around a point
        kStrokes = Circle(17, 24, true);
        kStrokes.push_back({23, 23, 23.5f, 23});
        break;
    }
    DrawStrokes(kImage, kStrokes);
    return kImage;
}

} // namespace

SampleGameWriter::SampleGameWriter() = default;

// Stores a file under its path relative to the output folder. A file already there is replaced
// together with its encryption flag; this is how an area's table takes the place of the default
// one.
void SampleGameWriter::Add(const std::string& kPath, std::string kBytes, bool bEncrypted)
{
    File& kFile = m_kFiles[kPath];
    kFile.kBytes = std::move(kBytes);
    kFile.bEncrypted = bEncrypted;
}

// Here the path is relative to the client folder, which is put in front; Add takes the path as it
// stands.
void SampleGameWriter::AddClientFile(const std::string& kPath, std::string kBytes, bool bEncrypted)
{
    Add(std::string(kClientFolder) + "/" + kPath, std::move(kBytes), bEncrypted);
}

// An id without a path in the picture table is passed over silently: no file is stored and the id
// is not listed.
void SampleGameWriter::AddPicture(int iImageId, const TalveriThemeImage& kImage)
{
    const std::string kPath = Utf8Path(GetUIImagePath(iImageId));
    if (kPath.empty())
        return;
    // The picture table names a few DDS files; the rest are TGA.
    const bool bDds = kPath.size() >= 4 && kPath.compare(kPath.size() - 4, 4, ".dds") == 0;
    Add(std::string(kClientFolder) + "/" + kPath, bDds ? SamplePicture::Dds(kImage) : kImage.Tga());
    // A picture may be drawn again for the same id. The file is then replaced, but the id stays in
    // the list once.
    if (std::find(m_kImageIds.begin(), m_kImageIds.end(), iImageId) == m_kImageIds.end())
        m_kImageIds.push_back(iImageId);
}

// An id known to the picture table is stored like any other picture. Otherwise the icon gets a
// file named after its id and an entry in m_kAreaIcons, from which BuildMessageTexts makes the
// icon table's record. Skill icon 1234, if it has no path of its own, becomes
// Interface/tga/skill_1234.tga. Such icons must be added before BuildMessageTexts runs.
void SampleGameWriter::AddIcon(int iIconTable, int iImageId, const TalveriThemeImage& kImage)
{
    if (GetUIImagePath(iImageId)) {
        AddPicture(iImageId, kImage);
        return;
    }
    const std::string kName = (iIconTable == DEVIL_ICONS ? "devil_" : "skill_") + std::to_string(iImageId);
    // Icon records hold the id in 16 bits, so an id above 65535 would lose its upper part here.
    m_kAreaIcons[iIconTable].emplace_back(static_cast<uint16_t>(iImageId), kName);
    Add(std::string(kClientFolder) + "/Interface/tga/" + kName + ".tga", kImage.Tga());
}

// The 13 pictures go to the image ids 61072 to 61084, in the order of the cases in CursorPicture.
void SampleGameWriter::BuildCursorPictures()
{
    // The cursor rows follow the 72 icons of the groups I01 to I04.
    for (int iRow = 0; iRow < 13; ++iRow)
        AddPicture(61072 + iRow, CursorPicture(iRow));
}

// The builder starts from an empty list, so its records replace whatever the file held.
bool SampleGameWriter::SetTableRecords(const std::string& kDataFile, const RecordBuilder& tBuild, std::string& kError)
{
    return WriteTableRecords(kDataFile, tBuild, false, kError);
}

// The builder gets the records last written to this file through either of these two methods and
// may add to them or change them.
bool SampleGameWriter::AddTableRecords(const std::string& kDataFile, const RecordBuilder& tBuild, std::string& kError)
{
    return WriteTableRecords(kDataFile, tBuild, true, kError);
}

// Looks for the table row that reads kDataFile, lets tBuild fill the records by that table's
// layout and stores the encoded result. The first matching row decides; the method does not go on
// to others after it.
bool SampleGameWriter::WriteTableRecords(const std::string& kDataFile, const RecordBuilder& tBuild, bool bAdd,
                                         std::string& kError)
{
    for (int iRow = 1; iRow <= RvGameInfoTask::TABLE_COUNT; ++iRow) {
        RvGameInfoTask::TableFiles kFiles{};
        // The test for null must stand before the comparison, because a row need not name a data
        // file.
        if (!RvGameInfoTask::DescribeTableRow(iRow, kFiles) || !kFiles.pcData || kDataFile != kFiles.pcData)
            continue;
        std::unique_ptr<RvDataTable> spTable(RvGameInfoTask::MakeTableOfRow(iRow));
        if (!spTable) {
            kError = "no table for " + kDataFile;
            return false;
        }
        const SampleTableWriter kWriter(spTable->GetTypedLayout());
        std::vector<SampleRecord> kRecords;
        std::string kBinary;
        // The default records of BuildTables are not kept in m_kTableRecords. The first addition
        // to a file therefore starts from nothing and replaces the defaults instead of extending
        // them.
        if (bAdd)
            kRecords = m_kTableRecords[kDataFile];
        if (!tBuild(kWriter, kRecords, kError) || !kWriter.Binary(kRecords, kBinary, kError)) {
            kError = kDataFile + ": " + kError;
            return false;
        }
        // The path is put together as in BuildTables, so that the new file lands on the default
        // one and replaces it.
        Add(std::string(kClientFolder) + "/" + (kFiles.bEncrypted ? SHIELD : "") + kFiles.pcData, std::move(kBinary),
            kFiles.bEncrypted);
        // The records are remembered only once they have been encoded and stored. After a failure
        // the list of the last good call is still there, since the builder worked on a copy.
        m_kTableRecords[kDataFile] = std::move(kRecords);
        return true;
    }
    kError = "no table reads " + kDataFile;
    return false;
}

bool SampleGameWriter::BuildTables(std::string& kError)
{
    const std::string kFolder = std::string(kClientFolder) + "/";
    // Rows count from 1 and the last one is included. Rows that the client does not load get no
    // file.
    for (int iRow = 1; iRow <= RvGameInfoTask::TABLE_COUNT; ++iRow) {
        RvGameInfoTask::TableFiles kFiles{};
        if (!RvGameInfoTask::DescribeTableRow(iRow, kFiles) || !kFiles.bLoaded)
            continue;
        std::unique_ptr<RvDataTable> spTable(RvGameInfoTask::MakeTableOfRow(iRow));
        if (!spTable) {
            kError = "no table for row " + std::to_string(iRow);
            return false;
        }
        const SampleTableWriter kWriter(spTable->GetTypedLayout());
        // Checked before any record is made: a layout that the schema language cannot express
        // would leave the table without a usable format file.
        if (!kWriter.IsValid()) {
            kError = std::string("the record of ") + kFiles.pcData + " has a member the schema language lacks";
            return false;
        }
        std::vector<SampleRecord> kRecords;
        // Icon records keep their id in two bytes and their text from byte 4, so they go through
        // IconRecord. Both the record size and the class of the table must match before that
        // layout is assumed.
        const bool bIcons = kWriter.GetRecordSize() == sizeof(RvCIconDataRecord) &&
                            dynamic_cast<RvCIconDataTable*>(spTable.get()) != nullptr;
        // Three records with the ids 1 to 3, where each text field holds the same word with the id
        // behind it: record 2 reads サンプル2 throughout.
        for (int32_t iId = 1; iId <= 3; ++iId) {
            if (bIcons) {
                kRecords.push_back(IconRecord(kWriter, static_cast<uint16_t>(iId), "サンプル" + std::to_string(iId)));
                continue;
            }
            kRecords.push_back(kWriter.MakeRecord(iId));
            for (std::string& kText : kRecords.back().kTexts)
                kText = "サンプル" + std::to_string(iId);
        }
        std::string kBinary;
        if (!kWriter.Binary(kRecords, kBinary, kError)) {
            kError = std::string(kFiles.pcData) + ": " + kError;
            return false;
        }
        const std::string kPrefix = kFolder + (kFiles.bEncrypted ? SHIELD : "");
        Add(kPrefix + kFiles.pcData, std::move(kBinary), kFiles.bEncrypted);
        // This list holds the paths without the client folder, unlike the keys of m_kFiles.
        m_kTableFiles.push_back((kFiles.bEncrypted ? std::string(SHIELD) : std::string()) + kFiles.pcData);
        // Not every table names a format file. Where one is named, it shares the folder and the
        // encryption flag of its data.
        if (kFiles.pcFormat)
            Add(kPrefix + kFiles.pcFormat, kWriter.Schema(), kFiles.bEncrypted);
    }
    return true;
}

// Joins the fixed texts with those of the road and the areas and writes the message files and the
// icon tables. kError must be empty on entry: the calls in between are not checked one by one, and
// the result is simply whether kError is still empty.
bool SampleGameWriter::BuildMessageTexts(std::string& kError)
{
    const std::string kFolder = std::string(kClientFolder) + "/";
    // A copy, because the constant list must stay as it is. The road's texts follow it and the
    // areas' come last.
    Texts kClient = kClientTexts;
    for (auto& kText : RoadClientTexts())
        kClient.push_back(std::move(kText));
    kClient.insert(kClient.end(), m_kAreaClientTexts.begin(), m_kAreaClientTexts.end());
    Add(kFolder + SHIELD + "CMessageData_Client.bin", MessageFile(kClient, kError), true);
    Add(kFolder + SHIELD + "CMessageDataFormat.txt", MessageSchema(), true);
    Add(kFolder + CLIENT + "CMessageDataFormat.txt", MessageSchema());
    Texts kGfc = GfcTexts();
    for (auto& kText : RoadGfcTexts())
        kGfc.push_back(std::move(kText));
    kGfc.insert(kGfc.end(), m_kAreaGfcTexts.begin(), m_kAreaGfcTexts.end());
    Add(kFolder + CLIENT + "CMessageData_GFC.bin", MessageFile(kGfc, kError));
    for (const auto& kTable : m_kAreaServerTexts)
        Add(kFolder + SHIELD + kTable.first, MessageFile(kTable.second, kError), true);
    for (const auto& kTable : m_kAreaClientTables)
        Add(kFolder + CLIENT + kTable.first, MessageFile(kTable.second, kError));
    // The help file has at least this one entry, even when no area adds a text.
    Texts kHelp = {{1, "ヘルプ"}};
    kHelp.insert(kHelp.end(), m_kAreaHelpTexts.begin(), m_kAreaHelpTexts.end());
    Add(kFolder + CLIENT + "CMessageData_SysHelp.bin", MessageFile(kHelp, kError));

    // The UI's icon tables name their pictures; each holds one icon, drawn below.
    RvCIconDataTable kIconTable;
    const SampleTableWriter kIcons(kIconTable.GetTypedLayout());
    // The position in this array is the number by which AddIcon files an area's icons in
    // m_kAreaIcons. Moving a row would send those icons to another table.
    const struct
    {
        const char* pcFile;
        uint16_t usId;
        const char* pcName;
        const char* pcPicture;
    } akIconTables[] = {
        {"CIconData_Devil.bin", 1, "devil_001", "Interface/tga/devil_001.tga"},
        {"CIconData_Skill.bin", 101, "skill_001", "Interface/tga/skill_001.tga"},
        {"CIconData_Status.bin", 201, "status_001", "Interface/tga/status_001.tga"},
        {"CIconData_Item.bin", 301, "item_001", "Interface/tga/icon_item_001.tga"},
        {"CIconData_Emote.bin", 401, "emote_001", "Interface/tga/emote_001.tga"},
    };
    for (size_t stTable = 0; stTable < std::size(akIconTables); ++stTable) {
        const auto& kTable = akIconTables[stTable];
        // An area that wrote the table (with its own icons) keeps it; the areas' icons (AddIcon) follow the sample's.
        if (!m_kFiles.count(kFolder + CLIENT + kTable.pcFile)) {
            std::vector<SampleRecord> kRecords = {IconRecord(kIcons, kTable.usId, kTable.pcName)};
            for (const auto& kIcon : m_kAreaIcons[static_cast<int>(stTable)])
                kRecords.push_back(IconRecord(kIcons, kIcon.first, kIcon.second));
            std::string kBinary;
            kIcons.Binary(kRecords, kBinary, kError);
            Add(kFolder + CLIENT + kTable.pcFile, std::move(kBinary));
        }
        // The picture is drawn even when an area wrote the table itself. It shows the first letter
        // of the name, such as "d" for devil_001.
        TalveriThemeImage kIcon(32, 32);
        Panel(kIcon, 0xFF203848u);
        SamplePicture::DrawCentredText(kIcon, 0, 0, 31, 31, std::string(kTable.pcName).substr(0, 1), 18, ACCENT);
        Add(kFolder + kTable.pcPicture, kIcon.Tga());
    }
    Add(kFolder + CLIENT + "CIconDataFormat.txt", kIcons.Schema());
    Add(kFolder + "TalveriClient.dat", "-ip 127.0.0.1 -port 1\n");
    return kError.empty();
}

void SampleGameWriter::BuildImages()
{
    const std::string kFolder = std::string(kClientFolder) + "/";
    // Unlike AddPicture, this stores TGA data whatever the path ends in. An id without a path is
    // skipped here too.
    const auto Picture = [&](int iId, const TalveriThemeImage& kImage) {
        const std::string kPath = Utf8Path(GetUIImagePath(iId));
        if (kPath.empty())
            return;
        Add(kFolder + kPath, kImage.Tga());
        m_kImageIds.push_back(iId);
    };

    TalveriThemeImage kLogo(300, 120);
    // The dark copy lies two pixels lower and further right and is drawn first, so that it becomes
    // the shadow of the light text.
    SamplePicture::DrawCentredText(kLogo, 2, 2, 299, 81, "TALVERI", 56, 0xC0000000u);
    SamplePicture::DrawCentredText(kLogo, 0, 0, 297, 79, "TALVERI", 56, TEXT);
    SamplePicture::DrawCentredText(kLogo, 0, 80, 299, 110, "タルヴェリ", 20, ACCENT);
    Picture(62151, kLogo);

    TalveriThemeImage kBackground(400, 185);
    Panel(kBackground);
    SamplePicture::DrawText(kBackground, 140, 142, "IDを保存する", 12, DIM_TEXT);
    Picture(62152, kBackground);
    Picture(62153, FieldFrame("ID"));
    Picture(62154, FieldFrame("パスワード"));
    Picture(62155, ButtonFace(67, 60, "ログイン", 13));
    Picture(62158, ButtonFace(67, 20, "終了", 12));

    // The dialogs' 64 x 64 corner picture lies over their frames: clear but for a small mark inside.
    TalveriThemeImage kDialog(64, 64);
    // The two loops form a diamond about (46, 46). The first goes from the tip at row 36 down to
    // the widest row, 46, which covers columns 36 to 56; the second goes from the tip at row 56 up
    // to row 47, so the middle row is drawn once.
    for (int i = 0; i <= 10; ++i)
        kDialog.Fill(46 - i, 36 + i, 46 + i, 36 + i, TalveriThemeImage::Mix(0x00000000u, ACCENT, 96));
    for (int i = 0; i < 10; ++i)
        kDialog.Fill(46 - i, 56 - i, 46 + i, 56 - i, TalveriThemeImage::Mix(0x00000000u, ACCENT, 96));
    Picture(62150, kDialog);
    TalveriThemeImage kBar(256, 19);
    kBar.Gradient(0, 0, 255, 18, 0xFF1B3A4Au, 0xFF10242Eu);
    kBar.Fill(0, 0, 255, 0, PANEL_EDGE);
    Picture(62031, kBar);
    TalveriThemeImage kSwatch(4, 4, PANEL_EDGE);
    Picture(62159, kSwatch);

    // Character selection: the icon frame, its overlay and the portrait.
    TalveriThemeImage kIconFrame(36, 36);
    kIconFrame.Outline(0, 0, 35, 35, PANEL_EDGE);
    kIconFrame.Outline(1, 1, 34, 34, 0xFF203040u);
    Picture(62030, kIconFrame);
    Picture(62048, TalveriThemeImage(32, 32));
    TalveriThemeImage kPortrait(32, 32);
    Panel(kPortrait, 0xFF3A5A7Au);
    SamplePicture::DrawCentredText(kPortrait, 0, 0, 31, 31, "人", 22, TEXT);
    Picture(61066, kPortrait);

    // Character creation: colour swatches, their chip and mark, the two sexes, the motions, the camera, arrows.
    TalveriThemeImage kSwatchBack(14, 28);
    Panel(kSwatchBack, 0xFF202830u);
    Picture(62160, kSwatchBack);
    Picture(62161, TalveriThemeImage(12, 24, 0xFFFFFFFFu));
    TalveriThemeImage kMark(14, 28);
    kMark.Outline(0, 0, 13, 27, ACCENT);
    Picture(62162, kMark);
    Picture(62163, ButtonFace(22, 28, "男", 14));
    Picture(62164, ButtonFace(22, 28, "女", 14));
    // The motions' buttons and the camera's (up, down, left, right) are 24 x 24, the lists' arrows 10 x 28.
    for (int i = 0; i < 3; ++i)
        Picture(62165 + i, FaceSheet(24, 24, {std::to_string(i + 1)}, 14));
    // The four arrows share one picture of 96 x 48 with a column for each, whereas each motion
    // above has a picture of its own.
    Picture(62168, FaceSheet(24, 24, {"▲", "▼", "◀", "▶"}, 12));
    Picture(62169, FaceSheet(10, 28, {"<"}, 10));
    Picture(62170, FaceSheet(10, 28, {">"}, 10));

    // The windows' minimise, close and maximise/restore buttons.
    Picture(62020, WindowButtonSheet(1, [](TalveriThemeImage& kImage, int, int x, int y) {
                kImage.Fill(x + 3, y + 7, x + 8, y + 8, TEXT);
            }));
    Picture(62021, WindowButtonSheet(1, [](TalveriThemeImage& kImage, int, int x, int y) {
                for (int i = 0; i < 6; ++i) {
                    // The two diagonals run over columns 3 to 8 in opposite directions, which
                    // makes a cross of 6 x 6 in the middle of the cell.
                    kImage.Set(x + 3 + i, y + 3 + i, TEXT);
                    kImage.Set(x + 8 - i, y + 3 + i, TEXT);
                }
            }));
    Picture(62022, WindowButtonSheet(2, [](TalveriThemeImage& kImage, int iColumn, int x, int y) {
                // The first column shows a single square, the second two overlapping ones; this is
                // the only one of the three sheets whose sign depends on the column.
                if (iColumn == 0) {
                    kImage.Outline(x + 3, y + 3, x + 8, y + 8, TEXT);
                } else {
                    kImage.Outline(x + 4, y + 2, x + 9, y + 6, TEXT);
                    kImage.Outline(x + 2, y + 5, x + 7, y + 9, TEXT);
                }
            }));

    for (int32_t iFont = 0; iFont < 17; ++iFont)
        if (const FontUVInfo* pkFont = FindFontUVInfo(iFont)) {
            const std::string kPath = Utf8Path(GetUIImagePath(pkFont->iImageId));
            // A font in a texture file is read through the device; the sample draws the others.
            if (kPath.size() >= 4 && kPath.compare(kPath.size() - 4, 4, ".tga") == 0)
                Picture(pkFont->iImageId, BitmapFont(*pkFont));
        }
}

// Collects the title's sound and those of the areas in one table and makes a tone file for each.
// It must run after the areas, which fill m_kAreaSounds.
bool SampleGameWriter::BuildSounds(std::string& kError)
{
    // The title's music (sound id 1): one second of A (440 Hz) looped, a whole number of periods.
    const std::string kFolder = std::string(kClientFolder) + "/";
    RvCSoundDataTable kTable;
    const SampleTableWriter kWriter(kTable.GetTypedLayout());
    // Zeroed first, because the whole struct goes into the file byte for byte, including what is
    // not set below.
    SoundRecord kRow{};
    kRow.m_iId = 1;
    std::snprintf(kRow.m_acFileName, sizeof(kRow.m_acFileName), "title.wav");
    kRow.m_ucKind = SoundRecord::KIND_MUSIC;
    kRow.m_ucLoopMode = SoundRecord::LOOP_WHOLE;
    kRow.m_fVolume = 1.0f;
    kRow.m_iLoopStart = -1;
    kRow.m_iLoopEnd = -1;
    SampleRecord kRecord = kWriter.MakeRecord(1);
    // The bytes from MakeRecord are replaced as a whole, so SoundRecord must have exactly the size
    // and field order that the table's layout describes.
    kRecord.kBytes.assign(reinterpret_cast<const char*>(&kRow), sizeof(kRow));
    std::vector<SampleRecord> kRecords = {kRecord};
    Add(kFolder + "sound/bgm/title.wav", ToneWave(22050, 22050, 440.0, 0.5));
    // The areas' sounds.
    for (const AreaSound& kSound : m_kAreaSounds) {
        SoundRecord kArea{};
        kArea.m_iId = kSound.iId;
        // The name is cut to the size of the field, but the wave file below is stored under the
        // full name. kFile must therefore fit with its closing zero, or the record would name a
        // file that does not exist.
        std::snprintf(kArea.m_acFileName, sizeof(kArea.m_acFileName), "%s", kSound.kFile.c_str());
        kArea.m_ucKind = kSound.bMusic ? SoundRecord::KIND_MUSIC : SoundRecord::KIND_EFFECT;
        kArea.m_ucLoopMode = kSound.bLoop ? SoundRecord::LOOP_WHOLE : SoundRecord::LOOP_ONCE;
        kArea.m_fVolume = 1.0f;
        kArea.m_iLoopStart = -1;
        kArea.m_iLoopEnd = -1;
        SampleRecord kAreaRecord = kWriter.MakeRecord(kSound.iId);
        kAreaRecord.kBytes.assign(reinterpret_cast<const char*>(&kArea), sizeof(kArea));
        kRecords.push_back(std::move(kAreaRecord));
        // (A whole frequency over whole seconds loops without a click.)
        const uint32_t uiFrames = static_cast<uint32_t>(22050.0 * kSound.dSeconds);
        // The frame count is cut to a whole number: 1.5 seconds give 33075 frames. Music and
        // effects go to separate folders by the same flag that sets the record's kind.
        Add(kFolder + (kSound.bMusic ? "sound/bgm/" : "sound/se/") + kSound.kFile,
            ToneWave(22050, uiFrames, kSound.dFrequency, 0.4));
    }
    std::string kBinary;
    if (!kWriter.Binary(kRecords, kBinary, kError)) {
        kError = std::string("CSoundData.bin: ") + kError;
        return false;
    }
    Add(kFolder + RvCSoundDataTable::BINARY_PATH, std::move(kBinary));
    Add(kFolder + RvCSoundDataTable::SCHEMA_PATH, kWriter.Schema());
    return true;
}

// Makes the pictures of the opening as DDS files and the cursor sheet as TGA. It reads none of the
// collected lists, so its place among the steps matters only where paths coincide.
void SampleGameWriter::BuildOpening()
{
    const std::string kFolder = std::string(kClientFolder) + "/Title/";
    const auto Logo = [](const std::string& kName) {
        TalveriThemeImage kImage(1024, 512, 0xFF000000u);
        SamplePicture::DrawCentredText(kImage, 0, 0, 1023, 511, kName, 48, TEXT);
        return kImage;
    };
    Add(kFolder + "qelt_logo.dds", SamplePicture::Dds(Logo("Talveri Project")));
    Add(kFolder + "pevra_logo.dds", SamplePicture::Dds(Logo("Sample Game Data")));
    // The opening picture scrolls by one and a half screens; its last screen stays behind the title.
    TalveriThemeImage kOpening(1024, 1152);
    kOpening.Gradient(0, 0, 1023, 1151, 0xFF04070Au, 0xFF1C3446u);
    // Thin lines three pixels apart, from row 1100 up to row 1031, with the mixing value rising
    // from 0 to 92 on the way up.
    for (int i = 0; i < 24; ++i)
        kOpening.Fill(0, 1100 - i * 3, 1023, 1100 - i * 3, TalveriThemeImage::Mix(0xFF1C3446u, ACCENT, i * 4));
    SamplePicture::DrawCentredText(kOpening, 0, 420, 1023, 520, "TALVERI", 72, 0x80E8F0F8u);
    Add(kFolder + "OP_image.dds", SamplePicture::Dds(kOpening));
    const char* const apcFonts[3] = {"OP_font_black.dds", "OP_font_white.dds", "OP_font_red.dds"};
    // The colours go with the file names above by index, so the two arrays must keep the same
    // order.
    const uint32_t auiFonts[3] = {0xFF000000u, 0xFFFFFFFFu, 0xFFE04040u};
    for (int i = 0; i < 3; ++i) {
        TalveriThemeImage kText(512, 512);
        SamplePicture::DrawText(kText, 16, 64, "遠い世界の物語", 40, auiFonts[i]);
        Add(kFolder + apcFonts[i], SamplePicture::Dds(kText));
    }
    TalveriThemeImage kSmallLogo(328, 43);
    SamplePicture::DrawText(kSmallLogo, 4, 34, "TALVERI", 32, TEXT);
    Add(kFolder + "soft_logo.dds", SamplePicture::Dds(kSmallLogo));

    // Added without the client folder in front, so kCursorFile has to hold the whole path from the
    // output folder. Its 13 cells make a picture of 416 x 32.
    Add(kCursorFile, Cursors(13).Tga());
}

// The files are made once, and later calls return the same map. After a failure the map holds only
// what was stored so far; the caller must look at kError, or at m_bBuilt as Write does, and the
// next call runs the steps again.
const std::map<std::string, SampleGameWriter::File>& SampleGameWriter::Build(std::string& kError)
{
    if (m_bBuilt)
        return m_kFiles;
    m_kFiles.clear();
    m_kImageIds.clear();
    m_kTableFiles.clear();
    m_kAreaClientTexts.clear();
    m_kAreaGfcTexts.clear();
    m_kAreaHelpTexts.clear();
    m_kAreaClientTables.clear();
    m_kAreaSounds.clear();
    m_kTableRecords.clear();
    m_kAreaIcons.clear();
    // Each table's default records first; the road and the areas replace those they fill.
    if (!BuildTables(kError) || !BuildRoad(kError))
        return m_kFiles;
    BuildIcons();
    BuildCursorPictures();
    // The areas run one after the other and the first failure ends the build. They must come
    // before the message texts and the sounds, which write out the lists that the areas fill.
    if (!BuildField(kError) || !BuildBattle(kError) || !BuildItems(kError) || !BuildSocial(kError) ||
        !BuildCraft(kError) || !BuildQuest(kError) || !BuildDevil(kError) || !BuildShop(kError))
        return m_kFiles;
    if (!BuildMessageTexts(kError))
        return m_kFiles;
    BuildImages();
    BuildOpening();
    if (!BuildSounds(kError))
        return m_kFiles;
    // The theme's files, as its own writer makes them for the kit's registered renderers.
    TalveriThemeWriter kTheme([](const std::string& kName) { return GPropertyId::FindByName(kName.c_str()) != 0; });
    // These files come last, so at a path that an earlier step also used, the theme's version is
    // the one that stays.
    for (const auto& kFile : kTheme.Build())
        Add(std::string(kClientFolder) + "/" + kFile.first, kFile.second);
    // Set only here, after all the steps, because it is the mark of success that Write relies on.
    m_bBuilt = true;
    return m_kFiles;
}

// Builds the files if need be and writes them below kFolder, replacing any that exist. It stops at
// the first failure, and the files written up to then stay on disk.
bool SampleGameWriter::Write(const std::string& kFolder, std::string& kError)
{
    const std::map<std::string, File>& kFiles = Build(kError);
    if (!m_bBuilt)
        return false;
    unsigned char aucKey[FileCipherSettings::KEY_SIZE];
    // One key serves all the encrypted files of the run.
    FileCipherSettings::CopyKey(aucKey);
    std::error_code kCode;
    for (const auto& kEntry : kFiles) {
        const std::filesystem::path kPath = std::filesystem::path(kFolder) / kEntry.first;
        // With the error code given, this call reports trouble without throwing. The code is not
        // looked at, as a missing folder shows just below when the file cannot be opened.
        std::filesystem::create_directories(kPath.parent_path(), kCode);
        std::ofstream kOut(kPath, std::ios::binary | std::ios::trunc);
        kOut.write(kEntry.second.kBytes.data(), static_cast<std::streamsize>(kEntry.second.kBytes.size()));
        // Closed before the test, because the last bytes may reach the disk only now; the check
        // thus covers opening, writing and closing. The file must also be closed before it is
        // encrypted in place by its path.
        kOut.close();
        if (!kOut) {
            kError = "cannot write " + kPath.string();
            return false;
        }
        if (!kEntry.second.bEncrypted)
            continue;
        char acBackup[FileCipherContext::BACKUP_PATH_SIZE] = {};
        if (EncryptFileInPlace(kPath.string().c_str(), aucKey, acBackup) != FILE_CIPHER_OK) {
            kError = "cannot encrypt " + kPath.string();
            return false;
        }
        // Encrypting fills acBackup with the path of a backup file, which is removed so that only
        // the encrypted file is left in the output.
        std::remove(acBackup);
    }
    return true;
}
