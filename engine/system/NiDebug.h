#pragma once
// The engine's debug-output hooks and its message-box hook.
//
// NiDebugOutput (information), NiDebugTrace (warnings) and NiDebugTraceAlt (errors) take
// printf-style arguments and are silent: unless a test or a tool installs a sink, they do
// not even format their text, and they have no other effect.

#include <windows.h>

enum NiDebugLevel
{
    NI_DEBUG_OUTPUT = 0,
    NI_DEBUG_TRACE = 1,
    NI_DEBUG_TRACE_ALT = 2,
};

void NiDebugOutput(const char* pcFormat, ...) __attribute__((format(printf, 1, 2)));
void NiDebugTrace(const char* pcFormat, ...) __attribute__((format(printf, 1, 2)));
void NiDebugTraceAlt(const char* pcFormat, ...) __attribute__((format(printf, 1, 2)));

// Receives the formatted text of every debug-output call (cut to 2047 characters) while it
// is installed; null (the default) keeps the hooks silent. May be called from any thread.
typedef void (*NiDebugSink)(NiDebugLevel eLevel, const char* pcText);
void NiDebugSetSink(NiDebugSink pfnSink);
NiDebugSink NiDebugGetSink();

// Reports to the user: (text, caption, owner window or null) -> the button chosen. Replaceable;
// null drops every report.
typedef int (*NiMessageBoxFunction)(const char* pcText, const char* pcCaption, HWND hWnd);
extern NiMessageBoxFunction NiMessageBoxHook;

// The default hook: a top-most OK box with that text and caption.
int NiDefaultMessageBox(const char* pcText, const char* pcCaption, HWND hWnd);

// Reports through the hook when one is installed; 0 when the report was dropped.
int NiMessageBox(const char* pcText, const char* pcCaption, HWND hWnd = nullptr);
