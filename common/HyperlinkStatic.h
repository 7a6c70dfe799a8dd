#pragma once
// A label that looks and acts like a link: blue, underlined, and a click
// opens its target (or, without one, its own text) with the desktop's
// default program for it, through the program's one opener (DesktopOpener).

#include <QLabel>

class CHyperlinkStatic : public QLabel {
    Q_OBJECT
public:
    explicit CHyperlinkStatic(QWidget* parent = nullptr);

    // Empty: the label's own text is the target.
    void SetTarget(const QString& target) { m_strTarget = target; }
    QString GetTarget() const { return m_strTarget; }
    // The cursor resource shown over the label (0: a pointing hand).
    void SetCursorId(int cursorId);

    // Opens the target.
    void Open();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QString m_strTarget;
    int m_nCursorId = 0;
};
