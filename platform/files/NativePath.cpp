#include "platform/files/NativePath.h"

#include <cctype>
#include <cstring>
#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>
#include <vector>

namespace plat {

namespace {

bool PathExists(const std::string& path)
{
    struct stat st;
    return lstat(path.c_str(), &st) == 0;
}

// The entry of `folder` whose name equals `name` ignoring ASCII case; with several, the
// first in byte order, so the choice does not depend on the order of the directory.
bool FindIgnoringCase(const std::string& folder, const std::string& name, std::string& found)
{
    DIR* dir = opendir(folder.empty() ? "." : folder.c_str());
    if (!dir)
        return false;
    bool any = false;
    while (dirent* entry = readdir(dir)) {
        if (strcasecmp(entry->d_name, name.c_str()) != 0)
            continue;
        if (!any || std::strcmp(entry->d_name, found.c_str()) < 0)
            found = entry->d_name;
        any = true;
    }
    closedir(dir);
    return any;
}

} // namespace

std::string LexicalPath(const char* path)
{
    if (!path)
        return {};
    const char* text = path;
    if (std::isalpha(static_cast<unsigned char>(text[0])) && text[1] == ':') {
        text += 2;
        if (*text == '\0')
            return ".";
    }

    std::string lexical;
    lexical.reserve(std::strlen(text));
    for (const char* p = text; *p; ++p) {
        if (*p == '\\' || *p == '/') {
            if (lexical.empty() || lexical.back() != '/')
                lexical.push_back('/');
        } else {
            lexical.push_back(*p);
        }
    }
    return lexical;
}

std::string NativePath(const char* path)
{
    std::string lexical = LexicalPath(path);
    if (lexical.empty() || PathExists(lexical))
        return lexical;

    // Walk the components; once one is missing under every spelling, the rest are kept
    // as written.
    std::vector<std::string> parts;
    size_t start = lexical[0] == '/' ? 1 : 0;
    while (start < lexical.size()) {
        size_t end = lexical.find('/', start);
        if (end == std::string::npos)
            end = lexical.size();
        parts.emplace_back(lexical, start, end - start);
        start = end + 1;
    }

    std::string out = lexical[0] == '/' ? "/" : "";
    bool resolving = true;
    for (size_t i = 0; i < parts.size(); ++i) {
        const std::string& part = parts[i];
        std::string name = part;
        if (resolving && part != "." && part != ".." && !PathExists(out + part)) {
            std::string found;
            if (FindIgnoringCase(out, part, found))
                name = found;
            else
                resolving = false;
        }
        out += name;
        if (i + 1 < parts.size())
            out.push_back('/');
    }
    if (lexical.back() == '/' && (out.empty() || out.back() != '/'))
        out.push_back('/');
    return out;
}

} // namespace plat
