#pragma once
// The key configuration: which key (the engine's key code 1 to 144, 0 for none) and which
// modifiers (Shift 1, Ctrl 2, Alt 4) each game action is bound to, loaded from and saved to
// "KeyConfigOption.txt" as "-<action name> <key + 1000 x modifiers>" lines (0 = unbound).
//
// Actions are known by id (0 to 104; ids without a name are unknown) and name. An action's
// query answers for the key state of an RvKeyInputState: pressed means the bound key went
// down in this frame, down that it is held; either way the held modifiers must be exactly the
// binding's. Both answer false for an unbound or unknown action, while the key-configuration
// window is taking a binding, and while a text box or other UI control has the input focus
// unless the caller asks for the action even then.

#include "engine/system/NiMemory.h"

#include <cstdint>

class RvKeyInputState;

class RvKeyConfig : public NiMemObject
{
public:
    static constexpr int ACTION_COUNT = 105;
    static constexpr int MAX_KEY_CODE = 144;
    static constexpr int MODIFIER_MASK = 7;
    static constexpr const char* FILE_NAME = "KeyConfigOption.txt";

    // Every action on its default binding, reading the program's key state.
    RvKeyConfig();

    // The program's key configuration, made on first use; DestroyInstance deletes it.
    static RvKeyConfig* GetInstance();
    static void DestroyInstance();

    static bool IsKnownAction(int iAction);
    // The action's name, or null for an unknown id; the id of a name, or -1.
    static const char* GetActionName(int iAction);
    static int FindAction(const char* pcName);

    // key + 1000 x modifiers; -1 for an unknown or unbound action.
    int GetBoundKeyCode(int iAction) const;
    // False for an unknown action.
    bool GetBinding(int iAction, int& iKey, uint8_t& ucModifiers) const;
    // Replaces the live binding; key 0 unbinds. False, and nothing changed, for an unknown
    // action, a key outside 0 to 144 or modifiers outside 0 to 7.
    bool SetBinding(int iAction, int iKey, int iModifiers);
    void ResetToDefaults();
    static bool GetDefaultBinding(int iAction, int& iKey, uint8_t& ucModifiers);

    // Whether a key may be bound (not the modifiers, Escape, the locks, the input-method and
    // system keys); false for a code outside 0 to 144.
    static bool IsBindableKey(int iKey);
    // The key's display name; null for a code outside 0 to 144.
    static const char* GetKeyName(int iKey);

    static int EncodeBinding(int iKey, int iModifiers) { return iKey + 1000 * iModifiers; }
    static void DecodeBinding(int iCode, int& iKey, int& iModifiers)
    {
        iKey = iCode % 1000;
        iModifiers = iCode / 1000;
    }

    bool IsActionPressed(int iAction, bool bEvenWithFocus) const;
    bool IsActionDown(int iAction, bool bEvenWithFocus) const;

    // The key state the queries read; null is the program's.
    void SetInputState(const RvKeyInputState* pkState);

    // Reads the file over the current bindings: each known action whose line holds a valid
    // binding takes it; other lines and values are ignored. False when the file cannot be
    // read (the bindings stay).
    bool Load(const char* pcPath);
    // Writes every known action (in the byte order of the names, as option files are). False
    // on failure (the old file stays).
    bool Save(const char* pcPath) const;

    // A binding changed since the last Load or Save.
    bool IsModified() const { return m_bModified; }

private:
    bool IsActionAllowed(int iAction, bool bEvenWithFocus, int& iKey, uint8_t& ucModifiers) const;

    int16_t m_asKey[ACTION_COUNT];
    uint8_t m_aucModifiers[ACTION_COUNT];
    const RvKeyInputState* m_pkState;
    mutable bool m_bModified;
};
