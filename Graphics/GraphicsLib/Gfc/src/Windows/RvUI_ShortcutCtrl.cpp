/*
 * Builds a strip of shortcut slots, either a single page or a set of pages with back and next
 * buttons, a page number and a key input mark. The page tables lie on one another at fixed
 * coordinates while layout spacers hold their place, so both have to describe the same geometry.
 * The tables are kept by page key, and a press of a page button comes back to HandleMessage, which
 * wraps the page number and calls SelectPage to show one table and hide the others. The
 * single-page form makes no buttons, label or mark, and those members stay null.
 */
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_ShortcutCtrl.h"

#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_DialogParts.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_EventBuilders.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_Held.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_IconCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_MessageIds.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_InterfaceManager.h"

#include <gfc/GLayout.h>
#include <gfc/GProperty.h>

#include <cstdio>
#include <string>

KVUI_IMPLEMENT_CLASS(RvUI_ShortcutCtrl, GCtrl)

namespace {

constexpr int SLOT_ROWS = 2;
constexpr int ONE_PAGE_COLUMNS = 4;
constexpr int TEN_PAGE_COLUMNS = 12;
constexpr int TINTED_SLOTS = 8;
constexpr int SLOT_SIZE = 37;

void SetFramePictureFlags(GCtrl* pkControl)
{
    pkControl->SetCtrlFlags((pkControl->GetFlagWord1() & ~GFC_CF_HITTEST_DESKTOP) | GFC_CF_HITTEST_NOHIT,
                            pkControl->GetFlagWord2());
}

// A frame picture of the strip at its bitmap's size; the height it takes (0 without a bitmap).
int AddFramePicture(GCtrl* pkParent, int32_t iImageId, int iX, int iY, int iOriginX)
{
    GImageCtrl* pkPicture = rvui_dialog::MakePaletteImage(iImageId, 0);
    SetFramePictureFlags(pkPicture);
    pkPicture->Properties().SetColor(GFC_Control_Image_Color_Bitmap_Default, RvUI_ShortcutCtrl::FRAME_COLOR);
    // The origin lets one bitmap serve several frame pieces, as the constructor does with offsets
    // 0 and -148.
    pkPicture->SetImageOrigin(GPoint{iOriginX, 0});
    GBitmap* pkBitmap = pkPicture->GetBitmap();
    // The bitmap may be missing; the picture is then placed at 0 x 0 and the caller gets 0.
    const int iWidth = pkBitmap ? pkBitmap->GetWidth() : 0;
    const int iHeight = pkBitmap ? pkBitmap->GetHeight() : 0;
    rvui_dialog::Place(pkParent, pkPicture, nullptr, iX, iY, iWidth, iHeight);
    return iHeight;
}

} // namespace

RvUI_ShortcutCtrl::RvUI_ShortcutCtrl(int32_t iOwnerHandle, uint8_t ucTenPages, uint8_t ucWithBackground,
                                     int32_t iTableValue, int32_t iTableSubId)
    : GCtrl(0x1100, GRect(), 0, 0, 0)
{
    const bool bTenPages = ucTenPages != 0;
    KvUI_Held<GVBoxLayout> pkMain = new GVBoxLayout(1, 0);
    SetLayout(pkMain);

    const int32_t iFrameImage = bTenPages ? IMAGE_FRAME_TEN_PAGES : IMAGE_FRAME_ONE_PAGE;
    int iTop = 0;
    if (ucWithBackground) {
        const int iHeight = AddFramePicture(this, iFrameImage, 0, 0, 0);
        // The slots begin one unit below the upper frame picture. The spacer moves the layout and
        // iTop moves the parts placed by coordinates, so the two must change together.
        pkMain->AddSpacer(0, iHeight + 1);
        iTop = iHeight + 1;
    }

    KvUI_Held<GHBoxLayout> pkRow = new GHBoxLayout(0, 0);
    pkMain->AddLayout(pkRow);
    const int iColumns = bTenPages ? TEN_PAGE_COLUMNS : ONE_PAGE_COLUMNS;
    // Holds room for one page: 12 * 37 = 444 by 74 with ten pages, 4 * 37 = 148 by 74 with one.
    pkRow->AddSpacer(iColumns * SLOT_SIZE, SLOT_ROWS * SLOT_SIZE);
    const int32_t iFirstKey = bTenPages ? 0 : ONE_PAGE_KEY;
    const int32_t iLastKey = bTenPages ? PAGE_COUNT - 1 : ONE_PAGE_KEY;
    for (int32_t iKey = iFirstKey; iKey <= iLastKey; ++iKey) {
        KvUI_TableCtrl* pkTable = new KvUI_TableCtrl(3, iColumns, 0, 0);
        // All pages share iTableSubId; the page key in m_iReserved2 is what tells their addresses
        // apart.
        GCD kGCD(iOwnerHandle, KvUI_TableCtrl::GCD_KIND, iTableSubId, -1);
        kGCD.m_iReserved1 = iTableValue;
        kGCD.m_iReserved2 = iKey;
        pkTable->SetGCD(kGCD);
        pkTable->SetName(("Page" + std::to_string(iKey)).c_str());
        // The pages lie on one another; the row keeps one page's place (the kit's rows also space hidden
        // controls).
        rvui_dialog::Place(this, pkTable, nullptr, 0, iTop, iColumns * SLOT_SIZE, SLOT_ROWS * SLOT_SIZE);
        // The rows go in before the loop below looks up their cells.
        for (int r = 0; r < SLOT_ROWS; ++r)
            pkTable->InsertItem(-1, 1, true, true);
        pages[iKey] = pkTable;
        if (iKey > 0)
            pkTable->Show(false);
        // Eight slots are all of the 2 * 4 in the single-page strip but only a part of the 2 * 12
        // in the other. Cells that are not icons are passed over.
        for (int32_t i = 0; i < TINTED_SLOTS; ++i)
            if (KvUI_IconCtrl* pkIcon = KvUI_Cast<KvUI_IconCtrl>(pkTable->GetCellByIndex(i))) {
                pkIcon->GetLayerSet().SetBaseColor(SLOT_COLOR, true);
                pkIcon->Invalidate();
            }
    }

    if (bTenPages) {
        KvUI_Held<GVBoxLayout> pkColumn = new GVBoxLayout(1, 0);
        pkRow->AddLayout(pkColumn);
        backButton = AddPageButton(pkColumn, iOwnerHandle, MID_Press_BackPageButton, 0, 18, 302);
        pkColumn->AddSpacer(4, 4);
        KvUI_Held<GHBoxLayout> pkLabelRow = new GHBoxLayout(0, 0);
        pkLabelRow->AddSpacer(4, 4);
        KvUI_BitmapFontCtrl* pkLabel = new KvUI_BitmapFontCtrl(9, -1, -1);
        pkLabel->SetName("PageNumber");
        pkLabel->SetText(u"01");
        pkLabelRow->AddControl(pkLabel);
        pageLabel.Adopt(pkLabel);
        pkColumn->AddLayout(pkLabelRow);
        pkColumn->AddSpacer(6, 6);
        nextButton = AddPageButton(pkColumn, iOwnerHandle, MID_Press_NextPageButton, 1, 27, 303);
        // Comes after the tables and the label are made, since SelectPage works on both.
        SelectPage(0);

        GImageCtrl* pkMark = rvui_dialog::MakePaletteImage(IMAGE_KEY_INPUT_MARK, 0);
        SetFramePictureFlags(pkMark);
        GBitmap* pkBitmap = pkMark->GetBitmap();
        keyInputMark = rvui_dialog::Place(this, pkMark, "KeyInputMark", 0, iTop + 42,
                                          pkBitmap ? pkBitmap->GetWidth() : 0, pkBitmap ? pkBitmap->GetHeight() : 0);
        // Takes the key input state as it is at this moment; the mark is not updated elsewhere in
        // this class's methods.
        keyInputMark->Show(RvUI_InterfaceManager::GetKeyInputFlag() != 0);
    }

    // The same frame image is used again below the slots, shifted by -148 to show another part of
    // it.
    if (ucWithBackground) {
        // A 0 x 0 spacer would stretch: none without a bitmap.
        const int iHeight = AddFramePicture(this, iFrameImage, 0, 82, -148);
        if (iHeight > 0)
            pkMain->AddSpacer(0, iHeight);
        // The slots are placed already, so from here on iTop only adds to the preferred height.
        iTop += iHeight;
    }

    // The width 472 is 12 * 37 = 444 for the slots plus 28 for the button holders, and 148 is 4 *
    // 37. The height adds 2 * 37 = 74 for the slot rows: with frame pictures 7 and 6 high, iTop is
    // 8 + 6 = 14 and the height 88.
    preferredSize = GSize{bTenPages ? 472 : 148, iTop + 74};
    SetCtrlFlags((GetFlagWord1() & ~(GFC_CF_HITTEST_OFF | GFC_CF_HITTEST_DESKTOP)) | GFC_CF_HITTEST_CHILDREN,
                 GetFlagWord2());
}

// Members are listed by hand; one left out would start at its default in the copy.
RvUI_ShortcutCtrl::RvUI_ShortcutCtrl(const RvUI_ShortcutCtrl& kOther)
    : GCtrl(kOther), preferredSize(kOther.preferredSize), pageLabel(kOther.pageLabel), pages(kOther.pages),
      currentPage(kOther.currentPage), pageCount(kOther.pageCount), backButton(kOther.backButton),
      nextButton(kOther.nextButton), keyInputMark(kOther.keyInputMark)
{
}

RvUI_ShortcutCtrl::~RvUI_ShortcutCtrl() = default;

// Makes one page button inside a 28 x 28 holder and links its execute message to this control as
// usForwardedAs, which HandleMessage acts on. Layer 0 is a plain fill and layer 1 the arrow; both
// buttons share one arrow bitmap, and iArrowX (18 for back, 27 for next) picks the 9 wide piece.
KvUI_ImageButtonCtrl* RvUI_ShortcutCtrl::AddPageButton(GBoxLayout* pkColumn, int32_t iOwnerHandle,
                                                       uint16_t usForwardedAs, int32_t iSubId, int iArrowX,
                                                       int32_t iHelpId)
{
    KvUI_Held<GImageCtrl> pkHolder = rvui_dialog::MakePaletteImage(IMAGE_BUTTON_HOLDER, 0);
    AddCtrlToLayout(pkColumn, pkHolder, 28, 28, 0, -1);

    KvUI_ImageButtonCtrl* pkButton = new KvUI_ImageButtonCtrl(23, 23);
    pkButton->SetName(iSubId == 0 ? "BackPage" : "NextPage");
    pkButton->AddMessageLink(GFC_Control_Button_Message_OnExecute, static_cast<GCtrl*>(this), usForwardedAs, 0);
    pkButton->SetGCD(GCD(iOwnerHandle, KvUI_ButtonCtrl::GCD_KIND, iSubId));
    pkButton->SetOption(0);
    pkButton->SetLayerImage(0, nullptr, 0, 0, 23, 23);
    KvUI_Held<GBitmap> pkArrows = KvUI_GFCManager::GetImageFromPaletteById(IMAGE_ARROWS);
    // An arrow of 9 in a button of 23 is centred at (23 - 9) / 2 = 7.
    pkButton->SetLayerImage(1, pkArrows, 7, 7, 9, 9);
    // One fill per button state, so the array must have at least STATE_COUNT entries.
    const uint32_t auiFills[3] = {0x33000000u, 0x33808080u, 0x33000000u};
    for (int iState = 0; iState < KvUI_ImageButtonCtrl::STATE_COUNT; ++iState) {
        pkButton->SetLayerImageOrigin(1, iState, iArrowX, 0);
        pkButton->SetStateColor(0, iState, auiFills[iState]);
    }
    pkButton->ApplyLayerOrigin(1, -iArrowX, 0);
    pkButton->ApplyLayerFill(0, auiFills[0]);
    // When no help text can be made the button simply has no balloon.
    if (KvUI_Held<GFormattedString> pkHelp = CreateGTMLText(KvUI_GFCManager::GetHelpMessageText(iHelpId, 0))) {
        pkButton->Mouse().SetBalloonHelp(pkHelp);
    }
    rvui_dialog::Place(pkHolder, pkButton, nullptr, 0, 0, 23, 23);
    return pkButton;
}

KvUI_TableCtrl* RvUI_ShortcutCtrl::GetSlotCtrl(int32_t iPageKey) const
{
    // Looked up with find, so asking for a page that was not built gives null and adds no empty
    // entry to the map.
    auto kFound = pages.find(iPageKey);
    return kFound != pages.end() ? kFound->second.Get() : nullptr;
}

// Steps down from pageCount to the highest page that has a table: with pageCount 12 and keys 0 to
// 9 built the result is 10. Only the top end is tested, so a gap further down goes unnoticed, and
// 0 makes HandleMessage ignore the page buttons.
int32_t RvUI_ShortcutCtrl::BuiltPageCount() const
{
    int32_t iCount = pageCount;
    while (iCount > 0 && !GetSlotCtrl(iCount - 1))
        --iCount;
    return iCount;
}

// The page is taken as given, so the caller has to keep it in range. Pages count from 0 but the
// label from 1: page 0 shows "01" and page 9 shows "10".
void RvUI_ShortcutCtrl::SelectPage(int32_t iPage)
{
    currentPage = iPage;
    if (pageLabel) {
        char acText[16];
        snprintf(acText, sizeof(acText), "%02d", iPage + 1);
        pageLabel->SetText(GString::FromUtf8(acText).GetBuffer());
    }
    for (int32_t i = 0; i < pageCount; ++i) {
        KvUI_TableCtrl* pkTable = GetSlotCtrl(i);
        // Show is called only where the visibility really changes, and keys without a table are
        // skipped.
        if (pkTable && pkTable->IsVisible() != (i == currentPage))
            pkTable->Show(i == currentPage);
    }
}

bool RvUI_ShortcutCtrl::HandleMessage(const GMessage& kMessage)
{
    // A page count above the pages built wraps within the pages that exist.
    const int32_t iCount = BuiltPageCount();
    // Back and next wrap around and also bring a page out of range back in. With 10 pages, back
    // goes from 3 to 2 and from 0 or 12 to 9, and next goes from 9 or -1 to 0.
    if (iCount > 0 && kMessage.id == MID_Press_BackPageButton)
        SelectPage(currentPage <= 0 || currentPage >= iCount ? iCount - 1 : currentPage - 1);
    else if (iCount > 0 && kMessage.id == MID_Press_NextPageButton)
        SelectPage(currentPage + 1 >= iCount || currentPage < 0 ? 0 : currentPage + 1);
    return GCtrl::HandleMessage(kMessage);
}

bool RvUI_ShortcutCtrl::CalcPreferredSize(GSize& kOut, int)
{
    // The size was fixed in the constructor and does not depend on the page shown.
    kOut = preferredSize;
    return true;
}
