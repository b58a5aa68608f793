#pragma once
// The short opening in front of the title screen: the maker's and the publisher's logos fade in
// and out, then the tall opening picture scrolls up while three text pictures fade and slide
// in, and at last the picture rests at its end with a small logo in the bottom-left corner
// while the title music plays. Any input skips ahead. Only 2D screen quads; main thread only.

#include "engine/scene/NiScreenElements.h"
#include "engine/system/NiMemory.h"
#include "engine/system/NiRefHandle.h"
#include "engine/system/NiSourceTexture.h"

#include <cstdint>

class KvTitleOpening : public NiMemObject
{
public:
    enum Step
    {
        STEP_NONE = 0,
        STEP_MAKER_LOGO = 1,
        STEP_PUBLISHER_LOGO = 2,
        STEP_PAUSE = 3,
        STEP_SCROLL = 4,
        STEP_FINAL = 5,
    };
    enum Picture
    {
        PICTURE_MAKER = 0,
        PICTURE_PUBLISHER = 1,
        PICTURE_OPENING = 2,
        PICTURE_SHADOW = 3,
        PICTURE_WHITE = 4,
        PICTURE_RED = 5,
        PICTURE_SMALL_LOGO = 6,
        PICTURE_COUNT = 7,
    };
    static constexpr int32_t TITLE_MUSIC = 1;

    KvTitleOpening();
    ~KvTitleOpening();
    KvTitleOpening(const KvTitleOpening&) = delete;
    KvTitleOpening& operator=(const KvTitleOpening&) = delete;

    // The folder ends with its separator; always true.
    bool Load(const char* pcFolder, bool bMusicOn, bool bSkippable);
    void Update(float fTime, float fDelta);
    void Draw();
    bool IsFinished() const { return m_iStep == STEP_FINAL; }
    void Terminate();
    void Release() { Terminate(); }

    static const char* PictureName(int iPicture);

    int GetStep() const { return m_iStep; }
    int GetStage() const { return GetStep(); }
    float GetTime() const { return m_fTime; }
    int GetMusicChannel() const { return m_iMusicChannel; }
    float GetScrollRange() const { return m_fScrollRange; }
    float GetScrollPosition() const { return m_fScrollPosition; }
    float GetScrollSpeed() const { return m_fScrollSpeed; }
    NiScreenElements* GetQuad(int iPicture) const;
    NiScreenElements* GetCurrentLogo() const { return m_pkCurrentLogo; }
    // The material alpha of a picture's quad; 0 without the quad.
    float GetAlpha(int iPicture) const;

private:
    void Enter(int iStep);
    bool LogoStep();
    bool ScrollStep(float fDelta);
    void StartMusic();
    void SetAlpha(NiScreenElements* pkQuad, float fAlpha);
    void SetRect(NiScreenElements* pkQuad, float fLeft, float fTop, float fWidth, float fHeight);
    // The opening picture's height in screen heights when it is as wide as the screen.
    float PictureScreens() const;
    NiScreenElementsPtr MakeQuad(NiSourceTexture* pkTexture);

    bool m_bInitialized;
    int m_iStep;
    int m_iNextStep;
    bool m_bChangePending;
    float m_fTime;
    float m_fScreenWidth;
    float m_fScreenHeight;
    bool m_bSkippable;
    bool m_bMusicOn;
    int m_iMusicChannel;
    NiSourceTexturePtr m_aspTextures[PICTURE_COUNT];
    NiScreenElementsPtr m_aspQuads[PICTURE_COUNT];
    NiScreenElements* m_pkCurrentLogo;
    float m_fScrollDuration;
    float m_fScrollRange;
    float m_fScrollPosition;
    float m_fScrollSpeed;
    float m_fTextX;
    float m_fTextY;
};

// The title task's name for the opening.
using KvTitleIntroSequence = KvTitleOpening;
