/*
 * Holds the table that the listing lines of the task sources fill during static initialisation,
 * and hands it to the task factory or takes it out again. Add overwrites an entry with the same
 * type id, so ids stay unique and Find can stop at the first match.
 */
#include "client/tasks/RvInterfaceTaskList.h"

namespace {

std::vector<RvInterfaceTaskList::Entry>& ListedTasks()
{
    // Built on first use, because listing lines in other sources may run before this file's own
    // statics.
    static std::vector<RvInterfaceTaskList::Entry> s_kEntries;
    return s_kEntries;
}

} // namespace

bool RvInterfaceTaskList::Add(int32_t iTypeId, const char* pcClassName, RvTaskFactory::CreateFunction pfnCreate,
                              RvTaskFactory::RunningFunction pfnRunning)
{
    if (iTypeId == 0 || !pfnCreate)
        return false;
    for (Entry& kEntry : ListedTasks()) {
        if (kEntry.iTypeId == iTypeId) {
            kEntry = Entry{iTypeId, pcClassName, pfnCreate, pfnRunning};
            return true;
        }
    }
    ListedTasks().push_back(Entry{iTypeId, pcClassName, pfnCreate, pfnRunning});
    return true;
}

const std::vector<RvInterfaceTaskList::Entry>& RvInterfaceTaskList::GetEntries()
{
    return ListedTasks();
}

const RvInterfaceTaskList::Entry* RvInterfaceTaskList::Find(int32_t iTypeId)
{
    for (const Entry& kEntry : ListedTasks())
        if (kEntry.iTypeId == iTypeId)
            return &kEntry;
    return nullptr;
}

bool RvInterfaceTaskList::RegisterAll()
{
    bool bAll = true;
    // Register stands before the && so that one refusal does not keep the later tasks from being
    // registered.
    for (const Entry& kEntry : ListedTasks())
        bAll = RvTaskFactory::Register(kEntry.iTypeId, kEntry.pfnCreate, kEntry.pfnRunning) && bAll;
    return bAll;
}

void RvInterfaceTaskList::UnregisterAll()
{
    for (const Entry& kEntry : ListedTasks())
        RvTaskFactory::Unregister(kEntry.iTypeId);
}
