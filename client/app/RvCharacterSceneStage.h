#pragma once
// What the character scene needs of the graphics library, which this library does not link:
// the character stage the selection and creation tasks show their models on, and the
// cut-scene director that plays the new character's opening. The client registers a factory
// at start-up; without one the scene runs without a stage and enters the game without the
// opening.

#include <cstdint>

class KvCharacterStage;

class RvCharacterSceneStage
{
public:
    virtual ~RvCharacterSceneStage() = default;

    // The stage.
    virtual bool Initialize(uint32_t uiWidth, uint32_t uiHeight, bool bMusic) = 0;
    virtual void Update(float fTime, float fFrameDelta) = 0;
    virtual void Draw(float fTime) = 0;
    virtual void DrawScreenBright(float fLevel, float fLeft, float fTop, float fWidth, float fHeight) = 0;
    virtual bool RemoveAllCharacters() = 0;
    virtual void Terminate() = 0;
    // The stage itself, for the tasks that place characters on it; null when there is none.
    virtual KvCharacterStage* GetStage() = 0;

    // The cut-scene director; each answers false when there is no director.
    virtual bool SetLetterbox(bool bShow, bool bAnimate) = 0;
    virtual bool AreBarsVisible() const = 0;
    // Stops what plays, starts the direction and lets it play.
    virtual bool StartDirection(int32_t iDirectionId) = 0;
    virtual bool IsDirectionFinished() const = 0;
    // Stops what plays and takes the fade away at once.
    virtual void StopDirection() = 0;
};

typedef RvCharacterSceneStage* (*RvCharacterSceneStageFactory)();

void SetCharacterSceneStageFactory(RvCharacterSceneStageFactory pfnFactory);
// A new stage from the registered factory, or null without one.
RvCharacterSceneStage* CreateCharacterSceneStage();
