/*
 * Writes pictures and text dumps of the running program's windows when their turn comes. Requests
 * come from an environment variable, read once, and from lines of a steering file, polled on each
 * call; both end up in one static list. Each call compares the pump's turn count with that list
 * and handles the due entries, marking them so that they run once. The control tree is dumped
 * before the picture is taken, because a request may depend on the dump's text.
 */
#include "platform/gfc/GScreenShots.h"

#include <gfc/GApplication.h>
#include <gfc/GCtrl.h>
#include <gfc/GString.h>
#include <gfc/GType.h>

#include "platform/testing/windowing.h"
#include "platform/windowing/SteerFile.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct Shot
{
    unsigned turn = 0;
    std::string file;
    bool written = false;
    // When set, the picture is written only if the dump holds this text (the dump always is).
    std::string when;
};

std::vector<Shot> ReadShots()
{
    std::vector<Shot> shots;
    const char* value = std::getenv("TALVERI_PLATFORM_SHOTS");
    if (!value)
        return shots;
    std::string text = value;
    size_t start = 0;
    // The next start is set before any continue, so skipped steps still advance, and the last step
    // moves start past the size and ends the loop. In "120 a.png; 300 b.png" the second pass sees
    // " 300 b.png", trims it, reads 300 and keeps "b.png". Spaces inside a file name survive.
    while (start <= text.size()) {
        size_t end = text.find(';', start);
        if (end == std::string::npos)
            end = text.size();
        std::string step = text.substr(start, end - start);
        start = end + 1;
        const size_t first = step.find_first_not_of(' ');
        if (first == std::string::npos)
            continue;
        step = step.substr(first);
        char* rest = nullptr;
        const unsigned long turn = std::strtoul(step.c_str(), &rest, 10);
        std::string file = rest ? rest : "";
        const size_t name = file.find_first_not_of(' ');
        const size_t last = file.find_last_not_of(' ');
        // The end pointer equals the start when no number could be read; a number without a file
        // name is refused too.
        if (rest == step.c_str() || name == std::string::npos) {
            std::fprintf(stderr, "TALVERI_PLATFORM_SHOTS: step \"%s\" not understood, left out\n", step.c_str());
            continue;
        }
        shots.push_back(Shot{static_cast<unsigned>(turn), file.substr(name, last - name + 1), false, {}});
    }
    return shots;
}

void DumpControl(const GCtrl* control, int depth, std::string& out)
{
    // A hidden control ends the walk here, so its whole subtree is absent from the dump, even
    // children that are themselves visible.
    if (!control->IsVisible())
        return;
    const GTypeInfo* type = nullptr;
    void* object = nullptr;
    const_cast<GCtrl*>(control)->GetType(&type, &object);
    const GRect& r = control->GetRect();
    char line[400];
    // The snprintf limit cuts an overlong line to the buffer. The control's text is appended
    // separately and is not bound by it.
    std::snprintf(line, sizeof line, "%*s%s \"%s\" (%d,%d,%d,%d)%s", depth * 2, "",
                  type && type->namePointer ? type->namePointer->name : "?", control->GetName().c_str(), r.left,
                  r.top, r.right, r.bottom, control->IsEnabled() ? "" : " disabled");
    out += line;
    GString text;
    if (control->GetDumpText(text))
        out += " \"" + text.ToUtf8() + "\"";
    out += "\n";
    for (int i = 0; i < control->GetChildCount(); ++i)
        DumpControl(control->GetChild(i), depth + 1, out);
}

void WriteShot(GApplication& application, const Shot& shot)
{
    std::string dump;
    if (const GCtrl* root = application.GetRootCtrl())
        DumpControl(root, 0, dump);
    // Without a root control the dump is empty, so a shot that waits for text takes no picture.
    // The dump file is attempted either way.
    if (shot.when.empty() || dump.find(shot.when) != std::string::npos)
        if (GDisplayDriverD3D9* display = application.GetDisplayDriver())
            if (!display->WriteScreenPng(shot.file.c_str(), application.GetMainFormRect()))
                std::fprintf(stderr, "GFC: could not write the screen to %s\n", shot.file.c_str());
    std::string name = shot.file;
    // Only a lower-case ".png" after at least one character is replaced: "a.png" gives "a.txt",
    // while "a.bmp" gives "a.bmp.txt".
    if (name.size() > 4 && name.compare(name.size() - 4, 4, ".png") == 0)
        name.resize(name.size() - 4);
    name += ".txt";
    // The dump comes last and whole (written aside, then renamed): a driver waiting for it finds the picture there.
    const std::string part = name + ".part";
    if (FILE* file = std::fopen(part.c_str(), "w")) {
        std::fprintf(file, "turn %u\n%s", plat::testing::PumpTurns(), dump.c_str());
        std::fclose(file);
        std::rename(part.c_str(), name.c_str());
    } else {
        std::fprintf(stderr, "GFC: could not write the window dump to %s\n", name.c_str());
    }
}

} // namespace

void GWriteDueScreenShots(GApplication& application)
{
    static std::vector<Shot> s_shots = ReadShots();
    static plat::SteerFile s_steer;
    const unsigned turns = plat::testing::PumpTurns();
    if (s_steer.IsSet())
        for (const std::string& line : s_steer.TakeNewLines())
            if (line.compare(0, 5, "shot ") == 0 && line.find_first_not_of(' ', 5) != std::string::npos) {
                // "shot FILE", or "shot FILE<tab>TEXT": the picture only when the dump holds the text.
                const std::string rest = line.substr(line.find_first_not_of(' ', 5));
                const size_t tab = rest.find('\t');
                // The shot gets the current turn, so the loop below handles it in this same call.
                // For "shot a.png<tab>Ready" the file is "a.png" and the awaited text "Ready".
                s_shots.push_back(Shot{turns, rest.substr(0, tab), false,
                                       tab == std::string::npos ? std::string() : rest.substr(tab + 1)});
            }
    if (s_shots.empty())
        return;
    for (Shot& shot : s_shots) {
        if (shot.written || turns < shot.turn)
            continue;
        // Marked before writing, so a shot that fails is reported once and not tried again on
        // every frame.
        shot.written = true;
        WriteShot(application, shot);
    }
}
