// The theme parse context: set-up, messages, the main file and includes, path resolution.

#include "client/theme/language/ThemeParser.h"

#include "client/theme/language/PropertyClass.h"

#include <cstdio>
#include <vector>

namespace {

// Runs one theme load: ParseStream opens the working directory and parses the main text, and
// IncludeFile parses further files into the same parser state. Paths have their slashes unified,
// are resolved against the working and current directories, and must lie inside the working
// directory before an include is opened. IncludeFile swaps the state that belongs to a single file
// and puts it back afterwards, while the log, the maps and the include count carry on.
// SetMainFilePath has to come before ParseStream, which seeds the include chain from it.
std::string Slashes(std::string text)
{
    // Single backslashes become "/"; a doubled one stays as written.
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\') {
            if (i + 1 < text.size() && text[i + 1] == '\\') {
                out += "\\\\";
                ++i;
            } else {
                out += '/';
            }
        } else {
            out += text[i];
        }
    }
    return out;
}

// Both slashes count whatever separator is passed; the parameter can only add a third character.
bool IsSeparator(char c, char separator)
{
    return c == separator || c == '/' || c == '\\';
}

// The lexical form of a path: "." and ".." components resolved; false when ".." climbs above its start.
bool Normalise(const std::string& path, std::string& out)
{
    // Works on the text alone, without touching the disk: "/a/./b/../c" becomes "/a/c", while
    // "/a/../.." fails. On failure out is left as it was.
    std::vector<std::string> parts;
    size_t start = 0;
    bool absolute = !path.empty() && path[0] == '/';
    // The bound includes path.size() so that a path ending in "/" yields one last empty part,
    // which is dropped like those from doubled slashes.
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        std::string part = path.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (part == "..") {
            if (parts.empty())
                return false;
            parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    out = absolute ? "/" : "";
    for (size_t i = 0; i < parts.size(); ++i)
        out += (i ? "/" : "") + parts[i];
    return true;
}

} // namespace

std::string ThemeSlashes(const std::string& text)
{
    return Slashes(text);
}

ThemeParser::ThemeParser(GPropertyInterface* target) : m_kTarget(target), m_kRoot(target) {}

ThemeParser::~ThemeParser()
{
    // Runs while the parser's members still exist, so the compiler can use them. The pointer is
    // not owned: the compiler must outlive the parser.
    if (m_pkSkins)
        m_pkSkins->EndLoad(*this);
}

void ThemeParser::Setup()
{
    m_kLog.SetMask(511);
    RegisterPropertyClasses(*this);
}

void ThemeParser::AddEntry(uint32_t kind, const char* category, int32_t line, int32_t column, const char* format,
                           va_list arguments)
{
    // The measuring pass uses up an argument list, so it works on a copy and leaves the original
    // for the pass that writes.
    va_list copy;
    va_copy(copy, arguments);
    int length = vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    // A formatting failure gives a negative length; the entry is then still logged, with an empty
    // text.
    std::string text(length > 0 ? static_cast<size_t>(length) : 0, '\0');
    if (length > 0)
        vsnprintf(text.data(), text.size() + 1, format, arguments);
    GParseLogEntry entry;
    entry.kind = kind;
    entry.category = GCString(category);
    entry.text = GCString(text.c_str());
    entry.line = line;
    entry.column = column;
    // The file name at the time of the call, which is why IncludeFile must switch it before
    // parsing and restore it after.
    entry.file = m_kFileName;
    m_kLog.Add(entry);
}

void ThemeParser::Error(const char* category, int32_t line, int32_t column, const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    AddEntry(GParseLog_Error, category, line, column, format, arguments);
    va_end(arguments);
}

void ThemeParser::Warning(const char* category, int32_t line, int32_t column, const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    AddEntry(GParseLog_Warning, category, line, column, format, arguments);
    va_end(arguments);
}

bool ThemeParser::RunFile(const std::string& text)
{
    // Each file gets its own lexer and parse stack, but the reducer is this parser, so included
    // files act on the same maps and target. The lexer only views the text, which must live until
    // Run returns.
    ThemeLexer lexer(text);
    ThemeParseDriver driver(lexer, *this);
    // A lexical error gives up without a message of its own: the loader's failure message reports it.
    return driver.Run() == ThemeParseDriver::Result::Finished;
}

bool ThemeParser::ParseStream(const std::string& text, const GString& directory)
{
    std::string path = Slashes(directory.ToUtf8());
    if (!path.empty()) {
        ResolvedPath resolved = ResolvePath(path, "", "");
        path = resolved.root + resolved.directory + resolved.name;
    }
    GRef<GSysDirectory> opened;
    opened.Adopt(GSysDirectory::Open(GString::FromUtf8(path.c_str())));
    if (!opened) {
        Error("File", 0, 0, "Unable to find working directory '%s'", path.c_str());
        return false;
    }
    m_iBlockDepth = 0;
    m_kCurrentDirectory = opened;
    // Taken from the opened directory rather than from the requested string; includes are later
    // checked against this path.
    m_kWorkingPath = Slashes(opened->GetFullPath().ToUtf8());
    m_kCurrentPath = m_kWorkingPath;
    m_kResourcePath = m_kWorkingPath;
    m_kResourceDirectory = opened;
    m_kIncludeChain.clear();
    if (!m_kMainFile.empty()) {
        std::string main;
        // Stores the main file in the same normal form that IncludeFile compares: "a/../main"
        // under "/themes" becomes "/themes/main". Without this entry an include of the main file
        // would not be noticed at once as a cycle.
        if (Normalise(m_kMainFile[0] == '/' ? m_kMainFile : m_kWorkingPath + "/" + m_kMainFile, main))
            m_kIncludeChain.push_back(main);
    }
    return RunFile(text);
}

bool ThemeParser::IsInsideWorkingDirectory(const std::string& fullPath) const
{
    std::string normal, base;
    if (!Normalise(fullPath, normal) || !Normalise(m_kWorkingPath, base))
        return false;
    // For the root directory, base + "/" would be "//" and match nothing, so here it is enough
    // that the path is absolute.
    if (base == "/")
        return !normal.empty() && normal[0] == '/';
    // The added "/" keeps siblings out: with base "/themes", "/themes/x" is inside and
    // "/themes2/x" is not.
    return normal == base || normal.compare(0, base.size() + 1, base + "/") == 0;
}

// True means that the file was read and run; the result of its parse is not passed on. An empty
// path returns false without a message.
bool ThemeParser::IncludeFile(const GString& includePath)
{
    std::string path = Slashes(includePath.ToUtf8());
    if (path.empty())
        return false;
    ResolvedPath resolved = ResolvePath(path, m_kWorkingPath, m_kCurrentPath);
    std::string where = resolved.root + resolved.directory;
    GRef<GSysDirectory> directory;
    bool inside = IsInsideWorkingDirectory(resolved.full);
    if (resolved.root.empty() && resolved.directory.empty()) {
        // With neither root nor directory the name is looked up in the directory already open.
        directory = m_kCurrentDirectory;
    } else if (inside) {
        std::string folder = resolved.full.substr(0, resolved.full.size() - resolved.name.size());
        directory.Adopt(GSysDirectory::Open(GString::FromUtf8(folder.c_str())));
        if (!directory) {
            Error("File", 0, 0, "Unable to find include working directory '%s'", where.c_str());
            return false;
        }
    }
    GRef<GSysFile> file;
    // A path outside the working directory leaves the file null and is reported below as not
    // found.
    if (inside && directory)
        file.Adopt(directory->OpenFile(GString::FromUtf8(resolved.name.c_str()), GSysFile::ReadExisting));
    std::string text;
    if (!file || !file->ReadAll(text, kMaxFileSize)) {
        Error("File", 0, 0, "Unable to find include file '%s' in '%s' directory.", resolved.name.c_str(),
              where.c_str());
        return false;
    }
    file.Reset();
    // A file that includes itself, through others or not, or includes that multiply, would never end: an include
    // of a file already being parsed, one nested too deep and one past the load's count are refused.
    std::string normal;
    // Cannot fail here: a file was opened only if IsInsideWorkingDirectory had already normalised
    // the same path.
    Normalise(resolved.full, normal);
    for (const std::string& open : m_kIncludeChain)
        if (open == normal) {
            Error("File", 0, 0, "Include of '%s' would parse it inside itself", resolved.name.c_str());
            return false;
        }
    // The depth is 0 in the main file, so 32 nested levels are accepted and the 33rd is refused.
    if (m_iIncludeDepth >= kMaxIncludeDepth) {
        Error("File", 0, 0, "Include of '%s' nests deeper than %d files", resolved.name.c_str(), kMaxIncludeDepth);
        return false;
    }
    if (m_iIncludes >= kMaxIncludes) {
        Error("File", 0, 0, "Include of '%s' is more than the %d included files of one load", resolved.name.c_str(),
              kMaxIncludes);
        return false;
    }
    // Counted only after every check has passed and never lowered, so includes side by side use up
    // the limit as well as nested ones.
    ++m_iIncludes;

    // What belongs to the including file is saved here and must be restored in full below; a new
    // per-file member needs both steps.
    GString savedName = m_kFileName;
    GRef<GSysDirectory> savedDirectory = m_kCurrentDirectory;
    std::string savedPath = m_kCurrentPath;
    GRef<GSysDirectory> savedResource = m_kResourceDirectory;
    std::string savedResourcePath = m_kResourcePath;
    int savedDepth = m_iBlockDepth;
    std::string savedPrefix = m_kWithPrefix;

    m_kFileName = GString::FromUtf8(resolved.name.c_str());
    m_kCurrentDirectory = directory;
    m_kCurrentPath = Slashes(directory->GetFullPath().ToUtf8());
    // Block depth and prefix start afresh, so the included file does not continue the block that
    // includes it.
    m_iBlockDepth = 0;
    m_kWithPrefix.clear();
    m_kUsedFiles.insert(GString::FromUtf8((resolved.root + resolved.directory + resolved.name).c_str()));
    ++m_iIncludeDepth;
    // Marks the file as open while it is parsed. Popping it afterwards allows a later, separate
    // include of the same file.
    m_kIncludeChain.push_back(normal);
    RunFile(text);
    m_kIncludeChain.pop_back();
    --m_iIncludeDepth;

    m_kFileName = savedName;
    m_kCurrentDirectory = savedDirectory;
    m_kCurrentPath = savedPath;
    // The included file starts with its includer's resource directory, but a change it makes ends
    // with it.
    m_kResourceDirectory = savedResource;
    m_kResourcePath = savedResourcePath;
    m_iBlockDepth = savedDepth;
    m_kWithPrefix = savedPrefix;
    return true;
}

// Splits a path into root, directory and name, placing a rootless one under current, written
// relative to base. With base "/t", current "/t/a" and input "x", the directory is "a/" and full
// is "/t/a/x". It uses strings only and opens nothing.
ThemeParser::ResolvedPath ThemeParser::ResolvePath(const std::string& input, const std::string& base,
                                                   const std::string& current, char separator)
{
    std::string path = input;
    if (!current.empty() && path.compare(0, current.size(), current) == 0) {
        path = path.substr(current.size());
        if (!path.empty() && IsSeparator(path[0], separator))
            path = path.substr(1);
    }
    auto split = [separator](const std::string& text) {
        ResolvedPath out;
        size_t rootEnd = 0;
        // A drive root such as "C:/" takes three characters.
        if (text.size() >= 3 && ((text[0] >= 'A' && text[0] <= 'Z') || (text[0] >= 'a' && text[0] <= 'z')) &&
            text[1] == ':' && IsSeparator(text[2], separator)) {
            rootEnd = 3;
        } else if (!text.empty() && IsSeparator(text[0], separator)) {
            // The root also takes the first component when a separator follows it: "/themes/a/x"
            // splits into "/themes/", "a/" and "x", and "//server/share/x" into "//server/",
            // "share/" and "x". "/x" has just "/" as its root.
            size_t start = text.size() > 1 && IsSeparator(text[1], separator) ? 2 : 1;
            size_t next = start;
            while (next < text.size() && !IsSeparator(text[next], separator))
                ++next;
            rootEnd = next < text.size() ? next + 1 : start;
        }
        out.root = text.substr(0, rootEnd);
        size_t last = text.find_last_of("/\\");
        // When the last separator belongs to the root, there is no directory and the rest is the
        // name.
        if (last == std::string::npos || last + 1 <= rootEnd) {
            out.name = text.substr(rootEnd);
        } else {
            out.directory = text.substr(rootEnd, last + 1 - rootEnd);
            out.name = text.substr(last + 1);
        }
        return out;
    };
    ResolvedPath parts = split(path);
    if (parts.root.empty()) {
        std::string relative;
        // Finds the part of current below base: base "/t" and current "/t/a/b" give "a/b", to
        // which a separator is added.
        if (!current.empty() && current != base && current.size() > base.size() &&
            current.compare(0, base.size(), base) == 0 && IsSeparator(current[base.size()], separator))
            relative = current.substr(base.size() + 1);
        if (!relative.empty() && !IsSeparator(relative.back(), separator))
            relative += separator;
        std::string rest = path;
        if (parts.directory.compare(0, 3, "../") == 0 || (!parts.directory.empty() && parts.directory[0] == ':')) {
            for (;;) {
                // A leading "../" or ":" each goes up one level. From "a/b/", "../x" becomes
                // "a/x". Steps left over once relative is empty are dropped; a ".." further inside
                // the path is left for Normalise.
                size_t step = rest.compare(0, 3, "../") == 0 ? 3 : (!rest.empty() && rest[0] == ':') ? 1 : 0;
                if (step == 0)
                    break;
                rest = rest.substr(step);
                if (!relative.empty()) {
                    relative.pop_back();
                    size_t cut = relative.find_last_of("/\\");
                    relative = cut == std::string::npos ? std::string() : relative.substr(0, cut + 1);
                }
            }
        }
        // Split again, because the directory now includes the part taken from current.
        parts = split(relative + rest);
    }
    // With no root and an empty base the head stays empty, so full remains relative.
    std::string head = parts.root.empty() ? base : parts.root;
    if (!head.empty() && !IsSeparator(head.back(), separator))
        head += separator;
    parts.full = head + parts.directory + parts.name;
    return parts;
}
