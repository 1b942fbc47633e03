// Menus typed elsewhere (UTF-8 TSV): read against the food table in one of the weight units,
// and, when the menu has no problems, entered into a day as nuca-cli's import does.
//
// Input: a byte that picks the weight unit (g, kg, 两, 斤), then the menu file.

#include "FuzzSupport.h"
#include "record/Documents.h"
#include "record/Meals.h"
#include "record/MenuImport.h"
#include "settings/ProfileFile.h"

#include <cmath>
#include <cstddef>
#include <cstdint>

namespace {

struct Fixture {
    std::unique_ptr<record::Session> session = fuzz::startSession(QStringLiteral("program"));
    record::Documents documents{*session};
    int unit = -1;

    // An empty day whose settings have weight unit `u`.
    void emptyDay(int u) {
        fuzz::AnsweringPrompter no;
        fuzz::check(documents.newRecord(no).done, "cannot start a new record");
        session->workspaces().initialiseSettings();
        fuzz::check(session->workspaces().settings().setWeightUnit(u), "cannot set the unit");
        unit = u;
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Fixture f;
    if (size < 1)
        return 0;
    const int unit = data[0] % 4;
    const QString unitName = settings::weightUnitName(unit);
    const QByteArray bytes(reinterpret_cast<const char*>(data) + 1, qsizetype(size) - 1);
    const record::Menu menu = record::readMenu(bytes, f.session->foods(), unitName);

    const int lastLine = int(bytes.count('\n')) + 1;
    int line = 0;
    for (const record::MenuProblem& p : menu.problems) {
        fuzz::check(p.line > line && p.line <= lastLine, "problems out of order or out of range");
        fuzz::check(!p.message.isEmpty() && !p.message.contains(QLatin1Char('\n')),
                    "a problem is not one line of text");
        line = p.line;
    }
    line = 1;  // the header
    for (const record::MenuLine& m : menu.lines) {
        fuzz::check(m.line > line && m.line <= lastLine, "lines out of order or out of range");
        fuzz::check(record::meals().contains(m.meal), "a line of an unknown meal");
        fuzz::check(f.session->foods().find(m.food) != nullptr, "a line of an unknown food");
        fuzz::check(std::isfinite(m.amount) && m.amount >= 0, "a line of an impossible amount");
        line = m.line;
    }
    if (!menu.problems.isEmpty() || menu.lines.isEmpty())
        return 0;

    if (f.unit != unit || !f.session->workspaces().allFoodRows().isEmpty())
        f.emptyDay(unit);
    fuzz::AnsweringPrompter no;
    const std::optional<record::MenuProblem> refused =
        record::enterMenu(menu.lines, f.session->record(), f.session->foods(), no);
    if (refused) {
        bool known = false;
        for (const record::MenuLine& m : menu.lines) known = known || m.line == refused->line;
        fuzz::check(known, "a menu was refused at a line it does not have");
    } else {
        fuzz::check(f.session->workspaces().allFoodRows().size() == menu.lines.size(),
                    "a menu entered does not give one food row per line");
    }
    return 0;
}
