/*
 * Looks the reference up among the open archives on each call and keeps no result; resolves()
 * gives false for a closed archive as for a missing object.
 */
#include "game/data/AssetRef.h"

#include "engine/platform/Archives.h"

bool AssetRef::resolves() const {
    if (empty()) {
        return true;
    }
    const hx::Archive* open = hx::Archives::get(archive);
    return open != nullptr && open->contains(object);
}

bool AssetRef::archiveOpen() const {
    return !empty() && hx::Archives::get(archive) != nullptr;
}
