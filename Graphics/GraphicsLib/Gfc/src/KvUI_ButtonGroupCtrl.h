#pragma once
// A row of up to ten push buttons on a background image, for tab and option rows. The buttons carry the
// row's address (kind 8, the row's sub id, their position as main index); executing a check-mode button
// unchecks the others of the row, or of every row linked into the same combiner.

#include "Graphics/GraphicsLib/Gfc/src/KvUI_Base.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ClassRecord.h"

#include <gfc/GCtrl.h>
#include <gfc/GLayout.h>
#include <gfc/GString.h>

#include <vector>

class KvUI_ButtonCtrl;
class KvUI_ButtonGroupCombiner;

class KvUI_ButtonGroupCtrl : public GCtrl, public KvUI_Base
{
public:
    KVUI_DECLARE_CLASS(KvUI_ButtonGroupCtrl)
    KVUI_FORWARD_TO_KIT(GCtrl)
    static constexpr int32_t GCD_KIND = 7;
    static constexpr int32_t BUTTON_GCD_KIND = 8;
    static constexpr int MAX_BUTTONS = 10;

    KvUI_ButtonGroupCtrl(int32_t iWidth = 0, int32_t iHeight = 0, int32_t iSoundType = 2);
    KvUI_ButtonGroupCtrl(const KvUI_ButtonGroupCtrl& kOther);
    ~KvUI_ButtonGroupCtrl() override;

    // A captioned button behind its own divider; null when the row is full. Position -1 (or not below the
    // count) appends.
    KvUI_ButtonCtrl* AddTextButton(const GString& kCaption, int32_t iWidth, int32_t iHeight, int32_t iPosition,
                                   bool bWithCheckMark);
    // A common-style button sized to its caption behind a spacer (-1: flexible); null when the row is full.
    KvUI_ButtonCtrl* AddButton(const char16_t* pcCaption, int32_t iSpacing);
    // Position -1 or past the end removes the last one.
    bool RemoveButton(int32_t iPosition);
    KvUI_ButtonCtrl* GetButton(int32_t iIndex) const;
    int32_t GetButtonCount() const { return static_cast<int32_t>(m_kButtons.size()); }
    void RenumberButtons();
    void CopyAddressToButton(KvUI_ButtonCtrl* pkButton);
    KvUI_ButtonGroupCombiner* GetCombiner() const { return m_pkCombiner; }
    // The window that links rows stores its combiner in each (a reference is taken).
    void SetCombiner(KvUI_ButtonGroupCombiner* pkCombiner);
    int32_t GetButtonSoundType() const { return buttonSoundType; }
    GHBoxLayout* GetRowLayout() const { return rowLayout; }

    KVUI_MOUSE_INPUT(GCtrl)
    void OnShowChanged(bool bShown) override;
    bool CalcPreferredSize(GSize& kOut, int iSizeKind) override;

private:
    // The column layout: a 1 x 1 spacer over the row layout.
    void BuildLayouts();

    int32_t m_iWidth;
    int32_t m_iHeight;
    GHBoxLayout* rowLayout = nullptr;     // referenced
    std::vector<KvUI_ButtonCtrl*> m_kButtons; // referenced
    KvUI_ButtonGroupCombiner* m_pkCombiner = nullptr; // referenced
    int32_t buttonSoundType;
};

// Links rows into one exclusive set. The rows and the combiner hold each other; the owning window breaks the
// cycle with Clear before it releases the combiner.
class KvUI_ButtonGroupCombiner : public GMessageTarget
{
public:
    KVUI_DECLARE_CLASS(KvUI_ButtonGroupCombiner)
    KvUI_ButtonGroupCombiner() = default;
    KvUI_ButtonGroupCombiner(const KvUI_ButtonGroupCombiner& kOther);
    ~KvUI_ButtonGroupCombiner() override;

    void AddGroup(KvUI_ButtonGroupCtrl* pkGroup);
    void Clear();
    int32_t GetGroupCount() const { return static_cast<int32_t>(m_kGroups.size()); }
    KvUI_ButtonGroupCtrl* GetGroup(int32_t iIndex) const;

private:
    std::vector<KvUI_ButtonGroupCtrl*> m_kGroups; // referenced
};
