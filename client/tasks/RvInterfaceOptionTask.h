#pragma once
// The in-game option task (type 93, "InterfaceOption"): runs the option window 209. Every change on its pages
// takes effect at once; the confirm button writes the options into the game option store (saved to
// "InsideOption.txt" when the client ends), the defaults button resets them and keeps the window open, and the
// cancel button or the menu's close puts back what the options were when the window opened.

#include "client/app/RvTask.h"
#include "client/app/RvTaskMessageCodes.h"
#include "client/app/RvTaskTypes.h"

#include <cstdint>

class OptionStore;
class RvUI_Window_Option;

// One set of the game options the option window edits.
struct OptionSettings
{
    int32_t gamma = 256;
    uint8_t quakeOff = 0;
    uint8_t blurOff = 0;
    float drawLength = 1.0f;
    float boneLodRange = 6.0f;
    float characterDistance = 5000.0f;
    float effectDistance = 5000.0f;
    uint8_t shadowOff = 0;
    uint8_t bgmPlay = 1;
    float textureBias = -2.0f;
    float bgmVolume = 0.5f;
    uint8_t sePlay = 1;
    float seVolume = 0.5f;
    uint8_t keyboardType2 = 0;
    uint8_t wheelType2 = 0;
    uint8_t glow = 1;
    uint8_t chatLog = 0; // set by the window only; never loaded, saved or applied
    int32_t shortcutMax = 10;
    uint8_t drawSky = 1;
    uint8_t fog = 1;
    int32_t shortcutWindowType = 0;
    uint8_t loot = 0;
};

class RvInterfaceOptionTask : public RvTask
{
public:
    static constexpr int32_t TYPE_ID = RV_TASK_TYPE_INTERFACE_OPTION;
    static constexpr const char* TASK_NAME = "InterfaceOption";
    static constexpr uint32_t MSG_MENU_CLOSE = RV_TMES_OPTION_AGAIN;
    static constexpr uint32_t MSG_WINDOW_CHOICE = RV_TMES_OPTION_CHOICE;
    static constexpr uint32_t MSG_WINDOW_SLIDER = RV_TMES_OPTION_SLIDER;
    static constexpr uint32_t MSG_LOOT_OPTION = 79;

    RvInterfaceOptionTask();
    ~RvInterfaceOptionTask() override;

    bool Initialize() override;
    bool Update() override;
    bool RecvMsg(RvTaskMessage* pkMessage) override;

    // Reads the options of the store over the record, key by key; a missing key keeps the record's value.
    static void LoadOptions(const OptionStore& kStore, OptionSettings& kSettings);
    // Writes the record into the store (the texture bias is stored plus 2.0 and written back into the record).
    static void SaveOptions(OptionStore& kStore, OptionSettings& kSettings);
    // Makes the record the game's current settings; the renderer steps need the field task.
    static void ApplyOptions(const OptionSettings& kSettings);
    // Puts the record into the window's controls through control-address events.
    static void FillOptionWindow(RvUI_Window_Option* pkWindow, const OptionSettings& kSettings);

    const OptionSettings& GetInitial() const { return initial; }
    const OptionSettings& GetWorking() const { return working; }
    bool IsClosing() const { return closing; }

private:
    RvUI_Window_Option* Window() const;
    void OnChoice(int32_t iTab, int32_t iAction, int32_t iItem, uint8_t ucCheck);
    void OnSlider(int32_t iTab, int32_t iSlider, int32_t iPosition);
    void CloseWindow();
    // Closes the window, tells the game process manager that the task is done.
    void CloseAndEnd();

    int32_t optionWindow = 0;
    bool restorePending = false;
    bool closing = false;
    int32_t unused1 = -1;
    int32_t unused2 = -1;
    OptionSettings initial;
    OptionSettings working;
};
