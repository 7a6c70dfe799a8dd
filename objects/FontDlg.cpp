#include "objects/FontDlg.h"

#include "common/ColorBox.h"
#include "common/DialogData.h"
#include "common/FontSizeCombo.h"
#include "common/Geometry.h"
#include "common/Hint.h"
#include "common/ProfileHelper.h"
#include "common/TimeLog.h"
#include "objects/ArcReferenceDlg.h"
#include "objects/NolText.h"
#include "objects/ScreenFaces.h"
#include "objects/TextDialogHooks.h"
#include "objects/TextDirectionDlg.h"
#include "objects/ViewContext.h"
#include "platform/UserPrompt.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QEvent>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabBar>
#include <QVBoxLayout>

#include <cmath>

namespace {

std::function<bool(CFontDlgData&)>& Runner()
{
    static std::function<bool(CFontDlgData&)> runner;
    return runner;
}

struct Hooks {
    std::function<bool(QString&)> cddb;
    std::function<bool(Point&)> arc;
    std::function<bool(LOGFONT&)> direction;
};

Hooks& TheHooks()
{
    static Hooks hooks;
    return hooks;
}

const QString kSection = QStringLiteral("Text");
const QString kNoPreview = QStringLiteral("NoPreview");

// The logical height of a point size as the dialog has always computed it.
LONG HeightOfPoints(int points)
{
    return TruncToInt(points * -1.3333 - 0.5);
}

// The preview area: it asks the dialog to draw into a picture of its size.
class CTextPreview : public QWidget {
public:
    CTextPreview(QWidget* parent, std::function<void(QPainter&, const QSize&)> draw)
        : QWidget(parent)
        , m_draw(std::move(draw))
    {
        setMinimumSize(260, 90);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QImage picture(size(), QImage::Format_RGB32);
        picture.fill(palette().color(QPalette::Button));
        {
            QPainter painter(&picture);
            m_draw(painter, size());
        }
        QPainter(this).drawImage(0, 0, picture);
    }

private:
    std::function<void(QPainter&, const QSize&)> m_draw;
};

QSpinBox* Spin(QWidget* parent, int id, int lo, int hi, bool wrap = false)
{
    auto* spin = new QSpinBox(parent);
    spin->setObjectName(QString::number(id));
    spin->setRange(lo, hi);
    spin->setWrapping(wrap);
    return spin;
}

QCheckBox* Check(QWidget* parent, int id, const QString& text)
{
    auto* box = new QCheckBox(text, parent);
    box->setObjectName(QString::number(id));
    return box;
}

QPushButton* Button(QWidget* parent, int id, const QString& text)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QString::number(id));
    button->setAutoDefault(false);
    return button;
}

}  // namespace

// ---- the runner and the hooks ----------------------------------------------------

void SetFontDialogRunner(std::function<bool(CFontDlgData&)> runner)
{
    Runner() = std::move(runner);
}

bool RunFontDialog(CFontDlgData& data)
{
    if (Runner())
        return Runner()(data);
    // A drag under way holds the mouse: no dialog then.
    if (QWidget::mouseGrabber())
        return false;
    CFontDlg dialog(data, QApplication::activeWindow());
    if (dialog.exec() != QDialog::Accepted)
        return false;
    data = dialog.GetData();
    return true;
}

void CFontDlg::SetCdDatabaseHook(std::function<bool(QString&)> hook) { TheHooks().cddb = std::move(hook); }
void CFontDlg::SetArcReferenceRunner(std::function<bool(Point&)> runner) { TheHooks().arc = std::move(runner); }
void CFontDlg::SetTextDirectionRunner(std::function<bool(LOGFONT&)> runner)
{
    TheHooks().direction = std::move(runner);
}

// ---- construction ----------------------------------------------------------------

CFontDlg::CFontDlg(const CFontDlgData& data, QWidget* parent)
    : QDialog(parent)
    , m_data(data)
{
    setWindowTitle(QStringLiteral("挿入するテキストの設定"));
    WriteLog(QStringLiteral("CFontDlg::OnInitDialog"));
    m_bLoading = true;
    m_bNoPreview = CProfileHelper::GetProfileInt(kSection, kNoPreview, 0);
    m_nAngle = data.m_nAngleDegrees;
    m_bBold = data.m_font.lfWeight != 400 && data.m_font.lfWeight != 0 ? 1 : 0;
    m_bItalic = data.m_font.lfItalic != 0 ? 1 : 0;
    BuildControls();
    FillFaces();
    m_strFace = GetFaceName(data.m_font);
    m_strSize = FontHeightToPoints(data.m_font.lfHeight);
    FillSizesFor(m_strFace);
    UpdateData(false);
    m_text->setFocus();
    m_bLoading = false;
    m_bSizeOrAngleChanged = 0;
    m_bSizeChanged = m_bAngleChanged = false;
    ConnectPreview();
    EnableDecorationControls();
    UpdatePreview();
}

CFontDlg::~CFontDlg() = default;

void CFontDlg::BuildControls()
{
    auto* grid = new QGridLayout(this);
    grid->addWidget(BuildFontBox(), 0, 0);
    grid->addWidget(BuildTextBox(), 1, 0);
    grid->addWidget(BuildDirectionBox(), 0, 1);
    grid->addWidget(BuildDecorationBox(), 1, 1);
    grid->addWidget(BuildLayoutBox(), 2, 0, 1, 2);

    auto* frame = new QGroupBox(QStringLiteral("プレビュー"), this);
    auto* frameLayout = new QVBoxLayout(frame);
    m_preview = new CTextPreview(frame, [this](QPainter& p, const QSize& s) {
        if (m_bNoPreview)
            return;
        CNolText text;
        CFontDlgData data = GetData();
        text.ExchangeDialog(data, TRUE_);
        text.m_logFont.lfEscapement = data.m_nAngleDegrees * 10;
        text.SetAngle(0.0);
        text.m_rcPosition = {0, 0, s.width(), s.height()};
        CViewContext context;
        context.m_pDC = &p;
        context.m_rcDest = context.m_rcSource = text.m_rcPosition;
        context.m_nStickerIndex = 0;
        text.Draw(&p, &context);
    });
    m_preview->setObjectName(QStringLiteral("1006"));
    frameLayout->addWidget(m_preview);
    grid->addWidget(frame, 3, 0, 1, 2);

    m_antiAlias = Check(this, 1223, QStringLiteral("アンチエイリアス"));
    m_antiAlias->hide();
    m_noPreview = Check(this, 1284, QStringLiteral("プレビューしない"));
    m_noPreview->hide();

    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole)->setObjectName(QStringLiteral("1"));
    buttons->addButton(QStringLiteral("キャンセル"), QDialogButtonBox::RejectRole)->setObjectName(QStringLiteral("2"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    grid->addWidget(buttons, 4, 0, 1, 2);
}

QWidget* CFontDlg::BuildFontBox()
{
    auto* box = new QGroupBox(QStringLiteral("フォント"), this);
    auto* row = new QHBoxLayout(box);
    m_face = new QComboBox(box);
    m_face->setObjectName(QStringLiteral("1186"));
    m_face->setEditable(true);
    m_face->setMinimumWidth(180);
    m_size = new CFontSizeCombo(box);
    m_size->setObjectName(QStringLiteral("1138"));
    m_size->setEditable(true);
    row->addWidget(m_face, 1);
    row->addWidget(m_size);
    const int ids[4] = {1002, 1004, 1041, 1040};
    const char* texts[4] = {"B", "I", "U", "S"};
    for (int i = 0; i < 4; ++i) {
        m_style[i] = Button(box, ids[i], QString::fromLatin1(texts[i]));
        m_style[i]->setCheckable(true);
        m_style[i]->setMaximumWidth(28);
        row->addWidget(m_style[i]);
    }
    return box;
}

QWidget* CFontDlg::BuildTextBox()
{
    auto* box = new QGroupBox(QStringLiteral("テキスト"), this);
    auto* column = new QVBoxLayout(box);
    m_text = new QPlainTextEdit(box);
    m_text->setObjectName(QStringLiteral("1043"));
    column->addWidget(m_text);
    auto* row = new QHBoxLayout;
    m_placeholder = new QComboBox(box);
    m_placeholder->setObjectName(QStringLiteral("1182"));
    m_placeholder->setToolTip(QStringLiteral("定型句の挿入"));
    TextDialogHooks::FillPlaceholders(m_placeholder, m_placeholderKeys);
    row->addWidget(m_placeholder, 1);
    auto* csv = Button(box, 1348, QStringLiteral("CSVファイルから読み込む"));
    connect(csv, &QPushButton::clicked, this, &CFontDlg::OnCsv);
    row->addWidget(csv);
    column->addLayout(row);
    auto* cddb = Button(box, 1307, QStringLiteral("Free CDDBからデータを取得"));
    connect(cddb, &QPushButton::clicked, this, &CFontDlg::OnCdDatabase);
    column->addWidget(cddb);
    return box;
}

QWidget* CFontDlg::BuildDirectionBox()
{
    auto* box = new QGroupBox(QStringLiteral("文字の方向・角度"), this);
    auto* grid = new QGridLayout(box);
    m_angle = Spin(box, 1231, 0, 360);
    grid->addWidget(new QLabel(QStringLiteral("角度"), box), 0, 0);
    grid->addWidget(m_angle, 0, 1);
    m_rotation = new QComboBox(box);
    m_rotation->setObjectName(QStringLiteral("1083"));
    m_rotation->addItems({QStringLiteral("手動設定"), QStringLiteral("右回転(縦書)"), QStringLiteral("左回転"),
                          QStringLiteral("上下逆転"), QStringLiteral("回転させない")});
    m_rotation->setCurrentIndex(0);
    grid->addWidget(m_rotation, 0, 2);
    auto* vertical = Button(box, 1226, QStringLiteral("縦書きにする"));
    auto* direction = Button(box, 1227, QStringLiteral("文字の方向変更"));
    grid->addWidget(vertical, 1, 1);
    grid->addWidget(direction, 1, 2);
    connect(m_rotation, &QComboBox::activated, this, &CFontDlg::OnRotationPreset);
    connect(vertical, &QPushButton::clicked, this, &CFontDlg::OnVertical);
    connect(direction, &QPushButton::clicked, this, &CFontDlg::OnTextDirection);
    connect(m_angle, &QSpinBox::valueChanged, this, [this] {
        if (!m_bLoading) {
            m_bSizeOrAngleChanged = 1;
            m_bAngleChanged = true;
        }
    });
    return box;
}

QWidget* CFontDlg::BuildDecorationBox()
{
    auto* box = new QGroupBox(QStringLiteral("装飾"), this);
    auto* grid = new QGridLayout(box);
    m_tabs = new QTabBar(box);
    m_tabs->setObjectName(QStringLiteral("1351"));
    for (const char* name : {"全体", "影", "袋文字", "枠", "背景"})
        m_tabs->addTab(QString::fromUtf8(name));
    m_tabs->setCurrentIndex(0);
    grid->addWidget(m_tabs, 0, 0, 1, 4);
    m_decoEnabled = Check(box, 1350, QStringLiteral("使用する"));
    grid->addWidget(m_decoEnabled, 1, 0);
    m_decoColor = new CColorBox(box);
    m_decoColor->setObjectName(QStringLiteral("1046"));
    m_decoColor->setMinimumSize(40, 20);
    grid->addWidget(m_decoColor, 1, 1);
    m_decoWidth = Spin(box, 1246, 0, 15);
    grid->addWidget(new QLabel(QStringLiteral("幅"), box), 1, 2);
    grid->addWidget(m_decoWidth, 1, 3);
    m_decoAngle = Spin(box, 1343, 0, 359, true);
    grid->addWidget(new QLabel(QStringLiteral("角度"), box), 2, 0);
    grid->addWidget(m_decoAngle, 2, 1);
    m_decoTransparency = Spin(box, 1345, 0, 100);
    grid->addWidget(new QLabel(QStringLiteral("透過"), box), 2, 2);
    grid->addWidget(m_decoTransparency, 2, 3);
    m_decoBlur = Spin(box, 1347, 0, 10);
    m_decoBlur->installEventFilter(this);
    grid->addWidget(new QLabel(QStringLiteral("ぼかし"), box), 3, 0);
    grid->addWidget(m_decoBlur, 3, 1);
    auto* gradient = Check(box, 1352, QStringLiteral("グラデーション"));
    gradient->setEnabled(false);
    grid->addWidget(gradient, 3, 2);
    auto* sample = new QFrame(box);
    sample->setObjectName(QStringLiteral("1047"));
    sample->setFrameShape(QFrame::Box);
    sample->setEnabled(false);
    grid->addWidget(sample, 3, 3);
    connect(m_tabs, &QTabBar::currentChanged, this, &CFontDlg::OnTabChanged);
    connect(m_decoEnabled, &QCheckBox::toggled, this, [this] {
        if (m_bLoading)
            return;
        EnableDecorationControls();
        UpdatePreview();
    });
    connect(m_decoColor, &CColorBox::colorChanged, this, [this] { UpdatePreview(); });
    return box;
}

QWidget* CFontDlg::BuildLayoutBox()
{
    auto* box = new QGroupBox(QStringLiteral("配置"), this);
    auto* grid = new QGridLayout(box);
    m_charExtra = Spin(box, 1239, 0, 1000);
    m_lineExtra = Spin(box, 1244, 0, 1000);
    grid->addWidget(new QLabel(QStringLiteral("文字間隔"), box), 0, 0);
    grid->addWidget(m_charExtra, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("行間隔"), box), 0, 2);
    grid->addWidget(m_lineExtra, 0, 3);
    m_location = new QComboBox(box);
    m_location->setObjectName(QStringLiteral("1225"));
    m_location->addItems({QStringLiteral("左揃え"), QStringLiteral("右揃え"), QStringLiteral("中央揃え"),
                          QStringLiteral("均等割付")});
    grid->addWidget(new QLabel(QStringLiteral("テキストの位置"), box), 1, 0);
    grid->addWidget(m_location, 1, 1);
    m_keepAspect = Check(box, 1285, QStringLiteral("縦横比保護"));
    m_mirror = Check(box, 1218, QStringLiteral("鏡文字"));
    grid->addWidget(m_keepAspect, 1, 2);
    grid->addWidget(m_mirror, 1, 3);
    m_circle = Check(box, 1278, QStringLiteral("円に沿った文字にする"));
    m_outward = new QRadioButton(QStringLiteral("外向き"), box);
    m_outward->setObjectName(QStringLiteral("1279"));
    m_inward = new QRadioButton(QStringLiteral("内向き"), box);
    m_inward->setObjectName(QStringLiteral("1280"));
    auto* group = new QButtonGroup(box);
    group->addButton(m_outward, 0);
    group->addButton(m_inward, 1);
    grid->addWidget(m_circle, 2, 0, 1, 2);
    grid->addWidget(m_outward, 2, 2);
    grid->addWidget(m_inward, 2, 3);
    connect(m_circle, &QCheckBox::clicked, this, &CFontDlg::OnCircleText);
    return box;
}

void CFontDlg::ConnectPreview()
{
    auto preview = [this] {
        if (!m_bLoading)
            UpdatePreview();
    };
    connect(m_text, &QPlainTextEdit::textChanged, this, preview);
    for (QSpinBox* spin : {m_decoWidth, m_decoAngle, m_decoTransparency, m_decoBlur, m_lineExtra})
        connect(spin, &QSpinBox::valueChanged, this, preview);
    connect(m_charExtra, &QSpinBox::valueChanged, this, [this] {
        if (!m_bLoading && !m_bNoPreview)
            UpdatePreview();
    });
    for (QCheckBox* box : {m_keepAspect, m_mirror})
        connect(box, &QCheckBox::toggled, this, preview);
    for (QRadioButton* radio : {m_outward, m_inward})
        connect(radio, &QRadioButton::toggled, this, preview);
    for (QPushButton* button : m_style)
        connect(button, &QPushButton::toggled, this, preview);
    connect(m_location, &QComboBox::currentIndexChanged, this, preview);
    connect(m_face, &QComboBox::currentTextChanged, this, [this](const QString& face) {
        if (m_bLoading)
            return;
        const QString size = m_size->currentText();
        m_bLoading = true;
        FillSizesFor(face);
        const int at = m_size->findText(size);
        if (at >= 0)
            m_size->setCurrentIndex(at);
        else
            m_size->setEditText(size);
        m_bLoading = false;
        UpdatePreview();
    });
    auto sizeChanged = [this] {
        if (m_bLoading)
            return;
        m_bSizeOrAngleChanged = 1;
        m_bSizeChanged = true;
        UpdatePreview();
    };
    connect(m_size, &QComboBox::currentIndexChanged, this, sizeChanged);
    connect(m_size, &QComboBox::editTextChanged, this, sizeChanged);
    connect(m_placeholder, &QComboBox::activated, this, &CFontDlg::OnPlaceholder);
    connect(m_noPreview, &QCheckBox::toggled, this, [this] {
        UpdateData(true);
        UpdatePreview();
    });
}

// ---- faces and sizes -------------------------------------------------------------

QStringList CFontDlg::BuildFaceList(QStringList japanese, QStringList others)
{
    ScreenFaces::Tidy(japanese);
    ScreenFaces::Tidy(others);
    QStringList all;
    for (const QString& f : japanese)
        all << QStringLiteral("@") + f;
    all << japanese << others;
    return all;
}

void CFontDlg::FillFaces()
{
    const ScreenFaces faces = ScreenFaces::Collect();
    m_face->addItems(BuildFaceList(faces.japanese, faces.others));
}

void CFontDlg::FillSizesFor(const QString& face)
{
    QString plain = face.startsWith(u'@') ? face.mid(1) : face;
    m_size->FillSizes(96, SubstituteFaceName(plain));
}

// ---- data exchange ---------------------------------------------------------------

CTextDecoration& CFontDlg::DecorationOf(int tab)
{
    CTextAttr& a = m_data.m_attr;
    switch (tab) {
    case decoShadow: return a.m_shadow;
    case decoOutline: return a.m_outline;
    case decoFrame: return a.m_frame;
    case decoBackground: return a.m_background;
    default: return a.m_fill;
    }
}

int CFontDlg::GetCurrentDecoration() const
{
    const int tab = m_tabs ? m_tabs->currentIndex() : 0;
    return tab < 0 ? 0 : tab;
}

void CFontDlg::LoadDecoration(int tab)
{
    const bool loading = m_bLoading;
    m_bLoading = true;
    const CTextDecoration& d = DecorationOf(tab);
    static const int widthLimit[5] = {0, 15, 15, 100, 0};
    m_decoEnabled->setChecked(d.m_bEnabled != 0);
    m_decoColor->SetColor(d.m_color);
    // A stored value beyond the spin's range is shown as it is.
    m_decoWidth->setRange(0, std::max(widthLimit[std::clamp(tab, 0, 4)], d.m_nWidth));
    m_decoWidth->setValue(d.m_nWidth);
    int angle = d.m_nAngle;
    WrapValue(angle, 360);
    m_decoAngle->setValue(angle);
    m_decoTransparency->setValue(std::clamp(d.m_nTransparency, 0, 100));
    m_decoBlur->setValue(std::clamp(d.m_nBlur, 0, 10));
    m_nShownTab = tab;
    m_bLoading = loading;
}

// Only what the tab lets the user edit is read back: the other words of a
// decoration are carried along untouched.
void CFontDlg::SaveDecoration(int tab)
{
    CTextDecoration& d = DecorationOf(tab);
    d.m_bEnabled = m_decoEnabled->isChecked() ? 1 : 0;
    d.m_color = m_decoColor->GetColor();
    const bool width = tab == decoShadow || tab == decoOutline || tab == decoFrame;
    const bool blur = tab == decoFill || tab == decoShadow;
    if (width)
        d.m_nWidth = m_decoWidth->value();
    if (tab == decoShadow) {
        d.m_nAngle = m_decoAngle->value();
        d.m_nTransparency = m_decoTransparency->value();
    }
    if (blur)
        d.m_nBlur = m_decoBlur->value();
}

void CFontDlg::EnableDecorationControls()
{
    const int tab = GetCurrentDecoration();
    const bool on = m_decoEnabled->isChecked();
    const bool shadow = tab == decoShadow;
    m_decoBlur->setEnabled(on && (tab == decoFill || shadow));
    m_decoTransparency->setEnabled(on && shadow);
    m_decoAngle->setEnabled(on && shadow);
    m_decoWidth->setEnabled(on && (shadow || tab == decoOutline || tab == decoFrame));
}

bool CFontDlg::UpdateData(bool save)
{
    const bool loading = m_bLoading;
    m_bLoading = true;
    CTextAttr& a = m_data.m_attr;
    if (!save) {
        QString text = a.m_strText;
        m_text->setPlainText(text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
        m_face->setCurrentText(m_strFace);
        const int at = m_size->findText(m_strSize);
        if (at >= 0)
            m_size->setCurrentIndex(at);
        else {
            m_size->setCurrentIndex(-1);
            m_size->setEditText(m_strSize);
        }
        m_style[0]->setChecked(m_bBold != 0);
        m_style[1]->setChecked(m_bItalic != 0);
        m_style[2]->setChecked(m_data.m_font.lfUnderline != 0);
        m_style[3]->setChecked(m_data.m_font.lfStrikeOut != 0);
        m_angle->setValue(std::clamp(m_nAngle, 0, 360));
        m_charExtra->setValue(std::clamp<int>(a.m_nCharExtra, 0, 1000));
        m_lineExtra->setValue(std::clamp<int>(a.m_nLineExtra, 0, 1000));
        if (a.m_nTextLocation >= 0 && a.m_nTextLocation < m_location->count())
            m_location->setCurrentIndex(a.m_nTextLocation);
        m_keepAspect->setChecked(a.m_bKeepAspect != 0);
        m_mirror->setChecked(a.m_bMirror != 0);
        m_circle->setChecked(a.m_bCircleText != 0);
        (a.m_nCurveDirection == 1 ? m_inward : m_outward)->setChecked(true);
        m_antiAlias->setChecked(m_data.m_bAntiAlias != 0);
        m_noPreview->setChecked(m_bNoPreview != 0);
        LoadDecoration(GetCurrentDecoration());
    } else {
        a.m_strText = m_text->toPlainText().replace(u'\n', QStringLiteral("\r\n"));
        m_strFace = m_face->currentText();
        m_strSize = m_size->currentText();
        m_bBold = m_style[0]->isChecked() ? 1 : 0;
        m_bItalic = m_style[1]->isChecked() ? 1 : 0;
        m_data.m_font.lfUnderline = m_style[2]->isChecked() ? 1 : 0;
        m_data.m_font.lfStrikeOut = m_style[3]->isChecked() ? 1 : 0;
        m_nAngle = m_angle->value();
        a.m_nCharExtra = m_charExtra->value();
        a.m_nLineExtra = m_lineExtra->value();
        if (m_location->currentIndex() >= 0)
            a.m_nTextLocation = m_location->currentIndex();
        a.m_bKeepAspect = m_keepAspect->isChecked() ? 1 : 0;
        a.m_bMirror = m_mirror->isChecked() ? 1 : 0;
        a.m_bCircleText = m_circle->isChecked() ? 1 : 0;
        if (m_outward->isChecked() || m_inward->isChecked())
            a.m_nCurveDirection = m_inward->isChecked() ? 1 : 0;
        m_data.m_bAntiAlias = m_antiAlias->isChecked() ? 1 : 0;
        m_bNoPreview = m_noPreview->isChecked() ? 1 : 0;
        SaveDecoration(m_nShownTab);
    }
    m_bLoading = loading;
    return true;
}

LOGFONT CFontDlg::GetLogFont()
{
    LOGFONT font = m_data.m_font;
    UpdateData(true);
    if (m_strFace.isEmpty())
        return font;
    SetFaceName(font, m_strFace);
    // The character set and family of the face: the Japanese faces are
    // Shift-JIS, the others are taken as the default set.
    const QString plain = SubstituteFaceName(m_strFace.startsWith(u'@') ? m_strFace.mid(1) : m_strFace);
    const bool japanese = QFontDatabase::families(QFontDatabase::Japanese).contains(plain) ||
                          plain.startsWith(QStringLiteral("IPA"));
    font.lfCharSet = japanese ? 128 : 1;
    font.lfItalic = m_bItalic ? 1 : 0;
    font.lfWeight = m_bBold ? 700 : 400;

    const int selected = m_size->currentIndex();
    if (selected >= 0 && m_size->itemText(selected) == m_strSize) {
        font.lfHeight = HeightOfPoints(m_strSize.toDouble());
    } else if (!m_strSize.trimmed().isEmpty()) {
        bool ok = false;
        double points = m_strSize.trimmed().toDouble(&ok);
        if (!ok || points < 1 || points > 500) {
            points = ok ? std::clamp(points, 1.0, 500.0) : 1.0;
            UserPrompt::MessageBox(SizeMessage(), MB_OK | MB_ICONEXCLAMATION);
            m_strSize = QString::asprintf("%d", int(points));
            const bool loading = m_bLoading;
            m_bLoading = true;
            const int at = m_size->findText(m_strSize);
            if (at >= 0)
                m_size->setCurrentIndex(at);
            else
                m_size->setEditText(m_strSize);
            m_bLoading = loading;
        }
        font.lfHeight = TruncToInt(points * -1.3333 - 0.5);
    } else {
        m_strSize = FontHeightToPoints(font.lfHeight);
    }
    return font;
}

CFontDlgData CFontDlg::GetData()
{
    const LOGFONT font = GetLogFont();
    CFontDlgData data = m_data;
    data.m_font = font;
    data.m_nAngleDegrees = m_nAngle;
    data.m_bSizeChanged = m_bSizeChanged;
    data.m_bAngleChanged = m_bAngleChanged;
    return data;
}

void CFontDlg::UpdatePreview()
{
    if (m_preview && !m_bLoading)
        m_preview->update();
}

void CFontDlg::accept()
{
    UpdateData(true);
    CProfileHelper::WriteProfileInt(kSection, kNoPreview, m_bNoPreview);
    if (m_data.m_attr.m_bCircleText)
        ShowHint(kArcTextHint);
    QDialog::accept();
}

// ---- handlers --------------------------------------------------------------------

void CFontDlg::OnRotationPreset(int index)
{
    static const int angles[5] = {-1, 270, 90, 180, 0};
    if (index <= 0 || index > 4)
        return;
    UpdateData(true);
    m_nAngle = angles[index];
    m_bAngleChanged = true;
    m_bSizeOrAngleChanged = 1;
    UpdateData(false);
    UpdatePreview();
}

void CFontDlg::OnVertical()
{
    UpdateData(true);
    QString face = m_face->currentText();
    if (!face.startsWith(u'@')) {
        face.prepend(u'@');
        m_nAngle = 270;
    } else {
        face.remove(0, 1);
        m_nAngle = 0;
    }
    m_strFace = face;
    m_bAngleChanged = true;
    UpdateData(false);
    UpdatePreview();
}

void CFontDlg::OnTextDirection()
{
    LOGFONT font = GetLogFont();
    font.lfEscapement = m_nAngle * 10;
    bool ok = false;
    if (TheHooks().direction) {
        ok = TheHooks().direction(font);
    } else {
        CTextDirDlg dialog(font, this);
        ok = dialog.exec() == QDialog::Accepted;
        if (ok)
            font = dialog.GetLogFont();
    }
    if (!ok)
        return;
    m_strFace = GetFaceName(font);
    m_nAngle = font.lfEscapement / 10;
    m_bAngleChanged = true;
    UpdateData(false);
    UpdatePreview();
}

void CFontDlg::OnCircleText()
{
    UpdateData(true);
    if (!m_data.m_attr.m_bCircleText) {
        UpdatePreview();
        return;
    }
    Point centre;
    bool ok = false;
    if (TheHooks().arc) {
        ok = TheHooks().arc(centre);
    } else {
        CArcTextDlg dialog(this);
        ok = dialog.IsUsable() && dialog.exec() == QDialog::Accepted;
        if (ok)
            centre = dialog.GetCenter();
    }
    if (ok) {
        m_data.m_attr.m_ptCircleCenter = centre;
    } else {
        m_data.m_attr.m_bCircleText = 0;
        UpdateData(false);
    }
    UpdatePreview();
}

void CFontDlg::OnPlaceholder(int index)
{
    if (index <= 0 || index >= m_placeholderKeys.size())
        return;
    QString text = m_text->toPlainText();
    text += QStringLiteral("<#%1#>").arg(m_placeholderKeys[index]);
    m_text->setPlainText(text);
    m_placeholder->setCurrentIndex(0);
}

void CFontDlg::OnCsv()
{
    TextDialogHooks::RunCsvMerge();
    TextDialogHooks::FillPlaceholders(m_placeholder, m_placeholderKeys);
}

void CFontDlg::OnCdDatabase()
{
    if (!TheHooks().cddb)
        return;
    UpdateData(true);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QString text = m_data.m_attr.m_strText;
    const bool ok = TheHooks().cddb(text);
    QApplication::restoreOverrideCursor();
    if (!ok)
        return;
    m_data.m_attr.m_strText = text;
    UpdateData(false);
    UpdatePreview();
}

void CFontDlg::OnTabChanged(int index)
{
    if (m_bLoading)
        return;
    SaveDecoration(m_nShownTab);
    LoadDecoration(index < 0 ? 0 : index);
    m_decoColor->update();
    EnableDecorationControls();
    UpdatePreview();
}

bool CFontDlg::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_decoBlur && event->type() == QEvent::FocusIn)
        ShowHint(kBlurHint);
    return QDialog::eventFilter(watched, event);
}
