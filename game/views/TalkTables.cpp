/*
 * Gathers the data tables from the game-state object and turns numbers into display names. The
 * collected pointers are borrowed from live components, so a TalkTables must not be used after
 * those are destroyed. A name lookup tests its table first and then the number, and answers with
 * an empty string if either fails, which lets text code run before the tables exist.
 */
#include "game/views/TalkTables.h"

#include "engine/core/Entity.h"
#include "game/data/Globle.h"

#include <cstddef>

namespace {

template <class T> const T* child(const Globle& g) {
    return g.entity() ? g.entity()->getComponentInChildren<T>(true) : nullptr;
}

} // namespace

TalkTables TalkTables::FromGloble(const Globle& g) {
    TalkTables t;
    // A reference already set on the game-state object wins; the search through its children is
    // the fallback. The other three tables come from that search alone.
    t.Cards = g.CardDateBase ? g.CardDateBase.get() : child<CardDateBase>(g);
    t.Heroes = g.HeroDateBase ? g.HeroDateBase.get() : child<heroDateBase>(g);
    t.States = child<StatesDate>(g);
    t.Env = child<EnvDateBase>(g);
    t.Events = child<EventsDateBase>(g);
    return t;
}

TalkTables TalkTables::FromGloble() {
    const Globle* g = Globle::Ins();
    return g ? FromGloble(*g) : TalkTables{};
}

// `number` is a position in CardDate; the row's own number is not compared.
std::string TalkTables::CardName(int number) const {
    if (!Cards || number < 0 || static_cast<std::size_t>(number) >= Cards->CardDate.size()) {
        return {};
    }
    return Cards->CardDate[static_cast<std::size_t>(number)].Name;
}

std::string TalkTables::CountryName(int country) const {
    if (!Cards) {
        return {};
    }
    // A country without an entry comes back as null and becomes "".
    const std::string* name = Cards->CountryNameDic.find(static_cast<CardDateBase::CountryType>(country));
    return name ? *name : std::string{};
}

std::string TalkTables::JobName(int job) const {
    if (!Cards) {
        return {};
    }
    const std::string* name = Cards->JobNameDic.find(static_cast<CardDateBase::JobType>(job));
    return name ? *name : std::string{};
}

std::string TalkTables::NationName(int nation) const {
    if (!Cards) {
        return {};
    }
    const std::string* name = Cards->NationNameDic.find(static_cast<CardDateBase::NationType>(nation));
    return name ? *name : std::string{};
}

std::string TalkTables::ColourName(int colour) const {
    if (!Env) {
        return {};
    }
    for (const EnvDateBase::ChessColourStringDicSt& e : Env->ChessColourStringDicList) {
        if (static_cast<int>(e.colour) == colour) {
            return e.name;
        }
    }
    return {};
}
