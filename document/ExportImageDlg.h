#pragma once
// The export of a sticker's design as a picture ("画像ファイルに出力"): the
// sticker drawn at the chosen size, put on the clipboard or saved as BMP.
// The dialog stays open after each export.

#include <QDialog>
#include <QString>

#include <functional>

class CDib;
class CSheel;
class QCheckBox;
class QLineEdit;
class QPushButton;

class CExportImageDlg : public QDialog {
    Q_OBJECT
public:
    explicit CExportImageDlg(QWidget* parent = nullptr);

    int m_nWidth = 600;
    int m_nHeight = 600;
    QString m_strPath;
    int m_bToClipboard = 0;
    const CSheel* m_pSheel = nullptr;

    // Puts the fields into the controls; false when there is nothing to export.
    bool InitControls();
    // The sticker at width x height.
    bool RenderSticker(CDib& picture) const;
    void OnChoosePath();
    void OnExport();

private:
    void readControls();
    void updatePathControls();
    void onWidthEdited();
    void onHeightEdited();

    bool m_updating = false;
    QLineEdit* m_width = nullptr;
    QLineEdit* m_height = nullptr;
    QLineEdit* m_path = nullptr;
    QCheckBox* m_clipboard = nullptr;
    QPushButton* m_choose = nullptr;
};

// Runs the dialog for the sticker; nothing to do without one.
void RunExportImageDialog(const CSheel* sticker, QWidget* parent);
