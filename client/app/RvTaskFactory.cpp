/*
 * Keeps one table from task type id to a pair of functions, one that builds a task and an optional
 * one that passes a request to a running task. Create and NotifyRunning look the type up there and
 * call the function found.
 */
#include "client/app/RvTaskFactory.h"

#include "client/app/RvTask.h"

#include <map>

namespace {

struct RvTaskFactoryEntry
{
    RvTaskFactory::CreateFunction m_pfnCreate;
    RvTaskFactory::RunningFunction m_pfnRunning;
};

std::map<int32_t, RvTaskFactoryEntry>& FactoryTable()
{
    // Built on first use, so a registration made during static initialisation still finds a
    // constructed table.
    static std::map<int32_t, RvTaskFactoryEntry> s_kTable;
    return s_kTable;
}

} // namespace

bool RvTaskFactory::Register(int32_t iTypeId, CreateFunction pfnCreate, RunningFunction pfnRunning)
{
    if (iTypeId == 0 || !pfnCreate)
        return false;
    // emplace leaves an existing entry untouched and reports false, so the first registration of a
    // type wins until it is unregistered.
    return FactoryTable().emplace(iTypeId, RvTaskFactoryEntry{pfnCreate, pfnRunning}).second;
}

bool RvTaskFactory::Unregister(int32_t iTypeId)
{
    return FactoryTable().erase(iTypeId) != 0;
}

bool RvTaskFactory::IsRegistered(int32_t iTypeId)
{
    return FactoryTable().count(iTypeId) != 0;
}

void RvTaskFactory::UnregisterAll()
{
    FactoryTable().clear();
}

RvTask* RvTaskFactory::Create(int32_t iTypeId, const RvTaskMessage* pkRequest)
{
    auto it = FactoryTable().find(iTypeId);
    if (it == FactoryTable().end())
        return nullptr;
    RvTask* pkTask = it->second.m_pfnCreate(pkRequest);
    // The constructor function may itself answer null; that is passed on to the caller, who owns
    // any task returned.
    if (pkTask && pkTask->GetTypeId() != iTypeId) {
        delete pkTask;
        return nullptr;
    }
    return pkTask;
}

bool RvTaskFactory::NotifyRunning(int32_t iTypeId, RvTask* pkRunning, const RvTaskMessage* pkRequest)
{
    auto it = FactoryTable().find(iTypeId);
    if (it == FactoryTable().end() || !it->second.m_pfnRunning || !pkRunning)
        return false;
    it->second.m_pfnRunning(pkRunning, pkRequest);
    return true;
}
