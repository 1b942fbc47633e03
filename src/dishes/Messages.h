#pragma once

#include <QString>
#include <QStringList>

// Every text dishes/ shows the user, once, with the box it is shown in. Operations that refuse
// an input return one of these as the failure's message; the caller shows it in an error box or
// prints it (nuca-cli).
namespace dishes::messages {

// ---- dish names and the name rule ------------------------------------------------------------

// Warning box (OK): adding a dish while "全部菜肴" is selected.
inline const QString kChooseCategory = QStringLiteral("请选择菜肴类别");
// Warning box (OK): a dish is given an empty name.
inline const QString kDishNameEmpty = QStringLiteral("菜肴名称不能为空！");
// Warning box (OK): a dish name longer than a dish name list row holds.
inline QString dishNameTooLong(const QString& name, int bytes) {
    return QStringLiteral("菜肴名称“%1”太长：最多 %2 个字节（%3 个汉字）")
        .arg(name, QString::number(bytes), QString::number(bytes / 2));
}
// Warning box (OK): the name rule finds the name in the dish's own category.
inline const QString kNameInOwnCategory =
    QStringLiteral("在本类菜肴中，已有相同菜名，不能重复录入。");
// Question (Yes/No): the name rule finds the name in another category; No keeps the old name.
inline QString nameInOtherCategory(const QString& category) {
    return QStringLiteral("在“") + category +
           QStringLiteral("”类别中，已有同名菜肴，要继续录入吗？");
}
// Information box (OK): moving a dish into the category it is shown under.
inline const QString kMoveToSameCategory = QStringLiteral("菜肴不能移动至同类别中");
// Warning box (OK): a category number that is none of 0 ... 15.
inline QString noSuchCategory(int n) {
    return QStringLiteral("没有菜肴类别 %1（应为 0～15）").arg(n);
}
// Question (Yes/No) of the dish list's delete button; the menu item deletes without it.
inline QString deleteDishQuestion(const QString& name) {
    return QStringLiteral("将要删除“") + name + QStringLiteral("”及其全部配料，") +
           QLatin1Char('\n') + QStringLiteral("确定删除吗？") + QLatin1Char('\n');
}

// ---- ingredients -----------------------------------------------------------------------------

// Warning box (OK): ingredients for a dish without a name.
inline const QString kIngredientsNeedDish =
    QStringLiteral("菜肴名称不能为空\n先要在左框中添加菜肴名称。");
// Warning box (OK): an amount for an ingredient row without a food.
inline const QString kNoIngredientName = QStringLiteral("未输入配料名称");
// Warning box (OK): the ingredient's food is not in the food table; its values stay as stored.
inline const QString kFoodNotInTable = QStringLiteral("此食物不存在，请重新输入。");
// Warning box (OK): a food name that the food table does not have (the editor's name column).
inline const QString kNoSuchFood = QStringLiteral("没有这个食物");
// Warning box (OK): an amount or a unit price that is not a number of grams or yuan to take.
inline QString badAmount(const QString& text) {
    return QStringLiteral("用量“%1”不是可用的克数（应为不小于 0 的数）").arg(text);
}
inline QString badUnitPrice(const QString& text) {
    return QStringLiteral("单价“%1”不是可用的价格（应为不小于 0 的数）").arg(text);
}
// Question (Yes/No) of the ingredient grid's delete button; the menu item deletes without it.
inline QString deleteIngredientQuestion(const QString& food) {
    return QStringLiteral("将要删除“") + food + QStringLiteral("”") + QLatin1Char('\n') +
           QLatin1Char('\n') + QStringLiteral("继续吗？") + QLatin1Char('\n');
}

// ---- price, texts and picture -----------------------------------------------------------------

// Warning box (OK): a gross margin the price cannot be computed with.
inline const QString kBadMargin = QStringLiteral("毛利率应为 0～99 的整数");
// Warning box (OK): a selling price that does not fit its field (8 characters).
inline QString priceTooLong(const QString& price) {
    return QStringLiteral("菜肴售价 %1 元超出 8 位，未能保存").arg(price);
}
// Warning box (OK): a text longer than its field; `field` is the caption of the box.
inline QString textTooLong(const QString& field, int bytes) {
    return QStringLiteral("“%1”最多可记录 %2 个字节（%3 个汉字）")
        .arg(field, QString::number(bytes), QString::number(bytes / 2));
}
// Warning box (OK): a text with a character that has no GBK form.
inline QString textNotGbk(const QString& field) {
    return QStringLiteral("“%1”中有无法保存的字符").arg(field);
}
// Warning box (OK): a picture that is neither a PNG nor a JPEG file.
inline const QString kPictureFormat = QStringLiteral("菜肴图片须为 PNG 或 JPEG 格式的图片文件");
// Warning box (OK): a dish whose texts are edited has no link (no name yet).
inline const QString kDishWithoutLink = QStringLiteral("菜肴还没有名称，不能记录文字或图片");

// ---- categories --------------------------------------------------------------------------------

// Error box (OK): a category name without a GBK form cannot go into the category file.
inline const QString kCategoryNotGbk = QStringLiteral("菜肴类别名称中有无法保存的字符");
// Question (Yes/No) of the category editor when emptied boxes move later names up: the dishes
// keep their numbers, so `count` of them would show under another category name. No goes back.
inline QString categoriesRenumbered(int count) {
    return QStringLiteral("空出的类别之后的类别将依次前移，菜肴保留原来的类别编号，") +
           QLatin1Char('\n') +
           QStringLiteral("因此有 %1 种菜肴将显示在另一个类别名称下。").arg(count) +
           QLatin1Char('\n') + QStringLiteral("要继续吗？");
}
// Warning box (OK): more category names than categories.
inline const QString kTooManyCategories = QStringLiteral("菜肴类别最多 16 个");

// ---- the library in Working/
// ---------------------------------------------------------------------

// Error box (OK): the working copies of the library cannot be made or opened.
inline QString libraryNotOpened(const QString& why) {
    return QStringLiteral("菜肴库打开失败") + QLatin1Char('\n') + why;
}
inline QString cannotWrite(const QString& file) {
    return QStringLiteral("无法写入“%1”").arg(file);
}
inline QString cannotCopy(const QString& file) {
    return QStringLiteral("无法复制“%1”").arg(file);
}

// ---- library files -----------------------------------------------------------------------------

// Title of a library file archive.
inline const QString kArchiveTitle = QStringLiteral("Nuvora 菜肴库文件");
// File dialogs: "打开菜肴库文件", "追加打开菜肴库文件"; "保存菜肴文件".
inline const QString kOpenCaption = QStringLiteral("打开");
inline const QString kMergeCaption = QStringLiteral("追加打开");
inline const QString kFileCaptionSuffix = QStringLiteral("菜肴库文件");
inline const QString kSaveCaption = QStringLiteral("保存菜肴文件");
inline const QString kFileFilter = QStringLiteral("数据文件(*.Cys)");

// The confirm-and-clear question (Yes/No) of "新建" and "清空菜肴库".
inline const QString kNewText = QStringLiteral("在新建菜肴库前，先要删除现有的全部食物");
inline const QString kClearText = QStringLiteral("将要删除全部食物，清空菜肴库");
inline QString clearQuestion(const QString& text) {
    return QStringLiteral("  ") + text + QStringLiteral("，继续吗？") + QLatin1Char('\n');
}

// Error box (OK) of a save, after foods::messages::kDiskError: the library file cannot be
// written. The library in CYLib/ is written by then.
inline const QString kSaveFailed = QStringLiteral("保存失败 Erroe: 1013");
// Error box (OK): CYLib/ cannot be written; it stays as it was.
inline QString libraryNotSaved(const QString& why) {
    return QStringLiteral("菜肴库未能保存，原有的菜肴库保持不变。") + QLatin1Char('\n') + why;
}

// Error box (OK): a table of a library file being opened cannot be read; `why` says what is
// wrong with it.
inline QString dishesNotRead(const QString& why) {
    return QStringLiteral("_TempM 临时库打开失败") + QLatin1Char('\n') + why;
}
inline QString ingredientsNotRead(const QString& why) {
    return QStringLiteral("_TempS 临时库打开失败") + QLatin1Char('\n') + why;
}
inline QString textsNotRead(const QString& why) {
    return QStringLiteral("_TempT 临时库打开失败") + QLatin1Char('\n') + why;
}
// The reasons, after the file name.
inline QString notALibraryFile(const QString& file) {
    return QStringLiteral("“%1”不是菜肴库文件，或文件已损坏").arg(file);
}
inline QString noLibraryTables(const QString& file) {
    return QStringLiteral("“%1”中没有菜肴库的数据表").arg(file);
}
inline QString otherEngine(const QString& file) {
    return QStringLiteral("“%1”中的数据表是旧版程序或其他程序的格式，本程序不能读取").arg(file);
}
inline QString wrongTable(const QString& file) {
    return QStringLiteral("“%1”中的数据表不是菜肴库的格式").arg(file);
}
inline QString tooManyCategoryNames(const QString& file) {
    return QStringLiteral("“%1”中的菜肴类别超过 16 个").arg(file);
}
inline QString dishNameTooLongIn(const QString& file, const QString& name, int bytes) {
    return QStringLiteral("“%1”中的菜肴名称“%2”超过 %3 个字节")
        .arg(file, name, QString::number(bytes));
}
inline QString textTooLongIn(const QString& file, const QString& dish, const QString& field) {
    return QStringLiteral("“%1”中菜肴“%2”的“%3”太长，不能转换").arg(file, dish, field);
}
// Warning box (OK) after any failure to open a library file: the working library is unchanged.
inline const QString kOpenFailed = QStringLiteral(
    "打开的数据文件有错误，或打开的是一个旧版数据，\n"
    "这将会导致软件运行异常，解决方法请咨询客服。");

// Error boxes (OK): the second library's tables are gone.
inline const QString kSecondIngredientsMissing = QStringLiteral("辅库文件 TempCYBaseS 丢失");
inline const QString kSecondDishesMissing = QStringLiteral("主库文件 TempCYBaseM 丢失");
// The box with own buttons of a dish copied from the second library whose name the target
// category has: skip it, skip it and every later one, stop copying.
inline QString dishExists(const QString& name) {
    return QStringLiteral("  菜肴“") + name + QStringLiteral("”已存在，点击下面按钮选择操作");
}
inline const QStringList kDishExistsButtons = {QStringLiteral("不追加"), QStringLiteral("全不追加"),
                                               QStringLiteral("取消")};
// Information box (OK) after copying, when any dish was copied.
inline QString dishesMerged(int count) {
    return QStringLiteral("追加完毕\n(") + QString::number(count) + QStringLiteral("个菜肴已追加)");
}

// ---- recipe lists typed elsewhere (nuca-cli dishes import): one line of standard error each
// ------

inline const QString kRecipeHeader =
    QStringLiteral("第一行必须是表头：类别、菜肴名称、食物名称、用量、单价（以制表符分隔）");
inline const QString kRecipeTextsHeader = QStringLiteral(
    "第一行必须是表头：菜肴名称、辅料、口味、特点、做法、性味、功效、宜、忌（以制表符分隔）");
inline const QString kEmptyFile = QStringLiteral("文件是空的");
inline QString columnCount(int expected, int found) {
    return QStringLiteral("应有 %1 列，实有 %2 列").arg(expected).arg(found);
}
inline QString unknownCategory(const QString& category) {
    return QStringLiteral("未知的菜肴类别“%1”").arg(category);
}
inline QString dishInOtherCategory(const QString& dish, const QString& category) {
    return QStringLiteral("菜肴“%1”已在类别“%2”中，菜肴名称不能重复").arg(dish, category);
}
inline const QString kFoodNameMissing = QStringLiteral("食物名称不能空缺");
inline QString foodNotInTable(const QString& food) {
    return QStringLiteral("食物成分表中没有“%1”").arg(food);
}
inline QString dishNotInRecipes(const QString& dish) {
    return QStringLiteral("菜谱中没有菜肴“%1”").arg(dish);
}
inline QString textsTwice(const QString& dish, int line) {
    return QStringLiteral("菜肴“%1”的文字已在第 %2 行").arg(dish, QString::number(line));
}
inline QString inFile(const QString& file, const QString& message) {
    return file + QStringLiteral("：") + message;
}

// ---- dish search ("菜肴查询") ------------------------------------------------------------------

// Information (Yes): the search without a text; and without a dish whose name holds it.
inline const QString kSearchTextMissing = QStringLiteral("请输入食物名称！");
inline const QString kSearchNoMatch = QStringLiteral("没有此食物");

// ---- dishes between the library and the diet record ---------------------------------------------

// Error box (OK): the library cannot be opened to store a record dish.
inline const QString kStoreNotOpened = QStringLiteral("菜肴库打开失败(E062)");
// Warning box (OK): the record dish's name is a library dish's, in the category named.
inline QString storedNameExists(const QString& category) {
    return QStringLiteral("在“") + category + QStringLiteral("”中，已有同名菜肴，不能重复存入。");
}
// Information box (OK) after a record dish was stored.
inline const QString kStored = QStringLiteral("操作完成。");
// Warning box (OK): storing a dish without foods.
inline QString nothingToStore(const QString& dish) {
    return QStringLiteral("“") + dish + QStringLiteral("”中没有食物，不能存入菜肴库。");
}
// Warning box (OK) of the modal picker and of the record: a dish whose total is 0.
inline const QString kZeroTotal = QStringLiteral(
    "此菜肴总量为零，数据异常不能录入。\n请点击[编辑]按钮，进入菜肴库编辑此菜肴，"
    "修正菜肴总量后再录入。");
// The same in the docked picker.
inline const QString kZeroTotalDocked = QStringLiteral(
    "此菜肴总量为零，数据异常不能录入。\n请点击[编辑]按钮，进入菜肴库编辑此菜肴，"
    "可修正菜肴总量。");
// Warning box (OK): the meal already holds a dish of that name.
inline QString dishInMeal(const QString& meal) {
    return QStringLiteral("在") + meal + QStringLiteral("中已有相同的菜肴名称，不能重复录入。");
}
inline const QString kDishInWholeDay =
    QStringLiteral("已有相同的菜肴名称，不能重复录入！\n可点击另一个餐别按钮再录入试试。");
// Warning box (OK): a dish name the library does not have.
inline QString noSuchDish(const QString& dish) {
    return QStringLiteral("菜肴库中没有“") + dish + QStringLiteral("”");
}
// Warning box (OK) after a copy: foods of the dish the food table no longer has; their rows
// keep the library's values.
inline QString foodsNotComputed(const QStringList& foods) {
    return QStringLiteral("食物成分表中已没有“") + foods.join(QStringLiteral("”、“")) +
           QStringLiteral("”，这些食物保留菜肴库中的营养数据，未按当前计算设置重新计算。");
}
// Error box (OK): the record's dish-name lookup without a library.
inline const QString kLibraryMissing = QStringLiteral("文件丢失！(00892)");
// Question with the buttons "录入" and "不录入" of the record's dish-name lookup.
inline QString lookupQuestion(const QString& dish) {
    return QStringLiteral("从菜肴库找到“ ") + dish + QStringLiteral(" ”，是否录入？");
}
inline const QStringList kLookupButtons = {QStringLiteral("录入"), QStringLiteral("不录入")};

// ---- the dish pickers ---------------------------------------------------------------------------

inline const QString kPickerCaption = QStringLiteral("成品菜肴库录入窗口");
inline const QString kAllCategories = QStringLiteral("全部");
inline const QString kSearchHint = QStringLiteral("输入菜肴名称（或其连续片断），查找菜肴。");
// Warning box (OK): an empty search text, modal and docked picker.
inline const QString kSearchEmpty = QStringLiteral("请输入要查找的食物名");
inline const QString kSearchEmptyDocked = QStringLiteral("请输入食物名称或其关键字");
// Information box (OK): a search without match.
inline const QString kNoDishFound = QStringLiteral("没有这种菜肴");
// Status line of a category: "  荤菜类:  12 种菜肴"; hint of its button.
inline QString categoryStatus(const QString& category, int count) {
    return QStringLiteral("  ") + category + QStringLiteral(":  ") + QString::number(count) +
           QStringLiteral(" 种菜肴");
}
inline QString categoryHint(int count) {
    return QStringLiteral(" 此类菜肴数量：") + QString::number(count) + QLatin1Char(' ');
}
// Questions (Yes/No) of "编辑": the picker closes before the library editor opens.
inline const QString kEditFromModal =
    QStringLiteral("在打开成品菜肴库前，将要关闭本窗口\n\n继续吗？");
inline const QString kEditFromDocked =
    QStringLiteral("在编辑成品菜肴库前，需关闭菜肴录入窗口\n\n继续吗？");
// The one-second badge of continuous entry.
inline const QString kEntered = QStringLiteral("录入完成");

// ---- menus imported with dishes of the library (nuca-cli doc import --library)
// --------------------

inline QString menuDishUnknown(const QString& dish) {
    return QStringLiteral("菜肴库中没有菜肴“%1”").arg(dish);
}
inline QString menuDishZeroTotal(const QString& dish) {
    return QStringLiteral("菜肴“%1”的总量为零，不能按用量换算").arg(dish);
}

}  // namespace dishes::messages
