/*
 * Lays out a fixed-size confirmation dialog and later writes data into it. BuildContents creates
 * the panels, captions, labels and buttons once and keeps references to the controls whose content
 * changes. SetProduct, SetCatalyst and SetMaterials then write through those references, so they
 * have a visible effect only after the contents are built. The window works out no crafting data
 * itself: it formats what the views carry. Button presses are told apart by the index stored in
 * each button's GCD.
 */
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_ProductConfirm.h"

#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_DialogParts.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_ProductParts.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_WindowClassList.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_BitmapFontCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ButtonCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ImageCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_LabelCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_Text.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_InterfaceManager.h"
#include "client/game/RvCoomon.h"

#include <gfc/GLayout.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

KVUI_IMPLEMENT_CLASS(RvUI_Window_ProductConfirm, KvUI_WindowCtrl)
RVUI_WINDOW_CLASS(RvUI_Window_ProductConfirm);

using rvui_dialog::Place;

namespace {

// The rows start where the caption at y 227 ends (227 + 16 = 243). Eight rows of 16 pixels reach
// 243 + 128 = 371, exactly the top of the next caption, so a change of row height or count means
// moving the captions as well.
constexpr int CONFIRM_MATERIAL_Y = 243;

} // namespace

RvUI_Window_ProductConfirm::RvUI_Window_ProductConfirm() : KvUI_WindowCtrl({.movable = 0})
{
    SetName("ProductConfirm");
    SetPlacement(kGPlaceKeepPosition | kGPlaceKeepZOrder, 0, 0, WIDTH, HEIGHT);
}

RvUI_Window_ProductConfirm::RvUI_Window_ProductConfirm(const RvUI_Window_ProductConfirm& kOther)
    : KvUI_WindowCtrl(kOther), buttons{kOther.buttons[0], kOther.buttons[1]},
      product(kOther.product), catalysts{kOther.catalysts[0], kOther.catalysts[1]}
{
    // The material references are an array and are copied one by one here, while the two-element
    // arrays are spelled out in the initializer list.
    for (int r = 0; r < MATERIAL_ROWS; ++r)
        materials[r] = kOther.materials[r];
}

RvUI_Window_ProductConfirm::~RvUI_Window_ProductConfirm()
{
    RvUI_InterfaceManager::RemoveWindowHandle(GetHandle());
}

// Builds from back to front: panels and row stripes come first, then the labels and icons that lie
// on them. The base class runs last, when the whole control tree exists.
void RvUI_Window_ProductConfirm::BuildContents(int iArgument)
{
    const int32_t iHandle = KvUI_GFCManager::GetControlHandle(this);
    SetPlacement(kGPlaceKeepPosition | kGPlaceKeepZOrder, 0, 0, WIDTH, HEIGHT);
    SetFrameImages(0);
    // Labels given the window's width (or 400) from an inset end at the window's right edge instead.
    Place(this, rvui_product::MakeLabel(KvUI_GFCManager::GetGFCMessageText(TEXT_TITLE), 7), "Title", 6, 0, WIDTH - 6,
          18);

    struct PanelPlace
    {
        int x, y, w, h;
        uint32_t color;
    };
    // The order matters, because later code picks panels by index: 0 is the band behind the
    // product, 1 and 2 hold the catalysts, 3 the icon, name and rank, 4 the two numbers and 5 the
    // rate. Controls placed in a panel use coordinates relative to that panel.
    const PanelPlace akPanels[6] = {{0, 18, WIDTH, 92, 0x2619A6FFu},  {0, 144, WIDTH, 32, 0x2619A6FFu},
                                    {0, 177, WIDTH, 32, 0x2619A6FFu}, {53, 29, 230, 36, 0x4C000000u},
                                    {53, 67, 230, 16, 0x4C000000u},   {139, 85, 144, 16, 0x4C000000u}};
    GImageCtrl* apkPanels[6] = {};
    for (int i = 0; i < 6; ++i) {
        const PanelPlace& k = akPanels[i];
        apkPanels[i] = Place(this, rvui_dialog::MakeFilledBox(k.color, 0x300), ("Panel" + std::to_string(i)).c_str(),
                             k.x, k.y, k.w, k.h);
    }
    // Two colours alternate per row. All eight stripes stay visible, even where SetMaterials hides
    // the labels above them.
    for (int i = 0; i < MATERIAL_ROWS; ++i)
        Place(this, rvui_dialog::MakeFilledBox(i % 2 ? 0x2619A6FFu : 0x0F15ABFFu, 0x300), nullptr, 0,
              CONFIRM_MATERIAL_Y + 16 * i, WIDTH, 16);

    // Each entry is x, y, width and height in window coordinates, in the order of TEXT_CAPTIONS.
    const int aiCaption[5][4] = {
        {145, 85, 400, 16}, {6, 110, 400, 34}, {6, 209, 400, 34}, {6, 371, 400, 34}, {0, 227, WIDTH - 12, 16}};
    for (int i = 0; i < 5; ++i) {
        KvUI_LabelCtrl* pkCaption = rvui_product::MakeLabel(KvUI_GFCManager::GetGFCMessageText(TEXT_CAPTIONS[i]), 7);
        if (i == 4) {
            // Keeps the top four bits of the label's flags and replaces all the others with 0xB.
            pkCaption->SetLabelFlags((pkCaption->GetLabelFlags() & 0xF0000000u) | 0xBu);
            pkCaption->SetTextColor(0xFF808080u);
        }
        // The width is cut at the window's right edge: the first caption asks for 400 at x 145 and
        // gets 326 - 145 = 181.
        Place(this, pkCaption, ("Caption" + std::to_string(i)).c_str(), aiCaption[i][0], aiCaption[i][1],
              std::min(aiCaption[i][2], WIDTH - aiCaption[i][0]), aiCaption[i][3]);
    }

    GImageCtrl* pkFrame = Place(static_cast<GCtrl*>(apkPanels[3]), rvui_dialog::MakePaletteImage(IMAGE_ICON_FRAME, 0),
                                "Frame", 1, 2, 32, 32);
    product.icon.Set(Place(static_cast<GCtrl*>(pkFrame), new KvUI_ImageCtrl(nullptr, 0), "Icon", 0, 0, 32, 32));
    product.name.Set(Place(static_cast<GCtrl*>(apkPanels[3]), rvui_product::MakeLabel(u"", 7), "Name", 39, 2, 200, 16));
    product.rank.Set(
        Place(static_cast<GCtrl*>(apkPanels[3]), rvui_product::MakeLabel(u"", 7), "Rank", 39, 18, 200, 16));
    KvUI_LabelCtrl* pkInformation = rvui_product::MakeLabel(u"", 11);
    pkInformation->SetTextColor(INFO_COLOR);
    product.information.Set(Place(static_cast<GCtrl*>(apkPanels[4]), pkInformation, "Information", 0, 0, 217, 16));
    product.rate.Set(
        Place(static_cast<GCtrl*>(apkPanels[5]), new KvUI_BitmapFontCtrl(5, -1, -1), "Rate", 60, 2, 70, 12));

    // Catalyst i sits in panel 1 + i. Just the icon and name references are set; rank, information
    // and rate stay empty in these groups.
    for (int i = 0; i < 2; ++i) {
        GCtrl* pkPanel = apkPanels[1 + i];
        GImageCtrl* pkSlotFrame =
            Place(pkPanel, rvui_dialog::MakePaletteImage(IMAGE_ICON_FRAME, 0), "Frame", 14, 0, 32, 32);
        catalysts[i].icon.Set(
            Place(static_cast<GCtrl*>(pkSlotFrame), new KvUI_ImageCtrl(nullptr, 0), "Icon", 0, 0, 32, 32));
        catalysts[i].name.Set(Place(pkPanel, rvui_product::MakeLabel(u"", 7), "Name", 55, 0, 200, 32));
    }

    // Name and count share one line and overlap: the name runs from x 12 to the right edge, the
    // count from x 0 to 12 pixels short of it. A very long name can therefore run into the
    // numbers.
    for (int r = 0; r < MATERIAL_ROWS; ++r) {
        const int iY = CONFIRM_MATERIAL_Y + 16 * r;
        const std::string kName = "Material" + std::to_string(r);
        materials[r].name.Set(Place(this, rvui_product::MakeLabel(u"", 7), kName.c_str(), 12, iY, WIDTH - 12, 16));
        materials[r].count.Set(
            Place(this, rvui_product::MakeLabel(u"", 11), (kName + "Count").c_str(), 0, iY, WIDTH - 12, 16));
    }

    GImageCtrl* pkBar = Place(this, rvui_dialog::MakePaletteImage(IMAGE_BAR, 0x10), "ButtonBar", 0,
                              HEIGHT - rvui_dialog::BAR_HEIGHT, WIDTH, rvui_dialog::BAR_HEIGHT);
    // Texts, names and GCD indices go in step with BUTTON_EXECUTE and BUTTON_BACK, so the three
    // must be reordered together. Each button takes half the bar, 326 / 2 = 163 pixels.
    const int32_t aiTexts[2] = {TEXT_EXECUTE, TEXT_BACK};
    const char* apcNames[2] = {"Execute", "Back"};
    const int iButtonWidth = WIDTH / 2;
    for (int i = 0; i < 2; ++i) {
        KvUI_ButtonCtrl* pkButton =
            new KvUI_ButtonCtrl(iButtonWidth, 17, false, 0, 0, 0, GFC_Control_StandardButton_Style);
        pkButton->SetGCD(GCD(iHandle, KvUI_ButtonCtrl::GCD_KIND, -1, i));
        pkButton->SetText(KvUI_GFCManager::GetGFCMessageText(aiTexts[i]));
        buttons[i].Set(Place(static_cast<GCtrl*>(pkBar), pkButton, apcNames[i], iButtonWidth * i, 1, iButtonWidth, 17));
    }
    KvUI_WindowCtrl::BuildContents(iArgument);
}

bool RvUI_Window_ProductConfirm::OnRestore(const void* pvCreationArg, const WindowRestoreParam* pkParam)
{
    rvui_dialog::CenterOnScreen(this);
    return KvUI_WindowCtrl::OnRestore(pvCreationArg, pkParam);
}

// Each reference is tested first, so a control that does not exist is skipped. The temporary
// strings live until the end of their SetText statement, which is as long as the buffer pointer is
// needed.
void RvUI_Window_ProductConfirm::SetProduct(const ProductConfirmView& kView)
{
    rvui_dialog::SetPaletteImageOrNone(product.icon, kView.iconId);
    if (product.name)
        product.name->SetText(rvui_product::Field(kView.name).GetBuffer());
    if (product.rank)
        product.rank->SetText(rvui_product::Field(kView.rankText).GetBuffer());
    if (product.information)
        product.information->SetText(
            rvui_product::Formatted(TEXT_NUMBERS, kView.firstNumber, kView.secondNumber).GetBuffer());
    if (product.rate)
        product.rate->SetText(rvui_product::Rate(kView.ratePercent).GetBuffer());
}

void RvUI_Window_ProductConfirm::SetCatalyst(int32_t iSlot, const ProductCatalystView& kView)
{
    // The slot indexes a two-element array, so any other value is dropped without effect.
    if (iSlot != 0 && iSlot != 1)
        return;
    rvui_dialog::SetPaletteImageOrNone(catalysts[iSlot].icon, kView.iconId);
    if (catalysts[iSlot].name)
        catalysts[iSlot].name->SetText(rvui_product::Field(kView.name).GetBuffer());
}

// Goes over the fixed rows rather than the input: with three materials rows 0 to 2 are filled and
// 3 to 7 hidden, and entries past the eighth are not shown. An empty vector hides every row.
void RvUI_Window_ProductConfirm::SetMaterials(const std::vector<ProductMaterialRow>& kRows)
{
    for (int r = 0; r < MATERIAL_ROWS; ++r) {
        MaterialControls& kRow = materials[r];
        if (!kRow.name || !kRow.count)
            continue;
        // Hiding comes before the size test, so a row left from an earlier, longer list
        // disappears.
        kRow.name->Show(false);
        kRow.count->Show(false);
        if (r >= static_cast<int>(kRows.size()))
            continue;
        const ProductMaterialRow& kMaterial = kRows[static_cast<size_t>(r)];
        kRow.name->Show(true);
        kRow.count->Show(true);
        kRow.name->SetText(rvui_product::Field(kMaterial.name).GetBuffer());
        char acCount[32];
        // Required comes before held, each padded to six columns: 5 and 12 give "     5/    12".
        // Even two full 32-bit values need 11 + 1 + 11 characters and the terminator, 24 bytes,
        // which fits the buffer.
        std::snprintf(acCount, sizeof(acCount), "%6d/%6d", kMaterial.requiredCount, kMaterial.heldCount);
        kRow.count->SetText(GString::FromUtf8(acCount).GetBuffer());
    }
}
