#pragma once
// A fresh software machine per test, the renderer library's display formats, and the debug
// texts the renderer writes.

#include "engine/dx9/NiDX9Renderer.h"
#include "engine/system/NiDebug.h"
#include "platform/testing/d3d9.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace talveri::test {

namespace sim = plat::testing::d3d9;

inline HWND RendererWindow(uintptr_t value = 0x6000)
{
    return reinterpret_cast<HWND>(value);
}

class DX9RendererFixture : public ::testing::Test
{
protected:
    void SetUp() override { StartMachine(sim::ShaderModel2()); }
    void TearDown() override;

    // Throws away the renderer and Direct3D, then describes the machine anew.
    void StartMachine(const sim::MachineProfile& kProfile);
    // A windowed renderer on RendererWindow() with the client size given.
    NiDX9Renderer* CreateWindowed(unsigned int uiWidth = 0, unsigned int uiHeight = 0, unsigned int uiFlags = 0,
                                  unsigned int uiDeviceType = 0);

    // Texts written to the debug hooks since the last ClearTexts.
    static const std::vector<std::string>& Texts();
    static void ClearTexts();
    static size_t CountTexts(const std::string& kText);

    IDirect3DDevice9* Device() const { return m_spRenderer ? m_spRenderer->GetD3DDevice() : nullptr; }

    NiDX9RendererPtr m_spRenderer;
};

} // namespace talveri::test
