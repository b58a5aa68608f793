#pragma once
// The clan information window (id 329, 370 x 512): the own clan's name, zone, master, member count, level with
// its progress gauge, the emblem's two layers and a list of the clan skills four rows at a time. The clan
// information task fills it; its two buttons (emblem editor, close) reach the task through the interface-event
// task.

#include "Graphics/GraphicsLib/Gfc/src/KvUI_BitmapFontCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ButtonCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_WindowCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_WindowIds.h"

#include <gfc/GImageCtrl.h>
#include <gfc/GLabelCtrl.h>
#include <gfc/GRangeCtrl.h>

#include <cstddef>
#include <cstdint>
#include <vector>

// What the task hands the window about the clan; texts are NUL-terminated UTF-8 cut to 191 bytes.
struct RvClanInfoRecord
{
    static constexpr size_t TEXT_SIZE = 192;
    char clanName[TEXT_SIZE] = {};
    char zoneName[TEXT_SIZE] = {};
    char masterName[TEXT_SIZE] = {};
    int32_t memberCount = 0;
    int32_t clanLevel = 0;
    int32_t progress = 0;
    int32_t span = 0;
};

// One clan skill row: name and description from the client skill table, and the clan level it needs.
struct RvClanSkillEntry
{
    static constexpr size_t NAME_SIZE = 192;
    static constexpr size_t DESCRIPTION_SIZE = 6144;
    char name[NAME_SIZE] = {};
    char description[DESCRIPTION_SIZE] = {};
    uint8_t requiredLevel = 0;
};

class RvUI_Window_ClanInfo : public KvUI_WindowCtrl
{
public:
    KVUI_DECLARE_CLASS(RvUI_Window_ClanInfo)
    static constexpr int32_t WINDOW_ID = RV_WINDOW_CLAN_INFO;
    static constexpr int WIDTH = 370;
    static constexpr int HEIGHT = 512;
    static constexpr int ROWS = 4;
    static constexpr int BUTTONS = 2;
    static constexpr int32_t EMBLEM_LEVEL = 3; // below it the emblem is hidden and cannot be edited
    static constexpr int32_t IMAGE_TITLE_BAND = 62019;
    static constexpr int32_t IMAGE_ATLAS = 62419;
    static constexpr int32_t IMAGE_EMBLEM_PLATE = 62420;
    static constexpr int32_t IMAGE_INFO_PLATE = 62421;
    static constexpr int32_t IMAGE_GAUGE = 62422;
    static constexpr int32_t IMAGE_ROW_SECOND = 62423;
    static constexpr int32_t IMAGE_ROW_FIRST = 62424;
    static constexpr int32_t IMAGE_HEADER_LEFT = 62414;
    static constexpr int32_t IMAGE_HEADER_EDGE = 62425;
    static constexpr int32_t IMAGE_HEADER_LINE = 62416;
    static constexpr int32_t IMAGE_BUTTON_STRIP = 62031;
    static constexpr int32_t TEXT_TITLE = 105106;
    static constexpr int32_t TEXT_ZONE = 105100;
    static constexpr int32_t TEXT_MASTER = 105101;
    static constexpr int32_t TEXT_MEMBERS = 105102;
    static constexpr int32_t TEXT_LEVEL = 105104;
    static constexpr int32_t TEXT_SKILLS = 105105;
    static constexpr int32_t TEXT_BUTTONS[BUTTONS] = {104102, 9014};
    static constexpr uint32_t DISABLED_FLAG = 0x2u;

    struct SkillRow
    {
        GRef<GImageCtrl> frame;
        GRef<GImageCtrl> first;
        GRef<GImageCtrl> second;
        GRef<GLabelCtrl> name;
        GRef<GLabelCtrl> description;
        GRef<KvUI_BitmapFontCtrl> level;
    };

    RvUI_Window_ClanInfo();
    RvUI_Window_ClanInfo(const RvUI_Window_ClanInfo& kOther);
    ~RvUI_Window_ClanInfo() override;

    bool HandleMessage(const GMessage& kMessage) override;
    void BuildContents(int iArgument) override;

    void SetInfo(const RvClanInfoRecord& kRecord);
    void SetSkillList(const std::vector<RvClanSkillEntry>& kEntries);
    void SetEmblem(int32_t iBaseId, int32_t iMarkId, int32_t iBaseRed, int32_t iBaseGreen, int32_t iBaseBlue,
                   int32_t iMarkRed, int32_t iMarkGreen, int32_t iMarkBlue);
    void RefreshSkillRows();

    // The gauge's width for a progress within a span: 5 + 10 x trunc(20 x progress / span), the progress held
    // within 0 .. span (5 without a span).
    static int GaugeWidth(int32_t iProgress, int32_t iSpan);

    const RvClanInfoRecord& GetInfo() const { return info; }
    const std::vector<RvClanSkillEntry>& GetSkills() const { return skills; }
    const int32_t* GetEmblemValues() const { return emblem; }
    const SkillRow& GetRow(int i) const { return rows[i]; }
    GImageCtrl* GetEmblemLayer(int i) const { return i == 0 || i == 1 ? emblemLayers[i].Get() : nullptr; }
    GImageCtrl* GetGauge() const { return gauge; }
    GLabelCtrl* GetNameLabel() const { return nameLabel; }
    GLabelCtrl* GetZoneLabel() const { return zoneLabel; }
    GLabelCtrl* GetMasterLabel() const { return masterLabel; }
    KvUI_BitmapFontCtrl* GetMemberText() const { return memberText; }
    KvUI_BitmapFontCtrl* GetLevelText() const { return levelText; }
    KvUI_ButtonCtrl* GetButton(int i) const { return i == 0 || i == 1 ? buttons[i].Get() : nullptr; }
    GScrollCtrl* GetScrollBar() const { return scrollBar; }

private:
    void ReleaseControls();

    RvClanInfoRecord info;
    std::vector<RvClanSkillEntry> skills;
    int32_t emblem[8] = {};
    GRef<GImageCtrl> emblemLayers[2];
    GRef<GImageCtrl> gauge;
    GRef<GLabelCtrl> nameLabel;
    GRef<GLabelCtrl> zoneLabel;
    GRef<GLabelCtrl> masterLabel;
    GRef<KvUI_BitmapFontCtrl> memberText;
    GRef<KvUI_BitmapFontCtrl> levelText;
    GRef<KvUI_ButtonCtrl> buttons[BUTTONS];
    GRef<GScrollCtrl> scrollBar;
    SkillRow rows[ROWS];
};
