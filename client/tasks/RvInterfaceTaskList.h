#pragma once
// The interface tasks of the tasks library. A task source lists its task with one line beside the class,
//
//     RV_INTERFACE_TASK(RvInterfaceCharaSelect);
//
// (the class names its TYPE_ID), and the program hands the whole list to the task factory once while it
// starts (RegisterAll). Programs link the library whole, so that every listing line is linked in although
// nothing else refers to its file.

#include "client/app/RvTaskFactory.h"

#include <cstdint>
#include <type_traits>
#include <vector>

class RvTaskMessage;

class RvInterfaceTaskList
{
public:
    struct Entry
    {
        int32_t iTypeId;
        const char* pcClassName;
        RvTaskFactory::CreateFunction pfnCreate;
        RvTaskFactory::RunningFunction pfnRunning;
    };

    // Lists the task; a second listing of one type replaces the first. True (the listing line's constant),
    // false for type 0 or a null constructor.
    static bool Add(int32_t iTypeId, const char* pcClassName, RvTaskFactory::CreateFunction pfnCreate,
                    RvTaskFactory::RunningFunction pfnRunning = nullptr);
    static const std::vector<Entry>& GetEntries();
    // Null for a type that is not listed.
    static const Entry* Find(int32_t iTypeId);
    // Registers every listed task with the task factory; false when one was refused (a type already there).
    static bool RegisterAll();
    static void UnregisterAll();

    // The task from the request that opens it, for tasks constructed from one.
    template <class Task> static RvTask* Create(const RvTaskMessage* pkRequest)
    {
        if constexpr (std::is_constructible_v<Task, const RvTaskMessage*>) {
            return new Task(pkRequest);
        } else {
            (void)pkRequest;
            return new Task();
        }
    }
};

#define RV_INTERFACE_TASK(Task)                                                                                        \
    [[maybe_unused]] static const bool g_bInterfaceTaskListed_##Task =                                                 \
        RvInterfaceTaskList::Add(Task::TYPE_ID, #Task, &RvInterfaceTaskList::Create<Task>)
