#pragma once
// An answerer for tests: answers come from queues the test fills, and every
// message and request is recorded so the test can check what the user saw.
// An empty queue answers IDCANCEL or "cancelled" and is noted as unexpected.

#include "platform/UserPrompt.h"

#include <QList>
#include <QQueue>

class ScriptedAnswerer : public UserPrompt::Answerer {
public:
    ScriptedAnswerer();   // installs itself
    ~ScriptedAnswerer() override;  // puts the previous answerer back

    QQueue<int> messageAnswers;
    QQueue<QStringList> fileAnswers;
    QQueue<QString> folderAnswers;

    QList<UserPrompt::Message> messages;
    QList<UserPrompt::FileRequest> fileRequests;
    int unexpected = 0;

    int AskMessage(const UserPrompt::Message& message) override;
    QStringList AskFiles(const UserPrompt::FileRequest& request) override;
    QString AskFolder(const QString& title, const QString& initialFolder) override;

    QStringList MessageTexts() const;

private:
    UserPrompt::Answerer* m_previous;
};
