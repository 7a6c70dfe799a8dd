#include "shell/AboutDlg.h"

#include "common/HyperlinkStatic.h"
#include "platform/UserPrompt.h"
#include "shell/HelpLinks.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int linkCursorId = 269;

// A link line that opens its target through the program's opener, so that
// what it opens is the same as the Help menu's and can be watched.
class CAboutLink : public CHyperlinkStatic {
public:
    CAboutLink(int id, const QString& label, const QString& target)
    {
        setObjectName(QString::number(id));
        setText(label);
        SetTarget(target);
        SetCursorId(linkCursorId);
        setToolTip(target);
    }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
            HelpLinks::Open(QUrl(GetTarget()));
        QLabel::mouseReleaseEvent(event);
    }
};

QString VersionText()
{
    const QString version = QCoreApplication::applicationVersion();
    return version.isEmpty() ? QStringLiteral("ノルク") : QStringLiteral("ノルク バージョン %1").arg(version);
}

}  // namespace

CAboutDlg::CAboutDlg(QWidget* parent)
    : QDialog(parent),
      m_wndMakerPage(new CAboutLink(1245, QStringLiteral("作者のページ"), HelpLinks::MakerPageUrl())),
      m_wndPluginAuthorPage(
          new CAboutLink(1246, QStringLiteral("Susieプラグイン形式の作者のページ"), HelpLinks::PluginAuthorPageUrl())),
      m_wndMakerMail(new CAboutLink(1247, QStringLiteral("作者へメール"), HelpLinks::MakerMailUrl()))
{
    setWindowTitle(QStringLiteral("ノルクのバージョン情報"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(VersionText()));
    auto* terms = new QLabel(QStringLiteral(
        "ラベル・シール作成ソフト\n"
        "このソフトウェアは無保証です。作者は、このソフトウェアの使用によって生じた\n"
        "いかなる損害についても責任を負いません。"));
    layout->addWidget(terms);
    layout->addWidget(m_wndMakerPage);
    layout->addWidget(m_wndPluginAuthorPage);
    layout->addWidget(m_wndMakerMail);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("1"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    layout->addWidget(buttons);
}

int CAboutDlg::DoModal()
{
    exec();
    return IDOK;
}
