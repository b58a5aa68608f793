#pragma once
// An animated texture on flat quads: a ".p2a" file lists the frames (rectangles of one texture
// sheet) and the texture paths of up to two layers. Each layer becomes a quad under the owner
// node once its texture has arrived, and the animation swaps the quad's texture coordinates at
// the caller's frame count.

#include "client/graphics/KvModelBase.h"
#include "engine/scene/NiNode.h"
#include "engine/system/NiMemory.h"

#include <cstddef>
#include <cstdint>
#include <vector>


class KvFlipbook : public NiMemObject
{
public:
    static constexpr unsigned int LAYERS = 2;
    static constexpr unsigned int FRAME_SIZE = 32;
    static constexpr unsigned int PATH_BLOCK = 256;

    enum : uint8_t
    {
        STATE_BUILT = 0x01,
        STATE_RESTART = 0x02,
        STATE_PLAYING = 0x04,
        STATE_STOPPED = 0x08,
    };

    // One track: the file's frame records and the four words beside them.
    struct Track
    {
        std::vector<uint8_t> kFrames;
        uint32_t uiWord1 = 0;
        uint32_t uiWord2 = 0;
        uint32_t uiFrameCount = 0;
        uint32_t uiWord4 = 0;
    };

    KvFlipbook(const char* pcPath, const char* pcDirectoryOverride);
    ~KvFlipbook();
    KvFlipbook(const KvFlipbook&) = delete;
    KvFlipbook& operator=(const KvFlipbook&) = delete;

    void Reset();
    bool Load(NiNode* pkOwner, const uint8_t* pucBytes, size_t stSize, bool bAsync, int iPriority,
              uint8_t ucBlendMode);
    // False for a file whose tables, frames or paths do not lie inside it.
    bool Parse(const uint8_t* pucBytes, size_t stSize);
    bool LoadTextures(NiNode* pkOwner, bool bAsync, int iPriority, const char* pcDirectoryOverride,
                      uint8_t ucBlendMode);
    bool Build();
    bool Animate(float fNow, uint32_t uiFrame, const NiAVObject* pkRotationSource);
    void SetLooping(bool bLoop);
    void Restart();
    void Stop();
    void Release();

    // False when the path did not fit the directory, name and full-path fields.
    bool IsPathValid() const { return m_bPathValid; }
    const char* GetDirectory() const { return m_acDirectory; }
    const char* GetFileName() const { return m_acFileName; }
    const char* GetFullPath() const { return m_acFullPath; }
    uint16_t GetLayerCount() const { return m_usLayerCount; }
    float GetFrameTime() const { return m_fFrameTime; }
    uint32_t GetTrackCount() const { return m_uiTrackCount; }
    const Track* GetTrack(unsigned int ui) const { return ui < m_pkTracks.size() ? &m_pkTracks[ui] : nullptr; }
    const char* GetLayerPath(unsigned int ui) const { return ui < LAYERS ? m_apcPath[ui] : nullptr; }
    uint8_t GetLayerState(unsigned int ui) const { return ui < LAYERS ? m_aucState[ui] : 0; }
    int GetShownFrame(unsigned int ui) const { return ui < LAYERS ? m_aiFrame[ui] : -1; }
    int GetFrameOffset(unsigned int ui) const { return ui < LAYERS ? m_aiFrameOffset[ui] : 0; }
    int GetHoldSum(unsigned int ui) const { return ui < LAYERS ? m_aiHoldSum[ui] : 0; }
    NiNode* GetLayerNode(unsigned int ui) const { return ui < LAYERS ? m_apkNode[ui] : nullptr; }
    KvModelBase* GetHolder(unsigned int ui) const { return ui < LAYERS ? m_apkHolder[ui].Get() : nullptr; }

    // Splits a path as flipbooks and particle sets keep it; false when a part does not fit.
    static bool SplitPath(const char* pcPath, const char* pcDirectoryOverride, char* pcDirectory, char* pcFileName,
                          char* pcFullPath);

private:
    bool BuildLayer(unsigned int uiLayer);
    void ShowFrame(unsigned int uiLayer, uint32_t uiFrame);

    uint32_t m_uiTrackCount;
    std::vector<Track> m_pkTracks;
    uint16_t m_usLayerCount;
    uint16_t m_usHasTextures;
    char m_apcPath[LAYERS][PATH_BLOCK];
    uint8_t m_ucBlendMode;
    uint8_t m_aucState[LAYERS];
    float m_afStartTime[LAYERS];
    int m_aiFrame[LAYERS];
    int m_aiPlayOnce[LAYERS];
    int m_aiHold[LAYERS];
    int m_aiHoldSum[LAYERS];
    int m_aiFrameOffset[LAYERS];
    float m_fFrameTime;
    NiNode* m_pkOwner;
    NiNodePtr m_apkNode[LAYERS];
    KvModelBasePtr m_apkHolder[LAYERS];
    uint8_t m_abBuilt[LAYERS];
    uint8_t m_abLoaded[LAYERS];
    bool m_bPathValid;
    char m_acDirectory[192];
    char m_acFileName[64];
    char m_acFullPath[256];
};
