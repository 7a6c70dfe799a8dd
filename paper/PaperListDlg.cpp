#include "paper/PaperListDlg.h"

#include "common/LibraryVersion.h"
#include "common/StringHelpers.h"
#include "paper/PolyPaper.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

CPaperListDlg::CPaperListDlg(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("289"));
    setWindowTitle(QStringLiteral("用紙一覧"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("インポートしたい用紙を選んでください。CtrlやShift+クリックで複数選択できます。"), this));
    m_listControl = new QTreeWidget(this);
    m_listControl->setObjectName(QStringLiteral("1308"));
    m_listControl->setRootIsDecorated(false);
    m_listControl->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_list.AttachTo(m_listControl);
    layout->addWidget(m_listControl, 1);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("1"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("2"));
    connect(buttons, &QDialogButtonBox::accepted, this, &CPaperListDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CPaperListDlg::reject);
    layout->addWidget(buttons);
    resize(420, 320);
}

CPaperListDlg::~CPaperListDlg() = default;

QString CPaperListDlg::CategoryText(const QString& category)
{
    QStringList parts;
    SplitString(parts, QStringLiteral("\\") + category, QStringLiteral("@@@"));
    QString text;
    for (const QString& part : parts)
        text += part + QStringLiteral("\\");
    return text;
}

QString CPaperListDlg::SheetSizeText(const CPolyPaper& paper)
{
    return QString::asprintf("%02g × %02g", double(paper.m_fSheetWidth), double(paper.m_fSheetHeight));
}

bool CPaperListDlg::OnInitDialog()
{
    if (m_source.IsEmpty())
        return false;
    const CDllVersion controls(QStringLiteral("comctl32.dll"));
    if (controls.m_nMajor > 4 || (controls.m_nMajor == 4 && controls.m_nMinor > 70))
        m_listControl->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list.DeleteColumns();
    m_list.AddColumn(QStringLiteral("No"), 50);
    m_list.AddColumn(QStringLiteral("名前"), 100);
    m_list.AddColumn(QStringLiteral("場所"), 150);
    m_list.AddColumn(QStringLiteral("サイズ"), 80);
    m_list.CreateColumns();
    int number = 0;
    for (CPolyPaper* paper : m_source) {
        ++number;
        m_list.AddRow({QString::number(number), paper->GetName(), CategoryText(paper->m_strCategory), SheetSizeText(*paper)},
                      quintptr(paper));
    }
    return true;
}

int CPaperListDlg::exec()
{
    if (!OnInitDialog()) {
        setResult(QDialog::Rejected);
        return QDialog::Rejected;
    }
    return QDialog::exec();
}

void CPaperListDlg::accept()
{
    QList<DWORD> rows;
    m_list.GetSelectedItems(rows, true);
    QList<CPolyPaper*> selected;
    for (DWORD row : rows)
        selected << reinterpret_cast<CPolyPaper*>(m_list.GetItemData(int(row)));
    // The chosen papers keep the order they have in the file.
    const QList<CPolyPaper*> offered = m_source.Papers();
    for (CPolyPaper* paper : offered) {
        if (!selected.contains(paper))
            continue;
        m_source.Remove(paper);
        m_chosen.Add(paper);
    }
    QDialog::accept();
}
