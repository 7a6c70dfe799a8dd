#pragma once
// The application's own commands: the About box, the printer set-up, the
// help page, the maker's links and the outside picture editor. None of them
// touches a document. The frame offers them here as its application
// target.

#include "platform/CommandRouter.h"

#include <QObject>

#include <functional>

class QWidget;

// A child of the window it serves, so it goes with that window.
class CAppCommands : public QObject, public CCommandTarget {
    Q_OBJECT
public:
    // `window` owns the dialogs and gives its title to the retouch question.
    explicit CAppCommands(QWidget* window = nullptr);

    bool handles(int id) const override;
    void execute(int id) override;
    // None of these has a state to show: they are always there.
    bool updateState(int, bool&, bool&) override { return false; }

    // Runs the About box; tests replace it.
    std::function<void()> m_runAbout;

private:
    QWidget* m_window;
};
