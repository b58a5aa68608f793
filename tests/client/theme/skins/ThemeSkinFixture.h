/*
 * Gives skin tests a running kit, an in-memory folder of images and a theme to parse into. A test
 * fills the file map, passes theme text to Parse, checks the returned log lines, then fetches the
 * compiled skin by name. One theme serves all Parse calls of a test, while the parser and compiler
 * are replaced by each call.
 */
#pragma once
// A theme parse with the skin compiler over a memory folder, and TGA images made in code.

#include "client/theme/language/ThemeParser.h"
#include "client/theme/skins/BitmapSkinFlagTypes.h"
#include "client/theme/skins/GCtrlBitmapSkin.h"
#include "client/theme/skins/GCtrlBitmapSkinCompiler.h"

#include <gfc/GSysFile.h>

#include "platform/testing/gfc.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace talveri::test {

// An uncompressed 32-bit TGA, rows top first; pixel(x, y) gives 0xAARRGGBB.
inline std::string MakeTga(int width, int height, const std::function<GColor(int, int)>& pixel)
{
    std::string bytes(18, '\0');
    bytes[2] = 2;
    // Sizes are 16-bit, low byte first: a width of 300 is stored as 44, then 1.
    bytes[12] = static_cast<char>(width & 0xFF);
    bytes[13] = static_cast<char>(width >> 8);
    bytes[14] = static_cast<char>(height & 0xFF);
    bytes[15] = static_cast<char>(height >> 8);
    bytes[16] = 32;
    // Bit 0x20 marks the first stored row as the top one, matching the y loop below; the low 8 is
    // the number of alpha bits.
    bytes[17] = 0x28;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            GColor c = pixel(x, y);
            // TGA pixels run blue, green, red, alpha: 0xFF112233 is written as 33 22 11 FF.
            bytes += static_cast<char>(c & 0xFF);
            bytes += static_cast<char>((c >> 8) & 0xFF);
            bytes += static_cast<char>((c >> 16) & 0xFF);
            bytes += static_cast<char>(c >> 24);
        }
    return bytes;
}

class ThemeSkinFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        host = std::make_unique<plat::testing::GfcTestHost>(64, 64, false);
        GfcStartKit();
        RegisterBitmapSkinFlagTypes();
        GSysSetMemoryFolder(&files);
        theme.Adopt(new GPropertyInterface());
    }
    void TearDown() override
    {
        // The parser goes while the folder is still set; the folder is then detached before the
        // map dies with the fixture.
        parser.reset();
        GSysSetMemoryFolder(nullptr);
    }
    // Parses the text with a skin compiler; the parser stays for the test (its caches and usage map).
    std::vector<std::string> Parse(const std::string& text)
    {
        // The old parser was given a raw pointer to the old compiler, so it must go before the
        // next line frees that compiler.
        parser.reset();
        compiler = std::make_unique<GCtrlBitmapSkinCompiler>();
        parser = std::make_unique<ThemeParser>(theme.Get());
        parser->SetSkinCompiler(compiler.get());
        parser->Setup();
        parser->ParseStream(text, GString());
        std::vector<std::string> lines;
        for (const GParseLogEntry& entry : parser->Log().Entries())
            lines.push_back(GParseLog::Format(entry));
        return lines;
    }
    GCtrlBitmapSkin* Skin(const char* name)
    {
        uint16_t id = GPropertyId::FindByName(name);
        const GPropertyValue* value = id ? theme->Properties().Find(id) : nullptr;
        // An unknown name, an unset property or an empty object gives null. The cast is unchecked,
        // so the name must belong to a skin.
        return value && value->object ? static_cast<GCtrlBitmapSkin*>(value->object) : nullptr;
    }
    const GPropertyValue* Value(const char* name)
    {
        uint16_t id = GPropertyId::FindByName(name);
        return id ? theme->Properties().Find(id) : nullptr;
    }

    // Declared first, so destroyed last, after the theme has released its reference.
    std::unique_ptr<plat::testing::GfcTestHost> host;
    std::map<std::string, std::string> files;
    GRef<GPropertyInterface> theme;
    std::unique_ptr<GCtrlBitmapSkinCompiler> compiler;
    std::unique_ptr<ThemeParser> parser;
};

} // namespace talveri::test
