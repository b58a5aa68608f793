// What the sample folder holds for the pictures every window shares: the basic commands' icons (the shortcut bar,
// the command list and the skill list show them), the windows' minimised icons, the windows' top frames of the five
// frame styles and the sub menus' title strips. Built before the areas' own writers, which replace any of these
// they draw themselves.

#include "client/sample/SampleGameWriter.h"

#include "client/sample/SamplePicture.h"

#include <algorithm>
#include <string>

namespace sample_icon_writer {

constexpr uint32_t TEXT = 0xFFE8F0F8u;
constexpr uint32_t SHADOW = 0xC0000000u;
constexpr int ICON = 32;

// The largest pixel height from iLargest down to 8 at which the text is at most iWidth wide and iHeight high.
int FittingHeight(const std::string& kText, int iWidth, int iHeight, int iLargest)
{
    int iPixels = std::min(iLargest, iHeight);
    while (iPixels > 8 && SamplePicture::TextWidth(kText, iPixels) > iWidth)
        --iPixels;
    return iPixels;
}

// Text as large as fits the inclusive rectangle, centred, with a one-pixel shadow.
void DrawFittedText(TalveriThemeImage& kImage, int iLeft, int iTop, int iRight, int iBottom, const std::string& kText,
                    int iLargest, uint32_t uiArgb)
{
    const int iPixels = FittingHeight(kText, iRight - iLeft + 1, iBottom - iTop + 1, iLargest);
    SamplePicture::DrawCentredText(kImage, iLeft + 1, iTop + 1, iRight + 1, iBottom + 1, kText, iPixels, SHADOW);
    SamplePicture::DrawCentredText(kImage, iLeft, iTop, iRight, iBottom, kText, iPixels, uiArgb);
}

// A 32 x 32 icon: a framed square of the colour, lit from the top, with its name below the top 8 rows (where the
// shortcut bar puts its key mark); a lit icon (a command that is on) gets a bright inner rim.
TalveriThemeImage Icon(uint32_t uiColour, const std::string& kName, bool bLit = false)
{
    TalveriThemeImage kImage(ICON, ICON);
    kImage.Gradient(0, 0, ICON - 1, ICON - 1, TalveriThemeImage::Scale(uiColour, 300),
                    TalveriThemeImage::Scale(uiColour, 140));
    kImage.Outline(0, 0, ICON - 1, ICON - 1, TalveriThemeImage::Scale(uiColour, 380));
    if (bLit)
        kImage.Outline(1, 1, ICON - 2, ICON - 2, 0xFFFFE060u);
    DrawFittedText(kImage, 2, 8, ICON - 3, ICON - 3, kName, 18, TEXT);
    return kImage;
}

// The basic commands' icons by image id, with the colour of the command's group: own actions, orders to the
// partner, requests to other players, emotes and the other actions.
constexpr uint32_t OWN = 0xFF3A6A9Au;
constexpr uint32_t PARTNER = 0xFF7A3A8Au;
constexpr uint32_t COMMUNICATION = 0xFF2A7A8Au;
constexpr uint32_t EMOTE = 0xFF8A6A2Au;
constexpr uint32_t ACTION = 0xFF3A8A5Au;

struct CommandIcon
{
    int iImage;
    uint32_t uiColour;
    const char* pcName;
    bool bLit;
};

constexpr CommandIcon COMMAND_ICONS[] = {
    {60000, OWN, "攻撃", false},          {60001, OWN, "中止", true},           {60002, OWN, "移動", false},
    {60003, OWN, "追従", false},          {60004, OWN, "調査", false},          {60005, OWN, "休憩", false},
    {60006, OWN, "補充", false},          {60007, PARTNER, "戦え", false},      {60008, PARTNER, "待て", false},
    {60010, PARTNER, "交代", false},      {60011, PARTNER, "騎乗", false},      {60012, PARTNER, "解除", true},
    {60013, PARTNER, "技壱", false},      {60014, PARTNER, "技弐", false},      {60015, COMMUNICATION, "取引", false},
    {60016, COMMUNICATION, "PT", false},  {60017, COMMUNICATION, "友達", false}, {60018, COMMUNICATION, "族", false},
    {60019, EMOTE, "挨拶", false},        {60020, EMOTE, "礼", false},          {60021, EMOTE, "拍手", false},
    {60022, EMOTE, "喜ぶ", false},        {60023, EMOTE, "笑う", false},        {60024, EMOTE, "怒る", false},
    {60025, EMOTE, "泣く", false},        {60026, EMOTE, "驚く", false},        {60027, EMOTE, "手振", false},
    {60028, EMOTE, "座る", false},        {60029, EMOTE, "踊る", false},        {60030, EMOTE, "困る", false},
    {60031, ACTION, "動作1", false},      {60032, ACTION, "動作2", false},      {60033, ACTION, "動作3", false},
    {60034, ACTION, "動作4", false},      {60035, ACTION, "動作5", false},
};

// The windows' minimised icons by image id: the window's mark in the colour of the menu group it belongs to.
constexpr uint32_t CHARACTER = 0xFF3A6A9Au;
constexpr uint32_t DEVIL = 0xFF7A3A8Au;
constexpr uint32_t ITEM = 0xFF8A6A2Au;
constexpr uint32_t QUEST = 0xFF3A8A5Au;
constexpr uint32_t SOCIAL = 0xFF2A7A8Au;
constexpr uint32_t SYSTEM = 0xFF5A5A6Au;
constexpr uint32_t POST = 0xFF8A4A3Au;

struct WindowIcon
{
    int iImage;
    uint32_t uiColour;
    const char* pcMark;
};

constexpr WindowIcon WINDOW_ICONS[] = {
    {61000, CHARACTER, "人"}, {61001, DEVIL, "魔"},     {61002, SOCIAL, "隊"},    {61003, SYSTEM, "話"},
    {61006, SYSTEM, "図"},    {61007, SYSTEM, "メ"},    {61008, CHARACTER, "的"}, {61009, CHARACTER, "状"},
    {61010, DEVIL, "仲"},     {61011, ITEM, "袋"},      {61012, SOCIAL, "交"},    {61013, SYSTEM, "設"},
    {61014, SYSTEM, "線"},    {61015, DEVIL, "契"},     {61016, ITEM, "宝"},      {61017, ITEM, "宝"},
    {61018, POST, "郵"},      {61019, ITEM, "貴"},      {61020, SYSTEM, "名"},    {61021, SYSTEM, "地"},
    {61022, ITEM, "店"},      {61025, DEVIL, "魔"},     {61026, SYSTEM, "入"},    {61027, ITEM, "倉"},
    {61028, ITEM, "宝"},      {61029, DEVIL, "合"},     {61030, SOCIAL, "取"},    {61031, SOCIAL, "隊"},
    {61032, SOCIAL, "友"},    {61033, SOCIAL, "拒"},    {61034, SYSTEM, "選"},    {61035, SYSTEM, "終"},
    {61036, SYSTEM, "設"},    {61038, ITEM, "倉"},      {61039, ITEM, "倉"},      {61040, ITEM, "倉"},
    {61041, ITEM, "倉"},      {61042, ITEM, "倉"},      {61043, SYSTEM, "短"},    {61044, SOCIAL, "族"},
    {61045, SOCIAL, "市"},    {61046, ITEM, "貸"},      {61047, QUEST, "任"},     {61048, SOCIAL, "受"},
    {61049, SOCIAL, "商"},    {61050, SOCIAL, "探"},    {61052, DEVIL, "書"},     {61053, SYSTEM, "鍵"},
    {61054, ITEM, "宝"},      {61055, ITEM, "解"},      {61056, ITEM, "倉"},      {61057, CHARACTER, "匠"},
    {61058, ITEM, "再"},      {61059, CHARACTER, "技"}, {61060, CHARACTER, "専"}, {61061, CHARACTER, "性"},
    {61062, DEVIL, "宝"},     {61063, DEVIL, "合"},     {61064, SYSTEM, "ウ"},
};

// The top frame of a frame style: the end piece (its left half closes the frame on the left, its right half on
// the right) and the middle piece the window stretches between them.
constexpr int FRAME_HEIGHT = 18;
constexpr int FRAME_END_WIDTH = 16;

struct FrameStyle
{
    uint32_t uiTop;
    uint32_t uiBottom;
    uint32_t uiEdge;
};

constexpr FrameStyle FRAME_STYLES[5] = {
    {0xF0284A64u, 0xF0142434u, 0xFF6A8CA8u}, // dialogs
    {0xF0204A4Cu, 0xF0102426u, 0xFF6AA8A4u}, // lists and inventories
    {0xF0303A50u, 0xF0181C28u, 0xFF8A94B8u}, // the menu bar's sub menus
    {0xC0203848u, 0xC0101C26u, 0xFF6A8CA8u}, // chat
    {0xF0504028u, 0xF0282014u, 0xFFB8A070u}, // notices
};

TalveriThemeImage FrameEnd(const FrameStyle& kStyle)
{
    TalveriThemeImage kImage(FRAME_END_WIDTH, FRAME_HEIGHT);
    const int iRight = FRAME_END_WIDTH - 1;
    for (int y = 0; y < FRAME_HEIGHT; ++y) {
        // Rounded top corners: the first rows begin further in.
        const int iInset = y < 3 ? 3 - y : 0;
        for (int x = iInset; x <= iRight - iInset; ++x) {
            const bool bEdge = y == 0 || x == iInset || x == iRight - iInset;
            kImage.Set(x, y, bEdge ? kStyle.uiEdge
                                   : TalveriThemeImage::Mix(kStyle.uiTop, kStyle.uiBottom, y * 256 / FRAME_HEIGHT));
        }
    }
    // The line under the title row.
    kImage.Fill(0, FRAME_HEIGHT - 1, iRight, FRAME_HEIGHT - 1, kStyle.uiEdge);
    return kImage;
}

TalveriThemeImage FrameMiddle(const FrameStyle& kStyle)
{
    TalveriThemeImage kImage(8, FRAME_HEIGHT);
    kImage.Gradient(0, 0, 7, FRAME_HEIGHT - 1, kStyle.uiTop, kStyle.uiBottom);
    kImage.Fill(0, 0, 7, 0, kStyle.uiEdge);
    kImage.Fill(0, FRAME_HEIGHT - 1, 7, FRAME_HEIGHT - 1, kStyle.uiEdge);
    return kImage;
}

// The sub menus' titles: a 115 x 18 strip per menu group, group 0 on top, with the group's caption.
constexpr int TITLE_WIDTH = 115;
constexpr int TITLE_HEIGHT = 18;
constexpr const char* GROUP_CAPTIONS[8] = {"キャラクター", "仲魔", "アイテム", "クエスト",
                                           "コミュニケーション", "システム", "ポスト", "調べる"};

TalveriThemeImage SubMenuTitles()
{
    TalveriThemeImage kImage(TITLE_WIDTH, TITLE_HEIGHT * 8);
    const FrameStyle& kStyle = FRAME_STYLES[2];
    for (int iGroup = 0; iGroup < 8; ++iGroup) {
        const int y = TITLE_HEIGHT * iGroup;
        kImage.Gradient(0, y, TITLE_WIDTH - 1, y + TITLE_HEIGHT - 1, TalveriThemeImage::Scale(kStyle.uiTop, 360),
                        kStyle.uiBottom);
        kImage.Outline(0, y, TITLE_WIDTH - 1, y + TITLE_HEIGHT - 1, kStyle.uiEdge);
        DrawFittedText(kImage, 6, y + 2, TITLE_WIDTH - 7, y + TITLE_HEIGHT - 3, GROUP_CAPTIONS[iGroup], 13, TEXT);
    }
    return kImage;
}


// The kit's own pictures, which every list, table, icon and button of the windows shares.
constexpr uint32_t GLOW = 0xFFFF8A30u;   // the pointer-over and selection looks' orange
constexpr uint32_t MARK = 0xFFF0F4F8u;   // check marks and arrows
constexpr int SKIN_HEIGHT = 17;          // a list row's skin pieces
constexpr int SKIN_CAP = 10;

uint32_t WithAlpha(uint32_t uiArgb, uint32_t uiAlpha)
{
    return (uiArgb & 0x00FFFFFFu) | (uiAlpha << 24);
}

// One piece of a row's pointer-over or selection look: 0 the left end, 1 the middle (stretched), 2 the right end.
// The look is a band of the orange brighter at its rims, its ends closing the band with a rounded edge.
TalveriThemeImage SkinPiece(int iPiece, bool bSelected)
{
    const int iWidth = iPiece == 1 ? 4 : SKIN_CAP;
    TalveriThemeImage kImage(iWidth, SKIN_HEIGHT);
    const uint32_t uiBody = bSelected ? 0x60u : 0x30u;
    const uint32_t uiRim = bSelected ? 0xE0u : 0x90u;
    for (int y = 0; y < SKIN_HEIGHT; ++y)
        for (int x = 0; x < iWidth; ++x) {
            // The distance to the band's end on this piece's side (none for the middle).
            const int iFromEnd = iPiece == 0 ? x : iPiece == 2 ? iWidth - 1 - x : SKIN_CAP;
            const int iFromRim = std::min(y, SKIN_HEIGHT - 1 - y);
            if (iFromEnd < 2 && iFromRim < 2 - iFromEnd)
                continue; // the rounded corner
            const bool bRim = iFromRim == 0 || iFromEnd == 0;
            kImage.Set(x, y, WithAlpha(GLOW, bRim ? uiRim : uiBody + (SKIN_HEIGHT / 2 - iFromRim) * 4));
        }
    return kImage;
}

// The clock shade's corner pictures: a right triangle filling one half of the square, cut along its diagonal.
// Corner 0 fills the upper left half, 1 the lower right, 2 the lower left and 3 the upper right: the order of the
// image control's table, whose quarters of the clock (top right first, clockwise) take corners 1, 2, 0 and 3.
TalveriThemeImage ShadeCorner(int iCorner)
{
    constexpr int SIZE = 32;
    TalveriThemeImage kImage(SIZE, SIZE);
    for (int y = 0; y < SIZE; ++y)
        for (int x = 0; x < SIZE; ++x) {
            bool bInside = false;
            switch (iCorner) {
            case 0: bInside = x + y < SIZE; break;
            case 1: bInside = x + y >= SIZE - 1; break;
            case 2: bInside = x <= y; break;
            default: bInside = x >= y; break;
            }
            if (bInside)
                kImage.Set(x, y, 0xFFFFFFFFu);
        }
    return kImage;
}

// The strip of 9 x 9 marks: the check mark, a cross, the back (up) and the next (down) arrows.
TalveriThemeImage MarkStrip()
{
    TalveriThemeImage kImage(36, 9);
    constexpr int CHECK[][2] = {{1, 4}, {2, 5}, {3, 6}, {4, 5}, {5, 4}, {6, 3}, {7, 2}, {8, 1}};
    for (const auto& kPoint : CHECK) {
        kImage.Set(kPoint[0], kPoint[1], MARK);
        kImage.Set(kPoint[0], kPoint[1] + 1, MARK);
    }
    for (int i = 1; i < 8; ++i) {
        kImage.Set(9 + i, i, MARK);
        kImage.Set(17 - i, i, MARK);
    }
    for (int iRow = 0; iRow < 5; ++iRow) {
        kImage.Fill(18 + 4 - iRow, 2 + iRow, 18 + 4 + iRow, 2 + iRow, MARK);
        kImage.Fill(27 + 4 - iRow, 6 - iRow, 27 + 4 + iRow, 6 - iRow, MARK);
    }
    return kImage;
}

// A small button's faces, one above the other for the states normal, pointer over and pressed.
TalveriThemeImage ButtonStates(int iWidth, int iHeight)
{
    TalveriThemeImage kImage(iWidth, iHeight * 3);
    const uint32_t auiTop[3] = {0xFF3A5A70u, 0xFF4A7A98u, 0xFF243A4Au};
    const uint32_t auiBottom[3] = {0xFF1A2C38u, 0xFF24404Eu, 0xFF2E4A5Eu};
    for (int iState = 0; iState < 3; ++iState) {
        const int y = iHeight * iState;
        kImage.Gradient(0, y, iWidth - 1, y + iHeight - 1, auiTop[iState], auiBottom[iState]);
        kImage.Outline(0, y, iWidth - 1, y + iHeight - 1, 0xFF6A8CA8u);
    }
    return kImage;
}

// The marks over the small buttons (drawn white and tinted by the button): a plus, a minus, a dot and a ring for
// the 16-wide button's four indexes; an arrow turning round for the wide one.
TalveriThemeImage ButtonMarks(bool bWide)
{
    if (bWide) {
        TalveriThemeImage kImage(45, 16);
        kImage.Fill(12, 7, 32, 8, 0xFFFFFFFFu);
        for (int i = 0; i < 4; ++i) {
            kImage.Fill(12 + i, 7 - i, 12 + i, 8 + i, 0xFFFFFFFFu);
            kImage.Fill(32 - i, 7 - i, 32 - i, 8 + i, 0xFFFFFFFFu);
        }
        return kImage;
    }
    TalveriThemeImage kImage(64, 16);
    kImage.Fill(4, 7, 11, 8, 0xFFFFFFFFu);
    kImage.Fill(7, 4, 8, 11, 0xFFFFFFFFu);
    kImage.Fill(20, 7, 27, 8, 0xFFFFFFFFu);
    kImage.Fill(38, 6, 41, 9, 0xFFFFFFFFu);
    kImage.Outline(52, 4, 59, 11, 0xFFFFFFFFu);
    return kImage;
}

// The tri-state toggle's 14 x 14 box, its normal look above its pointer-over look.
TalveriThemeImage ToggleBox(uint32_t uiColour)
{
    TalveriThemeImage kImage(14, 28);
    for (int iState = 0; iState < 2; ++iState) {
        const int y = 14 * iState;
        kImage.Gradient(0, y, 13, y + 13, TalveriThemeImage::Scale(uiColour, iState ? 330 : 260),
                        TalveriThemeImage::Scale(uiColour, 140));
        kImage.Outline(0, y, 13, y + 13, iState ? GLOW : 0xFF6A8CA8u);
    }
    return kImage;
}

// The toggle's marks (tinted by the look): a check for the first two values, a filled square for the third.
TalveriThemeImage ToggleMark(bool bSquare)
{
    TalveriThemeImage kImage(14, 28);
    for (int iState = 0; iState < 2; ++iState) {
        const int y = 14 * iState;
        if (bSquare) {
            kImage.Fill(4, y + 4, 9, y + 9, 0xFFFFFFFFu);
            continue;
        }
        for (int i = 0; i < 4; ++i)
            kImage.Fill(3 + i, y + 6 + i, 3 + i, y + 7 + i, 0xFFFFFFFFu);
        for (int i = 0; i < 5; ++i)
            kImage.Fill(7 + i, y + 8 - i, 7 + i, y + 9 - i, 0xFFFFFFFFu);
    }
    return kImage;
}

// An icon's pointer-over highlight (four frames: a rim that brightens and fades) and its selection highlight
// (eight frames: a bright arc running round the rim), each 32 x 32.
TalveriThemeImage HoverFrame(int iFrame)
{
    TalveriThemeImage kImage(ICON, ICON);
    const uint32_t auiAlpha[4] = {0x70u, 0xB0u, 0xF0u, 0xB0u};
    kImage.Outline(0, 0, ICON - 1, ICON - 1, WithAlpha(0xFFFFE0A0u, auiAlpha[iFrame]));
    kImage.Outline(1, 1, ICON - 2, ICON - 2, WithAlpha(0xFFFFE0A0u, auiAlpha[iFrame] / 2));
    kImage.Fill(2, 2, ICON - 3, ICON - 3, WithAlpha(0xFFFFFFFFu, auiAlpha[iFrame] / 8));
    return kImage;
}

TalveriThemeImage SelectionFrame(int iFrame)
{
    TalveriThemeImage kImage(ICON, ICON);
    kImage.Outline(0, 0, ICON - 1, ICON - 1, WithAlpha(GLOW, 0xC0u));
    // The rim's pixels in their order round the icon (clockwise from the top left); the arc is an eighth of them
    // long and starts an eighth further on in each frame.
    constexpr int RIM = 4 * (ICON - 1);
    for (int i = 0; i < RIM / 4; ++i) {
        const int iAt = (iFrame * RIM / 8 + i) % RIM;
        const int iSide = iAt / (ICON - 1);
        const int iAlong = iAt % (ICON - 1);
        const int x = iSide == 0 ? iAlong : iSide == 1 ? ICON - 1 : iSide == 2 ? ICON - 1 - iAlong : 0;
        const int y = iSide == 0 ? 0 : iSide == 1 ? iAlong : iSide == 2 ? ICON - 1 : ICON - 1 - iAlong;
        kImage.Set(x, y, 0xFFFFF0C0u);
        kImage.Set(std::clamp(x + (iSide == 3 ? 1 : iSide == 1 ? -1 : 0), 0, ICON - 1),
                   std::clamp(y + (iSide == 0 ? 1 : iSide == 2 ? -1 : 0), 0, ICON - 1), 0xFFFFC060u);
    }
    return kImage;
}

// The frame round a small framed icon (14 x 14).
TalveriThemeImage SmallIconFrame()
{
    TalveriThemeImage kImage(14, 14);
    kImage.Outline(0, 0, 13, 13, 0xFF6A8CA8u);
    return kImage;
}

// The partner list's row grip (the rows are dragged to reorder the partners): three short lines.
TalveriThemeImage RowGrip()
{
    TalveriThemeImage kImage(16, 16);
    for (int i = 0; i < 3; ++i)
        kImage.Fill(3, 4 + 4 * i, 12, 5 + 4 * i, 0xFF8AA8C0u);
    return kImage;
}

// The experts' points gauge frame: room for a 150-pixel bar at (2, 2), 7 high.
TalveriThemeImage ExpertGaugeFrame()
{
    TalveriThemeImage kImage(154, 11, 0xFF0A1218u);
    kImage.Outline(0, 0, 153, 10, 0xFF6A8CA8u);
    return kImage;
}

// The rank-down button's strip of 19 x 11 cells: enabled, marked and done.
TalveriThemeImage RankDownStrip()
{
    TalveriThemeImage kImage(57, 11);
    const uint32_t auiFaces[3] = {0xFF3A5A70u, 0xFF8A5A2Au, 0xFF303840u};
    const uint32_t auiMarks[3] = {MARK, 0xFFFFE0A0u, 0xFF6A7480u};
    for (int iCell = 0; iCell < 3; ++iCell) {
        const int x = 19 * iCell;
        kImage.Gradient(x, 0, x + 18, 10, TalveriThemeImage::Scale(auiFaces[iCell], 330), auiFaces[iCell]);
        kImage.Outline(x, 0, x + 18, 10, 0xFF6A8CA8u);
        for (int iRow = 0; iRow < 4; ++iRow)
            kImage.Fill(x + 6 + iRow, 3 + iRow, x + 12 - iRow, 3 + iRow, auiMarks[iCell]);
    }
    return kImage;
}

// The experts' marks, 20 x 20 cells one above the other: the expert's own icon, then the class mark at 60.
TalveriThemeImage ExpertMarks()
{
    TalveriThemeImage kImage(20, 80);
    for (int iCell = 0; iCell < 4; ++iCell) {
        const int y = 20 * iCell;
        kImage.Gradient(1, y + 1, 18, y + 18, 0xFF5A7A98u, 0xFF2A3A4Au);
        kImage.Outline(1, y + 1, 18, y + 18, 0xFFB8C8D8u);
    }
    for (int i = 0; i < 5; ++i)
        kImage.Fill(9 - i, 60 + 5 + i, 10 + i, 60 + 5 + i, 0xFFFFE060u);
    kImage.Fill(5, 60 + 10, 14, 60 + 14, 0xFFFFE060u);
    return kImage;
}

// The titled boxes of the devil's profile: the heading band and the body under it.
TalveriThemeImage HeadingBand()
{
    TalveriThemeImage kImage(366, 21);
    kImage.Gradient(0, 0, 365, 20, 0xFF2A4A60u, 0xFF16283Au);
    kImage.Fill(0, 20, 365, 20, 0xFF6A8CA8u);
    return kImage;
}

TalveriThemeImage BodyBand()
{
    TalveriThemeImage kImage(362, 59, 0xC0101C26u);
    kImage.Outline(0, 0, 361, 58, 0xFF203040u);
    return kImage;
}

// The 3D preview's buttons: turn left and right (16 x 16 at 0 and 16) and the 45 x 16 reset at 64.
TalveriThemeImage PreviewButtons()
{
    TalveriThemeImage kImage(109, 16);
    for (int i = 0; i < 5; ++i) {
        kImage.Fill(5 + i, 8 - i, 5 + i, 7 + i, MARK);
        kImage.Fill(26 - i, 8 - i, 26 - i, 7 + i, MARK);
    }
    kImage.Outline(64, 0, 108, 15, 0xFF6A8CA8u);
    kImage.Outline(80, 4, 92, 11, MARK);
    kImage.Fill(78, 4, 82, 5, MARK);
    return kImage;
}

// The character detail's alignment page: the scale along its top (law blue, neutral green, chaos red), the dim
// line at each quarter of it, the frame round a race's cell and the races' own pictures (48 x 48), one per race in
// the order of their alignment values: the races of law (values up to -5000, ids up to 62519) in blue, of chaos
// (5000 and up, ids from 62531) in red, the others in green. The cell writes the race's name under its picture.
constexpr int RACE_CELL = 48;
constexpr int RACE_IMAGES[] = {62510, 62511, 62512, 62514, 62515, 62516, 62517, 62518, 62519,
                               62521, 62522, 62523, 62524, 62526, 62527, 62528, 62529, 62531,
                               62532, 62533, 62535, 62536, 62538, 62539, 62540};
constexpr int LAST_LAW_RACE = 62519;
constexpr int FIRST_CHAOS_RACE = 62531;
constexpr uint32_t LAW = 0xFF2050C0u;
constexpr uint32_t NEUTRAL = 0xFF30A040u;
constexpr uint32_t CHAOS = 0xFFC03030u;

TalveriThemeImage AlignmentScale()
{
    TalveriThemeImage kImage(298, 12);
    kImage.Fill(0, 2, 89, 9, LAW);
    kImage.Fill(90, 2, 207, 9, NEUTRAL);
    kImage.Fill(208, 2, 297, 9, CHAOS);
    kImage.Outline(0, 2, 297, 9, 0xFF6A8CA8u);
    return kImage;
}

TalveriThemeImage QuarterLine()
{
    TalveriThemeImage kImage(1, 390);
    for (int y = 0; y < 390; y += 4)
        kImage.Fill(0, y, 0, y + 1, 0x80E8F0F8u);
    return kImage;
}

TalveriThemeImage RaceFrame()
{
    TalveriThemeImage kImage(RACE_CELL, RACE_CELL);
    kImage.Outline(0, 0, RACE_CELL - 1, RACE_CELL - 1, 0xFF6A8CA8u);
    return kImage;
}

// A race's picture: a diamond of the race's side over a dark tile, in the top 28 rows (the name goes below).
TalveriThemeImage RacePicture(int iImageId)
{
    const uint32_t uiColour = iImageId <= LAST_LAW_RACE ? LAW : iImageId >= FIRST_CHAOS_RACE ? CHAOS : NEUTRAL;
    TalveriThemeImage kImage(RACE_CELL, RACE_CELL);
    kImage.Gradient(1, 1, RACE_CELL - 2, RACE_CELL - 2, 0xE0182C3Au, 0xE00C161Eu);
    // A mark of its own per race: the diamond's size steps with the race's place on its side.
    const int iHalf = 7 + iImageId % 4;
    for (int i = 0; i <= iHalf; ++i) {
        const int iWidth = iHalf - i;
        kImage.Fill(24 - iWidth, 14 - i, 23 + iWidth, 14 - i, TalveriThemeImage::Scale(uiColour, 190 - 8 * i));
        kImage.Fill(24 - iWidth, 14 + i, 23 + iWidth, 14 + i, TalveriThemeImage::Scale(uiColour, 190 - 8 * i));
    }
    return kImage;
}

// The item detail's pictures: its panel face (286 x 394, the title over a lit band, the text boxes' frames), the
// large picture's popup, the button that shows it (three 13-pixel rows: normal, pointer over, pressed) and the
// marker of a filled enchant or modification slot.
TalveriThemeImage ItemDetailFace()
{
    TalveriThemeImage kImage(286, 394);
    kImage.Gradient(0, 0, 285, 393, 0xF0182C3Au, 0xF00C161Eu);
    kImage.Gradient(0, 0, 285, 45, 0xF0284A60u, 0xF0182C3Au);
    kImage.Outline(0, 0, 285, 393, 0xFF6A8CA8u);
    kImage.Outline(4, 6, 39, 41, 0xFF203040u);
    kImage.Outline(0, 69, 278, 141, 0xFF2A4050u);
    kImage.Outline(0, 254, 278, 379, 0xFF2A4050u);
    return kImage;
}

TalveriThemeImage PicturePopup()
{
    TalveriThemeImage kImage(150, 160);
    kImage.Gradient(0, 0, 149, 159, 0xF0203848u, 0xF0101C26u);
    kImage.Outline(0, 0, 149, 159, 0xFF6A8CA8u);
    kImage.Outline(10, 15, 139, 144, 0xFF2A4050u);
    return kImage;
}

TalveriThemeImage PictureButton()
{
    TalveriThemeImage kImage(86, 39);
    const uint32_t auiFaces[3] = {0xFF24404Eu, 0xFF3A6A80u, 0xFF1A2C38u};
    for (int iRow = 0; iRow < 3; ++iRow) {
        const int y = 13 * iRow;
        kImage.Gradient(0, y, 85, y + 12, TalveriThemeImage::Scale(auiFaces[iRow], 320), auiFaces[iRow]);
        kImage.Outline(0, y, 85, y + 12, 0xFF6A8CA8u);
        // A small framed landscape: the sign of a picture.
        kImage.Outline(36, y + 2, 49, y + 10, MARK);
        for (int i = 0; i < 4; ++i)
            kImage.Fill(39 + i, y + 9 - i, 45 - i, y + 9 - i, 0xFF8AC0A0u);
    }
    return kImage;
}

TalveriThemeImage SlotMarker()
{
    TalveriThemeImage kImage(12, 12);
    for (int i = 0; i < 5; ++i) {
        kImage.Fill(6 - i, 1 + i, 5 + i, 1 + i, 0xFF9AA8FFu);
        kImage.Fill(6 - i, 10 - i, 5 + i, 10 - i, 0xFF9AA8FFu);
    }
    return kImage;
}

// The negotiation's cut-in bands (the player's blue, the devil's red): wide, soft at the top and bottom, strongest
// on the side the band sweeps in from (the player's from the left, the devil's from the right). The window draws
// them at most 40 % opaque behind the line.
TalveriThemeImage NegotiationBand(bool bPlayer)
{
    constexpr int WIDTH = 1024;
    constexpr int HEIGHT = 48;
    const uint32_t uiColour = bPlayer ? 0x003070E0u : 0x00E03040u;
    TalveriThemeImage kImage(WIDTH, HEIGHT);
    for (int y = 0; y < HEIGHT; ++y) {
        const int iEdge = std::min(y, HEIGHT - 1 - y);
        const int iRows = std::min(iEdge, 12) * 255 / 12;
        for (int x = 0; x < WIDTH; ++x) {
            const int iFrom = bPlayer ? x : WIDTH - 1 - x;
            const int iAlong = 255 - iFrom * 160 / WIDTH;
            kImage.Set(x, y, (static_cast<uint32_t>(iRows * iAlong / 255) << 24) | uiColour);
        }
    }
    return kImage;
}

} // namespace sample_icon_writer

void SampleGameWriter::BuildIcons()
{
    using namespace sample_icon_writer;
    for (const CommandIcon& kIcon : COMMAND_ICONS)
        AddPicture(kIcon.iImage, Icon(kIcon.uiColour, kIcon.pcName, kIcon.bLit));
    for (const WindowIcon& kIcon : WINDOW_ICONS)
        AddPicture(kIcon.iImage, Icon(kIcon.uiColour, kIcon.pcMark));
    for (int iStyle = 0; iStyle < 5; ++iStyle) {
        AddPicture(62065 + 2 * iStyle, FrameEnd(FRAME_STYLES[iStyle]));
        AddPicture(62066 + 2 * iStyle, FrameMiddle(FRAME_STYLES[iStyle]));
    }
    AddPicture(62460, SubMenuTitles());
    AddPicture(62023, MarkStrip());
    AddPicture(62038, ToggleMark(false));
    AddPicture(62039, ToggleBox(0xFF8A3A3Au));
    AddPicture(62040, ToggleBox(0xFF2D4A5Au));
    AddPicture(62041, ToggleMark(true));
    AddPicture(62042, ToggleBox(0xFF3A7A4Au));
    AddPicture(62043, ButtonStates(16, 16));
    AddPicture(62044, ButtonMarks(false));
    AddPicture(62045, ButtonStates(45, 16));
    AddPicture(62046, ButtonMarks(true));
    // The rows' looks: the lists' (62049 on) and the tables' cells (62055 on), pointer over then selected.
    for (int iSkin = 0; iSkin < 2; ++iSkin)
        for (int iPiece = 0; iPiece < 3; ++iPiece) {
            AddPicture(62049 + 6 * iSkin + iPiece, SkinPiece(iPiece, false));
            AddPicture(62052 + 6 * iSkin + iPiece, SkinPiece(iPiece, true));
        }
    for (int iFrame = 0; iFrame < 4; ++iFrame)
        AddPicture(62076 + iFrame, HoverFrame(iFrame));
    for (int iCorner = 0; iCorner < 4; ++iCorner)
        AddPicture(62082 + iCorner, ShadeCorner(iCorner));
    for (int iFrame = 0; iFrame < 8; ++iFrame)
        AddPicture(62086 + iFrame, SelectionFrame(iFrame));
    AddPicture(62489, SmallIconFrame());
    AddPicture(62488, RowGrip());
    AddPicture(62029, ExpertGaugeFrame());
    AddPicture(62470, RankDownStrip());
    AddPicture(62471, ExpertMarks());
    AddPicture(62336, HeadingBand());
    AddPicture(62337, BodyBand());
    AddPicture(62476, PreviewButtons());
    AddPicture(62397, ItemDetailFace());
    AddPicture(62398, PicturePopup());
    AddPicture(62399, PictureButton());
    AddPicture(62400, SlotMarker());
    AddPicture(62549, NegotiationBand(true));
    AddPicture(62550, NegotiationBand(false));
    AddPicture(62492, AlignmentScale());
    AddPicture(62491, QuarterLine());
    AddPicture(62490, RaceFrame());
    for (int iImage : RACE_IMAGES)
        AddPicture(iImage, RacePicture(iImage));
}
