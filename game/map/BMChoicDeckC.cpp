/*
 * Runs a card choice in two settings kept apart by IsPata: the campaign's starting deck, on up to
 * two pages, and the tower's choice. Each opener seeds the random generator, resets Decks and
 * MaxNumber and shows the offers; picks then gather in Decks until ButtonEvent hands them over.
 * Campaign cards are given by number through GetCard, while tower cards, which may carry extra
 * points, go through GetCardBuff. After page one Decks keeps blanked entries for the cards already
 * given, so its size counts picks and not cards still to give.
 */
#include "game/map/BMChoicDeckC.h"

#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "game/data/Globle.h"
#include "game/map/BMapC.h"
#include "game/tower/PataC.h"
#include "game/views/CardC.h"
#include "game/views/CardEvents.h"
#include "game/views/GetAniC.h"

#include <algorithm>

namespace {

constexpr int kOfferKind = 7, kTowerOfferKind = 9;
constexpr int kTipChoice = 28;
constexpr int kTextMore = 5, kTextDone = 6;
constexpr int kTutorialPage = 3;

// Returns a reference, so the fallback is static: a local card would be gone once the call ends.
const CardDateBase::Card& Empty() {
    static const CardDateBase::Card none;
    const Globle* g = Globle::Ins();
    const CardDateBase::Card* row = g ? g->CardRow(0) : nullptr;
    return row ? *row : none;
}

// The upper bound is exclusive, so size() itself is not drawn as an index. Callers must rule out
// an empty pool first.
int Draw(const std::vector<int>& pool) {
    return pool[static_cast<std::size_t>(hx::Random::range(0, static_cast<int>(pool.size())))];
}

} // namespace

// ---- Rules ----

int BMChoicDeckC::CampaignMax(int difficulty, bool tutorialDone) {
    // Until the tutorial is done there are four picks at every difficulty; afterwards difficulties
    // below 3 keep four and the others get two.
    if (!tutorialDone) {
        return 4;
    }
    return difficulty < 3 ? 4 : 2;
}

std::array<int, BMChoicDeckC::kOffers> BMChoicDeckC::TutorialOffers(bool pageThree) {
    if (pageThree) {
        return {98, 96, 94, 92, 93, 93, 91, 94};
    }
    return {99, 98, 92, 92, 94, 90, 92, 91};
}

// The table is read at k - 1, where option6 moves the rank up by 1 or 2. Rank 5 with option6 of 3
// gives k = 7, so kRows[6] is taken and both point limits then rise by one. A k outside 1 to 11,
// zero and below included, takes the last row.
BMChoicDeckC::PataRow BMChoicDeckC::PataRowFor(int NowRank, int option6) {
    static constexpr std::array<PataRow, 12> kRows = {{{0, 0, 0, 0, 1},
                                                       {0, 1, 0, 0, 2},
                                                       {1, 1, 0, 0, 2},
                                                       {1, 2, 0, 1, 2},
                                                       {2, 3, 0, 2, 2},
                                                       {3, 4, 0, 2, 3},
                                                       {4, 6, 0, 3, 3},
                                                       {6, 8, 1, 3, 3},
                                                       {8, 10, 1, 3, 3},
                                                       {10, 13, 2, 3, 3},
                                                       {13, 16, 3, 3, 2},
                                                       {16, 20, 3, 4, 1}}};
    const int k = NowRank + (option6 == 1 ? 1 : option6 >= 2 ? 2 : 0);
    PataRow row = k >= 1 && k <= 11 ? kRows[static_cast<std::size_t>(k - 1)] : kRows[11];
    if (option6 >= 3) {
        row.MinPoints += 1;
        row.MaxPoints += 1;
    }
    return row;
}

// The base is 2, 3 or 4 by rank and the option adds at most 2: rank 3 with option5 of 2 gives 3 +
// 2 = 5.
int BMChoicDeckC::PataMax(int NowRank, int option5) {
    const int base = NowRank <= 2 ? 2 : NowRank <= 4 ? 3 : 4;
    return base + (option5 == 1 ? 1 : option5 >= 2 ? 2 : 0);
}

// Numbers come out in table order, and draws pick by index, so reordering the table changes what a
// given seed offers.
std::vector<int> BMChoicDeckC::CountryCards(const CardDateBase& table, CardDateBase::CountryType country,
                                            int rare) {
    std::vector<int> out;
    for (const CardDateBase::Card& card : table.CardDate) {
        // Rows nobody has written yet ("未定") are never offered.
        if (card.Number != 0 && card.countryType == country && card.Rare == rare && card.Name != "未定") {
            out.push_back(card.Number);
        }
    }
    return out;
}

// ---- Campaign ----

void BMChoicDeckC::InsChoiceDeck() {
    const Globle* g = Globle::Ins();
    if (!g) {
        return;
    }
    IsPata = false;
    MaxNumber = CampaignMax(g->NowDifficulty, g->UnBlockTeach[0] != 0);
    // Seeding before the first draw makes the offers repeat for the same seed, hero and table.
    hx::Random::initState(g->RandomSeed);
    PageNumber = 1;
    Decks.clear();
    if (YesButton) {
        YesButton->interactable = true;
    }
    SetYesText(kTextMore);
    WriteCount();
    InfoRefresh();
    // The card views must be filled first, since the check below looks at which of them are
    // active.
    GetCards(0);
    if (std::none_of(Cards.begin(), Cards.end(),
                     [](const hx::Handle<CardC>& c) { return c && c->entity()->activeSelf(); })) {
        // Nothing to pick from: no empty window waits for a click, the campaign starts as it stands.
        ChoiceYes();
        return;
    }
    if (Globle* gm = Globle::Ins()) {
        gm->OpenBigTips(kTipChoice);
    }
}

void BMChoicDeckC::ShowOffer(std::size_t slot, const CardDateBase::Card& card, int kind) {
    if (slot >= Cards.size() || !Cards[slot]) {
        return;
    }
    CardC* face = Cards[slot].get();
    face->entity()->setActive(true);
    face->InsCard(card);
    if (auto* events = face->getComponent<CardEvents>()) {
        events->InsCardEvents(kind);
    }
}

void BMChoicDeckC::GetCards(int NowRareNumber) {
    const Globle* g = Globle::Ins();
    if (!g || !g->CardDateBase) {
        return;
    }
    const CardDateBase& table = *g->CardDateBase;
    auto row = [&](int n) -> const CardDateBase::Card& {
        const CardDateBase::Card* r = g->CardRow(n);
        return r ? *r : Empty();
    };
    // While UnBlockTeach[0] is 0 the offers are fixed, and neither the seed nor NowRareNumber has
    // an effect on them.
    if (g->UnBlockTeach[0] == 0) {
        const bool pageThree = g->UnBlockTeach[2] == kTutorialPage && g->UnBlockTeach[3] == 0;
        const std::array<int, kOffers> fixed = TutorialOffers(pageThree);
        for (std::size_t i = 0; i < Cards.size() && i < fixed.size(); ++i) {
            ShowOffer(i, row(fixed[i]), kOfferKind);
        }
        return;
    }
    const std::vector<int> common = CountryCards(table, g->NowHero.CountryType, 0);
    const std::vector<int> rare = CountryCards(table, g->NowHero.CountryType, 1);
    for (std::size_t i = 0; i < Cards.size(); ++i) {
        // The first two views ask for a rare card, less one for each rare already taken: after one
        // rare pick on page one only view 0 asks for a rare on page two, and after two or more
        // none does.
        const bool wantRare = static_cast<int>(i) < 2 - NowRareNumber;
        // A country without cards of the wanted rarity is offered the other one; without any, nothing.
        const std::vector<int>& pool =
            wantRare ? (rare.empty() ? common : rare) : (common.empty() ? rare : common);
        if (pool.empty()) {
            if (Cards[i]) {
                Cards[i]->entity()->setActive(false);
            }
            continue;
        }
        // Each view draws on its own, so the same card can be offered more than once.
        ShowOffer(i, row(Draw(pool)), kOfferKind);
    }
    if (common.empty() && rare.empty()) {
        // Nothing to pick from: the choice can be confirmed as it stands, so the campaign can start.
        hx::Log::warning("BMChoicDeckC: the hero's country has no cards to offer");
        // IsFull holds from here on, which is what InfoRefresh and ButtonEvent test.
        MaxNumber = static_cast<int>(Decks.size());
        InfoRefresh();
    }
}

bool BMChoicDeckC::IsFull() const {
    return static_cast<int>(Decks.size()) >= MaxNumber;
}

void BMChoicDeckC::ChoiceCardEvent(int CardNumber) {
    const Globle* g = Globle::Ins();
    const CardDateBase::Card* row = g ? g->CardRow(CardNumber) : nullptr;
    if (!row) {
        return;
    }
    Decks.push_back(*row);
    InfoRefresh();
}

void BMChoicDeckC::UnChoiceCardEvent(int CardNumber) {
    // Erases the first match alone, so of two picks of the same card one stays.
    auto it = std::find_if(Decks.begin(), Decks.end(),
                           [CardNumber](const CardDateBase::Card& c) { return c.Number == CardNumber; });
    if (it != Decks.end()) {
        Decks.erase(it);
    }
    InfoRefresh();
}

void BMChoicDeckC::WriteCount() {
    if (NumberText) {
        NumberText->text = std::to_string(Decks.size()) + " / " + std::to_string(MaxNumber);
    }
}

void BMChoicDeckC::SetYesText(int entry) {
    const Globle* g = Globle::Ins();
    if (!YesButton || !g || !g->EnemyDateBase) {
        return;
    }
    const std::vector<std::string>& words = g->EnemyDateBase->SprTextDate;
    if (hx::Entity* e = YesButton->entity()->findChild("Text")) {
        if (auto* text = e->getComponent<hx::ui::Text>()) {
            text->text =
                static_cast<std::size_t>(entry) < words.size() ? words[static_cast<std::size_t>(entry)] : "";
        }
    }
}

void BMChoicDeckC::InfoRefresh() {
    WriteCount();
    if (IsPata) {
        return; // the tower's choice keeps its buttons as they were opened
    }
    // Page one can be left with too few picks, because page two offers cards for the rest; on page
    // two the button stays off until the count is full.
    if (PageNumber == 1) {
        if (YesButton) {
            YesButton->interactable = true;
        }
        if (CanelButton) {
            CanelButton->entity()->setActive(false);
        }
        SetYesText(IsFull() ? kTextDone : kTextMore);
        return;
    }
    SetYesText(kTextDone);
    if (CanelButton) {
        CanelButton->entity()->setActive(true);
    }
    if (YesButton) {
        YesButton->interactable = IsFull();
    }
}

void BMChoicDeckC::ButtonEvent() {
    Globle* g = Globle::Ins();
    if (!g) {
        return;
    }
    // There is no IsFull test on this path: the tower's choice can be confirmed with fewer picks
    // than MaxNumber, or with none.
    if (IsPata) {
        std::vector<int> numbers;
        for (const CardDateBase::Card& card : Decks) {
            numbers.push_back(g->GetCardBuff(card));
        }
        PataC* tower = PataC::Ins();
        if (tower && tower->GetAniC) {
            tower->GetAniC->GetObject(0, numbers);
        }
        if (tower) {
            tower->PataEndChoice();
        }
        entity()->setActive(false);
        return;
    }
    if (PageNumber == 1 && !IsFull()) {
        PageNumber = 2;
        InfoRefresh();
        int rares = 0;
        // Gives page one's picks at once and leaves a blank for each, reading the rarity before
        // the entry is overwritten. With MaxNumber 4 and three picks, one of them rare, three
        // blanks remain, the count still reads 3 / 4, one more pick fills it, and GetCards gets 1.
        for (CardDateBase::Card& card : Decks) {
            if (card.Rare == 1) {
                ++rares;
            }
            g->GetCard(card.Number);
            card = Empty(); // given: the pick still counts
        }
        GetCards(rares);
        return;
    }
    ChoiceYes();
}

void BMChoicDeckC::ChoiceYes() {
    Globle* g = Globle::Ins();
    if (!g) {
        return;
    }
    for (const CardDateBase::Card& card : Decks) {
        g->GetCard(card.Number);
    }
    Decks.clear();
    if (BMapC* map = BMapC::Ins()) {
        map->EndChoiceDeck();
    }
    entity()->setActive(false);
}

void BMChoicDeckC::CanelEvent() {
    // The picks of this page go back; the first page's, already in the deck, stay.
    std::erase_if(Decks, [](const CardDateBase::Card& c) { return c.Number != 0; });
    for (const hx::Handle<CardC>& face : Cards) {
        if (face) {
            // A view whose event number is the negated kind, -7, is a picked one; setting it back
            // to 7 makes it an open offer again.
            if (auto* events = face->getComponent<CardEvents>();
                events && events->NowEventsNumber == -kOfferKind) {
                events->InsCardEvents(kOfferKind);
            }
        }
    }
    InfoRefresh();
}

// ---- Tower ----

void BMChoicDeckC::InsPataChoiceDeck(int NowRank) {
    Globle* g = Globle::Ins();
    if (!g || !g->CardDateBase) {
        return;
    }
    IsPata = true;
    hx::Random::initState(g->RandomSeed);
    const PataRow row = PataRowFor(NowRank, g->PataShopOption[6]);
    MaxNumber = PataMax(NowRank, g->PataShopOption[5]);
    Decks.clear();
    if (YesButton) {
        YesButton->interactable = true;
    }
    SetYesText(kTextDone);
    if (CanelButton) {
        CanelButton->entity()->setActive(false);
    }
    WriteCount();
    const CardDateBase& table = *g->CardDateBase;
    const auto country = g->NowHero.CountryType;
    const std::array<std::vector<int>, 4> pools = {
        CountryCards(table, country, 0), CountryCards(table, country, 1), CountryCards(table, country, 2),
        CountryCards(table, country, 3)};
    std::vector<int> offers;
    const int slots = static_cast<int>(Cards.size());
    // Views are filled from the rarest down: with Rare3 1, Rare2 3 and Rare1 3, view 0 asks for
    // rarity 3, views 1 to 3 for rarity 2, views 4 to 6 for rarity 1 and any further ones for 0.
    for (int i = 0; i < slots; ++i) {
        const int rare = i < row.Rare3                           ? 3
                         : i < row.Rare3 + row.Rare2             ? 2
                         : i < row.Rare3 + row.Rare2 + row.Rare1 ? 1
                                                                 : 0;
        // A rarity the country has no card of gives way to the next lower one that has some.
        int r = rare;
        while (r > 0 && pools[static_cast<std::size_t>(r)].empty()) {
            --r;
        }
        const std::vector<int>& pool = pools[static_cast<std::size_t>(r)];
        // The search above stops at rarity 0 even when that pool is empty too; the 0 stored then
        // marks a view with nothing to offer, which the last loop hides.
        offers.push_back(pool.empty() ? 0 : Draw(pool));
    }
    std::vector<int> points(offers.size(), 0);
    // The + 1 brings MaxPoints itself into the range. The points are then dealt one at a time, so
    // one offer can get several and another none, and a point that falls on a hidden offer is
    // lost.
    const int total = hx::Random::range(row.MinPoints, row.MaxPoints + 1);
    for (int p = 0; p < total && !offers.empty(); ++p) {
        points[static_cast<std::size_t>(hx::Random::range(0, static_cast<int>(offers.size())))] += 1;
    }
    for (std::size_t i = 0; i < offers.size(); ++i) {
        if (offers[i] == 0) {
            if (Cards[i]) {
                Cards[i]->entity()->setActive(false);
            }
            continue;
        }
        ShowOffer(i, g->PataCardBuff(offers[i], points[i]), kTowerOfferKind);
    }
    entity()->setActive(true);
}

void BMChoicDeckC::ChoicePataCard(const CardDateBase::Card& card) {
    Decks.push_back(card);
    WriteCount();
}

void BMChoicDeckC::UnChoicePataCard(const CardDateBase::Card& card) {
    // Compares whole cards and not just their Number, since two offers of the same card can differ
    // in their points.
    auto it = std::find(Decks.begin(), Decks.end(), card);
    if (it != Decks.end()) {
        Decks.erase(it);
    }
    WriteCount();
}
