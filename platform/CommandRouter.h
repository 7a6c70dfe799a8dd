#pragma once
// Commands keep their numbers. A menu entry, a toolbar button and a keyboard
// accelerator are QActions bound to a command number; choosing one sends the
// number along a chain of targets (views, the document, the frames, the
// application), and the first target that handles it carries it out. The
// same chain answers whether an entry is enabled and checked: the router asks
// when a menu opens and on a short idle timer, as the old framework did.
//
// A command that no target handles is disabled, so entries whose handlers do
// not exist (yet, or at all) simply cannot be chosen.

#include <QList>
#include <QObject>
#include <QPointer>

#include <functional>
#include <vector>

class QAction;
class QMenu;
class QTimer;

class CCommandTarget {
public:
    virtual ~CCommandTarget() = default;

    // True when this target carries out the command.
    virtual bool handles(int id) const = 0;
    virtual void execute(int id) = 0;

    // The target's own state of the command, when it keeps one: it sets
    // what it decides and returns true; the first target that answers true
    // gives the state. Before asking, the router sets `enabled` to whether
    // some target handles the command and `checked` to false, so a target
    // may decide only the check mark and leave the handling to another one.
    // A target that keeps no state of the command returns false.
    virtual bool updateState(int id, bool& enabled, bool& checked) = 0;
};

class CCommandRouter : public QObject {
    Q_OBJECT
public:
    // The targets in the order they are offered a command; asked anew for
    // every command, since the chain follows the active document and views.
    using Chain = std::function<std::vector<CCommandTarget*>()>;

    struct State {
        bool enabled = false;
        bool checked = false;
    };

    explicit CCommandRouter(QObject* parent = nullptr);
    ~CCommandRouter() override;

    void SetChain(Chain chain) { m_chain = std::move(chain); }
    // Runs before a chosen command goes along the chain (not for state queries).
    void SetBeforeExecute(std::function<void(int)> hook) { m_beforeExecute = std::move(hook); }

    // The first target in the chain that handles the command, or null.
    CCommandTarget* FindHandler(int id) const;
    State QueryState(int id) const;

    // A command chosen by the user: ignored when a target's state says
    // disabled (it may have become so since its menu was drawn); otherwise
    // the hook runs and the command goes along the chain. True when a
    // target carried it out.
    bool Execute(int id);
    // True when the target that keeps the command's state disables it.
    bool IsDisabledByTarget(int id) const;
    // Offers the command along the chain without asking for its state first
    // (a command one handler hands on as another number).
    bool Route(int id);

    // Binds the action to the command: triggering it executes the command,
    // and the refreshes set its enabled and checked state.
    QAction* Bind(QAction* action, int id);
    // A key of the accelerator table: it stays enabled and the command's
    // state is asked when the key is pressed, so that a key pressed right
    // after an edit (Ctrl+Z) is not lost to a state the idle refresh has
    // not caught up with yet.
    QAction* BindKey(QAction* action, int id);
    // The command number of a bound action; 0 for any other action.
    static int CommandOf(const QAction* action);

    // A popup menu of a view, whose entries carry their command number as
    // the action's data: an entry the view carries out itself
    // (`handledHere`) stays enabled; the others take the chain's state, so
    // one that nothing handles is greyed. Submenus are refreshed too.
    void RefreshPopupMenu(QMenu& menu, const std::function<bool(int)>& handledHere) const;

    // Refreshes the menu's entries each time it is about to open.
    void WatchMenu(QMenu* menu);
    void RefreshMenu(QMenu* menu);
    void RefreshAll();
    void RefreshAction(QAction* action);

    // Refreshes every bound action (and emits idle()) at this interval.
    void StartIdleRefresh(int intervalMs);
    void StopIdleRefresh();

signals:
    // After each idle refresh: the moment for other idle-time updates.
    void idle();
    // A chosen command reached the target that carried it out.
    void commandExecuted(int id);

private:
    void onIdle();

    Chain m_chain;
    std::function<void(int)> m_beforeExecute;
    QList<QPointer<QAction>> m_actions;
    QTimer* m_idleTimer = nullptr;
};
