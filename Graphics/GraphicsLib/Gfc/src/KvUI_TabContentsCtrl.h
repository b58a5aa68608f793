#pragma once
// The base of tab pages: a plain kit control that keeps the controls it registered (its tables and lists),
// so it can act on all of its tables at once.

#include "Graphics/GraphicsLib/Gfc/src/KvUI_ClassRecord.h"

#include <gfc/GCtrl.h>

#include <vector>

class KvUI_TabContentsCtrl : public GCtrl
{
public:
    KVUI_DECLARE_CLASS(KvUI_TabContentsCtrl)
    KvUI_TabContentsCtrl();
    KvUI_TabContentsCtrl(const KvUI_TabContentsCtrl& kOther);
    ~KvUI_TabContentsCtrl() override;

    // False, and no reference taken, for a control already registered.
    bool AddControl(GCtrl* pkControl);
    bool AddTable(GCtrl* pkControl) { return AddControl(pkControl); }
    // Resets the cursor of every registered table.
    void ResetTables();
    // Every registered table whose cell (or an icon in one) is its window's selection selects no cell.
    void DropTableSelection();
    // Tells the registered tables that the page's window stopped being active (on false), as the window does.
    void NotifyTables(bool bActive);
    const std::vector<GCtrl*>& GetControls() const { return m_kControls; }

private:
    std::vector<GCtrl*> m_kControls; // referenced
};
