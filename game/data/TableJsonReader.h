#pragma once

// Reads a table holder from content JSON one field and one row at a time, so that a bad row costs that
// row and not the whole table: the game must go on with bad content, and the packer wants every problem
// of a file in one run. A row that does not read becomes a default row (the caller gives numbered rows
// their number back); a field that does not read keeps the holder's default.

#include "engine/platform/RecordJson.h"
#include "game/data/TableIssue.h"

#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

class TableJsonReader {
public:
    // The options of all content: enums by name, unknown keys are errors.
    static hx::JsonOptions contentOptions() {
        return hx::JsonOptions{.enumsAsNames = true, .rejectUnknownFields = true};
    }

    // False when the text is no JSON object at all (the holder is then untouched).
    template <class Holder>
    static bool read(std::string_view text, Holder& holder, const std::string& file,
                     std::vector<TableIssue>& issues) {
        if (text.starts_with("\xEF\xBB\xBF")) {
            text.remove_prefix(3);
        }
        hx::JsonReader reader(text);
        if (!reader.beginObject()) {
            issues.push_back({file, -1, {}, "not a JSON object: " + reader.describeError()});
            return false;
        }
        std::string_view keyView;
        while (reader.nextKey(keyView)) {
            const std::string key(keyView);
            std::string_view raw;
            if (!slice(reader, text, raw)) {
                issues.push_back({file, -1, key, "malformed JSON: " + reader.describeError()});
                return true;
            }
            bool found = false;
            hx::forEachField(holder, [&](const char* name, auto& field) {
                if (!found && key == name) {
                    found = true;
                    readField(raw, field, key, file, issues);
                }
            });
            if (!found) {
                issues.push_back({file, -1, key, "unknown field"});
            }
        }
        if (!reader.ok() || !reader.finish()) {
            issues.push_back({file, -1, {}, "malformed JSON: " + reader.describeError()});
        }
        return true;
    }

private:
    template <class T> struct IsRowList : std::false_type {};
    template <class R> struct IsRowList<std::vector<R>> : std::bool_constant<hx::HasFields<R>> {};

    // The text of the next value, consumed.
    static bool slice(hx::JsonReader& reader, std::string_view text, std::string_view& raw) {
        const std::size_t start = reader.offset();
        if (!reader.skipValue()) {
            return false;
        }
        raw = text.substr(start, reader.offset() - start);
        return true;
    }

    // Splits "field a.b: message (offset N)" into the path and the message. Offsets count from the start
    // of the row's own text, which would only mislead, so they go.
    static void report(std::vector<TableIssue>& issues, const std::string& file, int row, std::string field,
                       const std::string& error) {
        std::string message = error;
        const std::size_t colon = error.find(": ");
        if (error.starts_with("field ") && colon != std::string::npos) {
            std::string inner = error.substr(6, colon - 6);
            field += inner.starts_with('[') ? inner : "." + inner;
            message = error.substr(colon + 2);
        } else if (error.starts_with("offset ") && colon != std::string::npos) {
            message = error.substr(colon + 2);
        }
        if (const std::size_t tail = message.rfind(" (offset ");
            tail != std::string::npos && message.ends_with(")")) {
            message.resize(tail);
        }
        issues.push_back({file, row, std::move(field), std::move(message)});
    }

    template <class F>
    static void readField(std::string_view raw, F& field, const std::string& name, const std::string& file,
                          std::vector<TableIssue>& issues) {
        const hx::JsonOptions options = contentOptions();
        if constexpr (IsRowList<F>::value) {
            using Row = typename F::value_type;
            hx::JsonReader reader(raw);
            if (!reader.beginArray()) {
                issues.push_back({file, -1, name, "expected a list of rows"});
                return;
            }
            F rows;
            while (reader.nextElement()) {
                std::string_view rowText;
                if (!slice(reader, raw, rowText)) {
                    issues.push_back({file, static_cast<int>(rows.size()), name,
                                      "malformed JSON: " + reader.describeError()});
                    break;
                }
                Row row{};
                hx::ReadResult result = hx::fromJson(rowText, row, options);
                if (!result) {
                    report(issues, file, static_cast<int>(rows.size()), name, result.error);
                    row = Row{};
                }
                rows.push_back(std::move(row));
            }
            field = std::move(rows);
        } else {
            F value = field; // starts from the holder's default (a board the constructor set, say)
            hx::ReadResult result = hx::fromJson(raw, value, options);
            if (!result) {
                report(issues, file, -1, name, result.error);
                return;
            }
            field = std::move(value);
        }
    }
};
