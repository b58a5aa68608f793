#pragma once
// A texture whose pixels come from an image file or from pixel data in memory. The renderer
// makes its device texture from them: from the file (straight into the device texture when
// the direct-load flag is set, else through the engine's image readers) or from the pixel
// data the texture holds.
//
// Process-wide switches: with preloading (on at start) a texture made by CreateFromFile or
// CreateFromPixelData gets its renderer data from the current renderer at once; with static
// pixel data (off at start) the renderer may take pixel data as fixed after its first upload.
//
// Stream record, after NiTexture's three format wishes: u8 1 when the pixels come from a file,
// then the file name (string field); or u8 0 and the link id of the pixel data; then u8 the
// direct-load flag.

#include "engine/system/NiPixelData.h"
#include "engine/system/NiSharedString.h"
#include "engine/system/NiTexture.h"

NI_DECLARE_HANDLE(NiSourceTexture);

class NiSourceTexture : public NiTexture
{
    NI_DECLARE_CLASS(NiSourceTexture);

public:
    NiSourceTexture();
    ~NiSourceTexture() override;

    // A texture of the file. Null for a null file name, or when preloading is on and the
    // current renderer cannot make the texture's data. The file itself is read by the renderer.
    static NiSourceTexturePtr CreateFromFile(const NiSharedString& kFileName, const FormatPrefs& kPrefs = FormatPrefs(),
                                             bool bLoadDirect = false);
    // A texture of the pixel data (held by reference). Null for no pixel data or data without
    // pixels, or when preloading fails as above.
    static NiSourceTexturePtr CreateFromPixelData(NiPixelData* pkPixelData, const FormatPrefs& kPrefs = FormatPrefs());

    // From the pixel data's top level, else from the renderer data; 0 when neither exists.
    unsigned int GetWidth() const override;
    unsigned int GetHeight() const override;

    const NiSharedString& GetFileName() const { return m_kFileName; }
    NiPixelData* GetSourcePixelData() const { return m_spSourcePixelData; }
    // The renderer's data of a texture made from the pixel data stays; the renderer sees the
    // pixel data's revision when it changes.
    void SetSourcePixelData(NiPixelData* pkPixelData) { m_spSourcePixelData = pkPixelData; }

    // Load the file straight into the renderer's texture.
    bool GetLoadDirect() const { return m_bLoadDirect; }
    void SetLoadDirect(bool bLoadDirect) { m_bLoadDirect = bLoadDirect; }

    static bool GetUsePreloading() { return ms_bPreload; }
    static void SetUsePreloading(bool bPreload) { ms_bPreload = bPreload; }
    static bool GetStaticPixelData() { return ms_bStaticPixelData; }
    static void SetStaticPixelData(bool bStatic) { ms_bStaticPixelData = bStatic; }

    // Asks the current renderer for the texture's data now; true when the texture has it
    // afterwards (false without a renderer).
    bool CreateRendererData();

    NiObject* CreateCopy(NiCopyContext& kContext) override;
    void LoadBinary(NiObjectStream& kStream) override;
    void ResolveLinks(NiObjectStream& kStream) override;
    bool RegisterForSave(NiObjectStream& kStream) override;
    void SaveBinary(NiObjectStream& kStream) override;
    bool IsEqual(const NiObject* pkOther) const override;
    void AppendFieldStrings(NiStringArray& kStrings) const override;

protected:
    void CopyMembers(NiSourceTexture* pkDest, NiCopyContext& kContext);
    // The preloading step shared by the creators; false when the renderer could not make the
    // texture's data.
    static bool Preload(NiSourceTexture* pkTexture);

    NiSharedString m_kFileName;
    NiPixelDataPtr m_spSourcePixelData;
    bool m_bLoadDirect;

private:
    bool m_bLinkPixelData;

    static bool ms_bPreload;
    static bool ms_bStaticPixelData;
};
