#pragma once
// The material tank (type 162, "RvInterfaceTank"): window 357 shows the materials the server keeps for the player,
// each with its count against its capacity, and the player takes materials out ("eject"): a cell, a count on the
// numeric keypad, the eject request (745) and its answer (770). Mode 1 is the resolution's view beside its own
// windows, without the eject. The task never writes the tank: the player information fills it and the server's
// count updates (769) rebuild the list; an emptied tank ends the task.

#include "Graphics/GraphicsLib/Gfc/src/RvUI_WindowIds.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/MaterialLineView.h"
#include "client/app/RvTask.h"
#include "client/app/RvTaskTypes.h"

#include <cstdint>
#include <vector>

class RvTaskMessage;
class RvUI_Window_Tank;

// One material of the tank as the task last built it.
struct TankEntry
{
    int32_t itemId = 0;
    int32_t count = 0;
    MaterialLineView line;
};

class RvInterfaceTankTask : public RvTask
{
public:
    static constexpr int32_t TYPE_ID = RV_TASK_TYPE_INTERFACE_TANK;
    static constexpr int32_t WINDOW_ID = RV_WINDOW_TANK;
    static constexpr int32_t MODE_NORMAL = 0;
    static constexpr int32_t MODE_RESOLUTION = 1;
    static constexpr uint32_t FLAG_END_REQUESTED = 0x01;
    static constexpr uint32_t FLAG_EJECT_SENT = 0x02;
    static constexpr uint32_t MSG_EJECT = 745;
    static constexpr uint32_t MSG_COUNTS = 769;
    static constexpr uint32_t MSG_EJECT_ANSWER = 770;
    static constexpr uint32_t MSG_KEYPAD_ANSWER = 859;
    static constexpr int32_t TEXT_EJECT_PROMPT = 26190;
    static constexpr int32_t TEXT_EJECT_FAILED = 26191;
    static constexpr int32_t SYSTEM_EJECTED = 1103;
    static constexpr int32_t SYSTEM_EJECT_REFUSED = 1104;

    explicit RvInterfaceTankTask(int32_t iMode = MODE_NORMAL);
    // From the 846 request of interface 93 (the mode is its second parameter).
    explicit RvInterfaceTankTask(const RvTaskMessage* pkRequest);
    ~RvInterfaceTankTask() override;

    static RvTask* Create(const RvTaskMessage* pkRequest);
    // The game process manager's call for a request of interface 93 while the task runs.
    static void OnRequestWhileRunning(RvTask* pkRunning, const RvTaskMessage* pkRequest);

    // False without a window; true, and nothing changed, for the current mode.
    bool SetMode(int32_t iMode);

    bool Initialize() override;
    bool Update() override;
    bool RecvMsg(RvTaskMessage* pkMessage) override;

    int32_t GetMode() const { return mode; }
    int32_t GetSelectedIndex() const { return selectedIndex; }
    int32_t GetSelectedItemId() const { return selectedItemId; }
    int32_t GetSelectedCount() const { return selectedCount; }
    uint32_t GetFlags() const { return flags; }
    const std::vector<TankEntry>& GetEntries() const { return entries; }

private:
    bool BuildList();
    bool PushList();
    bool OpenTankWindow();
    void CloseTankWindow();
    void RequestEnd();
    void BeginEject();
    bool SendEject();
    void OnEjectAnswer(const RvTaskMessage& kMessage);
    void OnButton(int32_t iMain, int32_t iSub);
    RvUI_Window_Tank* Window() const;

    int32_t windowHandle = 0;
    int32_t mode;
    std::vector<TankEntry> entries;
    int32_t selectedIndex = -1;
    int32_t selectedItemId = -1;
    int32_t selectedCount = -1;
    uint32_t flags = 0;
};
