#pragma once

#include <QString>
#include <QStringList>

// The reports' texts for the user, each once.
namespace reports::messages {

// A PDF that cannot be written (folder missing or read-only, disk full).
inline QString pdfNotWritten(const QString& path) {
    return QStringLiteral("无法写入 PDF 文件：%1").arg(path);
}

// A PNG or SVG file that cannot be written.
inline QString imageNotWritten(const QString& path) {
    return QStringLiteral("无法写入图片文件：%1").arg(path);
}

// The print dialog: the workspace has no food rows (print mode, preview mode).
inline const QString kNothingToPrint = QStringLiteral("没有数据可打印");
inline const QString kNothingToPreview = QStringLiteral("没有数据可预览");
// "打印设置" without a printer (title, text).
inline const QString kPrinterErrorTitle = QStringLiteral("打印机错误");
inline const QString kNoPrinter =
    QStringLiteral("没有发现默认打印机，请添加打印机后再使用本功能。");
// A report this build cannot make yet.
inline const QString kReportNotAvailable = QStringLiteral("此报表尚未完成，暂时不能打印。");
// The print dialog: the printer or the preview could not paint the report.
inline const QString kNotPrinted = QStringLiteral("报表没有打印：打印机无法输出。");
// The save dialog of "PDF...": its caption and filter.
inline const QString kSavePdfCaption = QStringLiteral("保存为 PDF");
inline const QString kPdfFilter = QStringLiteral("PDF 文件 (*.pdf)");

// Under the intake report's totals when one of them is a lower bound ("≥").
inline const QString kLowerBoundNote =
    QStringLiteral("≥：部分食物没有此营养素的测定值，合计只是下限。");
// Under the share table: the nutrients whose foods without a value make up more than a fifth of
// the food weight, joined by "、".
inline QString incompleteDataNote(const QStringList& nutrients) {
    return QStringLiteral("数据不全（无测定值的食物超过食物重量的五分之一）：") +
           nutrients.join(QStringLiteral("、"));
}

// The week's menu: label mode has no week, and a week without dishes has no menu.
inline const QString kNoMenuInLabelMode = QStringLiteral("标签计算没有一周食谱。");
inline const QString kNoMenuDays = QStringLiteral("一周各天都没有菜肴，没有食谱可打印。");

// The signature window: more than 44 GBK bytes typed or confirmed.
inline const QString kSignatureTooLong =
    QStringLiteral("字数超出最大限度，最多22个汉字或44个字符。");
// The signature window: a character that cannot be stored.
inline const QString kSignatureNotInGbk = QStringLiteral("签名中有无法保存的字符。");
// The signature window: confirming an empty new signature (title, text).
inline const QString kEmptySignatureTitle = QStringLiteral("签名修改确认");
inline const QString kEmptySignature = QStringLiteral("未输入新签名，这将使签名为空白，要继续吗？");
// The signature window: the settings file could not be written.
inline const QString kSignatureNotStored = QStringLiteral("签名没有保存：设置文件无法写入。");
// The signature window: stored.
inline const QString kSignatureStored = QStringLiteral("签名修改成功！");

// The food-source and food-group reports asked for in the nutrition label mode.
inline const QString kNoChartInLabelMode =
    QStringLiteral("营养标签模式只有营养素摄入量和占参考值百分比的报表。");

// The label window: print or preview with no dish marked.
inline const QString kNoLabelDishes = QStringLiteral("首先在“菜肴列表”中选择要打印的菜名");
// The label window's search: no text; nothing found.
inline const QString kNoSearchText = QStringLiteral("请输入要查找的食物名");
inline const QString kNoDishFound = QStringLiteral(" 没有此菜肴");

// The nutrition information panel: its title and column headers.
inline const QString kPanelTitle = QStringLiteral("营养成分表");
inline const QString kPanelItem = QStringLiteral("项目");
inline const QString kPanelPer100g = QStringLiteral("每100克");
inline QString panelPerPortion(const QString& grams) {
    return QStringLiteral("每份(%1克)").arg(grams);
}
inline const QString kPanelNrv = QStringLiteral("营养素参考值%");
// The panel of a product without amounts; of a portion that is no positive weight; outside
// label mode.
inline const QString kPanelNoProduct = QStringLiteral("产品没有配料用量，不能制作营养成分表。");
inline const QString kPanelBadPortion = QStringLiteral("每份的量应是大于0的克数。");
inline const QString kPanelOnlyInLabelMode = QStringLiteral("营养成分表只能在营养标签模式下制作。");

// The panel window: its title, the portion box's unit, the note on the format, and the save
// dialog's caption and filters.
inline const QString kPanelWindowTitle = QStringLiteral("营养成分表（营养标签）");
inline const QString kPanelPortionUnit = QStringLiteral(" 克");
inline const QString kPanelBasisGroup = QStringLiteral("标示单位");
inline const QString kPanelPerPortion = QStringLiteral("每份");
inline const QString kPanelOthersGroup = QStringLiteral("其他标示项目（能量和核心营养素总是标示）");
inline const QString kPanelFormatNote = QStringLiteral(
    "按 GB 28050-2011 的格式标示。2025 年修订的标准另要求标示饱和脂肪（酸）和糖，"
    "本程序的食物成分表没有这两项数据，不能标示。");
inline const QString kSavePanelCaption = QStringLiteral("保存营养成分表");
inline const QString kPngFilter = QStringLiteral("PNG 图片 (*.png)");
inline const QString kSvgFilter = QStringLiteral("SVG 图片 (*.svg)");

}  // namespace reports::messages
