#pragma once
// A texture whose pixels the program rewrites: it is locked through the current renderer,
// written row by row at the pitch the lock gives, and unlocked, after which the renderer
// draws the new pixels.

#include "engine/system/NiTexture.h"

NI_DECLARE_HANDLE(NiDynamicTexture);

class NiDynamicTexture : public NiTexture
{
    NI_DECLARE_CLASS(NiDynamicTexture);

public:
    // A texture of that size with the current renderer's data; null without a renderer, for a
    // zero size or when the renderer cannot make the data.
    static NiDynamicTexturePtr Create(unsigned int uiWidth, unsigned int uiHeight,
                                      const FormatPrefs& kPrefs = FormatPrefs());

    ~NiDynamicTexture() override;

    unsigned int GetWidth() const override { return m_uiWidth; }
    unsigned int GetHeight() const override { return m_uiHeight; }

    // The first texel row with the row pitch in bytes; null (pitch 0) without a renderer or
    // when the renderer cannot lock it (it is locked already, say).
    void* Lock(int& iPitch);
    // False without a renderer or when it was not locked.
    bool UnLock();

    // A texture tied to one device's surface is not copied.
    NiObject* CreateCopy(NiCopyContext& kContext) override;

protected:
    NiDynamicTexture(unsigned int uiWidth, unsigned int uiHeight, const FormatPrefs& kPrefs);

    unsigned int m_uiWidth;
    unsigned int m_uiHeight;
};
