// DrawSkinButton and SkinControlColour.
#include "skin/ControlSkin.h"

#include "app/SkinResources.h"

int ButtonLabelLength(const char *text, int maxBytes)
{
    int length = 0;
    while (text[length] != 0) {
        // A lead byte right before the terminator counts as a single byte, so the scan cannot step
        // over the zero.
        int charBytes = IsDBCSLeadByte((BYTE)text[length]) && text[length + 1] != 0 ? 2 : 1;
        // With maxBytes 9, four double-byte characters fill 8 bytes; a fifth would need 10, so the
        // label ends at 8.
        if (length + charBytes > maxBytes)
            break;
        length += charBytes;
    }
    return length;
}

void DrawSkinButton(const DRAWITEMSTRUCT *item)
{
    HDC dc = item->hDC;
    RECT face = item->rcItem;
    // Read more than the label needs, so the cut can see where each character ends.
    char text[4 * ButtonLabelBytes];
    GetWindowTextA(item->hwndItem, text, sizeof text);
    int labelLength = ButtonLabelLength(text, ButtonLabelBytes);
    const UINT labelFormat = DT_SINGLELINE | DT_VCENTER | DT_CENTER;

    FillRect(dc, &face, BackgroundBrush);
    SetTextColor(dc, ButtonLabelColour);
    SetBkMode(dc, TRANSPARENT);
    DrawEdge(dc, &face, BDR_RAISEDOUTER, BF_RECT);
    DrawTextA(dc, text, labelLength, &face, labelFormat);
    // The pressed look goes over the raised one: same text, rectangle and format, so the gold
    // glyphs land on the black ones.
    if (item->itemState & ODS_SELECTED) {
        SetTextColor(dc, PressedButtonLabelColour);
        DrawTextA(dc, text, labelLength, &face, labelFormat);
        DrawEdge(dc, &face, BDR_SUNKENOUTER, BF_RECT);
    }
}

HBRUSH SkinControlColour(HDC dc)
{
    SetTextColor(dc, ButtonLabelColour);
    SetBkMode(dc, TRANSPARENT);
    // The same shared brush fills the button faces, so callers must not delete it.
    return BackgroundBrush;
}
