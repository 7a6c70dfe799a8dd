#pragma once
// The small colour sample of the property dialogs: painted in its colour,
// and a click opens the colour dialog to change it.

#include "platform/WinTypes.h"

#include <QFrame>

class CColorBox : public QFrame {
    Q_OBJECT
public:
    explicit CColorBox(QWidget* parent = nullptr);

    void SetColor(COLORREF color);
    COLORREF GetColor() const { return m_crColor; }

    // Opens the colour dialog with the box's colour; true when the user chose one.
    bool ChooseColor();

signals:
    void colorChanged(COLORREF color);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    COLORREF m_crColor = 0;
};
