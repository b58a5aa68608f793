#pragma once
// The FreeType device's font: one face at one pixel height, sharing its glyph cache between copies.

#include <gfc/GFont.h>

#include <fonts/FontFace.h>

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <tuple>
#include <vector>

class GFreeTypeFont : public GFont
{
public:
    GFC_DECLARE_TYPE(GFreeTypeFont)
    // Without a face it is the fixed-metric font of 14 points.
    GFreeTypeFont() = default;
    GFreeTypeFont(std::shared_ptr<plat::fonts::Face> face, int points);
    // The file and the description the device opened the face from, so the face can be made at another em.
    GFreeTypeFont(std::shared_ptr<plat::fonts::Face> face, int points, std::string path, const GFontInfo& info);

    int GetLineHeight() const override;
    int GetAscent() const override;
    int GetAdvance(char32_t character) const override;
    const int16_t* GetAdvanceTable() const override;
    void Draw(GDrawContext& context, int x, int y, const char16_t* text, size_t length) const override;
    GString GetFamilyName() const override;
    int GetEm() const override;
    GFont* CreateAtEm(int em) const override;
    plat::fonts::Face* GetFace() const { return m_face.get(); }

private:
    // The face's glyph of a character, found once: the face keeps its glyphs in place for its life.
    const plat::fonts::Glyph& GlyphOf(char32_t character) const;

    std::shared_ptr<plat::fonts::Face> m_face;
    std::string m_path;
    GFontInfo m_info;
    // The glyphs drawn so far, in pages of 256 characters of the basic plane, each page made when first drawn from.
    static constexpr size_t kGlyphPageSize = 256;
    mutable std::vector<std::vector<const plat::fonts::Glyph*>> m_kGlyphPages;
};

// The fixed-metric device (interface 2): always answers, counting pixels as points.
class GFontDeviceFixed final : public GFontDevice
{
public:
    GFC_DECLARE_TYPE(GFontDeviceFixed)
    GFontDeviceFixed() = default;
    GFontDeviceFixed(const GFontDeviceFixed& other) = default;
    const char* GetDeviceClassName() const override { return "GFontDeviceFixed"; }
    uint32_t GetInterfaceId() const override { return 2; }
    void SetSearchDirectories(const std::vector<std::string>&) override {}
    GFont* CreateFont(const char* file, const GFontInfo& info, const GRectMargin& margin, GPoint point,
                      GString* familyUsed) override;
    GFont* CreateFont(const GFontInfo& info, const GRectMargin& margin, GPoint point, GString* familyUsed) override;
};

// The FreeType device (interface 1): faces through fontconfig, IPA Gothic by default.
class GFontDeviceFreeType final : public GFontDevice
{
public:
    GFC_DECLARE_TYPE(GFontDeviceFreeType)
    GFontDeviceFreeType() = default;
    GFontDeviceFreeType(const GFontDeviceFreeType& other);
    const char* GetDeviceClassName() const override { return "GFontDeviceFreeType"; }
    uint32_t GetInterfaceId() const override { return 1; }
    void SetSearchDirectories(const std::vector<std::string>& directories) override;
    GFont* CreateFont(const char* file, const GFontInfo& info, const GRectMargin& margin, GPoint point,
                      GString* familyUsed) override;
    GFont* CreateFont(const GFontInfo& info, const GRectMargin& margin, GPoint point, GString* familyUsed) override;

    GFont* Open(const std::string& path, const GFontInfo& info);

private:
    mutable std::mutex m_mutex;
    std::vector<std::string> m_directories;
    // One face per file, pixel height and rendering, shared by the fonts made from it.
    std::map<std::tuple<std::string, int, bool>, std::shared_ptr<plat::fonts::Face>> m_faces;
};
