#pragma once

// "MapPreview": a generated region on its own, as the campaign map draws it (tiles, buildings, the
// owners' colours, the outlines of the cells the hero could step onto from his main city), seen from
// above. It shows what map generation makes for a region and seed until the map scene "BigMap" is
// built on the same pieces (PlaceMap).

#include "game/data/TableEnums.h"

namespace hx {
class Scene;
class SceneManager;
} // namespace hx
class BMapC;
class Globle;

class MapPreviewScene {
public:
    static constexpr const char* kName = "MapPreview";

    // The run used when the scene opens without one (hexmarch --scene MapPreview, tests).
    struct PreviewRun {
        int seed = 20240611;
        int region = 2; // Globle.MapNumber, 1..9
        int act = 1;
        bool isBack = false;
        TableEnums::CountryType home = TableEnums::CountryType::QiQiu;
        bool tutorial = false; // the tutorial map instead of a region
        // Orthographic overview of the whole region (true) or the map's tilted camera over the hero.
        bool overview = true;
    };

    static void Register(hx::SceneManager& scenes);
    static void Build(hx::Scene& scene);
    // Builds with `run` applied when no run is going on (a fresh Globle).
    static void Build(const PreviewRun& run);
    // The run's fields in Globle (home country and relations, region, act, side) and the seed.
    static void ApplyRun(Globle& g, const PreviewRun& run);

    // The map object of a map scene: "BMapC" with the controller and its window switcher, the region
    // picture under the cells, the cell and building templates, and the tables taken from Globle.
    static BMapC* PlaceMap();
    // Stands the hero on the main city: its outline white, every neighbour he may enter outlined.
    static void PlaceHeroOnMainCity(BMapC& map);
};
