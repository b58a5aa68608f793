#pragma once
// The drop-rule window (id 251, 192 x 192): the party leader picks one of the three item drop rules with radio
// buttons and confirms with OK or cancel (list entries whose choice reaches the party operation task). While it is
// open it sits centred over the party window, whose cover dims and disables it.

#include "Graphics/GraphicsLib/Gfc/src/KvUI_ListBase.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_RadioButtonCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_WindowCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_WindowIds.h"

#include <gfc/GDataAccess.h>

#include <cstdint>

class RvUI_Window_Party_DRuleChange : public KvUI_WindowCtrl
{
public:
    KVUI_DECLARE_CLASS(RvUI_Window_Party_DRuleChange)
    static constexpr int32_t WINDOW_ID = RV_WINDOW_PARTY_D_RULE_CHANGE;
    static constexpr int WIDTH = 192;
    static constexpr int HEIGHT = 192;
    static constexpr int RULES = 3;
    static constexpr int32_t IMAGE_DECORATION = 62150;
    static constexpr int32_t TEXT_CAPTIONS[2] = {5100, 5101};
    static constexpr int32_t TEXT_RULES[RULES] = {4100, 4101, 4102};
    static constexpr int32_t HELP_RULES[RULES] = {901, 902, 903};
    static constexpr int32_t TEXT_OK = 5105;
    static constexpr int32_t TEXT_CANCEL = 5106;

    RvUI_Window_Party_DRuleChange();
    RvUI_Window_Party_DRuleChange(const RvUI_Window_Party_DRuleChange& kOther);
    ~RvUI_Window_Party_DRuleChange() override;

    // A display value outside 0-2 selects no button and is not stored.
    void SetRule(int32_t iDisplayValue);
    int32_t GetRule();

    void BuildContents(int iArgument) override;
    bool OnRestore(const void* pvOpenParam, const WindowRestoreParam* pkRestoreParam) override;
    bool Close(const WindowStateParam* pkParam) override;
    bool HandleMessage(const GMessage& kMessage) override;

    KvUI_RadioButtonCtrl* GetRuleButton(int i) const { return i >= 0 && i < RULES ? radios[i].Get() : nullptr; }
    KvUI_ListBase* GetAnswer(int i) const { return i == 0 || i == 1 ? answers[i].Get() : nullptr; }

private:
    void ReleaseControls();

    int32_t chosenRule = 0;
    GRef<KvUI_ListBase> answers[2];
    GRef<KvUI_RadioButtonCtrl> radios[RULES];
    GRef<GInt32Access> ruleValue;
};
