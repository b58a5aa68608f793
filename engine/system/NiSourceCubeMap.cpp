#include "engine/system/NiSourceCubeMap.h"

#include "engine/system/NiObjectStream.h"
#include "engine/system/NiSystemLibrary.h"

NI_DEFINE_CLASS(NiSourceCubeMap, NiSourceTexture)

[[maybe_unused]] static const bool g_bNiSourceCubeMapUnit = NiSystemLibraryRegister();

NiSourceCubeMap::NiSourceCubeMap() = default;

NiSourceCubeMap::~NiSourceCubeMap()
{
    DestroyRendererData();
}

NiSourceCubeMapPtr NiSourceCubeMap::CreateFromFile(const NiSharedString& kFileName, const FormatPrefs& kPrefs,
                                                   bool bLoadDirect)
{
    if (!kFileName.Exists())
        return nullptr;
    NiSourceCubeMapPtr spCubeMap = new NiSourceCubeMap;
    spCubeMap->m_kFileName = kFileName;
    spCubeMap->m_kFormatPrefs = kPrefs;
    spCubeMap->m_bLoadDirect = bLoadDirect;
    if (!Preload(spCubeMap))
        return nullptr;
    return spCubeMap;
}

NiSourceCubeMapPtr NiSourceCubeMap::CreateFromPixelData(NiPixelData* pkPixelData, const FormatPrefs& kPrefs)
{
    if (!pkPixelData || !pkPixelData->HasPixels() || pkPixelData->GetNumFaces() != FACE_COUNT)
        return nullptr;
    NiSourceCubeMapPtr spCubeMap = new NiSourceCubeMap;
    spCubeMap->m_spSourcePixelData = pkPixelData;
    spCubeMap->m_kFormatPrefs = kPrefs;
    if (!Preload(spCubeMap))
        return nullptr;
    return spCubeMap;
}

NiObject* NiSourceCubeMap::CreateCopy(NiCopyContext& kContext)
{
    NiSourceCubeMap* pkCopy = new NiSourceCubeMap;
    CopyMembers(pkCopy, kContext);
    return pkCopy;
}
