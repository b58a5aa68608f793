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
}
