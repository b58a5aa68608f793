#pragma once
// The status-up dialog (window 370): the points left, six stats as bars with their modifiers, the cost of
// raising each and a plus button per stat, three buttons at the bottom. The player detail task fills it; the
// window only decides whether a plus button may be pressed (points enough, stat below 99). Bottom button i
// posts its button event with sub-id 0 and item index i, the plus button of stat i the message values (i, 1).

#include "Graphics/GraphicsLib/Gfc/src/KvUI_ButtonCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_WindowCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_WindowIds.h"

#include <gfc/GImageCtrl.h>
#include <gfc/GLabelCtrl.h>

#include <cstdint>

class KvUI_EditCtrl;
class KvUI_ImgButtonCtrl;

struct StatusUpView
{
    int32_t points = 0;
    struct Stat
    {
        int32_t value = 0;
        int32_t modifier = 0;
    } stats[6];
    int32_t cost[6] = {};
};
static_assert(sizeof(StatusUpView) == 19 * sizeof(int32_t));

class RvUI_Window_StatusUp : public KvUI_WindowCtrl
{
public:
    KVUI_DECLARE_CLASS(RvUI_Window_StatusUp)
    static constexpr int32_t WINDOW_ID = RV_WINDOW_STATUS_UP;
    static constexpr int WIDTH = 326;
    static constexpr int HEIGHT = 191;
    static constexpr int STATS = 6;
    static constexpr int32_t VALUE_CAP = 99;
    static constexpr int32_t IMAGE_PLUS = 62470;
    static constexpr int32_t IMAGE_BOTTOM = 62031;
    static constexpr uint32_t DISABLED_FLAG = 0x2;

    struct StatRow
    {
        GRef<GImageCtrl> bar;
        GRef<GImageCtrl> modifierImage;
        GRef<KvUI_EditCtrl> valueField;
        GRef<KvUI_ImgButtonCtrl> plusButton;
        GRef<GLabelCtrl> costLabel;
    };

    RvUI_Window_StatusUp();
    RvUI_Window_StatusUp(const RvUI_Window_StatusUp& kOther);
    ~RvUI_Window_StatusUp() override;

    void BuildContents(int iArgument) override;
    bool OnRestore(const void* pvOpenParam, const WindowRestoreParam* pkRestoreParam) override;

    void SetStatus(StatusUpView kView);
    void SetStatRow(int32_t iValue, int32_t iModifier, int32_t iRow);
    void EnableButton(int32_t iIndex, bool bEnable);
    // The player detail task's names: the nineteen words of StatusUpView, and a bottom button's enabling.
    void SetValues(const int32_t (&aiValues)[19]);
    void SetButtonEnabled(int32_t iIndex, bool bEnable) { EnableButton(iIndex, bEnable); }

    KvUI_ButtonCtrl* GetButton(int i) const { return i >= 0 && i < 3 ? buttons[i].Get() : nullptr; }
    const StatRow& GetRow(int i) const { return rows[i]; }
    GLabelCtrl* GetPointsLabel() const { return pointsLabel; }

private:
    void ReleaseControls();

    GRef<KvUI_ButtonCtrl> buttons[3];
    GRef<GLabelCtrl> pointsLabel;
    StatRow rows[STATS];
};
