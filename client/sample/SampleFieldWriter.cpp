// What the sample folder holds for the field: the HUD, the menus and their windows, the map, warps and the second
// zone, chat, options and the system dialogs: the tables' records, the texts and the pictures the sample server's
// matching area (SampleServer/SampleFieldArea.cpp) sends the player into.

#include "client/sample/SampleGameWriter.h"

#include "client/data/RvNestedType.h"
#include "client/game/RvCSkillDataFields.h"
#include "client/game/RvMapRecordFields.h"
#include "client/game/RvSkillRecordFields.h"
#include "client/game/RvTextRecordFields.h"
#include "client/game/RvUnitInfoUpdateTaskRecords.h"
#include "client/sample/SampleFieldWorld.h"
#include "client/sample/SamplePicture.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

namespace sample_field_writer {

constexpr uint32_t EDGE = 0xFF6A8CA8u;
constexpr uint32_t DARK_EDGE = 0xFF2A3C4Cu;
constexpr uint32_t PANEL_TOP = 0xE0203848u;
constexpr uint32_t PANEL_BOTTOM = 0xE0101C26u;
constexpr uint32_t TEXT = 0xFFE8F0F8u;
constexpr uint32_t BALLOON_EDGE = 0xFFC8D4E0u;
constexpr uint32_t BALLOON_FILL = 0xC8101820u;
// A line of an event message, its text at its start.
constexpr size_t EVENT_MESSAGE_ITEM = sizeof(RvEventMsgMapItem);
// Where a warp point's name starts in its record.
constexpr size_t WARP_POINT_NAME = 24;

void PutBytes(std::string& kRecord, size_t stOffset, const void* pvValue, size_t stSize)
{
    std::memcpy(kRecord.data() + stOffset, pvValue, std::min(stSize, kRecord.size() - stOffset));
}

TalveriThemeImage Panel(int iWidth, int iHeight, uint32_t uiTop = PANEL_TOP, uint32_t uiBottom = PANEL_BOTTOM,
                        uint32_t uiEdge = EDGE)
{
    TalveriThemeImage kImage(iWidth, iHeight);
    kImage.Gradient(0, 0, iWidth - 1, iHeight - 1, uiTop, uiBottom);
    kImage.Outline(0, 0, iWidth - 1, iHeight - 1, uiEdge);
    return kImage;
}

// An icon: a framed square with one character.
void DrawIcon(TalveriThemeImage& kImage, int iX, int iY, int iSize, uint32_t uiColour, const char* pcMark)
{
    kImage.Gradient(iX, iY, iX + iSize - 1, iY + iSize - 1, uiColour, TalveriThemeImage::Scale(uiColour, 150));
    kImage.Outline(iX, iY, iX + iSize - 1, iY + iSize - 1, TalveriThemeImage::Scale(uiColour, 320));
    SamplePicture::DrawCentredText(kImage, iX, iY, iX + iSize - 1, iY + iSize - 1, pcMark, iSize * 5 / 8, TEXT);
}

TalveriThemeImage Icon(uint32_t uiColour, const char* pcMark)
{
    TalveriThemeImage kImage(32, 32);
    DrawIcon(kImage, 0, 0, 32, uiColour, pcMark);
    return kImage;
}

// A button sheet: one cell per caption across, and the normal, pointer-over and pressed states down (and the
// disabled one, for a button that takes its disabled look from its strip).
TalveriThemeImage ButtonSheet(int iCellWidth, int iCellHeight, std::initializer_list<const char*> kCaptions,
                              int iTextHeight, int iRows = 3)
{
    const uint32_t auiFaces[4] = {0xFF1A2C38u, 0xFF2E4A5Au, 0xFF3A6A7Au, 0xFF141C22u};
    const uint32_t auiTexts[4] = {TEXT, TEXT, TEXT, 0xFF7A8490u};
    iRows = std::clamp(iRows, 1, 4);
    TalveriThemeImage kImage(iCellWidth * static_cast<int>(kCaptions.size()), iCellHeight * iRows);
    for (int iRow = 0; iRow < iRows; ++iRow) {
        int iColumn = 0;
        for (const char* pcCaption : kCaptions) {
            const int x = iCellWidth * iColumn++;
            const int y = iCellHeight * iRow;
            kImage.Gradient(x, y, x + iCellWidth - 1, y + iCellHeight - 1, auiFaces[iRow],
                            TalveriThemeImage::Scale(auiFaces[iRow], 180));
            kImage.Outline(x, y, x + iCellWidth - 1, y + iCellHeight - 1, EDGE);
            SamplePicture::DrawCentredText(kImage, x, y, x + iCellWidth - 1, y + iCellHeight - 1, pcCaption,
                                           iTextHeight, auiTexts[iRow]);
        }
    }
    return kImage;
}

// The player panel's frame ends: a rounded band whose halves close the frame on the left and the right.
TalveriThemeImage FrameSide()
{
    TalveriThemeImage kImage(16, 50);
    for (int y = 0; y < 50; ++y)
        for (int x = 0; x < 16; ++x) {
            const int dx = x < 8 ? 8 - x : x - 7;
            const int dy = y < 8 ? 8 - y : (y > 41 ? y - 41 : 0);
            if (dx * dx + dy * dy > 64 && (y < 8 || y > 41))
                continue;
            const bool bEdge = x == 0 || x == 15 || y == 0 || y == 49 || dx * dx + dy * dy > 49;
            kImage.Set(x, y, bEdge ? EDGE : TalveriThemeImage::Mix(PANEL_TOP, PANEL_BOTTOM, y * 256 / 50));
        }
    return kImage;
}

TalveriThemeImage FrameMiddle()
{
    TalveriThemeImage kImage(16, 50);
    kImage.Gradient(0, 0, 15, 49, PANEL_TOP, PANEL_BOTTOM);
    kImage.Fill(0, 0, 15, 0, EDGE);
    kImage.Fill(0, 49, 15, 49, EDGE);
    return kImage;
}

// A gauge's frame: the bar inside lies at (1, 1), 118 x 7.
TalveriThemeImage GaugeFrame()
{
    // Clear inside: the point bars draw it over their bar, the HUD's frames fill their inside themselves.
    TalveriThemeImage kImage(120, 9);
    kImage.Outline(0, 0, 119, 8, DARK_EDGE);
    return kImage;
}

// A gloss over the player panel.
TalveriThemeImage PanelGloss()
{
    TalveriThemeImage kImage(182, 61);
    kImage.Gradient(6, 6, 175, 12, 0x30FFFFFFu, 0x00FFFFFFu);
    return kImage;
}

// The shortcut bar's slot backgrounds: 12 x 2 cells of 37 x 37.
TalveriThemeImage SlotBackgrounds()
{
    TalveriThemeImage kImage(12 * 37, 2 * 37);
    for (int iRow = 0; iRow < 2; ++iRow)
        for (int iColumn = 0; iColumn < 12; ++iColumn) {
            const int x = 37 * iColumn;
            const int y = 37 * iRow;
            kImage.Gradient(x, y, x + 36, y + 36, 0xFF1C2A36u, 0xFF0E161Eu);
            kImage.Outline(x, y, x + 36, y + 36, DARK_EDGE);
        }
    return kImage;
}

// The shortcut bar's key marks: 12 x 2 cells of 19 x 9, the keys of the slots' default assignment (the function
// keys over the top row, the number row's keys over the bottom one).
TalveriThemeImage KeyMarks()
{
    const char* const apcKeys[24] = {"F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12",
                                     "1",  "2",  "3",  "4",  "5",  "6",  "7",  "8",  "9",  "0",   "-",   "^"};
    TalveriThemeImage kImage(12 * 19, 2 * 9);
    for (int i = 0; i < 24; ++i) {
        const int x = 19 * (i % 12);
        const int y = 9 * (i / 12);
        kImage.Fill(x + 1, y, x + 18, y + 8, 0xC0000000u);
        SamplePicture::DrawCentredText(kImage, x + 1, y, x + 18, y + 8, apcKeys[i], 9, 0xFFFFE8A0u);
    }
    return kImage;
}

TalveriThemeImage Highlight()
{
    TalveriThemeImage kImage(36, 36);
    kImage.Outline(0, 0, 35, 35, 0xFFFFE060u);
    kImage.Outline(1, 1, 34, 34, 0xA0FFE060u);
    return kImage;
}

// The menu bar's icon atlas: a column per group, its bar icon in row 0 and its entries' icons below.
struct MenuGroup
{
    uint32_t uiColour;
    const char* pcMark;
    const char* apcEntries[7];
};
constexpr MenuGroup MENU_GROUPS[8] = {
    {0xFF3A6A9Au, "人", {"状", "技", "匠", "性"}},
    {0xFF7A3A8Au, "魔", {"仲", "合", "書", "宝"}},
    {0xFF8A6A2Au, "袋", {"袋", "貴", "旗", "倉"}},
    {0xFF3A8A5Au, "任", {"任"}},
    {0xFF2A7A8Au, "友", {"隊", "族", "友", "探", "商", "受", "市"}},
    {0xFF5A5A6Au, "設", {"線", "選", "", "設", "鍵", "終"}},
    {0xFF8A4A3Au, "郵", {"郵"}},
    {0xFF6A7A3Au, "調", {"調"}},
};

TalveriThemeImage MenuIcons()
{
    TalveriThemeImage kImage(8 * 32, 8 * 32);
    for (int iGroup = 0; iGroup < 8; ++iGroup) {
        const MenuGroup& kGroup = MENU_GROUPS[iGroup];
        DrawIcon(kImage, 32 * iGroup, 0, 32, kGroup.uiColour, kGroup.pcMark);
        for (int iRow = 0; iRow < 7; ++iRow)
            if (kGroup.apcEntries[iRow] && *kGroup.apcEntries[iRow])
                DrawIcon(kImage, 32 * iGroup, 32 * (iRow + 1), 32, kGroup.uiColour, kGroup.apcEntries[iRow]);
    }
    return kImage;
}

// A notice badge: a dot in the icon's corner, lit or dimmed.
TalveriThemeImage Badge(int iFrames, uint32_t uiColour)
{
    TalveriThemeImage kImage(32 * iFrames, 32);
    for (int i = 0; i < iFrames; ++i) {
        const uint32_t uiDot = i % 2 ? TalveriThemeImage::Scale(uiColour, 140) : uiColour;
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 10; ++x)
                if ((x - 5) * (x - 5) + (y - 5) * (y - 5) <= 20)
                    kImage.Set(32 * i + 21 + x, 1 + y, uiDot);
    }
    return kImage;
}

// The speech balloon's frame: corners and edges of one pixel, a tiled centre, and the tail under the body.
TalveriThemeImage Plain(int iWidth, int iHeight, uint32_t uiArgb)
{
    return TalveriThemeImage(iWidth, iHeight, uiArgb);
}

TalveriThemeImage BalloonTail()
{
    TalveriThemeImage kImage(25, 19);
    for (int y = 0; y < 19; ++y) {
        const int iHalf = 12 - y * 12 / 18;
        for (int x = 12 - iHalf; x <= 12 + iHalf; ++x)
            kImage.Set(x, y, x == 12 - iHalf || x == 12 + iHalf ? BALLOON_EDGE : BALLOON_FILL);
    }
    for (int x = 0; x < 25; ++x)
        if (kImage.Pixel(x, 0) == BALLOON_EDGE)
            kImage.Set(x, 0, BALLOON_FILL);
    return kImage;
}

// The balloon's typing marker: a dot that grows over four frames.
TalveriThemeImage TypingFrame(int iFrame)
{
    TalveriThemeImage kImage(20, 20);
    const int iRadius = 3 + 2 * iFrame;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x)
            if ((x - 10) * (x - 10) + (y - 10) * (y - 10) <= iRadius * iRadius)
                kImage.Set(x, y, BALLOON_EDGE);
    return kImage;
}

// The moon strip: 32 cells of 24 x 24, from the new moon (cell 0) through the full moon (cell 16) and back.
TalveriThemeImage MoonStrip()
{
    TalveriThemeImage kImage(24 * 32, 24);
    for (int iCell = 0; iCell < 32; ++iCell) {
        // The lit part's edge runs across the disc: from the right rim at the new moon to the left at the full
        // moon (waxing), then the dark part comes in from the right (waning).
        const double fPhase = iCell / 32.0;
        const double fEdge = std::cos(2.0 * 3.14159265 * fPhase);
        for (int y = 0; y < 24; ++y)
            for (int x = 0; x < 24; ++x) {
                const double dx = (x - 11.5) / 10.0, dy = (y - 11.5) / 10.0;
                if (dx * dx + dy * dy > 1.0)
                    continue;
                const double fHalf = std::sqrt(1.0 - dy * dy);
                const double fTerminator = fEdge * fHalf;
                const bool bLit = fPhase <= 0.5 ? dx >= fTerminator : -dx >= fTerminator;
                kImage.Set(24 * iCell + x, y, bLit ? 0xFFF4ECC0u : 0xFF303848u);
            }
    }
    return kImage;
}

// A round frame of 36 x 36: its back (a dark disc) or its front (the rim).
TalveriThemeImage MoonFrame(bool bFront)
{
    TalveriThemeImage kImage(36, 36);
    for (int y = 0; y < 36; ++y)
        for (int x = 0; x < 36; ++x) {
            const double fDistance = std::hypot(x - 17.5, y - 17.5);
            if (bFront && fDistance > 14.5 && fDistance <= 17.5)
                kImage.Set(x, y, fDistance > 16.0 ? DARK_EDGE : EDGE);
            else if (!bFront && fDistance <= 17.5)
                kImage.Set(x, y, 0xC0101820u);
        }
    return kImage;
}

// The map button: a folded map of three panels.
TalveriThemeImage MapMark()
{
    TalveriThemeImage kImage(24, 24);
    const uint32_t auiPanels[3] = {0xFFD8D0B0u, 0xFFB8B090u, 0xFFD8D0B0u};
    for (int i = 0; i < 3; ++i)
        kImage.Fill(4 + 5 * i, 5 + (i % 2), 8 + 5 * i, 18 - (i % 2), auiPanels[i]);
    kImage.Fill(9, 9, 12, 11, 0xFFC04030u);
    return kImage;
}

// A zone's map: its ground seen from above, framed, with a faint grid every 32 pixels and the map's centre (the
// world's origin) marked.
TalveriThemeImage ZoneMap(const unsigned char aucGround[3])
{
    constexpr int SIZE = 256;
    const uint32_t uiGround =
        0xFF000000u | (uint32_t{aucGround[0]} << 16) | (uint32_t{aucGround[1]} << 8) | uint32_t{aucGround[2]};
    TalveriThemeImage kImage(SIZE, SIZE);
    kImage.Fill(0, 0, SIZE - 1, SIZE - 1, uiGround);
    for (int i = 32; i < SIZE; i += 32) {
        kImage.Fill(i, 0, i, SIZE - 1, TalveriThemeImage::Scale(uiGround, 220));
        kImage.Fill(0, i, SIZE - 1, i, TalveriThemeImage::Scale(uiGround, 220));
    }
    kImage.Outline(0, 0, SIZE - 1, SIZE - 1, DARK_EDGE);
    kImage.Fill(SIZE / 2 - 3, SIZE / 2 - 3, SIZE / 2 + 3, SIZE / 2 + 3, TalveriThemeImage::Scale(uiGround, 60));
    return kImage;
}

// The own character's pin on the zone map: a red dot with a light rim.
TalveriThemeImage MapPin()
{
    constexpr int SIZE = 12;
    TalveriThemeImage kImage(SIZE, SIZE);
    for (int y = 0; y < SIZE; ++y)
        for (int x = 0; x < SIZE; ++x) {
            const float fX = x - (SIZE - 1) / 2.0f;
            const float fY = y - (SIZE - 1) / 2.0f;
            const float fDistance = std::sqrt(fX * fX + fY * fY);
            if (fDistance <= SIZE / 2.0f - 0.5f)
                kImage.Set(x, y, fDistance > SIZE / 2.0f - 2.0f ? 0xFFF0F0F0u : 0xFFE03020u);
        }
    return kImage;
}

// The arrow around the pin that shows the own character's facing, in steps of 15 degrees clockwise from up.
TalveriThemeImage FacingArrow(int iStep)
{
    constexpr int SIZE = 24;
    constexpr float PI = 3.14159265f;
    const float fAngle = iStep * 15.0f * PI / 180.0f;
    const float fSin = std::sin(fAngle);
    const float fCos = std::cos(fAngle);
    TalveriThemeImage kImage(SIZE, SIZE);
    for (int y = 0; y < SIZE; ++y)
        for (int x = 0; x < SIZE; ++x) {
            // The point turned back to the arrow's upright frame: a triangle from the tip (0, -11) to (+-4, -6).
            const float fX = x - (SIZE - 1) / 2.0f;
            const float fY = y - (SIZE - 1) / 2.0f;
            const float fUpX = fX * fCos + fY * fSin;
            const float fUpY = -fX * fSin + fY * fCos;
            if (fUpY >= -11.0f && fUpY <= -6.0f && std::fabs(fUpX) <= (fUpY + 11.0f) * 0.8f)
                kImage.Set(x, y, 0xFFFFE040u);
        }
    return kImage;
}

// The zone map's canvas, tiled under the map picture in cells of 32 pixels: dark, with the cell's grid line on its
// top and left.
TalveriThemeImage MapCanvasCell()
{
    constexpr int CELL = 32;
    TalveriThemeImage kImage(CELL, CELL);
    kImage.Fill(0, 0, CELL - 1, CELL - 1, 0xFF101C26u);
    kImage.Fill(0, 0, CELL - 1, 0, 0xFF26404Eu);
    kImage.Fill(0, 0, 0, CELL - 1, 0xFF26404Eu);
    return kImage;
}

// A round mark of the size: a disc of the colour with a light rim, or only the rim (a ring) when bRing.
TalveriThemeImage MapDisc(int iSize, uint32_t uiColour, bool bRing)
{
    TalveriThemeImage kImage(iSize, iSize);
    const float fRadius = iSize / 2.0f - 0.5f;
    for (int y = 0; y < iSize; ++y)
        for (int x = 0; x < iSize; ++x) {
            const float fX = x - (iSize - 1) / 2.0f;
            const float fY = y - (iSize - 1) / 2.0f;
            const float fDistance = std::sqrt(fX * fX + fY * fY);
            if (fDistance > fRadius)
                continue;
            if (fDistance > fRadius - 1.5f)
                kImage.Set(x, y, bRing ? uiColour : 0xFFF0F0F0u);
            else if (!bRing)
                kImage.Set(x, y, uiColour);
        }
    return kImage;
}

// The target's mark on the zone map: a red ring with a cross through it.
TalveriThemeImage MapTarget()
{
    constexpr int SIZE = 16;
    TalveriThemeImage kImage = MapDisc(SIZE, 0xFFFF4030u, true);
    kImage.Fill(SIZE / 2 - 1, 0, SIZE / 2, 4, 0xFFFF4030u);
    kImage.Fill(SIZE / 2 - 1, SIZE - 5, SIZE / 2, SIZE - 1, 0xFFFF4030u);
    kImage.Fill(0, SIZE / 2 - 1, 4, SIZE / 2, 0xFFFF4030u);
    kImage.Fill(SIZE - 5, SIZE / 2 - 1, SIZE - 1, SIZE / 2, 0xFFFF4030u);
    return kImage;
}

// The flag set by a click on the zone map: white, as the window tints it (orange to yellow, pulsing).
TalveriThemeImage MapFlag()
{
    TalveriThemeImage kImage(12, 16);
    kImage.Fill(1, 0, 2, 15, 0xFFFFFFFFu);
    for (int y = 1; y < 8; ++y)
        kImage.Fill(3, y, 3 + (y < 4 ? 2 * y : 2 * (8 - y)), y, 0xFFFFFFFFu);
    return kImage;
}

// The sweep that rises over the zone map every few seconds: a band across the canvas, clear at its top, brightest
// at its bottom line.
TalveriThemeImage MapSweep()
{
    constexpr int WIDTH = 1280;
    constexpr int HEIGHT = 24;
    TalveriThemeImage kImage(WIDTH, HEIGHT);
    for (int y = 0; y < HEIGHT; ++y) {
        const uint32_t uiAlpha = static_cast<uint32_t>(y == HEIGHT - 1 ? 0x90 : 0x50 * y / HEIGHT);
        kImage.Fill(0, y, WIDTH - 1, y, (uiAlpha << 24) | 0x0059C1AFu);
    }
    return kImage;
}

// The life and karma scale: law (blue) on the left through neutral (green) to chaos (red) on the right, with marks
// at the borders of the neutral middle. The window hangs the character's marker in the scale at y 203, so the
// picture reaches below it: the three zones go on faintly down to the marker's track.
TalveriThemeImage LawChaosScale()
{
    constexpr int WIDTH = 580;
    constexpr int HEIGHT = 240;
    constexpr int BAR_BOTTOM = 23;
    constexpr int TRACK_TOP = 201;
    constexpr int TRACK_BOTTOM = 236;
    constexpr int LOW_END = 169;
    constexpr int HIGH_START = 410;
    TalveriThemeImage kImage(WIDTH, HEIGHT);
    const struct
    {
        int iLeft;
        int iRight;
        uint32_t uiColour;
    } akZones[] = {
        {0, LOW_END - 1, 0xFF2050C0u}, {LOW_END, HIGH_START, 0xFF30A040u}, {HIGH_START + 1, WIDTH - 1, 0xFFC03030u}};
    for (const auto& kZone : akZones) {
        const uint32_t uiRgb = kZone.uiColour & 0x00FFFFFFu;
        kImage.Fill(kZone.iLeft, 8, kZone.iRight, BAR_BOTTOM, kZone.uiColour);
        kImage.Gradient(kZone.iLeft, BAR_BOTTOM + 1, kZone.iRight, TRACK_TOP - 1, uiRgb | 0x40000000u,
                        uiRgb | 0x10000000u);
        kImage.Fill(kZone.iLeft, TRACK_TOP, kZone.iRight, TRACK_BOTTOM, uiRgb | 0x30000000u);
    }
    kImage.Outline(0, 8, WIDTH - 1, BAR_BOTTOM, EDGE);
    kImage.Outline(0, TRACK_TOP, WIDTH - 1, TRACK_BOTTOM, DARK_EDGE);
    for (int x : {LOW_END, HIGH_START}) {
        kImage.Fill(x, 4, x, BAR_BOTTOM + 4, TEXT);
        kImage.Fill(x, BAR_BOTTOM + 5, x, TRACK_BOTTOM, 0x80E8F0F8u);
    }
    return kImage;
}

// The pointer over the scale: a downward triangle, white so that the window's colour tints it.
TalveriThemeImage ScalePointer()
{
    TalveriThemeImage kImage(32, 32);
    for (int y = 0; y < 16; ++y)
        kImage.Fill(y, y, 31 - y, y, 0xFFFFFFFFu);
    return kImage;
}

} // namespace sample_field_writer

bool SampleGameWriter::BuildField(std::string& kError)
{
    using namespace sample_field_writer;

    // The player panel of the HUD: its frame, the gauges' frames, the detail button and the gloss over it, and
    // the panel's minimised icons (the player's, the partner's).
    AddPicture(62453, FrameSide());
    AddPicture(62454, FrameMiddle());
    AddPicture(62028, GaugeFrame());
    AddPicture(62451, ButtonSheet(32, 15, {"詳細"}, 10));
    AddPicture(62551, PanelGloss());
    AddPicture(61000, Icon(0xFF3A6A9Au, "人"));
    AddPicture(61001, Icon(0xFF7A3A8Au, "魔"));

    // The shortcut bar: the slots' backgrounds, their key marks and highlight, the page buttons and the minimised
    // icon.
    AddPicture(62457, SlotBackgrounds());
    AddPicture(62456, KeyMarks());
    AddPicture(62482, Highlight());
    AddPicture(62458, ButtonSheet(19, 19, {"▲", "▼"}, 11));
    AddPicture(61043, Icon(0xFF4A5A6Au, "短"));

    // The menu bar: its background, the groups' and entries' icons, the notice badges and the minimised icon.
    AddPicture(62104, Panel(316, 60));
    AddPicture(62459, MenuIcons());
    TalveriThemeImage kBadgeA = Badge(4, 0xFFFF6040u);
    for (int i = 0; i < 4; ++i) {
        TalveriThemeImage kFrame(32, 32);
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x)
                kFrame.Set(x, y, kBadgeA.Pixel(32 * i + x, y));
        AddPicture(62277 + i, kFrame);
    }
    AddPicture(62281, Badge(2, 0xFF40C0FFu));
    AddPicture(61007, Icon(0xFF4A5A6Au, "メ"));

    // The mini radar: the moon phase's labels (from the new moon up to the full moon), its frame and strip, and
    // the map button's frame, backdrop and mark.
    const char* apcPhases[9] = {"新月", "1/8", "2/8", "3/8", "半月", "5/8", "6/8", "7/8", "満月"};
    for (int i = 0; i < 9; ++i) {
        TalveriThemeImage kLabel(65, 11);
        SamplePicture::DrawCentredText(kLabel, 0, 0, 64, 10, apcPhases[i], 10, 0xFFFFFFFFu);
        AddPicture(62121 + i, kLabel);
    }
    AddPicture(62136, MoonFrame(true));
    AddPicture(62137, MoonFrame(false));
    AddPicture(62138, MoonStrip());
    AddPicture(62264, Panel(24, 24));
    AddPicture(62265, Plain(22, 22, 0x80101820u));
    AddPicture(62266, MapMark());

    // The chat window: the view buttons (the general view, then one list each), the command and option buttons
    // and the minimised icon.
    AddPicture(62102, ButtonSheet(46, 13, {"全体", "通常", "叫ぶ", "PT", "クラン", "耳打ち", "システム"}, 10));
    AddPicture(62103, ButtonSheet(19, 17, {"≡", "設", "A", "あ"}, 11, 4));
    AddPicture(61003, Icon(0xFF4A5A6Au, "話"));

    // The speech balloons over the units: the frame's eight pieces, the centre, the tail, and the typing marker.
    for (int i = 0; i < 9; ++i)
        AddPicture(62140 + i, i == 4 ? Plain(8, 8, BALLOON_FILL) : Plain(1, 1, BALLOON_EDGE));
    AddPicture(62149, BalloonTail());
    for (int i = 0; i < 4; ++i)
        AddPicture(62544 + i, TypingFrame(i));

    // The menu bar's sub-menu entries, with the alternative captions while a logout is pending. A longer entry than
    // the list's 13 columns wraps to two lines; a list's last entry keeps to one, as the balloon help of the bar's
    // button, which opened the list, stands over that entry's lower half.
    const std::pair<int32_t, const char*> akMenuTexts[] = {
        {51000, "ステータス"},   {51001, "スキル"},         {51002, "エキスパート"},   {51003, "ライフ&カルマ"},
        {51010, "仲魔リスト"},   {51011, "合体ゲージ"},     {51012, "悪魔全書"},       {51013, "プレシャス"},
        {51020, "アイテム"},     {51021, "貴重品リスト"},   {51022, "ゾーンフラグ"},   {51023, "倉庫"},
        {51030, "クエスト"},     {51040, "パーティ"},       {51041, "クラン"},         {51042, "フレンド"},
        {51043, "パーティ検索"}, {51044, "トレード検索"},   {51045, "受け取りリスト"}, {51046, "バザー"},
        {51050, "チャンネル"},   {51051, "キャラクター選択"}, {51053, "オプション"},   {51054, "キー設定"},
        {51055, "ゲーム終了"},   {51060, "ポスト"},         {51070, "調べる"},
        {51100, "キャラクター選択を中止"},                  {51101, "ゲーム終了を中止"},
    };
    for (const auto& kText : akMenuTexts)
        AddGfcText(kText.first, kText.second);
    // The table windows of the system menu's channel entry (window 100) and of the zones' maps (window 102): their
    // titles, column captions and buttons.
    const std::pair<int32_t, const char*> akTableTexts[] = {
        {1000, "チャンネル変更"}, {1001, "変更"},     {1002, "閉じる"},    {1003, "チャンネル"},
        {1004, "混雑度"},         {3000, "地図一覧"}, {3001, "地図を見る"},
    };
    for (const auto& kText : akTableTexts)
        AddGfcText(kText.first, kText.second);

    // The balloon help of the menu bar's group buttons and of the chat's tabs and buttons.
    const std::pair<int32_t, const char*> akHelpTexts[] = {
        {201, "キャラクター：ステータスやスキルを見る"}, {202, "仲魔：仲魔のリストや悪魔全書"},
        {203, "アイテム：所持品や倉庫"},                 {204, "コミュニティ：パーティ・クラン・フレンド"},
        {205, "システム：オプションやログアウト"},       {206, "ポスト：届いた手紙や荷物"},
        {207, "クエスト：受けているクエスト"},           {208, "調べる：近くのものを調べる"},
        {101, "通常：近くの人に話す"},                   {102, "叫ぶ：ゾーン全体に話す"},
        {103, "パーティ：パーティの仲間に話す"},         {104, "耳打ち：相手を決めて話す"},
        {105, "チャットの設定"},                         {106, "チャットのコマンド"},
        {109, "クラン：クランの仲間に話す"},
    };
    for (const auto& kText : akHelpTexts)
        AddHelpText(kText.first, kText.second);

    // The option window: its bottom buttons, caption and tabs, and the captions, ends and choices of its five pages.
    const std::pair<int32_t, const char*> akOptionTexts[] = {
        {52000, "決定"},           {52001, "初期値"},         {52002, "キャンセル"},     {52100, "オプション"},
        {52101, "画面"},           {52102, "グラフィック"},   {52103, "サウンド"},       {52104, "操作"},
        {52105, "ウィンドウ"},     {52106, "明るさ"},         {52107, "暗"},             {52108, "明"},
        {52109, "画面の揺れ"},     {52110, "あり"},           {52111, "なし"},           {52112, "武器の軌跡"},
        {52113, "描画距離"},       {52114, "近"},             {52115, "遠"},           {52116, "キャラクター表示距離"},
        {52117, "エフェクト表示距離"}, {52118, "ボーンの細かさ"}, {52119, "低"},         {52120, "高"},
        {52121, "テクスチャの品質"}, {52122, "影"},           {52123, "オン"},           {52124, "オフ"},
        {52125, "空"},             {52126, "霧"},             {52127, "光の効果"},       {52128, "BGM"},
        {52129, "音を出さない"},   {52130, "小"},             {52131, "大"},             {52132, "効果音"},
        {52133, "タイプ1"},        {52134, "タイプ2"},        {52135, "マウスホイール"}, {52136, "ショートカットの形"},
        {52137, "横長"},           {52138, "二段"},           {52139, "三段"},           {52140, "縦長"},
        {52141, "ショートカットの数"}, {52142, "アイテムの自動取得"}, {52143, "する"},   {52144, "しない"},
        {52145, "ウィンドウの配置"}, {52146, "すべてのウィンドウを初期位置に戻す"},      {52147, "リセット"},
    };
    for (const auto& kText : akOptionTexts)
        AddGfcText(kText.first, kText.second);

    // The key configuration: its buttons, tabs, title and list captions, and the rows of its three lists (the
    // groups' headings and the actions, in the lists' order); the question when a key is taken already, and the
    // modifier keys' names before a key.
    // clang-format off
    const std::pair<int32_t, const char*> akKeyConfigTexts[] = {
        {53000, "決定"},           {53001, "初期値"},         {53002, "キャンセル"},     {53100, "基本操作"},
        {53101, "ショートカット"}, {53102, "ウィンドウ"},     {53105, "キー設定"},
        {53106, "操作を選んで、割り当てるキーを押してください。"},
        {53107, "ショートカットを選んで、割り当てるキーを押してください。"},
    };
    for (const auto& kText : akKeyConfigTexts)
        AddGfcText(kText.first, kText.second);
    // Basic controls (53108-53142), shortcuts (53143-53171) and windows (53172-53218).
    const std::vector<const char*> kKeyRows = {
        "移動", "前進", "後退", "左旋回", "右旋回", "カメラを近づける", "カメラを離す", "カメラを上へ", "カメラを下へ",
        "カメラを左へ", "カメラを右へ", "ターゲット", "プレイヤーを狙う", "悪魔を狙う", "行動", "休む", "リロード",
        "仲魔に攻撃させる", "仲魔を待機させる", "対象を入れ替える", "エモーション", "おじぎ", "ありがとう", "笑う",
        "はい", "いいえ", "口笛", "さようなら", "拍手", "指さし", "表示", "頭上の表示を切り替える", "その他",
        "プレイヤーを選ぶ", "選択をやめる"};
    const std::vector<const char*> kShortcutRows = {
        "リスト", "リストを上へ", "リストを下へ", "仲魔のショートカット", "仲魔 1", "仲魔 2", "仲魔 3", "仲魔 4",
        "仲魔 5", "仲魔 6", "仲魔 7", "仲魔 8", "プレイヤーのショートカット", "スロット 1", "スロット 2",
        "スロット 3", "スロット 4", "スロット 5", "スロット 6", "スロット 7", "スロット 8", "スロット 9",
        "スロット 10", "スロット 11", "スロット 12", "スロット 13", "スロット 14", "スロット 15", "スロット 16"};
    const std::vector<const char*> kWindowRows = {
        "キャラクター", "ステータス", "スキル", "コマンド", "エキスパート", "チェインエキスパート", "ライフ＆カルマ",
        "仲魔", "仲魔リスト", "合体ゲージ", "悪魔全書", "仲魔の情報", "仲魔のスキル", "仲魔の作戦", "仲魔の特性",
        "アイテム", "アイテム", "貴重品", "マップ", "倉庫", "現在地", "クエスト", "クエスト", "エピソード",
        "トライアル", "コミュニティ", "パーティ", "クラン", "フレンド", "パーティ検索", "トレード検索",
        "受け取りリスト", "バザー", "システム", "チャンネル", "オプション", "ポスト", "ポスト", "ウィンドウ",
        "すべて閉じる", "表示を切り替える", "チャット", "通常", "叫ぶ", "パーティ", "クラン", "耳打ち"};
    // clang-format on
    int32_t iKeyText = 53108;
    for (const std::vector<const char*>* pkRows : {&kKeyRows, &kShortcutRows, &kWindowRows})
        for (const char* pcRow : *pkRows)
            AddGfcText(iKeyText++, pcRow);
    AddClientText(26100, "このキーはほかの操作に割り当てられています。入れ替えますか？");
    AddClientText(26101, "Shift+");
    AddClientText(26102, "Ctrl+");
    AddClientText(26103, "Alt+");

    // The chat's option window (its buttons, its two groups, its eleven switches and title) and its emotion menu
    // (the title, and the entries of the emotions in the menu's order).
    const std::pair<int32_t, const char*> akChatOptionTexts[] = {
        {32000, "決定"},
        {32001, "キャンセル"},
        {32100, "表示するタブ"},
        {32101, "全体に表示する"},
        {32102, "通常"},
        {32103, "叫ぶ"},
        {32104, "パーティ"},
        {32105, "クラン"},
        {32106, "耳打ち"},
        {32107, "システム"},
        {32108, "戦闘"},
        {32109, "取得"},
        {32110, "未読の印を表示する"},
        {32111, "チャットログを保存する"},
        {32112, "時刻を表示する"},
        {32113, "チャットの設定"},
        {50017, "おじぎ"},
        {50018, "ありがとう"},
        {50019, "笑う"},
        {50020, "いいえ"},
        {50021, "口笛"},
        {50022, "さようなら"},
        {50023, "指さし"},
        {50024, "手を振る"},
        {50025, "座る"},
        {50026, "踊る"},
        {50027, "はい"},
        {50028, "拍手"},
    };
    for (const auto& kText : akChatOptionTexts)
        AddGfcText(kText.first, kText.second);
    // The skill window's command page: its groups' headings (the emotions' also heads the chat's emotion menu), and
    // the end of an effect that lends a command for a while.
    AddClientText(26170, "基本");
    AddClientText(26171, "仲魔");
    AddClientText(26172, "コミュニケーション");
    AddClientText(26173, "エモーション");
    AddClientText(26174, "アクション");
    AddClientText(26175, "（%d月%d日%d時%d分まで）");

    // The number entry (calculator): its range (from, to), and the question of the bag's split (the item's name).
    AddGfcText(27100, "%d～%d");
    AddClientText(25041, "%sをいくつ分けますか？");
    // The zone map list's button, while the map screen is closed and while it is open.
    AddClientText(25100, "地図を見る");
    AddClientText(25101, "地図を閉じる");

    // The zone map's buttons (centre on the player, zoom in and out), and the life and karma window's title and
    // button, its scale from law to chaos and the scale's pointer.
    AddGfcText(49000, "現在地");
    AddGfcText(49001, "＋");
    AddGfcText(49002, "－");
    AddGfcText(34000, "閉じる");
    AddGfcText(34100, "ライフ＆カルマ");
    AddPicture(62468, LawChaosScale());
    AddPicture(62469, ScalePointer());

    // Chat: a refused line, a whisper without a target, a whisper sent (target, text), a line (speaker, text), the
    // chat log's opening and closing lines (the time), a whisper received (speaker, text); and the logout's
    // countdown.
    AddClientText(25030, "チャットは禁止されています。");
    AddClientText(25031, "耳打ちの相手を入力してください。");
    AddClientText(25032, "%s へ : %s");
    AddClientText(25033, "%s : %s");
    AddClientText(25034, "チャットログ開始 %s");
    AddClientText(25035, "チャットログ終了 %s");
    AddClientText(25036, "%s から : %s");
    // The game server lost in the field.
    AddClientText(25000, "ゲームサーバーとの接続が切れました。");
    AddClientText(25001, "ゲームサーバーから切断されました。");
    AddSystemText(51, "ログアウトまであと%d秒です。");

    // What the NPC says, one line of the event message after another.
    if (!AddTableRecords(
            "CEventMessageData.bin",
            [](const SampleTableWriter& kWriter, std::vector<SampleRecord>& kRecords, std::string&) {
                SampleRecord kRecord = kWriter.MakeRecord(sample_field::NPC_TALK);
                kRecord.kItems.resize(1);
                for (const char* pcLine : sample_field::NPC_TALK_LINES) {
                    std::string kItem(EVENT_MESSAGE_ITEM, '\0');
                    std::memcpy(kItem.data() + RvTextField::EVENT_MESSAGE_TEXT, pcLine, std::strlen(pcLine));
                    kRecord.kItems[0].push_back(std::move(kItem));
                }
                kRecords.push_back(std::move(kRecord));
                return true;
            },
            kError))
        return false;

    // The warp skill, its icon and the warp points it lists; the warp list's title, buttons and question.
    AddPicture(sample_field::WARP_SKILL_ICON, Icon(0xFF4A7ABAu, "転"));
    if (!AddTableRecords(
            "SkillData.bin",
            [](const SampleTableWriter& kWriter, std::vector<SampleRecord>& kRecords, std::string&) {
                SampleRecord kRecord = kWriter.MakeRecord(sample_field::WARP_SKILL);
                const uint8_t ucActive = 1;
                PutBytes(kRecord.kBytes, RvSkillField::PASSIVE, &ucActive, 1);
                PutBytes(kRecord.kBytes, RvSkillField::KIND, &sample_field::WARP_SKILL_KIND, 1);
                PutBytes(kRecord.kBytes, RvSkillField::CLASS, &sample_field::WARP_SKILL_CLASS, 1);
                PutBytes(kRecord.kBytes, RvSkillField::TARGET_TYPE, &sample_field::WARP_TARGET_KIND, 1);
                PutBytes(kRecord.kBytes, RvSkillField::GROUP, &sample_field::WARP_SKILL, 4);
                PutBytes(kRecord.kBytes, RvSkillField::FUNCTION_CODE, &sample_field::WARP_FUNCTION, 2);
                kRecords.push_back(std::move(kRecord));
                return true;
            },
            kError) ||
        !AddTableRecords(
            "CSkillData.bin",
            [](const SampleTableWriter& kWriter, std::vector<SampleRecord>& kRecords, std::string&) {
                SampleRecord kRecord = kWriter.MakeRecord(sample_field::WARP_SKILL);
                PutBytes(kRecord.kBytes, RvCSkillField::NAME, sample_field::WARP_SKILL_NAME,
                         std::strlen(sample_field::WARP_SKILL_NAME));
                PutBytes(kRecord.kBytes, RvCSkillField::ICON, &sample_field::WARP_SKILL_ICON, 2);
                kRecords.push_back(std::move(kRecord));
                return true;
            },
            kError) ||
        !SetTableRecords(
            "WarpPointData.bin",
            [](const SampleTableWriter& kWriter, std::vector<SampleRecord>& kRecords, std::string&) {
                for (const sample_field::WarpPoint& kPoint : sample_field::WARP_POINTS) {
                    SampleRecord kRecord = kWriter.MakeRecord(kPoint.iId);
                    PutBytes(kRecord.kBytes, WARP_POINT_NAME, kPoint.pcName, std::strlen(kPoint.pcName));
                    kRecords.push_back(std::move(kRecord));
                }
                return true;
            },
            kError))
        return false;
    AddGfcText(82000, "キャンセル");
    AddGfcText(82001, "決定");
    AddGfcText(82100, "ワープ先の選択");
    AddClientText(26240, "%sへワープしますか？");

    // The zone maps of the plain and the dunes: shown, each its own picture (of its zone's id, in the style of a
    // zone of kind 0), the world's origin at the picture's centre; the own character's pin and its facing arrows.
    AddClientFile("Interface/tga/MIT_" + std::to_string(sample_field::PLAIN_ZONE) + "a.dds",
                  SamplePicture::Dds(ZoneMap(sample_field::PLAIN_GROUND)));
    AddClientFile("Interface/tga/MIT_" + std::to_string(sample_field::DUNES_ZONE) + "a.dds",
                  SamplePicture::Dds(ZoneMap(sample_field::DUNES_GROUND)));
    AddPicture(62208, MapCanvasCell());
    AddPicture(62209, MapPin());
    AddPicture(62210, MapTarget());
    AddPicture(62211, MapFlag());
    // A party member's mark, and the map's markers of the first kind of each list (the windows' defaults).
    AddPicture(62212, MapDisc(12, 0xFF30A0E0u, false));
    AddPicture(62219, MapDisc(12, 0xFFE0C030u, false));
    AddPicture(62233, MapDisc(10, 0xFF40C060u, false));
    AddPicture(62262, MapSweep());
    for (int iStep = 0; iStep < 24; ++iStep)
        AddPicture(62238 + iStep, FacingArrow(iStep));
    if (!SetTableRecords(
            "BinaryData/Client/CMapData.bin",
            [](const SampleTableWriter& kWriter, std::vector<SampleRecord>& kRecords, std::string&) {
                for (int32_t iZone : {sample_field::PLAIN_ZONE, sample_field::DUNES_ZONE}) {
                    SampleRecord kRecord = kWriter.MakeRecord(iZone);
                    kRecord.kBytes[RvCMapField::MAP_ENABLED] = 1;
                    kRecords.push_back(std::move(kRecord));
                }
                return true;
            },
            kError))
        return false;

    // The NPC beside the start: a human NPC (type 0) of the sample's third figure.
    return SetTableRecords(
        "hNPCData.bin",
        [](const SampleTableWriter& kWriter, std::vector<SampleRecord>& kRecords, std::string&) {
            SampleRecord kRecord = kWriter.MakeRecord(sample_field::NPC_RECORD);
            kRecord.kBytes[RvHNpcRecord::NPC_TYPE] = 0;
            std::memcpy(kRecord.kBytes.data() + RvHNpcRecord::MODEL_ID, &sample_field::NPC_MODEL,
                        sizeof(sample_field::NPC_MODEL));
            std::memcpy(kRecord.kBytes.data() + RvHNpcRecord::NAME, sample_field::NPC_NAME,
                        std::strlen(sample_field::NPC_NAME));
            kRecords.push_back(std::move(kRecord));
            return true;
        },
        kError);
}
