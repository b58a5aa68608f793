// Loading a bitmap theme file and its parse log.

#include "client/theme/language/GBitmapCtrlThemeLoader.h"

#include "client/theme/language/ThemeParser.h"

#include <gfc/GFlagType.h>
#include <gfc/GSysFile.h>

#include <windows.h>

#include <memory>

std::string ThemeSlashes(const std::string& text);

THEME_IMPLEMENT_CLASS(GBitmapCtrlThemeLoader, GCtrlThemeLoader)

namespace {

ThemeLoadSteps g_steps;

const GFlagEntry kLoadFlags[] = {
    {"GFC_BITMAPTHEME_LOAD_STORE_PACKEDBITMAPS", 0x10, 0x10},
    {"GFC_BITMAPTHEME_LOAD_STORE_USEDFILES", 0x20, 0x20},
    {nullptr, 0, 0},
};
const bool g_bLoadFlagsRegistered = [] {
    GRegisterFlagType(GFlagType{"GBitmapThemeLoad", kLoadFlags, 0});
    return true;
}();

// "[Dec 19, 2026 - 10:13:14] " in local time, month names in English.
std::string LogTimestamp()
{
    static const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    SYSTEMTIME now{};
    GetLocalTime(&now);
    int month = now.wMonth >= 1 && now.wMonth <= 12 ? now.wMonth - 1 : 0;
    char text[64];
    snprintf(text, sizeof text, "[%s %02u, %04u - %02u:%02u:%02u] ", kMonths[month], now.wDay, now.wYear, now.wHour,
             now.wMinute, now.wSecond);
    return text;
}

void WriteParseLog(const std::string& fileName, const std::string& messages)
{
    GRef<GSysFile> log;
    log.Adopt(GSysFile::Open(GString(u"ThemeParseLog.txt"), GSysFile::ReadWriteCreateTruncate));
    if (!log)
        return;
    std::string text = LogTimestamp() + "Messages while processing '" + fileName + "'\n\n" + messages;
    log->Write(text.data(), text.size());
}

std::string NamePart(const std::string& path)
{
    size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

} // namespace

void SetThemeLoadSteps(const ThemeLoadSteps& steps)
{
    (void)g_bLoadFlagsRegistered;
    g_steps = steps;
}

const ThemeLoadSteps& GetThemeLoadSteps()
{
    return g_steps;
}

GCtrlThemeLoadInfo* GBitmapCtrlThemeLoader::CreateLoadInfo(const GString& fileName)
{
    GRef<GBitmapCtrlThemeLoadInfo> info;
    info.Adopt(new (std::nothrow) GBitmapCtrlThemeLoadInfo());
    if (!info)
        return nullptr;
    info->loader.Set(this);
    info->fileName = fileName;
    info->AddRef();
    return info.Get();
}

GPropertyInterface* GBitmapCtrlThemeLoader::LoadFromFile(const GString& fileName)
{
    GRef<GBitmapCtrlTheme> theme;
    theme.Adopt(new (std::nothrow) GBitmapCtrlTheme(GString()));
    GRef<GCtrlThemeLoadInfo> info;
    info.Adopt(CreateLoadInfo(fileName));
    if (!theme || !info || !Load(static_cast<GBitmapCtrlThemeLoadInfo*>(info.Get()), theme.Get()))
        return nullptr;
    theme->AddRef();
    return theme.Get();
}

GPropertyInterface* GBitmapCtrlThemeLoader::LoadWithInfo(GCtrlThemeLoadInfo* loadInfo)
{
    if (!loadInfo || !loadInfo->IsKindOf(GBitmapCtrlThemeLoadInfo::ClassId()))
        return nullptr;
    GRef<GBitmapCtrlTheme> theme;
    theme.Adopt(new (std::nothrow) GBitmapCtrlTheme(GString()));
    if (!theme || !Load(static_cast<GBitmapCtrlThemeLoadInfo*>(loadInfo), theme.Get()))
        return nullptr;
    theme->AddRef();
    return theme.Get();
}

bool GBitmapCtrlThemeLoader::Load(GBitmapCtrlThemeLoadInfo* loadInfo, GBitmapCtrlTheme* theme)
{
    if (!loadInfo || !theme)
        return false;
    // The compiler outlives the parser, which hands it the end of the load.
    std::unique_ptr<ThemeSkinCompiler> skins(g_steps.newSkinCompiler ? g_steps.newSkinCompiler() : nullptr);
    ThemeParser parser(theme);
    parser.SetSkinCompiler(skins.get());
    std::string fileName = ThemeSlashes(loadInfo->fileName.ToUtf8());
    uint32_t flags = loadInfo->settings.loadFlags;
    bool quiet = (flags & GFC_BITMAPTHEME_LOAD_NOMESSAGES) != 0;

    GRef<GSysFile> file;
    file.Adopt(GSysFile::Open(GString::FromUtf8(fileName.c_str()), GSysFile::ReadExisting));
    std::string text;
    bool opened = file && file->ReadAll(text, ThemeParser::kMaxFileSize);
    file.Reset();
    std::string messages;
    bool parsed = false;
    if (!opened) {
        if (!quiet)
            messages += "**FATAL ERROR** Cannot open theme file '" + fileName + "'\n";
    } else {
        parser.Setup();
        parser.SetMainFilePath(fileName);
        parsed = parser.ParseStream(text, GString());
        if (!quiet) {
            for (const GParseLogEntry& entry : parser.Log().Entries())
                messages += GParseLog::Format(entry) + "\n";
            if (!parsed)
                messages += "**FATAL ERROR** Failed to parse theme file '" + fileName + "'\n";
        }
    }
    if (!quiet && !messages.empty()) {
        if (flags & GFC_BITMAPTHEME_LOAD_MESSAGESINTHEME)
            theme->SetMessages(GString::FromUtf8(messages.c_str()));
        else
            WriteParseLog(fileName, messages);
    }
    theme->SetLoadInfo(new (std::nothrow) GBitmapCtrlThemeLoadInfo(*loadInfo));
    theme->SetBaseDirectory(GString::FromUtf8(parser.WorkingDirectoryPath().c_str()));
    theme->SetFileName(GString::FromUtf8(NamePart(fileName).c_str()));
    if (!parsed)
        return false;
    if (g_steps.installRenderers)
        g_steps.installRenderers(theme, 0);
    if (g_steps.packBitmaps)
        g_steps.packBitmaps(theme, parser);
    theme->SetLoaded(true);
    return true;
}
