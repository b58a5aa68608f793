#include "platform/dialogs/DialogSystem.h"

namespace plat {

DialogSystem& DialogSystem::Instance()
{
    static DialogSystem* system = new DialogSystem; // outlives every static destructor
    return *system;
}

void DialogSystem::Reset()
{
    std::lock_guard<std::mutex> guard(lock);
    script.clear();
    failNext = false;
    idleLimit = 0;
    lastTemplateBytes.clear();
    lastTemplate = DialogTemplate{};
    haveLastTemplate = false;
    // The window system's reset takes windows away without a message.
    std::erase_if(controls, [](const auto& entry) { return !IsWindow(entry.first); });
}

} // namespace plat
