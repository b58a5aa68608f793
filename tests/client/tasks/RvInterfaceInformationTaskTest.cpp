// The two status panel tasks of the field HUD with their panels (windows 338 and 339) on the running game: the own
// character's and the partner's status shown ten times a second, the status icons and the highlight mark from the
// data tables (records the tables lack left out), the controlled-unit marker, a click on a panel as a target
// selection, and the detail buttons' requests.

#include "tests/client/tasks/ItemTaskFixture.h"

#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_Information.h"
#include "client/app/RvProcRequestMessage.h"
#include "client/app/RvTaskMessages.h"
#include "client/game/RvShortcutRecordFields.h"
#include "client/graphics/KvInputState.h"
#include "client/tasks/RvInterfaceInformationListTask.h"
#include "client/tasks/RvInterfaceInformationTask.h"
#include "engine/system/Ni2DBuffer.h"
#include "engine/system/NiRenderTargetGroup.h"
#include "platform/testing/dinput.h"
#include "tests/client/game/InputTestSupport.h"
#include "tests/engine/system/NiTestRenderer.h"

#include <cstring>

namespace window_test {
namespace {

namespace di = plat::testing::dinput;
using catalogue_test::RawRecord;

// The partner's unit id has to agree in three places: SummonPartner adds the unit under it, the
// recall message in ThePartnerPanelFollowsThePartner names it, and the click test expects it as
// the selected target.
constexpr int32_t INFO_PARTNER = 2002;
// The one model record StartInformation writes. A partner given a different model id, such as 77
// in ThePartnerPanelFollowsThePartner, therefore finds no record.
constexpr int32_t INFO_MODEL = 12;
constexpr int32_t INFO_PORTRAIT = 60005; // the model's icon: a status-icon image id, so that it has a picture

// The target access task as the panels' clicks reach it.
class TargetProbe : public RvTask
{
public:
    // Taking the target task's type id makes messages addressed to that type arrive here, so the
    // clicks can be checked without running the real task.
    TargetProbe() { SetTypeId(rv_information::TARGET_TASK); }
    bool RecvMsg(RvTaskMessage* pkMessage) override
    {
        // Messages of other classes are dropped without a record. A row holds unit id, side,
        // access kind and sub id in that order, and the click test compares whole rows, so a
        // change of order here has to be made there too.
        if (const auto* pkTarget = dynamic_cast<const RvTaskMessage72*>(pkMessage))
            m_kTargets.push_back(
                {pkTarget->GetUnitId(), pkTarget->GetSide(), pkTarget->GetAccessKind(), pkTarget->GetSubId()});
        return true;
    }
    // One row per target message since the last clear; the click test empties it before a click so
    // that a surplus message shows up as a second row.
    std::vector<std::vector<int32_t>> m_kTargets;
};

class InformationTaskTest : public ItemTaskTest
{
protected:
    // Extends the base fixture's set instead of replacing it: the two panel tasks run for real in
    // these tests, and the target type is taken by TargetProbe.
    std::set<int32_t> UnprobedTypes() const override
    {
        std::set<int32_t> kTypes = ItemTaskTest::UnprobedTypes();
        kTypes.insert({RvInterfaceInformationTask::TYPE_ID, RvInterfaceInformationListTask::TYPE_ID,
                       rv_information::TARGET_TASK});
        return kTypes;
    }
    void TearDown() override
    {
        // The window handle is set in StartInput alone, so tests without mouse input skip this
        // block. The input state is shut down before the input system it was updated from is
        // released, and both go before the base fixture is torn down.
        if (m_hWindow) {
            ShutdownInputState();
            m_spInput = nullptr;
        }
        ItemTaskTest::TearDown();
    }
    // Status effects 1, 3, 4, 17, 19 and 20 with both records (30 timed, first in the list), 31 without its
    // presentation record, 32 without its StatusData record.
    void StartInformation()
    {
        // Effect 31 appears in this list but not in the next one, and 32 the other way round,
        // which gives the tests one effect for either missing record. A record is a 12-byte head,
        // a condition list with count 0 and a 24-byte tail, and has to match the format text
        // written below.
        for (int32_t iId : {1, 3, 4, 17, 19, 20, 30, 31}) {
            RawRecord kHead(12);
            kHead.Put<int32_t>(0, iId).Put<uint8_t>(RvStatusField::KIND, iId == 30 ? 1 : 0);
            m_kStatuses.BeginRecord();
            m_kStatuses.AddBytes(kHead.Bytes().data(), 12);
            m_kStatuses.AddCount(0);
            m_kStatuses.AddBytes(RawRecord(24).Bytes().data(), 24);
        }
        // The id sits at offset 0 here as well, since both tables are looked up by the same effect
        // id. The name becomes the start of the icon's balloon text, for instance "effect 4".
        for (int32_t iId : {1, 3, 4, 17, 19, 20, 30, 32}) {
            RawRecord kClient(sizeof(RvCStatusDataRecord));
            kClient.Put<int32_t>(0, iId).PutText(RvCStatusField::NAME, ("effect " + std::to_string(iId)).c_str());
            AddRecord("CStatusData", sizeof(RvCStatusDataRecord), kClient);
        }
        Shield("StatusData.bin", m_kStatuses.Bytes());
        Shield("StatusDataFormat.txt", "ary\tu8\t12\thead\nlist_begin\tRvConditionTbl\nmma\tu8\t4\tc\nlist_end\n"
                                       "ary\tu8\t24\ttail\n");
        // The model record follows the same pattern: 156 head bytes with the id and the icon, then
        // a count of 0 for the motion map. The size must agree with the 156 in the format text.
        RvTableFileWriter kModels(1);
        kModels.BeginRecord();
        kModels.AddBytes(RawRecord(156)
                             .Put<int32_t>(0, INFO_MODEL)
                             .Put<int32_t>(RvShortcutDevilField::ICON, INFO_PORTRAIT)
                             .Bytes()
                             .data(),
                         156);
        kModels.AddCount(0);
        Shield("CModelData2.bin", kModels.Bytes());
        Shield("CModelDataFormat.txt", "ary\tu8\t156\thead\nmap_begin\tRvCModelMotionMap\nmma\tu8\t32\tm\nmap_end\n");
        Image(61066, 32, 32, 0xFF8090B0u);
        StartItems();
        // The tables arrive while frames run, so this waits for effect 3, for 60 frames at the
        // most. Running out of frames raises no failure here; the icon test asserts both records
        // of effect 3 itself.
        for (int i = 0; i < 60 && !GameInfo()->GetCStatusData(3); ++i)
            Frame();
        // Values picked so that the gauges read differently: 50 of 200, 80 of 80, and 250 of 1000
        // experience for 25 percent. The alignment starts exactly on the lower limit of -5000.
        Status().m_level = 12;
        Status().m_maxHp = 200;
        Status().m_hp = 50;
        Status().m_maxMp = 80;
        Status().m_mp = 80;
        Status().m_nextExp = 1000;
        Status().m_exp = 250;
        Status().m_alignment = -5000;
        // The cast is unchecked and relies on the type id naming exactly this class. The same
        // holds for the partner's task below.
        m_pkOwnTask =
            static_cast<RvInterfaceInformationTask*>(OpenTask(RvInterfaceInformationTask::TYPE_ID, nullptr, 40));
        m_pkPartnerTask = static_cast<RvInterfaceInformationListTask*>(
            OpenTask(RvInterfaceInformationListTask::TYPE_ID, nullptr, 41));
        Frame(); // the tasks start
        Refresh();
    }
    // Writes the plain bytes and then encrypts that file in place, so the table lies on disk in
    // its encrypted form. The encryption reports the path of a backup file, which is deleted to
    // leave just the table behind. A failed ASSERT leaves this helper but not the test that called
    // it.
    void Shield(const std::string& kName, const std::string& kBytes)
    {
        unsigned char aucKey[FileCipherSettings::KEY_SIZE];
        FileCipherSettings::CopyKey(aucKey);
        const std::string kPath = "BinaryData/Shield/" + kName;
        Data().Write(kPath, kBytes);
        char acBackup[FileCipherContext::BACKUP_PATH_SIZE];
        ASSERT_EQ(EncryptFileInPlace((Data() / kPath).c_str(), aucKey, acBackup), FILE_CIPHER_OK);
        std::remove(acBackup);
    }
    RvUI_Window_Information* Panel(int32_t iWindowId) { return WindowById<RvUI_Window_Information>(iWindowId); }
    // Looks both records up in the loaded tables, so it is of use only after StartInformation. For
    // 31 and 32 one of the two lookups has no record to find, which is the condition the icon test
    // needs.
    RvStatusEffectEntry Effect(uint32_t uiId)
    {
        RvStatusEffectEntry kEntry;
        kEntry.m_effectId = uiId;
        kEntry.m_statusData = GameInfo()->GetStatusData(static_cast<int32_t>(uiId));
        kEntry.m_statusPresentation = GameInfo()->GetCStatusData(static_cast<int32_t>(uiId));
        return kEntry;
    }
    // Replaces the whole set, so nothing carries over from an earlier case. Entries are keyed by
    // effect id, and an id given twice would end up as one entry.
    void SetEffects(RvUnitStatus& kStatus, std::initializer_list<uint32_t> kIds)
    {
        kStatus.m_statusEffects.clear();
        for (uint32_t uiId : kIds)
            kStatus.m_statusEffects[uiId] = Effect(uiId);
    }
    // The next refresh (a tenth of a second) and the frame after it.
    void Refresh()
    {
        // A step of 0.11 s is just over the tenth of a second between refreshes, so a single frame
        // is enough to make one due whatever time was left over before.
        Frame(0.11);
        Frame(0.11);
    }
    void SummonPartner()
    {
        // The data object is kept in the fixture and also handed to the unit list. Tests later
        // change the status or the model through m_spPartner and expect the panel to follow, so it
        // must stay the same object and not be replaced by a copy.
        m_spPartner = new RvUnitData(RV_MASK_OWN_PARTNER);
        std::snprintf(m_spPartner->m_status->m_name, RvUnitStatus::NAME_SIZE, "Pixie");
        m_spPartner->m_status->m_level = 5;
        m_spPartner->m_status->m_maxHp = 60;
        m_spPartner->m_status->m_hp = 60;
        m_spPartner->m_status->m_alignment = 5000;
        m_spPartner->m_devilInfo->m_modelId = INFO_MODEL;
        // This slot is what the devil detail task is expected to be told in the detail button
        // test.
        m_spPartner->m_partnerInfo->m_slot = 3;
        const float afAt[3] = {1.0f, 0.0f, 0.0f};
        ASSERT_TRUE(m_pkUnits->AddUnit(RV_UNIT_OWN_PARTNER, INFO_PARTNER, "Pixie", 0, afAt, 0.0f, m_spPartner));
        // The message identifies the partner by its id, so the unit has to be in the unit list
        // before this is sent.
        RvUnitPopMessage* pkPop = new RvUnitPopMessage(224, 0x1);
        pkPop->SetUnitId(INFO_PARTNER);
        Tasks()->SendMessageToType(pkPop, RvPlayerInfo::TYPE_ID);
        Refresh();
    }

    // ---- the mouse through the input devices, as the game reads it
    void StartInput()
    {
        // Clears device state left by an earlier test, since the simulated keyboard and mouse are
        // shared through global functions.
        di::ResetInput();
        m_hWindow = CreateInputTestWindow("InformationTestWindow");
        m_spInput = CreateInputTestSystem(m_hWindow);
        ASSERT_NE(m_spInput, nullptr);
        static_cast<NiDI8InputSystem*>(m_spInput.Get())->OpenKeyboard();
        static_cast<NiDI8InputSystem*>(m_spInput.Get())->OpenMouse();
        // The renderer gets its 640 by 480 default target before InitInputState receives the
        // renderer's address.
        m_kRenderer.m_spDefaultGroup = NiRenderTargetGroup::Create(
            Ni2DBuffer::Create(640, 480, new talveri::test::TestBufferData(&NiPixelLayout::A8R8G8B8)), &m_kRenderer,
            false);
        InitInputState(&m_kRenderer, m_hWindow, nullptr);
    }
    void Step()
    {
        // The order matters: the window comes to the foreground, the devices are read, the input
        // state is computed from them, and then the frame lets the tasks see the result. A later
        // device update would reach the tasks one step late.
        plat::testing::BringToForeground(m_hWindow);
        m_spInput->UpdateAllDevices();
        // The input state takes an absolute time and Frame a step, so the time is summed up here
        // by the same 0.05 s the frame advances.
        m_dInputTime += 0.05;
        UpdateInputState(m_spInput, static_cast<float>(m_dInputTime));
        Frame(0.05);
    }
    // A left click at the middle of the window's name label, with Shift held when asked.
    void ClickPanel(int32_t iWindowId, bool bShift)
    {
        // Window 338 selects the player's label; a different id falls through to the partner's.
        const GPoint kAt =
            Middle(Find(iWindowId == RV_WINDOW_INFORMATION_0 ? "PlayerInformation/Name" : "PartnerInformation/Name"));
        // The label's middle is in window coordinates, while the cursor is placed in screen
        // coordinates, hence the conversion.
        POINT kPoint{kAt.x, kAt.y};
        ClientToScreen(m_hWindow, &kPoint);
        plat::testing::MoveCursor(kPoint.x, kPoint.y);
        if (bShift)
            di::PressKey(di::DefaultKeyboard(), DIK_LSHIFT);
        // Press and release go into separate steps. Queued together they would be read in one
        // device update, and no frame would see the button held down.
        di::QueueMouseButton(di::DefaultMouse(), 0, true);
        Step();
        di::QueueMouseButton(di::DefaultMouse(), 0, false);
        Step();
        // Shift is let go after the button's release has been processed, and the last step makes
        // the input state notice it, so that the next click starts without Shift.
        if (bShift)
            di::ReleaseKey(di::DefaultKeyboard(), DIK_LSHIFT);
        Step();
    }

    RvInterfaceInformationTask* m_pkOwnTask = nullptr;
    RvInterfaceInformationListTask* m_pkPartnerTask = nullptr;
    RvUnitDataPtr m_spPartner;
    // StartInformation appends to this writer, so a second call within a test would write the
    // effects twice.
    RvTableFileWriter m_kStatuses{1};
    // Doubles as the sign that StartInput ran; TearDown tests it.
    HWND m_hWindow = nullptr;
    NiInputSystemPtr m_spInput;
    // The input state is given this object's address. As a member it outlives TearDown, where the
    // input state is shut down.
    talveri::test::NiTestRenderer m_kRenderer;
    double m_dInputTime = 0.0;
};

TEST_F(InformationTaskTest, TheOwnPanelShowsTheStatusWithinATenthOfASecond)
{
    StartInformation();
    RvUI_Window_Information* pkPanel = Panel(RV_WINDOW_INFORMATION_0);
    ASSERT_NE(pkPanel, nullptr);
    EXPECT_TRUE(pkPanel->IsOpen());
    EXPECT_EQ(TextOf("PlayerInformation/Name"), "Aoi");
    EXPECT_EQ(pkPanel->levelText->GetText(), u"l12");
    EXPECT_EQ(pkPanel->gaugeTexts[0]->GetText(), u"50/200");
    EXPECT_EQ(pkPanel->gaugeTexts[1]->GetText(), u"80/80");
    // 250 of 1000 is 25 percent; the leading blank pads the text to the width that "100.00%"
    // takes.
    EXPECT_EQ(pkPanel->gaugeTexts[2]->GetText(), u" 25.00%");
    EXPECT_NE(pkPanel->portrait->GetBitmap(), nullptr);
    struct Case
    {
        int16_t sAlignment;
        uint32_t uiRing;
    };
    // The alignment class: -5000 and below blue, up to 4999 green, 5000 and above red.
    const Case akCases[] = {{-5000, 0xFF0000FFu}, {-4999, 0xFF00FF00u}, {4999, 0xFF00FF00u}, {5000, 0xFFFF0000u}};
    // The four values lie directly on both sides of the two limits, so a comparison that is off by
    // one changes a ring colour.
    for (const Case& c : akCases) {
        SCOPED_TRACE(c.sAlignment);
        Status().m_alignment = c.sAlignment;
        Refresh();
        // Starting from 0 means that a property that cannot be read fails the comparison, as the
        // expected colours are fully opaque.
        GColor uiRing = 0;
        pkPanel->ringImage->GetPropertyColor(GFC_Control_Image_Color_Bitmap_Default, uiRing);
        EXPECT_EQ(uiRing, c.uiRing);
    }
    // A name wider than 16 columns is cut to them.
    std::snprintf(Status().m_name, RvUnitStatus::NAME_SIZE, "%s", "アイウエオカキクケコ");
    // The name and the hit points change together, and the short frame that follows shows that the
    // panel keeps its old text until its refresh is due.
    Status().m_hp = 20;
    Frame(0.05); // not yet due
    EXPECT_EQ(pkPanel->gaugeTexts[0]->GetText(), u"50/200");
    Refresh();
    EXPECT_EQ(pkPanel->gaugeTexts[0]->GetText(), u"20/200");
    // The ten kana take two columns apiece, 20 in total, so the first eight fill the 16 columns
    // and the last two are lost.
    EXPECT_EQ(TextOf("PlayerInformation/Name"), "アイウエオカキク");
}

TEST_F(InformationTaskTest, StatusIconsAndTheHighlightComeFromTheTables)
{
    StartInformation();
    RvUI_Window_Information* pkPanel = Panel(RV_WINDOW_INFORMATION_0);
    ASSERT_NE(pkPanel, nullptr);
    // Without these records the cases below would fail for want of data instead of a wrong choice,
    // so the test stops here if they are absent.
    ASSERT_NE(GameInfo()->GetStatusData(3), nullptr);
    ASSERT_NE(GameInfo()->GetCStatusData(3), nullptr);
    struct Case
    {
        std::initializer_list<uint32_t> kEffects;
        int32_t iHighlight;
        std::vector<int32_t> kIcons; // image ids (the records' ids) in the panel's order
    };
    // Taken together the cases fix the precedence: 1 gives mode 1 even beside 4 and 19, 3 gives
    // mode 2 beside 17, and 19 gives mode 5 beside 17. Alone, 4 gives mode 3 and 17 gives mode 4.
    const Case akCases[] = {
        // 17 and 3: 3 decides (mode 2); the timed 30 comes first.
        {{3, 17, 30}, 2, {30, 3, 17}},
        // 17 and 19: 19 wins over 17.
        {{17, 19}, 5, {17, 19}},
        {{17}, 4, {17}},
        // 31 lacks its presentation record, 32 its StatusData: neither listed nor counted.
        {{31, 32}, 0, {}},
        {{1, 4, 19}, 1, {1, 4, 19}},
        {{4}, 3, {4}},
    };
    for (const Case& c : akCases) {
        SetEffects(Status(), c.kEffects);
        Refresh();
        SCOPED_TRACE(c.iHighlight);
        EXPECT_EQ(m_pkOwnTask->highlight, c.iHighlight);
        // Mode 0 means no highlight, so the mark must be hidden exactly then.
        EXPECT_EQ(pkPanel->markFill->IsVisible(), c.iHighlight != 0);
        std::vector<int32_t> kShown;
        for (const InformationEntry& kEntry : pkPanel->entries)
            kShown.push_back(kEntry.imageId);
        EXPECT_EQ(kShown, c.kIcons);
    }
    // Searching backwards from position 0 tests for a prefix. It relies on the last case above
    // having left effect 4 as the single icon; a case added after it would break this line.
    EXPECT_EQ(pkPanel->entryButtons[0]->GetBalloonHelp()->GetPlainText().ToUtf8().rfind("effect 4", 0), 0u);
    // Worn-out equipment shows as effect 20 and goes with it.
    SetEffects(Status(), {});
    // The test does not add effect 20 itself. A default-constructed value in equipment slot 3
    // makes the running game put it into the status, and clearing the slots must take it out
    // again.
    m_spOwn->m_appearance->m_slotValues[3] = RvSlotValues{};
    Refresh();
    EXPECT_EQ(Status().m_statusEffects.count(20), 1u);
    ASSERT_EQ(pkPanel->entries.size(), 1u);
    EXPECT_EQ(pkPanel->entries.front().imageId, 20);
    m_spOwn->m_appearance->m_slotValues.clear();
    Refresh();
    EXPECT_EQ(Status().m_statusEffects.count(20), 0u);
    EXPECT_TRUE(pkPanel->entries.empty());
    // The panel's height with no icons listed.
    EXPECT_EQ(pkPanel->GetHeight(), 61);
}

TEST_F(InformationTaskTest, ThePartnerPanelFollowsThePartner)
{
    StartInformation();
    RvUI_Window_Information* pkPanel = Panel(RV_WINDOW_INFORMATION_1);
    ASSERT_NE(pkPanel, nullptr);
    Refresh();
    EXPECT_FALSE(pkPanel->IsOpen());
    SummonPartner();
    EXPECT_TRUE(pkPanel->IsOpen());
    EXPECT_EQ(TextOf("PartnerInformation/Name"), "Pixie");
    EXPECT_EQ(pkPanel->gaugeTexts[0]->GetText(), u"60/60");
    // The portrait is the picture of the model record's icon.
    GBitmap* pkPortrait = KvUI_GFCManager::GetImageFromPaletteById(INFO_PORTRAIT);
    ASSERT_NE(pkPortrait, nullptr);
    EXPECT_EQ(pkPanel->portrait->GetBitmap(), pkPortrait);
    // The lookup handed over a reference, which is given back once the pointers have been
    // compared.
    pkPortrait->Release();
    SetEffects(*m_spPartner->m_status, {3});
    Refresh();
    EXPECT_EQ(m_pkPartnerTask->highlight, 2);
    ASSERT_EQ(pkPanel->entries.size(), 1u);
    // A model the tables lack leaves the shown status as it was.
    m_spPartner->m_devilInfo->m_modelId = 77;
    // The hit points change along with the unknown model. The gauge staying at 60/60 shows that
    // the update is skipped as a whole, not just the portrait.
    m_spPartner->m_status->m_hp = 10;
    Refresh();
    EXPECT_EQ(pkPanel->gaugeTexts[0]->GetText(), u"60/60");
    // Recalled: the panel closes at the next update.
    Tasks()->SendMessageToType(new RvTaskMessage(232, INFO_PARTNER, 0), RvPlayerInfo::TYPE_ID);
    // Plain frames are enough here: closing does not wait for the tenth of a second that a status
    // refresh needs.
    Frame();
    Frame();
    EXPECT_FALSE(pkPanel->IsOpen());
}

TEST_F(InformationTaskTest, TheMarkerFollowsTheControlledUnit)
{
    // Message 41 carries no unit and works as a switch: the same message gives control to the
    // partner and then takes it back.
    StartInformation();
    SummonPartner();
    RvUI_Window_Information* pkOwn = Panel(RV_WINDOW_INFORMATION_0);
    RvUI_Window_Information* pkPartner = Panel(RV_WINDOW_INFORMATION_1);
    ASSERT_NE(pkOwn, nullptr);
    ASSERT_NE(pkPartner, nullptr);
    Tasks()->SendMessageToType(new RvTaskMessage(41, 0, 0), RvPlayerInfo::TYPE_ID); // to the partner
    Settle();
    EXPECT_FALSE(pkOwn->overlayImage->IsVisible());
    EXPECT_TRUE(pkPartner->overlayImage->IsVisible());
    Tasks()->SendMessageToType(new RvTaskMessage(41, 0, 0), RvPlayerInfo::TYPE_ID); // back to the character
    Settle();
    EXPECT_TRUE(pkOwn->overlayImage->IsVisible());
    EXPECT_FALSE(pkPartner->overlayImage->IsVisible());
}

TEST_F(InformationTaskTest, AClickOnAPanelSelectsItsUnitAsTarget)
{
    StartInformation();
    SummonPartner();
    StartInput();
    TargetProbe* pkProbe = AddTask(new TargetProbe);
    struct Case
    {
        int32_t iWindowId;
        bool bPartnerControlled;
        bool bShift;
        int32_t iUnitId;
        int32_t iKind;
    };
    // The expected kind depends on who is controlled, not on whose panel is clicked: 1 for the
    // character, 2 for the partner, with Shift swapping the two. So the partner's panel gives 1
    // under the character, 2 under the partner, and 1 again with Shift.
    const Case akCases[] = {
        {338, false, false, ItemTaskTest::OWN, 1}, {338, false, true, ItemTaskTest::OWN, 2},
        {339, false, false, INFO_PARTNER, 1},      {339, true, false, INFO_PARTNER, 2},
        {339, true, true, INFO_PARTNER, 1},        {338, true, false, ItemTaskTest::OWN, 2},
    };
    bool bPartnerControlled = false;
    for (const Case& c : akCases) {
        // Packs the case into one number: window 339 with the partner controlled and Shift held
        // reads 3393.
        SCOPED_TRACE(c.iWindowId * 10 + c.bPartnerControlled * 2 + c.bShift);
        // Message 41 toggles, so it may be sent only when the wanted unit differs from the current
        // one; the local flag keeps track of that across the cases.
        if (bPartnerControlled != c.bPartnerControlled) {
            Tasks()->SendMessageToType(new RvTaskMessage(41, 0, 0), RvPlayerInfo::TYPE_ID);
            Settle();
            bPartnerControlled = c.bPartnerControlled;
        }
        pkProbe->m_kTargets.clear();
        ClickPanel(c.iWindowId, c.bShift);
        // Exactly one message is expected. The kind is compared with the message's side, and the
        // access kind and sub id stay at -1.
        const std::vector<std::vector<int32_t>> kExpected = {{c.iUnitId, c.iKind, -1, -1}};
        EXPECT_EQ(pkProbe->m_kTargets, kExpected);
    }
    // While the character executes a skill a click on its panel selects nothing.
    Tasks()->SendMessageToType(new RvTaskMessage(41, 0, 0), RvPlayerInfo::TYPE_ID);
    // The last case left the partner in control, so the toggle returns control to the character
    // before the action state is set.
    Settle();
    Status().m_actionState = 4;
    pkProbe->m_kTargets.clear();
    ClickPanel(RV_WINDOW_INFORMATION_0, false);
    EXPECT_TRUE(pkProbe->m_kTargets.empty());
}

TEST_F(InformationTaskTest, TheDetailButtonsOpenOrCloseTheDetailTasks)
{
    StartInformation();
    SummonPartner();
    // The partner's: a running devil detail task is told the partner's slot.
    TakeMessages();
    // Sent before the click, since the button's effect depends on what the panel's task knows
    // about the detail task.
    Tasks()->SendMessageToType(new RvTaskMessage(RV_TMES_INFORMATION_DETAIL, 2, -1),
                               RvInterfaceInformationListTask::TYPE_ID);
    ASSERT_TRUE(Click("PartnerInformation/Detail"));
    Settle();
    const std::vector<TaskMessageRecord> kToDevil = MessagesTo(RvInterfaceInformationListTask::DEVIL_DETAIL_TASK);
    // Checked with ASSERT because the lines below index the first record.
    ASSERT_EQ(kToDevil.size(), 1u);
    EXPECT_EQ(kToDevil[0].uiCode, uint32_t{RV_TMES_DEVIL_DETAIL_SHOW});
    EXPECT_EQ(kToDevil[0].iParam1, 1);
    // The 3 is the partner's slot as SummonPartner set it.
    EXPECT_EQ(kToDevil[0].iParam2, 3);
}

} // namespace
} // namespace window_test
