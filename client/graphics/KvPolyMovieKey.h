#pragma once
// The timed events of a poly movie: camera cuts, message lines, music, sound effects, effects
// on stage objects, screen fades, glow and grey scale, and fog. The player builds them from the
// key lists of its movie record, asks each one in every key pass whether it is active for the
// pass's interval of movie time, and then tells it to apply or to leave.

#include "client/data/RvNestedType.h"
#include "engine/system/NiClassInfo.h"
#include "engine/system/NiColor.h"
#include "engine/system/NiMemory.h"

#include <cstdint>
#include <string>

class KvPolyMoviePlayer;

class KvPolyMovieKey : public NiMemObject
{
    NI_DECLARE_ROOT_CLASS(KvPolyMovieKey);

public:
    enum Kind
    {
        KIND_NONE = 0,
        KIND_CAMERA = 1,
        KIND_MESSAGE = 2,
        KIND_BGM = 3,
        KIND_SE = 4,
        KIND_EFFECT = 5,
        KIND_FADE = 6,
        KIND_GLOW = 7,
        KIND_FOG = 8,
        KIND_COUNT = 9
    };

    // End 0 is an instant key, a negative end a key without end.
    KvPolyMovieKey(int iKind, bool bExclusive, float fStart, float fEnd);
    virtual ~KvPolyMovieKey();
    KvPolyMovieKey(const KvPolyMovieKey&) = delete;
    KvPolyMovieKey& operator=(const KvPolyMovieKey&) = delete;

    // Whether the key meets the pass from fPrevious to fTime, both ends included.
    virtual bool IsActive(float fPrevious, float fTime) const;
    virtual void Apply(float fPrevious, float fTime);
    virtual void Leave(float fPrevious, float fTime);
    // Drops what the key holds at once.
    virtual void Stop();

    void SetOwner(KvPolyMoviePlayer* pkOwner) { m_pkOwner = pkOwner; }
    KvPolyMoviePlayer* GetOwner() const { return m_pkOwner; }
    int GetKind() const { return m_iKind; }
    bool IsExclusive() const { return m_iExclusive != 0; }
    float GetStart() const { return m_fStart; }
    float GetEnd() const { return m_fEnd; }
    bool IsFired() const { return m_ucFired != 0; }

protected:
    KvPolyMoviePlayer* m_pkOwner;
    int m_iKind;
    int m_iExclusive;
    float m_fStart;
    float m_fEnd;
    uint8_t m_ucFired;
};

class KvPolyMovieCameraKey : public KvPolyMovieKey
{
    NI_DECLARE_CLASS(KvPolyMovieCameraKey);

public:
    KvPolyMovieCameraKey(float fStart, const std::string& kCamera);
    explicit KvPolyMovieCameraKey(const RvPMCameraKeyTblItem& kItem);
    void Apply(float fPrevious, float fTime) override;
    const std::string& GetCameraName() const { return m_kCamera; }

private:
    std::string m_kCamera;
};

class KvPolyMovieMessageKey : public KvPolyMovieKey
{
    NI_DECLARE_CLASS(KvPolyMovieMessageKey);

public:
    // The text's first line feed separates the two lines; a second one ends the second line.
    KvPolyMovieMessageKey(float fStart, const std::string& kText, float fSeconds);
    explicit KvPolyMovieMessageKey(const RvPMMsgKeyTblItem& kItem);
    void Apply(float fPrevious, float fTime) override;
    void Leave(float fPrevious, float fTime) override;
    const std::string& GetFirstLine() const { return m_kFirst; }
    const std::string& GetSecondLine() const { return m_kSecond; }
    float GetSeconds() const { return m_fSeconds; }

private:
    std::string m_kFirst;
    std::string m_kSecond;
    float m_fSeconds;
};

class KvPolyMovieBgmKey : public KvPolyMovieKey
{
    NI_DECLARE_CLASS(KvPolyMovieBgmKey);

public:
    KvPolyMovieBgmKey(float fStart, float fEnd, int32_t iSoundId, float fFadeIn, float fFadeOut, float fVolume);
    explicit KvPolyMovieBgmKey(const RvPMBGMKeyTblItem& kItem);
    void Apply(float fPrevious, float fTime) override;
    void Leave(float fPrevious, float fTime) override;
    void Stop() override;
    int32_t GetSoundHandle() const { return m_iHandle; }

private:
    int32_t m_iSoundId;
    int32_t m_iHandle;
    float m_fFadeIn;
    float m_fFadeOut;
    float m_fVolume;
};

class KvPolyMovieSeKey : public KvPolyMovieKey
{
    NI_DECLARE_CLASS(KvPolyMovieSeKey);

public:
    KvPolyMovieSeKey(float fStart, int32_t iSoundId, float fVolume);
    explicit KvPolyMovieSeKey(const RvPMSEKeyTblItem& kItem);
    // A key at time s sounds in the pass (p, t] that holds s, or in the pass that stands still
    // at s, so that the shared end of two passes does not sound it twice.
    bool IsActive(float fPrevious, float fTime) const override;
    void Apply(float fPrevious, float fTime) override;
    void Stop() override;
    int32_t GetSoundHandle() const { return m_iHandle; }

private:
    int32_t m_iSoundId;
    int32_t m_iHandle;
    float m_fVolume;
};

class KvPolyMovieEffectKey : public KvPolyMovieKey
{
    NI_DECLARE_CLASS(KvPolyMovieEffectKey);

public:
    KvPolyMovieEffectKey(float fStart, float fEnd, const std::string& kFile, const std::string& kTarget,
                         float fFadeOut, float fScale);
    explicit KvPolyMovieEffectKey(const RvPMEffectKeyTblItem& kItem);
    void Apply(float fPrevious, float fTime) override;
    void Leave(float fPrevious, float fTime) override;
    int GetEffectId() const { return m_iEffectId; }

private:
    std::string m_kFile;
    std::string m_kTarget;
    float m_fFadeOut;
    int m_iEffectId;
    float m_fScale;
};

class KvPolyMovieFadeKey : public KvPolyMovieKey
{
    NI_DECLARE_CLASS(KvPolyMovieFadeKey);

public:
    // Direction 0 fades in from the colour, 1 out to it; colour 1 is white, any other black.
    KvPolyMovieFadeKey(float fStart, uint8_t ucDirection, uint8_t ucColor, float fSeconds);
    explicit KvPolyMovieFadeKey(const RvPMFadeKeyTblItem& kItem);
    void Apply(float fPrevious, float fTime) override;
    void Leave(float fPrevious, float fTime) override;

private:
    uint8_t m_ucDirection;
    uint8_t m_ucColor;
    float m_fSeconds;
};

class KvPolyMovieGlowKey : public KvPolyMovieKey
{
    NI_DECLARE_CLASS(KvPolyMovieGlowKey);

public:
    explicit KvPolyMovieGlowKey(const RvPMGouraudKeyTblItem& kItem);
    void Apply(float fPrevious, float fTime) override;

    uint8_t m_ucEnabled;
    float m_fTaps;
    float m_fDeviation;
    float m_afCoefficient[3];
    float m_fUnder;
    float m_fOver;
    float m_fOverlayAlpha;
};

class KvPolyMovieFogKey : public KvPolyMovieKey
{
    NI_DECLARE_CLASS(KvPolyMovieFogKey);

public:
    explicit KvPolyMovieFogKey(const RvPMFogKeyTblItem& kItem);
    void Apply(float fPrevious, float fTime) override;
    void Leave(float fPrevious, float fTime) override;
    const NiColor& GetColor() const { return m_kColor; }
    float GetFogStart() const { return m_fFogStart; }
    float GetFogEnd() const { return m_fFogEnd; }

private:
    NiColor m_kColor;
    float m_fFogStart;
    float m_fFogEnd;
    float m_fSeconds;
};
