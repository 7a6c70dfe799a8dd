#pragma once
// Number formatting that behaves like C's printf conversions but never
// depends on the process locale: Qt sets the locale from the environment, and
// a log line must read "1.5" under every locale.

#include <QByteArray>

// The "%g" conversion with the given precision (6 when printf is given none):
// the shorter of the fixed and exponent forms by C's rule, trailing zeros and
// a trailing point removed, an exponent of at least two digits.
QByteArray FormatG(double value, int precision = 6);
