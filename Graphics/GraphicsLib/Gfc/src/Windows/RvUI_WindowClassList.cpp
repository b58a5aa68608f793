/*
 * Keeps one program-wide list of window classes, keyed by name: the listing lines fill it through
 * Add during static initialisation, and RegisterAll later hands each entry to the window factory.
 */
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_WindowClassList.h"

#include <cstring>

namespace {

std::vector<RvUI_WindowClassList::Entry>& ListedClasses()
{
    // A local static is built on the first call, so Add works from any file's static initialiser,
    // whichever runs first.
    static std::vector<RvUI_WindowClassList::Entry> s_kEntries;
    return s_kEntries;
}

} // namespace

bool RvUI_WindowClassList::Add(const char* pcClassName, RvUI_InterfaceManager::WindowConstructor pfnConstruct,
                               RvUI_InterfaceManager::ControlSetUp pfnSetUp)
{
    if (!pcClassName || !pfnConstruct)
        return false;
    for (Entry& kEntry : ListedClasses()) {
        if (strcmp(kEntry.pcClassName, pcClassName) == 0) {
            kEntry = Entry{pcClassName, pfnConstruct, pfnSetUp};
            return true;
        }
    }
    // Only the pointer to the name is kept, so the string must outlive the list, as the macro's
    // literal does.
    ListedClasses().push_back(Entry{pcClassName, pfnConstruct, pfnSetUp});
    return true;
}

const std::vector<RvUI_WindowClassList::Entry>& RvUI_WindowClassList::GetEntries()
{
    return ListedClasses();
}

const RvUI_WindowClassList::Entry* RvUI_WindowClassList::Find(const char* pcClassName)
{
    if (!pcClassName)
        return nullptr;
    for (const Entry& kEntry : ListedClasses())
        if (strcmp(kEntry.pcClassName, pcClassName) == 0)
            return &kEntry;
    return nullptr;
}

bool RvUI_WindowClassList::RegisterAll()
{
    bool bAll = true;
    // The call stands left of && so that the remaining classes are still registered after one is
    // refused.
    for (const Entry& kEntry : ListedClasses())
        bAll = RvUI_InterfaceManager::RegisterWindowClass(kEntry.pcClassName, kEntry.pfnConstruct, kEntry.pfnSetUp) &&
               bAll;
    return bAll;
}

void RvUI_WindowClassList::UnregisterAll()
{
    for (const Entry& kEntry : ListedClasses())
        RvUI_InterfaceManager::UnregisterWindowClass(kEntry.pcClassName);
}
