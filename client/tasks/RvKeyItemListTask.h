#pragma once
// What the two key-item tasks share: the player's held key items (the 256 flags of the own player's data)
// turned into the key-item window's list, ordered by each item's sort number from the key-item table, rebuilt
// on the task's next run after the key-item packet (message 404), and the window closed with the task.
//
//     RvInterfacePreciousTask      type 146, window 337, closed by 957 (parameter 1 = 0)
//     RvInterfacePreciousListTask  type 98,  window 273, closed by 886 (parameter 0); hidden items left out

#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_Precious.h"
#include "client/app/RvTask.h"

#include <cstddef>
#include <cstdint>
#include <list>

class RvTaskManager;

class RvKeyItemListTask : public RvTask
{
public:
    static constexpr uint32_t MSG_KEY_ITEMS = 404;

    ~RvKeyItemListTask() override;

    bool Initialize() override { return true; }
    bool Update() override;

    // The held key items in list order; false (the list left empty) without the player information task, its
    // player data or the data tables.
    static bool BuildList(const RvTaskManager* pkManager, bool bSkipHidden, size_t stDescriptionSize,
                          std::list<KeyItemEntry>& kOut);

    bool refresh = false;

protected:
    struct Kind
    {
        int32_t iTypeId;
        const char* pcName;
        int32_t iWindowId;
        bool bSkipHidden;
        size_t stDescriptionSize; // the description's field, terminator included
    };
    explicit RvKeyItemListTask(const Kind& kKind);
    // Builds the list and hands it to the window; the window keeps what it shows when the list cannot be had.
    void Rebuild();
    // Closes the window and asks the game process manager to end the task.
    void CloseAndEnd();
    RvUI_Window_Precious* Window() const;

    Kind kind;
    int32_t window = 0;
};
