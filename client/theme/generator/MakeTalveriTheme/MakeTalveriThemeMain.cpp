// make_talveri_theme FOLDER: writes the client's theme below FOLDER ("Interface/Themes/Talveri.thm" and its files).

#include "client/theme/generator/TalveriThemeWriter.h"
#include "client/theme/renderers/GBitmapCtrlThemeModule.h"

#include <gfc/GObject.h>

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_talveri_theme FOLDER\n");
        return 2;
    }
    // The renderers' ids are numbered with the kit's: the theme connects to those that are registered.
    GBitmapCtrlThemeModule::UseBitmapTheme();
    if (!GfcStartKit()) {
        std::fprintf(stderr, "make_talveri_theme: the kit did not start\n");
        return 1;
    }
    TalveriThemeWriter writer([](const std::string& name) { return GPropertyId::FindByName(name.c_str()) != 0; });
    std::string error;
    if (!writer.Write(argv[1], error)) {
        std::fprintf(stderr, "make_talveri_theme: %s\n", error.c_str());
        return 1;
    }
    std::printf("make_talveri_theme: %s/%s (%zu skins, %zu styles)\n", argv[1], TalveriThemeWriter::kMainFile,
                writer.SkinIds().size(), writer.StyleIds().size());
    return 0;
}
