#pragma once

#include <QString>

// The one spelling of every folder and file the program creates. Lookups of existing files go
// through ProgramFolder::path, which ignores case, so older spellings are still found.
namespace base::names {

// Folders of the program folder.
inline const QString kWorking = QStringLiteral("Working");
inline const QString kTemp = QStringLiteral("Temp_");
inline const QString kUserFile = QStringLiteral("UserFile");
inline const QString kSdbFile = QStringLiteral("SdbFile");
inline const QString kCYLib = QStringLiteral("CYLib");
inline const QString kPrintFiles = QStringLiteral("PrintFiles");
inline const QString kUpDate = QStringLiteral("UpDate");
inline const QString kUpDateBackup = QStringLiteral("UpDate/Backup");
inline const QString kUpDateSkins = QStringLiteral("UpDate/Skins");
inline const QString kUpDateTemp = QStringLiteral("UpDate/UpTemp");
// The updater beside the program, and the copy of it the hand-over starts.
inline const QString kUpdater = QStringLiteral("UpNucaq");
inline const QString kUpdaterStarted = QStringLiteral("UpDate/UpNucaq");
inline const QString kXsznText = QStringLiteral("XsznText");

inline const QString kOptionsIni = QStringLiteral("Options.ini");

// The dietary guideline texts of the query window: the general guidelines, the pagoda's
// explanation, the guidelines for specific groups (HTML; the same stems as the older rich texts).
inline const QString kGuidelinesGeneral = QStringLiteral("XsznText/Sszn01.html");
inline const QString kGuidelinesPagoda = QStringLiteral("XsznText/Sszn02.html");
inline const QString kGuidelinesGroups = QStringLiteral("XsznText/Sszn03.html");

// Working mode: calculation or nutrition label. Part of every workspace file name.
enum class Mode { Calculation, Label };

inline QString modePrefix(Mode mode) {
    return mode == Mode::Calculation ? QStringLiteral("Nuca") : QStringLiteral("Yybq");
}

// The files of one set of record tables, by the stem they share ("Nuca0", "Nuca", "Yybq3"): the
// detail (food) table, the master (dish) table and the settings file. Workspace tables in
// Working/ are spelled "_s.dat" / "_M.dat"; the members of a document "_S.Dat" / "_M.Dat" (archives
// store names lower-cased, and lookups ignore case, so both spellings name the same files).
inline QString workspaceDetailFile(const QString& stem) {
    return stem + QStringLiteral("_s.dat");
}
inline QString workspaceMasterFile(const QString& stem) {
    return stem + QStringLiteral("_M.dat");
}
inline QString documentDetailFile(const QString& stem) {
    return stem + QStringLiteral("_S.Dat");
}
inline QString documentMasterFile(const QString& stem) {
    return stem + QStringLiteral("_M.Dat");
}
inline QString settingsFile(const QString& stem) {
    return stem + QStringLiteral(".ini");
}
// The oldest document format: one table per day.
inline QString oldDocumentFile(const QString& stem) {
    return stem + QStringLiteral(".Dat");
}

// Workspace n (0 ... 6 the days, 7 the summary) in Working/.
inline QString workspaceStem(Mode mode, int n) {
    return modePrefix(mode) + QString::number(n);
}
inline QString workspaceDetail(Mode mode, int n) {
    return kWorking + QLatin1Char('/') + workspaceDetailFile(workspaceStem(mode, n));
}
inline QString workspaceMaster(Mode mode, int n) {
    return kWorking + QLatin1Char('/') + workspaceMasterFile(workspaceStem(mode, n));
}
inline QString workspaceSettings(Mode mode, int n) {
    return kWorking + QLatin1Char('/') + settingsFile(workspaceStem(mode, n));
}

// The tables and settings file of a one-day document while it is written or read, in Temp_/.
inline QString documentDetail(Mode mode) {
    return kTemp + QLatin1Char('/') + documentDetailFile(modePrefix(mode));
}
inline QString documentMaster(Mode mode) {
    return kTemp + QLatin1Char('/') + documentMasterFile(modePrefix(mode));
}
inline QString documentSettings(Mode mode) {
    return kTemp + QLatin1Char('/') + settingsFile(modePrefix(mode));
}

// The oldest document format: one table per document (prefix + ".Dat") or per day of a week
// document (prefix + n + ".Dat"), unpacked into Temp_/ while it is converted.
inline QString oldDocument(Mode mode) {
    return kTemp + QLatin1Char('/') + oldDocumentFile(modePrefix(mode));
}
inline QString oldDocument(Mode mode, int n) {
    return kTemp + QLatin1Char('/') + oldDocumentFile(workspaceStem(mode, n));
}

// Tables of SdbFile/.
inline const QString kSearchList = QStringLiteral("SdbFile/ListCx.dat");
inline const QString kRecentFoods = QStringLiteral("SdbFile/Foodrank.dat");
inline const QString kOldFoodList = QStringLiteral("SdbFile/Oldyy.dat");
inline const QString kProfile = QStringLiteral("SdbFile/RyRNI.dat");
inline const QString kStandardWeights = QStringLiteral("SdbFile/RyNT18.dat");
inline const QString kFoodCategories = QStringLiteral("SdbFile/SWLBLast.dat");
inline const QString kDishNames = QStringLiteral("SdbFile/UserCYName.dat");

// Working copies in Temp_/, rebuilt at every start: the food table and the reference intakes.
inline const QString kFoodTableWorking = QStringLiteral("Temp_/SWCF.dat");
inline const QString kReferenceIntakesWorking = QStringLiteral("Temp_/_eskjis003_.dat");

// Dish library tables: the same file names in CYLib/ (the library at rest) and in Working/
// (the working copies while the library is edited or picked from).
inline const QString kDishesFile = QStringLiteral("CYBaseM.dat");
inline const QString kIngredientsFile = QStringLiteral("CYBaseS.dat");
inline const QString kDishTextsFile = QStringLiteral("CYBaseT.dat");
inline const QString kDishCategoriesFile = QStringLiteral("CyLBID.lbs");
inline const QString kDishCards = QStringLiteral("CYLib/CYPrintEdit.dat");
// A second library opened beside the working one to copy dishes from, in Working/.
inline const QString kSecondDishesFile = QStringLiteral("TempCYBaseM.dat");
inline const QString kSecondIngredientsFile = QStringLiteral("TempCYBaseS.dat");
inline const QString kSecondDishTextsFile = QStringLiteral("TempCYBaseT.dat");
inline const QString kSecondDishCategoriesFile = QStringLiteral("TempCyLBID.lbs");
// Index and blob files that older library files carry beside their tables; this engine has none.
inline const QString kDishesIndexFile = QStringLiteral("CYBaseM.idx");
inline const QString kIngredientsIndexFile = QStringLiteral("CYBaseS.idx");
inline const QString kDishTextsIndexFile = QStringLiteral("CYBaseT.idx");
inline const QString kDishTextsBlobFile = QStringLiteral("CYBaseT.BLB");
// The user food file the food database editor starts with when none is configured.
inline const QString kUserFoodFile = QStringLiteral("UserFile/用户食物成分库.Cfk");
// Dish library files (.Cys): the default, the one "新建" proposes, and the shipped sample.
inline const QString kDishLibraryExtension = QStringLiteral("Cys");
// Spreadsheets the program writes and reads.
inline const QString kWorkbookExtension = QStringLiteral("xlsx");
inline const QString kDishLibraryFile = QStringLiteral("UserFile/用户菜肴库.Cys");
inline const QString kNewDishLibraryFile = QStringLiteral("UserFile/新建菜肴库.Cys");
inline const QString kSampleDishLibraryFile = QStringLiteral("UserFile/用户菜肴库范例.Cys");

// Tables of the meal-planning database, in a folder the user picks.
// Where the export's folder fields start, and the list of documents it could not export.
inline const QString kMealPlanFolder = QStringLiteral("UserFile/FineDown");
inline const QString kMealPlanErrorFile = QStringLiteral("UserFile/FineDown/Error.txt");
inline const QString kMealDaysFile = QStringLiteral("FoodID.DAT");
inline const QString kMealFoodNamesFile = QStringLiteral("FoodYyMc.DAT");
enum class PlanMeal { Breakfast, Lunch, Dinner };
inline QString planMealSuffix(PlanMeal meal) {
    switch (meal) {
        case PlanMeal::Breakfast:
            return QStringLiteral("bf");
        case PlanMeal::Lunch:
            return QStringLiteral("lc");
        case PlanMeal::Dinner:
            return QStringLiteral("sp");
    }
    return QString();
}
inline QString mealDishesFile(PlanMeal meal) {
    return QStringLiteral("Food_M") + planMealSuffix(meal) + QStringLiteral(".DAT");
}
inline QString mealIngredientsFile(PlanMeal meal) {
    return QStringLiteral("Food_S") + planMealSuffix(meal) + QStringLiteral(".DAT");
}

}  // namespace base::names
