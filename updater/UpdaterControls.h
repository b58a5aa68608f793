#pragma once
// The updater window's controls as the other parts reach them: the dialog's handle (set by
// the dialog procedure from its first message) and the item ids of resource 101. Each helper
// changes one control and does nothing when there is no window (or it was destroyed).

#include <windows.h>

#define IDC_UPDATE_BUTTON 1000
#define IDC_PLAY_BUTTON 1001
#define IDC_OVERALL_PROGRESS 1002
#define IDC_FILE_PROGRESS 1005
#define IDC_FULL_CHECK_BUTTON 1007
#define IDC_STATUS_TEXT 1008
#define IDC_SETTINGS_BUTTON 1009
#define IDC_DIAGNOSTICS_BUTTON 1010
#define IDC_SCREENSHOTS_BUTTON 1011
#define IDC_INFORMATION 1019

HWND GetUpdaterWindow();
void SetUpdaterWindow(HWND hWnd);

void SetControlText(int iId, const char* pcText);
void EnableControl(int iId, bool bEnable);
// The progress bars: a 32-bit range, the step, the position, one step.
void SetProgressRange(int iId, int iLow, int iHigh);
void SetProgressStep(int iId, int iStep);
void SetProgressPos(int iId, int iPos);
void StepProgress(int iId);
