/*
 * Shows up to five fusion participants as rows and lets a free row be pressed. SetRows stores the
 * participants and RefreshRows redraws the rows from that stored list, while SetRowMarks lays the
 * in-use state over what was drawn. Since RefreshRows wipes the marks, SetRowMarks has to be
 * called again after SetRows. BuildContents creates the controls and OnRestore hands the row
 * buttons to the fusion window, so the presses are handled there and not here.
 */
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_TriUnionList.h"

#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_DialogParts.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_ExpertParts.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_WindowClassList.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_BitmapFontCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_EventBuilders.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_Held.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ImgButtonCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_InterfaceManager.h"

#include <gfc/GLabelCtrl.h>
#include <gfc/GProperty.h>

#include <cstdio>

KVUI_IMPLEMENT_CLASS(RvUI_Window_TriUnionList, KvUI_WindowCtrl)
RVUI_WINDOW_CLASS(RvUI_Window_TriUnionList);

namespace {

constexpr int32_t TRILIST_IMAGE_TITLE = 62440;
constexpr int32_t TRILIST_IMAGE_BADGE[2] = {62443, 62444};
constexpr int32_t TRILIST_IMAGE_IN_USE = 62442;
constexpr int32_t TRILIST_IMAGE_BUTTON = 62441;

// Kind 1 picks image 62443 and kind 2 picks 62444. With another kind the badge is left as it is,
// which means hidden here, because RefreshRows hides it before calling.
void ShowBadge(GImageCtrl* pkBadge, int32_t iKind)
{
    if (!pkBadge || (iKind != 1 && iKind != 2))
        return;
    KvUI_Held<GBitmap> pkImage = KvUI_GFCManager::GetImageFromPaletteById(TRILIST_IMAGE_BADGE[iKind - 1]);
    pkBadge->SetBitmap(pkImage);
    pkBadge->Show(true);
}

GSize TriListBitmapSize(const GImageCtrl* pkImage)
{
    return rvui_expert::BitmapSize(pkImage, GSize{0, 0});
}

} // namespace

RvUI_Window_TriUnionList::RvUI_Window_TriUnionList() : KvUI_WindowCtrl({.titleBar = 1})
{
    SetName("TriUnionList");
    SetBackgroundType(5, false);
}

// The copy takes over the references to the source's controls and its participant list; no new
// controls are built here.
RvUI_Window_TriUnionList::RvUI_Window_TriUnionList(const RvUI_Window_TriUnionList& kOther)
    : KvUI_WindowCtrl(kOther), dimOverlay(kOther.dimOverlay), participants(kOther.participants)
{
    for (int r = 0; r < ROWS; ++r) {
        rows[r].frame = kOther.rows[r].frame;
        rows[r].button = kOther.rows[r].button;
        rows[r].badge = kOther.rows[r].badge;
        rows[r].inUse = kOther.rows[r].inUse;
        rows[r].name = kOther.rows[r].name;
        rows[r].level = kOther.rows[r].level;
    }
}

RvUI_Window_TriUnionList::~RvUI_Window_TriUnionList()
{
    RvUI_InterfaceManager::RemoveWindowHandle(GetHandle());
    participants.clear();
}

bool RvUI_Window_TriUnionList::HandleMessage(const GMessage& kMessage)
{
    return KvUI_WindowCtrl::HandleMessage(kMessage);
}

void RvUI_Window_TriUnionList::BuildContents(int iArgument)
{
    using rvui_dialog::Place;
    SetPlacement(kGPlaceKeepZOrder | kGPlaceKeepPosition, 0, 0, WIDTH, HEIGHT);
    SetBackgroundColor(0xF000253Cu);
    GBoxLayout* pkMain = GetMainLayout();
    if (pkMain)
        AddDividerRow(pkMain);

    GImageCtrl* pkTitle = rvui_dialog::MakePaletteImage(TRILIST_IMAGE_TITLE, 0);
    const GSize kTitle = TriListBitmapSize(pkTitle);
    Place(this, pkTitle, "Title", 0, 1, kTitle.width, kTitle.height);
    Place(pkTitle, rvui_triunion::MakeLabel(KvUI_GFCManager::GetGFCMessageText(77109), 7, rvui_triunion::CAPTION_COLOR),
          "TitleText", 6, 0, kTitle.width - 6, kTitle.height);

    for (int r = 0; r < ROWS; ++r) {
        Row& kRow = rows[r];
        // Rows are 22 pixels apart: text starts at y = 40, 62, 84, 106 and 128, and the 17 pixel
        // high frame starts 3 pixels above it, so the last frame ends at 142.
        const int y = 40 + 22 * r;
        char acName[8];
        std::snprintf(acName, sizeof(acName), "Row%d", r);
        kRow.frame = Place(this, rvui_dialog::MakeFilledBox(0x00000000u, 768), acName, 3, y - 3, 208, 17);
        kRow.level =
            Place(this, rvui_expert::MakeFontText(6, rvui_triunion::LEVEL_COLOR, nullptr), nullptr, 217, y, 40, 12);
        GImageCtrl* pkBadge = rvui_dialog::MakePaletteImage(TRILIST_IMAGE_BADGE[0], 0);
        const GSize kBadge = TriListBitmapSize(pkBadge);
        kRow.badge = Place(this, pkBadge, nullptr, 212, y - 2, kBadge.width, kBadge.height);
        GImageCtrl* pkInUse = rvui_dialog::MakePaletteImage(TRILIST_IMAGE_IN_USE, 0);
        const GSize kInUse = TriListBitmapSize(pkInUse);
        kRow.inUse = Place(kRow.frame, pkInUse, "InUse", 0, 0, kInUse.width, kInUse.height);
        GLabelCtrl* pkName = rvui_triunion::MakeLabel(u"", 7);
        // The name lies in the same frame as the row button. Taking the label out of hit testing
        // lets a press on the text reach the button.
        pkName->SetCtrlFlags((pkName->GetFlagWord1() & ~GFC_CF_HITTEST_DESKTOP) | GFC_CF_HITTEST_NOHIT,
                             pkName->GetFlagWord2());
        kRow.name = Place(kRow.frame, pkName, "Name", 6, 0, 208, 17);
        KvUI_ImgButtonCtrl* pkButton =
            new KvUI_ImgButtonCtrl(this, 208, 17, true, false, 0x00000000u, 0x33FF6600u, 0x33FF6600u);
        KvUI_Held<GBitmap> pkImage = KvUI_GFCManager::GetImageFromPaletteById(TRILIST_IMAGE_BUTTON);
        pkButton->SetImageWithOffset(pkImage, 0, 0);
        // The row index travels with the press, so the receiver can tell which participant was
        // chosen.
        pkButton->SetMessageParams(r, rvui_triunion::GROUP_PARTICIPANT);
        if (KvUI_Held<GFormattedString> pkHelp = CreateGTMLText(KvUI_GFCManager::GetHelpMessageText(1801, 0))) {
            pkButton->SetBalloonHelp(pkHelp);
        }
        kRow.button = Place(kRow.frame, pkButton, "Button", 0, 0, 208, 17);
    }
    if (pkMain) {
        rvui_dialog::Spacer(pkMain, 175);
        AddImageCtrlToLayout(pkMain, 0xFF000000u, 1, 0);
    }
    // The dimming box is placed after the rows and spans the whole window, so it lies over them.
    // It starts hidden, and ShowDimOverlay switches it.
    GImageCtrl* pkDim = rvui_dialog::MakeFilledBox(0x4C000000u, 768);
    dimOverlay = Place(this, pkDim, "Dim", 0, 0, WIDTH, HEIGHT);
    pkDim->Show(false);
    // Puts the freshly built rows into their idle state, or fills them if participants are already
    // stored.
    RefreshRows();
    KvUI_WindowCtrl::BuildContents(iArgument);
}

bool RvUI_Window_TriUnionList::OnRestore(const void* pvOpenParam, const WindowRestoreParam* pkRestoreParam)
{
    int iScreenWidth = 0;
    int iScreenHeight = 0;
    KvUI_GFCManager::GetScreenSize(iScreenWidth, iScreenHeight);
    // On a 1024 x 768 screen this is x = 284 and y = 85 + 42 = 127.
    MoveTo(iScreenWidth - 740, (iScreenHeight - 598) / 2 + 42);
    // The presses of the rows are the fusion window's.
    GCtrl* pkOwner = KvUI_GFCManager::GetCtrl(RvUI_InterfaceManager::GetWindow(RV_WINDOW_TRI_UNION));
    // Done at each restore because the fusion window is looked up by its window id at that moment.
    // If it is not found, the buttons keep their present owner.
    for (Row& kRow : rows)
        if (kRow.button && pkOwner)
            kRow.button->SetOwnerWindow(pkOwner);
    return KvUI_WindowCtrl::OnRestore(pvOpenParam, pkRestoreParam);
}

bool RvUI_Window_TriUnionList::Close(const WindowStateParam* pkParam)
{
    for (Row& kRow : rows)
        if (kRow.button)
            KvUI_GFCManager::ClosePopupOf(kRow.button);
    return KvUI_WindowCtrl::Close(pkParam);
}

// Passing the window's own list back, as GetParticipants returns it, skips the copy but still
// redraws. Participants beyond the fifth are stored and not shown.
void RvUI_Window_TriUnionList::SetRows(const std::vector<TriUnionParticipantView>& kRows)
{
    if (&kRows != &participants)
        participants = kRows;
    RefreshRows();
}

// Each built row is first reset to empty, idle and unpressable, and then filled if a participant
// exists for it. With two participants, rows 2 to 4 therefore stay blank even if they were filled
// before. A row whose frame or button is missing is skipped, since its other controls are used
// without a check.
void RvUI_Window_TriUnionList::RefreshRows()
{
    for (int r = 0; r < ROWS; ++r) {
        Row& kRow = rows[r];
        if (!kRow.frame || !kRow.button)
            continue;
        kRow.frame->Properties().SetColor(GFC_Control_Image_Color_Inner, 0x00000000u);
        kRow.frame->Invalidate();
        kRow.inUse->Show(false);
        kRow.badge->Show(false);
        kRow.name->Show(false);
        kRow.level->Show(false);
        kRow.button->Properties().SetColor(GFC_Control_Image_Color_Bitmap_Default, IDLE_TINT);
        kRow.button->SetReactive(false);
        if (static_cast<size_t>(r) >= participants.size())
            continue;
        // Works on a copy so that the forced terminator does not alter the stored participant. A
        // name that fills its whole buffer loses its last byte.
        TriUnionParticipantView kView = participants[static_cast<size_t>(r)];
        kView.name[sizeof(kView.name) - 1] = '\0';
        kRow.button->Properties().SetColor(GFC_Control_Image_Color_Bitmap_Default, 0xFFFFFFFFu);
        kRow.button->SetReactive(true);
        kRow.name->Show(true);
        kRow.level->Show(true);
        ShowBadge(kRow.badge, kView.badgeKind);
        rvui_triunion::SetLabelUtf8(kRow.name, kView.name);
        rvui_triunion::SetLevel(kRow.level, kView.level);
    }
}

// Bit r % 32 of word r / 32 belongs to row r. With kBits = {0x5} and iCount = 3, rows 0 and 2 are
// marked and row 1 is cleared; rows 3 and 4 are not touched. A word missing from kBits counts as
// unmarked, so a short vector is not read past its end.
void RvUI_Window_TriUnionList::SetRowMarks(int32_t iCount, const std::vector<uint32_t>& kBits)
{
    for (int r = 0; r < iCount && r < ROWS; ++r) {
        Row& kRow = rows[r];
        if (!kRow.frame || !kRow.button)
            continue;
        const size_t uiWord = static_cast<size_t>(r) / 32;
        const bool bMarked = uiWord < kBits.size() && (kBits[uiWord] >> (r % 32)) & 1u;
        const int32_t iBadge =
            static_cast<size_t>(r) < participants.size() ? participants[static_cast<size_t>(r)].badgeKind : 0;
        kRow.frame->Properties().SetColor(GFC_Control_Image_Color_Inner, bMarked ? MARKED_COLOR : 0x00000000u);
        kRow.frame->Invalidate();
        kRow.button->SetReactive(!bMarked);
        // The in-use picture needs a badge kind of 1 or 2 as well as the mark; otherwise a marked
        // row shows just the colour.
        kRow.inUse->Show(bMarked && (iBadge == 1 || iBadge == 2));
        kRow.button->SetSelected(false);
    }
}

// Only the value 1 shows the overlay; other values hide it.
void RvUI_Window_TriUnionList::ShowDimOverlay(uint8_t ucFlag)
{
    if (dimOverlay)
        dimOverlay->Show(ucFlag == 1);
}
