#pragma once
// The field HUD's interface tasks on the window test host: an event scene the test steers (task type 41) and
// the announcement ticker (window 211) the notices go to.

#include "tests/client/tasks/DialogTaskFixture.h"

#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_Announce2.h"
#include "client/app/RvTask.h"
#include "client/game/RvEventPlayAccess.h"

#include <set>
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

class HudTaskTest : public DialogTaskTest
{
protected:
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
        if (auto* pkWindow = WindowById<RvUI_Window_Announce2>(211))
            for (const RvUI_Window_Announce2::AnnounceLine& kLine : pkWindow->GetLines())
                kTexts.push_back(kLine.text);
        return kTexts;
    }
};

} // namespace window_test
