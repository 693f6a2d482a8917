// The opening effect of both windows: a square hole growing from the window's centre.
#pragma once
#include "platform/Win32.h"

// The centre of a window w x h, relative to its top-left corner (halves truncated).
POINT AnimationCentre(int width, int height);

// The last step k: the smallest square around the centre that covers the whole window.
int AnimationLastStep(int width, int height);

// Reveals the window step by step, one pixel more on every side per step; visible afterwards.
void AnimateOpen(HWND window);
