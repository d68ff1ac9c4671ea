#include "platform/ui/DialogUnits.h"

DialogBaseUnits BaseUnitsFrom(int lettersWidth, int fontHeight) {
    return {(lettersWidth / 26 + 1) / 2, fontHeight};
}

int RoundedMulDiv(int a, int b, int c) {
    long long product = static_cast<long long>(a) * b;
    long long half = c / 2;
    return static_cast<int>(product >= 0 ? (product + half) / c : (product - half) / c);
}

int DialogUnitsToPixelsX(int units, DialogBaseUnits base) {
    return RoundedMulDiv(units, base.cx, 4);
}

int DialogUnitsToPixelsY(int units, DialogBaseUnits base) {
    return RoundedMulDiv(units, base.cy, 8);
}

Rect DialogUnitsToPixels(int x, int y, int cx, int cy, DialogBaseUnits base) {
    const int left = DialogUnitsToPixelsX(x, base);
    const int top = DialogUnitsToPixelsY(y, base);
    return {left, top, DialogUnitsToPixelsX(x + cx, base) - left,
            DialogUnitsToPixelsY(y + cy, base) - top};
}
