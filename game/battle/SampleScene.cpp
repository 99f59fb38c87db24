#include "game/battle/SampleScene.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Entity.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/battle/AllDeckButtonC.h"
#include "game/battle/BattleScreen.h"
#include "game/battle/BoardTemplates.h"
#include "game/battle/DeckC.h"
#include "game/battle/EnvironmentStates.h"
#include "game/battle/FSM.h"
#include "game/battle/GameFightC.h"
#include "game/battle/GameManager.h"
#include "game/battle/HandDeckC.h"
#include "game/battle/MouseC.h"
#include "game/battle/RefreshButtonC.h"
#include "game/battle/ShakeCamera.h"
#include "game/battle/TideIconRow.h"
#include "game/battle/UIC.h"
#include "game/battle/UICView.h"
#include "game/data/EnvDateBase.h"
#include "game/data/Globle.h"
#include "game/frontend/SettingCLayout.h"
#include "game/hero/HeroC.h"
#include "game/hero/HeroView.h"
#include "game/hero/TipsC.h"
#include "game/hero/effects/EffectsInScene.h"
#include "game/map/TopC.h"
#include "game/views/AndroidShowTemplate.h"
#include "game/views/ButtonShowC.h"
#include "game/views/ItemTipsC.h"

#include <array>

namespace {

// Where the board sits: its cells run from about x 2.4 to 8.8 and y 4.5 to -1.9.
constexpr hx::Vec3 kBoardPos{6.0f, 0.9f, 0};
constexpr float kBoardScale = 0.8f;

constexpr const char* kUiArchive = "AB/ui.tu";
// The tooltip box: a world canvas of 100 units per world unit (one unit a pixel at 1080 lines), its
// text wrapped at kTipTextWidth.
constexpr float kTipUnit = 0.01f;
constexpr float kTipTextWidth = 330;
constexpr int kTipFontSize = 24;

// The battle's world spans y -5.4..5.4. The top bar covers its strip of the 1080 lines, so the view is
// that much taller and moved up by it: the world shows whole under the bar, the backdrop fills the view.
constexpr float kWorldHalf = 5.4f;
constexpr float kViewTaller = 1080.0f / (1080.0f - TopC::kBarHeight);
constexpr float kViewY = kWorldHalf * (kViewTaller - 1);

void placeCamera() {
    hx::Entity* cam = hx::Entity::create("Main Camera");
    cam->setTag("MainCamera");
    cam->transform().setPosition({0, kViewY, -10});
    auto* camera = cam->addComponent<hx::Camera>();
    camera->orthographic = true;
    camera->orthographicSize = kWorldHalf * kViewTaller;
    camera->clearColor = {0.08f, 0.07f, 0.1f, 1};
    MouseC::AddGameCursor(*cam);
    cam->addComponent<ShakeCamera>();
}

hx::SpriteRenderer* placeBackground() {
    hx::Entity* bg = hx::Entity::create("BG");
    bg->transform().setPosition({0, kViewY, 5});
    bg->transform().setLocalScale({kViewTaller, kViewTaller, 1});
    auto* spr = bg->addComponent<hx::SpriteRenderer>();
    spr->spriteName = "AB/bg.tu:battle_plains.png";
    spr->sortingLayerName = "Background";
    return spr;
}

EnvironmentStates* placeEnvironment(hx::Entity& fightObject) {
    hx::Entity* e = fightObject.createChild("EnvironmentStates");
    e->transform().setPosition(kBoardPos);
    auto* env = e->addComponent<EnvironmentStates>();
    env->ChessPrefab = BoardTemplates::NormalPiece();
    env->ChessFezze = BoardTemplates::FrozenPiece();
    env->ComboPs = BoardTemplates::ComboEffect();
    env->ChessBoom = BoardTemplates::BoomEffect();
    env->EffectDate = BoardTemplates::TideEffects();
    env->IconDate = BoardTemplates::TideIcons();
    env->BGs = {"AB/bg.tu:battle_plains.png"};
    if (Globle* g = Globle::Ins()) {
        if (const EnvDateBase* table = g->entity()->getComponentInChildren<EnvDateBase>(true)) {
            env->TakeTable(*table);
        }
    }
    for (const auto& entry : env->ChessColourStringDicList) {
        if (!env->ChessColourNameDic.contains(entry.colour)) {
            env->ChessColourNameDic.insert_or_assign(entry.colour, entry.name);
        }
    }
    return env;
}

// The hero block and its four skill buttons (game/hero/HeroView); the fight set-up binds them to the
// run's hero (HeroC.InsHero).
HeroC* placeHero(hx::Entity& fightObject) {
    return HeroView::Build(fightObject);
}

// Mana particles fly to the hero's skill buttons (0..3); the minion slots (4..7) are their own targets.
void placeTargets(GameFightC& fight, HeroC* hero) {
    static constexpr std::array<hx::Vec2, 4> kEnds = {
        {{-8.7f, 2.6f}, {-8.7f, 0.7f}, {-8.7f, -1.2f}, {-8.7f, -3}}};
    for (std::size_t i = 0; i < kEnds.size(); ++i) {
        hx::Entity* end = nullptr;
        if (hero && hero->SkillCs[i]) {
            end = hero->SkillCs[i]->entity();
        } else {
            end = fight.entity()->createChild("ClearEffEnd" + std::to_string(i));
        }
        end->transform().setPosition({kEnds[i].x, kEnds[i].y, 0});
        fight.ClearEffEnd[i] = end;
    }
}

DeckC* placeRefreshButton(hx::Entity& fightObject) {
    hx::Entity* button = hx::Entity::create("RefreshButton");
    button->transform().setPosition({1.6f, -2.75f, 0});
    button->transform().setLocalScale({0.55f, 0.55f, 1});
    auto* spr = button->addComponent<hx::SpriteRenderer>();
    spr->spriteName = BoardTemplates::Sprite("fx/refresh_button.png");
    spr->sortingLayerName = "UI";
    button->addComponent<hx::BoxCollider>()->size = {1.9f, 1.9f};
    button->addComponent<RefreshButtonC>();
    button->addComponent<ButtonShowC>()->Type = ButtonShowC::kRefreshBoard;
    hx::Entity* counter = button->createChild("Refresh");
    counter->transform().setLocalPosition({0, -1.3f, 0});
    auto* text = counter->addComponent<hx::TextRenderer>();
    text->fontSize = 40;
    text->style = hx::TextStyle::Bold;
    text->color = {1, 0.9f, 0.66f, 1};
    text->sortingLayerName = "UI";
    text->sortingOrder = 2;
    counter->setActive(false);
    auto* deck = fightObject.createChild("DeckC")->addComponent<DeckC>();
    deck->Refresh = text;
    return deck;
}

GameManager* placeBoard(int xCol, int yRow) {
    hx::Entity* e = hx::Entity::create("GameManager");
    e->transform().setPosition(kBoardPos);
    e->transform().setLocalScale({kBoardScale, kBoardScale, 1});
    e->addComponent<hx::AudioSource>();
    auto* board = e->addComponent<GameManager>();
    board->xCol = xCol;
    board->yRow = yRow;
    board->DiGezi = BoardTemplates::Tile();
    // Pieces refilled from above the top row would show over the board's edge: the pieces draw only
    // inside this rectangle over the cells, so they slide in from under the edge.
    hx::Entity* mask = e->createChild("ChessMask");
    const float w = static_cast<float>(xCol) * kBoardScale;
    const float h = static_cast<float>(yRow) * kBoardScale;
    mask->transform().setPosition({kBoardPos.x - 0.5f * kBoardScale, kBoardPos.y + 0.5f * kBoardScale, 0});
    mask->transform().setLocalScale({w / kBoardScale, h / kBoardScale, 1});
    auto* clip = mask->addComponent<hx::SpriteMask>();
    clip->setSprite(hx::Sprite::fromImage(hx::Image::solid(4, 4, hx::Color::white()), 4.0f));
    // Entries 0 and 2 are taken from the environment object when the board starts.
    board->AllChess = {GameManager::Chess{GameManager::ChessType::Normal, nullptr},
                       GameManager::Chess{GameManager::ChessType::Empty, BoardTemplates::EmptyPiece()},
                       GameManager::Chess{GameManager::ChessType::NoMove, nullptr}};
    return board;
}

// The shared tooltip box, parked out of sight: a parchment frame fitted around its text. Nothing in it
// takes the pointer, so a tip never steals the hover from what it describes.
TipsC* placeTips() {
    using namespace hx::ui;
    hx::Entity* box = hx::Entity::create("TipsC");
    box->transform().setPosition({0, TipsC::kParkedY, 0});
    box->transform().setLocalScale({kTipUnit, kTipUnit, 1});
    auto* root = box->addComponent<RectTransform>();
    root->pivot = {0, 0};
    root->sizeDelta = {kTipTextWidth + 40, 200};
    auto* canvas = box->addComponent<Canvas>();
    canvas->renderMode = RenderMode::WorldSpace;
    canvas->sortingLayerName = "UI";
    canvas->sortingOrder = 50;
    canvas->interfaceCanvas = false;

    hx::Entity* frame = box->createChild("Frame");
    auto* frameRt = frame->addComponent<RectTransform>();
    frameRt->anchorMin = frameRt->anchorMax = {0, 0};
    frameRt->pivot = {0, 0};
    auto* skin = frame->addComponent<Image>();
    skin->spriteName = std::string(kUiArchive) + ":skin/tooltip.png";
    skin->type = ImageType::Sliced;
    skin->raycastTarget = false;
    auto* column = frame->addComponent<VerticalLayoutGroup>();
    // The text's own first line is a blank one of full height; the bottom one is thin.
    column->padding = {18, 18, 0, 22};
    column->childControlWidth = column->childControlHeight = true;
    column->childForceExpandHeight = false;
    auto* fit = frame->addComponent<ContentSizeFitter>();
    fit->horizontalFit = fit->verticalFit = FitMode::PreferredSize;

    hx::Entity* label = frame->createChild("Text");
    label->addComponent<RectTransform>();
    label->addComponent<LayoutElement>()->preferredWidth = kTipTextWidth;
    auto* text = label->addComponent<Text>();
    text->fontSize = kTipFontSize;
    text->color = {0.24f, 0.15f, 0.07f, 1};
    text->lineSpacing = 1.1f;
    text->raycastTarget = false;
    return box->addComponent<TipsC>();
}

// The battle's interface: the overlay, the pile list, the streak badges and the info buttons.
UIC* placeInterface() {
    return UICView::Build();
}

} // namespace

void SampleScene::Register(hx::SceneManager& scenes) {
    scenes.registerScene(hx::SceneDefinition{
        kName,
        kBuildIndex,
        [](hx::Scene& s) { Build(s); },
        {"AB/chess.wenjian", "AB/bg.tu", "AB/datefight.date", "AB/cardtu.tu", kUiArchive, "AB/skill.tu",
         "AB/herotu.tu", "AB/states.wenjian", "AB/attacktype.wenjian", "AB/shieldhealth.wenjian",
         "AB/havetarget.wenjian", "AB/eff01.wenjian", "AB/eff02.wenjian", "AB/oneshot.wenjian",
         "AB/ridercharge.wenjian", "AB/winlose.tu", "AB/teach.tu"}});
}

void SampleScene::Build(hx::Scene&) {
    TestRun run;
    run.debugKeys = true; // opened on its own (`--scene`), the fight is a developer's test run
    // One wave, two of them casters: a fight that good play wins and poor play loses, so its result
    // panels can be reached either way (the whole twelve outlast the test deck).
    run.enemies = {5, 1, 2, 192};
    Build(run);
}

void SampleScene::Build(const TestRun& run) {
    const bool freshRun = Globle::Ins() == nullptr;
    Globle* g = Globle::createForScene();
    if (g && freshRun) {
        ApplyTestRun(*g, run);
    }
    // The creation order below is the order in which the objects start (see docs/battle.md): the
    // controller seeds the generator, the board draws its first pieces, then the state machine sets the
    // fight up (piles, slots, hero, enemies) and the opening hand is drawn from the next frame on.
    placeCamera();
    hx::SpriteRenderer* background = placeBackground();

    hx::Entity* fightObject = hx::Entity::create("GameFightC");
    auto* fight = fightObject->addComponent<GameFightC>();
    fight->SaveRun = !(freshRun && g);
    EnvironmentStates* env = placeEnvironment(*fightObject);
    hx::Entity* iconDi = fightObject->createChild("IconDi");
    // Under the board's bottom row, clear of the pieces, the refresh button and the piles.
    iconDi->transform().setPosition({2.85f, -2.45f, 0});
    iconDi->addComponent<TideIconRow>();
    HeroC* hero = placeHero(*fightObject);
    fight->HeroC = hero;
    placeTargets(*fight, hero);
    BattleScreen::PlaceSlots(*fight, *fightObject);
    DeckC* deck = placeRefreshButton(*fightObject);
    ::UIC* ui = placeInterface();
    fight->HandDeckC = BattleScreen::PlaceHand(*deck);
    BattleScreen::PlacePiles(*deck, ui);
    fight->MoreEnemy = BattleScreen::PlaceMoreEnemy();
    fight->TurnChange = BattleScreen::PlaceTurnBanner();
    fight->WinChoose = BattleScreen::PlaceWinChoose();
    fight->AllDeckShow = AllDeckButtonC::Place(); // the whole-deck button and its view
    fight->Teach = BattleScreen::PlaceTeach();
    fight->BG = background;
    GameManager* board = placeBoard(run.xCol, run.yRow);
    auto* fsm = fightObject->addComponent<FSM>();
    fsm->parameter = Parameter{fight, deck, board};
    fight->FSM = fsm;
    fight->EnvironmentStates = env;
    fight->GameManager = board;
    fight->DeckC = deck;
    fight->IconDi = iconDi;
    fight->UIC = ui;
    fight->TipsC = placeTips();
    fight->ItemTipsC = ItemTipsC::Create(); // the reward panel's item tooltip
    AndroidShowTemplate::Create();          // the touch preview (tag "AndroidShow")
    TopC::PlaceInBattle({ui->BlackDi});     // the top bar; the dim overlay keeps the Cancel key
    SettingCLayout::PlaceInScene();         // the settings panel, opened from the top bar
    EffectsInScene::Place(*fight);          // effect templates and their debug keys
}

void SampleScene::ApplyTestRun(Globle& g, const TestRun& run) {
    g.ActNumber = run.actNumber;
    g.NowField = run.field;
    g.RandomSeed = run.seed;
    g.UnBlockTeach[0] = run.tutorialDone ? 1 : 0;
    g.ChangeJob(run.job);
    g.AllDeck.clear();
    for (int card : run.deck) {
        g.GetCard(card);
    }
    g.EnemyNumbersList = run.enemies;
    g.IsTest = run.debugKeys;
    hx::Random::initState(run.seed);
}
