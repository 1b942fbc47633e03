#pragma once

#include <QDialog>
#include <QFont>
#include <QList>

#include <functional>
#include <optional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QRadioButton;

namespace base {
class Prompter;
}
namespace reports {
class PrintOutput;
struct Report;
}  // namespace reports

namespace dishes {

class DishLibrary;

// The label window " 食品营养标签制作窗口" ("TForm_CYBQ"): the dishes of a category or of a
// search in a check list, checked when marked for labels; the marked dishes of all categories
// under "已选择"; what the bottom line shows, whether the values are for the dish's own or the
// set total, the fonts; print and preview of the labels of the marked dishes.
//
// The marks are the library's (DishLibrary::setPrintMarks); every choice is stored at once.
class DishLabelWindow : public QDialog {
    Q_OBJECT
  public:
    // Asks for a font, starting from `initial`; nullopt when the user cancels.
    using FontChooser = std::function<std::optional<QFont>(const QFont& initial, QWidget* parent)>;

    DishLabelWindow(DishLibrary& library, base::Prompter& prompter, reports::PrintOutput& printer,
                    QWidget* parent = nullptr);

    // The font dialog; tests answer it.
    void setFontChooser(FontChooser chooser) { chooseFont_ = std::move(chooser); }

    // ---- commands ----
    void showCategory(int category);
    void search();
    void selectAll();
    void clearSelection();
    void print(bool preview);
    // The labels as a PDF file (the save dialog starts in UserFile/).
    void savePdf();
    void chooseNameFont();
    void chooseTextFont();

    // ---- controls, for tests ----
    QListWidget* dishList() const { return dishList_; }
    QListWidget* chosenList() const { return chosenList_; }
    QList<QPushButton*> categoryButtons() const { return categoryButtons_; }

  private:
    // The labels of the marked dishes; nullopt (after the message) when none is marked.
    std::optional<reports::Report> labels();
    void listDishes(const QStringList& names);
    void showChosen();
    void markChanged(QListWidgetItem* item);
    void showChosenDish(QListWidgetItem* item);
    void setBottomMode(int mode);
    void setTotalChoice(int choice);
    void showSettings();

    DishLibrary& library_;
    base::Prompter& prompter_;
    reports::PrintOutput& printer_;
    FontChooser chooseFont_;
    bool filling_ = false;

    QList<QPushButton*> categoryButtons_;
    QLineEdit* searchBox_ = nullptr;
    QListWidget* dishList_ = nullptr;
    QListWidget* chosenList_ = nullptr;
    QLabel* chosenName_ = nullptr;
    QLabel* chosenCategory_ = nullptr;
    QRadioButton* featuresButton_ = nullptr;
    QRadioButton* signatureButton_ = nullptr;
    QLineEdit* signatureBox_ = nullptr;
    QCheckBox* actualTotal_ = nullptr;
    QCheckBox* setTotal_ = nullptr;
    QLineEdit* nameFontBox_ = nullptr;
    QLineEdit* textFontBox_ = nullptr;
};

}  // namespace dishes
