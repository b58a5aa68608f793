#pragma once
// What a lucky bag held (type 142, "RvInterfaceLuckyBag"): each opened bag is shown in the box result window
// (318) with the bag's picture and the received items; a click skips the window's animation, the next click once
// it has finished moves on to the next bag, and the task ends when none is left. While a bag is shown the field
// tasks are paused.

#include "Graphics/GraphicsLib/Gfc/src/RvUI_WindowIds.h"
#include "client/app/RvTask.h"
#include "client/app/RvTaskTypes.h"
#include "client/game/records/RvItemRecord.h"

#include <cstdint>
#include <deque>
#include <map>

class RvTaskMessage;
class RvUI_Window_AssortResult;

class RvInterfaceLuckyBagTask : public RvTask
{
public:
    static constexpr int32_t TYPE_ID = RV_TASK_TYPE_INTERFACE_LUCKY_BAG;
    static constexpr const char* TASK_NAME = "InterfaceLuckyBag";
    static constexpr int32_t INTERFACE_NUMBER = 72;
    static constexpr int32_t WINDOW_ID = RV_WINDOW_ASSORT_RESULT;
    static constexpr int32_t INTERFACE_MODE = 3;
    static constexpr int32_t SMALL_BAG_ICON = 606;
    static constexpr int32_t PAUSED_TYPES[6] = {19, 18, 22, 23, 25, 64};

    struct Result
    {
        int32_t productId = 0;
        std::map<int32_t, RvItemRecord> items;
    };

    // The first bag of the creating 846 request (interface 72); none for any other message.
    explicit RvInterfaceLuckyBagTask(const RvTaskMessage* pkRequest = nullptr);
    ~RvInterfaceLuckyBagTask() override;

    bool Initialize() override;
    bool Update() override;
    bool RecvMsg(RvTaskMessage* pkMessage) override;

    size_t GetQueued() const { return results.size(); }
    bool IsPaused() const { return paused; }
    bool IsShowing() const { return showing; }
    bool IsAnimationSkipped() const { return animationSkipped; }

private:
    void Queue(const RvTaskMessage* pkMessage);
    bool ShowNext();
    bool FillWindow(RvUI_Window_AssortResult& kWindow);
    void SetPauseState(bool bPaused);
    void End();
    RvUI_Window_AssortResult* Window() const;

    std::deque<Result> results;
    bool animationSkipped = false;
    bool paused = false;
    bool showing = false;
    bool ended = false;
    int32_t windowHandle = 0;
};
