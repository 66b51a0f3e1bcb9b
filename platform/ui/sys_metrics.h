#pragma once
// System metrics and parameters, the sound and the pointer.

#include "platform/ui/win_constants.h"

int GetSystemMetrics(int index);
// Only SPI_GETKEYBOARDSPEED: the keyboard repeat speed 0 (slowest) to 31
// into *(UINT*)value, derived from the toolkit's repeat rate.
BOOL SystemParametersInfo(UINT action, UINT param, void* value, UINT flags);

// The pointer position in screen coordinates.
BOOL GetCursorPos(CPoint* point);
BOOL SetCursorPos(int x, int y);
