#include "platform/ui/DialogUnits.h"

#include <QFontMetrics>

namespace {

constexpr int LOGICAL_DPI = 96;
constexpr int POINTS_PER_INCH = 72;

// Rounded a * b / c, as the window system scales its units.
int MulDiv(int a, int b, int c) {
    long long product = static_cast<long long>(a) * b;
    long long half = c / 2;
    return static_cast<int>(product >= 0 ? (product + half) / c : (product - half) / c);
}

// "Liberation Sans" has the metrics of the faces the layouts were drawn with.
void RegisterFontSubstitutes() {
    for (const char* face : {"Arial", "Microsoft Sans Serif", "MS Shell Dlg", "MS Shell Dlg 2"})
        QFont::insertSubstitution(QString::fromLatin1(face), QStringLiteral("Liberation Sans"));
}

} // namespace

QFont TemplateFont(const char* face, int pointSize) {
    static const bool substitutesRegistered = (RegisterFontSubstitutes(), true);
    Q_UNUSED(substitutesRegistered);
    QFont font(QString::fromLatin1(face));
    font.setPixelSize(MulDiv(pointSize, LOGICAL_DPI, POINTS_PER_INCH));
    // The templates' texts are the substitute face's own glyphs: no search for
    // fallback faces, which costs the start a few milliseconds a face.
    font.setStyleStrategy(QFont::NoFontMerging);
    return font;
}

DialogBaseUnits BaseUnitsOf(const QFont& font) {
    QFontMetrics metrics(font);
    const int letters = metrics.horizontalAdvance(
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    return {(letters / 26 + 1) / 2, metrics.height()};
}

int DialogUnitsToPixelsX(int units, DialogBaseUnits base) {
    return MulDiv(units, base.cx, 4);
}

int DialogUnitsToPixelsY(int units, DialogBaseUnits base) {
    return MulDiv(units, base.cy, 8);
}

QRect DialogUnitsToPixels(int x, int y, int cx, int cy, DialogBaseUnits base) {
    const int left = DialogUnitsToPixelsX(x, base);
    const int top = DialogUnitsToPixelsY(y, base);
    return QRect(left, top, DialogUnitsToPixelsX(x + cx, base) - left,
                 DialogUnitsToPixelsY(y + cy, base) - top);
}
