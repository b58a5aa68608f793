#pragma once
// Formatted texts for balloon help, captions and messages.

#include <gfc/GString.h>

// A formatted text of the game's markup; null for a null text. The caller owns the reference.
GFormattedString* CreateGTMLText(const char16_t* pcText);
// The text unchanged, coloured 0xFFDCFFFF over its whole length; null for a null text.
GFormattedString* CreateColoredText(const char16_t* pcText);
// UTF-8 to at most uiUnits - 1 UTF-16 units, cut between characters (never inside a pair).
GString KvUI_Utf8ToBoundedText(const char* pcText, size_t uiUnits);
