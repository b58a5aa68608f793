#pragma once
// The devil presents (type 170, "RvInterfaceDevilPresent"): window 378 shows one present a partner devil gave
// the player (the devil's portrait, name and a line it says, the item and its description). Presents that
// arrive meanwhile (846 with interface 102, forwarded by the game process manager) wait in arrival order; the
// OK button shows the next one, and with none left the task ends.

#include "Graphics/GraphicsLib/Gfc/src/RvUI_WindowIds.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_DevilPresent.h"
#include "client/app/RvTask.h"
#include "client/app/RvTaskTypes.h"
#include "client/game/RvInterfaceMessages.h"

#include <cstdint>
#include <list>
#include <string>

class RvTaskMessage;

struct RvDevilPresent
{
    uint32_t itemId = 0;
    int32_t value = 0;
    uint32_t kind = 0; // 5911 gives the texts of variant 0, 5895 those of variant 1, any other variant 0
    uint32_t devilId = 0;
};

class RvInterfaceDevilPresentTask : public RvTask
{
public:
    static constexpr int32_t TYPE_ID = RV_TASK_TYPE_INTERFACE_DEVIL_PRESENT;
    static constexpr const char* TASK_NAME = "RvInterfaceDevilPresentTask";
    static constexpr int32_t WINDOW_ID = RV_WINDOW_DEVIL_PRESENT;
    static constexpr int32_t INTERFACE_NUMBER = 102;
    static constexpr uint32_t MSG_PRESENT = 846;
    static constexpr uint32_t MSG_BUTTON = RvTaskMessage957::CODE;
    static constexpr uint32_t KIND_VARIANT_1 = 5895;
    static constexpr int LINE_TRIES = 11;

    // The present of the request that opens the task (interface 102: item id, value, kind, devil id).
    explicit RvInterfaceDevilPresentTask(const RvTaskMessage* pkRequest = nullptr);
    ~RvInterfaceDevilPresentTask() override;

    bool RecvMsg(RvTaskMessage* pkMessage) override;

    // The present shown now, made from the next one waiting; with none waiting the task ends.
    void NextPresent();
    // Fills the window with the present shown now; false (the window keeps what it showed) when a table, the
    // player or a record the present names is missing.
    bool Show();
    void EndSelf();

    static int Variant(uint32_t uiKind) { return uiKind == KIND_VARIANT_1 ? 1 : 0; }
    // The key of the present texts for a draw r of 0..9.
    static int32_t LineKey(int32_t r, int iVariant, int32_t iTalkKind, int32_t iValue, int32_t iTalkByte);

    const RvDevilPresent& GetShown() const { return shown; }
    size_t GetWaiting() const { return queue.size(); }

private:
    static RvDevilPresent FromRequest(const RvTaskMessage* pkMessage);
    std::string ChooseLine(int32_t iTalkKind, int32_t iTalkByte) const;

    RvUI_Window_DevilPresent* window = nullptr;
    int32_t windowHandle = 0;
    RvDevilPresent shown;
    std::list<RvDevilPresent> queue;
    bool ending = false;
};
