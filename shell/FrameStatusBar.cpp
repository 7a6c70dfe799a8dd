#include "shell/FrameStatusBar.h"

#include "resources/CommandIds.h"
#include "resources/StringTable.h"
#include "shell/StatusPaneTexts.h"

#include <QLabel>

namespace {

// Room for the pane's frame and margins beside the text itself.
constexpr int paneMarginPx = 12;

QLabel* makePane(QWidget* parent, int id)
{
    auto* pane = new QLabel(parent);
    pane->setObjectName(QString::number(id));
    pane->setFrameShape(QFrame::Panel);
    pane->setFrameShadow(QFrame::Sunken);
    return pane;
}

}  // namespace

CFrameStatusBar::CFrameStatusBar(QWidget* parent) : QStatusBar(parent)
{
    setObjectName(QString::number(IDW_STATUS_BAR));
    m_idle = new QLabel(LoadResString(IDS_IDLE_MESSAGE), this);
    m_idle->setObjectName(QStringLiteral("messagePane"));
    addWidget(m_idle, 1);
    m_imagePane = makePane(this, ID_PANE_IMAGE_INFO);
    m_coordinatePane = makePane(this, ID_PANE_COORDINATES);
    addPermanentWidget(m_imagePane);
    addPermanentWidget(m_coordinatePane);
    SetPaneText(1, {});
    SetPaneText(2, {});
}

QLabel* CFrameStatusBar::InfoPane(int index) const
{
    switch (index) {
    case 1:
        return m_imagePane;
    case 2:
        return m_coordinatePane;
    default:
        return nullptr;
    }
}

QString CFrameStatusBar::PaneText(int index) const
{
    QLabel* pane = InfoPane(index);
    return pane ? pane->text() : MessageText();
}

void CFrameStatusBar::SetPaneText(int index, const QString& text)
{
    QLabel* pane = InfoPane(index);
    if (!pane)
        return;
    QString sample = index == 1 ? StatusPaneTexts::ImagePaneSample() : StatusPaneTexts::CoordinatePaneSample();
    QFontMetrics metrics(font());
    int widthPx = std::max(metrics.horizontalAdvance(sample), metrics.horizontalAdvance(text)) + paneMarginPx;
    pane->setMinimumWidth(widthPx);
    pane->setText(text);
    pane->setEnabled(true);
}

void CFrameStatusBar::ShowPrompt(int id)
{
    if (id == 0) {
        clearMessage();
        return;
    }
    ShowText(CommandPrompt(id));
}

void CFrameStatusBar::ShowText(const QString& text)
{
    if (text.isEmpty())
        clearMessage();
    else
        showMessage(text);
}

QString CFrameStatusBar::MessageText() const
{
    QString message = currentMessage();
    return message.isEmpty() ? m_idle->text() : message;
}

void CFrameStatusBar::BeginMenuPrompt()
{
    if (m_openMenus++ == 0) {
        m_imagePane->hide();
        m_coordinatePane->hide();
    }
}

void CFrameStatusBar::EndMenuPrompt()
{
    if (m_openMenus == 0)
        return;
    if (--m_openMenus == 0) {
        m_imagePane->show();
        m_coordinatePane->show();
    }
}
