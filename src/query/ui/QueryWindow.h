#pragma once

#include "base/ProgramFolder.h"
#include "query/Ranking.h"
#include "query/ReferenceIntakes.h"

#include <QWidget>

#include <optional>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QRadioButton;
class QSpinBox;
class QStackedWidget;
class QTabWidget;
class QTableWidget;
class QTextBrowser;

namespace base {
class Prompter;
}
namespace foods {
class FoodTable;
}
namespace nutrition {
class ReferenceTable;
}

namespace query::ui {

// The nutrient query window "TForm_YYCX": a toolbar over eight pages - a food's composition,
// foods ranked by a nutrient, the reference intake table, similar foods and the dietary
// guidelines. It only reads the working food table and the reference intake table; the ranking
// leaves its foods in the search list. Modeless; Esc closes it.
class QueryWindow : public QWidget {
    Q_OBJECT

  public:
    enum Page {
        FoodPage = 0,
        NutrientPage = 1,
        ReferencePage = 2,
        SimilarPage = 3,
        GuidelinesPage = 4,
        PagodaPage = 5,
        PagodaNotesPage = 6,
        GroupGuidelinesPage = 7,
    };

    QueryWindow(foods::FoodTable& foods, const nutrition::ReferenceTable& reference,
                const base::ProgramFolder& folder, base::Prompter& prompter,
                QWidget* parent = nullptr);
    ~QueryWindow() override;

    // Shows a page as its toolbar button does: page 0 lists every food, page 1 empties the
    // search list, page 2 starts at "18～", "男", "轻体力".
    void showPage(int page);
    int page() const;

    // The working food table changed (the food database editor closed): the lists and values
    // shown from it are made again, so no page names a food that is gone or shows old values.
    void foodsChanged();

    // Places the window in the middle of `over`.
    void centreOn(const QWidget* over);

  private:
    QWidget* buildFoodPage();
    QWidget* buildNutrientPage();
    QWidget* buildReferencePage();
    QWidget* buildSimilarPage();
    QTextBrowser* buildTextPage(const char* name);

    // Page 0.
    void listAllFoods();
    void searchNames();
    void fillNameList(const QList<int>& positions);
    void showComposition(const QString& name);
    // Page 1.
    void chooseNutrient(int column);
    void rank();
    void writePendingList();
    // Page 2.
    void showReference();
    // Page 3.
    void listSimilarNames(const QString& text);
    void findSimilar();
    void compareWith(const QString& name);
    // Pages 4, 6, 7.
    void loadGuideline(QTextBrowser* view, const QString& file);

    foods::FoodTable& foods_;
    const nutrition::ReferenceTable& reference_;
    base::ProgramFolder folder_;
    base::Prompter& prompter_;
    QStackedWidget* pages_ = nullptr;

    QComboBox* nameBox_ = nullptr;
    QListWidget* foodList_ = nullptr;
    QLabel* foodName_ = nullptr;
    QLabel* edible_ = nullptr;
    QTableWidget* composition_ = nullptr;

    int rankColumn_ = 0;
    QComboBox* categoryBox_ = nullptr;
    QComboBox* topBox_ = nullptr;
    QComboBox* bottomBox_ = nullptr;
    QTableWidget* richest_ = nullptr;
    QTableWidget* poorest_ = nullptr;
    QLabel* rankTitle_ = nullptr;
    QProgressBar* progress_ = nullptr;
    std::optional<QList<RankedFood>> pendingList_;  // candidates the search list waits for

    IntakeChoice choice_;
    QButtonGroup* sexGroup_ = nullptr;
    QButtonGroup* labourGroup_ = nullptr;
    QButtonGroup* bandGroup_ = nullptr;
    QGroupBox* mothers_ = nullptr;
    QButtonGroup* motherGroup_ = nullptr;
    QButtonGroup* stageGroup_ = nullptr;
    QTableWidget* commonCells_ = nullptr;
    QTableWidget* otherCells_ = nullptr;

    QLineEdit* similarName_ = nullptr;
    QLabel* similarNamesCaption_ = nullptr;
    QListWidget* similarNames_ = nullptr;
    QList<QCheckBox*> similarBoxes_;
    QSpinBox* similarity_ = nullptr;
    QTableWidget* referenceValues_ = nullptr;
    QLabel* similarCaption_ = nullptr;
    QListWidget* similarFoods_ = nullptr;
    QTabWidget* similarTabs_ = nullptr;
    QLabel* comparedCategory_ = nullptr;
    QTableWidget* comparison_ = nullptr;
    QString similarReference_;
    QList<int> similarColumns_;

    QTextBrowser* guidelines_ = nullptr;
    QTextBrowser* pagodaNotes_ = nullptr;
    QTextBrowser* groupGuidelines_ = nullptr;
};

}  // namespace query::ui
