#pragma once
// The world clock: the in-game time of day in game minutes (0 <= t < 1440), advanced from the
// application clock at one game day per day length, and the moon phase (0-15), which steps at
// noon and at midnight.

#include <cstdint>

// Below 1 becomes 1.
void SetDayLength(float fSeconds);
float GetDayLength();
float GetTimeOfDay();
// Negative values become 0; a value of 1440 or more has 1440 taken off once.
void SetTimeOfDay(float fMinutes);
// Adds the minutes, wrapping once below 0 and once at 1440.
void AddTimeOfDay(float fMinutes);
// Returns the value given.
uint8_t SetWorldClockRunning(uint8_t ucRunning);
uint8_t IsWorldClockRunning();
// Values above 15 are ignored; returns the argument.
uint32_t SetMoonPhase(uint32_t uiPhase);
uint32_t GetMoonPhase();
// Once a frame with the application time in seconds; the first call only records the time.
void AdvanceWorldClock(float fNow);
