// The map list (type 97) and window 102 together: one row per map flag the player holds, named from the
// tables (a flag the tables cannot name leaves an empty row at the end), the map button's state, and the map
// screen (type 91) opened, switched and closed from the list.

#include "tests/client/tasks/MapTaskFixture.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_ButtonCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ButtonGroupCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_TableCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_EditTable.h"

namespace window_test {
namespace {

constexpr int32_t LIST_TASK = RvInterfaceZoneFlagListTask::TYPE_ID;
constexpr int32_t LIST_MAP_TASK = RvInterfaceMapTask::TYPE_ID;

class ZoneFlagList : public MapTaskTest
{
protected:
    void SetUp() override
    {
        MapTaskTest::SetUp();
        // Flags 2 and 5 name zones 11 and 10; flag 7 names a map whose zone the zone table lacks; 30 no map.
        WriteZones({{10, "北の港", 1, true, 1, 5, 0.0f, 0.0f, 0, {}},
                    {11, "南の森", 2, true, 1, 2, 0.0f, 0.0f, 0, {}},
                    {12, "東の谷", 1, true, 1, 9, 0.0f, 0.0f, 0, {}},
                    {13, nullptr, 1, true, 1, 7, 0.0f, 0.0f, 0, {}},
                    {14, "洞窟", 5, true, 0, 0, 0.0f, 0.0f, 0, {}},
                    {15, "荒野", 1, false, 0, 0, 0.0f, 0.0f, 0, {}},
                    {20, "町", 1, true, 1, 0, 0.0f, 0.0f, 0, {}}});
        ClientTexts({{25100, "地図を開く"}, {25101, "地図を閉じる"}});
        m_kState.iZoneId = 20;
        m_kState.kOwn.iUnitId = 1;
        for (uint32_t n : {2u, 5u, 7u, 30u})
            SetMapFlag(n);
    }
    void OpenList()
    {
        StartMapGame();
        Request(new RvTaskMessage(RV_TMES_OPEN_PROCESS, RV_INTERFACE_ZONE_FLAG_LIST, 0));
        m_pkWindow = WindowById<RvUI_Window_EditTable>(RvInterfaceZoneFlagListTask::WINDOW_ID);
        ASSERT_NE(m_pkWindow, nullptr);
    }
    RvInterfaceZoneFlagListTask* List() const
    {
        return dynamic_cast<RvInterfaceZoneFlagListTask*>(Tasks()->FindTask(LIST_TASK));
    }
    RvInterfaceMapTask* Map() const { return dynamic_cast<RvInterfaceMapTask*>(Tasks()->FindTask(LIST_MAP_TASK)); }
    std::vector<std::string> Rows()
    {
        std::vector<std::string> kRows;
        KvUI_TableCtrl* pkTable = m_pkWindow->GetListTable();
        for (int32_t r = 0; pkTable && r < pkTable->GetItemCount(1); ++r) {
            GCtrl* pkCell = pkTable->GetCell(r, 0);
            GString kText;
            kRows.push_back(pkCell && pkCell->GetDumpText(kText) ? kText.ToUtf8() : std::string("?"));
        }
        return kRows;
    }
    KvUI_ButtonCtrl* MapButton() const
    {
        KvUI_ButtonGroupCtrl* pkGroup = m_pkWindow->GetButtonGroup(0);
        return pkGroup ? pkGroup->GetButton(0) : nullptr;
    }
    bool MapButtonEnabled() const { return MapButton() && (MapButton()->GetFlagWord1() & 0x2u) == 0; }
    std::string MapCaption() const { return MapButton() ? MapButton()->GetText().ToUtf8() : ""; }
    void ClickOn(GCtrl* pkControl)
    {
        ASSERT_TRUE(Click(pkControl));
        Run();
    }
    void ClickRow(int32_t iRow) { ClickOn(m_pkWindow->GetListTable()->GetCell(iRow, 0)); }

    RvUI_Window_EditTable* m_pkWindow = nullptr;
};

TEST_F(ZoneFlagList, FlaggedZonesFillTheRowsInFlagOrderAndUnnamedFlagsLeaveEmptyRows)
{
    OpenList();
    ASSERT_NE(List(), nullptr);
    EXPECT_EQ(Rows(), (std::vector<std::string>{"南の森", "北の港", "", ""}));
    EXPECT_EQ(List()->zoneIds, (std::vector<int32_t>{11, 10}));
    EXPECT_EQ(MapCaption(), "地図を開く");
}

TEST_F(ZoneFlagList, WithoutASelectionTheButtonFollowsTheCurrentZonesMap)
{
    OpenList();
    struct Case
    {
        int32_t iZone;
        bool bEnabled;
    };
    // 20 needs no flag; 10 needs flag 5 (held); 12 flag 9 (not held); 14's map may not be shown; 15 has no map.
    const Case akCases[] = {{20, true}, {10, true}, {12, false}, {14, false}, {15, false}};
    for (const Case& c : akCases) {
        SCOPED_TRACE(c.iZone);
        m_kState.iZoneId = c.iZone;
        Run();
        EXPECT_EQ(MapButtonEnabled(), c.bEnabled);
    }
    // A selected row enables it whatever the zone.
    ClickRow(0);
    EXPECT_EQ(List()->selectedRow, 0);
    EXPECT_TRUE(MapButtonEnabled());
}

TEST_F(ZoneFlagList, TheSelectedRowOpensItsMapAnotherRowSwitchesItAndTheButtonClosesIt)
{
    OpenList();
    ClickRow(1);
    EXPECT_EQ(List()->selectedRow, 1);
    EXPECT_EQ(Map(), nullptr); // the first click only selects
    ClickRow(1);
    ASSERT_NE(Map(), nullptr);
    EXPECT_EQ(Map()->mapId, 10);
    EXPECT_STREQ(Map()->mapName, "北の港");
    EXPECT_EQ(StateOf(RvInterfaceMapTask::WINDOW_ID), KvUI_WindowCtrl::STATE_NORMAL);
    EXPECT_EQ(MapCaption(), "地図を閉じる");
    EXPECT_TRUE(MapButtonEnabled());

    ClickRow(0);
    ASSERT_NE(Map(), nullptr);
    EXPECT_EQ(Map()->mapId, 11);
    EXPECT_EQ(Map()->mapMode, 2);
    EXPECT_STREQ(Map()->mapName, "南の森");

    ClickOn(MapButton());
    EXPECT_EQ(Map(), nullptr);
    EXPECT_NE(StateOf(RvInterfaceMapTask::WINDOW_ID), KvUI_WindowCtrl::STATE_NORMAL);
    EXPECT_EQ(MapCaption(), "地図を開く");
    // The button opens the selected row's map again.
    ClickOn(MapButton());
    ASSERT_NE(Map(), nullptr);
    EXPECT_EQ(Map()->mapId, 11);
    // The list's close part ends the list and closes its window; the map stays.
    ASSERT_NE(m_pkWindow->GetCloseButton(), nullptr);
    ClickOn(m_pkWindow->GetCloseButton());
    EXPECT_EQ(List(), nullptr);
    EXPECT_NE(StateOf(RvInterfaceZoneFlagListTask::WINDOW_ID), KvUI_WindowCtrl::STATE_NORMAL);
    EXPECT_NE(Map(), nullptr);
}

TEST_F(ZoneFlagList, RowsThatNameNoZoneOpenNothing)
{
    OpenList();
    ClickRow(2);
    ClickRow(2);
    EXPECT_EQ(List()->selectedRow, 2);
    EXPECT_EQ(Map(), nullptr);
    ClickOn(MapButton());
    EXPECT_EQ(Map(), nullptr);
    // Without the player's data the list does not start.
    EndTask(LIST_TASK);
    m_kState.bPlayer = false;
    Request(new RvTaskMessage(RV_TMES_OPEN_PROCESS, RV_INTERFACE_ZONE_FLAG_LIST, 0));
    EXPECT_EQ(List(), nullptr);
}

} // namespace
} // namespace window_test
