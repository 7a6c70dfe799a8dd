#include "platform/UserPrompt.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

namespace {

// Shows the real Qt dialogs, owned by the active window.
class DialogAnswerer : public UserPrompt::Answerer {
public:
    int AskMessage(const UserPrompt::Message& message) override
    {
        QMessageBox box(iconOf(message.type), message.caption, message.text, QMessageBox::NoButton,
                        QApplication::activeWindow());
        struct Choice {
            int id;
            const char* text;
            QMessageBox::ButtonRole role;
        };
        QList<Choice> choices;
        switch (message.type & MB_TYPEMASK) {
        case MB_OKCANCEL: choices = {{IDOK, "OK", QMessageBox::AcceptRole}, {IDCANCEL, "キャンセル", QMessageBox::RejectRole}}; break;
        case MB_ABORTRETRYIGNORE:
            choices = {{IDABORT, "中止(&A)", QMessageBox::RejectRole}, {IDRETRY, "再試行(&R)", QMessageBox::AcceptRole},
                       {IDIGNORE, "無視(&I)", QMessageBox::AcceptRole}};
            break;
        case MB_YESNOCANCEL:
            choices = {{IDYES, "はい(&Y)", QMessageBox::YesRole}, {IDNO, "いいえ(&N)", QMessageBox::NoRole},
                       {IDCANCEL, "キャンセル", QMessageBox::RejectRole}};
            break;
        case MB_YESNO: choices = {{IDYES, "はい(&Y)", QMessageBox::YesRole}, {IDNO, "いいえ(&N)", QMessageBox::NoRole}}; break;
        case MB_RETRYCANCEL: choices = {{IDRETRY, "再試行(&R)", QMessageBox::AcceptRole}, {IDCANCEL, "キャンセル", QMessageBox::RejectRole}}; break;
        default: choices = {{IDOK, "OK", QMessageBox::AcceptRole}}; break;
        }
        int defaultIndex = int((message.type & MB_DEFMASK) >> 8);
        QList<QPushButton*> buttons;
        for (const Choice& c : choices)
            buttons << box.addButton(QString::fromUtf8(c.text), c.role);
        if (defaultIndex < buttons.size())
            box.setDefaultButton(buttons[defaultIndex]);
        box.exec();
        for (int i = 0; i < buttons.size(); ++i)
            if (box.clickedButton() == buttons[i])
                return choices[i].id;
        // Closed with Escape or the window's close box.
        bool canCancel = std::any_of(choices.begin(), choices.end(), [](const Choice& c) { return c.id == IDCANCEL; });
        return canCancel ? IDCANCEL : choices.size() == 1 ? choices[0].id : IDNO;
    }

    QStringList AskFiles(const UserPrompt::FileRequest& request) override
    {
        QWidget* parent = QApplication::activeWindow();
        QString filter = UserPrompt::QtFilter(request.filter);
        switch (request.kind) {
        case UserPrompt::FileRequest::openMany:
            return QFileDialog::getOpenFileNames(parent, request.title, request.initialPath, filter);
        case UserPrompt::FileRequest::save: {
            QFileDialog dialog(parent, request.title, request.initialPath, filter);
            dialog.setAcceptMode(QFileDialog::AcceptSave);
            if (!request.defaultExtension.isEmpty())
                dialog.setDefaultSuffix(request.defaultExtension);
            if (dialog.exec() != QDialog::Accepted)
                return {};
            return dialog.selectedFiles();
        }
        case UserPrompt::FileRequest::open:
            break;
        }
        QString file = QFileDialog::getOpenFileName(parent, request.title, request.initialPath, filter);
        return file.isEmpty() ? QStringList() : QStringList{file};
    }

    QString AskFolder(const QString& title, const QString& initialFolder) override
    {
        return QFileDialog::getExistingDirectory(QApplication::activeWindow(), title, initialFolder);
    }

private:
    static QMessageBox::Icon iconOf(unsigned type)
    {
        switch (type & MB_ICONMASK) {
        case MB_ICONSTOP: return QMessageBox::Critical;
        case MB_ICONQUESTION: return QMessageBox::Question;
        case MB_ICONEXCLAMATION: return QMessageBox::Warning;
        case MB_ICONINFORMATION: return QMessageBox::Information;
        default: return QMessageBox::NoIcon;
        }
    }
};

UserPrompt::Answerer*& installed()
{
    static UserPrompt::Answerer* answerer = nullptr;
    return answerer;
}

UserPrompt::Answerer& answerer()
{
    static DialogAnswerer dialogs;
    return installed() ? *installed() : dialogs;
}

QStringList askFiles(UserPrompt::FileRequest::Kind kind, const QString& title, const QString& initialPath,
                     const QString& filter, const QString& extension = {})
{
    UserPrompt::FileRequest request;
    request.kind = kind;
    request.title = title;
    request.initialPath = initialPath;
    request.filter = filter;
    request.defaultExtension = extension;
    return answerer().AskFiles(request);
}

}  // namespace

int UserPrompt::MessageBox(const QString& text, unsigned type, const QString& caption)
{
    return answerer().AskMessage({text, caption, type});
}

QString UserPrompt::GetOpenFileName(const QString& title, const QString& initialPath, const QString& filter)
{
    return askFiles(FileRequest::open, title, initialPath, filter).value(0);
}

QStringList UserPrompt::GetOpenFileNames(const QString& title, const QString& initialPath, const QString& filter)
{
    return askFiles(FileRequest::openMany, title, initialPath, filter);
}

QString UserPrompt::GetSaveFileName(const QString& title, const QString& initialPath, const QString& filter,
                                    const QString& defaultExtension)
{
    return askFiles(FileRequest::save, title, initialPath, filter, defaultExtension).value(0);
}

QString UserPrompt::GetExistingDirectory(const QString& title, const QString& initialFolder)
{
    return answerer().AskFolder(title, initialFolder);
}

void UserPrompt::SetAnswerer(Answerer* answerer)
{
    installed() = answerer;
}

UserPrompt::Answerer* UserPrompt::CurrentAnswerer()
{
    return installed();
}

QString UserPrompt::QtFilter(const QString& windowsFilter)
{
    QStringList parts = windowsFilter.split(u'|');
    QStringList filters;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        if (parts[i].isEmpty())
            break;
        QString patterns = parts[i + 1];
        patterns.replace(u';', u' ');
        patterns.replace(QStringLiteral("*.*"), QStringLiteral("*"));
        // Windows patterns match without regard to case: offer both cases.
        QStringList both;
        for (const QString& p : patterns.split(u' ', Qt::SkipEmptyParts)) {
            both << p;
            if (p.toUpper() != p)
                both << p.toUpper();
        }
        QString label = parts[i];
        int paren = label.indexOf(u'(');
        if (paren > 0)
            label = label.left(paren).trimmed();
        filters << QStringLiteral("%1 (%2)").arg(label, both.join(u' '));
    }
    return filters.join(QStringLiteral(";;"));
}
