/*
 * Edits a two-layer emblem, keeping the working values in current and the values to return to in
 * initial. SetLayer fills both and the layer's list of available ids; slider moves, palette
 * buttons and picker clicks arrive in HandleMessage, which changes current and redraws the parts
 * concerned. The picker, sliders, value texts and swatch are one set shared by both layers, while
 * each layer has its own preview. BuildContents must run before the controls can show anything,
 * and OnRestore puts the window on layer 1 through the same message a layer button sends.
 */
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_ClanEmbEdit.h"

#include "Graphics/GraphicsLib/Gfc/src/GCD.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_EventData.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_Held.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_LabelCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_MessageIds.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_Text.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_InterfaceManager.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_AnnounceParts.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_DialogParts.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_ExpertParts.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_WindowClassList.h"

#include <gfc/GBitmap.h>
#include <gfc/GDataAccess.h>
#include <gfc/GString.h>

#include <algorithm>
#include <cstdio>
#include <string>

KVUI_IMPLEMENT_CLASS(RvUI_Window_ClanEmbEdit, KvUI_WindowCtrl)
RVUI_WINDOW_CLASS(RvUI_Window_ClanEmbEdit);

using rvui_dialog::Place;

// Colours are 0xAARRGGBB, with rows running from pale to dark and greys in the last column. The
// palette buttons step between neighbours, so the order of the entries decides what a press gives.
const uint32_t RvUI_Window_ClanEmbEdit::PALETTE[PALETTE_ROWS][PALETTE_COLUMNS] = {
    {0xFFD9B6FFu, 0xFFFFC0FBu, 0xFFA4CCFFu, 0xFF89F5FFu, 0xFF8AFFB7u, 0xFFC6FF8Au, 0xFFFFF982u, 0xFFFFC882u,
     0xFFFFB1A8u, 0xFFFFFFFFu},
    {0xFFA653FFu, 0xFFFF63F7u, 0xFF358DFFu, 0xFF08E9FFu, 0xFF00FF00u, 0xFF87FF09u, 0xFFFFFF00u, 0xFFFB8D00u,
     0xFFFF7272u, 0xFFBFBFBFu},
    {0xFF8000F8u, 0xFFB500ABu, 0xFF0000FFu, 0xFF00909Eu, 0xFF009942u, 0xFF74AA00u, 0xFF989900u, 0xFFBE6600u,
     0xFFFF0000u, 0xFF737373u},
    {0xFF5000B8u, 0xFF690069u, 0xFF001AADu, 0xFF00638Bu, 0xFF005913u, 0xFF366200u, 0xFF585300u, 0xFF973C04u,
     0xFF8F0037u, 0xFF3C3C3Cu},
};

namespace clan_emblem_window {

constexpr int CELL = 32;
constexpr int PALETTE_BUTTON = 21;
constexpr int SLIDER_Y[3] = {222, 253, 284};
constexpr int PALETTE_X[3] = {275, 304, 333};
constexpr int VALUE_Y[3] = {2, 14, 26};
// Indexed by layer, not by position on screen: layer 1 sits at 30, above layer 0 at 48.
constexpr int LAYER_Y[RvUI_Window_ClanEmbEdit::LAYERS] = {48, 30};

// Joins the channels into an opaque colour: 255, 114, 114 gives 0xFFFF7272. The mask keeps the low
// eight bits, so a value outside 0 to 255 wraps instead of spilling into the next channel (300
// becomes 44). A null image is ignored.
void Tint(GImageCtrl* pkImage, int32_t iRed, int32_t iGreen, int32_t iBlue)
{
    const uint32_t uiArgb = 0xFF000000u | (static_cast<uint32_t>(iRed & 0xFF) << 16) |
                            (static_cast<uint32_t>(iGreen & 0xFF) << 8) | static_cast<uint32_t>(iBlue & 0xFF);
    if (!pkImage)
        return;
    pkImage->Properties().SetColor(GFC_Control_Image_Color_Bitmap_Default, GColor(uiArgb));
    // The swatch has no picture: its fill takes the colour.
    if (!pkImage->GetBitmap())
        pkImage->Properties().SetColor(GFC_Control_Image_Color_Inner, GColor(uiArgb));
}

// The control is a 32 x 32 opening onto the whole atlas picture; which cell shows through is
// chosen later by moving the image origin with CellOrigin.
GImageCtrl* MakeAtlasCell()
{
    GImageCtrl* pkCell = rvui_dialog::MakePaletteImage(RvUI_Window_ClanEmbEdit::IMAGE_ATLAS, 0);
    pkCell->SetImageFlags(0);
    return pkCell;
}

// A section heading: the left picture under its caption, the edge beside it and the line to the left.
void PlaceHeading(GCtrl* pkWindow, int iY, int32_t iTextId, const char* pcName)
{
    const std::string kName(pcName);
    Place(pkWindow, rvui_dialog::MakePaletteImage(RvUI_Window_ClanEmbEdit::IMAGE_HEADER_LEFT, 0),
          (kName + "Header").c_str(), 274, iY, 96, 15);
    GImageCtrl* pkEdge = rvui_dialog::MakePaletteImage(RvUI_Window_ClanEmbEdit::IMAGE_HEADER_EDGE, 0);
    const GSize kEdge = rvui_expert::BitmapSize(pkEdge, GSize{11, 15});
    // The edge starts at 263 and the left picture at 274, so a width of at most 11 keeps the two
    // from overlapping.
    Place(pkWindow, pkEdge, (kName + "Edge").c_str(), 263, iY, std::min(kEdge.width, 11), kEdge.height);
    Place(pkWindow, rvui_dialog::MakePaletteImage(RvUI_Window_ClanEmbEdit::IMAGE_HEADER_LINE, 0),
          (kName + "Line").c_str(), 0, iY, 263, 4);
    const char16_t* pcText = KvUI_GFCManager::GetGFCMessageText(iTextId);
    GLabelCtrl* pkLabel = rvui_expert::MakeLabel(pcText ? pcText : u"", 7);
    rvui_expert::NoHits(pkLabel);
    Place(pkWindow, pkLabel, (kName + "Caption").c_str(), 274, iY, 96, 15);
}

} // namespace clan_emblem_window

RvUI_Window_ClanEmbEdit::RvUI_Window_ClanEmbEdit() : KvUI_WindowCtrl()
{
    SetName("ClanEmbEdit");
}

// Copies the editing state but none of the control references, which stay empty until this window
// builds its own. The availability pointers inside the layers are copied as pointers, so both
// windows refer to the same caller-owned bytes.
RvUI_Window_ClanEmbEdit::RvUI_Window_ClanEmbEdit(const RvUI_Window_ClanEmbEdit& kOther)
    : KvUI_WindowCtrl(kOther), currentLayer(kOther.currentLayer), paletteColumn(kOther.paletteColumn),
      paletteRow(kOther.paletteRow)
{
    for (int i = 0; i < LAYERS; ++i) {
        current[i] = kOther.current[i];
        initial[i] = kOther.initial[i];
        available[i] = kOther.available[i];
    }
}

RvUI_Window_ClanEmbEdit::~RvUI_Window_ClanEmbEdit()
{
    RvUI_InterfaceManager::RemoveWindowHandle(GetHandle());
}

// Drops the references this window holds to its controls. BuildContents calls it first, so that a
// repeated build does not go on using controls from the build before.
void RvUI_Window_ClanEmbEdit::ReleaseControls()
{
    for (auto& pkButton : buttons)
        pkButton.Reset();
    for (auto& pkSlider : sliders)
        pkSlider.Reset();
    for (auto& pkButton : paletteButtons)
        pkButton.Reset();
    for (auto& pkText : valueTexts)
        pkText.Reset();
    swatch.Reset();
    scrollBar.Reset();
    for (int i = SLOTS - 1; i >= 0; --i) {
        slotPictures[i].Reset();
        slotIcons[i].Reset();
    }
    layerToggle.Reset();
    for (auto& pkRadio : layerButtons)
        pkRadio.Reset();
    for (auto& pkPreview : previews)
        pkPreview.Reset();
}

void RvUI_Window_ClanEmbEdit::BuildContents(int iArgument)
{
    namespace w = clan_emblem_window;
    ReleaseControls();
    const int32_t iHandle = KvUI_GFCManager::GetControlHandle(this);
    SetPlacement(kGPlaceKeepPosition | kGPlaceKeepZOrder, 0, 0, WIDTH, HEIGHT);
    AddDividerRow(GetMainLayout());

    Place(this, rvui_dialog::MakePaletteImage(IMAGE_TITLE_BAND, 0), "TitleBand", 0, 0, WIDTH, 18);
    GLabelCtrl* pkTitle = rvui_expert::MakeLabel(KvUI_GFCManager::GetGFCMessageText(TEXT_TITLE), 7);
    rvui_expert::NoHits(pkTitle);
    // The title ends at 6 + 348 = 354, just short of the close button at 355.
    Place(this, pkTitle, "Title", 6, 0, WIDTH - 6 - 16, 19);
    AddCloseButton(WIDTH - 15, 3, iHandle);

    GImageCtrl* pkPlate = rvui_dialog::MakePaletteImage(IMAGE_PREVIEW_PLATE, 0);
    const GSize kPlate = rvui_expert::BitmapSize(pkPlate, GSize{42, 51});
    Place(this, pkPlate, "Preview", 10, 19, kPlate.width, kPlate.height);
    for (int i = 0; i < LAYERS; ++i) {
        // Both previews take the same place on the plate, so the mark and the base shape are seen
        // as one emblem.
        previews[i] = Place(pkPlate, w::MakeAtlasCell(), i ? "Mark" : "Base", 5, 14, w::CELL, w::CELL);
        rvui_expert::NoHits(previews[i]);
    }

    // The two radio buttons share this one integer, and each stands for its own layer number in
    // it. It starts at 1, matching the initial currentLayer.
    GInt32Access* pkToggle = new GInt32Access(1);
    layerToggle.Adopt(pkToggle);
    for (int i = 0; i < LAYERS; ++i) {
        KvUI_RadioButtonCtrl* pkRadio = new KvUI_RadioButtonCtrl(0, 0);
        const char16_t* pcText = KvUI_GFCManager::GetGFCMessageText(TEXT_LAYERS[i]);
        pkRadio->SetText(pcText ? pcText : u"");
        // The layer number and KIND_LAYER come back as the two parameters of the button message,
        // where HandleMessage uses them to tell this button from the palette and command buttons.
        pkRadio->SetGCD(GCD(iHandle, KvUI_RadioButtonCtrl::GCD_KIND, KIND_LAYER, i));
        pkRadio->SetToggleState(i);
        pkRadio->SetInt32Access(layerToggle);
        layerButtons[i] = Place(this, pkRadio, i ? "LayerMark" : "LayerBase", 130, w::LAYER_Y[i], 140, 16);
    }

    w::PlaceHeading(this, 80, TEXT_PICKER, "Picker");
    for (int s = 0; s < SLOTS; ++s) {
        const std::string kName = "Slot" + std::to_string(s);
        GImageCtrl* pkSlot = rvui_dialog::MakePaletteImage(IMAGE_SLOT, 0);
        // Slots are 37 apart and 32 wide, leaving a gap of 5: slot 0 starts at 40 and slot 7 at
        // 299, ending at 331.
        Place(this, pkSlot, kName.c_str(), 40 + 37 * s, 100, w::CELL, w::CELL);
        KvUI_IconCtrl* pkIcon = new KvUI_IconCtrl(0, false, -1);
        pkIcon->SetIconSize(w::CELL, w::CELL);
        pkIcon->SetBaseColor(SLOT_BASE_COLOR);
        pkIcon->SetSelectGroup(1);
        // Index and id start at -1, which the click branch of HandleMessage rejects; RefreshPicker
        // fills in real ones.
        pkIcon->SetGCD(GCD(iHandle, KvUI_IconCtrl::GCD_KIND, -1, -1));
        slotIcons[s] = Place(pkSlot, pkIcon, "Icon", 0, 0, w::CELL, w::CELL);
        // The atlas cell lies over the icon at the same place. The icon is the part that takes the
        // click, so the picture is set to take no hits, and it stays hidden until RefreshPicker
        // has an id for the slot.
        slotPictures[s] = Place(pkSlot, w::MakeAtlasCell(), "Cell", 0, 0, w::CELL, w::CELL);
        rvui_expert::NoHits(slotPictures[s]);
        rvui_announce::ShowControl(slotPictures[s], false);
    }
    // The range and the value 50 are just starting values. SelectLayer replaces them with a range
    // fitted to the layer's list and goes back to 0.
    GScrollCtrl* pkBar = new GScrollCtrl(GRange{0, 99}, 99, GFC_CF_FOCUSABLE, GFC_Control_StandardScroll_Style,
                                         GFC_CF_SCROLL_HORIZONTAL);
    pkBar->SetValue(50);
    pkBar->AddMessageLink(GFC_Control_Range_Message_OnPosChange, static_cast<GCtrl*>(this), MID_CLANEMB_SCROLL, 0);
    scrollBar = Place(this, pkBar, "Scroll", 37, 137, 301, 11);

    w::PlaceHeading(this, 163, TEXT_COLOUR, "Colour");
    GImageCtrl* pkColour = rvui_dialog::MakePaletteImage(IMAGE_COLOUR_PLATE, 0);
    const GSize kColour = rvui_expert::BitmapSize(pkColour, GSize{90, 38});
    Place(this, pkColour, "ColourPlate", 0, 169, kColour.width, kColour.height);
    swatch = Place(pkColour, rvui_dialog::MakeFilledBox(0xFFFFFFFFu, 0), "Swatch", 9, 3, w::CELL, w::CELL);
    static const char* const VALUE_NAMES[3] = {"Red", "Green", "Blue"};
    for (int i = 0; i < 3; ++i)
        valueTexts[i] =
            Place(pkColour, rvui_expert::MakeFontText(1, 0, "0"), VALUE_NAMES[i], 55, w::VALUE_Y[i], 30, 10);
    Place(this, rvui_dialog::MakePaletteImage(IMAGE_PALETTE_PLATE, 0), "PalettePlate", 174, 186, 100, 21);
    static const char* const PALETTE_NAMES[3] = {"Left", "Right", "Up"};
    for (int i = 0; i < 3; ++i) {
        KvUI_ImgButtonCtrl* pkButton =
            new KvUI_ImgButtonCtrl(this, w::PALETTE_BUTTON, w::PALETTE_BUTTON, true, false, 0, 0, 0, false, false);
        pkButton->SetImageFlags(0);
        if (KvUI_Held<GBitmap> pkImage = KvUI_GFCManager::GetImageFromPaletteById(IMAGE_PALETTE_BUTTONS)) {
            pkButton->SetBitmap(pkImage);
        }
        // The three buttons share one picture, with one column of 21 pixels for each button:
        // button 2 starts at x = -42. HandleMessage later changes the row to show hover and press.
        pkButton->SetImageOrigin(GPoint{-w::PALETTE_BUTTON * i, 0});
        // The button number and KIND_PALETTE become the message parameters: 0 steps left, 1 steps
        // right and 2 steps up.
        pkButton->SetMessageParams(i, KIND_PALETTE);
        if (const char16_t* pcHelp = KvUI_GFCManager::GetHelpMessageText(HELP_PALETTE[i], 0))
            pkButton->SetBalloonHelpText(pcHelp);
        paletteButtons[i] =
            Place(this, pkButton, PALETTE_NAMES[i], w::PALETTE_X[i], 186, w::PALETTE_BUTTON, w::PALETTE_BUTTON);
    }
    for (int i = 0; i < 3; ++i) {
        Place(this, rvui_dialog::MakePaletteImage(IMAGE_SLIDER_MARK, 0), (std::string(VALUE_NAMES[i]) + "Mark").c_str(),
              29, w::SLIDER_Y[i], 9, 22);
        KvUI_SliderCtrl* pkSlider = new KvUI_SliderCtrl(GRange{0, 255}, 0, false, KvUI_SliderCtrl::DEFAULT_SLIDER_FLAGS,
                                                        0, 0, GFC_Control_StandardSlider_Style);
        pkSlider->SetRange(GRange{0, 255}, 1);
        // Only the player's moves change the layer: the window sets the sliders itself while it shows a layer.
        pkSlider->AddMessageLink(GFC_Control_Range_Message_OnUIPosChange, static_cast<GCtrl*>(this), MID_CLANEMB_SLIDER,
                                 0);
        sliders[i] =
            Place(this, pkSlider, (std::string(VALUE_NAMES[i]) + "Slider").c_str(), 38, w::SLIDER_Y[i], 299, 22);
    }

    GImageCtrl* pkStrip =
        Place(this, rvui_dialog::MakePaletteImage(IMAGE_BUTTON_STRIP, 0x10), "ButtonBar", 0, 323, WIDTH, 19);
    static const char* const BUTTON_NAMES[BUTTONS] = {"Send", "Reset", "Close"};
    rvui_expert::PlaceButtonStrip(pkStrip, iHandle, TEXT_BUTTONS, BUTTON_NAMES, BUTTONS, 51, KIND_COMMAND, buttons);

    KvUI_WindowCtrl::BuildContents(iArgument);
}

// Reads the bits lowest first within each byte: the bytes 0x05, 0x80 with a count of 16 give ids
// 0, 2 and 15. A null pointer gives an empty list. Otherwise the buffer must hold at least iCount
// bits, since its length is not known here.
std::vector<int32_t> RvUI_Window_ClanEmbEdit::AvailableIds(const uint8_t* pucBits, int iCount)
{
    std::vector<int32_t> kIds;
    if (!pucBits)
        return kIds;
    for (int i = 0; i < iCount; ++i)
        if (pucBits[i / 8] & (1u << (i % 8)))
            kIds.push_back(i);
    return kIds;
}

// The origin is negative because the picture is shifted under the fixed opening. Mark 37 is in
// column 5 and row 2 + 2 = 4, giving (-160, -128); base shape 17 is in column 1 and row 1, giving
// (-32, -32).
GPoint RvUI_Window_ClanEmbEdit::CellOrigin(int32_t iLayer, int32_t iId)
{
    const int32_t iRow = iId / 16 + (iLayer == 1 ? 2 : 0);
    return GPoint{-clan_emblem_window::CELL * (iId % 16), -clan_emblem_window::CELL * iRow};
}

// Loads a layer from outside and makes the given values the ones reset returns to. An index other
// than 0 or 1 changes nothing.
void RvUI_Window_ClanEmbEdit::SetLayer(int32_t iLayer, int32_t iId, int32_t iRed, int32_t iGreen, int32_t iBlue,
                                       const uint8_t* pucAvailable)
{
    if (iLayer != 0 && iLayer != 1)
        return;
    // The byte counts become bit counts: 32 possible ids for layer 0 and 224 for layer 1.
    available[iLayer] = AvailableIds(pucAvailable, iLayer == 0 ? BASE_BYTES * 8 : MARK_BYTES * 8);
    // Selecting the current layer again refits the scroll range, as its list may just have been
    // replaced. It keeps the layer being edited, even when iLayer is the other one.
    GMessage kSelect;
    kSelect.id = KVUI_MID_BUTTON_EXEC;
    kSelect.param[0] = currentLayer;
    kSelect.param[1] = KIND_LAYER;
    HandleMessage(kSelect);
    Layer kLayer;
    kLayer.id = iId;
    kLayer.red = iRed;
    kLayer.green = iGreen;
    kLayer.blue = iBlue;
    kLayer.available = pucAvailable;
    const std::vector<int32_t>& kIds = available[iLayer];
    const auto kFound = std::find(kIds.begin(), kIds.end(), iId);
    // The picker works with places in the list, not ids: with available ids 0, 2 and 15, id 15 has
    // index 2. An id missing from the list is still stored and previewed, but with -1 no slot is
    // marked.
    kLayer.listIndex = kFound == kIds.end() ? -1 : static_cast<int32_t>(kFound - kIds.begin());
    current[iLayer] = kLayer;
    initial[iLayer] = kLayer;
    RefreshPicker();
    ShowLayerColour(iLayer);
    ShowLayerImage(iLayer);
}

// Changes the disabled bit of the send button alone and leaves its other flags as they are. The
// layer, picker and colour controls go on working.
void RvUI_Window_ClanEmbEdit::SetEditable(bool bEditable)
{
    if (KvUI_ButtonCtrl* pkSend = buttons[COMMAND_SEND])
        pkSend->SetCtrlFlags(bEditable ? (pkSend->GetFlagWord1() & ~DISABLED_FLAG)
                                       : (pkSend->GetFlagWord1() | DISABLED_FLAG),
                             pkSend->GetFlagWord2());
}

RvUI_Window_ClanEmbEdit::Layer RvUI_Window_ClanEmbEdit::GetLayer(int32_t iLayer) const
{
    return iLayer == 0 || iLayer == 1 ? current[iLayer] : Layer();
}

// Fills the eight slots from the current layer's list, starting at the scroll position. Call it
// after a change to the list, the layer, the scroll value or the chosen index, since the slots
// keep what they were last given.
void RvUI_Window_ClanEmbEdit::RefreshPicker()
{
    const std::vector<int32_t>& kIds = available[currentLayer == 0 ? 0 : 1];
    const Layer& kLayer = current[currentLayer == 0 ? 0 : 1];
    const int32_t iFirst = scrollBar ? std::max(0, scrollBar->GetValue()) : 0;
    for (int s = 0; s < SLOTS; ++s) {
        KvUI_IconCtrl* pkIcon = slotIcons[s];
        const size_t d = static_cast<size_t>(iFirst) + static_cast<size_t>(s);
        KvUI_IconEventData kData;
        kData.SetSelected(0);
        if (d >= kIds.size()) {
            // Past the list a slot shows nothing and takes no click: a stale cell would pick another layer's id.
            rvui_announce::ShowControl(slotPictures[s], false);
            kData.SetClickEnable(0);
            if (pkIcon) {
                KvUI_GFCManager::ApplyIconEventData(pkIcon, &kData);
                // With -1 here, a click on the empty slot fails the index test in HandleMessage.
                pkIcon->GetGCD().m_iMainIndex = -1;
                pkIcon->GetGCD().m_iSubId = -1;
            }
            continue;
        }
        const int32_t iId = kIds[d];
        if (slotPictures[s]) {
            slotPictures[s]->SetImageOrigin(CellOrigin(currentLayer, iId));
            rvui_announce::ShowControl(slotPictures[s], true);
        }
        kData.SetOverlayType(0);
        kData.SetDragEnable(0);
        kData.SetClickEnable(1);
        kData.SetSelectGroupFlag(1);
        kData.SetNumber(-1);
        kData.SetBalloonHelpUtf8("");
        if (pkIcon) {
            KvUI_GFCManager::ApplyIconEventData(pkIcon, &kData);
            // The slot carries both the place in the list and the id, so that the click handler
            // can check one against the other.
            pkIcon->GetGCD().m_iMainIndex = static_cast<int32_t>(d);
            pkIcon->GetGCD().m_iSubId = iId;
        }
    }
    // Marking comes after the loop, which clears the selected state of the slots. With listIndex
    // 10 and a first place of 5, slot 5 is marked; a choice scrolled out of view, or -1, marks
    // none.
    if (kLayer.listIndex >= iFirst && kLayer.listIndex < iFirst + SLOTS) {
        KvUI_IconEventData kSelected;
        kSelected.SetSelected(1);
        if (KvUI_IconCtrl* pkIcon = slotIcons[kLayer.listIndex - iFirst])
            KvUI_GFCManager::ApplyIconEventData(pkIcon, &kSelected);
    }
}

// Any index other than 0 or 1, such as the default -1, stands for the current layer.
void RvUI_Window_ClanEmbEdit::ShowLayerColour(int32_t iLayer)
{
    ShowColour(iLayer == 0 || iLayer == 1 ? iLayer : currentLayer, true);
}

// Expects iLayer to be 0 or 1, which its callers ensure. The texts, swatch and sliders hold
// whichever layer was shown last, while the tint goes to that layer's own preview.
void RvUI_Window_ClanEmbEdit::ShowColour(int32_t iLayer, bool bSetSliders)
{
    const Layer kLayer = current[iLayer];
    const int32_t aiValues[3] = {kLayer.red, kLayer.green, kLayer.blue};
    for (int c = 0; c < 3; ++c) {
        char acText[16];
        std::snprintf(acText, sizeof(acText), "%d", static_cast<int>(aiValues[c]));
        if (valueTexts[c])
            valueTexts[c]->SetText(GString::FromUtf8(acText).GetBuffer());
        // Skipped while the player drags, because the values have just been read from these
        // sliders.
        if (bSetSliders && sliders[c])
            sliders[c]->SetValue(aiValues[c]);
    }
    clan_emblem_window::Tint(swatch, kLayer.red, kLayer.green, kLayer.blue);
    clan_emblem_window::Tint(previews[iLayer], kLayer.red, kLayer.green, kLayer.blue);
}

void RvUI_Window_ClanEmbEdit::ShowLayerImage(int32_t iLayer)
{
    const int32_t i = iLayer == 0 || iLayer == 1 ? iLayer : currentLayer;
    if (previews[i])
        previews[i]->SetImageOrigin(CellOrigin(i, current[i].id));
}

// Switches the picker and the colour controls to a layer. currentLayer is set first, because the
// list, the picker and the colour shown below are all looked up through it.
void RvUI_Window_ClanEmbEdit::SelectLayer(int32_t iLayer)
{
    currentLayer = iLayer == 0 ? 0 : 1;
    if (scrollBar) {
        // The highest scroll value is the one that puts the last id in the last slot: with 20 ids
        // it is 12, and the slots show places 12 to 19.
        const int32_t iMaximum = static_cast<int32_t>(available[currentLayer].size()) - SLOTS;
        scrollBar->SetRange(GRange{0, iMaximum}, scrollBar->GetPageSize());
        scrollBar->SetValue(0);
    }
    RefreshPicker();
    ShowLayerColour();
}

// Acts on the window's own messages and then passes every message on to the base class. Send and
// close have no branch here, so for them the base call is all that happens.
bool RvUI_Window_ClanEmbEdit::HandleMessage(const GMessage& kMessage)
{
    if (kMessage.id == MID_CLANEMB_SLIDER) {
        Layer& kLayer = Current();
        // All three channels are read whichever slider moved; a channel without a slider keeps its
        // value.
        kLayer.red = sliders[0] ? sliders[0]->GetValue() : kLayer.red;
        kLayer.green = sliders[1] ? sliders[1]->GetValue() : kLayer.green;
        kLayer.blue = sliders[2] ? sliders[2]->GetValue() : kLayer.blue;
        ShowColour(currentLayer, false);
    } else if (kMessage.id == KVUI_MID_BUTTON_EXEC) {
        const int32_t iValue = static_cast<int32_t>(kMessage.param[0]);
        const int32_t iKind = static_cast<int32_t>(kMessage.param[1]);
        // Left and right wrap around the ten columns and up wraps around the four rows. From the
        // opening place, row 1 and column 0, left goes to column 9 (0xFFBFBFBF, so 191 for each
        // channel), while up goes to row 0 and a further up to row 3.
        if (iKind == KIND_PALETTE && iValue >= 0 && iValue <= 2) {
            if (iValue == 0)
                paletteColumn = paletteColumn == 0 ? PALETTE_COLUMNS - 1 : paletteColumn - 1;
            else if (iValue == 1)
                paletteColumn = paletteColumn == PALETTE_COLUMNS - 1 ? 0 : paletteColumn + 1;
            else
                paletteRow = paletteRow == 0 ? PALETTE_ROWS - 1 : paletteRow - 1;
            const uint32_t uiColour = PALETTE[paletteRow][paletteColumn];
            // The colour goes to the layer being edited; the palette place is shared by both
            // layers and does not follow their colours.
            Layer& kLayer = Current();
            kLayer.red = static_cast<int32_t>((uiColour >> 16) & 0xFF);
            kLayer.green = static_cast<int32_t>((uiColour >> 8) & 0xFF);
            kLayer.blue = static_cast<int32_t>(uiColour & 0xFF);
            ShowLayerColour();
        } else if (iKind == KIND_LAYER && (iValue == 0 || iValue == 1)) {
            SelectLayer(iValue);
        } else if (iKind == KIND_COMMAND && iValue == COMMAND_RESET) {
            // The whole layer is copied back, including listIndex, so the RefreshPicker call below
            // marks the original cell again if it is in view.
            current[0] = initial[0];
            current[1] = initial[1];
            // The other layer first, so that the sliders end on the layer being edited.
            const int32_t iOther = currentLayer == 0 ? 1 : 0;
            ShowLayerColour(iOther);
            ShowLayerImage(iOther);
            ShowLayerColour(currentLayer);
            ShowLayerImage(currentLayer);
            RefreshPicker();
        }
    } else if (kMessage.id == KVUI_MID_ICON_CLICK) {
        const int32_t iIndex = static_cast<int32_t>(kMessage.param[0]);
        const int32_t iId = static_cast<int32_t>(kMessage.param[1]);
        const std::vector<int32_t>& kIds = available[currentLayer];
        // A click counts only if the index is within the current layer's list and holds the very
        // id sent. A click that no longer matches, for instance after a layer change, is dropped.
        if (iIndex >= 0 && static_cast<size_t>(iIndex) < kIds.size() && kIds[static_cast<size_t>(iIndex)] == iId) {
            Current().listIndex = iIndex;
            Current().id = iId;
            ShowLayerImage();
        }
    } else if (kMessage.id == MID_CLANEMB_SCROLL) {
        RefreshPicker();
    } else if (kMessage.id == KVUI_MID_IMGBTN_LEAVE || kMessage.id == KVUI_MID_IMGBTN_ENTER ||
               kMessage.id == KVUI_MID_IMGBTN_UP || kMessage.id == KVUI_MID_IMGBTN_DOWN) {
        const int32_t iValue = static_cast<int32_t>(kMessage.param[0]);
        if (kMessage.param[1] == KIND_PALETTE && iValue >= 0 && iValue <= 2 && paletteButtons[iValue]) {
            // The picture's rows are the button states: 0 at rest, -21 under the pointer or after
            // release, -42 while pressed. Button 1 held down therefore shows the origin (-21,
            // -42).
            const int iY = kMessage.id == KVUI_MID_IMGBTN_LEAVE  ? 0
                           : kMessage.id == KVUI_MID_IMGBTN_DOWN ? -2 * clan_emblem_window::PALETTE_BUTTON
                                                                 : -clan_emblem_window::PALETTE_BUTTON;
            paletteButtons[iValue]->SetImageOrigin(GPoint{-clan_emblem_window::PALETTE_BUTTON * iValue, iY});
        }
    }
    return KvUI_WindowCtrl::HandleMessage(kMessage);
}

bool RvUI_Window_ClanEmbEdit::OnRestore(const void* pvOpenParam, const WindowRestoreParam* pkRestoreParam)
{
    // Each opening starts from the same layer and palette place. The layer values are left alone,
    // and the palette colour is not applied until a palette button is pressed.
    paletteColumn = 0;
    paletteRow = 1;
    currentLayer = 1;
    if (layerButtons[1])
        layerButtons[1]->SetCheck(1);
    // Sending the layer button's message by hand runs SelectLayer, which refits the scroll bar and
    // fills the picker and colours.
    GMessage kSelect;
    kSelect.id = KVUI_MID_BUTTON_EXEC;
    kSelect.param[0] = 1;
    kSelect.param[1] = KIND_LAYER;
    HandleMessage(kSelect);
    // SelectLayer does not touch the preview's cell, so it is set here.
    ShowLayerImage();
    return KvUI_WindowCtrl::OnRestore(pvOpenParam, pkRestoreParam);
}
