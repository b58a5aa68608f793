#pragma once
// The command line as the platform keeps it. A program's entry hands its arguments over
// before anything reads the command line:
//
//     int main(int argc, char** argv) { plat::SetCommandLine(argc, argv); ... }
//
// Without that, the process's own arguments (/proc/self/cmdline) are used.

namespace plat {

// The command line becomes argv[0] .. argv[argc - 1] joined with single blanks; the text
// GetCommandLineA returned before stays valid.
void SetCommandLine(int argc, const char* const* argv);

// Forgets what SetCommandLine set: the process's own arguments again.
void ClearCommandLine();

// The command line without the program name and the blank after it: what WinMain receives,
// as in WinMain(GetModuleHandleA(NULL), NULL, plat::CommandLineArguments(), SW_SHOWDEFAULT).
char* CommandLineArguments();

} // namespace plat
