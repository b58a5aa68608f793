#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_StatusUp.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_EditCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_EventBuilders.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_Held.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ImgButtonCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_MessageIds.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_Text.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_InterfaceManager.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_DialogParts.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_WindowClassList.h"
#include "client/game/RvCoomon.h"

#include <cstdio>
#include <string>

KVUI_IMPLEMENT_CLASS(RvUI_Window_StatusUp, KvUI_WindowCtrl)
RVUI_WINDOW_CLASS(RvUI_Window_StatusUp);

using rvui_dialog::Place;

namespace {

constexpr int32_t STATUSUP_TEXT_LABELS = 39100; // 39100-39105 the rows, 39106 the column
constexpr int32_t STATUSUP_TEXT_BUTTONS = 39000;
constexpr int32_t STATUSUP_TEXT_TITLE = 39107;
constexpr int32_t STATUSUP_TEXT_PLAIN = 38128;
constexpr int32_t STATUSUP_TEXT_RAISED = 38129;
constexpr int32_t STATUSUP_TEXT_LOWERED = 38130;
constexpr int32_t STATUSUP_TEXT_GONE = 38131;
constexpr uint32_t STATUSUP_HEADER_COLOR = 0x332E8FC1u;
constexpr uint32_t STATUSUP_CELL_COLOR = 0x33000000u;
constexpr uint32_t STATUSUP_LABEL_COLOR = 0xFF58ABFFu;
constexpr uint32_t STATUSUP_BAR_COLOR = 0xB2D05300u;
constexpr uint32_t STATUSUP_RAISED_COLOR = 0xE5D05300u;
constexpr uint32_t STATUSUP_LOWERED_COLOR = 0x4C000000u;
constexpr int STATUSUP_BAR_HEIGHT = 13;
constexpr size_t STATUSUP_TEXT_BYTES = 512;

GLabelCtrl* StatusUpLabel(const char16_t* pcText, uint32_t uiFlags)
{
    GLabelCtrl* pkLabel = new GLabelCtrl(0x1100, GRect(), 16, 0, GFC_Control_StandardLabel_Style);
    pkLabel->Init(pcText ? pcText : u"", uiFlags);
    return pkLabel;
}

void StatusUpSetColor(GImageCtrl* pkImage, uint32_t uiArgb)
{
    if (pkImage)
        pkImage->Properties().SetColor(GFC_Control_Image_Color_Inner, uiArgb);
}

} // namespace

RvUI_Window_StatusUp::RvUI_Window_StatusUp() : KvUI_WindowCtrl()
{
    SetName("StatusUp");
}

RvUI_Window_StatusUp::RvUI_Window_StatusUp(const RvUI_Window_StatusUp& kOther)
    : KvUI_WindowCtrl(kOther), pointsLabel(kOther.pointsLabel)
{
    for (int i = 0; i < 3; ++i)
        buttons[i] = kOther.buttons[i];
    for (int i = 0; i < STATS; ++i) {
        rows[i].bar = kOther.rows[i].bar;
        rows[i].modifierImage = kOther.rows[i].modifierImage;
        rows[i].valueField = kOther.rows[i].valueField;
        rows[i].plusButton = kOther.rows[i].plusButton;
        rows[i].costLabel = kOther.rows[i].costLabel;
    }
}

RvUI_Window_StatusUp::~RvUI_Window_StatusUp()
{
    RvUI_InterfaceManager::RemoveWindowHandle(GetHandle());
}

void RvUI_Window_StatusUp::ReleaseControls()
{
    for (int i = STATS - 1; i >= 0; --i) {
        rows[i].costLabel.Reset();
        rows[i].plusButton.Reset();
        rows[i].valueField.Reset();
        rows[i].modifierImage.Reset();
        rows[i].bar.Reset();
    }
    pointsLabel.Reset();
    for (int i = 2; i >= 0; --i)
        buttons[i].Reset();
}

void RvUI_Window_StatusUp::BuildContents(int iArgument)
{
    ReleaseControls();
    const int32_t iHandle = KvUI_GFCManager::GetControlHandle(this);
    std::u16string akLabels[7];
    std::u16string akButtons[3];
    for (int i = 0; i < 7; ++i) {
        const char16_t* pcText = KvUI_GFCManager::GetGFCMessageText(STATUSUP_TEXT_LABELS + i);
        akLabels[i] = pcText ? pcText : u"";
    }
    for (int i = 0; i < 3; ++i) {
        const char16_t* pcText = KvUI_GFCManager::GetGFCMessageText(STATUSUP_TEXT_BUTTONS + i);
        akButtons[i] = pcText ? pcText : u"";
    }

    SetPlacement(kGPlaceKeepPosition | kGPlaceKeepZOrder, 0, 0, WIDTH, HEIGHT);
    SetFrameImages(0);
    const int w = GetWidth();
    const int h = GetHeight();
    Place(this, StatusUpLabel(KvUI_GFCManager::GetGFCMessageText(STATUSUP_TEXT_TITLE), 7), "Title", 6, 0, w - 6, 19);

    // The cells behind the texts; the label of a header cell fills it.
    auto Cell = [this](const char* pcName, uint32_t uiColor, int iX, int iY, int iWidth) {
        return Place(this, rvui_dialog::MakeFilledBox(uiColor, 0), pcName, iX, iY, iWidth, 15);
    };
    auto HeaderLabel = [](GImageCtrl* pkCell, const std::u16string& kText) {
        GLabelCtrl* pkLabel = StatusUpLabel(kText.c_str(), 7);
        pkLabel->Properties().SetColor(GFC_Control_Label_Color_Text_Default, STATUSUP_LABEL_COLOR);
        Place(pkCell, pkLabel, "Label", 0, 0, pkCell->GetWidth(), pkCell->GetHeight());
    };
    for (int i = 0; i < STATS; ++i) {
        const int y = 52 + 18 * i;
        HeaderLabel(Cell("StatHeader", STATUSUP_HEADER_COLOR, 10, y, 39), akLabels[i]);
        Cell(nullptr, STATUSUP_CELL_COLOR, 49, y, 122);
        Cell(nullptr, STATUSUP_CELL_COLOR, 174, y, 91);
        Cell(nullptr, STATUSUP_CELL_COLOR, 268, y, 48);
    }
    HeaderLabel(Cell("ColumnHeader", STATUSUP_HEADER_COLOR, 174, 23, 94), akLabels[6]);
    Cell(nullptr, STATUSUP_CELL_COLOR, 268, 23, 48);

    KvUI_Held<GBitmap> pkPlus = KvUI_GFCManager::GetImageFromPaletteById(IMAGE_PLUS);
    for (int i = 0; i < STATS; ++i) {
        const int y = 53 + 18 * i;
        StatRow& kRow = rows[i];
        char acName[16];
        snprintf(acName, sizeof(acName), "Bar%d", i);
        kRow.bar = Place(this, rvui_dialog::MakeFilledBox(STATUSUP_BAR_COLOR, 0), acName, 50, y, 0, 0);
        snprintf(acName, sizeof(acName), "Modifier%d", i);
        GImageCtrl* pkModifier = Place(this, rvui_dialog::MakeFilledBox(STATUSUP_RAISED_COLOR, 0), acName, 50, y, 0, 0);
        pkModifier->Show(false);
        kRow.modifierImage = pkModifier;
        KvUI_EditCtrl* pkField = new KvUI_EditCtrl(0x10001, 0x31, GFC_Control_ClearEdit_Style);
        // The margin keeps the text off the box's left edge; the 15 pixels of the box leave no room above it.
        pkField->Properties().SetMargin(GFC_Control_Edit_Size_ViewMargin, GRectMargin{6, 0, 0, 0});
        snprintf(acName, sizeof(acName), "Value%d", i);
        kRow.valueField = Place(this, pkField, acName, 174, y - 1, 91, 15);
        KvUI_ImgButtonCtrl* pkButton =
            new KvUI_ImgButtonCtrl(this, 19, 11, true, true, 0x00000000u, 0x3359C1AFu, 0x8059C1AFu);
        pkButton->SetImageWithOffset(pkPlus, 0, 0);
        pkButton->SetMessageParams(i, 1);
        snprintf(acName, sizeof(acName), "Plus%d", i);
        pkButton->SetName(acName);
        pkButton->Resize(270, y + 1, 19, 11, kGPlaceKeepZOrder);
        AddChild(pkButton);
        kRow.plusButton.Adopt(pkButton);
        snprintf(acName, sizeof(acName), "Cost%d", i);
        // The cost's box lies over the plus button: it lets the pointer through to the button.
        GLabelCtrl* pkCost = Place(this, StatusUpLabel(u"", 11), acName, 268, y - 1, 48, 15);
        pkCost->SetCtrlFlags((pkCost->GetFlagWord1() & ~GFC_CF_HITTEST_DESKTOP) | GFC_CF_HITTEST_NOHIT,
                             pkCost->GetFlagWord2());
        kRow.costLabel = pkCost;
    }
    pointsLabel = Place(this, StatusUpLabel(u"", 11), "Points", 268, 23, 48, 15);

    GImageCtrl* pkBottom = Place(this, rvui_dialog::MakePaletteImage(IMAGE_BOTTOM, 0), "BottomBar", 0, h - 19, w, 19);
    const int iWidth = 7 * CountDisplayColumns(akButtons[1].c_str()) + 14;
    static const char* const BUTTON_NAMES[3] = {"Button0", "Button1", "Button2"};
    // Three equal buttons spread as the bar's stretch spacers place them: at both ends and in the middle.
    const int aiX[3] = {3, (w - iWidth) / 2, w - 3 - iWidth};
    for (int i = 0; i < 3; ++i) {
        KvUI_ButtonCtrl* pkButton = new KvUI_ButtonCtrl(iWidth, 17, false, 0, 0, 0, GFC_Control_StandardButton_Style);
        rvui_dialog::SetThemeStyle(pkButton, GFC_Control_Theme_GFC_Control_CommonButton_00);
        rvui_dialog::SetThemeFont(pkButton, GFC_Control_Button_Font_Text, GFC_Control_Theme_KvUI_Theme_Font_14pt);
        pkButton->SetText(akButtons[i].c_str());
        pkButton->SetGCD(GCD(iHandle, KvUI_ButtonCtrl::GCD_KIND, 0, i));
        pkButton->SetSoundType(2);
        buttons[i] = Place(pkBottom, pkButton, BUTTON_NAMES[i], aiX[i], 1, iWidth, 17);
    }
    KvUI_WindowCtrl::BuildContents(iArgument);
}

bool RvUI_Window_StatusUp::OnRestore(const void* pvOpenParam, const WindowRestoreParam* pkRestoreParam)
{
    SetInputDisabled(true);
    return KvUI_WindowCtrl::OnRestore(pvOpenParam, pkRestoreParam);
}

void RvUI_Window_StatusUp::SetValues(const int32_t (&aiValues)[19])
{
    StatusUpView kView;
    kView.points = aiValues[0];
    for (int i = 0; i < STATS; ++i) {
        kView.stats[i].value = aiValues[1 + 2 * i];
        kView.stats[i].modifier = aiValues[2 + 2 * i];
        kView.cost[i] = aiValues[1 + 2 * STATS + i];
    }
    SetStatus(kView);
}

void RvUI_Window_StatusUp::SetStatus(StatusUpView kView)
{
    char acText[16];
    if (pointsLabel) {
        snprintf(acText, sizeof(acText), "%d", kView.points);
        pointsLabel->SetText(GString::FromUtf8(acText).GetBuffer());
    }
    for (int i = 0; i < STATS; ++i) {
        SetStatRow(kView.stats[i].value, kView.stats[i].modifier, i);
        StatRow& kRow = rows[i];
        if (kRow.costLabel) {
            snprintf(acText, sizeof(acText), "%d", kView.cost[i]);
            kRow.costLabel->SetText(GString::FromUtf8(acText).GetBuffer());
        }
        if (kRow.plusButton) {
            kRow.plusButton->SetEnable(false, true);
            if (kView.points >= kView.cost[i] && kView.stats[i].value != VALUE_CAP)
                kRow.plusButton->SetEnable(true, true);
        }
    }
}

void RvUI_Window_StatusUp::SetStatRow(int32_t iValue, int32_t iModifier, int32_t iRow)
{
    if (iRow < 0 || iRow >= STATS) {
        WriteInterfaceErrorLog("SetStatRow Error!", __FILE__, __LINE__);
        return;
    }
    StatRow& kRow = rows[iRow];
    if (!kRow.bar || !kRow.modifierImage)
        return;
    const int iX = kRow.bar->GetRect().left;
    const int iY = kRow.bar->GetRect().top;
    kRow.bar->SetPlacement(kGPlaceKeepZOrder, iX, iY, iValue > 0 ? iValue : 0, STATUSUP_BAR_HEIGHT);
    const char* pcFormat = nullptr;
    std::string kText;
    if (iModifier == 0) {
        pcFormat = KvUI_GFCManager::GetGFCMessageTextUtf8(STATUSUP_TEXT_PLAIN);
        kText = RvCoomon::FormatDataText(pcFormat, {iValue, iValue}, STATUSUP_TEXT_BYTES);
        kRow.modifierImage->Show(false);
    } else if (iModifier > 0) {
        pcFormat = KvUI_GFCManager::GetGFCMessageTextUtf8(STATUSUP_TEXT_RAISED);
        kText = RvCoomon::FormatDataText(pcFormat, {iValue + iModifier, iValue, iModifier}, STATUSUP_TEXT_BYTES);
        StatusUpSetColor(kRow.modifierImage, STATUSUP_RAISED_COLOR);
        kRow.modifierImage->SetPlacement(kGPlaceKeepZOrder, iX + iValue, iY, iModifier, STATUSUP_BAR_HEIGHT);
        kRow.modifierImage->Show(true);
    } else {
        StatusUpSetColor(kRow.modifierImage, STATUSUP_LOWERED_COLOR);
        kRow.modifierImage->Show(true);
        if (iValue + iModifier < 1) {
            pcFormat = KvUI_GFCManager::GetGFCMessageTextUtf8(STATUSUP_TEXT_GONE);
            kText = RvCoomon::FormatDataText(pcFormat, {iValue, -iModifier}, STATUSUP_TEXT_BYTES);
            kRow.bar->SetPlacement(kGPlaceKeepZOrder, iX, iY, 0, STATUSUP_BAR_HEIGHT);
            kRow.modifierImage->SetPlacement(kGPlaceKeepZOrder, iX, iY, 0, STATUSUP_BAR_HEIGHT);
        } else {
            pcFormat = KvUI_GFCManager::GetGFCMessageTextUtf8(STATUSUP_TEXT_LOWERED);
            kText = RvCoomon::FormatDataText(pcFormat, {iValue + iModifier, iValue, -iModifier}, STATUSUP_TEXT_BYTES);
            kRow.modifierImage->SetPlacement(kGPlaceKeepZOrder, iX + iValue + iModifier, iY, -iModifier,
                                             STATUSUP_BAR_HEIGHT);
        }
    }
    if (kRow.valueField) {
        KvUI_Held<GFormattedString> pkText = CreateGTMLText(GString::FromUtf8(kText.c_str()).GetBuffer());
        kRow.valueField->SetFormattedText(pkText);
    }
}

void RvUI_Window_StatusUp::EnableButton(int32_t iIndex, bool bEnable)
{
    if (iIndex < 0 || iIndex > 2)
        return;
    if (KvUI_ButtonCtrl* pkButton = buttons[iIndex]) {
        const uint32_t uiFlags = pkButton->GetFlagWord1();
        pkButton->SetCtrlFlags(bEnable ? uiFlags & ~DISABLED_FLAG : uiFlags | DISABLED_FLAG, pkButton->GetFlagWord2());
    }
    if (iIndex == 2 && !bEnable)
        for (StatRow& kRow : rows)
            if (kRow.plusButton)
                kRow.plusButton->SetEnable(false, true);
}
