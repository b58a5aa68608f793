#pragma once
// The key configuration task (type 148, "InterfaceKeyConfig"): runs the key-binding window 323. A key pressed
// while one of the window's key boxes holds the focus is bound at once to that row's action in the live key
// configuration; rows show which bindings changed and which share a key with another action. Confirming keeps
// the bindings (asking first when a key is shared) and tells every task (message 80); cancelling, closing or a
// zone change puts back the bindings the actions had when the window opened.

#include "Graphics/GraphicsLib/Gfc/src/RvUI_WindowIds.h"
#include "client/app/RvKeyConfig.h"
#include "client/app/RvInterfaceNumbers.h"
#include "client/app/RvTask.h"
#include "client/app/RvTaskTypes.h"

#include <cstdint>
#include <map>
#include <string>

class RvKeyInputState;

struct KeyBindingState
{
    int32_t actionId = -1;
    int32_t currentKey = 0;
    uint8_t currentModifiers = 0;
    uint8_t changed = 0;
    int32_t initialKey = 0;
    int32_t initialModifiers = 0;
    int32_t page = 0;
    int32_t row = 0;
};

inline int32_t EncodeKeyBinding(int32_t iKey, int32_t iModifiers)
{
    return RvKeyConfig::EncodeBinding(iKey, iModifiers);
}
inline void DecodeKeyBinding(int32_t iCode, int32_t& iKey, int32_t& iModifiers)
{
    RvKeyConfig::DecodeBinding(iCode, iKey, iModifiers);
}

class RvInterfaceKeyConfigTask : public RvTask
{
public:
    static constexpr int32_t TYPE_ID = RV_TASK_TYPE_INTERFACE_KEY_CONFIG;
    static constexpr const char* TASK_NAME = "InterfaceKeyConfig";
    static constexpr int32_t WINDOW_ID = RV_WINDOW_KEY_CONFIG;
    static constexpr int PAGES = 3;
    static constexpr uint32_t MSG_BINDINGS_CHANGED = 80;
    static constexpr uint32_t MSG_DUPLICATE_ANSWER = 927;
    static constexpr int32_t WIDE_YES_NO_INTERFACE = RV_INTERFACE_YES_NO_WIDE;
    static constexpr int32_t WIDE_YES_NO_TYPE = RV_TASK_TYPE_INTERFACE_YES_NO_WIDE;
    static constexpr int32_t TEXT_DUPLICATE = 26100;
    static constexpr int32_t TEXT_MODIFIERS[3] = {26101, 26102, 26103};
    static constexpr size_t BINDING_TEXT_BYTES = 19;
    static constexpr int32_t ROW_NORMAL = 0;
    static constexpr int32_t ROW_CONFLICT = 1;
    static constexpr int32_t ROW_CHANGED = 2;

    RvInterfaceKeyConfigTask();
    ~RvInterfaceKeyConfigTask() override;

    bool Initialize() override;
    bool Update() override;
    bool RecvMsg(RvTaskMessage* pkMessage) override;

    // The rows' text: "-" for no key, the modifier texts then the key name cut to 19 bytes; "" for a key
    // without a name.
    static std::string FormatKeyBinding(int32_t iKey, int32_t iModifiers);
    void AssignBinding(int32_t iPage, int32_t iRow, int32_t iKey, int32_t iModifiers);
    // The keyboard the capture reads; null is the program's.
    void SetInputState(const RvKeyInputState* pkState) { inputState = pkState; }

    int32_t configWindow = 0;
    std::map<int32_t, int32_t> pages[PAGES];
    std::map<int32_t, KeyBindingState> bindings;
    std::map<int32_t, int32_t> useCount;
    bool confirmed = false;

private:
    void BuildPages();
    void OpenAndFill();
    void RebuildUseCounts();
    void CaptureKey();
    void Confirm();
    void ResetToDefaults();
    void Cancel();
    void RestoreInitialBindings();
    void EndKeyConfig(bool bConfirm);
    KeyBindingState* StateAt(int32_t iPage, int32_t iRow);
    KeyBindingState* OtherWithBinding(const KeyBindingState& kExcept, int32_t iCode);
    void ShowRow(const KeyBindingState& kState, int32_t iRowState) const;
    void SetRowText(int32_t iPage, int32_t iRow, const char* pcText) const;
    void SetRowState(int32_t iPage, int32_t iRow, int32_t iState) const;

    const RvKeyInputState* inputState = nullptr;
};
