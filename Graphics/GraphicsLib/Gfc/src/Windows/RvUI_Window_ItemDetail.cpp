/*
 * Shows one item's details from a view record that the window owns. SetContents copies the record
 * and calls Refresh, which writes it into the controls that BuildContents made. The enchant and
 * modification slots share one row array, enchant rows first, so a modification slot's row index
 * is shifted by ENCHANT_SLOTS. HandleMessage tells the picture button from the picture popup by
 * the number given to each at creation, opens and closes the popup, and moves the button's image
 * strip.
 */
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_ItemDetail.h"

#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_DialogParts.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_WindowClassList.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_EditCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_EventBuilders.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_Held.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_IconCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ImageCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ImgButtonCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_LabelCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_MessageIds.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_Text.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_InterfaceManager.h"

#include <cstring>
#include <string>

KVUI_IMPLEMENT_CLASS(RvUI_Window_ItemDetail, KvUI_WindowCtrl)
RVUI_WINDOW_CLASS(RvUI_Window_ItemDetail);

using rvui_dialog::Place;

namespace {

// Stored as pressed, pointer-over and normal, which is why the buttons below pass the elements in
// the order 2, 1, 0.
constexpr uint32_t DETAIL_COLORS[3] = {0x8059C1AFu, 0x3359C1AFu, 0x6300253Cu};

// A view text, bounded by its field whatever the field holds.
template <size_t N> GString DetailText(const char (&acText)[N])
{
    // The string copy supplies the terminator that a completely filled field lacks.
    const std::string kText(acText, strnlen(acText, N));
    return KvUI_Utf8ToBoundedText(kText.c_str(), 768);
}

// The returned bitmap carries a reference that the caller has to give up: BuildContents does so
// once with Release and once through KvUI_Held. A missing image reports a size of 0 x 0.
GBitmap* DetailImage(int32_t iImageId, int& iWidth, int& iHeight)
{
    GBitmap* pkBitmap = KvUI_GFCManager::GetImageFromPaletteById(iImageId);
    iWidth = pkBitmap ? pkBitmap->GetWidth() : 0;
    iHeight = pkBitmap ? pkBitmap->GetHeight() : 0;
    return pkBitmap;
}

} // namespace

// The view exists from the start, so Refresh can read it before any item has been set. The size is
// set here already because BuildContents lays out its controls from GetWidth and GetHeight.
RvUI_Window_ItemDetail::RvUI_Window_ItemDetail() : KvUI_WindowCtrl(), m_pkView(new ItemDetailView())
{
    SetName("ItemDetail");
    SetBackgroundType(5, false);
    SetBackgroundColor(0);
    SetPlacement(kGPlaceKeepPosition | kGPlaceKeepZOrder, 0, 0, WIDTH, HEIGHT);
}

// The view is cloned, not shared: each destructor deletes its own m_pkView, and a shared pointer
// would be deleted twice. The controls are copied as references.
RvUI_Window_ItemDetail::RvUI_Window_ItemDetail(const RvUI_Window_ItemDetail& kOther)
    : KvUI_WindowCtrl(kOther), background(kOther.background), closeControl(kOther.closeControl),
      itemIcon(kOther.itemIcon), titleLabel(kOther.titleLabel), pictureButton(kOther.pictureButton),
      detailEdit(kOther.detailEdit), slotPanel(kOther.slotPanel), descriptionEdit(kOther.descriptionEdit),
      picturePopup(kOther.picturePopup), itemPicture(kOther.itemPicture), m_pkView(new ItemDetailView(*kOther.m_pkView))
{
    for (int i = 0; i < ROW_COUNT; ++i)
        rows[i] = kOther.rows[i];
}

RvUI_Window_ItemDetail::~RvUI_Window_ItemDetail()
{
    RvUI_InterfaceManager::RemoveWindowHandle(GetHandle());
    delete m_pkView;
}

void RvUI_Window_ItemDetail::BuildContents(int iArgument)
{
    const int32_t iHandle = KvUI_GFCManager::GetControlHandle(this);
    const int iWidth = GetWidth();
    int iImageWidth = 0;
    int iImageHeight = 0;
    // The bitmap is fetched here for its size alone and released at once; the background control
    // gets its image through MakePaletteImage.
    if (GBitmap* pkBitmap = DetailImage(IMAGE_BACKGROUND, iImageWidth, iImageHeight))
        pkBitmap->Release();
    background =
        Place(this, rvui_dialog::MakePaletteImage(IMAGE_BACKGROUND, 0), "Background", 0, 0, iImageWidth, iImageHeight);

    KvUI_IconCtrl* pkClose = new KvUI_IconCtrl(4, false, -1);
    if (KvUI_Held<GBitmap> pkCloseImage = KvUI_GFCManager::GetImageFromPaletteById(IMAGE_CLOSE)) {
        pkClose->SetLayerBitmap(1, pkCloseImage);
    }
    pkClose->SetClickEnable(true);
    // The close mark is recognised by this address, made from the window's handle and the close
    // part; HandleMessage has no case for it.
    pkClose->SetGCD(GCD(iHandle, GCD::KIND_WINDOW_PART, GCD::SUB_CLOSE));
    closeControl = Place(this, pkClose, "Close", iWidth - 22, 3, 12, 12);

    itemIcon = Place(this, new KvUI_ImageCtrl(nullptr, 0), "Icon", 5, 8, 32, 32);
    titleLabel = Place(this, new KvUI_LabelCtrl(u"", 23), "Title", 49, 7, iWidth - 56, 36);
    // The title runs under the close mark: it lets the pointer through to it.
    rvui_dialog::ChangeCtrlFlags(titleLabel, GFC_CF_HITTEST_DESKTOP, GFC_CF_HITTEST_NOHIT);

    KvUI_ImgButtonCtrl* pkPicture =
        new KvUI_ImgButtonCtrl(this, 86, 13, true, true, DETAIL_COLORS[2], DETAIL_COLORS[1], DETAIL_COLORS[0]);
    // The first number comes back as param[0] in HandleMessage: 0 is the picture button, 1 the
    // popup, and the slot rows start at 2.
    pkPicture->SetMessageParams(0, -1);
    if (KvUI_Held<GBitmap> pkStrip = KvUI_GFCManager::GetImageFromPaletteById(IMAGE_PICTURE_BUTTON)) {
        pkPicture->SetImageWithOffset(pkStrip, 0, 0);
    }
    pictureButton = Place(this, pkPicture, "PictureButton", 0, 47, 86, 13);

    detailEdit = Place(this, rvui_dialog::MakeReadOnlyEdit(0x10800, 0x210000, GRectMargin{12, 0, 12, 0}), "DetailText",
                       0, 70, iWidth - 7, 72);

    // The panel must exist before the rows, since BuildRow takes its width and makes the rows its
    // children. One Show on the panel then hides or shows all slots together.
    slotPanel = Place(this, rvui_dialog::MakeFilledBox(0x00000000u, 0), "Slots", 0, 142, iWidth, 149);
    for (int i = 0; i < ItemDetailView::ENCHANT_SLOTS; ++i)
        BuildRow(i, 12 * i, TEXT_ENCHANT_ROWS + i);
    // The first modification row lies at y 36, three rows of 12 below the panel's top, so slot 1
    // is at y 48.
    for (int i = 0; i < ItemDetailView::MODIFICATION_SLOTS; ++i)
        BuildRow(ItemDetailView::ENCHANT_SLOTS + i, 36 + 12 * i, TEXT_MODIFICATION_ROWS + i);

    KvUI_EditCtrl* pkDescription = rvui_dialog::MakeReadOnlyEdit(0x10800, 0x10000, GRectMargin{12, 2, 12, 2});
    pkDescription->SetEditFlags(pkDescription->GetEditFlags() | 0x1u, pkDescription->GetEditFlags2());
    descriptionEdit = Place(this, pkDescription, "Description", 0, 255, iWidth - 7, 124);

    KvUI_Held<GBitmap> pkPopupImage = DetailImage(IMAGE_POPUP, iImageWidth, iImageHeight);
    KvUI_ImgButtonCtrl* pkPopup = new KvUI_ImgButtonCtrl(this, iImageWidth, iImageHeight, true, true, DETAIL_COLORS[2],
                                                         DETAIL_COLORS[1], DETAIL_COLORS[0]);
    pkPopup->SetMessageParams(1, -1);
    if (pkPopupImage) {
        // One picture, not a strip of looks: set without a strip place, so the pointer never moves it.
        pkPopup->SetImageFlags(0);
        pkPopup->SetBitmap(pkPopupImage);
    }
    // Centred from the image size: a picture 150 wide in a window 250 wide would start at x 50.
    // Without an image the popup has no extent.
    picturePopup = Place(this, pkPopup, "Popup", (iWidth - iImageWidth) / 2, (GetHeight() - iImageHeight) / 2,
                         iImageWidth, iImageHeight);
    itemPicture = Place(picturePopup, new KvUI_ImageCtrl(nullptr, 0), "Picture", 11, 16, 128, 128);
    // The picture is a child of the popup, so this hides both until the picture button is pressed.
    picturePopup->Show(false);
    KvUI_WindowCtrl::BuildContents(iArgument);
}

// Marker, label and value are children of the row's button, so hiding the button removes the
// complete row. slotPanel has to be set before the call.
void RvUI_Window_ItemDetail::BuildRow(int iRow, int iY, int32_t iText)
{
    const int iWidth = slotPanel->GetWidth();
    Row& kRow = rows[iRow];
    KvUI_ImgButtonCtrl* pkButton =
        new KvUI_ImgButtonCtrl(this, iWidth, 12, true, true, DETAIL_COLORS[2], DETAIL_COLORS[1], DETAIL_COLORS[0]);
    // Rows show their slot text as balloon help; their presses mean nothing to the window.
    pkButton->SetMessageParams(2 + iRow, -1);
    kRow.button = Place(slotPanel, pkButton, ("Row" + std::to_string(iRow)).c_str(), 0, iY, iWidth, 12);
    kRow.marker = Place(pkButton, rvui_dialog::MakePaletteImage(IMAGE_MARKER, 0), "Marker", 0, 0, 12, 12);
    const char16_t* pcLabel = KvUI_GFCManager::GetGFCMessageText(iText);
    // The rows' columns are laid out at 6 pixels a half-width column: the 10-point font.
    KvUI_LabelCtrl* pkLabel = new KvUI_LabelCtrl(pcLabel, 7);
    rvui_dialog::SetThemeFont(pkLabel, GFC_Control_Label_Font_Text_Default, GFC_Control_Theme_KvUI_Theme_Font_10pt);
    kRow.label = Place(pkButton, pkLabel, "Label", 12, 0, iWidth - 12, 12);
    int iX = 84;
    int iValueWidth = iWidth - 91;
    // Modification values share one column at x 84. Enchant values follow their own label, which
    // starts at x 12: with 10 columns of text the value starts at 6 * 12 = 72. Both width formulas
    // end the value 7 pixels before the right edge, here 72 + iWidth - 79.
    if (iRow < ItemDetailView::ENCHANT_SLOTS) {
        const int iColumns = CountDisplayColumns(pcLabel ? pcLabel : u"");
        iX = 6 * (iColumns + 2);
        iValueWidth = iWidth - 6 * iColumns - 19;
    }
    KvUI_LabelCtrl* pkValue = new KvUI_LabelCtrl(u"", 7);
    rvui_dialog::SetThemeFont(pkValue, GFC_Control_Label_Font_Text_Default, GFC_Control_Theme_KvUI_Theme_Font_10pt);
    kRow.value = Place(pkButton, pkValue, "Value", iX, 0, iValueWidth, 12);
}

void RvUI_Window_ItemDetail::SetContents(const ItemDetailView& kView, bool bSimple)
{
    *m_pkView = kView;
    if (slotPanel)
        slotPanel->Show(!bSimple);
    // An open popup would go from the former item's picture to the new one's, so it is closed and
    // has to be asked for again.
    if (picturePopup && picturePopup->IsVisible())
        picturePopup->Show(false);
    Refresh();
}

void RvUI_Window_ItemDetail::ShowRow(int iRow, const ItemDetailView::Slot& kSlot, int32_t iEmptyText)
{
    Row& kRow = rows[iRow];
    if (!kRow.button || !kRow.value)
        return;
    // An empty name is what marks a slot as unused; the slot's flag plays no part here and affects
    // only which iEmptyText Refresh passes.
    if (kSlot.name[0] != '\0') {
        kRow.value->SetTextColor(NAME_COLOR);
        kRow.value->SetText(DetailText(kSlot.name).GetBuffer());
        if (KvUI_Held<GFormattedString> pkCaption = CreateGTMLText(DetailText(kSlot.text).GetBuffer())) {
            kRow.button->SetBalloonHelp(pkCaption);
        }
        if (kRow.marker)
            kRow.marker->Show(true);
    } else {
        if (kRow.marker)
            kRow.marker->Show(false);
        // Rows are reused from item to item, so the help of an earlier item's slot must be removed
        // here.
        kRow.button->SetBalloonHelp(nullptr);
        kRow.value->SetTextColor(PLAIN_COLOR);
        kRow.value->SetText(KvUI_GFCManager::GetGFCMessageText(iEmptyText));
    }
}

void RvUI_Window_ItemDetail::Refresh()
{
    const ItemDetailView& kView = *m_pkView;
    if (itemIcon) {
        KvUI_Held<GBitmap> pkIcon = KvUI_GFCManager::GetImageFromPaletteById(static_cast<int32_t>(kView.iconImageId));
        itemIcon->SetBitmap(pkIcon);
    }
    if (titleLabel)
        titleLabel->SetText(DetailText(kView.title).GetBuffer());
    rvui_dialog::ShowMarkup(detailEdit, DetailText(kView.detailText));
    for (int i = 0; i < ItemDetailView::ENCHANT_SLOTS; ++i) {
        const ItemDetailView::Slot& kSlot = kView.enchantSlots[i];
        // The flag matters for a nameless slot only: 1 shows the open text, any other value the
        // closed one.
        ShowRow(i, kSlot, kSlot.flag == 1 ? TEXT_ENCHANT_OPEN : TEXT_ENCHANT_CLOSED);
    }
    for (int i = 0; i < ItemDetailView::MODIFICATION_SLOTS; ++i) {
        const int iRow = ItemDetailView::ENCHANT_SLOTS + i;
        // With a count of 2 the first two modification rows appear and the rest are hidden. Hidden
        // rows are still filled below, and a count above the number of slots simply shows them
        // all.
        if (rows[iRow].button)
            rows[iRow].button->Show(i < kView.modificationCount);
        ShowRow(iRow, kView.modificationSlots[i], TEXT_MODIFICATION_EMPTY);
    }
    rvui_dialog::ShowMarkup(descriptionEdit, DetailText(kView.description));
    // The popup's picture uses the same id as the small icon but comes from the shop images.
    if (itemPicture)
        itemPicture->SetTexture(KvUI_GFCManager::GetShopImage(static_cast<int32_t>(kView.iconImageId)));
}

bool RvUI_Window_ItemDetail::OnRestore(const void* pvOpenParam, const WindowRestoreParam* pkRestoreParam)
{
    // The popup's visibility outlasts a closed window, so it is reset for the window to come back
    // without it.
    if (picturePopup)
        picturePopup->Show(false);
    if (descriptionEdit)
        descriptionEdit->SetFocus(0);
    return KvUI_WindowCtrl::OnRestore(pvOpenParam, pkRestoreParam);
}

// Hidden controls are skipped, so the middle of the window can be dragged from while the popup is
// closed. Other points are left to the base class.
bool RvUI_Window_ItemDetail::IsDragPoint(int iX, int iY) const
{
    // A press on the picture button or the popup is theirs: a drag begun there would take its release away.
    for (const GCtrl* pkButton : {static_cast<const GCtrl*>(pictureButton), static_cast<const GCtrl*>(picturePopup)})
        if (pkButton && pkButton->IsVisible() && pkButton->GetRect().Contains(iX, iY))
            return false;
    return KvUI_WindowCtrl::IsDragPoint(iX, iY);
}

// Cell 0 is the look at rest, 1 the one under the pointer and 2 the pressed one, each STRIP_CELL
// pixels further down the strip.
void RvUI_Window_ItemDetail::MoveStrip(int iCell)
{
    // The picture moves, the strip's place stays: the button itself moves the picture to the same cell after this.
    if (pictureButton)
        pictureButton->SetImageOrigin(GPoint{0, -STRIP_CELL * iCell});
}

bool RvUI_Window_ItemDetail::HandleMessage(const GMessage& kMessage)
{
    const intptr_t iValue = kMessage.param[0];
    if (kMessage.id == KVUI_MID_BUTTON_EXEC) {
        // The picture button toggles the popup, while a press on the popup itself can only close
        // it. Rows send 2 or more and match neither case.
        if (iValue == 0 && picturePopup)
            picturePopup->Show(!picturePopup->IsVisible());
        else if (iValue == 1 && picturePopup)
            picturePopup->Show(false);
    }
    if (iValue == 0) {
        if (kMessage.id == KVUI_MID_IMGBTN_LEAVE)
            MoveStrip(0);
        else if (kMessage.id == KVUI_MID_IMGBTN_ENTER || kMessage.id == KVUI_MID_IMGBTN_UP)
            MoveStrip(1);
        else if (kMessage.id == KVUI_MID_IMGBTN_DOWN)
            MoveStrip(2);
    }
    // Messages handled above still go on to the base class, whose result is returned; nothing is
    // consumed here.
    return KvUI_WindowCtrl::HandleMessage(kMessage);
}
