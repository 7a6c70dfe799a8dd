#include "objects/ArcReferenceDlg.h"

#include "objects/NolShape.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

std::function<bool(CArcReferenceSource&)>& Provider()
{
    static std::function<bool(CArcReferenceSource&)> provider;
    return provider;
}

}  // namespace

void CArcTextDlg::SetSourceProvider(std::function<bool(CArcReferenceSource&)> provider)
{
    Provider() = std::move(provider);
}

CArcTextDlg::CArcTextDlg(QWidget* parent)
    : QDialog(parent)
{
    m_bUsable = Provider() && Provider()(m_source);
    Build();
}

CArcTextDlg::CArcTextDlg(const CArcReferenceSource& source, QWidget* parent)
    : QDialog(parent)
    , m_source(source)
    , m_bUsable(true)
{
    Build();
}

void CArcTextDlg::Build()
{
    setWindowTitle(QStringLiteral("円弧に沿わせたテキスト"));
    auto* column = new QVBoxLayout(this);
    m_list = new QTreeWidget(this);
    m_list->setObjectName(QStringLiteral("1277"));
    m_list->setRootIsDecorated(false);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setHeaderLabels({QStringLiteral("名前"), QStringLiteral("種類"), QStringLiteral("内容")});
    m_list->setColumnWidth(0, 100);
    m_list->setColumnWidth(1, 50);
    m_list->setMinimumWidth(400);
    column->addWidget(m_list);

    auto* first = new QTreeWidgetItem(
        m_list, QStringList{QStringLiteral("シールの中心"), QStringLiteral("SelectRect"),
                            QStringLiteral("シールの中心に合わせます")});
    m_rows.push_back(nullptr);
    for (CNolObject* object : m_source.m_objects) {
        auto* shape = dynamic_cast<CNolShape*>(object);
        if (!shape || shape->GetTypeTag() != QStringLiteral("NOLSHAPE") ||
            shape->m_style.m_strShape != COutlineStyle::Circle())
            continue;
        QStringList info;
        shape->GetInfoStrings(info);
        while (info.size() < 4)
            info << QString();
        new QTreeWidgetItem(m_list, QStringList{info[0], info[2], info[3]});
        m_rows.push_back(object);
    }
    m_list->setCurrentItem(first);
    first->setSelected(true);
    connect(m_list, &QTreeWidget::itemDoubleClicked, this, [this] { accept(); });

    auto* box = new QDialogButtonBox(this);
    box->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole)->setObjectName(QStringLiteral("1"));
    box->addButton(QStringLiteral("キャンセル"), QDialogButtonBox::RejectRole)->setObjectName(QStringLiteral("2"));
    connect(box, &QDialogButtonBox::accepted, this, &CArcTextDlg::accept);
    connect(box, &QDialogButtonBox::rejected, this, &QDialog::reject);
    column->addWidget(box);
}

int CArcTextDlg::exec()
{
    if (!m_bUsable)
        return QDialog::Rejected;
    return QDialog::exec();
}

void CArcTextDlg::accept()
{
    const QList<QTreeWidgetItem*> selected = m_list->selectedItems();
    if (selected.isEmpty()) {
        reject();
        return;
    }
    const int row = m_list->indexOfTopLevelItem(selected.first());
    m_pReference = row >= 0 && row < int(m_rows.size()) ? m_rows[row] : nullptr;
    QDialog::accept();
}

Point CArcTextDlg::GetCenter() const
{
    Rect r = m_pReference ? m_pReference->m_rcPosition : m_source.m_rcSticker;
    if (!m_pReference && !m_bUsable)
        return {};
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}
