#include "engine/system/NiSourceTexture.h"

#include "engine/system/NiFieldString.h"
#include "engine/system/NiObjectStream.h"
#include "engine/system/NiRenderer.h"
#include "engine/system/NiSourceCubeMap.h"
#include "engine/system/NiSystemLibrary.h"
#include "engine/system/NiTextureRendererData.h"

NI_DEFINE_CLASS(NiSourceTexture, NiTexture)

[[maybe_unused]] static const bool g_bNiSourceTextureUnit = NiSystemLibraryRegister();

bool NiSourceTexture::ms_bPreload = true;
bool NiSourceTexture::ms_bStaticPixelData = false;

NiSourceTexture::NiSourceTexture() : m_bLoadDirect(false), m_bLinkPixelData(false)
{
}

NiSourceTexture::~NiSourceTexture()
{
    DestroyRendererData();
}

bool NiSourceTexture::Preload(NiSourceTexture* pkTexture)
{
    // Without a renderer there is nothing to load into yet; the texture waits for one.
    if (!ms_bPreload || !NiRenderer::GetRenderer())
        return true;
    return pkTexture->CreateRendererData();
}

bool NiSourceTexture::CreateRendererData()
{
    NiRenderer* pkRenderer = NiRenderer::GetRenderer();
    if (!pkRenderer)
        return false;
    bool bMade;
    if (NiSourceCubeMap* pkCubeMap = NiDynamicCast<NiSourceCubeMap>(this))
        bMade = pkRenderer->CreateSourceCubeMapRendererData(pkCubeMap);
    else
        bMade = pkRenderer->CreateSourceTextureRendererData(this);
    return bMade && m_pkRendererData != nullptr;
}

NiSourceTexturePtr NiSourceTexture::CreateFromFile(const NiSharedString& kFileName, const FormatPrefs& kPrefs,
                                                   bool bLoadDirect)
{
    if (!kFileName.Exists())
        return nullptr;
    NiSourceTexturePtr spTexture = new NiSourceTexture;
    spTexture->m_kFileName = kFileName;
    spTexture->m_kFormatPrefs = kPrefs;
    spTexture->m_bLoadDirect = bLoadDirect;
    if (!Preload(spTexture))
        return nullptr;
    return spTexture;
}

NiSourceTexturePtr NiSourceTexture::CreateFromPixelData(NiPixelData* pkPixelData, const FormatPrefs& kPrefs)
{
    if (!pkPixelData || !pkPixelData->HasPixels())
        return nullptr;
    NiSourceTexturePtr spTexture = new NiSourceTexture;
    spTexture->m_spSourcePixelData = pkPixelData;
    spTexture->m_kFormatPrefs = kPrefs;
    if (!Preload(spTexture))
        return nullptr;
    return spTexture;
}

unsigned int NiSourceTexture::GetWidth() const
{
    if (m_spSourcePixelData)
        return m_spSourcePixelData->GetWidth(0);
    return m_pkRendererData ? m_pkRendererData->GetWidth() : 0;
}

unsigned int NiSourceTexture::GetHeight() const
{
    if (m_spSourcePixelData)
        return m_spSourcePixelData->GetHeight(0);
    return m_pkRendererData ? m_pkRendererData->GetHeight() : 0;
}

NiObject* NiSourceTexture::CreateCopy(NiCopyContext& kContext)
{
    NiSourceTexture* pkCopy = new NiSourceTexture;
    CopyMembers(pkCopy, kContext);
    return pkCopy;
}

void NiSourceTexture::CopyMembers(NiSourceTexture* pkDest, NiCopyContext& kContext)
{
    NiTexture::CopyMembers(pkDest, kContext);
    pkDest->m_kFileName = m_kFileName;
    pkDest->m_spSourcePixelData = m_spSourcePixelData;
    pkDest->m_bLoadDirect = m_bLoadDirect;
}

void NiSourceTexture::LoadBinary(NiObjectStream& kStream)
{
    NiTexture::LoadBinary(kStream);
    uint8_t ucExternal = 0;
    kStream.Read(ucExternal);
    if (ucExternal > 1) {
        kStream.SetFailed();
        return;
    }
    m_bLinkPixelData = ucExternal == 0;
    if (m_bLinkPixelData)
        kStream.ReadLinkId();
    else
        kStream.ReadSharedString(m_kFileName);
    kStream.Read(m_bLoadDirect);
}

void NiSourceTexture::ResolveLinks(NiObjectStream& kStream)
{
    NiTexture::ResolveLinks(kStream);
    if (m_bLinkPixelData)
        m_spSourcePixelData = kStream.ReadObjectLinkAs<NiPixelData>();
    m_bLinkPixelData = false;
}

bool NiSourceTexture::RegisterForSave(NiObjectStream& kStream)
{
    if (!NiTexture::RegisterForSave(kStream))
        return false;
    if (m_kFileName.Exists())
        kStream.RegisterSharedString(m_kFileName);
    else if (m_spSourcePixelData)
        m_spSourcePixelData->RegisterForSave(kStream);
    return true;
}

void NiSourceTexture::SaveBinary(NiObjectStream& kStream)
{
    NiTexture::SaveBinary(kStream);
    // A texture with a file name refers to the file even when it also holds pixels.
    bool bExternal = m_kFileName.Exists();
    kStream.Write(static_cast<uint8_t>(bExternal ? 1 : 0));
    if (bExternal)
        kStream.WriteSharedString(m_kFileName);
    else
        kStream.WriteLinkId(m_spSourcePixelData);
    kStream.Write(m_bLoadDirect);
}

bool NiSourceTexture::IsEqual(const NiObject* pkOther) const
{
    if (!NiTexture::IsEqual(pkOther))
        return false;
    const NiSourceTexture* pkTexture = static_cast<const NiSourceTexture*>(pkOther);
    if (pkTexture->m_kFileName != m_kFileName || pkTexture->m_bLoadDirect != m_bLoadDirect)
        return false;
    if (!m_spSourcePixelData || !pkTexture->m_spSourcePixelData)
        return m_spSourcePixelData == pkTexture->m_spSourcePixelData;
    return m_spSourcePixelData->IsEqual(pkTexture->m_spSourcePixelData);
}

void NiSourceTexture::AppendFieldStrings(NiStringArray& kStrings) const
{
    NiTexture::AppendFieldStrings(kStrings);
    kStrings.Append(NiMakeClassHeaderString("NiSourceTexture"));
    kStrings.Append(NiMakeFieldStringText("m_kFileName", m_kFileName.c_str()));
    kStrings.Append(NiMakeFieldStringPointer("m_spSourcePixelData", m_spSourcePixelData.Get()));
    kStrings.Append(NiMakeFieldStringBool("m_bLoadDirect", m_bLoadDirect));
}
