/*
 * Plays reward fly-ins by copying templates that Create builds once. GetObject picks the template
 * and target for the reward type, and Fly makes the copy and hands its StealMoneyC the target's
 * position and entity. Card copies hold a face and a separate stream child, while the other copies
 * are the stream itself. A missing template yields no copy, and a missing target leaves the copy's
 * stream without an end.
 */
#include "game/views/GetAniC.h"

#include "engine/core/Lifecycle.h"
#include "engine/render/ParticleSystem.h"
#include "game/data/Globle.h"
#include "game/hero/StealMoneyC.h"
#include "game/views/CardC.h"
#include "game/views/CardFaceTemplate.h"

#include <algorithm>

namespace {

// Item stream colours by rarity.
constexpr hx::Color kRareColour{0, 0.7019608f, 1, 1};
constexpr hx::Color kArtifactColour{1, 1, 0, 1};
constexpr hx::Color kNormalColour{0.7647059f, 0.7647059f, 0.7647059f, 1};
constexpr float kFaceScale = 0.006f;

// A stream: a burst of sparks that gathers, then homes in on its end.
void AddStream(hx::Entity* ps, hx::Color colour, int count, float gather) {
    auto* sys = ps->addComponent<hx::ParticleSystem>();
    sys->looping = false;
    sys->duration = 2.5f;
    // With no steady rate and no looping, the burst at time 0 is the whole emission: a count of 24
    // gives 24 sparks.
    sys->rateOverTime = 0;
    sys->bursts = {hx::ParticleBurst{0, count}};
    sys->startSpeed = 1.6f;
    sys->startSize = 0.22f;
    sys->startLifetime = 2.5f;
    sys->startColor = colour;
    // World space keeps sparks already emitted from being dragged along when their entity moves.
    sys->simulationSpace = hx::SimulationSpace::World;
    sys->endAlpha = 0.4f;
    sys->spriteName = "AB/chess.wenjian:fx/spark.png";
    sys->sortingLayerName = "UI";
    sys->sortingOrder = 60;
    auto* steal = ps->addComponent<StealMoneyC>();
    steal->PS = sys;
    steal->AuTime = gather;
    steal->ToEndTime = 0.25f;
    steal->speed = 0.12f;
}

std::shared_ptr<hx::Template> Stream(const char* name, hx::Color colour, int count, float gather) {
    auto tpl = hx::Template::create(name);
    AddStream(&tpl->root(), colour, count, gather);
    return tpl;
}

std::shared_ptr<hx::Template> CardTemplate() {
    auto tpl = hx::Template::create("GetCard");
    hx::Entity& root = tpl->root();
    hx::Entity* face = root.createChild("Cards 1");
    CardFaceTemplate::Build<CardC>(*face, true);
    // The face is laid out in canvas units and shown in the world, so it is shrunk: 100 units
    // become 0.6.
    face->transform().setLocalScale({kFaceScale, kFaceScale, 1});
    // Below the stream's 60, so within one sorting layer the sparks draw over the face.
    face->getComponent<CardC>()->canvas->sortingOrder = 55;
    AddStream(root.createChild("GetCardPs"), {1, 0.9f, 0.6f, 1}, 28, 0.8f);
    return tpl;
}

hx::Entity* Target(hx::Entity& parent, const char* name, hx::Vec3 at) {
    hx::Entity* e = parent.createChild(name);
    e->transform().setPosition(at);
    return e;
}

} // namespace

hx::Entity* GetAniC::Fly(const std::shared_ptr<hx::Template>& tpl, hx::Entity* parent, hx::Entity* end) {
    if (!tpl) {
        return nullptr;
    }
    hx::Entity* copy = hx::instantiate(*tpl, parent ? parent : entity());
    // Card copies carry the stream in the child GetCardPs; the others have it on the root, hence
    // the fallback to the copy itself. This name must match the one in CardTemplate, or card
    // streams get no target.
    hx::Entity* ps = copy->findChild("GetCardPs");
    auto* steal = (ps ? ps : copy)->getComponent<StealMoneyC>();
    if (steal && end) {
        steal->IntoPsDate(end->transform().position(), end);
    }
    return copy;
}

void GetAniC::GetObject(int Type, const std::vector<int>& Number) {
    Globle* g = Globle::Ins();
    switch (Type) {
    case 0:
        for (int only : Number) {
            const int pos = g ? g->GetOneCardPos(only) : -1;
            // A missing Globle also gives -1, so past this check g is set and pos can index the
            // deck.
            if (pos < 0) {
                continue;
            }
            hx::Entity* copy = Fly(CardGo, CardDi.get(), CardEnd.get());
            if (!copy) {
                continue;
            }
            if (hx::Entity* face = copy->findChild("Cards 1")) {
                if (auto* card = face->getComponent<CardC>()) {
                    card->InsCard(g->AllDeck[static_cast<std::size_t>(pos)]);
                }
            }
            // Schedules the removal of the whole copy, face and stream together.
            hx::destroy(copy, kCardSeconds);
        }
        break;
    case 1:
        Fly(HeroGo, nullptr, TtemEnd.get());
        break;
    case 2:
        for (int number : Number) {
            hx::Entity* copy = Fly(ItemGo, nullptr, TtemEnd.get());
            const ItemDateBase::Item* row = g ? g->ItemRow(number) : nullptr;
            // Normal grey is the fallback: a number without a table row still flies, and only Rare
            // and Artifact rows change the colour.
            hx::Color colour = kNormalColour;
            if (row && row->RareType == TableEnums::RareType::Rare) {
                colour = kRareColour;
            } else if (row && row->RareType == TableEnums::RareType::Artifact) {
                colour = kArtifactColour;
            }
            if (copy) {
                if (auto* ps = copy->getComponent<hx::ParticleSystem>()) {
                    // Set on the copy, not on ItemGo, so one item's rarity does not carry over to
                    // the next.
                    ps->startColor = colour;
                }
            }
        }
        break;
    case 3:
        Fly(MoneyGo, nullptr, MoneyEnd.get());
        break;
    default:
        break;
    }
}

GetAniC* GetAniC::Create(hx::Entity* parent) {
    hx::Entity* e = parent ? parent->createChild("GetAniC") : hx::Entity::create("GetAniC");
    auto* ani = e->addComponent<GetAniC>();
    ani->CardDi = e->createChild("CardDi");
    ani->CardGo = CardTemplate();
    ani->HeroGo = Stream("GetHero", {1, 0.85f, 0.45f, 1}, 24, 0.5f);
    ani->MoneyGo = Stream("GetMoney", {1, 0.82f, 0.2f, 1}, 30, 0.5f);
    ani->ItemGo = Stream("GetItem", kNormalColour, 24, 0.5f);
    ani->MoneyEnd = Target(*e, "MoneyEnd", {-6.5f, 4.9f, 0});
    ani->TtemEnd = Target(*e, "TtemEnd", {8.4f, 4.9f, 0});
    ani->CardEnd = Target(*e, "CardEnd", {8.6f, -4.6f, 0});
    return ani;
}
