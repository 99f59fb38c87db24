// The result panel's sequences: win, loss, the lose button, the tower's tally and the campaign's end.

#include "game/battle/WinChooseC.h"

#include "engine/anim/AnimatorController.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Template.h"
#include "engine/input/Input.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "game/SceneNames.h"
#include "game/battle/FightEndRules.h"
#include "game/battle/GameFightC.h"
#include "game/battle/GameManager.h"
#include "game/battle/WinChooseView.h"
#include "game/data/Globle.h"
#include "game/data/heroDateBase.h"
#include "game/frontend/TeachC.h"
#include "game/hero/effects/EffectLibrary.h"
#include "game/views/CardC.h"
#include "game/views/CardEvents.h"
#include "game/views/ItemC.h"

#include <string>

namespace {

constexpr int kRewardKind = 4;

// An empty handle is skipped, so callers need not test the parts they switch.
void Show(const hx::Handle<hx::Entity>& e, bool on) {
    if (e) {
        e->setActive(on);
    }
}

// A content object made under `parent`; null (logged by the library) when the reference does not resolve.
hx::Entity* Place(const AssetRef& ref, hx::Entity* parent) {
    if (ref.empty() || !parent) {
        return nullptr;
    }
    // An empty reference stops above without a library lookup, which lets callers pass AssetRef{}
    // when the hero table is absent.
    const std::shared_ptr<hx::Template> tpl = EffectLibrary::Get(ref);
    return tpl ? hx::instantiate(*tpl, parent) : nullptr;
}

// Null when there is no Globle or it holds no table yet. Callers then substitute empty references,
// so the sequence keeps its timing and its menus and loses just the sounds and pictures.
const heroDateBase* HeroTable() {
    const Globle* g = Globle::Ins();
    return g && g->HeroDateBase ? g->HeroDateBase.get() : nullptr;
}

} // namespace

void WinChooseC::PlacePicture(const AssetRef& picture) {
    Place(picture, PictureHolder());
    // The title is written on the ribbon: it shows with it, never bare over the battle.
    if (hx::Entity* title = entity()->findChild("Title")) {
        title->setActive(true);
    }
}

hx::Entity* WinChooseC::PictureHolder() {
    hx::Entity* holder = entity()->findChild(WinChooseView::kPictureHolder);
    // Without the holder the picture hangs directly on the panel, so it still has a parent.
    return holder ? holder : entity();
}

// The sound source belongs to the GameManager's entity and is reached through the running fight.
// If a link of that chain is missing the sound is dropped, but the particles are still placed.
void WinChooseC::PlayOutcome(const AssetRef& sound, const AssetRef& particles) {
    Globle* g = Globle::Ins();
    if (g) {
        g->ChangeBGM(-1);
    }
    const GameFightC* fight = GameFightC::Ins();
    hx::AudioSource* source =
        fight && fight->GameManager ? fight->GameManager->entity()->getComponent<hx::AudioSource>() : nullptr;
    if (source && !sound.empty()) {
        if (auto clip = hx::AudioClip::load(sound.text())) {
            source->playOneShot(clip);
        }
    }
    Place(particles, PsTransform.get());
}

// The list is taken by value because the body goes on after its first wait, when the caller's own
// list may be gone. The menu opens 0.5 + 1.8 = 2.3 seconds after the start, and money, food and
// items are paid at that moment, not when the player presses continue.
hx::Task WinChooseC::InsWinDate(std::vector<Card> RecruitList, int moneynumber, int TorecruitNumber) {
    Globle* g = Globle::Ins();
    const heroDateBase* table = HeroTable();
    Show(WinMenu, false);
    Show(LoseMenu, false);
    PlayOutcome(table ? table->WinBGM : AssetRef{}, table ? table->WinPS : AssetRef{});
    co_await hx::seconds(0.5);
    PlacePicture(table ? table->WinAni : AssetRef{});
    co_await hx::seconds(1.8);

    Show(WinMenu, true);
    // A sum below 1 hides the line and pays nothing. Otherwise the amount written and the amount
    // paid are the same number.
    if (moneynumber < 1) {
        Show(Money, false);
    } else {
        Show(Money, true);
        if (MoneyText) {
            MoneyText->text = std::to_string(moneynumber);
        }
        if (g) {
            g->ChangeMoney(moneynumber, false);
        }
    }
    // Act 0 is the tower; with no Globle the win is treated as a campaign win.
    const bool campaign = !g || g->ActNumber != 0;
    if (campaign) {
        // The amount is drawn before the chance is tested, so both random draws are used up even
        // when no food is given.
        const int food = hx::Random::range(1, 6);
        if (hx::Random::value() < 0.3f) {
            Show(Food, true);
            if (FoodText) {
                FoodText->text = std::to_string(food);
            }
            if (g) {
                g->ChangeFood(food, false);
            }
        } else {
            Show(Food, false);
        }
        const float v = hx::Random::value();
        // Money sets the item tier, which LowerTier may then change using the act-two flag and the
        // draw v. The tower branch below starts from its recruit number and a shop option instead.
        itemViews_ = FightEndRules::ItemViews(
            FightEndRules::LowerTier(FightEndRules::ItemTier(moneynumber), g && g->IsActTwo, v));
    } else {
        Show(Food, false);
        const float s = FightEndRules::TowerItemBonus(g ? g->PataShopOption[4] : 0);
        itemViews_ = FightEndRules::TowerItemViews(TorecruitNumber, s, hx::Random::value());
    }
    // The views and the icons share one index. View 0 hides the icon and gives nothing, 2 draws a
    // rare item and other values a normal one.
    for (std::size_t i = 0; i < ItemCs.size(); ++i) {
        ItemC* icon = ItemCs[i].get();
        if (itemViews_[i] == 0 || !g) {
            if (icon) {
                icon->entity()->setActive(false);
            }
            continue;
        }
        const auto rare = itemViews_[i] == 2 ? ItemDateBase::RareType::Rare : ItemDateBase::RareType::Normal;
        const int item = g->GetRandomItem(rare)[0];
        if (icon) {
            icon->entity()->setActive(true);
            icon->InsItem(item);
        }
        // This stands outside the icon test, so the player receives the item even if the slot has
        // no icon to show it.
        g->GetItems(item);
    }
    // Campaign offers need a captive. Emptying the list makes ShowRecruits hide the whole area;
    // tower offers are kept whatever the flag says.
    if (campaign && g && !g->HaveCaptive) {
        RecruitList.clear();
    }
    ShowRecruits(RecruitList);
    // This has to follow the reward steps above, because the layout is worked out from which parts
    // are active by now.
    WinChooseView::Arrange(*this);
    if (g && g->UnBlockTeach[0] == 0) {
        // While this flag is 1, WinBigC ignores Escape, so the window under the tutorial page
        // stays open.
        g->UnBlockTeach[1] = 1;
        GameFightC* fight = GameFightC::Ins();
        if (fight && fight->Teach) {
            fight->Teach->setActive(true);
            if (auto* teach = fight->Teach->getComponentInChildren<TeachC>(true)) {
                Show(teach->TeachDi, true);
                teach->InsTeachDate(20, 2);
            }
        }
    }
}

// Up to four offers are shown as they came and in their order; with five or more they are cut down
// by rarity first. Faces past the end of the list are switched off, so nothing stays from an
// earlier call.
void WinChooseC::ShowRecruits(const std::vector<Card>& offers) {
    if (offers.empty()) {
        Show(CardChoose, false);
        return;
    }
    Show(CardChoose, true);
    std::vector<Card> shown = offers;
    if (offers.size() > cardCs.size()) {
        // The four of highest rarity, each face the table card of its offer.
        shown.clear();
        const Globle* g = Globle::Ins();
        for (const Card& c : FightEndRules::FirstFourByRarity(offers)) {
            const Card* row = g ? g->CardRow(c.Number) : nullptr;
            // An offer whose number has no table row is shown as it was passed in.
            shown.push_back(row ? *row : c);
        }
    }
    for (std::size_t i = 0; i < cardCs.size(); ++i) {
        // A tower pick that found no candidate is the empty card: its place stays empty.
        const bool used = i < shown.size() && shown[i].Number != 0;
        Show(cardDi[i], used);
        CardC* face = cardCs[i].get();
        if (!face) {
            continue;
        }
        // Frame and face have separate switches, since a recruited card hides its face and leaves
        // the frame. Both must be set again here.
        face->entity()->setActive(used);
        if (used) {
            face->InsCard(shown[i]);
            if (auto* events = face->getComponent<CardEvents>()) {
                events->InsCardEvents(kRewardKind);
            }
        }
    }
}

hx::Task WinChooseC::InsLoseDate() {
    const heroDateBase* table = HeroTable();
    const Globle* g = Globle::Ins();
    // The wording is chosen while the lose menu is still hidden, so the player never sees it
    // change.
    WinChooseView::SayLoss(*this, g && g->UnBlockTeach[0] == 0);
    Show(WinMenu, false);
    Show(LoseMenu, false);
    PlayOutcome(table ? table->LoseBGM : AssetRef{}, table ? table->LosePS : AssetRef{});
    co_await hx::seconds(0.5);
    PlacePicture(table ? table->LoseAni : AssetRef{});
    co_await hx::seconds(1.8);
    Show(LoseMenu, true);
}

void WinChooseC::FightLose() {
    Globle* g = Globle::Ins();
    if (g && g->ActNumber == 0) {
        // PataCount loads the start menu itself once the tally is over, hence the return before
        // the campaign's logging and load below.
        startTask(PataCount());
        return;
    }
    if (g) {
        g->SaveLog(1, false); // the run is logged as lost and its save deleted
    }
    hx::SceneManager::current().load(SceneNames::Start);
}

hx::Task WinChooseC::PataCount() {
    if (Globle* g = Globle::Ins()) {
        g->PataCoutLog();
        // Polls once a frame. Globle is fetched anew in each round, so the wait also ends if it
        // disappears, and the start menu loads either way.
        while (Globle::Ins() && !Globle::Ins()->PataCoutIsOver) {
            co_await hx::nextFrame();
        }
    }
    hx::SceneManager::current().load(SceneNames::Start);
}

void WinChooseC::InsGameEnd() {
    Globle* g = Globle::Ins();
    if (g) {
        g->SaveLog(0, false); // the campaign is logged as won
    }
    // Arms the first of the two key presses that update handles.
    IsEnding = true;
    Show(WinMenu, false);
    Show(LoseMenu, false);
    // The game-end picture carries its own title; the win title would show through its shade.
    if (hx::Entity* title = entity()->findChild("Title")) {
        title->setActive(false);
    }
    Show(GameEndDi, true);
    const heroDateBase* table = HeroTable();
    hx::Entity* picture = Place(table ? table->GameEnd : AssetRef{}, GameEndDi.get());
    if (!picture) {
        // Without its picture the end still waits for the two key presses.
        picture = GameEndDi ? GameEndDi->createChild("GameEnd") : entity()->createChild("GameEnd");
    }
    hx::Animator* animator = picture->getComponent<hx::Animator>();
    if (!animator) {
        // An animator is needed even without a controller: update leaves for the start menu only
        // when EndAni is set, so without one the second key press would do nothing.
        animator = picture->addComponent<hx::Animator>();
    }
    if (table && !table->GameEndController.empty()) {
        if (auto controller = hx::AnimatorController::load(table->GameEndController.text())) {
            animator->setController(controller);
        }
    }
    EndAni = animator;
}

// The first press sets BeEnd on the picture's animator and clears IsEnding; a later press finds
// IsEnding false and EndAni set, and loads the start menu. The else keeps one press from doing
// both. After an ordinary win or loss neither is set, so keys have no effect here.
void WinChooseC::update() {
    if (!hx::Input::anyKeyDown()) {
        return;
    }
    if (IsEnding) {
        if (EndAni) {
            EndAni->setBool("BeEnd", true);
        }
        IsEnding = false;
    } else if (EndAni) {
        hx::SceneManager::current().load(SceneNames::Start);
    }
}
