#pragma once
// The FreeType device's font: one face at one pixel height, sharing its glyph cache between copies.

#include <gfc/GFont.h>

#include <fonts/FontFace.h>

#include <memory>

class GFreeTypeFont : public GFont
{
public:
    GFC_DECLARE_TYPE(GFreeTypeFont)
    // Without a face it is the fixed-metric font of 14 points.
    GFreeTypeFont() = default;
    GFreeTypeFont(std::shared_ptr<plat::fonts::Face> face, int points);

    int GetLineHeight() const override;
    int GetAscent() const override;
    int GetAdvance(char32_t character) const override;
    void Draw(GDrawContext& context, int x, int y, const char16_t* text, size_t length) const override;
    GString GetFamilyName() const override;
    plat::fonts::Face* GetFace() const { return m_face.get(); }

private:
    std::shared_ptr<plat::fonts::Face> m_face;
};
