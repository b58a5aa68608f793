#pragma once
// The world clock: the in-game time of day in game minutes, 0 <= t < 1440.

float GetTimeOfDay();
// Negative values become 0; a value of 1440 or more has 1440 taken off once.
void SetTimeOfDay(float fMinutes);
