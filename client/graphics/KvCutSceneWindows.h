#pragma once
// The windows the cut-scenes write to: the announcement windows (ids 210 to 215) that show
// message lines, and the speech-balloon window (id 200). The UI side implements the
// interfaces and registers a provider; until a window is there, a call logs that it is
// missing and the cut-scene goes on without it. Main thread only.

#include <cstdint>

class KvAnnounceLines
{
public:
    virtual ~KvAnnounceLines() = default;
    // A UTF-8 line in an ARGB colour for that many seconds (0: until cleared); the line's serial.
    virtual int32_t AddMessage(const char* pcText, uint32_t uiColor, float fSeconds) = 0;
    virtual void ClearMessages() = 0;
};

class KvSpeechBalloon
{
public:
    virtual ~KvSpeechBalloon() = default;
    virtual void SetAnchor(int32_t iX, int32_t iY, bool bPlace) = 0;
    virtual void SetDim(bool bDim) = 0;
    virtual void SetMode(int32_t iMode) = 0;
    // The text as UTF-16, laid out by the window as formatted text.
    virtual void SetText(const char16_t* pcText, bool bPlace) = 0;
};

class KvCutSceneWindowProvider
{
public:
    virtual ~KvCutSceneWindowProvider() = default;
    // The announcement window of the id, created when absent if asked; null when there is none
    // or it is not an announcement window.
    virtual KvAnnounceLines* FindAnnounceWindow(int32_t iWindowId, bool bCreate) = 0;
    // Opens the speech-balloon window; null when it is not a balloon window.
    virtual KvSpeechBalloon* OpenBalloonWindow() = 0;
    virtual void CloseBalloonWindow() = 0;
};

// The provider in use, or null; a null provider removes it.
void SetCutSceneWindowProvider(KvCutSceneWindowProvider* pkProvider);
KvCutSceneWindowProvider* GetCutSceneWindowProvider();

// The provider's answer, with a log line naming the caller when the window is missing.
KvAnnounceLines* FindAnnounceWindow(const char* pcCaller, int32_t iWindowId, bool bCreate);
KvSpeechBalloon* OpenBalloonWindow(const char* pcCaller);
void CloseBalloonWindow();
