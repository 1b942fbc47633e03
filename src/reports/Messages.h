#pragma once

#include <QString>

// The reports' texts for the user, each once.
namespace reports::messages {

// A PDF that cannot be written (folder missing or read-only, disk full).
inline QString pdfNotWritten(const QString& path) {
    return QStringLiteral("无法写入 PDF 文件：%1").arg(path);
}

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

// The name a report prints for a workspace that was never saved or opened.
inline const QString kUnnamedDocument = QStringLiteral("无名");
// A report of a workspace without food rows.
inline const QString kNothingToPrint = QStringLiteral("没有数据可打印");
// The food-source and food-group reports asked for in the nutrition label mode.
inline const QString kNoChartInLabelMode =
    QStringLiteral("营养标签模式只有营养素摄入量和占参考值百分比的报表。");

}  // namespace reports::messages
