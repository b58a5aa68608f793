#pragma once
// Base of the scenes (title, character selection, game). A scene is a task registered under
// its scene name at run order 5; when it first runs it begins, registering the tasks of the
// scene. Changing the scene ends this one and registers the next, which begins at the next
// tick. Tasks of later subsystems are opened through RvTaskFactory by type id, so a scene
// opens only what has been registered there.

#include "client/app/RvTask.h"

#include <cstdint>
#include <vector>

class RvSceneTask : public RvTask
{
public:
    static constexpr int32_t RUN_ORDER = 5;

    RvSceneTask(int32_t iTypeId, const char* pcSceneName);
    ~RvSceneTask() override;

    // Begins the scene; false ends it.
    bool Initialize() override;

    // Registers the scene's tasks. False ends the scene.
    virtual bool BeginScene();
    // Called once when the scene changes; the base does nothing, since the tasks of one
    // scene may live on into the next (the network and account tasks do).
    virtual void EndScene();

    // EndScene, this scene ends, and the next (owned from here on, even when refused) is
    // registered under its scene name. False when there is no manager or the next scene was
    // refused (and deleted).
    bool ChangeScene(RvSceneTask* pkNext);

    const char* GetSceneName() const { return m_acSceneName; }

protected:
    // Registers a task of the scene (deleted when refused); false when refused.
    bool RegisterSceneTask(RvTask* pkTask, const char* pcName, int32_t iRunOrder, bool bStartRunning);
    // Opens the task of a later subsystem unless one of its type exists; the task or null.
    RvTask* OpenSceneTask(int32_t iTypeId, const char* pcName, int32_t iRunOrder, bool bStartRunning);
    // Ends every task registered through the two above that is still there.
    void EndSceneTasks();

private:
    char m_acSceneName[NAME_SIZE];
    std::vector<int32_t> m_kSceneSerials;
    bool m_bEnded;
};
