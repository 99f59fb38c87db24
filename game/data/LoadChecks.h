#pragma once

// What the game checks in its own files when it loads them: the run save, the profile and the slot
// index. Two kinds of check:
//
// - Keys (keyRules, used through fileOptions()): a file that carries a key no record declares, or lacks
//   one that is always written, is copied aside before anything rewrites it (hx::loadRecordFile). One
//   line per record type says which keys older files may lack; every other field is always written.
// - Ranges (checkSave, checkProfile, checkIndex): every field the rules give a range is put back into
//   it, so nothing loaded can push the rules past their limits (money that overflows on the next gain,
//   a month 13). Slot, act and card numbers are not clamped but treated as the rules treat a missing
//   one: no slot, an empty card place, a card that is not there. Every change is logged.
//
// The number checks need the content tables; a table that is not there skips its checks.

#include "engine/platform/RecordJson.h"
#include "engine/platform/StoredKeys.h"

class CardDateBase;
class Globle;
class ItemDateBase;
class heroDateBase;
struct SaveNew;
struct FileDateNew;
struct FileSave;

class LoadChecks {
public:
    struct Tables {
        const CardDateBase* cards = nullptr;
        const ItemDateBase* items = nullptr;
        const heroDateBase* heroes = nullptr;
    };

    // The tables of the running game (none without one).
    static Tables tablesOf(const Globle* globle);

    static const hx::KeyRules& keyRules();
    // Options for hx::loadRecordFile of a save, profile or slot index: keys audited by keyRules().
    static hx::JsonOptions fileOptions();

    // Each returns how many values it changed.
    static int checkSave(SaveNew& save, bool tower, const Tables& tables);
    static int checkProfile(FileDateNew& profile, int slot, const Tables& tables);
    static int checkIndex(FileSave& index);
};
