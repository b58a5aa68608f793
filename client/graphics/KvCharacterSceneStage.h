#pragma once
// The character scene's stage over the graphics library: one KvCharacterStage, and the
// cut-scene director of the "PolygonMovie" task for the new character's opening.

#include "client/app/RvCharacterSceneStage.h"

class KvPolyMovieDirector;

class KvCharacterSceneStage : public RvCharacterSceneStage
{
public:
    KvCharacterSceneStage();
    ~KvCharacterSceneStage() override;
    KvCharacterSceneStage(const KvCharacterSceneStage&) = delete;
    KvCharacterSceneStage& operator=(const KvCharacterSceneStage&) = delete;

    bool Initialize(uint32_t uiWidth, uint32_t uiHeight, bool bMusic) override;
    void Update(float fTime, float fFrameDelta) override;
    void Draw(float fTime) override;
    void DrawScreenBright(float fLevel, float fLeft, float fTop, float fWidth, float fHeight) override;
    bool RemoveAllCharacters() override;
    void Terminate() override;
    KvCharacterStage* GetStage() override { return m_pkStage; }

    bool SetLetterbox(bool bShow, bool bAnimate) override;
    bool AreBarsVisible() const override;
    bool StartDirection(int32_t iDirectionId) override;
    bool IsDirectionFinished() const override;
    void StopDirection() override;

private:
    static KvPolyMovieDirector* Director();

    KvCharacterStage* m_pkStage;
};

// Makes the character scene build its stage with this class.
void RegisterCharacterSceneStage();
