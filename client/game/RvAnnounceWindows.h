#pragma once
// What the text helpers call on the announcement windows (ids 210, 211 and 215), the episode
// notice windows (216 and 217) and the chat window (6). Each window class implements its
// interface beside KvUI_WindowCtrl; the helpers find the window by its id and test it for
// the interface.

#include <cstdint>

class RvAnnounceLines
{
public:
    virtual ~RvAnnounceLines() = default;
    // Adds a line and gives its id (0 when the window refuses the text). Mode 0 ignores a text
    // already shown; modes 2, 4 and 5 clear the window first.
    virtual int32_t AddMessage(const char* pcText, uint32_t uiArgb, float fSeconds, int32_t iValueA, int32_t iValueB,
                               int32_t iMode) = 0;
    virtual void ClearMessages() = 0;
    virtual void RemoveMessage(int32_t iLineId) = 0;
    virtual bool HasMessage(int32_t iLineId) const = 0;
};

// Window 216: two texts.
class RvEpisodeNoticeTexts
{
public:
    virtual ~RvEpisodeNoticeTexts() = default;
    virtual void SetFirstText(const char* pcText) = 0;
    virtual void SetSecondText(const char* pcText) = 0;
};

// Window 217: one text shown for a while.
class RvEpisodeCompleteText
{
public:
    virtual ~RvEpisodeCompleteText() = default;
    virtual void ShowText(const char* pcText, float fSeconds) = 0;
};

// Window 6: the chat input box.
class RvChatInputBox
{
public:
    virtual ~RvChatInputBox() = default;
    virtual void SetInputText(const char* pcText) = 0;
    virtual void SelectTab(int32_t iTab) = 0;
    virtual void FocusInput() = 0;
};

// Window 218: one line of an NPC's monologue: the speaker's name, the text, the image to show (-1 none) and
// the seconds the line stays.
class RvNpcTalkNotice
{
public:
    virtual ~RvNpcTalkNotice() = default;
    virtual void SetTalk(const char* pcSpeaker, const char* pcText, int32_t iImageId, float fSeconds) = 0;
};
