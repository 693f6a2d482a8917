// The credits text, the scroller window and its step.
#include "about/CreditsScroller.h"

#include "app/SkinResources.h"

// The last line, a single space, lies below the scroller's Lines x 12 pixels.
const char CreditsText[] =
    "本软件由Kestrin制作\n"
    "http://www.corvessa.example/\n"
    "\n"
    "〖联系方式〗\n"
    "\n"
    "kestrin@corvessa.example\n"
    "\n"
    "〖快捷键〗\n"
    "\n"
    "F2: 开始 / 停止\n"
    "F3: 显示 / 隐藏\n"
    "CTRL+F4:显示/隐藏窗口\n"
    "\n"
    "〖特别感谢〗\n"
    "\n"
    "各位朋友,我的哥们\n"
    "以及所有曾帮助过我的人\n"
    " ";

static const char SongTi[] = "宋体";

CreditsState CreditsScroll;

int CountCreditLines(const char *text)
{
    int lineFeeds = 0;
    for (; *text != 0; ++text)
        if (*text == '\n')
            ++lineFeeds;
    return lineFeeds == 0 ? 1 : lineFeeds;
}

short NextCreditsY(short y)
{
    return (short)(y - 1);
}

short WrapCreditsY(short y, short height, short lines)
{
    return y + lines * CreditsLinePitch < 0 ? height : y;
}

CreditsBand CreditsBandOf(const char *text, int lineHeight, int top, int bottom)
{
    CreditsBand band = {0, 0, 0};
    bool found = false;
    int lineStart = 0;
    for (int line = 0, at = 0;; ++at) {
        if (text[at] != '\n' && text[at] != 0)
            continue;
        bool meets = lineHeight <= 0 || ((line + 1) * lineHeight > top && line * lineHeight < bottom);
        if (meets) {
            if (!found) {
                band.FirstLine = line;
                band.Start = lineStart;
                found = true;
            }
            band.Length = at - band.Start;
        }
        if (text[at] == 0)
            break;
        ++line;
        lineStart = at + 1;
    }
    return band;
}

static void PaintCredits(HWND window)
{
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window, &paint);
    RECT textRect;
    GetClientRect(window, &textRect);
    // Each move copies the visible text up and repaints only the row it uncovers, which still
    // holds the old pixels: the text is laid on the frame's background, or it would smear.
    FillRect(dc, &textRect, BackgroundBrush);
    SetTextColor(dc, 0x00000000);
    SetBkMode(dc, TRANSPARENT);
    HFONT font = CreateFontA(-12, 0, 0, 0, FW_DONTCARE, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, SongTi);
    HGDIOBJ oldFont = SelectObject(dc, font);
    // Only the lines the paint needs: a tick uncovers one row, and laying out every line of
    // the text for it would cost several times the rest of the step.
    TEXTMETRICA metrics;
    GetTextMetricsA(dc, &metrics);
    CreditsBand band = CreditsBandOf(CreditsText, metrics.tmHeight, paint.rcPaint.top,
                                     paint.rcPaint.bottom);
    textRect.top += band.FirstLine * metrics.tmHeight;
    DrawTextA(dc, CreditsText + band.Start, band.Length, &textRect, DT_CENTER);
    SelectObject(dc, oldFont);
    EndPaint(window, &paint);
    DeleteObject(font);
}

// Answers every message 1 and passes none on: the control never erases its background outside
// its paint, and it sets no cursor of its own.
static LRESULT CALLBACK CreditsWindowProc(HWND window, UINT message, WPARAM, LPARAM)
{
    if (message == WM_PAINT)
        PaintCredits(window);
    return 1;
}

void StartCredits(HWND frame)
{
    RECT client;
    GetClientRect(frame, &client);
    CreditsScroll.Frame = frame;
    CreditsScroll.Width = (short)(client.right - client.left);
    CreditsScroll.Height = (short)(client.bottom - client.top);
    CreditsScroll.Y = CreditsScroll.Height;
    CreditsScroll.Lines = (short)CountCreditLines(CreditsText);
    CreditsScroll.Scroller = CreateWindowExA(0, "Static", "", WS_CHILD | WS_VISIBLE | SS_CENTER,
                                             0, CreditsScroll.Height, CreditsScroll.Width,
                                             CreditsScroll.Lines * CreditsLinePitch, frame, NULL,
                                             ModuleInstance, NULL);
    SetWindowLongA(CreditsScroll.Scroller, GWL_WNDPROC, (LONG)CreditsWindowProc);
}

void StepCredits()
{
    Sleep(20);
    CreditsScroll.Y = NextCreditsY(CreditsScroll.Y);
    SetWindowPos(CreditsScroll.Scroller, HWND_TOP, 0, CreditsScroll.Y, CreditsScroll.Width,
                 CreditsScroll.Lines * CreditsLinePitch, 0);
    // Once it has left at the top it stays there until the next step brings it in at the bottom.
    CreditsScroll.Y = WrapCreditsY(CreditsScroll.Y, CreditsScroll.Height, CreditsScroll.Lines);
}
