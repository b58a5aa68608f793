// Control themes, theme loaders and the module registry.

#include <gfc/GCtrlTheme.h>

#include "platform/gfc/KitTables.h"

#include <cstdio>

// Keeps a registry of module implementations and a separate list of module class names. GAddModule
// only stores a name; GStartModules later creates each named object and lets it register itself,
// so a name has to be added before that call to take part. The theme loader methods here load
// nothing and return null.
GFC_IMPLEMENT_TYPE(GCtrlTheme)
GFC_IMPLEMENT_TYPE(GCtrlThemeLoadInfo)
GFC_IMPLEMENT_TYPE(GCtrlThemeLoader)
GFC_IMPLEMENT_TYPE(GModuleRegistrationHandle)
GFC_IMPLEMENT_TYPE(GModule)

GPropertyInterface* GCtrlThemeLoader::LoadWithInfo(GCtrlThemeLoadInfo*)
{
    return nullptr;
}

GPropertyInterface* GCtrlThemeLoader::LoadFromFile(const GString&)
{
    return nullptr;
}

GCtrlThemeLoadInfo* GCtrlThemeLoader::CreateLoadInfo(const GString&)
{
    return nullptr;
}

GPropertyInterface* GCtrlThemeLoader::LoadFromFile(const char* fileName)
{
    return LoadFromFile(GString::FromUtf8(fileName ? fileName : ""));
}

GModuleRegistrationHandle* GModuleRegistry::RegisterImplementation(const GModuleRegistration& registration)
{
    // An empty or already registered class name is refused with null, so the first registration of
    // a name stays in force.
    if (registration.className.empty() || Find(registration.className.c_str()))
        return nullptr;
    GRef<GModuleRegistrationHandle> handle;
    handle.Adopt(new (std::nothrow) GModuleRegistrationHandle());
    if (!handle)
        return nullptr;
    handle->registration = registration;
    m_kRegistrations.push_back(registration);
    // The local GRef drops its reference on return; this extra one passes to the caller, who has
    // to release it.
    handle->AddRef();
    return handle.Get();
}

const GModuleRegistration* GModuleRegistry::Find(const char* className) const
{
    for (const GModuleRegistration& registration : m_kRegistrations)
        if (className && registration.className == className)
            return &registration;
    return nullptr;
}

bool GModule::Register(GModuleRegistry*)
{
    return false;
}

namespace {
std::vector<std::string>& ModuleNames()
{
    static std::vector<std::string> names;
    return names;
}
} // namespace

GModuleRegistry& GGetModuleRegistry()
{
    // Constructed on the first call, so code that runs during static initialisation can already
    // use it.
    static GModuleRegistry registry;
    return registry;
}

void GAddModule(const char* className)
{
    if (!className)
        return;
    for (const std::string& name : ModuleNames())
        if (name == className)
            return;
    ModuleNames().push_back(className);
}

int GStartModules()
{
    int registered = 0;
    for (const std::string& name : ModuleNames()) {
        GObject* object = GCreateObjectByName(name.c_str());
        if (!object) {
            fprintf(stderr, "GFC: module \"%s\" is not a registered class\n", name.c_str());
            continue;
        }
        // An object that is not a GModule casts to null: it is skipped without a message but still
        // released below. A module counts only if its Register returns true.
        if (void* module = object->CastToClass(GModule::StaticType()->classId))
            registered += static_cast<GModule*>(module)->Register(&GGetModuleRegistry()) ? 1 : 0;
        object->Release();
    }
    return registered;
}
