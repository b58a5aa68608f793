#pragma once
// The multimedia timer (timeGetTime, timeBeginPeriod, timeEndPeriod). It belongs to the
// layer's clocks, so that it reads the same timeline as every other clock.

#include "win32/clock.h"
