/*
 * Shows a clan's data in a fixed-size window: BuildContents creates the controls and keeps
 * references to those that change later, and the setters store what they are given and write it
 * into these controls. SetInfo, SetSkillList and the scroll bar's message all end in
 * RefreshSkillRows, which combines the stored skills, the scroll position and the clan level. The
 * window works on its own copy of the record and the entries, and BuildContents finishes by
 * painting that copy. Colours are ARGB words with the alpha in the top byte.
 */
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_ClanInfo.h"

#include "Graphics/GraphicsLib/Gfc/src/GCD.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_EventBuilders.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_LabelCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_MessageIds.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_Text.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_InterfaceManager.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_AnnounceParts.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_DialogParts.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_ExpertParts.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_WindowClassList.h"

#include <gfc/GBitmap.h>
#include <gfc/GString.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

KVUI_IMPLEMENT_CLASS(RvUI_Window_ClanInfo, KvUI_WindowCtrl)
RVUI_WINDOW_CLASS(RvUI_Window_ClanInfo);

using rvui_dialog::Place;

namespace clan_info_window {

// A step of 62 with a height of 57 leaves 5 pixels between rows. The last of the four rows starts
// at 215 + 3 x 62 = 401 and ends at 458, so a change of step or height has to keep that end above
// the button bar at y 475.
constexpr int ROW_TOP = 215;
constexpr int ROW_STEP = 62;
constexpr int ROW_WIDTH = 359;
constexpr int ROW_HEIGHT = 57;
constexpr int CELL = 32;
// The frame has the same colour for locked and open rows and differs in alpha alone, 0x4C against
// 0x80, so a locked row looks fainter.
constexpr uint32_t LOCKED_FRAME = 0x4C008EDFu;
constexpr uint32_t LOCKED_FIRST = 0x663D6A89u;
constexpr uint32_t LOCKED_SECOND = 0x80FFFFFFu;
constexpr uint32_t LOCKED_TEXT = 0xFF27A1C8u;
constexpr uint32_t OPEN_FRAME = 0x80008EDFu;
constexpr uint32_t OPEN_SECOND = 0xFFFFFFFFu;
constexpr uint32_t OPEN_TEXT = 0xFFDCFFFFu;
constexpr uint32_t OPEN_LEVEL = 0xFF133144u;
// Limit handed to the UTF-8 conversion. A record text of at most 191 bytes stays below it, since a
// byte yields at most one UTF-16 unit, but a skill description of up to 6143 bytes can be cut
// here.
constexpr size_t SHOWN_UNITS = 767;
constexpr uint32_t BAND_COLOR = 0x1A9EC0E3u;

void Tint(GImageCtrl* pkImage, uint32_t uiArgb)
{
    if (pkImage)
        pkImage->Properties().SetColor(GFC_Control_Image_Color_Bitmap_Default, GColor(uiArgb));
}

uint32_t Rgb(int32_t iRed, int32_t iGreen, int32_t iBlue)
{
    // Each channel is reduced to its low 8 bits before the shift, so a value out of range cannot
    // spill into its neighbour: 300 becomes 44. The alpha is fixed at 0xFF, which makes the emblem
    // tints opaque.
    return 0xFF000000u | (static_cast<uint32_t>(iRed & 0xFF) << 16) | (static_cast<uint32_t>(iGreen & 0xFF) << 8) |
           static_cast<uint32_t>(iBlue & 0xFF);
}

void SetText(GLabelCtrl* pkLabel, const char* pcText, size_t stUnits)
{
    // A missing label is skipped and a null text becomes an empty one, so the callers need no
    // checks of their own.
    if (pkLabel)
        pkLabel->SetText(KvUI_Utf8ToBoundedText(pcText ? pcText : "", stUnits).GetBuffer());
}

void SetColor(GLabelCtrl* pkLabel, uint32_t uiArgb)
{
    // The window holds its labels as GLabelCtrl, so the type with SetTextColor is recovered here;
    // a null pointer or a label of another class is left unchanged.
    if (KvUI_LabelCtrl* pkOwn = dynamic_cast<KvUI_LabelCtrl*>(pkLabel))
        pkOwn->SetTextColor(uiArgb);
}

KvUI_LabelCtrl* MakeInfoLabel(uint32_t uiFlags, uint16_t usFont)
{
    KvUI_LabelCtrl* pkLabel = new KvUI_LabelCtrl(u"", uiFlags);
    rvui_dialog::SetThemeStyle(pkLabel, GFC_Control_StandardLabel_Style);
    // A font of 0 means that no font is set here and the label keeps the one it has from its
    // style.
    if (usFont)
        rvui_dialog::SetThemeFont(pkLabel, GFC_Control_Label_Font_Text_Default, usFont);
    return pkLabel;
}

// A caption of a GFC text, as wide as its text.
void PlaceCaption(GCtrl* pkParent, int32_t iTextId, const char* pcName, int iX, int iY)
{
    const char16_t* pcText = iTextId ? KvUI_GFCManager::GetGFCMessageText(iTextId) : u"";
    GLabelCtrl* pkLabel = rvui_expert::MakeLabel(pcText ? pcText : u"", 7);
    rvui_expert::NoHits(pkLabel);
    // Seven pixels are allowed for each display column, held between 1 and the room up to x 370.
    // At x 15, 10 columns give 70 pixels, while 60 columns would give 420 and are held to 355.
    // Text id 0 gives an empty caption one pixel wide.
    const int iWidth = std::max(1, std::min(CountDisplayColumns(pcText ? pcText : u"") * 7, 370 - iX));
    Place(pkParent, pkLabel, pcName, iX, iY, iWidth, 14);
}

void SetFontText(KvUI_BitmapFontCtrl* pkText, const char* pcFormat, int32_t iValue)
{
    // Both formats in use fit into 32 bytes for any 32-bit value. A count of 45 with "%3d/100"
    // gives " 45/100"; the padding keeps the digits in place for counts below 100.
    char acText[32];
    std::snprintf(acText, sizeof(acText), pcFormat, static_cast<int>(iValue));
    if (pkText)
        pkText->SetText(GString::FromUtf8(acText).GetBuffer());
}

} // namespace clan_info_window

RvUI_Window_ClanInfo::RvUI_Window_ClanInfo() : KvUI_WindowCtrl()
{
    SetName("ClanInfo");
}

// Copies the data but none of the control references, so the copy has no controls in its members
// until its own BuildContents fills them.
RvUI_Window_ClanInfo::RvUI_Window_ClanInfo(const RvUI_Window_ClanInfo& kOther)
    : KvUI_WindowCtrl(kOther), info(kOther.info), skills(kOther.skills)
{
    std::copy(kOther.emblem, kOther.emblem + 8, emblem);
}

RvUI_Window_ClanInfo::~RvUI_Window_ClanInfo()
{
    skills.clear();
    RvUI_InterfaceManager::RemoveWindowHandle(GetHandle());
}

// Empties the references in which BuildContents keeps its controls, a row's contents before its
// frame. BuildContents calls it first, so a second build starts from empty members and not from
// the controls of the build before.
void RvUI_Window_ClanInfo::ReleaseControls()
{
    for (int i = ROWS - 1; i >= 0; --i) {
        SkillRow& kRow = rows[i];
        kRow.level.Reset();
        kRow.description.Reset();
        kRow.name.Reset();
        kRow.second.Reset();
        kRow.first.Reset();
        kRow.frame.Reset();
    }
    scrollBar.Reset();
    for (auto& pkButton : buttons)
        pkButton.Reset();
    levelText.Reset();
    memberText.Reset();
    masterLabel.Reset();
    zoneLabel.Reset();
    nameLabel.Reset();
    gauge.Reset();
    for (auto& pkLayer : emblemLayers)
        pkLayer.Reset();
}

void RvUI_Window_ClanInfo::BuildContents(int iArgument)
{
    namespace w = clan_info_window;
    ReleaseControls();
    const int32_t iHandle = KvUI_GFCManager::GetControlHandle(this);
    SetPlacement(kGPlaceKeepPosition | kGPlaceKeepZOrder, 0, 0, WIDTH, HEIGHT);
    AddDividerRow(GetMainLayout());

    Place(this, rvui_dialog::MakePaletteImage(IMAGE_TITLE_BAND, 0), "TitleBand", 0, 1, WIDTH, 18);
    GLabelCtrl* pkTitle = rvui_expert::MakeLabel(KvUI_GFCManager::GetGFCMessageText(TEXT_TITLE), 7);
    rvui_expert::NoHits(pkTitle);
    // The title ends before the close part, which would lose its clicks under it.
    Place(this, pkTitle, "Title", 0, 0, WIDTH - 16, 19);
    AddCloseButton(WIDTH - 15, 3, iHandle);

    static const int BAND_Y[3] = {78, 101, 124};
    static const int BAND_HEIGHT[3] = {21, 21, 36};
    for (int i = 0; i < 3; ++i)
        Place(this, rvui_dialog::MakeFilledBox(w::BAND_COLOR, 0x300), ("Band" + std::to_string(i)).c_str(), 0,
              BAND_Y[i], WIDTH, BAND_HEIGHT[i]);

    GImageCtrl* pkPlate = rvui_dialog::MakePaletteImage(IMAGE_EMBLEM_PLATE, 0);
    const GSize kPlate = rvui_expert::BitmapSize(pkPlate, GSize{36, 36});
    Place(this, pkPlate, "Emblem", 13, 31, kPlate.width, kPlate.height);
    for (int i = 0; i < 2; ++i) {
        GImageCtrl* pkLayer = rvui_dialog::MakePaletteImage(IMAGE_ATLAS, 0);
        pkLayer->SetImageFlags(0);
        // A 32-pixel cell at offset 2 is centred on a 36-pixel plate. Layer 0 is the base and
        // layer 1 the mark; SetEmblem depends on this order when it chooses the part of the atlas
        // for each.
        emblemLayers[i] = Place(pkPlate, pkLayer, i ? "Mark" : "Base", 2, 2, w::CELL, w::CELL);
        rvui_expert::NoHits(pkLayer);
    }

    nameLabel = static_cast<GLabelCtrl*>(
        Place(this, w::MakeInfoLabel(7, GFC_Control_Theme_KvUI_Theme_Font_14pt), "ClanName", 67, 36, 290, 14));
    w::PlaceCaption(this, TEXT_ZONE, "ZoneCaption", 15, 54);
    zoneLabel = static_cast<GLabelCtrl*>(Place(this, w::MakeInfoLabel(7, 0), "Zone", 115, 54, 245, 14));
    w::PlaceCaption(this, TEXT_MASTER, "MasterCaption", 15, 82);
    masterLabel = static_cast<GLabelCtrl*>(Place(this, w::MakeInfoLabel(7, 0), "Master", 115, 82, 245, 14));
    w::PlaceCaption(this, TEXT_MEMBERS, "MembersCaption", 15, 105);
    w::PlaceCaption(this, 0, "MembersUnit", 104, 105);
    memberText = Place(this, rvui_expert::MakeFontText(5, 0, nullptr), "Members", 115, 106, 200, 14);
    w::PlaceCaption(this, TEXT_LEVEL, "LevelCaption", 15, 128);
    levelText = Place(this, rvui_expert::MakeFontText(5, 0, nullptr), "Level", 119, 129, 100, 14);

    GImageCtrl* pkInfoPlate = rvui_dialog::MakePaletteImage(IMAGE_INFO_PLATE, 0);
    const GSize kInfo = rvui_expert::BitmapSize(pkInfoPlate, GSize{210, 11});
    Place(this, pkInfoPlate, "GaugePlate", 78, 146, kInfo.width, kInfo.height);
    gauge = Place(pkInfoPlate, rvui_dialog::MakePaletteImage(IMAGE_GAUGE, 0), "Gauge", 0, 0, 100, 11);
    rvui_expert::NoHits(gauge);

    Place(this, rvui_dialog::MakePaletteImage(IMAGE_HEADER_LEFT, 0), "SkillsHeader", 0, 180, 96, 15);
    Place(this, rvui_dialog::MakePaletteImage(IMAGE_HEADER_EDGE, 0), "SkillsHeaderEdge", 96, 180, 11, 15);
    Place(this, rvui_dialog::MakePaletteImage(IMAGE_HEADER_LINE, 0), "SkillsHeaderLine", 107, 191, 263, 4);
    w::PlaceCaption(this, TEXT_SKILLS, "SkillsCaption", 0, 180);

    GScrollCtrl* pkBar = new GScrollCtrl(GRange{0, 99}, 99, GFC_CF_FOCUSABLE, GFC_Control_StandardScroll_Style, 0);
    pkBar->SetValue(50);
    // A change of the scroll position comes back to this window as MID_CLANINFO_SCROLL, on which
    // HandleMessage refills the rows. SetSkillList replaces the initial range and value once it
    // gets entries.
    pkBar->AddMessageLink(GFC_Control_Range_Message_OnPosChange, static_cast<GCtrl*>(this), MID_CLANINFO_SCROLL, 0);
    // The bar fills the space the rows leave: x 359 + 11 reaches the window's width of 370, and y
    // 195 + 280 reaches the button bar at 475.
    scrollBar = Place(this, pkBar, "Scroll", 359, 195, 11, 280);

    for (int r = 0; r < ROWS; ++r) {
        SkillRow& kRow = rows[r];
        GImageCtrl* pkFrame = rvui_dialog::MakePaletteImage(0, 0x300);
        kRow.frame = Place(this, pkFrame, ("Skill" + std::to_string(r)).c_str(), 0, w::ROW_TOP + w::ROW_STEP * r,
                           w::ROW_WIDTH, w::ROW_HEIGHT);
        GImageCtrl* pkFirst = rvui_dialog::MakePaletteImage(IMAGE_ROW_FIRST, 0);
        const GSize kFirst = rvui_expert::BitmapSize(pkFirst, GSize{w::ROW_WIDTH, w::ROW_HEIGHT - 1});
        // The picture is held to the row's width and to one pixel less than its height, which
        // leaves the line at y 56 free for the divider.
        kRow.first = Place(pkFrame, pkFirst, "First", 0, 0, std::min(kFirst.width, w::ROW_WIDTH),
                           std::min(kFirst.height, w::ROW_HEIGHT - 1));
        GImageCtrl* pkSecond = rvui_dialog::MakePaletteImage(IMAGE_ROW_SECOND, 0);
        const GSize kSecond = rvui_expert::BitmapSize(pkSecond, GSize{w::ROW_WIDTH, w::ROW_HEIGHT - 1});
        kRow.second = Place(pkFrame, pkSecond, "Second", 0, 0, std::min(kSecond.width, w::ROW_WIDTH),
                            std::min(kSecond.height, w::ROW_HEIGHT - 1));
        kRow.name = static_cast<GLabelCtrl*>(
            Place(pkFrame, w::MakeInfoLabel(7, GFC_Control_Theme_KvUI_Theme_Font_16pt), "Name", 8, 3, 300, 20));
        kRow.description = static_cast<GLabelCtrl*>(
            Place(pkFrame, w::MakeInfoLabel(23, 0), "Description", 12, 25, w::ROW_WIDTH - 12 - 4, 34 - 3));
        kRow.level = Place(pkFrame, rvui_expert::MakeFontText(5, 0, nullptr), "Level", 315, 2, 40, 14);
        Place(pkFrame, rvui_dialog::MakeFilledBox(0xFF000000u, 0), "Divider", 0, w::ROW_HEIGHT - 1, w::ROW_WIDTH, 1);
        for (GCtrl* pkChild :
             {static_cast<GCtrl*>(kRow.first), static_cast<GCtrl*>(kRow.second), static_cast<GCtrl*>(kRow.name),
              static_cast<GCtrl*>(kRow.description), static_cast<GCtrl*>(kRow.level)})
            rvui_expert::NoHits(pkChild);
    }

    GImageCtrl* pkStrip =
        Place(this, rvui_dialog::MakePaletteImage(IMAGE_BUTTON_STRIP, 0x10), "ButtonBar", 0, 475, WIDTH, 19);
    static const char* const BUTTON_NAMES[BUTTONS] = {"Emblem", "Close"};
    // Index 0 has to stay the emblem button, because SetInfo switches the disabled flag of
    // buttons[0].
    rvui_expert::PlaceButtonStrip(pkStrip, iHandle, TEXT_BUTTONS, BUTTON_NAMES, BUTTONS, 49, 0, buttons);

    KvUI_WindowCtrl::BuildContents(iArgument);
    // Paints the stored record into the new controls, so a rebuild shows the same clan as before.
    SetInfo(info);
    RefreshSkillRows();
}

int RvUI_Window_ClanInfo::GaugeWidth(int32_t iProgress, int32_t iSpan)
{
    if (iSpan <= 0)
        return 5;
    // A progress outside the level (points past its end, or below its start) shows a full or an empty gauge
    // rather than a bar running out of its plate.
    const double dRatio = std::clamp(static_cast<double>(iProgress) / static_cast<double>(iSpan), 0.0, 1.0);
    // The factor is negative, so the result runs from 0 down to -20 and the subtraction below adds
    // 10 pixels for each completed twentieth. A progress of 1 in a span of 8 gives -2.5, cut to
    // -2, and so a width of 25; a full span gives 205.
    const double dT = std::trunc(dRatio * 100.0 * -0.2);
    return static_cast<int>(5.0 - 10.0 * dT);
}

void RvUI_Window_ClanInfo::SetInfo(const RvClanInfoRecord& kRecord)
{
    namespace w = clan_info_window;
    // BuildContents passes the member itself, for which the copy would be pointless.
    if (&kRecord != &info)
        info = kRecord;
    const bool bEmblem = info.clanLevel >= EMBLEM_LEVEL;
    for (GImageCtrl* pkLayer : emblemLayers)
        rvui_announce::ShowControl(pkLayer, bEmblem);
    // Changes the one bit in the first flag word and hands the second back as it was, so the
    // button's other flags survive.
    if (buttons[0])
        buttons[0]->SetCtrlFlags(bEmblem ? (buttons[0]->GetFlagWord1() & ~DISABLED_FLAG)
                                         : (buttons[0]->GetFlagWord1() | DISABLED_FLAG),
                                 buttons[0]->GetFlagWord2());
    w::SetText(nameLabel, info.clanName, w::SHOWN_UNITS);
    w::SetText(zoneLabel, info.zoneName, w::SHOWN_UNITS);
    w::SetText(masterLabel, info.masterName, w::SHOWN_UNITS);
    w::SetFontText(memberText, "%3d/100", info.memberCount);
    w::SetFontText(levelText, "LV%2d", info.clanLevel);
    if (gauge) {
        // The gauge stays at its place on the plate; its width alone follows the progress.
        const GRect& kAt = gauge->GetRect();
        gauge->SetPlacement(kGPlaceKeepPosition | kGPlaceKeepZOrder, kAt.left, kAt.top,
                            GaugeWidth(info.progress, info.span), 11);
    }
    // The rows compare their required level with the clan level, so a new record can turn locked
    // rows into open ones.
    RefreshSkillRows();
}

void RvUI_Window_ClanInfo::SetSkillList(const std::vector<RvClanSkillEntry>& kEntries)
{
    if (&kEntries != &skills)
        skills = kEntries;
    if (scrollBar) {
        // The scroll value is the index of the first entry shown, so the maximum is the count less
        // the four rows: 10 entries give 0 to 6. With four entries or fewer it is 0, and the test
        // keeps a shorter list from giving a negative maximum.
        const int32_t iMaximum = skills.size() > 3 ? static_cast<int32_t>(skills.size()) - ROWS : 0;
        scrollBar->SetRange(GRange{0, iMaximum}, scrollBar->GetPageSize());
        // Goes back to the top, since the old position may lie past the end of the new list.
        scrollBar->SetValue(0);
    }
    RefreshSkillRows();
}

void RvUI_Window_ClanInfo::SetEmblem(int32_t iBaseId, int32_t iMarkId, int32_t iBaseRed, int32_t iBaseGreen,
                                     int32_t iBaseBlue, int32_t iMarkRed, int32_t iMarkGreen, int32_t iMarkBlue)
{
    namespace w = clan_info_window;
    const int32_t aiValues[8] = {iBaseId, iMarkId, iBaseRed, iBaseGreen, iBaseBlue, iMarkRed, iMarkGreen, iMarkBlue};
    std::copy(aiValues, aiValues + 8, emblem);
    if (emblemLayers[0]) {
        // The atlas has 16 cells of 32 pixels in a row, and the origin moves the picture left and
        // up until the wanted cell lies in the control. Base 18 is column 2 of row 1, which gives
        // -64, -32.
        emblemLayers[0]->SetImageOrigin(GPoint{-w::CELL * (iBaseId % 16), -w::CELL * (iBaseId / 16)});
        w::Tint(emblemLayers[0], w::Rgb(iBaseRed, iBaseGreen, iBaseBlue));
    }
    if (emblemLayers[1]) {
        // The marks begin two rows below the bases in the same atlas, so mark 18 gives -64, -96.
        emblemLayers[1]->SetImageOrigin(GPoint{-w::CELL * (iMarkId % 16), -w::CELL * (iMarkId / 16 + 2)});
        w::Tint(emblemLayers[1], w::Rgb(iMarkRed, iMarkGreen, iMarkBlue));
    }
}

void RvUI_Window_ClanInfo::RefreshSkillRows()
{
    namespace w = clan_info_window;
    // All rows are hidden first, so those the list no longer reaches stay hidden when the loop
    // below ends early.
    for (SkillRow& kRow : rows)
        rvui_announce::ShowControl(kRow.frame, false);
    const int32_t iFirst = scrollBar ? std::max(0, scrollBar->GetValue()) : 0;
    for (int i = 0; i < ROWS; ++i) {
        const size_t stIndex = static_cast<size_t>(iFirst) + static_cast<size_t>(i);
        if (stIndex >= skills.size())
            break;
        const RvClanSkillEntry& kEntry = skills[stIndex];
        SkillRow& kRow = rows[i];
        rvui_announce::ShowControl(kRow.frame, true);
        w::SetText(kRow.name, kEntry.name, w::SHOWN_UNITS);
        w::SetText(kRow.description, kEntry.description, w::SHOWN_UNITS);
        w::SetFontText(kRow.level, "LV%2d", kEntry.requiredLevel);
        // A clan below the required level sees the row in the locked colours; the continue at the
        // end of this block keeps the open colours from being written over them.
        if (kEntry.requiredLevel > info.clanLevel) {
            w::Tint(kRow.frame, w::LOCKED_FRAME);
            w::Tint(kRow.first, w::LOCKED_FIRST);
            w::Tint(kRow.second, w::LOCKED_SECOND);
            w::SetColor(kRow.name, w::LOCKED_TEXT);
            w::SetColor(kRow.description, w::LOCKED_TEXT);
            if (kRow.level)
                kRow.level->SetColor(w::LOCKED_TEXT);
            continue;
        }
        w::Tint(kRow.frame, w::OPEN_FRAME);
        // The tint of an open row goes by bands of the required level, tested upwards: level 4
        // takes the first colour, 5 and 9 the second, 10 and 13 the third.
        if (kEntry.requiredLevel <= 4)
            w::Tint(kRow.first, 0x80FF00FFu);
        else if (kEntry.requiredLevel <= 9)
            w::Tint(kRow.first, 0x80FF7800u);
        else if (kEntry.requiredLevel <= 13)
            w::Tint(kRow.first, 0x808DCE00u);
        w::Tint(kRow.second, w::OPEN_SECOND);
        w::SetColor(kRow.name, w::OPEN_TEXT);
        w::SetColor(kRow.description, w::OPEN_TEXT);
        if (kRow.level)
            kRow.level->SetColor(w::OPEN_LEVEL);
    }
}

bool RvUI_Window_ClanInfo::HandleMessage(const GMessage& kMessage)
{
    // The value is read from the bar during the refill, not from the message, which then goes on
    // to the base class as well.
    if (kMessage.id == MID_CLANINFO_SCROLL)
        RefreshSkillRows();
    return KvUI_WindowCtrl::HandleMessage(kMessage);
}
