#include "engine/platform/Log.h"
#include "game/map/BMapC.h"

// The city records come with the map model.

int BMapC::GetCityPosNumberWithCityNumber(int CityNumber) const {
    hx::Log::warning("BMapC::GetCityPosNumberWithCityNumber(%d): the city records are not built yet",
                     CityNumber);
    return -1;
}

void BMapC::ChangeCityDate(int CityNumber, CityDate) {
    hx::Log::warning("BMapC::ChangeCityDate(%d): the city records are not built yet", CityNumber);
}
