#pragma once
// What the client 3D object tests share: the engine started, a scratch folder, the caches
// emptied after each test, files written by the project's writers, and effect files built
// byte by byte.

#include "client/graphics/KvCharacterManager.h"
#include "client/graphics/KvLoadItemManager.h"
#include "client/graphics/KvWorldClock.h"
#include "engine/dx9/NiDX9TextureData.h"
#include "engine/scene/NiCamera.h"
#include "engine/scene/NiNode.h"
#include "engine/system/NiObjectStream.h"
#include "engine/system/NiRenderedTexture.h"
#include "engine/system/NiSourceTexture.h"
#include "tests/engine/system/NiStreamTestSupport.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>
#include "platform/testing/crt.h"

#include <chrono>
#include <cstdint>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <string>
#include <thread>
#include <vector>

namespace talveri::test {

// Steps the load cache on the clock given (0.01 a step) until the condition holds; the real-time wait is only an
// upper bound.
// A rendered texture's pixels (0xAARRGGBB, rows top first), copied to system memory through its device; empty
// when the texture cannot be read. Its width goes to uiWidth.
inline std::vector<uint32_t> RenderedTexturePixels(IDirect3DDevice9* pkDevice, NiRenderedTexture* pkTexture,
                                                   UINT& uiWidth)
{
    std::vector<uint32_t> kPixels;
    auto* pkData = pkTexture ? static_cast<NiDX9BaseTextureData*>(pkTexture->GetRendererData()) : nullptr;
    auto* pkD3D = pkData ? static_cast<IDirect3DTexture9*>(pkData->GetD3DTexture()) : nullptr;
    IDirect3DSurface9* pkLevel = nullptr;
    if (!pkDevice || !pkD3D || pkD3D->GetSurfaceLevel(0, &pkLevel) != D3D_OK)
        return kPixels;
    D3DSURFACE_DESC kDesc;
    pkLevel->GetDesc(&kDesc);
    IDirect3DSurface9* pkCopy = nullptr;
    D3DLOCKED_RECT kLocked;
    if ((kDesc.Format == D3DFMT_X8R8G8B8 || kDesc.Format == D3DFMT_A8R8G8B8) &&
        pkDevice->CreateOffscreenPlainSurface(kDesc.Width, kDesc.Height, kDesc.Format, D3DPOOL_SYSTEMMEM, &pkCopy,
                                              nullptr) == D3D_OK &&
        pkDevice->GetRenderTargetData(pkLevel, pkCopy) == D3D_OK &&
        pkCopy->LockRect(&kLocked, nullptr, D3DLOCK_READONLY) == D3D_OK) {
        uiWidth = kDesc.Width;
        kPixels.resize(static_cast<size_t>(kDesc.Width) * kDesc.Height);
        for (UINT y = 0; y < kDesc.Height; ++y)
            std::memcpy(&kPixels[static_cast<size_t>(y) * kDesc.Width],
                        static_cast<const BYTE*>(kLocked.pBits) + static_cast<size_t>(y) * kLocked.Pitch,
                        kDesc.Width * 4);
        pkCopy->UnlockRect();
    }
    if (pkCopy)
        pkCopy->Release();
    pkLevel->Release();
    return kPixels;
}

inline bool StepLoadsUntil(float& fClock, const std::function<bool()>& kDone)
{
    auto kLimit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!kDone()) {
        if (std::chrono::steady_clock::now() > kLimit)
            return false;
        fClock += 0.01f;
        UpdateLoadItemCache(fClock);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// Over any test base: the drawing tests start from the renderer's fixture.
template <class Base> class GraphicsTestOn : public Base
{
protected:
    void SetUp() override
    {
        Base::SetUp();
        NiSourceTexture::SetUsePreloading(false);
        SetTimeOfDay(0.0f);
        plat::testing::ResetRand();
    }
    void TearDown() override
    {
        m_spSceneCamera = nullptr;
        DestroyLoadItemManager();
        KvCharacterManager::DestroyInstance();
        NiSourceTexture::SetUsePreloading(true);
        Base::TearDown();
    }

    std::string Path(const std::string& kName) const { return m_kFolder / kName; }

    // A camera that sees the scene around the origin: at (-1000, 0, 0) looking along +x, wide
    // and deep, so that the render context collects the models placed near the origin.
    NiCamera* SceneCamera()
    {
        if (!m_spSceneCamera) {
            m_spSceneCamera = new NiCamera;
            m_spSceneCamera->SetViewFrustum(NiViewFrustum(-2.0f, 2.0f, 2.0f, -2.0f, 1.0f, 100000.0f, false));
            m_spSceneCamera->SetTranslate(-1000.0f, 0.0f, 0.0f);
            m_spSceneCamera->Update(0.0f);
        }
        return m_spSceneCamera;
    }

    bool SaveNif(const std::string& kName, std::initializer_list<NiObject*> kObjects) const
    {
        NiObjectStream kOut;
        for (NiObject* pkObject : kObjects)
            kOut.InsertObject(pkObject);
        std::string kPath = Path(kName);
        m_kFolder.Write(kName, "");
        return kOut.Save(kPath.c_str());
    }

    // Steps the cache on a clock of its own until the condition holds (StepLoadsUntil).
    bool StepUntil(const std::function<bool()>& kDone) { return StepLoadsUntil(m_fClock, kDone); }

    NiTestEngine m_kEngine;
    ScratchFolder m_kFolder;
    NiCameraPtr m_spSceneCamera;
    float m_fClock = 1.0f;
};

using GraphicsTest = GraphicsTestOn<::testing::Test>;

// The platform's rand from seed 1, computed here: r01 values as the effects draw them.
class ReferenceRand
{
public:
    float Next()
    {
        m_uiState = m_uiState * 214013u + 2531011u;
        return static_cast<float>(((m_uiState >> 16) & 0x7fff) % 32768) / 32767.0f;
    }
    void Skip(int iCount)
    {
        for (int i = 0; i < iCount; ++i)
            Next();
    }

private:
    uint32_t m_uiState = 1;
};

// A 4x4 uncompressed 32-bit DDS image.
inline std::string SmallDds()
{
    std::string kBytes("DDS ", 4);
    uint32_t auiHeader[31] = {};
    auiHeader[0] = 124;
    auiHeader[1] = 0x1 | 0x2 | 0x4 | 0x1000;
    auiHeader[2] = 4;
    auiHeader[3] = 4;
    auiHeader[4] = 16;
    auiHeader[18] = 32;
    auiHeader[19] = 0x41;
    auiHeader[21] = 32;
    auiHeader[22] = 0x00FF0000;
    auiHeader[23] = 0x0000FF00;
    auiHeader[24] = 0x000000FF;
    auiHeader[25] = 0xFF000000;
    auiHeader[26] = 0x1000;
    kBytes.append(reinterpret_cast<const char*>(auiHeader), sizeof(auiHeader));
    kBytes.append(64, '\x7f');
    return kBytes;
}

// A DDS image of a size, 32 bits a pixel.
inline std::string DdsOfSize(uint32_t uiWidth, uint32_t uiHeight)
{
    std::string kBytes = SmallDds();
    std::memcpy(&kBytes[4 + 8], &uiHeight, 4);
    std::memcpy(&kBytes[4 + 12], &uiWidth, 4);
    uint32_t uiPitch = uiWidth * 4;
    std::memcpy(&kBytes[4 + 16], &uiPitch, 4);
    kBytes.resize(128);
    kBytes.append(static_cast<size_t>(uiWidth) * uiHeight * 4, '\x7f');
    return kBytes;
}

// One track key of an effect element: frame, value, random range.
struct EffectKey
{
    int32_t iFrame;
    float fValue;
    float fRange;
};

// An effect element of 1500 bytes, filled field by field.
class EffectElementBytes
{
public:
    EffectElementBytes(uint8_t ucKind, const std::string& kPath) : m_kBytes(1500, '\0')
    {
        m_kBytes[0] = 0x16;
        m_kBytes[1] = static_cast<char>(ucKind);
        memcpy(&m_kBytes[2], kPath.data(), kPath.size() < 256 ? kPath.size() : 256);
        SetU8(262, 4);
        SetU32(272, 60);
        // Colour and scale tracks at 1 so that the element shows as it is.
        for (int iTrack : {0, 1, 2, 3, 7, 8, 9})
            SetConstTrack(iTrack, 1.0f);
    }
    EffectElementBytes& SetU8(size_t stOffset, uint8_t ucValue)
    {
        m_kBytes[stOffset] = static_cast<char>(ucValue);
        return *this;
    }
    EffectElementBytes& SetU32(size_t stOffset, uint32_t uiValue)
    {
        memcpy(&m_kBytes[stOffset], &uiValue, 4);
        return *this;
    }
    EffectElementBytes& SetFloat(size_t stOffset, float fValue)
    {
        memcpy(&m_kBytes[stOffset], &fValue, 4);
        return *this;
    }
    EffectElementBytes& SetTrack(int iTrack, std::initializer_list<EffectKey> kKeys)
    {
        size_t stOffset = 720 + 60 * static_cast<size_t>(iTrack);
        for (const EffectKey& kKey : kKeys) {
            memcpy(&m_kBytes[stOffset], &kKey.iFrame, 4);
            memcpy(&m_kBytes[stOffset + 4], &kKey.fValue, 4);
            memcpy(&m_kBytes[stOffset + 8], &kKey.fRange, 4);
            stOffset += 12;
        }
        return *this;
    }
    // Five keys at frame 0 with the value and no range.
    EffectElementBytes& SetConstTrack(int iTrack, float fValue)
    {
        return SetTrack(iTrack, {{0, fValue, 0}, {0, fValue, 0}, {0, fValue, 0}, {0, fValue, 0}, {0, fValue, 0}});
    }
    const std::string& Bytes() const { return m_kBytes; }

private:
    std::string m_kBytes;
};

inline std::string EffectFileBytes(uint32_t uiLength, uint32_t uiEndMode, const std::vector<EffectElementBytes>& kElements,
                                   int iCount = -1)
{
    std::string kBytes(20, '\0');
    kBytes[0] = 0x13;
    uint32_t uiCount = iCount < 0 ? static_cast<uint32_t>(kElements.size()) : static_cast<uint32_t>(iCount);
    memcpy(&kBytes[4], &uiCount, 4);
    memcpy(&kBytes[8], &uiLength, 4);
    memcpy(&kBytes[12], &uiEndMode, 4);
    for (const EffectElementBytes& kElement : kElements)
        kBytes += kElement.Bytes();
    return kBytes;
}

} // namespace talveri::test
