// The guard of the whole program: the real application with a document of
// two stickers holding every kind of object walks every entry of the menu
// bar, every toolbar button, every key of the accelerator table and every
// entry of the views' popup menus, as they are found in the running
// program (not from a list, so that commands added later are walked too).
//
// For each entry: an enabled entry is carried out by a real target of the
// command route; it runs under answers for every question and dialog; no
// failure escapes; the document stays sound and draws; a command that
// changes stickers marks the document modified and one undo brings the
// stickers back. Entries stay disabled only where the program's rules say
// so in that state.
//
// NOLU_WALK_LOG=1 in the environment lists every entry as it is walked.

#include "CommandWalkHooks.h"
#include "RunningApp.h"

#include "common/FileHelpers.h"
#include "common/ProfileHelper.h"
#include "common/PopupMenu.h"
#include "document/NoluDoc.h"
#include "document/Sheel.h"
#include "objects/ObjectList.h"
#include "paper/PolyPaper.h"
#include "platform/Archive.h"
#include "platform/ArchiveException.h"
#include "platform/CommandRouter.h"
#include "resources/CommandIds.h"
#include "shell/FrameStatusBar.h"
#include "shell/MainFrame.h"
#include "shell/NoluPreView.h"
#include "shell/NoluView.h"
#include "shell/ObjectView.h"

#include <QAction>
#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QMouseEvent>
#include <QPointer>
#include <QSet>
#include <QTest>
#include <QToolBar>

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <optional>
#include <set>

namespace {

using namespace std::chrono_literals;

// One entry as the user meets it.
struct Entry {
    QString where;
    int id = 0;
    std::function<bool()> enabled;      // as shown (or, for a key, as asked when pressed)
    std::function<bool()> hasHandler;   // a target of the running program carries it out
    std::function<bool()> trigger;      // true when the command reached its target
};

QString Path(const QString& parent, const QAction* action)
{
    QString text = action->text();
    text.remove(u'&');
    return parent.isEmpty() ? text : parent + QStringLiteral(" > ") + text;
}

// ---- the popup menus of the views -------------------------------------------------

struct PopupItem {
    QString path;
    int id;
    bool enabled;
};

void CollectPopup(QMenu& menu, const QString& path, QList<PopupItem>& items)
{
    for (QAction* action : menu.actions()) {
        if (action->isSeparator())
            continue;
        if (action->menu())
            CollectPopup(*action->menu(), Path(path, action), items);
        else if (MenuCommandOf(action) != 0)
            items.append({Path(path, action), MenuCommandOf(action), action->isEnabled()});
    }
}

QAction* FindPopupAction(QMenu& menu, const QString& path, const QString& at = {})
{
    for (QAction* action : menu.actions()) {
        if (action->isSeparator())
            continue;
        const QString here = Path(at, action);
        if (action->menu()) {
            if (QAction* found = FindPopupAction(*action->menu(), path, here))
                return found;
        } else if (here == path) {
            return action;
        }
    }
    return nullptr;
}

// A popup of a view: the gesture that opens it and the commands the view
// carries out itself.
struct Popup {
    QString name;
    std::function<void()> open;
    std::function<bool(int)> handledHere;
};

void Mouse(QWidget* widget, QEvent::Type type, Qt::MouseButton button, QPoint at)
{
    QMouseEvent event(type, QPointF(at), widget->mapToGlobal(QPointF(at)), button,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : button, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &event);
}

void RightClick(QWidget* widget, QPoint at)
{
    Mouse(widget, QEvent::MouseButtonPress, Qt::RightButton, at);
    Mouse(widget, QEvent::MouseButtonRelease, Qt::RightButton, at);
}

void RightDrag(QWidget* widget, QPoint from, QPoint to)
{
    Mouse(widget, QEvent::MouseButtonPress, Qt::RightButton, from);
    Mouse(widget, QEvent::MouseButtonRelease, Qt::RightButton, to);
}

class CommandWalk {
public:
    CommandWalk() : hooks(app), watchdog(60s)
    {
        app.BuildTwoStickerDocument();
        m_fixture = app.StickerBytes();
        m_startZoom = app.Doc().m_nEditZoom;
        QObject::connect(&app.Frame().Router(), &CCommandRouter::commandExecuted, [this](int) { ++m_executed; });
        prepare();
    }
    ~CommandWalk() { SetPopupMenuRunner(nullptr); }

    QList<Entry> MenuAndToolbarEntries();
    QList<Entry> KeyEntries();
    QList<Entry> PopupEntries();
    void Walk(const Entry& entry);

    RunningApp app;
    CommandWalkHooks hooks;
    Watchdog watchdog;
    ModalSentinel sentinel;
    int walked = 0;

private:
    QList<Popup> popups();
    QList<PopupItem> openPopup(const Popup& popup);
    void collectMenu(QMenu& menu, const QString& path, QList<Entry>& entries, QSet<QAction*>& seen);
    Entry actionEntry(std::function<QAction*()> find, int id, const QString& where);
    std::optional<bool> expectedEnabled(int id);
    void checkSound(const QString& entry);
    void prepare();
    void restore();

    QByteArray m_fixture;
    int m_startZoom = 0;
    int m_executed = 0;
};

// ---- the state the walk works in ------------------------------------------------------

// Sticker 0 current with its shape selected; the bars, the undo switch and the zoom as at the start.
void CommandWalk::prepare()
{
    CNoluDoc& doc = app.Doc();
    CMainFrame& frame = app.Frame();
    CProfileHelper::WriteProfileInt(QStringLiteral("Nolu"), QStringLiteral("IsSupportUndo"), 1);
    if (!frame.PaperInfoFlag())
        frame.ExecuteCommand(ID_VIEW_PAPER_INFO);
    for (QWidget* bar : std::initializer_list<QWidget*>{frame.FileToolBar(), frame.EditModeToolBar(), frame.StatusBar()})
        bar->show();
    doc.m_nEditZoom = m_startZoom;
    if (doc.GetCurrentIndex() != 0)
        doc.SelectSticker(0);
    if (CSheel* own = doc.GetCurrentSticker(true); own && own->GetObjects() && own->GetObjects()->GetSize() > 3) {
        own->GetObjects()->Select(3, 0);
        frame.Msg173SelectObject();
    }
    // Each entry's own change is what counts.
    doc.SetModifiedFlag(false);
    frame.Router().RefreshAll();
    RunningApp::Settle();
}

// Back to the document as it was opened when a command left it elsewhere.
void CommandWalk::restore()
{
    CNoluDoc& doc = app.Doc();
    const bool drifted = app.StickerBytes() != m_fixture || doc.GetPathName() != app.DocumentPath()
                         || doc.IsPaperRotated() || !app.Frame().isVisible();
    if (drifted) {
        if (!app.Frame().isVisible())
            app.Frame().show();
        if (doc.IsPaperRotated())
            doc.SetPaperRotated(false, 0);
        app.ReopenDocument();
        EXPECT_EQ(app.StickerBytes(), m_fixture) << "the document file opens as it was saved";
    }
    prepare();
}

// Where the program's rules disable an entry in the present state; nullopt
// where they leave it open. Everything else must be enabled.
std::optional<bool> CommandWalk::expectedEnabled(int id)
{
    CNoluDoc& doc = app.Doc();
    const CSheel* own = doc.GetCurrentSticker(true);
    const CSheel* shown = doc.GetCurrentSticker(false);
    const int bits = own ? own->GetImageBitCount() : 0;
    const bool editableBits = bits != 2 && bits != 16;
    const QMimeData* clipboard = QGuiApplication::clipboard()->mimeData();
    switch (id) {
    case ID_EDIT_UNDO:
        return doc.m_nUndoStep > 0;
    case ID_EDIT_REDO:
        return std::nullopt;   // when redo may be chosen is the implementer's choice
    case ID_ZOOM_IN:
        return doc.m_nEditZoom < 15;
    case ID_ZOOM_OUT:
        return doc.m_nEditZoom >= -2;
    case ID_ACCEL_CTRL_D:
    case ID_ACCEL_CTRL_W:
    case ID_EDIT_COPY:   // copies only inside a rich edit
    case 32883:          // disabled by its own state handler
    case 32964:          // "他のシールにコピー": nothing carries it out
        return false;
    case ID_EDIT_PASTE:
        return FileExists(GetAppFilePath(CObjectList::ClipFileName())) || (clipboard && clipboard->hasImage());
    case ID_BACKGROUND_COPY:
        return shown && shown->HasImage();
    case ID_BACKGROUND_EXPAND:
        return own && own->HasImage() && !own->IsLinked() && editableBits;
    case ID_EFFECT_ROTATE:
        return own && own->HasImage() && editableBits;
    case ID_EFFECT_BLUR:
        return editableBits;
    case ID_BACKGROUND_REPLACE:
        return shown && shown->HasImage() && own && !own->IsLinked();
    case ID_ROTATE_LEFT:
    case ID_ROTATE_RIGHT:
    case ID_ROTATE_UPSIDE_DOWN:
        return !doc.IsPaperRotated();
    default:
        return true;
    }
}

// Turning the paper turns the stickers with one undo step; the undo puts the
// stickers back, while the paper itself stays turned (its turn is no part of
// the stickers an undo step holds), so the sheet lays them out anew.
bool TurnsThePaper(int id)
{
    return id == ID_PAPER_ROTATE;
}

// Commands that put another document in place of this one write no undo step.
bool ReplacesTheDocument(int id)
{
    return id == ID_FILE_NEW_KEEP_PAPER || id == ID_FILE_OPEN_NOLU || (id >= ID_RECENT_NOLU_FIRST && id <= ID_RECENT_LAST);
}

bool IsUndoOrRedo(int id)
{
    return id == ID_EDIT_UNDO || id == ID_EDIT_REDO;
}

void CommandWalk::checkSound(const QString& entry)
{
    const std::string where = entry.toStdString();
    CNoluDoc& doc = app.Doc();
    const CSheelArray& stickers = doc.m_dNol;
    ASSERT_GT(stickers.GetSize(), 0) << where;
    ASSERT_NE(doc.GetCurrentPaper(), nullptr) << where;
    EXPECT_EQ(stickers.GetSize(), doc.GetCurrentPaper()->GetStickerCount()) << where;
    EXPECT_TRUE(stickers.IsValidIndex(doc.GetCurrentIndex())) << where;
    EXPECT_TRUE(stickers.LinksAreSound()) << where;
    for (int i = 0; i < stickers.GetSize(); ++i) {
        const CSheel* sticker = stickers.GetAt(i);
        ASSERT_NE(sticker, nullptr) << where << ": sticker " << i;
        // Every sticker reads back from what it stores.
        QByteArray bytes;
        QBuffer out(&bytes);
        out.open(QIODevice::WriteOnly);
        CArchive store(&out, CArchive::store);
        sticker->Store(store);
        store.Flush();
        QBuffer in(&bytes);
        in.open(QIODevice::ReadOnly);
        CArchive load(&in, CArchive::load);
        CSheel copy;
        EXPECT_NO_THROW(copy.Load(load, 13)) << where << ": sticker " << i;
    }
    // The windows draw, and the sheet preview shows a sheet.
    EXPECT_FALSE(app.Frame().grab().isNull()) << where;
    const QImage preview = app.PreviewImage();
    QSet<QRgb> colours;
    for (int y = 0; y < preview.height() && colours.size() < 3; y += 7)
        for (int x = 0; x < preview.width() && colours.size() < 3; x += 7)
            colours.insert(preview.pixel(x, y));
    EXPECT_GE(colours.size(), 3) << where << ": the sheet preview shows no sheet";
}

// ---- entries of the menu bar, the toolbars and the keys -------------------------------

// `find` gives the action as the program holds it when the entry is walked:
// the recent-file submenus make their entries anew whenever a list changes.
Entry CommandWalk::actionEntry(std::function<QAction*()> find, int id, const QString& where)
{
    CCommandRouter& router = app.Frame().Router();
    Entry entry;
    entry.where = where;
    entry.id = id;
    entry.enabled = [&router, find] {
        QAction* action = find();
        if (!action)
            return false;
        router.RefreshAction(action);
        return action->isEnabled();
    };
    entry.hasHandler = [&router, id] { return router.FindHandler(id) != nullptr; };
    entry.trigger = [this, find] {
        const int before = m_executed;
        if (QAction* action = find())
            action->trigger();
        return m_executed > before;
    };
    return entry;
}

void CommandWalk::collectMenu(QMenu& menu, const QString& path, QList<Entry>& entries, QSet<QAction*>& seen)
{
    // As the menu fills itself when it opens (the recent-file lists).
    emit menu.aboutToShow();
    for (QAction* action : menu.actions()) {
        if (action->menu()) {
            collectMenu(*action->menu(), Path(path, action), entries, seen);
            continue;
        }
        const int id = CCommandRouter::CommandOf(action);
        if (id == 0 || seen.contains(action))
            continue;
        seen.insert(action);
        QPointer<QMenu> in(&menu);
        const auto find = [in, id]() -> QAction* {
            if (in)
                for (QAction* now : in->actions())
                    if (CCommandRouter::CommandOf(now) == id)
                        return now;
            return nullptr;
        };
        entries.append(actionEntry(find, id, QStringLiteral("menu ") + Path(path, action)));
    }
}

QList<Entry> CommandWalk::MenuAndToolbarEntries()
{
    QList<Entry> entries;
    QSet<QAction*> seen;
    for (QAction* top : app.Frame().menuBar()->actions())
        if (top->menu())
            collectMenu(*top->menu(), Path({}, top), entries, seen);
    for (QToolBar* bar : app.Frame().findChildren<QToolBar*>()) {
        for (QAction* action : bar->actions()) {
            // A button that is also a menu entry is the same action, walked once.
            if (CCommandRouter::CommandOf(action) == 0 || seen.contains(action))
                continue;
            seen.insert(action);
            QPointer<QAction> held(action);
            entries.append(actionEntry([held] { return held.data(); }, CCommandRouter::CommandOf(action),
                                       QStringLiteral("toolbar %1 > %2").arg(bar->windowTitle(), action->toolTip())));
        }
    }
    return entries;
}

QList<Entry> CommandWalk::KeyEntries()
{
    QList<Entry> entries;
    CCommandRouter& router = app.Frame().Router();
    for (QAction* key : app.Frame().AcceleratorActions()) {
        Entry entry;
        entry.id = CCommandRouter::CommandOf(key);
        entry.where = QStringLiteral("key ") + key->shortcut().toString();
        entry.enabled = [&router, id = entry.id] { return router.FindHandler(id) && !router.IsDisabledByTarget(id); };
        entry.hasHandler = [&router, id = entry.id] { return router.FindHandler(id) != nullptr; };
        entry.trigger = [this, key] {
            // Pressed while the user works in the editing view of the main window.
            app.Frame().activateWindow();
            QApplication::setActiveWindow(&app.Frame());
            app.EditView().setFocus(Qt::OtherFocusReason);
            const int before = m_executed;
            const QKeyCombination combination = key->shortcut()[0];
            QTest::keyClick(&app.EditView(), combination.key(), combination.keyboardModifiers());
            return m_executed > before;
        };
        entries.append(entry);
    }
    return entries;
}

// ---- entries of the views' popup menus -------------------------------------------------

QList<Popup> CommandWalk::popups()
{
    CNoluPreView* preview = &app.Preview();
    CObjectView* list = &app.ObjectView();
    CNoluView* edit = &app.EditView();
    const auto previewHandles = [](int id) { return CNoluPreView::Handles(id); };
    const auto listHandles = [list](int id) {
        return list->handles(id) || id == CObjectView::kRenameCommand || id == ID_OBJECT_PASTE;
    };
    const auto shapeCentre = [this] {
        const Rect& r = app.Doc().GetCurrentSticker(true)->GetObjects()->GetAt(3)->m_rcPosition;
        return app.EditClientPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    };
    return {
        {QStringLiteral("sheet preview, a sticker"), [=, this] { RightClick(preview->viewport(), app.PreviewStickerCentre(1)); }, previewHandles},
        {QStringLiteral("sheet preview, dragged onto another sticker"),
         [=, this] { RightDrag(preview->viewport(), app.PreviewStickerCentre(0), app.PreviewStickerCentre(1)); }, previewHandles},
        {QStringLiteral("sheet preview, the header"), [=] { RightClick(preview->viewport(), QPoint(220, 10)); }, previewHandles},
        {QStringLiteral("object list, a row"),
         [=] { RightClick(list->viewport(), list->visualItemRect(list->topLevelItem(0)).center()); }, listHandles},
        {QStringLiteral("object list, below the rows"),
         [=] { RightClick(list->viewport(), QPoint(20, list->viewport()->height() - 5)); }, listHandles},
        {QStringLiteral("editing view, the selected object"), [=] { RightClick(edit->viewport(), shapeCentre()); },
         [](int id) { return CObjectList::HandlesMenuCommand(id); }},
        {QStringLiteral("editing view, the background"),
         [=, this] { RightClick(edit->viewport(), app.EditClientPoint(300, 160)); }, [](int) { return true; }},
    };
}

QList<PopupItem> CommandWalk::openPopup(const Popup& popup)
{
    prepare();
    QList<PopupItem> items;
    SetPopupMenuRunner([&items](QMenu& menu, const QPoint&) -> QAction* {
        CollectPopup(menu, {}, items);
        return nullptr;
    });
    popup.open();
    SetPopupMenuRunner(nullptr);
    return items;
}

QList<Entry> CommandWalk::PopupEntries()
{
    QList<Entry> entries;
    CCommandRouter& router = app.Frame().Router();
    for (const Popup& popup : popups()) {
        const QList<PopupItem> items = openPopup(popup);
        EXPECT_FALSE(items.isEmpty()) << "the popup of the " << popup.name.toStdString() << " did not open";
        for (const PopupItem& item : items) {
            Entry entry;
            entry.id = item.id;
            entry.where = QStringLiteral("popup of the %1 > %2").arg(popup.name, item.path);
            entry.enabled = [this, popup, path = item.path] {
                for (const PopupItem& now : openPopup(popup))
                    if (now.path == path)
                        return now.enabled;
                return false;
            };
            entry.hasHandler = [&router, popup, id = item.id] { return popup.handledHere(id) || router.FindHandler(id); };
            entry.trigger = [this, popup, path = item.path] {
                prepare();
                bool chosen = false;
                SetPopupMenuRunner([&chosen, path](QMenu& menu, const QPoint&) -> QAction* {
                    QAction* action = FindPopupAction(menu, path);
                    if (!action || !action->isEnabled())
                        return nullptr;
                    chosen = true;
                    return action;
                });
                popup.open();
                SetPopupMenuRunner(nullptr);
                return chosen;
            };
            entries.append(entry);
        }
    }
    return entries;
}

// ---- one entry ----------------------------------------------------------------------------

void CommandWalk::Walk(const Entry& entry)
{
    const std::string where = entry.where.toStdString();
    watchdog.At(entry.where);
    CNoluDoc& doc = app.Doc();
    const bool enabled = entry.enabled();
    const std::optional<bool> expected = expectedEnabled(entry.id);
    if (expected.has_value()) {
        EXPECT_EQ(enabled, *expected) << where << " (" << entry.id << ")";
    }
    if (!enabled) {
        if (qEnvironmentVariableIsSet("NOLU_WALK_LOG"))
            std::fprintf(stderr, "WALK disabled %s (%d)\n", where.c_str(), entry.id);
        return;
    }
    EXPECT_TRUE(entry.hasHandler()) << where << " (" << entry.id << ") is enabled but nothing carries it out";

    // Closing the window is answered "キャンセル" at the save question: the program goes on.
    if (entry.id == ID_APP_EXIT) {
        doc.SetModifiedFlag(true);
        app.answers.messageAnswers.enqueue(IDCANCEL);
    }
    const QByteArray before = app.StickerBytes();
    const int stepsBefore = doc.m_nUndoStep;
    const qsizetype messages = app.answers.messages.size();
    sentinel.Start();
    bool reached = false;
    try {
        reached = entry.trigger();
    } catch (const std::exception& failure) {
        ADD_FAILURE() << where << ": " << failure.what() << " escaped";
    }
    RunningApp::Settle();
    const QStringList windows = sentinel.Stop();
    ++walked;

    EXPECT_TRUE(reached) << where << " (" << entry.id << ") did not reach its command";
    EXPECT_TRUE(windows.isEmpty()) << where << " opened windows no hook answers: " << windows.join(u',').toStdString();
    for (qsizetype i = messages; i < app.answers.messages.size(); ++i) {
        const QString& text = app.answers.messages[i].text;
        EXPECT_FALSE(text == QStringLiteral("処理を続けられませんでした。")
                     || text == QStringLiteral("ファイルが壊れているか、読み込めない形式です。"))
            << where << ": a failure ended the command";
    }
    if (entry.id == ID_APP_EXIT) {
        EXPECT_TRUE(app.Frame().isVisible()) << where << ": cancelled, the window stays";
    }
    checkSound(entry.where);

    if (qEnvironmentVariableIsSet("NOLU_WALK_LOG"))
        std::fprintf(stderr, "WALK %s %s (%d)\n", app.StickerBytes() != before ? "changed " : "same    ", where.c_str(), entry.id);
    if (!ReplacesTheDocument(entry.id) && !IsUndoOrRedo(entry.id) && app.StickerBytes() != before) {
        EXPECT_TRUE(doc.IsModified()) << where << " (" << entry.id << ") changed stickers without the modified mark";
        const int steps = doc.m_nUndoStep;
        EXPECT_GT(steps, stepsBefore) << where << " (" << entry.id << ") changed stickers without an undo step";
        app.Frame().ExecuteCommand(ID_EDIT_UNDO);
        RunningApp::Settle();
        if (!TurnsThePaper(entry.id)) {
            EXPECT_TRUE(app.StickerBytes() == before)
                << where << " (" << entry.id << "): one undo does not bring the stickers back";
        }
    }
    restore();
}

}  // namespace

TEST(CommandWalk, EveryEntryOfTheRunningProgramReachesARealCommand)
{
    CommandWalk walk;
    QList<Entry> entries = walk.MenuAndToolbarEntries();
    entries += walk.KeyEntries();
    entries += walk.PopupEntries();
    // The menu bar alone holds well over a hundred entries; far fewer means
    // the walk did not find the program's menus at all.
    ASSERT_GT(entries.size(), 150);
    for (const Entry& entry : entries)
        walk.Walk(entry);
    EXPECT_GT(walk.walked, 100);
    EXPECT_GT(walk.hooks.printImages + walk.hooks.aboutBoxes + walk.hooks.printerSetups, 0);
}
