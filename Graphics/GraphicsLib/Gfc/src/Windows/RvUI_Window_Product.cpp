/*
 * Builds and drives the crafting window. BuildContents creates the controls once and keeps
 * references to them; the Set and Show methods then write task data into those controls, and
 * HandleMessage answers clicks, combo choices and scrolling. The recipe list is virtual: a fixed
 * set of row controls is refilled from the stored records by RefreshRows, starting at the scroll
 * position. That position and the highlighted list index are the shared state from which
 * PlaceCursor decides where the cursor goes, so the scroll bar has to be set before either method
 * runs.
 */
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_Product.h"

#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_AnnounceParts.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_CraftingParts.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_DialogParts.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_ProductParts.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_WindowClassList.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_BitmapFontCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ButtonCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ComboBoxCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_EditCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_Held.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ImageCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ImgButtonCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_LabelCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_MessageIds.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_Text.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_InterfaceManager.h"
#include "client/game/RvCoomon.h"

#include <gfc/GLayout.h>
#include <gfc/GRangeCtrl.h>

#include <cstdio>
#include <cstring>
#include <string>

KVUI_IMPLEMENT_CLASS(RvUI_Window_Product, KvUI_WindowCtrl)
RVUI_WINDOW_CLASS(RvUI_Window_Product);

using rvui_dialog::Place;

namespace {

// The recipe rows start at y 87 and repeat every 44 pixels, each 36 high, so the tenth spans 483
// to 519 and stays inside the list background, which covers 79 to 527. PlaceCursor uses the same
// origin and step as BuildContents, so changing them here moves rows and cursor together.
constexpr int PRODUCT_ROW_X = 1;
constexpr int PRODUCT_ROW_Y = 87;
constexpr int PRODUCT_ROW_STEP = 44;
constexpr int PRODUCT_ROW_WIDTH = 230;
constexpr int PRODUCT_ROW_HEIGHT = 36;
constexpr int PRODUCT_MATERIAL_Y = 321;
constexpr int PRODUCT_CATALYST_X[RvUI_Window_Product::CATALYST_SLOTS] = {127, 164};
constexpr int PRODUCT_CATALYST_Y = 536;
constexpr int PRODUCT_PANEL_X = 95;
constexpr int PRODUCT_PANEL_Y = 137;
constexpr int PRODUCT_PANEL_WIDTH = 292;
constexpr int PRODUCT_PANEL_HEIGHT = 190;
constexpr size_t PRODUCT_TITLE_UNITS = 383;
// The three colours handed to each row button; they share the low 24 bits and differ only in the
// top byte.
constexpr uint32_t PRODUCT_ROW_COLORS[3] = {0x00000000u, 0x3359C1AFu, 0x8059C1AFu};
constexpr uint32_t PRODUCT_GREYING = 0x99000000u;
constexpr uint32_t PRODUCT_PANEL_COVER = 0x66000000u;

} // namespace

// Only the name, the placement and the pulse are set here. The child controls do not exist until
// BuildContents has run, which is why the methods that fill the window test their references
// first.
RvUI_Window_Product::RvUI_Window_Product() : KvUI_WindowCtrl({.movable = 0})
{
    SetName("Product");
    SetPlacement(kGPlaceKeepPosition | kGPlaceKeepZOrder, 0, 0, WIDTH, HEIGHT);
    rvui_crafting::SetupPulse(pulse);
}

// Each member is taken over by hand, so a new field has to be added here as well or a copied
// window will hold its default. The recipe and catalyst vectors become separate copies of the
// records.
RvUI_Window_Product::RvUI_Window_Product(const RvUI_Window_Product& kOther)
    : KvUI_WindowCtrl(kOther), KvUI_AnimationClient(kOther), highlightedRow(kOther.highlightedRow), rows(kOther.rows),
      pulse(kOther.pulse)
{
    title = kOther.title;
    cancelButton = kOther.cancelButton;
    catalystPanel = kOther.catalystPanel;
    rateText = kOther.rateText;
    makeButton = kOther.makeButton;
    cursor = kOther.cursor;
    groupCombo = kOther.groupCombo;
    scrollBar = kOther.scrollBar;
    productName = kOther.productName;
    productPicture = kOther.productPicture;
    detailText = kOther.detailText;
    description = kOther.description;
    materialCaption = kOther.materialCaption;
    numbersLabel = kOther.numbersLabel;
    panelOkButton = kOther.panelOkButton;
    catalystButton = kOther.catalystButton;
    for (int i = 0; i < ROWS; ++i)
        recipeRows[i] = kOther.recipeRows[i];
    for (int i = 0; i < MATERIAL_ROWS; ++i)
        materials[i] = kOther.materials[i];
    for (int i = 0; i < CATALYST_SLOTS; ++i) {
        catalysts[i] = kOther.catalysts[i];
        previews[i] = kOther.previews[i];
        panelCombos[i] = kOther.panelCombos[i];
        catalystChoices[i] = kOther.catalystChoices[i];
    }
}

// Undoes the StartAnimating call of BuildContents and takes the window's handle out of the
// interface manager, so that neither keeps referring to a destroyed window.
RvUI_Window_Product::~RvUI_Window_Product()
{
    rvui_announce::StopAnimating(this);
    RvUI_InterfaceManager::RemoveWindowHandle(GetHandle());
}

// Nests the controls: the frame goes into the parent, the icon button into the frame, and the
// count and the optional mark into the icon. Their coordinates are therefore relative to the icon.
// Without bMark the outOfStock reference stays empty, which is the case for the panel's previews.
RvUI_Window_Product::CatalystControls RvUI_Window_Product::BuildCatalystIcon(GCtrl* pkParent, const char* pcName,
                                                                             int iX, int iY, bool bMark)
{
    CatalystControls kOut;
    GImageCtrl* pkFrame = Place(pkParent, rvui_dialog::MakePaletteImage(IMAGE_ICON_FRAME, 0), pcName, iX, iY, 32, 32);
    KvUI_ImgButtonCtrl* pkIcon = new KvUI_ImgButtonCtrl(this, 32, 32, false, false, 0, 0, 0);
    pkIcon->SetImageFlags(0);
    kOut.icon.Set(Place(static_cast<GCtrl*>(pkFrame), pkIcon, "Icon", 0, 0, 32, 32));
    kOut.count.Set(Place(static_cast<GCtrl*>(pkIcon), new KvUI_BitmapFontCtrl(7, -1, -1), "Count", 1, 20, 30, 11));
    if (bMark) {
        kOut.outOfStock.Set(
            Place(static_cast<GCtrl*>(pkIcon), rvui_dialog::MakeFilledBox(PRODUCT_GREYING, 0), "Empty", 0, 0, 32, 32));
        // The mark starts hidden; ShowCatalyst turns it on when the stock flag is 0.
        kOut.outOfStock->Show(false);
    }
    return kOut;
}

// Creates the child controls in the window's own coordinates, stores references to those that
// change later, and hands over to the base class at the end. The window's control handle goes into
// the ids of the buttons and combo boxes, which HandleMessage later tells apart by their numbers.
void RvUI_Window_Product::BuildContents(int iArgument)
{
    const int32_t iHandle = KvUI_GFCManager::GetControlHandle(this);
    SetPlacement(kGPlaceKeepPosition | kGPlaceKeepZOrder, 0, 0, WIDTH, HEIGHT);
    rvui_dialog::SetFramedLook(this, IMAGE_MINIMIZE);
    SetBackgroundType(5, true);
    rvui_announce::StartAnimating(this);
    if (GBoxLayout* pkMain = GetMainLayout())
        BuildTitleRow(pkMain, iHandle, true, false, false);
    AddTitleIcon(3, 3, iHandle, false);

    KvUI_LabelCtrl* pkTitle = rvui_product::MakeLabel(u"", 7);
    rvui_dialog::SetThemeFont(pkTitle, GFC_Control_Label_Font_Text_Default,
                              GFC_Control_Theme_KvUI_Theme_Font_16ptShadow);
    title.Set(Place(this, pkTitle, "Title", 39, 3, WIDTH - 39 - 24, 32));

    // The list side.
    Place(this, rvui_dialog::MakeFilledBox(0x4C000000u, 0x300), "ListPanel", 1, 40, 258, 536);
    Place(this, rvui_dialog::MakeFilledBox(0x2619A6FFu, 0x300), "ListBack", 0, 79, 245, 448);
    KvUI_ComboBoxCtrl* pkGroups = new KvUI_ComboBoxCtrl();
    // COMBO_GROUPS is the number that comes back with a selection message. It lies outside the
    // catalyst slot numbers 0 and 1, so HandleMessage does not take a group choice for a catalyst
    // choice.
    pkGroups->SetGCD(GCD(iHandle, KvUI_ComboBoxCtrl::GCD_KIND, COMBO_GROUPS));
    groupCombo.Set(Place(this, pkGroups, "Groups", 6, 45, 166, 28));
    GScrollCtrl* pkScroll = new GScrollCtrl(GRange{0, 0}, 1, GFC_CF_FOCUSABLE, GFC_Control_StandardScroll_Style, 0);
    // Grip movement arrives at this window as MID_PRODUCT_SCROLL, on which HandleMessage refills
    // the rows.
    pkScroll->AddMessageLink(GFC_Control_Range_Message_OnGripPos, static_cast<GCtrl*>(this), MID_PRODUCT_SCROLL, 0);
    scrollBar.Set(Place(this, pkScroll, "Scroll", 234, 79, 11, 448));

    // Fetched once and used for each row button. If the palette has no such image, the rows are
    // still built and show their colours alone.
    KvUI_Held<GBitmap> pkRowImage = KvUI_GFCManager::GetImageFromPaletteById(IMAGE_ROW);
    for (int i = 0; i < ROWS; ++i) {
        RecipeRowControls& kRow = recipeRows[i];
        KvUI_ImgButtonCtrl* pkButton =
            new KvUI_ImgButtonCtrl(this, PRODUCT_ROW_WIDTH, PRODUCT_ROW_HEIGHT, true, false, PRODUCT_ROW_COLORS[0],
                                   PRODUCT_ROW_COLORS[1], PRODUCT_ROW_COLORS[2]);
        if (pkRowImage)
            pkButton->SetImageWithOffset(pkRowImage, 0, 0);
        // The screen row number is only a starting value. RefreshRows replaces it with the index
        // in the recipe list, so that a press names the recipe whatever the scroll position.
        pkButton->SetMessageParams(i, SUB_ROW);
        const std::string kName = "Row" + std::to_string(i);
        kRow.button.Set(Place(this, pkButton, kName.c_str(), PRODUCT_ROW_X, PRODUCT_ROW_Y + PRODUCT_ROW_STEP * i,
                              PRODUCT_ROW_WIDTH, PRODUCT_ROW_HEIGHT));
        GImageCtrl* pkFrame = Place(static_cast<GCtrl*>(pkButton), rvui_dialog::MakePaletteImage(IMAGE_ICON_FRAME, 0),
                                    "Frame", 1, 2, 32, 32);
        kRow.icon.Set(Place(static_cast<GCtrl*>(pkFrame), new KvUI_ImageCtrl(nullptr, 0), "Icon", 0, 0, 32, 32));
        kRow.name.Set(Place(static_cast<GCtrl*>(pkButton), rvui_product::MakeLabel(u"", 7), "Name", 39, 2,
                            PRODUCT_ROW_WIDTH - 39, 16));
        kRow.rank.Set(Place(static_cast<GCtrl*>(pkButton), rvui_product::MakeLabel(u"", 7), "Rank", 39, 18,
                            PRODUCT_ROW_WIDTH - 39, 16));
        // Covers the whole row and stays hidden until RefreshRows finds a recipe that cannot be
        // made.
        kRow.greying.Set(Place(static_cast<GCtrl*>(pkButton), rvui_dialog::MakeFilledBox(PRODUCT_GREYING, 0), "Greying",
                               0, 0, PRODUCT_ROW_WIDTH, PRODUCT_ROW_HEIGHT));
        kRow.greying->Show(false);
    }
    cursor.Set(rvui_crafting::MakeHighlightCursor(this, "Cursor"));

    Place(this, rvui_product::MakeLabel(KvUI_GFCManager::GetGFCMessageText(TEXT_CATALYSTS), 7), "CatalystCaption", 6,
          527, 260, 50);
    const char16_t* pcCatalystCaption = KvUI_GFCManager::GetGFCMessageText(TEXT_CATALYST_BUTTON);
    KvUI_ButtonCtrl* pkCatalystButton = new KvUI_ButtonCtrl(48, 17, false, 0, 0, 0, GFC_Control_StandardButton_Style);
    // The last two numbers are the sub id and the main index; HandleMessage reads them back as
    // param[1] and param[0]. Sub id 0 keeps plain buttons apart from recipe rows, which use
    // SUB_ROW.
    pkCatalystButton->SetGCD(GCD(iHandle, KvUI_ButtonCtrl::GCD_KIND, 0, BUTTON_CATALYST));
    pkCatalystButton->SetText(pcCatalystCaption);
    catalystButton.Set(Place(this, pkCatalystButton, "CatalystButton", 206, 543, 48, 17));
    for (int i = 0; i < CATALYST_SLOTS; ++i) {
        const std::string kName = "Catalyst" + std::to_string(i);
        catalysts[i] = BuildCatalystIcon(this, kName.c_str(), PRODUCT_CATALYST_X[i], PRODUCT_CATALYST_Y, true);
    }

    // The product side.
    GImageCtrl* pkProduct =
        Place(this, rvui_dialog::MakeFilledBox(0x4C000000u, 0x300), "ProductPanel", 260, 39, 336, 247);
    Place(static_cast<GCtrl*>(pkProduct),
          rvui_product::MakeLabel(KvUI_GFCManager::GetGFCMessageText(TEXT_PRODUCT_CAPTIONS[0]), 7), "Caption0", 129,
          147, 201, 15);
    Place(static_cast<GCtrl*>(pkProduct),
          rvui_product::MakeLabel(KvUI_GFCManager::GetGFCMessageText(TEXT_PRODUCT_CAPTIONS[1]), 7), "Caption1", 6, 147,
          120, 15);
    Place(static_cast<GCtrl*>(pkProduct),
          rvui_product::MakeLabel(KvUI_GFCManager::GetGFCMessageText(TEXT_PRODUCT_CAPTIONS[2]), 7), "Caption2", 129, 3,
          200, 16);
    productName.Set(Place(this, rvui_product::MakeLabel(u"", 7), "ProductName", 266, 42, 389 - 266, 16));
    productPicture.Set(Place(this, new KvUI_ImageCtrl(nullptr, 0), "Picture", 261, 58, 128, 128));
    detailText.Set(Place(this, rvui_dialog::MakeReadOnlyEdit(0x10800, 0x10000, 2), "DetailText", 389, 58, 207, 128));
    description.Set(Place(this, rvui_dialog::MakeReadOnlyEdit(0x10800, 0x10000, 2), "Description", 260, 201, 336, 84));

    // Despite its name, this reference is the label that SetMaterialPanel fills with the rank
    // text. The control named "MaterialCaption" below holds a fixed text and needs no reference.
    materialCaption.Set(Place(this, rvui_product::MakeLabel(u"", 7), "RankCaption", 266, 305, 336 - 12, 16));
    Place(this, rvui_product::MakeLabel(KvUI_GFCManager::GetGFCMessageText(TEXT_MATERIALS), 11), "MaterialCaption", 260,
          305, 326, 16);
    for (int i = 0; i < MATERIAL_ROWS; ++i) {
        // Eight lines of 16 pixels run from 321 to 449, exactly where the numbers label begins.
        // Another line would overlap that label.
        const int iY = PRODUCT_MATERIAL_Y + 16 * i;
        Place(this, rvui_dialog::MakeFilledBox(i % 2 ? 0x2619A6FFu : 0x0F15ABFFu, 0x300), nullptr, 260, iY, 336, 16);
        const std::string kName = "Material" + std::to_string(i);
        materials[i].name.Set(Place(this, rvui_product::MakeLabel(u"", 7), kName.c_str(), 272, iY, 336 - 12, 16));
        materials[i].count.Set(
            Place(this, rvui_product::MakeLabel(u"", 11), (kName + "Count").c_str(), 260, iY, 326, 16));
    }
    numbersLabel.Set(Place(this, rvui_product::MakeLabel(u"", 11), "Numbers", 260, 449, 326, 16));

    GImageCtrl* pkRate = Place(this, rvui_dialog::MakeFilledBox(0x4C000000u, 0x300), "RateBar", 453, 481, 143, 16);
    Place(static_cast<GCtrl*>(pkRate), rvui_product::MakeLabel(KvUI_GFCManager::GetGFCMessageText(TEXT_RATE), 7),
          "Caption", 2, 0, 53, 16);
    rateText.Set(Place(static_cast<GCtrl*>(pkRate), new KvUI_BitmapFontCtrl(5, -1, -1), "Rate", 55, 2, 150 - 66, 14));

    // Created without a size because the size depends on the bitmap, which is looked up next;
    // Resize then sets it.
    KvUI_ImgButtonCtrl* pkMake = new KvUI_ImgButtonCtrl(this, 0, 0, true, false);
    int iMakeWidth = 0;
    int iMakeHeight = 0;
    if (KvUI_Held<GBitmap> pkMakeImage = KvUI_GFCManager::GetImageFromPaletteById(IMAGE_MAKE)) {
        iMakeWidth = pkMakeImage->GetWidth();
        // A quarter of the bitmap's height is one button face: a bitmap 128 pixels high gives a
        // button 32 high.
        iMakeHeight = pkMakeImage->GetHeight() / 4;
        pkMake->SetImageWithOffset(pkMakeImage, 0, 0);
    }
    // Catches a missing image, and also one less than 4 pixels high, whose quarter rounds down to
    // 0. The button then still has an area to click.
    if (iMakeWidth <= 0 || iMakeHeight <= 0) {
        iMakeWidth = 100;
        iMakeHeight = 28;
    }
    pkMake->Resize(382, 537, iMakeWidth, iMakeHeight, 0);
    pkMake->SetMessageParams(BUTTON_MAKE, 0);
    // Centred on the button's face both ways (the kit's label flags 15; 5 would put it in the top-left corner).
    pkMake->SetTextW(KvUI_GFCManager::GetGFCMessageText(TEXT_MAKE), 15);
    makeButton.Set(Place(this, pkMake, "Make", 382, 537, iMakeWidth, iMakeHeight));

    // The bottom bar with the cancel button.
    GImageCtrl* pkBar = Place(this, rvui_dialog::MakePaletteImage(IMAGE_BAR, 0x10), "ButtonBar", 0,
                              HEIGHT - rvui_dialog::BAR_HEIGHT, WIDTH, rvui_dialog::BAR_HEIGHT);
    const char16_t* pcCancel = KvUI_GFCManager::GetGFCMessageText(TEXT_CANCEL);
    // The width follows the text at 7 pixels a column, with one spare column's worth on each side:
    // a caption of 6 columns gives (6 + 2) * 7 = 56.
    const int iCancelWidth = (CountDisplayColumns(pcCancel) + 2) * 7;
    KvUI_ButtonCtrl* pkCancel = new KvUI_ButtonCtrl(iCancelWidth, 17, false, 0, 0, 0, GFC_Control_StandardButton_Style);
    pkCancel->SetGCD(GCD(iHandle, KvUI_ButtonCtrl::GCD_KIND, 0, BUTTON_CANCEL));
    pkCancel->SetText(pcCancel);
    cancelButton.Set(Place(static_cast<GCtrl*>(pkBar), pkCancel, "Cancel", 6, 1, iCancelWidth, 17));

    BuildCatalystPanel(iHandle);
    KvUI_WindowCtrl::BuildContents(iArgument);
}

// Builds the pop-up as children of one cover control as large as the window. Showing or hiding
// that cover is all that HandleMessage and OnRestore do to open or close the panel.
void RvUI_Window_Product::BuildCatalystPanel(int32_t iHandle)
{
    catalystPanel.Set(
        Place(this, rvui_dialog::MakeFilledBox(PRODUCT_PANEL_COVER, 0x300), "CatalystPanel", 0, 0, WIDTH, HEIGHT));
    GImageCtrl* pkPanel = Place(static_cast<GCtrl*>(catalystPanel), rvui_dialog::MakeFilledBox(0xF0101830u, 0x300),
                                "Panel", PRODUCT_PANEL_X, PRODUCT_PANEL_Y, PRODUCT_PANEL_WIDTH, PRODUCT_PANEL_HEIGHT);
    Place(static_cast<GCtrl*>(pkPanel), rvui_dialog::MakePaletteImage(IMAGE_PANEL_FRAME[0], 0x10), nullptr, 0, 0,
          PRODUCT_PANEL_WIDTH, 18);
    Place(static_cast<GCtrl*>(pkPanel),
          rvui_product::MakeLabel(KvUI_GFCManager::GetGFCMessageText(TEXT_PANEL_TITLE), 7), "Title", 6, 0,
          PRODUCT_PANEL_WIDTH - 6, 18);
    for (int i = 0; i < CATALYST_SLOTS; ++i) {
        // Each slot takes a block 70 pixels high, so the captions sit at y 26 and 96, and the
        // preview icons 20 below them at 46 and 116.
        const int iY = 26 + 70 * i;
        const std::string kSlot = std::to_string(i);
        Place(static_cast<GCtrl*>(pkPanel),
              rvui_product::MakeLabel(KvUI_GFCManager::GetGFCMessageText(TEXT_SLOT_CAPTIONS[i]), 7),
              ("Caption" + kSlot).c_str(), 6, iY, PRODUCT_PANEL_WIDTH - 12, 16);
        // No out-of-stock mark here: a preview shows the held count only.
        previews[i] = BuildCatalystIcon(pkPanel, ("Preview" + kSlot).c_str(), 10, iY + 20, false);
        GImageCtrl* pkBack = Place(static_cast<GCtrl*>(pkPanel), rvui_dialog::MakeFilledBox(0x4C000000u, 0x300),
                                   nullptr, 50, iY + 22, 230, 28);
        KvUI_ComboBoxCtrl* pkCombo = new KvUI_ComboBoxCtrl();
        // The slot number serves as the combo box's id and returns in param[1] of the selection
        // message, where it picks the matching preview and choice list.
        pkCombo->SetGCD(GCD(iHandle, KvUI_ComboBoxCtrl::GCD_KIND, i));
        // Item 0 means no catalyst, also before a list has arrived. SetCatalystList adds the same
        // item first, and the code that reads a selection relies on it.
        pkCombo->InsertItem(-1, KvUI_GFCManager::GetGFCMessageText(TEXT_NO_CATALYST), -1, 0);
        pkCombo->SetSelection(0);
        panelCombos[i].Set(Place(static_cast<GCtrl*>(pkBack), pkCombo, ("Combo" + kSlot).c_str(), 0, 0, 230, 28));
    }
    GImageCtrl* pkBar =
        Place(static_cast<GCtrl*>(pkPanel), rvui_dialog::MakePaletteImage(IMAGE_BAR, 0x10), "ButtonBar", 0,
              PRODUCT_PANEL_HEIGHT - rvui_dialog::BAR_HEIGHT, PRODUCT_PANEL_WIDTH, rvui_dialog::BAR_HEIGHT);
    KvUI_ButtonCtrl* pkOk = new KvUI_ButtonCtrl(71, 17, false, 0, 0, 0, GFC_Control_StandardButton_Style);
    pkOk->SetGCD(GCD(iHandle, KvUI_ButtonCtrl::GCD_KIND, 0, BUTTON_PANEL_OK));
    pkOk->SetText(KvUI_GFCManager::GetGFCMessageText(TEXT_PANEL_OK));
    panelOkButton.Set(Place(static_cast<GCtrl*>(pkBar), pkOk, "Ok", 3, 1, 71, 17));
    catalystPanel->Show(false);
}

// Puts the window back into its opening state: placed at the right of the screen, list at the top,
// first row highlighted, panel closed. The stored recipes and catalyst choices are kept.
bool RvUI_Window_Product::OnRestore(const void* pvCreationArg, const WindowRestoreParam* pkParam)
{
    int iScreenWidth = 0;
    int iScreenHeight = 0;
    KvUI_GFCManager::GetScreenSize(iScreenWidth, iScreenHeight);
    // Leaves 3 pixels at the right edge and centres vertically. On a screen of 1280 x 720 the
    // window goes to x 1280 - 596 - 3 = 681 and y (720 - 596) / 2 = 62.
    MoveToPoint(GPoint{iScreenWidth - GetWidth() - 3, (iScreenHeight - GetHeight()) / 2});
    if (scrollBar)
        scrollBar->SetValue(0);
    // Must follow the scroll reset, since PlaceCursor subtracts the scroll position. With an old
    // position of 5, row 0 would come out at -5 and the cursor would stay hidden.
    PressRow(0);
    if (catalystPanel)
        catalystPanel->Show(false);
    // The pulse starts again at the next animation step.
    rvui_crafting::SetupPulse(pulse);
    return KvUI_WindowCtrl::OnRestore(pvCreationArg, pkParam);
}

// The list index shown in the top row. Without a scroll bar it is 0, so the first page is used.
int32_t RvUI_Window_Product::GetScrollPosition() const
{
    return scrollBar ? scrollBar->GetValue() : 0;
}

// Fills the title and the group combo box. Item 0 stands for all groups, so the names begin at
// item 1 and the iGroup of SelectRecipe counts the same way.
void RvUI_Window_Product::SetGroupList(const char* pcTitle, const std::vector<const char*>& kNames)
{
    if (title)
        title->SetText(rvui_product::Text(pcTitle, PRODUCT_TITLE_UNITS).GetBuffer());
    if (!groupCombo)
        return;
    groupCombo->RemoveAllItems();
    groupCombo->InsertItem(-1, KvUI_GFCManager::GetGFCMessageText(TEXT_ALL_GROUPS), -1, 0);
    for (const char* pcName : kNames) {
        // At most TEXT_SIZE bytes of a name are read, so a longer one is cut. A null pointer
        // becomes an empty item rather than being skipped, which keeps the later names at their
        // positions.
        const std::string kName(pcName ? pcName : "", pcName ? strnlen(pcName, ProductRecipeRow::TEXT_SIZE) : 0);
        groupCombo->InsertItem(-1, rvui_product::Text(kName.c_str()).GetBuffer(), -1, 0);
    }
    groupCombo->SetSelection(0);
}

// Replaces the stored records and returns to the top of the list. The highlighted index is left
// alone; SelectRecipe or a row press changes it.
void RvUI_Window_Product::SetRecipeList(const std::vector<ProductRecipeRow>& kRows)
{
    rows = kRows;
    if (scrollBar) {
        const int32_t iCount = static_cast<int32_t>(rows.size());
        // The highest position is the one that puts the last recipe in the last row. With 23
        // recipes the range is 0 to 13, and position 13 shows entries 13 to 22; with ten or fewer
        // it is 0 to 0.
        scrollBar->SetRange(GRange{0, iCount > ROWS ? iCount - ROWS : 0}, scrollBar->GetPageSize());
        scrollBar->SetValue(0);
    }
    // Comes last because it reads both the new records and the new scroll position.
    RefreshRows();
}

// Refills the row controls from the stored records, beginning at the scroll position. Anything
// that changes the records or the position has to lead here, or the rows show old entries and send
// old indexes.
void RvUI_Window_Product::RefreshRows()
{
    const int32_t iFirst = GetScrollPosition();
    for (int r = 0; r < ROWS; ++r) {
        RecipeRowControls& kRow = recipeRows[r];
        // The button stands for the whole row: icon, labels and greying are created together with
        // it in BuildContents and are used below without further tests.
        if (!kRow.button)
            continue;
        // The row is emptied and disabled first, so that leaving the loop early for a row past the
        // end of the list keeps nothing of its previous recipe.
        kRow.button->SetEnable(false, false);
        rvui_dialog::EnableControl(kRow.button, false);
        rvui_dialog::SetPaletteImageOrNone(kRow.icon, 0);
        kRow.name->SetText(u"");
        kRow.rank->SetText(u"");
        kRow.greying->Show(false);
        const int32_t iEntry = iFirst + r;
        if (iEntry < 0 || iEntry >= static_cast<int32_t>(rows.size()))
            continue;
        const ProductRecipeRow& kEntry = rows[static_cast<size_t>(iEntry)];
        kRow.button->SetEnable(true, false);
        rvui_dialog::EnableControl(kRow.button, true);
        // From here on a press reports the list index. At scroll position 25 the third row has
        // iEntry 25 + 2 = 27 and sends 27, not 2.
        kRow.button->SetMessageParams(iEntry, SUB_ROW);
        rvui_dialog::SetPaletteImageOrNone(kRow.icon, kEntry.iconId);
        kRow.name->SetText(rvui_product::Field(kEntry.name).GetBuffer());
        kRow.rank->SetText(rvui_product::Field(kEntry.rankText).GetBuffer());
        // A recipe that cannot be made is only greyed; its button stays enabled, so it can still
        // be selected.
        kRow.greying->Show(kEntry.canMake == 0);
    }
    // The highlight belongs to a recipe and not to a screen row, so the cursor has to move when
    // the list scrolls.
    if (highlightedRow >= 0)
        PlaceCursor();
}

// Turns the highlighted list index into a screen row and shows the cursor there, or leaves it
// hidden when that row is off the page or nothing is highlighted.
void RvUI_Window_Product::PlaceCursor()
{
    if (!cursor)
        return;
    cursor->Show(false);
    // With index 12 and scroll position 5 the result is row 7, at y 87 + 44 * 7 = 395. With index
    // 3 it is -2, so the cursor stays hidden.
    const int32_t iOnPage = highlightedRow - GetScrollPosition();
    if (highlightedRow < 0 || iOnPage < 0 || iOnPage >= ROWS)
        return;
    rvui_announce::MoveKeepSize(cursor, PRODUCT_ROW_X, PRODUCT_ROW_Y + PRODUCT_ROW_STEP * iOnPage);
    cursor->Show(true);
}

// The one place that changes the highlight after construction, shared by clicks, OnRestore and
// SelectRecipe. iRow is an index into the recipe list and is not checked here. Focus then goes to
// the scroll bar.
void RvUI_Window_Product::PressRow(int32_t iRow)
{
    highlightedRow = iRow;
    PlaceCursor();
    if (scrollBar)
        scrollBar->SetFocus(0);
}

// Sets the group combo box and the highlight together. It does not scroll, so a recipe outside the
// current page is highlighted without a visible cursor until the list is scrolled to it.
void RvUI_Window_Product::SelectRecipe(int32_t iGroup, int32_t iRow)
{
    if (groupCombo)
        groupCombo->SetSelection(iGroup);
    PressRow(iRow);
}

// Empties the icon, its balloon text and the count of one preview. The slot is used as an array
// index unchecked, so callers must have limited it to 0 or 1.
void RvUI_Window_Product::ClearPreview(int32_t iSlot)
{
    CatalystControls& kPreview = previews[iSlot];
    rvui_dialog::SetPaletteImageOrNone(kPreview.icon, 0);
    rvui_product::SetBalloonMarkup(kPreview.icon, "");
    if (kPreview.count)
        kPreview.count->SetText(u"");
}

// Stores the choices of one slot and rebuilds its combo box from them in the same order. Because
// of the leading "none" item, choice k of the vector is item k + 1 of the box.
void RvUI_Window_Product::SetCatalystList(int32_t iSlot, const std::vector<ProductCatalystChoice>& kEntries)
{
    if (iSlot < 0 || iSlot >= CATALYST_SLOTS)
        return;
    catalystChoices[iSlot] = kEntries;
    if (KvUI_ComboBoxCtrl* pkCombo = panelCombos[iSlot]) {
        pkCombo->RemoveAllItems();
        pkCombo->InsertItem(-1, KvUI_GFCManager::GetGFCMessageText(TEXT_NO_CATALYST), -1, 0);
        for (const ProductCatalystChoice& kEntry : kEntries)
            pkCombo->InsertItem(-1, rvui_product::Field(kEntry.name).GetBuffer(), -1, 0);
        pkCombo->SetSelection(0);
    }
    // The box is back on item 0, so the preview must not go on showing a catalyst of the old list.
    ClearPreview(iSlot);
}

// Updates the catalyst icon in the window itself, not the preview in the panel. Slots other than 0
// and 1 are ignored.
void RvUI_Window_Product::ShowCatalyst(int32_t iSlot, int32_t iIconId, uint8_t ucInStock, int32_t iCount,
                                       const char* pcDescription)
{
    if (iSlot < 0 || iSlot >= CATALYST_SLOTS)
        return;
    CatalystControls& kSlot = catalysts[iSlot];
    rvui_dialog::SetPaletteImageOrNone(kSlot.icon, iIconId);
    rvui_product::SetBalloonMarkup(kSlot.icon, pcDescription);
    if (kSlot.count)
        // No catalyst chosen comes as -1, which the count's font cannot draw (it has no minus sign): nothing shows.
        kSlot.count->SetText(iCount < 0 ? u"" : rvui_product::Number("%5d", iCount).GetBuffer());
    if (kSlot.outOfStock)
        kSlot.outOfStock->Show(ucInStock == 0);
}

int32_t RvUI_Window_Product::GetCatalystSelection(int32_t iSlot) const
{
    if (iSlot < 0 || iSlot >= CATALYST_SLOTS || !panelCombos[iSlot])
        return 0;
    const int iChosen = panelCombos[iSlot]->GetSelection();
    // The result counts from 1: selection 3 is element 2 of the slot's choices. A negative
    // selection is reported as 0, the same as the "none" item.
    return iChosen > 0 ? iChosen : 0;
}

void RvUI_Window_Product::SetProductDetail(const ProductDetailView& kView)
{
    if (productName)
        productName->SetText(rvui_product::Field(kView.name).GetBuffer());
    // The picture comes from the shop images, unlike the row and catalyst icons, whose ids are
    // looked up in the palette.
    if (productPicture)
        productPicture->SetTexture(KvUI_GFCManager::GetShopImage(kView.iconId));
    rvui_dialog::ShowMarkup(detailText, rvui_product::Field(kView.detailText));
    // Without this a text could open at the place to which the previous product's text had been
    // scrolled.
    if (detailText)
        detailText->SetScrollPosition(0, 0);
    rvui_dialog::ShowMarkup(description, rvui_product::Field(kView.description));
    if (description)
        description->SetScrollPosition(0, 0);
}

// Fills the material lines from the view. Lines without a material are blanked, and materials
// beyond MATERIAL_ROWS are not displayed.
void RvUI_Window_Product::SetMaterialPanel(const ProductMaterialPanelView& kView)
{
    if (materialCaption)
        materialCaption->SetText(rvui_product::Field(kView.rankText).GetBuffer());
    for (int i = 0; i < MATERIAL_ROWS; ++i) {
        MaterialControls& kRow = materials[i];
        if (!kRow.name || !kRow.count)
            continue;
        // Cleared before the bounds test, so that a product with fewer materials leaves none of
        // the previous product's lines behind.
        kRow.name->SetText(u"");
        kRow.count->SetText(u"");
        if (i >= static_cast<int>(kView.rows.size()))
            continue;
        const ProductMaterialRow& kMaterial = kView.rows[static_cast<size_t>(i)];
        char acCount[32];
        // Required comes before held, each padded to 6 characters: 3 and 12 give "     3/    12".
        // Two 32-bit numbers of 11 characters each, the slash and the final NUL need 24 bytes, so
        // the buffer is large enough.
        std::snprintf(acCount, sizeof(acCount), "%6d/%6d", kMaterial.requiredCount, kMaterial.heldCount);
        kRow.name->SetText(rvui_product::Field(kMaterial.name).GetBuffer());
        kRow.count->SetText(GString::FromUtf8(acCount).GetBuffer());
        // Holding exactly the required number counts as enough: 5 of 5 is drawn plain, 4 of 5 in
        // the short colour.
        const uint32_t uiColor = kMaterial.heldCount < kMaterial.requiredCount ? SHORT_COLOR : PLAIN_COLOR;
        kRow.name->SetTextColor(uiColor);
        kRow.count->SetTextColor(uiColor);
    }
    if (numbersLabel)
        numbersLabel->SetText(rvui_product::Formatted(TEXT_NUMBERS, kView.firstNumber, kView.secondNumber).GetBuffer());
}

void RvUI_Window_Product::ShowRate(float fPercent)
{
    if (!rateText)
        return;
    rateText->SetText(rvui_product::Rate(fPercent).GetBuffer());
}

// Maps a button's main index to its control. 0 and negative values mean the cancel button; an
// index that belongs to no button, such as 1, leaves the pointer null.
void RvUI_Window_Product::SetButtonEnable(int32_t iIndex, bool bEnable)
{
    GCtrl* pkButton = nullptr;
    if (iIndex <= 0)
        pkButton = cancelButton;
    else if (iIndex == BUTTON_MAKE)
        pkButton = makeButton;
    else if (iIndex == BUTTON_CATALYST)
        pkButton = catalystButton;
    else if (iIndex == BUTTON_PANEL_OK)
        pkButton = panelOkButton;
    // The make button is an image button and gets its own SetEnable as well as the general call
    // below, as the recipe rows do in RefreshRows.
    if (iIndex == BUTTON_MAKE && makeButton)
        makeButton->SetEnable(bEnable, true);
    rvui_dialog::EnableControl(pkButton, bEnable);
}

// Does the part of each message that concerns the window's own display, then passes the message to
// the base class whether or not it was handled. The cancel and make buttons have no branch here
// and only take that second way.
bool RvUI_Window_Product::HandleMessage(const GMessage& kMessage)
{
    if (kMessage.id == KVUI_MID_BUTTON_EXEC) {
        // param[0] is the main index of a button or the list index of a recipe row; param[1] tells
        // which of the two it is. Value 2 is the make button with kind 0 and the third recipe with
        // SUB_ROW.
        const int32_t iValue = static_cast<int32_t>(kMessage.param[0]);
        const int32_t iKind = static_cast<int32_t>(kMessage.param[1]);
        if (iKind == 0 && iValue == BUTTON_CATALYST && catalystPanel && !catalystPanel->IsVisible())
            catalystPanel->Show(true);
        else if (iKind == 0 && iValue == BUTTON_PANEL_OK && catalystPanel && catalystPanel->IsVisible())
            catalystPanel->Show(false);
        else if (iKind == SUB_ROW)
            PressRow(iValue);
    } else if (kMessage.id == KVUI_MID_COMBOBOX_SELECT) {
        const int32_t iChosen = static_cast<int32_t>(kMessage.param[0]);
        const int32_t iSlot = static_cast<int32_t>(kMessage.param[1]);
        // The group combo box arrives here with slot 2 and falls through, so choosing a group
        // changes nothing in this method.
        if (iSlot == 0 || iSlot == 1) {
            // Clearing first means that choosing the "none" item needs no branch of its own.
            ClearPreview(iSlot);
            const std::vector<ProductCatalystChoice>& kChoices = catalystChoices[iSlot];
            // Items count from 1 because item 0 is "none": item 1 is element 0, and with 4 choices
            // item 4 is the last one accepted.
            if (iChosen > 0 && iChosen <= static_cast<int32_t>(kChoices.size())) {
                const ProductCatalystChoice& kEntry = kChoices[static_cast<size_t>(iChosen - 1)];
                rvui_dialog::SetPaletteImageOrNone(previews[iSlot].icon, kEntry.iconId);
                // The length is limited to the array and the text copied into a string, so what is
                // passed on ends with a NUL even if the array is full. Only the preview changes
                // here; the window's catalyst icon waits for ShowCatalyst.
                rvui_product::SetBalloonMarkup(
                    previews[iSlot].icon,
                    std::string(kEntry.description, strnlen(kEntry.description, sizeof(kEntry.description))).c_str());
                if (previews[iSlot].count)
                    previews[iSlot].count->SetText(rvui_product::Number("%5d", kEntry.heldCount).GetBuffer());
            }
            if (scrollBar)
                scrollBar->SetFocus(0);
        }
    } else if (kMessage.id == MID_PRODUCT_SCROLL) {
        RefreshRows();
    }
    return KvUI_WindowCtrl::HandleMessage(kMessage);
}

// Moves the cursor's pulse on to the given time. OnRestore sets the pulse up afresh, so its state
// is not carried over from an earlier showing.
void RvUI_Window_Product::Animate(float fNow)
{
    rvui_crafting::PulseCursor(pulse, cursor, fNow);
}
