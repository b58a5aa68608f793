#include "tests/Graphics/GraphicsLib/Gfc/src/Windows/ControlSheet.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_BitmapFontCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ButtonCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ButtonGroupCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_CheckBoxCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ComboBoxCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_EditCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_IconCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ImageButtonCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ImageCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ImgButtonCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_LabelCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_NumberEditCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_PasswordEditCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_PointBarCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_RadioButtonCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ScrollPanelCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_SliderCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_TabCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_Text.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_WindowCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/SimpleTableCtrl.h"
#include "tests/Graphics/GraphicsLib/Gfc/src/WindowTest/WindowTest.h"

#include "platform/testing/png.h"

#include <gfc/GBorderCtrl.h>
#include <gfc/GLayout.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>

namespace window_test {

namespace {

enum State
{
    NORMAL,
    HOT,
    PRESSED,
    DISABLED,
    FOCUSED,
    SELECTED,
    STATE_COUNT
};

constexpr const char16_t* STATE_NAMES[STATE_COUNT] = {u"通常", u"ホット", u"押下", u"無効", u"フォーカス", u"選択"};
// The row labels are class names of up to 22 half-width columns in the 14-point font (7 pixels a column).
constexpr int HEADER_WIDTH = 7 * 22 + 2 * 6;
constexpr int CELL_WIDTH = 190;
constexpr int ROW_HEIGHT = 48;
constexpr int TOP = 24;
constexpr int MARGIN = 6;
constexpr int32_t SHEET_IMAGE = 62300;
// The images the sheet's controls ask for, as sample data gives them: the button row's background, the
// gauge's overlay (a faint gloss), the image button's and the icon's frames, an icon and its hover glow, an image
// button's face.
constexpr int32_t BUTTON_ROW_IMAGE = 62031;
constexpr int32_t GAUGE_OVERLAY_IMAGE = 62028;
constexpr int32_t IMAGE_BUTTON_FRAME_IMAGE = 62159;
constexpr int32_t ICON_FRAME_IMAGE = 62030;
constexpr int32_t ICON_IMAGE = 62301;
constexpr int32_t IMAGE_BUTTON_FACE_IMAGE = 62302;
constexpr int32_t ICON_HOVER_IMAGES[] = {62076, 62077, 62078, 62079};

// A text button's width for its caption: 7 pixels a half-width column plus 14.
int ButtonWidth(const char16_t* pcCaption)
{
    return 7 * CountDisplayColumns(pcCaption) + 14;
}

constexpr const char16_t* BUTTON_CAPTION = u"決定する";
constexpr const char16_t* ROW_CAPTIONS[] = {u"決定", u"キャンセル", u"戻る"};
constexpr int ROW_SPACING = 2;
constexpr int ROW_BUTTON_HEIGHT = 17;

int ButtonRowWidth()
{
    int iWidth = 0;
    for (const char16_t* pcCaption : ROW_CAPTIONS)
        iWidth += ROW_SPACING + ButtonWidth(pcCaption);
    return iWidth;
}

// The border's title starts 8 pixels in; as wide again after it.
constexpr const char16_t* BORDER_TITLE = u"アイテム一覧 (tab)";
int BorderWidth()
{
    return 8 + 7 * CountDisplayColumns(BORDER_TITLE) + 8;
}

struct Kind
{
    const char* pcName;
    // A control of the kind with Japanese text, given the state it is to show when the state is its own
    // (selected: checked, chosen, the current item).
    std::function<GCtrl*(bool bSelected)> fnMake;
    int iWidth;
    int iHeight;
    // Its content scrolls: text cut at its edge is what it shows.
    bool bScrolls = false;
    // The texts it shows, every glyph of which must be drawn (a glyph clipped away entirely draws nothing).
    std::u16string kCaptions;
    // Room for what it opens below itself while pressed (the combo box's list).
    int iRowHeight = ROW_HEIGHT;
};

template <class T> T* Texted(T* pkControl, const char16_t* pcText)
{
    pkControl->SetText(pcText);
    return pkControl;
}

std::vector<Kind> Kinds()
{
    return {
        {"KvUI_LabelCtrl", [](bool) -> GCtrl* { return new KvUI_LabelCtrl(u"アイテム一覧"); }, 130, 20, false,
         u"アイテム一覧"},
        {"KvUI_ButtonCtrl",
         [](bool bSelected) -> GCtrl* {
             KvUI_ButtonCtrl* pk = Texted(new KvUI_ButtonCtrl(ButtonWidth(BUTTON_CAPTION), 20), BUTTON_CAPTION);
             if (bSelected) {
                 pk->SetCheckMode(true, false);
                 pk->SetCheck(true);
             }
             return pk;
         },
         ButtonWidth(BUTTON_CAPTION), 20, false, BUTTON_CAPTION},
        {"KvUI_CheckBoxCtrl",
         [](bool bSelected) -> GCtrl* {
             KvUI_CheckBoxCtrl* pk = Texted(new KvUI_CheckBoxCtrl(), u"表示する");
             if (bSelected && pk->GetToggleAccess())
                 pk->GetToggleAccess()->SetValue(1);
             return pk;
         },
         120, 20, false, u"表示する"},
        {"KvUI_RadioButtonCtrl",
         [](bool bSelected) -> GCtrl* {
             KvUI_RadioButtonCtrl* pk = Texted(new KvUI_RadioButtonCtrl(), u"全員");
             if (bSelected)
                 pk->SetCheck(1);
             return pk;
         },
         120, 20, false, u"全員"},
        {"KvUI_EditCtrl",
         [](bool bSelected) -> GCtrl* {
             KvUI_EditCtrl* pk = new KvUI_EditCtrl();
             pk->SetText(u"名前を入力");
             if (bSelected)
                 pk->SelectAll();
             return pk;
         },
         130, 20, false, u""},
        {"KvUI_PasswordEditCtrl",
         [](bool) -> GCtrl* {
             KvUI_PasswordEditCtrl* pk = new KvUI_PasswordEditCtrl();
             pk->SetText(u"ひみつ");
             return pk;
         },
         130, 20, false, u""},
        {"KvUI_NumberEditCtrl",
         [](bool) -> GCtrl* {
             KvUI_NumberEditCtrl* pk = new KvUI_NumberEditCtrl();
             pk->SetText(u"12345");
             return pk;
         },
         130, 20, false, u""},
        {"KvUI_ComboBoxCtrl",
         [](bool bSelected) -> GCtrl* {
             KvUI_ComboBoxCtrl* pk = new KvUI_ComboBoxCtrl();
             pk->InsertItem(-1, u"東京", -1, 0);
             pk->InsertItem(-1, u"大阪", -1, 0);
             pk->SetSelection(bSelected ? 1 : 0);
             return pk;
         },
         120, 20, false, u"", ROW_HEIGHT + 20},
        {"KvUI_TabCtrl",
         [](bool bSelected) -> GCtrl* {
             KvUI_TabCtrl* pk = new KvUI_TabCtrl(0x110100, 0);
             pk->InsertItem(-1, u"装備", -1, 0);
             pk->InsertItem(-1, u"道具", -1, 0);
             pk->SelectItem(bSelected ? 1 : 0, false);
             return pk;
         },
         140, 24, false, u""},
        {"SimpleTableCtrl",
         [](bool bSelected) -> GCtrl* {
             SimpleTableCtrl* pk = new SimpleTableCtrl();
             pk->InsertRowOfTexts(0, {GString(u"回復薬"), GString(u"3個")});
             pk->InsertRowOfTexts(1, {GString(u"魔石"), GString(u"12個")});
             if (bSelected) {
                 pk->SetToggleMode(true);
                 pk->SetItemToggle(0, 1, 1, false);
             }
             return pk;
         },
         140, 44, false, u""},
        {"KvUI_ButtonGroupCtrl",
         [](bool bSelected) -> GCtrl* {
             // Each button sized to its caption by the row, the row as wide as its buttons and spacers.
             KvUI_ButtonGroupCtrl* pk = new KvUI_ButtonGroupCtrl(ButtonRowWidth(), ROW_BUTTON_HEIGHT + 2);
             for (const char16_t* pcCaption : ROW_CAPTIONS) {
                 KvUI_ButtonCtrl* pkButton = pk->AddButton(pcCaption, ROW_SPACING);
                 if (bSelected && pkButton && pk->GetButtonCount() == 1) {
                     pkButton->SetCheckMode(true, false);
                     pkButton->SetCheck(true);
                 }
             }
             return pk;
         },
         ButtonRowWidth(), ROW_BUTTON_HEIGHT + 2, false,
         std::u16string(ROW_CAPTIONS[0]) + ROW_CAPTIONS[1] + ROW_CAPTIONS[2]},
        {"KvUI_ImgButtonCtrl",
         [](bool bSelected) -> GCtrl* {
             KvUI_ImgButtonCtrl* pk = new KvUI_ImgButtonCtrl(nullptr, ButtonWidth(u"装備する"), 20);
             pk->SetTextW(u"装備する", 0);
             pk->SetSelected(bSelected);
             return pk;
         },
         ButtonWidth(u"装備する"), 20, false, u"装備する"},
        {"GBorderCtrl",
         [](bool) -> GCtrl* {
             GBorderCtrl* pk = new GBorderCtrl();
             pk->SetCaption(BORDER_TITLE);
             return pk;
         },
         BorderWidth(), 36, false, BORDER_TITLE},
        {"KvUI_SliderCtrl", [](bool) -> GCtrl* { return new KvUI_SliderCtrl(); }, 130, 20, false, u""},
        {"KvUI_PointBarCtrl",
         [](bool) -> GCtrl* {
             // 60 of 100 with its texts, in the default shape (120 x 9).
             KvUI_PointBarCtrl* pk = new KvUI_PointBarCtrl();
             pk->SetOptionValue(1); // the bar's colour follows the fill
             pk->SetMaxValue(100.0f);
             pk->SetValue(60.0f);
             pk->SetTextVisible(true);
             return pk;
         },
         120, 9, false, u""},
        {"KvUI_ImageButtonCtrl",
         [](bool) -> GCtrl* {
             // One white face tinted by the pointer state: outside, over, over and held.
             KvUI_ImageButtonCtrl* pk = new KvUI_ImageButtonCtrl(40, 20);
             GBitmap* pkFace = KvUI_GFCManager::GetImageFromPaletteById(IMAGE_BUTTON_FACE_IMAGE);
             pk->AddLayer(0, pkFace, 0, 0, 40, 20);
             if (pkFace)
                 pkFace->Release();
             const uint32_t auiTints[] = {0xFF5A7896u, 0xFF8CB4DCu, 0xFF324658u};
             for (int iState = 0; iState < KvUI_ImageButtonCtrl::STATE_COUNT; ++iState)
                 pk->SetLayerTint(0, iState, auiTints[iState]);
             pk->ApplyLayerTint(0, auiTints[0]); // the tables take effect at the next pointer state
             return pk;
         },
         40, 20, false, u""},
        {"KvUI_IconCtrl",
         [](bool) -> GCtrl* {
             KvUI_IconCtrl* pk = new KvUI_IconCtrl(0, true);
             GBitmap* pkIcon = KvUI_GFCManager::GetImageFromPaletteById(ICON_IMAGE);
             pk->SetLayerBitmap(1, pkIcon);
             if (pkIcon)
                 pkIcon->Release();
             pk->SetNumber(12);
             return pk;
         },
         37, 37, false, u""},
        {"KvUI_ImageCtrl",
         [](bool) -> GCtrl* {
             // An image the sample data lacks: the host's placeholder.
             GBitmap* pkBitmap = KvUI_GFCManager::GetImageFromPaletteById(SHEET_IMAGE);
             KvUI_ImageCtrl* pk = new KvUI_ImageCtrl(pkBitmap);
             if (pkBitmap)
                 pkBitmap->Release();
             return pk;
         },
         48, 24, false, u""},
        {"KvUI_BitmapFontCtrl",
         [](bool) -> GCtrl* {
             KvUI_BitmapFontCtrl* pk = new KvUI_BitmapFontCtrl();
             pk->SetText(u"1234/50%");
             return pk;
         },
         80, 9, false, u""},
        {"KvUI_ScrollPanelCtrl",
         [](bool) -> GCtrl* {
             // The content panel asks for its size through its layout (the panel takes the content's preferred
             // size, and a label of the bitmap theme gives none); the text fills it.
             KvUI_ScrollPanelCtrl* pk = new KvUI_ScrollPanelCtrl();
             GCtrl* pkContent = new GCtrl(0x1100, GRect(), 0, 0, 0);
             GVBoxLayout* pkLayout = new GVBoxLayout();
             pkLayout->AddSpacer(200, 80);
             pkContent->SetLayout(pkLayout);
             pkLayout->Release();
             pkContent->SetPlacement(0, 0, 0, 200, 80);
             KvUI_LabelCtrl* pkText = new KvUI_LabelCtrl(u"長い説明文がここに入ります。\n二行目\n三行目\n四行目",
                                                         GFC_CF_LABEL_LEFT | GFC_CF_LABEL_TOP);
             pkText->SetPlacement(0, 0, 0, 200, 80);
             pkContent->AddChild(pkText);
             pkText->Release();
             pk->AddChild(pkContent);
             pkContent->Release();
             return pk;
         },
         130, 40, true, u""},
    };
}

class SheetWindow : public KvUI_WindowCtrl
{
public:
    SheetWindow(int iWidth, int iHeight) : KvUI_WindowCtrl({.movable = 0})
    {
        SetName("ControlSheet");
        SetPlacement(0, 0, 0, iWidth, iHeight);
    }
};

GRect CellRect(const std::vector<int>& kRowTops, int iRow, int iState)
{
    return GRectFromSize(HEADER_WIDTH + iState * CELL_WIDTH, kRowTops[iRow], CELL_WIDTH,
                         kRowTops[iRow + 1] - kRowTops[iRow]);
}

bool Contains(const GRect& kOuter, const GRect& kInner)
{
    return kInner.left >= kOuter.left && kInner.top >= kOuter.top && kInner.right <= kOuter.right &&
           kInner.bottom <= kOuter.bottom;
}

// Whether an operation drew within the area (the window's own background, drawn under everything, does not
// count).
bool DrewInside(const std::vector<GDrawOp>& kOps, const GRect& kArea)
{
    for (const GDrawOp& kOp : kOps)
        if (Contains(kArea, kOp.rect))
            return true;
    return false;
}

// Whether the inner rectangle lies inside the outer one across (bAcross) or down.
bool ContainsAlong(const GRect& kOuter, const GRect& kInner, bool bAcross)
{
    return bAcross ? kInner.left >= kOuter.left && kInner.right <= kOuter.right
                   : kInner.top >= kOuter.top && kInner.bottom <= kOuter.bottom;
}

// Whether a glyph of the control is its own: a control paints inside its rectangle, so the clip of its glyphs lies
// there (another control's glyph that only reaches into it does not count).
bool IsGlyphOf(const GDrawOp& kOp, const GRect& kControl)
{
    return kOp.type == GDrawOpType::Glyph && Contains(kControl, kOp.clip) && !kControl.Intersect(kOp.rect).IsEmpty();
}

// Whether a glyph of the control was cut by its clip or reaches out of the control: its text does not fit the
// control. A control whose content scrolls may cut a glyph at its left and right edges, and at its top and bottom
// when it scrolls down too.
bool CutsText(const std::vector<GDrawOp>& kOps, const GRect& kControl, bool bScrolls, bool bScrollsDown)
{
    for (const GDrawOp& kOp : kOps) {
        if (!IsGlyphOf(kOp, kControl))
            continue;
        if (!(bScrolls && bScrollsDown) &&
            (!ContainsAlong(kOp.clip, kOp.rect, false) || !ContainsAlong(kControl, kOp.rect, false)))
            return true;
        if (!bScrolls && (!ContainsAlong(kOp.clip, kOp.rect, true) || !ContainsAlong(kControl, kOp.rect, true)))
            return true;
    }
    return false;
}

GRect ScreenRect(const GCtrl* pkControl)
{
    const GPoint kOrigin = pkControl->GetScreenOrigin();
    return GRectFromSize(kOrigin.x, kOrigin.y, pkControl->GetWidth(), pkControl->GetHeight());
}

// The glyphs drawn in the area against the characters of the text that are not spaces.
bool DrewEveryGlyph(const std::vector<GDrawOp>& kOps, const GRect& kArea, const std::u16string& kText)
{
    size_t iExpected = 0;
    for (char16_t c : kText)
        iExpected += c != u' ' && c != u'\u3000' && c != u'\n' && c != u'\r' && c != u'\t' ? 1 : 0;
    // A glyph drawn again a pixel off or in place (a shadow, an outline, a second pass) is one character.
    std::vector<GRect> kGlyphs;
    for (const GDrawOp& kOp : kOps) {
        if (!IsGlyphOf(kOp, kArea))
            continue;
        const bool bAgain = std::any_of(kGlyphs.begin(), kGlyphs.end(), [&](const GRect& kSeen) {
            return kSeen.Width() == kOp.rect.Width() && kSeen.Height() == kOp.rect.Height() &&
                   std::abs(kSeen.left - kOp.rect.left) <= 1 && std::abs(kSeen.top - kOp.rect.top) <= 1;
        });
        if (!bAgain)
            kGlyphs.push_back(kOp.rect);
    }
    const size_t iDrawn = kGlyphs.size();
    return iDrawn >= iExpected;
}

void CheckCell(const std::vector<GDrawOp>& kOps, const Kind& kKind, const GCtrl* pkControl, const char16_t* pcState,
               ControlSheetResult& kResult)
{
    const std::string kName = std::string(kKind.pcName) + " " + GString(pcState).ToUtf8();
    const CellFaults kFaults = FaultsOfCell(kOps, pkControl, kKind.kCaptions, kKind.bScrolls);
    if (kFaults.bBlank)
        kResult.kBlank.push_back(kName);
    if (kFaults.bTextCut)
        kResult.kProblems.push_back(kName + ": a text does not fit its control");
}

} // namespace

CellFaults FaultsOfCell(const std::vector<GDrawOp>& kOps, const GCtrl* pkControl, const std::u16string& kCaptions,
                        bool bScrolls, bool bScrollsDown)
{
    const GRect kRect = ScreenRect(pkControl);
    CellFaults kFaults;
    kFaults.bBlank = !DrewInside(kOps, kRect);
    kFaults.bTextCut =
        CutsText(kOps, kRect, bScrolls, bScrollsDown) || (!bScrolls && !DrewEveryGlyph(kOps, kRect, kCaptions));
    return kFaults;
}

ControlSheetResult WriteControlSheet(WindowTest& kTest)
{
    ControlSheetResult kResult;
    plat::testing::GfcTestHost& kHost = kTest.Host();
    const std::vector<Kind> kKinds = Kinds();
    const int iWidth = HEADER_WIDTH + STATE_COUNT * CELL_WIDTH;
    std::vector<int> kRowTops{TOP};
    for (const Kind& kKind : kKinds)
        kRowTops.push_back(kRowTops.back() + kKind.iRowHeight);
    const int iHeight = kRowTops.back();

    kTest.BitmapFontImages();
    kTest.Image(BUTTON_ROW_IMAGE, 8, 8, 0xFF24384Cu);
    kTest.Image(GAUGE_OVERLAY_IMAGE, 8, 8, 0x20FFFFFFu);
    kTest.Image(IMAGE_BUTTON_FRAME_IMAGE, 4, 4, 0xFF8FA6BCu);
    kTest.Image(ICON_FRAME_IMAGE, 37, 37, 0xFF5A4A32u);
    kTest.Image(ICON_IMAGE, 32, 32, 0xFF3C8C5Au);
    kTest.Image(IMAGE_BUTTON_FACE_IMAGE, 40, 20, 0xFFFFFFFFu);
    for (int32_t iImage : ICON_HOVER_IMAGES)
        kTest.Image(iImage, 32, 32, 0x40FFFFFFu);

    SheetWindow* pkSheet = new SheetWindow(iWidth, iHeight);
    const int32_t iHandle = KvUI_GFCManager::RegisterControl(pkSheet, 2);
    pkSheet->Release();
    std::vector<std::pair<const GCtrl*, std::string>> kLabels;
    auto AddLabel = [&](const char16_t* pcText, const GRect& kRect) {
        KvUI_LabelCtrl* pkLabel = new KvUI_LabelCtrl(pcText);
        pkLabel->SetPlacement(0, kRect);
        pkSheet->AddChild(pkLabel);
        pkLabel->Release();
        kLabels.emplace_back(pkLabel, GString(pcText).ToUtf8());
    };
    for (int iState = 0; iState < STATE_COUNT; ++iState)
        AddLabel(STATE_NAMES[iState],
                 GRectFromSize(HEADER_WIDTH + iState * CELL_WIDTH + MARGIN, 2, CELL_WIDTH - 12, 20));
    std::vector<std::vector<GCtrl*>> kCells(kKinds.size());
    for (size_t iRow = 0; iRow < kKinds.size(); ++iRow) {
        const Kind& kKind = kKinds[iRow];
        kResult.kKinds.push_back(kKind.pcName);
        AddLabel(GString::FromUtf8(kKind.pcName).GetBuffer(),
                 GRectFromSize(MARGIN, kRowTops[iRow] + 4, HEADER_WIDTH - 12, 20));
        for (int iState = 0; iState < STATE_COUNT; ++iState) {
            GCtrl* pkControl = kKind.fnMake(iState == SELECTED);
            const GRect kCell = CellRect(kRowTops, static_cast<int>(iRow), iState);
            pkControl->SetPlacement(0, kCell.left + MARGIN, kCell.top + 4, kKind.iWidth, kKind.iHeight);
            if (KvUI_Base* pkBase = KvUI_Base::Of(pkControl))
                pkBase->SetGCD(GCD(iHandle, 0, static_cast<int32_t>(iRow) * 10 + iState));
            if (iState == DISABLED)
                pkControl->SetCtrlFlags(pkControl->GetFlagWord1() | GFC_CF_DISABLED, pkControl->GetFlagWord2());
            pkSheet->AddChild(pkControl);
            pkControl->Release();
            kCells[iRow].push_back(pkControl);
        }
    }
    // The sheet is the active window, as the window a player works in is.
    kHost.Click(iWidth - 2, 2);
    kTest.Frame();
    GBitmap* pkScreen = kHost.Screen();
    if (!pkScreen)
        return kResult;
    const int iScreenWidth = pkScreen->GetWidth();
    std::vector<uint32_t> kPixels(pkScreen->GetPixels(), pkScreen->GetPixels() + iScreenWidth * pkScreen->GetHeight());
    const std::vector<GDrawOp> kBaseOps = kHost.Display().GetDrawContext().Operations();
    for (const auto& kLabel : kLabels)
        if (FaultsOfCell(kBaseOps, kLabel.first, GString::FromUtf8(kLabel.second.c_str()).Units(), false).bTextCut)
            kResult.kProblems.push_back("the sheet's label \"" + kLabel.second + "\" does not fit its text");

    // One frame per cell whose state needs the pointer or the focus, copied into the sheet.
    for (size_t iRow = 0; iRow < kKinds.size(); ++iRow) {
        for (int iState = 0; iState < STATE_COUNT; ++iState) {
            GCtrl* pkControl = kCells[iRow][iState];
            const GRect kCell = CellRect(kRowTops, static_cast<int>(iRow), iState);
            const GRect kPlaced = pkControl->GetRect();
            if (kPlaced.left < kCell.left || kPlaced.right > kCell.right || kPlaced.bottom > kCell.bottom)
                kResult.kProblems.push_back(std::string(kKinds[iRow].pcName) + " sticks out of its cell");
            if (iState != HOT && iState != PRESSED && iState != FOCUSED) {
                CheckCell(kBaseOps, kKinds[iRow], pkControl, STATE_NAMES[iState], kResult);
                continue;
            }
            const GPoint kAt = WindowTest::Middle(pkControl);
            kHost.Move(kAt.x, kAt.y);
            if (iState == PRESSED)
                kHost.Press(kAt.x, kAt.y);
            if (iState == FOCUSED)
                pkControl->SetFocus(0);
            kTest.Frame();
            CheckCell(kHost.Display().GetDrawContext().Operations(), kKinds[iRow], pkControl, STATE_NAMES[iState],
                      kResult);
            GBitmap* pkFrame = kHost.Screen();
            for (int y = kCell.top; y <= kCell.bottom && y < pkFrame->GetHeight(); ++y)
                for (int x = kCell.left; x <= kCell.right && x < iScreenWidth; ++x)
                    kPixels[static_cast<size_t>(y) * iScreenWidth + x] = pkFrame->GetPixel(x, y);
            if (iState == PRESSED) {
                // Released away from the control: the press ends without a click.
                kHost.Move(iScreenWidth - 1, pkFrame->GetHeight() - 1);
                kHost.Release(iScreenWidth - 1, pkFrame->GetHeight() - 1);
            }
            kHost.Move(iScreenWidth - 1, pkFrame->GetHeight() - 1);
            if (iState == FOCUSED)
                pkSheet->SetFocus(0);
        }
    }
    const int iSheetWidth = std::min(iWidth, iScreenWidth);
    const int iSheetHeight = std::min(iHeight, pkScreen->GetHeight());
    std::vector<uint32_t> kSheet;
    for (int y = 0; y < iSheetHeight; ++y)
        kSheet.insert(kSheet.end(), kPixels.begin() + static_cast<ptrdiff_t>(y) * iScreenWidth,
                      kPixels.begin() + static_cast<ptrdiff_t>(y) * iScreenWidth + iSheetWidth);
    std::error_code kError;
    std::filesystem::create_directories(WindowTest::ScreensFolder(), kError);
    const std::string kPath = WindowTest::ScreensFolder() + "/ControlSheet.png";
    if (plat::testing::WritePng(kPath.c_str(), iSheetWidth, iSheetHeight, kSheet.data()))
        kResult.kPath = kPath;
    KvUI_GFCManager::UnregisterControl(iHandle);
    return kResult;
}

} // namespace window_test
