#pragma once
// One list of the menu bar (windows 347 to 354, group = id - 347): a title strip and the group's entries, each
// an icon, a label and a button. The buttons report to the bar; the list opens beside the bar, below it when the
// bar is in the upper half of the screen, else above it.

#include "Graphics/GraphicsLib/Gfc/src/KvUI_WindowCtrl.h"

#include <cstdint>

class GLabelCtrl;
class KvUI_ImgButtonCtrl;
class RvUI_Window_NewMenu;

struct SubMenuEntry
{
    GRef<GImageCtrl> icon;
    GRef<GLabelCtrl> label;
    GRef<KvUI_ImgButtonCtrl> button;
};

class RvUI_Window_SubMenu : public KvUI_WindowCtrl
{
public:
    KVUI_DECLARE_CLASS(RvUI_Window_SubMenu)
    static constexpr int MAX_ENTRIES = 8;
    static constexpr int GROUPS = 8;
    static constexpr int WIDTH = 139;
    static constexpr int32_t IMAGE_ICONS = 62459;
    static constexpr int32_t IMAGE_TITLES = 62460;
    static constexpr uint32_t TEXT_ON = 0xFFFFFFFFu;
    static constexpr uint32_t TEXT_OFF = 0xFF808080u;

    explicit RvUI_Window_SubMenu(int32_t iGroup = 0);
    RvUI_Window_SubMenu(const RvUI_Window_SubMenu& kOther);
    ~RvUI_Window_SubMenu() override;

    void BuildContents(int iArgument) override;
    bool OnRestore(const void* pvCreationArg, const WindowRestoreParam* pkParam) override;
    bool Close(const WindowStateParam* pkParam) override;

    void SetOwnerMenu(RvUI_Window_NewMenu* pkMenu);
    // The entry's button executes as a left click would.
    void ExecuteEntry(int32_t iEntry);
    void SetEntryAltText(int32_t iGroup, int32_t iEntry, bool bAlternative);
    void SetEntryEnabled(int32_t iEntry, bool bOn);

    int32_t GetGroup() const { return group; }
    RvUI_Window_NewMenu* GetOwnerMenu() const { return ownerMenu; }
    int GetEntryCount() const { return EntryCount(group); }
    const SubMenuEntry* GetEntry(int32_t iEntry) const
    {
        return iEntry >= 0 && iEntry < MAX_ENTRIES ? &entries[iEntry] : nullptr;
    }
    // The entries of a group (0 outside 0-7), their text ids and the atlas row of each entry's icon.
    static int EntryCount(int32_t iGroup);
    static int32_t EntryTextId(int32_t iGroup, int32_t iEntry);
    static int32_t EntryIconRow(int32_t iGroup, int32_t iEntry);

private:
    int32_t group;
    RvUI_Window_NewMenu* ownerMenu = nullptr;
    SubMenuEntry entries[MAX_ENTRIES];
};
