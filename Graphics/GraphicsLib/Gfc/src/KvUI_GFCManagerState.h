#pragma once
// The bridge's process-wide state, shared by its sources.

#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"

#include <list>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <unordered_set>

struct KvUI_GFCManagerState
{
    KvUI_GFCManager* pkInstance = nullptr;
    std::map<int32_t, GCtrl*> kRegistry; // one reference each
    // The lowest handle of each registered control (the one a search of the registry finds first), for the look-ups
    // by control that cursor picking makes every frame.
    std::unordered_map<const GCtrl*, int32_t> kHandles;
    int32_t iHandleCounter = 0;          // never reset in a run
    GFormCtrl* pkDesktop = nullptr;      // referenced
    KvUI_ZPosCtrl* apkLayers[KvUI_GFCManager::LAYER_COUNT] = {};
    GApplication* pkApplication = nullptr;
    GDisplayDriverD3D9* pkDrawDevice = nullptr;
    GWindowManagerWin32* pkWindowManager = nullptr;
    bool bImeHookInstalled = false;
    float fFrameTime = 0.0f;
    bool bInputDisabled = false;

    std::map<int32_t, KvUI_UIEvent*> kQueue;
    size_t stApplied = 0; // the queued events the last pass applied (the first ones in key order)
    KvUI_GFCManager::EventHook pfnEventHook = nullptr;

    std::unordered_map<std::u16string, GBitmap*> kImageCache; // one reference each
    std::unordered_set<std::u16string> kMissingImages;        // paths found missing, not looked for again
    std::u16string kImageKey; // the normalised path of the look-up under way, kept for its storage
    std::string kImagePrefix; // the test-data prefix the wide prefix below was made of
    std::u16string kImagePrefixWide;
    GBitmap* apkStandardImages[KvUI_GFCManager::STANDARD_IMAGE_COUNT] = {};
    KvUI_GFCManager::ImageNameHook pfnImageNameHook = nullptr;
    RvCIconDataTable* apkIconTables[KvUI_GFCManager::ICON_TABLE_COUNT] = {};
    RvStringDataTable* apkMessageTables[KvUI_GFCManager::MESSAGE_TABLE_COUNT] = {};
    IDirect3DTexture9* pkShopImage = nullptr;

    uint8_t ucCandidateOpen = 0;
    uint8_t ucComposing = 0;
    uint8_t ucCandidateWindowAllowed = 1;
    HIMC hSavedContext = nullptr;

    KvUI_ColorKeyTrack* pkFadeTrack = nullptr;
    KvUI_WindowCtrl* pkFadeWindow = nullptr; // registered; one reference of its own
    uint32_t uiLastFadeOutColor = 0xFF000000u;

    KvUI_WindowCtrl* pkBalloonWindow = nullptr; // referenced
    GCtrl* pkPopupOwner = nullptr;

    bool bSoundEnabled = false;
    int32_t iPendingSound = -1;
    KvUI_GFCManager::SoundPlayer pfnSoundPlayer = nullptr;

    GCtrl* pkActiveWindow = nullptr;
    std::map<int32_t, KvUI_WindowCtrl*> kModalWindows; // referenced
    uint8_t ucModalFlag = 0;
    struct HideSetState
    {
        std::list<std::unique_ptr<KvUI_GFCManager::HideRecord>> kRecords;
        uint8_t ucActive = 0;
    };
    HideSetState akHideSets[2];
};

KvUI_GFCManagerState& KvUI_State();

// A failure record of the bridge's own source.
#define KVUI_ERROR(text) WriteInterfaceErrorLog(text, KvUI_GFCManager::SOURCE_FILE, __LINE__)
