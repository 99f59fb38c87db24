/*
 * Creates the objects of the battle screen in code and wires them into the battle's components.
 * PlaceSlots() fills the fight's slot arrays, PlaceHand() links the hand and the piles to each
 * other, and PlacePiles() stores the counters, the pile buttons and the trail template in the same
 * DeckC. The remaining methods each build one object and return it for the caller to keep. The
 * badge, the banner and the tutorial overlay are switched off before they are returned, so
 * something else has to activate them.
 */
#include "game/battle/BattleScreen.h"

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Entity.h"
#include "engine/core/Template.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/battle/BoardTemplates.h"
#include "game/battle/DeckC.h"
#include "game/battle/DeckShow.h"
#include "game/battle/GameFightC.h"
#include "game/battle/HandCardsC.h"
#include "game/battle/HandDeckC.h"
#include "game/battle/TestLine.h"
#include "game/battle/TrailC.h"
#include "game/battle/UIC.h"
#include "game/battle/WinChooseC.h"
#include "game/battle/WinChooseView.h"
#include "game/enemies/EnemyC.h"
#include "game/enemies/EnemySlotView.h"
#include "game/frontend/TeachC.h"
#include "game/frontend/TeachGoC.h"
#include "game/minions/MinionC.h"
#include "game/minions/MinionSkill.h"
#include "game/minions/MinionSlotView.h"
#include "game/views/ButtonShowC.h"
#include "game/views/CardC.h"

#include <string>

namespace {

constexpr const char* kUi = "AB/ui.tu:";
constexpr int kHandLayer = 5;
constexpr int kSlotLayer = 8;

// A world text in the interface layer, centred on its object.
hx::TextRenderer* Label(hx::Entity& e, int size, hx::Color colour, int order) {
    auto* t = e.addComponent<hx::TextRenderer>();
    t->fontSize = size;
    t->style = hx::TextStyle::Bold;
    t->color = colour;
    t->sortingLayerName = "UI";
    t->sortingOrder = order;
    return t;
}

} // namespace

// The index ties everything together: slot i takes its place from the header's table, passes i to
// its view and is stored at i in the fight's array. Reordering a position table therefore moves
// the slots without renumbering them.
void BattleScreen::PlaceSlots(GameFightC& fight, hx::Entity& fightObject) {
    for (std::size_t i = 0; i < 4; ++i) {
        hx::Entity* slot = fightObject.createChild("Minion" + std::to_string(i));
        slot->transform().setPosition(kMinionSlots[i]);
        // The set-up drag finds the slots on this layer.
        slot->setLayer(kSlotLayer);
        fight.Minions[i] = MinionSlotView::Build(*slot, static_cast<int>(i));
        // Mana flies to the slot.
        fight.ClearEffEnd[4 + i] = slot;
    }
    for (std::size_t i = 0; i < 4; ++i) {
        hx::Entity* slot = fightObject.createChild("Enemy" + std::to_string(i));
        slot->transform().setPosition(kEnemySlots[i]);
        fight.Enemys[i] = EnemySlotView::Build(*slot, static_cast<int>(i));
    }
}

HandDeckC* BattleScreen::PlaceHand(DeckC& piles) {
    hx::Entity* handObject = hx::Entity::create("HandDeckC");
    handObject->addComponent<HandCardsC>();
    auto* hand = handObject->addComponent<HandDeckC>();
    TeachGoC::Mark(*handObject, {{10, 0}, {11, 0}, {12, 0}, {13, 0}}); // the card pages let the hand be used
    // Hand and piles point at each other, and both links are set before any card face is made.
    hand->DeckC = &piles;
    piles.HandC = hand;
    // The ten faces are made once and start inactive. Their order in Cards matches the number in
    // their names.
    for (int i = 0; i < 10; ++i) {
        CardC* face = CardC::Create(nullptr);
        hx::Entity* e = face->entity();
        e->setName("Card" + std::to_string(i));
        e->setParent(handObject, false);
        e->setLayer(kHandLayer);
        // The face is a world canvas of its own scale (canvas units to world units): shrink it by kHandScale.
        const hx::Vec3 s = e->transform().localScale();
        e->transform().setLocalScale({s.x * kHandScale, s.y * kHandScale, s.z});
        // The collider is in the face's canvas units and scales with the object.
        e->addComponent<hx::BoxCollider>()->size = {256, 360};
        e->setActive(false);
        hand->Cards.push_back(face);
    }
    // The arrow is an object of its own, not a child of the hand, and is reached through
    // hand->line. Its colour runs from a faint start (alpha 0.35) to an opaque end.
    hx::Entity* arrow = hx::Entity::create("TestLine");
    auto* lr = arrow->addComponent<hx::LineRenderer>();
    lr->width = 0.56f;
    lr->startColor = {1, 0.9f, 0.55f, 0.35f};
    lr->endColor = {1, 0.78f, 0.3f, 1};
    lr->sortingLayerName = "UI";
    lr->sortingOrder = 60;
    hand->line = arrow->addComponent<TestLine>();
    hand->line->lineRenderer = lr;
    arrow->setActive(false);
    return hand;
}

// Each row of the table describes one pile, and its last two fields are pointers to DeckC members,
// so one loop can build all three piles and still store each result in the right field.
void BattleScreen::PlacePiles(DeckC& piles, UIC* ui) {
    struct Pile {
        const char* name;
        std::uint8_t type;
        hx::Vec3 at;
        const char* picture;
        hx::Handle<hx::TextRenderer> DeckC::*counter;
        hx::Handle<DeckShow> DeckC::*show;
    };
    static const Pile kPiles[] = {
        {"DrawDeckShow", 1, kDrawPile, "battle/pile_draw.png", &DeckC::Draw, &DeckC::DrawDeckShow},
        {"FoldDeckShow", 2, kFoldPile, "battle/pile_fold.png", &DeckC::Fold, &DeckC::FoldDeckShow},
        {"DeathDeckShow", 3, kDeathPile, "battle/pile_death.png", &DeckC::Death, &DeckC::DeathDeckShow},
    };
    for (const Pile& p : kPiles) {
        hx::Entity* e = hx::Entity::create(p.name);
        e->transform().setPosition(p.at);
        e->transform().setLocalScale({0.7f, 0.7f, 1});
        auto* spr = e->addComponent<hx::SpriteRenderer>();
        spr->spriteName = std::string(kUi) + p.picture;
        spr->sortingLayerName = "UI";
        spr->sortingOrder = 10;
        e->addComponent<hx::BoxCollider>()->size = {1.6f, 2.0f};
        hx::Entity* glow = e->createChild("di");
        glow->addComponent<hx::SpriteRenderer>()->spriteName = std::string(kUi) + "battle/pile_glow.png";
        glow->getComponent<hx::SpriteRenderer>()->sortingLayerName = "UI";
        // The glow (11) lies over the pile's picture (10) and under the counter (12), so the
        // number stays readable while the pile is lit.
        glow->getComponent<hx::SpriteRenderer>()->sortingOrder = 11;
        glow->setActive(false);
        hx::Entity* count = e->createChild("Text");
        count->transform().setLocalPosition({0.42f, -0.62f, 0});
        hx::TextRenderer* text = Label(*count, 34, {1, 0.95f, 0.8f, 1}, 12);
        text->text = "0";
        auto* show = e->addComponent<DeckShow>();
        show->DeckType = p.type;
        // Pile types start at 1 and the hint rows at kDrawPile, hence the minus one: the fold
        // pile, type 2, gets kDrawPile + 1. The rows for the three piles must stay consecutive and
        // in this order.
        e->addComponent<ButtonShowC>()->Type = ButtonShowC::kDrawPile + (p.type - 1);
        show->di = glow;
        show->UIC = ui;
        // The dot binds tighter than .*, so this reads piles.*(p.counter); for the first row it
        // assigns piles.Draw.
        piles.*p.counter = text;
        piles.*p.show = show;
    }
    // The trail: a spark pushed by the physics step, without gravity.
    auto trail = hx::Template::create("Trail");
    hx::Entity& root = trail->root();
    root.transform().setLocalScale({0.55f, 0.55f, 1});
    auto* spr = root.addComponent<hx::SpriteRenderer>();
    spr->spriteName = BoardTemplates::Sprite("fx/spark.png");
    spr->color = {1, 0.88f, 0.5f, 1};
    spr->sortingLayerName = "UI";
    spr->sortingOrder = 70;
    auto* body = root.addComponent<hx::Rigidbody>();
    // Without gravity the spark moves only by the velocity or forces it is given, and the drag of
    // 4 slows it down again.
    body->gravityScale = 0;
    body->drag = 4;
    root.addComponent<TrailC>();
    piles.Trail = trail;
}

hx::Entity* BattleScreen::PlaceMoreEnemy() {
    hx::Entity* badge = hx::Entity::create("MoreEnemy");
    badge->transform().setPosition(kMoreEnemy);
    badge->transform().setLocalScale({0.6f, 0.6f, 1});
    auto* spr = badge->addComponent<hx::SpriteRenderer>();
    spr->spriteName = std::string(kUi) + "battle/more_enemy.png";
    spr->sortingLayerName = "UI";
    spr->sortingOrder = 5;
    hx::Entity* text = badge->createChild("Text");
    text->transform().setLocalPosition({0.55f, -0.5f, 0});
    // The label is left without text here; whoever shows the badge has to fill in the count
    // through the child "Text".
    Label(*text, 40, {1, 0.9f, 0.75f, 1}, 6);
    badge->setActive(false);
    return badge;
}

hx::Entity* BattleScreen::PlaceTurnBanner() {
    using namespace hx::ui;
    hx::Entity* banner = hx::Entity::create("TurnChange");
    banner->addComponent<RectTransform>();
    auto* canvas = banner->addComponent<Canvas>();
    canvas->referenceResolution = {1920, 1080};
    canvas->sortOrder = 30;
    hx::Entity* zi = banner->createChild("Zi");
    auto* rt = zi->addComponent<RectTransform>();
    rt->sizeDelta = {900, 180};
    rt->anchoredPosition = {-180, 60};
    auto* image = zi->addComponent<Image>();
    // The banner's picture must not take pointer hits, or it would block the controls beneath it
    // while it shows.
    image->raycastTarget = false;
    image->preserveAspect = true;
    auto* animator = banner->addComponent<hx::Animator>();
    animator->setController(hx::AnimatorController::load(std::string(kUi) + "battle/turn_change.json"));
    // Deactivated last, once the canvas, the picture child and the controller are all in place.
    banner->setActive(false);
    return banner;
}

hx::Entity* BattleScreen::PlaceTeach() {
    using namespace hx::ui;
    hx::Entity* teach = hx::Entity::create("Teach");
    teach->addComponent<RectTransform>();
    auto* canvas = teach->addComponent<Canvas>();
    canvas->referenceResolution = {1920, 1080};
    canvas->sortOrder = TeachC::kCanvasOrder;
    // Attach() gets the overlay after its canvas exists and while it is still active.
    TeachC::Attach(*teach);
    teach->setActive(false);
    return teach;
}

hx::Entity* BattleScreen::PlaceWinChoose() {
    return WinChooseView::Build()->entity();
}
