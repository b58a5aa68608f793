#pragma once
// A source texture whose image has six faces (in the order +x, -x, +y, -y, +z, -z); the
// renderer makes a cube texture of it. It shares the source texture's stream record.

#include "engine/system/NiSourceTexture.h"

NI_DECLARE_HANDLE(NiSourceCubeMap);

class NiSourceCubeMap : public NiSourceTexture
{
    NI_DECLARE_CLASS(NiSourceCubeMap);

public:
    static constexpr unsigned int FACE_COUNT = 6;

    NiSourceCubeMap();
    ~NiSourceCubeMap() override;

    // As NiSourceTexture::CreateFromFile, the renderer asked for cube-map data.
    static NiSourceCubeMapPtr CreateFromFile(const NiSharedString& kFileName, const FormatPrefs& kPrefs = FormatPrefs(),
                                             bool bLoadDirect = false);
    // As NiSourceTexture::CreateFromPixelData; null as well for pixel data without six faces.
    static NiSourceCubeMapPtr CreateFromPixelData(NiPixelData* pkPixelData, const FormatPrefs& kPrefs = FormatPrefs());

    NiObject* CreateCopy(NiCopyContext& kContext) override;
};
