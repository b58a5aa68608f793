/*
 * Builds a modal confirmation dialog with the parts of its different layouts at once, then lets
 * one flags word decide which of them show and where. BuildContents creates the parts and runs
 * UpdateLayout; OnRestore takes a new flags word from the open parameter and runs it again, so the
 * same window can change its layout without being rebuilt. The low byte of dialogFlags picks the
 * layout, while higher bits pick the picture, background, input state and opening sound.
 * GetControlByGCD maps control addresses back to the parts, and OpenYesNoWindow hands the flags
 * word to the interface manager.
 */
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_YesNo.h"

#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_DialogParts.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_ShortcutCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_WindowClassList.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_EventBuilders.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_Held.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_IconCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_MessageIds.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_InterfaceManager.h"

KVUI_IMPLEMENT_CLASS(RvUI_Window_YesNo, KvUI_WindowCtrl)
RVUI_WINDOW_CLASS(RvUI_Window_YesNo);

using rvui_dialog::Place;

namespace {

KvUI_EditCtrl* MakeYesNoMessageEdit()
{
    KvUI_EditCtrl* pkEdit = new KvUI_EditCtrl(0x2010801, 0x208000, GFC_Control_MultilineEdit_Style);
    // UpdateLayout adds only fixed gaps to the measured text height, so the edit is given no
    // margins of its own.
    pkEdit->Properties().SetMargin(GFC_Control_Edit_Size_ViewMargin, GRectMargin{0, 0, 0, 0});
    return pkEdit;
}

// Accepts null because UpdateLayout can meet parts that were not built, and calls Show only when
// the visibility really changes.
void ShowPart(GCtrl* pkControl, bool bShow)
{
    if (pkControl && pkControl->IsVisible() != bShow)
        pkControl->Show(bShow);
}

void MovePart(GCtrl* pkControl, int iX, int iY)
{
    // The zeros are placeholders: the keep-size flag leaves the width and height alone.
    if (pkControl)
        pkControl->SetPlacement(kGPlaceKeepSize | kGPlaceKeepZOrder, iX, iY, 0, 0);
}

void PlacePart(GCtrl* pkControl, int iX, int iY, int iWidth, int iHeight)
{
    // Unlike MovePart this also sets the size, for parts whose width follows the dialog or whose
    // height differs by layout.
    if (pkControl)
        pkControl->SetPlacement(kGPlaceKeepZOrder, iX, iY, iWidth, iHeight);
}

// The icon rows start 11 pixels in and end at the dialog's right edge.
int RowWidth(int iDialogWidth)
{
    // The normal dialog gives 249 - 11 = 238, the wide one 260 - 11 = 249.
    return iDialogWidth - 11;
}

int TextHeight(const KvUI_EditCtrl* pkEdit)
{
    // A missing edit counts as 0 high, so the parts below it still get a defined position.
    int32_t iHeight = 0;
    if (pkEdit)
        KvUI_EditCtrl::CalculateMaxLineWidthAndTotalHeight(pkEdit, nullptr, &iHeight);
    return iHeight;
}

} // namespace

// The sound kind is worked out from the argument, not from dialogFlags, because the base class is
// constructed before that member is set. GetOpenSoundKind is static and needs no finished object.
RvUI_Window_YesNo::RvUI_Window_YesNo(int32_t iFlags)
    : KvUI_WindowCtrl({.movable = 0, .titleBar = 1, .openSoundKind = GetOpenSoundKind(static_cast<uint32_t>(iFlags))}),
      dialogFlags(static_cast<uint32_t>(iFlags))
{
    SetName("YesNo");
    SetModal(true);
    SetPlacement(kGPlaceKeepPosition | kGPlaceKeepZOrder, 0, 0, WIDTH, HEIGHT);
}

RvUI_Window_YesNo::RvUI_Window_YesNo(const RvUI_Window_YesNo& kOther)
    : KvUI_WindowCtrl(kOther), shortcutSlot(kOther.shortcutSlot), buttonTable(kOther.buttonTable),
      dialogFlags(kOther.dialogFlags), picture(kOther.picture), upperDivider(kOther.upperDivider),
      lowerDivider(kOther.lowerDivider), itemCaption(kOther.itemCaption), footnote(kOther.footnote)
{
    // Arrays cannot be copied from another array in the initializer list, so their elements are
    // assigned here.
    for (int i = 0; i < 4; ++i) {
        messageEdits[i] = kOther.messageEdits[i];
        itemTables[i] = kOther.itemTables[i];
    }
}

RvUI_Window_YesNo::~RvUI_Window_YesNo()
{
    RvUI_InterfaceManager::RemoveWindowHandle(GetHandle());
}

int32_t RvUI_Window_YesNo::GetOpenSoundKind(uint32_t uiFlags)
{
    // Only a single set bit selects a special sound: flags 0x400001 mask to 0x400000 and give 3.
    // No bit, or a mix such as 0x600000, falls to the default 1.
    switch (uiFlags & SOUND_KIND_MASK) {
    case 0x200000:
        return 2;
    case 0x400000:
        return 3;
    case 0x800000:
        return 4;
    default:
        return 1;
    }
}

// Creates the parts in their starting places; which ones show is left to UpdateLayout. The order
// matters: a part must exist before it is named, measured or placed.
void RvUI_Window_YesNo::BuildContents(int iArgument)
{
    const int32_t iHandle = KvUI_GFCManager::GetControlHandle(this);
    GBoxLayout* pkLayout = GetMainLayout();
    BuildTitleRow(pkLayout, iHandle, false, false, false);

    picture = Place(this, rvui_dialog::MakePaletteImage(IMAGE_PICTURE, 0), "Picture", 185, 127, 64, 64);

    const char* apcRows[2] = {"RowA", "RowB"};
    const char* apcMessages[2] = {"MessageA", "MessageB"};
    // Only the first two of the four entries in each array are filled. The second row and message
    // start at y 0, as their final place depends on the layout and on the first message's height.
    for (int i = 0; i < 2; ++i) {
        KvUI_TableCtrl* pkTable = new KvUI_TableCtrl(3, 4, 0, 0);
        // The index doubles as the table's sub id, and GetControlByGCD must use the same numbers:
        // 0 and 1 for the item rows, 3 for the answers.
        pkTable->SetGCD(GCD(iHandle, KvUI_TableCtrl::GCD_KIND, i, -1));
        itemTables[i] = Place(this, pkTable, apcRows[i], 11, i == 0 ? 29 : 0, RowWidth(GetWidth()), 37);
        messageEdits[i] =
            Place(this, MakeYesNoMessageEdit(), apcMessages[i], 10, i == 0 ? 29 : 0, 216, i == 0 ? 96 : 36);
    }

    RvUI_ShortcutCtrl* pkSlot = new RvUI_ShortcutCtrl(iHandle, 0, 1, -1, 2);
    // The control states its own size, so the strip is not tied to a fixed number here.
    const GSize kSlotSize = pkSlot->GetPreferredSize();
    shortcutSlot = Place(this, pkSlot, "ShortcutSlot", 22, 67, kSlotSize.width, kSlotSize.height);
    KvUI_TableCtrl* pkSlotTable = shortcutSlot->GetSlotCtrl(RvUI_ShortcutCtrl::ONE_PAGE_KEY);
    AddOwnedObject(pkSlotTable);
    // Every slot of the strip can be chosen (the count of cells, not of rows).
    const int32_t iSlots = pkSlotTable ? pkSlotTable->GetItemCount(0) : 0;
    for (int32_t i = 0; i < iSlots; ++i) {
        GCtrl* pkCell = pkSlotTable->GetCellByIndex(i);
        // A bad cell ends the build at this point. The parts created further down then stay null,
        // which is why the layout and lookup code tests its pointers.
        if (!pkCell) {
            WriteInterfaceErrorLog("BuildContents Error!", SOURCE_FILE, 151);
            return;
        }
        KvUI_IconCtrl* pkIcon = KvUI_Cast<KvUI_IconCtrl>(pkCell);
        if (!pkIcon) {
            WriteInterfaceErrorLog("BuildContents Error!", SOURCE_FILE, 161);
            return;
        }
        pkIcon->SetClickEnable(true);
        pkIcon->Selectable().SetSelectable(1);
    }

    itemCaption = Place(this, MakeYesNoMessageEdit(), "ItemCaption", 52, 68, 192, 24);
    footnote = Place(this, MakeYesNoMessageEdit(), "Footnote", 10, 207, 228, 12);

    upperDivider = Place(this, rvui_dialog::MakeFilledBox(0x99000000u, 768), "UpperDivider", 11, 107, 238, 1);
    lowerDivider = Place(this, rvui_dialog::MakeFilledBox(0x99000000u, 768), "LowerDivider", 11, 196, 238, 1);

    if (GLayoutItem* pkSpacer = pkLayout ? pkLayout->AddSpacer(0, 0) : nullptr)
        pkSpacer->SetSizePolicy(0);
    AddImageCtrlToLayout(pkLayout, 0xFF000000u, 1, 32);

    const int iWidth = GetWidth();
    // No member keeps the bar. UpdateLayout finds it again as the parent of buttonTable, so the
    // table has to remain its direct child.
    GImageCtrl* pkBar = Place(this, rvui_dialog::MakePaletteImage(IMAGE_BOTTOM_BAR, 16), "AnswerBar", 0,
                              GetHeight() - rvui_dialog::BAR_HEIGHT, iWidth, rvui_dialog::BAR_HEIGHT);
    KvUI_TableCtrl* pkButtons = new KvUI_TableCtrl(6, 2, 0, 2);
    pkButtons->SetColumnHighlight(true);
    pkButtons->SetCloseOnClick(true);
    pkButtons->SetGCD(GCD(iHandle, KvUI_TableCtrl::GCD_KIND, 3, -1));
    buttonTable = Place(pkBar, pkButtons, "Answers", 0, 1, iWidth, 17);
    AddOwnedObject(buttonTable);
    // Both answers must be inserted before the loop below, which fetches them as columns 0 and 1
    // of row 0.
    buttonTable->InsertItem(-1, 0, true, true);
    buttonTable->InsertItem(-1, 0, true, true);
    const int32_t aiTexts[2] = {TEXT_FIRST_ANSWER, TEXT_SECOND_ANSWER};
    const char* apcCells[2] = {"Yes", "No"};
    for (int c = 0; c < 2; ++c) {
        GEditCtrl* pkCell = dynamic_cast<GEditCtrl*>(buttonTable->GetCell(0, c));
        if (!pkCell)
            continue;
        pkCell->SetName(apcCells[c]);
        // Keeps the top byte of the second flag word and replaces the rest with 0x33: 0x01208000
        // would become 0x01000033.
        pkCell->SetEditFlags(pkCell->GetEditFlags() | 0x10001u, (pkCell->GetEditFlags2() & 0xFF000033u) | 0x33u);
        rvui_dialog::SetThemeFont(pkCell, GFC_Control_Edit_Font_Text, GFC_Control_Theme_KvUI_Theme_Font_14pt);
        // If no formatted text can be made from the message, the cell is left as it is.
        if (KvUI_Held<GFormattedString> pkText = CreateGTMLText(KvUI_GFCManager::GetGFCMessageText(aiTexts[c]))) {
            pkCell->SetFormattedText(pkText);
        }
    }
    AddImageCtrlToLayout(pkLayout, 0xFF000000u, 1, 0);

    // Applies the flags given to the constructor. It has to come after the parts are created,
    // since it skips those that are null.
    UpdateLayout();
    KvUI_WindowCtrl::BuildContents(iArgument);
}

bool RvUI_Window_YesNo::OnRestore(const void* openParam, const WindowRestoreParam* restoreParam)
{
    // The open parameter points to a 32-bit flags word, which is copied. With null the earlier
    // flags stay in force.
    if (openParam)
        dialogFlags = *static_cast<const uint32_t*>(openParam);
    // The sound kind and the layout are renewed before the base class restores the window, so it
    // works with the new state.
    m_iOpenSoundKind = GetOpenSoundKind(dialogFlags);
    UpdateLayout();
    return KvUI_WindowCtrl::OnRestore(openParam, restoreParam);
}

void RvUI_Window_YesNo::ShowExtras(bool bShow)
{
    ShowPart(upperDivider, bShow);
    ShowPart(lowerDivider, bShow);
    ShowPart(itemCaption, bShow);
    ShowPart(footnote, bShow);
}

// Can be run repeatedly: it derives visibility and positions from dialogFlags and the current
// message text. SetFlags only stores the word, so a caller that changes the flags or the first
// message must run this again for the parts to follow.
void RvUI_Window_YesNo::UpdateLayout()
{
    const uint32_t uiKind = dialogFlags & LAYOUT_KIND_MASK;
    // The size comes first because the row width, the answer table and the bar are computed from
    // GetWidth and GetHeight below.
    if (uiKind == LAYOUT_WIDE_ITEM_MESSAGE)
        SetPlacement(kGPlaceKeepPosition | kGPlaceKeepZOrder, 0, 0, WIDE_SIZE, WIDE_SIZE);
    else
        SetPlacement(kGPlaceKeepPosition | kGPlaceKeepZOrder, 0, 0, WIDTH, HEIGHT);

    // Kind 3, kind 0 and kinds above 7 skip this block and leave the parts where they are; the
    // bar, picture and flag handling after it still applies.
    if (uiKind >= LAYOUT_MESSAGE && uiKind <= LAYOUT_WIDE_ITEM_MESSAGE && uiKind != LAYOUT_AS_BUILT) {
        KvUI_TableCtrl* pkRowA = itemTables[0];
        KvUI_EditCtrl* pkMessageA = messageEdits[0];
        KvUI_TableCtrl* pkRowB = itemTables[1];
        KvUI_EditCtrl* pkMessageB = messageEdits[1];
        const int iWidth = GetWidth();
        const int iRowWidth = RowWidth(iWidth);
        ShowPart(pkRowA, uiKind == LAYOUT_ITEM_MESSAGE || uiKind == LAYOUT_ITEM_MESSAGE_ITEM_MESSAGE);
        ShowPart(pkMessageA, true);
        ShowPart(pkRowB, uiKind == LAYOUT_MESSAGE_ITEM_MESSAGE || uiKind == LAYOUT_ITEM_MESSAGE_ITEM_MESSAGE ||
                             uiKind == LAYOUT_WIDE_ITEM_MESSAGE);
        ShowPart(pkMessageB, uiKind == LAYOUT_MESSAGE_ITEM_MESSAGE || uiKind == LAYOUT_ITEM_MESSAGE_ITEM_MESSAGE ||
                                 uiKind == LAYOUT_WIDE_ITEM_MESSAGE);
        ShowPart(shortcutSlot, uiKind == LAYOUT_MESSAGE_SHORTCUT);
        ShowExtras(uiKind == LAYOUT_WIDE_ITEM_MESSAGE);
        if (buttonTable) {
            // The answer table must follow the dialog between 249 and 260 wide, and its cells are
            // refitted only after it has the new width.
            buttonTable->SetPlacement(kGPlaceKeepPosition | kGPlaceKeepZOrder, 0, 0, iWidth, 17);
            buttonTable->FitCellsToWidth();
        }
        switch (uiKind) {
        case LAYOUT_MESSAGE:
        case LAYOUT_MESSAGE_SHORTCUT:
            MovePart(pkMessageA, 10, 29);
            break;
        case LAYOUT_ITEM_MESSAGE:
            // The item row above starts at 29 and is 37 high, so it ends at 66; the message
            // follows 5 pixels below.
            MovePart(pkMessageA, 10, 71);
            break;
        case LAYOUT_MESSAGE_ITEM_MESSAGE: {
            MovePart(pkMessageA, 10, 29);
            // Measures the text the edit holds now. With a height of 30 the text ends at 59, the
            // row goes to 69 and ends at 106, and the second message starts at 111.
            const int iHeightA = TextHeight(pkMessageA);
            PlacePart(pkRowB, 11, iHeightA + 39, iRowWidth, 37);
            MovePart(pkMessageB, 10, iHeightA + 81);
            break;
        }
        case LAYOUT_ITEM_MESSAGE_ITEM_MESSAGE: {
            MovePart(pkMessageA, 10, 71);
            // The same stacking with an item row on top: a height of 30 ends the text at 101, puts
            // the second row at 116 and its message at 158.
            const int iHeightA = TextHeight(pkMessageA);
            PlacePart(pkRowB, 11, iHeightA + 86, iRowWidth, 37);
            MovePart(pkMessageB, 10, iHeightA + 128);
            break;
        }
        case LAYOUT_WIDE_ITEM_MESSAGE:
            // Fixed places that fit the extras: the caption at 68 lies within this row, and the
            // message from 123 to 183 sits between the dividers at 107 and 196.
            PlacePart(pkRowB, 11, 63, iRowWidth, 37);
            PlacePart(pkMessageB, 10, 123, 240, 60);
            break;
        default:
            break;
        }
    }
    // The bar was placed for the height at build time, so it is moved to the bottom edge of the
    // present size, 225 or 260.
    if (GCtrl* pkBar = buttonTable ? buttonTable->GetParentCtrl() : nullptr)
        pkBar->SetPlacement(kGPlaceKeepZOrder, 0, GetHeight() - rvui_dialog::BAR_HEIGHT, GetWidth(),
                            rvui_dialog::BAR_HEIGHT);

    // The picture bit is independent of the layout kind, so it takes effect for kind 3 as well.
    ShowPart(picture, (dialogFlags & FLAG_PICTURE) != 0);
    if (dialogFlags & FLAG_DARK_BACKGROUND)
        SetBackgroundType(3, true);
    if (dialogFlags & FLAG_INPUT_DISABLED)
        SetInputDisabled(true);
}

// Turns an address into a part by kind and sub id. Unknown edit ids and other kinds go to the base
// class, while unknown table and cell ids give null. A known part that was not built also gives
// null.
GCtrl* RvUI_Window_YesNo::GetControlByGCD(const GCD& kGCD)
{
    const int32_t iSub = kGCD.m_iSubId;
    switch (kGCD.m_iKind) {
    case KvUI_EditCtrl::GCD_KIND:
        if (iSub == 0 || iSub == 1)
            return messageEdits[iSub];
        if (iSub == 2)
            return itemCaption;
        if (iSub == 3)
            return footnote;
        return KvUI_WindowCtrl::GetControlByGCD(kGCD);
    case KvUI_TableCtrl::GCD_KIND:
        if (iSub == 0 || iSub == 1)
            return itemTables[iSub];
        // Sub id 2 means the table inside the shortcut control, not the control itself.
        if (iSub == 2)
            return shortcutSlot ? shortcutSlot->GetSlotCtrl(RvUI_ShortcutCtrl::ONE_PAGE_KEY) : nullptr;
        if (iSub == 3)
            return buttonTable;
        return nullptr;
    case KvUI_TableCellCtrl::GCD_KIND:
        if ((iSub == 0 || iSub == 1) && itemTables[iSub])
            return itemTables[iSub]->GetCellByIndex(kGCD.m_iMainIndex);
        if (iSub == 2 && shortcutSlot) {
            KvUI_TableCtrl* pkSlots = shortcutSlot->GetSlotCtrl(RvUI_ShortcutCtrl::ONE_PAGE_KEY);
            return pkSlots ? pkSlots->GetCellByIndex(kGCD.m_iMainIndex) : nullptr;
        }
        // Answer cells are addressed by row and column, so the second answer is main index 0, sub
        // index 1. Item and shortcut cells use the main index alone.
        if (iSub == 3 && buttonTable)
            return buttonTable->GetCell(kGCD.m_iMainIndex, kGCD.m_iSubIndex);
        return nullptr;
    default:
        return KvUI_WindowCtrl::GetControlByGCD(kGCD);
    }
}

int32_t OpenYesNoWindow(uint32_t uiFlags, int32_t iOwnerHandle)
{
    WindowRestoreParam kParam;
    kParam.m_iOwnerHandle = iOwnerHandle;
    // The flags travel by address, and OnRestore copies the word out of this local parameter.
    return RvUI_InterfaceManager::OpenWindow(RvUI_Window_YesNo::WINDOW_ID, &uiFlags, &kParam, true);
}
