#pragma once
// The world list of a new character (window 268): a title box over a list box that both grow upwards with the
// number of worlds, sixteen rows, OK (enabled by the first row press after each opening) and Back. Rows post
// button events of group 16 (value the row), OK and Back of group 17 (values 0 and 1).

#include "Graphics/GraphicsLib/Gfc/src/KvUI_ImgButtonCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_WindowCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_WindowIds.h"

#include <gfc/GImageCtrl.h>
#include <gfc/GLabelCtrl.h>

#include <cstdint>
#include <list>

class RvUI_Window_WorldSelect : public KvUI_WindowCtrl
{
public:
    KVUI_DECLARE_CLASS(RvUI_Window_WorldSelect)
    static constexpr int32_t WINDOW_ID = RV_WINDOW_WORLD_SELECT;
    static constexpr const char* SOURCE_FILE = "RvUI_Window_WorldSelect";
    static constexpr int ROWS = 16;
    static constexpr int32_t GROUP_ROWS = 16;
    static constexpr int32_t GROUP_BUTTONS = 17;
    static constexpr int32_t VALUE_OK = 0;
    static constexpr int32_t VALUE_BACK = 1;
    static constexpr int32_t TEXT_TITLE = 29100;
    static constexpr int32_t TEXT_OK = 29000;
    static constexpr int32_t TEXT_BACK = 29001;
    static constexpr int32_t TEXT_FIRST_WORLD_MARK = 29101;
    static constexpr int32_t SOUND_ROW = 1012;
    static constexpr int32_t SOUND_BUTTON = 1013;
    static constexpr int BOX_WIDTH = 297;
    static constexpr int ROW_HEIGHT = 16;
    static constexpr size_t NAME_UNITS = 384;

    // One world of the list (the lobby's own world record is the global WorldEntry).
    struct WorldEntry
    {
        int32_t id;
        int32_t unused;
        char name[64];
    };
    static_assert(sizeof(WorldEntry) == 72);

    struct Row
    {
        GRef<KvUI_ImgButtonCtrl> button;
        GRef<GLabelCtrl> nameLabel;
        GRef<GLabelCtrl> markLabel;
    };

    RvUI_Window_WorldSelect();
    RvUI_Window_WorldSelect(const RvUI_Window_WorldSelect& kOther);
    ~RvUI_Window_WorldSelect() override;

    bool HandleMessage(const GMessage& kMessage) override;
    void BuildContents(int iArgument) override;
    bool OnRestore(const void* pvOpenParam, const WindowRestoreParam* pkRestoreParam) override;

    void SetWorldList(std::list<WorldEntry> kWorlds);
    static void ShowGuideMessage(const char* pcText);

    const std::list<WorldEntry>& GetWorldList() const { return worlds; }
    KvUI_ImgButtonCtrl* GetButton(int32_t iValue) const
    {
        return iValue == VALUE_OK || iValue == VALUE_BACK ? bottomButtons[iValue].Get() : nullptr;
    }
    KvUI_ImgButtonCtrl* GetTitleBox() const { return titleBox; }
    KvUI_ImgButtonCtrl* GetListBox() const { return listBox; }
    GImageCtrl* GetDetailPicture() const { return detailPicture; }
    const Row* GetRow(int iRow) const { return iRow >= 0 && iRow < ROWS ? &rows[iRow] : nullptr; }

private:
    void ReleaseControls();
    void ChooseRow(int32_t iRow);

    GRef<KvUI_ImgButtonCtrl> bottomButtons[2];
    GRef<KvUI_ImgButtonCtrl> titleBox;
    GRef<KvUI_ImgButtonCtrl> listBox;
    GRef<GImageCtrl> detailPicture;
    Row rows[ROWS];
    std::list<WorldEntry> worlds;
};
