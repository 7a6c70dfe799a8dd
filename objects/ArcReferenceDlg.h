#pragma once
// The arc-reference dialog ("円弧に沿わせたテキスト"): picks the centre that
// text along a circle turns around, the sticker's middle or one of the
// sticker's round shapes. The current sticker comes from the document
// through a provider it installs; without one (or without a sticker) the
// dialog cannot be used and counts as cancelled.

#include "platform/WinTypes.h"

#include <QDialog>

#include <functional>
#include <vector>

class CNolObject;
class QTreeWidget;

struct CArcReferenceSource {
    Rect m_rcSticker;                    // the current sticker's rectangle
    std::vector<CNolObject*> m_objects;  // its objects (not owned)
};

class CArcTextDlg : public QDialog {
    Q_OBJECT
public:
    // Fills the source with the current sticker; false when there is no
    // document, block or sticker.
    static void SetSourceProvider(std::function<bool(CArcReferenceSource&)> provider);

    explicit CArcTextDlg(QWidget* parent = nullptr);
    // Built from a given source (tests and callers that have one).
    CArcTextDlg(const CArcReferenceSource& source, QWidget* parent = nullptr);

    // Whether there was a sticker to pick from.
    bool IsUsable() const { return m_bUsable; }
    // The centre of the chosen shape, else of the sticker.
    Point GetCenter() const;
    CNolObject* GetReference() const { return m_pReference; }

    int exec() override;

public:
    void accept() override;


private:
    void Build();

    CArcReferenceSource m_source;
    bool m_bUsable = false;
    std::vector<CNolObject*> m_rows;  // the object behind each row (none for the first)
    CNolObject* m_pReference = nullptr;
    QTreeWidget* m_list = nullptr;
};
