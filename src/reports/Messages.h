#pragma once

#include <QString>

// The reports' texts for the user, each once.
namespace reports::messages {

// A PDF that cannot be written (folder missing or read-only, disk full).
inline QString pdfNotWritten(const QString& path) {
    return QStringLiteral("无法写入 PDF 文件：%1").arg(path);
}

}  // namespace reports::messages
