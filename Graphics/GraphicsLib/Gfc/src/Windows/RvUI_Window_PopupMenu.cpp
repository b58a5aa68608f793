/*
 * Lays out a reusable pop-up menu from a set of visibility flags. BuildContents creates a button
 * for each entry once, hidden, and later fills only show, stack and relabel what is there. Both
 * SetEntries and SetEntriesByMask end in Fill, which picks one of two layouts, stamps the context
 * value on the buttons and fits the window height to the result.
 */
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_PopupMenu.h"

#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_DialogParts.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_WindowClassList.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_EventBuilders.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ImgButtonCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_InterfaceManager.h"

#include <gfc/GLabelCtrl.h>
#include <gfc/GLayout.h>

#include <string>

KVUI_IMPLEMENT_CLASS(RvUI_Window_PopupMenu, KvUI_WindowCtrl)
RVUI_WINDOW_CLASS(RvUI_Window_PopupMenu);

using rvui_dialog::Place;

namespace {

// The first layout covers entries 0-16, each shown only if its flag is 1.
constexpr int POPUP_FIRST_LAYOUT_LAST = 16;
// Entries 17-25 appear together whenever the second layout is chosen; only those after 25 depend
// on their own flags.
constexpr int POPUP_ALWAYS_LAST = 25;
constexpr int POPUP_GAP_BEFORE_16 = 16;
constexpr int POPUP_MASK_ENTRIES = 12;
constexpr uint32_t POPUP_MASK_SECOND = 1u << 12;

} // namespace

RvUI_Window_PopupMenu::RvUI_Window_PopupMenu() : KvUI_WindowCtrl({.titleBar = 1})
{
    SetName("PopupMenu");
}

RvUI_Window_PopupMenu::RvUI_Window_PopupMenu(const RvUI_Window_PopupMenu& kOther)
    : KvUI_WindowCtrl(kOther), RvPopupMenuOps(kOther), titleLabel(kOther.titleLabel), bottomLine(kOther.bottomLine),
      contextValue(kOther.contextValue)
{
    // Copies references, not controls: both windows refer to the same buttons until BuildContents
    // assigns new ones to the copy.
    for (int i = 0; i < ENTRIES; ++i)
        entryButtons[i] = kOther.entryButtons[i];
}

RvUI_Window_PopupMenu::~RvUI_Window_PopupMenu()
{
    RvUI_InterfaceManager::RemoveWindowHandle(GetHandle());
}

void RvUI_Window_PopupMenu::BuildContents(int iArgument)
{
    // The height stays 0 here because it depends on the entries shown; Fill sets it.
    SetPlacement(kGPlaceKeepPosition | kGPlaceKeepZOrder, 0, 0, WIDTH, 0);
    GLabelCtrl* pkTitle = new GLabelCtrl(0x1100, GRect(), 0, 0, GFC_Control_StandardLabel_Style);
    pkTitle->Init(u"", 15);
    titleLabel = Place(this, pkTitle, "Title", 0, 0, WIDTH, TITLE_HEIGHT);
    if (GBoxLayout* pkLayout = GetMainLayout()) {
        AddDividerRow(pkLayout);
        rvui_dialog::Spacer(pkLayout, 17);
        AddImageCtrlToLayout(pkLayout, 0xFF000000u, 1, 0);
    }
    for (int i = 0; i < ENTRIES; ++i) {
        KvUI_ImgButtonCtrl* pkButton = new KvUI_ImgButtonCtrl(this, WIDTH, ENTRY_HEIGHT, true, false, 0x00000000u,
                                                              0x33FF6600u, 0x4CFF6600u, false, false);
        const char* pcText = KvUI_GFCManager::GetGFCMessageTextUtf8(FIRST_TEXT + i);
        pkButton->SetTextUtf8(pcText ? pcText : "", 7);
        // The first parameter is the entry index, which identifies the choice. The second is the
        // context, -1 until a fill replaces it.
        pkButton->SetMessageParams(i, -1);
        entryButtons[i] = Place(this, pkButton, ("Entry" + std::to_string(i)).c_str(), 0, 0, WIDTH, ENTRY_HEIGHT);
        pkButton->Show(false);
    }
    GImageCtrl* pkLine = rvui_dialog::MakeFilledBox(0xFF000000u, 0x300);
    bottomLine = Place(this, pkLine, "BottomLine", 0, TITLE_HEIGHT, WIDTH, 1);
    KvUI_WindowCtrl::BuildContents(iArgument);
}

// aucVisible must not be null and must hold 29 flags; SetEntries replaces a null pointer before
// calling.
void RvUI_Window_PopupMenu::Fill(const char* pcTitle, const uint8_t* aucVisible, int32_t iContext)
{
    contextValue = iContext;
    // Hides every entry first, since the previous fill may have shown others, and gives hidden
    // ones the new context too.
    for (int i = 0; i < ENTRIES; ++i)
        if (entryButtons[i]) {
            entryButtons[i]->Show(false);
            entryButtons[i]->SetMessageParams(i, iContext);
        }
    int y = TITLE_HEIGHT;
    // y moves on only for an entry that is really placed, so the shown ones close up without
    // holes.
    auto ShowEntry = [&](int i) {
        if (!entryButtons[i])
            return;
        entryButtons[i]->Show(true);
        entryButtons[i]->SetPlacement(kGPlaceKeepSize | kGPlaceKeepZOrder, 0, y, 0, 0);
        y += ENTRY_HEIGHT;
    };
    // The flag of entry 17 chooses the layout, and in the second one the flags of 0-16 and 18-25
    // are ignored. With only 26 added, ten rows run from 18 to 178.
    if (aucVisible[SECOND_LAYOUT] == 1) {
        for (int i = SECOND_LAYOUT; i <= POPUP_ALWAYS_LAST; ++i)
            ShowEntry(i);
        for (int i = POPUP_ALWAYS_LAST + 1; i < ENTRIES; ++i)
            if (aucVisible[i] == 1)
                ShowEntry(i);
    } else {
        for (int i = 0; i <= POPUP_FIRST_LAYOUT_LAST; ++i)
            if (aucVisible[i] == 1) {
                // Entry 16 is set apart by an extra gap. With 0, 2 and 16 shown, the rows start at
                // 18, 34 and 66, and y ends at 82.
                if (i == POPUP_FIRST_LAYOUT_LAST)
                    y += POPUP_GAP_BEFORE_16;
                ShowEntry(i);
            }
    }
    if (bottomLine)
        bottomLine->SetPlacement(kGPlaceKeepSize | kGPlaceKeepZOrder, 0, y, 0, 0);
    if (titleLabel) {
        const GString kTitle = KvUI_Utf8ToBoundedText(pcTitle ? pcTitle : "", TITLE_UNITS);
        titleLabel->SetText(kTitle.GetBuffer() ? kTitle.GetBuffer() : u"");
    }
    // The extra pixel is for the bottom line at y. With no entries the window is 18 + 1 = 19 high.
    SetPlacement(kGPlaceKeepPosition | kGPlaceKeepZOrder, 0, 0, WIDTH, y + 1);
}

void RvUI_Window_PopupMenu::SetEntries(const char* pcTitle, const uint8_t* aucVisible, int32_t iContext)
{
    // A null array counts as nothing visible, which leaves the title and the bottom line.
    uint8_t aucNone[ENTRIES] = {};
    Fill(pcTitle, aucVisible ? aucVisible : aucNone, iContext);
}

void RvUI_Window_PopupMenu::SetEntriesByMask(const char* pcTitle, uint32_t uiMask, int32_t iContext)
{
    uint8_t aucVisible[ENTRIES] = {};
    // Bit 12 changes what the mask means: bits 0-11 are then ignored and bits 13-15 map to entries
    // 26-28. For example, 0x5000 has bits 12 and 14 set and shows 17-25 plus 27. Without bit 12, a
    // mask cannot reach entries 12-16.
    if (uiMask & POPUP_MASK_SECOND) {
        aucVisible[SECOND_LAYOUT] = 1;
        for (int b = 0; b < 3; ++b)
            aucVisible[26 + b] = (uiMask >> (13 + b)) & 1u ? 1 : 0;
    } else {
        for (int i = 0; i < POPUP_MASK_ENTRIES; ++i)
            aucVisible[i] = (uiMask >> i) & 1u ? 1 : 0;
    }
    Fill(pcTitle, aucVisible, iContext);
}

bool RvUI_Window_PopupMenu::OnRestore(const void* pvCreationArg, const WindowRestoreParam* pkParam)
{
    // The same buttons serve every opening, so the mark of an earlier choice is cleared before the
    // menu shows again.
    for (KvUI_ImgButtonCtrl* pkButton : entryButtons)
        if (pkButton)
            pkButton->SetSelected(false);
    return KvUI_WindowCtrl::OnRestore(pvCreationArg, pkParam);
}
