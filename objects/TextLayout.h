#pragma once
// Helpers of text along an arc: the angle each character subtends.

#include <QStringList>

class CTextShaper;

// The angle subtended by a chord as long as the character is wide (with the
// character extra): acos(1 - w^2 / (2 r^2)); 0 for a radius of 0 or less.
// A character wider than the diameter takes half the circle (pi), so the
// layout never meets an undefined angle.
double ArcTextCharAngle(const CTextShaper& shaper, double radius, const QString& character, double charExtraPx = 0);
double ArcTextTotalAngle(const CTextShaper& shaper, double radius, const QStringList& characters, double charExtraPx = 0);
