#pragma once

#include "base/Prompter.h"
#include "dishes/DishLibrary.h"
#include "dishes/LibraryFiles.h"

#include <QList>
#include <QMainWindow>
#include <QPointer>

#include <functional>
#include <memory>
#include <optional>

class QAbstractButton;
class QAction;
class QButtonGroup;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTabWidget;
class QTableWidget;
class QTableWidgetItem;
class QTextEdit;
class QUndoStack;
class QModelIndex;
class QVBoxLayout;
class QWidget;

namespace record {
class DialogRunner;
}
namespace reports {
class PrintOutput;
struct Report;
}  // namespace reports
namespace foods {
class DishFoodPickerPanel;
struct Food;
}  // namespace foods

namespace dishes {

class DishListView;

// The dish library editor "成品菜肴库" ("TForm_CYBase") on the run's one dish library: the
// category buttons, the dish list, the ingredient grid with its Enter flow, the nutrient panel
// (dish totals and the amounts in the set total), the cost box, the text pages, the picture and
// the entry panel where the food picker (or a quick-entry list) docks; the file commands of the
// library and the second library to copy dishes from ("  菜肴追加").
//
// Every change goes through DishLibrary (or LibraryFiles); the window shows the result. Modal
// dialogs run through the DialogRunner, messages and file choices through the Prompter.
class DishLibraryEditor : public QMainWindow {
    Q_OBJECT
  public:
    enum Column { NameColumn = 0, AmountColumn = 1, PriceColumn = 2 };

    DishLibraryEditor(DishLibrary& library, base::Prompter& prompter, record::DialogRunner& dialogs,
                      QWidget* parent = nullptr);
    ~DishLibraryEditor() override;

    // Opens the library and shows the current category. False after the message.
    bool start();
    // Called whenever dish names in the library at rest may have changed (save, close), so that
    // the program's dish-name lookups follow.
    void setNamesChanged(std::function<void()> changed) { namesChanged_ = std::move(changed); }
    // What "速录主料" docks: a quick-entry list for the ingredients of this editor. Unset, the
    // button stays disabled.
    void setQuickEntryFactory(std::function<QWidget*(DishLibraryEditor&)> make);
    // Docks `box` in the entry panel, closing the one there; the editor owns it from now on.
    void dockEntryBox(QWidget* box);
    // What "查询" ("N_Search") opens: the dish search of this editor. Unset, it stays disabled.
    void setDishSearch(std::function<void(DishLibraryEditor&)> search);
    // What "菜肴导出至Excel" ("N_Excel1") does with the category shown. Unset, it stays disabled.
    void setSpreadsheetExport(std::function<void(DishLibraryEditor&)> exporter);
    void closeEntryBox();
    QWidget* entryBox() const { return entryBox_; }

    // ---- state ----
    int category() const { return category_; }
    std::optional<Dish> currentDish() const;
    qint64 currentDishRow() const { return currentDish_; }
    // The ingredient of the grid's current row; 0 for the row being typed.
    qint64 currentIngredientRow() const;
    DishLibrary& library() { return library_; }
    LibraryFiles& files() { return *files_; }
    QString statusText() const;
    bool mergePageShown() const;

    // ---- commands ----
    void showCategory(int category);
    // The dishes the last dish search marked, the first of them current, until a category is
    // chosen again.
    void showSearchMatches();
    void selectDish(qint64 rowid);
    // A food picked or entered from a quick-entry list: a new ingredient of the current dish.
    bool enterFood(const foods::Food& food) { return pick(food, 0); }
    void addDish();
    void renameDish();
    void deleteDish(Confirm confirm);
    void moveDish();
    void editCategories();
    void setDishTotal();
    void openCalculator();
    // "录入主料": the food picker docked; picks add an ingredient (or replace the current one
    // when `replace`).
    void showFoodPicker(bool replace = false);
    // Appends the row an ingredient is typed into and opens its name.
    void startIngredient();
    void editIngredientName();
    void deleteIngredient(Confirm confirm);
    // What Enter in a column of the ingredient grid does with the text typed there.
    void enterIngredientName(int row, const QString& text);
    void enterAmount(int row, const QString& text);
    void enterPrice(int row, const QString& text);
    void openAmountCalculator();
    // The name cell's button: the quick-entry lists as a window of their own; the first name
    // chosen replaces the current ingredient's food, with "连续录入" the others are added.
    void quickEntryForIngredient();
    void enterMargin(const QString& text);
    void openLargeText(int box);
    void loadPicture();
    void clearPicture();
    // Writes the texts of the boxes that the user changed into the current dish.
    void commitTexts();

    void newLibrary();
    void clearLibrary();
    void openLibrary();
    void mergeOpen();
    bool save();
    bool saveAs();
    // The second library's page: its category `from` copied into the library's category `to`.
    void showMergeCategory(int from);
    void copyMergeCategory(int to);
    void closeMergePage();
    // The recipe sheet of the current dish to the printer or the preview; nothing for a dish
    // without ingredients.
    void printDish(bool preview);
    // The recipe sheet as a PDF file (the save dialog starts in UserFile/).
    void saveDishPdf();
    // The label window (modal, through the dialog runner).
    void openLabels();
    // "撤销", "重做" of the 编辑 menu (Ctrl+Z, Ctrl+Y): the library's last edit taken back or
    // made again, and shown.
    void undo();
    void redo();
    // The library's undo steps, from its opening in this editor on; opening, "新建" and "清空"
    // start them anew, saving keeps them.
    QUndoStack* undoStack() const { return undo_; }
    // An edit of the library onto the undo steps as "用量 油条", when it was made; made here or
    // elsewhere ("当前菜肴存入菜肴库"). Returns it.
    Edit made(Edit edit, const QString& what, const QString& name);
    // Where the reports are printed and previewed; unset, the system's printers.
    void setPrintOutput(reports::PrintOutput* runner) { printer_ = runner; }

    // ---- controls, for the windows that plug in and for tests ----
    DishListView* dishGrid() const { return dishGrid_; }
    QTableWidget* ingredientGrid() const { return ingredientGrid_; }
    QTableWidget* nutrientGrid() const { return nutrientGrid_; }
    QLineEdit* marginBox() const { return marginBox_; }
    QLabel* priceLabel() const { return priceLabel_; }
    QTabWidget* textPages() const { return textPages_; }
    QTabWidget* categoryPages() const { return categoryPages_; }
    QLabel* pictureLabel() const { return picture_; }
    QMenu* mergeMenu() const { return mergeMenu_; }
    QList<QAbstractButton*> categoryButtons() const;
    QList<QAbstractButton*> mergeButtons() const;
    QAction* action(const char* name) const;
    // "正在更新数据结构，请稍候..." with its bar, over the editor while the rows of an older
    // library file are converted on opening; the editor's controls wait meanwhile.
    QWidget* conversionPanel() const { return conversionPanel_; }
    QProgressBar* conversionBar() const { return conversionBar_; }

  protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void buildMenus();
    QWidget* buildCategoryArea();
    QWidget* buildDishArea();
    QWidget* buildIngredientArea();
    QWidget* buildNutrientPanel();
    QWidget* buildTextArea();
    void captionCategories();
    void captionMergeCategories();
    void showDishes();
    void showCurrentDish();
    void showIngredients();
    void showNutrients(const std::optional<Dish>& dish);
    void showTexts(const std::optional<Dish>& dish);
    void showStatus();
    void updateCommands();
    void dishEditorClosed(QWidget* editor, int hint);
    void ingredientEditorClosed(QWidget* editor, int hint);
    void ingredientButtonClicked(const QModelIndex& index);
    void editCell(int row, int column);
    bool hasPendingDish() const;
    bool hasPendingIngredient() const;
    // The ingredient row of grid row `row`; 0 for the row being typed.
    qint64 ingredientAt(int row) const;
    // The food into ingredient `replace`, or into a new ingredient when it is 0.
    bool pick(const foods::Food& food, qint64 replace);
    void showFileName();
    void showConversion(int done, int total);
    void endConversion();
    bool mayClose();
    // The file commands that save, and those that write the working library anew.
    reports::PrintOutput& printer();
    std::optional<reports::Report> recipeSheet();
    bool saveWith(FileOutcome (LibraryFiles::*command)(base::Prompter&));
    void showUndoSteps();
    bool rewriteWith(FileOutcome (LibraryFiles::*command)(base::Prompter&));

    DishLibrary& library_;
    base::Prompter& prompter_;
    record::DialogRunner& dialogs_;
    std::unique_ptr<LibraryFiles> files_;
    std::function<void()> namesChanged_;
    std::function<QWidget*(DishLibraryEditor&)> makeQuickEntry_;
    std::function<void(DishLibraryEditor&)> dishSearch_;
    reports::PrintOutput* printer_ = nullptr;
    QUndoStack* undo_ = nullptr;
    std::unique_ptr<reports::PrintOutput> ownPrinter_;
    std::function<void(DishLibraryEditor&)> spreadsheetExport_;

    int category_ = 0;
    int mergeCategory_ = 0;
    qint64 currentDish_ = 0;
    QList<qint64> dishRows_;
    bool searchShown_ = false;
    QList<qint64> ingredientRows_;
    bool filling_ = false;
    bool closing_ = false;

    QTabWidget* categoryPages_ = nullptr;
    QButtonGroup* categoryButtons_ = nullptr;
    QButtonGroup* mergeButtons_ = nullptr;
    QVBoxLayout* categoryLayout_ = nullptr;
    QVBoxLayout* mergeLayout_ = nullptr;
    QWidget* mergePage_ = nullptr;
    QMenu* mergeMenu_ = nullptr;
    DishListView* dishGrid_ = nullptr;
    QLabel* categoryCaption_ = nullptr;
    QTableWidget* ingredientGrid_ = nullptr;
    QTableWidget* nutrientGrid_ = nullptr;
    QPushButton* setTotalButton_ = nullptr;
    QLineEdit* setTotalBox_ = nullptr;
    QLineEdit* marginBox_ = nullptr;
    QLabel* priceLabel_ = nullptr;
    QLabel* dishNameLabel_ = nullptr;
    QLabel* picture_ = nullptr;
    QTabWidget* textPages_ = nullptr;
    QTextEdit* method_ = nullptr;
    QPlainTextEdit* features_ = nullptr;
    QLineEdit* taste_ = nullptr;
    QLineEdit* nature_ = nullptr;
    QPlainTextEdit* effects_ = nullptr;
    QLineEdit* suitable_ = nullptr;
    QLineEdit* unsuitable_ = nullptr;
    QPlainTextEdit* seasonings_ = nullptr;
    QWidget* entryPanel_ = nullptr;
    QVBoxLayout* entryLayout_ = nullptr;
    QPointer<QWidget> entryBox_;
    QPushButton* quickEntryButton_ = nullptr;
    QLabel* status_ = nullptr;
    QLabel* fileStatus_ = nullptr;
    QList<QWidget*> libraryControls_;  // disabled while the second library's page is shown
    QWidget* conversionPanel_ = nullptr;
    QProgressBar* conversionBar_ = nullptr;
};

}  // namespace dishes
