/*
 * Builds a fixed-size confirmation window once and then refills it through setters. BuildContents
 * creates the controls and keeps references to those whose content changes; SetBaseItem,
 * SetMaterial and SetCatalystList write item views into them. The window holds its own copy of the
 * catalyst list, and combo entry 0 stands for no catalyst, so entry n belongs to catalysts[n - 1].
 * A combo selection message and a refill of the list both end in SelectCatalyst, which redraws the
 * catalyst's icon, balloon and text.
 */
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_ReconstConfirm.h"

#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_DialogParts.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_ProductParts.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_WindowClassList.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_BitmapFontCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ButtonCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ComboBoxCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_EditCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ImgButtonCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_LabelCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_MessageIds.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_InterfaceManager.h"

#include <algorithm>
#include <string>

KVUI_IMPLEMENT_CLASS(RvUI_Window_ReconstConfirm, KvUI_WindowCtrl)
RVUI_WINDOW_CLASS(RvUI_Window_ReconstConfirm);

using rvui_dialog::Place;

namespace {

// Size argument for the combo entry names. It is twice ReconstItemView::NAME_SIZE (192), and UTF-8
// text never decodes to more UTF-16 units than it has bytes.
constexpr size_t RECONST_CONFIRM_NAME_UNITS = 384;

// The owner given here need not be the parent in the layout: the three item icons get the window
// as owner, while Place puts them under their frame pictures.
KvUI_ImgButtonCtrl* ReconstConfirmIcon(GCtrl* pkOwner, int iWidth, int iHeight)
{
    KvUI_ImgButtonCtrl* pkIcon = new KvUI_ImgButtonCtrl(pkOwner, iWidth, iHeight, false, false, 0, 0, 0);
    pkIcon->SetImageFlags(0);
    return pkIcon;
}

} // namespace

RvUI_Window_ReconstConfirm::RvUI_Window_ReconstConfirm() : KvUI_WindowCtrl({.movable = 0})
{
    SetName("ReconstConfirm");
    // BuildContents applies the same size again. With the keep-position and keep-z-order flags the
    // call is there for the size, not for the two zeros.
    SetPlacement(kGPlaceKeepPosition | kGPlaceKeepZOrder, 0, 0, WIDTH, HEIGHT);
}

// Creates no controls: the references are copied one by one, and the two buttons are named singly
// because an array member cannot be initialised from another array. The catalyst vector is copied
// by value, so later list changes in one window do not reach the other.
RvUI_Window_ReconstConfirm::RvUI_Window_ReconstConfirm(const RvUI_Window_ReconstConfirm& kOther)
    : KvUI_WindowCtrl(kOther), buttons{kOther.buttons[0], kOther.buttons[1]}, catalystText(kOther.catalystText),
      baseIcon(kOther.baseIcon), baseName(kOther.baseName), materialIcon(kOther.materialIcon),
      materialName(kOther.materialName), slotLabel(kOther.slotLabel), effectText(kOther.effectText),
      effectHover(kOther.effectHover), rateText(kOther.rateText), catalystIcon(kOther.catalystIcon),
      catalystCombo(kOther.catalystCombo), catalysts(kOther.catalysts)
{
}

RvUI_Window_ReconstConfirm::~RvUI_Window_ReconstConfirm()
{
    // Runs before the base destructor, while the window's handle can still be read.
    RvUI_InterfaceManager::RemoveWindowHandle(GetHandle());
}

// Places the fixed parts first, then the controls that the setters fill. The base BuildContents
// runs after all children are in place, and SelectCatalyst comes last because it writes to
// catalystIcon and catalystText.
void RvUI_Window_ReconstConfirm::BuildContents(int iArgument)
{
    using rvui_product::MakeLabel;
    // Goes into the GCDs of the combo box and the buttons, which ties them to this window.
    const int32_t iHandle = KvUI_GFCManager::GetControlHandle(this);
    SetPlacement(kGPlaceKeepPosition | kGPlaceKeepZOrder, 0, 0, WIDTH, HEIGHT);
    SetFrameImages(0);
    // Labels given the window's width from an inset end at its right edge.
    Place(this, MakeLabel(KvUI_GFCManager::GetGFCMessageText(TEXT_TITLE), 7), "Title", 6, 0, WIDTH - 6, 18);
    // Coordinates are relative to the window. BaseRow spans y 18 to 74 and holds BaseBox at y 29
    // to 65. BaseBox, MaterialBox, EffectBox and RateBox share the right edge x = 283 (53 + 230,
    // 92 + 191, 129 + 154), so a change to one width breaks that alignment.
    const struct
    {
        const char* pcName;
        int x, y, w, h;
        uint32_t color;
    } akPanels[] = {{"BaseRow", 0, 18, WIDTH, 56, ROW_COLOR},    {"MaterialRow", 0, 114, WIDTH, 102, ROW_COLOR},
                    {"BaseBox", 53, 29, 230, 36, BOX_COLOR},     {"MaterialBox", 53, 123, 230, 36, BOX_COLOR},
                    {"EffectBox", 92, 160, 191, 16, BOX_COLOR},  {"RateBox", 129, 190, 154, 16, BOX_COLOR},
                    {"CatalystBox", 88, 321, 220, 28, BOX_COLOR}};
    for (const auto& k : akPanels)
        Place(this, rvui_dialog::MakeFilledBox(k.color, 0x300), k.pcName, k.x, k.y, k.w, k.h);
    // The explanation fills the gap between the two rows exactly: it starts at y 74, where BaseRow
    // ends, and its height of 40 reaches y 114, where MaterialRow starts.
    const struct
    {
        int32_t iText;
        const char* pcName;
        int x, y, w, h;
    } akLabels[] = {{TEXT_EXPLANATION, "Explanation", 6, 74, WIDTH - 6, 40},
                    {TEXT_RATE, "RateCaption", 135, 190, 60, 16},
                    {TEXT_CATALYST, "CatalystCaption", 42, 303, 60, 16},
                    {TEXT_NOTE, "Note", 6, 375, 150, 30}};
    for (const auto& k : akLabels)
        Place(this, MakeLabel(KvUI_GFCManager::GetGFCMessageText(k.iText), 7), k.pcName, k.x, k.y, k.w, k.h);

    GImageCtrl* apkFrames[3] = {};
    const int aiFrameY[3] = {31, 125, 319};
    const char* apcFrames[3] = {"BaseFrame", "MaterialFrame", "CatalystFrame"};
    // The icons below are children of these frames at 0, 0, so moving a frame moves its icon with
    // it.
    for (int i = 0; i < 3; ++i)
        apkFrames[i] =
            Place(this, rvui_dialog::MakePaletteImage(IMAGE_ICON_FRAME, 0), apcFrames[i], 54, aiFrameY[i], 32, 32);
    baseIcon.Set(Place(static_cast<GCtrl*>(apkFrames[0]), ReconstConfirmIcon(this, 32, 32), "Icon", 0, 0, 32, 32));
    // The width is capped by the space left in the window: min(230, 326 - 92 = 234) gives 230. A
    // narrower WIDTH would shrink the label instead of letting it run past the edge.
    baseName.Set(Place(this, MakeLabel(u"", 7), "BaseName", 92, 29, std::min(230, WIDTH - 92), 36));
    catalystText.Set(
        Place(this, rvui_dialog::MakeReadOnlyEdit(0x10001, 0x10033, 6), "CatalystText", 0, 230, WIDTH, 50));
    materialIcon.Set(Place(static_cast<GCtrl*>(apkFrames[1]), ReconstConfirmIcon(this, 32, 32), "Icon", 0, 0, 32, 32));
    materialName.Set(Place(this, MakeLabel(u"", 7), "MaterialName", 92, 123, std::min(230, WIDTH - 92), 36));
    slotLabel.Set(Place(this, MakeLabel(u"", 11), "Slot", 28, 160, 54, 16));
    effectText.Set(Place(this, rvui_dialog::MakeReadOnlyEdit(0x10001, 0x31, 0), "Effect", 92, 160, 191, 16));
    // Has the same rectangle as the effect text. SetMaterial hangs the effect's description on
    // this control as a balloon, so the two rectangles must change together.
    effectHover.Set(Place(this, ReconstConfirmIcon(this, 191, 16), "EffectHover", 92, 160, 191, 16));
    rateText.Set(Place(this, new KvUI_BitmapFontCtrl(5, -1, -1), "Rate", 206, 192, 72, 12));
    catalystIcon.Set(Place(static_cast<GCtrl*>(apkFrames[2]), ReconstConfirmIcon(this, 32, 32), "Icon", 0, 0, 32, 32));
    KvUI_ComboBoxCtrl* pkCombo = new KvUI_ComboBoxCtrl();
    pkCombo->SetGCD(GCD(iHandle, KvUI_ComboBoxCtrl::GCD_KIND, 0));
    catalystCombo.Set(Place(this, pkCombo, "Catalysts", 88, 321, 220, 28));

    GImageCtrl* pkBar = Place(this, rvui_dialog::MakePaletteImage(IMAGE_BAR, 0x10), "ButtonBar", 0,
                              HEIGHT - rvui_dialog::BAR_HEIGHT, WIDTH, rvui_dialog::BAR_HEIGHT);
    const int32_t aiTexts[2] = {TEXT_CONFIRM, TEXT_BACK};
    const char* apcNames[2] = {"Confirm", "Back"};
    // Each button takes half the bar: 326 / 2 = 163, so they start at x 0 and 163. The loop index
    // ends the GCD and is also the index for GetButton: 0 is confirm, 1 is back.
    for (int i = 0; i < 2; ++i) {
        KvUI_ButtonCtrl* pkButton =
            new KvUI_ButtonCtrl(WIDTH / 2, 17, false, 0, 0, 0, GFC_Control_StandardButton_Style);
        pkButton->SetGCD(GCD(iHandle, KvUI_ButtonCtrl::GCD_KIND, -1, i));
        pkButton->SetText(KvUI_GFCManager::GetGFCMessageText(aiTexts[i]));
        buttons[i].Set(Place(static_cast<GCtrl*>(pkBar), pkButton, apcNames[i], WIDTH / 2 * i, 1, WIDTH / 2, 17));
    }
    KvUI_WindowCtrl::BuildContents(iArgument);
    // Index 0 shows the no-catalyst note whether or not a list has been set.
    SelectCatalyst(0);
}

bool RvUI_Window_ReconstConfirm::OnRestore(const void* pvCreationArg, const WindowRestoreParam* pkParam)
{
    // Centres the window again on each restore, before the base class handles it.
    rvui_dialog::CenterOnScreen(this);
    return KvUI_WindowCtrl::OnRestore(pvCreationArg, pkParam);
}

void RvUI_Window_ReconstConfirm::SetBaseItem(const ReconstItemView& kView)
{
    rvui_dialog::SetPaletteImageOrNone(baseIcon, kView.iconId);
    if (baseName)
        baseName->SetText(rvui_product::Field(kView.name).GetBuffer());
    // strnlen stops at the end of the array if no terminator is found, and the temporary string
    // adds one for c_str(). It lives until the end of this statement, so it outlasts the call.
    rvui_product::SetBalloonMarkup(baseIcon,
                                   std::string(kView.tooltip, strnlen(kView.tooltip, sizeof(kView.tooltip))).c_str());
}

// Fills the whole material part from one view: icon, name, balloon, slot, effect and rate. The
// label writes are skipped while their control does not exist.
void RvUI_Window_ReconstConfirm::SetMaterial(const ReconstConfirmMaterialView& kView)
{
    rvui_dialog::SetPaletteImageOrNone(materialIcon, kView.item.iconId);
    if (materialName)
        materialName->SetText(rvui_product::Field(kView.item.name).GetBuffer());
    rvui_product::SetBalloonMarkup(
        materialIcon, std::string(kView.item.tooltip, strnlen(kView.item.tooltip, sizeof(kView.item.tooltip))).c_str());
    // targetSlot counts from zero and is shown from one: slot 0 appears as 1.
    if (slotLabel)
        slotLabel->SetText(rvui_product::Formatted(TEXT_SLOT, kView.targetSlot + 1).GetBuffer());
    rvui_dialog::ShowMarkup(effectText, rvui_product::Field(kView.effectName));
    rvui_product::SetBalloonMarkup(
        effectHover,
        std::string(kView.effectDescription, strnlen(kView.effectDescription, sizeof(kView.effectDescription)))
            .c_str());
    if (rateText)
        rateText->SetText(rvui_product::Rate(kView.ratePercent).GetBuffer());
}

// Replaces the list and resets the choice to no catalyst, so an index selected in the old list is
// never applied to the new one.
void RvUI_Window_ReconstConfirm::SetCatalystList(const std::vector<ReconstItemView>& kList)
{
    catalysts = kList;
    if (catalystCombo) {
        // SelectCatalyst relies on this order: old entries removed, the no-catalyst entry first,
        // then the names in vector order. Two catalysts give entries 0, 1 and 2.
        catalystCombo->RemoveAllItems();
        catalystCombo->InsertItem(-1, KvUI_GFCManager::GetGFCMessageText(TEXT_NO_CATALYST), -1, 0);
        for (const ReconstItemView& kEntry : catalysts)
            catalystCombo->InsertItem(-1, rvui_product::Field(kEntry.name, RECONST_CONFIRM_NAME_UNITS).GetBuffer(), -1,
                                      0);
        catalystCombo->SetSelection(0);
    }
    // Called directly so that the icon and text are reset even when there is no combo box.
    SelectCatalyst(0);
}

// Takes a combo index, not a vector index. Whatever lies outside 1 to catalysts.size() counts as
// no catalyst.
void RvUI_Window_ReconstConfirm::SelectCatalyst(int32_t iIndex)
{
    // Cleared before the range check, so the early return leaves no icon or balloon from the
    // previous choice.
    rvui_dialog::SetPaletteImageOrNone(catalystIcon, 0);
    rvui_product::SetBalloonMarkup(catalystIcon, "");
    const GString kNone(KvUI_GFCManager::GetGFCMessageText(TEXT_NO_CATALYST_NOTE));
    if (iIndex < 1 || iIndex > static_cast<int32_t>(catalysts.size())) {
        rvui_dialog::ShowMarkup(catalystText, kNone);
        return;
    }
    // The check above makes the subtraction and the cast valid: with two catalysts, index 2 reads
    // catalysts[1], while 0, 3 or -1 have already returned.
    const ReconstItemView& kEntry = catalysts[static_cast<size_t>(iIndex - 1)];
    rvui_dialog::SetPaletteImageOrNone(catalystIcon, kEntry.iconId);
    rvui_product::SetBalloonMarkup(
        catalystIcon, std::string(kEntry.tooltip, strnlen(kEntry.tooltip, sizeof(kEntry.tooltip))).c_str());
    // Name and note are joined first because ShowMarkup is given the complete text in one call.
    GString kText = rvui_product::Field(kEntry.name);
    const GString kNote(KvUI_GFCManager::GetGFCMessageText(TEXT_CATALYST_NOTE));
    kText.Append(kNote.GetBuffer(), kNote.GetLength());
    rvui_dialog::ShowMarkup(catalystText, kText);
}

bool RvUI_Window_ReconstConfirm::HandleMessage(const GMessage& kMessage)
{
    // The sender is not compared, which works as long as the window has a single combo box. The
    // message still goes on to the base class, whose result is returned.
    if (kMessage.id == KVUI_MID_COMBOBOX_SELECT)
        SelectCatalyst(static_cast<int32_t>(kMessage.param[0]));
    return KvUI_WindowCtrl::HandleMessage(kMessage);
}
