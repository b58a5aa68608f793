#pragma once
// The camera task's queue of timed camera moves. The front command runs each frame and leaves its
// pose in the queue's output camera; a finished command is deleted and the next starts on the
// following frame from the pose its predecessor left. Ready-made close-ups on a unit's head, a
// return to the rest camera and skipping are built on it. Main thread only.

#include "engine/scene/NiCamera.h"
#include "engine/system/NiMemory.h"

#include <cstdint>
#include <list>

class KvCharacter;
class NiPoint3;

// Destination takes the source's frustum and, as its local pose, the source's world pose.
void CopyCameraPose(NiCamera* pkDestination, NiCamera* pkSource);
// A pose between a and b at t: frustum and position blended linearly, and a level view along the
// blended horizontal heading with world +z as up.
void BlendCameraPose(NiCamera* pkOut, NiCamera* pkA, NiCamera* pkB, float fT);

class KvCameraWorkCommand : public NiMemObject
{
public:
    explicit KvCameraWorkCommand(float fDuration);
    virtual ~KvCameraWorkCommand();
    KvCameraWorkCommand(const KvCameraWorkCommand&) = delete;
    KvCameraWorkCommand& operator=(const KvCameraWorkCommand&) = delete;

    // Called once, with the queue's output camera, in the first frame the command runs.
    virtual void Begin(NiCamera* pkOutput);
    // One frame: moves the progress on and applies it; true once the command is done.
    virtual bool Advance(float fDelta);
    virtual void Apply(float fDelta, float fProgress);

    NiCamera* GetCamera() const { return m_spCamera; }
    float GetDuration() const { return m_fDuration; }
    float GetElapsed() const { return m_fElapsed; }
    float GetProgress() const { return m_fProgress; }
    bool IsDone() const { return m_ucDone != 0; }
    bool IsStarted() const { return m_ucStarted != 0; }
    void SetStarted() { m_ucStarted = 1; }
    bool IsEased() const { return m_ucEased != 0; }
    void SetEased(bool bEased) { m_ucEased = bEased ? 1 : 0; }

protected:
    NiCameraPtr m_spCamera;
    uint8_t m_ucEnabled;
    int32_t m_iReserved;
    float m_fDuration;
    float m_fElapsed;
    uint8_t m_ucDone;
    float m_fDurationCopy;
    uint8_t m_ucStarted;
    uint8_t m_ucEased;
    float m_fProgress;
};

// Moves from the pose the queue had when the command started to a goal pose.
class KvCameraBlendCommand : public KvCameraWorkCommand
{
public:
    KvCameraBlendCommand(NiCamera* pkGoal, float fDuration);
    ~KvCameraBlendCommand() override;

    void Begin(NiCamera* pkOutput) override;
    void Apply(float fDelta, float fProgress) override;

    NiCamera* GetStart() const { return m_spStart; }
    NiCamera* GetGoal() const { return m_spGoal; }

private:
    NiCameraPtr m_spStart;
    NiCameraPtr m_spGoal;
};

// Holds the view still for its duration.
class KvCameraWaitCommand : public KvCameraWorkCommand
{
public:
    explicit KvCameraWaitCommand(float fDuration);
    ~KvCameraWaitCommand() override;

    void Begin(NiCamera* pkOutput) override;
};

class KvCameraWork : public NiMemObject
{
public:
    KvCameraWork();
    ~KvCameraWork();
    KvCameraWork(const KvCameraWork&) = delete;
    KvCameraWork& operator=(const KvCameraWork&) = delete;

    void Clear();
    void SetPose(NiCamera* pkCamera);
    bool Process(float fDelta);
    bool SkipCurrent();
    bool SkipAll();
    bool QueueReturn(float fDuration);
    bool QueueWait(float fDuration);
    // False, with nothing queued, for a null model or direction, or a direction with no horizontal part.
    bool QueueCloseUp(KvCharacter* pkModel, const NiPoint3* pkDirection, float fDuration, uint8_t ucStartFar);
    bool QueueSideView(KvCharacter* pkModel, const NiPoint3* pkDirection, float fDuration);

    NiCamera* GetRestCamera() const { return m_spRestCamera; }
    NiCamera* GetOutputCamera() const { return m_spOutputCamera; }
    size_t GetCommandCount() const { return m_kCommands.size(); }
    KvCameraWorkCommand* GetCurrentCommand() const { return m_kCommands.empty() ? nullptr : m_kCommands.front(); }

private:
    void Append(KvCameraWorkCommand* pkCommand);

    std::list<KvCameraWorkCommand*> m_kCommands;
    NiCameraPtr m_spRestCamera;
    NiCameraPtr m_spOutputCamera;
};

// The names the cut-scene code gives the commands and the pose helpers.
typedef KvCameraWorkCommand KvCameraStep;
typedef KvCameraBlendCommand KvCameraBlendStep;
typedef KvCameraWaitCommand KvCameraHoldStep;
inline void CopyCamera(NiCamera* pkDestination, NiCamera* pkSource)
{
    CopyCameraPose(pkDestination, pkSource);
}
inline void InterpolateCamera(NiCamera* pkOut, NiCamera* pkFrom, NiCamera* pkTo, float fT)
{
    BlendCameraPose(pkOut, pkFrom, pkTo, fT);
}
