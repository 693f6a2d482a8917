// The caption bar both windows paint across their top 20 pixels, and the drag it gives them.
#pragma once
#include "platform/Win32.h"

const COLORREF CaptionBaseColour = 0x0000FFBF;   // red 191, green 255, blue 0
const COLORREF CaptionStepColour = 0x00808080;   // 128 on every channel
const COLORREF CaptionFrameColour = 0x009E6A54;  // red 84, green 106, blue 158
const COLORREF CaptionTextColour = 0x00474F5A;   // red 90, green 79, blue 71
const int CaptionHeight = 20;

// The window's client rectangle cut to its top CaptionHeight pixels.
RECT CaptionStripOf(HWND window);

// Colour of gradient pass i of half: base + MulDiv(i, step, half) per channel, clamped at 255.
COLORREF CaptionColumnColour(int i, int half, COLORREF baseColour, COLORREF stepColour);

// Mirrored gradient, frame, 16 x 16 icon at (2, 2) (none when icon is null) and bold title.
void DrawCaptionBar(HDC dc, HICON icon, const char *title, const RECT &rect,
                    COLORREF baseColour, COLORREF stepColour);

// WM_PAINT of a window with a caption bar: the bar with the program icon, in the caption colours.
void PaintCaption(HWND window, const RECT &captionStrip, const char *title);

// WM_LBUTTONDOWN: a press inside the strip starts the system's own window move.
void DragByCaption(HWND window, const RECT &captionStrip, LPARAM lParam);
