// The bag as a player uses it: window 50 opened by the inventory task, its fifty cells filled from the bag, the
// tooltips, the buttons and what the player's clicks, drops and answers send.

#include "tests/client/tasks/ItemTaskFixture.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_BitmapFontCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ButtonCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ButtonGroupCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_IconCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_PropertyCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_TableCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_IconTable.h"
#include "client/app/RvProcRequestMessage.h"
#include "client/game/records/RvTradeMessages.h"
#include "client/tasks/RvInterfaceInventoryTask.h"

#include <gtest/gtest.h>

namespace window_test {
namespace {

constexpr int32_t SWORD = 1201;
constexpr int32_t POTION = 900;
constexpr int32_t CRYSTAL = 950;
constexpr int32_t UNKNOWN = 7777;
constexpr int32_t POTION_SKILL = 3001;

[[maybe_unused]] std::string Le(uint64_t uiValue, int iBytes)
{
    std::string kOut;
    for (int i = 0; i < iBytes; ++i)
        kOut += static_cast<char>((uiValue >> (8 * i)) & 0xFF);
    return kOut;
}

[[maybe_unused]] bool EndsWith(const std::string& kText, const std::string& kEnd)
{
    return kText.size() >= kEnd.size() && kText.compare(kText.size() - kEnd.size(), kEnd.size(), kEnd) == 0;
}

[[maybe_unused]] std::string Utf8Of(const GFormattedString* pkText)
{
    return pkText ? pkText->GetPlainText().ToUtf8() : std::string();
}

class InventoryTask : public ItemTaskTest
{
protected:
    void SetUp() override
    {
        ItemTaskTest::SetUp();
        AddItem({SWORD, 0, 30, 3, 0, 0, 1, 40, 0x8 | 0x100, 0, {ItemEffect(12, 0, 5)}, "Long Sword", "A sword.", 7101});
        AddItem({POTION, 1, 0, 0, 2, 0, 20, 0, 0x8, POTION_SKILL, {}, "Potion", "Heals.", 7102});
        AddItem({CRYSTAL, 3, 0, 0, 2, 0, 1, 0, 0, 0, {}, "Crystal", "", 7103});
        ClientTexts({{1, ":"},
                     {10, "Type"},
                     {11, "Class"},
                     {16, "Dur"},
                     {32, "Stack"},
                     {112, "Use"},
                     {113, "Equip"},
                     {114, "Remove"},
                     {10211, "Consumable"},
                     {10213, "Crystal"},
                     {10227, "Sword"},
                     {10303, "Blade"},
                     {10330, "Str"},
                     {25040, "Discard %s?"},
                     {25041, "Split %s"}});
        Texts kButtons;
        for (int i = 0; i < 10; ++i)
            kButtons.emplace_back(106000 + i, "B" + std::to_string(i));
        kButtons.emplace_back(106100, "Bag");
        StartItems(kButtons);
        Player().m_skills[RvInterfaceInventoryTask::EQUIP_SKILL].m_usable = 1;
        Player().m_skills[POTION_SKILL].m_usable = 1;
    }
    void OpenBag()
    {
        Request(new RvProcRequestMessage(6, 0, 0, 0, 0));
        Run();
        m_pkWindow = WindowById<RvUI_Window_IconTable>(RvInterfaceInventoryTask::WINDOW_ID);
        ASSERT_NE(m_pkWindow, nullptr);
        TakeMessages();
        TakeRequests();
    }
    KvUI_IconCtrl* Cell(int iSlot) const
    {
        return KvUI_Cast<KvUI_IconCtrl>(m_pkWindow->GetTable()->GetCellByIndex(iSlot));
    }
    KvUI_ButtonCtrl* Button(int iRow, int iIndex) const { return m_pkWindow->GetButtonRow(iRow)->GetButton(iIndex); }
    std::string CountText() const { return GString(m_pkWindow->GetCountText()->GetText().c_str()).ToUtf8(); }
    RvInterfaceInventoryTask* Task() const
    {
        return dynamic_cast<RvInterfaceInventoryTask*>(Tasks()->FindTask(RvInterfaceInventoryTask::TYPE_ID));
    }
    // A press and release on the icon: the first selects it, the second on a selected one uses it.
    void ClickSlot(int iSlot, int iButton = 0)
    {
        ASSERT_TRUE(Click(Cell(iSlot), iButton));
        Run();
    }

    RvUI_Window_IconTable* m_pkWindow = nullptr;
};

TEST_F(InventoryTask, FiftyItemsFillEveryCellAndTheCountButSplitIsRefused)
{
    for (int i = 0; i < 50; ++i)
        Put(Held(i, POTION, 5000 + i, static_cast<uint16_t>(i % 3 + 2)));
    Status().m_itemCount799 = 1234567;
    OpenBag();
    EXPECT_TRUE(m_pkWindow->IsOpen());
    EXPECT_EQ(CountText(), "50/50");
    EXPECT_EQ(GString(m_pkWindow->GetValueLine(0)->GetValueText()->GetText().c_str()).ToUtf8(), "1,234,567");
    for (int i = 0; i < 50; ++i) {
        ASSERT_NE(Cell(i), nullptr) << i;
        ASSERT_NE(Cell(i)->GetNumberBadge(), nullptr) << i;
        EXPECT_EQ(GString(Cell(i)->GetNumberBadge()->GetText().c_str()).ToUtf8(), std::to_string(i % 3 + 2)) << i;
        EXPECT_FALSE(Task()->GetShownView(i).splittable) << i;
    }
    ClickSlot(4);
    EXPECT_EQ(Task()->GetSelectedSlot(), 4);
    ASSERT_TRUE(Click(Button(1, 2)));
    Run();
    EXPECT_TRUE(Answers(846).empty());
    EXPECT_TRUE(MessagesTo(17).empty() || MessagesTo(17).back().uiCode != 846);
}

} // namespace
} // namespace window_test
