/*
 * Builds the reconstruction window's control tree once, then repaints it as the task hands over a
 * base item, a material or a trigger item. BuildContents creates the controls and keeps references
 * to those that change later; SetBaseItem and SetMaterial fill them and both pass the slot list
 * through ShowSlots. Reset returns to the empty view and runs on restore, for a base item without
 * an icon and on the restart button. The setters only record an animation state and value ranges,
 * and Animate turns these into tints on its next call. The tints, highlightedSlot and
 * animationState therefore have to change together.
 */
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_Reconst.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_Held.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_Text.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_AnnounceParts.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_CraftingParts.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_DialogParts.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_ProductParts.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_WindowClassList.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_BitmapFontCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ButtonCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_EditCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_Text.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_EventData.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_IconCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ImageCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ImgButtonCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_LabelCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_MessageIds.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_InterfaceManager.h"

#include <gfc/GImageCtrl.h>

#include <string>

KVUI_IMPLEMENT_CLASS(RvUI_Window_Reconst, KvUI_WindowCtrl)
RVUI_WINDOW_CLASS(RvUI_Window_Reconst);

using rvui_dialog::Place;

namespace {

// The tops of the three sections. 39 is also the top of the base panel, 186 is where its
// background ends (44 + 142) and 286 is where the panel ends (39 + 247), so moving one means
// moving the matching rectangle in BuildBasePanel.
constexpr int RECONST_HEADER_Y[3] = {39, 186, 286};
constexpr int RECONST_SLOT_Y = 316;
// A slot takes a 16-pixel title, a 17-pixel bar and one free pixel. Five steps make 170, the
// height of the atlas picture beside them, so each slot lines up with its part of the picture.
constexpr int RECONST_SLOT_STEP = 34;
constexpr uint32_t RECONST_HEADER_COLOR = 0xFF78C8E6u;
constexpr uint32_t RECONST_BAR_COLOR = 0x4C000000u;
constexpr uint32_t RECONST_BACKGROUND = 0xF000253Cu;
// The first pulse (and the still state): red 38-56, green 116-171, blue 116-229.
constexpr float RECONST_BASE_FROM[3] = {38.0f, 116.0f, 116.0f};
constexpr float RECONST_BASE_TO[3] = {56.0f, 171.0f, 229.0f};
constexpr float RECONST_PERIOD = 0.5f;

// Indexed directly by grade, so the eleven entries have to match the 0 to 10 check in GradeColor.
constexpr uint32_t RECONST_GRADES[11] = {0xFFE0E0E0u, 0xFF7BC4F8u, 0xFF4DD9DBu, 0xFF27C56Eu, 0xFF19D200u, 0xFF61F925u,
                                         0xFFF4F700u, 0xFFF87912u, 0xFFDD250Cu, 0xFFF443FFu, 0xFF8646FCu};

// A new range from its start (elapsed 0, speed 1.0); its clock and whether it runs stay.
void Retarget(AnimatedValue& kValue, float fFrom, float fTo)
{
    // Setup would overwrite the time of the last update, so it is saved and put back; the next
    // Update then goes on counting from the previous call.
    const float fLast = kValue.last;
    kValue.Setup(AnimatedValue::KIND_LINEAR, fFrom, fTo, RECONST_PERIOD);
    kValue.last = fLast;
}

// Shows a region of the shared atlas by moving the picture's origin: negative values shift it left
// and up, so (-145, -340) brings the pixel at 145, 340 to the control's top left corner. The size
// given to Place decides how much of it is seen.
GImageCtrl* AtlasPart(int iX, int iY)
{
    GImageCtrl* pkImage = rvui_dialog::MakePaletteImage(RvUI_Window_Reconst::IMAGE_ATLAS, 0);
    pkImage->SetImageOrigin(GPoint{iX, iY});
    return pkImage;
}

// The length is capped at the array size, so a field filled to its last byte without a terminator
// gives N characters instead of reading past the array.
template <size_t N> std::string ReconstField(const char (&acField)[N])
{
    return std::string(acField, strnlen(acField, N));
}

// A button used for its hover balloon, and on the enchantment rows also for its text. The owner
// passed in is the window, while Place later hangs the button under a frame, panel or bar.
KvUI_ImgButtonCtrl* ReconstHover(GCtrl* pkOwner, int iWidth, int iHeight)
{
    KvUI_ImgButtonCtrl* pkButton = new KvUI_ImgButtonCtrl(pkOwner, iWidth, iHeight, false, false, 0, 0, 0);
    pkButton->SetImageFlags(0);
    return pkButton;
}

} // namespace

// Creates no child controls; those come with BuildContents. The pulse ranges are set up here so
// that the components hold valid values before the first Animate, which paints nothing while the
// state is still.
RvUI_Window_Reconst::RvUI_Window_Reconst() : KvUI_WindowCtrl({.movable = 0})
{
    SetName("Reconst");
    SetPlacement(kGPlaceKeepPosition | kGPlaceKeepZOrder, 0, 0, WIDTH, HEIGHT);
    for (int i = 0; i < 3; ++i)
        rvui_crafting::SetupPulse(components[i], RECONST_BASE_FROM[i], RECONST_BASE_TO[i], RECONST_PERIOD);
}

// A hand-written copy constructor copies only what it names, so a new member has to be added here
// as well. The two-element arrays are listed by element and need another entry if they grow.
RvUI_Window_Reconst::RvUI_Window_Reconst(const RvUI_Window_Reconst& kOther)
    : KvUI_WindowCtrl(kOther), KvUI_AnimationClient(kOther), buttons{kOther.buttons[0], kOther.buttons[1]},
      executeButton(kOther.executeButton), basePanel(kOther.basePanel), basePicture(kOther.basePicture),
      baseName(kOther.baseName), detailText(kOther.detailText),
      lastText(kOther.lastText), enchantRows{kOther.enchantRows[0], kOther.enchantRows[1]},
      placeholder(kOther.placeholder), triggerIcon(kOther.triggerIcon), materialPicture(kOther.materialPicture),
      slotHeading(kOther.slotHeading), materialIcon(kOther.materialIcon), rateText(kOther.rateText),
      highlightedSlot(kOther.highlightedSlot), animationState(kOther.animationState)
{
    // The slot and colour arrays are missing from the initializer list, so they are first
    // default-constructed and then assigned one element at a time.
    for (int i = 0; i < SLOTS; ++i)
        slots[i] = kOther.slots[i];
    for (int i = 0; i < 3; ++i)
        components[i] = kOther.components[i];
}

RvUI_Window_Reconst::~RvUI_Window_Reconst()
{
    // Ends the registration made in BuildContents, so that Animate is not called on a window that
    // is being destroyed.
    rvui_announce::StopAnimating(this);
    RvUI_InterfaceManager::RemoveWindowHandle(GetHandle());
}

// Grades outside the table, including the two negative markers for an open and a missing slot,
// give opaque white instead of indexing out of range.
uint32_t RvUI_Window_Reconst::GradeColor(int32_t iGrade)
{
    return iGrade >= 0 && iGrade <= 10 ? RECONST_GRADES[iGrade] : 0xFFFFFFFFu;
}

// Creates the controls from back to front: where two children overlap, the one placed later lies
// on top. Only controls that change afterwards are kept in members; titles, captions and frames
// are placed and then left alone.
void RvUI_Window_Reconst::BuildContents(int iArgument)
{
    using rvui_product::MakeLabel;
    const int32_t iHandle = KvUI_GFCManager::GetControlHandle(this);
    SetPlacement(kGPlaceKeepPosition | kGPlaceKeepZOrder, 0, 0, WIDTH, HEIGHT);
    rvui_dialog::SetFramedLook(this, IMAGE_MINIMIZE);
    SetBackgroundColor(RECONST_BACKGROUND);
    SetBackgroundType(5, true);
    rvui_announce::StartAnimating(this);
    AddTitleIcon(2, 3, iHandle, false);
    KvUI_IconCtrl* pkClose = new KvUI_IconCtrl(4, false, -1);
    // If the picture can't be loaded, the close icon is still placed and clickable, only without
    // its bitmap.
    if (KvUI_Held<GBitmap> pkCloseImage = KvUI_GFCManager::GetImageFromPaletteById(62021)) {
        pkClose->SetLayerBitmap(1, pkCloseImage);
    }
    pkClose->SetClickEnable(true);
    pkClose->SetGCD(GCD(iHandle, GCD::KIND_WINDOW_PART, GCD::SUB_CLOSE));
    Place(this, pkClose, "Close", WIDTH - 13, 3, 12, 12);
    // The title ends at 289, where the trigger item's frame begins, so its width is 289 - 39 =
    // 250.
    Place(this, MakeLabel(KvUI_GFCManager::GetGFCMessageText(TEXT_TITLE), 7), "Title", 39, 3, 289 - 39, 32);

    // The trigger item at the top right, its caption ending before its frame.
    Place(this, MakeLabel(KvUI_GFCManager::GetGFCMessageText(TEXT_TRIGGER), 11), "TriggerCaption", 83, 2, 200, 16);
    GImageCtrl* pkTriggerFrame =
        Place(this, rvui_dialog::MakePaletteImage(IMAGE_ICON_FRAME, 0), "TriggerFrame", 289, 2, 32, 32);
    triggerIcon.Set(Place(static_cast<GCtrl*>(pkTriggerFrame), ReconstHover(this, 32, 32), "Icon", 0, 0, 32, 32));

    BuildBasePanel();
    // Fills exactly the rectangle of the base background. Reset and SetBaseItem show either this
    // label or the base panel, so the two texts don't cover each other.
    placeholder.Set(Place(this, MakeLabel(KvUI_GFCManager::GetGFCMessageText(TEXT_PLACEHOLDER), 31), "Placeholder", 0,
                          44, WIDTH, 142));
    slotHeading.Set(Place(this, MakeLabel(KvUI_GFCManager::GetGFCMessageText(TEXT_SLOT_HEADING), 7), "SlotHeading", 6,
                          290, 230, 16));
    // The section headers lie over the top rows of the base item's panel and its background: they come after them.
    for (int h = 0; h < 3; ++h) {
        const int iY = RECONST_HEADER_Y[h];
        const std::string kName = "Header" + std::to_string(h);
        // The three header pieces join without a gap over the full width: 230 + 11 + 95 = 336. The
        // label is a child of the last piece and moves with it.
        Place(this, rvui_dialog::MakePaletteImage(IMAGE_HEADER_PARTS[0], 0), nullptr, 0, iY, 230, 4);
        Place(this, rvui_dialog::MakePaletteImage(IMAGE_HEADER_PARTS[1], 0), nullptr, 230, iY, 11, 15);
        GImageCtrl* pkLabelBack =
            Place(this, rvui_dialog::MakePaletteImage(IMAGE_HEADER_PARTS[2], 0), kName.c_str(), 241, iY, 96 - 1, 15);
        KvUI_LabelCtrl* pkLabel = MakeLabel(KvUI_GFCManager::GetGFCMessageText(TEXT_HEADERS[h]), 7);
        pkLabel->SetTextColor(RECONST_HEADER_COLOR);
        Place(static_cast<GCtrl*>(pkLabelBack), pkLabel, "Label", 0, 0, 96 - 1, 15);
    }
    BuildSlots();

    GImageCtrl* pkRate =
        Place(this, rvui_dialog::MakeFilledBox(RECONST_BAR_COLOR, 0x300), "RateBar", 182, 497, 154, 16);
    Place(static_cast<GCtrl*>(pkRate), MakeLabel(KvUI_GFCManager::GetGFCMessageText(TEXT_RATE), 7), "Caption", 6, 0, 40,
          16);
    // The only part of the rate bar kept in a member: SetMaterial writes the percentage into it
    // and Reset empties it, while the caption beside it stays.
    rateText.Set(Place(static_cast<GCtrl*>(pkRate), new KvUI_BitmapFontCtrl(5, -1, -1), "Rate", 68, 2, 72, 12));

    KvUI_ImgButtonCtrl* pkExecute = new KvUI_ImgButtonCtrl(this, 0, 0, true, false);
    // The size used when the picture is missing or too small to divide.
    int iExecuteWidth = 100;
    int iExecuteHeight = 28;
    if (KvUI_Held<GBitmap> pkImage = KvUI_GFCManager::GetImageFromPaletteById(IMAGE_EXECUTE)) {
        // The picture holds four button faces stacked vertically, so one face is a quarter of its
        // height: a picture 112 high gives a button 28 high. Requiring at least 4 rows keeps the
        // result from becoming zero.
        if (pkImage->GetWidth() > 0 && pkImage->GetHeight() >= 4) {
            iExecuteWidth = pkImage->GetWidth();
            iExecuteHeight = pkImage->GetHeight() / 4;
        }
        pkExecute->SetImageWithOffset(pkImage, 0, 0);
    }
    pkExecute->Resize(125, 523, iExecuteWidth, iExecuteHeight, 0);
    // The bar buttons below carry 0 and 1 as their index, so this value has to differ from both
    // for the receiver to tell the three buttons apart.
    pkExecute->SetMessageParams(BUTTON_EXECUTE, 0);
    // Centred on the button's face both ways (the kit's label flags 15; 5 would put it in the top-left corner).
    pkExecute->SetTextW(KvUI_GFCManager::GetGFCMessageText(TEXT_EXECUTE), 15);
    executeButton.Set(Place(this, pkExecute, "Execute", 125, 523, iExecuteWidth, iExecuteHeight));

    // The bottom bar: a 3-pixel gap, button 0, a stretch, button 1, a 3-pixel gap.
    GImageCtrl* pkBar = Place(this, rvui_dialog::MakePaletteImage(IMAGE_BAR, 0x10), "ButtonBar", 0,
                              HEIGHT - rvui_dialog::BAR_HEIGHT, WIDTH, rvui_dialog::BAR_HEIGHT);
    for (int i = 0; i < 2; ++i) {
        const char16_t* pcCaption = KvUI_GFCManager::GetGFCMessageText(TEXT_BUTTONS[i]);
        // Width follows the caption: 7 pixels per display column plus two columns of margin. A
        // caption of 6 columns gives (6 + 2) * 7 = 56 pixels, which puts the right button at 336 -
        // 3 - 56 = 277. A null caption counts as empty and gives 14.
        const int iWidth = (CountDisplayColumns(pcCaption ? pcCaption : u"") + 2) * 7;
        KvUI_ButtonCtrl* pkButton = new KvUI_ButtonCtrl(iWidth, 17, false, 0, 0, 0, GFC_Control_StandardButton_Style);
        // The loop index becomes the button's number in its messages, so 0 and 1 have to stay
        // equal to BUTTON_RESTART and BUTTON_END.
        pkButton->SetGCD(GCD(iHandle, KvUI_ButtonCtrl::GCD_KIND, 0, i));
        pkButton->SetText(pcCaption);
        buttons[i].Set(Place(static_cast<GCtrl*>(pkBar), pkButton, i == 0 ? "Restart" : "End",
                             i == 0 ? 3 : WIDTH - 3 - iWidth, 1, iWidth, 17));
    }
    KvUI_WindowCtrl::BuildContents(iArgument);
}

// Builds everything that belongs to the chosen base item under one panel, so that Reset and
// SetBaseItem can switch the whole group by showing or hiding the panel alone.
void RvUI_Window_Reconst::BuildBasePanel()
{
    using rvui_product::MakeLabel;
    // A child of the window and not of the panel, so it stays visible behind the placeholder while
    // the panel is hidden.
    Place(this, rvui_dialog::MakeFilledBox(0x2619A6FFu, 0x300), "BaseBackground", 0, 44, WIDTH, 142);
    // The panel has no colour of its own and only groups its children, whose positions count from
    // its top at 39. Its height of 247 ends it at 286, on the third header.
    basePanel.Set(Place(this, rvui_dialog::MakeFilledBox(0x00000000u, 0x300), "Base", 0, 39, WIDTH, 247));
    GCtrl* pkPanel = basePanel;
    baseName.Set(Place(pkPanel, MakeLabel(KvUI_GFCManager::GetGFCMessageText(TEXT_BASE), 7), "Name", 6, 3, 200, 16));
    basePicture.Set(Place(pkPanel, new KvUI_ImageCtrl(nullptr, 0), "Picture", 1, 19, 128, 128));
    detailText.Set(Place(pkPanel, rvui_dialog::MakeReadOnlyEdit(0x10801, 0x210000, 6), "DetailText", 129, 19,
                         WIDTH - 129 - 1, 97));
    // Starts at 161 in the panel, which is 200 in the window, and its 86 rows reach the panel's
    // lower edge at 247.
    lastText.Set(Place(pkPanel, rvui_dialog::MakeReadOnlyEdit(0x10801, 0x10000, 6), "LastText", 0, 161, WIDTH, 86));
    for (int i = 0; i < 2; ++i) {
        // The two rows lie at 115 and 131 and end at 147, level with the lower edge of the
        // 128-pixel picture that starts at 19.
        const int iY = 115 + 16 * i;
        Place(pkPanel, MakeLabel(KvUI_GFCManager::GetGFCMessageText(TEXT_ENCHANT_ROWS[i]), 7),
              ("EnchantCaption" + std::to_string(i)).c_str(), 135, iY, 60, 16);
        KvUI_ImgButtonCtrl* pkRow = ReconstHover(this, WIDTH - 183, 16);
        enchantRows[i].Set(Place(pkPanel, pkRow, ("Enchant" + std::to_string(i)).c_str(), 183, iY, WIDTH - 183, 16));
    }
}

// Stacks the material picture and five overlays of the same size on the same spot, each showing
// its own part of the atlas, and puts a title, bar and marker for each slot to their right.
void RvUI_Window_Reconst::BuildSlots()
{
    using rvui_product::MakeLabel;
    // Placed before the overlays so that they lie over it. It uses the atlas part at 145; the
    // overlays follow at 290 for slot 0 up to 870 for slot 4.
    materialPicture.Set(Place(this, AtlasPart(-145, -340), "MaterialPicture", 2, RECONST_SLOT_Y, 145, 170));
    for (int i = 0; i < SLOTS; ++i) {
        SlotControls& kSlot = slots[i];
        const std::string kName = "Slot" + std::to_string(i);
        // Each overlay shows its slot's part of the atlas: the parts follow the picture's, one picture width apart.
        kSlot.overlay.Set(
            Place(this, AtlasPart(-145 * (i + 2), -340), (kName + "Overlay").c_str(), 2, RECONST_SLOT_Y, 145, 170));
        const int iY = RECONST_SLOT_Y + RECONST_SLOT_STEP * i;
        // Slots are numbered from 1 on screen and from 0 in the code.
        Place(this, MakeLabel(rvui_product::Formatted(TEXT_SLOT_TITLE, i + 1).GetBuffer(), 11),
              (kName + "Title").c_str(), 140, iY, 191, 16);
        GImageCtrl* pkBar =
            Place(this, rvui_dialog::MakeFilledBox(RECONST_BAR_COLOR, 0x300), kName.c_str(), 140, iY + 16, 191, 17);
        // The order of the bar's three children matters: the grade picture is the backdrop, the
        // text lies over it, and the hover button comes last so that it is on top to show the
        // description balloon.
        kSlot.rowImage.Set(Place(static_cast<GCtrl*>(pkBar), AtlasPart(-291, -1), "Grade", 0, 0, 191, 17));
        kSlot.text.Set(
            Place(static_cast<GCtrl*>(pkBar), rvui_dialog::MakeReadOnlyEdit(0x10001, 0x30, 0), "Text", 0, 0, 191, 17));
        kSlot.hover.Set(Place(static_cast<GCtrl*>(pkBar), ReconstHover(this, 191, 17), "Hover", 0, 0, 191, 17));
        // A child of the window and not of the bar, because it stands to the left of it: it ends
        // at 136 and the bar begins at 140.
        kSlot.marker.Set(Place(this, rvui_dialog::MakePaletteImage(IMAGE_MARKER, 0), (kName + "Marker").c_str(), 119,
                               iY + 17, 17, 17));
    }
    GImageCtrl* pkFrame =
        Place(this, rvui_dialog::MakePaletteImage(IMAGE_ICON_FRAME, 0), "MaterialFrame", 31, 334, 32, 32);
    KvUI_IconCtrl* pkIcon = new KvUI_IconCtrl(0, false, -1);
    pkIcon->SetGCD(GCD(KvUI_GFCManager::GetControlHandle(this), KvUI_IconCtrl::GCD_KIND, 0, 0));
    materialIcon.Set(Place(static_cast<GCtrl*>(pkFrame), pkIcon, "MaterialIcon", 0, 0, 32, 32));
}

// Each restore places the window afresh and empties it, so nothing from an earlier use is shown
// until the task fills it again.
bool RvUI_Window_Reconst::OnRestore(const void* pvCreationArg, const WindowRestoreParam* pkParam)
{
    int iScreenWidth = 0;
    int iScreenHeight = 0;
    KvUI_GFCManager::GetScreenSize(iScreenWidth, iScreenHeight);
    // Centres the whole 746-pixel area and not just this window, which takes its left part. On a
    // 1024 x 768 screen this gives x = (1024 - 746) / 2 = 139 and y = (768 - 572) / 2 = 98.
    MoveToPoint(GPoint{(iScreenWidth - AREA_WIDTH) / 2, (iScreenHeight - HEIGHT) / 2});
    Reset();
    return KvUI_WindowCtrl::OnRestore(pvCreationArg, pkParam);
}

void RvUI_Window_Reconst::SetComponents(const float (&afFrom)[3], const float (&afTo)[3])
{
    for (int i = 0; i < 3; ++i)
        Retarget(components[i], afFrom[i], afTo[i]);
}

// Returns to the view without a base item. The base item's own texts and picture are not erased,
// only hidden with their panel, and SetBaseItem overwrites them before they matter again. The
// trigger item and the enabled state of the buttons are left as they are.
void RvUI_Window_Reconst::Reset()
{
    if (basePanel)
        basePanel->Show(false);
    if (placeholder)
        placeholder->Show(true);
    // Animate uses this as an index into the slots; -1 means that none is highlighted.
    highlightedSlot = -1;
    if (slotHeading)
        slotHeading->Show(false);
    rvui_crafting::TintImage(materialPicture, DARK_OVERLAY);
    if (materialIcon) {
        KvUI_IconEventData kRecord;
        rvui_dialog::ResetIconRecord(kRecord);
        kRecord.SetBaseColor(EMPTY_ICON);
        rvui_dialog::SetEmptyBalloon(kRecord);
        KvUI_GFCManager::ApplyIconEventData(materialIcon, &kRecord);
        materialIcon->SetLayerBitmap(1, nullptr);
    }
    for (SlotControls& kSlot : slots) {
        rvui_crafting::TintImage(kSlot.overlay, DARK_OVERLAY);
        if (kSlot.rowImage)
            kSlot.rowImage->Show(false);
        if (kSlot.marker)
            kSlot.marker->Show(false);
        rvui_dialog::ShowMarkup(kSlot.text, GString(u""));
        rvui_product::SetBalloonMarkup(kSlot.hover, "");
    }
    if (rateText)
        rateText->SetText(u"");
    // Stops the tinting, so that the dark overlays set above stay and are not painted over by the
    // next Animate.
    animationState = STATE_STILL;
    // SetMaterial narrows the green and blue ranges, so the first pulse's ranges have to be put
    // back for the next base item.
    SetComponents(RECONST_BASE_FROM, RECONST_BASE_TO);
}

// Paints each slot in two passes: first the look without an entry, then the entry's look over it.
// Entries past the fifth are ignored. The animation state is not touched; the callers set it
// afterwards.
void RvUI_Window_Reconst::ShowSlots(const std::vector<ReconstSlotEntry>& kSlots)
{
    for (int i = 0; i < SLOTS; ++i) {
        SlotControls& kSlot = slots[i];
        rvui_crafting::TintImage(kSlot.overlay, DARK_OVERLAY);
        if (kSlot.rowImage)
            kSlot.rowImage->Show(false);
        if (kSlot.marker)
            kSlot.marker->Show(false);
        // With fewer than five entries the remaining slots keep the dark overlay and have neither
        // marker nor grade picture.
        if (i >= static_cast<int>(kSlots.size()))
            continue;
        const ReconstSlotEntry& kEntry = kSlots[static_cast<size_t>(i)];
        rvui_crafting::TintImage(kSlot.overlay, SLOT_OVERLAY);
        if (kSlot.marker) {
            kSlot.marker->Show(true);
            rvui_crafting::TintImage(kSlot.marker, SLOT_MARKER);
        }
        // Replaces the normal overlay and marker tints just set and remembers the slot, so that
        // Animate can pulse it with the material picture. If several entries have state 1, the
        // last one is remembered.
        if (kEntry.state == 1) {
            rvui_crafting::TintImage(kSlot.overlay, CHOSEN_OVERLAY);
            rvui_crafting::TintImage(kSlot.marker, CHOSEN_MARKER);
            highlightedSlot = i;
        }
        if (kSlot.rowImage) {
            kSlot.rowImage->Show(true);
            // The origin has to be set each time, because an earlier open slot may have moved it
            // to the other atlas part.
            kSlot.rowImage->SetImageOrigin(GPoint{-291, -1});
            rvui_crafting::TintImage(kSlot.rowImage, GradeColor(kEntry.grade));
        }
        rvui_dialog::ShowMarkup(kSlot.text, rvui_product::Field(kEntry.name));
        rvui_product::SetBalloonMarkup(kSlot.hover, ReconstField(kEntry.description).c_str());
        // The two negative grades correct the general painting above, so this has to stay last. An
        // open slot gets another bar picture in plain white; a missing slot loses its bar picture
        // and marker and goes back to the dark overlay.
        if (kEntry.grade == ReconstSlotEntry::GRADE_EMPTY && kSlot.rowImage) {
            kSlot.rowImage->SetImageOrigin(GPoint{-17, -1});
            rvui_crafting::TintImage(kSlot.rowImage, 0xFFFFFFFFu);
        } else if (kEntry.grade == ReconstSlotEntry::GRADE_NONE) {
            if (kSlot.rowImage)
                kSlot.rowImage->Show(false);
            if (kSlot.marker)
                kSlot.marker->Show(false);
            rvui_crafting::TintImage(kSlot.overlay, DARK_OVERLAY);
        }
    }
}

// Switches from the placeholder to the base panel, fills it and paints the slots.
void RvUI_Window_Reconst::SetBaseItem(const ReconstBaseItemView& kView, const std::vector<ReconstSlotEntry>& kSlots)
{
    // Icon id 0 stands for no base item: the window is emptied and the slot list is not looked at.
    if (kView.iconId == 0) {
        Reset();
        return;
    }
    if (basePanel)
        basePanel->Show(true);
    if (placeholder)
        placeholder->Show(false);
    if (baseName)
        baseName->SetText(rvui_product::Field(kView.name).GetBuffer());
    if (basePicture)
        basePicture->SetTexture(KvUI_GFCManager::GetShopImage(kView.iconId));
    rvui_dialog::ShowMarkup(detailText, rvui_product::Field(kView.detailText));
    rvui_dialog::ShowMarkup(lastText, rvui_product::Field(kView.lastText));
    for (int i = 0; i < 2; ++i) {
        if (!enchantRows[i])
            continue;
        enchantRows[i]->SetTextUtf8(ReconstField(kView.attachmentNames[i]).c_str(), 7);
        rvui_product::SetBalloonMarkup(enchantRows[i], ReconstField(kView.attachmentTexts[i]).c_str());
    }
    if (slotHeading)
        slotHeading->Show(true);
    ShowSlots(kSlots);
    // The pulse can't be started here because the current time is known only in Animate, so this
    // state asks its next call to do it.
    animationState = STATE_RESTART;
}

// Shows the chosen material, its success rate and the slot it rewrites, then moves from the base
// pulse to the brighter material pulse. It doesn't restart the components, so it builds on the
// pulse that SetBaseItem requested and Animate has begun.
void RvUI_Window_Reconst::SetMaterial(const ReconstMaterialView& kView, const std::vector<ReconstSlotEntry>& kSlots)
{
    rvui_crafting::TintImage(materialPicture, MATERIAL_TINT);
    if (materialIcon) {
        KvUI_IconEventData kRecord;
        kRecord.SetOverlayType(0);
        kRecord.SetDragEnable(1);
        kRecord.SetClickEnable(1);
        kRecord.SetSelectGroupFlag(0);
        kRecord.SetSelected(0);
        kRecord.SetNumber(-1);
        // Ids of zero or less are not looked up and give the record a null image.
        KvUI_Held<GBitmap> pkImage =
            kView.iconId > 0 ? KvUI_GFCManager::GetImageFromPaletteById(kView.iconId) : nullptr;
        kRecord.SetImage(pkImage);
        rvui_dialog::SetEmptyBalloon(kRecord);
        KvUI_GFCManager::ApplyIconEventData(materialIcon, &kRecord);
    }
    ShowSlots(kSlots);
    if (rateText)
        rateText->SetText(rvui_product::Rate(kView.ratePercent).GetBuffer());
    animationState = STATE_MATERIAL_PULSE;
    // Green and blue go on from the upper ends of the base pulse, 171 and 229, and rise to 255.
    // Red is not retargeted, since Animate uses a fixed 56, the upper end of its base range, in
    // this state.
    Retarget(components[1], 171.0f, 255.0f);
    Retarget(components[2], 229.0f, 255.0f);
}

// Takes only the icon and the last text from the view; the text becomes the balloon of the icon,
// and the other fields are not read.
void RvUI_Window_Reconst::SetTriggerItem(const ReconstBaseItemView& kView)
{
    rvui_dialog::SetPaletteImageOrNone(triggerIcon, kView.iconId);
    rvui_product::SetBalloonMarkup(triggerIcon, ReconstField(kView.lastText).c_str());
}

// 0 and 1 address the bar buttons and everything above 1 the execute button, so its own id 3 works
// here. Negative indices do nothing.
void RvUI_Window_Reconst::SetButtonEnable(int32_t iIndex, bool bEnable)
{
    if (iIndex == 0 || iIndex == 1)
        rvui_dialog::EnableControl(buttons[iIndex], bEnable);
    else if (iIndex > 1 && executeButton)
        executeButton->SetEnable(bEnable, true);
}

// Runs the state machine that the setters prepare: restart leads to the base pulse, which lasts
// until SetMaterial, SetBaseItem or Reset chooses another state.
void RvUI_Window_Reconst::Animate(float fNow)
{
    // The values are updated in every state, the still one included, so their clocks keep up with
    // the time even while nothing is painted.
    for (AnimatedValue& kValue : components)
        kValue.Update(fNow);
    switch (animationState) {
    // Used for a single call: it starts the three pulses at the current time and paints nothing,
    // so the first tint of the base pulse comes with the next call.
    case STATE_RESTART:
        for (AnimatedValue& kValue : components)
            rvui_crafting::RestartPulse(kValue, fNow);
        animationState = STATE_BASE_PULSE;
        break;
    case STATE_BASE_PULSE:
        // Only the material picture pulses here. The fixed alpha of 156 is 0x9C, the same as in
        // the slot and material tints, so the opacity stays even while the colour moves.
        rvui_crafting::TintImage(
            materialPicture,
            rvui_crafting::Argb(components[0].GetValue(), components[1].GetValue(), components[2].GetValue(), 156.0f));
        break;
    case STATE_MATERIAL_PULSE: {
        const uint32_t uiColor = rvui_crafting::Argb(56.0f, components[1].GetValue(), components[2].GetValue(), 156.0f);
        rvui_crafting::TintImage(materialPicture, uiColor);
        // The chosen slot's overlay gets the same colour as the material picture, so both pulse in
        // step. The range check keeps -1 from being used as an index.
        if (highlightedSlot >= 0 && highlightedSlot < SLOTS)
            rvui_crafting::TintImage(slots[highlightedSlot].overlay, uiColor);
        break;
    }
    default:
        break;
    }
}

// Only the restart button has an effect in the window itself. Its message still goes on to the
// base class like the others, so handling it here doesn't swallow it.
bool RvUI_Window_Reconst::HandleMessage(const GMessage& kMessage)
{
    if (kMessage.id == KVUI_MID_BUTTON_EXEC && kMessage.param[0] == BUTTON_RESTART && kMessage.param[1] == 0)
        Reset();
    return KvUI_WindowCtrl::HandleMessage(kMessage);
}
