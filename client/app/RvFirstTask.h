#pragma once
// The first system task ("1st", run order 0). The application registers it; on its first run
// it registers the other system tasks and the title scene. Once a frame it updates the
// input, first of all tasks; message 1 asks the main window to close, which ends the program.
//
// The system tasks by run order: "1st" 0, "FadeInOut" 2, "GameInfo" 3, the scenes and their
// tasks 5-180 ("PolygonMovie" 180), "FrameBegin" 181, "Graphics3DDraw" 182, "Draw2D" 183,
// "Sound" 184, "GameExitTask" 186, "FrameEnd" 199. "GameInfo", "PolygonMovie" and "Sound"
// belong to later subsystems and are opened through RvTaskFactory when registered there.

#include "client/app/RvTask.h"
#include "client/app/RvTaskTypes.h"

#include <cstdint>

class RvFirstTask : public RvTask
{
public:
    static constexpr int32_t TYPE_ID = RV_TASK_TYPE_FIRST;
    static constexpr const char* TASK_NAME = "1st";
    static constexpr int32_t RUN_ORDER = 0;

    RvFirstTask();

    bool Initialize() override;
    bool Update() override;
    bool RecvMsg(RvTaskMessage* pkMessage) override;

    // Registers the system tasks and the title scene with the manager. False when the
    // manager refused one of the shell's own tasks.
    static bool RegisterSystemTasks(RvTaskManager* pkManager);
};

// The name the rest of the game also knows it by.
using FirstSystemTask = RvFirstTask;
