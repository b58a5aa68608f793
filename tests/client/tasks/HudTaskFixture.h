#pragma once
// The field HUD's interface tasks on the window test host: an event scene the test steers (task type 41) and
// the announcement ticker (window 211) the notices go to.

#include "tests/client/tasks/DialogTaskFixture.h"

#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_Announce2.h"
#include "client/app/RvTask.h"
#include "client/game/RvEventPlayAccess.h"
#include "client/game/records/RvPlayerData.h"
#include "client/game/records/RvUnitData.h"
#include "client/tasks/RvInterfaceTaskList.h"

#include <map>
#include <set>
#include <utility>
#include <string>
#include <vector>

namespace window_test {

// An event scene in the state the test sets (0: none plays).
class HudEventPlay : public RvTask, public RvEventPlayAccess
{
public:
    HudEventPlay() { SetTypeId(RvEventPlayAccess::TYPE_ID); }
    bool IsPlaying() const override { return state != 0; }
    int GetPlayState() const override { return state; }
    int state = 0;
};

// The own player as the tasks under test see it (their player look-ups are replaced in the test's subclass).
struct HudPlayer
{
    bool present = true;
    int32_t unitId = 77;
    RvUnitStatusPtr status = new RvUnitStatus;
    RvPlayerDataPtr data = new RvPlayerData;
    int32_t zoneKind = 0;
    std::map<int32_t, RvUnitStatusPtr> others; // other units by id
};
inline HudPlayer*& CurrentHudPlayer()
{
    static HudPlayer* s_pkPlayer = nullptr;
    return s_pkPlayer;
}

class HudTaskTest : public DialogTaskTest
{
protected:
    void SetUp() override
    {
        CurrentHudPlayer() = &m_kPlayer;
        for (const auto& kSwap : TaskSwaps()) {
            const RvInterfaceTaskList::Entry* pkEntry = RvInterfaceTaskList::Find(kSwap.first);
            if (pkEntry)
                m_kSaved.push_back(*pkEntry);
            RvInterfaceTaskList::Add(kSwap.first, "under test", kSwap.second);
        }
        DialogTaskTest::SetUp();
    }
    void TearDown() override
    {
        DialogTaskTest::TearDown();
        for (const RvInterfaceTaskList::Entry& kEntry : m_kSaved)
            RvInterfaceTaskList::Add(kEntry.iTypeId, kEntry.pcClassName, kEntry.pfnCreate, kEntry.pfnRunning);
        CurrentHudPlayer() = nullptr;
    }
    // Task types whose listing the test replaces while it runs (the class under test with its look-ups).
    virtual std::vector<std::pair<int32_t, RvTaskFactory::CreateFunction>> TaskSwaps() const { return {}; }

    std::set<int32_t> UnprobedTypes() const override
    {
        std::set<int32_t> kTypes = DialogTaskTest::UnprobedTypes();
        kTypes.insert(RvEventPlayAccess::TYPE_ID);
        for (int32_t iType : OwnTypes())
            kTypes.insert(iType);
        return kTypes;
    }
    // The task types the test runs for real.
    virtual std::set<int32_t> OwnTypes() const { return {}; }

    // The texts of window 211's lines, oldest first (none while the window is missing).
    std::vector<std::string> TickerTexts()
    {
        std::vector<std::string> kTexts;
        if (auto* pkWindow = WindowById<RvUI_Window_Announce2>(RV_WINDOW_ANNOUNCE2_1))
            for (const RvUI_Window_Announce2::AnnounceLine& kLine : pkWindow->GetLines())
                kTexts.push_back(kLine.text);
        return kTexts;
    }

    HudPlayer m_kPlayer;
    std::vector<RvInterfaceTaskList::Entry> m_kSaved;
};

} // namespace window_test
