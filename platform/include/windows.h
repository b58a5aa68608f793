#pragma once
// The Win32 stand-in: one header per area of the layer.

#include "win32/crt.h"
#include "win32/types.h"
#include "win32/base.h"
#include "win32/files.h"
#include "win32/codepage.h"
#include "win32/threads.h"
#include "win32/clock.h"
#include "win32/modules.h"
#include "win32/debug.h"
#include "win32/profile.h"
#include "win32/windowing.h"
#include "win32/dialogs.h"
#include "win32/gdi.h"
