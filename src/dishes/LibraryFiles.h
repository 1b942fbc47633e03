#pragma once

#include "base/Prompter.h"
#include "dishes/Change.h"
#include "dishes/DishLibrary.h"
#include "dishes/LibraryReader.h"
#include "dishes/SecondLibrary.h"

#include <QString>

#include <optional>

namespace dishes {

// What a library file command did.
struct FileOutcome {
    // The command was carried out.
    bool done = false;
    // The user said No or cancelled a dialog; nothing changed.
    bool cancelled = false;
    // The library file written or read.
    QString path;
    // What changed in the working library (a whole rewrite for "新建", "清空菜肴库" and "打开").
    Change change;
};

// The file commands of the dish library editor on a working library: new, clear, open, merge
// with a second library, save and save as. Library files (.Cys) are archives titled
// "Nuvora 菜肴库文件" whose members are the library's tables and category file as
// Working\CYBaseM.dat, Working\CYBaseS.dat, Working\CYBaseT.dat and Working\CyLBID.lbs. A file
// is read completely (LibraryReader) before anything of the working library changes, so a file
// that cannot be read leaves it as it was.
class LibraryFiles {
  public:
    explicit LibraryFiles(DishLibrary& library);

    // ---- new and clear -----------------------------------------------------------------------
    // "新建": when the library has dishes, asks " 在新建菜肴库前，先要删除现有的全部食物，继续吗？"
    // (Yes/No); then empties the working library (texts included), takes the default category
    // list, names the library UserFile/新建菜肴库.Cys, empties CyDBName and sets the new-library
    // flag, so that the next save asks for a file name.
    FileOutcome newLibrary(base::Prompter& prompter);
    // "清空菜肴库": the same question with "将要删除全部食物，清空菜肴库"; then empties the working
    // library (texts included) and CyDBName. The categories stay.
    FileOutcome clear(base::Prompter& prompter);

    // ---- open ------------------------------------------------------------------------------
    // "打开": the dialog "打开菜肴库文件", then openFile().
    FileOutcome open(base::Prompter& prompter);
    // The file's library replaces the working one; it becomes the current file and CyDBName.
    FileOutcome openFile(const QString& path, base::Prompter& prompter);
    // What hears the rows of an older library file converted while it is opened (either way).
    void setConversionProgress(ConversionProgress progress) { conversion_ = std::move(progress); }
    // "追加打开": the dialog "追加打开菜肴库文件", then mergeOpenFile().
    FileOutcome mergeOpen(base::Prompter& prompter);
    // The file's library becomes the second library.
    FileOutcome mergeOpenFile(const QString& path, base::Prompter& prompter);
    SecondLibrary& second() { return second_; }
    // Copies the dishes of category `from` of the second library (16: all) into category `to`
    // of the working library, with their ingredients and texts. A name the target category has
    // already asks "不追加", "全不追加" or "取消"; at the end, if any dish was copied,
    // "追加完毕\n(n个菜肴已追加)".
    FileOutcome copyFromSecond(int from, int to, base::Prompter& prompter);
    // Ends the second library ("删除此标签").
    void closeSecond() { second_.close(); }

    // ---- save ------------------------------------------------------------------------------
    // "保存": save as after "新建", else saveTo() the current file.
    FileOutcome save(base::Prompter& prompter);
    // "另存为...": the dialog "保存菜肴文件" in UserFile/, then saveTo().
    FileOutcome saveAs(base::Prompter& prompter);
    // Writes the working library into CYLib/ (writeLibrary), then packs it into the library file
    // `target` (in volumes of 1430000 bytes on drive A:). A library file that cannot be written
    // gives "磁盘错误！" and "保存失败 Erroe: 1013" (CYLib/ is saved by then). Done: the target is
    // the current file and CyDBName, and the new-library and changed flags are cleared.
    FileOutcome saveTo(const QString& target, base::Prompter& prompter);
    // Writes the working library into CYLib/ (the dishes that have a name and a link; every
    // ingredient and text row; the category list) and rebuilds SdbFile/UserCYName.dat from the
    // dishes. The files are written beside the old ones first and only then put in their place,
    // so a failure leaves the old library whole. False after the message.
    bool writeLibrary(base::Prompter& prompter);

    // Where the open dialogs start: the folder of CyDBName when it exists, else UserFile/.
    QString startFolder() const;
    // `path` with the extension .Cys when it has another or none.
    static QString libraryFile(const QString& path);

  private:
    FileOutcome confirmAndClear(const QString& text, base::Prompter& prompter,
                                std::optional<Categories> categories);
    std::optional<QString> askOpenFile(const QString& caption, base::Prompter& prompter) const;
    using Reader = FileOutcome (LibraryFiles::*)(const QString& path, base::Prompter& prompter);
    // The open dialog with this caption, then `read` on the file chosen.
    FileOutcome askAndRead(const QString& caption, Reader read, base::Prompter& prompter);

    DishLibrary& library_;
    SecondLibrary second_;
    ConversionProgress conversion_;
};

}  // namespace dishes
