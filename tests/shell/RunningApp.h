#pragma once
// The real program for a test: CNoluApp with its main frame, views and
// document, the shipped paper set, in a program folder and settings of the
// test's own, with an answerer standing in for the user. It can lay out the
// document the whole-program tests work on: two stickers holding every kind
// of object (sticker 0 on a plain background, sticker 1 on a picture) and a
// link copy of sticker 0, saved and opened again as a user's .nlq file.

#include "platform/UserPrompt.h"
#include "support/TempConfigHome.h"
#include "support/TempProgramFolder.h"

#include <QByteArray>
#include <QList>
#include <QQueue>
#include <QString>
#include <QStringList>

#include <memory>

class CMainFrame;
class CNoluApp;
class CNoluDoc;
class CNoluPreView;
class CNoluView;
class CObjectView;
class QImage;
class QPoint;

// Answers every question as a user who goes on: OK, Yes (No to going on the
// internet and to saving before a new document), the test's pictures and
// documents for the file dialogs that ask for them; records all of it.
class GoingOnAnswerer : public UserPrompt::Answerer {
public:
    GoingOnAnswerer();
    ~GoingOnAnswerer() override;

    int AskMessage(const UserPrompt::Message& message) override;
    QStringList AskFiles(const UserPrompt::FileRequest& request) override;
    QString AskFolder(const QString& title, const QString& initialFolder) override;

    // Given before the policy is asked.
    QQueue<int> messageAnswers;
    QQueue<QStringList> fileAnswers;

    QString picturePath;     // offered to picture dialogs
    QString documentPath;    // offered to document dialogs
    QString saveFolder;      // where saves go

    QList<UserPrompt::Message> messages;
    QList<UserPrompt::FileRequest> fileRequests;
    QStringList MessageTexts() const;

private:
    UserPrompt::Answerer* m_previous;
};

class RunningApp {
public:
    RunningApp();
    ~RunningApp();

    CNoluApp& App() { return *m_app; }
    CNoluDoc& Doc();
    CMainFrame& Frame();
    CNoluView& EditView();
    CNoluPreView& Preview();
    CObjectView& ObjectView();

    // Sticker 0: a plain background and one object of every kind; sticker 1:
    // a picture and one of every kind; sticker 2: a link copy of sticker 0.
    // Saved as an .nlq file and opened again; unmodified afterwards.
    void BuildTwoStickerDocument();
    QString DocumentPath() const { return m_documentPath; }
    QString PicturePath() const { return m_picturePath; }
    // Opens the document file again (unmodified, no undo history).
    void ReopenDocument();
    // Ends the program and starts it again in the same program folder.
    void Restart();

    // Every sticker's record as the files store it, and whether it prints:
    // to see whether something changed.
    QByteArray StickerBytes();
    // Events that the commands posted (repaints, deferred layouts).
    static void Settle();
    // The client point of a picture point of the current sticker in the editing view.
    QPoint EditClientPoint(int xPx, int yPx);
    // The client point of the centre of a sticker in the sheet preview.
    QPoint PreviewStickerCentre(int sticker);
    // The sheet preview drawn as it stands.
    QImage PreviewImage();

    TempProgramFolder folder;
    GoingOnAnswerer answers;

private:
    void start();
    void stop();
    void writePicture();

    TempConfigHome m_config;
    std::unique_ptr<CNoluApp> m_app;
    QString m_documentPath;
    QString m_picturePath;
};
