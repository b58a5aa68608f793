// Speech balloons: windows 200 over speaking units and over parts of units (a bazaar's clerk),
// kept over the unit's head on screen, revealed column by column when asked and closed when their
// time is up or their unit has gone.

#include "client/game/RvInterfaceChatTask.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_EventBuilders.h"
#include "client/app/NiAppFramework.h"
#include "client/app/RvCameraTask.h"
#include "client/app/RvGameSystem.h"
#include "client/game/RvChatWindows.h"
#include "client/game/RvCoomon.h"
#include "client/game/RvEventPlayAccess.h"
#include "client/game/RvInterfaceChatSupport.h"
#include "engine/scene/NiCamera.h"

#include <cstdlib>

namespace {

constexpr int32_t EVENT_PLAY_TASK = RvEventPlayAccess::TYPE_ID;
constexpr const char* HEAD_NODE = "h_e_if";
constexpr const char* CARRIER_NODE = "h_e_ifR";
constexpr size_t SHOWN_UNITS = 1024;
constexpr size_t REVEAL_UNITS = 3072;
// The own unit's balloon stays put while its new screen point is within this many pixels of the
// last one on both axes.
constexpr int OWN_DEAD_ZONE = 3;
// Moves up to this many pixels are followed one pixel per update; longer ones are made at once.
constexpr int SMOOTH_DISTANCE = 6;

bool EventScenePlaying()
{
    const RvEventPlayAccess* pkEvents = dynamic_cast<RvEventPlayAccess*>(chat_support::FindTaskOfType(EVENT_PLAY_TASK));
    return pkEvents && pkEvents->IsPlaying();
}

// A text object of the UTF-8 text, at most uiUnits - 1 UTF-16 units; the caller releases it.
GFormattedString* TextObject(const char* pcText, size_t uiUnits)
{
    const GString kWide = KvUI_Utf8ToBoundedText(pcText ? pcText : "", uiUnits);
    return CreateGTMLText(kWide.GetBuffer());
}

// Takes over the caller's reference: the text is released here and must not be used or released
// afterwards. Null leaves the window's present text alone.
void GiveText(RvSpeechBalloonOps& kWindow, GFormattedString* pkText)
{
    if (!pkText)
        return;
    kWindow.SetText(pkText, true);
    pkText->Release();
}

// The screen point of a world point, or false.
bool Project(const NiPoint3& kPoint, int32_t& iX, int32_t& iY)
{
    const RvCameraTask* pkCameras =
        dynamic_cast<RvCameraTask*>(chat_support::FindTaskOfType(RV_TASK_TYPE_CAMERA_MANAGER));
    const NiCamera* pkCamera = pkCameras ? pkCameras->GetCamera() : nullptr;
    NiAppFramework* pkApp = NiAppFramework::GetInstance();
    float fU = 0.0f;
    float fV = 0.0f;
    // On failure iX and iY keep their old values, so callers set their own defaults first.
    if (!pkCamera || !pkApp || !pkCamera->WorldToNormalizedScreen(kPoint, fU, fV, 0.00001f))
        return false;
    iX = static_cast<int32_t>(static_cast<float>(pkApp->GetFrameBufferWidth()) * fU);
    // The normalised V grows upwards and screen rows grow downwards, hence the flip: with a height
    // of 600, an fV of 0.75 gives row 150.
    iY = static_cast<int32_t>(static_cast<float>(pkApp->GetFrameBufferHeight()) * (1.0f - fV));
    return true;
}

// With a last value of 100, a new 104 gives 101, while a new 107 is 7 away and is taken directly.
// Small jitter is damped, and real movement does not lag behind.
int32_t Smoothed(int32_t iLast, int32_t iNew)
{
    const int32_t iDistance = iNew - iLast;
    if (std::abs(iDistance) > SMOOTH_DISTANCE || iDistance == 0)
        return iNew;
    return iLast + (iDistance > 0 ? 1 : -1);
}

} // namespace

uint32_t RvInterfaceChatTask::Now() const
{
    const RvGameSystem* pkSystem = dynamic_cast<RvGameSystem*>(chat_support::FindTaskOfType(RV_TASK_TYPE_GAME_SYSTEM));
    // Without the game system the time is 0.
    return pkSystem ? pkSystem->GetElapsedSinceSync() : 0;
}

// The balloon methods that add, remove or update entries ask this first and do nothing unless all
// three services are there.
bool RvInterfaceChatTask::BalloonServicesPresent() const
{
    return RvUnitInfo::Find() && chat_support::FindTaskOfType(RV_TASK_TYPE_GAME_SYSTEM) &&
           chat_support::FindTaskOfType(EVENT_PLAY_TASK);
}

// Gives the screen point for a balloon, or false with both coordinates at -1 when it should not be
// seen. pbNoPartNode is raised just for a part whose node is missing, which lets UpdateBalloons
// tell a part that is gone from one that is hidden for now.
bool RvInterfaceChatTask::UnitAnchor(int32_t iUnitId, int32_t iPart, int32_t& iX, int32_t& iY, bool* pbNoPartNode) const
{
    iX = iY = -1;
    const RvUnitInfo* pkUnits = RvUnitInfo::Find();
    if (!pkUnits)
        return false;
    NiPoint3 kPoint;
    bool bAnchor = false;
    bool bShown = false;
    if (iPart == -1) {
        bAnchor = pkUnits->GetUnitNodePosition(iUnitId, HEAD_NODE, kPoint);
        if (!bAnchor) {
            const RvUnitStatus* pkStatus = pkUnits->GetUnitStatus(iUnitId);
            // A unit without a head node of its own may borrow the carrier node of its partner
            // while effect 801 is on. Visibility is still asked of the unit itself.
            if (pkStatus && pkStatus->HasStatusEffect801() && pkStatus->m_partnerUnitId > 0)
                bAnchor = pkUnits->GetUnitNodePosition(pkStatus->m_partnerUnitId, CARRIER_NODE, kPoint);
        }
        bShown = pkUnits->IsUnitVisible(iUnitId);
    } else {
        bAnchor = pkUnits->GetUnitPartNodePosition(iUnitId, iPart, HEAD_NODE, kPoint);
        if (!bAnchor && pbNoPartNode)
            *pbNoPartNode = true;
        bShown = pkUnits->IsUnitPartShown(iUnitId, iPart);
    }
    // A playing event scene hides balloons without closing them; they return when it ends, if
    // their time is not up.
    if (EventScenePlaying() || !bAnchor || !bShown)
        return false;
    if (!Project(kPoint, iX, iY)) {
        iX = iY = -1;
        return false;
    }
    return true;
}

// Without bCompareParts, the first balloon of the unit matches whatever its part. The pointer
// leads into m_kBalloons and becomes invalid once an entry is added or erased.
RvInterfaceChatTask::Balloon* RvInterfaceChatTask::FindBalloon(int32_t iUnitId, int32_t iPart, bool bCompareParts)
{
    for (Balloon& kBalloon : m_kBalloons)
        if (kBalloon.iUnitId == iUnitId && (!bCompareParts || kBalloon.iPart == iPart))
            return &kBalloon;
    return nullptr;
}

void RvInterfaceChatTask::CloseBalloonWindow(const Balloon& kBalloon)
{
    if (KvUI_WindowCtrl* pkWindow = KvUI_GFCManager::GetWindowCtrl(kBalloon.iWindowHandle))
        pkWindow->Close(nullptr);
}

void RvInterfaceChatTask::CloseAllBalloons()
{
    // The entries hold the window handles, so the windows must be closed before the list is
    // cleared.
    for (const Balloon& kBalloon : m_kBalloons)
        CloseBalloonWindow(kBalloon);
    m_kBalloons.clear();
}

bool RvInterfaceChatTask::SayBalloon(const char* pcName, const char* pcText, uint32_t uiDuration, bool bReveal,
                                     uint32_t uiInterval, bool bLoop)
{
    const RvUnitInfo* pkUnits = RvUnitInfo::Find();
    if (!BalloonServicesPresent() || !pkUnits || !pcName)
        return false;
    const int32_t iUnitId = pkUnits->FindUnitIdByName(pcName);
    if (iUnitId == -1)
        return false;
    return SayBalloonById(iUnitId, pcText, uiDuration, bReveal, uiInterval, bLoop);
}

// A unit that already has a balloon keeps its window and gets new text and times; otherwise a
// window is created. The new entry joins the list only after the window has proved usable, so a
// failure leaves no entry behind.
bool RvInterfaceChatTask::SayBalloonById(int32_t iUnitId, const char* pcText, uint32_t uiDuration, bool bReveal,
                                         uint32_t uiInterval, bool bLoop)
{
    if (!BalloonServicesPresent() || iUnitId == 0)
        return false;
    std::string kText = pcText ? pcText : "";
    RvCoomon::CutUtf8ToBytes(kText, BALLOON_TEXT_BYTES);
    // A text to be revealed starts out empty, and UpdateBalloons fills it in step by step.
    GFormattedString* pkShown = TextObject(bReveal ? "" : kText.c_str(), SHOWN_UNITS);

    Balloon* pkBalloon = FindBalloon(iUnitId, -1, false);
    Balloon kNew;
    if (!pkBalloon) {
        kNew.iWindowHandle = RvUI_InterfaceManager::CreateWindow(BALLOON_WINDOW, nullptr, nullptr, false);
        kNew.iUnitId = iUnitId;
        kNew.iPart = -1;
    }
    const int32_t iHandle = pkBalloon ? pkBalloon->iWindowHandle : kNew.iWindowHandle;
    KvUI_WindowCtrl* pkWindow = KvUI_GFCManager::GetWindowCtrl(iHandle);
    RvSpeechBalloonOps* pkOps = dynamic_cast<RvSpeechBalloonOps*>(pkWindow);
    if (!pkOps) {
        // GiveText has not been reached on this path, so the text must be released here.
        if (pkShown)
            pkShown->Release();
        return false;
    }
    Balloon& kEntry = pkBalloon ? *pkBalloon : kNew;
    UnitAnchor(iUnitId, -1, kEntry.iLastX, kEntry.iLastY, nullptr);
    pkOps->SetAnchor(kEntry.iLastX, kEntry.iLastY, true);
    GiveText(*pkOps, pkShown);
    const uint32_t uiNow = Now();
    kEntry.ucReveal = bReveal ? 1 : 0;
    kEntry.ucLoop = bLoop ? 1 : 0;
    kEntry.uiInterval = uiInterval;
    kEntry.sRevealed = 1;
    kEntry.kText = kText;
    // Said at time 50000 with a duration of 10000, the balloon goes at the first update later than
    // 60000. An expiry of 0 would mean no time limit.
    kEntry.uiExpiry = uiNow + uiDuration;
    kEntry.uiNextStep = uiNow + uiInterval;
    // The entry is copied into the list, so this has to follow the last change to kNew.
    if (!pkBalloon)
        m_kBalloons.push_back(kNew);
    pkWindow->OnRestore(nullptr, nullptr);
    return true;
}

bool RvInterfaceChatTask::SetPartBalloon(int32_t iUnitId, int32_t iPart, const char* pcText)
{
    if (!BalloonServicesPresent())
        return false;
    // An empty or null text takes the part's balloon away, and this counts as success even when
    // there was none.
    if (!pcText || !*pcText) {
        RemoveBalloon(iUnitId, iPart);
        return true;
    }
    std::string kText = pcText;
    RvCoomon::CutUtf8ToBytes(kText, BALLOON_TEXT_BYTES);
    Balloon* pkBalloon = FindBalloon(iUnitId, iPart, true);
    Balloon kNew;
    if (!pkBalloon) {
        kNew.iWindowHandle = RvUI_InterfaceManager::CreateWindow(BALLOON_WINDOW, nullptr, nullptr, false);
        kNew.iUnitId = iUnitId;
        kNew.iPart = iPart;
    }
    const int32_t iHandle = pkBalloon ? pkBalloon->iWindowHandle : kNew.iWindowHandle;
    KvUI_WindowCtrl* pkWindow = KvUI_GFCManager::GetWindowCtrl(iHandle);
    RvSpeechBalloonOps* pkOps = dynamic_cast<RvSpeechBalloonOps*>(pkWindow);
    if (!pkOps)
        return false;
    Balloon& kEntry = pkBalloon ? *pkBalloon : kNew;
    pkOps->SetStyle(1);
    UnitAnchor(iUnitId, iPart, kEntry.iLastX, kEntry.iLastY, nullptr);
    pkOps->SetAnchor(kEntry.iLastX, kEntry.iLastY, true);
    // The text object is created after the window check, so the early return above has nothing to
    // release.
    GiveText(*pkOps, TextObject(kText.c_str(), SHOWN_UNITS));
    kEntry.sRevealed = 1;
    kEntry.uiInterval = 0;
    kEntry.ucReveal = 0;
    kEntry.ucLoop = 1;
    kEntry.kText = kText;
    // Expiry 0 exempts the balloon from the time check. It stays until it is removed, its unit is
    // no longer known or its part node is missing.
    kEntry.uiExpiry = 0;
    kEntry.uiNextStep = 0;
    pkWindow->OnRestore(nullptr, nullptr);
    if (!pkBalloon)
        m_kBalloons.push_back(kNew);
    return true;
}

void RvInterfaceChatTask::RemoveBalloon(int32_t iUnitId, int32_t iPart)
{
    if (!BalloonServicesPresent())
        return;
    for (auto it = m_kBalloons.begin(); it != m_kBalloons.end(); ++it) {
        // Unit and part must both match, so a unit's own balloon, with part -1, survives the
        // removal of a part's.
        if (it->iUnitId == iUnitId && it->iPart == iPart) {
            CloseBalloonWindow(*it);
            m_kBalloons.erase(it);
            return;
        }
    }
}

// Runs through the balloons once: closes those that are finished, prepares the next piece of
// revealed text, then places the window. A text prepared here must be handed to GiveText or
// released on every path.
bool RvInterfaceChatTask::UpdateBalloons()
{
    const RvUnitInfo* pkUnits = RvUnitInfo::Find();
    if (!BalloonServicesPresent() || !pkUnits)
        return false;
    const uint32_t uiNow = Now();
    const int32_t iOwn = pkUnits->GetOwnPlayerId();
    // The index advances only past entries that are kept, because an erase moves the next balloon
    // into the same place.
    for (size_t i = 0; i < m_kBalloons.size();) {
        Balloon& kBalloon = m_kBalloons[i];
        if (!pkUnits->IsKnownUnit(kBalloon.iUnitId) || (kBalloon.uiExpiry != 0 && kBalloon.uiExpiry < uiNow)) {
            CloseBalloonWindow(kBalloon);
            m_kBalloons.erase(m_kBalloons.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        RvSpeechBalloonOps* pkOps =
            dynamic_cast<RvSpeechBalloonOps*>(KvUI_GFCManager::GetWindowCtrl(kBalloon.iWindowHandle));
        GFormattedString* pkRevealed = nullptr;
        if (kBalloon.ucReveal && kBalloon.uiNextStep < uiNow) {
            std::string kShown = kBalloon.kText;
            RvCoomon::FitUtf8ToColumns(kShown, kBalloon.sRevealed, true, ' ');
            pkRevealed = TextObject(kShown.c_str(), REVEAL_UNITS);
            // For a text 3 columns wide, the steps show 1, 2 and 3 columns. A looping balloon then
            // goes on with 0, 1 and so on, while one without a loop stays at 3.
            if (kBalloon.sRevealed < RvCoomon::GetUtf8Width(kBalloon.kText.c_str()))
                ++kBalloon.sRevealed;
            else if (kBalloon.ucLoop)
                kBalloon.sRevealed = 0;
            // The next step is counted from the last due time and not from now, so after a delay
            // the reveal catches up by one step per update.
            kBalloon.uiNextStep += kBalloon.uiInterval;
        }
        bool bNoPartNode = false;
        int32_t iX = -1;
        int32_t iY = -1;
        const bool bPlaced = UnitAnchor(kBalloon.iUnitId, kBalloon.iPart, iX, iY, &bNoPartNode);
        // The part no longer has its node, so the balloon is closed for good; a part that is
        // merely hidden keeps its entry.
        if (bNoPartNode) {
            if (pkRevealed)
                pkRevealed->Release();
            CloseBalloonWindow(kBalloon);
            m_kBalloons.erase(m_kBalloons.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        if (pkOps) {
            if (bPlaced) {
                // For the own unit with a last X of 200, a new X of 203 changes nothing if Y is
                // also within 3. A new X of 204 leaves the zone, and Smoothed moves the balloon to
                // 201.
                const bool bStill = kBalloon.iUnitId == iOwn && std::abs(iX - kBalloon.iLastX) <= OWN_DEAD_ZONE &&
                                    std::abs(iY - kBalloon.iLastY) <= OWN_DEAD_ZONE;
                if (bStill) {
                    iX = kBalloon.iLastX;
                    iY = kBalloon.iLastY;
                } else {
                    iX = Smoothed(kBalloon.iLastX, iX);
                    iY = Smoothed(kBalloon.iLastY, iY);
                }
            } else {
                // Storing -1 as the last position also means that a balloon coming back into view
                // usually jumps straight to its place, as the distance is then above
                // SMOOTH_DISTANCE.
                iX = iY = -1;
            }
            pkOps->SetAnchor(iX, iY, true);
            pkOps->Place();
            // The position shown is remembered, not the one measured, so a slow drift adds up
            // until it leaves the dead zone.
            kBalloon.iLastX = iX;
            kBalloon.iLastY = iY;
            if (pkRevealed)
                GiveText(*pkOps, pkRevealed);
        } else if (pkRevealed) {
            // There is no window to take the text, so it is released here; the entry itself stays
            // until its time or its unit ends.
            pkRevealed->Release();
        }
        ++i;
    }
    return true;
}
