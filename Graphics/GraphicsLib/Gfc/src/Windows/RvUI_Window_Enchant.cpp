/*
 * Builds and drives the enchant window: a work panel of main slots, a success rate with an execute
 * button, and in the shared modes an offer area of three slot groups. BuildContents creates the
 * controls once and ends in SetMode, which picks images, texts and heights for the mode and then
 * calls PlaceSlots and LayOutBar. Both of those read the stored mode, so it is set first. SetMode
 * also empties the slots, so callers fill them through ShowSlot afterwards. GetSlot is the common
 * lookup from index and group to icon, used by ShowSlot and by GetControlByGCD. Animate separately
 * pulses the decorations, whose visibility follows the slot contents.
 */
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_Enchant.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_EventBuilders.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_AnnounceParts.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_DialogParts.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_WindowClassList.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_EventBuilders.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_BitmapFontCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ButtonCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_EventData.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_Held.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_IconCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ImgButtonCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_LabelCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_MessageIds.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_Text.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_InterfaceManager.h"
#include "client/game/RvCoomon.h"

#include <gfc/GLayout.h>
#include <gfc/GProperty.h>

#include <cstdio>
#include <cstring>
#include <string>

KVUI_IMPLEMENT_CLASS(RvUI_Window_Enchant, KvUI_WindowCtrl)
RVUI_WINDOW_CLASS(RvUI_Window_Enchant);

using rvui_dialog::Place;

namespace {

constexpr int ENCHANT_PANEL_X = 9;
constexpr int ENCHANT_PANEL_Y = 30;
// The shared values are the solo ones plus 140, for the panel here and for the bar below, so the
// bar ends 10 above the panel's lower edge in both: 335 + 20 = 355 of 365, and 475 + 20 = 495 of
// 505. Change the four together.
constexpr int ENCHANT_PANEL_SOLO_HEIGHT = 365;
constexpr int ENCHANT_PANEL_SHARED_HEIGHT = 505;
constexpr int ENCHANT_BAR_SOLO_Y = 335;
constexpr int ENCHANT_BAR_SHARED_Y = 475;
constexpr int ENCHANT_BAR_HEIGHT = 20;
constexpr int ENCHANT_FRAME = 37;
// Used when the execute image reports no usable size, so the button still gets a nonzero area to
// click.
constexpr int ENCHANT_STRIP_FALLBACK_WIDTH = 88;
constexpr int ENCHANT_STRIP_FALLBACK_CELL = 28;
// Longest text a label here is given, in UTF-16 units; EnchantSetText passes it as the bound for
// the conversion.
constexpr size_t ENCHANT_TEXT_UNITS = 767;
constexpr int ENCHANT_GUIDE_X = 116;

// Slot frames within the work panel: column 0 shows three slots, columns 1 and 2 five.
constexpr int ENCHANT_SLOT_AT[2][RvUI_Window_Enchant::MAIN_SLOTS][2] = {
    {{70, 45}, {241, 45}, {155, 163}, {0, 0}, {0, 0}},
    {{70, 45}, {241, 45}, {95, 163}, {215, 163}, {154, 21}},
};
constexpr int32_t ENCHANT_TITLES[3] = {43100, 43101, 43102};
constexpr int32_t ENCHANT_GUIDES[3] = {43113, 43114, 43115};
// Row is mode - 3, so mode 3 reads the first pair and mode 8 the last. The first id of a pair is
// the window title, the second the heading of the offer bar.
constexpr int32_t ENCHANT_SHARED_TEXTS[6][2] = {{43116, 43117}, {43118, 43119}, {43120, 43121},
                                                {43122, 43123}, {43124, 43125}, {43126, 43127}};
constexpr int32_t ENCHANT_OFFER_TITLES[3] = {43110, 43111, 43112};
// Groups start 148 apart and are two 37-wide frames across (74), which leaves a gap of 74 between
// neighbours.
constexpr int ENCHANT_OFFER_X[3] = {0, 148, 296};
// Decorations by column: slot area background, second background, slots 0, 1, 2, 3 and the two of slot 4.
constexpr int32_t ENCHANT_AREA[3] = {62362, 62363, 62364};
// A 0 means the column has no such decoration. EnchantSetImage then leaves the control without a
// bitmap, and ShowDecoration keeps it hidden even when it is asked to show it.
constexpr int32_t ENCHANT_DECORATION_IMAGES[3][RvUI_Window_Enchant::DECORATIONS] = {
    {62365, 62370, 62368, 62372, 0, 0, 0},
    {62366, 62370, 62368, 62373, 62375, 62377, 62379},
    {62367, 62371, 62369, 62374, 62376, 62378, 62380},
};
constexpr int32_t ENCHANT_SLOT_LABELS[3][RvUI_Window_Enchant::MAIN_SLOTS] = {
    {62383, 62384, 62382, 0, 0},
    {62386, 62385, 62382, 62382, 62387},
    {62386, 62385, 62382, 62382, 62387},
};
// The decoration of each main slot (the first of two for slot 4).
constexpr int ENCHANT_SLOT_DECORATION[RvUI_Window_Enchant::MAIN_SLOTS] = {1, 2, 3, 4, 5};

// Sizes the control to its image, so the tables need to give positions only. With id 0, or when
// the palette yields no image, the bitmap is cleared and the size becomes 0 by 0, which removes
// what an earlier mode had put there.
void EnchantSetImage(GImageCtrl* pkControl, int32_t iImageId, int iX, int iY)
{
    if (!pkControl)
        return;
    KvUI_Held<GBitmap> pkImage = iImageId ? KvUI_GFCManager::GetImageFromPaletteById(iImageId) : nullptr;
    pkControl->SetBitmap(pkImage);
    const GSize kSize = pkImage ? GSize{pkImage->GetWidth(), pkImage->GetHeight()} : GSize{0, 0};
    pkControl->SetPlacement(kGPlaceKeepZOrder, iX, iY, kSize.width, kSize.height);
}

// The label comes back unattached; the callers here hand it straight to Place, which gives it a
// parent, a name and a position.
KvUI_LabelCtrl* EnchantLabel(uint16_t usFont, uint32_t uiColor)
{
    KvUI_LabelCtrl* pkLabel = new KvUI_LabelCtrl(u"", 0);
    rvui_dialog::SetThemeStyle(pkLabel, GFC_Control_StandardLabel_Style);
    rvui_dialog::SetThemeFont(pkLabel, GFC_Control_Label_Font_Text_Default, usFont);
    pkLabel->SetTextColor(uiColor);
    return pkLabel;
}

void EnchantSetText(KvUI_LabelCtrl* pkLabel, const std::string& kUtf8)
{
    if (pkLabel)
        pkLabel->SetText(KvUI_Utf8ToBoundedText(kUtf8.c_str(), ENCHANT_TEXT_UNITS).GetBuffer());
}

// An id without text gives an empty string; building a std::string from a null pointer would be
// undefined behaviour.
std::string EnchantUiText(int32_t iTextId)
{
    const char* pcText = KvUI_GFCManager::GetGFCMessageTextUtf8(iTextId);
    return pcText ? pcText : "";
}

// Changes just the disabled bit. Both flag words are read back first, so the control's other flags
// survive.
void EnchantSetEnabled(GCtrl* pkControl, bool bOn)
{
    if (!pkControl)
        return;
    const uint32_t uiFlags = pkControl->GetFlagWord1();
    pkControl->SetCtrlFlags(bOn ? uiFlags & ~static_cast<uint32_t>(GFC_CF_DISABLED) : uiFlags | GFC_CF_DISABLED,
                            pkControl->GetFlagWord2());
}

} // namespace

RvUI_Window_Enchant::RvUI_Window_Enchant() : KvUI_WindowCtrl({.movable = 0, .titleBar = 1})
{
    SetName("Enchant");
    SetPlacement(kGPlaceKeepPosition | kGPlaceKeepZOrder, 0, 0, WIDTH, HEIGHT_SOLO);
}

// The copy refers to the same child controls as the source; nothing is cloned. The animating flag
// is not taken over, because it records a registration that BuildContents made for the source
// object itself.
RvUI_Window_Enchant::RvUI_Window_Enchant(const RvUI_Window_Enchant& kOther)
    : KvUI_WindowCtrl(kOther), KvUI_AnimationClient(kOther), mode(kOther.mode), lastTime(kOther.lastTime),
      direction(kOther.direction), alpha(kOther.alpha)
{
    workPanel = kOther.workPanel;
    bottomBar = kOther.bottomBar;
    for (int i = 0; i < 2; ++i)
        buttons[i] = kOther.buttons[i];
    titleLabel = kOther.titleLabel;
    subTitleLabel = kOther.subTitleLabel;
    secondBar = kOther.secondBar;
    secondBarLabel = kOther.secondBarLabel;
    guidanceLabel = kOther.guidanceLabel;
    rateCaption = kOther.rateCaption;
    rateNumber = kOther.rateNumber;
    executeButton = kOther.executeButton;
    for (int i = 0; i < MAIN_SLOTS; ++i) {
        slotFrames[i] = kOther.slotFrames[i];
        slots[i] = kOther.slots[i];
        slotLabels[i] = kOther.slotLabels[i];
        filled[i] = kOther.filled[i];
    }
    for (int g = 0; g < OFFER_GROUPS; ++g) {
        offerTitles[g] = kOther.offerTitles[g];
        for (int i = 0; i < OFFER_SLOTS; ++i) {
            offerFrames[g][i] = kOther.offerFrames[g][i];
            offerSlots[g][i] = kOther.offerSlots[g][i];
        }
    }
    slotAreaBackground = kOther.slotAreaBackground;
    for (int i = 0; i < DECORATIONS; ++i)
        decorations[i] = kOther.decorations[i];
}

// The window leaves the interface manager's handle list and, if it was registered for animation,
// that registration too, so that neither keeps pointing at a destroyed object.
RvUI_Window_Enchant::~RvUI_Window_Enchant()
{
    RvUI_InterfaceManager::RemoveWindowHandle(GetHandle());
    if (animating)
        rvui_announce::StopAnimating(this);
}

void RvUI_Window_Enchant::BuildContents(int iArgument)
{
    const int32_t iHandle = KvUI_GFCManager::GetControlHandle(this);
    SetPlacement(kGPlaceKeepPosition | kGPlaceKeepZOrder, 0, 0, WIDTH, HEIGHT_SOLO);
    // The flag keeps a second BuildContents from registering the window twice, and tells the
    // destructor whether there is a registration to end.
    if (!animating)
        animating = rvui_announce::StartAnimating(this);
    BuildTitleRow(GetMainLayout(), iHandle, true, false, false);

    // The controls below are placed relative to this panel, so moving or resizing the window
    // leaves their coordinates valid.
    GImageCtrl* pkPanel = Place(this, rvui_dialog::MakeFilledBox(PANEL_COLOR, 768), "Panel", ENCHANT_PANEL_X,
                                ENCHANT_PANEL_Y, PANEL_WIDTH, ENCHANT_PANEL_SOLO_HEIGHT);
    workPanel = pkPanel;
    // Area and decorations start without image or size; SetMode supplies both for the current
    // column. They are created before the slot frames, so they lie beneath them.
    slotAreaBackground = Place(pkPanel, new GImageCtrl(0x1100, GRect(), 0, 0, 0, nullptr, 0), "SlotArea", 0, 0, 0, 0);
    const char* apcDecorations[DECORATIONS] = {"Backdrop", "Deco0", "Deco1", "Deco2", "Deco3", "Deco4", "Deco4b"};
    for (int i = 0; i < DECORATIONS; ++i)
        decorations[i] =
            Place(pkPanel, new GImageCtrl(0x1100, GRect(), 0, 0, 0, nullptr, 0), apcDecorations[i], 0, 0, 0, 0);

    titleLabel = Place(pkPanel, EnchantLabel(GFC_Control_Theme_KvUI_Theme_Font_16ptShadow, 0xFFFFFFFFu), "Title", 17, 1,
                       PANEL_WIDTH - 17, 20);
    subTitleLabel = Place(pkPanel, EnchantLabel(GFC_Control_Theme_KvUI_Theme_Font_14pt, 0xFFFFFFFFu), "SubTitle", 20,
                          21, PANEL_WIDTH - 20, 16);

    for (int i = 0; i < MAIN_SLOTS; ++i) {
        const std::string kName = "Slot" + std::to_string(i);
        GImageCtrl* pkFrame = Place(pkPanel, rvui_dialog::MakePaletteImage(IMAGE_SLOT_FRAME, 16), kName.c_str(), 0, 0,
                                    ENCHANT_FRAME, ENCHANT_FRAME);
        slotFrames[i] = pkFrame;
        KvUI_IconCtrl* pkIcon = new KvUI_IconCtrl(0, false, -1);
        // Main slots carry sub id -1 and the slot number as main index. GetControlByGCD feeds the
        // same pair back into GetSlot, so the two must stay in step.
        pkIcon->SetGCD(GCD(iHandle, KvUI_IconCtrl::GCD_KIND, -1, i));
        // Slots 2 and 3 share group 1, the pair SelectResult chooses between; the other main slots
        // use group 0 and the offer slots group 2.
        pkIcon->SetSelectGroup(i == 2 || i == 3 ? 1 : 0);
        slots[i] = Place(pkFrame, pkIcon, "Icon", 2, 2, 32, 32);
        slotLabels[i] = Place(pkPanel, new GImageCtrl(0x1100, GRect(), 0, 0, 0, nullptr, 0),
                              ("Label" + std::to_string(i)).c_str(), 0, 0, 0, 0);
    }

    rateCaption = Place(pkPanel, EnchantLabel(GFC_Control_Theme_KvUI_Theme_Font_14pt, RATE_GREY), "RateCaption", 270,
                        295, 48, 20);
    EnchantSetText(rateCaption, EnchantUiText(TEXT_RATE));
    KvUI_BitmapFontCtrl* pkRate = new KvUI_BitmapFontCtrl(BITMAP_FONT, -1, -1);
    pkRate->SetColor(RATE_WHITE);
    rateNumber = Place(pkPanel, pkRate, "Rate", 326, 299, 32, 16);
    SetRateText("---%"); // the format "---%%" as printed

    const GSize kStrip = rvui_dialog::PaletteImageSize(IMAGE_EXECUTE);
    const int iStripWidth = kStrip.width > 0 ? kStrip.width : ENCHANT_STRIP_FALLBACK_WIDTH;
    // The strip holds four button states stacked vertically, so a cell is a quarter of its height:
    // a strip 112 high gives 28. Below 4 the division would give 0, hence the fallback.
    const int iCell = kStrip.height >= 4 ? kStrip.height / 4 : ENCHANT_STRIP_FALLBACK_CELL;
    KvUI_ImgButtonCtrl* pkExecute = new KvUI_ImgButtonCtrl(this, iStripWidth, iCell, true, false);
    pkExecute->SetMessageParams(BUTTON_EXECUTE, 0);
    if (KvUI_Held<GBitmap> pkImage = KvUI_GFCManager::GetImageFromPaletteById(IMAGE_EXECUTE)) {
        pkExecute->SetImageWithOffset(pkImage, 0, 0);
    }
    executeButton = Place(pkPanel, pkExecute, "Execute", 142, 303, iStripWidth, iCell);

    // Shares its place with the button bar in the solo modes, where it is hidden. In the shared
    // modes it stays here as the offer area's heading while LayOutBar moves the button bar below
    // the offers.
    GImageCtrl* pkSecond = Place(pkPanel, rvui_dialog::MakePaletteImage(IMAGE_BAR, 16), "OfferBar", 0,
                                 ENCHANT_BAR_SOLO_Y, PANEL_WIDTH, ENCHANT_BAR_HEIGHT);
    secondBar = pkSecond;
    secondBarLabel = Place(pkSecond, EnchantLabel(GFC_Control_Theme_KvUI_Theme_Font_14pt, 0xFFFFFFFFu), "Heading", 118,
                           0, PANEL_WIDTH - 118, ENCHANT_BAR_HEIGHT);
    EnchantSetText(secondBarLabel, EnchantUiText(43117));
    for (int g = 0; g < OFFER_GROUPS; ++g) {
        const std::string kGroup = "Offer" + std::to_string(g);
        offerTitles[g] = Place(pkPanel, EnchantLabel(GFC_Control_Theme_KvUI_Theme_Font_14pt, 0xFFFFFFFFu),
                               (kGroup + "Title").c_str(), ENCHANT_OFFER_X[g], 375, 74, 14);
        EnchantSetText(offerTitles[g], EnchantUiText(ENCHANT_OFFER_TITLES[g]));
        for (int i = 0; i < OFFER_SLOTS; ++i) {
            // Two frames to a row: slot 3 of group 1 lands at x = 148 + 37 = 185, y = 438. The
            // second row starts right under the first (401 + 37) and ends at 475, exactly where
            // the shared button bar begins.
            GImageCtrl* pkFrame =
                Place(pkPanel, rvui_dialog::MakePaletteImage(IMAGE_SLOT_FRAME, 16),
                      (kGroup + "Slot" + std::to_string(i)).c_str(), ENCHANT_OFFER_X[g] + (i % 2) * ENCHANT_FRAME,
                      i < 2 ? 401 : 438, ENCHANT_FRAME, ENCHANT_FRAME);
            offerFrames[g][i] = pkFrame;
            KvUI_IconCtrl* pkIcon = new KvUI_IconCtrl(0, false, -1);
            // The group number takes the place of the -1 used for main slots, which keeps offer
            // slot 0 apart from main slot 0 in GetControlByGCD.
            pkIcon->SetGCD(GCD(iHandle, KvUI_IconCtrl::GCD_KIND, g, i));
            pkIcon->SetSelectGroup(2);
            offerSlots[g][i] = Place(pkFrame, pkIcon, "Icon", 2, 2, 32, 32);
        }
    }

    GImageCtrl* pkBar = Place(pkPanel, rvui_dialog::MakePaletteImage(IMAGE_BAR, 16), "ButtonBar", 0, ENCHANT_BAR_SOLO_Y,
                              PANEL_WIDTH, ENCHANT_BAR_HEIGHT);
    bottomBar = pkBar;
    const int32_t aiTexts[2] = {TEXT_CANCEL, TEXT_CONFIRM};
    const char* apcNames[2] = {"Cancel", "Confirm"};
    for (int i = 0; i < 2; ++i) {
        const char16_t* pcCaption = KvUI_GFCManager::GetGFCMessageText(aiTexts[i]);
        // Seven pixels per display column plus 14 of margin: a caption six columns wide gives 7 *
        // 6 + 14 = 56. LayOutBar later reads this width back from the button.
        const int iWidth = 7 * CountDisplayColumns(pcCaption) + 14;
        KvUI_ButtonCtrl* pkButton = new KvUI_ButtonCtrl(iWidth, 17, false, 0, 0, 0, GFC_Control_StandardButton_Style);
        rvui_dialog::SetThemeStyle(pkButton, GFC_Control_Theme_GFC_Control_CommonButton_00);
        rvui_dialog::SetThemeFont(pkButton, GFC_Control_Button_Font_Text, GFC_Control_Theme_KvUI_Theme_Font_14pt);
        pkButton->SetText(pcCaption);
        pkButton->SetGCD(GCD(iHandle, KvUI_ButtonCtrl::GCD_KIND, 0, i));
        buttons[i] = Place(pkBar, pkButton, apcNames[i], 0, 1, iWidth, 17);
    }
    // Above the bar it lies on.
    guidanceLabel = Place(pkPanel, EnchantLabel(GFC_Control_Theme_KvUI_Theme_Font_14pt, 0xFFFFFFFFu), "Guidance", 116,
                          336, PANEL_WIDTH - 116, 24);

    // Must follow the creation of the controls: it gives the images, slots, bar and texts their
    // state for the mode already stored, which may have been set before the window was built.
    SetMode(mode);
    KvUI_WindowCtrl::BuildContents(iArgument);
}

// Accepts modes 0 to 8; any other value returns false and changes nothing. Setting the mode, even
// the current one again, empties the main and offer slots, but leaves the rate text and the
// enabled state of the buttons as they were.
bool RvUI_Window_Enchant::SetMode(int32_t iMode)
{
    if (iMode < 0 || iMode > 8)
        return false;
    mode = iMode;
    const int iColumn = ColumnOf(iMode);
    const bool bShared = IsShared(iMode);
    const int iHeight = bShared ? HEIGHT_SHARED : HEIGHT_SOLO;
    // The position is kept, so a change between solo and shared height extends or shortens the
    // window without centring it again; OnRestore does that.
    SetPlacement(kGPlaceKeepPosition | kGPlaceKeepZOrder, 0, 0, WIDTH, iHeight);
    if (workPanel)
        workPanel->SetPlacement(kGPlaceKeepZOrder, ENCHANT_PANEL_X, ENCHANT_PANEL_Y, PANEL_WIDTH,
                                bShared ? ENCHANT_PANEL_SHARED_HEIGHT : ENCHANT_PANEL_SOLO_HEIGHT);

    EnchantSetImage(slotAreaBackground, ENCHANT_AREA[iColumn], 23, 76);
    for (int i = 0; i < DECORATIONS; ++i) {
        const int32_t iImage = ENCHANT_DECORATION_IMAGES[iColumn][i];
        int iX = 0;
        int iY = 0;
        // The backdrop is offset from the slot area's corner at (23, 76): column 0 puts it at (69,
        // 98), the others at (69, 78).
        if (i == 0) {
            iX = 23 + 46;
            iY = 76 + (iColumn == 0 ? 22 : 2);
        } else if (i == 3 || i == 4) {
            // The decorations of slots 2 and 3 also hang from the slot area rather than from their
            // frames. Both start at the same point, (93, 76) in columns 1 and 2.
            iX = 23 + (iColumn == 0 ? 130 : 70);
            iY = 76;
        } else {
            // The slot's own decorations lie on the slot.
            const int iSlot = i == 6 ? 4 : i - 1;
            // Decorations 1 and 2 go to slots 0 and 1, while 5 and 6 both go to slot 4; in column
            // 2 those two therefore lie at (154, 21).
            iX = ENCHANT_SLOT_AT[iColumn == 0 ? 0 : 1][iSlot][0];
            iY = ENCHANT_SLOT_AT[iColumn == 0 ? 0 : 1][iSlot][1];
        }
        EnchantSetImage(decorations[i], iImage, iX, iY);
        // Only the backdrop shows from the start. The others stay hidden until ShowSlot or
        // SelectResult turns them on.
        if (decorations[i])
            decorations[i]->Show(i == 0 && iImage != 0);
    }
    // Comes after the images are set, since emptying the slots goes through ShowDecoration, which
    // looks at the bitmaps.
    PlaceSlots();

    const std::string kColumn = EnchantUiText(ENCHANT_TITLES[iColumn]);
    EnchantSetText(titleLabel, bShared ? EnchantUiText(ENCHANT_SHARED_TEXTS[iMode - 3][0]) : kColumn);
    EnchantSetText(guidanceLabel, EnchantUiText(ENCHANT_GUIDES[iColumn]));
    if (bShared)
        EnchantSetText(secondBarLabel, EnchantUiText(ENCHANT_SHARED_TEXTS[iMode - 3][1]));
    rvui_announce::ShowControl(subTitleLabel, bShared);
    rvui_announce::ShowControl(secondBar, bShared);
    for (int g = 0; g < OFFER_GROUPS; ++g) {
        rvui_announce::ShowControl(offerTitles[g], bShared);
        for (int i = 0; i < OFFER_SLOTS; ++i)
            rvui_announce::ShowControl(offerFrames[g][i], bShared);
    }
    LayOutBar();
    return true;
}

// Moves the frames to the places of the current column and empties all slots, the unused ones
// included, so no icon or filled flag from the previous mode remains. Column 0 uses slots 0 to 2
// and hides the rest.
void RvUI_Window_Enchant::PlaceSlots()
{
    const int iColumn = ColumnOf(mode);
    for (int i = 0; i < MAIN_SLOTS; ++i) {
        const bool bUsed = iColumn != 0 || i < 3;
        const int(&aiAt)[2] = ENCHANT_SLOT_AT[iColumn == 0 ? 0 : 1][i];
        if (slotFrames[i]) {
            slotFrames[i]->SetPlacement(kGPlaceKeepZOrder, aiAt[0], aiAt[1], ENCHANT_FRAME, ENCHANT_FRAME);
            slotFrames[i]->Show(bUsed);
        }
        // The caption image sits one pixel under its frame: for slot 0 at y = 45 + 37 + 1 = 83.
        EnchantSetImage(slotLabels[i], ENCHANT_SLOT_LABELS[iColumn][i], aiAt[0], aiAt[1] + ENCHANT_FRAME + 1);
        if (slotLabels[i])
            slotLabels[i]->Show(bUsed);
        EnchantSlotView kEmpty;
        ShowSlot(i, kEmpty, -1);
    }
    EnchantSlotView kEmpty;
    for (int g = 0; g < OFFER_GROUPS; ++g)
        for (int i = 0; i < OFFER_SLOTS; ++i)
            ShowSlot(i, kEmpty, g);
}

// Right-aligns the buttons with 3 pixels to spare. With cancel 56 and confirm 63 wide, a shared
// mode gives a total of 56 + 63 + 10 = 129: confirm starts at PANEL_WIDTH - 132, cancel 73 further
// on. In a solo mode confirm is hidden and takes no room, so cancel alone starts at PANEL_WIDTH -
// 59.
void RvUI_Window_Enchant::LayOutBar()
{
    if (!bottomBar)
        return;
    const bool bShared = IsShared(mode);
    bottomBar->SetPlacement(kGPlaceKeepZOrder, 0, bShared ? ENCHANT_BAR_SHARED_Y : ENCHANT_BAR_SOLO_Y, PANEL_WIDTH,
                            ENCHANT_BAR_HEIGHT);
    // The buttons stand at the bar's right end, confirm before cancel; the guidance keeps the bar's left part
    // (in the shared modes it moves down with the bar, so that it does not cover the offer area's heading).
    const int iGap = 10;
    int iTotal = buttons[0] ? buttons[0]->GetWidth() : 0;
    if (bShared && buttons[1])
        iTotal += buttons[1]->GetWidth() + iGap;
    int iX = PANEL_WIDTH - 3 - iTotal;
    const int iButtonsLeft = iX;
    if (buttons[1]) {
        buttons[1]->Show(bShared);
        if (bShared) {
            buttons[1]->SetPlacement(kGPlaceKeepZOrder, iX, 1, buttons[1]->GetWidth(), 17);
            iX += buttons[1]->GetWidth() + iGap;
        }
    }
    if (buttons[0])
        buttons[0]->SetPlacement(kGPlaceKeepZOrder, iX, 1, buttons[0]->GetWidth(), 17);
    if (guidanceLabel) {
        const int iY = (bShared ? ENCHANT_BAR_SHARED_Y : ENCHANT_BAR_SOLO_Y) + 1;
        // Button positions are relative to the bar and the label's to the panel; they can be
        // compared because the bar starts at x = 0. The text ends 4 pixels before the first
        // button, and wide captions can shrink it to 0 but not below.
        const int iWidth = iButtonsLeft - 4 - ENCHANT_GUIDE_X;
        guidanceLabel->SetPlacement(kGPlaceKeepZOrder, ENCHANT_GUIDE_X, iY, iWidth > 0 ? iWidth : 0, 24);
    }
}

// Centres the window after the base class has restored it, so this position wins. The horizontal
// centring goes by BAND_WIDTH, not WIDTH, and the vertical one by the height of the current mode.
bool RvUI_Window_Enchant::OnRestore(const void* pvOpenParam, const WindowRestoreParam* pkRestoreParam)
{
    const bool bOpened = KvUI_WindowCtrl::OnRestore(pvOpenParam, pkRestoreParam);
    int iScreenWidth = 0;
    int iScreenHeight = 0;
    KvUI_GFCManager::GetScreenSize(iScreenWidth, iScreenHeight);
    MoveTo((iScreenWidth - BAND_WIDTH) / 2, (iScreenHeight - GetHeight()) / 2);
    return bOpened;
}

// Group -1 means the main slots, 0 and up an offer group. An index or group out of range gives
// null, which callers must check.
KvUI_IconCtrl* RvUI_Window_Enchant::GetSlot(int32_t iIndex, int32_t iGroup) const
{
    if (iGroup == -1)
        return iIndex >= 0 && iIndex < MAIN_SLOTS ? slots[iIndex].Get() : nullptr;
    if (iGroup >= 0 && iGroup < OFFER_GROUPS && iIndex >= 0 && iIndex < OFFER_SLOTS)
        return offerSlots[iGroup][iIndex];
    return nullptr;
}

// Fills a slot, or empties it when the view's iconId is -1. An unknown slot is logged and returns
// false. For main slots it also keeps the filled flag and the slot's decorations in step; offer
// slots have neither.
bool RvUI_Window_Enchant::ShowSlot(int32_t iIndex, const EnchantSlotView& kView, int32_t iGroup)
{
    KvUI_IconCtrl* pkIcon = GetSlot(iIndex, iGroup);
    if (!pkIcon) {
        WriteInterfaceErrorLog("ShowSlot Error!", "RvUI_Window_Enchant", __LINE__);
        return false;
    }
    const int iColumn = ColumnOf(mode);
    const bool bMain = iGroup == -1;
    const bool bFilled = kView.iconId != -1;
    KvUI_IconEventData kData;
    kData.SetSelected(0);
    kData.SetNumber(bFilled ? kView.count : -1);
    if (!bFilled) {
        kData.SetBaseColor(EMPTY_SLOT_COLOR);
        kData.SetImage(nullptr);
        kData.SetClickEnable(0);
        kData.SetDragEnable(0);
        kData.SetSelectable(0);
        // Empty main slots explain themselves through a help text chosen by column: slot 2 gives
        // 1603 in column 1, 1703 in column 2 and 1502 in column 0. Slot 0 of column 0 and the
        // offer slots have none.
        int32_t iHelp = 0;
        if (bMain && iColumn == 1)
            iHelp = 1601 + iIndex;
        else if (bMain && iColumn == 2)
            iHelp = 1701 + iIndex;
        else if (bMain && iColumn == 0 && (iIndex == 1 || iIndex == 2))
            iHelp = 1500 + iIndex;
        KvUI_Held<GFormattedString> pkHelp =
            iHelp ? CreateGTMLText(KvUI_GFCManager::GetHelpMessageText(iHelp, 0)) : nullptr;
        if (!pkHelp)
            pkHelp = GFormattedString::Create(u"");
        kData.SetBalloonHelp(pkHelp);
    } else {
        // Slots 2 and 3 hold results: they can be clicked but not dragged, and from mode 6 on they
        // cannot be selected either.
        const bool bResult = bMain && (iIndex == 2 || iIndex == 3);
        kData.SetClickEnable(1);
        kData.SetDragEnable(bResult ? 0 : 1);
        kData.SetSelectable(bResult && mode >= 6 ? 0 : 1);
        KvUI_Held<GBitmap> pkImage = KvUI_GFCManager::GetImageFromPaletteById(kView.iconId);
        kData.SetImage(pkImage);
        // The text is the task's: bounded by its record, whatever it holds.
        rvui_dialog::SetBalloonMarkupField(kData, kView.text);
    }
    pkIcon->ApplyIconEventData(kData);
    pkIcon->ReleaseBalloon();
    if (bMain) {
        filled[iIndex] = bFilled;
        ShowDecoration(decorations[ENCHANT_SLOT_DECORATION[iIndex]], bFilled);
        // Slot 4 has a second decoration, and its content also turns the rate number yellow.
        // Emptying the slot, as PlaceSlots does on a mode change, turns it white again.
        if (iIndex == 4) {
            ShowDecoration(decorations[6], bFilled);
            if (rateNumber)
                rateNumber->SetColor(bFilled ? RATE_YELLOW : RATE_WHITE);
        }
    }
    return true;
}

// A decoration without a bitmap is never shown, so callers need not know which columns lack one.
void RvUI_Window_Enchant::ShowDecoration(GImageCtrl* pkImage, bool bShow)
{
    if (pkImage)
        pkImage->Show(bShow && pkImage->GetBitmap() != nullptr);
}

void RvUI_Window_Enchant::SetRateText(const char* pcText)
{
    if (rateNumber)
        rateNumber->SetText(GString::FromUtf8(pcText).GetBuffer());
}

// A rate of -1 means none is known: the caption turns grey and dashes replace the number. Any
// other value is printed as it is, 45 as "45%", without a range check. The execute button follows
// bEnable alone, whatever the rate.
void RvUI_Window_Enchant::ShowRate(int32_t iRate, bool bEnable)
{
    if (iRate == -1) {
        if (rateCaption)
            rateCaption->SetTextColor(RATE_GREY);
        SetRateText("--%"); // the format "--%%" as printed
    } else {
        if (rateCaption)
            rateCaption->SetTextColor(RATE_SHOWN);
        if (rateNumber) {
            char acText[32];
            std::snprintf(acText, sizeof(acText), "%d%%", iRate);
            rateNumber->SetText(GString::FromUtf8(acText).GetBuffer());
        }
    }
    EnableButton(BUTTON_EXECUTE, bEnable);
}

void RvUI_Window_Enchant::EnableButton(int32_t iIndex, bool bOn)
{
    if (iIndex == BUTTON_EXECUTE) {
        if (executeButton) {
            // The image does not follow the enabled state by itself, so the strip is moved too:
            // cell 0 for enabled, cell 3 for disabled.
            executeButton->SetEnable(bOn, false);
            SetStripCell(bOn ? 0 : 3);
        }
        return;
    }
    if (iIndex == 0 || iIndex == 1)
        EnchantSetEnabled(buttons[iIndex], bOn);
}

// Marks one of the two result slots as chosen: its decoration shows and the other's is hidden. The
// filled flags are left alone, and slots other than 2 and 3 are ignored.
void RvUI_Window_Enchant::SelectResult(int32_t iSlot)
{
    if (iSlot != 2 && iSlot != 3)
        return;
    const int iOther = iSlot == 2 ? 3 : 2;
    ShowDecoration(decorations[ENCHANT_SLOT_DECORATION[iSlot]], true);
    ShowDecoration(decorations[ENCHANT_SLOT_DECORATION[iOther]], false);
    if (slots[iSlot])
        Select(slots[iSlot], true, slots[iSlot]->GetSelectGroup(), true);
}

// The same code can mean a different text in each family of modes: code 2 gives 43104 in modes 0
// to 2 and 6 to 8, but 43107 in modes 3 to 5. A code the family does not know, such as 0 in mode
// 7, clears the guidance.
void RvUI_Window_Enchant::SetGuidance(int32_t iCode)
{
    int32_t iText = 0;
    if (mode <= 2) {
        const int32_t aiTexts[3] = {43103, 43105, 43104};
        iText = iCode >= 0 && iCode <= 2 ? aiTexts[iCode] : 0;
    } else if (mode <= 5) {
        const int32_t aiTexts[4] = {43103, 43105, 43107, 43106};
        iText = iCode >= 0 && iCode <= 3 ? aiTexts[iCode] : 0;
    } else {
        iText = iCode == 2 ? 43104 : iCode == 4 ? 43108 : iCode == 5 ? 43109 : 0;
    }
    if (iText == 0) {
        EnchantSetText(guidanceLabel, "");
        return;
    }
    const std::string kFormat = EnchantUiText(iText);
    // These three texts are formats that take the column's title as their argument; the others are
    // shown unchanged.
    if (iText == 43103 || iText == 43104 || iText == 43107) {
        const std::string kColumn = EnchantUiText(ENCHANT_TITLES[ColumnOf(mode)]);
        EnchantSetText(guidanceLabel, RvCoomon::FormatDataText(kFormat.c_str(), {kColumn}, 4 * ENCHANT_TEXT_UNITS));
    } else {
        EnchantSetText(guidanceLabel, kFormat);
    }
}

void RvUI_Window_Enchant::SetStripCell(int iCell)
{
    if (!executeButton)
        return;
    // Shifts the strip up by whole cells, so the wanted one falls into the button's area: with a
    // height of 28, cell 2 gives an origin of -56.
    executeButton->SetImageOrigin(GPoint{0, -executeButton->GetHeight() * iCell});
}

// Picks the strip cell for the pointer state: 0 at rest, 1 under the pointer or just released, 2
// while pressed. The message still goes on to the base class, whose result is returned.
bool RvUI_Window_Enchant::HandleMessage(const GMessage& kMessage)
{
    if (kMessage.id == KVUI_MID_IMGBTN_LEAVE)
        SetStripCell(0);
    else if (kMessage.id == KVUI_MID_IMGBTN_ENTER || kMessage.id == KVUI_MID_IMGBTN_UP)
        SetStripCell(1);
    else if (kMessage.id == KVUI_MID_IMGBTN_DOWN)
        SetStripCell(2);
    return KvUI_WindowCtrl::HandleMessage(kMessage);
}

// Resolves icons and the two bar buttons by the ids given in BuildContents; anything else,
// including an icon id outside the slots, falls through to the base class.
GCtrl* RvUI_Window_Enchant::GetControlByGCD(const GCD& kGCD)
{
    if (kGCD.m_iKind == KvUI_IconCtrl::GCD_KIND)
        if (KvUI_IconCtrl* pkIcon = GetSlot(kGCD.m_iMainIndex, kGCD.m_iSubId))
            return pkIcon;
    if (kGCD.m_iKind == KvUI_ButtonCtrl::GCD_KIND && kGCD.m_iSubId == 0 &&
        (kGCD.m_iMainIndex == 0 || kGCD.m_iMainIndex == 1))
        return buttons[kGCD.m_iMainIndex];
    return KvUI_WindowCtrl::GetControlByGCD(kGCD);
}

// Moves the opacity of the decorations up and down between 0 and 255 at 102 per unit of fNow, so
// one sweep takes 2.5 units. The step depends on the time since the last call, not on how often it
// is called.
void RvUI_Window_Enchant::Animate(float fNow)
{
    alpha += (fNow - lastTime) * 0.4f * direction * 255.0f;
    lastTime = fNow;
    // Clamping before the turn keeps the next step inside the range. From 250 rising, a step of
    // 0.1 gives 260.2, which becomes 255 and reverses; the next such step gives 244.8.
    if (alpha < 0.0f || alpha > 255.0f) {
        alpha = alpha < 0.0f ? 0.0f : 255.0f;
        direction = -direction;
    }
    // Opacity goes into the top byte and the colour stays white, so only the transparency of the
    // images changes.
    const uint32_t uiColor = (static_cast<uint32_t>(alpha) << 24) | 0x00FFFFFFu;
    for (GImageCtrl* pkImage : decorations)
        if (pkImage)
            pkImage->Properties().SetColor(GFC_Control_Image_Color_Bitmap_Default, uiColor);
}
