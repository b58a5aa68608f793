// The screen fade and the UI sound of the frame.

#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_ColorKeyTrack.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManagerState.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_WindowCtrl.h"
#include "engine/system/NiLog.h"

namespace {

// Each row holds an id, a name and a priority, where the smaller number wins in RequestSound. Row
// 1022 with priority 1 replaces whatever is pending, while 1019 with 12 gives way to any other
// row. An id without a row here is refused by RequestSound.
const KvUI_GFCManager::SoundRow g_akSoundTable[] = {
    {1001, "KVUI_SOUNDID_CHANGEACTIVEWINDOW", 5},   {1002, "KVUI_SOUNDID_MINIMIZEWINDOW", 3},
    {1003, "KVUI_SOUNDID_MAXIMIZEWINDOW", 3},       {1004, "KVUI_SOUNDID_MINIMIZETORESTORE", 3},
    {1005, "KVUI_SOUNDID_MAXIMIZETORESTORE", 3},    {1006, "KVUI_SOUNDID_OPENCHECKWINDOW", 3},
    {1007, "KVUI_SOUNDID_OPENWARNINGWINDOW", 3},    {1008, "KVUI_SOUNDID_OPENACCEPTANCEWINDOW", 3},
    {1009, "KVUI_SOUNDID_OPENNORMALWINDOW", 3},     {1010, "KVUI_SOUNDID_CLOSEWINDOW", 3},
    {1011, "KVUI_SOUNDID_DISPLAYACTIVEBAR", 3},     {1012, "KVUI_SOUNDID_DISPLAYACTIVEFRAME", 3},
    {1013, "KVUI_SOUNDID_EXECUTECOMMANDBUTTON", 4}, {1014, "KVUI_SOUNDID_EXECUTEDECISIONBUTTON", 2},
    {1015, "KVUI_SOUNDID_EXECUTECANCELBUTTON", 2},  {1016, "KVUI_SOUNDID_SELECTBUTTON", 4},
    {1017, "KVUI_SOUNDID_EXECUTEERRORBUTTON", 2},   {1018, "KVUI_SOUNDID_FOCUSTOINPUTABLEEDIT", 2},
    {1019, "KVUI_SOUNDID_CONFIRMSPEECHBALLOONMESSAGE", 12}, {1020, "KVUI_SOUNDID_OPENRESPONSEWINDOW", 11},
    {1021, "KVUI_SOUNDID_DECIDERESPONSE", 11},      {1022, "KVUI_SOUNDID_RECEIVETELLMESSAGE", 1},
    {1023, "KVUI_SOUNDID_COLLECTSTOP", 3},          {1024, "KVUI_SOUNDID_COLLECTSUCCESS", 3},
    {1025, "KVUI_SOUNDID_COLLECTMISS", 3},
};

uint32_t ArgbOf(const KvUI_ColorKeyTrack::Value& kValue)
{
    // The fraction is cut off and the low byte kept, so 127.9 gives 127. Values are masked, not
    // clamped: 256 would become 0, so components have to stay within 0 to 255.
    auto kByte = [](float f) { return static_cast<uint32_t>(static_cast<int>(f)) & 0xFFu; };
    return (kByte(kValue.afComponents[3]) << 24) | (kByte(kValue.afComponents[0]) << 16) |
           (kByte(kValue.afComponents[1]) << 8) | kByte(kValue.afComponents[2]);
}

// The reverse of ArgbOf: red, green and blue go in as components 0 to 2 and alpha as 3, each as a
// float from 0 to 255. 0xFF000000 becomes 0, 0, 0, 255.
void SetTrackKey(KvUI_ColorKeyTrack& kTrack, int iIndex, float fTime, uint32_t uiArgb)
{
    kTrack.SetKey(iIndex, fTime, static_cast<float>((uiArgb >> 16) & 0xFF), static_cast<float>((uiArgb >> 8) & 0xFF),
                  static_cast<float>(uiArgb & 0xFF), static_cast<float>(uiArgb >> 24));
}

} // namespace

void KvUI_GFCManager::StartScreenFadeOut(int iKind, float fDuration)
{
    uint32_t uiTo;
    // An unknown kind returns before anything is touched, so a fade already running goes on.
    if (iKind == 0)
        uiTo = 0xFF000000u;
    else if (iKind == 1)
        uiTo = 0xFFFFFFFFu;
    else
        return;
    // Kept for StartScreenFadeIn with kind 2, which begins from the colour the last fade-out ended
    // on.
    KvUI_State().uiLastFadeOutColor = uiTo;
    StartScreenFade(0x00000000u, uiTo, fDuration);
}

void KvUI_GFCManager::StartScreenFadeIn(int iKind, float fDuration)
{
    uint32_t uiFrom;
    if (iKind == 0)
        uiFrom = 0xFF000000u;
    else if (iKind == 1)
        uiFrom = 0xFFFFFFFFu;
    else if (iKind == 2)
        uiFrom = KvUI_State().uiLastFadeOutColor;
    else
        return;
    StartScreenFade(uiFrom, 0x00000000u, fDuration);
}

bool KvUI_GFCManager::IsFading()
{
    // The track exists only while a fade runs. The window can outlive it, so a screen held black
    // after a fade-out does not count as fading.
    return KvUI_State().pkFadeTrack != nullptr;
}

void KvUI_GFCManager::StartScreenFade(uint32_t uiFrom, uint32_t uiTo, float fDuration)
{
    KvUI_GFCManagerState& s = KvUI_State();
    // The old track has to go before a new one takes its slot. A fade window that still shows a
    // colour survives this call and is used again below; a fully transparent one is destroyed and
    // then made anew.
    EndScreenFade();
    if (!s.pkFadeWindow)
        CreateFadeWindow();
    // Without a window no track is made, so IsFading stays false and callers do not wait for a
    // fade that cannot run.
    if (!s.pkFadeWindow)
        return;
    // Sets the first colour now, so that the window does not show its former one until the next
    // step.
    s.pkFadeWindow->SetBackgroundColor(uiFrom);
    MoveToLayerFront(s.pkFadeWindow);
    KvUI_ColorKeyTrack* pkTrack = new KvUI_ColorKeyTrack;
    pkTrack->SetKeyCount(2);
    SetTrackKey(*pkTrack, 0, 0.0f, uiFrom);
    SetTrackKey(*pkTrack, 1, 1.0f, uiTo);
    pkTrack->SetDuration(fDuration);
    pkTrack->SetLoop(false);
    // The track starts on the stored frame time, so the fNow given to StepScreenFade must come
    // from the same clock.
    pkTrack->Start(s.fFrameTime);
    s.pkFadeTrack = pkTrack;
}

void KvUI_GFCManager::StepScreenFade(float fNow)
{
    KvUI_GFCManagerState& s = KvUI_State();
    if (!s.pkFadeTrack || !s.pkFadeTrack->IsRunning())
        return;
    // The previous value is copied before Evaluate produces the next one, so that the two can be
    // compared afterwards.
    const bool bHadValue = s.pkFadeTrack->GetLastValue() != nullptr;
    const KvUI_ColorKeyTrack::Value kBefore = bHadValue ? *s.pkFadeTrack->GetLastValue() : KvUI_ColorKeyTrack::Value();
    KvUI_ColorKeyTrack::Value kValue;
    bool bFinished = false;
    bool bStarted = false;
    if (!s.pkFadeTrack->Evaluate(fNow, &kValue, &bFinished, &bStarted))
        return;
    // The window is only touched when the value changed. On the first step there is no earlier
    // value, so the colour is set in any case.
    if (s.pkFadeWindow && !(bHadValue && kBefore == kValue))
        s.pkFadeWindow->SetBackgroundColor(ArgbOf(kValue));
    // This must follow the colour update, because EndScreenFade reads the window's alpha to decide
    // whether the window stays.
    if (bFinished)
        EndScreenFade();
}

void KvUI_GFCManager::EndScreenFade()
{
    KvUI_GFCManagerState& s = KvUI_State();
    delete s.pkFadeTrack;
    s.pkFadeTrack = nullptr;
    // A fade-in ends on 0x00000000, alpha 0, and the window goes. A fade-out ends on 0xFF000000 or
    // 0xFFFFFFFF, alpha 255, and the window stays to cover the screen until a later fade.
    if (s.pkFadeWindow && (s.pkFadeWindow->GetBackgroundColor() >> 24) == 0)
        DestroyFadeWindow();
}

void KvUI_GFCManager::CreateFadeWindow()
{
    KvUI_GFCManagerState& s = KvUI_State();
    if (s.pkFadeWindow)
        return;
    if (!s.pkDesktop) {
        // Before the UI manager is up there is no kit to build the window with.
        NiLogMessage(0, "KvUI_GFCManager::CreateFadeWindow> the UI manager has not started: no fade\n");
        return;
    }
    KvUI_WindowCtrl* pkWindow =
        new KvUI_WindowCtrl({.movable = 0, .soundEnabled = 0, .openSoundKind = KVUI_OPEN_SOUND_NONE, .activatable = 0});
    pkWindow->m_ucExemptFromHideA = 1;
    pkWindow->m_ucExemptFromHideB = 1;
    pkWindow->m_ucExemptFromModal = 1;
    pkWindow->SetName("KvUI_FadeWindow");
    // A zero handle means the registration failed. The creation's reference is then given back and
    // pkFadeWindow stays null, which StartScreenFade checks.
    if (RegisterControl(pkWindow, FADE_LAYER) == 0) {
        pkWindow->Release();
        return;
    }
    int iWidth = 0;
    int iHeight = 0;
    GetScreenSize(iWidth, iHeight);
    pkWindow->SetPlacement(kGPlaceKeepZOrder, 0, 0, iWidth, iHeight);
    pkWindow->SetBackgroundColor(0);
    s.pkFadeWindow = pkWindow; // the creation's reference
}

void KvUI_GFCManager::DestroyFadeWindow()
{
    KvUI_GFCManagerState& s = KvUI_State();
    KvUI_WindowCtrl* pkWindow = s.pkFadeWindow;
    if (!pkWindow)
        return;
    // The slot is cleared first, so code reached during unregistration finds no fade window. The
    // creation's reference keeps the object alive until the Release below.
    s.pkFadeWindow = nullptr;
    UnregisterControlByObject(pkWindow);
    pkWindow->Release();
}

// ---- UI sounds -----------------------------------------------------------------------------------

const KvUI_GFCManager::SoundRow* KvUI_GFCManager::FindSoundTableRow(int32_t iSoundId)
{
    for (const SoundRow& kRow : g_akSoundTable)
        if (kRow.iId == iSoundId)
            return &kRow;
    return nullptr;
}

// Returns 0 when the request is refused: sound is off, the window is muted or the id is unknown.
// It returns 1 even if a pending sound of better priority keeps its place.
int KvUI_GFCManager::RequestSound(int32_t iSoundId, GCtrl* pkControl)
{
    KvUI_GFCManagerState& s = KvUI_State();
    if (!s.bSoundEnabled)
        return 0;
    KvUI_WindowCtrl* pkWindow = KvUI_Cast<KvUI_WindowCtrl>(pkControl);
    // A control that is not a window itself is judged by its owner window. With no control, or no
    // owner, the window check is skipped.
    if (!pkWindow && pkControl)
        pkWindow = GetOwnerWindow(pkControl);
    if (pkWindow && !pkWindow->m_ucSoundEnabled)
        return 0;
    const SoundRow* pkRow = FindSoundTableRow(iSoundId);
    if (!pkRow)
        return 0;
    const SoundRow* pkPending = FindSoundTableRow(s.iPendingSound);
    // On equal priority the later request wins. With 1001 (5) pending, 1010 (3) replaces it, and a
    // following 1016 (4) is dropped. A pending id of -1 has no row, so the first valid request is
    // taken.
    if (!pkPending || pkRow->iPriority <= pkPending->iPriority)
        s.iPendingSound = iSoundId;
    return 1;
}

void KvUI_GFCManager::PlayPendingSoundNow()
{
    KvUI_GFCManagerState& s = KvUI_State();
    // The pending id is not cleared here; SetPendingSound(-1) does that, and until then another
    // call plays the same sound again.
    if (s.iPendingSound == -1)
        return;
    if (s.pfnSoundPlayer) {
        s.pfnSoundPlayer(s.iPendingSound, 0, 0);
        return;
    }
    // Limits the message to once per process, however often a sound is due without a player.
    static bool s_bReported = false;
    if (!s_bReported) {
        s_bReported = true;
        NiLogMessage(0, "KvUI_GFCManager::PlayPendingSoundNow> no sound player: UI sound %d not played\n",
                     s.iPendingSound);
    }
}

int32_t KvUI_GFCManager::GetPendingSound() { return KvUI_State().iPendingSound; }
// Stores the id without looking at the table or at priorities; -1 means that nothing is pending.
void KvUI_GFCManager::SetPendingSound(int32_t iSoundId) { KvUI_State().iPendingSound = iSoundId; }
void KvUI_GFCManager::SetSoundEnabled(bool bEnabled) { KvUI_State().bSoundEnabled = bEnabled; }
bool KvUI_GFCManager::GetSoundEnabled() { return KvUI_State().bSoundEnabled; }
void KvUI_GFCManager::SetSoundPlayer(SoundPlayer pfnPlayer) { KvUI_State().pfnSoundPlayer = pfnPlayer; }
