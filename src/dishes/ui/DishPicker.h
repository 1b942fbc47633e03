#pragma once

#include "base/Prompter.h"
#include "dishes/DishRows.h"
#include "dishes/RecordTransfer.h"
#include "record/DietRecord.h"

#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>

class QButtonGroup;
class QGridLayout;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace dishes {

class DishLibrary;

// The controls and the behaviour of both dish pickers: the category buttons, the dish-name list
// ("ListBox_CYName"), the search, the main nutrients of the dish selected for its actual and its
// set total, the total mode and "选定" (enter), "编辑", "关闭". It copies the dish chosen into
// the current meal of the record (RecordTransfer); the window around it (DishPickerDialog, or the
// main window's entry panel) decides what happens after.
class DishPicker : public QWidget {
    Q_OBJECT
  public:
    // The modal window and the docked box word a few texts differently.
    enum class Form { Modal, Docked };

    DishPicker(Form form, DishLibrary& library, record::DietRecord& record,
               base::Prompter& prompter, QWidget* parent = nullptr);

    // Opens the library when it is not open (false after its message), captions the category
    // buttons, shows the current category and selects its first dish.
    bool start();

    // ---- what the buttons and the list do ----------------------------------------------------
    void showCategory(int category);
    // "查找": every dish containing the text, over all categories; an empty text and no match
    // are told.
    void search(const QString& text);
    // Lists exactly these dishes (the matches of a typed dish name) and selects the first.
    void showDishes(const QStringList& names);
    // Selects a dish of the list by name; false when the list does not show it.
    bool selectDish(const QString& name);
    void setTotalMode(TotalMode mode);
    // "选定": copies the dish selected into the current meal; the edit when it was entered.
    std::optional<record::Edit> enter();

    // ---- state -----------------------------------------------------------------------------
    QStringList listedNames() const;
    QString selectedName() const;
    TotalMode totalMode() const { return mode_; }
    double setTotal() const;
    QString statusText() const;

    // The record dish the next dish entered replaces (a dish name typed in the record that
    // matched several library dishes); 0: dishes are added to the meal.
    void setReplacedDish(qint64 dish) { replace_ = dish; }

    // The settings dialog, when a copy needs calculation settings and the user asks for it;
    // true when the settings were made. Unset, the defaults are taken.
    void setSettingsDialog(std::function<bool()> open) { settingsDialog_ = std::move(open); }

  Q_SIGNALS:
    // A dish was copied into the record.
    void entered(const record::Edit& edit);
    void closeRequested();
    // "编辑", answered Yes: the picker is to close and the library editor to open.
    void editRequested();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void buildCategoryButtons();
    void fill(const QList<DishEntry>& entries);
    void showSelected();
    void showValues(const std::optional<Dish>& dish);
    void askEdit();

    Form form_;
    DishLibrary& library_;
    record::DietRecord& record_;
    base::Prompter& prompter_;
    TotalMode mode_ = TotalMode::Actual;
    QString shownDish_;
    qint64 replace_ = 0;
    std::function<bool()> settingsDialog_;

    QWidget* categoryBox_ = nullptr;
    QGridLayout* categoryLayout_ = nullptr;
    QButtonGroup* categoryButtons_ = nullptr;
    QListWidget* list_ = nullptr;
    QLineEdit* searchEdit_ = nullptr;
    QLabel* totalLabel_ = nullptr;
    QList<QLabel*> actualValues_;
    QList<QLabel*> setValues_;
    QRadioButton* actualButton_ = nullptr;
    QRadioButton* setButton_ = nullptr;
    QLineEdit* setTotalEdit_ = nullptr;
    QLabel* status_ = nullptr;
};

}  // namespace dishes
