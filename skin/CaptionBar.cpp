// DrawCaptionBar and the caption drag rule.
#include "skin/CaptionBar.h"

#include "app/SkinResources.h"

static const char SongTi[] = "宋体";

RECT CaptionStripOf(HWND window)
{
    RECT strip;
    GetClientRect(window, &strip);
    strip.bottom = strip.top + CaptionHeight;
    return strip;
}

static int ClampedChannel(int base, int step, int i, int half)
{
    // MulDiv rounds halves away from zero, and answers -1 for a zero divisor.
    int value = base + MulDiv(i, step, half);
    return value > 255 ? 255 : value;
}

COLORREF CaptionColumnColour(int i, int half, COLORREF baseColour, COLORREF stepColour)
{
    return RGB(ClampedChannel(GetRValue(baseColour), GetRValue(stepColour), i, half),
               ClampedChannel(GetGValue(baseColour), GetGValue(stepColour), i, half),
               ClampedChannel(GetBValue(baseColour), GetBValue(stepColour), i, half));
}

// Pass i paints column i from the left and its mirror from the right, both from y = 0; where
// both halves meet, the later pass wins. Neighbouring passes of one colour share one brush, which
// paints exactly what they would one by one. With a zero half the column edges come out as -1
// and nothing is painted.
static void PaintGradient(HDC dc, const RECT &rect, COLORREF baseColour, COLORREF stepColour)
{
    int width = rect.right - rect.left;
    int height = rect.bottom - rect.top;
    int half = width / 2;
    for (int first = 0, next; first <= half; first = next) {
        COLORREF colour = CaptionColumnColour(first, half, baseColour, stepColour);
        for (next = first + 1; next <= half; ++next)
            if (CaptionColumnColour(next, half, baseColour, stepColour) != colour)
                break;
        int from = MulDiv(first, half, half);
        int to = MulDiv(next, half, half);
        LOGBRUSH solid = {BS_SOLID, colour, 0};
        HBRUSH brush = CreateBrushIndirect(&solid);
        RECT columns = {from, 0, to, height};
        RECT mirrors = {width - to, 0, width - from, height};
        FillRect(dc, &columns, brush);
        FillRect(dc, &mirrors, brush);
        DeleteObject(brush);
    }
}

void DrawCaptionBar(HDC dc, HICON icon, const char *title, const RECT &rect,
                    COLORREF baseColour, COLORREF stepColour)
{
    PaintGradient(dc, rect, baseColour, stepColour);

    LOGBRUSH solid = {BS_SOLID, CaptionFrameColour, 0};
    HBRUSH frameBrush = CreateBrushIndirect(&solid);
    FrameRect(dc, &rect, frameBrush);
    DeleteObject(frameBrush);

    SetTextColor(dc, CaptionTextColour);
    SetBkMode(dc, TRANSPARENT);
    RECT textRect = {2, 2, rect.right, rect.bottom - 2};
    HFONT titleFont = CreateFontA(-12, 0, 0, 0, FW_BOLD, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, SongTi);
    HGDIOBJ oldFont = SelectObject(dc, titleFont);
    if (icon) {
        DrawIconEx(dc, 2, 2, icon, 16, 16, 0, NULL, DI_NORMAL);
        textRect.left = 20;
    }
    DrawTextA(dc, title, -1, &textRect, DT_SINGLELINE | DT_VCENTER);
    SelectObject(dc, oldFont);          // give the DC its font back before deleting ours
    DeleteObject(titleFont);
}

void PaintCaption(HWND window, const RECT &captionStrip, const char *title)
{
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window, &paint);
    DrawCaptionBar(dc, MainIcon, title, captionStrip, CaptionBaseColour, CaptionStepColour);
    EndPaint(window, &paint);
}

void DragByCaption(HWND window, const RECT &captionStrip, LPARAM lParam)
{
    // The system moves the window with the mouse, as it would from a real caption.
    if (PtInRect(&captionStrip, PointFromLParam(lParam)))
        PostMessageA(window, WM_NCLBUTTONDOWN, HTCAPTION, 0);
}
