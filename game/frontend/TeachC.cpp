#include "game/frontend/TeachC.h"

#include "engine/core/Lifecycle.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "engine/platform/Paths.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/SceneNames.h"
#include "game/battle/ChessC.h"
#include "game/battle/DeckC.h"
#include "game/battle/GameFightC.h"
#include "game/battle/GameManager.h"
#include "game/battle/HandDeckC.h"
#include "game/battle/UIC.h"
#include "game/battle/WinChooseC.h"
#include "game/data/FileDateNew.h"
#include "game/data/Globle.h"
#include "game/data/SaveNew.h"
#include "game/enemies/EnemyC.h"
#include "game/frontend/TeachGoC.h"
#include "game/frontend/TeachRules.h"
#include "game/hero/HeroC.h"
#include "game/hero/SkillC.h"
#include "game/hero/effects/EffectLibrary.h"
#include "game/map/BMEventC.h"
#include "game/map/BMHeroC.h"
#include "game/map/BMapC.h"
#include "game/map/MapGridC.h"
#include "game/minions/MinionC.h"
#include "game/minions/MinionSkill.h"
#include "game/views/CardC.h"

#include <algorithm>
#include <cmath>

namespace {

using Row = heroDateBase::TeachDate;

// Room kept over an enemy for the count-down on its head (canvas units).
constexpr float kCountDownRoom = 70;

// The quest a tutorial cover page advances, and by how much.
constexpr int kQuestJob = 4;
constexpr int kQuestSteps = 3;
// The line under a reading page's text; an action page hides it.
constexpr const char* kStepHint = "点击任意处继续";
// Said by an action page after a press beside its highlighted targets, and how long its box pulses then.
constexpr const char* kRemindHint = "先操作金色框标出的目标";
constexpr float kRemindSeconds = 0.8f;

hx::Entity* SlotObject(const GameFightC& fight, int slot) {
    const MinionC* m = fight.Minions[static_cast<std::size_t>(slot)].get();
    return m ? m->entity() : nullptr;
}

void SetText(hx::Entity* box, const char* child, const std::string& text, bool shown = true) {
    hx::Entity* e = box ? box->findChild(child) : nullptr;
    if (!e) {
        return;
    }
    e->setActive(shown);
    if (auto* label = e->getComponent<hx::ui::Text>()) {
        label->text = text;
    }
}

} // namespace

TeachC* TeachC::Attach(hx::Entity& overlay) {
    hx::Entity* di = overlay.createChild("TeachDi");
    di->addComponent<hx::ui::RectTransform>()->stretch(0, 0, 0, 0);
    // Clear, and catching presses only while a reading page is up (ShowBox).
    auto* catcher = di->addComponent<hx::ui::Image>();
    catcher->color = {0, 0, 0, 0};
    catcher->raycastTarget = false;
    di->setActive(false); // shown with the first page
    auto* teach = overlay.addComponent<TeachC>();
    teach->TeachDi = di;
    return teach;
}

const std::vector<Row>* TeachC::Rows() {
    const Globle* g = Globle::Ins();
    return g && g->HeroDateBase ? &g->HeroDateBase->TeachDates : nullptr;
}

int TeachC::GetTeachDatePos() const {
    const std::vector<Row>* rows = Rows();
    return rows ? TeachRules::FindRow(*rows, nowTeachType, nowTeachPage) : 0;
}

void TeachC::PutBack(bool lastFirst) {
    if (lastFirst) {
        std::reverse(NowTeachGo.begin(), NowTeachGo.end());
    }
    for (const hx::Handle<TeachGoC>& marker : NowTeachGo) {
        if (marker) { // a lifted object destroyed since is skipped
            marker->BackToParent();
        }
    }
    NowTeachGo.clear();
}

void TeachC::ClearPageArea() {
    hx::Entity* di = TeachDi.get();
    if (!di) {
        return;
    }
    for (std::size_t i = di->childCount(); i-- > 0;) {
        hx::destroyImmediate(di->child(i));
    }
}

void TeachC::InsTeachDate(int TeachType, int TeachPage) {
    PutBack(true);
    highlight_.Reset(TeachDi.get());
    box_.reset();
    remindUntil_ = -1;
    // The skill pages open one another while the overlay is hidden by no key: the slot one page showed
    // clear of its dim is forgotten as the next page opens.
    skillSlot_ = -1;
    ClearPageArea();
    nowTeachType = TeachType;
    nowTeachPage = TeachPage;
    shownFrame_ = hx::Time::frameCount();

    Globle* g = Globle::Ins();
    const std::vector<Row>* rows = Rows();
    if (!g || !rows || rows->empty()) {
        hx::Log::error("TeachC: no tutorial pages in the hero table (page %d, %d asked)", TeachType,
                       TeachPage);
        return;
    }
    const int pos = GetTeachDatePos();
    const Row& row = (*rows)[static_cast<std::size_t>(pos)];
    if (pos == 0 && (row.TeachType != TeachType || row.TeachNumber != TeachPage)) {
        hx::Log::warning("TeachC: the tutorial has no page (%d, %d); showing its first page", TeachType,
                         TeachPage);
    }
    // An opened page is seen: its area shows whenever the overlay does.
    if (TeachDi) {
        TeachDi->setActive(true);
    }
    const bool cover = TeachRules::IsCover(row);
    if (cover) {
        ShowBox(row, true);
        if (TeachType == 6 && TeachPage == 1) {
            g->ScrollNumberAdd(kQuestJob, kQuestSteps);
            if (BMapC* map = BMapC::Ins(); map && map->HeroC) {
                map->HeroC->HeroRefresh();
            }
        }
    } else {
        InsTeachGo(pos);
        MarkPageTargets();
        ShowBox(row, false);
        highlight_.Update(hx::Time::unscaledTime());
        KeepBoxClear();
    }
    // A page that is opened is drawn: the scenes hide the overlay while a step is carried out (a drag, a
    // board move, a walk) and some pages open with it still hidden; their text must show all the same.
    // Where the overlay would be hidden for the player to act, the box lets the pointer through instead.
    entity()->setActive(true);
    if (row.TeachType == 20 && row.TeachNumber == 0) {
        if (GameFightC* fight = GameFightC::Ins()) {
            ReadyHeroSkill(*fight);
        }
    }
    g->UnBlockTeach = {0, 1, row.TeachType, row.TeachNumber};
}

void TeachC::ShowBox(const Row& row, bool cover) {
    hx::Entity* di = TeachDi.get();
    if (!di) {
        return;
    }
    if (auto* catcher = di->getComponent<hx::ui::Image>()) {
        // The press that turns a reading page turns only the page: one landing on a button or cell under
        // the box would carry out a step the next page has not asked for yet (and then asks for in vain).
        // An action page whose every target is an interface element lifted into the page area (a window's
        // button, the hero's portrait) asks for nothing beneath it: a press beside its targets must not
        // reach the window under them (its close button would leave the lifted button floating over
        // the map, its services would run in the middle of the tutorial).
        const bool reading = !cover && !row.TeachDiType.empty() && TeachRules::StepsOnByKey(row);
        catcher->raycastTarget = reading || (!TeachRules::StepsOnByKey(row) && AsksOnlyForLiftedElements());
    }
    if (row.TeachDiType.empty()) {
        return;
    }
    const std::shared_ptr<hx::Template> tpl = EffectLibrary::Get(row.TeachDiType);
    if (!tpl) {
        hx::Log::error("TeachC: page template %s is missing", row.TeachDiType.text().c_str());
        return;
    }
    hx::Entity* box = hx::instantiate(*tpl, di);
    if (!cover) {
        box_ = box;
        if (auto* rt = box->getComponent<hx::ui::RectTransform>()) {
            rt->anchoredPosition = {static_cast<float>(row.PosX), static_cast<float>(row.PosY)};
        }
    }
    SetText(box, "Text", row.Text);
    SetText(box, "Hint", kStepHint, TeachRules::StepsOnByKey(row));
    if (!TeachRules::StepsOnByKey(row)) {
        // An action page waits for the player to act on its targets: the box must not catch that pointer.
        PassPointer(*box);
    }
}

bool TeachC::AsksOnlyForLiftedElements() const {
    if (NowTeachGo.empty() || highlight_.Count() != NowTeachGo.size()) {
        return false; // nothing lifted, or the page also marks objects it did not lift
    }
    return std::all_of(NowTeachGo.begin(), NowTeachGo.end(), [this](const hx::Handle<TeachGoC>& marker) {
        return marker && marker->entity()->parent() == TeachDi.get();
    });
}

void TeachC::PassPointer(hx::Entity& box) {
    if (auto* image = box.getComponent<hx::ui::Image>()) {
        image->raycastTarget = false;
    }
    if (auto* text = box.getComponent<hx::ui::Text>()) {
        text->raycastTarget = false;
    }
    for (std::size_t i = 0; i < box.childCount(); ++i) {
        PassPointer(*box.child(i));
    }
}

void TeachC::InsTeachGo(int TeachDatePos) {
    const std::vector<Row>* rows = Rows();
    if (!rows || TeachDatePos < 0 || TeachDatePos >= static_cast<int>(rows->size())) {
        return;
    }
    if ((*rows)[static_cast<std::size_t>(TeachDatePos)].NeedSearch) {
        LiftBuiltIn();
    } else {
        LiftTagged();
    }
}

void TeachC::Lift(TeachGoC* marker) {
    if (!marker) {
        return;
    }
    NowTeachGo.emplace_back(marker);
    marker->InsTeachGo(TeachDi.get());
    // The hand as a whole is let through, not shown: the page marks the one card it asks for.
    if (!marker->getComponent<HandDeckC>()) {
        highlight_.Mark(*marker->entity());
    }
}

void TeachC::MarkPageTargets() {
    GameFightC* fight = GameFightC::Ins();
    if (!fight || nowTeachPage != 0) {
        return;
    }
    if (const auto card = TeachRules::CardOfPage(nowTeachType); card && fight->DeckC && fight->HandDeckC) {
        const auto& hand = fight->DeckC->HandDeck;
        const auto& faces = fight->HandDeckC->Cards;
        for (std::size_t i = 0; i < hand.size() && i < faces.size(); ++i) {
            if (hand[i].Number == *card && faces[i]) {
                highlight_.Mark(*faces[i]->entity());
                break;
            }
        }
    }
    if (nowTeachType == 19) {
        // The replacement goes onto any slot.
        for (int slot = 0; slot < 4; ++slot) {
            if (hx::Entity* e = SlotObject(*fight, slot)) {
                highlight_.Mark(*e);
            }
        }
    }
    if (skillSlot_ >= 0) {
        if (hx::Entity* e = SlotObject(*fight, skillSlot_)) {
            highlight_.DimAround(*e);
            highlight_.Mark(*e);
        }
    }
    if (nowTeachType == 20) {
        // The hero's skill, then an enemy to aim it at.
        if (SkillC* skill = fight->HeroC ? fight->HeroC->SkillCs[0].get() : nullptr) {
            highlight_.Mark(*skill->entity());
        }
        for (const auto& enemy : fight->Enemys) {
            if (enemy && enemy->TheCard.Number != 0) {
                highlight_.Mark(*enemy->entity());
            }
        }
    }
    const WinChooseC* panel = fight->WinChoose ? fight->WinChoose->getComponent<WinChooseC>() : nullptr;
    if (panel && nowTeachType == 21) {
        for (const auto& face : panel->cardCs) {
            if (face && face->entity()->activeInHierarchy()) {
                highlight_.Mark(*face->entity());
            }
        }
    }
    if (panel && nowTeachType == 22 && panel->WinMenu) {
        if (hx::Entity* go = panel->WinMenu->findChild("Button")) {
            highlight_.Mark(*go); // 继续
        }
    }
}

std::vector<TeachRules::Area> TeachC::SubjectAreas() const {
    using Area = TeachRules::Area;
    std::vector<Area> out;
    const hx::ui::Canvas* overlay = entity()->getComponent<hx::ui::Canvas>();
    if (!overlay) {
        return out;
    }
    const auto add = [&](const hx::Entity* e, float grownUp = 0) {
        if (!e) {
            return;
        }
        if (auto a = TeachHighlight::AreaOf(*e, *overlay)) {
            a->h += grownUp;
            out.push_back(*a);
        }
    };
    const BMapC* map = BMapC::Ins();
    const GameFightC* fight = GameFightC::Ins();
    for (const TeachRules::Subject subject : TeachRules::SubjectsOf(nowTeachType, nowTeachPage)) {
        switch (subject) {
        case TeachRules::Subject::MapHero:
            if (map) {
                add(map->BMHero ? map->BMHero->entity() : nullptr);
                add(map->NowGrid ? map->NowGrid->entity() : nullptr);
            }
            break;
        case TeachRules::Subject::HeroBlock:
            add(fight && fight->HeroC ? fight->HeroC->entity() : nullptr);
            break;
        case TeachRules::Subject::Slots:
            for (int slot = 0; fight && slot < 4; ++slot) {
                add(SlotObject(*fight, slot));
            }
            break;
        case TeachRules::Subject::Enemies:
            // The count-down over an enemy's head is part of what the pages explain.
            for (std::size_t slot = 0; fight && slot < fight->Enemys.size(); ++slot) {
                const EnemyC* enemy = fight->Enemys[slot].get();
                add(enemy ? enemy->entity() : nullptr, kCountDownRoom);
            }
            break;
        case TeachRules::Subject::Board:
            if (fight && fight->GameManager) {
                Area board;
                for (const auto& column : fight->GameManager->ChessDates) {
                    for (const auto& piece : column) {
                        if (auto a =
                                piece ? TeachHighlight::AreaOf(*piece->entity(), *overlay) : std::nullopt) {
                            board = TeachRules::Union(board, *a);
                        }
                    }
                }
                if (board.w > 0) {
                    out.push_back(board);
                }
            }
            break;
        case TeachRules::Subject::Hand:
            if (fight && fight->HandDeckC) {
                for (const auto& face : fight->HandDeckC->Cards) {
                    add(face && face->entity()->activeInHierarchy() ? face->entity() : nullptr);
                }
            }
            break;
        case TeachRules::Subject::Recruits:
            if (const WinChooseC* panel =
                    fight && fight->WinChoose ? fight->WinChoose->getComponent<WinChooseC>() : nullptr) {
                for (const auto& frame : panel->cardDi) {
                    add(frame && frame->activeInHierarchy() ? frame.get() : nullptr);
                }
            }
            break;
        }
    }
    return out;
}

void TeachC::KeepBoxClear() {
    hx::Entity* box = box_.get();
    auto* rt = box ? box->getComponent<hx::ui::RectTransform>() : nullptr;
    const hx::ui::Canvas* overlay = entity()->getComponent<hx::ui::Canvas>();
    if (!rt || !overlay) {
        return;
    }
    std::vector<TeachRules::Area> keep = highlight_.TargetAreas();
    for (const TeachRules::Area& a : SubjectAreas()) {
        keep.push_back(a);
    }
    const TeachRules::Area view = TeachHighlight::ViewOf(*overlay);
    const hx::Vec2 size = rt->sizeDelta;
    const hx::Vec2 centre{view.w / 2 + rt->anchoredPosition.x, view.h / 2 + rt->anchoredPosition.y};
    const TeachRules::Area now{centre.x - size.x / 2, centre.y - size.y / 2, size.x, size.y};
    const auto covering = [&keep](const TeachRules::Area& a) {
        float sum = 0;
        for (const TeachRules::Area& k : keep) {
            sum += TeachRules::SharedArea(a, k);
        }
        return sum;
    };
    // Measured from the place the table gives the page, so a box does not wander from frame to frame.
    const std::vector<Row>* rows = Rows();
    const Row* row = rows && !rows->empty() ? &(*rows)[static_cast<std::size_t>(GetTeachDatePos())] : nullptr;
    const float wx = view.w / 2 + (row ? static_cast<float>(row->PosX) : 0);
    const float wy = view.h / 2 + (row ? static_cast<float>(row->PosY) : 0);
    const TeachRules::Area home = TeachRules::PlaceBox(view, size.x, size.y, wx, wy, {});
    TeachRules::Area to = now;
    if (covering(home) <= 0) {
        // Back in its place as soon as that is free again (a hand card under the pointer, a card being
        // dragged moved it away).
        to = home;
    } else if (const float coveredNow = covering(now); coveredNow > 0) {
        const TeachRules::Area free = TeachRules::PlaceBox(view, size.x, size.y, wx, wy, keep);
        if (covering(free) < coveredNow - 1) {
            to = free;
        }
    }
    if (std::abs(to.x - now.x) > 0.5f || std::abs(to.y - now.y) > 0.5f) {
        rt->anchoredPosition = {to.x + to.w / 2 - view.w / 2, to.y + to.h / 2 - view.h / 2};
    }
}

void TeachC::Remind() {
    remindUntil_ = hx::Time::unscaledTime() + kRemindSeconds;
    SetText(box_.get(), "Hint", kRemindHint, true);
}

void TeachC::LiftTagged() {
    for (hx::Entity* e : hx::Entity::findAllWithTag("Teach")) {
        auto* marker = e->getComponent<TeachGoC>();
        if (!marker) {
            continue;
        }
        const std::size_t n = std::min(marker->nowTeachType.size(), marker->nowTeachPage.size());
        for (std::size_t k = 0; k < n; ++k) {
            if (marker->nowTeachType[k] == nowTeachType && marker->nowTeachPage[k] == nowTeachPage) {
                Lift(marker);
            }
        }
    }
}

void TeachC::LiftBuiltIn() {
    // Only the action page of a type has built-in targets.
    if (nowTeachPage != 0 || nowTeachType < 8 || nowTeachType > 20) {
        return;
    }
    if (const auto cell = TeachRules::MapCellOf(nowTeachType)) {
        if (BMapC* map = BMapC::Ins()) {
            for (const hx::Handle<::MapGridC>& grid : map->Grids) {
                if (!grid || grid->Number != *cell) {
                    continue;
                }
                if (hx::Entity* choice = grid->Choice ? grid->Choice->entity() : nullptr) {
                    auto* marker = choice->getComponent<TeachGoC>();
                    if (!marker) {
                        marker = choice->addComponent<TeachGoC>();
                        marker->ShowGo = choice;
                    }
                    Lift(marker);
                }
                break;
            }
        }
    }
    GameFightC* fight = GameFightC::Ins();
    if (fight && fight->GameManager) {
        const auto& board = fight->GameManager->ChessDates;
        for (const auto& [x, y] : TeachRules::BoardPiecesOf(nowTeachType)) {
            if (x < static_cast<int>(board.size()) &&
                y < static_cast<int>(board[static_cast<std::size_t>(x)].size())) {
                const ChessC* piece = board[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)].get();
                Lift(piece ? piece->getComponent<TeachGoC>() : nullptr);
            }
        }
    }
    if (const auto slot = TeachRules::SkillSlotOf(nowTeachType); slot && fight) {
        // The slot shows through the hole of the page's dim; its draw order stays the battle's, so its
        // hover lift (the card preview and the state panel over its neighbours) works as anywhere.
        skillSlot_ = *slot;
        ReadyMinionSkill(*fight, *slot);
    }
    switch (TeachRules::OverlayAfterLift(nowTeachType)) {
    case TeachRules::Overlay::Shown:
        entity()->setActive(true);
        break;
    case TeachRules::Overlay::Hidden:
        // Left shown: the page's box takes no click (an action page), so the targets stay in reach.
        break;
    case TeachRules::Overlay::Unchanged:
        break;
    }
}

void TeachC::ReadyMinionSkill(GameFightC& fight, int slot) {
    // The page waits for this skill and the board takes no move meanwhile: it must be usable now.
    MinionC* m = fight.Minions[static_cast<std::size_t>(slot)].get();
    if (m && m->MinionSkill && m->TheCard.Power > 0 && m->NowPower > 0) {
        m->MinionSkill->ManaAdd(TableEnums::ColourType::All, m->NowPower);
    }
}

void TeachC::ReadyHeroSkill(GameFightC& fight) {
    // Likewise for the hero's first skill on the page that teaches it.
    SkillC* skill = fight.HeroC ? fight.HeroC->SkillCs[0].get() : nullptr;
    if (skill && skill->NowPower > 0) {
        skill->ManaAdd(TableEnums::ColourType::All, skill->NowPower);
    }
}

void TeachC::update() {
    const float now = hx::Time::unscaledTime();
    highlight_.Update(now);
    KeepBoxClear();
    if (hx::Entity* box = box_.get()) {
        // A reminded page's box swells and settles again.
        const float left = remindUntil_ - now;
        const float swell = left > 0 ? 1 + 0.06f * std::sin(left / kRemindSeconds * 3.14159f) : 1;
        box->transform().setLocalScale({swell, swell, 1});
    }
    if (hx::Time::frameCount() == shownFrame_) {
        return;
    }
    if (hx::Input::getMouseButtonDown(0) && OnActionPage() && !highlight_.Empty() && nowTeachType != 20 &&
        !highlight_.Hits(hx::Input::mousePosition())) {
        Remind();
    }
    const bool pressed = hx::Input::anyKeyDown() || hx::Input::getMouseButtonDown(0) ||
                         hx::Input::getMouseButtonDown(1) || hx::Input::getMouseButtonDown(2);
    if (pressed) {
        NextPage();
    }
}

void TeachC::NextPage() {
    if (nowTeachType == 20 && nowTeachPage == 1) {
        // The last guided page of the fight: the rest is the player's, the lifted objects stay.
        if (TeachDi) {
            TeachDi->setActive(false);
        }
        entity()->setActive(false);
        if (Globle* g = Globle::Ins()) {
            g->UnBlockTeach[1] = 0;
        }
        return;
    }
    const std::vector<Row>* rows = Rows();
    if (!rows || rows->empty()) {
        return;
    }
    const std::size_t pos = static_cast<std::size_t>(GetTeachDatePos());
    if (!TeachRules::StepsOnByKey((*rows)[pos])) {
        return;
    }
    if (pos + 1 >= rows->size()) {
        hx::Log::warning("TeachC: page (%d, %d) is the table's last; nothing follows it", nowTeachType,
                         nowTeachPage);
        return;
    }
    if (nowTeachType == 6 && nowTeachPage == 2) {
        // The stats page's last words: the window goes with it, so the walk's page finds the map in view.
        if (BMapC* map = BMapC::Ins()) {
            if (auto* events = map->getComponent<BMEventC>()) {
                events->ToClose();
            }
        }
    }
    const Row& next = (*rows)[pos + 1];
    InsTeachDate(next.TeachType, next.TeachNumber);
}

void TeachC::EndTeach() {
    PutBack(false);
    ClearPageArea();
    Globle* g = Globle::Ins();
    entity()->setActive(false);
    if (!g) {
        return;
    }
    g->UnBlockTeach = {1, 0, 0, 0};
    // The profile is Globle's record of the chosen slot: changed there and written whole (atomically).
    if (FileDateNew* profile = g->NowProfile()) {
        profile->TeachList = g->UnBlockTeach;
        g->SaveNowProfile();
    } else {
        hx::Log::warning("TeachC::EndTeach: no profile to mark the tutorial done in");
    }
    const std::string save = hx::Paths::dataPath(SaveNew::CampaignFile);
    if (hx::Files::exists(save)) {
        hx::Files::remove(save); // the tutorial's run is not kept
    }
    hx::SceneManager::current().load(SceneNames::Start);
}
