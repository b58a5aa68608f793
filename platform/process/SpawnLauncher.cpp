/*
 * Starts a native program for a Windows-style request. Launch checks the verb and the working
 * folder, finds the program, builds the argument list and spawns it, then gives the pid to
 * SpawnedProcess::Watch. Every failure before that returns a Win32 error and no process. Paths
 * from the request go through NativePath before the file system sees them, while folders from PATH
 * are used as they are.
 */
#include "platform/process/SpawnLauncher.h"

#include "platform/files/FileErrors.h"
#include "platform/files/NativePath.h"
#include "platform/process/SpawnedProcess.h"

#include <shellapi.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <spawn.h>
#include <sys/stat.h>
#include <unistd.h>

namespace plat {

namespace {

// Folds ASCII letters only, so the result does not depend on the locale. The texts are equal when
// both end at the same index.
bool EqualsIgnoringCase(const std::string& a, const char* b)
{
    size_t i = 0;
    for (; i < a.size() && b[i]; ++i) {
        char x = a[i] >= 'A' && a[i] <= 'Z' ? static_cast<char>(a[i] - 'A' + 'a') : a[i];
        char y = b[i] >= 'A' && b[i] <= 'Z' ? static_cast<char>(b[i] - 'A' + 'a') : b[i];
        if (x != y)
            return false;
    }
    return i == a.size() && !b[i];
}

// The name must be longer than the extension, so cutting ".exe" off never leaves an empty name.
bool EndsWithExe(const std::string& name)
{
    return name.size() > 4 && EqualsIgnoringCase(name.substr(name.size() - 4), ".exe");
}

// 1: a program that can be started; 0: nothing there; -1: a file that cannot be started.
int ProgramAt(const std::string& path)
{
    struct stat info;
    // A folder counts as nothing there, so a folder called "tool" does not turn the final error
    // into access denied.
    if (stat(path.c_str(), &info) != 0 || S_ISDIR(info.st_mode))
        return 0;
    return S_ISREG(info.st_mode) && access(path.c_str(), X_OK) == 0 ? 1 : -1;
}

bool IsFolder(const std::string& path)
{
    struct stat info;
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// Takes a drive as absolute too: "C:tool" qualifies by its second character. The callers pass a
// name that is not empty.
bool IsAbsolute(const std::string& file)
{
    return file[0] == '/' || file[0] == '\\' || (file.size() > 1 && file[1] == ':');
}

// Puts the current folder in front of a relative path: "bin/tool" in "/srv" becomes
// "/srv/bin/tool". If the current folder cannot be had, the path comes back unchanged.
std::string Absolute(const std::string& path)
{
    if (path.empty() || path[0] == '/')
        return path;
    char* current = getcwd(nullptr, 0);
    if (!current)
        return path;
    std::string absolute = std::string(current) + "/" + path;
    std::free(current);
    return absolute;
}

DWORD SpawnErrorOf(int error)
{
    // What only starting a program can fail with; the rest as any file call.
    if (error == ENOEXEC)
        return ERROR_BAD_EXE_FORMAT;
    if (error == EAGAIN)
        return ERROR_NOT_ENOUGH_MEMORY;
    return plat::Win32ErrorFromErrno(error);
}

// Signals the layer's users may ignore (SIGPIPE for sockets) come back to their defaults in
// the child.
constexpr int kDefaultSignals[] = {SIGPIPE, SIGCHLD, SIGINT, SIGQUIT, SIGHUP, SIGTERM};

} // namespace

std::vector<std::string> SpawnLauncher::SplitParameters(const std::string& parameters)
{
    std::vector<std::string> words;
    size_t i = 0;
    while (i < parameters.size()) {
        while (i < parameters.size() && (parameters[i] == ' ' || parameters[i] == '\t'))
            ++i;
        size_t start = i;
        while (i < parameters.size() && parameters[i] != ' ' && parameters[i] != '\t')
            ++i;
        // Blanks at the end of the text lead here with an empty word, which is dropped: " -a  b "
        // gives "-a" and "b".
        if (i > start)
            words.push_back(parameters.substr(start, i - start));
    }
    return words;
}

std::string SpawnLauncher::FindOnPath(const std::string& name)
{
    const char* path = std::getenv("PATH");
    std::string folders = path ? path : "/usr/bin:/bin";
    size_t start = 0;
    // The comparison includes the size so that an empty last entry is visited. For "/usr/bin:" the
    // second round starts at 9, the size, finds nothing and tries ".", since an empty PATH entry
    // means the current folder.
    while (start <= folders.size()) {
        size_t end = folders.find(':', start);
        if (end == std::string::npos)
            end = folders.size();
        std::string folder = end > start ? folders.substr(start, end - start) : std::string(".");
        std::string candidate = folder + "/" + name;
        if (ProgramAt(candidate) == 1)
            return candidate;
        start = end + 1;
    }
    return std::string();
}

// Tries each place with each name, in order. For "tool.exe" in "C:\game" that is
// "C:\game\tool.exe", "C:\game\tool", "tool.exe", "tool", and then both names along PATH. On
// success error is left alone.
std::string SpawnLauncher::FindProgram(const std::string& file, const std::string& directory, DWORD& error)
{
    std::vector<std::string> names{file};
    if (EndsWithExe(file))
        names.push_back(file.substr(0, file.size() - 4));
    // A separator or a colon names a place, and such a file is not searched for along PATH.
    bool bare = file.find_first_of("/\\:") == std::string::npos;

    std::vector<std::string> places; // prefixes in the platform's form
    if (IsAbsolute(file)) {
        places.push_back("");
    } else {
        if (!directory.empty())
            places.push_back(directory + "\\");
        places.push_back("");
    }

    bool refused = false;
    for (const std::string& place : places) {
        for (const std::string& name : names) {
            std::string candidate = NativePath((place + name).c_str());
            int found = ProgramAt(candidate);
            if (found == 1)
                return candidate;
            // A file that cannot be started does not end the search; it is remembered only to
            // choose the error if nothing better turns up.
            refused = refused || found < 0;
        }
    }
    if (bare) {
        for (const std::string& name : names) {
            std::string candidate = FindOnPath(name);
            if (!candidate.empty())
                return candidate;
        }
    }
    error = refused ? ERROR_ACCESS_DENIED : ERROR_FILE_NOT_FOUND;
    return std::string();
}

LaunchResult SpawnLauncher::Launch(const LaunchRequest& request)
{
    LaunchResult result;
    // An empty verb counts as "open"; any other verb has no program to serve it here.
    if (!request.verb.empty() && !EqualsIgnoringCase(request.verb, "open")) {
        result.error = ERROR_NO_ASSOCIATION;
        return result;
    }
    if (request.file.empty()) {
        result.error = ERROR_FILE_NOT_FOUND;
        return result;
    }
    std::string folder;
    if (!request.directory.empty()) {
        // Checked before the spawn so that a missing folder is reported as a path error rather
        // than as a missing program.
        folder = NativePath(request.directory.c_str());
        if (!IsFolder(folder)) {
            result.error = ERROR_PATH_NOT_FOUND;
            return result;
        }
    }

    std::vector<std::string> arguments;
    if (EqualsIgnoringCase(request.file, "explorer") || EqualsIgnoringCase(request.file, "explorer.exe")) {
        std::string opener = FindOnPath("xdg-open");
        if (opener.empty()) {
            result.error = ERROR_FILE_NOT_FOUND;
            return result;
        }
        arguments.push_back(Absolute(opener));
        if (!request.parameters.empty())
            arguments.push_back(NativePath(request.parameters.c_str())); // one path, blanks and all
    } else {
        // FindProgram writes its reason straight into the result, which is returned as it is when
        // no program was found.
        std::string program = FindProgram(request.file, request.directory, result.error);
        if (program.empty())
            return result;
        arguments.push_back(Absolute(program)); // the child changes folder before it starts it
        for (std::string& word : SplitParameters(request.parameters))
            arguments.push_back(std::move(word));
    }
    // The pointers lead into the strings of arguments, so that vector must not change from here
    // until the spawn. The null at the end is what posix_spawn stops at.
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The change of folder happens in the child alone; this process keeps its own current folder.
    if (!folder.empty())
        posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t signals;
    sigemptyset(&signals);
    // Set while the set is still empty, so the child starts with no signal blocked whatever this
    // thread blocks. The same variable is then filled for the signals to reset, so the order
    // matters.
    posix_spawnattr_setsigmask(&attributes, &signals);
    for (int signal : kDefaultSignals)
        sigaddset(&signals, signal);
    posix_spawnattr_setsigdefault(&attributes, &signals);
    // Without these flags posix_spawn ignores the mask and the default set stored above.
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

    pid_t pid = 0;
    // The error comes back as the result, not in errno, so it can be read after the clean-up
    // calls.
    int spawned = posix_spawn(&pid, argv[0], &actions, &attributes, argv.data(), environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        result.error = SpawnErrorOf(spawned);
        return result;
    }
    // From here the watcher owns the reaping of the pid.
    result.process = SpawnedProcess::Watch(pid);
    return result;
}

} // namespace plat
