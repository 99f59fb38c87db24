/*
 * Handles a board piece's pointer input, hover tip and shuffle flight. Pointer down and enter are
 * forwarded to the board held in GMC, after IsCanClick has let them through. What the piece can do
 * is read from the sibling handles fetched in awake, while Init supplies the cell, kind and board;
 * until GMC is set, presses and enters are ignored. ShowTime and ShowSwich carry the tip's state
 * between the over, exit and destroy handlers.
 */
#include "game/battle/ChessC.h"

#include "engine/anim/Animator.h"
#include "engine/core/Entity.h"
#include "engine/core/Time.h"
#include "engine/platform/Random.h"
#include "engine/platform/Settings.h"
#include "engine/render/ParticleSystem.h"
#include "game/battle/ChessClear.h"
#include "game/battle/ChessColour.h"
#include "game/battle/ChessMoveC.h"
#include "game/battle/ChessTranslation.h"
#include "game/battle/EnvironmentStates.h"
#include "game/battle/GameFightC.h"
#include "game/battle/UIC.h"
#include "game/data/Globle.h"
#include "game/frontend/TeachGoC.h"
#include "game/hero/TipsC.h"

#include <algorithm>

namespace {

bool isAndroid() {
    const Globle* g = Globle::Ins();
    return g && g->IsAndroid;
}

// How many frames the pointer rests on a piece before its tip shows (the tip comes on the next one).
constexpr int kTipFrames = 80;

// The settings screen starts with the display aids on: a piece shows its tip until the player turns
// "ShowButton" off.
constexpr int kShowButtonDefault = 1;

// The battle's tooltip box, or null when the scene has none.
TipsC* tipBox() {
    const GameFightC* fight = GameFightC::Ins();
    return fight ? fight->TipsC.get() : nullptr;
}

// The dark overlay is up: the pieces show no tips under it.
bool darkOverlayShown() {
    const GameFightC* fight = GameFightC::Ins();
    const UIC* ui = fight ? fight->UIC.get() : nullptr;
    const hx::Entity* black = ui ? ui->BlackDi.get() : nullptr;
    return black && black->activeInHierarchy();
}

bool isBoardTeachPage(int type, int page) {
    return (type == 14 || type == 15 || type == 16) && page == 0;
}

// The factor is clamped to 0..1, so the result stays between a and b.
hx::Vec3 lerp(hx::Vec3 a, hx::Vec3 b, float t) {
    return a + (b - a) * std::clamp(t, 0.0f, 1.0f);
}

} // namespace

void ChessC::awake() {
    moveC = getComponent<ChessMoveC>();
    colourC = getComponent<ChessColour>();
    clearC = getComponent<ChessClear>();
    transC = getComponent<ChessTranslation>();
}

// Silently ignored without a ChessMoveC. Init and ToNewPos write the cell directly and so bypass
// this check.
void ChessC::SetX(int value) {
    if (CanMove()) {
        x = value;
    }
}

void ChessC::SetY(int value) {
    if (CanMove()) {
        y = value;
    }
}

void ChessC::Init(int X, int Y, GameManager* GmDate, GameManager::ChessType type) {
    x = X;
    y = Y;
    GMC = GmDate;
    Type = type;
}

// A piece without a ChessMoveC is treated as frozen: onPointerOver picks the frozen text by this
// test.
bool ChessC::CanMove() const {
    return static_cast<bool>(moveC);
}

bool ChessC::CanColour() const {
    return static_cast<bool>(colourC);
}

bool ChessC::CanClear() const {
    return static_cast<bool>(clearC);
}

// With no Globle, or with UnBlockTeach[1] other than 1, only UI under the pointer blocks the
// piece. Otherwise the UI test is skipped and the page decides: type 15, number 0 goes on to the
// marker check, while type 15, number 1 is refused at once.
bool ChessC::IsCanClick() const {
    const Globle* g = Globle::Ins();
    if (!g || g->UnBlockTeach[1] != 1) {
        return !Globle::IsPointerOverUIObject();
    }
    // A guided board page (type 14..16, number 0) lets through only the pieces it has lifted; every
    // other guided page lets no piece through.
    if (!isBoardTeachPage(g->UnBlockTeach[2], g->UnBlockTeach[3])) {
        return false;
    }
    const auto* marker = getComponent<TeachGoC>();
    return marker && marker->IsOnTeach;
}

// The colour's number is the index into ChessTalk, limited to 0..8 because entry 9 is the frozen
// text. The size check covers a shorter table: with 7 entries, colour 7 gives an empty string.
std::string ChessC::GetChessColourTalk(TableEnums::ChessColourType colourType) const {
    const int c = static_cast<int>(colourType);
    const GameFightC* fight = GameFightC::Ins();
    const EnvironmentStates* env = fight ? fight->EnvironmentStates.get() : nullptr;
    if (!env || c < 0 || c > 8 || static_cast<std::size_t>(c) >= env->ChessTalk.size()) {
        return {};
    }
    return env->ChessTalk[static_cast<std::size_t>(c)];
}

void ChessC::SetChoiceShown(bool shown) {
    hx::Entity* choice = entity()->findChild("ChessChoice");
    if (!choice) {
        return;
    }
    choice->setActive(shown);
    if (shown) {
        if (auto* ps = choice->getComponent<hx::ParticleSystem>()) {
            ps->play();
        }
    }
}

void ChessC::ChessChoiceOver() {
    SetChoiceShown(false);
}

void ChessC::onPointerDown(const hx::PointerEvent&) {
    GameManager* board = GMC.get();
    if (!board || !IsCanClick()) {
        return;
    }
    // The board gets the press on Android too; only the highlight and its animation are left out
    // there.
    board->PrushThis(this);
    if (!isAndroid()) {
        SetChoiceShown(true);
        if (auto* anim = getComponent<hx::Animator>()) {
            anim->play("ChessChoice");
        }
        // A new press restarts the one-second timer. Presses at 0 s and 0.6 s hide the highlight
        // at 1.6 s; without the cancel the first call would hide it at 1.0 s.
        cancelInvoke("ChessChoiceOver");
        invoke("ChessChoiceOver", 1.0f, [this] { ChessChoiceOver(); });
    }
}

void ChessC::onPointerEnter(const hx::PointerEvent&) {
    GameManager* board = GMC.get();
    if (!board || !IsCanClick()) {
        return;
    }
    // The board learns of the entered piece before the swap call, which takes no argument and so
    // has only the board's own state to go by.
    board->EnterThis(this);
    board->JiaoHuanChess();
    if (!isAndroid()) {
        SetChoiceShown(false);
    }
}

void ChessC::onPointerExit(const hx::PointerEvent&) {
    if (isAndroid()) {
        return;
    }
    if (TipsC* tips = tipBox()) {
        tips->SetShow(false, {}, "");
    }
    // Both are reset so that the next hover waits the full count again.
    ShowSwich = false;
    ShowTime = 0;
}

// The wait is counted in calls, not seconds: call 80 brings ShowTime to 80, and call 81 makes it
// 81 and shows the tip. Calls with UI under the pointer pause the count without resetting it.
// ShowSwich then keeps the tip from being set again until the pointer leaves.
void ChessC::onPointerOver() {
    TipsC* tips = tipBox();
    if (!tips || darkOverlayShown() || isAndroid() ||
        hx::Settings::getInt("ShowButton", kShowButtonDefault) != 1) {
        return;
    }
    if (!ShowSwich && !Globle::IsPointerOverUIObject()) {
        ++ShowTime;
    }
    if (ShowTime > kTipFrames && !ShowSwich) {
        ShowSwich = true;
        std::string talk;
        if (!CanMove()) {
            talk = FrozenTalk();
        } else if (colourC) {
            talk = GetChessColourTalk(colourC->thisColour);
        }
        tips->SetShow(true, transform().position() + TipsC::kCallerOffset, talk);
    }
}

void ChessC::onDestroy() {
    // A piece cleared under the pointer gets no exit: its tip must not stay behind.
    if (ShowSwich) {
        // Only a piece that has put the tip up takes it down, so destroying another piece leaves
        // it alone.
        if (TipsC* tips = tipBox()) {
            tips->SetShow(false, {}, "");
        }
    }
}

std::string ChessC::FrozenTalk() {
    const GameFightC* fight = GameFightC::Ins();
    const EnvironmentStates* env = fight ? fight->EnvironmentStates.get() : nullptr;
    return env && env->ChessTalk.size() > 9 ? env->ChessTalk[9] : std::string();
}

// The cell changes at once and the picture follows. The earlier flight is stopped first, or two
// tasks would write the position in the same frames. TempStop is neither set nor cleared here.
void ChessC::ToNewPos(int NewX, int NewY) {
    x = NewX;
    y = NewY;
    tonewPos_Corountine.stop();
    tonewPos_Corountine = startTask(ToNewPosTask(NewX, NewY));
}

// Flies in two legs: 0.5 s to a random middle point, a random rest of up to 1 s, then 0.3 s to the
// cell, so about 1.8 s at the longest.
hx::Task ChessC::ToNewPosTask(int NewX, int NewY) {
    const hx::Vec3 middle(hx::Random::range(3.24f, 8.81f), hx::Random::range(-1.81f, 4.34f), 0);
    hx::Vec3 start = transform().position();
    for (float t = 0; t < 0.5f; t += hx::Time::deltaTime()) {
        transform().setPosition(lerp(start, middle, t / 0.5f));
        co_await hx::nextFrame();
    }
    // The loop ends before drawing the final step, so the end of the leg is set outright.
    transform().setPosition(middle);
    const float rest = hx::Random::range(0.0f, 1.0f);
    co_await hx::seconds(rest);
    // The board is fetched only after the rest, since the handle may have emptied meanwhile; the
    // piece then stays at the middle point.
    GameManager* board = GMC.get();
    if (!board) {
        co_return;
    }
    const hx::Vec3 end = board->PosFix(NewX, NewY);
    for (float t = 0; t < 0.3f; t += hx::Time::deltaTime()) {
        transform().setPosition(lerp(middle, end, t / 0.3f));
        co_await hx::nextFrame();
    }
    transform().setPosition(end);
}
