#pragma once

// Map window 0, the city panel: a building's picture, name, owner, yearly money and food and garrison,
// and its services as buttons. Buttons[i + 1] stands for service i of the record's `functions`
// (service 0, the boat, has two buttons: Buttons[0] to sail from land, Buttons[1] to land from the sea):
//   0 boat, 1 army base, 2 item and food market, 3 army market, 4 messages (its "Day" marker shows while
//   the city's message is unread), 5 training, 6 hero training, 7 plunder (hidden with nothing left to
//   take), 8 upgrade, 9 next act.

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Handle.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/GridDateBase.h"

#include <vector>

struct CityDate;

class BMCityC : public hx::Component {
    HX_COMPONENT(BMCityC)

public:
    hx::Handle<hx::ui::Image> Tu;
    hx::Handle<hx::ui::Text> Name;
    hx::Handle<hx::ui::Text> Mine; // the owner
    hx::Handle<hx::ui::Text> Money;
    hx::Handle<hx::ui::Text> Food;
    hx::Handle<hx::ui::Text> Amy; // the garrison's names
    std::vector<hx::Handle<hx::Entity>> Buttons;
    hx::Handle<hx::Entity> AmyBasePart;
    hx::Handle<hx::Entity> FoodMoneyPart;
    int CityNumber = 0; // the city shown: -1 the main city, else the cell number
    HX_FIELDS(Tu, Name, Mine, Money, Food, Amy, Buttons, AmyBasePart, FoodMoneyPart, CityNumber)

    static constexpr int kServices = 10;

    // Fills the panel for a city (-1 the main city).
    void InsCity(int citynumber);

    // ---- The service buttons ----
    void OpenAmyBase();
    void OpenMarketItem();
    void OpenTrainChoic();
    void OpenMassage();
    void OpenMarketAmy();
    void OpenTrainHero();
    void OpenUpdateAmy();
    void BoatStart();
    void BoatEnd();
    void Loot();
    void GoNextAct();

    // ---- Rules, usable without a scene ----
    // What a building shows: the picture's index in EventsDateBase.Tus (-1 keeps the picture) and the
    // owner text, army base and stock parts.
    struct Look {
        int Picture = -1;
        bool Owner = false;
        bool AmyBase = false;
        bool FoodMoney = false;
    };
    static Look LookOf(GridDateBase::GridBuildType building, bool ownedByHero);
    // Which of the kServices + 1 buttons a record shows (at sea or on land).
    static std::vector<bool> ShownButtons(const CityDate& city, bool atSea);

    // The panel, hidden, as a window under `parent` (an interface object).
    static BMCityC* Create(hx::Entity& parent);

private:
    const CityDate* Record() const;
    void Sail(bool toSea);
};
