/*
 * Checks the content tables for rows, numbers, lists and asset references that do not fit, and
 * appends each finding to the caller's issue list. Each check overload builds a Context for its
 * table and passes it through the shared helpers, ending with the walk over the asset references.
 * In Load mode some helpers also repair the table in place, so the order of the calls matters:
 * rows are blanked or added before the order lists and references are judged against them.
 * checkEnemyGroups stands apart, since it compares three tables, has no mode and only reports.
 */
#include "game/data/TableChecks.h"

#include <map>
#include <set>
#include <type_traits>

namespace {

using Mode = TableChecks::Mode;

// What the helpers share during one check call. The asset check and the issue list are held by
// reference, so a Context must not outlive the call that built it.
struct Context {
    std::string file;
    Mode mode;
    const TableChecks::AssetCheck& assets;
    std::vector<TableIssue>& issues;

    // `row` is an index into the list named by `field`, or -1 when the finding concerns a whole
    // list or a field outside any row.
    void issue(int row, std::string field, std::string message) {
        issues.push_back({file, row, std::move(field), std::move(message)});
    }
    // Helpers report first and then ask this, so a repaired fault still leaves an issue behind.
    bool repair() const { return mode == Mode::Load; }
};

// Holder cannot be deduced from the arguments, so callers name it; it picks the file name that
// every issue of this Context carries.
template <class Holder>
Context contextFor(Mode mode, const TableChecks::AssetCheck& assets, std::vector<TableIssue>& issues) {
    return Context{std::string(TableSourceOf<Holder>::value.file), mode, assets, issues};
}

// --- asset references ------------------------------------------------------------------------------

template <class T> struct IsVector : std::false_type {};
template <class T> struct IsVector<std::vector<T>> : std::true_type {};
template <class T> struct IsRowVector : std::false_type {};
// A vector counts as a row list only when its elements have a field list, so a std::vector<int>
// does not.
template <class R> struct IsRowVector<std::vector<R>> : std::bool_constant<hx::HasFields<R>> {};
template <class T> struct IsArray : std::false_type {};
template <class T, std::size_t N> struct IsArray<std::array<T, N>> : std::true_type {};

// Recurses by type: a reference is checked, a type with fields or a vector or array is entered,
// and anything else matches no branch and is passed over. `path` is one shared buffer that each
// level extends and then cuts back, so it must have its old length again when a call returns.
template <class T> void walkRefs(T& value, std::string& path, int row, Context& ctx) {
    // Tested ahead of the field-list branch so that a reference is judged as a whole and never
    // entered as a record.
    if constexpr (std::is_same_v<T, AssetRef>) {
        // An empty reference means no asset and is accepted without asking the asset check.
        if (!value.empty() && !ctx.assets(value)) {
            ctx.issue(row, path, "dangling asset reference \"" + value.text() + "\"");
            if (ctx.repair()) {
                // The cleared reference is empty, so it passes this test from now on.
                value = AssetRef{};
            }
        }
    } else if constexpr (hx::HasFields<T>) {
        hx::forEachField(value, [&](const char* name, auto& field) {
            const std::size_t keep = path.size();
            // The dot is left out when the path is still empty. From "ActiveSkillDate", the field
            // Tu gives "ActiveSkillDate.Tu".
            path += path.empty() ? "" : ".";
            path += name;
            walkRefs(field, path, row, ctx);
            path.resize(keep);
        });
    } else if constexpr (IsVector<T>::value || IsArray<T>::value) {
        for (std::size_t i = 0; i < value.size(); ++i) {
            // The elements of a std::vector<bool> are proxies that cannot bind to T&, so this call
            // would not compile for them; they hold no references anyway.
            if constexpr (!std::is_same_v<T, std::vector<bool>>) {
                const std::size_t keep = path.size();
                path += "[" + std::to_string(i) + "]";
                walkRefs(value[i], path, row, ctx);
                path.resize(keep);
            }
        }
    }
}

// Every field of a holder; rows of a top-level list report their row number.
template <class Holder> void checkRefs(Holder& holder, Context& ctx) {
    hx::forEachField(holder, [&](const char* name, auto& field) {
        using F = std::remove_cvref_t<decltype(field)>;
        std::string path = name;
        // For a row list the index goes into the issue's row and not into the path: a bad Tu in
        // the sixth active skill is row 5, "ActiveSkillDate.Tu". Lists nested deeper get their
        // index in brackets.
        if constexpr (IsRowVector<F>::value) {
            for (std::size_t i = 0; i < field.size(); ++i) {
                walkRefs(field[i], path, static_cast<int>(i), ctx);
            }
        } else {
            // Any other field is walked whole with row -1.
            walkRefs(field, path, -1, ctx);
        }
    });
}

// --- rows -------------------------------------------------------------------------------------------

// Tables indexed by number: row n carries Number n, row 0 is the empty entry, and the code's numbers fit.
template <class Row>
void checkNumbered(std::vector<Row>& rows, const std::string& field, int minRows, Context& ctx) {
    // A row with the wrong number is blanked, not moved to where its number points, because other
    // content finds rows by index. If row 7 carries Number 9, loading leaves an empty row with
    // Number 7 there and row 9 is untouched.
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const int index = static_cast<int>(i);
        if (rows[i].Number != index) {
            ctx.issue(index, field + ".Number",
                      "number " + std::to_string(rows[i].Number) + " differs from its index " +
                          std::to_string(index));
            if (ctx.repair()) {
                rows[i] = Row{};
                rows[i].Number = index;
            }
        }
    }
    // A row 0 with Number 0 but other content passes the loop above and is caught here by
    // comparing the whole row. An empty table skips this and is filled below.
    if (!rows.empty() && !(rows[0] == Row{})) {
        ctx.issue(0, field, "row 0 must be the empty entry");
        if (ctx.repair()) {
            rows[0] = Row{};
        }
    }
    if (static_cast<int>(rows.size()) < minRows) {
        ctx.issue(-1, field,
                  "needs rows 0.." + std::to_string(minRows - 1) + ", has " + std::to_string(rows.size()) +
                      " rows");
        if (ctx.repair()) {
            // The size is read again for each added row, so every new row gets its own index as
            // Number. With minRows 3 and one row present, the added rows are numbered 1 and 2.
            while (static_cast<int>(rows.size()) < minRows) {
                Row row{};
                row.Number = static_cast<int>(rows.size());
                rows.push_back(std::move(row));
            }
        }
    }
}

// Tables found by scanning for a number: each number once, and every number the code names present.
template <class Row, class NumberOf>
void checkUnique(const std::vector<Row>& rows, const std::string& field, const std::string& numberField,
                 NumberOf numberOf, int requiredUpTo, Context& ctx) {
    std::map<int, int> firstRow;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const int number = numberOf(rows[i]);
        // emplace leaves an existing entry alone, so the map keeps the first row of each number
        // and a third copy is still reported against the first.
        auto [it, fresh] = firstRow.emplace(number, static_cast<int>(i));
        if (!fresh) {
            ctx.issue(static_cast<int>(i), field + "." + numberField,
                      "duplicate number " + std::to_string(number) + " (first at row " +
                          std::to_string(it->second) + ")");
        }
    }
    std::string missing;
    // With requiredUpTo 5 and the numbers 1, 2 and 4 present, the message lists "3, 5". A
    // requiredUpTo of 0 skips the loop and leaves only the duplicate check. Numbers above the
    // limit are accepted.
    for (int n = 1; n <= requiredUpTo; ++n) {
        if (firstRow.count(n) == 0) {
            missing += (missing.empty() ? "" : ", ") + std::to_string(n);
        }
    }
    if (!missing.empty()) {
        ctx.issue(-1, field, "missing numbers " + missing);
    }
}

// On loading, a short list is padded at its end with default entries. Existing entries keep their
// place, and a longer list is never cut, since the resize runs only when the list is too short.
template <class List>
void checkMinLength(List& list, const std::string& field, std::size_t minimum, Context& ctx) {
    if (list.size() < minimum) {
        ctx.issue(-1, field,
                  "needs at least " + std::to_string(minimum) + " entries, has " +
                      std::to_string(list.size()));
        if (ctx.repair()) {
            list.resize(minimum);
        }
    }
}

// A name list must name every value once (the first entry of a key wins, a second is dead content).
template <class E, class Row, class KeyOf>
void checkNameList(const std::vector<Row>& rows, const std::string& field, KeyOf keyOf, Context& ctx) {
    if (ctx.repair()) {
        return; // the loader reports these while it builds the dictionaries
    }
    std::set<E> seen;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // insert reports false in `second` when the key was already there, so the issue falls on
        // the later entry, not on the one that wins.
        if (!seen.insert(keyOf(rows[i])).second) {
            ctx.issue(static_cast<int>(i), field,
                      "duplicate key: the first entry wins, this one is never shown");
        }
    }
    // Walks the enum's own name list, so a value added there needs an entry in the content as
    // well.
    for (const auto& entry : hx::enumNames<E>()) {
        if (seen.count(entry.value) == 0) {
            ctx.issue(-1, field, "no name for " + std::string(entry.name));
        }
    }
}

// The enemy groups the map's fights draw from: every field-fight list of every row holds a group, and
// each country's siege lists are long enough for the longest siege the map makes of them (ActI at least
// 2 groups, ActII at least 3, ActIII at least ActII less one).
void checkFightGroups(const EventsDateBase& t, Context& ctx) {
    for (std::size_t i = 0; i < t.FightDate.size(); ++i) {
        const EventsDateBase::FieldEnemy& row = t.FightDate[i];
        // Pairs of a pointer and a label, so one loop covers all the lists without copying them
        // and each issue can name its field.
        const std::pair<const std::vector<CustomArrays>*, const char*> lists[] = {
            {&row.Iron, "Iron"},     {&row.IronMore, "IronMore"},     {&row.IronPlus, "IronPlus"},
            {&row.Silver, "Silver"}, {&row.SilverMore, "SilverMore"}, {&row.SilverPlus, "SilverPlus"},
            {&row.Glod, "Glod"},     {&row.Legend, "Legend"}};
        for (const auto& [list, name] : lists) {
            if (list->empty()) {
                ctx.issue(static_cast<int>(i), std::string("FightDate.") + name, "no enemy group");
            }
        }
    }
    for (std::size_t i = 0; i < t.CityEnemysDates.size(); ++i) {
        const EventsDateBase::CityEnemysDate& row = t.CityEnemysDates[i];
        if (row.ActI.size() < 2) {
            ctx.issue(static_cast<int>(i), "CityEnemysDates.ActI", "needs at least 2 groups");
        }
        if (row.ActII.size() < 3) {
            ctx.issue(static_cast<int>(i), "CityEnemysDates.ActII", "needs at least 3 groups");
        }
        // One is added on the left instead of subtracted on the right because the sizes are
        // unsigned: with an empty ActII, size() - 1 would wrap to a huge number. With 4 groups in
        // ActII and 2 in ActIII, 3 < 4 reports that 3 are needed. The subtraction in the message
        // is reached only when ActII has at least 2 groups.
        if (row.ActIII.size() + 1 < row.ActII.size()) {
            ctx.issue(static_cast<int>(i), "CityEnemysDates.ActIII",
                      "needs at least " + std::to_string(row.ActII.size() - 1) + " groups");
        }
    }
}

// On loading this says nothing and leaves the map as it is; in the other mode any entry at all is
// an issue.
template <class Map> void checkDerivedEmpty(const Map& map, const std::string& field, Context& ctx) {
    if (!ctx.repair() && map.size() != 0) {
        ctx.issue(-1, field, "built at start-up from its list: leave it out of the content");
    }
}

// Order lists (collection order, random draws) may name only written rows of their table.
template <class Row, class NameOf>
void checkOrder(std::vector<int>& order, const std::string& field, const std::vector<Row>& rows,
                NameOf nameOf, Context& ctx) {
    std::vector<int> kept;
    for (std::size_t i = 0; i < order.size(); ++i) {
        const int number = order[i];
        // The range test comes before the row is read, so a bad number never indexes the table. 0
        // is refused too, because row 0 is the empty entry.
        if (number <= 0 || number >= static_cast<int>(rows.size())) {
            ctx.issue(static_cast<int>(i), field, "number " + std::to_string(number) + " has no row");
        } else if (nameOf(rows[static_cast<std::size_t>(number)]) == kPlaceholderName) {
            ctx.issue(static_cast<int>(i), field,
                      "number " + std::to_string(number) + " is a placeholder row");
        } else {
            // Good numbers keep their relative order, and repeats are kept. If 5 is a placeholder
            // row, {3, 0, 5, 3} becomes {3, 3}.
            kept.push_back(number);
        }
    }
    // The list is replaced only after the loop, so the issues give positions in the list as it was
    // written.
    if (ctx.repair()) {
        order = std::move(kept);
    }
}

// Looks up the first row of each job and checks that it has enough levels with at least four
// numbers each. It only reports, in both modes, so code reading these rows cannot count on the
// lengths after loading.
template <class Rows>
void checkPerJob(Rows& rows, const std::string& field, std::size_t levels, Context& ctx) {
    for (const auto& job : hx::enumNames<TableEnums::JobType>()) {
        bool found = false;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            if (rows[i].JobType != job.value) {
                continue;
            }
            found = true;
            if (rows[i].update.size() < levels) {
                ctx.issue(static_cast<int>(i), field + ".update",
                          "needs " + std::to_string(levels) + " levels, has " +
                              std::to_string(rows[i].update.size()));
            }
            for (std::size_t k = 0; k < rows[i].update.size(); ++k) {
                if (rows[i].update[k].Array.size() < 4) {
                    ctx.issue(static_cast<int>(i), field + ".update[" + std::to_string(k) + "]",
                              "needs 4 numbers {attack, magic, health, shield}");
                }
            }
            // Only the first row of a job is examined; a later row for the same job is not looked
            // at.
            break;
        }
        if (!found) {
            ctx.issue(-1, field, "no row for job " + std::string(job.name));
        }
    }
}

} // namespace

// checkNumbered has to come before checkOrder: on loading it may blank or add rows, and CardOrder
// must be judged against the table as it will be used.
void TableChecks::check(CardDateBase& t, Mode mode, const AssetCheck& assets,
                        std::vector<TableIssue>& issues) {
    Context ctx = contextFor<CardDateBase>(mode, assets, issues);
    checkNumbered(t.CardDate, "CardDate", kCardRows, ctx);
    checkOrder(
        t.CardOrder, "CardOrder", t.CardDate, [](const CardDateBase::Card& c) { return c.Name; }, ctx);
    checkDerivedEmpty(t.CountryNameDic, "CountryNameDic", ctx);
    checkDerivedEmpty(t.NationNameDic, "NationNameDic", ctx);
    checkDerivedEmpty(t.JobNameDic, "JobNameDic", ctx);
    checkDerivedEmpty(t.CardRareDic, "CardRareDic", ctx);
    checkNameList<TableEnums::CountryType>(
        t.CountryNameDicList, "CountryNameDicList", [](const auto& r) { return r.countryType; }, ctx);
    checkNameList<TableEnums::NationType>(
        t.NationNameDicList, "NationNameDicList", [](const auto& r) { return r.nationType; }, ctx);
    checkNameList<TableEnums::JobType>(
        t.JobNameDicList, "JobNameDicList", [](const auto& r) { return r.JobType; }, ctx);
    // The same test as checkNameList, written out because the rarity is a plain number and not an
    // enum with a name list. Keys 0, 1, 1, 5 give a duplicate 1, a 5 out of range, and missing
    // names for 2 and 3.
    if (mode == Mode::Pack) {
        std::set<int> rares;
        for (std::size_t i = 0; i < t.CardRareDicList.size(); ++i) {
            const int key = t.CardRareDicList[i].CardRare;
            if (key < 0 || key > 3) {
                ctx.issue(static_cast<int>(i), "CardRareDicList.CardRare",
                          "rarity " + std::to_string(key) + " outside 0..3");
            } else if (!rares.insert(key).second) {
                ctx.issue(static_cast<int>(i), "CardRareDicList.CardRare",
                          "duplicate rarity " + std::to_string(key));
            }
        }
        for (int key = 0; key <= 3; ++key) {
            if (rares.count(key) == 0) {
                ctx.issue(-1, "CardRareDicList", "no name for rarity " + std::to_string(key));
            }
        }
    }
    checkMinLength(t.DifficultyName, "DifficultyName", 7, ctx);
    checkMinLength(t.DifficultyTalk, "DifficultyTalk", 7, ctx);
    checkMinLength(t.LoadTalks, "LoadTalks", 1, ctx);
    checkMinLength(t.BlockInfo, "BlockInfo", 4, ctx);
    checkPerJob(t.Updates, "Updates", 3, ctx);
    checkPerJob(t.PataHeroBuffDate, "PataHeroBuffDate", 3, ctx);
    // Runs last so that it sees the repaired rows. A row blanked on loading has lost its
    // references, so only its number is reported, while without repair its dangling references are
    // reported as well.
    checkRefs(t, ctx);
}

void TableChecks::check(EnemyDateBase& t, Mode mode, const AssetCheck& assets,
                        std::vector<TableIssue>& issues) {
    Context ctx = contextFor<EnemyDateBase>(mode, assets, issues);
    // The minimum is the card table's row count because one enemy number indexes both tables, as
    // missingEnemyRows shows.
    checkMinLength(t.EnemyDate, "EnemyDate", kCardRows, ctx);
    checkMinLength(t.PataTextDate, "PataTextDate", 10, ctx);
    checkMinLength(t.SprTextDate, "SprTextDate", 8, ctx);
    checkMinLength(t.AndroidItemButtonText, "AndroidItemButtonText", 4, ctx);
    checkMinLength(t.AndroidPataShopShowText, "AndroidPataShopShowText", 3, ctx);
    checkRefs(t, ctx);
}

void TableChecks::check(heroDateBase& t, Mode mode, const AssetCheck& assets,
                        std::vector<TableIssue>& issues) {
    Context ctx = contextFor<heroDateBase>(mode, assets, issues);
    checkMinLength(t.HeroDate, "HeroDate", kJobRows, ctx);
    // Heroes have no number check; their position in HeroDate is their number, and HeroJob serves
    // as the name that marks a placeholder. The length is set first so that added rows count as
    // present.
    checkOrder(
        t.HeroOrder, "HeroOrder", t.HeroDate, [](const heroDateBase::Hero& h) { return h.HeroJob; }, ctx);
    checkMinLength(t.EventLogs, "EventLogs", 7, ctx);
    checkMinLength(t.TimeStr, "TimeStr", 6, ctx);
    checkMinLength(t.ScrollShowDate, "ScrollShowDate", 3, ctx);
    checkMinLength(t.PataShopTipsText, "PataShopTipsText", 2, ctx);
    checkRefs(t, ctx);
}

void TableChecks::check(SkillDateBase& t, Mode mode, const AssetCheck& assets,
                        std::vector<TableIssue>& issues) {
    Context ctx = contextFor<SkillDateBase>(mode, assets, issues);
    // Both tables are found by index, each with its own minimum, and on loading missing skills
    // become empty rows that carry only their number.
    checkNumbered(t.ActiveSkillDate, "ActiveSkillDate", kActiveRows, ctx);
    checkNumbered(t.PassiveSkillDate, "PassiveSkillDate", kPassiveRows, ctx);
    checkRefs(t, ctx);
}

void TableChecks::check(ItemDateBase& t, Mode mode, const AssetCheck& assets,
                        std::vector<TableIssue>& issues) {
    Context ctx = contextFor<ItemDateBase>(mode, assets, issues);
    checkNumbered(t.ItemDate, "ItemDate", kItemRows, ctx);
    checkDerivedEmpty(t.ItemTypeDic, "ItemTypeDic", ctx);
    checkDerivedEmpty(t.ItemRareDic, "ItemRareDic", ctx);
    checkNameList<TableEnums::EquipType>(
        t.ItemTypeDicList, "ItemTypeDicList", [](const auto& r) { return r.equipType; }, ctx);
    checkNameList<TableEnums::RareType>(
        t.ItemRareDicList, "ItemRareDicList", [](const auto& r) { return r.rareType; }, ctx);
    auto nameOf = [](const ItemDateBase::Item& item) { return item.Name; };
    // All six lists hold indexes into ItemDate, so they follow its number check. Only the row's
    // existence and its name are tested; an item of the wrong type for its list is not noticed.
    checkOrder(t.ItemOrderWeapen, "ItemOrderWeapen", t.ItemDate, nameOf, ctx);
    checkOrder(t.ItemOrderOffHand, "ItemOrderOffHand", t.ItemDate, nameOf, ctx);
    checkOrder(t.ItemOrderArmour, "ItemOrderArmour", t.ItemDate, nameOf, ctx);
    checkOrder(t.ItemOrderAmulet, "ItemOrderAmulet", t.ItemDate, nameOf, ctx);
    checkOrder(t.ItemOrderRing, "ItemOrderRing", t.ItemDate, nameOf, ctx);
    checkOrder(t.ItemOrderMarvel, "ItemOrderMarvel", t.ItemDate, nameOf, ctx);
    checkRefs(t, ctx);
}

void TableChecks::check(GridDateBase& t, Mode mode, const AssetCheck& assets,
                        std::vector<TableIssue>& issues) {
    Context ctx = contextFor<GridDateBase>(mode, assets, issues);
    checkMinLength(t.GridShow, "GridShow", 17, ctx);
    checkMinLength(t.GotoNextMaps, "GotoNextMaps", 10, ctx);
    checkRefs(t, ctx);
}

void TableChecks::check(EventsDateBase& t, Mode mode, const AssetCheck& assets,
                        std::vector<TableIssue>& issues) {
    Context ctx = contextFor<EventsDateBase>(mode, assets, issues);
    // Events are found by scanning for their number, so row order is free and these checks repair
    // nothing, even on loading. Both event tables need every number from 1 to kEventNumbers, while
    // messages need only be free of duplicates.
    checkUnique(
        t.EventsDates, "EventsDates", "EventNumber", [](const auto& e) { return e.EventNumber; },
        kEventNumbers, ctx);
    checkUnique(
        t.PataDates, "PataDates", "Number", [](const auto& e) { return e.Number; }, kEventNumbers, ctx);
    checkUnique(
        t.MassagesDate, "MassagesDate", "MassageNumber", [](const auto& e) { return e.MassageNumber; }, 0,
        ctx);
    checkMinLength(t.FightDate, "FightDate", 7, ctx);
    // Skipped on loading, so a missing enemy group raises no issue then. The length check above
    // covers an empty FightDate, for which checkFightGroups would find nothing to report.
    if (!ctx.repair()) {
        checkFightGroups(t, ctx);
    }
    checkRefs(t, ctx);
}

void TableChecks::check(StatesDate& t, Mode mode, const AssetCheck& assets, std::vector<TableIssue>& issues) {
    Context ctx = contextFor<StatesDate>(mode, assets, issues);
    checkMinLength(t.Statetalks, "Statetalks", kStateRows, ctx);
    checkMinLength(t.Marktalks, "Marktalks", kMarkRows, ctx);
    checkMinLength(t.ActionTalks, "ActionTalks", 3, ctx);
    checkRefs(t, ctx);
}

void TableChecks::check(EnvDateBase& t, Mode mode, const AssetCheck& assets,
                        std::vector<TableIssue>& issues) {
    Context ctx = contextFor<EnvDateBase>(mode, assets, issues);
    checkMinLength(t.ChessTalk, "ChessTalk", 10, ctx);
    checkDerivedEmpty(t.ChessColourNameDic, "ChessColourNameDic", ctx);
    checkRefs(t, ctx);
}

namespace {

// What is missing for an enemy number to be fought, or "" when both its rows are written.
std::string missingEnemyRows(int number, const CardDateBase& cards, const EnemyDateBase& enemies) {
    const auto n = static_cast<std::size_t>(number);
    // The order of the tests matters: a negative number turns into a huge index in the cast, but
    // the sign test stops before it is used, and the size test stops before the row is read.
    if (number < 0 || n >= cards.CardDate.size() || cards.CardDate[n].Name.empty() ||
        cards.CardDate[n].Name == kPlaceholderName) {
        return "enemy " + std::to_string(number) + " has no card row";
    }
    if (n >= enemies.EnemyDate.size()) {
        return "enemy " + std::to_string(number) + " has no enemy row";
    }
    const EnemyDateBase::Enemy& row = enemies.EnemyDate[n];
    // All three health values must be above zero, which also catches rows added by padding if
    // their health is zero. Health 40, MidHealth 30 and LowHealth 0 is reported.
    if (row.Health <= 0 || row.MidHealth <= 0 || row.LowHealth <= 0) {
        return "enemy " + std::to_string(number) + " has no enemy row (no health at some difficulty)";
    }
    return {};
}

} // namespace

// Needs all three tables at once, which is why it is not part of the single-table checks. Nothing
// is changed, and an enemy used in several groups is reported for each use.
void TableChecks::checkEnemyGroups(const EventsDateBase& groups, const CardDateBase& cards,
                                   const EnemyDateBase& enemies, std::vector<TableIssue>& issues) {
    const std::string file(TableSourceOf<EventsDateBase>::value.file);
    auto checkList = [&](const std::vector<CustomArrays>& list, int row, const std::string& field) {
        for (std::size_t g = 0; g < list.size(); ++g) {
            for (int number : list[g].Array) {
                // 0 names no enemy, as row 0 is the empty entry, so it may stand in a group
                // without an issue.
                if (number == 0) {
                    continue;
                }
                if (std::string missing = missingEnemyRows(number, cards, enemies); !missing.empty()) {
                    // The row is the table row and the bracket is the group within the list, so a
                    // bad enemy in the third Iron group of row 4 reads "FightDate.Iron[2]", row 4.
                    issues.push_back({file, row, field + "[" + std::to_string(g) + "]", std::move(missing)});
                }
            }
        }
    };
    for (std::size_t i = 0; i < groups.FightDate.size(); ++i) {
        hx::forEachField(groups.FightDate[i], [&](const char* name, const auto& field) {
            // Lists are picked by type, so a further group list in the row's field list is covered
            // without a change here. The test must be `if constexpr`, because checkList would not
            // compile for fields of other types.
            if constexpr (std::is_same_v<std::remove_cvref_t<decltype(field)>, std::vector<CustomArrays>>) {
                checkList(field, static_cast<int>(i), std::string("FightDate.") + name);
            }
        });
    }
    for (std::size_t i = 0; i < groups.CityEnemysDates.size(); ++i) {
        const EventsDateBase::CityEnemysDate& row = groups.CityEnemysDates[i];
        checkList(row.ActI, static_cast<int>(i), "CityEnemysDates.ActI");
        checkList(row.ActII, static_cast<int>(i), "CityEnemysDates.ActII");
        checkList(row.ActIII, static_cast<int>(i), "CityEnemysDates.ActIII");
    }
    // The three acts share one row type, so one loop serves them, and the row in an issue is the
    // index within that act's list.
    const std::pair<const std::vector<EventsDateBase::NestEnemyDate>*, const char*> nests[] = {
        {&groups.ActINestEnemy, "ActINestEnemy"},
        {&groups.ActIINestEnemy, "ActIINestEnemy"},
        {&groups.ActIIINestEnemy, "ActIIINestEnemy"}};
    for (const auto& [nest, name] : nests) {
        for (std::size_t i = 0; i < nest->size(); ++i) {
            checkList((*nest)[i].EnemyDate, static_cast<int>(i), std::string(name) + ".EnemyDate");
        }
    }
    const std::pair<const std::vector<CustomArrays>*, const char*> lists[] = {
        {&groups.HalfHorseEnemy, "HalfHorseEnemy"}, {&groups.DwarfEnemy, "DwarfEnemy"},
        {&groups.DragonEnemy, "DragonEnemy"},       {&groups.UndeadEnemy, "UndeadEnemy"},
        {&groups.HaiDaoEnemy, "HaiDaoEnemy"},       {&groups.GhostShipEnemy, "GhostShipEnemy"},
        {&groups.KrakenEnemy, "KrakenEnemy"},       {&groups.TeachEnemy, "TeachEnemy"}};
    for (const auto& [list, name] : lists) {
        // These lists stand directly in the table without rows, so the row is -1 and only the
        // bracket tells the group, as in "DwarfEnemy[2]".
        checkList(*list, -1, name);
    }
}
