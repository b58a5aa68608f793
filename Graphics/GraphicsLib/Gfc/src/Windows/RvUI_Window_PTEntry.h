#pragma once
// The party board's entry form (id 300): the poster's name, a purpose and a play style to choose, a playing time
// from hour and minute to hour and minute, a comment of up to 200 characters, and the post and close buttons. The
// open entry task (invite or aspire board) fills the form and reads it back; the choices raise no message, the
// window keeps what was chosen.

#include "Graphics/GraphicsLib/Gfc/src/KvUI_WindowCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_WindowIds.h"
#include "client/game/records/RvPartyBoardRecords.h"

#include <gfc/GImageCtrl.h>

#include <cstdint>
#include <list>

class KvUI_ButtonCtrl;
class KvUI_ComboBoxCtrl;
class KvUI_EditCtrl;
class KvUI_LabelCtrl;

class RvUI_Window_PTEntry : public KvUI_WindowCtrl
{
public:
    KVUI_DECLARE_CLASS(RvUI_Window_PTEntry)
    static constexpr int32_t WINDOW_ID = RV_WINDOW_PT_ENTRY;
    static constexpr int WIDTH = 370;
    static constexpr int HEIGHT = 397;
    static constexpr int CHOICES = 6;
    static constexpr int CHOICE_PURPOSE = 0;
    static constexpr int CHOICE_PLAY_STYLE = 1;
    static constexpr int CHOICE_START_HOUR = 2;
    static constexpr int CHOICE_START_MINUTE = 3;
    static constexpr int CHOICE_END_HOUR = 4;
    static constexpr int CHOICE_END_MINUTE = 5;
    static constexpr int COMMENT_CHARACTERS = 200;
    static constexpr int COMMENT_LINES = 4;
    static constexpr int32_t IMAGE_FRAME = 62030;
    static constexpr int32_t IMAGE_ICON = 61066;
    static constexpr int32_t TEXT_TITLE_INVITE = 95100;
    static constexpr int32_t TEXT_TITLE_ASPIRE = 95111;
    static constexpr int32_t TEXT_POST = 95000;
    static constexpr int32_t TEXT_CLOSE = 94004;

    RvUI_Window_PTEntry();
    RvUI_Window_PTEntry(const RvUI_Window_PTEntry& kOther);
    ~RvUI_Window_PTEntry() override;

    bool HandleMessage(const GMessage& kMessage) override;
    void BuildContents(int iArgument) override;
    bool OnRestore(const void* pvOpenParam, const WindowRestoreParam* pkRestoreParam) override;

    void SetForm(const PartyBoardForm& kForm);
    void SetChoiceLists(std::list<PartyBoardText192> kPurposes, std::list<PartyBoardText192> kPlayStyles);
    void GetForm(PartyBoardFormInput& kInput) const;
    void SetButtonStates(int32_t iMask);

    int32_t GetChosenItem(int iChoice) const { return iChoice >= 0 && iChoice < CHOICES ? chosen[iChoice] : 0; }
    KvUI_ComboBoxCtrl* GetChoice(int i) const { return i >= 0 && i < CHOICES ? choices[i].Get() : nullptr; }
    KvUI_EditCtrl* GetCommentEdit() const { return commentEdit; }
    KvUI_ButtonCtrl* GetButton(int i) const { return i == 0 || i == 1 ? buttons[i].Get() : nullptr; }
    KvUI_LabelCtrl* GetTitleLabel() const { return titleLabel; }
    KvUI_LabelCtrl* GetNameLabel() const { return nameLabel; }
    KvUI_LabelCtrl* GetChannelLabel() const { return channelLabel; }
    KvUI_LabelCtrl* GetZoneLabel() const { return zoneLabel; }

private:
    void ReleaseControls();

    GRef<GImageCtrl> frameImage;
    GRef<GImageCtrl> iconImage;
    GRef<KvUI_LabelCtrl> nameLabel;
    GRef<KvUI_LabelCtrl> channelLabel;
    GRef<KvUI_LabelCtrl> zoneLabel;
    GRef<KvUI_LabelCtrl> titleLabel;
    GRef<KvUI_ComboBoxCtrl> choices[CHOICES];
    GRef<KvUI_EditCtrl> commentEdit;
    GRef<KvUI_ButtonCtrl> buttons[2];
    int32_t chosen[CHOICES] = {};
};
