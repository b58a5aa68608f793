#pragma once
// The keys of the desktop's keyboard as the programs see them: a USB HID usage (the scan code SDL reports, the key's
// place on the keyboard whatever its layout) to the DirectInput key code and the virtual key of the key messages.

#include "win32/windowing.h"

namespace plat::desktop {

struct KeyCodes
{
    BYTE directInputKey = 0; // 0: the key has no DirectInput code
    WPARAM virtualKey = 0;
};

// Marks the key messages of the desktop's keyboard (a bit the platform leaves reserved): their characters come as
// WM_CHAR from the text the desktop typed, so TranslateMessage adds only the control characters (Enter, Backspace,
// Tab, Escape) for them.
constexpr LPARAM kCharactersFromText = LPARAM(1) << 25;

// The codes of the key at this HID usage; both 0 for a usage the programs have no key for.
KeyCodes KeyOfUsage(int usage);

// The lParam of a key message: repeat count 1, the key's scan code (the DirectInput code without its
// extended-key bit, which goes to bit 24), the context bit, and the previous and transition bits.
LPARAM KeyMessageParameter(BYTE directInputKey, bool down, bool repeat, bool alt);

} // namespace plat::desktop
