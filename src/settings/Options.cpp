/*
 * Gives the program typed access to the program-wide keys of Options.ini, most getters and setters
 * turning one catalogue key from Keys.h into a value of the program's own types. Single keys go
 * straight through ini_'s read and write. Getters of several keys load one IniDocument and read
 * them all from it. Setters of several keys run inside one ini_.edit and chain their writes with
 * &&, so the first failed write skips the rest and the call returns false. The reference method is
 * a profile key, so it is reached through defaults().
 */
#include "settings/Options.h"

#include "settings/Keys.h"

#include <utility>

namespace settings {

namespace {

// Compared as exact text: values read back with their blanks, so "88 " or " 88" does not count as
// a pending restart.
const QString kRestartMark = QStringLiteral("88");

// The save mode as the file says: label mode (reference method 3) always saves the day.
SaveMode saveModeIn(const IniDocument& d) {
    // Uses kOptionsReferenceMethod (2) as the fallback instead of the key's own 0, as Options.ini
    // requires. Missing method and SaveDefault=1 give Week; method 3 and SaveDefault=1 give Day.
    const bool label = d.readInt(keys::kReferenceMethod.section, keys::kReferenceMethod.name,
                                 keys::kOptionsReferenceMethod) == 3;
    return !label && d.read(keys::kSaveDefault) == 1 ? SaveMode::Week : SaveMode::Day;
}

}  // namespace

// The file is the program folder's Options.ini; the second constructor takes any path, so another
// file can stand in for it.
Options::Options(const base::ProgramFolder& folder) : ini_(folder.path(base::names::kOptionsIni)) {}

Options::Options(QString path) : ini_(std::move(path)) {}

ProfileFile Options::defaults() const {
    // The profile keys in Options.ini are the defaults of new workspaces, so they are read through
    // a ProfileFile on the same path, with 2 as the reference method of a missing key.
    return ProfileFile(ini_.path(), keys::kOptionsReferenceMethod);
}

QString Options::reset() const {
    return ini_.read(keys::kReset);
}
bool Options::setReset(QStringView value) {
    return ini_.write(keys::kReset, value);
}
bool Options::restartPending() const {
    return reset() == kRestartMark;
}

bool Options::restoresWindow() const {
    // Only the value 1 turns this on: a missing key reads 0 and any other number, such as 2, also
    // means off.
    return ini_.read(keys::kWindow) == 1;
}
bool Options::setRestoresWindow(bool on) {
    return ini_.write(keys::kWindow, on ? 1 : 0);
}

bool Options::asksSettingsForNewWorkspace() const {
    // Unlike kWindow, a missing key reads 1 here, so the settings dialog is asked for by default.
    return ini_.read(keys::kWindowsOnOff) == 1;
}
bool Options::setAsksSettingsForNewWorkspace(bool on) {
    return ini_.write(keys::kWindowsOnOff, on ? 1 : 0);
}

SaveMode Options::saveMode() const {
    // The effective mode, which forces Day in label mode; both keys come from one loaded document.
    return saveModeIn(ini_.load());
}

SaveMode Options::storedSaveMode() const {
    // The raw SaveDefault flag, ignoring label mode, so a settings dialog can show what is stored.
    return ini_.read(keys::kSaveDefault) == 1 ? SaveMode::Week : SaveMode::Day;
}

bool Options::setSaveMode(SaveMode mode) {
    return ini_.write(keys::kSaveDefault, mode == SaveMode::Week ? 1 : 0);
}

QString Options::saveModeText(SaveMode mode) {
    return mode == SaveMode::Week ? QStringLiteral("保存模式: 一周数据")
                                  : QStringLiteral("保存模式: 当日数据");
}

bool Options::weekChanged() const {
    return ini_.read(keys::kWeek) == 1;
}
bool Options::setWeekChanged(bool changed) {
    return ini_.write(keys::kWeek, changed ? 1 : 0);
}

bool Options::checksMeals() const {
    return ini_.read(keys::kSwcbCheck) == 1;
}
bool Options::setChecksMeals(bool on) {
    return ini_.write(keys::kSwcbCheck, on ? 1 : 0);
}

bool Options::autoUpdate() const {
    // readBool is true for any non-zero number; text that is not a number gives the key's
    // fallback, false here.
    return ini_.read(keys::kUpData);
}
bool Options::setAutoUpdate(bool on) {
    return ini_.write(keys::kUpData, on);
}

bool Options::helpShow() const {
    return ini_.read(keys::kHelpShow);
}
bool Options::setHelpShow(bool on) {
    return ini_.write(keys::kHelpShow, on);
}

bool Options::autoReferenceIntake() const {
    return ini_.read(keys::kAutoRni);
}
bool Options::setAutoReferenceIntake(bool on) {
    return ini_.write(keys::kAutoRni, on);
}

WindowGeometry Options::windowGeometry() const {
    // One load, so all four values come from the same state of the file; a missing key gives 1, 1,
    // 973 or 730.
    const IniDocument d = ini_.load();
    return {d.read(keys::kWindowTop), d.read(keys::kWindowLeft), d.read(keys::kWindowWidth),
            d.read(keys::kWindowHeight)};
}

bool Options::setWindowGeometry(const WindowGeometry& g) {
    // Top is written first; if a write fails, the sides after it are not written and the call
    // returns false.
    return ini_.edit([&](IniDocument& d) {
        return d.write(keys::kWindowTop, g.top) && d.write(keys::kWindowLeft, g.left) &&
               d.write(keys::kWindowWidth, g.width) && d.write(keys::kWindowHeight, g.height);
    });
}

int Options::splitter() const {
    return ini_.read(keys::kSplitter);
}
bool Options::setSplitter(int height) {
    return ini_.write(keys::kSplitter, height);
}

QString Options::documentFolder() const {
    return ini_.read(keys::kFielpath);
}
bool Options::setDocumentFolder(QStringView folder) {
    return ini_.write(keys::kFielpath, folder);
}

int Options::changeFlag(int workspace) const {
    const auto& k = keys::kSaveAlter;
    // The key name is the prefix plus the number, workspace 3 giving "SaveAlter3"; a missing key
    // reads 111, never set.
    return ini_.readInt(k.section, k.name(workspace), k.fallback);
}

bool Options::setChangeFlag(int workspace, int flag) {
    return ini_.writeInt(keys::kSaveAlter.section, keys::kSaveAlter.name(workspace), flag);
}

int Options::askFlag(int workspace) const {
    const auto& k = keys::kDialog;
    return ini_.readInt(k.section, k.name(workspace), k.fallback);
}

bool Options::setAskFlag(int workspace, int flag) {
    return ini_.writeInt(keys::kDialog.section, keys::kDialog.name(workspace), flag);
}

bool Options::markChanged(int currentWorkspace) {
    // One read of the file for the save mode and the flag: every edit of the record marks.
    return ini_.edit([currentWorkspace](IniDocument& d) {
        // In week mode the week's flag is marked whatever workspace is current; in day mode it is
        // the current workspace's.
        const int n = saveModeIn(d) == SaveMode::Week ? kWeek : currentWorkspace;
        return d.writeInt(keys::kSaveAlter.section, keys::kSaveAlter.name(n), 1);
    });
}

bool Options::resetWorkspaceFlags() {
    return ini_.edit([](IniDocument& d) {
        // Covers workspaces 0 to 7 and the week; for each it sets the ask flag to 1 and the change
        // flag to 0, stopping at the first failed write.
        for (int n : {0, 1, 2, 3, 4, 5, 6, 7, kWeek}) {
            if (!d.writeInt(keys::kDialog.section, keys::kDialog.name(n), 1) ||
                !d.writeInt(keys::kSaveAlter.section, keys::kSaveAlter.name(n), 0)) {
                return false;
            }
        }
        return true;
    });
}

bool Options::dishMode() const {
    return ini_.read(keys::kMdBase) == 1;
}
bool Options::setDishMode(bool on) {
    return ini_.write(keys::kMdBase, on ? 1 : 0);
}

bool Options::immediateDishEntry() const {
    return ini_.read(keys::kDefault1);
}
bool Options::setImmediateDishEntry(bool on) {
    return ini_.write(keys::kDefault1, on);
}

QString Options::imeName() const {
    return ini_.read(keys::kImeName);
}
int Options::imeIndex() const {
    return ini_.read(keys::kImeIndex);
}
bool Options::setIme(QStringView name, int index) {
    return ini_.edit([&](IniDocument& d) {
        // The name is written before the index; a name the file's encoding cannot hold fails the
        // write, and the index is then not written.
        return d.write(keys::kImeName, name) && d.write(keys::kImeIndex, index);
    });
}

int Options::referenceMethod() const {
    // Goes through the same ProfileFile rule as defaults(), so a missing key reads 2 rather than
    // 0.
    return defaults().referenceMethod();
}
bool Options::setReferenceMethod(int method) {
    return defaults().setReferenceMethod(method);
}

base::names::Mode Options::mode() const {
    // Method 3 selects label mode; any other value, the missing-key 2 included, means calculation
    // mode.
    return referenceMethod() == 3 ? base::names::Mode::Label : base::names::Mode::Calculation;
}

QString Options::userFoodFile() const {
    return ini_.read(keys::kUserFoodFile);
}
bool Options::setUserFoodFile(QStringView path) {
    return ini_.write(keys::kUserFoodFile, path);
}

bool Options::foodColumnVisible(int column) const {
    const auto& k = keys::kFoodColumn;
    // Column n reads key "yys" plus n; a missing key leaves the column visible.
    return ini_.readBool(k.section, k.name(column), k.fallback);
}

bool Options::setFoodColumnVisible(int column, bool visible) {
    return ini_.writeBool(keys::kFoodColumn.section, keys::kFoodColumn.name(column), visible);
}

bool Options::gridFix() const {
    return ini_.read(keys::kGridFix);
}
bool Options::setGridFix(bool on) {
    return ini_.write(keys::kGridFix, on);
}

FoodSourceShare Options::foodSourceShare(int nutrient) const {
    // Nutrient i reads "Z" plus i and "D" plus i from one loaded document; each missing share
    // reads 0.
    const IniDocument d = ini_.load();
    const auto& z = keys::kPlantShare;
    const auto& a = keys::kAnimalShare;
    return {d.readInt(z.section, z.name(nutrient), z.fallback),
            d.readInt(a.section, a.name(nutrient), a.fallback)};
}

bool Options::setFoodSourceShares(const std::array<FoodSourceShare, kFoodSourceNutrients>& shares) {
    return ini_.edit([&](IniDocument& d) {
        const auto& z = keys::kPlantShare;
        const auto& a = keys::kAnimalShare;
        // Writes plant then animal share for each nutrient in order; a failure leaves later
        // nutrients unwritten and returns false.
        for (int i = 0; i < kFoodSourceNutrients; ++i) {
            if (!d.writeInt(z.section, z.name(i), shares[i].plant) ||
                !d.writeInt(a.section, a.name(i), shares[i].animal)) {
                return false;
            }
        }
        return true;
    });
}

QString Options::dishLibraryName() const {
    return ini_.read(keys::kDishLibraryName);
}
bool Options::setDishLibraryName(QStringView name) {
    return ini_.write(keys::kDishLibraryName, name);
}

int Options::defaultDishTotal() const {
    return ini_.read(keys::kDefaultDishTotal);
}
bool Options::setDefaultDishTotal(int total) {
    return ini_.write(keys::kDefaultDishTotal, total);
}

int Options::dishEntryOption() const {
    return ini_.read(keys::kDishEntryOption);
}
bool Options::setDishEntryOption(int option) {
    return ini_.write(keys::kDishEntryOption, option);
}

PageMargins Options::recipeMargins() const {
    const IniDocument d = ini_.load();
    return {d.read(keys::kRecipeTopMargin), d.read(keys::kRecipeBottomMargin),
            d.read(keys::kRecipeLeftMargin), d.read(keys::kRecipeRightMargin)};
}

bool Options::setRecipeMargins(const PageMargins& m) {
    return ini_.edit([&](IniDocument& d) {
        return d.write(keys::kRecipeTopMargin, m.top) &&
               d.write(keys::kRecipeBottomMargin, m.bottom) &&
               d.write(keys::kRecipeLeftMargin, m.left) &&
               d.write(keys::kRecipeRightMargin, m.right);
    });
}

QString Options::cardFont1() const {
    return ini_.read(keys::kCardFont1);
}
int Options::cardFontSize1() const {
    return ini_.read(keys::kCardFontSize1);
}
QString Options::cardFont2() const {
    return ini_.read(keys::kCardFont2);
}
bool Options::setCardFonts(QStringView font1, int size1, QStringView font2) {
    return ini_.edit([&](IniDocument& d) {
        return d.write(keys::kCardFont1, font1) && d.write(keys::kCardFontSize1, size1) &&
               d.write(keys::kCardFont2, font2);
    });
}

QString Options::footer() const {
    return ini_.read(keys::kFooter);
}
// Stored as given: the caller passes the scrambled form, and the write fails on a line break or a
// character the file's encoding lacks.
bool Options::setFooter(QStringView stored) {
    return ini_.write(keys::kFooter, stored);
}
int Options::footerMode() const {
    return ini_.read(keys::kFooterMode);
}
bool Options::setFooterMode(int mode) {
    return ini_.write(keys::kFooterMode, mode);
}

}  // namespace settings
