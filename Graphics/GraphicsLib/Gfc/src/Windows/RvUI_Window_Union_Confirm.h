/*
 * Declares the dialog, its small devil record and the ids of its texts and images. A caller builds
 * the window, passes in the devils, the rate and cost, and the bonus through separate setters, and
 * can reach the resulting controls through getters. These getters give null while the controls do
 * not exist. The devils and the rate's tint are kept as plain values beside the controls.
 */
#pragma once
// The fusion confirmation (window 271, over the fusion window): the two source devils and the result with their
// names, the success rate, the cost and a bonus line, and two choices at the bottom (entry 0 fuse, entry 1 back),
// which reach the fusion task as task message 969. It has no close icon.

#include "Graphics/GraphicsLib/Gfc/src/KvUI_BitmapFontCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_EditCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ListBase.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_WindowCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_WindowIds.h"

#include <gfc/GImageCtrl.h>
#include <gfc/GLabelCtrl.h>

#include <cstddef>
#include <cstdint>

// One of the three devils shown, as a picture id and a name in UTF-8. The defaults give image id 0
// and an empty name.
struct UnionConfirmDevil
{
    static constexpr size_t NAME_SIZE = 96;
    int32_t imageId = 0;
    char name[NAME_SIZE] = {};
};

class RvUI_Window_Union_Confirm : public KvUI_WindowCtrl
{
public:
    KVUI_DECLARE_CLASS(RvUI_Window_Union_Confirm)
    static constexpr int32_t WINDOW_ID = RV_WINDOW_UNION_CONFIRM;
    // Width and height alike. The title bar, the bottom bar, the choices and the bonus line are
    // computed from it, but the large picture, the frames and the other labels have fixed
    // positions that would need adjusting by hand if it changed.
    static constexpr int SIZE = 320;
    // Indexed by the entry number, so the order must stay fuse, then back.
    static constexpr int32_t TEXT_CHOICES[2] = {76000, 76001};
    static constexpr int32_t TEXT_RATE = 76100;
    static constexpr int32_t TEXT_COST = 76101;
    static constexpr int32_t TEXT_NOTES[2] = {76102, 76103};
    // A format that receives two names, the first devil and then the second. TEXT_RESULT takes the
    // one result name and TEXT_BONUS one integer, while TEXT_NO_BONUS is shown as it stands.
    static constexpr int32_t TEXT_PAIR = 76104;
    static constexpr int32_t TEXT_RESULT = 76105;
    static constexpr int32_t TEXT_BONUS = 76106;
    static constexpr int32_t TEXT_NO_BONUS = 76107;
    static constexpr int32_t IMAGE_TITLE_BAR = 62019;
    static constexpr int32_t IMAGE_PICTURE = 62150;
    static constexpr int32_t IMAGE_FRAME = 62030;
    static constexpr int32_t IMAGE_BOTTOM_BAR = 62031;
    // Applied to the rate text for a nonzero bonus; the next one is for zero.
    static constexpr uint32_t BONUS_TINT = 0xFFFFFAA2u;
    static constexpr uint32_t NO_BONUS_TINT = 0xFFDCFFFFu;

    RvUI_Window_Union_Confirm();
    RvUI_Window_Union_Confirm(const RvUI_Window_Union_Confirm& kOther);
    ~RvUI_Window_Union_Confirm() override;

    void BuildContents(int iArgument) override;
    bool OnRestore(const void* pvOpenParam, const WindowRestoreParam* pkRestoreParam) override;
    bool Close(const WindowStateParam* pkParam) override { return KvUI_WindowCtrl::Close(pkParam); }
    bool HandleMessage(const GMessage& kMessage) override;

    void SetFusionDevils(const UnionConfirmDevil& kFirst, const UnionConfirmDevil& kSecond,
                         const UnionConfirmDevil& kResult);
    // The byte and the text are not used.
    void SetRateAndCost(int iRate, int iCost, uint8_t ucUnused, const char* pcUnused);
    void SetBonusText(int iValue);

    GLabelCtrl* GetPairLabel() const { return pairLabel; }
    GLabelCtrl* GetResultLabel() const { return resultLabel; }
    GImageCtrl* GetPicture(int i) const { return i >= 0 && i < 3 ? pictures[i].Get() : nullptr; }
    KvUI_BitmapFontCtrl* GetRateText() const { return rateText; }
    KvUI_BitmapFontCtrl* GetCostText() const { return costText; }
    KvUI_EditCtrl* GetBonusLine() const { return bonusLine; }
    // Gives null for an index other than 0 or 1, and also for a valid one before the choices are
    // built.
    KvUI_ListBase* GetChoice(int k) const { return k == 0 || k == 1 ? choices[k].Get() : nullptr; }
    uint32_t GetRateTint() const { return rateTint; }

private:
    void ReleaseControls();

    GRef<GLabelCtrl> pairLabel;
    GRef<GLabelCtrl> resultLabel;
    // Shares its index with devils: 0 and 1 are the sources, 2 the result.
    GRef<GImageCtrl> pictures[3];
    GRef<KvUI_BitmapFontCtrl> rateText;
    GRef<KvUI_BitmapFontCtrl> costText;
    GRef<KvUI_EditCtrl> bonusLine;
    GRef<KvUI_ListBase> choices[2];
    UnionConfirmDevil devils[3];
    // Stays 0 until the first SetBonusText, then holds the tint chosen last.
    uint32_t rateTint = 0;
};
