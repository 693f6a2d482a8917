// The owner-drawn push buttons and the colours of the dialogs and their static controls.
#pragma once
#include "platform/Win32.h"

const COLORREF ButtonLabelColour = 0x00000000;         // black
const COLORREF PressedButtonLabelColour = 0x0000DDFF;  // gold: red 255, green 221, blue 0
const int ButtonLabelBytes = 9;

// How many bytes of text make the button label: at most maxBytes, never half of a
// double-byte character of the system's ANSI code page.
int ButtonLabelLength(const char *text, int maxBytes);

// WM_DRAWITEM: flat face, raised edge and black label; gold label and sunken edge while pressed.
void DrawSkinButton(const DRAWITEMSTRUCT *item);

// WM_CTLCOLORDLG and WM_CTLCOLORSTATIC: black transparent text on BackgroundBrush.
HBRUSH SkinControlColour(HDC dc);
