/*
 * Adapts one KvCharacterStage to the interface the character scene works with. Set-up, update,
 * drawing and removal go straight to the stage, while the letterbox and direction calls go to the
 * cut-scene director, which is looked up anew on each call and may be absent.
 * RegisterCharacterSceneStage hands over the factory that makes this class.
 */
#include "client/graphics/KvCharacterSceneStage.h"

#include "client/graphics/KvCharacterStage.h"
#include "client/graphics/KvPolyMovieDirector.h"
#include "client/graphics/RvPolygonMovieTask.h"

namespace {

RvCharacterSceneStage* CreateKvCharacterSceneStage()
{
    return new KvCharacterSceneStage;
}

} // namespace

// The stage exists from here until the destructor, so the forwarding methods use the pointer
// without a test.
KvCharacterSceneStage::KvCharacterSceneStage() : m_pkStage(new KvCharacterStage)
{
}

KvCharacterSceneStage::~KvCharacterSceneStage()
{
    delete m_pkStage;
}

KvPolyMovieDirector* KvCharacterSceneStage::Director()
{
    return RvPolygonMovieTask::FindDirector();
}

bool KvCharacterSceneStage::Initialize(uint32_t uiWidth, uint32_t uiHeight, bool bMusic)
{
    return m_pkStage->Initialize(uiWidth, uiHeight, bMusic);
}

void KvCharacterSceneStage::Update(float fTime, float fFrameDelta)
{
    m_pkStage->Update(fTime, fFrameDelta);
}

void KvCharacterSceneStage::Draw(float fTime)
{
    m_pkStage->Draw(fTime);
}

void KvCharacterSceneStage::DrawScreenBright(float fLevel, float fLeft, float fTop, float fWidth, float fHeight)
{
    m_pkStage->DrawScreenBright(fLevel, fLeft, fTop, fWidth, fHeight);
}

bool KvCharacterSceneStage::RemoveAllCharacters()
{
    return m_pkStage->RemoveAllCharacters();
}

void KvCharacterSceneStage::Terminate()
{
    m_pkStage->Terminate();
}

bool KvCharacterSceneStage::SetLetterbox(bool bShow, bool bAnimate)
{
    KvPolyMovieDirector* pkDirector = Director();
    // With no director nothing is changed, and false tells the caller that no bars were set.
    if (!pkDirector)
        return false;
    pkDirector->SetLetterbox(bShow, bAnimate);
    return true;
}

bool KvCharacterSceneStage::AreBarsVisible() const
{
    KvPolyMovieDirector* pkDirector = Director();
    return pkDirector && pkDirector->AreBarsVisible();
}

bool KvCharacterSceneStage::StartDirection(int32_t iDirectionId)
{
    KvPolyMovieDirector* pkDirector = Director();
    if (!pkDirector)
        return false;
    // Whatever the director was running is stopped before the new direction starts. The result
    // reported is that of Start, not of the calls around it.
    pkDirector->Stop();
    const bool bStarted = pkDirector->Start(iDirectionId);
    pkDirector->SetPlaying();
    return bStarted;
}

bool KvCharacterSceneStage::IsDirectionFinished() const
{
    KvPolyMovieDirector* pkDirector = Director();
    // Without a director nothing plays, so nothing is left to wait for.
    return !pkDirector || pkDirector->IsFinished();
}

void KvCharacterSceneStage::StopDirection()
{
    if (KvPolyMovieDirector* pkDirector = Director()) {
        pkDirector->Stop();
        pkDirector->FadeInFromCurrent(0.0f);
    }
}

void RegisterCharacterSceneStage()
{
    // Only the function's address is passed here; a stage is made when the factory is called.
    SetCharacterSceneStageFactory(&CreateKvCharacterSceneStage);
}
