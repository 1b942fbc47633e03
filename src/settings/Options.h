#pragma once

#include "base/FileNames.h"
#include "base/ProgramFolder.h"
#include "settings/Ini.h"
#include "settings/ProfileFile.h"

#include <QString>
#include <QStringView>

#include <array>

namespace settings {

enum class SaveMode { Day, Week };

struct WindowGeometry {
    int top = 0;
    int left = 0;
    int width = 0;
    int height = 0;

    friend bool operator==(const WindowGeometry&, const WindowGeometry&) = default;
};

// Plant and animal shares of one nutrient's food sources, in percent.
struct FoodSourceShare {
    int plant = 0;
    int animal = 0;

    friend bool operator==(const FoodSourceShare&, const FoodSourceShare&) = default;
};

struct PageMargins {
    int top = 0;
    int bottom = 0;
    int left = 0;
    int right = 0;
};

// Options.ini of the program folder: program-wide settings, the change and ask flags of the
// live workspaces, and the default calculation settings of new workspaces (defaults()).
// Every call opens the file (no caching); a missing file reads as all defaults.
class Options {
  public:
    // The flags of the week (week save mode) sit beside those of workspaces 0 ... 7.
    static constexpr int kWeek = 10;
    // A change or ask flag that was never written.
    static constexpr int kNeverSet = 111;
    static constexpr int kFoodColumns = 28;
    static constexpr int kFoodSourceNutrients = 9;

    explicit Options(const base::ProgramFolder& folder);
    explicit Options(QString path);

    const QString& path() const { return ini_.path(); }
    bool exists() const { return ini_.exists(); }
    Ini& ini() { return ini_; }
    const Ini& ini() const { return ini_; }

    // The calculation settings new workspaces copy; reference method 2 when missing.
    ProfileFile defaults() const;

    // "88" while a restart or data upgrade is pending.
    QString reset() const;
    bool setReset(QStringView value);
    bool restartPending() const;

    bool restoresWindow() const;
    bool setRestoresWindow(bool on);
    // Whether a workspace without settings opens the settings dialog, rather than getting the
    // defaults silently.
    bool asksSettingsForNewWorkspace() const;
    bool setAsksSettingsForNewWorkspace(bool on);

    // The save mode in effect: label mode keeps one product, so it always saves the day.
    SaveMode saveMode() const;
    // The save mode the user chose (`SaveDefault`), whatever the mode.
    SaveMode storedSaveMode() const;
    bool setSaveMode(SaveMode mode);
    // Text of status panel 2 for a save mode.
    static QString saveModeText(SaveMode mode);
    QString saveModeText() const { return saveModeText(saveMode()); }

    bool weekChanged() const;
    bool setWeekChanged(bool changed);
    bool checksMeals() const;
    bool setChecksMeals(bool on);
    bool autoUpdate() const;
    bool setAutoUpdate(bool on);
    bool helpShow() const;
    bool setHelpShow(bool on);
    bool autoReferenceIntake() const;
    bool setAutoReferenceIntake(bool on);

    WindowGeometry windowGeometry() const;
    bool setWindowGeometry(const WindowGeometry& geometry);
    int splitter() const;
    bool setSplitter(int height);

    // Folder last used to open or save a document.
    QString documentFolder() const;
    bool setDocumentFolder(QStringView folder);

    // Change flag of workspace 0 ... 7 or kWeek: 1 changed, 0 saved, kNeverSet never written.
    int changeFlag(int workspace) const;
    bool setChangeFlag(int workspace, int flag);
    bool isChanged(int workspace) const { return changeFlag(workspace) == 1; }
    // Ask flag: 1 the next save asks for a file name, 0 it saves to the known document;
    // kNeverSet counts as 1.
    int askFlag(int workspace) const;
    bool setAskFlag(int workspace, int flag);
    bool asksForFileName(int workspace) const { return askFlag(workspace) != 0; }
    // Marks the week (week save mode) or the current workspace as changed. Every edit calls it.
    bool markChanged(int currentWorkspace);
    // After "新建（清空）": every workspace and the week saved, and their next save asks.
    bool resetWorkspaceFlags();

    // Dish mode at start (else ingredient-list mode).
    bool dishMode() const;
    bool setDishMode(bool on);
    // A typed dish name is taken as it is (else it is looked up in the dish library first).
    bool immediateDishEntry() const;
    bool setImmediateDishEntry(bool on);

    QString imeName() const;
    int imeIndex() const;
    bool setIme(QStringView name, int index);

    // Reference method of new workspaces; 3 puts the whole program in label mode.
    int referenceMethod() const;
    bool setReferenceMethod(int method);
    base::names::Mode mode() const;

    QString userFoodFile() const;
    bool setUserFoodFile(QStringView path);
    // Grid columns 1 ... 29 of the food database editor (食部, then the 28 nutrients).
    bool foodColumnVisible(int column) const;
    bool setFoodColumnVisible(int column, bool visible);
    bool gridFix() const;
    bool setGridFix(bool on);

    // Nutrient 0 ... 8 of the food-source analysis.
    FoodSourceShare foodSourceShare(int nutrient) const;
    bool setFoodSourceShares(const std::array<FoodSourceShare, kFoodSourceNutrients>& shares);

    QString dishLibraryName() const;
    bool setDishLibraryName(QStringView name);
    int defaultDishTotal() const;
    bool setDefaultDishTotal(int total);
    int dishEntryOption() const;
    bool setDishEntryOption(int option);
    PageMargins recipeMargins() const;
    bool setRecipeMargins(const PageMargins& margins);

    QString cardFont1() const;
    int cardFontSize1() const;
    QString cardFont2() const;
    bool setCardFonts(QStringView font1, int size1, QStringView font2);

    // The report signature as stored (scrambled) and its position.
    QString footer() const;
    bool setFooter(QStringView stored);
    int footerMode() const;
    bool setFooterMode(int mode);

  private:
    Ini ini_;
};

}  // namespace settings
