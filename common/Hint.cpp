#include "common/Hint.h"

#include "common/HintTexts.h"
#include "common/ProfileHelper.h"
#include "platform/UserPrompt.h"

namespace {

const QString hintSection = QStringLiteral("Hint");
// Set while a hint box is up. It blocks nested hints, and a run that ended
// with a box open (a crash behind the hint) leaves it set, which keeps hints
// off from then on rather than risk the same crash again.
const QString blockEntry = QStringLiteral("NoError");

QString hintEntry(int id)
{
    return QStringLiteral("Hint%1").arg(id);
}

}  // namespace

int ShowHint(int id)
{
    int blocked = CProfileHelper::GetProfileInt(hintSection, blockEntry, 0);
    CProfileHelper::WriteProfileInt(hintSection, blockEntry, 1);
    if (blocked != 0)
        return 0;

    int due = CProfileHelper::GetProfileInt(hintSection, hintEntry(id), 1);
    if (due != 0) {
        QString text = HintText(id);
        if (!text.isEmpty()) {
            int answer = UserPrompt::MessageBox(text + HintQuestionSuffix(), MB_YESNO | MB_ICONINFORMATION);
            CProfileHelper::WriteProfileInt(hintSection, hintEntry(id), answer == IDYES ? 0 : 1);
        }
    }
    CProfileHelper::WriteProfileInt(hintSection, blockEntry, 0);
    return due;
}

void ShowMessage(const QString& text)
{
    UserPrompt::MessageBox(text, MB_OK);
}
