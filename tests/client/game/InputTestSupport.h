#pragma once
// A visible 640 x 480 test window in front, and the engine's DirectInput system over it, for the
// tests that steer keys and the mouse through the input stand-in; and a test window of the
// interface for the tests of what the cursor does over the interface.

#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_InterfaceManager.h"
#include "engine/collision/NiDI8InputSystem.h"
#include "platform/testing/gfc.h"
#include "platform/testing/windowing.h"
#include "tests/Graphics/GraphicsLib/Gfc/src/UiFixture.h"

#include <windows.h>
#include <memory>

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

// The UI manager on the toolkit's test host with one test window (window id 204), so that the
// cursor can lie over the interface; gone with the object.
class InputTestUi
{
public:
    static constexpr int32_t WINDOW_ID = 204;

    explicit InputTestUi(int iWidth = 640, int iHeight = 480) : m_kHost(iWidth, iHeight)
    {
        RvUI_InterfaceManager::Initialize(&m_kHost.Application(), &m_kHost.Display(), &m_kHost.WindowManager(),
                                          false);
        int32_t iArgument = -1;
        m_pcClass = RvUI_InterfaceManager::GetWindowClassName(WINDOW_ID, &iArgument);
        ui_test::TestClass<9>::Name() = m_pcClass;
        RvUI_InterfaceManager::RegisterWindowClass(m_pcClass, &ui_test::TestClass<9>::Construct);
        m_iHandle = RvUI_InterfaceManager::CreateWindow(WINDOW_ID, nullptr, nullptr, true);
    }
    ~InputTestUi()
    {
        RvUI_InterfaceManager::Shutdown();
        if (m_pcClass)
            RvUI_InterfaceManager::UnregisterWindowClass(m_pcClass);
    }
    InputTestUi(const InputTestUi&) = delete;
    InputTestUi& operator=(const InputTestUi&) = delete;

    int32_t Handle() const { return m_iHandle; }
    // Closes the window, as a button that closes its window when pressed does.
    void Close() { RvUI_InterfaceManager::CloseWindow(WINDOW_ID, nullptr); }
    // A point of the screen over the window, found on a grid; (-1, -1) when there is none.
    POINT PointOver() const
    {
        for (int iY = 5; iY < 480; iY += 10)
            for (int iX = 5; iX < 640; iX += 10)
                if (m_iHandle != 0 && KvUI_GFCManager::GetWindowHandleAtPoint(iX, iY) == m_iHandle)
                    return POINT{iX, iY};
        return POINT{-1, -1};
    }

private:
    plat::testing::GfcTestHost m_kHost;
    const char* m_pcClass = nullptr;
    int32_t m_iHandle = 0;
};

// A fixture with the interface's test window beside Base's: the toolkit's host comes first,
// since it starts the window system afresh (created later it would destroy Base's input
// window), and goes last.
template <class Base> class WithInputTestUi : public Base
{
protected:
    void SetUp() override
    {
        m_pkUi = std::make_unique<InputTestUi>();
        Base::SetUp();
    }
    void TearDown() override
    {
        Base::TearDown();
        m_pkUi.reset();
    }

    std::unique_ptr<InputTestUi> m_pkUi;
};
