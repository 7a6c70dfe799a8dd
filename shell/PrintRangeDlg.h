#pragma once
// "印刷範囲の自動設定": the choice of an automatic print range for the
// current sticker, the best range for the sticker or the whole background.

#include <QDialog>

class CPrintRangeDlg : public QDialog {
    Q_OBJECT
public:
    enum : int { bestRange = 1312, wholeBackground = 1313 };

    explicit CPrintRangeDlg(QWidget* parent = nullptr);

    // 1312, 1313 or IDCANCEL.
    int DoModal();
};
