#include "objects/ShapeDlg.h"

#include "common/ColorBox.h"
#include "common/ColorRef.h"
#include "common/DialogData.h"
#include "objects/KindDlgHelpers.h"
#include "objects/ObjectList.h"
#include "objects/ViewContext.h"

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

namespace {

std::function<bool(CShapeDlgData&)>& Runner()
{
    static std::function<bool(CShapeDlgData&)> runner;
    return runner;
}

// The list's selected name, or the stored text when nothing is selected.
QString SelectedName(const QComboBox* combo, const QStringList& names, const QString& stored)
{
    const int i = combo->currentIndex();
    return i >= 0 && i < names.size() ? names[i] : stored;
}

// The edit's number for the preview, without the validation of OK.
int EditValue(const QLineEdit* edit, int previous)
{
    bool ok = false;
    const int value = edit->text().trimmed().toInt(&ok);
    return ok ? value : previous;
}

QLineEdit* NumberEdit(QWidget* parent, int id)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::number(id));
    edit->setMaximumWidth(60);
    return edit;
}

CColorBox* ColorBox(QWidget* parent, int id, COLORREF color)
{
    auto* box = new CColorBox(parent);
    box->setObjectName(QString::number(id));
    box->setMinimumSize(40, 20);
    box->SetColor(color);
    return box;
}

} // namespace

void SetShapeDialogRunner(std::function<bool(CShapeDlgData&)> runner) { Runner() = std::move(runner); }

bool RunShapeDialog(CShapeDlgData& data)
{
    if (Runner())
        return Runner()(data);
    CShapeDlg dialog(data, QApplication::activeWindow());
    if (dialog.exec() != QDialog::Accepted)
        return false;
    data = dialog.GetData();
    return true;
}

CShapeDlg::CShapeDlg(const CShapeDlgData& data, QWidget* parent)
    : QDialog(parent)
    , m_data(data)
{
    setWindowTitle(QStringLiteral("図形オブジェクト設定"));
    auto* grid = new QGridLayout(this);
    int row = 0;

    m_kind = new QComboBox(this);
    m_kind->setObjectName(QStringLiteral("1225"));
    m_kind->addItems(CShapeStyle::Kinds());
    grid->addWidget(new QLabel(QStringLiteral("形状"), this), row, 0);
    grid->addWidget(m_kind, row++, 1, 1, 2);

    m_drawWay = new QComboBox(this);
    m_drawWay->setObjectName(QStringLiteral("1182"));
    m_drawWay->addItems(CShapeStyle::DrawWays());
    grid->addWidget(new QLabel(QStringLiteral("描画方法"), this), row, 0);
    grid->addWidget(m_drawWay, row++, 1, 1, 2);

    m_pen = ColorBox(this, 1274, data.m_style.m_crPen);
    grid->addWidget(new QLabel(QStringLiteral("ペンの色"), this), row, 0);
    grid->addWidget(m_pen, row++, 1);
    m_brush = ColorBox(this, 1275, data.m_style.m_crBrush);
    grid->addWidget(new QLabel(QStringLiteral("ブラシの色"), this), row, 0);
    grid->addWidget(m_brush, row++, 1);

    m_penWidth = NumberEdit(this, 1090);
    auto* penSpin = new CUpDown(m_penWidth, 0, 100, this);
    penSpin->setObjectName(QStringLiteral("1273"));
    grid->addWidget(new QLabel(QStringLiteral("ペンの太さ"), this), row, 0);
    grid->addWidget(m_penWidth, row, 1);
    grid->addWidget(penSpin, row++, 2);

    m_effect = NumberEdit(this, 1091);
    auto* effectSpin = new CUpDown(m_effect, 0, 100, this);
    effectSpin->setObjectName(QStringLiteral("1276"));
    grid->addWidget(new QLabel(QStringLiteral("効果の量"), this), row, 0);
    grid->addWidget(m_effect, row, 1);
    grid->addWidget(effectSpin, row++, 2);

    auto* gradientGroup = new QGroupBox(QStringLiteral("グラデーション"), this);
    auto* gradientGrid = new QGridLayout(gradientGroup);
    m_gradientKind = new QButtonGroup(this);
    const QStringList kinds{QStringLiteral("無効"), QStringLiteral("縦線"), QStringLiteral("横線"), QStringLiteral("枠"),
                            QStringLiteral("円")};
    for (int i = 0; i < kinds.size(); ++i) {
        auto* radio = new QRadioButton(kinds[i], gradientGroup);
        radio->setObjectName(QString::number(1293 + i));
        m_gradientKind->addButton(radio, i);
        gradientGrid->addWidget(radio, 0, i);
    }
    m_start = ColorBox(gradientGroup, 1277, data.m_crGradientStart);
    m_end = ColorBox(gradientGroup, 1278, data.m_crGradientEnd);
    auto* swap = new QPushButton(QStringLiteral("入れ替え"), gradientGroup);
    swap->setObjectName(QStringLiteral("1299"));
    gradientGrid->addWidget(new QLabel(QStringLiteral("開始色"), gradientGroup), 1, 0);
    gradientGrid->addWidget(m_start, 1, 1);
    gradientGrid->addWidget(new QLabel(QStringLiteral("終了色"), gradientGroup), 1, 2);
    gradientGrid->addWidget(m_end, 1, 3);
    gradientGrid->addWidget(swap, 1, 4);
    grid->addWidget(gradientGroup, row++, 0, 1, 3);

    auto* previewGroup = new QGroupBox(QStringLiteral("プレビュー"), this);
    auto* previewLayout = new QHBoxLayout(previewGroup);
    m_preview = new CPreviewStatic(previewGroup);
    m_preview->setObjectName(QStringLiteral("1006"));
    m_preview->setFixedSize(160, 120);
    previewLayout->addWidget(m_preview);
    grid->addWidget(previewGroup, 0, 3, row, 1);

    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole)->setObjectName(QStringLiteral("1"));
    buttons->addButton(QStringLiteral("キャンセル"), QDialogButtonBox::RejectRole)->setObjectName(QStringLiteral("2"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    grid->addWidget(buttons, row, 0, 1, 4);

    // Opening: the lists select by the beginning of the stored texts.
    SelectItemBeginningWith(m_kind, data.m_style.m_strShape);
    SelectItemBeginningWith(m_drawWay, data.m_style.m_strDrawWay);
    UpdateDialogData(this, false, [this](CDataExchange& dx) { exchange(dx); });
    if (QAbstractButton* radio = m_gradientKind->button(data.m_nGradientKind))
        radio->setChecked(true);

    const auto redraw = [this] { UpdatePreview(); };
    connect(m_kind, &QComboBox::currentIndexChanged, this, redraw);
    connect(m_drawWay, &QComboBox::currentIndexChanged, this, redraw);
    connect(m_penWidth, &QLineEdit::textChanged, this, redraw);
    connect(m_effect, &QLineEdit::textChanged, this, redraw);
    for (CColorBox* box : {m_pen, m_brush, m_start, m_end})
        connect(box, &CColorBox::colorChanged, this, redraw);
    connect(m_gradientKind, &QButtonGroup::idClicked, this, redraw);
    connect(swap, &QPushButton::clicked, this, &CShapeDlg::SwapGradientColors);
    QTimer::singleShot(kPreviewDelayMs, this, redraw);
}

CShapeDlg::~CShapeDlg() = default;

void CShapeDlg::exchange(CDataExchange& dx)
{
    DDX_IntSkipEmpty(&dx, 1090, m_data.m_style.m_nPenWidth);
    DDX_IntSkipEmpty(&dx, 1091, m_data.m_style.m_nEffect);
}

CShapeDlgData CShapeDlg::ReadControls() const
{
    CShapeDlgData data = m_data;
    data.m_style.m_strShape = SelectedName(m_kind, CShapeStyle::Kinds(), m_data.m_style.m_strShape);
    data.m_style.m_strDrawWay = SelectedName(m_drawWay, CShapeStyle::DrawWays(), m_data.m_style.m_strDrawWay);
    data.m_style.m_crPen = m_pen->GetColor();
    data.m_style.m_crBrush = m_brush->GetColor();
    data.m_style.m_nPenWidth = EditValue(m_penWidth, m_data.m_style.m_nPenWidth);
    data.m_style.m_nEffect = EditValue(m_effect, m_data.m_style.m_nEffect);
    data.m_nGradientKind = m_gradientKind->checkedId() >= 0 ? m_gradientKind->checkedId() : m_data.m_nGradientKind;
    data.m_crGradientStart = m_start->GetColor();
    data.m_crGradientEnd = m_end->GetColor();
    return data;
}

void CShapeDlg::SwapGradientColors()
{
    const COLORREF start = m_start->GetColor();
    {
        // One redraw for the exchange, not one per box.
        const QSignalBlocker blockStart(m_start), blockEnd(m_end);
        m_start->SetColor(m_end->GetColor());
        m_end->SetColor(start);
    }
    m_start->update();
    m_end->update();
    UpdatePreview();
}

void CShapeDlg::UpdatePreview()
{
    const QRect client = m_preview->contentsRect();
    if (client.isEmpty())
        return;
    if (m_offscreen.size() != client.size())
        m_offscreen = QImage(client.size(), QImage::Format_RGB32);
    CShapeDlgData data = ReadControls();
    auto* shape = new CNolShape;
    shape->ExchangeDialogData(data, TRUE_);
    shape->m_rcPosition = {0, 0, client.width(), client.height()};
    {
        QPainter painter(&m_offscreen);
        QRect area(0, 0, client.width(), client.height());
        painter.fillRect(area.adjusted(-10, -10, 10, 10), palette().color(QPalette::Button));
        CViewContext context;
        context.m_pDC = &painter;
        context.m_rcDest = context.m_rcSource = context.m_rcSticker = {0, 0, 1, 1};
        context.m_nSelectMode = 0;
        CObjectList list(false);
        list.Add(shape);
        list.Draw(&painter, &context);
        list.DetachAll();
    }
    delete shape;
    m_preview->SetImage(m_offscreen);
}

void CShapeDlg::accept()
{
    if (!UpdateDialogData(this, true, [this](CDataExchange& dx) { exchange(dx); }))
        return;
    const CShapeDlgData shown = ReadControls();
    CShapeDlgData data = m_data;
    data.m_style.m_strShape = shown.m_style.m_strShape;
    data.m_style.m_strDrawWay = shown.m_style.m_strDrawWay;
    data.m_style.m_crPen = shown.m_style.m_crPen;
    data.m_style.m_crBrush = shown.m_style.m_crBrush;
    data.m_nGradientKind = shown.m_nGradientKind;
    data.m_crGradientStart = shown.m_crGradientStart;
    data.m_crGradientEnd = shown.m_crGradientEnd;
    m_data = data;
    QDialog::accept();
}
