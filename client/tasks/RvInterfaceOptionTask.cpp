/*
 * Runs the option window: it reads the settings from the option store, shows them, applies each
 * change at once and saves or undoes them at the end. The constructor loads the store into two
 * records, of which "initial" stays as loaded and "working" follows the user's changes. Window
 * messages arrive in RecvMsg and go to OnChoice or OnSlider, which update "working" and the
 * running game together. Confirm writes "working" to the store, while cancel applies "initial"
 * again. The value tables below serve both directions, from a slider position to a value and back,
 * so each must stay in step with the window's sliders.
 */
#include "client/tasks/RvInterfaceOptionTask.h"
#include "client/tasks/RvInterfaceTaskCommon.h"

#include "Graphics/GraphicsLib/Gfc/src/GCD.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_EventData.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_UIEvent.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_InterfaceManager.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_Option.h"
#include "client/app/OptionFiles.h"
#include "client/app/OptionStore.h"
#include "client/app/RvTaskManager.h"
#include "client/app/RvTaskMessage.h"
#include "client/app/RvTaskMessageCodes.h"
#include "client/app/RvTaskTypes.h"
#include "client/app/TextureLodBias.h"
#include "client/game/RvCameraControlTask.h"
#include "client/game/RvFieldInfoTask.h"
#include "client/game/RvGameTaskLookup.h"
#include "client/game/RvInterfaceChatTask.h"
#include "client/game/RvInterfaceMessages.h"
#include "client/graphics/KvCharacterManager.h"
#include "client/graphics/KvEffectBase.h"
#include "client/graphics/KvHeadInfoManager.h"
#include "client/graphics/KvSoundSystem.h"
#include "client/graphics/KvWorldRenderer.h"
#include "client/tasks/RvInterfaceShortCutTask.h"
#include "client/tasks/RvInterfaceTaskList.h"

#include <windows.h>

#include <algorithm>
#include <cstring>
#include <string>

RV_INTERFACE_TASK(RvInterfaceOptionTask);

namespace {
// Used by the character and the effect distance sliders, and by the bone detail slider for its
// switching distance.
constexpr float OPTION_DISTANCES[5] = {1000.0f, 2000.0f, 3000.0f, 4000.0f, 5000.0f};
constexpr float OPTION_DRAW_LENGTHS[5] = {0.2f, 0.4f, 0.6f, 0.8f, 1.0f};
constexpr float OPTION_BONE_RANGES[5] = {0.0f, 0.5f, 1.0f, 3.0f, 6.0f};
// The bias falls as the slider rises, since a lower mip bias selects finer texture levels. The
// store holds these values raised by 2, so 1.0 to -2.0 become 3.0 to 0.0.
constexpr float OPTION_TEXTURE_BIASES[5] = {1.0f, 0.5f, 0.0f, -1.0f, -2.0f};
// Position 2 (0.5) is the middle step and also the fallback: VolumeValue gives it for a position
// outside 0 to 4, and FillOptionWindow shows it for a volume that is no step.
constexpr float OPTION_VOLUMES[5] = {0.2f, 0.3f, 0.5f, 0.7f, 1.0f};
// The window's actions (the choice message's second value; any other value is a choice on a tab page) and its
// tab pages (the first value).
constexpr int32_t OPTION_ACTION_CONFIRM = 0;
constexpr int32_t OPTION_ACTION_DEFAULTS = 1;
constexpr int32_t OPTION_ACTION_CANCEL = 2;
// FillOptionWindow writes these page numbers as plain literals, so a change here has to be made
// there too.
constexpr int32_t OPTION_TAB_SCREEN = 0;
constexpr int32_t OPTION_TAB_GRAPHICS = 1;
constexpr int32_t OPTION_TAB_SOUND = 2;
constexpr int32_t OPTION_TAB_CONTROL = 3;
constexpr int32_t OPTION_TAB_WINDOW = 4;

// The step of a position: positions 0 to 3 pick their value, any other the last one.
float StepValue(const float (&afSteps)[5], int32_t iPosition)
{
    // Position 1 of the distances gives 2000, while 4, 7 and -1 all give 5000, so an unexpected
    // position never reads outside the table.
    return iPosition >= 0 && iPosition <= 3 ? afSteps[iPosition] : afSteps[4];
}

// The position of a value among the steps, iMissing for a value that is none of them.
int32_t StepIndex(const float (&afSteps)[5], float fValue, int32_t iMissing)
{
    // The comparison is exact. It works for values that StepValue or VolumeValue took from the
    // same table; a stored value between two steps, such as a distance of 2500, gives iMissing.
    for (int32_t i = 0; i < 5; ++i)
        if (afSteps[i] == fValue)
            return i;
    return iMissing;
}

float VolumeValue(int32_t iPosition)
{
    return iPosition >= 0 && iPosition <= 4 ? OPTION_VOLUMES[iPosition] : 0.5f;
}

int32_t GammaPosition(int32_t iGamma)
{
    // The reverse of the gamma step in OnSlider, in whole numbers: 128 gives 0, 320 gives 192 *
    // 100 / 384 = 50, and 512 gives 100.
    return (iGamma - 128) * 100 / 384;
}

// Null while there is no field task, so callers have to test it; a setting can then still be
// recorded in "working" without being applied.
KvWorldRenderer* FieldRenderer()
{
    RvFieldInfoTask* pkField = RvFindTask<RvFieldInfoTask>(RvFieldInfoTask::TYPE_ID);
    return pkField ? pkField->GetFieldSystem() : nullptr;
}

void ReportMissingKey(const char* pcKey)
{
    // The report goes only to the debugger output. The setting itself keeps the value it had
    // before the load.
    OutputDebugStringA(("LoadErr:" + std::string(pcKey) + "\n").c_str());
}

// The renderer reads its glow, sky and fog switches from the game options every frame.
void SetRendererSwitch(const char* pcKey, bool bOn)
{
    // This is the same store that SaveOptions writes, so these three switches change there before
    // the user confirms. Cancel therefore has to write the initial values back, which ApplyOptions
    // does.
    GetInsideOptions().SetBool(pcKey, bOn);
}

void ApplyShadows(KvWorldRenderer* pkRenderer, bool bOff)
{
    // OnChoice passes its renderer on untested, so null has to be accepted here.
    if (!pkRenderer)
        return;
    if (bOff)
        pkRenderer->DisableShadows();
    else
        pkRenderer->EnableShadows(0, 3.5f);
}

void ApplyCharacterDistance(float fDistance)
{
    KvCharacterManager::GetInstance()->SetCharacterDistance(fDistance);
    // Head displays are drawn to 60 percent of the character distance, so 5000 gives 3000. The two
    // have to change together, which is why both callers go through this function.
    if (KvHeadInfoManager* pkHeadInfo = KvHeadInfoManager::GetInstance())
        pkHeadInfo->m_fDrawDistance = fDistance * 0.6f;
}

void ApplyQuake(bool bOff)
{
    if (RvFieldInfoTask* pkField = RvFindTask<RvFieldInfoTask>(RvFieldInfoTask::TYPE_ID))
        pkField->SetQuakeEnabled(!bOff);
}

void ApplyWheel(bool bType2)
{
    // The wheel mode is handed over as a sign: type 1 gives 1 and type 2 gives -1.
    if (RvCameraControlTask* pkCamera = RvFindTask<RvCameraControlTask>(RvCameraControlTask::TYPE_ID))
        pkCamera->SetWheelDirection(bType2 ? -1 : 1);
}

RvInterfaceShortCutTask* ShortcutTask()
{
    return RvFindTask<RvInterfaceShortCutTask>(RvInterfaceShortCutTask::TYPE_ID);
}

// The loot setting is not applied here but sent out as a message for whichever task handles it.
// Without a task manager no message is made.
void PostLoot(uint8_t ucLoot)
{
    if (RvTaskManager* pkManager = RvTaskManager::GetInstance())
        pkManager->PostMessage(new RvTaskMessage(RvInterfaceOptionTask::MSG_LOOT_OPTION, ucLoot));
}

void LoadMode(const OptionStore& kStore, const char* pcKey, uint8_t& ucType2)
{
    char acMode[32] = {};
    if (!kStore.GetString(pcKey, acMode, sizeof(acMode))) {
        ReportMissingKey(pcKey);
        return;
    }
    // Only the exact text "type1" selects the first mode; any other stored text counts as type 2.
    // A missing key leaves the value alone.
    ucType2 = std::strcmp(acMode, "type1") == 0 ? 0 : 1;
}

// Reads a switch into a 0 or 1 byte. bInverted is for settings kept as "off" in the record but
// "on" in the store: a stored true for "Shadow" gives shadowOff = 0. A missing key leaves ucValue
// untouched, and bReport decides whether that is reported.
void LoadFlag(const OptionStore& kStore, const char* pcKey, uint8_t& ucValue, bool bInverted, bool bReport)
{
    bool bValue = false;
    if (!kStore.GetBool(pcKey, bValue)) {
        if (bReport)
            ReportMissingKey(pcKey);
        return;
    }
    ucValue = (bValue != bInverted) ? 1 : 0;
}

void LoadFloat(const OptionStore& kStore, const char* pcKey, float& fValue)
{
    if (!kStore.GetFloat(pcKey, fValue))
        ReportMissingKey(pcKey);
}

// Sets a slider of the window by posting a control event, so the window shows the new position
// when the event is handled, not on return. The page number travels in m_iReserved1, because item
// numbers start again at 0 on each page.
void PostSlider(int32_t iHandle, int32_t iTab, int32_t iItem, int32_t iPosition)
{
    GCD kGCD(iHandle, 18, iItem);
    kGCD.m_iReserved1 = iTab;
    KvUI_SliderEventData* pkData = new KvUI_SliderEventData;
    pkData->SetValue(iPosition);
    KvUI_GFCManager::PostEventMessage(new KvUI_ControlEvent(11, kGCD, pkData), true);
}

// Here iItem is the first button of a radio group and iToggle the offset of the chosen one. On the
// graphics page, item 2 with toggle 1 stands for what OnChoice receives as item 3, glow off.
void PostChoice(int32_t iHandle, int32_t iTab, int32_t iItem, int32_t iToggle)
{
    GCD kGCD(iHandle, 16, iItem);
    kGCD.m_iReserved1 = iTab;
    KvUI_RadioEventData* pkData = new KvUI_RadioEventData;
    pkData->SetCheck(iToggle);
    KvUI_GFCManager::PostEventMessage(new KvUI_ControlEvent(7, kGCD, pkData), true);
}

void PostCheck(int32_t iHandle, int32_t iTab, int32_t iItem, bool bChecked)
{
    GCD kGCD(iHandle, 17, iItem);
    kGCD.m_iReserved1 = iTab;
    KvUI_CheckBoxEventData* pkData = new KvUI_CheckBoxEventData;
    pkData->SetCheck(bChecked ? 1 : 0);
    KvUI_GFCManager::PostEventMessage(new KvUI_ControlEvent(8, kGCD, pkData), true);
}

} // namespace

RvInterfaceOptionTask::RvInterfaceOptionTask()
{
    SetName(TASK_NAME);
    SetTypeId(TYPE_ID);
    // Both records start equal: "initial" is what cancel returns to, and "working" is what confirm
    // saves.
    LoadOptions(GetInsideOptions(), initial);
    working = initial;
    optionWindow = RvUI_InterfaceManager::GetWindow(RvUI_Window_Option::WINDOW_ID);
    if (RvUI_Window_Option* pkWindow = Window()) {
        // A window that already exists but is not in its normal state is brought back by the first
        // Update; one in its normal state is left as it is.
        if (pkWindow->GetState() != KvUI_WindowCtrl::STATE_NORMAL)
            restorePending = true;
        return;
    }
    RvUI_InterfaceManager::CreateWindow(RvUI_Window_Option::WINDOW_ID, nullptr, nullptr, true);
    optionWindow = RvUI_InterfaceManager::GetWindow(RvUI_Window_Option::WINDOW_ID);
    // A newly made window is closed at once and restored in the first Update, so it does not stand
    // open before its controls have been given their values.
    if (RvUI_Window_Option* pkWindow = Window())
        pkWindow->Close(nullptr);
    restorePending = true;
}

// Closes the window if it is still there and tells the process manager that this process has
// ended. With the window already gone, nothing is sent.
RvInterfaceOptionTask::~RvInterfaceOptionTask()
{
    if (RvUI_Window_Option* pkWindow = Window()) {
        pkWindow->Close(nullptr);
        if (RvTaskManager* pkManager = RvTaskManager::GetInstance())
            pkManager->PostMessageToType(new RvTaskMessage(RV_TMES_END_PROCESS, TYPE_ID, 0),
                                         RV_TASK_TYPE_GAME_PROC_MANAGER);
    }
}

// Looks the window up by its handle on each call instead of keeping a pointer, since the window
// can go away on its own. Callers have to test for null.
RvUI_Window_Option* RvInterfaceOptionTask::Window() const
{
    return optionWindow ? KvUI_Cast<RvUI_Window_Option>(KvUI_GFCManager::GetCtrl(optionWindow)) : nullptr;
}

bool RvInterfaceOptionTask::Initialize()
{
    // The constructor has already loaded "initial" and found or made the window, and both are
    // needed here.
    FillOptionWindow(Window(), initial);
    KvCharacterManager::GetInstance()->SetBlurEnabled(true);
    return true;
}

bool RvInterfaceOptionTask::Update()
{
    if (restorePending) {
        // Cleared first, so the restore is tried only once, even if the window is missing by then.
        restorePending = false;
        if (RvUI_Window_Option* pkWindow = Window())
            pkWindow->OnRestore(nullptr, nullptr);
    }
    return true;
}

bool RvInterfaceOptionTask::RecvMsg(RvTaskMessage* pkMessage)
{
    if (!pkMessage)
        return true;
    switch (pkMessage->GetCode()) {
    case MSG_MENU_CLOSE:
        // Closing from the menu with a first value of 0 acts like cancel: the initial settings are
        // applied again and nothing from "working" is saved.
        if (pkMessage->GetParam1() == 0) {
            closing = true;
            ApplyOptions(initial);
            CloseAndEnd();
        }
        break;
    case MSG_WINDOW_CHOICE:
        // Once the task is closing, choices and slider moves still on their way are dropped, so
        // they cannot change settings that were just saved or restored.
        if (!closing) {
            const auto* pkChoice = dynamic_cast<const RvTaskMessage2Int*>(pkMessage);
            // The item and the check state exist only in the two-integer message. A plain message
            // counts as item 0, unchecked.
            OnChoice(pkMessage->GetParam1(), pkMessage->GetParam2(), pkChoice ? pkChoice->GetWord() : 0,
                     pkChoice ? static_cast<uint8_t>(pkChoice->GetFlag()) : 0);
        }
        break;
    case MSG_WINDOW_SLIDER:
        if (!closing) {
            const auto* pkSlider = dynamic_cast<const RvTaskMessage2Int*>(pkMessage);
            OnSlider(pkMessage->GetParam1(), pkMessage->GetParam2(), pkSlider ? pkSlider->GetWord() : 0);
        }
        break;
    default:
        break;
    }
    return true;
}

void RvInterfaceOptionTask::CloseWindow()
{
    if (RvUI_Window_Option* pkWindow = Window())
        pkWindow->Close(nullptr);
}

void RvInterfaceOptionTask::CloseAndEnd()
{
    CloseWindow();
    // The process manager is asked first, and the task ends itself only when that request is not
    // taken.
    if (!RvAskProcManagerToEnd(*this, TYPE_ID))
        End();
}

// Handles the three window actions first, whatever page they come from, and only then treats the
// message as a choice on page iTab. Page choices take effect at once, so confirm has only to save
// and cancel has to undo.
void RvInterfaceOptionTask::OnChoice(int32_t iTab, int32_t iAction, int32_t iItem, uint8_t ucCheck)
{
    switch (iAction) {
    case OPTION_ACTION_CONFIRM:
        closing = true;
        SaveOptions(GetInsideOptions(), working);
        CloseAndEnd();
        return;
    case OPTION_ACTION_DEFAULTS:
        // Puts the record's built-in values in force and shows them, and the window stays open.
        // "initial" is not touched, so cancel still returns to the settings from before the window
        // opened.
        working = OptionSettings();
        ApplyOptions(working);
        FillOptionWindow(Window(), working);
        return;
    case OPTION_ACTION_CANCEL:
        closing = true;
        ApplyOptions(initial);
        CloseAndEnd();
        return;
    default:
        break;
    }
    KvWorldRenderer* pkRenderer = FieldRenderer();
    switch (iTab) {
    case OPTION_TAB_SCREEN:
        // Radio buttons come in pairs with the "on" button first. For a setting kept as "off", the
        // offset in the pair is the value itself: item 0 gives quakeOff = 0 and item 3 gives
        // blurOff = 1.
        if (iItem == 0 || iItem == 1) {
            working.quakeOff = static_cast<uint8_t>(iItem);
            ApplyQuake(working.quakeOff != 0);
        } else if (iItem == 2 || iItem == 3) {
            working.blurOff = static_cast<uint8_t>(iItem - 2);
            KvCharacterManager::GetInstance()->SetBlurEnabled(working.blurOff == 0);
        }
        break;
    case OPTION_TAB_GRAPHICS:
        if (iItem == 0 || iItem == 1) {
            working.shadowOff = static_cast<uint8_t>(iItem);
            ApplyShadows(pkRenderer, working.shadowOff != 0);
        } else if (iItem == 2 || iItem == 3) {
            // Glow, sky, fog, chat log and loot are kept as "on", so here the first button of the
            // pair gives 1, the reverse of the shadow pair above.
            working.glow = iItem == 2 ? 1 : 0;
            if (pkRenderer)
                SetRendererSwitch("Glow", working.glow != 0);
        } else if (iItem == 4 || iItem == 5) {
            working.drawSky = iItem == 4 ? 1 : 0;
            SetRendererSwitch("DrawSky", working.drawSky != 0);
        } else if (iItem == 6 || iItem == 7) {
            working.fog = iItem == 6 ? 1 : 0;
            if (pkRenderer)
                SetRendererSwitch("Fog", working.fog != 0);
        }
        break;
    case OPTION_TAB_SOUND:
        if (iItem == 0) {
            // The check box means mute: a checked box turns the music off. FillOptionWindow sets
            // the box by the same rule.
            working.bgmPlay = ucCheck ? 0 : 1;
            KvSound::EnableBgm(working.bgmPlay);
        } else if (iItem == 1) {
            working.sePlay = ucCheck ? 0 : 1;
            KvSound::EnableSoundEffects(working.sePlay);
        }
        break;
    case OPTION_TAB_CONTROL:
        if (iItem == 0 || iItem == 1) {
            // The keyboard mode is only recorded here and reaches the store on confirm.
            working.keyboardType2 = static_cast<uint8_t>(iItem);
        } else if (iItem == 2 || iItem == 3) {
            working.wheelType2 = static_cast<uint8_t>(iItem - 2);
            ApplyWheel(working.wheelType2 != 0);
        }
        break;
    case OPTION_TAB_WINDOW:
        if (iItem == 0) {
            // A one-time action: it moves the windows and records nothing, so cancel does not undo
            // it.
            RvUI_InterfaceManager::RelocateWindows();
        } else if (iItem == 1 || iItem == 2) {
            working.chatLog = iItem == 1 ? 1 : 0;
            if (RvInterfaceChatTask* pkChat = RvFindTask<RvInterfaceChatTask>(RvInterfaceChatTask::TYPE_ID))
                pkChat->GetChatLog().SetLogging(working.chatLog != 0, true);
        } else if (iItem >= 3 && iItem <= 6) {
            // Items 3 to 6 become window types 0 to 3, so item 5 selects type 2.
            working.shortcutWindowType = iItem - 3;
            if (RvInterfaceShortCutTask* pkShortcut = ShortcutTask())
                pkShortcut->SetWindowType(working.shortcutWindowType);
        } else if (iItem == 7 || iItem == 8) {
            working.loot = iItem == 7 ? 1 : 0;
            PostLoot(working.loot);
        }
        break;
    default:
        break;
    }
}

void RvInterfaceOptionTask::OnSlider(int32_t iTab, int32_t iSlider, int32_t iPosition)
{
    KvWorldRenderer* pkRenderer = FieldRenderer();
    KvCharacterManager* pkCharacters = KvCharacterManager::GetInstance();
    if (iTab == OPTION_TAB_SCREEN && iSlider == 0) {
        // Positions 0 to 100 map to 128 to 512, and the renderer gets that divided by 256, a scale
        // from 0.5 to 2.0. Position 50 gives 192 + 128 = 320, a scale of 1.25.
        working.gamma = static_cast<int32_t>(static_cast<float>(iPosition) * 3.84f + 128.0f);
        if (pkRenderer)
            pkRenderer->SetGammaScale(static_cast<float>(working.gamma) / 256.0f);
    } else if (iTab == OPTION_TAB_GRAPHICS) {
        switch (iSlider) {
        case 0:
            working.drawLength = StepValue(OPTION_DRAW_LENGTHS, iPosition);
            if (pkRenderer)
                pkRenderer->SetDrawDistanceScale(working.drawLength);
            break;
        case 1:
            working.characterDistance = StepValue(OPTION_DISTANCES, iPosition);
            ApplyCharacterDistance(working.characterDistance);
            break;
        case 2:
            working.effectDistance = StepValue(OPTION_DISTANCES, iPosition);
            SetEffectDrawDistance(working.effectDistance);
            break;
        case 3:
            working.boneLodRange = StepValue(OPTION_BONE_RANGES, iPosition);
            // Positions 0 to 3 turn the bone detail levels on and also set a distance: position 1
            // gives range 0.5 and distance 2000. The last position turns them off, and its range
            // of 6.0 is still recorded.
            if (iPosition >= 0 && iPosition <= 3) {
                pkCharacters->SetBoneLodEnabled(true);
                pkCharacters->SetBoneLodDistance(OPTION_DISTANCES[iPosition]);
            } else {
                pkCharacters->SetBoneLodEnabled(false);
            }
            pkCharacters->SetBoneLodRange(working.boneLodRange);
            break;
        case 4:
            working.textureBias = StepValue(OPTION_TEXTURE_BIASES, iPosition);
            SetTextureLodBias(working.textureBias);
            break;
        default:
            break;
        }
    } else if (iTab == OPTION_TAB_SOUND && (iSlider == 0 || iSlider == 1)) {
        if (iSlider == 0) {
            working.bgmVolume = VolumeValue(iPosition);
            KvSound::SetBgmVolume(working.bgmVolume);
        } else {
            working.seVolume = VolumeValue(iPosition);
            KvSound::SetSoundEffectVolume(working.seVolume);
        }
    } else if (iTab == OPTION_TAB_WINDOW && iSlider == 0) {
        // The slider counts from 0 and the pages from 1, so position 0 gives 1 page and position 9
        // gives 10. Positions outside that range also give 10.
        working.shortcutMax = iPosition >= 0 && iPosition <= 9 ? iPosition + 1 : 10;
        if (RvInterfaceShortCutTask* pkShortcut = ShortcutTask())
            pkShortcut->SetPageCount(working.shortcutMax);
    }
}

// Overwrites only the settings whose keys are found, so s has to hold usable values beforehand; in
// the constructor those are the record's defaults. Missing keys for glow, sky, fog, loot and the
// shortcut window type are accepted without a report.
void RvInterfaceOptionTask::LoadOptions(const OptionStore& kStore, OptionSettings& s)
{
    if (!kStore.GetInt("Gamma", s.gamma))
        ReportMissingKey("Gamma");
    LoadFlag(kStore, "WindowQuake", s.quakeOff, true, true);
    LoadFlag(kStore, "SordBlur", s.blurOff, true, true);
    LoadFloat(kStore, "DrawLengthDiameter", s.drawLength);
    LoadFloat(kStore, "BoneLodRange", s.boneLodRange);
    LoadFloat(kStore, "CharacterDistance", s.characterDistance);
    LoadFloat(kStore, "EffectDistance", s.effectDistance);
    LoadFlag(kStore, "Shadow", s.shadowOff, true, true);
    LoadFlag(kStore, "BgmPlay", s.bgmPlay, false, true);
    float fQuality = 0.0f;
    // The store keeps the quality as bias + 2, so 3.0 loads as bias 1.0 and 0.0 as -2.0. The clamp
    // limits a stored value such as 9.0 to bias 2.0.
    if (kStore.GetFloat("TextureQuality", fQuality))
        s.textureBias = std::clamp(fQuality - 2.0f, -2.0f, 2.0f);
    else
        ReportMissingKey("TextureQuality");
    LoadFloat(kStore, "BgmVolume", s.bgmVolume);
    LoadFlag(kStore, "SePlay", s.sePlay, false, true);
    LoadFloat(kStore, "SeVolume", s.seVolume);
    LoadMode(kStore, "KeyboardMode", s.keyboardType2);
    LoadMode(kStore, "MouseWheelMode", s.wheelType2);
    LoadFlag(kStore, "Glow", s.glow, false, false);
    if (!kStore.GetInt("ShortcutMax", s.shortcutMax))
        ReportMissingKey("ShortcutMax");
    LoadFlag(kStore, "DrawSky", s.drawSky, false, false);
    LoadFlag(kStore, "Fog", s.fog, false, false);
    kStore.GetInt("ShortcutWindowType", s.shortcutWindowType);
    LoadFlag(kStore, "Loot", s.loot, false, false);
}

// Writes each setting under the key and in the sense LoadOptions reads it, so the "off" settings
// are turned round again. A new setting has to be added to both methods.
void RvInterfaceOptionTask::SaveOptions(OptionStore& kStore, OptionSettings& s)
{
    kStore.SetInt("Gamma", s.gamma);
    kStore.SetBool("WindowQuake", s.quakeOff == 0);
    kStore.SetBool("SordBlur", s.blurOff == 0);
    kStore.SetFloat("DrawLengthDiameter", s.drawLength);
    kStore.SetFloat("CharacterDistance", s.characterDistance);
    kStore.SetFloat("EffectDistance", s.effectDistance);
    kStore.SetFloat("BoneLodRange", s.boneLodRange);
    kStore.SetBool("Shadow", s.shadowOff == 0);
    kStore.SetBool("Glow", s.glow != 0);
    // The shift is made in the caller's record, so after saving, s.textureBias is the stored
    // quality and no longer a bias. The record must not be applied or saved again; confirm ends
    // the task right after this call.
    s.textureBias += 2.0f;
    kStore.SetFloat("TextureQuality", s.textureBias);
    kStore.SetBool("DrawSky", s.drawSky != 0);
    kStore.SetBool("Fog", s.fog != 0);
    kStore.SetBool("BgmPlay", s.bgmPlay != 0);
    kStore.SetFloat("BgmVolume", s.bgmVolume);
    kStore.SetBool("SePlay", s.sePlay != 0);
    kStore.SetFloat("SeVolume", s.seVolume);
    kStore.Set("KeyboardMode", s.keyboardType2 ? "type2" : "type1");
    kStore.Set("MouseWheelMode", s.wheelType2 ? "type2" : "type1");
    kStore.SetInt("ShortcutMax", s.shortcutMax);
    kStore.SetInt("ShortcutWindowType", s.shortcutWindowType);
    kStore.SetBool("Loot", s.loot != 0);
}

// Puts a whole record into force, for the defaults and for undoing changes. All of it depends on
// the field renderer: without one the method returns at once, and sound, wheel and shortcut
// settings are left alone too.
void RvInterfaceOptionTask::ApplyOptions(const OptionSettings& s)
{
    RvFieldInfoTask* pkField = RvFindTask<RvFieldInfoTask>(RvFieldInfoTask::TYPE_ID);
    KvWorldRenderer* pkRenderer = pkField ? pkField->GetFieldSystem() : nullptr;
    if (!pkRenderer)
        return;
    pkRenderer->SetGammaScale(static_cast<float>(s.gamma) / 256.0f);
    pkRenderer->SetDrawDistanceScale(s.drawLength);
    ApplyCharacterDistance(s.characterDistance);
    SetEffectDrawDistance(s.effectDistance);
    KvCharacterManager* pkCharacters = KvCharacterManager::GetInstance();
    pkCharacters->SetBoneLodRange(s.boneLodRange);
    pkCharacters->SetBoneLodEnabled(s.boneLodRange < 1.0f);
    ApplyShadows(pkRenderer, s.shadowOff != 0);
    SetRendererSwitch("Glow", s.glow != 0);
    SetRendererSwitch("DrawSky", s.drawSky != 0);
    SetRendererSwitch("Fog", s.fog != 0);
    // The field task needs no test of its own here, because the renderer came from it and was
    // found.
    pkField->SetQuakeEnabled(s.quakeOff == 0);
    pkCharacters->SetBlurEnabled(s.blurOff == 0);
    SetTextureLodBias(s.textureBias);
    KvSound::EnableBgm(s.bgmPlay);
    KvSound::SetBgmVolume(s.bgmVolume);
    KvSound::EnableSoundEffects(s.sePlay);
    KvSound::SetSoundEffectVolume(s.seVolume);
    RvUI_InterfaceManager::SetKeyInputFlag(0);
    ApplyWheel(s.wheelType2 != 0);
    if (RvInterfaceShortCutTask* pkShortcut = ShortcutTask()) {
        pkShortcut->SetPageCount(s.shortcutMax);
        pkShortcut->SetWindowType(s.shortcutWindowType);
    }
    PostLoot(s.loot);
}

// Shows a record in the window by posting one event per control; it changes neither the record nor
// the game. Page and item numbers have to match those OnChoice and OnSlider expect.
void RvInterfaceOptionTask::FillOptionWindow(RvUI_Window_Option* pkWindow, const OptionSettings& s)
{
    if (!pkWindow)
        return;
    const int32_t h = KvUI_GFCManager::GetControlHandle(pkWindow);
    PostSlider(h, 0, 0, GammaPosition(s.gamma));
    PostChoice(h, 0, 0, s.quakeOff);
    PostChoice(h, 0, 2, s.blurOff);
    // A value that is none of the steps is shown at position 4, the same step StepValue picks for
    // positions outside the table.
    PostSlider(h, 1, 0, StepIndex(OPTION_DRAW_LENGTHS, s.drawLength, 4));
    PostSlider(h, 1, 1, StepIndex(OPTION_DISTANCES, s.characterDistance, 4));
    PostSlider(h, 1, 2, StepIndex(OPTION_DISTANCES, s.effectDistance, 4));
    PostSlider(h, 1, 3, StepIndex(OPTION_BONE_RANGES, s.boneLodRange, 4));
    PostChoice(h, 1, 0, s.shadowOff);
    // The toggle is the button's offset, and the first button means on, so glow = 1 has to be sent
    // as 0.
    PostChoice(h, 1, 2, s.glow ? 0 : 1);
    PostChoice(h, 1, 4, s.drawSky ? 0 : 1);
    PostChoice(h, 1, 6, s.fog ? 0 : 1);
    PostSlider(h, 1, 4, StepIndex(OPTION_TEXTURE_BIASES, s.textureBias, 4));
    PostSlider(h, 2, 0, StepIndex(OPTION_VOLUMES, s.bgmVolume, 2));
    PostSlider(h, 2, 1, StepIndex(OPTION_VOLUMES, s.seVolume, 2));
    PostCheck(h, 2, 0, s.bgmPlay == 0);
    PostCheck(h, 2, 1, s.sePlay == 0);
    PostChoice(h, 3, 0, s.keyboardType2);
    PostChoice(h, 3, 3, s.wheelType2);
    PostSlider(h, 4, 0, static_cast<uint8_t>(s.shortcutMax - 1));
    // Type 0 to 3 selects one of the buttons 3 to 6; a stored type outside that range shows as the
    // first one.
    PostChoice(h, 4, 3, s.shortcutWindowType >= 0 && s.shortcutWindowType <= 3 ? s.shortcutWindowType : 0);
    PostChoice(h, 4, 7, s.loot ? 0 : 1);
}
