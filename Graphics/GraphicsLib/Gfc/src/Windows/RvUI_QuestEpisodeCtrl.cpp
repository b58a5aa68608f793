/*
 * Builds a quest page with a heading of mode buttons, one table per mode stacked in one place, and
 * a bottom button bar. The constructor fills either the list members or the episode members, and a
 * set offerButton is afterwards the test for which of the two is in use. Presses arrive as
 * messages in HandleMessage, which turns them into a mode index for SelectMode; that shows the
 * matching table and checks the matching button. The first mode is chosen by sending the page the
 * same message a press would send.
 */
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_QuestEpisodeCtrl.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_BitmapFontCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ButtonCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ButtonGroupCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_Held.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_MessageIds.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_TableCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_CharacterDetailParts.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_DialogParts.h"

#include <span>
#include <string>

KVUI_IMPLEMENT_CLASS(RvUI_QuestEpisodeCtrl, KvUI_TabContentsCtrl)

namespace {

// The button's execute message is linked to pkPage under usMessage, so the page handles the press
// in its own HandleMessage.
KvUI_ButtonCtrl* QuestModeButton(GCtrl* pkPage, GBoxLayout* pkLayout, const char16_t* pcCaption, int iWidth,
                                 uint16_t usMessage, const char* pcName)
{
    KvUI_ButtonCtrl* pkButton = new KvUI_ButtonCtrl(iWidth, 17, true, 1024, 0, 0, GFC_Control_StandardButton_Style);
    pkButton->SetName(pcName);
    pkButton->SetText(pcCaption);
    pkButton->SetCheckMode(true, true);
    pkButton->AddMessageLink(GFC_Control_Button_Message_OnExecute, pkPage, usMessage, 0);
    rvui_detail::AddFixed(pkLayout, pkButton, iWidth, 17);
    return pkButton;
}

} // namespace

RvUI_QuestEpisodeCtrl::RvUI_QuestEpisodeCtrl(int32_t iOwnerHandle, int32_t iPage, bool bListMode)
{
    namespace rd = rvui_detail;
    SetName("QuestEpisodePage");
    KvUI_Held<GVBoxLayout> pkLayout = new GVBoxLayout(1, 0);
    SetLayout(pkLayout);
    rd::AddBlackLine(pkLayout);
    // Three stacked buttons of height 17 need 51, more than the 48 that is enough for the two list
    // rows.
    const int iHeading = bListMode ? 48 : 64;
    KvUI_Held<GImageCtrl> pkHeading = rvui_dialog::MakePaletteImage(IMAGE_HEADING, 16);
    pkHeading->SetName("Heading");
    rd::AddFixed(pkLayout, pkHeading, -1, iHeading);
    KvUI_Held<GHBoxLayout> pkHeadingRow = new GHBoxLayout(0, 0);
    pkHeading->SetLayout(pkHeadingRow);
    rd::AddGap(pkHeadingRow, 11, 11);
    GVBoxLayout* pkColumn = rd::AddColumn(pkHeadingRow);
    // The list modes put a count beside each button, each on a row of its own; the episode modes stack theirs.
    struct ModeButton
    {
        const char16_t* pcCaption;
        int iWidth;
        uint16_t usMessage;
        const char* pcName;
        GRef<KvUI_ButtonCtrl>* ppkButton;
        GRef<KvUI_BitmapFontCtrl>* ppkCount;
    };
    // Each entry carries the addresses of the members to fill, so one loop serves both modes. The
    // members of the mode not built stay null, which GetModeButton and HandleMessage rely on.
    const ModeButton akLists[2] = {
        {u"オファーリスト", 99, MID_Press_OfferListButton, "Offers", &offerButton, &offerCount},
        {u"コンプリートリスト", 123, MID_Press_CompleteListButton, "Completed", &completeButton, &completeCount}};
    const ModeButton akEpisodes[3] = {
        {u"メインエピソード", 111, MID_Press_MainEpisodeButton, "Main", &mainButton, nullptr},
        {u"ＬＡＷエピソード", 111, MID_Press_LawEpisodeButton, "Law", &lawButton, nullptr},
        {u"ＣＨＡＯＳエピソード", 135, MID_Press_ChaosEpisodeButton, "Chaos", &chaosButton, nullptr}};
    for (const ModeButton& b :
         bListMode ? std::span<const ModeButton>(akLists) : std::span<const ModeButton>(akEpisodes)) {
        // An entry with a count gets a row of its own to hold button and count; without one the
        // button goes straight into the column.
        GBoxLayout* pkParent = b.ppkCount ? static_cast<GBoxLayout*>(rd::AddRow(pkColumn)) : pkColumn;
        KvUI_Held<KvUI_ButtonCtrl> pkButton =
            QuestModeButton(this, pkParent, b.pcCaption, b.iWidth, b.usMessage, b.pcName);
        *b.ppkButton = pkButton;
        if (!b.ppkCount)
            continue;
        rd::AddGap(pkParent, 13, 13);
        KvUI_Held<KvUI_BitmapFontCtrl> pkCount = new KvUI_BitmapFontCtrl(0);
        pkCount->SetName((std::string(b.pcName) + "Count").c_str());
        rd::AddFixed(pkParent, pkCount, -1, -1, 48);
        *b.ppkCount = pkCount;
    }
    rd::AddBlackLine(pkLayout);

    // The tables share one place: the kit's boxes would also space the hidden ones.
    const int iTablesHeight = rd::PAGE_HEIGHT - 1 - iHeading - 1 - 19 - 19 - 1;
    KvUI_Held<GCtrl> pkTables = new GCtrl(0x1100, GRect(), 0, 0, 0);
    pkTables->SetName("Tables");
    // The height is PAGE_HEIGHT less the heading and 1 + 1 + 19 + 19 + 1 = 41 for the rest of the
    // page, so the tables are 16 higher in list mode than in episode mode.
    rd::AddFixed(pkLayout, pkTables, -1, iTablesHeight);
    // List mode leaves tables[2] null; GetTable then returns null for 2 and SelectMode skips it.
    for (int t = 0; t < (bListMode ? 2 : 3); ++t) {
        KvUI_Held<KvUI_TableAccess> pkAccess = new KvUI_TableAccess();
        KvUI_TableCtrl* pkTable = new KvUI_TableCtrl(1, 1, 0, 0, pkAccess);
        pkTable->SetRowSelectable(true);
        pkTable->m_ucHoverRow = 1;
        // The index t is part of the address and tells the tables of one page apart.
        pkTable->SetGCD(rd::PageGCD(iOwnerHandle, KvUI_TableCtrl::GCD_KIND, iPage, t));
        rvui_dialog::Place(pkTables, pkTable, ("Table" + std::to_string(t)).c_str(), 0, 0, rd::PAGE_WIDTH,
                           iTablesHeight);
        AddTable(pkTable);
        tables[t] = pkTable;
    }
    KvUI_ButtonGroupCtrl* pkButtons =
        rd::AddBottomButtons(pkLayout, iOwnerHandle, iPage, {u"キャンセル", u"開く"}, false);
    buttons.Adopt(pkButtons);
    SetPlacement(kGPlaceKeepPosition | kGPlaceKeepZOrder, 0, 0, rd::PAGE_WIDTH, rd::PAGE_HEIGHT);

    // With mode at -1 SelectMode does not take the message below for a repeat. It is sent last
    // because SelectMode needs the buttons and tables in place.
    mode = -1;
    GMessage kFirst;
    kFirst.id = bListMode ? MID_Press_OfferListButton : MID_Press_MainEpisodeButton;
    SendMessage(kFirst);
}

RvUI_QuestEpisodeCtrl::RvUI_QuestEpisodeCtrl(const RvUI_QuestEpisodeCtrl& kOther) = default;

RvUI_QuestEpisodeCtrl::~RvUI_QuestEpisodeCtrl() = default;

// Index 2 is null in list mode and any index outside 0 to 2 is null in both, so callers have to
// test the result.
KvUI_ButtonCtrl* RvUI_QuestEpisodeCtrl::GetModeButton(int i) const
{
    KvUI_ButtonCtrl* const apkList[3] = {offerButton, completeButton, nullptr};
    KvUI_ButtonCtrl* const apkEpisode[3] = {mainButton, lawButton, chaosButton};
    if (i < 0 || i >= 3)
        return nullptr;
    return offerButton ? apkList[i] : apkEpisode[i];
}

// Choosing the current mode again returns at once, without notifying the tables or setting the
// checks. In episode mode, SelectMode(1) shows tables[1], hides tables[0] and tables[2], and
// leaves only lawButton checked.
void RvUI_QuestEpisodeCtrl::SelectMode(int32_t iMode)
{
    if (iMode == mode)
        return;
    for (int t = 0; t < 3; ++t)
        if (tables[t])
            tables[t]->Show(t == iMode);
    // The tables are notified after their visibility has changed but while mode still holds the
    // former value.
    NotifyTables(false);
    for (int i = 0; i < 3; ++i)
        if (KvUI_ButtonCtrl* pkButton = GetModeButton(i))
            pkButton->SetCheck(i == iMode);
    mode = iMode;
}

bool RvUI_QuestEpisodeCtrl::HandleMessage(const GMessage& kMessage)
{
    // Messages of the other button set are ignored, so an episode message cannot change the mode
    // of a list page.
    const bool bList = offerButton != nullptr;
    if (bList && kMessage.id == MID_Press_OfferListButton)
        SelectMode(0);
    else if (bList && kMessage.id == MID_Press_CompleteListButton)
        SelectMode(1);
    else if (!bList && kMessage.id == MID_Press_MainEpisodeButton)
        SelectMode(0);
    else if (!bList && kMessage.id == MID_Press_LawEpisodeButton)
        SelectMode(1);
    else if (!bList && kMessage.id == MID_Press_ChaosEpisodeButton)
        SelectMode(2);
    // The base class gets the message even when it has changed the mode here, and its answer is
    // the one returned.
    return KvUI_TabContentsCtrl::HandleMessage(kMessage);
}

bool RvUI_QuestEpisodeCtrl::CalcPreferredSize(GSize& kOut, int)
{
    kOut = GSize{rvui_detail::PAGE_WIDTH, rvui_detail::PAGE_HEIGHT};
    return true;
}
