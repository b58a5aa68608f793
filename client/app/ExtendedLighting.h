#pragma once
// The program-wide extended-lighting flag: set where the application picks its shader folder
// (on unless the lowest folder was chosen); the model accumulator then gives each geometry up
// to three point lights.

void SetExtendedLighting(bool bOn);
bool IsExtendedLighting();
