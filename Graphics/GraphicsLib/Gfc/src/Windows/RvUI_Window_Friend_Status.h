#pragma once
// The own friend profile window (id 253, 370 x 303): a two-way option, the presence status (three choices) and a
// comment of at most 48 characters, with two answers that the friend list task reads. While it is open it covers
// the friend window and takes that window's input.

#include "Graphics/GraphicsLib/Gfc/src/KvUI_EditCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ListBase.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_RadioButtonCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_WindowCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_WindowIds.h"

#include <gfc/GObject.h>

#include <cstddef>
#include <cstdint>

// The profile as the window holds it and the task reads it.
struct RvFriendProfile
{
    static constexpr size_t COMMENT_SIZE = 256;

    int32_t optionChoice = 0;
    int32_t statusChoice = 0;
    char comment[COMMENT_SIZE] = {};
};

class RvUI_Window_Friend_Status : public KvUI_WindowCtrl
{
public:
    KVUI_DECLARE_CLASS(RvUI_Window_Friend_Status)
    static constexpr int32_t WINDOW_ID = RV_WINDOW_FRIEND_STATUS;
    static constexpr int WIDTH = 370;
    static constexpr int HEIGHT = 303;
    static constexpr int OPTIONS = 2;
    static constexpr int STATUSES = 3;
    static constexpr int COMMENT_CHARACTERS = 48;
    static constexpr size_t COMMENT_UTF8_SIZE = 768;
    static constexpr int32_t IMAGE_HEADER = 62019;
    static constexpr int32_t TEXT_LABELS[4] = {7100, 7101, 7102, 7103};
    static constexpr int32_t TEXT_OPTIONS[OPTIONS] = {7000, 7001};
    static constexpr int32_t TEXT_STATUSES[STATUSES] = {7010, 7011, 7012};
    static constexpr int32_t TEXT_APPLY = 7104;
    static constexpr int32_t TEXT_CANCEL = 7105;

    RvUI_Window_Friend_Status();
    RvUI_Window_Friend_Status(const RvUI_Window_Friend_Status& kOther);
    ~RvUI_Window_Friend_Status() override;

    void SetProfile(int32_t iOptionChoice, int32_t iStatusChoice, const char* pcComment);
    RvFriendProfile GetProfile();

    void BuildContents(int iArgument) override;
    bool OnRestore(const void* pvOpenParam, const WindowRestoreParam* pkRestoreParam) override;
    bool Close(const WindowStateParam* pkParam) override;
    bool HandleMessage(const GMessage& kMessage) override;

    KvUI_EditCtrl* GetCommentEdit() const { return commentEdit; }
    KvUI_RadioButtonCtrl* GetOption(int i) const { return i >= 0 && i < OPTIONS ? options[i].Get() : nullptr; }
    KvUI_RadioButtonCtrl* GetStatus(int i) const { return i >= 0 && i < STATUSES ? statuses[i].Get() : nullptr; }
    KvUI_ListBase* GetAnswer(int i) const { return i == 0 || i == 1 ? answers[i].Get() : nullptr; }

private:
    void ReleaseControls();

    RvFriendProfile profile;
    GRef<KvUI_RadioButtonCtrl> options[OPTIONS];
    GRef<KvUI_RadioButtonCtrl> statuses[STATUSES];
    GRef<KvUI_EditCtrl> commentEdit;
    GRef<KvUI_ListBase> answers[2];
};
