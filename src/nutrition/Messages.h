#pragma once

#include <QString>
#include <QStringList>

#include <utility>

// Every text nutrition/ shows the user, once, with the box it is shown in.
namespace nutrition::messages {

// ---- reference data ---------------------------------------------------------------------------

// Information (OK): the reference intake table is missing, when a reference set should be
// computed from it. Also the failure of nuca-cli reference.
inline const QString kReferenceTableMissing = QStringLiteral("文件 003_ 丢失");
// The profile table has no row "Names": the Status of readProfile, an information box (OK) in
// the settings dialog.
inline const QString kProfileMissing = QStringLiteral("指定用户名没找到");
// Information (OK) when the source "特定人群" is chosen; also the failure of nuca-cli reference.
inline const QString kSpecialGroupsClosed = QStringLiteral("特定人群参考摄入量，暂未开通。");

// Status messages of a data upgrade, shown by the caller after its own first line. nuca-cli
// says kScratchFolderNotCreated too when it cannot make its private folder.
inline const QString kNoProfileRow = QStringLiteral("标准数据中没有当前人员");
inline const QString kScratchFolderNotCreated = QStringLiteral("无法创建临时文件夹");
inline const QString kStandardDataUnreadable = QStringLiteral("程序自带的标准数据无法读取");
// `folder`, `file` as shown to the user (native separators).
inline QString upgradeFolderNotCreated(const QString& folder) {
    return QStringLiteral("无法创建文件夹 ") + folder;
}
inline QString standardTableMissing(const QString& file) {
    return QStringLiteral("程序自带的标准数据中缺少 ") + file;
}
inline QString upgradeFileNotWritten(const QString& file) {
    return QStringLiteral("无法写入 ") + file;
}

// ---- the calculation settings dialog ----------------------------------------------------------

// Questions (the dialog's title) before hand-set reference values are replaced: ticking
// "自动计算", with the choices kAutoReferenceChoices (the first goes on); pressing "重新获取",
// with kRefetchChoices (the first goes on).
inline const QString kAutoReferenceQuestion = QStringLiteral(
    "    选择“自动计算”，将会改变以前对参考摄入量所做的手动设定。  \n"
    "    确定选择自动计算吗？");
inline const QStringList kAutoReferenceChoices = {QStringLiteral("确定"), QStringLiteral("放弃")};
inline const QString kRefetchQuestion = QStringLiteral(
    "    选择“重新获取”，将会改变以前曾对参考摄入量所做的手动设定。  \n"
    "    确定要重新获取吗？");
inline const QStringList kRefetchChoices = {QStringLiteral("重新获取"), QStringLiteral("取消")};
// Information (conceptTitle, OK) from a kind label beside the reference boxes: what the kind
// ("EER", "RNI", "AMDR", "AI", "UL", "SPL") stands for; empty for any other text.
inline QString conceptTitle(const QString& kind) {
    return kind + QStringLiteral("之概念");
}
inline QString conceptExplanation(const QString& kind) {
    static const std::pair<const char*, const char*> kExplanations[] = {
        {"EER",
         "能量需要量（EER）：能长期保持良好的健康状态、维持良好的体型、机体构成以及理想活动水平的"
         "个体或群体，达到能量平衡时所需要的膳食能量摄入量。"},
        {"RNI",
         "推荐摄入量（RNI）：可以满足某一特定性别、年龄及生理状况群体中绝大多数个体（97%～98%）"
         "需要量的某种营养素摄入水平。长期摄入RNI水平，可以满足机体对该营养素的需要。"},
        {"AMDR",
         "宏量营养素可接受范围（AMDR）：脂肪、蛋白质和碳水化合物理想的摄入量范围，常用占能量摄入"
         "量的百分比表示。该范围可以提供这些必需营养素的需要，并且有利于降低慢性病的发生危险。"},
        {"AI",
         "适宜摄入量（AI）：通过观察或实验获得的健康群体某种营养素的摄入量。在个体需要量的研究资料"
         "不足、不能计算推荐摄入量时，以适宜摄入量作为营养素供给量的目标。"},
        {"UL",
         "可耐受最高摄入量（UL）：平均每日可以摄入某营养素的最高量。这个量对一般人群中的几乎所有"
         "个体都不至于损害健康；摄入量超过UL时，发生不良反应的危险性增加。"},
        {"SPL",
         "特定建议值（SPL）：为维持人体健康而对必需营养素以外的某些膳食成分提出的建议摄入水平。"
         "膳食中这些成分的摄入量达到SPL时，有利于降低某些慢性病的发生风险。"},
    };
    for (const auto& [name, text] : kExplanations) {
        if (kind == QLatin1String(name))
            return QString::fromUtf8(text);
    }
    return QString();
}
// Warning (OK): a reference box that does not hold a number; `field` names the nutrient.
inline QString boxNotNumber(const QString& field) {
    return QStringLiteral("“%1”不是数字，不能保存。").arg(field);
}
// Status messages of saveProfile for a value that is not a number, shown by the caller.
inline QString standardWeightNotNumber(const QString& text) {
    return QStringLiteral("标准体重“%1”不是数字").arg(text);
}
inline QString referenceNotNumber(const QString& caption, const QString& text) {
    return QStringLiteral("“%1”的参考值“%2”不是数字").arg(caption, text);
}

// ---- amounts and rows -------------------------------------------------------------------------

// Warnings (OK) for an amount refused wherever one is entered; `amount` as typed (trimmed).
inline QString amountNotNumber(const QString& amount) {
    return QStringLiteral("用量“%1”不是数字，请输入一个数值。").arg(amount);
}
inline QString amountNegative(const QString& amount) {
    return QStringLiteral("用量不能是负数（%1）。").arg(amount);
}
// `most` is the largest amount a row holds, in `unit`.
inline QString amountTooLarge(const QString& amount, const QString& unit, const QString& most) {
    return QStringLiteral("用量“%1 %2”太大：一行最多 10 吨，即 %3 %2。").arg(amount, unit, most);
}

// Warning (OK) of an evaluation for a row whose meal is "全日".
inline QString noMealWarning(const QString& food) {
    return QStringLiteral("发现 “") + food +
           QStringLiteral(
               "” 的餐别为[全日]，是一个不属于任何餐别的食物，\n"
               "为避免对三餐营养分析造成影响，建议在食材列表模式下，\n"
               "找到该食物后删除之，再按照正确的餐别重新录入。");
}
// Information (OK) of an evaluation for a row whose food is not in the food table.
inline QString foodMissingMessage(const QString& food) {
    return QStringLiteral("发现 “") + food +
           QStringLiteral(
               " ”在食物成分库中没有此食物！\n"
               "无法对其进行营养计算。\n"
               "此食物可能在食物成分库中已被改名或删除。建议先通过查询找到该\n"
               "食物，再重新输入正确的食物名称。");
}

// ---- result pages -----------------------------------------------------------------------------

// Information (Yes) when the meal energy page shows a day without the three main meals.
inline const QString kNoThreeMeals =
    QStringLiteral("食物数据没有分早、午、晚三餐录入，不能显示三餐能量比。");
// Warning (Yes) when the energy sources page cannot read the energy unit.
inline const QString kEnergyUnitUnread =
    QStringLiteral("“能量单位”没能正确读出！\n\n 请重新进行计算设置再试一次。");
// Information (OK) from the "*" beside a carbohydrate share taken as the rest of 100 %.
inline const QString kCarbohydrateShareNote = QStringLiteral(
    "此部分采用如下计算方法：\n\n碳水化合物占能比=100%-(蛋白质%+脂肪%)\n"
    "此方法比采用“碳水化合物总量×4÷全日总能量”\n计算更接近于理论值。");
// Information (OK) when the food group page is shown for a person under 18.
inline const QString kFoodGroupAge =
    QStringLiteral("此“宝塔分布”图示，及其各类食物的建议摄入量\n不适用于18岁以下人群。");

// Information boxes (OK) from a nutrient's name on the intake page.
inline const QString kCarbohydrateIntakeNote = QStringLiteral(
    "碳水化合物实际摄入量应按下面公式计算：\n"
    "碳水化合物摄入量(g)＝成分表中碳水化合物值(g)－成分表中膳食纤维值(g)");
// Cholesterol, B6, B12, folate, iodine.
inline const QString kMissingValuesNote = QStringLiteral("数值空缺说明：\n") +
                                          QString(51, QLatin1Char('_')) +
                                          QStringLiteral(
                                              "\n\n此营养素在国内大多数食物中尚无测定值。\n"
                                              "故在食物成分表中，很多食物此营养素含量为零值。");
inline const QString kVitaminDValuesNote = QStringLiteral("数值空缺说明：\n") +
                                           QString(48, QLatin1Char('_')) +
                                           QStringLiteral(
                                               "\n\n目前维生素D在国内大多数食物中尚无测定值，\n"
                                               "许多数值都是来自国外的食物成分数据。\n    ");
inline const QString kVitaminEUnitNote = QStringLiteral(
    "维生素E单位标注说明：\n\n"
    "食物成分表和参考摄入量中的维生素E以α-生育酚当量(α-TE)表示，\n"
    "单位为毫克(mg)，即1毫克α-TE相当于1毫克α-生育酚的活性。\n\n"
    "1毫克α-TE = 1.49IU维生素E(IU:国际单位)");

// ---- foods without measured values ------------------------------------------------------------

// Before a total on the intake page (and the percent of the share page) when some of its foods
// have no measured value of the nutrient: the total is a lower bound.
inline const QString kLowerBoundSign = QStringLiteral("≥");
// Tool tip of such a total: `rows` food rows summed, `measured` of them with a value.
inline QString measuredRows(int rows, int measured) {
    return QStringLiteral("%1 种食物中 %2 种有数据").arg(rows).arg(measured);
}
// The share page's mark cell instead of ↑/↓ when foods without a value make up more than a fifth
// of the food weight.
inline const QString kIncompleteData = QStringLiteral("数据不全");
// Its tool tip: the share of the weight (whole percent) without a value.
inline QString unmeasuredWeight(int rows, int measured, int percent) {
    return measuredRows(rows, measured) +
           QStringLiteral("，无数据的食物占食物重量的 %1%").arg(percent);
}

// ---- plausible amounts ------------------------------------------------------------------------

// The tooltip of a food row whose amount is beyond what people eat of it in a day, and the
// reason `nuca-cli analyze --json` gives: grams per person per day, the food's word, the limit.
inline QString implausibleAmount(const QString& grams, const QString& what, const QString& limit) {
    return QStringLiteral("每人每日 %1 克，%2通常不超过 %3 克").arg(grams, what, limit);
}

}  // namespace nutrition::messages
