#pragma once
// The main window's status bar: the message pane (prompts, else the idle
// text) and the two information panes, 131 (the picture) and 132 (the
// coordinates), each at least as wide as its sample text.

#include <QStatusBar>

class QLabel;

class CFrameStatusBar : public QStatusBar {
    Q_OBJECT
public:
    explicit CFrameStatusBar(QWidget* parent = nullptr);

    // Pane 1 (131) or 2 (132); the message pane is 0.
    QLabel* InfoPane(int index) const;
    QString PaneText(int index) const;
    // Sets an information pane's text; its width becomes the larger of the
    // widths of its sample and of the text.
    void SetPaneText(int index, const QString& text);

    // Shows the prompt of a command or string id in the message pane; 0 the idle text.
    void ShowPrompt(int id);
    void ShowText(const QString& text);
    // What the message pane shows now.
    QString MessageText() const;

    // While a menu is open, the message pane takes the whole width for the
    // long prompts of its entries.
    void BeginMenuPrompt();
    void EndMenuPrompt();
    bool InMenuPrompt() const { return m_openMenus > 0; }

private:
    QLabel* m_idle = nullptr;
    QLabel* m_imagePane = nullptr;
    QLabel* m_coordinatePane = nullptr;
    int m_openMenus = 0;
};
