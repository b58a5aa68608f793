#include "tests/Graphics/GraphicsLib/Gfc/src/WindowTest/ClientTheme.h"

#include "client/theme/language/GBitmapCtrlThemeLoader.h"
#include "client/theme/renderers/GBitmapCtrlThemeModule.h"

#include <gfc/GCtrl.h>
#include <gfc/GSysFile.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

namespace window_test {

namespace {

constexpr const char* THEME_FILE = "Interface/Themes/Talveri.thm";

// The theme's files, read once per program: the loader reads them from memory, so no test changes its folder.
std::map<std::string, std::string>& ThemeFiles()
{
    static std::map<std::string, std::string> s_kFiles = [] {
        std::map<std::string, std::string> kFiles;
        const std::filesystem::path kRoot = TALVERI_THEME_DATA_DIR;
        std::error_code kError;
        for (std::filesystem::recursive_directory_iterator it(kRoot / "Interface", kError), end; !kError && it != end;
             it.increment(kError)) {
            if (!it->is_regular_file())
                continue;
            std::ifstream kIn(it->path(), std::ios::binary);
            std::stringstream kBytes;
            kBytes << kIn.rdbuf();
            kFiles[std::filesystem::relative(it->path(), kRoot).generic_string()] = kBytes.str();
        }
        return kFiles;
    }();
    return s_kFiles;
}

// The theme parsed once per program (a load costs most of a second under the sanitizers): every test makes the same
// theme current. The theme is never released; the controls of a test hold references of their own to what they
// took from it.
struct LoadedTheme
{
    GBitmapCtrlTheme* pkTheme = nullptr;
    std::string kErrors;
};

const LoadedTheme& ParsedTheme()
{
    static const LoadedTheme s_kLoaded = [] {
        LoadedTheme kLoaded;
        GBitmapCtrlThemeModule::UseBitmapTheme();
        GSysSetMemoryFolder(&ThemeFiles());
        GRef<GBitmapCtrlThemeLoader> kLoader;
        kLoader.Adopt(new GBitmapCtrlThemeLoader());
        GRef<GCtrlThemeLoadInfo> kInfo;
        kInfo.Adopt(kLoader->CreateLoadInfo(GString::FromUtf8(THEME_FILE)));
        static_cast<GBitmapCtrlThemeLoadInfo*>(kInfo.Get())->settings.loadFlags =
            GFC_BITMAPTHEME_LOAD_MESSAGESINTHEME;
        kLoaded.pkTheme = static_cast<GBitmapCtrlTheme*>(kLoader->LoadWithInfo(kInfo.Get()));
        GSysSetMemoryFolder(nullptr);
        if (!kLoaded.pkTheme) {
            kLoaded.kErrors = std::string("the client's theme did not load from ") + TALVERI_THEME_DATA_DIR;
            return kLoaded;
        }
        std::istringstream kLines(kLoaded.pkTheme->GetMessages()->ToUtf8());
        for (std::string kLine; std::getline(kLines, kLine);)
            if (kLine.rfind("Error", 0) == 0 || kLine.rfind("Warning", 0) == 0)
                kLoaded.kErrors += kLine + "\n";
        return kLoaded;
    }();
    return s_kLoaded;
}

} // namespace

bool UseClientTheme(plat::testing::GfcTestHost& kHost, std::string& kError)
{
    (void)kHost;
    const LoadedTheme& kLoaded = ParsedTheme();
    kError = kLoaded.kErrors;
    if (!kLoaded.pkTheme)
        return false;
    // The current theme holds its own reference; the application keeps the one it took.
    GSetCurrentTheme(kLoaded.pkTheme);
    return kError.empty();
}

void ForgetClientTheme(plat::testing::GfcTestHost& kHost)
{
    if (GGetCurrentTheme() != kHost.Application().GetTheme())
        GSetCurrentTheme(kHost.Application().GetTheme());
}

} // namespace window_test
