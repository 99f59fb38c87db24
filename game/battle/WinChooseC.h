#pragma once

// The battle's result panel (GameFightC.WinChoose): after a win the win menu with the money, food, up to
// four items and up to four recruit offers (their faces clicked through the card router, kind 4) and the
// continue button; after a loss the lose menu with its one button; after the last fight of a campaign the
// game-end picture, which waits for two key presses. WinChooseView builds its objects.

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Handle.h"
#include "engine/core/Task.h"
#include "engine/ui/Text.h"
#include "game/data/AssetRef.h"
#include "game/data/CardDateBase.h"

#include <array>
#include <vector>

class ItemC;
class CardC;

class WinChooseC : public hx::Component {
    HX_COMPONENT(WinChooseC)

public:
    using Card = ::CardDateBase::Card;

    hx::Handle<hx::Entity> WinMenu;
    hx::Handle<hx::Entity> LoseMenu;
    hx::Handle<hx::Entity> PsTransform; // parent of the win or lose particles
    hx::Handle<hx::Entity> Money;
    hx::Handle<hx::Entity> Food;
    hx::Handle<hx::ui::Text> MoneyText;
    hx::Handle<hx::ui::Text> FoodText;
    std::array<hx::Handle<::ItemC>, 4> ItemCs;
    hx::Handle<hx::Entity> CardChoose; // the recruit area
    std::array<hx::Handle<::CardC>, 4> cardCs;
    std::array<hx::Handle<hx::Entity>, 4> cardDi; // the frames of the recruit faces
    hx::Handle<hx::Entity> GameEndDi;             // parent of the game-end picture
    bool IsEnding = false;                        // the game-end picture waits for a key
    hx::Handle<hx::Animator> EndAni;              // none until the campaign ends
    HX_FIELDS(WinMenu, LoseMenu, PsTransform, Money, Food, MoneyText, FoodText, ItemCs, CardChoose, cardCs,
              cardDi, GameEndDi, IsEnding, EndAni)

    void update() override;

    // The win: music and particles, the win picture, then the menu with the rewards (money and food paid,
    // items drawn and given, the recruit faces).
    hx::Task InsWinDate(std::vector<Card> RecruitList, int moneynumber, int TorecruitNumber);
    // The loss: music and particles, the lose picture, then the lose menu.
    hx::Task InsLoseDate();
    // The lose menu's button: the tower's tally, or the campaign logged as lost; then the start menu.
    void FightLose();
    hx::Task PataCount();
    // The last fight of a campaign: the run is logged as won and the game-end picture shown.
    void InsGameEnd();

    // The item views of the win menu as drawn (0 hidden, 1 normal, 2 rare), for the tests and the bot.
    const std::array<int, 4>& ItemViewsShown() const { return itemViews_; }

private:
    // Shows the recruit offers on the four faces.
    void ShowRecruits(const std::vector<Card>& offers);
    // Plays `sound` once on the board's sound source and puts `particles` under PsTransform.
    void PlayOutcome(const AssetRef& sound, const AssetRef& particles);
    // Where the win and lose pictures are made (under the title, over the glow).
    hx::Entity* PictureHolder();
    // Makes the win or lose picture and shows the title over it.
    void PlacePicture(const AssetRef& picture);

    std::array<int, 4> itemViews_{};
};
