#pragma once

#include "engine/core/StaticState.h"
#include "engine/platform/Archives.h"
#include "engine/platform/Log.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace hx {

// Decoded assets by their "archive:object" reference, loaded once. A failed load is remembered too, so
// a broken asset is reported once, not at every use. Cleared with the other statics between tests.
template <class T> class AssetCache {
public:
    // Turns an object's bytes into the asset; returns null and sets `error` when they are unusable.
    using Decoder = std::function<std::shared_ptr<const T>(std::string_view object, std::string bytes,
                                                           std::string& error)>;

    // `kind` names the asset in log lines ("sound", "animator controller").
    static std::shared_ptr<const T> load(const std::string& reference, const char* kind,
                                         const Decoder& decode) {
        auto& map = entries();
        if (auto it = map.find(reference); it != map.end()) {
            return it->second;
        }
        std::shared_ptr<const T> asset;
        std::size_t colon = reference.find(':');
        if (colon == std::string::npos) {
            Log::error("%s \"%s\": not an \"archive:object\" reference", kind, reference.c_str());
        } else {
            std::string_view object = std::string_view(reference).substr(colon + 1);
            if (auto bytes = Archives::read(reference.substr(0, colon), object)) {
                std::string error;
                asset = decode(object, std::move(*bytes), error);
                if (!asset) {
                    Log::error("%s %s: %s", kind, reference.c_str(), error.c_str());
                }
            } // else Archives logged which file or object is missing
        }
        map.emplace(reference, asset);
        return asset;
    }

private:
    static std::map<std::string, std::shared_ptr<const T>, std::less<>>& entries() {
        static std::map<std::string, std::shared_ptr<const T>, std::less<>> map;
        static const StaticReset reset(&map, [] { map.clear(); });
        return map;
    }
};

} // namespace hx
