#pragma once

// The card-choice panel: on the map (window 14) the campaign's starting deck, picked from two pages of
// offers of the hero's country; in the tower (tower window 1) buffed cards after a rank. The offers are
// drawn after reseeding with the run seed, so a run always gets the same ones.
//
// Campaign: with MaxNumber picks allowed (4, 2 from difficulty 3, always 4 in the tutorial), page 1
// offers eight cards, at most two of them rare. Yes with the picks full ends the choice; Yes before
// gives the picks at once and opens page 2, whose offers hold as many rare cards as page 1's rare picks
// left of two, and which ends once the picks are full. Tower: up to MaxNumber picks, any number taken.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/data/CardDateBase.h"

#include <array>
#include <vector>

class CardC;

class BMChoicDeckC : public hx::Component {
    HX_COMPONENT(BMChoicDeckC)

public:
    static constexpr int kOffers = 8;

    std::vector<hx::Handle<::CardC>> Cards; // the eight offer faces
    hx::Handle<hx::ui::Button> YesButton;   // its child "Text" holds the caption
    hx::Handle<hx::ui::Button> CanelButton; // page 2: drops that page's picks
    hx::Handle<hx::ui::Text> NumberText;
    int MaxNumber = 4;
    int PageNumber = 1;
    std::vector<CardDateBase::Card> Decks; // the picks (card 0 for a pick already given)
    bool IsPata = false;
    HX_FIELDS(Cards, YesButton, CanelButton, NumberText, MaxNumber, PageNumber, Decks, IsPata)

    // ---- Campaign ----
    void InsChoiceDeck();
    // Fills the offers: 2 - NowRareNumber rare ones first, then common ones (fixed ones in the tutorial).
    void GetCards(int NowRareNumber);
    void ChoiceCardEvent(int CardNumber);
    void UnChoiceCardEvent(int CardNumber);
    bool IsFull() const;
    void InfoRefresh();
    // The Yes button.
    void ButtonEvent();
    void ChoiceYes();
    // The cancel button of page 2.
    void CanelEvent();

    // ---- Tower ----
    void InsPataChoiceDeck(int NowRank);
    void ChoicePataCard(const CardDateBase::Card& card);
    void UnChoicePataCard(const CardDateBase::Card& card);

    // ---- Rules, usable without a scene ----
    static int CampaignMax(int difficulty, bool tutorialDone);
    // The tutorial's fixed offers (page type 3 has its own).
    static std::array<int, kOffers> TutorialOffers(bool pageThree);
    // A tower choice's row: {min points, max points, rarity-3, rarity-2, rarity-1 offers} for rank and
    // meta option 6 (the rest of the offers are rarity 0).
    struct PataRow {
        int MinPoints = 0;
        int MaxPoints = 0;
        int Rare3 = 0;
        int Rare2 = 0;
        int Rare1 = 0;
    };
    static PataRow PataRowFor(int NowRank, int option6);
    static int PataMax(int NowRank, int option5);
    // The card numbers of the country's cards of one rarity, in table order.
    static std::vector<int> CountryCards(const CardDateBase& table, CardDateBase::CountryType country,
                                         int rare);

    // The panel, hidden, as a window under `parent` (an interface object).
    static BMChoicDeckC* Create(hx::Entity& parent);

private:
    void ShowOffer(std::size_t slot, const CardDateBase::Card& card, int kind);
    void SetYesText(int entry);
    void WriteCount();
};
