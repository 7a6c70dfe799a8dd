#pragma once
// Every question and message to the user goes through here: message boxes
// with the Windows button and result codes, and the file and folder dialogs.
// The real answerer shows Qt dialogs; tests install a scripted one, so no
// test ever waits on a modal dialog. Model code calls this, never a widget.

#include <QString>
#include <QStringList>

// Button sets and icons of a message box.
enum : unsigned {
    MB_OK = 0x0,
    MB_OKCANCEL = 0x1,
    MB_ABORTRETRYIGNORE = 0x2,
    MB_YESNOCANCEL = 0x3,
    MB_YESNO = 0x4,
    MB_RETRYCANCEL = 0x5,
    MB_TYPEMASK = 0xF,
    MB_ICONSTOP = 0x10,
    MB_ICONHAND = 0x10,
    MB_ICONERROR = 0x10,
    MB_ICONQUESTION = 0x20,
    MB_ICONEXCLAMATION = 0x30,
    MB_ICONWARNING = 0x30,
    MB_ICONINFORMATION = 0x40,
    MB_ICONASTERISK = 0x40,
    MB_ICONMASK = 0xF0,
    MB_DEFBUTTON1 = 0x0,
    MB_DEFBUTTON2 = 0x100,
    MB_DEFBUTTON3 = 0x200,
    MB_DEFMASK = 0xF00,
};

// The answer of a message box.
enum : int {
    IDOK = 1,
    IDCANCEL = 2,
    IDABORT = 3,
    IDRETRY = 4,
    IDIGNORE = 5,
    IDYES = 6,
    IDNO = 7,
};

class UserPrompt {
public:
    struct FileRequest {
        enum Kind { open, openMany, save };
        Kind kind = open;
        QString title;
        QString initialPath;   // folder or proposed file
        QString filter;        // "Name (*.x)|*.x|All (*.*)|*.*||"
        QString defaultExtension;
    };

    struct Message {
        QString text;
        QString caption;
        unsigned type = MB_OK;
    };

    class Answerer {
    public:
        virtual ~Answerer() = default;
        virtual int AskMessage(const Message& message) = 0;
        // Empty list: cancelled.
        virtual QStringList AskFiles(const FileRequest& request) = 0;
        // Empty: cancelled.
        virtual QString AskFolder(const QString& title, const QString& initialFolder) = 0;
    };

    // The caption of the program's message boxes.
    static QString DefaultCaption() { return QStringLiteral("Nolu"); }

    static int MessageBox(const QString& text, unsigned type = MB_OK, const QString& caption = DefaultCaption());
    static QString GetOpenFileName(const QString& title, const QString& initialPath, const QString& filter);
    static QStringList GetOpenFileNames(const QString& title, const QString& initialPath, const QString& filter);
    static QString GetSaveFileName(const QString& title, const QString& initialPath, const QString& filter,
                                   const QString& defaultExtension = {});
    static QString GetExistingDirectory(const QString& title, const QString& initialFolder);

    // nullptr puts the real dialogs back. The answerer is not owned.
    static void SetAnswerer(Answerer* answerer);
    static Answerer* CurrentAnswerer();
    // False while an answerer stands in for the user (tests): a window that
    // waits for the user, such as a modal sheet, has no one to answer it then.
    static bool IsInteractive() { return CurrentAnswerer() == nullptr; }

    // "Name (*.x)|*.x|All (*.*)|*.*||" in the form Qt's file dialog takes.
    static QString QtFilter(const QString& windowsFilter);
};
