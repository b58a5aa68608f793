#pragma once
// The model of NPCs and gimmicks: a gimmick opens and closes through motions 0 to 3, moving
// on at the "end" key of its opening and closing motions.

#include "client/graphics/KvCharacter.h"

NI_DECLARE_HANDLE(KvNPC);
NI_DECLARE_HANDLE(KvDevil);

class KvNPC : public KvCharacter
{
    NI_DECLARE_CLASS(KvNPC);

public:
    enum GimmickState
    {
        GIMMICK_CLOSED = 0,
        GIMMICK_OPENING = 1,
        GIMMICK_OPEN = 2,
        GIMMICK_CLOSING = 3,
    };

    KvNPC();
    ~KvNPC() override;

    void Update(float fTime, NiCamera* pkCamera, bool bRun) override;
    void OpenGimmick(bool bAnimate);
    void CloseGimmick(bool bAnimate);

    int m_iGimmickState;

private:
    void StartGimmickMotion(int iState, bool bLoop);
};

// The process-wide colour new devils start with (white until the zone sets it).
void SetDefaultDevilColor(const NiColorA& kColor);
const NiColorA& GetDefaultDevilColor();

class KvDevil : public KvCharacter
{
    NI_DECLARE_CLASS(KvDevil);

public:
    KvDevil();
    ~KvDevil() override;
};
