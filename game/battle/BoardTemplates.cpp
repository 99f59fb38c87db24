/*
 * Builds in code the templates that the board makes its pieces, tiles and effects from. The piece
 * methods add the logic components first, then let shared helpers create the child objects and
 * store the renderers in those components. PieceController() animates these children by name, so
 * "Pic", "Plus" and "Ice" must be spelled alike in the helpers and in the clips. A normal piece
 * also carries its clear and boom effects as nested templates, while the tide methods return lists
 * indexed by tide type. Each call builds new templates, so callers should keep the result.
 */
#include "game/battle/BoardTemplates.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "game/battle/ChessC.h"
#include "game/battle/ChessClear.h"
#include "game/battle/ChessColour.h"
#include "game/battle/ChessMoveC.h"
#include "game/battle/ChessPsC.h"
#include "game/battle/ChessTranslation.h"
#include "game/frontend/TeachGoC.h"
#include "game/hero/TideIconC.h"
#include "game/hero/TidesC.h"

#include <array>

namespace {

using Colour = TableEnums::ChessColourType;

// Shared by the children's starting scale and the clips' rest keys; if the two differed, a piece
// would jump in size when a clip starts or ends.
constexpr float kPicScale = 0.9f;

// The order must follow ChessColourType, since the index is cast to that enum and the name becomes
// part of the picture's file name: index 3 gives "piece_fire.png".
const std::array<const char*, 9> kPieceNames = {"light", "wind",  "water",  "fire", "earth",
                                                "dark",  "sword", "poison", "hurt"};
// Particle colours of the tides, by state type.
const std::array<hx::Color, 8> kTideColours = {{{0.85f, 0.88f, 0.92f, 0.8f},
                                                {1, 0.85f, 0.3f, 0.8f},
                                                {0.75f, 0.8f, 0.85f, 0.8f},
                                                {0.3f, 0.6f, 1, 0.8f},
                                                {1, 0.35f, 0.25f, 0.8f},
                                                {0.7f, 0.45f, 0.25f, 0.8f},
                                                {0.6f, 0.35f, 0.85f, 0.8f},
                                                {0.85f, 0.88f, 0.92f, 0.8f}}};

std::shared_ptr<const hx::AudioClip> sound(const std::string& name) {
    return hx::AudioClip::load(BoardTemplates::Sprite("sound/" + name));
}

// Emits all its particles at time 0 and none after that, because the rate is zero and looping is
// off. The duration equals the particle lifetime, so the system runs just as long as its particles
// live.
hx::ParticleSystem* burst(hx::Entity& e, int count, float speed, float size, float life, hx::Color colour) {
    auto* ps = e.addComponent<hx::ParticleSystem>();
    ps->looping = false;
    ps->duration = life;
    ps->rateOverTime = 0;
    ps->bursts = {hx::ParticleBurst{0, count}};
    ps->startSpeed = speed;
    ps->startSize = size;
    ps->startLifetime = life;
    ps->startColor = colour;
    // In world space, particles already emitted stay on their course when the emitter moves.
    ps->simulationSpace = hx::SimulationSpace::World;
    ps->endAlpha = 0.1f;
    ps->spriteName = BoardTemplates::Sprite("fx/spark.png");
    ps->sortingOrder = 20;
    return ps;
}

// Swells the picture to its peak at half time and back. For ChessChoice, with length 0.3 and peak
// 1.12, the scale goes from 0.9 to 1.008 at 0.15 s and returns to 0.9 at the end.
hx::AnimationClip pulseClip(const std::string& name, float length, float peak) {
    hx::AnimationClip c(name, length);
    c.addScale("Pic", 0, {kPicScale, kPicScale, 1});
    c.addScale("Pic", length * 0.5f, {kPicScale * peak, kPicScale * peak, 1});
    c.addScale("Pic", length, {kPicScale, kPicScale, 1});
    return c;
}

// Adds the visible children and hands their renderers to the colour and translation components,
// which must already exist. Sorting runs from the picture (2) through the plus overlay (3) to the
// ice (4), so the ice covers both.
void addPieceRenderers(hx::Entity& root, ChessColour& colour, ChessTranslation& trans, bool frozen) {
    hx::Entity* pic = root.createChild("Pic");
    pic->transform().setLocalScale({kPicScale, kPicScale, 1});
    auto* spr = pic->addComponent<hx::SpriteRenderer>();
    spr->spriteName = BoardTemplates::Sprite("piece_light.png");
    spr->sortingOrder = 2;
    colour.SPR = spr;
    for (std::size_t i = 0; i < kPieceNames.size(); ++i) {
        colour.ColourSprites.push_back(
            {static_cast<Colour>(i),
             BoardTemplates::Sprite(std::string("piece_") + kPieceNames[i] + ".png")});
    }
    hx::Entity* plus = root.createChild("Plus");
    plus->transform().setLocalScale({kPicScale, kPicScale, 1});
    auto* plusSpr = plus->addComponent<hx::SpriteRenderer>();
    // Fully transparent at rest; the "Add" clip fades it in and out again.
    plusSpr->color = hx::Color{1, 1, 1, 0};
    plusSpr->sortingOrder = 3;
    trans.PlusSPR = plusSpr;
    if (frozen) {
        hx::Entity* ice = root.createChild("Ice");
        ice->transform().setLocalScale({kPicScale, kPicScale, 1});
        auto* iceSpr = ice->addComponent<hx::SpriteRenderer>();
        iceSpr->spriteName = BoardTemplates::Sprite("frozen.png");
        iceSpr->sortingOrder = 4;
    }
}

// The marker starts inactive, and its particles do not play on waking, so activating it shows the
// ring alone until the system is played.
void addChoiceMarker(hx::Entity& root) {
    hx::Entity* choice = root.createChild("ChessChoice");
    choice->setActive(false);
    auto* ring = choice->addComponent<hx::SpriteRenderer>();
    ring->spriteName = BoardTemplates::Sprite("fx/choice.png");
    ring->sortingOrder = 5;
    auto* ps = burst(*choice, 10, 1.2f, 0.12f, 0.5f, {1, 0.9f, 0.55f, 1});
    ps->playOnAwake = false;
}

// The tutorial marker: the board pages lift the piece's picture (found by the tag "Teach").
void addTeachMarker(hx::Entity& root) {
    // Call this after the renderers are added: ShowGo is looked up by the child name "Pic", which
    // has to exist by then.
    root.setTag("Teach");
    auto* marker = root.addComponent<TeachGoC>();
    marker->ShowGo = root.findChild("Pic");
}

} // namespace

std::string BoardTemplates::Sprite(const std::string& object) {
    return std::string(kArchive) + ":" + object;
}

// Builds the clips, then one state per clip, then the transitions back to "Idle". The frozen
// variant adds the two ice clips, whose target exists only on pieces built with frozen set.
std::shared_ptr<const hx::AnimatorController> BoardTemplates::PieceController(bool frozen) {
    auto ctl = std::make_shared<hx::AnimatorController>();
    ctl->name = frozen ? "FrozenPiece" : "Piece";
    ctl->defaultState = "Idle";
    hx::AnimationClip idle("Idle", 0.1f, true);
    // The single key holds the picture at its rest scale while idle.
    idle.addScale("Pic", 0, {kPicScale, kPicScale, 1});
    ctl->clips.push_back(idle);
    ctl->clips.push_back(pulseClip("ChessChoice", 0.3f, 1.12f));
    // Shrinks the picture almost to nothing while fading it out, after a short swell to 1.125 at
    // 0.1 s. No transition leads back from this state, so the piece does not return to "Idle" by
    // itself.
    hx::AnimationClip clear("Clear", 0.3f);
    clear.addScale("Pic", 0, {kPicScale, kPicScale, 1});
    clear.addScale("Pic", 0.1f, {kPicScale * 1.25f, kPicScale * 1.25f, 1});
    clear.addScale("Pic", 0.3f, {0.05f, 0.05f, 1});
    clear.addAlpha("Pic", 0, 1);
    clear.addAlpha("Pic", 0.3f, 0);
    ctl->clips.push_back(clear);
    hx::AnimationClip add = pulseClip("Add", 0.4f, 1.2f);
    add.addAlpha("Plus", 0, 0);
    add.addAlpha("Plus", 0.2f, 1);
    add.addAlpha("Plus", 0.4f, 0);
    // Fires at 0.2 s, the middle of the 0.4 s clip, when the pulse is at its peak and the plus
    // overlay is fully opaque. If the clip's length changes, this time and the alpha keys have to
    // move with it.
    add.addEvent(0.2f, "AddAnimation");
    ctl->clips.push_back(add);
    if (frozen) {
        // The ice closes in from scale 1.44 to 0.9 while it fades in; "BrokeFreeze" does the
        // reverse, growing to 1.26 while it fades out.
        hx::AnimationClip be("BeFreeze", 0.3f);
        be.addScale("Ice", 0, {kPicScale * 1.6f, kPicScale * 1.6f, 1});
        be.addScale("Ice", 0.3f, {kPicScale, kPicScale, 1});
        be.addAlpha("Ice", 0, 0);
        be.addAlpha("Ice", 0.3f, 1);
        ctl->clips.push_back(be);
        hx::AnimationClip broke("BrokeFreeze", 0.5f);
        broke.addScale("Ice", 0, {kPicScale, kPicScale, 1});
        broke.addScale("Ice", 0.5f, {kPicScale * 1.4f, kPicScale * 1.4f, 1});
        broke.addAlpha("Ice", 0, 1);
        broke.addAlpha("Ice", 0.5f, 0);
        ctl->clips.push_back(broke);
    }
    // Must run after the last clip is added, as a clip pushed later would get no state. State and
    // clip share one name, so playing a state by name plays the clip of that name.
    for (const hx::AnimationClip& c : ctl->clips) {
        hx::AnimatorState state;
        state.name = c.name;
        state.clip = c.name;
        ctl->states.push_back(state);
    }
    // These states return to "Idle" when their clip has run out. "BeFreeze" is skipped for normal
    // pieces because they have no such state to leave.
    for (const char* back : {"ChessChoice", "Add", "BeFreeze"}) {
        if (!frozen && std::string(back) == "BeFreeze") {
            continue;
        }
        hx::AnimatorTransition back_;
        back_.from = back;
        back_.to = "Idle";
        back_.exitTime = true;
        ctl->transitions.push_back(back_);
    }
    return ctl;
}

// The components are added before the helpers run because the helpers write into them. Only this
// piece gets the choice marker.
std::shared_ptr<hx::Template> BoardTemplates::NormalPiece() {
    auto tpl = hx::Template::create("Chess");
    hx::Entity& root = tpl->root();
    root.addComponent<ChessC>();
    root.addComponent<ChessMoveC>();
    auto* colour = root.addComponent<ChessColour>();
    auto* clear = root.addComponent<ChessClear>();
    auto* trans = root.addComponent<ChessTranslation>();
    root.addComponent<hx::Animator>()->setController(PieceController(false));
    root.addComponent<hx::BoxCollider>()->size = {1.25f, 1.25f};
    addPieceRenderers(root, *colour, *trans, false);
    addChoiceMarker(root);
    addTeachMarker(root);
    clear->Effect = ClearEffect();
    clear->Ps = BoomEffect();
    clear->ClearAu = sound("board_clear.wav");
    trans->AddAu = sound("board_add.wav");
    trans->TransAu = sound("board_trans.wav");
    return tpl;
}

std::shared_ptr<hx::Template> BoardTemplates::FrozenPiece() {
    // No move and no clear component: matches break the freeze instead of clearing it.
    auto tpl = hx::Template::create("ChessFezze");
    hx::Entity& root = tpl->root();
    root.addComponent<ChessC>();
    auto* colour = root.addComponent<ChessColour>();
    auto* trans = root.addComponent<ChessTranslation>();
    root.addComponent<hx::Animator>()->setController(PieceController(true));
    root.addComponent<hx::BoxCollider>()->size = {1.25f, 1.25f};
    addPieceRenderers(root, *colour, *trans, true);
    addTeachMarker(root);
    // The translation component's two sound slots are reused here: the add slot holds the freeze
    // sound and the other the breaking sound.
    trans->AddAu = sound("board_freeze.wav");
    trans->TransAu = sound("board_break.wav");
    return tpl;
}

std::shared_ptr<hx::Template> BoardTemplates::EmptyPiece() {
    // A hole has no picture: its marker only carries the flag.
    auto tpl = hx::Template::create("ChessEmpty");
    tpl->root().addComponent<ChessC>();
    addTeachMarker(tpl->root());
    return tpl;
}

std::shared_ptr<hx::Template> BoardTemplates::Tile() {
    auto tpl = hx::Template::create("DiGezi");
    hx::Entity* pic = tpl->root().createChild("Pic");
    pic->transform().setLocalScale({0.98f, 0.98f, 1});
    auto* spr = pic->addComponent<hx::SpriteRenderer>();
    spr->spriteName = Sprite("fx/tile.png");
    // Order 0 keeps the tile under the piece's picture, which sorts at 2.
    spr->sortingOrder = 0;
    return tpl;
}

std::shared_ptr<hx::Template> BoardTemplates::ClearEffect() {
    auto tpl = hx::Template::create("ClearEff");
    hx::ParticleSystem* ps = burst(tpl->root(), 12, 2.5f, 0.18f, 0.7f, hx::Color::white());
    auto* fly = tpl->root().addComponent<ChessPsC>();
    // The flight component gets the burst directly, so it need not search for it.
    fly->PS = ps;
    return tpl;
}

std::shared_ptr<hx::Template> BoardTemplates::ComboEffect() {
    auto tpl = hx::Template::create("ComboPs");
    hx::ParticleSystem* ps = burst(tpl->root(), 24, 3.0f, 0.25f, 0.9f, hx::Color::white());
    auto* fly = tpl->root().addComponent<ChessPsC>();
    fly->PS = ps;
    // Unlike the plain clear effect, this one brings a sound of its own, the same file that normal
    // pieces use for AddAu.
    fly->audioClip = sound("board_add.wav");
    return tpl;
}

std::shared_ptr<hx::Template> BoardTemplates::BoomEffect() {
    auto tpl = hx::Template::create("ChessBoom");
    burst(tpl->root(), 30, 4.0f, 0.3f, 0.8f, {1, 0.6f, 0.2f, 1});
    return tpl;
}

std::vector<std::shared_ptr<hx::Template>> BoardTemplates::TideEffects() {
    // A tide lies over the whole field: slow motes drift up from a 3 x 3 spread of emitters around the
    // environment object (the board's centre), faint enough to leave the pieces readable.
    constexpr float kSpread = 2.6f;
    std::vector<std::shared_ptr<hx::Template>> out;
    for (int t = 0; t < 8; ++t) {
        auto tpl = hx::Template::create("Tide" + std::to_string(t));
        for (int i = 0; i < 9; ++i) {
            hx::Entity* part = tpl->root().createChild("Motes" + std::to_string(i));
            // i % 3 picks the column and i / 3 the row, both shifted to -1, 0 or 1. For example, i
            // = 5 gives (2.6, 0) and i = 4 the centre.
            part->transform().setLocalPosition(
                {static_cast<float>(i % 3 - 1) * kSpread, static_cast<float>(i / 3 - 1) * kSpread, 0});
            auto* ps = part->addComponent<hx::ParticleSystem>();
            ps->looping = true;
            // At 3 motes a second living 3.5 seconds, an emitter holds about 10 at a time, so a
            // whole tide keeps roughly 95 alive.
            ps->rateOverTime = 3;
            ps->startSpeed = 0.35f;
            ps->startSize = 0.3f;
            ps->startLifetime = 3.5f;
            // The negative gravity makes the motes drift upwards.
            ps->gravityModifier = -0.03f;
            hx::Color colour = kTideColours[static_cast<std::size_t>(t)];
            // Replaces the table's alpha of 0.8, so only the colour part of kTideColours takes
            // effect here.
            colour.a = 0.55f;
            ps->startColor = colour;
            ps->simulationSpace = hx::SimulationSpace::World;
            ps->endAlpha = 0;
            ps->spriteName = Sprite("fx/spark.png");
            ps->sortingOrder = 30;
        }
        tpl->root().addComponent<TidesC>()->StateType = t;
        out.push_back(tpl);
    }
    return out;
}

// The position in the list, the number in the picture's name and the icon's Type are all the same
// t, so the order of the list must not change.
std::vector<std::shared_ptr<hx::Template>> BoardTemplates::TideIcons() {
    std::vector<std::shared_ptr<hx::Template>> out;
    for (int t = 0; t < 8; ++t) {
        auto tpl = hx::Template::create("TideIcon" + std::to_string(t));
        hx::Entity& root = tpl->root();
        auto* spr = root.addComponent<hx::SpriteRenderer>();
        spr->spriteName = Sprite("fx/tide_icon_" + std::to_string(t) + ".png");
        spr->sortingLayerName = "UI";
        hx::Entity* label = root.createChild("Text");
        label->transform().setLocalPosition({0.28f, -0.28f, 0});
        auto* text = label->addComponent<hx::TextRenderer>();
        text->fontSize = 26;
        text->style = hx::TextStyle::Bold;
        text->sortingLayerName = "UI";
        text->sortingOrder = 1;
        auto* icon = root.addComponent<TideIconC>();
        icon->Type = t;
        icon->Text = text;
        out.push_back(tpl);
    }
    return out;
}
