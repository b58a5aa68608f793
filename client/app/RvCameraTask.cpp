#include "client/app/RvCameraTask.h"

#include "client/app/RvTaskFactory.h"


namespace {

RvCameraTask::HeadLocator s_pfnHeadLocator = nullptr;

RvTask* CreateCameraTask(const RvTaskMessage*)
{
    return new RvCameraTask;
}

// The facing flattened onto the ground and made unit length; (1, 0, 0) for a facing straight up or none.
NiPoint3 GroundFacing(const NiPoint3& kFacing)
{
    NiPoint3 kFlat(kFacing.x, kFacing.y, 0.0f);
    const float fLength = kFlat.Length();
    if (!(fLength > 1e-6f))
        return NiPoint3(1.0f, 0.0f, 0.0f);
    return kFlat * (1.0f / fLength);
}

NiPoint3 Lerp(const NiPoint3& kFrom, const NiPoint3& kTo, float fT)
{
    return kFrom + (kTo - kFrom) * fT;
}

} // namespace

RvCameraTask::RvCameraTask() : m_pkController(nullptr)
{
    SetName(TASK_NAME);
    SetTypeId(TYPE_ID);
}

RvCameraTask::~RvCameraTask() = default;

NiCamera* RvCameraTask::GetCamera() const
{
    if (m_spCutSceneCamera)
        return m_spCutSceneCamera;
    return m_spEventCamera ? m_spEventCamera : m_spControllerCamera;
}

void RvCameraTask::SyncEventCamera()
{
    if (!m_spEventCamera || !m_spControllerCamera)
        return;
    m_spEventCamera->SetViewFrustum(m_spControllerCamera->GetViewFrustum());
    m_spEventCamera->SetViewPort(m_spControllerCamera->GetViewPort());
    m_spEventCamera->SetMinNearPlaneDist(m_spControllerCamera->GetMinNearPlaneDist());
    m_spEventCamera->SetMaxFarNearRatio(m_spControllerCamera->GetMaxFarNearRatio());
}

void RvCameraTask::SetHeadLocator(HeadLocator pfnLocator)
{
    s_pfnHeadLocator = pfnLocator;
}

void RvCameraTask::BeginEventCamera()
{
    m_kMoves.clear();
    m_fMoveStart = -1.0f;
    // The view to return to is the controller's (an event camera still on its way back from an event before
    // goes on from where it is).
    NiCamera* pkKept = m_spControllerCamera ? static_cast<NiCamera*>(m_spControllerCamera) : GetCamera();
    if (pkKept) {
        m_kKeptTranslate = pkKept->GetTranslate();
        m_kKeptRotate = pkKept->GetRotate();
    }
    if (m_spControllerCamera && !m_spEventCamera) {
        m_spEventCamera = new NiCamera;
        m_spEventCamera->SetTranslate(m_kKeptTranslate);
        m_spEventCamera->SetRotate(m_kKeptRotate);
        SyncEventCamera();
        m_spEventCamera->Update(0.0f, false);
    }
    m_bEventCamera = true;
}

void RvCameraTask::EndEventCamera(float fSeconds)
{
    m_kMoves.clear();
    m_fMoveStart = -1.0f;
    if (m_bEventCamera)
        QueueMove(m_kKeptTranslate, m_kKeptTranslate + m_kKeptRotate.GetCol(0) * 100.0f, fSeconds, true);
    m_bEventCamera = false;
}

bool RvCameraTask::FocusUnitFront(int32_t iUnitId, const NiPoint3& kFacing, float fSeconds, bool)
{
    return QueueFront(iUnitId, false, kFacing, fSeconds);
}

bool RvCameraTask::FocusClerkFront(int32_t iClerkId, const NiPoint3& kFacing, float fSeconds, bool)
{
    return QueueFront(iClerkId, true, kFacing, fSeconds);
}

bool RvCameraTask::FocusUnitSide(int32_t iUnitId, const NiPoint3& kFacing, float fSeconds)
{
    NiPoint3 kHead;
    if (!s_pfnHeadLocator || !s_pfnHeadLocator(iUnitId, false, kHead))
        return false;
    const NiPoint3 kFront = GroundFacing(kFacing);
    const NiPoint3 kSide(-kFront.y, kFront.x, 0.0f);
    // The facility's windows open on the right half of the screen: the camera looks past the unit to its right
    // (the camera's right: the look along -side crossed with up), so the unit and its balloon stand on the left.
    const NiPoint3 kRight = (-kSide).Cross(NiPoint3(0.0f, 0.0f, 1.0f));
    QueueMove(kHead + kSide * SIDE_DISTANCE + NiPoint3(0.0f, 0.0f, EYE_RAISE), kHead + kRight * SIDE_SHIFT, fSeconds,
              false);
    return true;
}

bool RvCameraTask::DropFraming()
{
    if (!GetCamera())
        return false;
    m_kMoves.clear();
    m_fMoveStart = -1.0f;
    return true;
}

bool RvCameraTask::FrameModel(const NiPoint3& kHead, const NiPoint3& kDirection, float fBlend, bool)
{
    return FrameModel(kHead, kDirection, fBlend);
}

bool RvCameraTask::FrameModel(const NiPoint3& kHead, const NiPoint3& kDirection, float fBlend)
{
    if (!GetCamera())
        return false;
    QueueMove(kHead + GroundFacing(kDirection) * FRONT_DISTANCE + NiPoint3(0.0f, 0.0f, EYE_RAISE), kHead, fBlend,
              false);
    return true;
}

bool RvCameraTask::QueueFront(int32_t iId, bool bClerk, const NiPoint3& kFacing, float fSeconds)
{
    NiPoint3 kHead;
    if (!s_pfnHeadLocator || !s_pfnHeadLocator(iId, bClerk, kHead))
        return false;
    QueueMove(kHead + GroundFacing(kFacing) * FRONT_DISTANCE + NiPoint3(0.0f, 0.0f, EYE_RAISE), kHead, fSeconds,
              false);
    return true;
}

void RvCameraTask::QueueMove(const NiPoint3& kEye, const NiPoint3& kTarget, float fSeconds, bool bReturn)
{
    m_kMoves.push_back(CameraMove{kEye, kTarget, fSeconds, bReturn});
}

bool RvCameraTask::Update()
{
    if (m_spEventCamera && !m_bEventCamera && m_kMoves.empty())
        m_spEventCamera = nullptr;
    SyncEventCamera();
    NiCamera* pkCamera = GetCamera();
    if (!pkCamera || m_kMoves.empty())
        return true;
    const float fNow = GetTaskTime();
    if (m_fMoveStart < 0.0f) {
        m_fMoveStart = fNow;
        m_kMoveFromEye = pkCamera->GetTranslate();
        m_kMoveFromTarget = m_kMoveFromEye + pkCamera->GetRotate().GetCol(0) * 100.0f;
    }
    const CameraMove kMove = m_kMoves.front();
    const float fT = kMove.fSeconds > 0.0f ? (fNow - m_fMoveStart) / kMove.fSeconds : 1.0f;
    if (fT >= 1.0f) {
        pkCamera->SetTranslate(kMove.kEye);
        // The aim is taken from the world position: the eye's new one.
        pkCamera->Update(0.0f, false);
        if (kMove.bReturn)
            pkCamera->SetRotate(m_kKeptRotate);
        else
            pkCamera->LookAtWorldPoint(kMove.kTarget, NiPoint3(0.0f, 0.0f, 1.0f));
        m_kMoves.pop_front();
        m_fMoveStart = -1.0f;
    } else {
        const float fEase = fT > 0.0f ? fT : 0.0f;
        pkCamera->SetTranslate(Lerp(m_kMoveFromEye, kMove.kEye, fEase));
        // The aim starts from the camera's world place, which must be the new one: the follow camera placed it
        // elsewhere earlier in the frame, and from there the point can lie behind the move's eye.
        pkCamera->Update(0.0f, false);
        pkCamera->LookAtWorldPoint(Lerp(m_kMoveFromTarget, kMove.kTarget, fEase), NiPoint3(0.0f, 0.0f, 1.0f));
    }
    pkCamera->Update(0.0f, false);
    return true;
}

void RegisterCameraTask()
{
    RvTaskFactory::Register(RvCameraTask::TYPE_ID, &CreateCameraTask);
}
