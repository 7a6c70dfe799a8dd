#include "platform/ScriptedAnswerer.h"

ScriptedAnswerer::ScriptedAnswerer() : m_previous(UserPrompt::CurrentAnswerer())
{
    UserPrompt::SetAnswerer(this);
}

ScriptedAnswerer::~ScriptedAnswerer()
{
    UserPrompt::SetAnswerer(m_previous);
}

int ScriptedAnswerer::AskMessage(const UserPrompt::Message& message)
{
    messages << message;
    if (!messageAnswers.isEmpty())
        return messageAnswers.dequeue();
    // A plain OK box needs no scripted answer; a question does.
    if ((message.type & MB_TYPEMASK) == MB_OK)
        return IDOK;
    ++unexpected;
    return IDCANCEL;
}

QStringList ScriptedAnswerer::AskFiles(const UserPrompt::FileRequest& request)
{
    fileRequests << request;
    if (!fileAnswers.isEmpty())
        return fileAnswers.dequeue();
    ++unexpected;
    return {};
}

QString ScriptedAnswerer::AskFolder(const QString&, const QString&)
{
    if (!folderAnswers.isEmpty())
        return folderAnswers.dequeue();
    ++unexpected;
    return {};
}

QStringList ScriptedAnswerer::MessageTexts() const
{
    QStringList texts;
    for (const auto& m : messages)
        texts << m.text;
    return texts;
}
