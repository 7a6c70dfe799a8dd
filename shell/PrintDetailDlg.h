#pragma once
// "詳細オプション": where and how large one sticker's picture is printed
// inside the sticker (alignment, fill, fine offsets, scale), with a live
// preview of the sticker. The dialog writes into the sticker while it is
// open; a caller that cancels restores the sticker itself.
//
// It opens compact (the left part only); "詳細>>" shows the right part with
// the offsets, the scale and the preview. The two window sizes are taken
// the first time a detail dialog is shown and kept for the run.

#include "shell/StickerPreview.h"

#include <QDialog>

#include <functional>

class CDataExchange;
class CPaperInfo;
class CPrintImageDlg;
class CPrintSpinButton;
class CSheel;
class QFrame;
class QLineEdit;
class QPushButton;

class CPrintDetailDlg : public QDialog {
    Q_OBJECT
public:
    explicit CPrintDetailDlg(QWidget* parent = nullptr);

    // The sticker and its block (neither owned); the scale fields start at
    // the sticker's scales in whole percent.
    void SetTarget(CSheel* sticker, const CPaperInfo* block);
    // IDOK or IDCANCEL.
    int DoModal();

    // Set before DoModal: the alignment choice 0..4 (the sticker's
    // alignment + 2) and whether the fill box may be used.
    int m_nAlign = 2;
    int m_bFitEnabled = 1;

    int m_nScaleX = 100;
    int m_nScaleY = 100;
    int m_bPreview = 1;
    int m_bKeepAspect = 1;

    bool UpdateData(bool saveAndValidate);
    bool IsDetailShown() const { return s_bDetailShown != 0; }
    bool IsInitialising() const { return m_bInitialising != 0; }
    CPrintSpinButton* Spin(int id) const;
    const CSheetPreview& Preview() const { return m_preview; }

    // Runs the enlarged view; tests replace it.
    std::function<void(CPrintImageDlg&)> m_runImageDialog;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void doDataExchange(CDataExchange& dx);
    void writeIntoSticker(int fitMode, int top, int left, int value3, int value4);
    // A command of the control: what every command does first, then its own handler.
    void onCommand(int id, bool change);
    void onSpinDelta(int spinId);
    void applyAndRefresh();
    void keepAspect(int changedId);
    void toggleForm();
    void layoutForm();
    void openImageDialog();

    CSheel* m_pSticker = nullptr;
    const CPaperInfo* m_pBlock = nullptr;
    int m_bInitialising = 1;
    bool m_bRefreshing = false;
    CSheetPreview m_preview;
    QFrame* m_pPreviewFrame = nullptr;  // 1167
    QFrame* m_pSeparator = nullptr;     // 1157
    QPushButton* m_pToggle = nullptr;   // 1156

    static inline int s_bDetailShown = 0;
    static inline QSize s_fullSize;
    static inline QSize s_compactSize;
};
