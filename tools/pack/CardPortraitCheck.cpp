/*
 * Reads the card table directly from its JSON and reports each shown row that has neither a Tu of
 * its own nor a packed picture for its number. The index must already hold the pack's objects, or
 * rows would be reported wrongly.
 */
#include "tools/pack/CardPortraitCheck.h"

#include "game/views/CardPortrait.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

namespace hexpack {

void checkCardPortraits(const std::filesystem::path& content, const AssetIndex& index, Diagnostics& diag) {
    const std::filesystem::path file = content / "tables" / "CardDate.json";
    std::ifstream in(file, std::ios::binary);
    // Exceptions are off, so a missing or malformed file gives a discarded value, which the next
    // test catches.
    const nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    if (doc.is_discarded() || !doc.contains("CardDate") || !doc.at("CardDate").is_array()) {
        return; // the table packer has reported it
    }
    const std::string shown = file.string();
    const auto& rows = doc.at("CardDate");
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const nlohmann::json& r = rows[i];
        if (!r.is_object()) {
            continue;
        }
        // Only the number and name are copied from the JSON before the row is tested.
        CardDateBase::Card row;
        row.Number = r.value("Number", 0);
        row.Name = r.value("Name", std::string());
        if (!CardPortrait::IsShownRow(row)) {
            continue;
        }
        const std::string tu = r.value("Tu", std::string());
        if (!tu.empty()) {
            continue; // the table rules resolve it
        }
        const std::string object = CardPortrait::NumberedObject(row.Number);
        if (!index.contains(CardPortrait::kArchive, object)) {
            // The reported row is the zero-based position in the array, not the card's Number.
            diag.error(shown, static_cast<int>(i), "Tu",
                       "card " + std::to_string(row.Number) + " (" + row.Name +
                           ") has no portrait: give it a Tu or a " + std::string(CardPortrait::kArchive) +
                           " member \"" + object + "\" in archives.json");
        }
    }
}

} // namespace hexpack
