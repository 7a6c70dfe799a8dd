#pragma once
// Small pieces that the shape, line and image dialogs share: the arrows
// beside a number edit, the list search by the beginning of a text, and the
// preview area that shows a picture the dialog draws.

#include <QFrame>
#include <QImage>
#include <QSpinBox>

class QComboBox;
class QLineEdit;

// The up-down arrows beside a number edit: a click steps the edit's number
// within the range; the edit itself may hold any text, which the dialog's
// exchange then judges.
class CUpDown : public QSpinBox {
    Q_OBJECT
public:
    CUpDown(QLineEdit* buddy, int minimum, int maximum, QWidget* parent = nullptr);
    QLineEdit* Buddy() const { return m_buddy; }

private:
    void takeBuddyValue();

    QLineEdit* m_buddy;
};

// Selects the first item that begins with the text (ignoring case), looking
// from the second item to the last and then at the first, as the system's
// lists search; a text that begins no item leaves the list without selection.
void SelectItemBeginningWith(QComboBox* combo, const QString& text);

// The preview of a dialog: it shows the picture the dialog last drew.
class CPreviewStatic : public QFrame {
    Q_OBJECT
public:
    explicit CPreviewStatic(QWidget* parent = nullptr);

    void SetImage(const QImage& image);
    const QImage& Image() const { return m_image; }

signals:
    void clicked(QPoint point);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    QImage m_image;
};
