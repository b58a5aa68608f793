/*
 * Turns event records of the loaded table into running instances and plays their elements in
 * order. Play makes one element per usable record item, fills it with Set and hands the finished
 * instance to AddInstance, which files it under a handle. Each director Update stores the camera
 * and drives the live instances, and an instance runs its current element until that one reports
 * itself finished. Balloons reach back to the director for the camera and speaker id, so both must
 * be set before elements run. A table has to be loaded before Play can succeed, and deleting an
 * instance ends all its elements first.
 */
#include "client/graphics/KvEventDirector.h"

#include "client/app/TestDataPath.h"
#include "client/data/RvCEventDataTable.h"
#include "client/graphics/KvCharacter.h"
#include "client/graphics/KvCharacterManager.h"
#include "client/graphics/KvCutSceneWindows.h"
#include "client/graphics/KvInputState.h"
#include "client/graphics/KvScreenImage.h"
#include "client/graphics/KvScreenProjection.h"
#include "client/graphics/KvSoundSystem.h"
#include "engine/system/NiLog.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <windows.h>

namespace {

KvEventDirector* g_pkEventDirector = nullptr;

constexpr int32_t LINE_WINDOW = 210;
constexpr int32_t RED_LINE_WINDOW = 211;
constexpr uint32_t LINE_COLOR = 0xFFFFFFFF;
constexpr uint32_t RED_LINE_COLOR = 0xFFFF8080; // red 255, green 128, blue 128
constexpr float LINE_SECONDS = 5.0f;
constexpr int BALLOON_TEXT_LIMIT = 1024;
// Fractions of the screen height measured from the bottom, because ComputeAnchor clamps before it
// flips y.
constexpr float BALLOON_MIN_Y = 0.15f;
constexpr float BALLOON_MAX_Y = 0.74f;
constexpr unsigned int KEY_RETURN = 28;
constexpr unsigned int KEY_SPACE = 57;
constexpr unsigned int KEY_PAD_ENTER = 106;
const char16_t kNoBalloonText[] = u"メッセージがありませんよ。";

// A code page 932 text as UTF-16, at most the limit of characters; empty when it does not convert.
std::u16string WideFromSystemText(const std::string& kText, int iLimit)
{
    if (kText.empty())
        return std::u16string();
    std::u16string kWide(static_cast<size_t>(iLimit) + 1, u'\0');
    // The explicit length means no terminator is counted in iCount. A text needing more than
    // iLimit units makes the call return 0, so the result is empty, not cut short.
    const int iCount = MultiByteToWideChar(932, 0, kText.c_str(), static_cast<int>(kText.size()),
                                           reinterpret_cast<WCHAR*>(kWide.data()), iLimit);
    kWide.resize(iCount > 0 ? static_cast<size_t>(iCount) : 0);
    return kWide;
}

std::string Utf8FromSystemText(const std::string& kText)
{
    // Code page 932 gives at most one UTF-16 unit per byte, so the byte count is a sufficient
    // limit.
    const std::u16string kWide = WideFromSystemText(kText, static_cast<int>(kText.size()) + 1);
    if (kWide.empty())
        return std::string();
    // The call with a null buffer only measures; the second call below fills a string of exactly
    // that size.
    const int iBytes = WideCharToMultiByte(CP_UTF8, 0, reinterpret_cast<const WCHAR*>(kWide.data()),
                                           static_cast<int>(kWide.size()), nullptr, 0, nullptr, nullptr);
    if (iBytes <= 0)
        return std::string();
    std::string kUtf8(static_cast<size_t>(iBytes), '\0');
    WideCharToMultiByte(CP_UTF8, 0, reinterpret_cast<const WCHAR*>(kWide.data()), static_cast<int>(kWide.size()),
                        kUtf8.data(), iBytes, nullptr, nullptr);
    return kUtf8;
}

} // namespace

// ---------------------------------------------------------------------------------------------------
// Elements

KvEventElement::KvEventElement() : m_iZero(0), m_iKind(KIND_NONE), m_aiValues{}, m_fBeginTime(0.0f), m_ucFinished(0)
{
}

KvEventElement::~KvEventElement() = default;

void KvEventElement::Set(int32_t iZero, int32_t iKind, const int32_t aiValues[6], const char* pcText)
{
    m_iZero = iZero;
    m_iKind = iKind;
    // Value n of the table sits at index n - 1, so m_aiValues[0] in the elements is value 1. The
    // caller must pass six values.
    std::copy(aiValues, aiValues + 6, m_aiValues);
    m_kText = pcText ? pcText : "";
}

bool KvEventElement::IsFinished() const
{
    return m_ucFinished != 0;
}

void KvEventElement::Update(float fClock)
{
    // A begin time of 0 marks an element that has not begun, so Begin runs just once only if the
    // first clock value is not 0.
    if (m_fBeginTime == 0.0f) {
        m_fBeginTime = fClock;
        Begin();
    }
    // Runs in the same update as Begin, so a wait of 0 ms is over at once.
    Tick(fClock);
}

// Called on every element of an instance, also on ones that never began, and possibly more than
// once. Overrides must therefore do nothing when there is nothing to release.
void KvEventElement::End()
{
}

void KvEventElement::Begin()
{
}

void KvEventElement::Tick(float)
{
}

// The kinds returned directly from the switch keep their finished flag at 0 and hold the event
// back. The others leave with the flag set, yet still do their work, because the instance calls
// Update before it asks IsFinished.
KvEventElement* KvEventElement::Create(int32_t iKind, KvEventDirector* pkDirector)
{
    KvEventElement* pkElement = nullptr;
    switch (iKind) {
    case KIND_NONE:
        pkElement = new KvEventElement;
        break;
    case KIND_MESSAGE:
        pkElement = new KvEventMessageElement;
        break;
    case KIND_BALLOON:
        return new KvEventBalloonElement(pkDirector);
    case KIND_IMAGE:
        pkElement = new KvEventImageElement;
        break;
    case KIND_REMOVE_IMAGES:
        pkElement = new KvEventRemoveImageElement;
        break;
    case KIND_WAIT_INPUT:
        return new KvEventWaitInputElement;
    case KIND_WAIT:
        return new KvEventWaitElement;
    case KIND_SOUND:
        pkElement = new KvEventSoundElement;
        break;
    default:
        return nullptr;
    }
    // The instant kinds are done as soon as they have begun.
    pkElement->m_ucFinished = 1;
    return pkElement;
}

void KvEventMessageElement::Begin()
{
    const bool bRed = m_aiValues[0] == 1;
    if (KvAnnounceLines* pkLines =
            FindAnnounceWindow("KvEventMessageElement", bRed ? RED_LINE_WINDOW : LINE_WINDOW, true))
        pkLines->AddMessage(Utf8FromSystemText(m_kText).c_str(), bRed ? RED_LINE_COLOR : LINE_COLOR, LINE_SECONDS);
}

KvEventBalloonElement::KvEventBalloonElement(KvEventDirector* pkDirector)
    : m_pkDirector(pkDirector), m_bOpen(false), m_iCharacterId(0), m_iAnchorX(0), m_iAnchorY(0), m_iWaitState(0)
{
}

// Returns false, with iX and iY untouched, when the character, camera, node, projection or screen
// size is not available.
bool KvEventBalloonElement::ComputeAnchor(int32_t& iX, int32_t& iY) const
{
    KvCharacterManager* pkManager = KvCharacterManager::GetInstance();
    KvCharacter* pkCharacter = pkManager ? pkManager->FindCharacter(m_iCharacterId) : nullptr;
    NiCamera* pkCamera = m_pkDirector ? m_pkDirector->GetCamera() : nullptr;
    NiPoint3 kNode;
    if (!pkCharacter || !pkCamera || !pkCharacter->GetNodeWorldPosition("h_e_if", kNode))
        return false;
    float fX = 0.0f, fY = 0.0f, fDepth = 0.0f;
    unsigned int uiWidth = 0, uiHeight = 0;
    if (!ProjectToScreen(pkCamera, &kNode, &fX, &fY, &fDepth, 0.00001f) || !GetScreenBufferSize(uiWidth, uiHeight))
        return false;
    fY = std::clamp(fY, BALLOON_MIN_Y, BALLOON_MAX_Y);
    iX = TruncateToPixel(fX * static_cast<float>(uiWidth));
    // Flips y so that pixels count from the top. At a height of 600, a projected 0.5 gives 300,
    // while 0.9 is first held to 0.74 and gives about 156.
    iY = TruncateToPixel((1.0f - fY) * static_cast<float>(uiHeight));
    return true;
}

void KvEventBalloonElement::Begin()
{
    m_iCharacterId = m_pkDirector ? m_pkDirector->GetSpeakerId() : 0;
    // Without a speaker no balloon opens, and IsFinished then lets the event go on.
    if (m_iCharacterId == 0)
        return;
    std::u16string kText = WideFromSystemText(m_kText, BALLOON_TEXT_LIMIT);
    if (kText.empty())
        kText = kNoBalloonText;
    KvSpeechBalloon* pkBalloon = OpenBalloonWindow("KvEventBalloonElement");
    if (!pkBalloon)
        return;
    // Set as soon as the window is there, so that End closes it even if the anchor below cannot be
    // found.
    m_bOpen = true;
    int32_t iX = 0, iY = 0;
    if (!ComputeAnchor(iX, iY))
        return;
    m_iAnchorX = iX;
    m_iAnchorY = iY;
    pkBalloon->SetAnchor(iX, iY, true);
    pkBalloon->SetDim(true);
    pkBalloon->SetMode(1);
    pkBalloon->SetText(kText.c_str(), true);
}

// The wait state goes from 0 on the first tick to 1 while waiting for a key or click, then to 2
// when dismissed.
void KvEventBalloonElement::Tick(float)
{
    if (!m_bOpen || m_iWaitState == 2)
        return;
    int32_t iX = 0, iY = 0;
    if (!ComputeAnchor(iX, iY))
        iX = iY = 0;
    // The window is touched only when the anchor has moved; a failed lookup counts as the position
    // (0, 0).
    if (iX != m_iAnchorX || iY != m_iAnchorY) {
        m_iAnchorX = iX;
        m_iAnchorY = iY;
        KvCutSceneWindowProvider* pkWindows = GetCutSceneWindowProvider();
        if (KvSpeechBalloon* pkBalloon = pkWindows ? pkWindows->OpenBalloonWindow() : nullptr)
            pkBalloon->SetAnchor(iX, iY, true);
    }
    // The first tick shares its update with Begin and ignores input, so a press that is still
    // active then does not dismiss the balloon immediately.
    if (m_iWaitState == 0) {
        m_iWaitState = 1;
    } else if (IsMouseButtonClicked(0) || IsKeyPressed(KEY_RETURN) || IsKeyPressed(KEY_PAD_ENTER) ||
               IsKeyPressed(KEY_SPACE)) {
        End();
        m_iWaitState = 2;
    }
}

void KvEventBalloonElement::End()
{
    // Keeps an element that has no open balloon from closing one that belongs to another element.
    if (!m_bOpen)
        return;
    CloseBalloonWindow();
    m_bOpen = false;
}

bool KvEventBalloonElement::IsFinished() const
{
    // Replaces the base flag, which this kind does not use.
    return !m_bOpen || m_iWaitState == 2;
}

void KvEventImageElement::Begin()
{
    m_iImageId = KvScreenImageManager::GetInstance()->CreateImage(
        m_kText.c_str(), m_aiValues[1] == 1 ? 2 : 1, m_aiValues[0], m_aiValues[2], m_aiValues[3], m_aiValues[4]);
}

void KvEventImageElement::End()
{
    if (m_iImageId > 0)
        KvScreenImageManager::GetInstance()->RemoveImage(m_iImageId);
    // Clearing the id makes a repeated End harmless.
    m_iImageId = 0;
}

void KvEventRemoveImageElement::Begin()
{
    if (m_aiValues[0] != 0)
        KvScreenImageManager::GetInstance()->RemoveImageGroup(m_aiValues[0]);
    else
        KvScreenImageManager::GetInstance()->RemoveAllImages();
}

void KvEventWaitInputElement::Tick(float)
{
    // Tested from the first update on, so input already pressed when the element begins ends the
    // wait at once.
    if (IsAnyInputPressed())
        m_ucFinished = 1;
}

void KvEventWaitElement::Tick(float fClock)
{
    // Value 1 is in milliseconds and the clock in seconds: 1500 begun at 10.0 finishes at the
    // first update with a clock of 11.5 or more.
    if (m_fBeginTime + static_cast<float>(m_aiValues[0]) * 0.001f <= fClock)
        m_ucFinished = 1;
}

void KvEventSoundElement::Begin()
{
    m_iHandle = KvSound::PlaySoundById(m_aiValues[0], true, false);
}

void KvEventSoundElement::End()
{
    // -1 means no sound to stop, which covers elements that never began.
    if (m_iHandle != -1)
        KvSound::StopSound(m_iHandle);
    m_iHandle = -1;
}

// ---------------------------------------------------------------------------------------------------
// Instances

KvEventInstance::~KvEventInstance()
{
    // Must precede the deletes, since End works through the elements. Remove, ClearAll and handle
    // reuse rely on this to close balloons, images and sounds.
    End();
    for (KvEventElement* pkElement : m_kElements)
        delete pkElement;
}

void KvEventInstance::AddElement(KvEventElement* pkElement)
{
    if (!pkElement)
        return;
    // Owned from here on, also when the list cannot grow.
    std::unique_ptr<KvEventElement> pkOwned(pkElement);
    m_kElements.push_back(pkElement);
    pkOwned.release();
}

void KvEventInstance::Update(float fClock)
{
    // Passes through finished elements within one call: with a message, a 2000 ms wait and a
    // sound, the first update shows the message and starts the wait, and the sound starts in the
    // update that ends it.
    while (m_uiIndex < m_kElements.size()) {
        KvEventElement* pkElement = m_kElements[m_uiIndex];
        pkElement->Update(fClock);
        if (!pkElement->IsFinished())
            return;
        // Passed elements stay in the list, so their images and sounds last until the instance
        // ends.
        ++m_uiIndex;
    }
}

void KvEventInstance::End()
{
    for (KvEventElement* pkElement : m_kElements)
        pkElement->End();
}

// ---------------------------------------------------------------------------------------------------
// Director

KvEventDirector* KvEventDirector::GetInstance()
{
    if (!g_pkEventDirector)
        g_pkEventDirector = new KvEventDirector;
    return g_pkEventDirector;
}

void KvEventDirector::DestroyInstance()
{
    delete g_pkEventDirector;
    g_pkEventDirector = nullptr;
}

KvEventDirector::KvEventDirector() : m_iCounter(0), m_pkCamera(nullptr), m_iSpeakerId(0)
{
}

KvEventDirector::~KvEventDirector()
{
    ClearAll();
}

bool KvEventDirector::Initialize()
{
    return LoadTable();
}

bool KvEventDirector::LoadTable()
{
    const std::string kTable = MakeTestDataPath(TABLE_PATH);
    const std::string kSchema = MakeTestDataPath(SCHEMA_PATH);
    // Running events are unaffected by a reload, since their elements hold copies of the values
    // and text.
    m_pkTable.reset(new RvCEventDataTable(kTable.c_str(), kSchema.c_str()));
    if (!m_pkTable)
        return false;
    m_pkTable->ReadTableBinary();
    OutputDebugStringA("クライアント演出バイナリデータ読み込み完了!\n");
    return true;
}

int32_t KvEventDirector::NextHandle()
{
    // Handles run from 1 to HANDLE_LIMIT and then start at 1 again, which keeps them apart from
    // the -1 of a failed Play.
    m_iCounter = m_iCounter >= HANDLE_LIMIT ? 1 : m_iCounter + 1;
    return m_iCounter;
}

int32_t KvEventDirector::Play(int32_t iEventId, int32_t iSpeakerId)
{
    const RvCEventDataRecord* pkRecord = m_pkTable ? m_pkTable->Find(iEventId) : nullptr;
    if (!pkRecord)
        return -1;
    // The instance and each element are held until they are handed on, so an allocation that fails on the way
    // leaves nothing behind.
    std::unique_ptr<KvEventInstance> pkInstance(new KvEventInstance);
    for (const RvCEventFrameTblItem& kItem : pkRecord->m_kFrames) {
        const int32_t iKind = RvCEventFrame::Kind(kItem);
        std::unique_ptr<KvEventElement> pkElement(KvEventElement::Create(iKind, this));
        // An item of unknown kind is skipped and the rest of the event still plays.
        if (!pkElement)
            continue;
        int32_t aiValues[6];
        for (int i = 0; i < 6; ++i)
            aiValues[i] = RvCEventFrame::Value(kItem, i + 1);
        std::string kText(RvCEventFrame::Text(kItem));
        // For images the text is a file path and is resolved here; other kinds keep the text as it
        // is in the table.
        if (iKind == KvEventElement::KIND_IMAGE)
            kText = MakeTestDataPath(kText.c_str());
        pkElement->Set(0, iKind, aiValues, kText.c_str());
        pkInstance->AddElement(pkElement.release());
    }
    return AddInstance(pkInstance.release(), iSpeakerId);
}

int32_t KvEventDirector::AddInstance(KvEventInstance* pkInstance, int32_t iSpeakerId)
{
    if (!pkInstance)
        return -1;
    // Holds the instance until the map has it, because inserting into the map can throw.
    std::unique_ptr<KvEventInstance> pkOwned(pkInstance);
    const int32_t iHandle = NextHandle();
    // After the counter wraps, a handle may still belong to a live event; that event is ended and
    // replaced.
    if (KvEventInstance* pkOld = Find(iHandle))
        delete pkOld;
    m_kEvents[iHandle] = pkInstance;
    pkOwned.release();
    // One speaker id serves the whole director; a balloon reads it when it begins, not when its
    // event was added.
    m_iSpeakerId = iSpeakerId;
    return iHandle;
}

void KvEventDirector::Update(NiCamera* pkCamera, float fClock)
{
    m_pkCamera = pkCamera;
    // An event that finished in one update is deleted, and what it started ended, in the next.
    for (auto kIt = m_kEvents.begin(); kIt != m_kEvents.end();) {
        if (kIt->second->IsFinished()) {
            delete kIt->second;
            // erase returns the next entry, which keeps the loop valid after the removal.
            kIt = m_kEvents.erase(kIt);
            continue;
        }
        kIt->second->Update(fClock);
        ++kIt;
    }
}

void KvEventDirector::ClearAll()
{
    for (auto& kEvent : m_kEvents)
        delete kEvent.second;
    m_kEvents.clear();
}

KvEventInstance* KvEventDirector::Find(int32_t iHandle) const
{
    auto kAt = m_kEvents.find(iHandle);
    return kAt == m_kEvents.end() ? nullptr : kAt->second;
}

bool KvEventDirector::Remove(int32_t iHandle)
{
    auto kAt = m_kEvents.find(iHandle);
    if (kAt == m_kEvents.end())
        return false;
    delete kAt->second;
    m_kEvents.erase(kAt);
    return true;
}

bool KvEventDirector::IsFinished(int32_t iHandle) const
{
    // Handles of 0 or below, such as the -1 of a failed Play, count as finished, as do removed
    // events, so a caller waiting on one does not wait forever.
    if (iHandle <= 0)
        return true;
    const KvEventInstance* pkInstance = Find(iHandle);
    return !pkInstance || pkInstance->IsFinished();
}
