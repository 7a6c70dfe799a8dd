#pragma once
// "印刷イメージ": a resizable popup that shows one sticker as it will be
// printed. A plain click anywhere closes it; a press that is followed by
// anything else (a move, a key) before the release keeps it open.

#include "shell/StickerPreview.h"

#include <QDialog>

class CPaperInfo;
class CSheel;

class CPrintImageDlg : public QDialog {
    Q_OBJECT
public:
    explicit CPrintImageDlg(QWidget* parent = nullptr);

    void SetTarget(CSheel* sticker, const CPaperInfo* block);
    int DoModal();

    const CSheetPreview& Preview() const { return m_preview; }
    bool IsPressed() const { return m_bPressed != 0; }

    bool event(QEvent* event) override;

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    CSheel* m_pSticker = nullptr;
    const CPaperInfo* m_pBlock = nullptr;
    CSheetPreview m_preview;
    int m_bPressed = 0;
};
