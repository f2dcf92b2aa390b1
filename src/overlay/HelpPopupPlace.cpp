#include "overlay/HelpPopupPlace.h"

plat::Rect PlaceHelpPopup(int x, int y, int w, int h, const plat::Rect& work)
{
    const int L = work.left, T = work.top, R = work.Right(), B = work.Bottom();
    int left = x - w / 2 > L ? x - w / 2 : L;
    int top = y;
    if (top + h > B)
        top = (h < y - T && y < B) ? y - h : B - h;
    if (left + w > R)
        left = R - w;
    // A pop-up larger than the work area keeps its top left corner on it.
    if (left < L)
        left = L;
    if (top < T)
        top = T;
    return {left, top, w, h};
}

plat::Rect PlaceHelpPopupBeside(const plat::Rect& cell, int w, int h, const plat::Rect& work)
{
    const int L = work.left, T = work.top, R = work.Right(), B = work.Bottom();
    const auto clamp = [](int v, int lo, int hi) {
        return v > hi ? (hi < lo ? lo : hi) : v < lo ? lo : v;
    };
    const int centred = clamp(cell.left + cell.width / 2 - w / 2, L, R - w);
    if (cell.Bottom() + h <= B)
        return {centred, clamp(cell.Bottom(), T, B - h), w, h};
    if (cell.top - h >= T)
        return {centred, cell.top - h, w, h};
    const int top = clamp(cell.top, T, B - h);
    if (cell.Right() + w <= R)
        return {cell.Right(), top, w, h};
    if (cell.left - w >= L)
        return {cell.left - w, top, w, h};
    // No room anywhere around the cell: the work area's bottom edge, as low as it goes.
    return {centred, clamp(B - h, T, B - h), w, h};
}
