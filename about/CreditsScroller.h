// The credits that roll upward through the About box's sunken frame.
#pragma once
#include "platform/Win32.h"

const int CreditsLinePitch = 12;   // pixels per line feed of the text

extern const char CreditsText[];

// The state of the one open About box's credits, set up afresh each time it opens.
struct CreditsState {
    HWND Frame;      // the sunken frame that clips the text
    HWND Scroller;   // the child of the frame that shows the text, moved, not scrolled
    short Width;     // of the frame's client rectangle
    short Height;
    short Y;         // the scroller's top, in the frame's client coordinates
    short Lines;     // CountCreditLines(CreditsText)
};

extern CreditsState CreditsScroll;

// The number of line feeds in the text, or 1 when there is none.
int CountCreditLines(const char *text);

// Where the scroller's top goes on the next step: y - 1.
short NextCreditsY(short y);

// The scroller's top after a step put it at y: back at the frame's height once all of its
// lines x pitch pixels have left at the top, else y.
short WrapCreditsY(short y, short height, short lines);

// The lines of a text that meet the rows top..bottom when each line is lineHeight pixels
// tall: the first of them, and the bytes from its start to the end of the last of them.
struct CreditsBand {
    int FirstLine;
    int Start;
    int Length;
};
CreditsBand CreditsBandOf(const char *text, int lineHeight, int top, int bottom);

// Creates the scroller just below the frame's visible area.
void StartCredits(HWND frame);

// One tick of the About box's scroll timer.
void StepCredits();
