#pragma once
// The three-way fusion's confirmation (336, 400 x 495): the money, the three source rows (the guests' rows with
// their four reward items and an agreed mark), the result with rate and cost, the loyalty bonus and a notice.
// Button 0 agrees (the host: executes), button 1 refuses; a row's picture (r, 1) asks for that devil's detail.

#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_TriUnionParts.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_EventData.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_WindowCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_WindowIds.h"

#include <cstdint>
#include <memory>

class KvUI_BitmapFontCtrl;
class KvUI_ButtonCtrl;
class KvUI_EditCtrl;
class KvUI_IconCtrl;

struct TriUnionConfirmRow
{
    static constexpr int ITEMS = 4;
    rvui_triunion::DevilRow devil;
    GRef<GImageCtrl> mark;
    GRef<KvUI_IconCtrl> items[ITEMS];
    std::unique_ptr<KvUI_IconEventData> payloads[ITEMS];
};

struct TriUnionResultBlock
{
    rvui_triunion::DevilRow devil;
    GRef<KvUI_BitmapFontCtrl> rate;
    GRef<KvUI_BitmapFontCtrl> cost;
};

class RvUI_Window_TriUnionConfirm : public KvUI_WindowCtrl
{
public:
    KVUI_DECLARE_CLASS(RvUI_Window_TriUnionConfirm)
    static constexpr int32_t WINDOW_ID = RV_WINDOW_TRI_UNION_CONFIRM;
    static constexpr int WIDTH = 400;
    static constexpr int HEIGHT = 495;
    static constexpr int ROWS = 3;

    RvUI_Window_TriUnionConfirm();
    RvUI_Window_TriUnionConfirm(const RvUI_Window_TriUnionConfirm& kOther);
    ~RvUI_Window_TriUnionConfirm() override;

    void BuildContents(int iArgument) override;
    bool OnRestore(const void* pvOpenParam, const WindowRestoreParam* pkRestoreParam) override;

    void SetMoney(int32_t iFirst, int32_t iSecond);
    void SetNotice(int32_t iWhich);
    void ShowRowMark(int32_t iRow, int32_t iFlag);
    // The four items are shown for rows 1 and 2 only.
    void SetDevil(int32_t iRow, const TriUnionDevilView& kView, const TriUnionItemView (&akItems)[4]);
    void SetResult(const TriUnionResultView& kView);
    void SetFirstButtonState(int32_t iEnabled, int32_t iCheck);
    void SetBonus(int32_t iValue);

    KvUI_BitmapFontCtrl* GetMoney(int k) const { return money[k == 1 ? 1 : 0]; }
    GLabelCtrl* GetNotice() const { return notice; }
    KvUI_EditCtrl* GetBonusLine() const { return bonusLine; }
    KvUI_ButtonCtrl* GetButton(int k) const { return buttons[k == 1 ? 1 : 0]; }
    const TriUnionConfirmRow& GetRow(int r) const { return rows[r >= 0 && r < ROWS ? r : 0]; }
    const TriUnionResultBlock& GetResult() const { return result; }

private:
    GRef<KvUI_BitmapFontCtrl> money[2];
    GRef<GLabelCtrl> notice;
    GRef<KvUI_EditCtrl> bonusLine;
    GRef<KvUI_ButtonCtrl> buttons[2];
    TriUnionConfirmRow rows[ROWS];
    TriUnionResultBlock result;
};
