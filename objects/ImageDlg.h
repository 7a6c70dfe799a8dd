#pragma once
// The image property dialog ("画像"): the picture with its preview, the
// magnification, the key colour, saving by path, the clip shape, tiling,
// keep aspect and "insert as background", and a menu to open, paste, copy,
// turn and filter the picture.

#include "objects/NolImage.h"

#include <QDialog>

class QAction;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QMenuBar;
class CColorBox;
class CPreviewStatic;

class CImageDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 218;
    static constexpr int kMenuId = 219;
    // Commands of the dialog's menu.
    enum Command {
        cmdOpen = 32849,
        cmdOpenThumbnails = 32954,
        cmdPaste = 32850,
        cmdCopy = 32804,
        cmdRotate90 = 32958,
        cmdRotate180 = 32959,
        cmdRotate270 = 32960,
        cmdEffects = 32961,
    };

    explicit CImageDlg(const CImageDlgData& data, QWidget* parent = nullptr);
    ~CImageDlg() override;

    const CImageDlgData& GetData() const { return m_data; }
    QAction* GetAction(int command) const;
    CPreviewStatic* Preview() const { return m_preview; }

    // The menu's commands.
    // The picture-open dialog with its preview.
    void OnOpen();
    // The thumbnail browser (32954).
    void OnOpenThumbnails();
    // The effects dialog on a copy of the picture (32961).
    void OnEffects();
    void OnPaste();
    void OnCopy();
    void OnRotate(int degrees);
    // Loads a file as the new picture; false, with a message, when it cannot be read.
    bool OpenFile(const QString& path);
    // Takes the colour of the preview under the point (preview client pixels) as the key colour.
    void PickKeyColor(QPoint point);
    void UpdatePreview();
    // Enables the controls that the current state allows.
    void RefreshControls();

    void accept() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void exchange(class CDataExchange& dx);
    void buildMenu(QMenuBar* bar);
    void takeNewPicture(CDib&& picture, bool fromFile);

    CImageDlgData m_data;
    CPreviewStatic* m_preview = nullptr;
    QLineEdit* m_magnification = nullptr;
    QCheckBox* m_keyColor = nullptr;
    CColorBox* m_key = nullptr;
    QCheckBox* m_saveByPath = nullptr;
    QCheckBox* m_clip = nullptr;
    QComboBox* m_clipShape = nullptr;
    QCheckBox* m_tiled = nullptr;
    QCheckBox* m_keepAspect = nullptr;
    QCheckBox* m_background = nullptr;
    QWidget* m_settings = nullptr;   // everything beside the separator
    QMenuBar* m_menuBar = nullptr;
};
