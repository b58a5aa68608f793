#pragma once
// Control themes: the theme object (a property interface with the theme's typed properties), the description
// of one theme load, the loader that a theme driver creates by class name, and modules that register theme
// implementations with the kit.

#include <gfc/GProperty.h>
#include <gfc/GString.h>

#include <string>
#include <vector>

class GCtrlThemeLoadInfo;

// A control theme: the typed properties by id (styles, skins, colours, fonts) of one loaded theme.
class GCtrlTheme : public GPropertyInterface
{
public:
    GFC_DECLARE_TYPE(GCtrlTheme)
    GCtrlTheme() = default;
    GCtrlTheme(const GCtrlTheme& other) = default;
};

// What one theme load is asked to do; each loader derives its own.
class GCtrlThemeLoadInfo : public GObject
{
public:
    GFC_DECLARE_TYPE(GCtrlThemeLoadInfo)
    GCtrlThemeLoadInfo() = default;
    GCtrlThemeLoadInfo(const GCtrlThemeLoadInfo& other) = default;
};

// A theme loader created by class name ("GBitmapCtrlThemeLoader"): loads a theme file into a theme. Each
// answer is one reference for the caller, or null.
class GCtrlThemeLoader : public GObject
{
public:
    GFC_DECLARE_TYPE(GCtrlThemeLoader)
    virtual GPropertyInterface* LoadWithInfo(GCtrlThemeLoadInfo* loadInfo);
    virtual GPropertyInterface* LoadFromFile(const GString& fileName);
    virtual GCtrlThemeLoadInfo* CreateLoadInfo(const GString& fileName);
    // The kit's call with a narrow name; the base hands it to the wide operation.
    virtual GPropertyInterface* LoadFromFile(const char* fileName);
};

// What a module registers with the kit's class registry for one implementation.
struct GModuleRegistration
{
    std::string className;
    std::string displayName;
    std::string version;
    uint16_t driverProperty = 0;
    std::vector<std::string> interfaceNames;
    std::vector<uint16_t> interfaceListProperties;
};

// The handle a registration answers: a copy of the record for the caller.
class GModuleRegistrationHandle : public GObject
{
public:
    GFC_DECLARE_TYPE(GModuleRegistrationHandle)
    GModuleRegistrationHandle() = default;
    GModuleRegistrationHandle(const GModuleRegistrationHandle& other) = default;
    GModuleRegistration registration;
};

// The kit's registry of module implementations.
class GModuleRegistry
{
public:
    // One reference on the handle for the caller; null when the class name is empty or taken.
    GModuleRegistrationHandle* RegisterImplementation(const GModuleRegistration& registration);
    const GModuleRegistration* Find(const char* className) const;
    const std::vector<GModuleRegistration>& Registrations() const { return m_kRegistrations; }
    void Clear() { m_kRegistrations.clear(); }

private:
    std::vector<GModuleRegistration> m_kRegistrations;
};

// A kit module: created by class name when the kit starts its modules, then asked to register.
class GModule : public GObject
{
public:
    GFC_DECLARE_TYPE(GModule)
    GModule() = default;
    GModule(const GModule& other) = default;
    virtual bool Register(GModuleRegistry* registry);
};

// Puts the kit's standard control input bindings (buttons, combo boxes, edits, scroll bars, sliders) into the
// default styles of a theme, making the styles that are missing.
void GApplyStandardControlBindings(GPropertyInterface* theme);
// The same for one default style alone (its kind's lists), as a renderer's install applies them.
void GApplyStandardControlBindings(GPropertyInterface* theme, uint16_t styleId);

GModuleRegistry& GGetModuleRegistry();
// Modules by class name, started in the order added (each once).
void GAddModule(const char* className);
// Creates every added module and runs its Register; the number that registered.
int GStartModules();
