#pragma once
// The two rotation dialogs: the turn of pictures (direction and which
// stickers) and the turn of the paper (direction, and whether pictures and
// objects turn with it). Plain data exchange of radio groups and a check box.

#include <QDialog>

class QButtonGroup;
class QCheckBox;

class CRotateImageDlg : public QDialog {
    Q_OBJECT
public:
    explicit CRotateImageDlg(QWidget* parent = nullptr);
    // 0 right 90 degrees, 1 180 degrees, 2 left 90 degrees.
    int m_nDirection = 0;
    // 0 the selected picture, 1 all pictures, 2 the pictures not selected.
    int m_nTarget = 0;

    void accept() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QButtonGroup* m_directions = nullptr;
    QButtonGroup* m_targets = nullptr;
};

class CRotatePaperDlg : public QDialog {
    Q_OBJECT
public:
    explicit CRotatePaperDlg(QWidget* parent = nullptr);
    // 0 left 90 degrees, 1 right 90 degrees, 2 180 degrees; -1 none chosen.
    int m_nDirection = -1;
    int m_bRotateContents = 0;

    void accept() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QButtonGroup* m_directions = nullptr;
    QCheckBox* m_contents = nullptr;
};
