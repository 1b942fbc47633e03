#pragma once

#include "reports/NutritionPanel.h"

#include <QDialog>
#include <QMap>

class QCheckBox;
class QDoubleSpinBox;
class QLabel;
class QRadioButton;

namespace base {
class Prompter;
}
namespace record {
class Session;
}

namespace reports {

class PrintOutput;

// The nutrition information panel of the label-mode product: per 100 g or per portion, the
// nutrients ticked beside the core ones, the panel as it prints, and its printing and its files
// (PDF, PNG, SVG).
class NutritionPanelDialog : public QDialog {
    Q_OBJECT
  public:
    NutritionPanelDialog(record::Session& session, base::Prompter& prompter, PrintOutput& output,
                         QWidget* parent = nullptr);

    // The options the controls say.
    PanelOptions options() const;
    // The panel of the product with them; its failure when there is none.
    const store::Result<NutritionPanel>& panel() const { return panel_; }

  private:
    void refresh();
    void save(const QString& filter, const QString& suffix);

    record::Session& session_;
    base::Prompter& prompter_;
    PrintOutput& output_;
    QRadioButton* per100g_ = nullptr;
    QRadioButton* perPortion_ = nullptr;
    QDoubleSpinBox* portion_ = nullptr;
    QMap<int, QCheckBox*> extra_;
    QLabel* preview_ = nullptr;
    QList<QWidget*> outputs_;
    store::Result<NutritionPanel> panel_;
};

}  // namespace reports
