/*
 * Builds and runs a window that switches between a scrolled list and three detail pages.
 * BuildContents creates the control tree; after that the setters fill labels and pictures in
 * place, and SetPage decides which parts are shown. List data flows from SetList into rows, and
 * RefreshRows copies up to ten records from the scroll position into ten reused row buttons.
 * Button messages carry a value and a kind; HandleMessage changes page, tab, motion or row
 * selection, then ButtonFeedback swaps the button's look and the base class gets the message.
 */
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_DevilBook.h"

#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_DialogParts.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_WindowClassList.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_EventBuilders.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_Held.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_MessageIds.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_InterfaceManager.h"
#include "client/game/RvCoomon.h"

#include <gfc/GBitmap.h>
#include <gfc/GString.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

KVUI_IMPLEMENT_CLASS(RvUI_Window_DevilBook, KvUI_WindowCtrl)
RVUI_WINDOW_CLASS(RvUI_Window_DevilBook);

using rvui_dialog::Place;

namespace {

constexpr uint32_t BOOK_BLACK = 0xFF000000u;
// ARGB frame colours indexed by lncClass: 0 blue, 1 green, 2 red. Code that indexes this table
// tests for 0..2 first.
constexpr uint32_t BOOK_LNC_COLORS[3] = {0xFF0000FFu, 0xFF00FF00u, 0xFFFF0000u};
// Left edges of the column headers inside the list panel. A column's sort button stands 30 further
// right, so column 0 has its header at 23 and its button at 53.
constexpr int BOOK_COLUMN_X[RvUI_Window_DevilBook::COLUMNS] = {23, 108, 198, 284, 583};
constexpr size_t BOOK_TEXT_UNITS = 767;
constexpr size_t BOOK_TITLE_UNITS = 384;
// UTF-8 never decodes to more UTF-16 units than it has bytes, so 6143 units hold any terminated
// text from a 6144-byte field.
constexpr size_t BOOK_DESCRIPTION_UNITS = 6143;

// Reads a fixed record field up to its NUL or its full size, whichever comes first, so a 96-byte
// name without a terminator gives 96 characters instead of running into the next field.
template <size_t N> std::string BookText(const char (&acText)[N])
{
    return std::string(acText, strnlen(acText, N));
}

// Converts to the label's wide text and cuts it at uiUnits. A null label is skipped, which lets
// the setters run before the controls exist.
void BookSetUtf8(KvUI_LabelCtrl* pkLabel, const std::string& kText, size_t uiUnits = BOOK_TEXT_UNITS)
{
    if (pkLabel)
        pkLabel->SetText(KvUI_Utf8ToBoundedText(kText.c_str(), uiUnits).GetBuffer());
}

// A GFC text used as the format of one argument.
void BookSetFormatted(KvUI_LabelCtrl* pkLabel, int32_t iTextId, RvCoomon::FormatArg kArg)
{
    BookSetUtf8(pkLabel, RvCoomon::FormatDataText(KvUI_GFCManager::GetGFCMessageTextUtf8(iTextId), {kArg}, 1535));
}

// Changes the colour the picture is drawn with. The property is written directly, so the control
// has to be invalidated for the new colour to be drawn.
void BookTint(GImageCtrl* pkImage, uint32_t uiArgb)
{
    if (!pkImage)
        return;
    pkImage->Properties().SetColor(GFC_Control_Image_Color_Bitmap_Default, uiArgb);
    pkImage->Invalidate();
}

// Makes an image control without a picture. It serves both as a place for a picture set later and
// as a bare container that shows or hides its children together.
GImageCtrl* BookBox(GCtrl* pkParent, const char* pcName, int iX, int iY, int iWidth, int iHeight)
{
    return Place(pkParent, new GImageCtrl(0x1100, GRect(), 0, 0, 0, nullptr, 0), pcName, iX, iY, iWidth, iHeight);
}

// A usFont of 0 leaves the label with the font it was constructed with.
KvUI_LabelCtrl* BookLabel(GCtrl* pkParent, const char16_t* pcText, const char* pcName, int iX, int iY, int iWidth,
                          int iHeight, uint16_t usFont = 0, uint32_t uiFlags = 7)
{
    KvUI_LabelCtrl* pkLabel = new KvUI_LabelCtrl(pcText, uiFlags);
    if (usFont)
        rvui_dialog::SetThemeFont(pkLabel, GFC_Control_Label_Font_Text_Default, usFont);
    return Place(pkParent, pkLabel, pcName, iX, iY, iWidth, iHeight);
}

} // namespace

RvUI_Window_DevilBook::RvUI_Window_DevilBook() : KvUI_WindowCtrl({.movable = 0})
{
    SetName("DevilBook");
}

// The copy points at the same controls as the source and takes its own references to them through
// held. The rows are duplicated, while the detail record is shared; that works because SetDetail
// replaces the record and never writes into the old one.
RvUI_Window_DevilBook::RvUI_Window_DevilBook(const RvUI_Window_DevilBook& kOther)
    : KvUI_WindowCtrl(kOther), ui(kOther.ui), held(kOther.held), rows(kOther.rows), detail(kOther.detail),
      page(kOther.page)
{
    std::copy(std::begin(kOther.tabState), std::end(kOther.tabState), tabState);
}

RvUI_Window_DevilBook::~RvUI_Window_DevilBook()
{
    RvUI_InterfaceManager::RemoveWindowHandle(GetHandle());
    // The plain pointers in ui go before the references that keep their controls alive, so ui
    // never points at a released control.
    rows.clear();
    ui = Controls();
    // Controls were added parent first, so popping from the back lets go of children before the
    // panels they sit in. Clearing the vector would leave the order to the library.
    while (!held.empty())
        held.pop_back();
}

// Keeps one reference of the control for the window's life.
#define BOOK_KEEP(expr) BookKeep(held, (expr))
// Returns the pointer with its own type, so a build call can be wrapped in place and assigned
// straight to a field of ui. The caller must keep parents before children, since the destructor
// releases in reverse.
template <class T> static T* BookKeep(std::vector<GRef<GObject>>& kHeld, T* pkControl)
{
    kHeld.emplace_back(pkControl);
    return pkControl;
}

// Makes a button that reports iValue and iKind, which come back as param[0] and param[1] in
// HandleMessage. An iImage or iTextId of 0 leaves out the picture or the caption.
static KvUI_ImgButtonCtrl* BookButton(GCtrl* pkOwner, GCtrl* pkParent, const char* pcName, int iX, int iY, int iWidth,
                                      int iHeight, int32_t iImage, int32_t iValue, int32_t iKind, int32_t iTextId)
{
    KvUI_ImgButtonCtrl* pkButton = new KvUI_ImgButtonCtrl(pkOwner, iWidth, iHeight, true, false, 0, 0, 0);
    pkButton->SetMessageParams(iValue, iKind);
    // The button's picture is a strip of its looks at its own size (the feedback and the sort order move its
    // origin to the look of the moment), so it is drawn unscaled.
    if (iImage > 0)
        if (KvUI_Held<GBitmap> pkImage = KvUI_GFCManager::GetImageFromPaletteById(iImage)) {
            pkButton->SetImageWithOffset(pkImage, 0, 0);
        }
    if (iTextId > 0) {
        pkButton->SetTextUtf8(KvUI_GFCManager::GetGFCMessageTextUtf8(iTextId), 15);
        pkButton->SetTextColor(BOOK_BLACK);
    }
    return Place(pkParent, pkButton, pcName, iX, iY, iWidth, iHeight);
}

// Builds the window from the frame inwards. The panel builders hang their controls on this window,
// and the base class runs last, when the tree is complete.
void RvUI_Window_DevilBook::BuildContents(int iArgument)
{
    SetPlacement(kGPlaceKeepZOrder, 0, 0, WIDTH, HEIGHT);
    BuildFrame();
    BuildListPage();
    BuildDescriptionPanel();
    BuildDataPanel();
    BuildMotionPanel();
    KvUI_WindowCtrl::BuildContents(iArgument);
}

void RvUI_Window_DevilBook::BuildFrame()
{
    if (KvUI_Held<GBitmap> pkMinimize = KvUI_GFCManager::GetImageFromPaletteById(61052)) {
        SetMinimizeIcon(pkMinimize);
    }
    rvui_dialog::PlacePicture(this, 62338, "Background", 0, 0);
    // The two titles share one rectangle, as do the counter and tab panels and the two bottom
    // bars. SetPage shows one of each pair and hides the other.
    ui.listTitle = BOOK_KEEP(BookBox(this, "ListTitle", 113, 34, 315, 34));
    rvui_dialog::SetPaletteImageOrNone(ui.listTitle, 62360);
    ui.detailTitle = BOOK_KEEP(BookBox(this, "DetailTitle", 113, 34, 315, 34));
    ui.titleIcon = BOOK_KEEP(BookBox(ui.detailTitle, "Icon", 1, 1, 32, 32));
    ui.titleFrame =
        BOOK_KEEP(Place(ui.detailTitle, rvui_dialog::MakePaletteImage(62048, 0), "IconFrame", 1, 1, 32, 32));
    // Multiplies the frame picture by the control's colour, which is what lets BookTint recolour
    // it: white keeps the picture as it is, and blue leaves just its blue part.
    ui.titleFrame->Properties().SetCombine(GFC_Control_Image_Combine_Bitmap_Default_Dest,
                                           GColorCombine{Modulate, Modulate});
    ui.titleLabel = BOOK_KEEP(
        BookLabel(ui.detailTitle, u"-----  Lv99", "Title", 45, 0, 270, 34, GFC_Control_Theme_KvUI_Theme_Font_16pt));
    // Covers the same rectangle as the three detail panels, so the model picture set by
    // SetStageTexture appears in the area of whichever panel is open.
    ui.stage = BOOK_KEEP(BookBox(this, "Stage", 70, 96, 693, 417));

    ui.counterPanel = BOOK_KEEP(BookBox(this, "Counters", 460, 18, 300, 42));
    for (int i = 0; i < 2; ++i)
        ui.counters[i] = BOOK_KEEP(BookLabel(ui.counterPanel, u"", i == 0 ? "Percentage" : "Owned", i == 0 ? 15 : 145,
                                             3, 150, 42, GFC_Control_Theme_KvUI_Theme_Font_14pt));
    ui.tabPanel = BOOK_KEEP(BookBox(this, "Tabs", 460, 18, 300, 42));
    rvui_dialog::PlacePicture(ui.tabPanel, 62341, "TabLine1", 86, 18);
    rvui_dialog::PlacePicture(ui.tabPanel, 62342, "TabLine2", 179, 18);
    for (int i = 0; i < TABS; ++i) {
        char acName[8];
        std::snprintf(acName, sizeof(acName), "Tab%d", i);
        // Tabs are 84 wide at a step of 91, so they start at 5, 96 and 187. They have no picture
        // of their own; their look comes from the overlay placed inside.
        ui.tabButtons[i] =
            BOOK_KEEP(BookButton(this, ui.tabPanel, acName, 5 + 91 * i, 9, 84, 28, 0, i, KIND_TAB, 42030 + i));
        ui.tabOverlays[i] = BOOK_KEEP(BookBox(ui.tabButtons[i], "Overlay", 0, 0, 84, 28));
    }
    // The value given to a button must equal its index in its array, because FindButton uses the
    // reported value as the index. The same holds for the bars, tabs, motions, sort and variant
    // buttons.
    ui.titleButtons[0] = BOOK_KEEP(BookButton(this, this, "Minimize", 741, 5, 24, 24, 62339, 0, KIND_TITLE, 0));
    ui.titleButtons[1] = BOOK_KEEP(BookButton(this, this, "CloseButton", 771, 5, 24, 24, 62340, 1, KIND_TITLE, 0));
    ui.listBar = BOOK_KEEP(BookBox(this, "ListBar", 444, 546, 343, 44));
    ui.listBarButtons[0] =
        BOOK_KEEP(BookButton(this, ui.listBar, "Close", 57, 10, 94, 25, 62346, 0, KIND_LIST_BAR, 42010));
    ui.listBarButtons[1] =
        BOOK_KEEP(BookButton(this, ui.listBar, "Show", 216, 10, 94, 25, 62346, 1, KIND_LIST_BAR, 42011));
    ui.detailBar = BOOK_KEEP(BookBox(this, "DetailBar", 444, 546, 343, 44));
    const int32_t aiBarImages[3] = {62347, 62346, 62348};
    const char* const apcBarNames[3] = {"Previous", "List", "Next"};
    for (int i = 0; i < 3; ++i)
        ui.detailBarButtons[i] = BOOK_KEEP(BookButton(this, ui.detailBar, apcBarNames[i], 30 + 97 * i, 10, 94, 25,
                                                      aiBarImages[i], i, KIND_DETAIL_BAR, 42020 + i));
}

void RvUI_Window_DevilBook::BuildListPage()
{
    ui.listPanel = BOOK_KEEP(BookBox(this, "List", 49, 84, 737, 454));
    for (int i = 0; i < COLUMNS; ++i) {
        char acName[16];
        std::snprintf(acName, sizeof(acName), "Header%d", i);
        // Header texts never change after this, so they are neither stored in ui nor kept in held.
        BookLabel(ui.listPanel, KvUI_GFCManager::GetGFCMessageText(42050 + i), acName, BOOK_COLUMN_X[i], 7, 100, 16,
                  GFC_Control_Theme_KvUI_Theme_Font_14pt);
        std::snprintf(acName, sizeof(acName), "Sort%d", i);
        ui.sortButtons[i] = BOOK_KEEP(
            BookButton(this, ui.listPanel, acName, BOOK_COLUMN_X[i] + 30, 23, 41, 13, 62343, i, KIND_SORT, 0));
    }
    for (int i = 0; i < ROWS; ++i) {
        char acName[8];
        std::snprintf(acName, sizeof(acName), "Row%d", i);
        // The row number is just a starting value: RefreshRows replaces it with the record's index
        // in the whole list. Rows are 36 high at a step of 40, so row 9 covers 400 to 436 of the
        // 454-high panel.
        KvUI_ImgButtonCtrl* pkRow =
            BOOK_KEEP(BookButton(this, ui.listPanel, acName, 0, 40 + 40 * i, 726, 36, 0, i, KIND_ROW, 0));
        ui.rowButtons[i] = pkRow;
        ui.rowIcons[i] = BOOK_KEEP(BookBox(pkRow, "Icon", 59, 2, 32, 32));
        ui.rowFrames[i] = BOOK_KEEP(Place(pkRow, rvui_dialog::MakePaletteImage(62048, 0), "IconFrame", 59, 2, 32, 32));
        ui.rowFrames[i]->Properties().SetCombine(GFC_Control_Image_Combine_Bitmap_Default_Dest,
                                                 GColorCombine{Modulate, Modulate});
        const int aiX[4] = {109, 200, 313, 614};
        const int aiWidth[4] = {100, 100, 192, 41};
        const char* const apcNames[4] = {"Family", "Race", "Name", "Level"};
        for (int j = 0; j < 4; ++j)
            ui.rowLabels[i][j] = BOOK_KEEP(BookLabel(pkRow, u"----", apcNames[j], aiX[j], 10, aiWidth[j], 16));
    }
    // Starts with an empty range, as no rows are loaded yet; SetList sets the real one. ROWS is
    // the page size, the number of rows visible at once.
    GScrollCtrl* pkScroll = new GScrollCtrl(GRange{0, 0}, ROWS, GFC_CF_FOCUSABLE, GFC_Control_StandardScroll_Style, 0);
    // Turns a move of the grip into MID_DEVILBOOK_SCROLL on this window, where HandleMessage
    // redraws the rows.
    pkScroll->AddMessageLink(GFC_Control_Range_Message_OnGripPos, static_cast<GCtrl*>(this), MID_DEVILBOOK_SCROLL, 0);
    ui.scrollBar = BOOK_KEEP(static_cast<GRangeCtrlBase*>(Place(ui.listPanel, pkScroll, "ScrollBar", 726, 0, 11, 454)));
}

void RvUI_Window_DevilBook::BuildDescriptionPanel()
{
    // Detail page p uses panels[p - 1], so this is page 1, with the data panel as page 2 and the
    // motion panel as page 3.
    GImageCtrl* pkPanel = ui.panels[0] = BOOK_KEEP(BookBox(this, "Description", 70, 96, 693, 417));
    rvui_dialog::PlacePicture(pkPanel, 62349, "Frame", 17, 18);
    ui.description =
        BOOK_KEEP(BookLabel(pkPanel, u"", "Text", 22, 40, 660, 377, GFC_Control_Theme_KvUI_Theme_Font_14pt, 21));
}

void RvUI_Window_DevilBook::BuildDataPanel()
{
    GImageCtrl* pkPanel = ui.panels[1] = BOOK_KEEP(BookBox(this, "Data", 70, 96, 693, 417));
    const int aiStrips[4][2] = {{27, 164}, {325, 25}, {325, 93}, {325, 295}};
    for (int i = 0; i < 4; ++i) {
        char acName[16];
        std::snprintf(acName, sizeof(acName), "Section%d", i);
        GImageCtrl* pkStrip = rvui_dialog::PlacePicture(pkPanel, 62350, acName, aiStrips[i][0], aiStrips[i][1]);
        BookLabel(pkStrip, KvUI_GFCManager::GetGFCMessageText(42111 + i), "Title", 3, 0, 250, 18);
    }
    GImageCtrl* pkFigures = rvui_dialog::PlacePicture(pkPanel, 62351, "Figures", 27, 5);
    // The eight figures are filled from three places: 0 to 3 are these lines, 4 to 6 the small
    // boxes below, and 7 the growth label. SetDetail relies on this numbering.
    for (int i = 0; i < 4; ++i) {
        char acName[16];
        std::snprintf(acName, sizeof(acName), "Line%d", i);
        ui.figures[i] = BOOK_KEEP(BookLabel(pkFigures, u"----", acName, 3, 22 * i, 400, 18));
    }
    const int aiBoxes[3][2] = {{27, 102}, {154, 102}, {27, 126}};
    for (int i = 0; i < 3; ++i) {
        char acName[16];
        std::snprintf(acName, sizeof(acName), "Box%d", i);
        GImageCtrl* pkBox = rvui_dialog::PlacePicture(pkPanel, 62352, acName, aiBoxes[i][0], aiBoxes[i][1]);
        ui.figures[4 + i] = BOOK_KEEP(BookLabel(pkBox, u"----", "Value", 3, 0, 120, 18));
    }
    GImageCtrl* pkParameters = rvui_dialog::PlacePicture(pkPanel, 62353, "Parameters", 27, 188);
    ui.figures[7] = BOOK_KEEP(BookLabel(pkParameters, u"----", "Growth", 83, 0, 114, 22));
    for (int n = 1; n <= PARAMETERS; ++n) {
        char acName[16];
        std::snprintf(acName, sizeof(acName), "Parameter%d", n - 1);
        // Two columns of eight. Numbers 1 to 8 run down the left at y 23 to 170; 9 to 16 start
        // again at the top of the right one, as 21 * 9 - 166 is 23 too.
        const int iX = n <= 8 ? 30 : 144;
        const int iY = n <= 8 ? 2 + 21 * n : 21 * n - 166;
        ui.parameterLabels[n - 1] = BOOK_KEEP(BookLabel(pkParameters, u"----", acName, iX, iY, 42, 22));
    }
    for (int n = 0; n < SKILLS; ++n) {
        char acName[16];
        std::snprintf(acName, sizeof(acName), "SkillSlot%d", n);
        GImageCtrl* pkSlot = rvui_dialog::PlacePicture(pkPanel, 62354, acName, 325 + 37 * n, 50);
        // Value and kind -1 match no button kind, so pressing a skill icon changes nothing in
        // HandleMessage or ButtonFeedback.
        ui.skillButtons[n] = BOOK_KEEP(BookButton(this, pkSlot, "Skill", 1, 1, 32, 32, 0, -1, -1, 0));
    }
    GImageCtrl* pkResistances = rvui_dialog::PlacePicture(pkPanel, 62355, "Resistances", 325, 116);
    // Labels per row; they must add up to RESISTANCES (2+3+3+5+2+2+3+3 = 23), or the running index
    // leaves resistanceLabels. Label 8, for example, is the first of row 3, after 2+3+3 labels
    // above it.
    const int aiRowCounts[8] = {2, 3, 3, 5, 2, 2, 3, 3};
    const int aiColumns[5] = {30, 101, 172, 243, 314};
    int iLabel = 0;
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < aiRowCounts[r]; ++c, ++iLabel) {
            char acName[16];
            std::snprintf(acName, sizeof(acName), "Resistance%d", iLabel);
            ui.resistanceLabels[iLabel] =
                BOOK_KEEP(BookLabel(pkResistances, u"---", acName, aiColumns[c], 21 * r, 42, 22));
        }
    GImageCtrl* pkFurther = rvui_dialog::PlacePicture(pkPanel, 62356, "FurtherSkills", 325, 318);
    for (int i = 0; i < FURTHER_SKILLS; ++i) {
        char acName[16];
        std::snprintf(acName, sizeof(acName), "Skill%d", i);
        ui.furtherLabels[i] = BOOK_KEEP(BookLabel(pkFurther, u"----", acName, 4, 21 * i, 250, 22));
    }
    BookLabel(pkPanel, KvUI_GFCManager::GetGFCMessageText(42115), "Variants", 27, 387, 186, 27, 0, 15);
    ui.variantButtons[0] =
        BOOK_KEEP(BookButton(this, pkPanel, "PreviousVariant", 37, 387, 22, 27, 62358, 0, KIND_VARIANT, 0));
    ui.variantButtons[1] =
        BOOK_KEEP(BookButton(this, pkPanel, "NextVariant", 180, 387, 22, 27, 62359, 1, KIND_VARIANT, 0));
}

void RvUI_Window_DevilBook::BuildMotionPanel()
{
    GImageCtrl* pkPanel = ui.panels[2] = BOOK_KEEP(BookBox(this, "Motions", 70, 96, 693, 417));
    for (int n = 0; n < MOTIONS; ++n) {
        char acName[16];
        std::snprintf(acName, sizeof(acName), "Motion%d", n);
        ui.motionButtons[n] =
            BOOK_KEEP(BookButton(this, pkPanel, acName, 611, 6 + 40 * n, 72, 23, 62344, n, KIND_MOTION, 42040 + n));
    }
    // The camera button takes the slot after the nine motions. CAMERA_RESET is 9, equal to
    // MOTIONS, so FindButton reaches it by its value like the others.
    ui.motionButtons[MOTIONS] =
        BOOK_KEEP(BookButton(this, pkPanel, "CameraReset", 624, 389, 46, 14, 62345, CAMERA_RESET, KIND_MOTION, 0));
}

// Opens on the list page, centred on the current screen: at 1920 x 1080 the 800 x 600 window moves
// to 560, 240. Position and page are set before the base class restores the window.
bool RvUI_Window_DevilBook::OnRestore(const void* pvCreationArg, const WindowRestoreParam* pkParam)
{
    SetPage(0);
    int iWidth = 0;
    int iHeight = 0;
    KvUI_GFCManager::GetScreenSize(iWidth, iHeight);
    MoveTo((iWidth - GetWidth()) / 2, (iHeight - GetHeight()) / 2);
    if (ui.scrollBar)
        ui.scrollBar->SetFocus(5);
    return KvUI_WindowCtrl::OnRestore(pvCreationArg, pkParam);
}

// Page 0 is the list and 1 to 3 are the detail pages. A detail page changes visibility but not the
// tab marks, so the tab handler calls SelectTab as well.
void RvUI_Window_DevilBook::SetPage(int32_t iPage)
{
    page = iPage;
    const bool bList = iPage == 0;
    for (GCtrl* pkList : {static_cast<GCtrl*>(ui.listTitle), static_cast<GCtrl*>(ui.counterPanel),
                          static_cast<GCtrl*>(ui.listPanel), static_cast<GCtrl*>(ui.listBar)})
        if (pkList)
            pkList->Show(bList);
    for (GCtrl* pkDetail : {static_cast<GCtrl*>(ui.detailTitle), static_cast<GCtrl*>(ui.tabPanel),
                            static_cast<GCtrl*>(ui.detailBar), static_cast<GCtrl*>(ui.stage)})
        if (pkDetail)
            pkDetail->Show(!bList);
    for (int i = 0; i < 3; ++i)
        if (ui.panels[i])
            ui.panels[i]->Show(iPage == i + 1);
    if (!bList)
        return;
    // Tab 1 belongs to page 2, so a later SetPage(2) finds its tab already marked. Motion and row
    // selection also start afresh whenever the list comes back.
    SelectTab(1);
    SelectMotion(0);
    for (KvUI_ImgButtonCtrl* pkRow : ui.rowButtons)
        if (pkRow)
            pkRow->SetSelected(false);
}

// Marks one tab and clears the rest; an index outside 0..2 clears them all. The marked look is the
// second one in the overlay strip, 28 down, while the first is the hover look used by
// ButtonFeedback.
void RvUI_Window_DevilBook::SelectTab(int32_t iTab)
{
    for (int i = 0; i < TABS; ++i) {
        tabState[i] = i == iTab ? 1 : 0;
        if (!ui.tabOverlays[i])
            continue;
        rvui_dialog::SetPaletteImageOrNone(ui.tabOverlays[i], i == iTab ? IMAGE_TAB_OVERLAY : 0);
        ui.tabOverlays[i]->SetImageOrigin(GPoint{0, i == iTab ? -28 : 0});
    }
}

void RvUI_Window_DevilBook::SelectMotion(int32_t iMotion)
{
    // Stops before the camera button, which is a momentary action and never stays selected.
    for (int i = 0; i < MOTIONS; ++i) {
        if (!ui.motionButtons[i])
            continue;
        ui.motionButtons[i]->SetImageOrigin(GPoint{0, i == iMotion ? -23 : 0});
        ui.motionButtons[i]->SetSelected(i == iMotion);
    }
}

int32_t RvUI_Window_DevilBook::GetSelectedTab() const
{
    for (int i = 0; i < TABS; ++i)
        if (tabState[i])
            return i;
    return -1;
}

void RvUI_Window_DevilBook::SetList(std::list<DevilBookRow>& kRows, int32_t iPercentage, int32_t iOwned, int32_t iTotal)
{
    rows.clear();
    // Moves the list nodes across without copying the large records, which is why the caller's
    // list ends up empty.
    rows.splice(rows.end(), kRows);
    if (ui.scrollBar) {
        // The last position still fills the page: 25 rows give a range of 0 to 15, and 15 shows
        // rows 15 to 24. Ten rows or fewer give 0 to 0.
        ui.scrollBar->SetRange(GRange{0, std::max(0, static_cast<int32_t>(rows.size()) - ROWS)},
                               ui.scrollBar->GetPageSize());
        ui.scrollBar->SetValue(0);
    }
    BookSetFormatted(ui.counters[0], 42100, iPercentage);
    if (ui.counters[1])
        BookSetUtf8(ui.counters[1],
                    RvCoomon::FormatDataText(KvUI_GFCManager::GetGFCMessageTextUtf8(42101), {iOwned, iTotal}, 255));
    // Called directly, after the scroll value is set, because the visible rows are chosen from
    // that value and must change even if it was 0 before.
    RefreshRows();
}

void RvUI_Window_DevilBook::RefreshRows()
{
    // Everything is hidden first, so buttons beyond the end of a short list stay hidden.
    for (KvUI_ImgButtonCtrl* pkRow : ui.rowButtons)
        if (pkRow)
            pkRow->Show(false);
    const int32_t iTop = ui.scrollBar ? ui.scrollBar->GetValue() : 0;
    auto kAt = rows.begin();
    // A std::list has no index access, so the first visible record is reached by stepping from the
    // front.
    for (int32_t i = 0; i < iTop && kAt != rows.end(); ++i)
        ++kAt;
    for (int i = 0; i < ROWS && kAt != rows.end(); ++i, ++kAt) {
        KvUI_ImgButtonCtrl* pkRow = ui.rowButtons[i];
        if (!pkRow)
            continue;
        const DevilBookRow& kRow = *kAt;
        pkRow->Show(true);
        // The button now reports the record's index in the whole list: with the scroll bar at 15,
        // the button in row 3 reports 18. HandleMessage compares against the same sum.
        pkRow->SetMessageParams(iTop + i, KIND_ROW);
        // Icon id -1 marks a devil that isn't owned. Its row shows fixed texts and a white,
        // untinted frame, and the record's own text fields are not read.
        if (kRow.iconId == -1) {
            rvui_dialog::SetPaletteImageOrNone(ui.rowIcons[i], IMAGE_UNOWNED);
            BookTint(ui.rowFrames[i], 0xFFFFFFFFu);
            for (int j = 0; j < 2; ++j)
                ui.rowLabels[i][j]->SetText(KvUI_GFCManager::GetGFCMessageText(42117));
            ui.rowLabels[i][2]->SetText(KvUI_GFCManager::GetGFCMessageText(42118));
            ui.rowLabels[i][3]->SetText(KvUI_GFCManager::GetGFCMessageText(42116));
            continue;
        }
        rvui_dialog::SetPaletteImageOrNone(ui.rowIcons[i], kRow.iconId);
        if (kRow.lncClass >= 0 && kRow.lncClass <= 2)
            BookTint(ui.rowFrames[i], BOOK_LNC_COLORS[kRow.lncClass]);
        BookSetUtf8(ui.rowLabels[i][0], BookText(kRow.familyText));
        BookSetUtf8(ui.rowLabels[i][1], BookText(kRow.raceText));
        BookSetUtf8(ui.rowLabels[i][2], BookText(kRow.name));
        char acLevel[16];
        std::snprintf(acLevel, sizeof(acLevel), "%2d", kRow.level);
        BookSetUtf8(ui.rowLabels[i][3], acLevel);
    }
}

// Picks each button's look from a strip two looks wide: 41 to the left when the order flag is 1,
// and 13 up for the sorted column. A null aucOrderFlags counts as all zero, and a column outside
// 0..4 marks none.
void RvUI_Window_DevilBook::ShowSortButtons(int32_t iColumn, const uint8_t aucOrderFlags[COLUMNS])
{
    for (int i = 0; i < COLUMNS; ++i) {
        KvUI_ImgButtonCtrl* pkButton = ui.sortButtons[i];
        if (!pkButton)
            continue;
        const int iX = aucOrderFlags && aucOrderFlags[i] == 1 ? -41 : 0;
        pkButton->SetImageOrigin(GPoint{iX, i == iColumn ? -13 : 0});
        pkButton->SetSelected(i == iColumn);
    }
}

// Wraps the texture in a bitmap that ui.stageBitmap holds while the stage shows it. A null texture
// takes the picture off the stage.
void RvUI_Window_DevilBook::SetStageTexture(IDirect3DTexture9* pkTexture)
{
    ui.stageBitmap.Adopt(pkTexture ? new GBitmapD3D9(pkTexture) : nullptr);
    if (ui.stage)
        ui.stage->SetBitmap(ui.stageBitmap);
}

// Compares the pointer with the stage rectangle in screen coordinates. It is a test of position
// alone, so it does not tell whether the stage is shown; without a stage or a desktop manager it
// answers false.
bool RvUI_Window_DevilBook::IsCursorOnStage() const
{
    GFormCtrl* pkDesktop = KvUI_GFCManager::GetDesktop();
    GCtrlManager* pkManager = pkDesktop ? pkDesktop->GetOwnManager() : nullptr;
    if (!ui.stage || !pkManager)
        return false;
    const GPoint kOrigin = ui.stage->GetScreenOrigin();
    const int iX = pkManager->GetPointer().x - kOrigin.x;
    const int iY = pkManager->GetPointer().y - kOrigin.y;
    return iX >= 0 && iX <= ui.stage->GetWidth() && iY >= 0 && iY <= ui.stage->GetHeight();
}

void RvUI_Window_DevilBook::SetHeader(const DevilBookHeader& kHeader)
{
    rvui_dialog::SetPaletteImageOrNone(ui.titleIcon, kHeader.iconId);
    if (kHeader.lncClass >= 0 && kHeader.lncClass <= 2)
        BookTint(ui.titleFrame, BOOK_LNC_COLORS[kHeader.lncClass]);
    // Large enough for the longest case: 96 bytes of name, 4 of fixed text, 11 for a number and
    // the terminator.
    char acTitle[128];
    std::snprintf(acTitle, sizeof(acTitle), "%s  Lv%d", BookText(kHeader.name).c_str(), kHeader.level);
    BookSetUtf8(ui.titleLabel, acTitle, BOOK_TITLE_UNITS);
}

void RvUI_Window_DevilBook::SetDetail(const DevilBookDetail& kDetail)
{
    // A fresh copy is made for each call, so the caller may discard its record. A pointer from
    // GetDetail should not be kept past the next SetDetail.
    detail = std::make_shared<DevilBookDetail>(kDetail);
    const DevilBookDetail& d = *detail;
    BookSetUtf8(ui.description, BookText(d.description), BOOK_DESCRIPTION_UNITS);
    BookSetFormatted(ui.figures[0], 42102, BookText(d.name));
    // The three class texts are 42103 to 42105. The range check matters because 42106 is already
    // the level line.
    if (d.lncClass >= 0 && d.lncClass <= 2 && ui.figures[1])
        ui.figures[1]->SetText(KvUI_GFCManager::GetGFCMessageText(42103 + d.lncClass));
    BookSetFormatted(ui.figures[2], 42106, d.level);
    BookSetFormatted(ui.figures[3], 42107, BookText(d.raceLine));
    BookSetFormatted(ui.figures[4], 42108, d.number);
    BookSetFormatted(ui.figures[5], 42109, d.levelProduct);
    BookSetFormatted(ui.figures[6], 42110, BookText(d.typeText));
    BookSetUtf8(ui.figures[7], BookText(d.growthName));
    for (int i = 0; i < PARAMETERS; ++i)
        BookSetUtf8(ui.parameterLabels[i], std::to_string(d.parameters[i]));
    for (int i = 0; i < SKILLS; ++i) {
        KvUI_ImgButtonCtrl* pkButton = ui.skillButtons[i];
        if (!pkButton)
            continue;
        // An icon id below 1 means an empty skill slot; its picture and text are cleared so
        // nothing remains from the previous devil.
        const bool bSkill = d.skills[i].iconId >= 1;
        KvUI_Held<GBitmap> pkImage = bSkill ? KvUI_GFCManager::GetImageFromPaletteById(d.skills[i].iconId) : nullptr;
        pkButton->SetBitmap(pkImage);
        // The converted string is a temporary that lives until the end of this statement, so the
        // buffer is valid during the call and must not be stored outside it.
        pkButton->SetText(
            bSkill ? KvUI_Utf8ToBoundedText(BookText(d.skills[i].text).c_str(), BOOK_DESCRIPTION_UNITS).GetBuffer()
                   : u"");
    }
    for (int i = 0; i < RESISTANCES; ++i) {
        KvUI_LabelCtrl* pkLabel = ui.resistanceLabels[i];
        if (!pkLabel)
            continue;
        BookSetUtf8(pkLabel, BookText(d.resistanceTexts[i]));
        const int32_t v = d.resistanceValues[i];
        // Colours by the number, not the text: 50 and up light red, -50 and down light blue, and
        // 49 or -49 still the normal pale colour.
        pkLabel->SetTextColor(v >= 50 ? 0xFFFF8080u : v <= -50 ? 0xFF8080FFu : 0xFFDCFFFFu);
    }
    for (int i = 0; i < FURTHER_SKILLS; ++i)
        BookSetUtf8(ui.furtherLabels[i], BookText(d.skillNames[i]));
}

// Turns a reported kind and value back into the button. KIND_ROW and unknown kinds give null, as
// does a value outside the array.
KvUI_ImgButtonCtrl* RvUI_Window_DevilBook::FindButton(int32_t iKind, int32_t iValue) const
{
    auto Pick = [iValue](KvUI_ImgButtonCtrl* const* apkButtons, int iCount) -> KvUI_ImgButtonCtrl* {
        return iValue >= 0 && iValue < iCount ? apkButtons[iValue] : nullptr;
    };
    switch (iKind) {
    case KIND_TITLE:
        return Pick(ui.titleButtons, 2);
    case KIND_LIST_BAR:
        return Pick(ui.listBarButtons, 2);
    case KIND_DETAIL_BAR:
        return Pick(ui.detailBarButtons, 3);
    case KIND_TAB:
        return Pick(ui.tabButtons, TABS);
    case KIND_MOTION:
        return Pick(ui.motionButtons, MOTIONS + 1);
    case KIND_SORT:
        return Pick(ui.sortButtons, COLUMNS);
    case KIND_VARIANT:
        return Pick(ui.variantButtons, 2);
    default:
        return nullptr;
    }
}

// Moves a button's picture strip to the look for the mouse event. Button-up counts as hovering,
// and other messages return before their parameters are read as a value and kind.
void RvUI_Window_DevilBook::ButtonFeedback(const GMessage& kMessage)
{
    const bool bLeave = kMessage.id == KVUI_MID_IMGBTN_LEAVE;
    const bool bOver = kMessage.id == KVUI_MID_IMGBTN_ENTER || kMessage.id == KVUI_MID_IMGBTN_UP;
    const bool bDown = kMessage.id == KVUI_MID_IMGBTN_DOWN;
    if (!bLeave && !bOver && !bDown)
        return;
    const int32_t iValue = static_cast<int32_t>(kMessage.param[0]);
    const int32_t iKind = static_cast<int32_t>(kMessage.param[1]);
    KvUI_ImgButtonCtrl* pkButton = FindButton(iKind, iValue);
    if (!pkButton)
        return;
    switch (iKind) {
    case KIND_TITLE:
        // Three looks of 24 each: normal, hovered and pressed.
        pkButton->SetImageOrigin(GPoint{0, bLeave ? 0 : bOver ? -24 : -48});
        break;
    case KIND_LIST_BAR:
    case KIND_DETAIL_BAR:
        pkButton->SetImageOrigin(GPoint{0, bDown ? -25 : 0});
        break;
    case KIND_TAB:
        // The selected tab keeps its mark whatever the mouse does. Another tab gets the hover look
        // while the mouse is over it and loses the overlay on press or leave.
        if (tabState[iValue] == 0) {
            rvui_dialog::SetPaletteImageOrNone(ui.tabOverlays[iValue], bOver ? IMAGE_TAB_OVERLAY : 0);
            ui.tabOverlays[iValue]->SetImageOrigin(GPoint{0, 0});
        }
        break;
    case KIND_MOTION:
        // The nine motion buttons are left alone, because their picture position shows which one
        // is selected.
        if (iValue == CAMERA_RESET)
            pkButton->SetImageOrigin(GPoint{0, bDown ? -14 : 0});
        break;
    case KIND_SORT:
        // Keeps x, where ShowSortButtons put the sort direction, and changes the row of the strip
        // alone.
        pkButton->SetImageOrigin(GPoint{pkButton->GetImageOrigin().x, bDown ? -26 : 0});
        break;
    case KIND_VARIANT:
        pkButton->SetImageOrigin(GPoint{0, bDown ? -27 : 0});
        break;
    default:
        break;
    }
}

// Acts on the parts the window can settle by itself. The message always goes on to ButtonFeedback
// and the base class, whether or not a case here matched.
bool RvUI_Window_DevilBook::HandleMessage(const GMessage& kMessage)
{
    if (kMessage.id == KVUI_MID_BUTTON_EXEC) {
        const int32_t iValue = static_cast<int32_t>(kMessage.param[0]);
        switch (static_cast<int32_t>(kMessage.param[1])) {
        case KIND_TITLE:
            if (iValue == 0)
                Minimize(nullptr);
            else if (iValue == 1)
                Close(nullptr);
            break;
        case KIND_TAB:
            if (iValue >= 0 && iValue < TABS) {
                SetPage(iValue + 1);
                SelectTab(iValue);
            }
            break;
        case KIND_MOTION:
            if (iValue >= 0 && iValue < MOTIONS)
                SelectMotion(iValue);
            break;
        case KIND_ROW: {
            const int32_t iTop = ui.scrollBar ? ui.scrollBar->GetValue() : 0;
            bool bAgain = false;
            for (int i = 0; i < ROWS; ++i) {
                KvUI_ImgButtonCtrl* pkRow = ui.rowButtons[i];
                if (!pkRow || !pkRow->IsVisible())
                    continue;
                const bool bChosen = i + iTop == iValue;
                // The state must be read before SetSelected below marks the row, or a first click
                // would already look like a second one.
                bAgain = bAgain || (bChosen && pkRow->GetState() == KvUI_ImgButtonCtrl::STATE_SELECTED);
                pkRow->SetSelected(bChosen);
            }
            // Choosing the row that was already selected acts as a shortcut for the Show button,
            // so the execute message is sent to that button.
            if (bAgain && ui.listBarButtons[1]) {
                GMessage kExecute;
                kExecute.id = KVUI_MID_IMGBTN_EXECUTE;
                ui.listBarButtons[1]->SendMessage(kExecute);
            }
            if (ui.scrollBar)
                ui.scrollBar->SetFocus(5);
            break;
        }
        case KIND_SORT:
            if (ui.scrollBar)
                ui.scrollBar->SetFocus(5);
            break;
        default:
            break;
        }
    } else if (kMessage.id == MID_DEVILBOOK_SCROLL) {
        // The ten buttons are about to show other records, so a selection left on one would point
        // at the wrong devil.
        for (KvUI_ImgButtonCtrl* pkRow : ui.rowButtons)
            if (pkRow)
                pkRow->SetSelected(false);
        RefreshRows();
    }
    ButtonFeedback(kMessage);
    return KvUI_WindowCtrl::HandleMessage(kMessage);
}
