#pragma once
// The gallery's sheet of controls while no window has landed: every control kind of the UI in each of its
// states (normal, hot, pressed, disabled, focused, selected) with Japanese texts. Hot, pressed and focused
// come from real input, one cell at a time, so the sheet is put together from one frame per such cell.

#include <gfc/GDraw.h>

#include <cstdint>
#include <string>
#include <vector>

class GCtrl;

namespace window_test {

class WindowTest;

struct CellFaults
{
    bool bBlank = false;   // nothing drawn inside the control
    bool bTextCut = false; // a glyph cut or outside the control, or fewer glyphs than the captions' characters
};

struct ControlSheetResult
{
    std::string kPath;                  // the PNG written, "" when it could not be
    std::vector<std::string> kKinds;    // the rows, in order
    std::vector<std::string> kProblems; // cells that stick out of their place, texts that do not fit

    std::vector<std::string> kBlank; // cells that drew nothing of their own
};

// Builds the sheet in the started UI of the test and writes it as <screens>/ControlSheet.png.
ControlSheetResult WriteControlSheet(WindowTest& kTest);

// What the frame's operations show of one control: whether it drew anything and whether its texts (the captions
// given; spaces and line breaks draw no glyph) lie whole inside it. A control whose content scrolls may show only
// part of its text and cut it at its sides, and at its top and bottom when it scrolls down too (a single-line edit
// scrolls only sideways).
CellFaults FaultsOfCell(const std::vector<GDrawOp>& kOps, const GCtrl* pkControl, const std::u16string& kCaptions,
                        bool bScrolls, bool bScrollsDown = true);

} // namespace window_test
