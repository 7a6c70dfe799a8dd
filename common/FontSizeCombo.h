#pragma once
// The font-size combo of the text dialogs: the usual sizes for a scalable
// face, the sizes the face really has for a bitmap one, smallest first.

#include <QComboBox>

class QPaintDevice;

class CFontSizeCombo : public QComboBox {
    Q_OBJECT
public:
    explicit CFontSizeCombo(QWidget* parent = nullptr);

    // Empties the list and fills it for `face` on a device of `dpiY` dots
    // per inch; an empty face leaves the list empty.
    void FillSizes(int dpiY, const QString& face);
    // The same with the device's vertical resolution (the screen when null).
    void FillSizes(QPaintDevice* device, const QString& face);

    // One size of a bitmap face in twips: "9", "9.5", in ascending order,
    // each text once. The item data is the twips.
    void AddRasterSize(int twips);

    int GetDpiY() const { return m_nDpiY; }

private:
    int m_nDpiY = 96;
};
