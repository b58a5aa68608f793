/*
 * Sets up a windowed 64 x 32 Direct3D 9 device on the main window of the test's host and hands it
 * to the host's display. Create needs a host whose window manager already has its main window. The
 * object keeps its own pointers to the Direct3D object and the device until Release, which the
 * destructor also runs.
 */
#pragma once
// A Direct3D 9 device of the stand-in for the window test host's draw device: the field map's images are
// textures, which the UI reads through it. Released after the host.

#include "tests/Graphics/GraphicsLib/Gfc/src/WindowTest/WindowTest.h"

#include "platform/testing/d3d9.h"

#include <d3d9.h>

#include <gtest/gtest.h>

namespace window_test {

class MapTestDevice
{
public:
    MapTestDevice() = default;
    // A copy would hold the same two pointers and release them a second time.
    MapTestDevice(const MapTestDevice&) = delete;
    MapTestDevice& operator=(const MapTestDevice&) = delete;
    ~MapTestDevice() { Release(); }

    void Create(WindowTest& kTest)
    {
        plat::testing::d3d9::Reset(plat::testing::d3d9::ShaderModel2());
        HWND hWindow = kTest.Host().WindowManager().GetMainWindow();
        plat::testing::d3d9::SetClientSize(hWindow, 64, 32);
        m_pkDirect3D = Direct3DCreate9(D3D_SDK_VERSION);
        // A failed ASSERT returns from Create alone, and the calling test carries on unless it
        // checks for the failure.
        ASSERT_NE(m_pkDirect3D, nullptr);
        D3DPRESENT_PARAMETERS kParameters{};
        kParameters.BackBufferWidth = 64;
        kParameters.BackBufferHeight = 32;
        kParameters.BackBufferFormat = D3DFMT_X8R8G8B8;
        kParameters.BackBufferCount = 1;
        kParameters.SwapEffect = D3DSWAPEFFECT_DISCARD;
        kParameters.hDeviceWindow = hWindow;
        kParameters.Windowed = TRUE;
        ASSERT_EQ(m_pkDirect3D->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, hWindow,
                                             D3DCREATE_HARDWARE_VERTEXPROCESSING, &kParameters, &m_pkDevice),
                  D3D_OK);
        ASSERT_TRUE(kTest.Host().Display().Initialize(m_pkDevice));
    }
    void Release()
    {
        // The null checks cover a Create that stopped halfway or never ran.
        if (m_pkDevice)
            m_pkDevice->Release();
        if (m_pkDirect3D)
            m_pkDirect3D->Release();
        // Cleared so that the destructor does nothing after an explicit Release.
        m_pkDevice = nullptr;
        m_pkDirect3D = nullptr;
    }

private:
    IDirect3D9* m_pkDirect3D = nullptr;
    IDirect3DDevice9* m_pkDevice = nullptr;
};

} // namespace window_test
