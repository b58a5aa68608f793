#pragma once
// The base of every texture: the format the texture would like its device texture to have,
// and the renderer's data for it (null until the renderer makes it).
//
// Every texture is on one process-wide list of live textures, so that a renderer can walk
// them all to drop or re-create what it made for them. Textures may be made and destroyed on
// any thread; walkers hold the list lock.

#include "engine/system/NiObject.h"
#include "engine/system/NiRecursiveLock.h"

#include <cstdint>

class NiTextureRendererData;

NI_DECLARE_HANDLE(NiTexture);

class NiTexture : public NiObject
{
    NI_DECLARE_CLASS(NiTexture);

public:
    // What the renderer should make of a texture. The values are part of the stream records
    // and of the renderer's format selection, so they keep their numbers.
    class FormatPrefs
    {
    public:
        enum PixelLayout : int32_t
        {
            PALETTIZED_8 = 0,
            HIGH_COLOR_16 = 1,
            TRUE_COLOR_32 = 2,
            COMPRESSED = 3,
            BUMPMAP = 4,
            PALETTIZED_4 = 5,
            PIX_DEFAULT = 6,
            SINGLE_COLOR_8 = 7,
            SINGLE_HALF_16 = 8,
            SINGLE_FLOAT_32 = 9,
            DOUBLE_HALF_32 = 10,
            DOUBLE_FLOAT_64 = 11,
            FOUR_HALF_64 = 12,
            FOUR_HALF_64_ALT = 13,
            FOUR_FLOAT_128 = 14,
        };
        enum AlphaFormat : int32_t
        {
            ALPHA_NONE = 0,
            ALPHA_BINARY = 1,
            ALPHA_SMOOTH = 2,
            ALPHA_DEFAULT = 3,
        };
        // MIP_DEFAULT follows the process-wide default (NiTexture::GetMipmapByDefault).
        enum MipFlag : int32_t
        {
            MIP_NO = 0,
            MIP_YES = 1,
            MIP_DEFAULT = 2,
        };

        constexpr FormatPrefs() = default;
        constexpr FormatPrefs(PixelLayout ePixelLayout, AlphaFormat eAlphaFormat, MipFlag eMipMapped)
            : m_ePixelLayout(ePixelLayout), m_eAlphaFormat(eAlphaFormat), m_eMipMapped(eMipMapped)
        {
        }

        bool operator==(const FormatPrefs& kOther) const = default;

        PixelLayout m_ePixelLayout = PIX_DEFAULT;
        AlphaFormat m_eAlphaFormat = ALPHA_DEFAULT;
        MipFlag m_eMipMapped = MIP_DEFAULT;
    };

    ~NiTexture() override;

    // The size of the texture in pixels (of its top level).
    virtual unsigned int GetWidth() const = 0;
    virtual unsigned int GetHeight() const = 0;

    const FormatPrefs& GetFormatPreferences() const { return m_kFormatPrefs; }
    void SetFormatPreferences(const FormatPrefs& kPrefs) { m_kFormatPrefs = kPrefs; }

    // The renderer's data; the texture deletes it when it dies. Setting does not delete the
    // data held before (the renderer that replaces its data deletes the old one itself).
    NiTextureRendererData* GetRendererData() const { return m_pkRendererData; }
    void SetRendererData(NiTextureRendererData* pkData) { m_pkRendererData = pkData; }

    // Whether mipmaps are made for a texture that leaves the choice to the default (on at
    // start).
    static bool GetMipmapByDefault();
    static void SetMipmapByDefault(bool bMipmap);

    // The list of live textures, newest first. Hold the lock while walking it.
    static NiTexture* GetListHead() { return ms_pkHead; }
    NiTexture* GetListNext() const { return m_pkNext; }
    static NiRecursiveLock& GetListLock();
    static unsigned int GetListCount();

    void LoadBinary(NiObjectStream& kStream) override;
    void SaveBinary(NiObjectStream& kStream) override;
    bool IsEqual(const NiObject* pkOther) const override;

protected:
    NiTexture();
    void CopyMembers(NiTexture* pkDest, NiCopyContext& kContext);
    // Deletes the renderer data now. Every texture class calls it first in its destructor,
    // so the data's destructor still sees the whole texture.
    void DestroyRendererData();

    FormatPrefs m_kFormatPrefs;
    NiTextureRendererData* m_pkRendererData;

private:
    NiTexture* m_pkPrev;
    NiTexture* m_pkNext;

    static NiTexture* ms_pkHead;
    static unsigned int ms_uiCount;
    static bool ms_bMipmapByDefault;
};

static_assert(sizeof(NiTexture::FormatPrefs) == 12, "three signed 32-bit wishes");
