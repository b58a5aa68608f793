#pragma once
// The base of every effect model: the root node and the inner node that places the effect,
// the effect file's path, its loading and play requests, and its draw distance.

#include "client/graphics/KvCharacterBase.h"
#include "client/graphics/KvEffectNode.h"
#include "engine/scene/NiNode.h"

class NiTransform;

typedef void (*KvEffectCallback)(void* pvUserData);

// The draw distance of effects of distance class 1 (5000 at start; the option
// "EffectDistance" chooses 1000 to 5000).
void SetEffectDrawDistance(float fDistance);
float GetEffectDrawDistance();

// Splits an effect path into the full path, the file name and the folder, as the effect keeps
// them (256, 64 and 192 bytes): with a folder, full path = folder + path and name = path;
// without, the folder is the path up to its last separator when that lies before index 191,
// and the name the rest when it has at most 61 characters. False when a part does not fit.
bool SplitEffectPath(char* pcFullPath, char* pcName, char* pcFolder, const char* pcPath, const char* pcFolderIn);

class KvEffectBase : public KvCharacterBase
{
    NI_DECLARE_CLASS(KvEffectBase);

public:
    static constexpr unsigned int FOLDER_SIZE = 192;
    static constexpr unsigned int NAME_SIZE = 64;
    static constexpr unsigned int FULL_PATH_SIZE = 256;

    KvEffectBase();
    ~KvEffectBase() override;

    void ApplyColor(const NiColorA& kColor, NiObject* pkObject) override;
    float GetDrawDistance() const override { return m_fVisibleDistance; }
    NiNode* GetRootNode() const override { return m_spRoot; }
    bool GetWorldBound(NiBoundSphere& kBound) const override;
    void Update(float fTime, NiCamera* pkCamera, bool bRun) override;

    virtual bool IsPlaying() const { return false; }
    virtual bool IsLooping() const { return false; }
    virtual void Update(float fTime, const NiTransform& kPlacement, const NiTransform& kWorld, NiCamera* pkCamera);
    virtual bool LoadStep() { return false; }
    virtual void UpdateNodes(float fTime);
    virtual void MergeBound(NiBoundSphere& kBound);
    virtual bool Open(NiNode* pkRootParent, NiNode* pkInnerParent, bool bAsync, int iPriority);
    virtual bool Play(KvEffectCallback pfnCallback, void* pvUserData);
    virtual bool Restart();
    virtual bool Stop();
    virtual bool SetElementColor(const NiColorA& kColor);

    bool Load(const char* pcPath, bool bAsync, int iPriority, const char* pcFolder);
    bool LoadEffectFile(const char* pcPath, bool bAsync, int iPriority, const char* pcFolder)
    {
        return Load(pcPath, bAsync, iPriority, pcFolder);
    }
    void SetPlayMode(int iMode);
    void SetPlayModeWithCallback(int iMode, KvEffectCallback pfnCallback, void* pvUserData);
    bool CheckFrameInterval(float fTime);
    void UpdatePlacement(float fTime);
    void RecomputeVisibleDistance();

    bool IsReady() const { return m_bReady; }
    bool IsLoadPending() const { return m_bLoadPending; }
    NiNode* GetInnerNode() const { return m_kNode.GetNode(); }
    KvEffectNode& GetEffectNode() { return m_kNode; }
    const char* GetFolder() const { return m_acFolder; }
    const char* GetFileName() const { return m_acName; }
    const char* GetFullPath() const { return m_acFullPath; }
    void SetDistanceClass(int iClass) { m_cDistanceClass = static_cast<int8_t>(iClass); }
    int GetDistanceClass() const { return m_cDistanceClass; }

protected:
    KvEffectNode m_kNode;
    NiNodePtr m_spRoot;
    char m_acFolder[FOLDER_SIZE];
    char m_acName[NAME_SIZE];
    char m_acFullPath[FULL_PATH_SIZE];
    bool m_bReady;
    bool m_bLoadPending;
    int8_t m_cRequestedMode;
    int8_t m_cDistanceClass;
    float m_fVisibleDistance;
    KvEffectCallback m_pfnPlayCallback;
    void* m_pvPlayUserData;
    bool m_bCallbackSet;
    float m_fLastFrameCheck;
};
