/*
 * Shows a list of priced items in tabbed categories, as a scrolling grid of cells two to a row,
 * with amounts above and action buttons below. ApplyEvent receives the categories and the header
 * amounts and passes them to SetCategoryList and SetHeader, which store them and call
 * RefreshItemList. That method redraws the cells from the stored data, the chosen category and the
 * scroll position. HandleMessage turns scrolling, tab changes and clicks into the same redraw or
 * into SelectCell, which decides which buttons are usable. The mode given at construction changes
 * which buttons, prices and badges appear.
 */
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_Shop.h"

#include "Graphics/GraphicsLib/Gfc/src/GCD.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_EventBuilders.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_Held.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_MessageIds.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_Text.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_InterfaceManager.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_DialogParts.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_WindowClassList.h"
#include "client/app/TestDataPath.h"
#include "client/data/RvCIconDataTable.h"
#include "client/game/RvCoomon.h"

#include <gfc/GLayout.h>

#include <algorithm>
#include <cstdio>
#include <string>

KVUI_IMPLEMENT_CLASS(RvUI_Window_Shop, KvUI_WindowCtrl)
RVUI_WINDOW_CLASS(RvUI_Window_Shop);

using rvui_dialog::Place;

// The window constructed last, copies included. SetInputEnabled is called without an instance and
// acts on this one; the destructor clears it only if it still points to the window being
// destroyed.
RvUI_Window_Shop* RvUI_Window_Shop::shopWindow = nullptr;
// Loaded by the constructor when it is null, and deleted and reset to null by the destructor, so
// ItemKindText checks it before every lookup.
RvCIconDataTable* RvUI_Window_Shop::itemClassTable = nullptr;

namespace {

// The variable exists for its initialiser: the lambda runs during static initialisation and
// registers ApplyEvent for this window id before any shop window is built.
const bool g_bShopOperations = [] {
    RvUI_WindowOperations kOperations;
    kOperations.pfnApplyEvent = &RvUI_Window_Shop::ApplyEvent;
    return RvUI_InterfaceManager::RegisterWindowOperations(RvUI_Window_Shop::WINDOW_ID, kOperations);
}();

constexpr const char* SHOP_SOURCE_FILE = "RvUI_Window_Shop.cpp";
constexpr int32_t SHOP_IMAGE_ICON = 61022;
constexpr int32_t SHOP_IMAGE_CELL_TITLE = 62019;
constexpr int32_t SHOP_IMAGE_HEADER = 62026;
constexpr int32_t SHOP_IMAGE_CELL_FRAME = 62027;
constexpr int32_t SHOP_IMAGE_TITLE = 62030;
constexpr int32_t SHOP_IMAGE_BUTTON_BAR = 62031;
constexpr int32_t SHOP_IMAGE_AMOUNT_ROW = 62032;
constexpr int32_t SHOP_IMAGE_PRICE = 62033;
constexpr int32_t SHOP_IMAGE_BADGE = 62034;
constexpr int32_t SHOP_IMAGE_MONEY = 62035;
constexpr int32_t SHOP_IMAGE_CURRENCIES[3] = {62035, 62036, 62037};
constexpr int32_t SHOP_IMAGE_CASH = 62037;
constexpr int32_t SHOP_IMAGE_INFO[2] = {62406, 62407};
constexpr int32_t SHOP_IMAGE_SLOT = 62478;
constexpr int32_t SHOP_TEXT_BUTTONS = 66000;
constexpr int32_t SHOP_TEXT_TITLE = 66100;
constexpr int32_t SHOP_TEXT_NAME_FORMAT = 66101;
constexpr int32_t SHOP_TEXT_CASH = 66102;
constexpr int32_t SHOP_TEXT_PRODUCT = 66103;
constexpr int32_t SHOP_TEXT_NOT_USABLE = 66104;
constexpr int32_t SHOP_TEXT_NOT_USABLE_KIND = 66105;
constexpr int32_t SHOP_TEXT_KIND_FORMAT = 66106;
constexpr size_t SHOP_NAME_UNITS = 384;
constexpr size_t SHOP_TEXT_UNITS = 767;
constexpr int SHOP_CELL_WIDTH = 243;
constexpr int SHOP_CELL_HEIGHT = 153;
constexpr int SHOP_LIST_Y = 112;
constexpr int SHOP_LIST_HEIGHT = 474;
constexpr int SHOP_TAB_ROW_HEIGHT = 16;
constexpr uint32_t SHOP_TAB_WORD1 = 0x20000;
constexpr uint32_t SHOP_TAB_WORD2 = 0x8;
constexpr uint32_t SHOP_TAB_MORE_ROWS = 0x10000;
constexpr int SHOP_FOCUS_REASON = 5;
constexpr int32_t SHOP_BADGE_LABEL_FLAGS = 7;

const char* const SHOP_BUTTON_NAMES[RvUI_Window_Shop::BUTTONS] = {"Button0", "Button1", "Button2", "Button3",
                                                                  "Button4"};

// Returns an own copy, so the result stays valid when the manager's buffer is used for the next
// text. A missing text becomes an empty string.
GString ShopText(int32_t iTextId)
{
    const char16_t* pcText = KvUI_GFCManager::GetGFCMessageText(iTextId);
    return GString(pcText ? pcText : u"");
}

// The byte limit of four per unit is wide enough never to cut before the unit limit does, because
// one UTF-16 unit needs at most three bytes in UTF-8. For 384 units the formatted text may take
// 1536 bytes.
GString ShopFormat(int32_t iTextId, std::initializer_list<RvCoomon::FormatArg> kArgs, size_t stUnits)
{
    const std::string kText =
        RvCoomon::FormatDataText(KvUI_GFCManager::GetGFCMessageTextUtf8(iTextId), kArgs, 4 * stUnits);
    return KvUI_Utf8ToBoundedText(kText.c_str(), stUnits);
}

// Record fields are arrays of fixed size that may be filled to the end without a terminator. The
// length is therefore searched within the array's size and nothing is read beyond it; ShopBytes
// does the same for byte fields.
std::u16string ShopField(const char16_t* pcField, size_t stUnits)
{
    size_t n = 0;
    while (n < stUnits && pcField[n])
        ++n;
    return std::u16string(pcField, n);
}

std::string ShopBytes(const char* pcField, size_t stBytes)
{
    size_t n = 0;
    while (n < stBytes && pcField[n])
        ++n;
    return std::string(pcField, n);
}

// If no formatted text can be created, the entry keeps its current text. For cells that text is
// empty, because ResetCell clears the entry before FillCell gets here.
void ShopSetMarkup(KvUI_ListBase* pkEntry, const char16_t* pcText)
{
    if (KvUI_Held<GFormattedString> pkText = CreateGTMLText(pcText)) {
        pkEntry->SetFormattedText(pkText);
    }
}

// The text is cut to the button's capacity, less one unit, before the markup is parsed.
void ShopSetMarkup(KvUI_ImgButtonCtrl* pkButton, const std::string& kUtf8)
{
    const GString kWide = KvUI_Utf8ToBoundedText(kUtf8.c_str(), KvUI_ImgButtonCtrl::TEXT_UNITS - 1);
    if (KvUI_Held<GFormattedString> pkText = CreateGTMLText(kWide.GetBuffer())) {
        pkButton->SetFormattedText(pkText);
    }
}

KvUI_LabelCtrl* ShopLabel(const char16_t* pcText, uint32_t uiFlags, uint16_t usFont)
{
    KvUI_LabelCtrl* pkLabel = new KvUI_LabelCtrl(pcText, uiFlags);
    rvui_dialog::SetThemeStyle(pkLabel, GFC_Control_StandardLabel_Style);
    rvui_dialog::SetThemeFont(pkLabel, GFC_Control_Label_Font_Text_Default, usFont);
    return pkLabel;
}

// Both ends of the range count: 66 and 79 give true, 65 and 80 give false.
bool ShopKindNotUsableText(int32_t iKind)
{
    return iKind == 60 || (iKind >= 66 && iKind <= 79);
}

// Kinds 60 and 61 lie between the accepted values but are not accepted: 59 and 62 give true, 60
// and 61 give false. FillCell uses the result to decide whether button 1 can be enabled.
bool ShopKindFittable(int32_t iKind)
{
    return iKind == 18 || (iKind >= 23 && iKind <= 59) || iKind == 62;
}

} // namespace

RvUI_Window_Shop::RvUI_Window_Shop(int32_t iMode) : KvUI_WindowCtrl({.movable = 0, .titleBar = 1}), mode(iMode)
{
    SetName("Shop");
    SetBackgroundType(5, false);
    shopWindow = this;
    if (!itemClassTable) {
        const std::string kFile = MakeTestDataPath("BinaryData/Client/CIconData_ItemClass.bin");
        const std::string kSchema = MakeTestDataPath("BinaryData/Client/CIconDataFormat.txt");
        // A failed read is only logged and the table object stays, so a further window does not
        // try to load it again while the object exists.
        itemClassTable = new RvCIconDataTable(kFile.c_str(), kSchema.c_str());
        if (!itemClassTable->ReadTableBinary())
            WriteInterfaceErrorLog("RvUI_Window_Shop item class table Error!", SHOP_SOURCE_FILE, __LINE__);
    }
}

// Only data is copied. The control references stay empty until BuildContents has run on the copy,
// which is one reason why many methods here test a control before they use it.
RvUI_Window_Shop::RvUI_Window_Shop(const RvUI_Window_Shop& kOther)
    : KvUI_WindowCtrl(kOther), mode(kOther.mode), selectedCategory(kOther.selectedCategory),
      categories(kOther.categories), money(kOther.money), secondAmount(kOther.secondAmount),
      cashPoints(kOther.cashPoints)
{
    // A copy shares no controls: it builds its own.
    shopWindow = this;
}

RvUI_Window_Shop::~RvUI_Window_Shop()
{
    RvUI_InterfaceManager::RemoveWindowHandle(GetHandle());
    delete itemClassTable;
    itemClassTable = nullptr;
    categories.clear();
    // The confirmation windows must not reach a window that is gone.
    if (shopWindow == this)
        shopWindow = nullptr;
}

// Lets go of the controls from the inside out, each cell's parts before its window and frame, and
// the cells and the scroll bar before the list area. BuildContents calls it first, so a second
// build does not hold on to the controls of the first.
void RvUI_Window_Shop::ReleaseControls()
{
    overlay.Reset();
    for (GRef<KvUI_ButtonCtrl>& pkButton : buttons)
        pkButton.Reset();
    for (ShopCell& kCell : cells) {
        for (GRef<KvUI_ImgButtonCtrl>& pkSlot : kCell.slots)
            pkSlot.Reset();
        for (GRef<KvUI_ImgButtonCtrl>& pkInfo : kCell.info)
            pkInfo.Reset();
        kCell.price.Reset();
        kCell.priceCurrency.Reset();
        kCell.priceBack.Reset();
        kCell.kind.Reset();
        kCell.notUsable.Reset();
        kCell.cashLabel.Reset();
        kCell.cashBadge.Reset();
        kCell.count.Reset();
        kCell.name.Reset();
        kCell.picture.Reset();
        kCell.entry.Reset();
        kCell.window.Reset();
        kCell.frame.Reset();
    }
    scrollBar.Reset();
    tabs.Reset();
    listArea.Reset();
    for (int i = 2; i >= 0; --i) {
        amounts[i].Reset();
        currencies[i].Reset();
        headerRows[i].Reset();
    }
    shopName.Reset();
}

// States 0 to 10 index the table, so state 3 gives 0xFF27C56E. SLOT_OPEN is tested first and gives
// plain white; a value outside both gives 0.
uint32_t RvUI_Window_Shop::SlotTint(int32_t iSlotState)
{
    static constexpr uint32_t TINTS[11] = {0xFFE0E0E0u, 0xFF7BC4F8u, 0xFF4DD9DBu, 0xFF27C56Eu, 0xFF19D200u, 0xFF61F925u,
                                           0xFFF4F700u, 0xFFF87912u, 0xFFDD250Cu, 0xFFF443FFu, 0xFF8646FCu};
    if (iSlotState == ShopItemView::SLOT_OPEN)
        return 0xFFFFFFFFu;
    return iSlotState >= 0 && iSlotState <= 10 ? TINTS[iSlotState] : 0;
}

// The scroll position counts rows of two items, and the maximum is the position at which the last
// row comes into view. Eleven and twelve items both give 3, thirteen give 4. Lists that fit into
// the cells stop at 0 before the unsigned subtraction is reached.
int32_t RvUI_Window_Shop::ScrollMaximum(size_t stItems)
{
    return stItems > CELLS ? static_cast<int32_t>((stItems - 5) / 2) : 0;
}

// Can run again on the same window, as it drops the old controls first. The order of creation
// matters: the list area follows the tabs it overlaps, and the overlay comes last so that it
// covers everything. The closing RefreshItemList fills the new cells from any categories already
// stored.
void RvUI_Window_Shop::BuildContents(int iArgument)
{
    ReleaseControls();
    const int32_t iHandle = KvUI_GFCManager::GetControlHandle(this);
    // The manager's text buffer is reused by the next lookup: the captions are copied first.
    GString akCaptions[BUTTONS];
    for (int i = 0; i < BUTTONS; ++i)
        akCaptions[i] = KvUI_Utf8ToBoundedText(GString(ShopText(SHOP_TEXT_BUTTONS + i)).ToUtf8().c_str(), 95);
    SetPlacement(kGPlaceKeepPosition | kGPlaceKeepZOrder, 0, 0, WIDTH, HEIGHT);
    SetBackgroundColor(0xF000253Cu);
    if (KvUI_Held<GBitmap> pkIcon = KvUI_GFCManager::GetImageFromPaletteById(SHOP_IMAGE_ICON)) {
        SetMinimizeIcon(pkIcon);
    }
    GBoxLayout* pkMain = GetMainLayout();
    if (!pkMain)
        return;
    AddDividerRow(pkMain);
    pkMain->AddSpacer(2, 2);
    KvUI_Held<GHBoxLayout> pkTitleRow = new GHBoxLayout(0, 2);
    pkMain->AddLayout(pkTitleRow);
    pkTitleRow->AddSpacer(497, 497);
    AddCloseButtonToLayout(pkTitleRow, GCD(iHandle, GCD::KIND_WINDOW_PART, GCD::SUB_CLOSE));
    pkMain->AddSpacer(2, 2);
    AddImageCtrlToLayout(pkMain, 0xFF000000u, 1, 0);

    GImageCtrl* pkHeader =
        Place(this, rvui_dialog::MakePaletteImage(SHOP_IMAGE_HEADER, 16), "Header", 0, 18, WIDTH, 93);
    GImageCtrl* pkTitleImage =
        Place(pkHeader, rvui_dialog::MakePaletteImage(SHOP_IMAGE_TITLE, 0), "TitleImage", 11, 14, 37, 35);
    GImageCtrl* pkIcon =
        Place(pkTitleImage, rvui_dialog::MakePaletteImage(SHOP_IMAGE_ICON, 0x300), "Icon", 0, 0, 32, 32);
    pkIcon->Properties().SetCombine(GFC_Control_Image_Combine_Inner, GColorCombine{22, 0});
    pkIcon->Properties().SetColor(GFC_Control_Image_Color_Inner, 0xCC2D71A0u);
    // The name stops short of the amounts on the right.
    shopName = Place(pkHeader,
                     ShopLabel(ShopText(SHOP_TEXT_TITLE).GetBuffer(), 7, GFC_Control_Theme_KvUI_Theme_Font_16ptShadow),
                     "ShopName", 59, 14, 404 - 59, 35);

    // The list area and the overlay do not exist yet at this point, so BuildTabs has nothing to
    // move in front of the strip; their later creation puts them there.
    BuildTabs();

    for (int k = 0; k < 3; ++k) {
        char acName[16];
        std::snprintf(acName, sizeof(acName), "Amount%d", k);
        // The three rows stand 16 apart, at y = 27, 43 and 59.
        headerRows[k] =
            Place(this, rvui_dialog::MakePaletteImage(SHOP_IMAGE_AMOUNT_ROW, 16), acName, 404, 27 + 16 * k, 97, 14);
        currencies[k] =
            Place(headerRows[k], rvui_dialog::MakePaletteImage(SHOP_IMAGE_CURRENCIES[k], 0), "Currency", 5, 3, 9, 9);
        KvUI_BitmapFontCtrl* pkAmount = new KvUI_BitmapFontCtrl(0, -1, -1);
        // Right-aligned before a gap of 5.
        amounts[k] = Place(headerRows[k], pkAmount, "Value", 16, 1, 97 - 16 - 5, 12);
        // The third amount is hidden in every mode and MODE_COMP hides all three. The controls
        // still exist, so SetHeader can write to them without looking at the mode.
        if (k == 2 || mode == MODE_COMP)
            headerRows[k]->Show(false);
    }

    // The header picture is placed by hand and is 93 high; this spacer makes the layout leave the
    // same height.
    pkMain->AddSpacer(93, 93);
    AddImageCtrlToLayout(pkMain, 0xFF000000u, 1, 0);

    GImageCtrl* pkArea = new GImageCtrl(0x1100, GRect(), 0, 0, 0, nullptr, 0);
    listArea = Place(this, pkArea, "List", 0, SHOP_LIST_Y, WIDTH, SHOP_LIST_HEIGHT);
    // The range stays at 0 to 0 until SetScrollFor learns how many items the category has.
    GScrollCtrl* pkScroll = new GScrollCtrl(GRange{0, 0}, 1, GFC_CF_FOCUSABLE, GFC_Control_StandardScroll_Style, 0);
    pkScroll->SetRangeFlags(0);
    // A moved grip arrives in HandleMessage as MID_SHOP_ITEMLIST_SCROLL, which redraws the cells
    // at the new position.
    pkScroll->AddMessageLink(GFC_Control_Range_Message_OnGripPos, static_cast<GCtrl*>(this), MID_SHOP_ITEMLIST_SCROLL,
                             0);
    scrollBar = Place(pkArea, pkScroll, "Scroll", 500, 0, 12, SHOP_LIST_HEIGHT);
    for (int i = 0; i < CELLS; ++i)
        BuildCell(pkArea, i, iHandle);

    GImageCtrl* pkBar =
        Place(this, rvui_dialog::MakePaletteImage(SHOP_IMAGE_BUTTON_BAR, 16), "ButtonBar", 0, HEIGHT - 19, WIDTH, 19);
    KvUI_Held<GHBoxLayout> pkButtonRow = new GHBoxLayout(0, 49);
    for (int n = 0; n < BUTTONS; ++n) {
        // MODE_STALL goes without button 2, and MODE_COMP keeps only 1 and 4. A skipped button
        // leaves its place in the array null.
        if ((mode == MODE_STALL && n == 2) || (mode == MODE_COMP && (n == 0 || n == 2 || n == 3)))
            continue;
        // The stretch takes up the free width, which pushes the last button to the right end of
        // the bar.
        if (n == 4)
            rvui_dialog::Stretch(pkButtonRow);
        else {
            // The first button shown gets a gap of 3 from the edge, the following ones 1. In
            // MODE_COMP the first one is button 1.
            const int iGap = n == 0 || (n == 1 && mode == MODE_COMP) ? 3 : 1;
            pkButtonRow->AddSpacer(iGap, iGap);
        }
        const char16_t* pcCaption = akCaptions[n].GetBuffer();
        // Each display column counts 7 wide, with two columns added as padding: a caption of 8
        // columns gives a button 70 wide.
        const int iWidth = (CountDisplayColumns(pcCaption) + 2) * 7;
        KvUI_ButtonCtrl* pkButton = new KvUI_ButtonCtrl(iWidth, 17, false, 0, 0, 0, GFC_Control_StandardButton_Style);
        rvui_dialog::SetThemeStyle(pkButton, GFC_Control_Theme_GFC_Control_CommonButton_00);
        rvui_dialog::SetThemeFont(pkButton, GFC_Control_Button_Font_Text, GFC_Control_Theme_KvUI_Theme_Font_14pt);
        pkButton->SetText(pcCaption);
        pkButton->SetName(SHOP_BUTTON_NAMES[n]);
        pkButton->SetGCD(GCD(iHandle, KvUI_ButtonCtrl::GCD_KIND, 0, n));
        pkButton->SetCheckMode(true, false);
        if (n != 3)
            pkButton->SetSoundType(2);
        pkButton->SetPlacement(kGPlaceKeepZOrder, 0, 0, iWidth, 17);
        pkBar->AddChild(pkButton);
        AddCtrlToLayout(pkButtonRow, pkButton, iWidth, 17, 0, -1);
        // The array index is n and not the position in the bar, so a number means the same button
        // in every mode and SelectCell needs no mode check.
        buttons[n].Adopt(pkButton);
    }
    pkButtonRow->AddSpacer(3, 3);
    pkBar->SetLayout(pkButtonRow);

    GImageCtrl* pkOverlay = rvui_dialog::MakeFilledBox(0x33000000u, 0x310);
    // Covers the whole window and stays hidden until SetInputEnabled shows it.
    overlay = Place(this, pkOverlay, "Overlay", 0, 0, WIDTH, HEIGHT);
    overlay->Show(false);
    KvUI_WindowCtrl::BuildContents(iArgument);
    RefreshItemList();
}

// Replaces the whole strip instead of emptying it. SetCategoryList relies on this to start from a
// strip without items each time.
void RvUI_Window_Shop::BuildTabs()
{
    if (tabs) {
        RemoveChild(tabs);
        tabs.Reset();
    }
    GTabCtrl* pkTabs = new GTabCtrl(0x1100, GRect(), 0x8040);
    rvui_dialog::SetThemeStyle(pkTabs, GFC_Control_StandardTab_Style);
    pkTabs->Init(nullptr, SHOP_TAB_WORD1, SHOP_TAB_WORD2);
    pkTabs->SetWrapItems(true);
    pkTabs->AddMessageLink(GFC_Control_Tab_Message_OnUISelectItem, static_cast<GCtrl*>(this), MID_SHOP_CATLIST_SELECTED,
                           kGLinkPassParameters);
    tabs = Place(this, pkTabs, "Tabs", 0, 79, WIDTH, 48);
    // The strip is 48 high whatever its rows: the item area and the overlay stay above it.
    for (GCtrl* pkAbove : {static_cast<GCtrl*>(listArea), static_cast<GCtrl*>(overlay)}) {
        if (!pkAbove)
            continue;
        const GRef<GCtrl> kKeep(pkAbove); // alive while it leaves the window and joins it again
        // Leaving and joining again puts a control on top of its siblings. The list area goes
        // first and the overlay second, so the overlay ends up in front of both. This is needed
        // because the strip reaches from 79 to 127 while the list area starts at 112.
        RemoveChild(pkAbove);
        AddChild(pkAbove);
    }
}

// Cells are numbered row by row: cell 3 is column 1 of row 1 and stands at x = 250, y = 159. The
// controls are created once and reused; scrolling changes only what FillCell writes into them.
void RvUI_Window_Shop::BuildCell(GCtrl* pkArea, int iCell, int32_t iHandle)
{
    ShopCell& kCell = cells[iCell];
    char acName[16];
    std::snprintf(acName, sizeof(acName), "Cell%d", iCell);
    const int iColumn = iCell % 2;
    const int iRow = iCell / 2;
    kCell.frame = Place(pkArea, rvui_dialog::MakePaletteImage(SHOP_IMAGE_CELL_FRAME, 0), acName, iColumn * 250,
                        iRow * 158 + 1, SHOP_CELL_WIDTH, SHOP_CELL_HEIGHT);
    GImageCtrl* pkWindow =
        Place(kCell.frame, rvui_dialog::MakeFilledBox(0, 0x300), "Cell", 0, 0, SHOP_CELL_WIDTH, SHOP_CELL_HEIGHT);
    kCell.window = pkWindow;
    GImageCtrl* pkTitle =
        Place(pkWindow, rvui_dialog::MakePaletteImage(SHOP_IMAGE_CELL_TITLE, 0), "TitleBar", 0, 1, SHOP_CELL_WIDTH, 21);
    kCell.name = Place(pkTitle, ShopLabel(u"", 7, GFC_Control_Theme_KvUI_Theme_Font_12pt), "Name", 4, 0, 190, 21);
    kCell.count = Place(pkTitle, new KvUI_BitmapFontCtrl(5, -1, -1), "Count", 196, 4, 44, 13);
    kCell.picture = Place(pkWindow, new KvUI_ImageCtrl(nullptr, 0), "Picture", 3, 23, 128, 128);
    kCell.cashBadge =
        Place(pkWindow, rvui_dialog::MakePaletteImage(SHOP_IMAGE_BADGE, 0), "CashBadge", 139, 23, 104, 19);
    kCell.cashLabel = Place(
        kCell.cashBadge,
        ShopLabel(ShopText(SHOP_TEXT_CASH).GetBuffer(), SHOP_BADGE_LABEL_FLAGS, GFC_Control_Theme_KvUI_Theme_Font_12pt),
        "Text", 19, 0, 85, 19);
    kCell.notUsable = Place(
        pkWindow, ShopLabel(ShopText(SHOP_TEXT_NOT_USABLE).GetBuffer(), 7, GFC_Control_Theme_KvUI_Theme_Font_12pt),
        "NotUsable", 139, 86, 100, 18);
    kCell.kind = Place(pkWindow, ShopLabel(u"", 7, GFC_Control_Theme_KvUI_Theme_Font_12pt), "Kind", 139, 106, 100, 18);
    kCell.priceBack = Place(pkWindow, rvui_dialog::MakePaletteImage(SHOP_IMAGE_PRICE, 0), "Price", 139, 128, 100, 18);
    kCell.priceCurrency =
        Place(kCell.priceBack, rvui_dialog::MakePaletteImage(SHOP_IMAGE_MONEY, 0), "Currency", 5, 5, 9, 9);
    kCell.price = Place(kCell.priceBack, new KvUI_BitmapFontCtrl(4, -1, -1), "Value", 16, 3, 100 - 16 - 4, 12);
    for (int b = 0; b < 2; ++b) {
        KvUI_ImgButtonCtrl* pkInfo = new KvUI_ImgButtonCtrl(this, 17, 17);
        KvUI_Held<GBitmap> pkImage = KvUI_GFCManager::GetImageFromPaletteById(SHOP_IMAGE_INFO[b]);
        pkInfo->SetImageWithOffset(pkImage, 0, 0);
        // The message carries the cell and the button's number within it, so a receiver can tell
        // the buttons of different cells apart. The slots below do the same.
        pkInfo->SetMessageParams(iCell, b);
        pkInfo->GetAddress() = GCD(iHandle, 0, 0, iCell);
        kCell.info[b] = Place(pkWindow, pkInfo, b == 0 ? "Info1" : "Info2", 203 + 19 * b, 65, 17, 17);
    }
    for (int s = 0; s < ShopItemView::SLOTS; ++s) {
        KvUI_ImgButtonCtrl* pkSlot = new KvUI_ImgButtonCtrl(this, 17, 17);
        pkSlot->SetMessageParams(iCell, s);
        pkSlot->GetAddress() = GCD(iHandle, 0, 0, iCell);
        char acSlot[8];
        std::snprintf(acSlot, sizeof(acSlot), "Slot%d", s + 1);
        // Slots stand 19 apart with a width of 17, which leaves a gap of 2: the first is at 146,
        // the second at 165.
        kCell.slots[s] = Place(pkWindow, pkSlot, acSlot, 146 + 19 * s, 46, 17, 17);
    }
    KvUI_ListBase* pkEntry = new KvUI_ListBase(this);
    // These are starting values. FillCell replaces them with the index of the item in its category
    // and the number of the category.
    pkEntry->SetUserData(iCell, -1);
    kCell.entry = Place(pkWindow, pkEntry, "Entry", 0, 0, SHOP_CELL_WIDTH, SHOP_CELL_HEIGHT);
    pkWindow->Show(false);
}

int32_t RvUI_Window_Shop::ScrollValue() const
{
    return scrollBar ? scrollBar->GetValue() : 0;
}

// The position goes back to 0 before the range changes, so a position from a longer list cannot
// lie outside the new one. A newly shown category thus starts at its first row.
void RvUI_Window_Shop::SetScrollFor(size_t stItems)
{
    if (!scrollBar)
        return;
    scrollBar->SetValue(0);
    scrollBar->SetRange(GRange{0, ScrollMaximum(stItems)}, scrollBar->GetPageSize());
}

// Needs the controls to have been built for the items to appear. Selection and scroll position are
// not kept: the first category is chosen and the list starts at the top.
void RvUI_Window_Shop::SetCategoryList(const std::vector<ShopCategory>& kList)
{
    // The window's own list may be passed to show it afresh; it is then not copied onto itself.
    if (&kList != &categories)
        categories = kList;
    selectedCategory = 0;
    BuildTabs();
    for (const ShopCategory& kCategory : categories)
        tabs->InsertItem(-1, ShopField(kCategory.name, ShopCategory::NAME_UNITS).c_str(), -1, 0);
    // The rows the strip wraps into, counted by their tops.
    std::vector<int> kTops;
    for (int i = 0; i < tabs->GetItemCount(); ++i) {
        // Tabs in the same row share their top edge, so the number of different tops is the number
        // of rows.
        const int iTop = tabs->GetItemRect(i).top;
        if (std::find(kTops.begin(), kTops.end(), iTop) == kTops.end())
            kTops.push_back(iTop);
    }
    const size_t stRows = kTops.size();
    int iY = SHOP_LIST_Y - (SHOP_TAB_ROW_HEIGHT + 1);
    // Each further row moves the strip up by 16, from 95 to 79 to 63, so that the lowest row ends
    // at 111, just above the list at 112.
    if (stRows == 2) {
        iY = 79;
    } else if (stRows == 3) {
        iY = 63;
    } else {
        iY = 95;
        tabs->Init(nullptr, SHOP_TAB_WORD1 | SHOP_TAB_MORE_ROWS, SHOP_TAB_WORD2);
    }
    tabs->SetPlacement(kGPlaceKeepZOrder, 0, iY, WIDTH, tabs->GetHeight());
    if (!categories.empty())
        tabs->SelectItem(0, false);
    // Must follow the reset of selectedCategory, because the range is that of the first category;
    // an empty list gives a range of 0.
    SetScrollFor(categories.empty() ? 0 : categories.front().items.size());
    RefreshItemList();
}

// Also decides which items can be paid for. The flags are worked out only here, so a category list
// set afterwards shows the flags it came with until the next header arrives.
void RvUI_Window_Shop::SetHeader(int32_t iMoney, int32_t iSecondAmount, int32_t iCashPoints)
{
    money = iMoney;
    secondAmount = iSecondAmount;
    cashPoints = iCashPoints;
    const int32_t aiValues[3] = {iMoney, iSecondAmount, iCashPoints};
    for (int k = 0; k < 3; ++k)
        if (amounts[k])
            amounts[k]->SetText(GString::FromUtf8(FormatNumberWithCommas(aiValues[k])).GetBuffer());
    // Zero has its own colour, 1 to 99 use the low one, and every other value, negative ones
    // included, takes the normal one.
    if (amounts[2])
        amounts[2]->SetColor(iCashPoints == 0                        ? CASH_NONE_COLOR
                             : iCashPoints >= 1 && iCashPoints <= 99 ? CASH_LOW_COLOR
                                                                     : CASH_COLOR);
    // Items with cashItem 1 are measured against the cash points, all others against the money;
    // the second amount plays no part. An exact match is enough: with 500 in money, a price of 500
    // is affordable and 501 is not.
    for (ShopCategory& kCategory : categories)
        for (ShopItemView& kItem : kCategory.items)
            kItem.affordable = kItem.price <= (kItem.cashItem == 1 ? iCashPoints : iMoney) ? 1 : 0;
    RefreshItemList();
}

// The name is put into a format text from the message table; a null name is shown as an empty one.
void RvUI_Window_Shop::SetShopName(const char* pcUtf8)
{
    if (shopName)
        shopName->SetText(ShopFormat(SHOP_TEXT_NAME_FORMAT, {pcUtf8 ? pcUtf8 : ""}, SHOP_NAME_UNITS).GetBuffer());
}

// With 1 the overlay is hidden, the buttons are unchecked and the window is enabled. With 0 the
// overlay is shown and the window disabled. Any other value shows the overlay but leaves the
// window itself enabled. Without a shop window the call does nothing.
void RvUI_Window_Shop::SetInputEnabled(int32_t iFlag)
{
    RvUI_Window_Shop* pkWindow = shopWindow;
    if (!pkWindow)
        return;
    if (pkWindow->overlay)
        pkWindow->overlay->Show(iFlag != 1);
    if (iFlag == 1)
        for (KvUI_ButtonCtrl* pkButton : pkWindow->buttons)
            if (pkButton)
                pkButton->SetCheck(false);
    const uint32_t uiFlags = pkWindow->GetFlagWord1();
    pkWindow->SetCtrlFlags(iFlag == 0 ? uiFlags | static_cast<uint32_t>(GFC_CF_DISABLED)
                                      : uiFlags & ~static_cast<uint32_t>(GFC_CF_DISABLED),
                           pkWindow->GetFlagWord2());
}

// The index must lie within the button array. A button left out in the current mode is null and is
// passed over.
void RvUI_Window_Shop::EnableButton(int i, bool bEnable)
{
    KvUI_ButtonCtrl* pkButton = buttons[i];
    if (!pkButton)
        return;
    const uint32_t uiFlags = pkButton->GetFlagWord1();
    pkButton->SetCtrlFlags(bEnable ? uiFlags & ~static_cast<uint32_t>(GFC_CF_DISABLED)
                                   : uiFlags | static_cast<uint32_t>(GFC_CF_DISABLED),
                           pkButton->GetFlagWord2());
}

// Hides the cell and removes its selection and text. The cash, fittable and locked marks are left
// alone; FillCell sets them again before the cell is next shown.
void RvUI_Window_Shop::ResetCell(ShopCell& kCell)
{
    if (kCell.window)
        kCell.window->Show(false);
    if (kCell.entry) {
        kCell.entry->SetSelect(false);
        kCell.entry->Properties().SetColor(GFC_Control_Image_Color_Inner, 0);
        kCell.entry->Properties().SetCombine(GFC_Control_Image_Combine_Inner, GColorCombine{22, 0});
        kCell.entry->SetText(u"");
    }
}

// Draws everything from the stored data, so it can be called after any change. The selection is
// lost each time, which is why buttons 0 to 2 are disabled until SelectCell enables them again.
void RvUI_Window_Shop::RefreshItemList()
{
    for (ShopCell& kCell : cells)
        ResetCell(kCell);
    for (int i = 2; i >= 0; --i)
        EnableButton(i, false);
    if (categories.empty() || selectedCategory < 0 || selectedCategory >= static_cast<int32_t>(categories.size()))
        return;
    const ShopCategory& kCategory = categories[static_cast<size_t>(selectedCategory)];
    // The bar is shown and enabled when the category holds more items than there are cells.
    if (kCategory.items.size() > CELLS && scrollBar) {
        scrollBar->Show(true);
        const uint32_t uiFlags = scrollBar->GetFlagWord1();
        scrollBar->SetCtrlFlags(uiFlags & ~static_cast<uint32_t>(GFC_CF_DISABLED), scrollBar->GetFlagWord2());
    }
    // One scroll step is a row of two items, so position 2 starts at item 4. A negative position
    // counts as 0.
    const size_t stFirst = 2 * static_cast<size_t>(ScrollValue() > 0 ? ScrollValue() : 0);
    for (int c = 0; c < CELLS; ++c) {
        const size_t stIndex = stFirst + static_cast<size_t>(c);
        // The cells after the last item were hidden by the reset above and stay hidden.
        if (stIndex >= kCategory.items.size())
            break;
        FillCell(cells[c], kCategory.items[stIndex], static_cast<int32_t>(stIndex));
    }
}

// Expects a cell made by BuildCell: only the window is tested, the other controls are used
// directly. Every mark that SelectCell reads later is set here, so nothing of the item shown
// before carries over to them.
void RvUI_Window_Shop::FillCell(ShopCell& kCell, const ShopItemView& kItem, int32_t iIndex)
{
    if (!kCell.window)
        return;
    kCell.window->Show(true);
    kCell.picture->SetTexture(KvUI_GFCManager::GetShopImage(kItem.iconId));
    kCell.entry->SetUserData(iIndex, selectedCategory);
    kCell.name->SetText(ShopField(kItem.name, ShopItemView::NAME_UNITS).c_str());

    // In MODE_STALL the stack limit decides, so a single piece of a stackable item still shows its
    // count; elsewhere the count itself must be at least 2. The number is padded to three places:
    // 5 becomes "x  5".
    const bool bShowCount = mode == MODE_STALL ? kItem.maxStack >= 2 : kItem.count >= 2;
    char acCount[24] = {};
    if (bShowCount)
        std::snprintf(acCount, sizeof(acCount), "x%3d", kItem.count);
    kCell.count->SetText(GString::FromUtf8(acCount).GetBuffer());

    if (kItem.usable == 1) {
        kCell.notUsable->Show(false);
    } else {
        kCell.notUsable->Show(true);
        kCell.notUsable->SetText(ShopText(NotUsableTextId(kItem.itemKind)).GetBuffer());
    }
    kCell.kind->SetText(ItemKindText(kItem.itemKind).GetBuffer());
    // Button 1 needs both conditions: a kind that can be fitted and an item that is usable.
    kCell.fittable = ShopKindFittable(kItem.itemKind) && kItem.usable == 1 ? 1 : 0;

    kCell.price->SetText(GString::FromUtf8(FormatNumberWithCommas(kItem.price)).GetBuffer());
    uint32_t uiBackground = 0;
    // Sets the currency picture, the badge and the background together. A cash item gets the badge
    // and its own colour in MODE_COMP and the plain tint elsewhere; any other item is tinted in
    // MODE_COMP and has no background colour otherwise.
    if (kItem.cashItem == 1) {
        rvui_dialog::SetPaletteImage(kCell.priceCurrency, SHOP_IMAGE_CASH);
        kCell.cash = 1;
        if (mode == MODE_COMP) {
            kCell.cashBadge->Show(true);
            kCell.cashLabel->SetText(ShopText(SHOP_TEXT_CASH).GetBuffer());
            uiBackground = CELL_CASH_COMP_COLOR;
        } else {
            kCell.cashBadge->Show(false);
            uiBackground = CELL_TINT_COLOR;
        }
    } else {
        rvui_dialog::SetPaletteImage(kCell.priceCurrency, SHOP_IMAGE_MONEY);
        kCell.cash = 0;
        kCell.cashBadge->Show(false);
        uiBackground = mode == MODE_COMP ? CELL_TINT_COLOR : 0;
    }
    kCell.window->Properties().SetColor(GFC_Control_Image_Color_Inner, uiBackground);
    ShopSetMarkup(kCell.entry, ShopField(kItem.description, ShopItemView::DESCRIPTION_UNITS).c_str());
    kCell.price->SetColor(kItem.affordable == 1 ? PRICE_COLOR : PRICE_TOO_HIGH_COLOR);

    // The price shows in the shop and the stall; the COMP shop's prizes have none (their price is -1), so the
    // prize list shows no price box.
    kCell.locked = 0;
    kCell.priceBack->Show(mode == MODE_SHOP || mode == MODE_STALL);
    // Has to come after the cash branch, because it reuses the badge that branch has just hidden.
    // It also takes the price box away again and locks the cell, so SelectCell will not enable
    // buttons 0 and 2 for it.
    if ((mode == MODE_SHOP || mode == MODE_STALL) && kItem.productFlag == 1) {
        kCell.cashBadge->Show(true);
        kCell.cashLabel->SetText(ShopText(SHOP_TEXT_PRODUCT).GetBuffer());
        kCell.priceBack->Show(false);
        kCell.locked = 1;
    }
    const uint8_t aucHas[2] = {kItem.hasText1, kItem.hasText2};
    const char* apcTexts[2] = {kItem.text1, kItem.text2};
    for (int b = 0; b < 2; ++b) {
        // The two info buttons appear only in MODE_STALL and only for a text the item has; a
        // hidden button keeps its former text.
        const bool bShow = mode == MODE_STALL && aucHas[b] != 0;
        kCell.info[b]->Show(bShow);
        if (bShow)
            ShopSetMarkup(kCell.info[b], ShopBytes(apcTexts[b], ShopItemView::TEXT_BYTES));
    }
    for (int s = 0; s < ShopItemView::SLOTS; ++s) {
        KvUI_ImgButtonCtrl* pkSlot = kCell.slots[s];
        const int32_t iState = kItem.slotState[s];
        // A slot the item does not have is hidden and gets neither picture nor text.
        if (iState == ShopItemView::SLOT_NONE) {
            pkSlot->Show(false);
            continue;
        }
        KvUI_Held<GBitmap> pkImage = KvUI_GFCManager::GetImageFromPaletteById(SHOP_IMAGE_SLOT);
        if (iState == ShopItemView::SLOT_OPEN) {
            // All slot pictures come from one image, shifted so that the wanted part shows: an
            // open slot uses the part 17 to the right.
            pkSlot->SetImageWithOffset(pkImage, -17, 0);
            pkSlot->SetDrawColor(GColor(0xFFFFFFFFu));
            pkSlot->Show(true);
        } else if (iState >= 0 && iState <= 10) {
            // A filled slot uses the part belonging to its own position, so the slot with index 2
            // is shifted by -51. The state only chooses the tint.
            pkSlot->SetImageWithOffset(pkImage, 0, -17 * (s + 1));
            pkSlot->SetDrawColor(GColor(SlotTint(iState)));
            pkSlot->Show(true);
        }
        ShopSetMarkup(pkSlot, ShopBytes(kItem.slotText[s], ShopItemView::TEXT_BYTES));
    }
}

// Gives a text in every case: when the table is missing or has no record for the kind, the failure
// is logged and a text made from the kind's number is returned.
GString RvUI_Window_Shop::ItemKindText(int32_t iKind)
{
    const RvCIconDataRecord* pkKind = itemClassTable ? itemClassTable->FindIconText(iKind) : nullptr;
    if (pkKind) {
        const std::string kName(pkKind->GetText());
        return KvUI_Utf8ToBoundedText(kName.c_str(), SHOP_TEXT_UNITS);
    }
    WriteInterfaceErrorLog("RvUI_Window_Shop item kind record Error!", SHOP_SOURCE_FILE, __LINE__);
    return ShopFormat(SHOP_TEXT_KIND_FORMAT, {iKind}, SHOP_TEXT_UNITS);
}

int32_t RvUI_Window_Shop::NotUsableTextId(int32_t iKind)
{
    return ShopKindNotUsableText(iKind) ? SHOP_TEXT_NOT_USABLE_KIND : SHOP_TEXT_NOT_USABLE;
}

// Handles the first click on a cell and a click on the one already selected. The first selects it
// and sets the buttons; the second also runs button 0, as if it had been pressed. A number outside
// the cells is ignored.
void RvUI_Window_Shop::SelectCell(int iCell)
{
    if (iCell < 0 || iCell >= CELLS || !cells[iCell].entry)
        return;
    ShopCell& kCell = cells[iCell];
    const bool bAgain = kCell.entry->GetState() == KvUI_ListBase::STATE_SELECTED && kCell.entry->IsClickSelected();
    if (bAgain) {
        // For a locked cell the second click runs nothing and leaves buttons 0 and 2 as the first
        // click set them.
        if (!kCell.locked) {
            EnableButton(0, true);
            EnableButton(2, kCell.cash == 1);
            if (buttons[0])
                buttons[0]->Execute();
        }
        EnableButton(1, kCell.fittable == 1);
        return;
    }
    // All cells are deselected first, so at most one is selected at a time.
    for (ShopCell& kOther : cells)
        if (kOther.entry)
            kOther.entry->SetSelect(false);
    kCell.entry->SetSelect(true);
    EnableButton(0, true);
    EnableButton(2, kCell.cash == 1);
    // Overrides the two lines above it: a locked cell can be selected, but buttons 0 and 2 stay
    // disabled.
    if (kCell.locked == 1) {
        EnableButton(0, false);
        EnableButton(2, false);
    }
    EnableButton(1, kCell.fittable == 1);
    if (scrollBar)
        scrollBar->SetFocus(SHOP_FOCUS_REASON);
}

// After their own handling, messages go on to the base class, except those of the image buttons,
// which end here.
bool RvUI_Window_Shop::HandleMessage(const GMessage& kMessage)
{
    if (kMessage.id == KVUI_MID_LISTBASE_SELECT) {
        // The message carries the index of the item in its category, while SelectCell expects a
        // cell: item 7 at scroll position 2 is cell 3.
        SelectCell(static_cast<int>(kMessage.param[0]) - 2 * ScrollValue());
    } else if (kMessage.id == MID_SHOP_ITEMLIST_SCROLL) {
        RefreshItemList();
    } else if (kMessage.id == MID_SHOP_CATLIST_SELECTED) {
        const int32_t iCategory = static_cast<int32_t>(kMessage.param[0]);
        // A category number that does not fit the stored list changes nothing, so selectedCategory
        // keeps a value that RefreshItemList can use.
        if (!categories.empty() && iCategory >= 0 && iCategory < static_cast<int32_t>(categories.size())) {
            selectedCategory = iCategory;
            SetScrollFor(categories[static_cast<size_t>(iCategory)].items.size());
            RefreshItemList();
            if (scrollBar)
                scrollBar->SetFocus(SHOP_FOCUS_REASON);
        }
    } else if (kMessage.id == KVUI_MID_BUTTON_EXEC) {
        // The buttons act as a group: all are unchecked before the one just run is checked. The
        // index is tested because it comes from the message, and because a button may be missing
        // in this mode.
        for (KvUI_ButtonCtrl* pkButton : buttons)
            if (pkButton)
                pkButton->SetCheck(false);
        const intptr_t iButton = kMessage.param[0];
        if (iButton >= 0 && iButton < BUTTONS && buttons[iButton])
            buttons[iButton]->SetCheck(true);
    } else if (kMessage.id == KVUI_MID_IMGBTN_ENTER || kMessage.id == KVUI_MID_IMGBTN_LEAVE ||
               kMessage.id == KVUI_MID_IMGBTN_DOWN || kMessage.id == KVUI_MID_IMGBTN_UP) {
        return true;
    }
    return KvUI_WindowCtrl::HandleMessage(kMessage);
}

// Undoes what SetInputEnabled may have left from the last use: checked buttons, a visible overlay
// and a disabled window.
bool RvUI_Window_Shop::OnRestore(const void* pvOpenParam, const WindowRestoreParam* pkRestoreParam)
{
    for (KvUI_ButtonCtrl* pkButton : buttons)
        if (pkButton)
            pkButton->SetCheck(false);
    if (overlay)
        overlay->Show(false);
    SetCtrlFlags(GetFlagWord1() & ~static_cast<uint32_t>(GFC_CF_DISABLED), GetFlagWord2());
    if (scrollBar)
        scrollBar->SetFocus(SHOP_FOCUS_REASON);
    int iScreenWidth = 0;
    int iScreenHeight = 0;
    KvUI_GFCManager::GetScreenSize(iScreenWidth, iScreenHeight);
    // The window stands at the right edge of the screen, centred vertically. A window 500 wide on
    // a screen 1920 wide would start at 1420.
    MoveToPoint(GPoint{iScreenWidth - GetWidth(), (iScreenHeight - GetHeight()) / 2});
    return KvUI_WindowCtrl::OnRestore(pvOpenParam, pkRestoreParam);
}

// Only the cells are cleared. The categories and amounts stay stored, and the next RefreshItemList
// draws from them again.
bool RvUI_Window_Shop::Close(const WindowStateParam* pkParam)
{
    for (ShopCell& kCell : cells)
        ResetCell(kCell);
    return KvUI_WindowCtrl::Close(pkParam);
}

// Returns true only if the event was applied. A window of another class, a missing event, an
// unknown type or a record that does not match the type gives false and leaves the window
// unchanged.
bool RvUI_Window_Shop::ApplyEvent(GCtrl* pkWindow, KvUI_UIEvent* pkEvent)
{
    RvUI_Window_Shop* pkShop = KvUI_Cast<RvUI_Window_Shop>(pkWindow);
    KvUI_GameEvent* pkGame = static_cast<KvUI_GameEvent*>(pkEvent);
    if (!pkShop || !pkGame)
        return false;
    if (pkEvent->m_iType == UI_EVENT_CATEGORIES) {
        // The event type alone does not prove what the record is; the cast checks it and gives
        // null for a missing record or one of another type.
        const ShopCategoryListEvent* pkList = dynamic_cast<const ShopCategoryListEvent*>(pkGame->m_pkRecord);
        if (!pkList)
            return false;
        pkShop->SetCategoryList(pkList->categories);
        return true;
    }
    if (pkEvent->m_iType == UI_EVENT_HEADER) {
        const ShopHeaderEvent* pkHeader = dynamic_cast<const ShopHeaderEvent*>(pkGame->m_pkRecord);
        if (!pkHeader)
            return false;
        pkShop->SetHeader(pkHeader->header);
        return true;
    }
    return false;
}
