/*
 * Turns theme text and generated images into the current theme and gives tests a host with a
 * desktop to put controls on. Skin() stores an image in the files map and returns the text that
 * refers to it; Load() compiles such text from the same map and makes the result current. A test
 * then paints into a context from NewContext() and can turn its operations into pixels with
 * Rasterise(). Skin() therefore has to run before the Load() that uses its text.
 */
#pragma once
// A compiled theme from text in a memory folder, one-pixel skin images of named colours, and painting through
// a renderer into recorded operations or pixels.

#include "client/theme/language/GBitmapCtrlThemeLoader.h"
#include "client/theme/renderers/GBitmapCtrlThemeModule.h"

#include <gfc/GDraw.h>
#include <gfc/GSysFile.h>

#include "platform/testing/gfc.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

namespace talveri::test {

class RendererFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        host = std::make_unique<plat::testing::GfcTestHost>(200, 160);
        GBitmapCtrlThemeModule::UseBitmapTheme();
        GSysSetMemoryFolder(&files);
    }
    void TearDown() override
    {
        // The theme stops being current before it is released, and the memory folder is unhooked
        // while the map still exists.
        GSetCurrentTheme(nullptr);
        theme.Reset();
        GSysSetMemoryFolder(nullptr);
        host.reset();
    }
    static std::string Tga(GColor color)
    {
        // An 18-byte TGA header for one uncompressed 32-bit pixel, then the colour low byte first:
        // FF800000 is stored as 00 00 80 FF, that is blue, green, red, alpha.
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
    // A skin that covers its rectangle with one colour (a one-pixel image scaled), solid in its region.
    std::string Skin(const std::string& id, GColor color)
    {
        char file[32];
        snprintf(file, sizeof file, "c%08X.tga", color);
        files[file] = Tga(color);
        return "skin " + id + " { layer { Center = GBitmap(\"" + file +
               "\"); CenterFlags = GFlags(GCtrlBitmapSkinSection, GFC_BITMAPSKIN_SECTION_HSCALE,"
               " GFC_BITMAPSKIN_SECTION_VSCALE); LayerFlags = GFlags(GCtrlBitmapSkin, GFC_BITMAPSKIN_REGION_SOLID,"
               " GFC_BITMAPSKIN_CENTER_SCALE); } }\n";
    }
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
    template <class T> T* Add(T* control)
    {
        host->Desktop()->AddChild(control);
        // Drops the creator's reference, so the desktop keeps the control alive and the returned
        // pointer serves while the control stays there.
        control->Release();
        return control;
    }
    // The pixels of recorded operations over a black screen of the host's size.
    GBitmap* Rasterise(const GDrawContext& context)
    {
        // The fixture owns the bitmap; the next call replaces it.
        pixels.Adopt(GBitmap::Create(200, 160));
        GRasterise(context.Operations(), *pixels.Get(), true);
        return pixels.Get();
    }
    static GDrawContext NewContext()
    {
        GDrawContext context;
        context.Begin(GRect{0, 0, 199, 159});
        return context;
    }

    std::unique_ptr<plat::testing::GfcTestHost> host;
    std::map<std::string, std::string> files;
    GRef<GBitmapCtrlTheme> theme;
    GRef<GBitmap> pixels;
};

} // namespace talveri::test
