#pragma once
// What head-information tests share: the GDI area's fake font of fixed metrics, drawn blank, and
// a blank 512 x 512 atlas written by the D3DX saver.

#include "platform/testing/gdi.h"

#include <d3d9.h>
#include <d3dx9tex.h>
#include <gtest/gtest.h>

#include <string>

namespace talveri::test {

constexpr int HEAD_INFO_ADVANCE = 8;      // pixels a character
constexpr int HEAD_INFO_CELL_HEIGHT = 14; // the font's cell height

inline plat::testing::GdiFakeFont HeadInfoFakeFont()
{
    plat::testing::GdiFakeFont kFake;
    kFake.height = HEAD_INFO_CELL_HEIGHT;
    kFake.ascent = 11;
    kFake.maxCharWidth = 16;
    kFake.advance = HEAD_INFO_ADVANCE;
    kFake.coverage = 0;
    return kFake;
}

// Writes the atlas over the file at the path (which must exist or be creatable).
inline void SaveBlankAtlas(IDirect3DDevice9* pkDevice, const std::string& kPath)
{
    IDirect3DTexture9* pkTexture = nullptr;
    ASSERT_EQ(pkDevice->CreateTexture(512, 512, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &pkTexture, nullptr), D3D_OK);
    IDirect3DSurface9* pkSurface = nullptr;
    ASSERT_EQ(pkTexture->GetSurfaceLevel(0, &pkSurface), D3D_OK);
    EXPECT_EQ(D3DXSaveSurfaceToFileA(kPath.c_str(), D3DXIFF_DDS, pkSurface, nullptr, nullptr), D3D_OK);
    pkSurface->Release();
    pkTexture->Release();
}

} // namespace talveri::test
