#pragma once
// The one animation manager of the UI: clients registered with it get Animate once per UI update with the
// frame time. Registrations are counted; registering and unregistering from inside Animate is allowed, and
// the lists change only between frames, so a new client is first called in the next frame.

#include "Graphics/GraphicsLib/Gfc/src/KvUI_AnimationClient.h"

#include <cstdint>
#include <vector>

class KvUI_AnimationManager
{
public:
    KvUI_AnimationManager() = default;
    KvUI_AnimationManager(const KvUI_AnimationManager&) = delete;
    KvUI_AnimationManager& operator=(const KvUI_AnimationManager&) = delete;
    // Logs every client still registered, then frees the entries.
    virtual ~KvUI_AnimationManager();

    // The manager made by the UI manager's initialisation; null before it and after its shutdown.
    static KvUI_AnimationManager* GetInstance();
    static void CreateInstance();
    static void DestroyInstance();

    // Always true.
    bool AddAnimation(KvUI_AnimationClient* pkClient);
    // False when the client is not registered.
    bool RemoveAnimation(KvUI_AnimationClient* pkClient);
    void Update(float fFrameTime);

    struct AnimationEntry
    {
        KvUI_AnimationClient* pkClient;
        bool bRemoved;
        int32_t iCount;
    };
    const std::vector<AnimationEntry*>& GetActive() const { return m_kActive; }
    const std::vector<AnimationEntry*>& GetPending() const { return m_kPending; }

    static constexpr const char* SOURCE_FILE = "Graphics/GraphicsLib/Gfc/src/KvUI_AnimationManager";

private:
    static AnimationEntry* FindLive(const std::vector<AnimationEntry*>& kList, const KvUI_AnimationClient* pkClient);

    std::vector<AnimationEntry*> m_kActive;
    std::vector<AnimationEntry*> m_kPending;
};
