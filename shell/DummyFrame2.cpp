#include "shell/DummyFrame2.h"

#include "common/ProfileHelper.h"
#include "resources/CommandIds.h"
#include "shell/SplitterPanes.h"

#include <QSplitter>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

const QString noluSection = QStringLiteral("Nolu");

QWidget* makeStandIn(QWidget* widget, const char* name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

}  // namespace

CDummyFrame2::CDummyFrame2(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_splitter = new QSplitter(Qt::Vertical, this);
    m_splitter->setObjectName(QString::number(IDW_SPLITTER));
    m_splitter->setChildrenCollapsible(false);
    layout->addWidget(m_splitter);

    // Stand-ins until the real views are put in their rows.
    m_splitter->addWidget(makeStandIn(new QWidget, "CNoluPreView"));
    m_splitter->addWidget(makeStandIn(new QTreeWidget, "CObjectView"));
    m_splitter->addWidget(makeStandIn(new QWidget, "CAlphaView"));
    m_splitter->setStretchFactor(previewRow, 0);
    m_splitter->setStretchFactor(objectListRow, 1);
    m_splitter->setStretchFactor(transparencyRow, 0);
    m_splitter->setSizes({InitialPreviewHeight(), objectListHeightPx, transparencyHeightPx});
    connect(m_splitter, &QSplitter::splitterMoved, this, [this] {
        ResizeRows(m_splitter->sizes().value(transparencyRow));
    });
    m_ready = true;
}

int CDummyFrame2::InitialPreviewHeight()
{
    if (CProfileHelper::GetProfileInt(noluSection, QStringLiteral("saveWinsize"), 0) == 0)
        return 400;
    return CProfileHelper::GetProfileInt(noluSection, QStringLiteral("WindowSize2"), 150);
}

QWidget* CDummyFrame2::RowWidget(Row row) const
{
    return m_splitter->widget(row);
}

void CDummyFrame2::ReplaceRow(Row row, QWidget* view)
{
    ReplaceSplitterPane(m_splitter, row, view);
}

void CDummyFrame2::ResizeRows(int transparencyHeight)
{
    if (!m_ready)
        return;
    QList<int> sizes = m_splitter->sizes();
    if (sizes.size() < 3)
        return;
    sizes[objectListRow] = std::max(0, sizes[objectListRow] + transparencyHeight - transparencyHeightPx);
    sizes[transparencyRow] = transparencyHeightPx;
    m_splitter->setSizes(sizes);
}

int CDummyFrame2::PreviewHeight() const
{
    return m_splitter->sizes().value(previewRow);
}

void CDummyFrame2::SaveLayout() const
{
    CProfileHelper::WriteProfileInt(noluSection, QStringLiteral("WindowSize2"), PreviewHeight());
}
