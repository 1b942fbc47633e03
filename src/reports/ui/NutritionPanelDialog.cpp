/*
 * Builds the nutrition panel dialog: a basis group, a checkbox for each non-core label nutrient, a
 * preview and the output buttons. Every control change calls refresh, which rebuilds panel_ from
 * the session with options() and redraws the preview. The print and file buttons use that stored
 * panel_ and are enabled only while it holds a panel.
 */
#include "reports/ui/NutritionPanelDialog.h"

#include "base/Prompter.h"
#include "nutrition/LabelRules.h"
#include "record/Session.h"
#include "record/Workspaces.h"
#include "reports/Messages.h"
#include "reports/Renderer.h"
#include "reports/ui/ReportActions.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace reports {

namespace {

// Twice the report resolution, so the preview stays sharp once refresh sets its device pixel
// ratio.
constexpr double kPreviewDpi = 192;
// Extra nutrients fill a grid four wide; the seventh box (i = 6) lands in row 1, column 2.
constexpr int kExtraColumns = 4;

// Creates a push button with an object name by which it can be looked up.
QPushButton* button(const QString& text, const char* name, QWidget* parent) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    return b;
}

}  // namespace

NutritionPanelDialog::NutritionPanelDialog(record::Session& session, base::Prompter& prompter,
                                           PrintOutput& output, QWidget* parent)
    : QDialog(parent),
      session_(session),
      prompter_(prompter),
      output_(output),
      panel_(store::Status::failure(store::ErrorCode::NotFound, messages::kPanelNoProduct)) {
    setObjectName(QStringLiteral("NutritionPanelDialog"));
    setWindowTitle(messages::kPanelWindowTitle);

    auto* basis = new QGroupBox(messages::kPanelBasisGroup, this);
    per100g_ = new QRadioButton(messages::kPanelPer100g, basis);
    per100g_->setObjectName(QStringLiteral("Panel_Per100g"));
    // Per 100 g is the default, so the portion spin box starts disabled until refresh enables it
    // for a portion basis.
    per100g_->setChecked(true);
    perPortion_ = new QRadioButton(messages::kPanelPerPortion, basis);
    perPortion_->setObjectName(QStringLiteral("Panel_Portion"));
    portion_ = new QDoubleSpinBox(basis);
    portion_->setObjectName(QStringLiteral("Panel_PortionGrams"));
    // Portions run from 0.1 to 100000 grams in steps of one decimal, starting at 100.
    portion_->setRange(0.1, 100000);
    portion_->setDecimals(1);
    portion_->setValue(100);
    portion_->setSuffix(messages::kPanelPortionUnit);
    portion_->setEnabled(false);
    auto* basisRow = new QHBoxLayout(basis);
    basisRow->addWidget(per100g_);
    basisRow->addWidget(perPortion_);
    basisRow->addWidget(portion_);
    basisRow->addStretch();

    auto* others = new QGroupBox(messages::kPanelOthersGroup, this);
    auto* grid = new QGridLayout(others);
    int i = 0;
    for (const nutrition::LabelNutrient& n : nutrition::labelNutrients()) {
        // Core nutrients are always on the panel, so they get no checkbox.
        if (n.core)
            continue;
        auto* box = new QCheckBox(QString::fromUtf8(n.name), others);
        box->setObjectName(QStringLiteral("Panel_Add_%1").arg(n.column));
        grid->addWidget(box, i / kExtraColumns, i % kExtraColumns);
        // Keyed by column, so options() lists the ticked extras in ascending column order.
        extra_.insert(n.column, box);
        connect(box, &QCheckBox::toggled, this, &NutritionPanelDialog::refresh);
        ++i;
    }

    preview_ = new QLabel(this);
    preview_->setObjectName(QStringLiteral("Panel_Preview"));
    preview_->setAlignment(Qt::AlignCenter);
    preview_->setMinimumSize(320, 200);
    auto* note = new QLabel(messages::kPanelFormatNote, this);
    note->setObjectName(QStringLiteral("Panel_Note"));
    note->setWordWrap(true);

    auto* print = button(QStringLiteral("打印"), "Panel_Print", this);
    auto* pdf = button(QStringLiteral("PDF..."), "Panel_Pdf", this);
    auto* png = button(QStringLiteral("PNG..."), "Panel_Png", this);
    auto* svg = button(QStringLiteral("SVG..."), "Panel_Svg", this);
    auto* close = button(QStringLiteral("关闭"), "Panel_Close", this);
    // The four output buttons are kept together so refresh can enable or disable them as one;
    // Close is not among them and stays usable.
    outputs_ = {print, pdf, png, svg};
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {print, pdf, png, svg}) buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(close);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(basis);
    layout->addWidget(others);
    layout->addWidget(preview_, 1);
    layout->addWidget(note);
    layout->addLayout(buttons);

    // The two radio buttons share a parent and exclude each other, so toggling either one toggles
    // per100g_, and this one connection covers both.
    connect(per100g_, &QRadioButton::toggled, this, &NutritionPanelDialog::refresh);
    connect(portion_, &QDoubleSpinBox::valueChanged, this, &NutritionPanelDialog::refresh);
    connect(print, &QPushButton::clicked, this, [this] {
        if (panel_)
            printReport(output_, panelReport(*panel_), false, prompter_, this);
    });
    connect(pdf, &QPushButton::clicked, this,
            [this] { save(messages::kPdfFilter, QStringLiteral("pdf")); });
    connect(png, &QPushButton::clicked, this,
            [this] { save(messages::kPngFilter, QStringLiteral("png")); });
    connect(svg, &QPushButton::clicked, this,
            [this] { save(messages::kSvgFilter, QStringLiteral("svg")); });
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    // The first refresh fills panel_, the preview and the button states.
    refresh();
}

PanelOptions NutritionPanelDialog::options() const {
    PanelOptions o;
    // portionGrams is set only for the portion basis; otherwise the PanelOptions defaults remain.
    if (perPortion_->isChecked()) {
        o.basis = PanelBasis::Portion;
        o.portionGrams = portion_->value();
    }
    for (auto it = extra_.cbegin(); it != extra_.cend(); ++it) {
        if (it.value()->isChecked())
            o.extra << it.key();
    }
    return o;
}

void NutritionPanelDialog::refresh() {
    portion_->setEnabled(perPortion_->isChecked());
    panel_ = productPanel(session_, options());
    // Buttons follow the result of the rebuild: no panel, no printing or files.
    for (QWidget* w : outputs_) w->setEnabled(panel_.ok());
    if (!panel_) {
        // The pixmap is cleared first, so the label shows the failure message in place of a stale
        // preview.
        preview_->setPixmap(QPixmap());
        preview_->setText(panel_.message());
        return;
    }
    QImage image = pageImage(panelReport(*panel_), 0, kPreviewDpi);
    // A ratio of 192 / 96 = 2 shows an image of 2N pixels at N logical pixels, the panel's size in
    // report pixels.
    image.setDevicePixelRatio(kPreviewDpi / kReportDpi);
    preview_->setPixmap(QPixmap::fromImage(image));
}

void NutritionPanelDialog::save(const QString& filter, const QString& suffix) {
    // Nothing is saved while there is no panel.
    if (!panel_)
        return;
    base::Prompter::FileRequest request;
    request.caption = messages::kSavePanelCaption;
    const QString document = session_.workspaces().documentName(0);
    // The save dialog starts in the folder of the first workspace's document, or in no particular
    // folder when it has none.
    request.folder = document.isEmpty() ? QString() : QFileInfo(document).absolutePath();
    request.filter = filter;
    request.fileName = messages::kPanelTitle + QLatin1Char('.') + suffix;
    request.defaultSuffix = suffix;
    // No path means the save dialog was cancelled.
    const std::optional<QString> path = prompter_.saveFileName(request);
    if (!path)
        return;
    const Report report = panelReport(*panel_);
    // The suffix picks the writer, with any suffix other than pdf or png writing SVG; PNG uses
    // writePng's default of 300 dpi.
    const store::Status written = suffix == QStringLiteral("pdf")   ? writePdf(report, *path)
                                  : suffix == QStringLiteral("png") ? writePng(report, *path)
                                                                    : writeSvg(report, *path);
    // A failed write is reported with its message; success shows nothing.
    if (!written)
        prompter_.error(written.message());
}

}  // namespace reports
