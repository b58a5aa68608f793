#pragma once
// One party board entry in full (window 301, 370 x 397): the board's title and badge, the poster with the channel
// and zone, the play style, purpose and playing-time lines, the comment in a read-only edit, and three buttons
// (message, withdraw, close). The party board detail task fills it.

#include "Graphics/GraphicsLib/Gfc/src/KvUI_WindowCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_WindowIds.h"

#include <gfc/GImageCtrl.h>
#include <gfc/GObject.h>

#include <cstdint>

class GFormattedString;
class KvUI_ButtonCtrl;
class KvUI_EditCtrl;
class KvUI_LabelCtrl;

// The entry as the window shows it, in two parts. Texts are UTF-8; a field need not hold its terminator.
struct PTDetailPoster
{
    int32_t m_leading = 0;
    char m_name[192] = {};
    int32_t m_unused = 0;
    char m_channelName[192] = {};
    char m_zoneName[192] = {};
};

struct PTDetailLines
{
    int32_t m_mode = 0; // -1 none, 0 invite board, 1 aspire board
    char m_purpose[192] = {};
    char m_playStyle[192] = {};
    char m_startTime[96] = {};
    char m_endTime[96] = {};
    char m_comment[768] = {};
};

struct PTDetailRecord
{
    PTDetailPoster m_poster;
    PTDetailLines m_lines;
};

class RvUI_Window_PTDetail : public KvUI_WindowCtrl
{
public:
    KVUI_DECLARE_CLASS(RvUI_Window_PTDetail)
    static constexpr int32_t WINDOW_ID = RV_WINDOW_PT_DETAIL;
    static constexpr int WIDTH = 370;
    static constexpr int HEIGHT = 397;
    static constexpr int BUTTONS = 3;
    static constexpr int32_t MODE_NONE = -1;
    static constexpr int32_t MODE_INVITE = 0;
    static constexpr int32_t MODE_ASPIRE = 1;
    static constexpr int32_t IMAGE_BADGE = 62274;
    static constexpr int32_t TEXT_TITLE_INVITE = 96100;
    static constexpr int32_t TEXT_TITLE_ASPIRE = 96110;
    static constexpr int32_t TEXT_SUBTITLE_INVITE = 96104;
    static constexpr int32_t TEXT_SUBTITLE_ASPIRE = 94011;
    static constexpr int32_t TEXT_PURPOSE = 96112;
    static constexpr int32_t TEXT_PLAY_STYLE = 96113;
    static constexpr int32_t TEXT_TIME = 96114;
    static constexpr int32_t COMMENT_CHARACTERS = 200;
    static constexpr int32_t COMMENT_LINES = 4;
    static constexpr int32_t MASK_NO_MESSAGE_NO_WITHDRAW = 0x01;
    static constexpr int32_t MASK_NO_WITHDRAW = 0x02;
    static constexpr int32_t MASK_NO_MESSAGE = 0x04;

    struct Controls
    {
        GRef<KvUI_ButtonCtrl> buttons[BUTTONS];
        GRef<KvUI_LabelCtrl> title;
        GRef<GImageCtrl> icon;
        GRef<KvUI_LabelCtrl> name;
        GRef<KvUI_LabelCtrl> channel;
        GRef<KvUI_LabelCtrl> zone;
        GRef<GImageCtrl> badge;
        GRef<KvUI_LabelCtrl> subtitle;
        GRef<KvUI_LabelCtrl> purpose;
        GRef<KvUI_LabelCtrl> playStyle;
        GRef<KvUI_LabelCtrl> time;
        GRef<KvUI_EditCtrl> comment;
    };

    RvUI_Window_PTDetail();
    RvUI_Window_PTDetail(const RvUI_Window_PTDetail& kOther);
    ~RvUI_Window_PTDetail() override;

    // The toolkit's own handling, not the window base's.
    bool HandleMessage(const GMessage& kMessage) override;
    void BuildContents(int iArgument) override;

    void SetDetail(PTDetailRecord kRecord);
    // Every button enabled, then 0x01 disables message and withdraw, 0x02 withdraw, 0x04 message.
    void SetButtonStates(int32_t iMask);

    const Controls& GetControls() const { return controls; }
    const GFormattedString* GetCommentText() const { return commentText; }

private:
    void ReleaseControls();

    Controls controls;
    GRef<GFormattedString> commentText;
};
