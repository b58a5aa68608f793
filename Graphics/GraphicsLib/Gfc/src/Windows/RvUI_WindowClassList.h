#pragma once
// The window classes of the windows library. A window source lists its class with one line beside the class,
//
//     RVUI_WINDOW_CLASS(RvUI_Window_Title);
//
// and the program hands the whole list to the window factory once while it starts (RegisterAll). The list
// is also what the gallery of screens walks. Programs link the library whole, so that every listing line
// is linked in although nothing else refers to its file.

#include "Graphics/GraphicsLib/Gfc/src/RvUI_InterfaceManager.h"

#include <cstdint>
#include <type_traits>
#include <vector>

class RvUI_WindowClassList
{
public:
    struct Entry
    {
        const char* pcClassName;
        RvUI_InterfaceManager::WindowConstructor pfnConstruct;
        RvUI_InterfaceManager::ControlSetUp pfnSetUp;
    };

    // Lists the class; a second listing of one name replaces the first. True (the listing line's constant),
    // false for a null name or constructor.
    static bool Add(const char* pcClassName, RvUI_InterfaceManager::WindowConstructor pfnConstruct,
                    RvUI_InterfaceManager::ControlSetUp pfnSetUp = nullptr);
    static const std::vector<Entry>& GetEntries();
    // Null for a class that is not listed.
    static const Entry* Find(const char* pcClassName);
    // Registers every listed class with the window factory; false when one was refused.
    static bool RegisterAll();
    static void UnregisterAll();

    // The window of the class with the table's constructor argument, for classes that take one.
    template <class Window> static GCtrl* Construct(int32_t iArgument)
    {
        if constexpr (std::is_constructible_v<Window, int32_t>) {
            return new Window(iArgument);
        } else {
            (void)iArgument;
            return new Window();
        }
    }
};

#define RVUI_WINDOW_CLASS(Window)                                                                                      \
    [[maybe_unused]] static const bool g_bWindowClassListed_##Window =                                                 \
        RvUI_WindowClassList::Add(#Window, &RvUI_WindowClassList::Construct<Window>)
