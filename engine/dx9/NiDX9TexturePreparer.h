#pragma once
// Turns an engine texture into its Direct3D texture when a stage binds it: makes the renderer
// data of a source texture the first time it is used and refreshes source textures whose
// pixels may change.

#include "engine/system/NiRefObject.h"
#include "engine/system/NiTexture.h"

#include <d3d9.h>

class NiDX9BaseTextureData;
class NiDX9Renderer;

class NiDX9TexturePreparer : public NiRefObject
{
public:
    explicit NiDX9TexturePreparer(NiDX9Renderer* pkRenderer);
    ~NiDX9TexturePreparer() override;

    // Null (and every out flag false) for no texture or one that has no renderer data.
    virtual IDirect3DBaseTexture9* GetD3DTexture(NiTexture* pkTexture, bool& bCreated, bool& bMipmapped,
                                                 bool& bNonPow2);
    virtual bool PrepareTexture(NiTexture* pkTexture);
    // The texture-format slot of the texture's renderer data (made now for a source texture);
    // NO_SLOT when there is none.
    virtual unsigned int GetTextureFormatSlot(NiTexture* pkTexture);
    static constexpr unsigned int NO_SLOT = 22;

private:
    // The texture's renderer data, made now for a source texture; bCreated tells.
    NiDX9BaseTextureData* GetTextureData(NiTexture* pkTexture, bool& bCreated);

    NiDX9Renderer* m_pkRenderer;
    IDirect3DDevice9* m_pkDevice;
};
