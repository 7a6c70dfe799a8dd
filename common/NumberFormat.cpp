#include "common/NumberFormat.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <system_error>

namespace {

// Removes the zeros after the decimal point, and the point when nothing follows it.
void stripFraction(QByteArray& digits)
{
    if (!digits.contains('.'))
        return;
    while (digits.endsWith('0'))
        digits.chop(1);
    if (digits.endsWith('.'))
        digits.chop(1);
}

QByteArray toChars(double value, std::chars_format format, int precision)
{
    char buffer[400];
    const std::to_chars_result result = std::to_chars(buffer, buffer + sizeof buffer, value, format, precision);
    if (result.ec != std::errc())
        return QByteArray();
    return QByteArray(buffer, int(result.ptr - buffer));
}

}   // namespace

QByteArray FormatG(double value, int precision)
{
    if (std::isnan(value))
        return std::signbit(value) ? "-nan" : "nan";
    if (std::isinf(value))
        return value < 0 ? "-inf" : "inf";
    const int p = precision == 0 ? 1 : (precision < 0 ? 6 : precision);

    // The exponent X is the one the "%e" form with P - 1 digits would show,
    // after its own rounding (9.9999995 becomes 1.00000e+01, so X is 1).
    QByteArray scientific = toChars(value, std::chars_format::scientific, p - 1);
    const int ePos = scientific.indexOf('e');
    const int exponent = std::atoi(scientific.constData() + ePos + 1);

    if (exponent < -4 || exponent >= p) {
        QByteArray mantissa = scientific.left(ePos);
        stripFraction(mantissa);
        const int magnitude = std::abs(exponent);
        QByteArray exponentText = QByteArray::number(magnitude);
        if (exponentText.size() < 2)
            exponentText.prepend('0');
        return mantissa + (exponent < 0 ? "e-" : "e+") + exponentText;
    }
    QByteArray fixed = toChars(value, std::chars_format::fixed, p - 1 - exponent);
    stripFraction(fixed);
    return fixed;
}
