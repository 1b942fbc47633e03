#include "reports/Fonts.h"

#include <mutex>

namespace reports {

void installFontSubstitutions() {
    static std::once_flag once;
    std::call_once(once, [] {
        const QStringList song = {QStringLiteral("AR PL UMing CN"),
                                  QStringLiteral("Noto Serif CJK SC"),
                                  QStringLiteral("Noto Sans CJK SC")};
        const QStringList kai = {QStringLiteral("AR PL UKai CN"),
                                 QStringLiteral("Noto Serif CJK SC"),
                                 QStringLiteral("Noto Sans CJK SC")};
        const QStringList hei = {QStringLiteral("Noto Sans CJK SC"),
                                 QStringLiteral("WenQuanYi Zen Hei")};
        for (const char16_t* name : {u"宋体", u"SimSun", u"新宋体", u"NSimSun"})
            QFont::insertSubstitutions(QString::fromUtf16(name), song);
        for (const char16_t* name : {u"楷体", u"KaiTi", u"楷体_GB2312", u"KaiTi_GB2312"})
            QFont::insertSubstitutions(QString::fromUtf16(name), kai);
        for (const char16_t* name : {u"黑体", u"SimHei"})
            QFont::insertSubstitutions(QString::fromUtf16(name), hei);
    });
}

QFont qtFont(const Font& font) {
    installFontSubstitutions();
    QFont f(font.family);
    f.setPixelSize(std::max(1, qRound(font.pixels)));
    f.setBold(font.bold);
    // Shaped, the CJK faces draw the digits of a Latin run ("维生素B1", "VB12") with glyphs the
    // PDF's text layer has no character for, so a reader, a search or a copy loses them. Our
    // texts need no shaping.
    f.setStyleStrategy(QFont::PreferNoShaping);
    return f;
}

}  // namespace reports
