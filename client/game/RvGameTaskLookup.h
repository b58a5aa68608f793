#pragma once
// Game tasks find each other by task type id each time they need one; nothing caches another
// task.

#include "client/app/RvTaskManager.h"

#include <cstdint>

// The first running task of the type as its class, or null.
template <class Task> Task* RvFindTask(int32_t iTypeId)
{
    RvTaskManager* pkManager = RvTaskManager::GetInstance();
    return pkManager ? dynamic_cast<Task*>(pkManager->FindTask(iTypeId)) : nullptr;
}
