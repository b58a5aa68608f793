#pragma once
// A run steered while it runs: TALVERI_PLATFORM_STEER names a file that the run's driver appends lines to, and
// each reader takes the complete lines added since it last looked. The window system takes the player's input
// lines (the input script's steps without their turn, done at the next turn: "key NAME", "hold NAME TURNS",
// "text WORD", "click X Y", each also as "+N STEP" to be done N turns later, and "close" for the main window's
// close box); the UI toolkit takes "shot FILE" (a
// picture and window dump as TALVERI_PLATFORM_SHOTS writes, at the next frame; "shot FILE<tab>TEXT" the picture only
// when the dump holds TEXT). Each reader ignores the lines of
// the other.

#include <string>
#include <vector>

namespace plat {

class SteerFile
{
public:
    // Reads the file TALVERI_PLATFORM_STEER names; none when unset.
    SteerFile();
    bool IsSet() const { return !m_path.empty(); }
    // The complete lines appended since the last call (none when the file is missing or has not grown).
    std::vector<std::string> TakeNewLines();

private:
    std::string m_path;
    long long m_read = 0;
    std::string m_partial;
};

} // namespace plat
