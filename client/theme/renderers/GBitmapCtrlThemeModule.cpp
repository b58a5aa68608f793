// The bitmap theme's module and the installation of its renderers.

#include "client/theme/renderers/GBitmapCtrlThemeModule.h"

#include "client/theme/language/GBitmapCtrlThemeLoader.h"
#include "client/theme/language/ThemeIds.h"
#include "client/theme/renderers/GBorderCtrlRenderer_Bitmap.h"
#include "client/theme/renderers/GComboBoxCtrlRenderer_Bitmap.h"
#include "client/theme/renderers/GEditCtrlRenderer_Bitmap.h"
#include "client/theme/renderers/GMenuBarCtrlRenderer_Bitmap.h"
#include "client/theme/renderers/GMenuCtrlRenderer_Bitmap.h"
#include "client/theme/renderers/GProgressCtrlRenderer_Bitmap.h"
#include "client/theme/renderers/GScrollCtrlRenderer_Bitmap.h"
#include "client/theme/renderers/GSliderCtrlRenderer_Bitmap.h"
#include "client/theme/renderers/GCtrlRenderer_Bitmap.h"
#include "client/theme/renderers/GImageBitmapRenderer_Bitmap.h"
#include "client/theme/renderers/GImageCtrlRenderer_Bitmap.h"
#include "client/theme/renderers/GLabelCtrlBitmapRenderer_Bitmap.h"
#include "client/theme/renderers/GLabelCtrlRenderer_Bitmap.h"
#include "client/theme/renderers/GLabelCtrlTextRenderer_Bitmap.h"
#include "client/theme/renderers/GPanelCtrlRenderer_Bitmap.h"
#include "client/theme/renderers/GScrollFrameCtrlRenderer_Bitmap.h"
#include "client/theme/renderers/GScrollPanelCtrlRenderer_Bitmap.h"
#include "client/theme/renderers/GSeparatorCtrlRenderer_Bitmap.h"
#include "client/theme/renderers/GHeaderCtrlRenderer_Bitmap.h"
#include "client/theme/renderers/GTableCellRenderer_Bitmap.h"
#include "client/theme/renderers/GTableCtrlRenderer_Bitmap.h"
#include "client/theme/renderers/GTableDragPanelCtrlRenderer_Bitmap.h"
#include "client/theme/renderers/GTableInsertIndicatorCtrlRenderer_Bitmap.h"
#include "client/theme/renderers/GTreeCtrlRenderer_Bitmap.h"
#include "client/theme/renderers/GTabCtrlImageRenderer_Bitmap.h"
#include "client/theme/renderers/GTabCtrlRenderer_Bitmap.h"
#include "client/theme/renderers/GTabCtrlTextRenderer_Bitmap.h"
#include "client/theme/renderers/GTabItemRenderer_Bitmap.h"
// The window, size-grip, title-bar, button, split-panel and tool-tip renderers.
#include "client/theme/renderers/GButtonCtrlIconImageRenderer_Bitmap.h"
#include "client/theme/renderers/GButtonCtrlImageRenderer_Bitmap.h"
#include "client/theme/renderers/GButtonCtrlRenderer_Bitmap.h"
#include "client/theme/renderers/GButtonCtrlTextRenderer_Bitmap.h"
#include "client/theme/renderers/GFlatButtonCtrlRenderer_Bitmap.h"
#include "client/theme/renderers/GImageButtonCtrlRenderer_Bitmap.h"
#include "client/theme/renderers/GLabelButtonCtrlRenderer_Bitmap.h"
#include "client/theme/renderers/GLinkButtonCtrlRenderer_Bitmap.h"
#include "client/theme/renderers/GLinkButtonCtrlTextRenderer_Bitmap.h"
#include "client/theme/renderers/GNormalButtonCtrlRenderer_Bitmap.h"
#include "client/theme/renderers/GSizeGripCtrlRenderer_Bitmap.h"
#include "client/theme/renderers/GSplitPanelCtrlRenderer_Bitmap.h"
#include "client/theme/renderers/GTitleBarCtrlRenderer_Bitmap.h"
#include "client/theme/renderers/GToggleButtonCtrlRenderer_Bitmap.h"
#include "client/theme/renderers/GToolTipCtrlRenderer_Bitmap.h"
#include "client/theme/renderers/GToolTipCtrlTextRenderer_Bitmap.h"
#include "client/theme/renderers/GWindowCtrlRenderer_Bitmap.h"

#include <gfc/GCtrl.h>

#include <cstdio>

// Connects the bitmap theme to the kit. UseBitmapTheme hands three callbacks to the theme load,
// touches the type record of the renderer classes and adds the module by name, while Register
// describes the theme class to a module registry. When the load runs its renderer step,
// InstallStep passes the theme on to InstallRenderers, which creates renderers from a list of
// class names and lets them fill the theme. The type records must be in place before that step,
// because creation goes by string.
THEME_IMPLEMENT_CLASS(GBitmapCtrlThemeModule, GModule)

// The skins' part of a load (GCtrlBitmapSkinCompiler.cpp, BitmapPacking.cpp).
ThemeSkinCompiler* NewBitmapSkinCompiler();
// Both functions are declared outside the unnamed namespace below. Inside it they would be new
// functions private to this file, and their addresses could not be resolved to the real
// definitions.
void PackBitmaps(GBitmapCtrlTheme* theme, ThemeParser& parser);

namespace {

// Each string must match the name its class is registered under, since a name that yields no
// object is passed over silently. A class added here also needs its StaticType call in
// UseBitmapTheme. The reverse does not hold: GLabelCtrlTextRenderer_Bitmap, for one, has its type
// touched there but is not installed from this list.
constexpr const char* kRendererClasses[] = {
    "GBorderCtrlRenderer_Bitmap",      "GButtonCtrlRenderer_Bitmap",      "GToolTipCtrlRenderer_Bitmap",
    "GImageCtrlRenderer_Bitmap",       "GLabelCtrlRenderer_Bitmap",       "GWindowCtrlRenderer_Bitmap",
    "GTitleBarCtrlRenderer_Bitmap",    "GSizeGripCtrlRenderer_Bitmap",    "GScrollCtrlRenderer_Bitmap",
    "GSliderCtrlRenderer_Bitmap",      "GPanelCtrlRenderer_Bitmap",       "GSeparatorCtrlRenderer_Bitmap",
    "GSplitPanelCtrlRenderer_Bitmap",  "GScrollPanelCtrlRenderer_Bitmap", "GEditCtrlRenderer_Bitmap",
    "GTableCtrlRenderer_Bitmap",       "GHeaderCtrlRenderer_Bitmap",      "GTreeCtrlRenderer_Bitmap",
    "GProgressCtrlRenderer_Bitmap",    "GMenuCtrlRenderer_Bitmap",        "GMenuBarCtrlRenderer_Bitmap",
    "GComboBoxCtrlRenderer_Bitmap",    "GTabCtrlRenderer_Bitmap",
};

// Adapter for the load's callback slot. The slot passes a GBitmapCtrlTheme pointer and
// InstallRenderers takes the more general GPropertyInterface pointer; C++ converts the argument in
// a call, but does not convert between the two function pointer types.
void InstallStep(GBitmapCtrlTheme* theme, int flag)
{
    InstallRenderers(theme, flag);
}

} // namespace

bool GBitmapCtrlThemeModule::Register(GModuleRegistry* registry)
{
    // Without a registry there is nothing to enter, and that counts as success.
    if (!registry)
        return true;
    GModuleRegistration registration;
    // This names the theme class, not this module: it is the theme that the driver entry offers.
    registration.className = "GBitmapCtrlTheme";
    registration.displayName = "GFC Bitmap CtrlTheme";
    registration.version = "1.0.0";
    registration.driverProperty = GFC_Drivers_CtrlTheme_Bitmap;
    // The two lists run in parallel, so GFC_Control_Theme goes with
    // GFC_Control_Theme_InterfaceList and GFC_Interface with GFC_Interface_List. Keep their order
    // and length in step.
    registration.interfaceNames = {"GFC_Control_Theme", "GFC_Interface"};
    registration.interfaceListProperties = {GFC_Control_Theme_InterfaceList, GFC_Interface_List};
    GModuleRegistrationHandle* handle = registry->RegisterImplementation(registration);
    // The handle is not kept for a later unregistration, so the reference is given back at once. A
    // null handle is tolerated, and the result is true in either case.
    if (handle)
        handle->Release();
    return true;
}

void GBitmapCtrlThemeModule::UseBitmapTheme()
{
    // The steps are plain function pointers, so they carry no state of their own; what they need
    // arrives as arguments when the load calls them. They are set before the module is added at
    // the end.
    ThemeLoadSteps steps;
    steps.newSkinCompiler = &NewBitmapSkinCompiler;
    steps.installRenderers = &InstallStep;
    steps.packBitmaps = &PackBitmaps;
    SetThemeLoadSteps(steps);
    // The renderer classes InstallRenderers creates by name: their records are linked in and registered.
    (void)GBorderCtrlRenderer_Bitmap::StaticType();
    (void)GLabelCtrlRenderer_Bitmap::StaticType();
    (void)GLabelCtrlTextRenderer_Bitmap::StaticType();
    (void)GLabelCtrlBitmapRenderer_Bitmap::StaticType();
    (void)GImageCtrlRenderer_Bitmap::StaticType();
    (void)GImageBitmapRenderer_Bitmap::StaticType();
    (void)GSeparatorCtrlRenderer_Bitmap::StaticType();
    (void)GPanelCtrlRenderer_Bitmap::StaticType();
    (void)GScrollFrameCtrlRenderer_Bitmap::StaticType();
    (void)GScrollPanelCtrlRenderer_Bitmap::StaticType();
    (void)GComboBoxCtrlRenderer_Bitmap::StaticType();
    (void)GMenuCtrlRenderer_Bitmap::StaticType();
    (void)GMenuBarCtrlRenderer_Bitmap::StaticType();
    (void)GEditCtrlRenderer_Bitmap::StaticType();
    (void)GScrollCtrlRenderer_Bitmap::StaticType();
    (void)GProgressCtrlRenderer_Bitmap::StaticType();
    (void)GSliderCtrlRenderer_Bitmap::StaticType();
    (void)GTableCtrlRenderer_Bitmap::StaticType();
    (void)GHeaderCtrlRenderer_Bitmap::StaticType();
    (void)GTableDragPanelCtrlRenderer_Bitmap::StaticType();
    (void)GTableInsertIndicatorCtrlRenderer_Bitmap::StaticType();
    (void)GTableCellRenderer_Bitmap::StaticType();
    (void)GTreeCtrlRenderer_Bitmap::StaticType();
    (void)GTreeIndentRenderer_Bitmap::StaticType();
    (void)GTreeItemRenderer_Bitmap::StaticType();
    (void)GTabCtrlRenderer_Bitmap::StaticType();
    (void)GTabItemRenderer_Bitmap::StaticType();
    (void)GTabCtrlTextRenderer_Bitmap::StaticType();
    (void)GTabCtrlImageRenderer_Bitmap::StaticType();
    // The window, size-grip, title-bar, button, split-panel and tool-tip renderers.
    (void)GWindowCtrlRenderer_Bitmap::StaticType();
    (void)GSizeGripCtrlRenderer_Bitmap::StaticType();
    (void)GTitleBarCtrlRenderer_Bitmap::StaticType();
    (void)GSplitPanelCtrlRenderer_Bitmap::StaticType();
    (void)GToolTipCtrlRenderer_Bitmap::StaticType();
    (void)GToolTipCtrlTextRenderer_Bitmap::StaticType();
    (void)GButtonCtrlRenderer_Bitmap::StaticType();
    (void)GNormalButtonCtrlRenderer_Bitmap::StaticType();
    (void)GFlatButtonCtrlRenderer_Bitmap::StaticType();
    (void)GLabelButtonCtrlRenderer_Bitmap::StaticType();
    (void)GLinkButtonCtrlRenderer_Bitmap::StaticType();
    (void)GImageButtonCtrlRenderer_Bitmap::StaticType();
    (void)GToggleButtonCtrlRenderer_Bitmap::StaticType();
    (void)GButtonCtrlTextRenderer_Bitmap::StaticType();
    (void)GLinkButtonCtrlTextRenderer_Bitmap::StaticType();
    (void)GButtonCtrlImageRenderer_Bitmap::StaticType();
    (void)GButtonCtrlIconImageRenderer_Bitmap::StaticType();
    (void)GBitmapCtrlThemeModule::StaticType();
    // The module is found by its name too, which is why its own StaticType call stands before this
    // one. The string has to stay equal to the class name.
    GAddModule("GBitmapCtrlThemeModule");
}

void InstallRenderers(GPropertyInterface* theme, int flag)
{
    // A null theme ends the whole install, including the tool tip and the input bindings.
    if (!theme)
        return;
    // The id of the common base class, looked up once for the loop. If it comes back as zero, the
    // test below fails for every name and no renderer is installed.
    int32_t rendererClass = GClassId::Get("GCtrlRenderer_Bitmap");
    // Held, not released by hand: an install that runs out of memory ends in std::bad_alloc.
    for (const char* name : kRendererClasses) {
        // The reference ends with each turn of the loop, so this object only has to live through
        // its Install call. The border class shows the pattern: the instance made here hangs three
        // other instances on the style and is then let go.
        GRef<GObject> object;
        object.Adopt(GCreateObjectByName(name));
        // The kind check is what makes the static_cast valid, as the factory returns a plain
        // GObject. Install's result is ignored, so one class that fails does not keep the later
        // ones from installing.
        if (object && rendererClass && object->IsKindOf(rendererClass))
            static_cast<GCtrlRenderer_Bitmap*>(object.Get())->Install(theme, flag);
    }
    // The theme's tool tip, made by the kit's class name.
    GRef<GObject> toolTip;
    toolTip.Adopt(GCreateObjectByName("GToolTipCtrl"));
    // CastToClass returns an untyped pointer for the class id asked for, so it must be cast to
    // GCtrl and to nothing else. A tool tip that could not be created, or is no GCtrl, leaves the
    // theme's property untouched.
    if (void* control = toolTip ? toolTip->CastToClass(GCtrl::StaticType()->classId) : nullptr) {
        auto* ctrl = static_cast<GCtrl*>(control);
        ctrl->SetStyleId(GFC_Control_StandardToolTip_Style);
        ctrl->SetCtrlFlags(0x88010, 0x200);
        theme->Properties().SetObject(GFC_Control_Child_ToolTip, ctrl);
    }
    // Runs whether or not the tool tip was made.
    GApplyStandardControlBindings(theme);
}
