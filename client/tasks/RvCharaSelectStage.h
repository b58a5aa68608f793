#pragma once
// The character stage as the selection task drives it: places with models, the selection, the camera and the
// leaving sequence. The scene's stage stands behind it in the program (RvCharaSelectStageOn); a test puts its
// own stage in.

#include <cstdint>
#include <map>

class KvCharacterStage;

class RvCharaSelectStage
{
public:
    virtual ~RvCharaSelectStage() = default;

    virtual bool RemoveAllModels() = 0;
    // The new place, or -1.
    virtual int AddModel(const char* pcBonePath, int iIdleMotion) = 0;
    virtual bool RemoveLastModel() = 0;
    // Dresses and tints the avatar of the place; false when the place has no avatar.
    virtual bool SetUpAvatar(int iPlace, int iBody, int iHair, int iEye, int iFace,
                             const std::map<int32_t, uint32_t>& kEquipment, int iEyeColor, int iHairColor) = 0;
    virtual bool SetPlaceState(int iPlace, int iState) = 0;
    virtual bool FocusPlace(int iPlace) = 0;
    virtual bool SelectModel(int iPlace) = 0;
    virtual bool SetCameraPreset(int iPreset) = 0;
    virtual void ResetSelectedRotation() = 0;
    virtual void StartLeaving() = 0;
    // 2 once the leaving sequence has finished.
    virtual int GetState() const = 0;
};

// The scene's character stage (not owned).
class RvCharaSelectStageOn : public RvCharaSelectStage
{
public:
    explicit RvCharaSelectStageOn(KvCharacterStage* pkStage) : m_pkStage(pkStage) {}

    bool RemoveAllModels() override;
    int AddModel(const char* pcBonePath, int iIdleMotion) override;
    bool RemoveLastModel() override;
    bool SetUpAvatar(int iPlace, int iBody, int iHair, int iEye, int iFace,
                     const std::map<int32_t, uint32_t>& kEquipment, int iEyeColor, int iHairColor) override;
    bool SetPlaceState(int iPlace, int iState) override;
    bool FocusPlace(int iPlace) override;
    bool SelectModel(int iPlace) override;
    bool SetCameraPreset(int iPreset) override;
    void ResetSelectedRotation() override;
    void StartLeaving() override;
    int GetState() const override;

private:
    KvCharacterStage* m_pkStage;
};
