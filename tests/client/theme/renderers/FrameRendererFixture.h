#pragma once
// A kit host with the bitmap theme for the frame and button renderer tests: one-pixel skin images of chosen
// colours in a memory folder, a theme file compiled from the test's text, and what a renderer painted.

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

class FrameRendererFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        host = std::make_unique<plat::testing::GfcTestHost>(200, 150);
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
    // A 1 x 1 image of one colour (32-bit TGA, top-left origin).
    void AddImage(const std::string& name, GColor color)
    {
        std::string bytes(18, '\0');
        bytes[2] = 2;
        bytes[12] = 1;
        bytes[14] = 1;
        bytes[16] = 32;
        bytes[17] = 0x28;
        for (int shift : {0, 8, 16, 24})
            bytes += static_cast<char>((color >> shift) & 0xFF);
        files[name] = bytes;
    }
    // A skin that scales the image over its whole rectangle, its region solid.
    static std::string Skin(const std::string& id, const std::string& file)
    {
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
    template <class T> T* Add(T* control, GCtrl* parent = nullptr)
    {
        (parent ? parent : static_cast<GCtrl*>(host->Desktop()))->AddChild(control);
        control->Release();
        return control;
    }
    // What the renderer paints of the control over its local rectangle.
    static std::vector<GDrawOp> Ops(GCtrlRenderer& renderer, GCtrl* control, const GDrawPass& pass = GDrawPass())
    {
        GDrawContext context;
        context.Begin(GRect{0, 0, 199, 149});
        EXPECT_TRUE(renderer.Paint(context, control, control->GetLocalRect(), pass));
        return context.Operations();
    }
    // The colour of the image a blit drew (0 for other operations).
    static GColor ImageColor(const GDrawOp& op)
    {
        bool blit = op.type == GDrawOpType::Blit || op.type == GDrawOpType::StretchBlit;
        return blit && op.bitmap ? op.bitmap->GetPixel(op.source.left, op.source.top) : 0;
    }
    // The blits and fills, one line each: "blit <colour> <rect>" or "fill <colour> <rect>".
    static std::string Describe(const std::vector<GDrawOp>& ops)
    {
        std::string out;
        char line[96];
        for (const GDrawOp& op : ops) {
            const bool blit = op.type == GDrawOpType::Blit || op.type == GDrawOpType::StretchBlit;
            if (!blit && op.type != GDrawOpType::Fill && op.type != GDrawOpType::Outline)
                continue;
            snprintf(line, sizeof line, "%s %08X %d,%d,%d,%d\n",
                     blit                           ? "blit"
                     : op.type == GDrawOpType::Fill ? "fill"
                                                    : "outline",
                     blit ? ImageColor(op) : op.color, op.rect.left, op.rect.top, op.rect.right, op.rect.bottom);
            out += line;
        }
        return out;
    }
    // Makes the control's window the active one (the kit gives its subtree GFC_CF_WINDOWACTIVE).
    static void Activate(GCtrl* window) { ASSERT_TRUE(window->SetFocus()); }

    std::unique_ptr<plat::testing::GfcTestHost> host;
    std::map<std::string, std::string> files;
    GRef<GBitmapCtrlTheme> theme;
};

} // namespace talveri::test
