// Data accesses and input bindings.

#include <gfc/GDataAccess.h>
#include <gfc/GInputBinding.h>

#include "platform/gfc/KitTables.h"

// Holds integer values that report whether a set changed them, a ranged form that clamps every
// value it stores, and a wrapper that shares ownership of one access object and hands it out by
// type. The bindings part matches input messages against a table of entries and yields command
// numbers, with the table found through a control's property.
GFC_IMPLEMENT_TYPE(GInt32Access)
GFC_IMPLEMENT_TYPE(GRangeAccess)
GFC_IMPLEMENT_TYPE(GInputBinding)

bool GInt32Access::SetValue(int32_t value)
{
    if (value == m_iValue)
        return false;
    m_iValue = value;
    return true;
}

GRangeAccess::GRangeAccess(const GRange& range, int32_t pageSize, int32_t value, int32_t lineStep, int32_t pageStep)
    : GInt32Access(0), m_kRange(range), m_iPageSize(pageSize < 0 ? 0 : pageSize), m_iLineStep(lineStep),
      m_iPageStep(pageStep)
{
    m_iValue = Clamp(value);
}

// Takes 64 bits so that a value beyond the int32 range is compared before it is narrowed:
// 3000000000 gives the maximum instead of wrapping to a negative number.
int32_t GRangeAccess::Clamp(int64_t value) const
{
    if (value < GetMinimum())
        return GetMinimum();
    if (value > GetMaximum())
        return GetMaximum();
    return static_cast<int32_t>(value);
}

bool GRangeAccess::SetValue(int32_t value)
{
    // Clamping comes before the comparison, so with the value already at a maximum of 10, setting
    // 15 returns false.
    return GInt32Access::SetValue(Clamp(value));
}

void GRangeAccess::SetRange(const GRange& range, int32_t pageSize)
{
    m_kRange = range;
    m_iPageSize = pageSize < 0 ? 0 : pageSize;
    m_iValue = Clamp(m_iValue);
}

void GDataAccessWrapper::SetDataAccess(GObject* access)
{
    // The new object is referenced before the old one is released, so setting the same object
    // again cannot destroy it in between.
    if (access)
        access->AddRef();
    if (m_pkAccess)
        m_pkAccess->Release();
    m_pkAccess = access;
}

GInt32Access* GDataAccessWrapper::GetInt32Access() const
{
    return m_pkAccess ? static_cast<GInt32Access*>(m_pkAccess->CastToClass(GInt32Access::StaticType()->classId))
                      : nullptr;
}

GRangeAccess* GDataAccessWrapper::GetRangeAccess() const
{
    return m_pkAccess ? static_cast<GRangeAccess*>(m_pkAccess->CastToClass(GRangeAccess::StaticType()->classId))
                      : nullptr;
}

// ---- bindings -------------------------------------------------------------------------------------
void GInputBinding::SetBindings(const Entry* entries, int count)
{
    m_kEntries.assign(entries, entries + (entries && count > 0 ? count : 0));
}

int GInputBinding::FindCommands(const GInputMessage& input, uint16_t* out, int capacity) const
{
    bool key = input.id == GFC_Input_Keyboard_Message_OnKeyDown || input.id == GFC_Input_Keyboard_Message_OnKeyUp;
    // Key messages match on the key symbol, all others on the button.
    uint32_t trigger = key ? input.keysym : static_cast<uint32_t>(input.button);
    int count = 0;
    for (const Entry& entry : m_kEntries) {
        // Only the modifiers in the mask count: with mask 3 and value 1, keys 5 matches (5 & 3 is
        // 1) but keys 3 does not.
        if (entry.MessageId != input.id || entry.trigger != trigger ||
            (input.keys & entry.ModifierMask) != entry.ModifierValue)
            continue;
        if (count < capacity)
            out[count] = entry.command;
        ++count;
    }
    // Matches beyond the capacity are dropped, so a result equal to the capacity may mean there
    // were more.
    return count < capacity ? count : capacity;
}

uint16_t GInputBinding::FindCommand(const GInputMessage& input) const
{
    // 0 stands for no match, so an entry whose command is 0 looks the same as none.
    uint16_t command = 0;
    return FindCommands(input, &command, 1) ? command : 0;
}

const GInputBinding* GGetInputBinding(const GCtrl* control, uint16_t bindingListId)
{
    GObject* object = control ? control->GetPropertyObject(bindingListId) : nullptr;
    return object ? static_cast<const GInputBinding*>(object->CastToClass(GInputBinding::StaticType()->classId))
                  : nullptr;
}
