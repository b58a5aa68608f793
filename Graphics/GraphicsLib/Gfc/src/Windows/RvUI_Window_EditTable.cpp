/*
 * Builds a titled table window whose look depends on a mode fixed at construction. ValuesOf turns
 * the mode into one row of images, texts, column count and buttons, and BuildContents stacks title
 * row, header panel, table and button row from it into the main layout. The controls that must be
 * found later are kept in members under the sub-ids they are created with, and GetControlByGCD
 * maps an address back to them. The table starts without contents from here; this code only sets
 * up the frame around it.
 */
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_EditTable.h"

#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_DialogParts.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_WindowClassList.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_EditCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_Held.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_MessageIds.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_InterfaceManager.h"

#include <gfc/GLayout.h>

KVUI_IMPLEMENT_CLASS(RvUI_Window_EditTable, KvUI_WindowCtrl)
RVUI_WINDOW_CLASS(RvUI_Window_EditTable);

namespace {

using rvui_dialog::Spacer;
using rvui_dialog::Stretch;

// What sets the modes apart. The arrays hold two entries, so iColumns and iButtonCount must not
// exceed 2; entries beyond the count are not read.
struct ModeValues
{
    int32_t iMinimizeImage;
    int32_t iTitle;
    int32_t iColumns;
    // Text id 0 means the column has no caption.
    int32_t aiCaptions[2];
    bool abIcons[2];
    int32_t aiButtonTexts[2];
    int32_t aiSpacings[2];
    int32_t iButtonCount;
    bool bClose;
    bool bTitleIconReacts;
};

// Modes 1 to 3; any other mode builds as mode 2 would without its modal exemption.
ModeValues ValuesOf(int32_t iMode)
{
    switch (iMode) {
    case 1:
        // The values are matched to the fields by position, so a new field has to be added at the
        // same place in all three rows. This one reads: two columns captioned 1003 and 1004, both
        // with icons, and two buttons with texts 1001 and 1002 and spacings 3 and -1.
        return {61014, 1000, 2, {1003, 1004}, {true, true}, {1001, 1002}, {3, -1}, 2, true, true};
    case 3:
        return {61020, 3000, 1, {0, 0}, {false, false}, {3001, 1002}, {3, -1}, 2, true, true};
    default:
        return {61026, 2000, 1, {2001, 0}, {false, false}, {0, 0}, {0, 0}, 0, false, false};
    }
}

} // namespace

RvUI_Window_EditTable::RvUI_Window_EditTable(int32_t iMode) : KvUI_WindowCtrl({.titleBar = 1}), tableMode(iMode)
{
    SetName("EditTable");
    SetPlacement(kGPlaceKeepPosition | kGPlaceKeepZOrder, 0, 0, WIDTH, HEIGHT);
}

// The copy refers to the same controls as the source; no second set is built.
RvUI_Window_EditTable::RvUI_Window_EditTable(const RvUI_Window_EditTable& kOther)
    : KvUI_WindowCtrl(kOther), tableMode(kOther.tableMode)
{
    listTable = kOther.listTable;
    for (int i = 0; i < 2; ++i) {
        buttonGroups[i] = kOther.buttonGroups[i];
        columnIcons[i] = kOther.columnIcons[i];
    }
    titleLabel = kOther.titleLabel;
    noteLabel = kOther.noteLabel;
}

RvUI_Window_EditTable::~RvUI_Window_EditTable()
{
    RvUI_InterfaceManager::RemoveWindowHandle(GetHandle());
}

void RvUI_Window_EditTable::BuildContents(int iArgument)
{
    const int32_t iHandle = KvUI_GFCManager::GetControlHandle(this);
    const ModeValues kMode = ValuesOf(tableMode);
    // One list per button group. Only list 0 is filled here, so group 1 is not created, and in a
    // mode without buttons neither is.
    std::vector<EditTableButtonSpec> akSpecs[2];
    for (int32_t i = 0; i < kMode.iButtonCount; ++i) {
        EditTableButtonSpec kSpec;
        const GString kCaption(KvUI_GFCManager::GetGFCMessageText(kMode.aiButtonTexts[i]));
        // At most 63 units are copied and no terminator is written, so the caption relies on the
        // spec starting out zeroed.
        const int32_t iLength = kCaption.GetLength() < 63 ? kCaption.GetLength() : 63;
        for (int32_t c = 0; c < iLength; ++c)
            kSpec.acCaption[c] = kCaption.GetBuffer()[c];
        kSpec.iSpacing = kMode.aiSpacings[i];
        akSpecs[0].push_back(kSpec);
    }
    if (tableMode == 2) {
        modalExempt = 1;
        dimUnderModal = 0;
    }
    if (KvUI_Held<GBitmap> pkMinimize = KvUI_GFCManager::GetImageFromPaletteById(kMode.iMinimizeImage)) {
        SetMinimizeIcon(pkMinimize);
    }
    // Without a main layout the build ends here, before the base class's BuildContents, and the
    // control members stay null.
    GBoxLayout* pkMain = GetMainLayout();
    if (!pkMain)
        return;
    BuildTitleRow(pkMain, iHandle, kMode.bClose, true, false);

    // The header panel: title, note and the column captions.
    KvUI_Held<GImageCtrl> pkHeader = rvui_dialog::MakePaletteImage(IMAGE_HEADER, 16);
    pkHeader->SetName("Header");
    AddCtrlToLayout(pkMain, pkHeader, 0, 82, 0, -1);
    KvUI_Held<GVBoxLayout> pkPanel = new GVBoxLayout(1, 4);
    Spacer(pkPanel, 10);
    KvUI_Held<GHBoxLayout> pkTitleRow = new GHBoxLayout(0, 0);
    Spacer(pkTitleRow, 11);
    AddTitleIconToLayout(pkTitleRow, iHandle, kMode.bTitleIconReacts);
    Spacer(pkTitleRow, 5);
    // The title gets a column of its own so that the 6 pixel spacer lowers the text beside the
    // icon without moving the icon.
    KvUI_Held<GVBoxLayout> pkTitleBox = new GVBoxLayout(1, 0);
    Spacer(pkTitleBox, 6);
    KvUI_Held<KvUI_LabelCtrl> pkTitle = new KvUI_LabelCtrl(KvUI_GFCManager::GetGFCMessageText(kMode.iTitle));
    pkTitle->SetName("Title");
    rvui_dialog::SetThemeFont(pkTitle, GFC_Control_Label_Font_Text_Default,
                              GFC_Control_Theme_KvUI_Theme_Font_16ptShadow);
    titleLabel = pkTitle;
    AddCtrlToLayout(pkTitleBox, pkTitle, 0, 0, 0, -1);
    pkTitleRow->AddLayout(pkTitleBox);
    pkPanel->AddLayout(pkTitleRow);
    // Takes up the free height of the 82 pixel header, which keeps the title at the top and pushes
    // the note and the captions to the bottom.
    Stretch(pkPanel);
    KvUI_Held<GHBoxLayout> pkNoteRow = new GHBoxLayout(0, 0);
    Spacer(pkNoteRow, 11);
    // The note starts as a single space; its text can be set later through label sub-id 1.
    KvUI_Held<KvUI_LabelCtrl> pkNote = new KvUI_LabelCtrl(u" ");
    pkNote->SetName("Note");
    rvui_dialog::SetThemeFont(pkNote, GFC_Control_Label_Font_Text_Default, GFC_Control_Theme_KvUI_Theme_Font_10pt);
    noteLabel = pkNote;
    AddCtrlToLayout(pkNoteRow, pkNote, 0, 0, 0, -1);
    pkPanel->AddLayout(pkNoteRow);
    Spacer(pkPanel, 3);
    KvUI_Held<GHBoxLayout> pkCaptions = new GHBoxLayout(0, 0);
    // The columns share the width left after the 11 pixel margin, rounded down. A window 311 wide
    // would give 300 for one column and 150 each for two.
    const int iCellWidth = (GetWidth() - 11) / kMode.iColumns;
    for (int32_t c = 0; c < kMode.iColumns; ++c) {
        KvUI_Held<GHBoxLayout> pkCell = new GHBoxLayout(0, 0);
        Spacer(pkCell, 11);
        if (kMode.aiCaptions[c] != 0) {
            KvUI_Held<KvUI_LabelCtrl> pkCaption =
                new KvUI_LabelCtrl(KvUI_GFCManager::GetGFCMessageText(kMode.aiCaptions[c]));
            pkCaption->SetName("Caption");
            rvui_dialog::SetThemeStyle(pkCaption, GFC_Control_StandardLabel_Style);
            AddCtrlToLayout(pkCell, pkCaption, 0, 0, 0, -1);
        }
        Spacer(pkCell, 3);
        if (kMode.abIcons[c]) {
            KvUI_Held<KvUI_IconCtrl> pkIcon = new KvUI_IconCtrl(2, 0, -1);
            pkIcon->SetName("ColumnIcon");
            // The sub-id is the column number, the same index GetControlByGCD uses on columnIcons.
            pkIcon->SetGCD(GCD(iHandle, KvUI_IconCtrl::GCD_KIND, c));
            columnIcons[c] = pkIcon;
            AddCtrlToLayout(pkCell, pkIcon, 0, 0, 0, -1);
        }
        // The cell's layout is wrapped in a plain control because a control can be added with a
        // width, and that keeps the captions in equal columns whatever their text length.
        KvUI_Held<GCtrl> pkCellControl = new GCtrl(0x1100, GRect(), 0, 0, 0);
        pkCellControl->SetName("CaptionCell");
        pkCellControl->SetLayout(pkCell);
        AddCtrlToLayout(pkCaptions, pkCellControl, iCellWidth, 0, 0, -1);
    }
    pkPanel->AddLayout(pkCaptions);
    Spacer(pkPanel, 2);
    // Attached last, once the panel has all its rows.
    pkHeader->SetLayout(pkPanel);

    AddImageCtrlToLayout(pkMain, 0xFF000000u, 1, 0);
    Spacer(pkMain, 1);

    KvUI_Held<KvUI_TableCtrl> pkTable = new KvUI_TableCtrl(1, kMode.iColumns, 0, 0);
    pkTable->SetName("List");
    pkTable->SetRowSelectionMark(true);
    pkTable->SetGCD(GCD(iHandle, KvUI_TableCtrl::GCD_KIND));
    listTable = pkTable;
    // The table has the stretch flag, so it takes the height that the fixed header and button rows
    // leave.
    AddCtrlToLayout(pkMain, pkTable, 0, 0, kGLayoutItemStretch, -1);
    AddOwnedObject(pkTable);

    for (int iList = 0; iList < 2; ++iList) {
        if (akSpecs[iList].empty())
            continue;
        KvUI_Held<KvUI_ButtonGroupCtrl> pkGroup = new KvUI_ButtonGroupCtrl(WIDTH, 19, 2);
        pkGroup->SetName("Buttons");
        pkGroup->SetGCD(GCD(iHandle, KvUI_ButtonGroupCtrl::GCD_KIND, iList));
        buttonGroups[iList] = pkGroup;
        AddCtrlToLayout(pkMain, pkGroup, WIDTH, 19, 0, -1);
        // Only caption and spacing were filled in above, so the sound kind is the spec's default.
        // A button that could not be added is skipped.
        for (const EditTableButtonSpec& kSpec : akSpecs[iList])
            if (KvUI_ButtonCtrl* pkButton = pkGroup->AddButton(kSpec.acCaption, kSpec.iSpacing))
                pkButton->SetSoundType(kSpec.iSoundKind);
        if (GHBoxLayout* pkRow = pkGroup->GetRowLayout())
            Spacer(pkRow, 3);
    }
    Spacer(pkMain, 19);
    AddImageCtrlToLayout(pkMain, 0xFF000000u, 1, 0);
    KvUI_WindowCtrl::BuildContents(iArgument);
}

bool RvUI_Window_EditTable::OnRestore(const void* pvOpenParam, const WindowRestoreParam* pkRestoreParam)
{
    // The test is for exactly 2, as in BuildContents: an unknown mode shares the default row of
    // values but gets neither the modal exemption nor this enabling.
    if (tableMode == 2)
        SetEnabledState(true, true, 0x00000000u);
    return KvUI_WindowCtrl::OnRestore(pvOpenParam, pkRestoreParam);
}

GCtrl* RvUI_Window_EditTable::GetControlByGCD(const GCD& kGCD)
{
    const int32_t iSub = kGCD.m_iSubId;
    // Checked before any indexing, since the icon and group arrays have two entries and the sub-id
    // comes from the caller.
    const bool bPair = iSub == 0 || iSub == 1;
    switch (kGCD.m_iKind) {
    case KvUI_IconCtrl::GCD_KIND:
        return bPair ? columnIcons[iSub].Get() : nullptr;
    case KvUI_TableCtrl::GCD_KIND:
        return listTable;
    case KvUI_TableCellCtrl::GCD_KIND: {
        GCtrl* pkCell = listTable ? listTable->GetCell(kGCD.m_iMainIndex, kGCD.m_iSubIndex) : nullptr;
        // Only edit cells are handed out; a cell of another kind gives null, just like a missing
        // table.
        return KvUI_Cast<KvUI_EditCtrl>(pkCell) ? pkCell : nullptr;
    }
    case KvUI_ButtonGroupCtrl::GCD_KIND:
        return bPair ? buttonGroups[iSub].Get() : nullptr;
    case KvUI_ButtonGroupCtrl::BUTTON_GCD_KIND:
        // The sub-id picks the group and the main index the button within it. A group that was not
        // built, as in mode 2, gives null.
        return bPair && buttonGroups[iSub] ? buttonGroups[iSub]->GetButton(kGCD.m_iMainIndex) : nullptr;
    case KvUI_LabelCtrl::GCD_KIND:
        if (iSub == 0)
            return titleLabel;
        if (iSub == 1)
            return noteLabel;
        // Other label sub-ids go on to the base class, whereas an icon or group sub-id outside 0
        // and 1 ends in null above.
        return KvUI_WindowCtrl::GetControlByGCD(kGCD);
    default:
        return KvUI_WindowCtrl::GetControlByGCD(kGCD);
    }
}
