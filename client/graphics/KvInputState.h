#pragma once
// The client's per-frame input state: one state byte per key, game-pad button and mouse
// button, with auto-repeat, double presses and clicks, clicks told apart from drags, and the
// cursor in back-buffer pixels. Game code asks these functions instead of the devices.

#include <windows.h>

class NiInputSystem;
class NiRenderer;

// Frame and lifetime.
bool InitInputState(NiRenderer* pkRenderer, HWND hWindow, const char* pcCursorImage);
void ShutdownInputState();
void UpdateInputScreenSize();
void UpdateInputState(NiInputSystem* pkInputSystem, float fFrameTime);
void UpdateKeyboardState(NiInputSystem* pkInputSystem);
void UpdatePadState(NiInputSystem* pkInputSystem);
void UpdateMouseState(NiInputSystem* pkInputSystem);
void ShowSoftwareCursor(bool bShow);
void DrawSoftwareCursor();

// Keys (codes 0 to 144).
bool IsKeyDown(unsigned int uiCode);
bool IsKeyPressed(unsigned int uiCode);
bool IsKeyReleased(unsigned int uiCode);
bool IsKeyRepeat(unsigned int uiCode);
bool IsKeyDoublePressed(unsigned int uiCode);
bool IsShiftDown();
bool IsCtrlDown();
bool IsAltDown();
bool IsEnterPressed();
bool IsAnyKeyPressed();
bool IsAnyInputPressed();

// The first game pad (buttons 0 to 15).
bool IsPadButtonDown(unsigned int uiButton);
bool IsPadButtonPressed(unsigned int uiButton);
bool IsPadButtonReleased(unsigned int uiButton);
bool IsPadButtonRepeat(unsigned int uiButton);
bool IsPadButtonDoublePressed(unsigned int uiButton);
bool IsAnyPadButtonPressed();
int GetPadStick2X();
int GetPadStick1Y();
int GetPadStick3Y();
int GetPadStick3X();

// The mouse (buttons 0 to 7).
bool IsMouseButtonDown(unsigned int uiButton);
bool IsMouseButtonPressed(unsigned int uiButton);
bool IsMouseButtonReleased(unsigned int uiButton);
bool IsMouseButtonRepeat(unsigned int uiButton);
bool IsMouseButtonDoubleClicked(unsigned int uiButton);
bool IsMouseButtonClicked(unsigned int uiButton);
bool IsMouseButtonDragging(unsigned int uiButton);
bool IsMouseButtonDropped(unsigned int uiButton);
bool IsAnyMouseButtonPressed();
// Start x, end x, start y, end y; null for a button above 7.
const int* GetMouseDragRect(unsigned int uiButton);
int GetMouseX();
int GetMouseY();
void GetMousePos(int& iX, int& iY);
int GetMouseDeltaX();
int GetMouseDeltaY();
int GetMouseWheel();
bool IsMouseMoving();

// Settings: values that are not positive are ignored (the drag distance also takes 0).
void SetRepeatDelay(float fSeconds);
void SetRepeatInterval(float fSeconds);
void SetDoublePressTime(float fSeconds);
void SetDoubleClickTime(float fSeconds);
void SetDragDistance(int iPixels);
