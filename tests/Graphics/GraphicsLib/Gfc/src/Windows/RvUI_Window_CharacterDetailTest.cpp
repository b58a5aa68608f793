// The character detail window (150 the own character, 151 the partner): its pages turned as a player turns them,
// the values a task writes through control addresses, the events its controls post to the owning task types,
// the open operations, the alignment event, and addresses and records that name nothing.

#include "tests/Graphics/GraphicsLib/Gfc/src/WindowTest/ScreenSample.h"
#include "tests/Graphics/GraphicsLib/Gfc/src/WindowTest/WindowTest.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_BitmapFontCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ButtonCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ButtonGroupCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_EventData.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_Held.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_IconCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ImgButtonCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_LabelCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_PointBarCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_TabCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_TableCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_WindowIds.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_AttackSetCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_ChainExpertCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_CharacterDetailParts.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_CommandListCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_DetailStatusCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_ExpertListCellCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_ExpertListCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_HereditySkillCellCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_LNCCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_LearnExpertClassCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_LearnPartnerSkillCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_PreviewStatusCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_QuestEpisodeCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_SkillListCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_TraitsCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_CharacterDetail.h"
#include "client/app/RvTaskTypes.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace window_test {
namespace {

using Detail = RvUI_Window_CharacterDetail;

// Registers one-colour pictures under the image ids, each with its width, height and ARGB colour.
// It has to run before the window class is opened, which OpenDetail and the page-opening test both
// take care of.
void PrepareDetail(WindowTest& kTest)
{
    kTest.Image(61009, 37, 37, 0xFF4A7A9Au);
    kTest.Image(61025, 37, 37, 0xFF9A4A7Au);
    kTest.Image(62024, 370, 82, 0xFF10303Au);
    kTest.Image(62031, 370, 38, 0xFF1B3A4Au);
    kTest.Image(62492, 298, 12, 0xFF806040u);
    kTest.Image(62491, 2, 400, 0xFFC0C0C0u);
    kTest.Image(62490, 48, 28, 0x40FFFFFFu);
    kTest.Image(62543, 4, 12, 0xFFFFA000u);
    kTest.Image(62489, 14, 14, 0xFF303030u);
    kTest.Image(62028, 120, 9, 0xFF202020u);
    kTest.Image(62336, 366, 21, 0xFF2A4A5Au);
    kTest.Image(62337, 362, 59, 0xFF18282Eu);
    kTest.Image(62095, 340, 12, 0xFF304050u); // the one-page slot bar's frame
    kTest.BitmapFontImages();
    for (int r = 0; r < RvUI_LNCDevilCellCtrl::RACES; ++r) {
        const LNCRaceRow* pkRow = RvUI_LNCDevilCellCtrl::GetRaceRow(r);
        // The colours split at the same values as the bands checked in the alignment test: -5000
        // and below blue, 5000 and above red, the rest green. A picture thus shows at once whether
        // a race sits in the right part of the page.
        const uint32_t uiColor = pkRow->iValue <= -5000  ? 0xFF4060C0u
                                 : pkRow->iValue >= 5000 ? 0xFFC04040u
                                                         : 0xFF40A060u;
        kTest.Image(pkRow->iImage, 48, 28, uiColor);
    }
    // The icons have the ids 60000 to 60030. The command page needs 60008 among them, and the
    // learned partner skills take 60010 to 60013.
    for (int i = 0; i <= 30; ++i)
        kTest.Image(60000 + i, 32, 32, 0xFF305070u + static_cast<uint32_t>(i) * 0x000A0400u);
}

// What the owning task writes: a label, a gauge or a bitmap-font number by its address, as a UI event.
void WriteLabel(int32_t iHandle, int32_t iPage, int32_t iSubId, const std::u16string& kText)
{
    // Posting returns the queued event, or null when the address leads to no control. The text
    // goes into the payload of the event already posted, so callers run a Frame before they read
    // the control. The cast to label data is right because kind 10 addresses labels.
    KvUI_ControlEvent* pkEvent =
        KvUI_GFCManager::PostCtrlEventByGCD(rvui_detail::PageGCD(iHandle, 10, iPage, iSubId), 0);
    if (pkEvent)
        static_cast<KvUI_LabelEventData*>(pkEvent->m_pkPayload)->SetText(kText);
}

// The same path for kind 12, a gauge. One event carries both the maximum and the value, so the
// control gets the two together.
void WriteGauge(int32_t iHandle, int32_t iPage, int32_t iSubId, int32_t iValue, int32_t iMaximum)
{
    KvUI_ControlEvent* pkEvent =
        KvUI_GFCManager::PostCtrlEventByGCD(rvui_detail::PageGCD(iHandle, 12, iPage, iSubId), 0);
    if (!pkEvent)
        return;
    auto* pkData = static_cast<KvUI_PointBarEventData*>(pkEvent->m_pkPayload);
    pkData->SetMaximum(iMaximum);
    pkData->SetValue(iValue);
}

// Kind 9 addresses a bitmap-font number. Its value travels as text, so leading zeros such as those
// of "000" can be kept.
void WriteNumber(int32_t iHandle, int32_t iPage, int32_t iSubId, const std::u16string& kText)
{
    KvUI_ControlEvent* pkEvent =
        KvUI_GFCManager::PostCtrlEventByGCD(rvui_detail::PageGCD(iHandle, 9, iPage, iSubId), 0);
    if (pkEvent)
        static_cast<KvUI_BitmapFontEventData*>(pkEvent->m_pkPayload)->SetText(kText);
}

// A preview page (the player's equipment, the partner's ability): level, race or gender, alignment, HP and MP,
// the six values and the six battle values with their bonuses.
void WritePreviewPage(int32_t iHandle, int32_t iPage, const char16_t* const (&apcIdentity)[5],
                      const char16_t* const (&apcValues)[6])
{
    // The parameters are references to arrays of exactly five and six texts, so a table of another
    // length does not compile and these loops cannot run past the end.
    for (int i = 0; i < 5; ++i)
        WriteLabel(iHandle, iPage, i, apcIdentity[i]);
    static const char16_t* const BATTLE[6] = {u"18", u"12", u"31", u"27", u"15", u"24"};
    // After the five identity labels come six blocks of six sub-ids, starting at 5, 11, 17, 23, 29
    // and 35. The third value, i = 2, thus fills 7, 13, 19, 25, 31 and 37.
    for (int i = 0; i < 6; ++i) {
        WriteLabel(iHandle, iPage, 5 + i, apcValues[i]);
        WriteLabel(iHandle, iPage, 11 + i, u"+1");
        WriteLabel(iHandle, iPage, 17 + i, u"+0");
        WriteLabel(iHandle, iPage, 23 + i, BATTLE[i]);
        WriteLabel(iHandle, iPage, 29 + i, u"+2");
        WriteLabel(iHandle, iPage, 35 + i, u"+0");
    }
}

// A status with 7 points to spend, as the own character's task writes it, and its equipment preview.
void WritePlayerStatus(int32_t iHandle)
{
    // Page -1 is the window itself, and its sub-id 0 is the heading above the pages.
    WriteLabel(iHandle, -1, 0, u"ステータス");
    // The sub-ids have gaps on purpose of the address rules: 3, 5, 6 and 7 belong to controls that
    // exist for the partner and are not made for the own character, so they are not written here.
    WriteLabel(iHandle, 0, 0, u"アキラ");
    WriteLabel(iHandle, 0, 1, u"男");
    WriteLabel(iHandle, 0, 2, u"見習い悪魔使い");
    WriteLabel(iHandle, 0, 4, u"シンジュク");
    WriteLabel(iHandle, 0, 8, u"Lv 12");
    WriteLabel(iHandle, 0, 9, u"45.20%");
    WriteLabel(iHandle, 0, 10, u"180/240");
    WriteLabel(iHandle, 0, 11, u"60/75");
    // The gauge counts in thousandths, so 452 of 1000 matches the 45.20% written as text.
    WriteGauge(iHandle, 0, 0, 452, 1000);
    WriteGauge(iHandle, 0, 1, 180, 240);
    WriteGauge(iHandle, 0, 2, 60, 75);
    // Number 0 holds the points left to spend; the loop below fills numbers 1 to 6, one for each
    // value.
    WriteNumber(iHandle, 0, 0, u"7");
    static const char16_t* const VALUES[6] = {u"14", u"9", u"12", u"8", u"11", u"6"};
    // Value i has its label at 12 + i, its two bonuses at 18 + i and 24 + i, and its gauge at 3 +
    // i, because gauges 0 to 2 are experience, HP and MP. The gauges rise from 10 to 35 of 99,
    // which makes a swapped pair visible in the picture.
    for (int i = 0; i < 6; ++i) {
        WriteLabel(iHandle, 0, 12 + i, VALUES[i]);
        WriteLabel(iHandle, 0, 18 + i, u"+2");
        WriteLabel(iHandle, 0, 24 + i, u"+0");
        WriteGauge(iHandle, 0, 3 + i, 10 + 5 * i, 99);
        WriteNumber(iHandle, 0, 1 + i, u"0");
    }
    static const char16_t* const PREVIEW[] = {u"12", u"男", u"NEUTRAL", u"180/240", u"60/75"};
    // The equipment preview is page 2 of the own character's window; the partner's window has its
    // preview on page 1.
    WritePreviewPage(iHandle, 2, PREVIEW, VALUES);
}

// A partner devil's pages by their addresses, as the partner's task writes them: each label its sub id's value.
void WritePartnerPages(int32_t iHandle)
{
    WriteLabel(iHandle, -1, 0, u"ステータス");
    // The status page: name, race, alignment, summoning cost, inheritance and growth, level and gauges, values.
    const std::pair<int32_t, const char16_t*> akStatus[] = {
        {0, u"ピクシー"}, {1, u"妖精"},  {3, u"LIGHT-NEUTRAL"}, {5, u"20"},      {6, u"魔力"},
        {7, u"魔法型"},   {8, u"Lv 12"}, {9, u"45.20%"},        {10, u"88/120"}, {11, u"64/70"}};
    // Pairs of sub-id and text are used because the ids are not continuous. Sub-id 2 leads to no
    // control in the partner's window, so there is no text for it.
    for (const auto& kLabel : akStatus)
        WriteLabel(iHandle, 0, kLabel.first, kLabel.second);
    WriteGauge(iHandle, 0, 0, 452, 1000);
    WriteGauge(iHandle, 0, 1, 88, 120);
    WriteGauge(iHandle, 0, 2, 64, 70);
    static const char16_t* const VALUES[6] = {u"6", u"15", u"7", u"13", u"12", u"9"};
    // Same sub-ids as for the own character, but without numbers: the partner's status page has no
    // points to spend and no kind 9 control to write to.
    for (int i = 0; i < 6; ++i) {
        WriteLabel(iHandle, 0, 12 + i, VALUES[i]);
        WriteLabel(iHandle, 0, 18 + i, u"+1");
        WriteLabel(iHandle, 0, 24 + i, u"+0");
        WriteGauge(iHandle, 0, 3 + i, 10 + 5 * i, 99);
    }
    static const char16_t* const ABILITY[] = {u"12", u"妖精", u"LIGHT-NEUTRAL", u"88/120", u"64/70"};
    WritePreviewPage(iHandle, 1, ABILITY, VALUES);
}

// Chooses the texts by the window's kind, then runs one frame so that the posted events reach the
// controls before the picture is taken.
void FillDetail(WindowTest& kTest, int32_t iHandle)
{
    auto* pkWindow = KvUI_Cast<RvUI_Window_CharacterDetail>(KvUI_GFCManager::GetCtrl(iHandle));
    if (pkWindow && pkWindow->GetKind() == Detail::KIND_PARTNER)
        WritePartnerPages(iHandle);
    else
        WritePlayerStatus(iHandle);
    kTest.Frame();
}

// The plain sample opens on the status page; the other pages are listed as states further down.
WINDOW_SCREEN_SAMPLE(RvUI_Window_CharacterDetail, &PrepareDetail, &FillDetail);

// The pages behind the first tab, chosen as the player chooses them: by their tab.
template <int iPage> void ShowDetailPage(WindowTest& kTest, int32_t iHandle)
{
    // The page number is a template argument, so each instance has the plain function type that
    // the list of screen states needs. A handle that leads to no such window is ignored.
    auto* pkWindow = KvUI_Cast<RvUI_Window_CharacterDetail>(KvUI_GFCManager::GetCtrl(iHandle));
    if (!pkWindow)
        return;
    if (KvUI_TabCtrl* pkTabs = pkWindow->GetTabCtrl()) {
        pkTabs->SelectItem(iPage, true);
        // Release gives back the tab control obtained from GetTabCtrl, as ClickTab does too; the
        // pointer is not used after it.
        pkTabs->Release();
    }
    // Turns the page directly as well, so the right page is shown even when the window gives no
    // tab control.
    pkWindow->ShowPage(iPage);
    kTest.Settle();
}
// The experts page with three experts, as the task writes its rows: name, class, rank, points and gauge.
void ShowExpertsPage(WindowTest& kTest, int32_t iHandle)
{
    // The page is turned first and the rows are inserted afterwards, while the page is visible.
    ShowDetailPage<3>(kTest, iHandle);
    auto* pkWindow = KvUI_Cast<RvUI_Window_CharacterDetail>(KvUI_GFCManager::GetCtrl(iHandle));
    auto* pkExperts = pkWindow ? KvUI_Cast<RvUI_ExpertListCtrl>(pkWindow->GetPage(3)) : nullptr;
    if (!pkExperts)
        return;
    KvUI_TableCtrl* pkTable = pkExperts->GetTable();
    const char16_t* apcNames[3] = {u"ソードマスター", u"ガンナー", u"マジシャン"};
    for (int i = 0; i < 3; ++i)
        pkTable->InsertItem(-1, 1, true, true);
    // A frame runs between inserting the rows and asking for their cells, as in the test of the
    // expert cells.
    kTest.Frame();
    for (int i = 0; i < 3; ++i) {
        auto* pkCell = KvUI_Cast<RvUI_ExpertListCellCtrl>(pkTable->GetCellByIndex(i));
        if (!pkCell)
            continue;
        // The index in this table is the part number within a cell. Null marks the parts that get
        // no text here, among them part 8, the gauge, which is filled separately below.
        const char16_t* apcTexts[9] = {nullptr,    nullptr, nullptr,   apcNames[i], u"3",
                                       u"25.50pt", u"2",    u"次まで", nullptr};
        // This loop indexes the nine texts by part number, so PART_COUNT must not grow past nine
        // without a longer table. Parts that are not labels are skipped by the cast.
        for (int p = 0; p < RvUI_ExpertListCellCtrl::PART_COUNT; ++p)
            if (auto* pkLabel = KvUI_Cast<KvUI_LabelCtrl>(pkCell->GetCellPart(p)); pkLabel && apcTexts[p])
                pkLabel->SetText(apcTexts[p]);
        if (auto* pkGauge = KvUI_Cast<KvUI_PointBarCtrl>(pkCell->GetCellPart(8))) {
            pkGauge->SetMaxValue(100.0f);
            // The gauges stand at 25.5, 45.5 and 65.5 of 100, so the three rows can be told apart
            // in the picture.
            pkGauge->SetValue(25.5f + 20.0f * static_cast<float>(i));
        }
    }
    if (pkExperts->GetCount())
        pkExperts->GetCount()->SetText(u"3");
    kTest.Settle();
}

// The partner's skill learning page with four learned skills, as the task fills the table: a row of cells, each
// its skill's picture.
void ShowPartnerSkillsPage(WindowTest& kTest, int32_t iHandle)
{
    ShowDetailPage<2>(kTest, iHandle);
    auto* pkWindow = KvUI_Cast<RvUI_Window_CharacterDetail>(KvUI_GFCManager::GetCtrl(iHandle));
    auto* pkLearn = pkWindow ? KvUI_Cast<RvUI_LearnPartnerSkillCtrl>(pkWindow->GetPage(2)) : nullptr;
    // Table 0 is the one for learned skills. Null at any step of this chain, from window to page
    // to table, ends the function without a picture change.
    KvUI_TableCtrl* pkTable = pkLearn ? pkLearn->GetTable(0) : nullptr;
    if (!pkTable)
        return;
    // One inserted row is enough for the four icons, which are then reached by their running
    // index.
    pkTable->InsertItem(-1, 1, true, true);
    kTest.Frame();
    for (int i = 0; i < 4; ++i)
        if (auto* pkIcon = KvUI_Cast<KvUI_IconCtrl>(pkTable->GetCellByIndex(i))) {
            KvUI_IconEventData kData;
            // The held pointer keeps a reference to the picture while the data that uses it is
            // applied.
            KvUI_Held<GBitmap> pkImage = KvUI_GFCManager::GetImageFromPaletteById(60010 + i);
            kData.SetImage(pkImage);
            kData.SetClickEnable(1);
            // Applied directly to the icon instead of being posted by address, so it does not wait
            // for the next frame to be handled.
            pkIcon->ApplyIconEventData(kData);
        }
    kTest.Settle();
}

// Each state gives a name, the function that shows it and the window to open. The page number
// depends on the window: page 1 is the alignment page in 150 and the ability page in 151, and so a
// function is tied to the id beside it.
WINDOW_SCREEN_STATES(RvUI_Window_CharacterDetail, {{"LNC", &ShowDetailPage<1>, 150},
                                                   {"Equipment", &ShowDetailPage<2>, 150},
                                                   {"Experts", &ShowExpertsPage, 150},
                                                   {"ChainExpert", &ShowDetailPage<4>, 150},
                                                   {"Commands", &ShowDetailPage<5>, 150},
                                                   {"Skills", &ShowDetailPage<6>, 150},
                                                   {"PartnerAbility", &ShowDetailPage<1>, 151},
                                                   {"PartnerSkillLearning", &ShowPartnerSkillsPage, 151},
                                                   {"PartnerAttackSet", &ShowDetailPage<3>, 151},
                                                   {"PartnerSpecial", &ShowDetailPage<4>, 151}});

ExpertSummary Summary(const char* pcName, int32_t iClass, int32_t iRank, int32_t iPoints)
{
    ExpertSummary k;
    // snprintf cuts a long name at the field's size and still ends it with a terminator. The case
    // of a name without a terminator is built by hand in the chain expert test.
    snprintf(k.name, sizeof(k.name), "%s", pcName);
    k.classNumber = iClass;
    k.rank = iRank;
    k.points = iPoints;
    return k;
}

// Builds a complete entry: 2550 points are 25.50 on the page, since points are kept in hundredths.
// The explanation contains the name, so a test can tell whose detail is shown.
ChainExpertEntry Chain(const char* pcName, int iRequirements, uint8_t ucLearnable = 0)
{
    ChainExpertEntry k;
    k.summary = Summary(pcName, 1, 2, 2550);
    k.summary.learnable = ucLearnable;
    snprintf(k.explanation, sizeof(k.explanation), "%sの説明", pcName);
    // Each requirement gets its own values so that a mixed-up row shows. Requirement 3, for
    // example, has class 6, rank 3, 3000 points and an influence of 3.5.
    for (int i = 0; i < iRequirements; ++i) {
        ExpertSummary kRequired = Summary(("要件" + std::to_string(i)).c_str(), 3 + i, i, 1000 * i);
        kRequired.influence = 0.5f + static_cast<float>(i);
        k.requirements.push_back(kRequired);
    }
    return k;
}

// Opens either window by id and works on the returned pointer, so a test can hold both windows at
// the same time.
class CharacterDetailWindow : public WindowTest
{
protected:
    Detail* OpenDetail(int32_t iWindowId = Detail::PLAYER_WINDOW_ID)
    {
        // Pictures and window class are registered once, before the first window starts the host.
        // A second call in the same test, for the other window, goes straight to opening.
        if (!Started()) {
            PrepareDetail(*this);
            RegisterListedWindow("RvUI_Window_CharacterDetail");
        }
        const int32_t iHandle = Open(iWindowId);
        // The frame lets the newly opened window settle its first page before a test looks at it.
        Frame();
        return KvUI_Cast<Detail>(KvUI_GFCManager::GetCtrl(iHandle));
    }
    // The page indexes shown now.
    static std::vector<int> ShownPages(Detail* pkWindow)
    {
        // Returning every visible index, and not the first one found, lets a comparison with a
        // one-element list prove that no second page is still showing.
        std::vector<int> kShown;
        for (int i = 0; i < pkWindow->GetPageCount(); ++i)
            if (pkWindow->GetPage(i)->IsVisible())
                kShown.push_back(i);
        return kShown;
    }
    // A player's click on a tab of the strip.
    void ClickTab(Detail* pkWindow, int iTab)
    {
        KvUI_TabCtrl* pkTabs = pkWindow->GetTabCtrl();
        // The item's rectangle is relative to the tab control, so the control's place on the
        // screen is added. An item from 10 to 50 in a control at 100 is clicked at 100 + 30 = 130.
        const GRect kItem = pkTabs->GetItemRect(iTab);
        const GPoint kOrigin = pkTabs->GetScreenOrigin();
        // Both positions are copied before the control is released, so the click below no longer
        // needs it.
        pkTabs->Release();
        Host().Click(kOrigin.x + (kItem.left + kItem.right) / 2, kOrigin.y + (kItem.top + kItem.bottom) / 2);
        Settle();
    }
    static std::string Text(GCtrl* pkControl)
    {
        if (auto* pkLabel = dynamic_cast<GLabelCtrl*>(pkControl))
            return GString(pkLabel->GetText()).ToUtf8();
        if (auto* pkNumber = KvUI_Cast<KvUI_BitmapFontCtrl>(pkControl))
            return GString(pkNumber->GetText().c_str()).ToUtf8();
        return "<none>";
    }
    // The tests use kind 3 for icons, 4 for tables, 5 for cells, 8 for group buttons, 9 for
    // numbers, 10 for labels and 12 for gauges. The item is the cell or button index; -1 leaves it
    // unset for controls that are not part of a row of items.
    static GCD Address(Detail* pkWindow, int32_t iKind, int32_t iPage, int32_t iSubId = 0, int32_t iItem = -1)
    {
        GCD kGCD = rvui_detail::PageGCD(pkWindow->GetHandle(), iKind, iPage, iSubId);
        kGCD.m_iMainIndex = iItem;
        return kGCD;
    }
};

TEST_F(CharacterDetailWindow, TheTabsTurnThePagesOneAtATime)
{
    struct Case
    {
        int32_t iWindowId;
        int iTabs;
        // The partner's window fills five of the seven names. The others stay null and are not
        // read, because the loops stop at iTabs.
        const char* pcNames[7];
    };
    const Case akCases[] = {
        {RV_WINDOW_CHARACTER_DETAIL_1, 7, {"status", "lnc", "equipment", "experts", "chain", "commands", "skills"}},
        {RV_WINDOW_CHARACTER_DETAIL_2, 5, {"status", "ability", "learnskill", "attackset", "special"}},
    };
    for (const Case& c : akCases) {
        SCOPED_TRACE(c.iWindowId);
        Detail* pkWindow = OpenDetail(c.iWindowId);
        ASSERT_NE(pkWindow, nullptr);
        ASSERT_EQ(pkWindow->GetPageCount(), c.iTabs);
        // Opened fresh, the status page shows alone.
        EXPECT_EQ(ShownPages(pkWindow), std::vector<int>{0});
        // Just the own character's pages are filled here; the partner's are checked and pictured
        // with their initial texts.
        if (c.iWindowId == RV_WINDOW_CHARACTER_DETAIL_1)
            WritePlayerStatus(pkWindow->GetHandle());
        Frame();
        // The tabs are clicked from the last to the first. The window opens on page 0, so each
        // click turns to a page that is not showing yet, and the status page comes last.
        for (int t = c.iTabs - 1; t >= 0; --t) {
            ClickTab(pkWindow, t);
            EXPECT_EQ(ShownPages(pkWindow), std::vector<int>{t}) << t;
            EXPECT_EQ(pkWindow->GetSelectedTab(), t);
            // What a page's content would put past the page is cut at its edge: its children lie in 370 x 411.
            GCtrl* pkPage = pkWindow->GetPage(t);
            for (int i = 0; i < pkPage->GetChildCount(); ++i) {
                // Rectangles include their right and bottom edge, so the last allowed position is
                // 369 and 410 on a page of 370 x 411. Hidden and empty children are left out,
                // since they draw nothing on the page.
                const GRect kRect = pkPage->GetChild(i)->GetRect();
                if (pkPage->GetChild(i)->IsVisible() && !kRect.IsEmpty()) {
                    EXPECT_TRUE(kRect.left >= 0 && kRect.top >= 0 && kRect.right <= 369 && kRect.bottom <= 410)
                        << c.pcNames[t] << " " << pkPage->GetChild(i)->GetName() << " " << kRect.left << ","
                        << kRect.top << "," << kRect.right << "," << kRect.bottom;
                }
            }
            // The cast finds page 2 of the own character's window and page 1 of the partner's, and
            // skips the others.
            if (auto* pkPreview = KvUI_Cast<RvUI_PreviewStatusCtrl>(pkPage)) {
                // Beside the equipment table (11 + 196) the 180-wide area keeps its x and is 163 wide.
                const GRect kArea = pkPreview->GetControl(RvUI_PreviewStatusCtrl::PREVIEW)->GetRect();
                EXPECT_EQ(kArea.Height(), 361);
                if (c.iWindowId == RV_WINDOW_CHARACTER_DETAIL_1) {
                    EXPECT_EQ(kArea.left, 207);
                }
                // The own character's area starts at 207 and the page ends at 370, which leaves
                // 163. The partner's keeps the full 180.
                EXPECT_EQ(kArea.Width(), c.iWindowId == RV_WINDOW_CHARACTER_DETAIL_1 ? 163 : 180);
            }
            SaveScreen(std::string("RvUI_Window_CharacterDetail-") + std::to_string(c.iWindowId) + "-" + c.pcNames[t]);
        }
        // Every page reports the page size.
        for (int t = 0; t < c.iTabs; ++t) {
            // The size is asked of hidden pages too; all of them answer with the same one,
            // whatever they contain.
            GSize kSize;
            pkWindow->GetPage(t)->GetPreferredSize(kSize, 1);
            EXPECT_EQ(kSize, (GSize{370, 411}));
        }
        // Closed before the next case, so that the partner's window is clicked without the other
        // one on the screen.
        Close(c.iWindowId);
    }
}

TEST_F(CharacterDetailWindow, TheStatusPageShowsWhatTheTaskWritesAndReportsItsButtonsToTaskType50)
{
    Detail* pkWindow = OpenDetail();
    ASSERT_NE(pkWindow, nullptr);
    auto* pkStatus = KvUI_Cast<RvUI_DetailStatusCtrl>(pkWindow->GetPage(0));
    ASSERT_NE(pkStatus, nullptr);
    // Before anything is written.
    EXPECT_EQ(Text(pkStatus->GetControl(8)), "Lv");
    // These are the texts a new page starts with; the percentage, the HP pair and the points left
    // have placeholders, while the name is empty.
    EXPECT_EQ(Text(pkStatus->GetControl(10)), "0.00%");
    EXPECT_EQ(Text(pkStatus->GetControl(12)), "0/0");
    EXPECT_EQ(Text(pkStatus->GetControl(15)), "000");
    EXPECT_EQ(Text(pkStatus->GetControl(0)), "");
    WritePlayerStatus(pkWindow->GetHandle());
    // The writes above are queued events, and this frame hands them to the controls.
    Frame();
    struct Case
    {
        int iControl;
        const char* pcText;
    };
    // Labels and gauges are mixed in the control numbers, so sub-ids do not map one to one. Label
    // 9 is control 10 and label 11 is control 14, because the gauges lie between them. From 12 on
    // the offset is 3: label 12 is control 15 and label 18 is control 21. Numbers start at control
    // 39.
    const Case akCases[] = {
        {0, "アキラ"},     {2, "見習い悪魔使い"},
        {3, "シンジュク"}, // sub-id 4 names control 3
        {8, "Lv 12"},      {10, "45.20%"},
        {14, "60/75"}, // sub-ids 8-11 the value labels
        {15, "14"},        {20, "6"},
        {21, "+2"},                   // 12-29: control sub-id + 3
        {39, "7"},         {45, "0"}, // points left, per-stat numbers
    };
    for (const Case& c : akCases)
        EXPECT_EQ(Text(pkStatus->GetControl(c.iControl)), c.pcText) << c.iControl;
    EXPECT_EQ(Text(pkWindow->GetHeading()), "ステータス");
    // Control 11 is the HP gauge, written above as gauge 1 with 180 of 240.
    auto* pkHp = KvUI_Cast<KvUI_PointBarCtrl>(pkStatus->GetControl(11));
    ASSERT_NE(pkHp, nullptr);
    EXPECT_FLOAT_EQ(pkHp->GetValue(), 180.0f);
    // The partner-only controls are not made for the own character.
    for (int n : {4, 5, 6, 7})
        EXPECT_EQ(pkStatus->GetControl(n), nullptr) << n;

    // Spending a point: the allocation button of stat 2, then the cancel button.
    TakeMessages();
    // The six allocation buttons are controls 46 to 51, so the one for stat 2 is control 48. Its
    // message is 821, an icon press, whereas the cancel button below answers with 820.
    ASSERT_TRUE(Click(pkStatus->GetControl(46 + 2)));
    Settle();
    const std::vector<TaskMessageRecord> kIcon = MessagesTo(RV_TASK_TYPE_INTERFACE_CHARACTER_DETAIL);
    ASSERT_FALSE(kIcon.empty());
    EXPECT_EQ(kIcon.back().uiCode, 821u);
    // Drops the icon's messages, so the last one read next belongs to the cancel button.
    TakeMessages();
    auto* pkGroup = KvUI_Cast<KvUI_ButtonGroupCtrl>(pkStatus->GetControl(RvUI_DetailStatusCtrl::BUTTON_GROUP));
    ASSERT_NE(pkGroup, nullptr);
    ASSERT_TRUE(Click(pkGroup->GetButton(0)));
    Settle();
    const std::vector<TaskMessageRecord> kCancel = MessagesTo(RV_TASK_TYPE_INTERFACE_CHARACTER_DETAIL);
    ASSERT_FALSE(kCancel.empty());
    EXPECT_EQ(kCancel.back().uiCode, 820u);
    EXPECT_EQ(kCancel.back().iParam1, 0); // the button's index
    EXPECT_EQ(kCancel.back().iParam2, 0); // the page
}

TEST_F(CharacterDetailWindow, AddressesResolveAsTheRulesSayAndNothingElse)
{
    // Both windows are open together, so the same page and sub-id can be asked of each and has to
    // give that window's own control.
    Detail* pkPlayer = OpenDetail(RV_WINDOW_CHARACTER_DETAIL_1);
    Detail* pkPartner = OpenDetail(RV_WINDOW_CHARACTER_DETAIL_2);
    ASSERT_NE(pkPlayer, nullptr);
    ASSERT_NE(pkPartner, nullptr);
    auto* pkStatus = KvUI_Cast<RvUI_DetailStatusCtrl>(pkPlayer->GetPage(0));
    auto* pkPartnerStatus = KvUI_Cast<RvUI_DetailStatusCtrl>(pkPartner->GetPage(0));
    // The preview class is page 2 in the own character's window but page 1 in the partner's, and
    // the addresses below use these numbers.
    auto* pkPreview = KvUI_Cast<RvUI_PreviewStatusCtrl>(pkPlayer->GetPage(2));
    auto* pkPartnerPreview = KvUI_Cast<RvUI_PreviewStatusCtrl>(pkPartner->GetPage(1));
    auto* pkCommands = KvUI_Cast<RvUI_CommandListCtrl>(pkPlayer->GetPage(5));
    auto* pkSkills = KvUI_Cast<RvUI_SkillListCtrl>(pkPlayer->GetPage(6));
    auto* pkLNC = KvUI_Cast<RvUI_LNCCtrl>(pkPlayer->GetPage(1));
    // Has to hold before the table of cases is built, because that table already calls methods on
    // these pages.
    ASSERT_TRUE(pkStatus && pkPartnerStatus && pkPreview && pkPartnerPreview && pkCommands && pkSkills && pkLNC);
    struct Case
    {
        const char* pcWhat;
        Detail* pkWindow;
        GCD kGCD;
        GCtrl* pkExpected;
    };
    // Every row is one rule or the first address beyond it. Allocation buttons run from 0 to 5, so
    // 5 gives control 46 + 5 = 51 and 6 gives nothing. Equipment cells end at 14 and command
    // tables at 3. A null expectation means that the address names no control, not that the call
    // fails.
    const Case akCases[] = {
        {"heading", pkPlayer, Address(pkPlayer, 10, -1, 0), pkPlayer->GetHeading()},
        {"heading with sub-id 1", pkPlayer, Address(pkPlayer, 10, -1, 1), nullptr},
        {"allocation button 5", pkPlayer, Address(pkPlayer, 3, 0, 5), pkStatus->GetControl(51)},
        {"allocation button 6", pkPlayer, Address(pkPlayer, 3, 0, 6), nullptr},
        {"points left", pkPlayer, Address(pkPlayer, 9, 0, 0), pkStatus->GetControl(39)},
        {"stat gauge 8", pkPlayer, Address(pkPlayer, 12, 0, 8), pkStatus->GetControl(38)},
        {"title label", pkPlayer, Address(pkPlayer, 10, 0, 2), pkStatus->GetControl(2)},
        {"partner attribute", pkPartner, Address(pkPartner, 10, 0, 3), pkPartnerStatus->GetControl(4)},
        {"partner title: none", pkPartner, Address(pkPartner, 10, 0, 2), nullptr},
        {"partner icon: none", pkPartner, Address(pkPartner, 3, 0, 0), nullptr},
        {"partner number: none", pkPartner, Address(pkPartner, 9, 0, 0), nullptr},
        {"partner cancel", pkPartner, Address(pkPartner, 8, 0, 0, 0),
         KvUI_Cast<KvUI_ButtonGroupCtrl>(pkPartnerStatus->GetControl(52))->GetButton(0)},
        {"alignment marker", pkPlayer, Address(pkPlayer, 3, 1, 0), pkLNC->GetMarker()},
        {"equipment table", pkPlayer, Address(pkPlayer, 4, 2), pkPreview->GetTable()},
        {"equipment cell 14", pkPlayer, Address(pkPlayer, 5, 2, 0, 14), pkPreview->GetTable()->GetCellByIndex(14)},
        {"equipment cell 15: none", pkPlayer, Address(pkPlayer, 5, 2, 0, 15), nullptr},
        {"preview icon 3 never made", pkPlayer, Address(pkPlayer, 3, 2, 3), nullptr},
        {"preview area", pkPlayer, Address(pkPlayer, 14, 2), pkPreview->GetControl(44)},
        {"partner slot table", pkPartner, Address(pkPartner, 4, 1), pkPartnerPreview->GetTable()},
        {"command table 3", pkPlayer, Address(pkPlayer, 4, 5, 3), pkCommands->GetTable(3)},
        {"command table 4: none", pkPlayer, Address(pkPlayer, 4, 5, 4), nullptr},
        {"command scroll panel", pkPlayer, Address(pkPlayer, 19, 5), pkCommands->GetControl(5)},
        {"skill table 34", pkPlayer, Address(pkPlayer, 4, 6, 34), pkSkills->GetTable(34)},
        {"skill table 25: not built", pkPlayer, Address(pkPlayer, 4, 6, 25), nullptr},
        {"skill table 56: past the sections", pkPlayer, Address(pkPlayer, 4, 6, 56), nullptr},
        {"chain expert page: no rule", pkPlayer, Address(pkPlayer, 7, 4), nullptr},
        {"missing page 9", pkPlayer, Address(pkPlayer, 10, 9, 0), nullptr},
        {"minimise icon", pkPlayer, GCD(pkPlayer->GetHandle(), 2), pkPlayer->GetMinimizedIcon()},
    };
    for (const Case& c : akCases)
        EXPECT_EQ(c.pkWindow->GetControlByGCD(c.kGCD), c.pkExpected) << c.pcWhat;
    EXPECT_EQ(pkSkills->GetTable(34)->GetGCD().m_iSubId, 34);
    EXPECT_STREQ(reinterpret_cast<const char*>(GString(RvUI_SkillListCtrl::SectionTitle(34)).ToUtf8().c_str()),
                 "銃器知識");
    // Sections without a table answer null, so the count shows how many were really built; 25 is
    // one that was left out and 34 one that exists.
    int iBuilt = 0;
    for (int s = 0; s < RvUI_SkillListCtrl::SECTIONS; ++s)
        iBuilt += pkSkills->GetTable(s) ? 1 : 0;
    EXPECT_EQ(iBuilt, 30);
}

TEST_F(CharacterDetailWindow, CommandIconsCarryTheirPicturesHelpAndReactions)
{
    GfcTexts({});
    Detail* pkWindow = OpenDetail();
    ASSERT_NE(pkWindow, nullptr);
    auto* pkCommands = KvUI_Cast<RvUI_CommandListCtrl>(pkWindow->GetPage(5));
    ASSERT_NE(pkCommands, nullptr);
    // The number of cells in each of the four command sections; a command added to a section has
    // to be counted here too.
    const int aiCells[4] = {6, 5, 4, 12};
    for (int s = 0; s < 4; ++s) {
        KvUI_TableCtrl* pkTable = pkCommands->GetTable(s);
        ASSERT_NE(pkTable, nullptr);
        EXPECT_EQ(pkTable->GetItemCount(0), aiCells[s]) << s;
    }
    // The second command of section 1 is image 60008; the unused ids are skipped.
    auto* pkIcon = KvUI_Cast<KvUI_IconCtrl>(pkCommands->GetTable(1)->GetCellByIndex(1));
    ASSERT_NE(pkIcon, nullptr);
    // Layer 1 holds the command's picture. It is found because the preparation registered an image
    // for this id.
    EXPECT_NE(pkIcon->GetLayerSet().GetLayerImage(1, 0), nullptr);
    EXPECT_TRUE(pkIcon->IsClickEnable());
    EXPECT_TRUE(pkIcon->IsDragEnable());
    EXPECT_TRUE(pkIcon->Selectable().IsSelectable());
    // The window opened at the command page, then toggled shut, then opened at it again by the menu.
    Close(RV_WINDOW_CHARACTER_DETAIL_1);
    // The window exists but is closed, so the first call opens it at tab 5 and the second, finding
    // it open at that tab, closes it. Both return the window's handle.
    EXPECT_EQ(Detail::ToggleCommandPage(), pkWindow->GetHandle());
    Frame();
    EXPECT_TRUE(pkWindow->IsOpen());
    EXPECT_EQ(pkWindow->GetSelectedTab(), 5);
    EXPECT_EQ(ShownPages(pkWindow), std::vector<int>{5});
    SaveScreen("RvUI_Window_CharacterDetail-150-commands-open");
    EXPECT_EQ(Detail::ToggleCommandPage(), pkWindow->GetHandle());
    Frame();
    EXPECT_TRUE(pkWindow->IsClosed(true));
    // A click on a command reaches task type 50 as an icon message.
    Detail::ToggleCommandPage();
    // The command page has to be visible again before the icon can be clicked. The icon's pointer
    // from before is still good, as closing the window did not destroy its controls.
    Frame();
    TakeMessages();
    ASSERT_TRUE(Click(pkIcon));
    Settle();
    EXPECT_FALSE(MessagesTo(RV_TASK_TYPE_INTERFACE_CHARACTER_DETAIL).empty());
    // ShowCommandPage on the partner's window changes nothing.
    Detail* pkPartner = OpenDetail(RV_WINDOW_CHARACTER_DETAIL_2);
    pkPartner->ShowCommandPage();
    // The partner's window has five pages, 0 to 4, so there is no page 5 to turn to and the status
    // tab stays chosen.
    EXPECT_EQ(pkPartner->GetSelectedTab(), 0);
}

TEST_F(CharacterDetailWindow, OpenAtPageClosesAtTheSameTabAndTurnsToAnother)
{
    // Prepared by hand instead of through OpenDetail, because the first checks need a running host
    // in which window 150 does not exist yet.
    PrepareDetail(*this);
    RegisterListedWindow("RvUI_Window_CharacterDetail");
    Start();
    // Not a character detail window.
    EXPECT_EQ(Detail::OpenAtPage(152, 0), 0);
    // ToggleCommandPage needs window 150 to exist.
    EXPECT_EQ(Detail::ToggleCommandPage(), 0);
    // This call creates the window as well as choosing its page: page 1 shows at once, with no
    // status page before it.
    const int32_t iHandle = Detail::OpenLNCPage();
    ASSERT_NE(iHandle, 0);
    Frame();
    auto* pkWindow = KvUI_Cast<Detail>(KvUI_GFCManager::GetCtrl(iHandle));
    ASSERT_NE(pkWindow, nullptr);
    EXPECT_TRUE(pkWindow->IsOpen());
    EXPECT_EQ(ShownPages(pkWindow), std::vector<int>{1});
    // Asking for another tab of an open window turns the page and leaves it open. Asking for the
    // tab already shown, as the next call does, closes it. The handle is returned in both cases,
    // so it does not tell the caller whether the window is open.
    EXPECT_EQ(Detail::OpenAtPage(150, 3), iHandle);
    Frame();
    EXPECT_TRUE(pkWindow->IsOpen());
    EXPECT_EQ(ShownPages(pkWindow), std::vector<int>{3});
    EXPECT_EQ(Detail::OpenAtPage(150, 3), iHandle);
    Frame();
    EXPECT_TRUE(pkWindow->IsClosed(true));
    // Opened again at another tab after closing.
    EXPECT_EQ(Detail::OpenAtPage(150, 2), iHandle);
    Frame();
    EXPECT_TRUE(pkWindow->IsOpen());
    EXPECT_EQ(ShownPages(pkWindow), std::vector<int>{2});
    // The partner's window by its own id.
    const int32_t iPartner = Detail::OpenAtPage(151, 4);
    ASSERT_NE(iPartner, 0);
    Frame();
    auto* pkPartner = KvUI_Cast<Detail>(KvUI_GFCManager::GetCtrl(iPartner));
    ASSERT_NE(pkPartner, nullptr);
    // The partner's window reports kind 2, and page 4 is its last one.
    EXPECT_EQ(pkPartner->GetKind(), 2);
    EXPECT_EQ(ShownPages(pkPartner), std::vector<int>{4});
}

TEST_F(CharacterDetailWindow, TheAlignmentEventPlacesTheMarkerAndMarksTheRacesInRange)
{
    Detail* pkWindow = OpenDetail();
    ASSERT_NE(pkWindow, nullptr);
    ClickTab(pkWindow, 1);
    auto* pkLNC = KvUI_Cast<RvUI_LNCCtrl>(pkWindow->GetPage(1));
    ASSERT_NE(pkLNC, nullptr);
    // The flags 1, 2 and 4 decide which of the three setters run, so a record can carry any part
    // of the values. The result tells whether the event was handled, and the checks read the
    // stored values straight after it without a frame.
    auto post = [](uint32_t uiFlags, int32_t iAlignment, int32_t iLower, int32_t iUpper) {
        auto* pkRecord = new KvUI_LNCPageEventData();
        if (uiFlags & 1)
            pkRecord->SetAlignment(iAlignment);
        if (uiFlags & 2)
            pkRecord->SetLowerOffset(iLower);
        if (uiFlags & 4)
            pkRecord->SetUpperOffset(iUpper);
        // The record is created with new and handed to the event; the test does not delete it. The
        // event itself is a local that lives until the handler has returned.
        KvUI_GameEvent kEvent(33, 0, 0, pkRecord);
        return RvUI_InterfaceManager::ProcessEventMessage(&kEvent);
    };
    struct Case
    {
        const char* pcWhat;
        uint32_t uiFlags;
        int32_t aiValues[3];
        int32_t aiStored[3];
        int iMarkerCenter; // x of the marker's middle
    };
    // x = trunc(338 x (v + 10000) x 0.00005) + 16 on the 370-wide page.
    const Case akCases[] = {
        {"left end", 7, {-10000, 0, 0}, {-10000, 0, 0}, 16},
        {"right end", 7, {10000, 0, 0}, {10000, 0, 0}, 354},
        {"middle, range -3000..+3000", 7, {0, -3000, 3000}, {0, -3000, 3000}, 185},
        {"only the upper offset", 4, {5, 5, 500}, {0, -3000, 500}, 185},
        {"off the scale", 7, {2147483647, 2147483647, -2147483647 - 1}, {2147483647, 2147483647, -2147483647 - 1}, 354},
    };
    // The cases build on each other. The fourth sends just the upper offset 500, so the alignment
    // 0 and the lower offset -3000 from the third have to be still there, and its two values of 5
    // must not appear anywhere.
    for (const Case& c : akCases) {
        SCOPED_TRACE(c.pcWhat);
        EXPECT_TRUE(post(c.uiFlags, c.aiValues[0], c.aiValues[1], c.aiValues[2]));
        EXPECT_EQ(pkLNC->Alignment(), c.aiStored[0]);
        EXPECT_EQ(pkLNC->LowerOffset(), c.aiStored[1]);
        EXPECT_EQ(pkLNC->UpperOffset(), c.aiStored[2]);
        // For alignment 0 the middle is 338 x 10000 x 0.00005 = 169, plus 16 = 185; for 10000 it
        // is 338 + 16 = 354. A value off the scale is stored as it came, but the marker stops at
        // the right end.
        const GRect& kMarker = pkLNC->GetMarker()->GetRect();
        EXPECT_EQ(kMarker.left + pkLNC->GetMarker()->GetWidth() / 2, c.iMarkerCenter);
    }
    // Range -3000..+3000 around 0: both ends are inside; -5000 and 5000 are not.
    EXPECT_TRUE(post(7, 0, -3000, 3000));
    // The expected mark is worked out from each race's own value, so the loop covers the whole
    // table and stays right when a race's value changes.
    for (int r = 0; r < RvUI_LNCDevilCellCtrl::RACES; ++r) {
        const int32_t v = RvUI_LNCDevilCellCtrl::GetRaceRow(r)->iValue;
        EXPECT_EQ(pkLNC->GetRaceCell(r)->IsMarked(), v >= -3000 && v <= 3000) << v;
    }
    Frame();
    SaveScreen("RvUI_Window_CharacterDetail-150-lnc-range");
    // With offsets 0 the two shaded parts meet at the marker: 0-184 and 185-369, down to H - 20.
    EXPECT_TRUE(post(7, 0, 0, 0));
    Frame();
    // Draw operations are in screen coordinates; taking away the page's origin makes them
    // comparable with positions on the page.
    const GPoint kPage = pkLNC->GetScreenOrigin();
    std::vector<GRect> kShades;
    // Fills in the shade colour are picked out of everything drawn in the frame. Their drawing
    // order is kept, left part first.
    for (const GDrawOp& kOp : Host().Display().GetDrawContext().Operations())
        if (kOp.type == GDrawOpType::Fill && kOp.color == RvUI_LNCCtrl::SHADE_COLOR)
            kShades.push_back(kOp.rect.Offset(-kPage.x, -kPage.y));
    // Asserted before the two entries are read, so a wrong number of fills ends the test instead
    // of reading past the vector.
    ASSERT_EQ(kShades.size(), 2u);
    // The left part ends at 184 and the right one begins at 185, the marker's middle, so they
    // neither overlap nor leave a gap.
    EXPECT_EQ(kShades[0], (GRect{0, 0, 184, 411 - 20}));
    EXPECT_EQ(kShades[1], (GRect{185, 0, 369, 411 - 20}));
    // The bands: -5000 law, -3000 and 3000 neutral, 5000 chaos.
    EXPECT_EQ(RvUI_LNCDevilCellCtrl::BandOf(-5000), 1);
    EXPECT_EQ(RvUI_LNCDevilCellCtrl::BandOf(-3000), 0);
    EXPECT_EQ(RvUI_LNCDevilCellCtrl::BandOf(3000), 0);
    EXPECT_EQ(RvUI_LNCDevilCellCtrl::BandOf(5000), 2);
    // Without window 150 the event fails with one log line.
    Close(RV_WINDOW_CHARACTER_DETAIL_1);
    // Closing alone keeps the window object, which is why its handle can still be read here. Once
    // the handle is removed, the event finds no window 150.
    RvUI_InterfaceManager::RemoveWindowHandle(pkWindow->GetHandle());
    EXPECT_FALSE(post(1, 0, 0, 0));
    EXPECT_NE(LastLogLine().find("ProcessEventMessage error"), std::string::npos);
}

TEST_F(CharacterDetailWindow, ChainExpertRowsScrollSelectAndShowTheirDetail)
{
    Detail* pkWindow = OpenDetail();
    ASSERT_NE(pkWindow, nullptr);
    auto* pkChain = KvUI_Cast<RvUI_ChainExpertCtrl>(pkWindow->GetPage(4));
    ASSERT_NE(pkChain, nullptr);
    // Part 0 is the row's button, and its visibility counts for the whole row.
    auto shownRows = [&] {
        int n = 0;
        for (int r = 0; r < RvUI_ChainExpertCtrl::ROWS; ++r)
            n += pkChain->GetRowPart(r, 0)->IsVisible() ? 1 : 0;
        return n;
    };
    auto learnEnabled = [&] { return pkChain->GetButtons()->GetButton(1)->IsEnabled(); };
    // No entries: no rows, the general explanation, one placeholder requirement, learning off.
    ClickTab(pkWindow, 4);
    EXPECT_EQ(shownRows(), 0);
    // Nine bytes are three Japanese characters in UTF-8, so the cut falls between characters and
    // just the start of the explanation is compared.
    EXPECT_EQ(Text(pkChain->GetExplanation()).substr(0, 9), "複数の");
    EXPECT_EQ(Text(pkChain->GetRequirementPart(0, 3)), "----------------");
    EXPECT_FALSE(pkChain->GetRequirementPart(1, 0)->IsVisible());
    EXPECT_FALSE(learnEnabled());

    ChainExpertList kList;
    // Entry 1 is the special one: five requirements, one more than the page shows, and the
    // learnable flag. The others have neither.
    for (int i = 0; i < 6; ++i)
        kList.push_back(Chain(("連携" + std::to_string(i)).c_str(), i == 1 ? 5 : 0, i == 1 ? 1 : 0));
    // 10000 is the full amount, so the first row reads "100.00pt." and its gauge has the full
    // width of 118. It is set before the list is handed over.
    kList.front().summary.points = 10000;
    pkChain->SetChainExpertList(kList);
    // Six entries in four rows leave two to scroll.
    EXPECT_EQ(pkChain->GetScrollBar()->GetRange().last, 2);
    EXPECT_EQ(shownRows(), 4);
    EXPECT_EQ(Text(pkChain->GetRowPart(0, RvUI_ChainExpertCtrl::ROW_POINTS)), "100.00pt.");
    EXPECT_EQ(pkChain->GetRowPart(0, RvUI_ChainExpertCtrl::ROW_GAUGE)->GetWidth(), 118);

    // The player clicks the second row: entry 1 with five requirements, four shown; it can be learned.
    ASSERT_TRUE(Click(pkChain->GetRowPart(1, 0)));
    Settle();
    EXPECT_EQ(pkChain->GetSelected(), 1);
    EXPECT_EQ(Text(pkChain->GetExplanation()), "連携1の説明");
    for (int r = 0; r < 4; ++r)
        EXPECT_TRUE(pkChain->GetRequirementPart(r, 0)->IsVisible()) << r;
    // Requirement 3 was built with class 3 + 3 and influence 0.5 + 3. The fifth requirement has no
    // row of its own.
    EXPECT_EQ(Text(pkChain->GetRequirementPart(3, RvUI_ChainExpertCtrl::REQUIREMENT_CLASS)), "CLASS  6 -");
    EXPECT_EQ(Text(pkChain->GetRequirementPart(3, RvUI_ChainExpertCtrl::REQUIREMENT_INFLUENCE)), "3.5");
    EXPECT_TRUE(learnEnabled());
    EXPECT_TRUE(KvUI_Cast<KvUI_ImgButtonCtrl>(pkChain->GetRowPart(1, 0))->GetState() ==
                KvUI_ImgButtonCtrl::STATE_SELECTED);
    SaveScreen("RvUI_Window_CharacterDetail-150-chain-selected");

    // Scrolled to the end (value 2): rows show entries 2-5 and the selected entry 1 is out of view.
    pkChain->GetScrollBar()->SetValue(2);
    Settle();
    EXPECT_EQ(Text(pkChain->GetRowPart(0, RvUI_ChainExpertCtrl::ROW_NAME)), "連携2");
    EXPECT_EQ(Text(pkChain->GetRowPart(3, RvUI_ChainExpertCtrl::ROW_NAME)), "連携5");
    // The mark belongs to the entry and not to the row: the second row now shows entry 3 and must
    // not keep the mark it had for entry 1.
    for (int r = 0; r < 4; ++r)
        EXPECT_NE(KvUI_Cast<KvUI_ImgButtonCtrl>(pkChain->GetRowPart(r, 0))->GetState(),
                  KvUI_ImgButtonCtrl::STATE_SELECTED);

    // Scrolled back, the selected row is marked again.
    pkChain->GetScrollBar()->SetValue(0);
    Settle();
    EXPECT_EQ(KvUI_Cast<KvUI_ImgButtonCtrl>(pkChain->GetRowPart(1, 0))->GetState(), KvUI_ImgButtonCtrl::STATE_SELECTED);

    // A row press reaches the page only while its tab is shown: on the status tab it changes nothing.
    ClickTab(pkWindow, 0);
    // The selection is cleared first, so that a row press that got through would be seen as a
    // change from -1.
    pkChain->SetSelected(-1);
    GMessage kExec;
    kExec.id = KVUI_MID_BUTTON_EXEC;
    kExec.param[0] = 2;
    // Sent straight to the window, because the row's button is on a hidden page and cannot be
    // clicked there.
    pkWindow->SendMessage(kExec);
    EXPECT_EQ(pkChain->GetSelected(), -1);
    // Turning to the tab again resets both the scroll value and the selection; the -1 set while
    // the page was hidden does not survive.
    ClickTab(pkWindow, 4);
    // Shown again: back at the top with entry 0 selected through the window.
    EXPECT_EQ(pkChain->GetScrollBar()->GetValue(), 0);
    EXPECT_EQ(pkChain->GetSelected(), 0);

    // A shorter list moves the selection to its last entry; an index past the list changes nothing.
    pkChain->SetSelected(5);
    pkChain->SetChainExpertList({Chain("ひとつ", 0), Chain("ふたつ", 0)});
    EXPECT_EQ(pkChain->GetSelected(), 1);
    // An index of 7 with two entries is ignored, and the explanation of the second entry stays.
    pkChain->ShowDetail(7);
    EXPECT_EQ(Text(pkChain->GetExplanation()), "ふたつの説明");

    // A name without its terminator is cut at its field.
    ChainExpertEntry kBad = Chain("x", 0);
    // Fills the whole field so that no terminator is left. The label must then stop at the field's
    // 32 bytes and not read on into the next members.
    memset(kBad.summary.name, 'A', sizeof(kBad.summary.name));
    pkChain->SetChainExpertList({kBad});
    EXPECT_EQ(Text(pkChain->GetRowPart(0, RvUI_ChainExpertCtrl::ROW_NAME)), std::string(32, 'A'));
}

TEST_F(CharacterDetailWindow, PartnerPagesSwitchTablesAndPairTheirRadios)
{
    Detail* pkWindow = OpenDetail(RV_WINDOW_CHARACTER_DETAIL_2);
    ASSERT_NE(pkWindow, nullptr);
    auto* pkLearn = KvUI_Cast<RvUI_LearnPartnerSkillCtrl>(pkWindow->GetPage(2));
    // Page 2 holds two tables in the same place: table 0 for learned skills, table 1 for inherited
    // ones. The mode is the index of the one that shows.
    ASSERT_NE(pkLearn, nullptr);
    ClickTab(pkWindow, 2);
    // Fresh: the learned skills with "体得スキル" checked.
    EXPECT_EQ(pkLearn->GetMode(), 0);
    EXPECT_TRUE(pkLearn->GetTable(0)->IsVisible());
    EXPECT_FALSE(pkLearn->GetTable(1)->IsVisible());
    EXPECT_TRUE(KvUI_Cast<KvUI_ButtonCtrl>(pkLearn->GetControl(0))->IsChecked());
    // A press on the second radio button has to change three things together: the mode, the
    // visible table and the check marks of both buttons.
    ASSERT_TRUE(Click(pkLearn->GetControl(1)));
    Settle();
    EXPECT_EQ(pkLearn->GetMode(), 1);
    EXPECT_FALSE(pkLearn->GetTable(0)->IsVisible());
    EXPECT_TRUE(pkLearn->GetTable(1)->IsVisible());
    EXPECT_FALSE(KvUI_Cast<KvUI_ButtonCtrl>(pkLearn->GetControl(0))->IsChecked());
    EXPECT_TRUE(KvUI_Cast<KvUI_ButtonCtrl>(pkLearn->GetControl(1))->IsChecked());
    // Inherited skills: heredity cells addressed whole or by part; a part past the cell is none.
    KvUI_TableCtrl* pkInherited = pkLearn->GetTable(1);
    // One inserted row brings several cells, so index 1 is the second cell of the first row.
    pkInherited->InsertItem(-1, 1, true, true);
    auto* pkCell = KvUI_Cast<RvUI_HereditySkillCellCtrl>(pkInherited->GetCellByIndex(1));
    ASSERT_NE(pkCell, nullptr);
    EXPECT_EQ(pkWindow->GetControlByGCD(Address(pkWindow, 5, 2, 1, 1)), pkCell);
    GCD kPart = Address(pkWindow, 5, 2, 1, 1);
    // An address with a part index leads to that part of the cell, and the same address without
    // one leads to the cell. Part 3 lies past the cell's parts and gives null.
    kPart.m_iPartIndex = 1;
    EXPECT_EQ(pkWindow->GetControlByGCD(kPart), pkCell->GetCellPart(1));
    kPart.m_iPartIndex = 3;
    EXPECT_EQ(pkWindow->GetControlByGCD(kPart), nullptr);
    SaveScreen("RvUI_Window_CharacterDetail-151-learnskill-inherited");
    // A selected heredity cell selects its icon; closing the window on this tab gives the selection up.
    ASSERT_TRUE(pkInherited->SelectCell(0, 1));
    // The selection is held in three places that have to agree: the window's register, the cell's
    // icon and the table's own flag. Closing the window must clear them together.
    EXPECT_TRUE(pkWindow->IsSelectionRegistered(pkCell));
    EXPECT_TRUE(pkCell->GetIcon()->Selectable().IsSelected());
    Close(RV_WINDOW_CHARACTER_DETAIL_2);
    EXPECT_EQ(pkInherited->m_ucHasSelection, 0);
    EXPECT_FALSE(pkWindow->IsSelectionRegistered(pkCell));
    // Opened again so that the remaining pages can be clicked.
    Open(RV_WINDOW_CHARACTER_DETAIL_2);
    Settle();
    // An address past the inherited cells names no cell: logged, nothing given.
    EXPECT_EQ(pkWindow->GetControlByGCD(Address(pkWindow, 5, 2, 1, 40)), nullptr);
    EXPECT_NE(LastLogLine().find("FindGroupedCtrl Error"), std::string::npos);

    // Attack settings: every pair starts at "しない"; "する" of one pair leaves the others.
    auto* pkAttack = KvUI_Cast<RvUI_AttackSetCtrl>(pkWindow->GetPage(3));
    ASSERT_NE(pkAttack, nullptr);
    // The page is shown before its radio buttons are clicked, since the click goes to a place on
    // the screen.
    ClickTab(pkWindow, 3);
    EXPECT_EQ(pkAttack->GetSameTargetValue()->GetValue(), 0);
    ASSERT_TRUE(Click("CharacterDetail/AttackSet/Action2Yes"));
    Settle();
    // Each action has a value of its own, so the press changes action 2 to 1 and leaves the
    // others, and the setting for the same target, at 0.
    for (int i = 0; i < RvUI_AttackSetCtrl::ACTIONS; ++i)
        EXPECT_EQ(pkAttack->GetActionValue(i)->GetValue(), i == 2 ? 1 : 0) << i;
    EXPECT_EQ(pkAttack->GetSameTargetValue()->GetValue(), 0);
    SaveScreen("RvUI_Window_CharacterDetail-151-attackset-pressed");
    // The traits page: four empty blocks.
    auto* pkSpecial = KvUI_Cast<RvUI_SpecialCtrl>(pkWindow->GetPage(4));
    ASSERT_NE(pkSpecial, nullptr);
    for (int b = 0; b < RvUI_SpecialCtrl::BLOCKS; ++b)
        EXPECT_EQ(Text(pkSpecial->GetBlock(b).title), "") << b;
}

TEST_F(CharacterDetailWindow, ExpertCellsAndTheirPartsAnswerByIndex)
{
    Detail* pkWindow = OpenDetail();
    ASSERT_NE(pkWindow, nullptr);
    auto* pkExperts = KvUI_Cast<RvUI_ExpertListCtrl>(pkWindow->GetPage(3));
    ASSERT_NE(pkExperts, nullptr);
    ClickTab(pkWindow, 3);
    KvUI_TableCtrl* pkTable = pkExperts->GetTable();
    // Three rows of one cell each, so that the running index of a cell equals its row.
    for (int i = 0; i < 3; ++i)
        pkTable->InsertItem(-1, 1, true, true);
    Frame();
    auto* pkCell = KvUI_Cast<RvUI_ExpertListCellCtrl>(pkTable->GetCellByIndex(2));
    ASSERT_NE(pkCell, nullptr);
    // The cells carry the table's address with their running index; the parts their part numbers.
    EXPECT_EQ(pkCell->GetGCD().m_iKind, 5);
    EXPECT_EQ(pkCell->GetGCD().m_iMainIndex, 2);
    EXPECT_EQ(rvui_detail::PageOf(pkCell->GetGCD()), 3);
    // Checked in both directions: the window finds the part by its address, and the part's own
    // address carries the same number. Events that a part sends can therefore be traced back to
    // it.
    for (int p = 0; p < RvUI_ExpertListCellCtrl::PART_COUNT; ++p) {
        GCD kGCD = Address(pkWindow, 5, 3, 0, 2);
        kGCD.m_iPartIndex = p;
        EXPECT_EQ(pkWindow->GetControlByGCD(kGCD), pkCell->GetCellPart(p)) << p;
        ASSERT_NE(pkCell->GetCellPart(p), nullptr);
        EXPECT_EQ(KvUI_Base::Of(pkCell->GetCellPart(p))->GetGCD().m_iPartIndex, p);
    }
    // The nine parts are numbered 0 to 8, so 9 is the first that does not exist.
    EXPECT_EQ(pkCell->GetCellPart(9), nullptr);
    GSize kSize;
    pkCell->GetPreferredSize(kSize, 1);
    EXPECT_EQ(kSize, (GSize{359, 37}));
    // A task writes the text of cell 0's part 3 by its address.
    GCD kText = Address(pkWindow, 5, 3, 0, 0);
    kText.m_iPartIndex = 3;
    WriteLabel(0, 0, 0, u""); // nothing at handle 0
    // The address has kind 5, a cell, so the kind of data, 10 for a label, is named in the second
    // argument. The writers at the top pass 0 there because their addresses already have the
    // label's kind.
    KvUI_ControlEvent* pkEvent = KvUI_GFCManager::PostCtrlEventByGCD(kText, 10);
    if (pkEvent)
        static_cast<KvUI_LabelEventData*>(pkEvent->m_pkPayload)->SetText(u"ソードマスター");
    Frame();
    EXPECT_EQ(Text(KvUI_Cast<RvUI_ExpertListCellCtrl>(pkTable->GetCellByIndex(0))->GetCellPart(3)), "ソードマスター");
    SaveScreen("RvUI_Window_CharacterDetail-150-experts-rows");
    // A cell index past the table: one log line, nothing given.
    const size_t uiLines = LogLines().size();
    EXPECT_EQ(pkWindow->GetControlByGCD(Address(pkWindow, 5, 3, 0, 9)), nullptr);
    EXPECT_EQ(LogLines().size(), uiLines + 1);
    EXPECT_NE(LastLogLine().find("FindGroupedCtrl Error"), std::string::npos);
    // The count and the buttons.
    EXPECT_EQ(pkWindow->GetControlByGCD(Address(pkWindow, 9, 3)), pkExperts->GetCount());
    // The list on the window's page has two buttons; the variant built below with false as its
    // last argument has one.
    EXPECT_EQ(pkExperts->GetButtons()->GetButtonCount(), 2);
    // The rank-down window's list shows "キャンセル" alone and carries page -1.
    RvUI_ExpertListCtrl kRankDown(pkWindow->GetHandle(), -1, false);
    // This list is a local object without a parent window. It is destroyed at the end of the test,
    // unlike the controls made with new elsewhere, which are released by hand.
    EXPECT_EQ(kRankDown.GetButtons()->GetButtonCount(), 1);
    EXPECT_EQ(rvui_detail::PageOf(kRankDown.GetTable()->GetGCD()), -1);
}

TEST_F(CharacterDetailWindow, ClassBlocksAndQuestPagesKeepTheirShapes)
{
    Detail* pkWindow = OpenDetail();
    ASSERT_NE(pkWindow, nullptr);
    // A class block: rank 9 at the top; its height follows the last rank shown.
    RvUI_LearnExpertClassCtrl* pkBlock = new RvUI_LearnExpertClassCtrl(pkWindow->GetHandle(), 4);
    GSize kSize;
    // The size is worked out when asked for, so it has to be requested again after SetLastRank;
    // the height then drops from 407 to 74.
    pkBlock->GetPreferredSize(kSize, 1);
    EXPECT_EQ(kSize.height, 407);
    pkBlock->SetLastRank(0);
    pkBlock->GetPreferredSize(kSize, 1);
    EXPECT_EQ(kSize.height, 74);
    // A reference into the block's own table, so it may be read just until the block is released
    // below.
    const GCD& kRank = pkBlock->GetRankRow(7)->GetSkillTable()->GetGCD();
    EXPECT_EQ(kRank.m_iSubId, 7);
    // The address also carries the number 4 given to the constructor, which keeps the same rank of
    // two class blocks apart.
    EXPECT_EQ(kRank.m_iReserved2, 4);
    // The block was made with new and put into no window, so the test releases it itself.
    pkBlock->Release();

    // The quest page: list mode starts on offers; a second press of the shown list changes nothing.
    RvUI_QuestEpisodeCtrl* pkList = new RvUI_QuestEpisodeCtrl(pkWindow->GetHandle(), 0, true);
    EXPECT_EQ(pkList->GetMode(), 0);
    EXPECT_TRUE(pkList->GetModeButton(0)->IsChecked());
    GMessage kPress;
    kPress.id = MID_Press_CompleteListButton;
    // The page is not part of an open window, so the press is sent as a message instead of a
    // click.
    pkList->SendMessage(kPress);
    EXPECT_EQ(pkList->GetMode(), 1);
    EXPECT_TRUE(pkList->GetTable(1)->IsVisible());
    EXPECT_FALSE(pkList->GetTable(0)->IsVisible());
    // In list mode there are tables 0 and 1; index 2 answers with null.
    EXPECT_EQ(pkList->GetTable(2), nullptr);
    pkList->Release();
    RvUI_QuestEpisodeCtrl* pkEpisodes = new RvUI_QuestEpisodeCtrl(pkWindow->GetHandle(), 0, false);
    kPress.id = MID_Press_LawEpisodeButton;
    pkEpisodes->SendMessage(kPress);
    // The second press meets a mode that is already 1. It must neither switch back nor clear the
    // check mark of the shown list.
    pkEpisodes->SendMessage(kPress);
    EXPECT_EQ(pkEpisodes->GetMode(), 1);
    EXPECT_TRUE(pkEpisodes->GetModeButton(1)->IsChecked());
    EXPECT_FALSE(pkEpisodes->GetModeButton(0)->IsChecked());
    // The table's address carries its mode as sub-id, so an event from it tells which episode list
    // it came from.
    EXPECT_EQ(pkEpisodes->GetTable(1)->GetGCD().m_iSubId, 1);
    pkEpisodes->Release();
}

} // namespace
} // namespace window_test
