#pragma once
// Writing classic dialog templates into memory.

#include <windows.h>

// Appends one control at the cursor: the cursor is first rounded up to a multiple of 4 bytes
// (templates start on such a boundary), then the item header is written with WS_CHILD |
// WS_VISIBLE added to the style and extended style 0, then the class name and the text as
// terminated UTF-16 (converted from the ANSI code page) and a creation-data size of 0; the
// cursor is left behind them. False, with the cursor and the memory as they were, when the
// item would not fit before pbyEnd or a text cannot be converted.
bool AppendDialogItem(BYTE*& pbyCursor, const BYTE* pbyEnd, DWORD uiStyle, short sX, short sY, short sWidth,
                      short sHeight, WORD usId, const char* pcClassName, const char* pcText);

// Appends a terminated UTF-16 string converted from the ANSI code page; the same failure.
bool AppendDialogString(BYTE*& pbyCursor, const BYTE* pbyEnd, const char* pcText);
