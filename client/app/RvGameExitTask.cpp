/*
 * Keeps the exit request and whether its dialog is shown, and closes that dialog through an
 * installed function.
 */
#include "client/app/RvGameExitTask.h"

namespace {

RvGameExitTask::DialogCloser g_pfnDialogCloser = nullptr;

} // namespace

RvGameExitTask::RvGameExitTask() : m_ucRequest(0), m_bDialogShown(false)
{
    SetName(TASK_NAME);
    SetTypeId(TYPE_ID);
}

void RvGameExitTask::SetDialogCloser(DialogCloser pfnCloser)
{
    g_pfnDialogCloser = pfnCloser;
}

void RvGameExitTask::CloseExitDialog()
{
    if (!m_bDialogShown)
        return;
    // Cleared before the call, so a closer that calls back in returns at once.
    m_bDialogShown = false;
    if (g_pfnDialogCloser)
        g_pfnDialogCloser();
}
