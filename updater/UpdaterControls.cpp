#include "updater/UpdaterControls.h"

#include <commctrl.h>

#include <atomic>

namespace {

std::atomic<HWND> s_hUpdaterWindow{nullptr};

} // namespace

HWND GetUpdaterWindow()
{
    return s_hUpdaterWindow.load();
}

void SetUpdaterWindow(HWND hWnd)
{
    s_hUpdaterWindow = hWnd;
}

void SetControlText(int iId, const char* pcText)
{
    if (HWND hWnd = GetUpdaterWindow())
        SetDlgItemTextA(hWnd, iId, pcText);
}

void EnableControl(int iId, bool bEnable)
{
    if (HWND hWnd = GetUpdaterWindow())
        EnableWindow(GetDlgItem(hWnd, iId), bEnable ? TRUE : FALSE);
}

void SetProgressRange(int iId, int iLow, int iHigh)
{
    if (HWND hWnd = GetUpdaterWindow())
        SendDlgItemMessageA(hWnd, iId, PBM_SETRANGE32, static_cast<WPARAM>(iLow), static_cast<LPARAM>(iHigh));
}

void SetProgressStep(int iId, int iStep)
{
    if (HWND hWnd = GetUpdaterWindow())
        SendDlgItemMessageA(hWnd, iId, PBM_SETSTEP, static_cast<WPARAM>(iStep), 0);
}

void SetProgressPos(int iId, int iPos)
{
    if (HWND hWnd = GetUpdaterWindow())
        SendDlgItemMessageA(hWnd, iId, PBM_SETPOS, static_cast<WPARAM>(iPos), 0);
}

void StepProgress(int iId)
{
    if (HWND hWnd = GetUpdaterWindow())
        SendDlgItemMessageA(hWnd, iId, PBM_STEPIT, 0, 0);
}
