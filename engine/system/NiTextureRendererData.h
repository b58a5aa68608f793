#pragma once
// What a renderer keeps for one texture (its device texture and the layout it chose). The
// texture owns it: the texture deletes its renderer data when it dies, and the renderer deletes
// and replaces it when it purges or re-creates the texture's device object.

#include "engine/system/NiMemory.h"

class NiPixelLayout;
class NiTexture;

class NiTextureRendererData : public NiMemObject
{
public:
    explicit NiTextureRendererData(NiTexture* pkTexture) : m_pkTexture(pkTexture) {}
    virtual ~NiTextureRendererData();
    NiTextureRendererData(const NiTextureRendererData&) = delete;
    NiTextureRendererData& operator=(const NiTextureRendererData&) = delete;

    // The size and layout of the device texture actually made.
    virtual unsigned int GetWidth() const = 0;
    virtual unsigned int GetHeight() const = 0;
    virtual const NiPixelLayout* GetPixelLayout() const = 0;

    NiTexture* GetTexture() const { return m_pkTexture; }

protected:
    NiTexture* m_pkTexture;
};
