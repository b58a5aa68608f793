#pragma once
// A compiled theme for renderer tests: one-colour skins by id (a 1 x 1 picture scaled over the skin's rectangle,
// solid in the region), styles given as theme text, controls on the test host's desktop, and what a renderer
// drew read back as (kind, colour, rectangle, clip).

#include "client/theme/language/GBitmapCtrlThemeLoader.h"
#include "client/theme/renderers/GBitmapCtrlThemeModule.h"
#include "client/theme/renderers/RendererIds.h"

#include <gfc/GSysFile.h>

#include "platform/testing/gfc.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace talveri::test {

// One drawing operation: fills and outlines by their colour, blits by the colour of their picture's first pixel.
struct Drawn
{
    GDrawOpType type;
    GColor color;
    GRect rect;
    GRect clip;
    bool operator==(const Drawn&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const Drawn& d)
{
    return out << "{" << static_cast<int>(d.type) << " " << std::hex << d.color << std::dec << " (" << d.rect.left
               << "," << d.rect.top << "," << d.rect.right << "," << d.rect.bottom << ") clip (" << d.clip.left << ","
               << d.clip.top << "," << d.clip.right << "," << d.clip.bottom << ")}";
}

class ControlRendererFixture : public ::testing::Test
{
protected:
    // The drawing target: large enough that its clip never cuts a control of these tests.
    static constexpr GRect kTarget{0, 0, 1999, 1999};

    void SetUp() override
    {
        host = std::make_unique<plat::testing::GfcTestHost>(400, 300);
        GBitmapCtrlThemeModule::UseBitmapTheme();
        GSysSetMemoryFolder(&files);
    }
    void TearDown() override
    {
        GSetCurrentTheme(nullptr);
        theme.Reset();
        GSysSetMemoryFolder(nullptr);
        host.reset();
    }
    static std::string Tga(GColor color)
    {
        std::string bytes(18, '\0');
        bytes[2] = 2;
        bytes[12] = 1;
        bytes[14] = 1;
        bytes[16] = 32;
        bytes[17] = 0x28;
        for (int shift : {0, 8, 16, 24})
            bytes += static_cast<char>((color >> shift) & 0xFF);
        return bytes;
    }
    // A skin of one colour under id.
    std::string Skin(const std::string& id, GColor color)
    {
        char name[32];
        std::snprintf(name, sizeof name, "c%08X.tga", color);
        files[name] = Tga(color);
        return "skin " + id + " { layer { Center = GBitmap(\"" + name +
               "\"); CenterFlags = GFlags(GCtrlBitmapSkinSection, GFC_BITMAPSKIN_SECTION_HSCALE,"
               " GFC_BITMAPSKIN_SECTION_VSCALE); LayerFlags = GFlags(GCtrlBitmapSkin, GFC_BITMAPSKIN_REGION_SOLID,"
               " GFC_BITMAPSKIN_CENTER_SCALE); } }\n";
    }
    // Compiles the text (skins, styles) with the standard button style the kit asks for.
    void Load(const std::string& text)
    {
        files["t.thm"] = text + "style GFC_Control_StandardButton_Style { }\n";
        GRef<GBitmapCtrlThemeLoader> loader;
        loader.Adopt(new GBitmapCtrlThemeLoader());
        GRef<GCtrlThemeLoadInfo> info;
        info.Adopt(loader->CreateLoadInfo(GString(u"t.thm")));
        static_cast<GBitmapCtrlThemeLoadInfo*>(info.Get())->settings.loadFlags = 0x2;
        theme.Adopt(static_cast<GBitmapCtrlTheme*>(loader->LoadWithInfo(info.Get())));
        ASSERT_TRUE(theme);
        ASSERT_EQ(theme->GetMessages()->ToUtf8(), "");
        GSetCurrentTheme(theme.Get());
    }
    // A default style whose control renderer is the theme's renderer entry.
    static std::string Style(const std::string& style, const std::string& renderer, const std::string& body = "")
    {
        return "style " + style + " { GFC_Control_Renderer_Control = " + renderer + "; " + body + " }\n";
    }
    template <class T> T* Add(T* control)
    {
        host->Desktop()->AddChild(control);
        control->Release();
        return control;
    }
    void Remove(GCtrl* control) { host->Desktop()->RemoveChild(control); }

    static std::vector<Drawn> Read(const GDrawContext& context)
    {
        std::vector<Drawn> out;
        for (const GDrawOp& op : context.Operations()) {
            GColor color = op.color;
            if ((op.type == GDrawOpType::Blit || op.type == GDrawOpType::StretchBlit) && op.bitmap)
                color = op.bitmap->GetPixel(op.source.left, op.source.top); // packed: its part of the texture
            out.push_back(Drawn{op.type, color, op.rect, op.clip});
        }
        return out;
    }
    // What the control's renderer paints of it, in its own coordinates.
    static std::vector<Drawn> Paint(GCtrl* control, const GDrawPass& pass = GDrawPass(), bool* result = nullptr)
    {
        GDrawContext context;
        context.Begin(kTarget);
        const bool painted = control->GetRenderer()->Paint(context, control, control->GetLocalRect(), pass);
        if (result)
            *result = painted;
        return Read(context);
    }
    static Drawn Skinned(GColor color, const GRect& rect, const GRect& clip = kTarget)
    {
        return Drawn{GDrawOpType::StretchBlit, color, rect, clip};
    }
    static Drawn Filled(GColor color, const GRect& rect, const GRect& clip = kTarget)
    {
        return Drawn{GDrawOpType::Fill, color, rect, clip};
    }
    // The solid region's area the renderer gives the control.
    static int SolidArea(GCtrl* control)
    {
        GRegionSet regions;
        EXPECT_TRUE(control->GetRenderer()->GetRegion(regions, 1, control));
        return regions.regions[0].Area();
    }

    std::unique_ptr<plat::testing::GfcTestHost> host;
    std::map<std::string, std::string> files;
    GRef<GBitmapCtrlTheme> theme;
};

} // namespace talveri::test
