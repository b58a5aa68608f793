/*
 * Passes debug text to an optional sink and user reports to a replaceable message box function.
 * The three output functions differ just in the level they send; SendToDebugSink formats their
 * arguments into a stack buffer. Both hooks may be null, which drops the text or the report.
 */
#include "engine/system/NiDebug.h"

#include "engine/system/NiStringUtil.h"

#include <atomic>
#include <cstdarg>

namespace {

// Atomic because the sink may be exchanged while other threads are writing output.
std::atomic<NiDebugSink> g_pfnDebugSink{nullptr};

void SendToDebugSink(NiDebugLevel eLevel, const char* pcFormat, va_list kArgs)
{
    // Read once, so that the pointer tested is also the pointer called, even if the sink is
    // replaced meanwhile.
    NiDebugSink pfnSink = g_pfnDebugSink.load();
    if (!pfnSink)
        return;
    char acText[2048];
    FormatToBufferV(acText, sizeof(acText), pcFormat, kArgs);
    pfnSink(eLevel, acText);
}

} // namespace

NiMessageBoxFunction NiMessageBoxHook = NiDefaultMessageBox;

void NiDebugOutput(const char* pcFormat, ...)
{
    va_list kArgs;
    va_start(kArgs, pcFormat);
    SendToDebugSink(NI_DEBUG_OUTPUT, pcFormat, kArgs);
    va_end(kArgs);
}

void NiDebugTrace(const char* pcFormat, ...)
{
    va_list kArgs;
    va_start(kArgs, pcFormat);
    SendToDebugSink(NI_DEBUG_TRACE, pcFormat, kArgs);
    va_end(kArgs);
}

void NiDebugTraceAlt(const char* pcFormat, ...)
{
    va_list kArgs;
    va_start(kArgs, pcFormat);
    SendToDebugSink(NI_DEBUG_TRACE_ALT, pcFormat, kArgs);
    va_end(kArgs);
}

void NiDebugSetSink(NiDebugSink pfnSink)
{
    g_pfnDebugSink.store(pfnSink);
}

NiDebugSink NiDebugGetSink()
{
    return g_pfnDebugSink.load();
}

int NiDefaultMessageBox(const char* pcText, const char* pcCaption, HWND hWnd)
{
    return MessageBoxA(hWnd, pcText, pcCaption, MB_OK | MB_TOPMOST);
}

int NiMessageBox(const char* pcText, const char* pcCaption, HWND hWnd)
{
    NiMessageBoxFunction pfnHook = NiMessageBoxHook;
    return pfnHook ? pfnHook(pcText, pcCaption, hWnd) : 0;
}
