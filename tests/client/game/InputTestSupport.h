#pragma once
// A visible 640 x 480 test window in front, and the engine's DirectInput system over it, for the
// tests that steer keys and the mouse through the input stand-in.

#include "engine/collision/NiDI8InputSystem.h"
#include "platform/testing/windowing.h"

#include <windows.h>

inline HWND CreateInputTestWindow(const char* pcClassName)
{
    WNDCLASSA kClass{};
    kClass.lpfnWndProc = DefWindowProcA;
    kClass.lpszClassName = pcClassName;
    ::RegisterClassA(&kClass);
    HWND hWindow = CreateWindowExA(0, pcClassName, "", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 640, 480, nullptr,
                                   nullptr, nullptr, nullptr);
    plat::testing::BringToForeground(hWindow);
    return hWindow;
}

// Keyboard and mouse in foreground, non-exclusive mode, owned by the window; null on failure.
inline NiInputSystemPtr CreateInputTestSystem(HWND hWindow)
{
    NiRefHandle<NiDI8InputSystem::DI8CreateParams> spParams = new NiDI8InputSystem::DI8CreateParams;
    spParams->m_uiKeyboardFlags = 0x90000000;
    spParams->m_uiMouseFlags = 0x90000000;
    spParams->m_uiReserved = 2;
    spParams->m_hOwnerInstance = GetModuleHandleA(nullptr);
    spParams->m_hOwnerWindow = hWindow;
    return NiInputSystem::Create(spParams);
}
