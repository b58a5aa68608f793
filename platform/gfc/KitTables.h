#pragma once
// The kit's own declarations and classes: one table each, registered when the kit starts.

#include <gfc/GObject.h>

#include <cstddef>

class GCtrl;
class GCtrlManager;

// Kit classes with their primary base (GObject's base is none).
#define GFC_KIT_CLASSES(X) \
    X(GObject, nullptr) \
    X(GPropertyInterface, "GObject") \
    X(GStringObject, "GObject") \
    X(GFormattedString, "GObject") \
    X(GBitmap, "GObject") \
    X(GBitmapD3D9, "GBitmap") \
    X(GCursor, "GObject") \
    X(GFont, "GObject") \
    X(GShadowFont, "GFont") \
    X(GFreeTypeFont, "GFont") \
    X(GCtrlRenderer, "GObject") \
    X(GCtrl, "GObject") \
    X(GFormCtrl, "GCtrl") \
    X(GWindowCtrl, "GCtrl") \
    X(GImageCtrl, "GCtrl") \
    X(GLabelCtrl, "GCtrl") \
    X(GEditCtrl, "GCtrl") \
    X(GTabCtrl, "GCtrl") \
    X(GMessageTarget, "GObject") \
    X(GInt32Access, "GObject") \
    X(GRangeAccess, "GInt32Access") \
    X(GInputBinding, "GObject") \
    X(GButtonCtrl, "GCtrl") \
    X(GRadioButtonCtrl, "GButtonCtrl") \
    X(GCheckBoxCtrl, "GButtonCtrl") \
    X(GRangeCtrlBase, "GCtrl") \
    X(GScrollCtrl, "GRangeCtrlBase") \
    X(GSliderCtrl, "GRangeCtrlBase") \
    X(GSliderItem, "GCtrl") \
    X(GSliderTickItem, "GSliderItem") \
    X(GScrollFrameCtrl, "GCtrl") \
    X(GScrollPanelCtrl, "GScrollFrameCtrl") \
    X(GComboBoxCtrl, "GCtrl") \
    X(GComboBoxPopup, "GCtrl") \
    X(GTableAccess, "GObject") \
    X(GTableCtrl, "GCtrl") \
    X(GTableCellRenderer, "GCtrlRenderer") \
    X(GEditActionHistory, "GObject") \
    X(GEditTextRenderer, "GCtrlRenderer") \
    X(GEditSelectRenderer, "GCtrlRenderer") \
    X(GEditCaretRenderer, "GCtrlRenderer") \
    X(GBorderCtrl, "GCtrl") \
    X(GLayout, "GObject") \
    X(GBoxLayout, "GLayout") \
    X(GVBoxLayout, "GBoxLayout") \
    X(GHBoxLayout, "GBoxLayout") \
    X(GCtrlThemeLoader, "GObject") \
    X(GCtrlTheme, "GPropertyInterface") \
    X(GCtrlThemeLoadInfo, "GObject") \
    X(GModule, "GObject") \
    X(GModuleRegistrationHandle, "GObject") \
    X(GSysFile, "GObject") \
    X(GSysDirectory, "GObject") \
    X(GCtrlTextRenderer, "GObject") \
    X(GCtrlObjectRenderer, "GObject") \
    X(GComboBoxTextItemRenderer, "GCtrlRenderer") \
    X(GSliderItemRenderer, "GCtrlRenderer") \
    X(GSliderTickItemRenderer, "GSliderItemRenderer") \
    X(GTabItemRenderer, "GCtrlRenderer") \
    X(GObjectList, "GObject") \
    X(GFontDevice, "GObject") \
    X(GFontDeviceFreeType, "GFontDevice") \
    X(GFontDeviceFixed, "GFontDevice") \
    X(GImageBitmapRenderer, "GCtrlObjectRenderer") \
    X(GSeparatorCtrl, "GCtrl") \
    X(GPanelCtrl, "GCtrl") \
    X(GSliderTextItem, "GSliderItem") \
    X(GSliderImageItem, "GSliderItem") \
    X(GSliderValueItem, "GSliderItem") \
    X(GSliderTextItemRenderer, "GSliderItemRenderer") \
    X(GSliderImageItemRenderer, "GSliderItemRenderer") \
    X(GProgressCtrl, "GCtrl") \
    X(GMenuItem, "GObject") \
    X(GMenuToggleItem, "GMenuItem") \
    X(GSubMenuItem, "GMenuItem") \
    X(GMenuTextItemRenderer, "GCtrlRenderer") \
    X(GMenuSeparatorItemRenderer, "GCtrlRenderer") \
    X(GMenuCtrlBase, "GCtrl") \
    X(GMenuCtrl, "GMenuCtrlBase") \
    X(GMenuBarCtrl, "GMenuCtrlBase") \
    X(GEditDragCaretRenderer, "GEditCaretRenderer") \
    X(GHeaderCtrl, "GTableCtrl") \
    X(GHeaderButtonCtrl, "GButtonCtrl") \
    X(GTableDragPanelCtrl, "GCtrl") \
    X(GTableInsertIndicatorCtrl, "GCtrl") \
    X(GTreeIndentRenderer, "GCtrlRenderer") \
    X(GTreeItemRenderer, "GCtrlRenderer") \
    X(GTreeAccess, "GTableAccess") \
    X(GTreeCtrl, "GTableCtrl") \
    X(GSizeGripCtrl, "GCtrl") \
    X(GTitleBarCtrl, "GCtrl") \
    X(GToolTipCtrl, "GCtrl") \
    X(GSplitPanelCtrl, "GCtrl")

namespace plat::gfc {

enum class KitClass {
#define GFC_KIT_ENUM(name, base) name,
    GFC_KIT_CLASSES(GFC_KIT_ENUM)
#undef GFC_KIT_ENUM
        Count
};

GPropertyIdDecl* const* KitDeclarations(size_t& count);
// Leaves an object the kit keeps for the program's lifetime (the font devices and their registry) out of
// GLiveObjectCount, which counts the objects the program made.
void ForgetKitLifetimeObject();
GTypeInfo* const* KitTypes(size_t& count);
const GTypeInfo* KitType(KitClass kitClass);
// The manager of a tree's root, null for a root that has none. Managers note their roots themselves (a form made the
// application's root), so the answer needs no type test and holds before the kit has started.
GCtrlManager* ManagerOfRoot(const GCtrl* root);

} // namespace plat::gfc

#define GFC_IMPLEMENT_TYPE(Class) \
    const GTypeInfo* Class::StaticType() \
    { \
        static const GTypeInfo* const type = plat::gfc::KitType(plat::gfc::KitClass::Class); \
        return type; \
    } \
    void Class::GetType(const GTypeInfo** type, void** object) \
    { \
        if (type) \
            *type = StaticType(); \
        if (object) \
            *object = this; \
    }
