#include "platform/CommandRouter.h"

#include "platform/ArchiveException.h"
#include "platform/UserPrompt.h"

#include <QAction>
#include <QMenu>
#include <QTimer>

#include <exception>

namespace {

const char* const commandProperty = "noluCommandId";

void ApplyState(QAction* action, const CCommandRouter::State& state)
{
    action->setEnabled(state.enabled);
    // Entries become checkable the first time they are checked, so that a
    // plain command never shows an empty check box.
    if (state.checked && !action->isCheckable())
        action->setCheckable(true);
    if (action->isCheckable())
        action->setChecked(state.checked);
}

}  // namespace

CCommandRouter::CCommandRouter(QObject* parent) : QObject(parent)
{
}

CCommandRouter::~CCommandRouter() = default;

CCommandTarget* CCommandRouter::FindHandler(int id) const
{
    if (!m_chain)
        return nullptr;
    for (CCommandTarget* target : m_chain()) {
        if (target && target->handles(id))
            return target;
    }
    return nullptr;
}

CCommandRouter::State CCommandRouter::QueryState(int id) const
{
    State state;
    state.enabled = FindHandler(id) != nullptr;
    if (!m_chain)
        return state;
    for (CCommandTarget* target : m_chain()) {
        if (target && target->updateState(id, state.enabled, state.checked))
            break;
    }
    return state;
}

bool CCommandRouter::IsDisabledByTarget(int id) const
{
    if (!m_chain)
        return false;
    bool enabled = true;
    bool checked = false;
    for (CCommandTarget* target : m_chain()) {
        if (target && target->updateState(id, enabled, checked))
            break;
    }
    return !enabled;
}

bool CCommandRouter::Execute(int id)
{
    if (IsDisabledByTarget(id))
        return false;
    if (m_beforeExecute)
        m_beforeExecute(id);
    const bool carriedOut = Route(id);
    if (carriedOut)
        emit commandExecuted(id);
    return carriedOut;
}

bool CCommandRouter::Route(int id)
{
    CCommandTarget* target = FindHandler(id);
    if (!target)
        return false;
    // A command ends here whatever goes wrong inside it: no failure may
    // travel on into the event loop.
    try {
        target->execute(id);
    } catch (const CArchiveException&) {
        UserPrompt::MessageBox(QStringLiteral("ファイルが壊れているか、読み込めない形式です。"), MB_OK | MB_ICONSTOP);
    } catch (const std::exception&) {
        UserPrompt::MessageBox(QStringLiteral("処理を続けられませんでした。"), MB_OK | MB_ICONSTOP);
    }
    return true;
}

QAction* CCommandRouter::Bind(QAction* action, int id)
{
    m_actions.append(action);
    return BindKey(action, id);
}

QAction* CCommandRouter::BindKey(QAction* action, int id)
{
    action->setProperty(commandProperty, id);
    connect(action, &QAction::triggered, this, [this, id] { Execute(id); });
    return action;
}

int CCommandRouter::CommandOf(const QAction* action)
{
    return action ? action->property(commandProperty).toInt() : 0;
}

void CCommandRouter::RefreshPopupMenu(QMenu& menu, const std::function<bool(int)>& handledHere) const
{
    for (QAction* action : menu.actions()) {
        if (QMenu* sub = action->menu()) {
            RefreshPopupMenu(*sub, handledHere);
            continue;
        }
        const int id = action->data().toInt();
        if (id <= 0 || action->isSeparator())
            continue;
        if (handledHere && handledHere(id)) {
            action->setEnabled(true);
            continue;
        }
        ApplyState(action, QueryState(id));
    }
}

void CCommandRouter::WatchMenu(QMenu* menu)
{
    connect(menu, &QMenu::aboutToShow, this, [this, menu] { RefreshMenu(menu); });
}

void CCommandRouter::RefreshMenu(QMenu* menu)
{
    for (QAction* action : menu->actions())
        RefreshAction(action);
}

void CCommandRouter::RefreshAll()
{
    m_actions.removeAll(QPointer<QAction>());
    for (const QPointer<QAction>& action : std::as_const(m_actions))
        RefreshAction(action);
}

void CCommandRouter::RefreshAction(QAction* action)
{
    int id = CommandOf(action);
    if (id == 0)
        return;
    ApplyState(action, QueryState(id));
}

void CCommandRouter::StartIdleRefresh(int intervalMs)
{
    if (!m_idleTimer) {
        m_idleTimer = new QTimer(this);
        connect(m_idleTimer, &QTimer::timeout, this, &CCommandRouter::onIdle);
    }
    m_idleTimer->start(intervalMs);
}

void CCommandRouter::StopIdleRefresh()
{
    if (m_idleTimer)
        m_idleTimer->stop();
}

void CCommandRouter::onIdle()
{
    RefreshAll();
    emit idle();
}
