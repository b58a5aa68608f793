// The kit's declaration and class tables.

#include "platform/gfc/KitTables.h"

#include <gfc/GApplication.h>
#include <gfc/GBorderCtrl.h>
#include <gfc/GButtonCtrl.h>
#include <gfc/GComboBoxCtrl.h>
#include <gfc/GCtrlTextRenderer.h>
#include <gfc/GCtrlTheme.h>
#include <gfc/GDataAccess.h>
#include <gfc/GInputBinding.h>
#include <gfc/GEditCtrl.h>
#include <gfc/GFont.h>
#include "platform/gfc/GFreeTypeFont.h"
#include <gfc/GImageCtrl.h>
#include <gfc/GLabelCtrl.h>
#include <gfc/GPanelCtrl.h>
#include <gfc/GSeparatorCtrl.h>
#include <gfc/GMenuCtrl.h>
#include <gfc/GProgressCtrl.h>
#include <gfc/GSizeGripCtrl.h>
#include <gfc/GSplitPanelCtrl.h>
#include <gfc/GTitleBarCtrl.h>
#include <gfc/GToolTipCtrl.h>
#include <gfc/GLayout.h>
#include <gfc/GProperty.h>
#include <gfc/GRangeCtrl.h>
#include <gfc/GScrollPanelCtrl.h>
#include <gfc/GString.h>
#include <gfc/GSysFile.h>
#include <gfc/GTabCtrl.h>
#include <gfc/GTableCtrl.h>
#include <gfc/GWindowCtrl.h>
#include <gfc/GHeaderCtrl.h>
#include <gfc/GTableDragPanelCtrl.h>
#include <gfc/GTreeCtrl.h>

#include <new>
#include <type_traits>

// Generates the kit's property declarations and one type record per kit class from macro lists.
// Each record carries a lifecycle function that creates, copies and destroys its class through
// untyped pointers. KitTypes connects each record's inner pointers on its first call, and KitType
// picks from the same table by enum value.
#define GFC_DEFINE_KIT_ID(name, signature) GPropertyIdDecl name = {0, signature, nullptr, #name, nullptr};
GFC_KIT_IDS(GFC_DEFINE_KIT_ID)
#undef GFC_DEFINE_KIT_ID

namespace plat::gfc {

namespace {

GPropertyIdDecl* const g_kitDeclarations[] = {
#define GFC_LIST_KIT_ID(name, signature) &name,
    GFC_KIT_IDS(GFC_LIST_KIT_ID)
#undef GFC_LIST_KIT_ID
};

// The six lifecycle operations of a kit class.
template <class T>
void* KitLifecycle(int operation, void* object, const void* templateObject)
{
    // An abstract class cannot be constructed, so the switch must not even be compiled for it;
    // each operation then gives null.
    if constexpr (std::is_abstract_v<T>) {
        return nullptr;
    } else {
        const T* source = static_cast<const T*>(templateObject);
        switch (operation) {
        case GLifecycle_Construct:
            return object ? new (object) T() : nullptr;
        case GLifecycle_Copy:
            return object && source ? new (object) T(*source) : nullptr;
        case GLifecycle_New:
            // A failed allocation gives null here instead of throwing, though an exception from
            // the constructor still gets out.
            return new (std::nothrow) T();
        case GLifecycle_NewCopy:
            return source ? new (std::nothrow) T(*source) : nullptr;
        // Ends the object's life but leaves its memory to the caller.
        case GLifecycle_DestroyInPlace:
            if (object)
                static_cast<T*>(object)->~T();
            return object;
        case GLifecycle_Delete:
            if (object)
                static_cast<T*>(object)->Destroy(1);
            return object;
        default:
            return nullptr;
        }
    }
}

template <size_t N>
constexpr GTypeName MakeName(const char (&text)[N])
{
    // N includes the terminator and the length does not: "GFont" has N = 6 and length 5.
    GTypeName name{static_cast<int32_t>(N - 1), {}};
    for (size_t i = 0; i < N && i < sizeof name.name; ++i)
        name.name[i] = text[i];
    return name;
}

// Keeps a class's name, bases and info side by side in static storage, so the info can point at
// the other two for as long as the program runs.
struct KitRecord
{
    GTypeName name;
    GTypeBase bases[2];
    GTypeInfo info;
};

// The kind sits above bit 24 and the object size below it, so a class must stay under 16 MiB.
#define GFC_KIT_RECORD(Class, base) \
    KitRecord g_record_##Class = {MakeName(#Class), {{base, 0}, {nullptr, 0}}, \
                                  {(kGTypeKindConcrete << 24) | static_cast<uint32_t>(sizeof(Class)), 0, 0, \
                                   &KitLifecycle<Class>, nullptr, nullptr}};
GFC_KIT_CLASSES(GFC_KIT_RECORD)
#undef GFC_KIT_RECORD

GTypeInfo* g_kitTypes[] = {
#define GFC_KIT_POINTER(Class, base) &g_record_##Class.info,
    GFC_KIT_CLASSES(GFC_KIT_POINTER)
#undef GFC_KIT_POINTER
};

bool LinkRecords()
{
#define GFC_KIT_LINK(Class, base) \
    g_record_##Class.info.basesPointer = g_record_##Class.bases; \
    g_record_##Class.info.namePointer = &g_record_##Class.name;
    GFC_KIT_CLASSES(GFC_KIT_LINK)
#undef GFC_KIT_LINK
    return true;
}

} // namespace

GPropertyIdDecl* const* KitDeclarations(size_t& count)
{
    count = sizeof g_kitDeclarations / sizeof g_kitDeclarations[0];
    return g_kitDeclarations;
}

GTypeInfo* const* KitTypes(size_t& count)
{
    // The static makes the linking run once, before any caller sees the table.
    static bool linked = LinkRecords();
    (void)linked;
    count = sizeof g_kitTypes / sizeof g_kitTypes[0];
    return g_kitTypes;
}

const GTypeInfo* KitType(KitClass kitClass)
{
    size_t count = 0;
    GTypeInfo* const* types = KitTypes(count);
    // The enum and the table expand the same class list, so the value is the index. There is no
    // range check: Count is one past the last entry and must not be passed.
    return types[static_cast<size_t>(kitClass)];
}

} // namespace plat::gfc
