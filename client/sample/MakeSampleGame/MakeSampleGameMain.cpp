// make_sample_game FOLDER: writes the sample game folder below FOLDER (the client runs in FOLDER/Game/Client).

#include "client/sample/SampleGameWriter.h"
#include "client/theme/renderers/GBitmapCtrlThemeModule.h"

#include <gfc/GObject.h>

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_sample_game FOLDER\n");
        return 2;
    }
    // The theme's renderers' ids are numbered with the kit's: the theme connects to those that are registered.
    GBitmapCtrlThemeModule::UseBitmapTheme();
    if (!GfcStartKit()) {
        std::fprintf(stderr, "make_sample_game: the kit did not start\n");
        return 1;
    }
    SampleGameWriter writer;
    std::string error;
    if (!writer.Write(argv[1], error)) {
        std::fprintf(stderr, "make_sample_game: %s\n", error.c_str());
        return 1;
    }
    std::printf("make_sample_game: %s (%zu tables, %zu pictures; the client's folder is %s/%s)\n", argv[1],
                writer.TableFiles().size(), writer.ImageIds().size(), argv[1], SampleGameWriter::kClientFolder);
    return 0;
}
