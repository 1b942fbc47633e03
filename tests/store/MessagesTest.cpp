/*
 * Calls message builders of the store, record and dishes modules with one name and compares each
 * whole text. The record message about a long dish name ends with a full stop; the dishes one does
 * not.
 */
#include "dishes/Messages.h"
#include "record/Messages.h"
#include "store/Messages.h"

#include <gtest/gtest.h>

namespace {

// Names come from files and users; a "%2" in one is text, not a place for the next argument.
TEST(Messages, PlaceholdersInNamesStayAsTyped) {
    // Holds both "%1" and "%2", so a number filled into either marker would show in the result.
    const QString name = QStringLiteral("100%2汤%1");
    const struct {
        const char* what;
        QString text;
        QString expected;
    } cases[] = {
        {"no field at", store::messages::noFieldAt(name, 3),
         QStringLiteral("“100%2汤%1”中没有第 3 个字段")},
        {"no row", store::messages::noRow(name, 7), QStringLiteral("“100%2汤%1”中没有第 7 行")},
        {"too many values", store::messages::tooManyValues(name, 2, 5),
         QStringLiteral("“100%2汤%1”只有 2 个字段，给出了 5 个值")},
        {"row refused", store::messages::rowRefused(name, 4, QStringLiteral("坏")),
         QStringLiteral("“100%2汤%1”第 4 行：坏")},
        {"bad width", store::messages::badWidthWhy(name, 0),
         QStringLiteral("字段“100%2汤%1”的宽度 0 无效")},
        {"menu dish name too long", record::messages::menuDishNameTooLong(name, 20),
         QStringLiteral("菜肴名称“100%2汤%1”超过 20 个字节")},
        {"dish name too long", record::messages::dishNameTooLong(name, 20),
         QStringLiteral("菜肴名称“100%2汤%1”太长：最多 20 个字节（10 个汉字）。")},
        {"library dish name too long", dishes::messages::dishNameTooLong(name, 20),
         QStringLiteral("菜肴名称“100%2汤%1”太长：最多 20 个字节（10 个汉字）")},
    };
    for (const auto& c : cases) {
        // Adds the case label to any failure reported inside the loop.
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.text, c.expected);
    }
}

}  // namespace
