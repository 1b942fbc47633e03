#pragma once

#include <QByteArray>
#include <QString>

namespace base {

// Pinyin initial ('A' ... 'Z') of a level-1 GB2312 character given by its code b1 * 256 + b2;
// 0 for any other code (level-2 characters, symbols, ASCII).
char pinyinInitial(unsigned code);

// Initial of a character; 0 when it has none.
char pinyinInitial(QChar ch);

// Typed-initials match of the name searches: the k-th typed character, upper-cased, must equal
// the initial of the k-th two-byte unit of the name's GBK bytes; '?' matches any unit. Names are
// taken two bytes at a time, as the original data entry expects of all-Chinese names.
bool matchesInitials(const QString& typed, const QByteArray& gbkName);
bool matchesInitials(const QString& typed, const QString& name);

}  // namespace base
