/*
 * Shows three lists of key assignments behind tabs, with a fixed set of row controls moved over
 * the chosen list by a scroll bar. The entry lists hold the data and the rows only display it:
 * RefreshRows copies the entries from the scroll position onward into the rows. BuildContents
 * creates the controls and the entries but leaves the rows blank until ShowTab runs, which a tab
 * message brings about. SetKeyText and SetKeyState store into an entry first and touch a control
 * only if that entry is on screen. Scrolling, choosing a tab, the defaults button and restoring
 * the window all end in RefreshRows.
 */
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_KeyConfig.h"

#include "Graphics/GraphicsLib/Gfc/src/GCD.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_EventBuilders.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_Held.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_MessageIds.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_Text.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_InterfaceManager.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_DialogParts.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_WindowClassList.h"

#include <gfc/GLayout.h>

#include <cstdio>
#include <cstring>
#include <string>

KVUI_IMPLEMENT_CLASS(RvUI_Window_KeyConfig, KvUI_WindowCtrl)
RVUI_WINDOW_CLASS(RvUI_Window_KeyConfig);

using rvui_dialog::Place;

namespace {

constexpr int32_t KEYCFG_IMAGE_MINIMIZED = 61053;
constexpr int32_t KEYCFG_IMAGE_HEADER = 62024;
constexpr int32_t KEYCFG_IMAGE_BUTTON_BAR = 62031;
constexpr int32_t KEYCFG_TEXT_TABS[3] = {53100, 53101, 53102};
constexpr int32_t KEYCFG_TEXT_BUTTONS[3] = {53000, 53001, 53002};
constexpr int32_t KEYCFG_TEXT_TITLE = 53105;
constexpr int32_t KEYCFG_TEXT_CAPTION_ACTIONS = 53106;
constexpr int32_t KEYCFG_TEXT_CAPTION_SHORTCUTS = 53107;
constexpr uint32_t KEYCFG_TOOLKIT_TAB_KEY = 0xFF09;
constexpr uint32_t KEYCFG_HEADING_COLOR = 0xFF239EE7u;
constexpr uint32_t KEYCFG_ACTION_COLOR = 0xFFFFFFFFu;
constexpr size_t KEYCFG_SHOWN_UNITS = 384;
constexpr int KEYCFG_FOCUS_REASON = 5;

// One tab's list: iCount entries whose texts have consecutive ids from iFirstText.
struct KeyConfigList
{
    int32_t iFirstText;
    int iCount;
    // Positions within the list, not text ids; a position of iCount or more would match no entry.
    std::vector<int> kHeadings;
};

// The text ranges follow each other without a gap: 53108 + 35 = 53143 and 53143 + 29 = 53172. A
// larger count in one of the first two lists would therefore show texts of the next. Heading 11 of
// the first list is text 53119.
const KeyConfigList KEYCFG_LISTS[3] = {
    {53108, 35, {0, 11, 14, 20, 30, 32}},
    {53143, 29, {0, 3, 12}},
    {53172, 47, {0, 7, 15, 21, 25, 33, 36, 38, 41}},
};

// The scroll maxima: the list sizes less 14.
constexpr int KEYCFG_RANGE_MAXIMA[3] = {21, 15, 33};

// A missing text becomes an empty one, so the label is made in either case. The caller gets a new
// control and hands it on to Place.
GLabelCtrl* KeyConfigLabel(uint32_t uiLabelFlags, const char16_t* pcText)
{
    GLabelCtrl* pkLabel = new GLabelCtrl(0x1100, GRect(), 16, 0, GFC_Control_StandardLabel_Style);
    pkLabel->Init(pcText ? pcText : u"", uiLabelFlags);
    return pkLabel;
}

void KeyConfigCopy(char (&acTo)[KeyConfigEntry::TEXT_SIZE], const char* pcFrom)
{
    // The parameter is a reference to the whole array, so sizeof gives its full size; with a plain
    // pointer it would give the pointer's size. The copy is bounded and terminated, and a null
    // source clears the text.
    snprintf(acTo, sizeof(acTo), "%s", pcFrom ? pcFrom : "");
    // A cut in the middle of a UTF-8 sequence drops the partial character.
    size_t uiLength = strlen(acTo);
    if (uiLength == sizeof(acTo) - 1 && pcFrom && strlen(pcFrom) > uiLength) {
        while (uiLength > 0 && (static_cast<unsigned char>(acTo[uiLength]) & 0xC0) == 0x80)
            --uiLength;
        acTo[uiLength] = 0;
    }
}

} // namespace

RvUI_Window_KeyConfig::RvUI_Window_KeyConfig() : KvUI_WindowCtrl({.titleBar = 1})
{
    SetName("KeyConfig");
}

RvUI_Window_KeyConfig::RvUI_Window_KeyConfig(const RvUI_Window_KeyConfig& kOther)
    : KvUI_WindowCtrl(kOther), listCaption(kOther.listCaption), tabStrip(kOther.tabStrip), scrollBar(kOther.scrollBar),
      listPanel(kOther.listPanel), currentTab(kOther.currentTab)
{
    for (int i = 0; i < 3; ++i)
        answerButtons[i] = kOther.answerButtons[i];
    for (int r = 0; r < ROWS; ++r)
        rows[r] = kOther.rows[r];
    // The entries are copied by value, so each window has its own list data, while the control
    // members copied above refer to the source's controls.
    for (int t = 0; t < TABS; ++t)
        entries[t] = kOther.entries[t];
}

RvUI_Window_KeyConfig::~RvUI_Window_KeyConfig()
{
    // The handle is taken out of the manager while the window is still whole, before its members
    // and base class are destroyed.
    RvUI_InterfaceManager::RemoveWindowHandle(GetHandle());
    for (std::vector<KeyConfigEntry>& kList : entries)
        kList.clear();
}

// Drops the references this object holds and leaves the members null, the state that TopEntry,
// RefreshRows and the setters test for. The entry lists are not touched.
void RvUI_Window_KeyConfig::ReleaseControls()
{
    for (KeyConfigRow& kRow : rows)
        kRow = KeyConfigRow();
    listPanel.Reset();
    for (int i = 2; i >= 0; --i)
        answerButtons[i].Reset();
    scrollBar.Reset();
    tabStrip.Reset();
    listCaption.Reset();
}

// A state outside 0 to 2 gets the colour of state 0, so a state of 3 never reads past the table.
uint32_t RvUI_Window_KeyConfig::StateColor(int32_t iState)
{
    return iState >= 0 && iState <= 2 ? STATE_COLORS[iState] : STATE_COLORS[0];
}

void RvUI_Window_KeyConfig::BuildContents(int)
{
    // References from an earlier build go first, so that the members name only controls of this
    // build.
    ReleaseControls();
    const int32_t iHandle = KvUI_GFCManager::GetControlHandle(this);
    // The manager's text buffer is reused by the next lookup: the texts are copied.
    std::u16string akTabs[3];
    std::u16string akButtons[3];
    for (int i = 0; i < 3; ++i) {
        const char16_t* pcTab = KvUI_GFCManager::GetGFCMessageText(KEYCFG_TEXT_TABS[i]);
        akTabs[i] = pcTab ? pcTab : u"";
        const char16_t* pcButton = KvUI_GFCManager::GetGFCMessageText(KEYCFG_TEXT_BUTTONS[i]);
        akButtons[i] = pcButton ? pcButton : u"";
    }
    // The size has to be set before the width and height are read below, because the header, tabs,
    // scroll bar and button bar are placed from those two values.
    SetPlacement(kGPlaceKeepPosition | kGPlaceKeepZOrder, 0, 0, WIDTH, HEIGHT);
    if (KvUI_Held<GBitmap> pkIcon = KvUI_GFCManager::GetImageFromPaletteById(KEYCFG_IMAGE_MINIMIZED)) {
        SetMinimizeIcon(pkIcon);
    }
    const int w = GetWidth();
    const int h = GetHeight();

    GBoxLayout* pkLayout = GetMainLayout();
    AddDividerRow(pkLayout);
    pkLayout->AddSpacer(2, 2);
    KvUI_Held<GHBoxLayout> pkTitleRow = new GHBoxLayout(0, 2);
    pkLayout->AddLayout(pkTitleRow);
    rvui_dialog::Stretch(pkTitleRow);
    AddMinimizeButtonToLayout(pkTitleRow, GCD(iHandle, GCD::KIND_WINDOW_PART, GCD::SUB_MINIMIZE), 0);
    pkTitleRow->AddSpacer(3, 3);
    AddCloseButtonToLayout(pkTitleRow, GCD(iHandle, GCD::KIND_WINDOW_PART, GCD::SUB_CLOSE));
    pkTitleRow->AddSpacer(3, 3);
    pkLayout->AddSpacer(2, 2);
    AddImageCtrlToLayout(pkLayout, 0xFF000000u, 1, 0);

    // The header is placed by coordinates on the window, not through the main layout; the spacer
    // of 71 added further down keeps room for it there.
    GImageCtrl* pkHeader = Place(this, rvui_dialog::MakePaletteImage(KEYCFG_IMAGE_HEADER, 0), "Header", 0, 18, w, 72);
    KvUI_Held<GHBoxLayout> pkIconRow = new GHBoxLayout(0, 0x30);
    pkIconRow->SetRect(0, 12, 0, 0);
    pkIconRow->AddSpacer(10, 10);
    AddTitleIconToLayout(pkIconRow, iHandle, true);
    pkHeader->SetLayout(pkIconRow);
    GLabelCtrl* pkTitle = KeyConfigLabel(7, KvUI_GFCManager::GetGFCMessageText(KEYCFG_TEXT_TITLE));
    rvui_dialog::SetThemeFont(pkTitle, GFC_Control_Label_Font_Text_Default,
                              GFC_Control_Theme_KvUI_Theme_Font_16ptShadow);
    // The widths stop at the parent's right edge (the text is cut there either way).
    Place(pkHeader, pkTitle, "Title", 60, 0, w - 60, 62);

    pkLayout->AddSpacer(71, 71);
    AddImageCtrlToLayout(pkLayout, 0xFF000000u, 1, 0);

    GTabCtrl* pkTabs = new GTabCtrl(0x1100, GRect(), 0x8040);
    rvui_dialog::SetThemeStyle(pkTabs, GFC_Control_StandardTab_Style);
    // The link passes the parameters on because HandleMessage takes the index of the chosen tab
    // from param[0].
    pkTabs->AddMessageLink(GFC_Control_Tab_Message_OnUISelectItem, static_cast<GCtrl*>(this), MID_KEYCONFIG_TAB,
                           kGLinkPassParameters);
    for (int t = 0; t < TABS; ++t)
        pkTabs->InsertItem(t, akTabs[t].c_str(), -1, t);
    tabStrip = Place(this, pkTabs, "Tabs", 0, 73, w, 20);

    // The range 0 to 99 is only a starting value. ShowTab replaces it with the range of the tab
    // and keeps the page size.
    GScrollCtrl* pkScroll =
        new GScrollCtrl(GRange{0, 99}, 50, 4 | GFC_CF_FOCUSABLE, GFC_Control_StandardScroll_Style, 0);
    pkScroll->SetRangeFlags(0);
    // No parameters are needed here: the handler only calls RefreshRows, which reads the position
    // from the scroll bar itself.
    pkScroll->AddMessageLink(GFC_Control_Range_Message_OnGripPos, static_cast<GCtrl*>(this), MID_KEYCONFIG_SCROLLCTRL,
                             0);
    // The bar starts at 90 and is h - 130 high, so it ends at h - 40, exactly where the button bar
    // begins.
    scrollBar = Place(this, pkScroll, "Scroll", w - 11, 90, 11, h - 130);

    BuildKeyList();

    GImageCtrl* pkBar =
        Place(this, rvui_dialog::MakePaletteImage(KEYCFG_IMAGE_BUTTON_BAR, 0), "ButtonBar", 0, h - 40, w, 19);
    KvUI_Held<GHBoxLayout> pkButtonRow = new GHBoxLayout(0, 0x31);
    static const char* const BUTTON_NAMES[3] = {"Confirm", "Defaults", "Cancel"};
    pkButtonRow->AddSpacer(3, 3);
    // The first two buttons stand at the left with one pixel between them; the stretch before the
    // third moves it to the right end.
    for (int i = 0; i < 3; ++i) {
        if (i == 1)
            pkButtonRow->AddSpacer(1, 1);
        if (i == 2)
            rvui_dialog::Stretch(pkButtonRow);
        const char16_t* pcCaption = akButtons[i].c_str();
        // The width follows the caption, at 7 pixels a column with two columns to spare: a caption
        // of 6 columns gives (6 + 2) * 7 = 56.
        const int iWidth = (CountDisplayColumns(pcCaption) + 2) * 7;
        KvUI_ButtonCtrl* pkButton = new KvUI_ButtonCtrl(iWidth, 17, false, 0, 0, 0, GFC_Control_StandardButton_Style);
        rvui_dialog::SetThemeStyle(pkButton, GFC_Control_Theme_GFC_Control_CommonButton_00);
        rvui_dialog::SetThemeFont(pkButton, GFC_Control_Button_Font_Text, GFC_Control_Theme_KvUI_Theme_Font_14pt);
        pkButton->SetText(pcCaption);
        pkButton->SetName(BUTTON_NAMES[i]);
        pkButton->SetGCD(GCD(iHandle, KvUI_ButtonCtrl::GCD_KIND, 0, i));
        pkButton->SetPlacement(kGPlaceKeepZOrder, 0, 0, iWidth, 17);
        pkBar->AddChild(pkButton);
        AddCtrlToLayout(pkButtonRow, pkButton, iWidth, 17, 0, -1);
        // Adopt takes over the reference the button was created with, so no release is needed
        // here.
        answerButtons[i].Adopt(pkButton);
    }
    pkButtonRow->AddSpacer(3, 3);
    pkBar->SetLayout(pkButtonRow);
    // Only the index is set. The rows stay blank until ShowTab fills them, which OnRestore sees
    // to.
    currentTab = 0;
}

// Creates the list panel with its caption and the fixed row controls, then the entries. The rows
// belong to no particular entry; RefreshRows decides what each one shows.
void RvUI_Window_KeyConfig::BuildKeyList()
{
    GImageCtrl* pkPanel = new GImageCtrl(0x1100, GRect(), 0, 0, 0, nullptr, 0);
    listPanel = Place(this, pkPanel, "List", 0, 91, 359, 329);
    GLabelCtrl* pkCaption = KeyConfigLabel(23, KvUI_GFCManager::GetGFCMessageText(KEYCFG_TEXT_CAPTION_ACTIONS));
    listCaption = Place(pkPanel, pkCaption, "Caption", 12, 6, 359 - 12, 36);
    for (int r = 0; r < ROWS; ++r) {
        KeyConfigRow& kRow = rows[r];
        char acName[16];
        snprintf(acName, sizeof(acName), "Row%d", r);
        GImageCtrl* pkRowPanel = new GImageCtrl(0x1100, GRect(), 0, 0, 0, nullptr, 0);
        // Rows are 20 high and start below the caption: row 3 is at 48 + 60 = 108.
        kRow.panel = Place(pkPanel, pkRowPanel, acName, 0, 48 + 20 * r, 359, 20);
        kRow.label = Place(pkRowPanel, KeyConfigLabel(7, u""), "Label", 12, 0, 359 - 12, 20);
        GImageCtrl* pkBox = rvui_dialog::MakeFilledBox(STATE_COLORS[0], 0x300);
        // The box ends at 227 + 120 = 347, which leaves 12 of the panel's 359 at the right, the
        // same margin the label has at the left.
        kRow.keyBox = Place(pkRowPanel, pkBox, "KeyBox", 227, 2, 120, 16);
        KvUI_EditCtrl* pkEdit = new KvUI_EditCtrl(1, 51, GFC_Control_ClearEdit_Style);
        // A press of the Tab key in a key field goes to the window as RVUI_MID_KEYCONFIG_TAB,
        // where HandleMessage ends it. The key filter keeps other keys from raising this message.
        GMessageLink kLink;
        kLink.message = GFC_Input_Keyboard_Message_OnKeyDown;
        kLink.targetMessage = RVUI_MID_KEYCONFIG_TAB;
        kLink.flags = kGLinkFilterKeys;
        kLink.keys = {KEYCFG_TOOLKIT_TAB_KEY};
        kLink.toWindow = true;
        pkEdit->AddMessageLink(kLink);
        kRow.keyEdit = Place(pkBox, pkEdit, "Key", 0, 0, 120, 16);
    }
    RebuildEntries();
}

void RvUI_Window_KeyConfig::RebuildEntries()
{
    for (int t = 0; t < TABS; ++t) {
        const KeyConfigList& kList = KEYCFG_LISTS[t];
        // The whole list is replaced by fresh entries, so key texts and states stored earlier are
        // lost and have to be set again after a rebuild.
        entries[t].assign(static_cast<size_t>(kList.iCount), KeyConfigEntry());
        for (int i = 0; i < kList.iCount; ++i) {
            KeyConfigEntry& kEntry = entries[t][static_cast<size_t>(i)];
            KeyConfigCopy(kEntry.label, KvUI_GFCManager::GetGFCMessageTextUtf8(kList.iFirstText + i));
            // Headings share the list with the actions and count as entries: in tab 1 entry 3 is a
            // heading with text 53146. An index given to SetKeyText must count them too.
            for (int iHeading : kList.kHeadings)
                if (iHeading == i)
                    kEntry.heading = 1;
        }
    }
}

std::vector<KeyConfigEntry>* RvUI_Window_KeyConfig::ListOf(int32_t iTab)
{
    // A tab of -1 stands for the one on show. Any other value outside the tabs gives null, which
    // the setters take as nothing to do.
    if (iTab == -1)
        iTab = currentTab;
    return iTab >= 0 && iTab < TABS ? &entries[iTab] : nullptr;
}

int32_t RvUI_Window_KeyConfig::TopEntry() const
{
    // The scroll value is the index of the entry in the first row; without a scroll bar the list
    // starts at 0.
    return scrollBar ? scrollBar->GetValue() : 0;
}

void RvUI_Window_KeyConfig::SetKeyText(int32_t iEntry, const char* pcUtf8, int32_t iTab)
{
    std::vector<KeyConfigEntry>* pkList = ListOf(iTab);
    if (!pkList || iEntry < 0 || iEntry >= static_cast<int32_t>(pkList->size()))
        return;
    KeyConfigEntry& kEntry = (*pkList)[static_cast<size_t>(iEntry)];
    // The text is stored even when the entry is out of sight, so it appears once its tab is opened
    // or it is scrolled into view.
    KeyConfigCopy(kEntry.keyText, pcUtf8);
    // The row is the distance from the top entry: with 15 at the top, entry 20 is in row 5, while
    // entry 14 gives -1 and no control is written. Comparing the list pointers covers both -1 and
    // the current tab's own index.
    const int32_t r = iEntry - TopEntry();
    if (pkList == &entries[currentTab] && r >= 0 && r < ROWS && rows[r].keyEdit)
        rows[r].keyEdit->SetText(KvUI_Utf8ToBoundedText(kEntry.keyText, KEYCFG_SHOWN_UNITS).GetBuffer());
}

void RvUI_Window_KeyConfig::SetKeyState(int32_t iEntry, int32_t iState, int32_t iTab)
{
    std::vector<KeyConfigEntry>* pkList = ListOf(iTab);
    if (!pkList || iEntry < 0 || iEntry >= static_cast<int32_t>(pkList->size()))
        return;
    (*pkList)[static_cast<size_t>(iEntry)].state = iState;
    // The state is kept in the entry as given; only the colour lookup limits it to the known
    // states.
    const int32_t r = iEntry - TopEntry();
    if (pkList == &entries[currentTab] && r >= 0 && r < ROWS && rows[r].keyBox)
        rows[r].keyBox->Properties().SetColor(GFC_Control_Image_Color_Inner, StateColor(iState));
}

// Returns the index of the entry in its list, not the row on screen: RefreshRows stores that index
// in the edit's address. With entry 15 at the top, focus in row 5 gives 20. The parameter is
// ignored, and -1 means that no key field has the focus.
int32_t RvUI_Window_KeyConfig::GetFocusedKeyRow(int32_t) const
{
    for (const KeyConfigRow& kRow : rows)
        if (kRow.keyEdit && kRow.keyEdit->HasFocus())
            return kRow.keyEdit->GetEditGCD().m_iMainIndex;
    return -1;
}

void RvUI_Window_KeyConfig::RefreshRows()
{
    // ShowTab stores the index it was given before it corrects a bad one, so a refresh in between
    // must not index the lists with it.
    if (currentTab < 0 || currentTab >= TABS)
        return;
    // The loop works on a copy, so a change to the stored entries during the refresh does not
    // disturb it.
    const std::vector<KeyConfigEntry> kList = entries[currentTab];
    const int32_t t = TopEntry();
    for (int r = 0; r < ROWS; ++r) {
        const int32_t i = t + r;
        // The loop ends at the last entry; rows beyond it are left as they are.
        if (i < 0 || i >= static_cast<int32_t>(kList.size()))
            break;
        const KeyConfigEntry& kEntry = kList[static_cast<size_t>(i)];
        KeyConfigRow& kRow = rows[r];
        // A heading has no key, so its box is hidden, and the edit placed inside it goes with it.
        if (kRow.keyBox)
            kRow.keyBox->Show(kEntry.heading == 0);
        // Font and colour are set for both kinds of entry each time, because after scrolling a row
        // that showed a heading may show an action.
        if (kRow.label) {
            rvui_dialog::SetThemeFont(kRow.label, GFC_Control_Label_Font_Text_Default,
                                      kEntry.heading ? GFC_Control_Theme_KvUI_Theme_Font_14pt
                                                     : GFC_Control_Theme_KvUI_Theme_Font_12pt);
            kRow.label->Properties().SetColor(GFC_Control_Label_Color_Text_Default,
                                              kEntry.heading ? KEYCFG_HEADING_COLOR : KEYCFG_ACTION_COLOR);
            kRow.label->SetText(KvUI_Utf8ToBoundedText(kEntry.label, KEYCFG_SHOWN_UNITS).GetBuffer());
        }
        if (kRow.keyEdit) {
            kRow.keyEdit->SetText(KvUI_Utf8ToBoundedText(kEntry.keyText, KEYCFG_SHOWN_UNITS).GetBuffer());
            // The index has to follow the scroll position, or GetFocusedKeyRow would report the
            // entry the row showed before.
            kRow.keyEdit->GetEditGCD().m_iMainIndex = i;
        }
        if (kRow.keyBox)
            kRow.keyBox->Properties().SetColor(GFC_Control_Image_Color_Inner, StateColor(kEntry.state));
    }
}

void RvUI_Window_KeyConfig::ShowTab(int32_t iTab)
{
    currentTab = iTab;
    const int iIndex = iTab >= 0 && iTab < TABS ? iTab : 0;
    // Each list has its own maximum: for the 35 entries of tab 0 it is 21, and from entry 21 on 14
    // entries remain.
    if (scrollBar)
        scrollBar->SetRange(GRange{0, KEYCFG_RANGE_MAXIMA[iIndex]}, scrollBar->GetPageSize());
    if (listCaption && (iTab == 0 || iTab == 2))
        listCaption->SetText(KvUI_GFCManager::GetGFCMessageText(KEYCFG_TEXT_CAPTION_ACTIONS));
    else if (listCaption && iTab == 1)
        listCaption->SetText(KvUI_GFCManager::GetGFCMessageText(KEYCFG_TEXT_CAPTION_SHORTCUTS));
    // Any other index shows tab 0's list.
    if (iTab < 0 || iTab >= TABS)
        currentTab = 0;
    // A new tab starts at its first entry, and the focus moves to the scroll bar, away from a key
    // field whose row is about to show another entry.
    if (scrollBar) {
        scrollBar->SetValue(0);
        scrollBar->SetFocus(KEYCFG_FOCUS_REASON);
    }
    // Called directly, so the rows change even if the scroll value was already 0.
    RefreshRows();
}

bool RvUI_Window_KeyConfig::HandleMessage(const GMessage& kMessage)
{
    if (kMessage.id == MID_KEYCONFIG_SCROLLCTRL) {
        RefreshRows();
    } else if (kMessage.id == KVUI_MID_BUTTON_EXEC && kMessage.param[0] == BUTTON_DEFAULTS) {
        // The defaults button only returns the view to the first tab here; the entries keep their
        // texts and states. The strip is set separately, since ShowTab does not touch it, and the
        // message still goes on to the base class.
        GMessage kTab;
        kTab.id = MID_KEYCONFIG_TAB;
        SendMessage(kTab);
        if (tabStrip)
            tabStrip->SelectItem(0, false);
    } else if (kMessage.id == MID_KEYCONFIG_TAB) {
        ShowTab(static_cast<int32_t>(kMessage.param[0]));
    } else if (kMessage.id == RVUI_MID_KEYCONFIG_TAB) {
        // The Tab key message ends here; the other messages go on to the base class after their
        // handling.
        return true;
    }
    return KvUI_WindowCtrl::HandleMessage(kMessage);
}

bool RvUI_Window_KeyConfig::OnRestore(const void* pvOpenParam, const WindowRestoreParam* pkRestoreParam)
{
    // A restored window starts on the first tab at the top of its list. This also gives the rows
    // their first contents after BuildContents, before the base class restores its part.
    GMessage kTab;
    kTab.id = MID_KEYCONFIG_TAB;
    SendMessage(kTab);
    if (tabStrip)
        tabStrip->SelectItem(0, false);
    return KvUI_WindowCtrl::OnRestore(pvOpenParam, pkRestoreParam);
}
