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
#include "Graphics/GraphicsLib/Gfc/src/KvUI_WindowCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/SimpleTableCtrl.h"
#include "tests/Graphics/GraphicsLib/Gfc/src/WindowTest/WindowTest.h"

#include "platform/testing/png.h"

#include <gfc/GBorderCtrl.h>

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
constexpr int HEADER_WIDTH = 150;
constexpr int CELL_WIDTH = 150;
constexpr int ROW_HEIGHT = 48;
constexpr int TOP = 24;
constexpr int MARGIN = 6;
constexpr int32_t SHEET_IMAGE = 62002;

struct Kind
{
    const char* pcName;
    // A control of the kind with Japanese text, given the state it is to show when the state is its own
    // (selected: checked, chosen, the current item).
    std::function<GCtrl*(bool bSelected)> fnMake;
    int iWidth;
    int iHeight;
};

template <class T> T* Texted(T* pkControl, const char16_t* pcText)
{
    pkControl->SetText(pcText);
    return pkControl;
}

std::vector<Kind> Kinds()
{
    return {
        {"KvUI_LabelCtrl", [](bool) -> GCtrl* { return new KvUI_LabelCtrl(u"アイテム一覧"); }, 130, 20},
        {"KvUI_ButtonCtrl",
         [](bool bSelected) -> GCtrl* {
             KvUI_ButtonCtrl* pk = Texted(new KvUI_ButtonCtrl(84, 20), u"決定する");
             if (bSelected) {
                 pk->SetCheckMode(true, false);
                 pk->SetCheck(true);
             }
             return pk;
         },
         84, 20},
        {"KvUI_CheckBoxCtrl",
         [](bool bSelected) -> GCtrl* {
             KvUI_CheckBoxCtrl* pk = Texted(new KvUI_CheckBoxCtrl(), u"表示する");
             if (bSelected && pk->GetToggleAccess())
                 pk->GetToggleAccess()->SetValue(1);
             return pk;
         },
         120, 20},
        {"KvUI_RadioButtonCtrl",
         [](bool bSelected) -> GCtrl* {
             KvUI_RadioButtonCtrl* pk = Texted(new KvUI_RadioButtonCtrl(), u"全員");
             if (bSelected)
                 pk->SetCheck(1);
             return pk;
         },
         120, 20},
        {"KvUI_EditCtrl",
         [](bool bSelected) -> GCtrl* {
             KvUI_EditCtrl* pk = new KvUI_EditCtrl();
             pk->SetText(u"名前を入力");
             if (bSelected)
                 pk->SelectAll();
             return pk;
         },
         130, 20},
        {"KvUI_PasswordEditCtrl",
         [](bool) -> GCtrl* {
             KvUI_PasswordEditCtrl* pk = new KvUI_PasswordEditCtrl();
             pk->SetText(u"ひみつ");
             return pk;
         },
         130, 20},
        {"KvUI_NumberEditCtrl",
         [](bool) -> GCtrl* {
             KvUI_NumberEditCtrl* pk = new KvUI_NumberEditCtrl();
             pk->SetText(u"12345");
             return pk;
         },
         130, 20},
        {"KvUI_ComboBoxCtrl",
         [](bool bSelected) -> GCtrl* {
             KvUI_ComboBoxCtrl* pk = new KvUI_ComboBoxCtrl();
             pk->InsertItem(-1, u"東京", -1, 0);
             pk->InsertItem(-1, u"大阪", -1, 0);
             pk->SetSelection(bSelected ? 1 : 0);
             return pk;
         },
         120, 20},
        {"KvUI_TabCtrl",
         [](bool bSelected) -> GCtrl* {
             KvUI_TabCtrl* pk = new KvUI_TabCtrl(0x110100, 0);
             pk->InsertItem(-1, u"装備", -1, 0);
             pk->InsertItem(-1, u"道具", -1, 0);
             pk->SelectItem(bSelected ? 1 : 0, false);
             return pk;
         },
         140, 24},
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
         140, 44},
        {"KvUI_ButtonGroupCtrl",
         [](bool bSelected) -> GCtrl* {
             // Captions of 2, 5 and 6 full-width characters, each button sized to its caption.
             KvUI_ButtonGroupCtrl* pk = new KvUI_ButtonGroupCtrl(140, 19);
             for (const char16_t* pcCaption : {u"決定", u"キャンセル", u"全て選択する"}) {
                 KvUI_ButtonCtrl* pkButton = pk->AddButton(pcCaption, 2);
                 if (bSelected && pkButton && pk->GetButtonCount() == 1) {
                     pkButton->SetCheckMode(true, false);
                     pkButton->SetCheck(true);
                 }
             }
             return pk;
         },
         140, 19},
        {"KvUI_ImgButtonCtrl",
         [](bool bSelected) -> GCtrl* {
             KvUI_ImgButtonCtrl* pk = new KvUI_ImgButtonCtrl(nullptr, 80, 20);
             pk->SetTextW(u"装備する", 0);
             pk->SetSelected(bSelected);
             return pk;
         },
         80, 20},
        {"GBorderCtrl",
         [](bool) -> GCtrl* {
             GBorderCtrl* pk = new GBorderCtrl();
             pk->SetCaption(u"アイテム一覧 (tab)");
             return pk;
         },
         130, 36},
        {"KvUI_SliderCtrl", [](bool) -> GCtrl* { return new KvUI_SliderCtrl(); }, 130, 20},
        {"KvUI_PointBarCtrl",
         [](bool) -> GCtrl* {
             KvUI_PointBarCtrl* pk = new KvUI_PointBarCtrl();
             pk->SetValue(0.6f);
             return pk;
         },
         130, 12},
        {"KvUI_ImageButtonCtrl", [](bool) -> GCtrl* { return new KvUI_ImageButtonCtrl(40, 20); }, 40, 20},
        {"KvUI_IconCtrl",
         [](bool) -> GCtrl* {
             KvUI_IconCtrl* pk = new KvUI_IconCtrl(0, true);
             pk->SetText(u"剣");
             return pk;
         },
         32, 32},
        {"KvUI_ImageCtrl",
         [](bool) -> GCtrl* {
             // An image the sample data lacks: the host's placeholder.
             GBitmap* pkBitmap = KvUI_GFCManager::GetImageFromPaletteById(SHEET_IMAGE);
             KvUI_ImageCtrl* pk = new KvUI_ImageCtrl(pkBitmap);
             if (pkBitmap)
                 pkBitmap->Release();
             return pk;
         },
         48, 24},
        {"KvUI_BitmapFontCtrl",
         [](bool) -> GCtrl* {
             KvUI_BitmapFontCtrl* pk = new KvUI_BitmapFontCtrl();
             pk->SetText(u"1234");
             return pk;
         },
         60, 16},
        {"KvUI_ScrollPanelCtrl",
         [](bool) -> GCtrl* {
             KvUI_ScrollPanelCtrl* pk = new KvUI_ScrollPanelCtrl();
             KvUI_LabelCtrl* pkContent = new KvUI_LabelCtrl(u"長い説明文がここに入ります。\n二行目\n三行目\n四行目");
             pkContent->SetPlacement(0, 0, 0, 200, 80);
             pk->AddChild(pkContent);
             pkContent->Release();
             return pk;
         },
         130, 40},
    };
}

class SheetWindow : public KvUI_WindowCtrl
{
public:
    SheetWindow(int iWidth, int iHeight) : KvUI_WindowCtrl(0, 0)
    {
        SetName("ControlSheet");
        SetPlacement(0, 0, 0, iWidth, iHeight);
    }
};

GRect CellRect(int iRow, int iState)
{
    return GRectFromSize(HEADER_WIDTH + iState * CELL_WIDTH, TOP + iRow * ROW_HEIGHT, CELL_WIDTH, ROW_HEIGHT);
}

// Whether an operation drew within the area (the window's own background, drawn under everything, does not
// count).
bool DrewInside(const std::vector<GDrawOp>& kOps, const GRect& kArea)
{
    for (const GDrawOp& kOp : kOps)
        if (kOp.rect.left >= kArea.left && kOp.rect.top >= kArea.top && kOp.rect.right <= kArea.right &&
            kOp.rect.bottom <= kArea.bottom)
            return true;
    return false;
}

} // namespace

ControlSheetResult WriteControlSheet(WindowTest& kTest)
{
    ControlSheetResult kResult;
    plat::testing::GfcTestHost& kHost = kTest.Host();
    const std::vector<Kind> kKinds = Kinds();
    const int iWidth = HEADER_WIDTH + STATE_COUNT * CELL_WIDTH;
    const int iHeight = TOP + static_cast<int>(kKinds.size()) * ROW_HEIGHT;

    SheetWindow* pkSheet = new SheetWindow(iWidth, iHeight);
    const int32_t iHandle = KvUI_GFCManager::RegisterControl(pkSheet, 2);
    pkSheet->Release();
    auto AddLabel = [&](const char16_t* pcText, const GRect& kRect) {
        KvUI_LabelCtrl* pkLabel = new KvUI_LabelCtrl(pcText);
        pkLabel->SetPlacement(0, kRect);
        pkSheet->AddChild(pkLabel);
        pkLabel->Release();
    };
    for (int iState = 0; iState < STATE_COUNT; ++iState)
        AddLabel(STATE_NAMES[iState],
                 GRectFromSize(HEADER_WIDTH + iState * CELL_WIDTH + MARGIN, 2, CELL_WIDTH - 12, 20));
    std::vector<std::vector<GCtrl*>> kCells(kKinds.size());
    for (size_t iRow = 0; iRow < kKinds.size(); ++iRow) {
        const Kind& kKind = kKinds[iRow];
        kResult.kKinds.push_back(kKind.pcName);
        AddLabel(GString::FromUtf8(kKind.pcName).GetBuffer(),
                 GRectFromSize(MARGIN, TOP + static_cast<int>(iRow) * ROW_HEIGHT + 4, HEADER_WIDTH - 12, 20));
        for (int iState = 0; iState < STATE_COUNT; ++iState) {
            GCtrl* pkControl = kKind.fnMake(iState == SELECTED);
            const GRect kCell = CellRect(static_cast<int>(iRow), iState);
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

    // One frame per cell whose state needs the pointer or the focus, copied into the sheet.
    for (size_t iRow = 0; iRow < kKinds.size(); ++iRow) {
        for (int iState = 0; iState < STATE_COUNT; ++iState) {
            GCtrl* pkControl = kCells[iRow][iState];
            const GRect kCell = CellRect(static_cast<int>(iRow), iState);
            const GRect kPlaced = pkControl->GetRect();
            if (kPlaced.left < kCell.left || kPlaced.right > kCell.right || kPlaced.bottom > kCell.bottom)
                kResult.kProblems.push_back(std::string(kKinds[iRow].pcName) + " sticks out of its cell");
            if (iState != HOT && iState != PRESSED && iState != FOCUSED) {
                const GPoint kOrigin = pkControl->GetScreenOrigin();
                if (!DrewInside(kBaseOps, GRectFromSize(kOrigin.x, kOrigin.y, kPlaced.Width(), kPlaced.Height())))
                    kResult.kBlank.push_back(std::string(kKinds[iRow].pcName) + " " +
                                             GString(STATE_NAMES[iState]).ToUtf8());
                continue;
            }
            const GPoint kAt = WindowTest::Middle(pkControl);
            kHost.Move(kAt.x, kAt.y);
            if (iState == PRESSED)
                kHost.Press(kAt.x, kAt.y);
            if (iState == FOCUSED)
                pkControl->SetFocus(0);
            kTest.Frame();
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
