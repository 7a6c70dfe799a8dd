#pragma once
// A user in the image object's dialog: "サムネイルから開く", then "画像処理...",
// then OK. The browse and effects dialogs those open answer through their
// own runners (imaging/ThumbnailFixtures.h has users for both). For the
// image dialog's runner.

#include "objects/ImageDlg.h"

#include <QAction>

inline bool PickByThumbnailThenFilterInImageDialog(CImageDlgData& data)
{
    CImageDlg dialog(data);
    dialog.GetAction(CImageDlg::cmdOpenThumbnails)->trigger();
    dialog.GetAction(CImageDlg::cmdEffects)->trigger();
    dialog.accept();
    data = dialog.GetData();
    return dialog.result() == QDialog::Accepted;
}
