/*
 * Keeps one process-wide command line, together with the offset at which its arguments start,
 * behind a mutex. SetCommandLine stores a joined text, and a reader that finds none set builds it
 * from /proc/self/cmdline. Each store appends a new string to a list and readers take the last
 * one, so a pointer handed out earlier keeps its text.
 */
#include "platform/modules/CommandLine.h"

#include "win32/modules.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <list>
#include <mutex>
#include <string>
#include <vector>

namespace plat {

namespace {

struct CommandLineState
{
    std::mutex lock;
    // Every text handed out stays alive: callers keep the pointer GetCommandLineA gave them.
    std::list<std::string> texts;
    // Counted from the start of the newest text, so it has to change together with texts.back().
    size_t argumentsOffset = 0;
    bool set = false;
};

CommandLineState& CommandLineData()
{
    static CommandLineState* state = new CommandLineState; // outlives every static destructor
    return *state;
}

// Caller holds the lock.
void StoreCommandLine(CommandLineState& state, int argc, const char* const* argv)
{
    std::string text;
    size_t offset = 0;
    // A null argv, or a null entry before argc is reached, ends the text early instead of being
    // read.
    for (int i = 0; i < argc && argv && argv[i]; ++i) {
        if (i > 0)
            text.push_back(' ');
        text += argv[i];
        if (i == 0)
            offset = text.size() + 1;
    }
    state.texts.push_back(std::move(text));
    // The offset points past the blank after argv[0]. "game -w" gives 5, the start of "-w"; "game"
    // alone would also give 5, past its end, and is cut to 4, the terminator, so the arguments
    // read as empty.
    state.argumentsOffset = std::min(offset, state.texts.back().size());
    state.set = true;
}

// Caller holds the lock.
void StoreOwnCommandLine(CommandLineState& state)
{
    std::ifstream in("/proc/self/cmdline", std::ios::binary);
    std::string raw((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::list<std::string> arguments;
    size_t start = 0;
    // Arguments end with a zero byte: "a\0\0b\0" gives "a", an empty argument and "b", and the
    // last zero adds nothing.
    while (start < raw.size()) {
        size_t end = raw.find('\0', start);
        if (end == std::string::npos)
            end = raw.size();
        arguments.push_back(raw.substr(start, end - start));
        start = end + 1;
    }
    std::vector<const char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(argument.c_str());
    StoreCommandLine(state, static_cast<int>(argv.size()), argv.data());
}

// Caller holds the lock.
std::string& CurrentCommandLine(CommandLineState& state)
{
    if (!state.set)
        StoreOwnCommandLine(state);
    return state.texts.back();
}

} // namespace

void SetCommandLine(int argc, const char* const* argv)
{
    CommandLineState& state = CommandLineData();
    std::lock_guard<std::mutex> guard(state.lock);
    StoreCommandLine(state, argc, argv);
}

void ClearCommandLine()
{
    CommandLineState& state = CommandLineData();
    std::lock_guard<std::mutex> guard(state.lock);
    // The texts stay in the list, so old pointers remain valid; the next reader appends a fresh
    // text.
    state.set = false;
}

char* CommandLineArguments()
{
    CommandLineState& state = CommandLineData();
    std::lock_guard<std::mutex> guard(state.lock);
    return CurrentCommandLine(state).data() + state.argumentsOffset;
}

} // namespace plat

LPSTR GetCommandLineA()
{
    plat::CommandLineState& state = plat::CommandLineData();
    std::lock_guard<std::mutex> guard(state.lock);
    return plat::CurrentCommandLine(state).data();
}
