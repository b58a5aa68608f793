#pragma once
// The selectable part of a client control: whether it passes its mouse messages on to the table it sits in
// (active), whether it may be selected, and whether it is. Windows keep the selection itself in their
// selection registry; this part only holds the state and tells the control when it changes.

#include <cstdint>

class GCtrl;

class KvUI_Selectable
{
public:
    KvUI_Selectable() = default;
    KvUI_Selectable(const KvUI_Selectable&) = default;
    KvUI_Selectable& operator=(const KvUI_Selectable&) = default;
    virtual ~KvUI_Selectable() = default;

    // Called by SetSelected with notify, whether the part took the new state or not.
    virtual void OnSelectionChanged() {}

    bool IsSelected() const { return m_ucSelected != 0; }
    bool IsSelectable() const { return m_ucSelectable != 0; }
    bool IsActive() const { return m_ucActive != 0; }
    void SetSelectable(uint8_t ucSelectable) { m_ucSelectable = ucSelectable; }
    // A part that is not selectable stores nothing and answers false.
    bool SetSelected(bool bSelected, bool bNotify);
    // Stores the byte and tells the table the owner sits in.
    void SetActive(bool bActive);
    GCtrl* GetOwner() const { return m_pkOwner; }
    void SetOwner(GCtrl* pkOwner) { m_pkOwner = pkOwner; }

private:
    GCtrl* m_pkOwner = nullptr; // not referenced
    uint8_t m_ucActive = 1;
    uint8_t m_ucSelectable = 1;
    uint8_t m_ucSelected = 0;
};
