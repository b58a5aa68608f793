#pragma once
// The constructors of tasks by task type id. The shell opens the tasks of later subsystems
// (interface tasks, move processes, the scenes' tasks, the data tables' task, ...) through
// this table, so each subsystem adds its tasks by registering them here and nothing in the
// shell changes; a type that nobody registered is simply not opened.
//
// A subsystem registers its constructors from a function the program calls while it starts
// (a registration in an object file that nothing else references would not be linked from a
// static library):
//
//     RvTaskFactory::Register(59, &CreateInventoryTask);
//
// The table belongs to the main thread.

#include <cstdint>

class RvTask;
class RvTaskMessage;

class RvTaskFactory
{
public:
    // Builds the task from the request that opens it (an 846 request, a start message, or
    // null for the tasks opened without one). Null when the request does not suit the task.
    typedef RvTask* (*CreateFunction)(const RvTaskMessage* pkRequest);
    // Hands a further request to the task of that type that already runs (a reset, a new
    // mode), where the opener passes it on instead of opening a second task.
    typedef void (*RunningFunction)(RvTask* pkRunning, const RvTaskMessage* pkRequest);

    // False, and nothing changed, for type 0, a null constructor or a type already registered.
    static bool Register(int32_t iTypeId, CreateFunction pfnCreate, RunningFunction pfnRunning = nullptr);
    static bool Unregister(int32_t iTypeId);
    static bool IsRegistered(int32_t iTypeId);
    static void UnregisterAll();

    // The new task, or null when the type is not registered or its constructor refused. A
    // task whose type id is not the one asked for is deleted and null answered, so that a
    // table entry can never open a task of another type.
    static RvTask* Create(int32_t iTypeId, const RvTaskMessage* pkRequest);
    // False when the type has no running function.
    static bool NotifyRunning(int32_t iTypeId, RvTask* pkRunning, const RvTaskMessage* pkRequest);
};
