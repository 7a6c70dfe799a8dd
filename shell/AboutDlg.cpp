#include "shell/AboutDlg.h"

#include "common/HyperlinkStatic.h"
#include "common/MakerAddresses.h"
#include "platform/UserPrompt.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int linkCursorId = 269;

// A link line that opens its address as the Help menu does: from its
// setting, and with the message naming that setting when it is not set.
class CAboutLink : public CHyperlinkStatic {
public:
    CAboutLink(int id, const QString& label, MakerAddresses::Address address) : m_address(address)
    {
        setObjectName(QString::number(id));
        setText(label);
        SetTarget(MakerAddresses::Url(address).toString());
        SetCursorId(linkCursorId);
        setToolTip(GetTarget().isEmpty() ? QStringLiteral("(未設定)") : GetTarget());
    }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
            MakerAddresses::Open(m_address);
        QLabel::mouseReleaseEvent(event);
    }

private:
    MakerAddresses::Address m_address;
};

QString VersionText()
{
    const QString version = QCoreApplication::applicationVersion();
    return version.isEmpty() ? QStringLiteral("ノルク") : QStringLiteral("ノルク バージョン %1").arg(version);
}

}  // namespace

CAboutDlg::CAboutDlg(QWidget* parent)
    : QDialog(parent),
      m_wndMakerPage(new CAboutLink(1245, QStringLiteral("作者のページ"), MakerAddresses::Address::makerPage)),
      m_wndPluginAuthorPage(new CAboutLink(1246, QStringLiteral("Susieプラグイン形式の作者のページ"),
                                           MakerAddresses::Address::pluginAuthorPage)),
      m_wndMakerMail(new CAboutLink(1247, QStringLiteral("作者へメール"), MakerAddresses::Address::makerMail))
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
