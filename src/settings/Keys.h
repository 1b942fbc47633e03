#pragma once

#include "settings/Key.h"

// Every settings key of the program, once, with the value a read gives when it is missing.
// Options.ini holds the program-wide keys and one set of profile keys (the defaults of new
// workspaces); a workspace settings file holds only profile keys.
namespace settings::keys {

// ---- Options.ini, program-wide -------------------------------------------------------------

// "88": a restart or data upgrade is pending.
inline constexpr TextKey kReset{u"Option", u"Reset", u""};
// 1: restore the saved window position and size at start.
inline constexpr IntKey kWindow{u"Option", u"Window", 0};
// 1: a workspace without settings opens the calculation-settings dialog; 0: it gets the defaults.
inline constexpr IntKey kWindowsOnOff{u"Option", u"WindowsOnOff", 1};
// 0: one day per document, 1: the whole week in one document.
inline constexpr IntKey kSaveDefault{u"Option", u"SaveDefault", 0};
// 1: week data changed since the last save (week save mode).
inline constexpr IntKey kWeek{u"Option", u"Week", 0};
// 1: the analysis reports food rows without a meal.
inline constexpr IntKey kSwcbCheck{u"Option", u"SWCBCheck", 0};
inline constexpr BoolKey kUpData{u"Option", u"UpData", false};
inline constexpr BoolKey kHelpShow{u"Option", u"HelpShow", false};
inline constexpr BoolKey kAutoRni{u"Option", u"AutoRNI", true};

// The online update's FTP server; Options.ini ships without this section, and without a host
// there is no check. The password is never kept here (update::passwordFilePath()).
inline constexpr TextKey kUpdateHost{u"UpdateServer", u"Host", u""};
inline constexpr IntKey kUpdatePort{u"UpdateServer", u"Port", 21};
inline constexpr TextKey kUpdateFolder{u"UpdateServer", u"Folder", u""};
// Empty: anonymous login.
inline constexpr TextKey kUpdateUser{u"UpdateServer", u"User", u""};
// The publisher's key the updater checks announcements with.
inline constexpr TextKey kUpdatePublicKey{u"UpdateServer", u"PublicKey", u""};

inline constexpr IntKey kWindowTop{u"Windows", u"Top", 1};
inline constexpr IntKey kWindowLeft{u"Windows", u"Left", 1};
inline constexpr IntKey kWindowWidth{u"Windows", u"Width", 973};
inline constexpr IntKey kWindowHeight{u"Windows", u"Height", 730};
inline constexpr IntKey kSplitter{u"Windows", u"Splitter", 236};

// Folder last used to open or save a document.
inline constexpr TextKey kFielpath{u"NucaOption", u"Fielpath", u""};
// Change flag of workspace n (10: the week): 1 changed, 0 saved, 111 never set.
inline constexpr IntKeyFamily kSaveAlter{u"NucaOption", u"SaveAlter", 111};
// Ask flag of workspace n (10: the week): 1 ask for a file name, 0 save straight, 111 never set.
inline constexpr IntKeyFamily kDialog{u"NucaOption", u"Dialog", 111};

// 1: dish mode at start, else ingredient-list mode.
inline constexpr IntKey kMdBase{u"MDbBox", u"MDBase", 1};
// true: a typed dish name is taken as it is; false: it is looked up in the dish library first.
inline constexpr BoolKey kDefault1{u"ButtonMov", u"Default1", true};

inline constexpr TextKey kImeName{u"IME", u"Name", u""};
// Index in the system's input-method list; negative means none.
inline constexpr IntKey kImeIndex{u"IME", u"Ime", 0};

inline constexpr TextKey kUserFoodFile{u"SWCFPath", u"path", u""};
// Columns 1 ... 28 of the food database editor.
inline constexpr BoolKeyFamily kFoodColumn{u"SwCf", u"yys", true};
inline constexpr BoolKey kGridFix{u"SwCf", u"GridFix", false};

// Last computed food-source percentages of nine nutrients: plant (Z) and animal (D), 0 ... 8.
inline constexpr IntKeyFamily kPlantShare{u"SWLY", u"Z", 0};
inline constexpr IntKeyFamily kAnimalShare{u"SWLY", u"D", 0};

inline constexpr TextKey kDishLibraryName{u"CYBase", u"CyDBName", u""};
inline constexpr IntKey kDefaultDishTotal{u"CYBase", u"CYZL", 100};
inline constexpr IntKey kDishEntryOption{u"CYBase", u"XZZL", 1};

// Margins of the dish recipe sheet.
inline constexpr IntKey kRecipeTopMargin{u"CYBasePrintEdit", u"TopPrint", 10};
inline constexpr IntKey kRecipeBottomMargin{u"CYBasePrintEdit", u"BottomPrint", 10};
inline constexpr IntKey kRecipeLeftMargin{u"CYBasePrintEdit", u"LeftPrint", 10};
inline constexpr IntKey kRecipeRightMargin{u"CYBasePrintEdit", u"RightPrint", 10};

inline constexpr TextKey kCardFont1{u"PrintCYBQ", u"FontName1", u""};
inline constexpr IntKey kCardFontSize1{u"PrintCYBQ", u"Size1", 36};
inline constexpr TextKey kCardFont2{u"PrintCYBQ", u"FontName2", u""};

// Report signature, stored scrambled, and where it goes on the page.
inline constexpr TextKey kFooter{u"WordDot", u"Footer", u""};
inline constexpr IntKey kFooterMode{u"WordDot", u"bottomMode", 1};

// ---- profile keys: a workspace settings file, and the defaults in Options.ini --------------

// Workspace number ("7" for the summary).
inline constexpr TextKey kPage{u"NucaOption", u"Page", u""};
inline constexpr TextKey kAlter{u"NucaOption", u"alter", u""};
// "10" for a day; for the summary the number of days it combines. Above 9 means a day.
inline constexpr IntKey kWorks{u"NucaOption", u"Works", 11};

inline constexpr IntKey kDiners{u"就餐人数", u"Int", 1};
inline constexpr IntKey kSummaryPeople{u"汇总人数", u"HZRS", 1};
// Lower bound of the age group in years; infants have 0.5, so it is read as a number.
inline constexpr NumberKey kAgeGroup{u"年龄段", u"Int", 111};
inline constexpr TextKey kAgeLabel{u"年龄段", u"Name", u""};
inline constexpr TextKey kSex{u"性别", u"Name", u""};
inline constexpr TextKey kLabourLevel{u"劳动强度", u"Name", u""};
// "True" when pregnant or lactating.
inline constexpr TextKey kPregnantBox{u"孕妇Box", u"Name", u""};
inline constexpr TextKey kPregnancyStage{u"孕妇", u"YQ", u""};
// "True" for a lactating mother.
inline constexpr TextKey kLactating{u"乳母", u"Name", u""};
inline constexpr IntKey kWeightUnit{u"重量单位", u"Int", 0};
// A missing name reads as the name of the unit index.
inline constexpr TextKey kWeightUnitName{u"重量单位", u"Name", u""};
inline constexpr IntKey kEnergyUnit{u"能量单位", u"Int", 0};
inline constexpr TextKey kEnergyUnitName{u"能量单位", u"Name", u""};
// Read first; when empty, the older key kInputMode is read.
inline constexpr TextKey kWeightAttribute{u"重量属性", u"Name", u""};
inline constexpr TextKey kInputMode{u"输入方式", u"Name", u"净重"};
inline constexpr TextKey kBreakfastRatio{u"三餐能量比", u"EditBF", u"25～30"};
inline constexpr TextKey kLunchRatio{u"三餐能量比", u"EditLC", u"40"};
inline constexpr TextKey kDinnerRatio{u"三餐能量比", u"EditSP", u"30～35 "};
// 0 = not set in a workspace file; Options.ini reads 2 when missing. 3 selects label mode.
inline constexpr IntKey kReferenceMethod{u"参考摄入量方式", u"Int", 0};
inline constexpr int kOptionsReferenceMethod = 2;
inline constexpr TextKey kBodyWeightEvaluation{u"体重评价", u"Name", u""};
// The person's height in cm and weight in kg (height-weight method; the weight also for an
// infant of the table method), so that a day's reference can be computed from its own settings.
// 0 when not written (files of older versions).
inline constexpr NumberKey kHeight{u"身高", u"Int", 0};
inline constexpr NumberKey kBodyWeight{u"体重", u"Int", 0};

// ---- registry, below the current user's key ------------------------------------------------

inline constexpr QStringView kShellKey = u"Software\\NUCAQ\\Shell";
// Recent documents of calculation mode and of label mode.
inline constexpr QStringView kRecentCalculation = u"OpenFileList1";
inline constexpr QStringView kRecentLabel = u"OpenFileList2";
inline constexpr QStringView kRecentValuePrefix = u"NamePath";
// A value some registry editors create; it is never a document.
inline constexpr QStringView kRegistryDefaultValue = u"(默认)";
inline constexpr QStringView kProgramPathKey = u"PathName";
inline constexpr QStringView kProgramPathValue = u"Path";
// The newest build the online update check found on the server (text).
inline constexpr QStringView kNewestBuildKey = u"Serial_New";
inline constexpr QStringView kNewestBuildValue = u"Serial_New";

}  // namespace settings::keys
