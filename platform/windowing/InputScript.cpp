/*
 * Turns a script's text into InputStep records, and those records into the window messages they
 * stand for, without posting anything or keeping state between calls. ParseInputScript cuts the
 * text at semicolons and hands each non-blank piece to ParseStep, which takes it whole or refuses
 * it whole. A caller then asks MessagesOfStep for the messages at the step's turn, at the turns
 * between for a drag, and with release set once the step's turns are over. PointerOfStep places a
 * drag on its line and relies on the nonzero turns that the parser ensures.
 */
#include "platform/windowing/InputScript.h"

#include <algorithm>
#include <cstdlib>
#include <sstream>

namespace plat {

namespace {

// Ties a script name to both codes a step carries, because window messages use the virtual key
// while DirectInput state uses the keyboard's scan code.
struct NamedKey
{
    const char* name;
    WPARAM virtualKey;
    BYTE directInputKey;
};

constexpr NamedKey kNamedKeys[] = {
    {"RETURN", VK_RETURN, 0x1C}, {"TAB", VK_TAB, 0x0F},   {"SPACE", VK_SPACE, 0x39},
    {"ESCAPE", VK_ESCAPE, 0x01}, {"BACK", VK_BACK, 0x0E},
};

// The DirectInput codes of the letters in keyboard order, and of the digits 1-9, 0.
constexpr BYTE kLetterKeys[26] = {0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17, 0x24, 0x25, 0x26, 0x32,
                                  0x31, 0x18, 0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C};
// Indexed by the digit's value, so the entry for 0 comes first although its key sits after 9: '1'
// gives 0x02 and '0' gives 0x0B.
constexpr BYTE kDigitKeys[10] = {0x0B, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0A};

// Tries the named keys first, then a single character. The match is case-sensitive, so "A" is a
// key and "a" is refused. The step is left untouched when the result is false.
bool FindKey(const std::string& name, InputStep& step)
{
    for (const NamedKey& key : kNamedKeys) {
        if (name == key.name) {
            step.virtualKey = key.virtualKey;
            step.directInputKey = key.directInputKey;
            return true;
        }
    }
    if (name.size() != 1)
        return false;
    const char c = name[0];
    if (c >= 'A' && c <= 'Z') {
        // The virtual-key codes of A-Z and 0-9 equal their ASCII codes, so the character itself
        // serves; only the DirectInput code needs a table.
        step.virtualKey = static_cast<WPARAM>(c);
        step.directInputKey = kLetterKeys[c - 'A'];
        return true;
    }
    if (c >= '0' && c <= '9') {
        step.virtualKey = static_cast<WPARAM>(c);
        step.directInputKey = kDigitKeys[c - '0'];
        return true;
    }
    return false;
}

// UTF-8 to UTF-16; false for a byte sequence that is not UTF-8.
bool Utf16Of(const std::string& text, std::u16string& out)
{
    for (size_t i = 0; i < text.size();) {
        const unsigned char lead = static_cast<unsigned char>(text[i]);
        // The count of leading one bits in the first byte gives the length of the sequence; 0
        // marks a continuation byte or another byte that cannot start one.
        int length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
        if (length == 0 || i + static_cast<size_t>(length) > text.size())
            return false;
        // The mask keeps the payload bits of the lead byte. For E2 82 AC the length is 3 and the
        // mask 0x0F, leaving 2; the two continuation bytes then make it 0x82 and 0x20AC.
        char32_t code = length == 1 ? lead : lead & (0x7F >> length);
        for (int k = 1; k < length; ++k) {
            const unsigned char next = static_cast<unsigned char>(text[i + static_cast<size_t>(k)]);
            if ((next & 0xC0) != 0x80)
                return false;
            code = (code << 6) | (next & 0x3F);
        }
        // Surrogate values are refused because UTF-16 uses them only in pairs, and the pairs are
        // made below.
        if (code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return false;
        if (code >= 0x10000) {
            // A code beyond 16 bits becomes two units: 0x1F600 less 0x10000 is 0xF600, whose upper
            // bits 0x3D give 0xD83D and whose lower ten bits 0x200 give 0xDE00.
            code -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (code >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (code & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(code));
        }
        i += static_cast<size_t>(length);
    }
    return !out.empty();
}

// Reads plain decimal digits up to the limit, inclusive. A sign or any other character fails, so
// callers that allow a minus strip it first. The value may have been overwritten even when the
// result is false.
bool ReadNumber(const std::string& word, long long limit, long long& value)
{
    // Nine digits at most keep the sum far inside long long, so the limit can be compared after
    // the loop without an overflow check.
    if (word.empty() || word.size() > 9)
        return false;
    value = 0;
    for (char c : word) {
        if (c < '0' || c > '9')
            return false;
        value = value * 10 + (c - '0');
    }
    return value <= limit;
}

// Splits the piece at blanks into turn, action and arguments, then picks the action by its name
// and its exact argument count, so one argument too many refuses the step. "2 key A" gives turn 2,
// virtual key 0x41, DirectInput key 0x1E and the default of one turn. A refused step may be half
// filled; the caller must drop it.
bool ParseStep(const std::string& text, InputStep& step)
{
    std::istringstream words(text);
    std::string turn, action;
    if (!(words >> turn >> action))
        return false;
    long long number = 0;
    // Turns count from 1, so turn 0 is refused.
    if (!ReadNumber(turn, 100000000, number) || number == 0)
        return false;
    step.turn = static_cast<unsigned>(number);
    std::vector<std::string> arguments;
    for (std::string word; words >> word;)
        arguments.push_back(word);
    if (action == "key" && arguments.size() == 1) {
        step.action = InputStep::Action::Key;
        return FindKey(arguments[0], step);
    }
    if (action == "hold" && arguments.size() == 2) {
        step.action = InputStep::Action::Key;
        long long turns = 0;
        if (!ReadNumber(arguments[1], 100000, turns) || turns == 0)
            return false;
        step.turns = static_cast<unsigned>(turns);
        return FindKey(arguments[0], step);
    }
    if (action == "text" && arguments.size() == 1) {
        step.action = InputStep::Action::Text;
        return Utf16Of(arguments[0], step.text);
    }
    if ((action == "click" || action == "move" || action == "rclick") && arguments.size() == 2) {
        step.action = action == "click"  ? InputStep::Action::Click
                      : action == "move" ? InputStep::Action::Move
                                         : InputStep::Action::RightClick;
        long long x = 0, y = 0;
        if (!ReadNumber(arguments[0], 16384, x) || !ReadNumber(arguments[1], 16384, y))
            return false;
        step.x = static_cast<int>(x);
        step.y = static_cast<int>(y);
        return true;
    }
    if (action == "wheel" && arguments.size() == 3) {
        step.action = InputStep::Action::Wheel;
        long long x = 0, y = 0, notches = 0;
        // The minus is taken off before the digits are read and put back afterwards: "-3" is read
        // as 3 and stored as -3. A lone "-" leaves an empty word, which ReadNumber refuses.
        const bool back = !arguments[2].empty() && arguments[2][0] == '-';
        if (!ReadNumber(arguments[0], 16384, x) || !ReadNumber(arguments[1], 16384, y) ||
            !ReadNumber(back ? arguments[2].substr(1) : arguments[2], 100, notches) || notches == 0)
            return false;
        step.x = static_cast<int>(x);
        step.y = static_cast<int>(y);
        step.notches = static_cast<int>(back ? -notches : notches);
        return true;
    }
    if ((action == "drag" || action == "rdrag") && (arguments.size() == 4 || arguments.size() == 5)) {
        step.action = InputStep::Action::Drag;
        step.right = action == "rdrag";
        step.turns = InputStep::DRAG_TURNS;
        long long turns = 0;
        if (arguments.size() == 5) {
            // Giving the length is what makes a drag slow, even when it equals DRAG_TURNS. The
            // least length of 2 leaves a turn between press and release.
            if (!ReadNumber(arguments[4], InputStep::LONGEST_DRAG, turns) || turns < 2)
                return false;
            step.turns = static_cast<unsigned>(turns);
            step.slow = true;
        }
        long long values[4] = {};
        for (int i = 0; i < 4; ++i)
            if (!ReadNumber(arguments[i], 16384, values[i]))
                return false;
        step.x = static_cast<int>(values[0]);
        step.y = static_cast<int>(values[1]);
        step.x2 = static_cast<int>(values[2]);
        step.y2 = static_cast<int>(values[3]);
        return true;
    }
    return false;
}

} // namespace

// Steps keep the order of the text and are not sorted by turn. Blank pieces, as in "5 key A;;7 key
// B" or after a closing semicolon, are skipped without being reported. refused may be null, and
// then unreadable steps are dropped silently.
std::vector<InputStep> ParseInputScript(const std::string& script, std::vector<std::string>* refused)
{
    std::vector<InputStep> steps;
    size_t start = 0;
    while (start <= script.size()) {
        size_t end = script.find(';', start);
        if (end == std::string::npos)
            end = script.size();
        const std::string text = script.substr(start, end - start);
        if (text.find_first_not_of(" \t") != std::string::npos) {
            InputStep step;
            if (ParseStep(text, step))
                steps.push_back(step);
            else if (refused)
                refused->push_back(text);
        }
        // For the last piece end is the script's size, so start goes one past it and ends the
        // loop.
        start = end + 1;
    }
    return steps;
}

// A drag is interpolated in whole pixels: from (100, 50) to (200, 90) over 4 turns, since 1 gives
// (125, 60). Neither this function nor MessagesOfStep looks at slow, so leaving out turns is up to
// the caller.
POINT PointerOfStep(const InputStep& step, unsigned since)
{
    if (step.action != InputStep::Action::Drag)
        return POINT{step.x, step.y};
    // The cap keeps the pointer at the drag's end for any later turn. Multiplying before dividing
    // makes the last turn land exactly on the end point.
    const unsigned along = std::min(since, step.turns);
    return POINT{step.x + (step.x2 - step.x) * static_cast<int>(along) / static_cast<int>(step.turns),
                 step.y + (step.y2 - step.y) * static_cast<int>(along) / static_cast<int>(step.turns)};
}

// Only a drag uses since. For the other actions a call without release gives the opening messages
// again, so it belongs to the step's first turn alone. Text, Move and Wheel give an empty list on
// release.
std::vector<ScriptMessage> MessagesOfStep(const InputStep& step, bool release, unsigned since)
{
    std::vector<ScriptMessage> messages;
    switch (step.action) {
    case InputStep::Action::Key: {
        const LPARAM scan = static_cast<LPARAM>(step.directInputKey) << 16;
        // The low word is the repeat count, the scan code starts at bit 16, and a release also
        // sets bits 30 and 31 (key was down, key goes up). For A that is 0x001E0001 down and
        // 0xC01E0001 up.
        if (release)
            messages.push_back({WM_KEYUP, step.virtualKey, scan | 1 | (LPARAM(3) << 30)});
        else
            messages.push_back({WM_KEYDOWN, step.virtualKey, scan | 1});
        break;
    }
    case InputStep::Action::Text:
        if (!release)
            for (char16_t unit : step.text)
                messages.push_back({WM_CHAR, static_cast<WPARAM>(unit), 1});
        break;
    case InputStep::Action::Move:
        if (!release)
            messages.push_back({WM_MOUSEMOVE, 0, MAKELPARAM(step.x, step.y)});
        break;
    case InputStep::Action::Click: {
        const LPARAM position = MAKELPARAM(step.x, step.y);
        if (release) {
            messages.push_back({WM_LBUTTONUP, 0, position});
        } else {
            messages.push_back({WM_MOUSEMOVE, 0, position});
            messages.push_back({WM_LBUTTONDOWN, MK_LBUTTON, position});
        }
        break;
    }
    case InputStep::Action::RightClick: {
        const LPARAM position = MAKELPARAM(step.x, step.y);
        if (release) {
            messages.push_back({WM_RBUTTONUP, 0, position});
        } else {
            messages.push_back({WM_MOUSEMOVE, 0, position});
            messages.push_back({WM_RBUTTONDOWN, MK_RBUTTON, position});
        }
        break;
    }
    case InputStep::Action::Drag: {
        // A release ignores since and uses the full length, so the button comes up at the drag's
        // end.
        const POINT at = PointerOfStep(step, release ? step.turns : since);
        const LPARAM position = MAKELPARAM(at.x, at.y);
        const WPARAM held = step.right ? MK_RBUTTON : MK_LBUTTON;
        if (release) {
            messages.push_back({WM_MOUSEMOVE, held, position});
            messages.push_back({static_cast<UINT>(step.right ? WM_RBUTTONUP : WM_LBUTTONUP), 0, position});
        } else if (since == 0) {
            messages.push_back({WM_MOUSEMOVE, 0, position});
            messages.push_back({static_cast<UINT>(step.right ? WM_RBUTTONDOWN : WM_LBUTTONDOWN), held, position});
        } else {
            messages.push_back({WM_MOUSEMOVE, held, position});
        }
        break;
    }
    case InputStep::Action::Wheel:
        // The wheel's position is the screen's: the caller moves it by the window's client origin.
        if (!release) {
            messages.push_back({WM_MOUSEMOVE, 0, MAKELPARAM(step.x, step.y)});
            // The signed distance goes into the upper word. The cast to uint16_t stops a negative
            // one from spreading into higher bits: -1 notch is -120, stored as 0xFF88 and shifted
            // to 0xFF880000.
            messages.push_back({WM_MOUSEWHEEL, static_cast<WPARAM>(static_cast<uint16_t>(step.notches * WHEEL_DELTA)) << 16,
                                MAKELPARAM(step.x, step.y)});
        }
        break;
    }
    return messages;
}

} // namespace plat
