#include "document/CsvLinkDlg.h"

#include "common/FileHelpers.h"
#include "common/ProfileHelper.h"
#include "platform/UserPrompt.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

CCsvLinkDlg::CCsvLinkDlg(QWidget* parent)
    : QDialog(parent)
    , m_csv(QStringLiteral(","))
{
    setWindowTitle(QStringLiteral("CSVファイルとの関連づけ"));

    auto* openButton = new QPushButton(QStringLiteral("CSVを開く"), this);
    openButton->setObjectName(QStringLiteral("1317"));
    openButton->setAutoDefault(false);
    m_pathEdit = new QLineEdit(this);
    m_pathEdit->setObjectName(QStringLiteral("1090"));
    m_pathEdit->setReadOnly(true);

    m_list = new QTableWidget(this);
    m_list->setObjectName(QStringLiteral("1308"));
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setShowGrid(true);
    m_list->verticalHeader()->hide();

    auto* renameGroup = new QGroupBox(QStringLiteral("ラベル名の変更"), this);
    m_labelCombo = new QComboBox(renameGroup);
    m_labelCombo->setObjectName(QStringLiteral("1225"));
    m_newLabelEdit = new QLineEdit(renameGroup);
    m_newLabelEdit->setObjectName(QStringLiteral("1321"));
    m_newLabelEdit->installEventFilter(this);
    auto* renameButton = new QPushButton(QStringLiteral("変更"), renameGroup);
    renameButton->setObjectName(QStringLiteral("1322"));
    renameButton->setAutoDefault(false);
    auto* renameLayout = new QGridLayout(renameGroup);
    renameLayout->addWidget(new QLabel(QStringLiteral("変更したいラベル名"), renameGroup), 0, 0);
    renameLayout->addWidget(m_labelCombo, 1, 0);
    renameLayout->addWidget(new QLabel(QStringLiteral("新しいラベル名"), renameGroup), 0, 1);
    renameLayout->addWidget(m_newLabelEdit, 1, 1);
    renameLayout->addWidget(renameButton, 1, 2);

    auto* rangeGroup = new QGroupBox(QStringLiteral("関連付け範囲"), this);
    auto* rangeLabel = new QLabel(QStringLiteral("関連づけるデータの最初のデータを右のリストから選んで下さい。"), rangeGroup);
    rangeLabel->setWordWrap(true);
    m_rangeEdit = new QPlainTextEdit(rangeGroup);
    m_rangeEdit->setObjectName(QStringLiteral("1323"));
    m_rangeEdit->setReadOnly(true);
    auto* rangeLayout = new QVBoxLayout(rangeGroup);
    rangeLayout->addWidget(rangeLabel);
    rangeLayout->addWidget(m_rangeEdit);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("1"));
    QPushButton* cancel = buttons->addButton(QStringLiteral("キャンセル"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("2"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QGridLayout(this);
    layout->addWidget(openButton, 0, 0);
    layout->addWidget(m_pathEdit, 0, 1, 1, 2);
    layout->addWidget(renameGroup, 1, 0, 1, 3);
    layout->addWidget(rangeGroup, 2, 0);
    layout->addWidget(m_list, 2, 1, 1, 2);
    layout->addWidget(buttons, 3, 0, 1, 3);

    connect(openButton, &QPushButton::clicked, this, &CCsvLinkDlg::OnOpenCsv);
    connect(renameButton, &QPushButton::clicked, this, &CCsvLinkDlg::OnRenameLabel);
    connect(m_labelCombo, qOverload<int>(&QComboBox::activated), this, &CCsvLinkDlg::OnSelectLabel);
    connect(m_list, &QTableWidget::itemSelectionChanged, this, &CCsvLinkDlg::OnListItemChanged);
}

void CCsvLinkDlg::showEvent(QShowEvent* event)
{
    if (!m_filled) {
        m_filled = true;
        FillList();
    }
    QDialog::showEvent(event);
}

bool CCsvLinkDlg::eventFilter(QObject* watched, QEvent* event)
{
    // Enter in the new-label edit renames, and must not close the dialog.
    if (watched == m_newLabelEdit && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            OnRenameLabel();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void CCsvLinkDlg::FillList()
{
    m_filled = true;
    const QSignalBlocker blockList(m_list);
    m_list->clear();
    m_list->setRowCount(0);
    m_list->setColumnCount(0);
    m_labelCombo->clear();

    const int columns = m_csv.GetMaxFieldCount();
    int widest = 0;
    while (widest < m_csv.GetLineCount() && m_csv.GetFieldCount(widest) != columns)
        ++widest;

    QStringList headers{QStringLiteral("番号")};
    const bool takeLabels = m_labels.isEmpty();
    for (int c = 0; c < columns; ++c) {
        QString name;
        if (takeLabels) {
            name = m_csv.GetField(widest, c);
            m_labels.append(name);
        } else {
            // A label list shorter than the table shows the column unnamed.
            name = m_labels.value(c);
        }
        headers.append(name);
        m_labelCombo->addItem(name);
    }
    m_list->setColumnCount(int(headers.size()));
    m_list->setHorizontalHeaderLabels(headers);
    m_list->setColumnWidth(0, 50);
    for (int c = 1; c < headers.size(); ++c)
        m_list->setColumnWidth(c, 100);
    m_labelCombo->setCurrentIndex(columns > 0 ? 0 : -1);

    const int rows = m_csv.GetLineCount();
    m_list->setRowCount(rows);
    for (int n = 0; n < rows; ++n) {
        m_list->setItem(n, 0, new QTableWidgetItem(QString::number(n)));
        for (int c = 0; c < columns; ++c)
            m_list->setItem(n, c + 1, new QTableWidgetItem(m_csv.GetField(n, c)));
    }
    UpdateRange();
}

QString CCsvLinkDlg::RangeText() const
{
    const int first = m_firstDataRow;
    const int last = std::min(first + m_stickerCount - 1, m_csv.GetLineCount() - 1);
    return QStringLiteral("現在の関連づけ範囲\r\n\r\n番号%1[%2]から\r\n番号%3[%4]")
        .arg(first)
        .arg(m_csv.GetField(first, 0))
        .arg(last)
        .arg(m_csv.GetField(last, 0));
}

void CCsvLinkDlg::UpdateRange()
{
    m_rangeEdit->setPlainText(RangeText());
}

void CCsvLinkDlg::OnOpenCsv()
{
    const QString folder = CProfileHelper::GetProfileString(QStringLiteral("Nolu"), QStringLiteral("Csv"));
    const QString path = UserPrompt::GetOpenFileName(QString(), folder, QStringLiteral("CSVファイル(*.csv)|*.csv||"));
    if (path.isEmpty())
        return;
    CProfileHelper::WriteProfileString(QStringLiteral("Nolu"), QStringLiteral("Csv"), GetFolderOf(path));
    m_pathEdit->setText(path);
    m_csv.DeleteAll();
    const bool loaded = m_csv.Load(path, false);
    m_labels.clear();
    if (loaded)
        FillList();
    else
        UserPrompt::MessageBox(QStringLiteral("CSVファイルの読み込みに失敗しました。"));
}

void CCsvLinkDlg::OnListItemChanged()
{
    const QList<QModelIndex> rows = m_list->selectionModel()->selectedRows();
    if (rows.size() != 1)
        return;
    m_firstDataRow = rows.first().row();
    UpdateRange();
}

void CCsvLinkDlg::OnSelectLabel(int index)
{
    if (index < 0)
        return;
    m_newLabelEdit->setText(m_labelCombo->itemText(index));
    m_newLabelEdit->setFocus();
    m_newLabelEdit->selectAll();
}

void CCsvLinkDlg::OnRenameLabel()
{
    const int index = m_labelCombo->currentIndex();
    const QString name = m_newLabelEdit->text();
    if (index < 0 || index >= m_labels.size() || name.isEmpty())
        return;
    m_labels[index] = name;
    FillList();
}
