#pragma once
// Input bindings: which input raises which command of a control. A control acts on commands, never on raw
// keys; its kind's default style holds the list, and the theme's lists replace it.

#include <gfc/GCtrl.h>

#include <vector>

class GInputBinding : public GObject
{
public:
    GFC_DECLARE_TYPE(GInputBinding)
    struct Entry
    {
        uint16_t MessageId;      // the input message (GFC_Input_...)
        uint32_t trigger;        // mouse button or keysym
        uint32_t ModifierValue;  // keys & ModifierMask must equal this
        uint32_t ModifierMask;
        uint16_t command;        // the control's command id (GFC_Control_<Kind>_Binding_...)
    };
    GInputBinding() = default;
    GInputBinding(const GInputBinding& other) = default;

    void SetBindings(const Entry* entries, int count);
    void AddBinding(const Entry& entry) { m_kEntries.push_back(entry); }
    const std::vector<Entry>& GetBindings() const { return m_kEntries; }
    // The command of the first entry matching the input, or 0.
    uint16_t FindCommand(const GInputMessage& input) const;
    // Every command matching the input, in list order (a key may both commit and execute), into out; count.
    int FindCommands(const GInputMessage& input, uint16_t* out, int capacity) const;

private:
    std::vector<Entry> m_kEntries;
};

// The binding list a control reads from its style chain under id (null when none).
const GInputBinding* GGetInputBinding(const GCtrl* control, uint16_t bindingListId);
