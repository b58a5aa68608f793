/*
 * Lays out a character sheet and turns the values it is handed into text, bar widths and slot
 * pictures. BuildContents creates the controls and keeps references to them in the members; the
 * setters then write through those references, so they have an effect only after a build.
 * SetDetail fills the twenty rows in one pass: SetRowText handles the plain rows and SetStatRow
 * the bar rows, and both end in ShowRowText. The static helpers work on the parent and row passed
 * to them and touch no member, which lets another window build the same parts.
 */
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_PCDetail.h"

#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_AnnounceParts.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_DialogParts.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_WindowClassList.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_EventBuilders.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_EventData.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_Held.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_MessageIds.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_Text.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_InterfaceManager.h"
#include "client/game/RvCoomon.h"

#include <gfc/GLayout.h>
#include <gfc/GProperty.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

KVUI_IMPLEMENT_CLASS(RvUI_Window_PCDetail, KvUI_WindowCtrl)
RVUI_WINDOW_CLASS(RvUI_Window_PCDetail);

using rvui_dialog::Place;

namespace {

constexpr uint32_t PCDETAIL_HEADER = 0x332E8FC1u;
constexpr uint32_t PCDETAIL_VALUE = 0x33000000u;
constexpr uint32_t PCDETAIL_LABEL_TEXT = 0xFF58ABFFu;
constexpr uint32_t PCDETAIL_CAPTION = 0xFFFFFAA2u;
constexpr size_t PCDETAIL_NAME_UNITS = 384;
constexpr size_t PCDETAIL_TEXT_UNITS = 768;
// Tops of the three cell groups. Six rows at a pitch of 15 take up 90 pixels, so the first group
// ends just before y 140 and leaves a gap for the status button at y 150. PCDetailRowAt repeats
// these numbers one pixel lower and has to move with them.
constexpr int PCDETAIL_GROUP_Y[3] = {50, 171, 271};
// Bound for a stat value and for its modifier alike: their sum then stays within 2000000 either
// way, far inside an int32_t.
constexpr int32_t PCDETAIL_VALUE_LIMIT = 1000000;

// A GFC message as UTF-8, formatted with exactly the arguments given (the message is data: its conversions
// take only arguments of their kind).
std::u16string PCDetailText(int32_t iTextId, std::initializer_list<RvCoomon::FormatArg> kArgs)
{
    const char* pcFormat = KvUI_GFCManager::GetGFCMessageTextUtf8(iTextId);
    const std::string kText = RvCoomon::FormatDataText(pcFormat ? pcFormat : "", kArgs, 1024);
    return GString::FromUtf8(kText.c_str()).Units();
}

// Copies a fixed-size field that may fill its array without a terminating zero: strnlen stops at
// stSize, so a full 192-byte field gives 192 characters and nothing behind it is read.
std::string PCDetailField(const char* pcField, size_t stSize)
{
    return std::string(pcField, strnlen(pcField, stSize));
}

// Where a row's value field goes, one pixel below the top of its cell in the three groups. Row 8
// is the third row of the second group: y = 172 + 15 * 2 = 202, over the cell at 201. Rows 18 and
// 19 are the free texts on the right; an index beyond them would get the place of row 19.
GPoint PCDetailRowAt(int iRow)
{
    if (iRow < 6)
        return {45, 51 + 15 * iRow};
    if (iRow < 12)
        return {45, 172 + 15 * (iRow - 6)};
    if (iRow < 18)
        return {45, 272 + 15 * (iRow - 12)};
    return iRow == 18 ? GPoint{224, 51} : GPoint{185, 82};
}

// Returns a button that has no parent yet; the caller places it or adds it to a layout. The GCD
// joins the window's handle with iIndex, which is what tells this sheet's buttons apart.
KvUI_ButtonCtrl* PCDetailButton(int iWidth, int iHeight, uint16_t usFont, int32_t iHandle, int32_t iIndex)
{
    KvUI_ButtonCtrl* pkButton = new KvUI_ButtonCtrl(iWidth, iHeight, false, 0, 0, 2, GFC_Control_StandardButton_Style);
    rvui_dialog::SetThemeStyle(pkButton, GFC_Control_Theme_GFC_Control_CommonButton_00);
    rvui_dialog::SetThemeFont(pkButton, GFC_Control_Button_Font_Text, usFont);
    pkButton->SetGCD(GCD(iHandle, KvUI_ButtonCtrl::GCD_KIND, -1, iIndex));
    return pkButton;
}

// A negative stat must not become a negative width: -40 gives a bar of 0 pixels, while the row's
// text still shows the -40.
int PCDetailWidth(int32_t iPixels)
{
    return iPixels > 0 ? iPixels : 0;
}

} // namespace

// With a title row: a drag starts only on the top rows, so that presses on the sheet's buttons keep their release.
RvUI_Window_PCDetail::RvUI_Window_PCDetail() : KvUI_WindowCtrl({.titleBar = 1})
{
    SetName("PCDetail");
}

// Copies references, not controls: the members of the copy refer to the same labels, rows and
// icons as those of kOther until BuildContents runs on the copy.
RvUI_Window_PCDetail::RvUI_Window_PCDetail(const RvUI_Window_PCDetail& kOther)
    : KvUI_WindowCtrl(kOther), titleLabel(kOther.titleLabel), previewBitmap(kOther.previewBitmap),
      previewImage(kOther.previewImage), bottomButton(kOther.bottomButton), statusButton(kOther.statusButton)
{
    for (int i = 0; i < ROW_COUNT; ++i)
        rows[i] = kOther.rows[i];
    for (int i = 0; i < SLOT_COUNT; ++i)
        equipmentIcons[i] = kOther.equipmentIcons[i];
    for (int i = 0; i < 3; ++i)
        previewButtons[i] = kOther.previewButtons[i];
}

// The handle is taken off the interface manager here, while the base part of the window still
// exists and GetHandle can be called.
RvUI_Window_PCDetail::~RvUI_Window_PCDetail()
{
    RvUI_InterfaceManager::RemoveWindowHandle(GetHandle());
}

// Drops the references in the reverse of the order in which the class declares them, the order its
// destructor would use; the preview image goes before the bitmap it shows. Afterwards the setters
// find null references and leave the controls alone.
void RvUI_Window_PCDetail::ReleaseControls()
{
    for (int i = 2; i >= 0; --i)
        previewButtons[i].Reset();
    for (int i = SLOT_COUNT - 1; i >= 0; --i)
        equipmentIcons[i].Reset();
    statusButton.Reset();
    for (int i = ROW_COUNT - 1; i >= 0; --i)
        ReleaseValueRow(rows[i]);
    bottomButton.Reset();
    previewImage.Reset();
    previewBitmap.Reset();
    titleLabel.Reset();
}

void RvUI_Window_PCDetail::BuildContents(int iArgument)
{
    ReleaseControls();
    const int32_t iHandle = KvUI_GFCManager::GetControlHandle(this);
    // The size has to be set before the width and height are read below: the title row's buttons
    // are placed from the right edge and the bottom bar from the lower edge, here at y 522 - 19 =
    // 503.
    SetPlacement(kGPlaceKeepPosition | kGPlaceKeepZOrder, 0, 0, WIDTH, HEIGHT);
    const int w = GetWidth();
    const int h = GetHeight();
    titleLabel = BuildSheetFrame(this, iHandle, IMAGE_MINIMIZE_ICON);

    // The index of a header cell also selects its caption, TEXT_ROW_LABELS + index, so a cell
    // stored at another index gets another label. BuildCellGroups fills 0 to 17; cell 18, above
    // the equipment picture, gets text 38118, and 19 and 20 label the two free texts.
    GImageCtrl* apkHeaders[21] = {};
    BuildCellGroups(this, PCDETAIL_GROUP_Y, apkHeaders);
    apkHeaders[18] = PlaceCell(this, true, 6, 376, 39, 14);
    apkHeaders[19] = PlaceCell(this, true, 185, 50, 39, 14);
    apkHeaders[20] = PlaceCell(this, true, 185, 65, 91, 14);
    PlaceCell(this, false, 224, 50, 122, 14);
    PlaceCell(this, false, 185, 80, 180, 14);
    for (int i = 0; i < 21; ++i)
        PlaceCellCaption(apkHeaders[i], TEXT_ROW_LABELS + i);

    for (int iRow = 0; iRow < ROW_COUNT; ++iRow) {
        const GPoint kAt = PCDetailRowAt(iRow);
        char acName[16];
        snprintf(acName, sizeof(acName), "Row%d", iRow);
        BuildValueRow(this, rows[iRow], kAt.x, kAt.y, acName);
    }
    // Must follow BuildValueRow, whose margins of 6 it replaces. Row 5 is the percentage row of
    // SetDetail.
    CentreRowValue(rows[5]);

    // Sits in the gap between the first two cell groups and has no caption until SetStatusPoints
    // is called.
    KvUI_ButtonCtrl* pkStatus = PCDetailButton(161, 18, GFC_Control_Theme_KvUI_Theme_Font_12pt, iHandle, BUTTON_STATUS);
    pkStatus->SetTextColor(PCDETAIL_CAPTION);
    statusButton = Place(this, pkStatus, "StatusUp", 6, 150, 161, 18);

    GImageCtrl* pkEquipment = rvui_dialog::MakePaletteImage(IMAGE_EQUIPMENT, 0);
    const GBitmap* pkEquipmentImage = pkEquipment->GetBitmap();
    // At least as large as its slots: a smaller (or missing) picture would clip them away from the pointer.
    Place(this, pkEquipment, "Equipment", 2, 392, std::max(pkEquipmentImage ? pkEquipmentImage->GetWidth() : 0, 182),
          std::max(pkEquipmentImage ? pkEquipmentImage->GetHeight() : 0, 108));
    // Slots are numbered row by row, five to a row, 37 pixels apart. Slot 7 is row 1, column 2, at
    // (1 + 37 * 2, 1 + 37 * 1) = (75, 38). The last one, slot 14, ends at x 181 and y 107, which
    // is where the minimum picture size of 182 by 108 comes from.
    for (int iRow = 0; iRow < 3; ++iRow) {
        for (int iColumn = 0; iColumn < 5; ++iColumn) {
            const int iSlot = 5 * iRow + iColumn;
            char acName[16];
            snprintf(acName, sizeof(acName), "Slot%d", iSlot);
            KvUI_IconCtrl* pkIcon = new KvUI_IconCtrl(0, false, -1);
            pkIcon->SetGCD(GCD(iHandle, KvUI_IconCtrl::GCD_KIND, 0, iSlot));
            equipmentIcons[iSlot] = Place(pkEquipment, pkIcon, acName, 1 + 37 * iColumn, 1 + 37 * iRow, 32, 32);
            // Gives a slot its base colour from the start, the same one SetEquipmentSlot uses, so
            // a slot that has not been filled looks like one that was emptied.
            KvUI_IconEventData kBase;
            kBase.SetBaseColor(SLOT_COLOR);
            KvUI_GFCManager::ApplyIconEventData(pkIcon, &kBase);
        }
    }

    // With 3 as the first value the view buttons carry the message values 3, 4 and 5, apart from
    // the indices 0 and 2 of the close and status buttons.
    BuildPreview(this, this, iHandle, 111, 3, previewBitmap, previewImage, previewButtons);

    GImageCtrl* pkBar = Place(this, rvui_dialog::MakePaletteImage(IMAGE_BOTTOM_BAR, 0), "BottomBar", 0, h - 19, w, 19);
    KvUI_Held<GHBoxLayout> pkRow = new GHBoxLayout(0, 0);
    pkBar->SetLayout(pkRow);
    rvui_dialog::Stretch(pkRow);
    const char16_t* pcCaption = KvUI_GFCManager::GetGFCMessageText(TEXT_BOTTOM_BUTTON);
    // Copied at once, because the manager's text buffer is reused by the next lookup; a missing
    // text gives an empty caption.
    const std::u16string kCaption = pcCaption ? pcCaption : u"";
    // The button grows with its translated caption: 7 pixels a display column and 14 for the
    // edges, so five columns give 5 * 7 + 14 = 49 pixels.
    const int iButtonWidth = CountDisplayColumns(kCaption.c_str()) * 7 + 14;
    KvUI_ButtonCtrl* pkBottom =
        PCDetailButton(iButtonWidth, 17, GFC_Control_Theme_KvUI_Theme_Font_14pt, iHandle, BUTTON_CLOSE);
    pkBottom->SetText(kCaption.c_str());
    pkBottom->SetName("Close");
    AddCtrlToLayout(pkRow, pkBottom, iButtonWidth, 17, 0, -1);
    bottomButton.Adopt(pkBottom);
    rvui_dialog::Spacer(pkRow, 3);

    KvUI_WindowCtrl::BuildContents(iArgument);
}

// The window must already have its final width, as everything on the right is placed from it: at
// 370 the minimise button is at x 342, the close button at 356, and the title is 323 wide. The
// title starts empty.
GLabelCtrl* RvUI_Window_PCDetail::BuildSheetFrame(KvUI_WindowCtrl* pkWindow, int32_t iHandle, int32_t iMinimizeImage)
{
    const int w = pkWindow->GetWidth();
    rvui_dialog::SetFramedLook(pkWindow, iMinimizeImage);
    pkWindow->AddMinimizeButton(w - 28, 2, iHandle);
    pkWindow->AddCloseButton(w - 14, 2, iHandle);
    pkWindow->AddTitleIcon(2, 3, iHandle, false);
    GLabelCtrl* pkTitle = new GLabelCtrl(0x1100, GRect(), 0, 0, GFC_Control_StandardLabel_Style);
    pkTitle->Init(u"", 23);
    rvui_dialog::SetThemeFont(pkTitle, GFC_Control_Label_Font_Text_Default,
                              GFC_Control_Theme_KvUI_Theme_Font_16ptShadow);
    // Up to the window's right edge (as wide as the window from x 47 it would reach past it).
    return Place(pkWindow, pkTitle, "Title", 47, 0, w - 47, 39);
}

GImageCtrl* RvUI_Window_PCDetail::PlaceCell(GCtrl* pkParent, bool bHeader, int iX, int iY, int iWidth, int iHeight)
{
    return Place(pkParent, rvui_dialog::MakeFilledBox(bHeader ? PCDETAIL_HEADER : PCDETAIL_VALUE, 0), nullptr, iX, iY,
                 iWidth, iHeight);
}

// The caption takes its size from the cell, so the cell has to be placed first. A null cell is
// skipped and a missing text leaves an empty label.
void RvUI_Window_PCDetail::PlaceCellCaption(GCtrl* pkCell, int32_t iTextId)
{
    if (!pkCell)
        return;
    GLabelCtrl* pkLabel = new GLabelCtrl(0x1100, GRect(), 0, 0, GFC_Control_StandardLabel_Style);
    const char16_t* pcText = KvUI_GFCManager::GetGFCMessageText(iTextId);
    // The temporary string lives until the end of this statement, so its pointer is valid only
    // during Init.
    pkLabel->Init(pcText ? std::u16string(pcText).c_str() : u"", 7);
    pkLabel->Properties().SetColor(GFC_Control_Label_Color_Text_Default, PCDETAIL_LABEL_TEXT);
    Place(pkCell, pkLabel, "Caption", 0, 0, pkCell->GetWidth(), pkCell->GetHeight());
}

// Writes 18 pointers, so the caller's array needs at least that many entries. Group 1, row 2 is
// header 1 * 6 + 2 = 8, the number of the value row that lies over its cell. A height of 14 at a
// pitch of 15 leaves a one-pixel line between rows.
void RvUI_Window_PCDetail::BuildCellGroups(GCtrl* pkParent, const int (&aiGroupY)[3], GImageCtrl** apkHeaders)
{
    for (int iGroup = 0; iGroup < 3; ++iGroup) {
        for (int iRow = 0; iRow < 6; ++iRow) {
            const int y = aiGroupY[iGroup] + 15 * iRow;
            apkHeaders[iGroup * 6 + iRow] = PlaceCell(pkParent, true, 6, y, 39, 14);
            PlaceCell(pkParent, false, 45, y, 122, 14);
        }
    }
}

void RvUI_Window_PCDetail::CentreRowValue(ValueRow& kRow)
{
    if (KvUI_EditCtrl* pkValue = kRow.value) {
        // Of the second flag word only the bits in 0xFF000033 survive, and 0x33 is then set: the
        // 0x31 given by BuildValueRow becomes 0x33.
        pkValue->SetEditFlags(0x10001u, (pkValue->GetEditFlags2() & 0xFF000033u) | 0x33u);
        pkValue->Properties().SetMargin(GFC_Control_Edit_Size_ViewMargin, GRectMargin{0, 0, 0, 0});
    }
}

void RvUI_Window_PCDetail::BuildPreview(KvUI_WindowCtrl* pkWindow, GCtrl* pkParent, int32_t iHandle, int iTop,
                                        int32_t iFirstValue, GRef<GBitmapD3D9>& kBitmap, GRef<KvUI_ImageCtrl>& kImage,
                                        GRef<KvUI_ImgButtonCtrl> (&apkButtons)[3])
{
    // Starts without a texture and is not yet attached to the image; SetPreviewTexture does both
    // later.
    kBitmap.Adopt(new GBitmapD3D9(nullptr));
    KvUI_ImageCtrl* pkPreview = new KvUI_ImageCtrl(nullptr, 16);
    pkPreview->SetMouseEnable(true);
    pkPreview->SetDragEnable(true);
    pkPreview->SetGCD(GCD(iHandle, KvUI_ImageCtrl::GCD_KIND));
    kImage = Place(pkParent, pkPreview, "Preview", 185, iTop, 180, 382);
    // One picture holds the faces of the three buttons side by side: offsets 0 and 16 for the two
    // 16-pixel ones, 64 for the 45-pixel one.
    KvUI_Held<GBitmap> pkButtons = KvUI_GFCManager::GetImageFromPaletteById(IMAGE_PREVIEW_BUTTONS);
    for (int i = 0; i < 3; ++i) {
        const int iWidth = i < 2 ? 16 : 45;
        KvUI_ImgButtonCtrl* pkButton =
            new KvUI_ImgButtonCtrl(pkWindow, iWidth, 16, true, false, 0x00000000u, 0x3359C1AFu, 0x8059C1AFu);
        pkButton->SetImageWithOffset(pkButtons, i < 2 ? 16 * i : 64, 0);
        pkButton->SetMessageParams(iFirstValue + i, -1);
        char acName[16];
        snprintf(acName, sizeof(acName), "View%d", i);
        // Over the preview rather than inside it: a press on a child of the preview would also start the preview's
        // own mouse handling, which takes the release from the button.
        apkButtons[i] = Place(pkParent, pkButton, acName, 185 + 6, iTop + 321 + 19 * i, iWidth, 16);
        if (i < 2)
            pkButton->Show(false);
    }
}

// Does nothing before the first build. A null name counts as empty, and the name is cut to 384
// units before it goes into the message as an argument.
void RvUI_Window_PCDetail::SetCharacterName(const char* pcName)
{
    if (!titleLabel)
        return;
    const std::string kName = KvUI_Utf8ToBoundedText(pcName ? pcName : "", PCDETAIL_NAME_UNITS).ToUtf8();
    titleLabel->SetText(PCDetailText(TEXT_NAME, {kName}).c_str());
}

// The bitmap object stays the same from call to call; its texture is exchanged and it is then
// handed to the image again.
void RvUI_Window_PCDetail::SetPreviewTexture(IDirect3DTexture9* pkTexture)
{
    if (!previewBitmap || !previewImage)
        return;
    previewBitmap->SetTexture(pkTexture);
    previewImage->SetBitmap(previewBitmap);
}

void RvUI_Window_PCDetail::SetStatusPoints(int32_t iPoints)
{
    if (statusButton)
        statusButton->SetText(PCDetailText(TEXT_STATUS_POINTS, {iPoints}).c_str());
}

// An index out of range, or a slot that has not been built, is logged and otherwise ignored.
void RvUI_Window_PCDetail::SetEquipmentSlot(int32_t iSlot, EquipmentSlotView kView)
{
    if (iSlot < 0 || iSlot >= SLOT_COUNT || !equipmentIcons[iSlot]) {
        WriteInterfaceErrorLog("SetEquipmentSlot Error!", __FILE__, __LINE__);
        return;
    }
    // Starts from an empty slot: no click, drag, number or balloon. An image id without a picture
    // therefore also clears whatever the slot showed before.
    KvUI_IconEventData kData;
    kData.SetBaseColor(SLOT_COLOR);
    kData.SetSelected(0);
    kData.SetClickEnable(0);
    kData.SetDragEnable(0);
    kData.SetNumber(-1);
    kData.SetBalloonHelp(nullptr);
    if (KvUI_Held<GBitmap> pkImage = KvUI_GFCManager::GetImageFromPaletteById(kView.imageId)) {
        kData.SetClickEnable(1);
        kData.SetDragEnable(1);
        kData.SetImage(pkImage);
        kData.SetNumber(kView.number);
        rvui_dialog::SetBalloonMarkupField(kData, kView.helpText);
    }
    KvUI_GFCManager::ApplyIconEventData(equipmentIcons[iSlot], &kData);
}

void RvUI_Window_PCDetail::SetRowText(int iRow, const std::u16string& kText)
{
    if (iRow >= 0 && iRow < ROW_COUNT)
        ShowRowText(rows[iRow], kText);
}

// The text is read as markup, so tags in it act as formatting and are not shown as typed.
void RvUI_Window_PCDetail::ShowRowText(ValueRow& kRow, const std::u16string& kText)
{
    if (!kRow.value)
        return;
    KvUI_Held<GFormattedString> pkText = CreateGTMLText(kText.c_str());
    kRow.value->SetFormattedText(pkText);
}

// Both bars start with no size, one pixel in from the field's left edge; FillStatRow gives them
// their widths later. The field gets a margin of 6 on either side.
void RvUI_Window_PCDetail::BuildValueRow(GCtrl* pkParent, ValueRow& kRow, int iX, int iY, const char* pcName,
                                         int iWidth)
{
    kRow.bar = Place(pkParent, rvui_dialog::MakeFilledBox(BAR_COLOR, 0), "Bar", iX + 1, iY, 0, 0);
    kRow.modifier = Place(pkParent, rvui_dialog::MakeFilledBox(BAR_COLOR, 0), "Modifier", iX + 1, iY, 0, 0);
    KvUI_EditCtrl* pkValue = new KvUI_EditCtrl(0x10001u, 0x31u, GFC_Control_ClearEdit_Style);
    pkValue->Properties().SetMargin(GFC_Control_Edit_Size_ViewMargin, GRectMargin{6, 0, 6, 0});
    kRow.value = Place(pkParent, pkValue, pcName, iX, iY, iWidth, 12);
}

void RvUI_Window_PCDetail::ReleaseValueRow(ValueRow& kRow)
{
    kRow.value.Reset();
    kRow.modifier.Reset();
    kRow.bar.Reset();
}

// An unknown row, a row that is not built and a row without text all give an empty string.
std::string RvUI_Window_PCDetail::GetRowText(int iRow) const
{
    return iRow >= 0 && iRow < ROW_COUNT && rows[iRow].value ? rows[iRow].value->GetText().ToUtf8() : std::string();
}

void RvUI_Window_PCDetail::SetDetail(PlayerDetailView kView)
{
    char acText[64];
    // The int8_t is promoted to int in the call, so it prints as a number and not as a character.
    snprintf(acText, sizeof(acText), " %d", kView.number);
    SetRowText(0, GString::FromUtf8(acText).Units());
    // A choice outside its range shows nothing rather than a neighbouring message.
    SetRowText(1, kView.choiceA >= 0 && kView.choiceA <= 1 ? PCDetailText(TEXT_CHOICE_A + kView.choiceA, {}) : u"");
    SetRowText(2, kView.choiceB >= 0 && kView.choiceB <= 2 ? PCDetailText(TEXT_CHOICE_B + kView.choiceB, {}) : u"");
    // Padded to four places so that the slash keeps its column: 85 of 120 gives "  85 /  120".
    snprintf(acText, sizeof(acText), "%4d / %4d", kView.pair1Value, kView.pair1Max);
    SetRowText(3, GString::FromUtf8(acText).Units());
    snprintf(acText, sizeof(acText), "%4d / %4d", kView.pair2Value, kView.pair2Max);
    SetRowText(4, GString::FromUtf8(acText).Units());

    // Without a divisor the row shows 0 and an empty bar.
    float fRatio =
        kView.progressMax != 0 ? static_cast<float>(kView.progressValue) / static_cast<float>(kView.progressMax) : 0.0f;
    // A progress of 250 out of 1000 gives the ratio 0.25, the text " 25.00%" and a bar of 0.25 *
    // 120 = 30 pixels.
    snprintf(acText, sizeof(acText), "%6.02f%%", static_cast<double>(fRatio * 100.0f));
    SetRowText(5, GString::FromUtf8(acText).Units());
    const float fWidth = fRatio * 120.0f;
    // The range is tested on the float, since converting one that does not fit an int is
    // undefined; a width outside the range draws no bar.
    rvui_announce::SizeKeepPosition(rows[5].bar, fWidth > 0.0f && fWidth < 100000.0f ? static_cast<int>(fWidth) : 0,
                                    12);

    for (int i = 0; i < 6; ++i) {
        SetStatRow(kView.statsA[i][0], kView.statsA[i][1], 6 + i);
        SetStatRow(kView.statsB[i][0], kView.statsB[i][1], 12 + i);
    }
    SetRowText(
        18,
        KvUI_Utf8ToBoundedText(PCDetailField(kView.textA, sizeof(kView.textA)).c_str(), PCDETAIL_TEXT_UNITS).Units());
    SetRowText(
        19,
        KvUI_Utf8ToBoundedText(PCDetailField(kView.textB, sizeof(kView.textB)).c_str(), PCDETAIL_TEXT_UNITS).Units());
}

// The row comes last here, unlike in SetEquipmentSlot and SetRowText, and all three parameters are
// integers, so a swapped call still compiles.
void RvUI_Window_PCDetail::SetStatRow(int32_t iValue, int32_t iModifier, int32_t iRow)
{
    if (iRow >= 0 && iRow < ROW_COUNT)
        FillStatRow(rows[iRow], iValue, iModifier);
}

// Draws one pixel a point: the value as the bar, the modifier as a second bar at its end. The row
// must come from BuildValueRow; without its bars nothing changes, the text included.
void RvUI_Window_PCDetail::FillStatRow(ValueRow& kRow, int32_t iValue, int32_t iModifier)
{
    if (!kRow.bar || !kRow.modifier)
        return;
    // Points are pixels: far beyond any bar, the sums could overflow.
    iValue = std::clamp(iValue, -PCDETAIL_VALUE_LIMIT, PCDETAIL_VALUE_LIMIT);
    iModifier = std::clamp(iModifier, -PCDETAIL_VALUE_LIMIT, PCDETAIL_VALUE_LIMIT);
    GImageCtrl* pkBar = kRow.bar;
    GImageCtrl* pkModifier = kRow.modifier;
    const GRect kBar = pkBar->GetRect();
    rvui_announce::SizeKeepPosition(pkBar, PCDetailWidth(iValue), 12);
    std::u16string kText;
    if (iModifier == 0) {
        kText = PCDetailText(TEXT_STAT_PLAIN, {iValue, iValue});
        pkModifier->Show(false);
    } else if (iModifier > 0) {
        // Value 40 with modifier 12 passes 52, 40 and 12 to the message; the second bar starts 40
        // pixels from the bar's left edge and is 12 wide.
        kText = PCDetailText(TEXT_STAT_RAISED, {iValue + iModifier, iValue, iModifier});
        pkModifier->Properties().SetColor(GFC_Control_Image_Color_Inner, RAISED_COLOR);
        pkModifier->SetPlacement(kGPlaceKeepZOrder, kBar.left + iValue, kBar.top, PCDetailWidth(iModifier), 12);
        pkModifier->Show(true);
    } else {
        pkModifier->Properties().SetColor(GFC_Control_Image_Color_Inner, LOWERED_COLOR);
        // Nothing is left of the stat: value 5 with modifier -8 passes 5 and 8 to the message, and
        // both bars shrink to 0.
        if (iValue + iModifier < 1) {
            kText = PCDetailText(TEXT_STAT_EMPTIED, {iValue, -iModifier});
            rvui_announce::SizeKeepPosition(pkBar, 0, 12);
            rvui_announce::SizeKeepPosition(pkModifier, 0, 12);
        } else {
            // Value 40 with modifier -15 passes 25, 40 and 15. The value bar stays 40 wide, and
            // the second bar covers its last 15 pixels, from 25 on.
            kText = PCDetailText(TEXT_STAT_LOWERED, {iValue + iModifier, iValue, -iModifier});
            pkModifier->SetPlacement(kGPlaceKeepZOrder, kBar.left + iValue + iModifier, kBar.top,
                                     PCDetailWidth(-iModifier), 12);
        }
        // Needed because an earlier call with a modifier of 0 may have hidden it.
        pkModifier->Show(true);
    }
    pkModifier->Invalidate();
    ShowRowText(kRow, kText);
}
