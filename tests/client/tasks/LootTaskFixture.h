#pragma once
// The loot family of tasks on the window test host: the item tables, the own player in the field, the game clock,
// and units in the field that hold something to take (a corpse, a gift, a chest, a pick point), opened from their
// 846 requests through the game process manager as the field opens them.

#include "tests/client/tasks/ItemTaskFixture.h"

#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_Treasure.h"
#include "client/app/RvGameSystem.h"

#include <string>
#include <vector>

namespace window_test {

class LootTaskTest : public ItemTaskTest
{
protected:
    static constexpr int32_t SWORD = 1201;
    static constexpr int32_t POTION = 900;
    static constexpr int32_t UNKNOWN = 7777;

    std::set<int32_t> UnprobedTypes() const override
    {
        std::set<int32_t> kTypes = ItemTaskTest::UnprobedTypes();
        for (int32_t iType :
             {RV_TASK_TYPE_INTERFACE_LOOT, RV_TASK_TYPE_INTERFACE_ITEM_GIFT, RV_TASK_TYPE_INTERFACE_DEVIL_GIFT,
              RV_TASK_TYPE_INTERFACE_BOSS_CHEST, RV_TASK_TYPE_INTERFACE_PICK_ITEM, RvGameSystem::TYPE_ID})
            kTypes.insert(iType);
        return kTypes;
    }
    // The tables and texts (with the test's own UI texts), the own player and the clock.
    void StartLoot(const Texts& kMoreTexts = {})
    {
        AddItem({SWORD, 0, 30, 3, 0, 0, 1, 40, 0x8, 0, {}, "Long Sword", "A sword.", 7101});
        AddItem({POTION, 1, 0, 0, 2, 0, 20, 0, 0x8, 0, {}, "Potion", "Heals.", 7102});
        ClientTexts({{1, ":"}, {10, "Type"}, {10211, "Consumable"}, {10227, "Sword"}});
        Texts kTexts = {{73000, "Take"}, {73001, "Close"}, {73100, "Mark"},
                        {73101, "All"},  {73102, "Loot"},  {73103, "Chest"},
                        {73104, "Gift"}, {73105, "Pick"},  {73106, "Marked on close"}};
        kTexts.insert(kTexts.end(), kMoreTexts.begin(), kMoreTexts.end());
        StartItems(kTexts);
        m_pkSystem = AddTask(new RvGameSystem, 1);
        Frame();
        TakeMessages();
        TakeRequests();
    }
    float ServerNow() const { return m_pkSystem->GetServerTime(); }

    // A unit in the field at (x, 0, 0) with the status items (slot -> item id, count).
    RvUnitDataPtr AddFieldUnit(int iKind, uint32_t uiMask, int32_t iUnitId, float fX,
                               std::vector<std::pair<int32_t, std::pair<int32_t, uint16_t>>> kItems)
    {
        RvUnitDataPtr spData = new RvUnitData(uiMask);
        const float afAt[3] = {fX, 0.0f, 0.0f};
        EXPECT_TRUE(m_pkUnits->AddUnit(iKind, iUnitId, "Unit", 0, afAt, 0.0f, spData));
        for (const auto& kItem : kItems)
            spData->m_status->m_items[kItem.first] = Held(kItem.first, kItem.second.first, 0, kItem.second.second);
        return spData;
    }
    // The bag filled to the slot count.
    void FillBag(int iCount)
    {
        for (int i = 0; i < iCount; ++i)
            Put(Held(i, POTION, 9000 + i, 1));
    }
    RvUI_Window_Treasure* Treasure(int32_t iWindowId) { return WindowById<RvUI_Window_Treasure>(iWindowId); }
    std::string CellPath(int iCell) const { return "Treasure/Frame" + std::to_string(iCell) + "/Cell"; }
    // The packets sent for one request code since the last call, each as its bytes after the packet header.
    std::vector<std::string> Sent(uint32_t uiCode, size_t stTail)
    {
        std::vector<std::string> kOut;
        for (const RequestRecord& kRequest : TakeRequests())
            if (kRequest.uiCode == uiCode)
                kOut.push_back(kRequest.kRecord.size() >= stTail
                                   ? kRequest.kRecord.substr(kRequest.kRecord.size() - stTail)
                                   : kRequest.kRecord);
        return kOut;
    }
    static std::string Le(int64_t llValue, int iBytes)
    {
        std::string kOut;
        for (int i = 0; i < iBytes; ++i)
            kOut += static_cast<char>((static_cast<uint64_t>(llValue) >> (8 * i)) & 0xFF);
        return kOut;
    }
    // Whether a task of the type runs, after the frames its end (or start) needs.
    bool Runs(int32_t iType)
    {
        Run();
        return Tasks()->FindTask(iType) != nullptr;
    }
    // The timer text the Part's rule gives for the limit now or at the last 100 ms check.
    std::vector<std::string> TimerTexts(float fLimit) const
    {
        std::vector<std::string> kOut;
        for (float fNow : {ServerNow(), ServerNow() - 0.1f}) {
            const int iSeconds = static_cast<int>(fLimit - fNow);
            char acText[16];
            std::snprintf(acText, sizeof(acText), "%02d:%02d", iSeconds / 60, iSeconds % 60);
            kOut.push_back(acText);
        }
        return kOut;
    }
    // Frames for the seconds of game time (the 100 ms checks run on the way).
    void RunFor(double dSeconds)
    {
        for (double d = 0.0; d < dSeconds - 1e-6; d += 0.05)
            Frame(0.05);
        Settle();
    }

    RvGameSystem* m_pkSystem = nullptr;
};

} // namespace window_test
