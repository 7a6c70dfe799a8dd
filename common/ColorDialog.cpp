#include "common/ColorDialog.h"

#include "common/ColorRef.h"
#include "common/ColorSpectrum.h"
#include "common/FileHelpers.h"
#include "common/Geometry.h"
#include "common/LuminanceBar.h"
#include "common/ResourceLookup.h"
#include "common/ScreenColorPicker.h"
#include "platform/UserPrompt.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The basic colours of the system's colour dialog, row by row (0xRRGGBB).
constexpr unsigned basicColors[48] = {
    0xFF8080, 0xFFFF80, 0x80FF80, 0x00FF80, 0x80FFFF, 0x0080FF, 0xFF80C0, 0xFF80FF,
    0xFF0000, 0xFFFF00, 0x80FF00, 0x00FF40, 0x00FFFF, 0x0080C0, 0x8080C0, 0xFF00FF,
    0x804040, 0xFF8040, 0x00FF00, 0x008080, 0x004080, 0x8080FF, 0x800040, 0xFF0080,
    0x800000, 0xFF8000, 0x008000, 0x008040, 0x0000FF, 0x0000A0, 0x800080, 0x8000FF,
    0x400000, 0x804000, 0x004000, 0x004040, 0x000080, 0x000040, 0x400040, 0x400080,
    0x000000, 0x808000, 0x808040, 0x808080, 0x408080, 0xC0C0C0, 0x400040, 0xFFFFFF,
};

// Hue, saturation and luminance in the dialog's scales: hue 0..239, the others 0..240.
struct Hsl {
    int hue;
    int saturation;
    int luminance;
};

Hsl hslOf(COLORREF color)
{
    QColor c = ColorRefToQColor(color);
    float hue = std::max(0.0f, c.hslHueF());   // grey has no hue: 0
    return {RoundToInt(hue * 240) % 240, RoundToInt(c.hslSaturationF() * 240), RoundToInt(c.lightnessF() * 240)};
}

COLORREF colorOf(const Hsl& hsl)
{
    float hue = std::clamp(hsl.hue, 0, 239) / 240.0f;
    float saturation = std::clamp(hsl.saturation, 0, 240) / 240.0f;
    float luminance = std::clamp(hsl.luminance, 0, 240) / 240.0f;
    return QColorToColorRef(QColor::fromHslF(hue, saturation, luminance));
}

int editValue(const QLineEdit* edit)
{
    return edit->text().toInt();
}

bool askNameWithInputBox(QString& name, QWidget* parent)
{
    bool ok = false;
    QString text = QInputDialog::getText(parent, QStringLiteral("追加"), QStringLiteral("名前"), QLineEdit::Normal,
                                         QString(), &ok);
    if (ok)
        name = text;
    return ok;
}

void setSampleColor(QWidget* sample, COLORREF color)
{
    QPalette palette = sample->palette();
    palette.setColor(QPalette::Window, ColorRefToQColor(color));
    sample->setPalette(palette);
}

ColorDialogRunner& installedRunner()
{
    static ColorDialogRunner runner;
    return runner;
}

}  // namespace

bool RunColorDialog(COLORREF& color, DWORD flags, QWidget* parent)
{
    if (installedRunner())
        return installedRunner()(color, flags, parent);
    CColorDialogEx dialog(color, flags, parent);
    if (dialog.DoModal() != IDOK)
        return false;
    color = dialog.GetColor();
    return true;
}

void SetColorDialogRunner(ColorDialogRunner runner)
{
    installedRunner() = std::move(runner);
}

CColorDialogEx::CColorDialogEx(COLORREF initial, DWORD flags, QWidget* parent)
    : QDialog(parent), m_dwFlags(flags | CC_ENABLEHOOK | CC_ENABLETEMPLATE), m_crResult(initial)
{
    setWindowTitle(QStringLiteral("色の選択"));
    m_askName = [this](QString& name) { return askNameWithInputBox(name, this); };
    buildControls();
    SetCurrentColor(initial);
    m_bListLoadFailed = !m_namedColors.LoadFile(GetAppFilePath(CCustomColors::FileName()));
    fillList();
}

CColorDialogEx::~CColorDialogEx()
{
    // Gone without a word: the dialog's controls are on their way out too.
    delete m_picker;
}

QWidget* CColorDialogEx::buildBasicColors()
{
    auto* box = new QWidget;
    auto* grid = new QGridLayout(box);
    grid->setSpacing(3);
    grid->setContentsMargins(0, 0, 0, 0);
    for (int i = 0; i < 48; ++i) {
        unsigned rgb = basicColors[i];
        COLORREF color = RGB(BYTE(rgb >> 16), BYTE(rgb >> 8), BYTE(rgb));
        auto* swatch = new QToolButton;
        swatch->setFixedSize(20, 16);
        swatch->setAutoRaise(false);
        swatch->setStyleSheet(QStringLiteral("background-color: %1;").arg(ColorRefToQColor(color).name()));
        QObject::connect(swatch, &QToolButton::clicked, this, [this, color] { SetCurrentColor(color); });
        grid->addWidget(swatch, i / 8, i % 8);
    }
    return box;
}

QLineEdit* CColorDialogEx::addEdit(QGridLayout* grid, int row, int column, const QString& label, int id, int top)
{
    auto* edit = new QLineEdit;
    edit->setObjectName(QString::number(id));
    edit->setValidator(new QIntValidator(0, top, edit));
    edit->setMaxLength(3);
    edit->setFixedWidth(40);
    auto* caption = new QLabel(label);
    caption->setBuddy(edit);
    grid->addWidget(caption, row, column);
    grid->addWidget(edit, row, column + 1);
    return edit;
}

void CColorDialogEx::buildControls()
{
    auto* left = new QVBoxLayout;
    // The label's key (Alt+B) moves to the colours it names; a label without
    // a buddy would show its "&" as it stands.
    auto* basicLabel = new QLabel(QStringLiteral("基本色(&B):"));
    left->addWidget(basicLabel);
    QWidget* basicColors = buildBasicColors();
    basicLabel->setBuddy(basicColors);
    left->addWidget(basicColors);

    auto* listLabel = new QLabel(QStringLiteral("カスタムカラー(&C)"));
    left->addWidget(listLabel);
    QTreeWidget* list = m_colorList.Create(this);
    list->setObjectName(QStringLiteral("1300"));
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    listLabel->setBuddy(list);
    m_colorList.AddColumn(QStringLiteral("作成した色"), 170);
    m_colorList.AddColumn(QStringLiteral("RGB"), 80);
    m_colorList.CreateColumns();
    QObject::connect(list, &QTreeWidget::itemSelectionChanged, this, [this] { onListSelectionChanged(); });
    left->addWidget(list);

    auto* listButtons = new QHBoxLayout;
    auto* add = new QPushButton(QStringLiteral("追加(&A)"));
    add->setObjectName(QStringLiteral("1301"));
    auto* remove = new QPushButton(QStringLiteral("削除(&D)"));
    remove->setObjectName(QStringLiteral("1302"));
    listButtons->addWidget(add);
    listButtons->addWidget(remove);
    left->addLayout(listButtons);
    auto* capture = new QPushButton(QStringLiteral("画面からキャプチャー(&A)"));
    capture->setObjectName(QStringLiteral("713"));
    left->addWidget(capture);
    for (QPushButton* button : {add, remove, capture})
        button->setAutoDefault(false);
    QObject::connect(add, &QPushButton::clicked, this, [this] { OnAdd(); });
    QObject::connect(remove, &QPushButton::clicked, this, [this] { OnDelete(); });
    QObject::connect(capture, &QPushButton::clicked, this, [this] { StartPicking(); });

    auto* right = new QVBoxLayout;
    auto* field = new QHBoxLayout;
    m_spectrum = new CColorSpectrum;
    m_luminanceBar = new CLuminanceBar;
    field->addWidget(m_spectrum, 1);
    field->addWidget(m_luminanceBar);
    right->addLayout(field);
    m_spectrum->onPicked = [this](int hue, int saturation) {
        Hsl hsl{hue, saturation, editValue(m_luminanceEdit)};
        showColor(colorOf(hsl), hsl.hue, hsl.saturation, hsl.luminance);
    };
    m_luminanceBar->onPicked = [this](int luminance) {
        Hsl hsl{editValue(m_hueEdit), editValue(m_saturationEdit), luminance};
        showColor(colorOf(hsl), hsl.hue, hsl.saturation, hsl.luminance);
    };

    auto* values = new QGridLayout;
    m_sample = new QFrame;
    static_cast<QFrame*>(m_sample)->setFrameShape(QFrame::Box);
    m_sample->setObjectName(QStringLiteral("709"));
    m_sample->setAutoFillBackground(true);
    m_sample->setMinimumSize(60, 40);
    values->addWidget(m_sample, 0, 0, 3, 1);
    m_hueEdit = addEdit(values, 0, 1, QStringLiteral("色合い(&E):"), 703, 239);
    m_saturationEdit = addEdit(values, 1, 1, QStringLiteral("鮮やかさ(&S):"), 704, 240);
    m_luminanceEdit = addEdit(values, 2, 1, QStringLiteral("明るさ(&L):"), 705, 240);
    m_redEdit = addEdit(values, 0, 3, QStringLiteral("赤(&R):"), 706, 255);
    m_greenEdit = addEdit(values, 1, 3, QStringLiteral("緑(&G):"), 707, 255);
    m_blueEdit = addEdit(values, 2, 3, QStringLiteral("青(&U):"), 708, 255);
    right->addLayout(values);
    for (QLineEdit* edit : {m_redEdit, m_greenEdit, m_blueEdit})
        QObject::connect(edit, &QLineEdit::textEdited, this, [this] { onRgbEdited(); });
    for (QLineEdit* edit : {m_hueEdit, m_saturationEdit, m_luminanceEdit})
        QObject::connect(edit, &QLineEdit::textEdited, this, [this] { onHslEdited(); });

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* ok = new QPushButton(QStringLiteral("OK"));
    ok->setObjectName(QStringLiteral("1"));
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("キャンセル"));
    cancel->setObjectName(QStringLiteral("2"));
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    QObject::connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    QObject::connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    right->addStretch();
    right->addLayout(buttons);

    auto* top = new QHBoxLayout(this);
    top->addLayout(left);
    top->addLayout(right, 1);
}

int CColorDialogEx::DoModal()
{
    return exec() == QDialog::Accepted ? IDOK : IDCANCEL;
}

void CColorDialogEx::SetCurrentColor(COLORREF color)
{
    Hsl hsl = hslOf(color);
    showColor(color & 0xFFFFFF, hsl.hue, hsl.saturation, hsl.luminance);
}

COLORREF CColorDialogEx::GetCurrentColor() const
{
    return RGB(BYTE(editValue(m_redEdit) & 0xFF), BYTE(editValue(m_greenEdit) & 0xFF), BYTE(editValue(m_blueEdit) & 0xFF));
}

// Shows the colour everywhere; the edit being typed into keeps its text.
void CColorDialogEx::showColor(COLORREF color, int hue, int saturation, int luminance)
{
    const struct {
        QLineEdit* edit;
        int value;
    } fields[] = {{m_hueEdit, hue},
                  {m_saturationEdit, saturation},
                  {m_luminanceEdit, luminance},
                  {m_redEdit, GetRValue(color)},
                  {m_greenEdit, GetGValue(color)},
                  {m_blueEdit, GetBValue(color)}};
    for (const auto& f : fields)
        if (!f.edit->hasFocus() || f.edit->text().toInt() != f.value)
            f.edit->setText(QString::number(f.value));
    m_spectrum->SetHueSaturation(hue, saturation);
    m_luminanceBar->SetColor(hue, saturation, luminance);
    setSampleColor(m_sample, color);
}

void CColorDialogEx::onRgbEdited()
{
    SetCurrentColor(GetCurrentColor());
}

void CColorDialogEx::onHslEdited()
{
    Hsl hsl{editValue(m_hueEdit), editValue(m_saturationEdit), editValue(m_luminanceEdit)};
    showColor(colorOf(hsl), hsl.hue, hsl.saturation, hsl.luminance);
}

void CColorDialogEx::fillList()
{
    m_bFilling = true;
    m_colorList.DeleteAllItems();
    for (int i = 0; i < m_namedColors.GetCount(); ++i) {
        COLORREF color = m_namedColors.m_colors[i];
        QString rgb = QStringLiteral("(%1,%2,%3)").arg(GetRValue(color)).arg(GetGValue(color)).arg(GetBValue(color));
        m_colorList.AddRow({m_namedColors.m_names[i], rgb}, quintptr(i));
    }
    m_bFilling = false;
}

void CColorDialogEx::onListSelectionChanged()
{
    if (m_bFilling)
        return;
    QList<DWORD> rows;
    if (m_colorList.GetSelectedItems(rows, true) == 0)
        return;
    int index = int(m_colorList.GetItemData(int(rows[0])));
    if (index >= 0 && index < m_namedColors.GetCount())
        SetCurrentColor(m_namedColors.m_colors[index]);
}

void CColorDialogEx::OnAdd()
{
    QString name;
    if (!m_askName || !m_askName(name))
        return;
    m_namedColors.Add(GetCurrentColor(), name);
    m_bListChanged = true;
    fillList();
}

void CColorDialogEx::OnDelete()
{
    QList<DWORD> rows;
    if (m_colorList.GetSelectedItems(rows, true) == 0)
        return;
    if (m_namedColors.RemoveAt(int(m_colorList.GetItemData(int(rows[0]))))) {
        m_bListChanged = true;
        fillList();
    }
}

CScreenColorPicker* CColorDialogEx::GetPicker() const
{
    return m_picker;
}

void CColorDialogEx::StartPicking()
{
    StartPicking(CScreenColorPicker::GrabScreen());
}

void CColorDialogEx::StartPicking(const QImage& screen)
{
    if (m_picker)
        return;
    m_crBeforePicking = GetCurrentColor();
    m_bPicking = 1;
    m_picker = new CScreenColorPicker(
        screen, [this](COLORREF color) { SetCurrentColor(color); },
        [this](bool kept, COLORREF color) { finishPicking(kept, color); });
    m_picker->setCursor(LoadCursorResource(215, Qt::CrossCursor));
    m_picker->show();
    m_picker->raise();
    m_picker->grabMouse();
}

void CColorDialogEx::finishPicking(bool kept, COLORREF color)
{
    m_bPicking = 0;
    m_picker = nullptr;   // it closes and deletes itself
    SetCurrentColor(kept ? color : m_crBeforePicking);
    update();
}

void CColorDialogEx::done(int result)
{
    if (m_picker)
        m_picker->close();
    if (result == QDialog::Accepted)
        m_crResult = GetCurrentColor();
    // An unreadable file is not replaced by an empty list unless the user changed it.
    if (!m_bListLoadFailed || m_bListChanged)
        m_namedColors.SaveFile(GetAppFilePath(CCustomColors::FileName()));
    QDialog::done(result);
}
