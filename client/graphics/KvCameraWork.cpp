/*
 * Runs timed camera moves one after another and works out the goal poses for them. Process
 * advances the front command, which writes to its own camera, and copies that camera to the output
 * camera. The next command reads its start from the output camera, so moves join without a jump.
 * The queueing functions fix their goal when they are called, not when the move begins.
 */
#include "client/graphics/KvCameraWork.h"

#include "client/graphics/KvCameraController.h"
#include "client/graphics/KvCharacter.h"
#include "engine/system/NiBoundSphere.h"
#include "engine/system/NiLog.h"
#include "engine/system/NiQuaternion.h"

#include <algorithm>
#include <cmath>

namespace {

const NiPoint3 kCameraWorkUp(0.0f, 0.0f, 1.0f);

constexpr float CAMERA_HALF_ANGLE = 3.14159265f / 6.0f;
constexpr float CAMERA_NEAR = 10.0f;
constexpr float CAMERA_FAR = 20000.0f;
constexpr float CLOSE_UP_DISTANCE = 200.0f;
constexpr float CLOSE_UP_FAR_DISTANCE = 300.0f;
constexpr float SIDE_VIEW_DISTANCE = 250.0f;
constexpr float SIDE_VIEW_SHIFT = 80.0f;

// The point a close-up aims at: the head node lowered by a tenth of the model's bound, or a fixed
// height over the model's position when the model has no head or no bound.
NiPoint3 HeadTarget(const KvCharacter* pkModel, float fFallbackHeight)
{
    NiPoint3 kTarget = pkModel->GetPosition() + NiPoint3(0.0f, 0.0f, fFallbackHeight);
    NiPoint3 kHead;
    NiBoundSphere kBound;
    // GetNodeWorldPosition writes a substitute into kHead even when it fails, so the fallback
    // target stays unless both calls succeed. With the radius of 400 that KvCharacter reports, the
    // head point drops by 40 units.
    if (pkModel->GetNodeWorldPosition("h_e_head", kHead) && pkModel->GetWorldBound(kBound)) {
        kTarget = kHead;
        kTarget.z -= 0.1f * kBound.m_fRadius;
    }
    return kTarget;
}

// The direction flattened onto the ground plane; false when nothing horizontal is left, which
// would put the eye on the target.
bool FlatDirection(const NiPoint3* pkDirection, NiPoint3& kFlat)
{
    if (!pkDirection)
        return false;
    kFlat = NiPoint3(pkDirection->x, pkDirection->y, 0.0f);
    // Normalize returns the length it found, so a direction such as (0, 0, 1) flattens to zero
    // length and gives false.
    return kFlat.Normalize() > 0.0f;
}

KvCameraControllerPtr AimedController(const NiPoint3& kEye, const NiPoint3& kTarget)
{
    KvCameraControllerPtr spController =
        new KvCameraController(CAMERA_HALF_ANGLE, CAMERA_NEAR, CAMERA_FAR, &kCameraWorkUp);
    spController->LookAt(kEye, kTarget);
    return spController;
}

} // namespace

void CopyCameraPose(NiCamera* pkDestination, NiCamera* pkSource)
{
    if (!pkDestination || !pkSource)
        return;
    // Brings the source's world pose up to date with its local one before it is read below.
    pkSource->Update(0.0f);
    pkDestination->Update(0.0f);
    pkDestination->SetViewFrustum(pkSource->GetViewFrustum());
    // The world pose becomes a local one, which matches only while the destination has no parent,
    // as with the cameras created here.
    pkDestination->SetTranslate(pkSource->GetWorldTranslate());
    pkDestination->SetRotate(pkSource->GetWorldRotate());
    pkDestination->Update(0.0f);
}

// All three cameras must be non-null. Only the heading of a and b is used, so their pitch is
// dropped even when fT is 0 or 1.
void BlendCameraPose(NiCamera* pkOut, NiCamera* pkA, NiCamera* pkB, float fT)
{
    pkA->Update(0.0f);
    pkB->Update(0.0f);
    pkOut->Update(0.0f);

    const float fS = 1.0f - fT;
    const NiViewFrustum& kFa = pkA->GetViewFrustum();
    const NiViewFrustum& kFb = pkB->GetViewFrustum();
    pkOut->SetViewFrustum(NiViewFrustum(fS * kFa.m_fLeft + fT * kFb.m_fLeft, fS * kFa.m_fRight + fT * kFb.m_fRight,
                                        fS * kFa.m_fTop + fT * kFb.m_fTop, fS * kFa.m_fBottom + fT * kFb.m_fBottom,
                                        fS * kFa.m_fNear + fT * kFb.m_fNear, fS * kFa.m_fFar + fT * kFb.m_fFar, false));

    pkOut->SetTranslate(pkA->GetWorldTranslate() * fS + pkB->GetWorldTranslate() * fT);

    const NiMatrix3& kRa = pkA->GetWorldRotate();
    const NiMatrix3& kRb = pkB->GetWorldRotate();
    // Column 0 is the view direction, so its y and x give the heading about z: a view along +y
    // gives pi / 2.
    const float fHeadingA = atan2f(kRa.GetEntry(1, 0), kRa.GetEntry(0, 0));
    const float fHeadingB = atan2f(kRb.GetEntry(1, 0), kRb.GetEntry(0, 0));
    NiQuaternion kQa, kQb;
    kQa.FromAngleAxis(fHeadingA, kCameraWorkUp);
    kQb.FromAngleAxis(fHeadingB, kCameraWorkUp);
    // A quaternion and its negative are the same rotation; the flip picks the shorter arc.
    // Headings of 170 and -170 degrees give a dot product of about -0.98, so the blend turns 20
    // degrees through 180 instead of 340 through 0.
    if (NiQuaternion::Dot(kQa, kQb) < 0.0f)
        kQb = -kQb;
    NiMatrix3 kBlended;
    NiQuaternion::SlerpApprox(fT, kQa, kQb).ToRotation(kBlended);
    // The engine's quaternion matrices turn the other way from headings read off a camera's view
    // column, so the blended heading is the first row: its first column would mirror the view.
    const NiPoint3 kDirection = kBlended.GetRow(0);
    // The direction is level and of unit length, so it is perpendicular to up and the cross
    // product completes the axes.
    pkOut->SetRotate(NiMatrix3(kDirection, kCameraWorkUp, kDirection.Cross(kCameraWorkUp)));
    pkOut->Update(0.0f);
}

// ---------------------------------------------------------------------------------------------------
// Commands

KvCameraWorkCommand::KvCameraWorkCommand(float fDuration)
    : m_spCamera(new NiCamera), m_ucEnabled(1), m_iReserved(0), m_fDuration(fDuration), m_fElapsed(0.0f), m_ucDone(0),
      m_fDurationCopy(fDuration), m_ucStarted(0), m_ucEased(1), m_fProgress(0.0f)
{
}

KvCameraWorkCommand::~KvCameraWorkCommand() = default;

void KvCameraWorkCommand::Begin(NiCamera*)
{
}

// Ignoring the progress is what lets a wait command run its clock while its camera keeps the pose
// taken in Begin.
void KvCameraWorkCommand::Apply(float, float)
{
}

bool KvCameraWorkCommand::Advance(float fDelta)
{
    if (m_ucDone)
        return true;
    m_fElapsed = std::min(m_fElapsed + fDelta, m_fDuration);
    if (m_fDuration > 0.0f) {
        if (!m_ucEased) {
            m_fProgress = m_fElapsed / m_fDuration;
        } else {
            // Constant speed up to 80 %, then slowing linearly to 5 % of that speed at the goal.
            float fSpeed = 1.0f / m_fDuration;
            // With a duration of 2 the speed is 0.5 per second, 0.2625 at progress 0.9 and 0.025
            // at 1.0. The slowdown makes an eased command last about 1.43 times its duration, so
            // the end is judged by progress and not by elapsed time.
            if (m_fProgress > 0.8f)
                fSpeed -= (m_fProgress - 0.8f) * 5.0f * (fSpeed * 0.95f);
            m_fProgress = std::min(m_fProgress + fSpeed * fDelta, 1.0f);
        }
    } else {
        // Without a duration the progress could never move: the command jumps to its goal.
        m_fProgress = 1.0f;
    }
    // Runs before the done flag is set, so the pose at progress 1 is still applied.
    Apply(fDelta, m_fProgress);
    if (m_fProgress >= 1.0f)
        m_ucDone = 1;
    return m_ucDone != 0;
}

KvCameraBlendCommand::KvCameraBlendCommand(NiCamera* pkGoal, float fDuration)
    : KvCameraWorkCommand(fDuration), m_spStart(new NiCamera), m_spGoal(new NiCamera)
{
    // Keeps a copy, so the caller's camera may go away while the command waits in the queue.
    CopyCameraPose(m_spGoal, pkGoal);
}

KvCameraBlendCommand::~KvCameraBlendCommand() = default;

void KvCameraBlendCommand::Begin(NiCamera* pkOutput)
{
    // The start is taken here and not in the constructor, because commands ahead in the queue may
    // still move the output camera.
    CopyCameraPose(m_spStart, pkOutput);
    CopyCameraPose(m_spCamera, pkOutput);
}

void KvCameraBlendCommand::Apply(float, float fProgress)
{
    BlendCameraPose(m_spCamera, m_spStart, m_spGoal, fProgress);
}

KvCameraWaitCommand::KvCameraWaitCommand(float fDuration) : KvCameraWorkCommand(fDuration)
{
}

KvCameraWaitCommand::~KvCameraWaitCommand() = default;

void KvCameraWaitCommand::Begin(NiCamera* pkOutput)
{
    // Process copies this camera to the output each frame; without the pose taken here the view
    // would jump to that of a new camera.
    CopyCameraPose(m_spCamera, pkOutput);
}

// ---------------------------------------------------------------------------------------------------
// Queue

KvCameraWork::KvCameraWork() : m_spRestCamera(new NiCamera), m_spOutputCamera(new NiCamera)
{
}

KvCameraWork::~KvCameraWork()
{
    Clear();
}

// Deletes the commands, which the queue owns, and leaves both cameras as they are.
void KvCameraWork::Clear()
{
    for (KvCameraWorkCommand* pkCommand : m_kCommands)
        delete pkCommand;
    m_kCommands.clear();
}

// A blend that has already started keeps its own start and overwrites the output on the next
// Process; one not yet started begins from the new pose.
void KvCameraWork::SetPose(NiCamera* pkCamera)
{
    if (!pkCamera)
        return;
    CopyCameraPose(m_spRestCamera, pkCamera);
    CopyCameraPose(m_spOutputCamera, pkCamera);
}

void KvCameraWork::Append(KvCameraWorkCommand* pkCommand)
{
    m_kCommands.push_back(pkCommand);
}

// Runs at most one command per call, and time left over from a finished one is not passed on. The
// result is true for an empty queue too, so it does not tell whether a move is running.
bool KvCameraWork::Process(float fDelta)
{
    if (m_kCommands.empty())
        return true;
    KvCameraWorkCommand* pkCommand = m_kCommands.front();
    if (!pkCommand->IsStarted()) {
        pkCommand->Begin(m_spOutputCamera);
        pkCommand->SetStarted();
    }
    pkCommand->Advance(fDelta);
    CopyCameraPose(m_spOutputCamera, pkCommand->GetCamera());
    if (pkCommand->IsDone()) {
        delete pkCommand;
        m_kCommands.pop_front();
    }
    return true;
}

// A running move leaves the view where it had got to; its goal is not applied.
bool KvCameraWork::SkipCurrent()
{
    if (!m_kCommands.empty()) {
        KvCameraWorkCommand* pkCommand = m_kCommands.front();
        CopyCameraPose(m_spOutputCamera, pkCommand->GetCamera());
        delete pkCommand;
        m_kCommands.pop_front();
    }
    return true;
}

bool KvCameraWork::SkipAll()
{
    if (!m_kCommands.empty()) {
        // Must come before Clear, which deletes the command that holds this camera.
        CopyCameraPose(m_spOutputCamera, m_kCommands.front()->GetCamera());
        Clear();
    }
    return true;
}

bool KvCameraWork::QueueReturn(float fDuration)
{
    // The goal is copied now, so a later SetPose does not redirect a return already queued.
    Append(new KvCameraBlendCommand(m_spRestCamera, fDuration));
    return true;
}

bool KvCameraWork::QueueWait(float fDuration)
{
    Append(new KvCameraWaitCommand(fDuration));
    return true;
}

bool KvCameraWork::QueueCloseUp(KvCharacter* pkModel, const NiPoint3* pkDirection, float fDuration, uint8_t ucStartFar)
{
    if (!pkModel)
        return false;
    NiPoint3 kDirection;
    if (!FlatDirection(pkDirection, kDirection)) {
        NiLogMessage(0, "KvCameraWork::QueueCloseUp> no horizontal direction to look from\n");
        return false;
    }
    const NiPoint3 kTarget = HeadTarget(pkModel, 140.0f);
    // For a target at (0, 0, 140) and a direction of (0, 5, 0), the eye is at (0, 200, 140).
    KvCameraControllerPtr spNear = AimedController(kTarget + kDirection * CLOSE_UP_DISTANCE, kTarget);
    if (ucStartFar) {
        KvCameraControllerPtr spFar = AimedController(kTarget + kDirection * CLOSE_UP_FAR_DISTANCE, kTarget);
        // This replaces the rest pose as well, so a later QueueReturn leads back to the far view.
        SetPose(spFar->GetCamera());
    }
    Append(new KvCameraBlendCommand(spNear->GetCamera(), fDuration));
    return true;
}

bool KvCameraWork::QueueSideView(KvCharacter* pkModel, const NiPoint3* pkDirection, float fDuration)
{
    if (!pkModel)
        return false;
    NiPoint3 kDirection;
    if (!FlatDirection(pkDirection, kDirection)) {
        NiLogMessage(0, "KvCameraWork::QueueSideView> no horizontal direction to look from\n");
        return false;
    }
    const NiPoint3 kTarget = HeadTarget(pkModel, 150.0f);
    const NiPoint3 kSide = kDirection.Cross(kCameraWorkUp);
    // Eye and aim point shift together, so the view stays parallel to the direction and the head
    // sits 80 units off its axis. For direction (1, 0, 0) the side is (0, -1, 0) and both move 80
    // units along +y.
    const NiPoint3 kLookAt = kTarget - kSide * SIDE_VIEW_SHIFT;
    KvCameraControllerPtr spController = AimedController(kLookAt + kDirection * SIDE_VIEW_DISTANCE, kLookAt);
    Append(new KvCameraBlendCommand(spController->GetCamera(), fDuration));
    return true;
}
