// Theme text through the whole load: the lexer, the grammar's driver with its recovery, the statements, the
// constructors (with images of a memory folder), the skin compile, the renderers' install and the packing;
// then every skin the theme holds is drawn and asked for its region. The input is the main theme file, then,
// after each NUL byte, a file name and (after the next NUL) that file's text, for includes. Nothing may crash,
// read out of bounds or leave a kit object behind.
//
// Built with FUZZ_WRITE_SEEDS this is a program that writes the saved inputs (into the folder given as its
// argument): theme texts of the language's tests.

#include "client/theme/language/GBitmapCtrlThemeLoader.h"
#include "client/theme/renderers/GBitmapCtrlThemeModule.h"
#include "client/theme/skins/GCtrlBitmapSkin.h"
#include "fuzz/FuzzSupport.h"

#include <gfc/GDraw.h>
#include <gfc/GSysFile.h>

#include <cstdio>
#include <map>
#include <string>

namespace {

std::string Tga(int w, int h)
{
    std::string bytes(18, '\0');
    bytes[2] = 2;
    bytes[12] = static_cast<char>(w);
    bytes[14] = static_cast<char>(h);
    bytes[16] = 32;
    bytes[17] = 0x28;
    for (int i = 0; i < w * h; ++i) {
        bytes += static_cast<char>(i * 7);
        bytes += static_cast<char>(i * 3);
        bytes += static_cast<char>(i);
        bytes += static_cast<char>(i % 3 ? 0xFF : 0);
    }
    return bytes;
}

void ThemeFuzzRun(const std::map<std::string, std::string>& files)
{
    GSysSetMemoryFolder(&files);
    GRef<GBitmapCtrlThemeLoader> loader;
    loader.Adopt(new GBitmapCtrlThemeLoader());
    GRef<GCtrlThemeLoadInfo> info;
    info.Adopt(loader->CreateLoadInfo(GString(u"main.thm")));
    if (!info) {
        GSysSetMemoryFolder(nullptr);
        return;
    }
    static_cast<GBitmapCtrlThemeLoadInfo*>(info.Get())->settings.loadFlags = 0x32;
    GRef<GPropertyInterface> theme;
    theme.Adopt(loader->LoadWithInfo(info.Get()));
    if (theme) {
        GDrawContext context;
        context.Begin(GRect{0, 0, 63, 63});
        int drawn = 0;
        theme->Properties().ForEach([&](uint16_t, const GPropertyValue& value) {
            if (drawn >= 32 || value.kind != GPropertyValue::Object || !value.object ||
                !value.object->IsKindOf(GCtrlBitmapSkin::ClassId()))
                return;
            ++drawn;
            auto* skin = static_cast<GCtrlBitmapSkin*>(value.object);
            for (int pass = 0; pass < 3; ++pass)
                skin->Draw(nullptr, context, GRect{2, 3, 40 + drawn, 30}, GDrawPass{pass, pass}, nullptr);
            GRegionSet regions;
            skin->GetRegion(nullptr, regions, 1, GRect{0, 0, 17, 9});
        });
        GRef<GBitmap> target;
        target.Adopt(GBitmap::Create(64, 64));
        if (target)
            GRasterise(context.Operations(), *target.Get(), true);
    }
    GSysSetMemoryFolder(nullptr);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pucData, size_t stSize)
{
    if (stSize > 1u << 16)
        return 0;
    static const bool started = [] {
        GfcStartKit();
        GBitmapCtrlThemeModule::UseBitmapTheme();
        return true;
    }();
    (void)started;
    std::map<std::string, std::string> files = {{"img.tga", Tga(16, 16)}, {"Sub/tile.tga", Tga(10, 4)}};
    std::string input(reinterpret_cast<const char*>(pucData), stSize);
    size_t end = input.find('\0');
    files["main.thm"] = input.substr(0, end);
    while (end != std::string::npos) {
        size_t nameEnd = input.find('\0', end + 1);
        std::string name = input.substr(end + 1, nameEnd == std::string::npos ? std::string::npos : nameEnd - end - 1);
        if (nameEnd == std::string::npos)
            break;
        end = input.find('\0', nameEnd + 1);
        if (!name.empty())
            files[name] = input.substr(nameEnd + 1, end == std::string::npos ? std::string::npos : end - nameEnd - 1);
    }
    const long lObjects = GLiveObjectCount();
    ThemeFuzzRun(files);
    if (GLiveObjectCount() != lObjects)
        __builtin_trap();
    // The same load with one heap allocation failing, and with all from there on failing.
    FuzzHeapSweep(FuzzHash(pucData, stSize), [&](bool) { ThemeFuzzRun(files); });
    GSysSetMemoryFolder(nullptr);
    if (GLiveObjectCount() != lObjects)
        __builtin_trap();
    return 0;
}

#ifdef FUZZ_WRITE_SEEDS
int main(int argc, char** argv)
{
    if (argc != 2)
        return 1;
    const std::string kFolder = argv[1];
    const std::pair<const char*, std::string> aSources[] = {
        {"declarations", "UInt8 A_B = 1; SInt64 A_C = (2 + 3) * 4 | 0x10 ^ 7 & 1; GColor A_D = GColor(Red, 128);\n"
                         "GRect A_E = GRect(3, 4, GSize(10, 20)); UInt32 A_F = GFlags(GLabelCtrl, GFC_CF_LABEL_TOP);"},
        {"blocks", "with Button { .Normal = 7; .Hover = ; }\nstyle S1 { GFC_Control_Border_Color_Frame = GColor(1,2,3); }\n"
                   "S1 { GFC_Control_Label_Color_Text_Default = GColor(4,5,6); }\nmap GFC_Control_Label = S1;"},
        {"skins", "skin K1 { layer { Image = GBitmap(\"img.tga\"); Margin = GRectMargin(4); } }\n"
                  "skin K2 { layer { Inherit = K1; } layer { Center = GBitmap(\"Sub\\\\tile.tga\");"
                  " CenterFlags = GFlags(GCtrlBitmapSkinSection, GFC_BITMAPSKIN_SECTION_HTILE_OUT,"
                  " GFC_BITMAPSKIN_SECTION_TILE_OUTCENTERED); LayerFlags = GFlags(GCtrlBitmapSkin,"
                  " GFC_BITMAPSKIN_COLORKEY, GFC_BITMAPSKIN_REGION_SOLID); } }"},
        {"includes", std::string("include \"Sub/a.thm\"; include \"missing.thm\"; include \"/etc/x\";") + '\0' +
                         "Sub/a.thm" + '\0' + "resource_path \"..\"; include \"a.thm\"; UInt8 Q = 1;"},
        {"errors", "UInt8 X = 1.5; Foo Y = 2; GColor Z = GColor(1, 2); skin E { } LangTest = A[B]; #"},
        {"border", "skin GFC_CtrlTheme_Bitmap_Control_Border_Skin_Top_Default { layer { Center = GBitmap(\"img.tga\"); } }\n"
                   "style GFC_Control_StandardButton_Style { }\nstyle GFC_Control_DefaultBorder_Style {"
                   " GFC_Control_Renderer_Control = GFC_CtrlTheme_Bitmap_Control_Border_Renderer_ControlStandard;"
                   " GFC_Control_Border_Size_Margin = GRectMargin(4); GFC_CtrlTheme_Bitmap_Control_Border_SkinId_TopLeftCorner"
                   " = GPropertyId(GFC_CtrlTheme_Bitmap_Control_Border_SkinId_Flag_Left); }\n"
                   "GFC_CtrlTheme_Bitmap_Pack_PackFlags = GFlags(GBitmapThemePack, GFC_BITMAPTHEME_PACK_LFF);"},
        {"deep", "SInt64 D = " + std::string(3000, '(') + "1" + std::string(3000, ')') + ";"},
    };
    bool bOk = true;
    for (const auto& kSource : aSources) {
        const std::string kPath = kFolder + "/" + kSource.first;
        FILE* pkFile = std::fopen(kPath.c_str(), "wb");
        bOk = bOk && pkFile && std::fwrite(kSource.second.data(), 1, kSource.second.size(), pkFile) == kSource.second.size();
        if (pkFile)
            std::fclose(pkFile);
    }
    return bOk ? 0 : 1;
}
#endif
