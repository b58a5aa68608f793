/*
 * Supplies the parts that character selection windows are put together from: text and time
 * helpers, button and label makers, list rows, a channel box, a question dialog and a
 * screen-covering panel. Controls are handed back through references in the caller's row or array,
 * so that they can be refilled later without a search. BuildRow has to run before FillRow, which
 * only changes contents. Decorations on a row are taken out of hit testing, which leaves the row
 * button as the one target for a press.
 */
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_CharaSelectParts.h"

#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_DialogParts.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_BitmapFontCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ComboBoxCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_EventBuilders.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_Held.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ImgButtonCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_MessageIds.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace rvui_charaselect {

namespace {

// The right part starts at 256, so the two parts share one pixel column where their frames meet
// and span 323 pixels together.
constexpr int CHARASELECT_LEFT_PART = 257;
constexpr int CHARASELECT_RIGHT_PART = 67;
constexpr int CHARASELECT_TEXT_LEFT = 54;
// Three lines of 13 pixels below a one-pixel margin end at 40, within the 42-pixel row.
constexpr int CHARASELECT_TEXT_LINE = 13;

// Gregorian rule: 2024 and 2000 are leap years, 1900 is not.
bool CharaSelectLeapYear(int iYear)
{
    return (iYear % 4 == 0 && iYear % 100 != 0) || iYear % 400 == 0;
}

GLabelCtrl* MakeCharaSelectRowLabel(GCtrl* pkParent, const char* pcName, int iLine)
{
    GLabelCtrl* pkLabel = new GLabelCtrl(0x1100, GRect(), 0, 0, GFC_Control_StandardLabel_Style);
    pkLabel->Init(u"", 7);
    // Three lines of the 14-pixel label font (15 pixels a line) would overrun the 42-pixel row.
    rvui_dialog::SetThemeFont(pkLabel, GFC_Control_Label_Font_Text_Default, GFC_Control_Theme_KvUI_Theme_Font_12pt);
    PassPresses(pkLabel);
    return rvui_dialog::Place(pkParent, pkLabel, pcName, CHARASELECT_TEXT_LEFT, 1 + CHARASELECT_TEXT_LINE * iLine,
                              CHARASELECT_LEFT_PART - CHARASELECT_TEXT_LEFT - 2, CHARASELECT_TEXT_LINE);
}

KvUI_BitmapFontCtrl* MakeCharaSelectDigits(GCtrl* pkParent, const char* pcName, int32_t iFont, int iX, int iY,
                                           int iWidth, int iHeight)
{
    KvUI_BitmapFontCtrl* pkDigits = new KvUI_BitmapFontCtrl(iFont, iWidth, iHeight);
    pkDigits->SetColor(DIGIT_COLOR);
    PassPresses(pkDigits);
    return rvui_dialog::Place(pkParent, pkDigits, pcName, iX, iY, iWidth, iHeight);
}

GImageCtrl* MakeCharaSelectPicture(GCtrl* pkParent, int32_t iImageId, int iX, int iY, int iWidth, int iHeight)
{
    // Image id 0 makes an empty picture whose bitmap is set later, as FillRow does for the
    // portrait. Such a picture needs an explicit size, because there is no bitmap yet to take one
    // from.
    GImageCtrl* pkPicture =
        iImageId ? rvui_dialog::MakePaletteImage(iImageId, 0) : new GImageCtrl(0x1100, GRect(), 0, 0, 0, nullptr, 0);
    // A negative width asks for the bitmap's own size; if the image has no bitmap the control
    // becomes 0 by 0.
    if (iWidth < 0) {
        GBitmap* pkBitmap = pkPicture->GetBitmap();
        iWidth = pkBitmap ? pkBitmap->GetWidth() : 0;
        iHeight = pkBitmap ? pkBitmap->GetHeight() : 0;
    }
    PassPresses(pkPicture);
    return rvui_dialog::Place(pkParent, pkPicture, nullptr, iX, iY, iWidth, iHeight);
}

} // namespace

void CopyName(char (&acField)[64], const char* pcText)
{
    // The zero fill provides the terminator, as at most 63 bytes are copied over it. A null text
    // leaves an empty name.
    memset(acField, 0, sizeof(acField));
    if (!pcText)
        return;
    size_t uiLength = strnlen(pcText, sizeof(acField));
    if (uiLength > sizeof(acField) - 1) {
        uiLength = sizeof(acField) - 1;
        // The cut must not split a UTF-8 character. If a three-byte character occupies bytes 61 to
        // 63, the length steps from 63 back over the continuation bytes to 61, and the whole
        // character is dropped.
        while (uiLength > 0 && (static_cast<unsigned char>(pcText[uiLength]) & 0xC0) == 0x80)
            --uiLength;
    }
    memcpy(acField, pcText, uiLength);
}

std::string FieldText(const char (&acField)[64])
{
    // The length is bounded by the field, so a name that fills all 64 bytes without a terminator
    // is still read within it.
    return std::string(acField, strnlen(acField, sizeof(acField)));
}

GString ToWide(const char* pcText, size_t uiUnits)
{
    return KvUI_Utf8ToBoundedText(pcText ? pcText : "", uiUnits);
}

// Breaks a time into local calendar fields. On failure it returns false and leaves the fields
// zeroed, so a caller that ignores the result still reads defined values.
bool LocalFields(time_t tTime, struct tm& kOut)
{
    memset(&kOut, 0, sizeof(kOut));
    const struct tm* pkLocal = localtime(&tTime);
    if (!pkLocal)
        return false;
    // Copied at once because localtime returns a buffer that its next call may overwrite, and
    // HoursUntilDeletion needs two results side by side.
    kOut = *pkLocal;
    return true;
}

// Gives the hours left by the local clock, counting the started hour: 90 minutes give 5400 / 3600
// + 1 = 2, and exactly two hours give 3. A deletion time already reached gives 0.
int HoursUntilDeletion(time_t tDeletion, time_t tNow)
{
    if (tDeletion <= tNow)
        return 0;
    struct tm kEnd;
    struct tm kNow;
    LocalFields(tDeletion, kEnd);
    LocalFields(tNow, kNow);
    // The day of the year restarts in January, so the length of the current year is added when the
    // deletion falls in the next one. From 31 December 2024 to 1 January 2025 this is 0 - 365 +
    // 366 = 1 day.
    int64_t iDays = kEnd.tm_yday - kNow.tm_yday;
    if (kEnd.tm_year != kNow.tm_year)
        iDays += CharaSelectLeapYear(kNow.tm_year + 1900) ? 366 : 365;
    // Differences of single fields may be negative and cancel out in the sum: from 23:00 to 01:00
    // the next day the hours are 24 + 1 - 23 = 2.
    const int64_t iSeconds =
        ((iDays * 24 + kEnd.tm_hour - kNow.tm_hour) * 60 + kEnd.tm_min - kNow.tm_min) * 60 + kEnd.tm_sec - kNow.tm_sec;
    return static_cast<int>(iSeconds / 3600 + 1);
}

// Both limits are inclusive and iLow is expected not to exceed iMiddle. With limits 30 and 60, a
// load of 30 gives 30115, 31 gives 30116 and 61 gives 30117. Loads outside 0 to 99 are sorted out
// first, whatever the limits.
int32_t LoadWordId(int32_t iLoad, int32_t iLow, int32_t iMiddle)
{
    if (iLoad < 0 || iLoad >= 100)
        return 30118;
    if (iLoad <= iLow)
        return 30115;
    if (iLoad <= iMiddle)
        return 30116;
    return 30117;
}

int LeastLoadedChannel(const std::vector<CharaSelectChannel>& kChannels)
{
    int iBest = 0;
    // The strict comparison lets the earlier channel win a tie. An empty list also gives 0, so
    // check for one before using the result as an index.
    for (size_t i = 1; i < kChannels.size(); ++i)
        if (kChannels[i].load < kChannels[static_cast<size_t>(iBest)].load)
            iBest = static_cast<int>(i);
    return iBest;
}

int ChannelPosition(const std::vector<CharaSelectChannel>& kChannels, int32_t iChannelId)
{
    for (size_t i = 0; i < kChannels.size(); ++i)
        if (kChannels[i].id == iChannelId)
            return static_cast<int>(i);
    // An unknown id gives the number of channels, one past the last position. Compare with the
    // size before indexing.
    return static_cast<int>(kChannels.size());
}

GString ChannelItemText(const CharaSelectChannel& kChannel, const char* pcLoadWord)
{
    char acText[MESSAGE_BYTES];
    // Text beyond MESSAGE_BYTES is cut by snprintf, which still terminates the buffer.
    snprintf(acText, sizeof(acText), "%s    %s", FieldText(kChannel.name).c_str(), pcLoadWord ? pcLoadWord : "");
    return ToWide(acText);
}

// Callers choose only the idle colour; the hover and selected colours are the shared standard
// ones, so buttons made here react alike.
KvUI_ImgButtonCtrl* MakeButton(GCtrl* pkOwner, int iWidth, int iHeight, bool bReactive, bool bFramed, uint32_t uiIdle)
{
    KvUI_ImgButtonCtrl* pkButton =
        new KvUI_ImgButtonCtrl(pkOwner, iWidth, iHeight, bReactive, bFramed, uiIdle, STANDARD_OVER, STANDARD_SELECTED);
    pkButton->Resize(0, 0, iWidth, iHeight, kGPlaceKeepZOrder);
    return pkButton;
}

KvUI_ImgButtonCtrl* AddButton(GCtrl* pkParent, KvUI_ImgButtonCtrl* pkButton, const char* pcName, int iX, int iY)
{
    KvUI_Held<KvUI_ImgButtonCtrl> pkMade = pkButton; // the parent keeps the button from now on
    // Only the position changes: the size is read back from the button, so it must have been set
    // before, as MakeButton does.
    pkButton->Resize(iX, iY, pkButton->GetWidth(), pkButton->GetHeight(), kGPlaceKeepZOrder);
    if (pcName)
        pkButton->SetName(pcName);
    pkParent->AddChild(pkButton);
    return pkButton;
}

void BuildChannelBox(GCtrl* pkWindow, int iY, uint16_t usFocusMessage, GRef<KvUI_ImgButtonCtrl>& kBox,
                     GRef<KvUI_ImgButtonCtrl>& kFrame, GRef<KvUI_ComboBoxCtrl>& kCombo)
{
    kBox = AddButton(pkWindow, MakeButton(pkWindow, 150, 30, false, true, STANDARD_IDLE), "ChannelBox", 0, iY);
    // The frame starts at 149 while the box is 150 wide, so their borders share one column instead
    // of forming a double line.
    KvUI_ImgButtonCtrl* pkFrame =
        AddButton(pkWindow, MakeButton(pkWindow, 186, 30, false, true, STANDARD_IDLE), "ChannelFrame", 149, iY);
    kFrame = pkFrame;
    KvUI_ComboBoxCtrl* pkCombo = rvui_dialog::Place(pkFrame, new KvUI_ComboBoxCtrl(), "Channel", 0, 0, 186, 30);
    // Tells the window when the combo box's key focus changes, under a message id the caller
    // picks. The original parameters are passed along.
    GMessageLink kFocus;
    kFocus.message = GFC_Control_Message_OnKeyFocus;
    kFocus.targetMessage = usFocusMessage;
    kFocus.flags = kGLinkPassParameters;
    kFocus.control = pkWindow;
    pkCombo->AddMessageLink(kFocus);
    kCombo = pkCombo;
}

void PlaceNotes(GCtrl* pkWindow, int iWidth, int iHeight, GRef<GLabelCtrl>& kStatus, GRef<GLabelCtrl>& kLogout)
{
    using rvui_dialog::Place;
    // The two notes share the width with a 25-pixel margin at the outer sides: in an 800-pixel
    // window they cover 25 to 400 and 400 to 775.
    kStatus = Place(pkWindow, MakeLabel(7, NOTE_COLOR, u""), "Status", 25, iHeight - 40, iWidth / 2 - 25, 30);
    kLogout = Place(pkWindow, MakeLabel(11, NOTE_COLOR, u""), "Logout", iWidth / 2, iHeight - 40, iWidth / 2 - 25, 30);
}

// Builds a question dialog on a layer over the window and leaves it hidden until the caller shows
// kLayer. The returned frame lets the caller add further controls between the question and the
// answers.
KvUI_ImgButtonCtrl* BuildTicketDialog(GCtrl* pkWindow, int iScreenWidth, int iScreenHeight, int iFrameHeight,
                                      const char16_t* pcQuestion, int iPointsTop, const char* const apcAnswers[2],
                                      int32_t iAnswerKind, GRef<GImageCtrl>& kLayer,
                                      std::array<GRef<GLabelCtrl>, 3>& akPointLines,
                                      std::array<GRef<KvUI_ImgButtonCtrl>, 2>& akAnswers)
{
    using rvui_dialog::Place;
    GImageCtrl* pkLayer = new GImageCtrl(0x1100, GRect(), 0, 0, 0, nullptr, 16);
    kLayer = Place(pkWindow, pkLayer, "Dialog", 0, 0, iScreenWidth - 2, iScreenHeight);
    // The layer has to be placed before this, because the frame is centred from the layer's actual
    // size.
    const int iFrameX = (pkLayer->GetWidth() - 300) / 2;
    const int iFrameY = (pkLayer->GetHeight() - iFrameHeight) / 2;
    KvUI_ImgButtonCtrl* pkFrame = AddButton(
        pkLayer, MakeButton(pkWindow, 300, iFrameHeight, false, true, STANDARD_IDLE), "DialogFrame", iFrameX, iFrameY);
    Place(pkFrame, MakeLabel(7, 0, pcQuestion ? pcQuestion : u""), "Question", 10, 10, 300, 14);
    const char* apcPoints[3] = {"Balance", "Price", "After"};
    for (int i = 0; i < 3; ++i)
        akPointLines[i] = Place(pkFrame, MakeLabel(7, 0, u""), apcPoints[i], 10, iPointsTop + 14 * i, 300, 14);
    for (int i = 0; i < 2; ++i) {
        // The answers hang on the layer, not the frame, since they sit below its bottom edge.
        // Widths of 150 and 151 with a step of 149 add up to the frame's 300 pixels, with borders
        // shared.
        KvUI_ImgButtonCtrl* pkAnswer =
            AddButton(pkLayer, MakeButton(pkWindow, i == 0 ? 150 : 151, 50, true, true, STANDARD_IDLE),
                      i == 0 ? "Yes" : "No", iFrameX + 149 * i, iFrameY + iFrameHeight - 1);
        pkAnswer->SetTextUtf8(apcAnswers[i], 15);
        // The window tells the answers apart by the first parameter, 0 for "Yes" and 1 for "No",
        // and the dialogs by the second.
        pkAnswer->SetMessageParams(i, iAnswerKind);
        akAnswers[i] = pkAnswer;
    }
    pkLayer->Show(false);
    return pkFrame;
}

// Takes a control out of hit testing, so that a press on it reaches the button it decorates. The
// other flags are kept.
void PassPresses(GCtrl* pkControl)
{
    pkControl->SetCtrlFlags((pkControl->GetFlagWord1() & ~GFC_CF_HITTEST_DESKTOP) | GFC_CF_HITTEST_NOHIT,
                            pkControl->GetFlagWord2());
}

void BuildRow(GCtrl* pkOwner, CharaSelectRow& kRow, int iIndex, uint32_t uiRowIdle, bool bRowFramed, int iLvX, int iLvY)
{
    // Resetting first drops the references of an earlier build, so a row can be built again
    // without mixing old and new controls.
    kRow = CharaSelectRow{};
    char acName[16];
    snprintf(acName, sizeof(acName), "Row%d", iIndex);
    KvUI_ImgButtonCtrl* pkRow = MakeButton(pkOwner, ROW_WIDTH, ROW_HEIGHT, true, bRowFramed, uiRowIdle);
    pkRow->SetName(acName);
    pkRow->SetMessageParams(iIndex, 0);
    // The row button gets no parent here. The reference in kRow keeps it until the caller attaches
    // it.
    kRow.rowButton.Adopt(pkRow);

    GRef<KvUI_ImgButtonCtrl>* apkParts[2] = {&kRow.leftPart, &kRow.rightPart};
    const int aiParts[2][2] = {{0, CHARASELECT_LEFT_PART}, {256, CHARASELECT_RIGHT_PART}};
    for (int i = 0; i < 2; ++i) {
        KvUI_ImgButtonCtrl* pkPart = MakeButton(pkOwner, aiParts[i][1], ROW_HEIGHT, true, true, 0x00000000u);
        pkPart->Resize(aiParts[i][0], 0, aiParts[i][1], ROW_HEIGHT, kGPlaceKeepZOrder);
        // Without this the parts, which are buttons too, would take the press and the row would
        // not report its index.
        PassPresses(pkPart);
        pkRow->AddChild(pkPart);
        apkParts[i]->Adopt(pkPart);
    }

    GImageCtrl* pkFrame = MakeCharaSelectPicture(kRow.leftPart, IMAGE_ICON_FRAME, 12, 4, -1, -1);
    kRow.iconFrame = pkFrame;
    kRow.portrait = MakeCharaSelectPicture(pkFrame, 0, 0, 0, 32, 32);
    kRow.iconOverlay = MakeCharaSelectPicture(pkFrame, IMAGE_ICON_OVERLAY, 0, 0, -1, -1);

    kRow.nameLabel = MakeCharaSelectRowLabel(kRow.leftPart, "Name", 0);
    kRow.worldLabel = MakeCharaSelectRowLabel(kRow.leftPart, "World", 1);
    GLabelCtrl* pkDeletion = MakeCharaSelectRowLabel(kRow.leftPart, "Deletion", 2);
    pkDeletion->Properties().SetColor(GFC_Control_Label_Color_Text_Default, NOTE_COLOR);
    kRow.deletionLabel = pkDeletion;

    // The label's text is drawn against the right edge of its box: the box ends where the digits begin, so the two
    // never overlap whatever the font's glyph widths.
    constexpr int LEVEL_X = 30;
    // The width is held at 1 or more, since a place at or beyond 30 would otherwise make it zero
    // or negative.
    KvUI_BitmapFontCtrl* pkLv =
        MakeCharaSelectDigits(kRow.rightPart, "LV", 6, iLvX, iLvY, std::max(1, LEVEL_X - iLvX), 10);
    // The text has to be set before its width is measured below.
    pkLv->SetText(u"LV");
    // The row's own place may leave less room than the mark's glyphs take: the box then starts further left.
    const int iLvLeft = std::min(iLvX, LEVEL_X - pkLv->GetTextWidth());
    pkLv->SetFixedSize(LEVEL_X - iLvLeft, 10);
    pkLv->SetPlacement(kGPlaceKeepZOrder, iLvLeft, iLvY, LEVEL_X - iLvLeft, 10);
    kRow.lvText = pkLv;
    kRow.levelDigits = MakeCharaSelectDigits(kRow.rightPart, "Level", 5, LEVEL_X, 15, 20, 12);
}

// Refreshes the contents of a built row and skips parts that do not exist. The deletion text
// arrives ready-made, so the caller decides its wording and when it is empty.
void FillRow(CharaSelectRow& kRow, const CharaSelectCharacter& kCharacter, const GString& kDeletion)
{
    if (kRow.portrait) {
        KvUI_Held<GBitmap> pkPortrait = KvUI_GFCManager::GetImageFromPaletteById(IMAGE_PORTRAIT);
        kRow.portrait->SetBitmap(pkPortrait);
    }
    if (kRow.nameLabel)
        kRow.nameLabel->SetText(ToWide(FieldText(kCharacter.name).c_str()).GetBuffer());
    if (kRow.worldLabel)
        kRow.worldLabel->SetText(ToWide(FieldText(kCharacter.worldName).c_str()).GetBuffer());
    if (kRow.deletionLabel)
        kRow.deletionLabel->SetText(kDeletion.GetBuffer());
    if (kRow.levelDigits) {
        char acLevel[16];
        // Levels below 10 get a leading zero: 7 becomes 07, while 120 stays as it is.
        snprintf(acLevel, sizeof(acLevel), "%02d", kCharacter.level);
        kRow.levelDigits->SetText(GString::FromUtf8(acLevel).GetBuffer());
    }
}

// A missing text becomes an empty string, so the result can go straight into a format or a button
// without a null check.
const char* Text(int32_t iId)
{
    const char* pcText = KvUI_GFCManager::GetGFCMessageTextUtf8(iId);
    return pcText ? pcText : "";
}

GLabelCtrl* MakeLabel(uint32_t uiFlags, uint32_t uiColor, const char16_t* pcText)
{
    GLabelCtrl* pkLabel = new GLabelCtrl(0x1100, GRect(), 0, 0, GFC_Control_StandardLabel_Style);
    pkLabel->Init(pcText ? pcText : u"", uiFlags);
    // Colour 0 means that the label keeps its style's own colour.
    if (uiColor)
        pkLabel->Properties().SetColor(GFC_Control_Label_Color_Text_Default, uiColor);
    return pkLabel;
}

// The line's background with its caption part and number part (a caption of the UI table, a framed box each).
void BuildLine(GCtrl* pkOwner, std::array<GRef<KvUI_ImgButtonCtrl>, 3>& akLine, const char* pcName,
               const char* pcCaption)
{
    // Slot 0 holds the background, 1 the caption part and 2 the number part. The background gets
    // no parent here, so the caller has to attach it. The parts overlap by one column at 256 and
    // end at 323, the background's width.
    KvUI_ImgButtonCtrl* pkBack = MakeButton(pkOwner, 323, 30, false, false, STANDARD_IDLE);
    pkBack->SetName(pcName);
    akLine[0].Adopt(pkBack);
    KvUI_ImgButtonCtrl* pkCaption = AddButton(pkBack, MakeButton(pkOwner, 257, 30, false, true, 0), "Caption", 0, 0);
    pkCaption->SetTextUtf8(pcCaption, 15);
    akLine[1] = pkCaption;
    akLine[2] = AddButton(pkBack, MakeButton(pkOwner, 67, 30, false, true, 0), "Number", 256, 0);
}

// Unlike the digits of a list row, these stay in hit testing, as no row button beneath them waits
// for the press.
KvUI_BitmapFontCtrl* AddDigits(GCtrl* pkParent, const char* pcName, int32_t iFont, int iX, int iY, int iWidth,
                               int iHeight)
{
    KvUI_BitmapFontCtrl* pkDigits = new KvUI_BitmapFontCtrl(iFont, iWidth, iHeight);
    pkDigits->SetColor(DIGIT_COLOR);
    return rvui_dialog::Place(pkParent, pkDigits, pcName, iX, iY, iWidth, iHeight);
}

void SetDigits(KvUI_BitmapFontCtrl* pkDigits, int32_t iValue)
{
    if (!pkDigits)
        return;
    char acText[16];
    snprintf(acText, sizeof(acText), "%02d", iValue);
    pkDigits->SetText(GString::FromUtf8(acText).GetBuffer());
}

void Detach(GCtrl* pkParent, GCtrl* pkChild)
{
    // Only a child that really belongs to this parent is removed, so a call for a control that
    // sits elsewhere, or nowhere, has no effect.
    if (pkParent && pkChild && pkChild->GetParentCtrl() == pkParent)
        pkParent->RemoveChild(pkChild);
}

KvUI_WindowCtrl* CoverScreenWithList(KvUI_WindowCtrl* pkWindow, uint32_t uiClear, int iPanelWidth, int iPanelHeight)
{
    int iScreenWidth = 0;
    int iScreenHeight = 0;
    KvUI_GFCManager::GetScreenSize(iScreenWidth, iScreenHeight);
    pkWindow->SetPlacement(kGPlaceKeepPosition | kGPlaceKeepZOrder, 0, 0, iScreenWidth + 2, iScreenHeight);
    // One pixel beyond the screen at the left and right is covered, hence the extra 2 in the
    // width. The move follows the resizing because it uses the new height to align the bottom
    // edges.
    pkWindow->MoveToPoint(GPoint{-1, iScreenHeight - pkWindow->GetHeight()});
    pkWindow->SetBackgroundColor(uiClear);
    KvUI_WindowCtrl* pkPanel = new KvUI_WindowCtrl({.movable = 0, .soundEnabled = 0, .activatable = 0});
    pkPanel->SetBackgroundType(5, true);
    pkPanel->SetBackgroundColor(uiClear);
    // The panel's top is tied to the window's bottom edge, not to its own height: in a window 768
    // high it lies at 169.
    rvui_dialog::Place(pkWindow, pkPanel, "List", -1, pkWindow->GetHeight() - 599, iPanelWidth, iPanelHeight);
    pkPanel->Show(true);
    return pkPanel;
}

void Attach(GCtrl* pkParent, GCtrl* pkChild, int iX, int iY)
{
    if (!pkParent || !pkChild)
        return;
    // Adding is skipped for a child already in place, so this can be called again just to move it.
    // Its size is not changed.
    if (pkChild->GetParentCtrl() != pkParent)
        pkParent->AddChild(pkChild);
    pkChild->SetPlacement(kGPlaceKeepSize | kGPlaceKeepZOrder, iX, iY, 0, 0);
}

// Puts one ready-made text into a printf-style format without calling printf, so the conversion
// letter need not match the value's type. The first conversion takes the value, later ones vanish
// and %% gives a percent sign: "%3d/%d" with "7" becomes two spaces, then "7/".
std::string FormatWithValue(const char* pcFormat, const char* pcValue)
{
    std::string kOut;
    bool bDone = false;
    for (const char* pc = pcFormat ? pcFormat : ""; *pc; ++pc) {
        if (*pc != '%') {
            kOut += *pc;
            continue;
        }
        if (pc[1] == '%') {
            kOut += '%';
            ++pc;
            continue;
        }
        // One conversion: flags and a width are read, the width pads on the left.
        const char* pcSpec = pc + 1;
        // The flags are skipped without effect, so "%05d" is padded with spaces, not zeros.
        while (*pcSpec == '-' || *pcSpec == '0' || *pcSpec == ' ' || *pcSpec == '+')
            ++pcSpec;
        int iWidth = 0;
        // Reading stops once the width reaches 100, so it cannot exceed 999 or overflow.
        while (*pcSpec >= '0' && *pcSpec <= '9' && iWidth < 100)
            iWidth = iWidth * 10 + (*pcSpec++ - '0');
        // A format that ends inside a conversion returns what has been gathered so far; going on
        // would step past the terminator.
        if (!*pcSpec)
            break;
        if (!bDone) {
            const std::string kValue = pcValue ? pcValue : "";
            if (static_cast<int>(kValue.size()) < iWidth)
                kOut.append(static_cast<size_t>(iWidth) - kValue.size(), ' ');
            kOut += kValue;
            bDone = true;
        }
        // Leaves the position on the conversion letter, which the loop's increment then skips.
        // Just one letter is consumed, so formats must do without length modifiers such as l.
        pc = pcSpec;
    }
    return kOut;
}

} // namespace rvui_charaselect
