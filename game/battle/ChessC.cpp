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
#include "game/data/Globle.h"

#include <algorithm>

namespace {

bool isAndroid() {
    const Globle* g = Globle::Ins();
    return g && g->IsAndroid;
}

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

bool ChessC::CanMove() const {
    return static_cast<bool>(moveC);
}

bool ChessC::CanColour() const {
    return static_cast<bool>(colourC);
}

bool ChessC::CanClear() const {
    return static_cast<bool>(clearC);
}

bool ChessC::IsCanClick() const {
    const Globle* g = Globle::Ins();
    if (!g || g->UnBlockTeach[1] != 1) {
        return !Globle::IsPointerOverUIObject();
    }
    // A guided page of type 14..16, number 0, lets through only the pieces its highlight sits on; the
    // tutorial marker component comes with the front end, so until then no piece is highlighted.
    return false;
}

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
    board->PrushThis(this);
    if (!isAndroid()) {
        SetChoiceShown(true);
        if (auto* anim = getComponent<hx::Animator>()) {
            anim->play("ChessChoice");
        }
        cancelInvoke("ChessChoiceOver");
        invoke("ChessChoiceOver", 1.0f, [this] { ChessChoiceOver(); });
    }
}

void ChessC::onPointerEnter(const hx::PointerEvent&) {
    GameManager* board = GMC.get();
    if (!board || !IsCanClick()) {
        return;
    }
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
    ShowSwich = false;
    ShowTime = 0;
}

void ChessC::onPointerOver() {
    // The tip box itself (GameFightC.TipsC) comes with the hero's widgets; the rest time is kept here.
    if (isAndroid() || hx::Settings::getInt("ShowButton", 0) != 1) {
        return;
    }
    if (!ShowSwich && !Globle::IsPointerOverUIObject()) {
        ++ShowTime;
    }
    if (ShowTime > 80 && !ShowSwich) {
        ShowSwich = true;
    }
}

void ChessC::ToNewPos(int NewX, int NewY) {
    x = NewX;
    y = NewY;
    tonewPos_Corountine.stop();
    tonewPos_Corountine = startTask(ToNewPosTask(NewX, NewY));
}

hx::Task ChessC::ToNewPosTask(int NewX, int NewY) {
    const hx::Vec3 middle(hx::Random::range(3.24f, 8.81f), hx::Random::range(-1.81f, 4.34f), 0);
    hx::Vec3 start = transform().position();
    for (float t = 0; t < 0.5f; t += hx::Time::deltaTime()) {
        transform().setPosition(lerp(start, middle, t / 0.5f));
        co_await hx::nextFrame();
    }
    transform().setPosition(middle);
    const float rest = hx::Random::range(0.0f, 1.0f);
    co_await hx::seconds(rest);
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
