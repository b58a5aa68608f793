#pragma once
// Pictures of the screen at named turns of the main window's pump, for unattended runs:
// TALVERI_PLATFORM_SHOTS="TURN FILE;TURN FILE;..." writes, at the first frame drawn at or after
// each turn, the frame as the PNG FILE and beside it FILE with ".txt" for ".png": a dump of the
// visible windows and their controls, one control a line with its kind, name, rectangle and
// text. TALVERI_PLATFORM_STEER's "shot FILE" lines add shots while the program runs (platform/windowing/SteerFile.h);
// "shot FILE<tab>TEXT" writes the dump, and the picture only when the dump holds TEXT (a driver polling for a
// screen pays for no picture of the screens it passes over).

class GApplication;

// Called after each frame is recorded; writes the shots whose turn has come.
void GWriteDueScreenShots(GApplication& application);
