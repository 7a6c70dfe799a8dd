#include "imaging/EffectDlg.h"

#include "common/Geometry.h"
#include "imaging/ImageView.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

constexpr int kSmallPreviewSide = 120;

CEffectInfo MakeEffect(const char* name, int category, std::array<CEffectInfo::Row, 3> rows = {})
{
    CEffectInfo info;
    info.name = QString::fromUtf8(name);
    info.category = category;
    info.rows = rows;
    return info;
}

CEffectInfo::Row MakeRow(const char* label, int minimum, int maximum, int initial)
{
    return {QString::fromUtf8(label), minimum, maximum, initial};
}

QString ControlId(int id) { return QString::number(id); }

} // namespace

namespace Effects {

std::vector<CEffectInfo> BuildTable()
{
    return {
        MakeEffect("色合い", 0, {MakeRow("赤", -20, 20, 0), MakeRow("緑", -20, 20, 0), MakeRow("青", -20, 20, 0)}),
        MakeEffect("明るさ/コントラスト", 0, {MakeRow("明るさ", -20, 20, 0), MakeRow("コントラスト", -20, 20, 0), {}}),
        MakeEffect("シャドウ/中間色/ハイライト", 0,
                   {MakeRow("シャドウ", 0, 20, 0), MakeRow("中間色", 0, 20, 0), MakeRow("ハイライト", 0, 20, 0)}),
        MakeEffect("セピア調", 0),
        MakeEffect("モノクロ調", 0),
        MakeEffect("ネガティブ", 0),
        MakeEffect("モザイク", 1, {MakeRow("大きさ", 0, 50, 2), {}, {}}),
        MakeEffect("自動調節", 0),
        MakeEffect("版画風", 1, {MakeRow("強さ", 0, 20, 0), {}, {}}),
        MakeEffect("絵画風", 1, {MakeRow("強さ", 0, 20, 0), {}, {}}),
        MakeEffect("色鉛筆", 1),
        MakeEffect("左右反転", 2),
        MakeEffect("上下反転", 2),
    };
}

void Apply(CDib& picture, int index, int a, int b, int c, double mosaicScale)
{
    if (!picture.IsValid())
        return;
    switch (index) {
    case 0: picture.ColorBalance(a / 20.0, b / 20.0, c / 20.0); break;
    case 1:
        picture.Brightness(a);
        picture.Contrast(b);
        break;
    case 2: picture.ShadowMidHighlight(a, b, c); break;
    case 3: picture.Sepia(); break;
    case 4: picture.Monochrome(); break;
    case 5: picture.Negative(); break;
    case 6: picture.Mosaic(a * mosaicScale); break;
    case 7: picture.AutoLevels(); break;
    case 8: picture.PrintStyle(a); break;
    case 9: picture.PaintingStyle(a); break;
    case 10: picture.ColorPencil(); break;
    case 11: picture.Flip(true, false); break;
    case 12: picture.Flip(false, true); break;
    default: break;
    }
}

} // namespace Effects

CEffectDlg::CEffectDlg(QWidget* parent) : QDialog(parent), m_table(Effects::BuildTable())
{
    setWindowTitle(QStringLiteral("エフェクト"));
    buildControls();
    SelectCategory(0);
}

CEffectDlg::~CEffectDlg() = default;

void CEffectDlg::buildControls()
{
    m_view = new CImageView(this);
    m_view->setObjectName(ControlId(1006));
    m_view->setMinimumSize(320, 240);

    m_categories = new QComboBox(this);
    m_categories->setObjectName(ControlId(1150));
    m_categories->addItems({QStringLiteral("色調・明るさ"), QStringLiteral("特殊効果"), QStringLiteral("変形")});
    m_effects = new QListWidget(this);
    m_effects->setObjectName(ControlId(1151));

    auto* rows = new QGridLayout;
    static constexpr int labelIds[3] = {1053, 1052, 1072};
    static constexpr int editIds[3] = {1157, 1158, 1159};
    static constexpr int spinIds[3] = {1163, 1164, 1165};
    static constexpr int sliderIds[3] = {1160, 1161, 1162};
    for (int i = 0; i < 3; ++i) {
        m_labels[i] = new QLabel(this);
        m_labels[i]->setObjectName(ControlId(labelIds[i]));
        m_edits[i] = new QLineEdit(this);
        m_edits[i]->setObjectName(ControlId(editIds[i]));
        m_edits[i]->setMaximumWidth(48);
        m_spins[i] = new QSpinBox(this);
        m_spins[i]->setObjectName(ControlId(spinIds[i]));
        m_spins[i]->setMaximumWidth(20);
        m_sliders[i] = new QSlider(Qt::Horizontal, this);
        m_sliders[i]->setObjectName(ControlId(sliderIds[i]));
        rows->addWidget(m_labels[i], i, 0);
        rows->addWidget(m_edits[i], i, 1);
        rows->addWidget(m_spins[i], i, 2);
        rows->addWidget(m_sliders[i], i, 3);
        connect(m_edits[i], &QLineEdit::textChanged, this, [this, i](const QString& text) {
            if (m_updating)
                return;
            bool ok = false;
            const int value = text.trimmed().toInt(&ok);
            if (ok)
                SetValue(i, value);
        });
        connect(m_spins[i], &QSpinBox::valueChanged, this, [this, i](int value) {
            if (!m_updating)
                SetValue(i, value);
        });
        connect(m_sliders[i], &QSlider::valueChanged, this, [this, i](int value) {
            if (!m_updating)
                SetValue(i, value);
        });
    }

    m_smallView = new QLabel(this);
    m_smallView->setObjectName(ControlId(1156));
    m_smallView->setFixedSize(kSmallPreviewSide, kSmallPreviewSide);
    m_smallView->setFrameShape(QFrame::Box);

    m_provisionalBox = new QCheckBox(QStringLiteral("仮適応"), this);
    m_provisionalBox->setObjectName(ControlId(1154));
    m_commit = new QPushButton(QStringLiteral("確定"), this);
    m_commit->setObjectName(ControlId(1155));
    m_undoButton = new QPushButton(QStringLiteral("一つ元に戻す"), this);
    m_undoButton->setObjectName(ControlId(1216));
    m_zoomIn = new QPushButton(QStringLiteral("拡大"), this);
    m_zoomIn->setObjectName(ControlId(1084));
    m_zoomOut = new QPushButton(QStringLiteral("縮小"), this);
    m_zoomOut->setObjectName(ControlId(1085));
    struct Arrow {
        int id;
        const char* text;
        int dx;
        int dy;
    };
    static constexpr Arrow arrows[] = {{1113, "←", -1, 0}, {1114, "→", 1, 0}, {1112, "↑", 0, -1}, {1111, "↓", 0, 1}};
    auto* moves = new QHBoxLayout;
    for (const Arrow& arrow : arrows) {
        auto* button = new QPushButton(QString::fromUtf8(arrow.text), this);
        button->setObjectName(ControlId(arrow.id));
        const int dx = arrow.dx;
        const int dy = arrow.dy;
        connect(button, &QPushButton::clicked, this, [this, dx, dy] { MoveView(dx, dy); });
        moves->addWidget(button);
    }

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("1"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("2"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    connect(m_categories, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (!m_updating)
            SelectCategory(index);
    });
    connect(m_effects, &QListWidget::currentRowChanged, this, [this](int row) {
        if (!m_updating)
            SelectEffect(row);
    });
    connect(m_provisionalBox, &QCheckBox::toggled, this, [this](bool on) {
        if (!m_updating)
            SetProvisional(on);
    });
    connect(m_commit, &QPushButton::clicked, this, &CEffectDlg::Commit);
    connect(m_undoButton, &QPushButton::clicked, this, &CEffectDlg::Undo);
    connect(m_zoomIn, &QPushButton::clicked, this, [this] {
        m_view->ZoomIn();
        refreshView();
    });
    connect(m_zoomOut, &QPushButton::clicked, this, [this] {
        m_view->ZoomOut();
        refreshView();
    });

    auto* zooms = new QHBoxLayout;
    zooms->addWidget(m_zoomIn);
    zooms->addWidget(m_zoomOut);
    auto* left = new QVBoxLayout;
    left->addWidget(m_view, 1);
    left->addLayout(zooms);
    left->addLayout(moves);
    auto* right = new QVBoxLayout;
    right->addWidget(m_categories);
    right->addWidget(m_effects);
    right->addLayout(rows);
    right->addWidget(m_smallView, 0, Qt::AlignHCenter);
    right->addWidget(m_provisionalBox);
    right->addWidget(m_commit);
    right->addWidget(m_undoButton);
    right->addWidget(buttons);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left, 1);
    layout->addLayout(right);
    updateButtons();
}

void CEffectDlg::SetSource(CDib* source)
{
    m_pSource = source;
    m_view->SetImage(source);
    if (source && source->IsValid())
        m_view->SetScrollPos(source->GetWidth() / 2, source->GetHeight() / 2);
    dropProvisional();
    m_undo.reset();
    rebuildSmallCopy();
    redrawSmallPreview();
    refreshView();
}

int CEffectDlg::SelectedEffect() const
{
    const int row = m_effects->currentRow();
    return row >= 0 && row < int(m_shownEffects.size()) ? m_shownEffects[size_t(row)] : -1;
}

void CEffectDlg::SelectCategory(int category)
{
    m_updating = true;
    m_categories->setCurrentIndex(category);
    m_effects->clear();
    m_shownEffects.clear();
    for (size_t i = 0; i < m_table.size(); ++i) {
        if (m_table[i].category != category)
            continue;
        m_effects->addItem(m_table[i].name);
        m_shownEffects.push_back(int(i));
    }
    m_updating = false;
    SelectEffect(m_shownEffects.empty() ? -1 : 0);
}

void CEffectDlg::SelectEffect(int row)
{
    m_updating = true;
    m_effects->setCurrentRow(row);
    const int index = SelectedEffect();
    for (size_t i = 0; i < 3; ++i) {
        const CEffectInfo::Row info = index >= 0 ? m_table[size_t(index)].rows[i] : CEffectInfo::Row{};
        const bool used = !info.label.isEmpty();
        m_values[i] = info.initial;
        m_labels[i]->setText(info.label);
        m_edits[i]->setVisible(used);
        m_spins[i]->setVisible(used);
        m_sliders[i]->setVisible(used);
        m_spins[i]->setRange(info.minimum, info.maximum);
        m_sliders[i]->setRange(info.minimum, info.maximum);
        m_edits[i]->setText(QString::number(info.initial));
        m_spins[i]->setValue(info.initial);
        m_sliders[i]->setValue(info.initial);
    }
    m_updating = false;
    dropProvisional();
    redrawSmallPreview();
    refreshView();
}

void CEffectDlg::SetValue(int row, int value)
{
    if (row < 0 || row > 2)
        return;
    m_values[size_t(row)] = value;
    m_updating = true;
    if (m_edits[row]->text().trimmed().toInt() != value || m_edits[row]->text().trimmed().isEmpty())
        m_edits[row]->setText(QString::number(value));
    m_spins[row]->setValue(value);
    m_sliders[row]->setValue(value);
    m_updating = false;
    redrawSmallPreview();
}

void CEffectDlg::applySelected(CDib& picture) const
{
    const int index = SelectedEffect();
    if (index < 0 || !m_pSource)
        return;
    const double scale = SafeDivide(picture.GetWidth(), m_pSource->GetWidth());
    Effects::Apply(picture, index, m_values[0], m_values[1], m_values[2], scale);
}

void CEffectDlg::SetProvisional(bool on)
{
    if (on && m_pSource && m_pSource->IsValid()) {
        m_provisional = std::make_unique<CDib>(*m_pSource);
        applySelected(*m_provisional);
        m_view->SetImage(m_provisional.get());
    } else {
        dropProvisional();
    }
    m_updating = true;
    m_provisionalBox->setChecked(m_provisional != nullptr);
    m_updating = false;
    refreshView();
}

void CEffectDlg::Commit()
{
    if (!m_pSource || !m_pSource->IsValid())
        return;
    m_undo = std::make_unique<CDib>(*m_pSource);
    if (m_provisional)
        *m_pSource = std::move(*m_provisional);
    else
        applySelected(*m_pSource);
    dropProvisional();
    rebuildSmallCopy();
    redrawSmallPreview();
    refreshView();
}

void CEffectDlg::Undo()
{
    if (!m_undo || !m_pSource)
        return;
    *m_pSource = std::move(*m_undo);
    m_undo.reset();
    dropProvisional();
    rebuildSmallCopy();
    redrawSmallPreview();
    refreshView();
}

void CEffectDlg::MoveView(int dx, int dy)
{
    const CDib* shown = m_view->GetImage();
    if (!shown || !shown->IsValid())
        return;
    const Rect visible = m_view->GetViewRect();
    const int w = visible.Width();
    const int h = visible.Height();
    Point centre = m_view->GetScrollPos();
    if (dx < 0)
        centre.x = std::max(TruncToInt(centre.x - 0.8 * w), w / 2 + 10);
    if (dx > 0)
        centre.x = std::min(TruncToInt(centre.x + 0.8 * w), shown->GetWidth() - w / 2 - 10);
    if (dy < 0)
        centre.y = std::max(TruncToInt(centre.y - 0.8 * h), h / 2 + 10);
    if (dy > 0)
        centre.y = std::min(TruncToInt(centre.y + 0.8 * h), shown->GetHeight() - h / 2 - 10);
    m_view->SetScrollPos(centre.x, centre.y);
    refreshView();
}

void CEffectDlg::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    refreshView();
}

void CEffectDlg::rebuildSmallCopy()
{
    m_small.Free();
    if (!m_pSource || !m_pSource->IsValid())
        return;
    const Rect area = MakeSizeRect(0, 0, m_smallView->contentsRect().width(), m_smallView->contentsRect().height());
    const Rect fitted = FitRectInside(area, m_pSource->GetRect());
    if (fitted.IsEmpty())
        return;
    m_pSource->StretchTo(fitted.Width(), fitted.Height(), &m_small);
}

void CEffectDlg::redrawSmallPreview()
{
    const QSize size = m_smallView->contentsRect().size();
    QImage image(size, QImage::Format_RGB32);
    image.fill(palette().color(QPalette::Button));
    if (m_small.IsValid()) {
        CDib changed(m_small);
        applySelected(changed);
        Rect area{0, 0, size.width(), size.height()};
        InflateRect(area, -3, -3);
        const Rect fitted = FitRectInside(area, changed.GetRect());
        QPainter painter(&image);
        changed.Draw(&painter, changed.GetRect(), fitted);
    }
    m_smallPreview = image;
    m_smallView->setPixmap(QPixmap::fromImage(image));
}

void CEffectDlg::dropProvisional()
{
    m_provisional.reset();
    m_view->SetImage(m_pSource);
    if (m_provisionalBox) {
        m_updating = true;
        m_provisionalBox->setChecked(false);
        m_updating = false;
    }
}

void CEffectDlg::refreshView()
{
    updateButtons();
    m_view->Refresh();
}

void CEffectDlg::updateButtons()
{
    m_undoButton->setEnabled(m_undo != nullptr);
    m_zoomIn->setEnabled(m_view->CanZoomIn());
    m_zoomOut->setEnabled(m_view->CanZoomOut());
}

namespace {

std::function<bool(CDib&)>& EffectRunner()
{
    static std::function<bool(CDib&)> runner;
    return runner;
}

} // namespace

void SetEffectDialogRunner(std::function<bool(CDib&)> runner)
{
    EffectRunner() = std::move(runner);
}

bool RunEffectDialog(CDib& picture, QWidget* parent)
{
    if (!picture.IsValid())
        return false;
    CDib working(picture);
    bool accepted = false;
    if (EffectRunner()) {
        accepted = EffectRunner()(working);
    } else {
        CEffectDlg dialog(parent);
        dialog.SetSource(&working);
        accepted = dialog.exec() == QDialog::Accepted;
    }
    if (!accepted)
        return false;
    picture = std::move(working);
    return true;
}
