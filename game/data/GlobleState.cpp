// Globle: the one-instance lifecycle, table loading, play-time clocks, top bar with its number roll,
// one-time tips, music and click sounds.

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/SceneManager.h"
#include "engine/core/StaticState.h"
#include "engine/input/PointerSystem.h"
#include "engine/platform/Archives.h"
#include "engine/platform/LocalClock.h"
#include "engine/platform/Log.h"
#include "engine/platform/Numeric.h"
#include "engine/platform/Paths.h"
#include "engine/platform/RecordFile.h"
#include "engine/ui/Text.h"
#include "game/SceneNames.h"
#include "game/data/Globle.h"
#include "game/data/LoadChecks.h"
#include "game/data/SaveFailNotice.h"
#include "game/data/TableLoader.h"
#include "game/map/BigTipsC.h"
#include "game/map/TopC.h"
#include "game/tower/PataPointC.h"

#include <string>

// Keeps one Globle alive across scenes, loads its tables, counts play time and drives the top bar,
// tips and sounds. createForScene builds the entity with its sound sources, then awake either
// claims ins_ and loads the tables or destroys the copy. Once timing is started, a one-second task
// feeds the run clock and the slot clock, and each full slot minute goes through TimeAdd into the
// index file. TempMoney and TempFood hold the numbers on show, which trail Money and Food until a
// roll has caught up.
hx::Handle<Globle> Globle::ins_;

namespace {
constexpr const char* kSlotIndexFile = "DangAn.filedate";
} // namespace

// Null until the first awake has claimed the handle, and again after the kept instance is
// destroyed.
Globle* Globle::Ins() {
    return ins_.get();
}

Globle* Globle::createForScene() {
    hx::Entity* e = hx::Entity::create("Globle");
    e->addComponent<hx::AudioSource>();
    // The music source has to be the first child, because ChangeBGM looks for it at child 0.
    hx::Entity* music = e->createChild("BGM");
    auto* musicSource = music->addComponent<hx::AudioSource>();
    musicSource->loop = true;
    musicSource->group = hx::MixerGroup::Music;
    // A copy in a scene opened later destroys itself in awake; the kept one answers.
    e->addComponent<Globle>();
    // The new entity may already be gone at this point, so the answer comes from ins_ and not from
    // the component just added.
    return Ins();
}

void Globle::awake() {
#if defined(__ANDROID__)
    IsAndroid = true;
#else
    IsAndroid = false;
#endif
    if (ins_) {
        // Only the first Globle lives; a scene's copy goes before its start, so tables load once.
        hx::destroyImmediate(entity());
        return;
    }
    hx::setStaticInstance(ins_, this);
    entity()->dontDestroyOnLoad();
    // Kept with this object, so a failed save is shown in every scene.
    SaveFailNotice::Place(entity());
    LoadAB();
}

void Globle::start() {
    // On its first frame the kept instance opens the slot index and the chosen slot's profile.
    if (ins_.get() == this) {
        InsFile();
    }
}

void Globle::onDestroy() {
    // A copy destroyed in awake ends here too; the comparison stops it from clearing the handle to
    // the kept instance.
    if (ins_.get() == this) {
        ins_.reset();
    }
}

void Globle::LoadAB() {
    // The nations whose neutral cards the army lists and markets may offer, on every platform.
    HaveNation = {::CardDateBase::NationType::Orc, ::CardDateBase::NationType::Dwarf,
                  ::CardDateBase::NationType::Human};
    if (IsAndroid) {
        // Android builds carry their tables in the scene; this build has none.
        hx::Log::error("Globle: no Android table objects in this build");
        return;
    }
    // Tables have to be in place before a save is read: ReadSaveFile checks the save against the
    // tables of Ins(), and loading rebuilds the cards from CardDateBase.
    LoadedTables tables = TableLoader::load(*entity());
    CardDateBase = tables.cards;
    EnemyDateBase = tables.enemies;
    HeroDateBase = tables.heroes;
    SkillDateBase = tables.skills;
    ItemDateBase = tables.items;
    static constexpr const char* kSceneArchives[3] = {"AB/datebm.date", "AB/bmhero.wenjian",
                                                      "AB/datefight.date"};
    // An archive that does not open leaves an empty string at its own index, so the others keep
    // their places. DateBases must not be longer than the three names above.
    for (std::size_t i = 0; i < DateBases.size(); ++i) {
        DateBases[i] = hx::Archives::open(kSceneArchives[i]) ? kSceneArchives[i] : "";
    }
}

std::string Globle::ActiveScene() {
    // Without a running engine there is no scene manager to ask, so the name comes back empty.
    if (!hx::Engine::current()) {
        return {};
    }
    return hx::SceneManager::current().activeName();
}

std::array<int, 5> Globle::GetNowTime() {
    const hx::LocalTime t = hx::LocalClock::now();
    return {t.year, t.month, t.day, t.hour, t.minute};
}

void Globle::RestartTiming() {
    // The old task is stopped first; two running loops would count each second twice.
    TimeCor.stop();
    TimeCor = startTask(Timing());
}

// Both clocks hold minutes and seconds, so a run clock of {4, 59} becomes {5, 0}. The run clock
// moves only while BeginTiming is set, the slot clock on each pass.
hx::Task Globle::Timing() {
    for (;;) {
        auto wait = hx::seconds(1);
        co_await wait;
        if (BeginTiming) {
            AllTime[1] += 1;
            if (AllTime[1] >= 60) {
                AllTime[0] += 1;
                AllTime[1] = 0;
            }
        }
        FileAllTime[1] += 1;
        if (FileAllTime[1] >= 60) {
            // The minute is added before TimeAdd is called, since TimeAdd credits FileAllTime[0]
            // and then zeroes the pair.
            FileAllTime[0] += 1;
            FileAllTime[1] = 0;
            TimeAdd();
        }
    }
}

// Adds the waiting minutes to the current slot's total by reading the index file, changing one
// entry and writing the whole index back. The totals are in hours and minutes, unlike the minutes
// and seconds of FileAllTime.
void Globle::TimeAdd() {
    if (FileNumber < 1 || FileNumber > 3) {
        // No slot to credit: drop the minute rather than let it pile up for whichever slot comes next.
        FileAllTime = {0, 0};
        return;
    }
    const std::string path = hx::Paths::dataPath(kSlotIndexFile);
    FileSave index;
    if (hx::loadRecordFile(path, index, LoadChecks::fileOptions()) != hx::LoadStatus::Ok) {
        hx::Log::warning("Globle::TimeAdd: slot index unreadable, starting it from the one in memory");
        index = NowFile;
    }
    LoadChecks::checkIndex(index);
    const std::size_t slot = static_cast<std::size_t>(FileNumber - 1);
    // An index shorter than the slot number is filled up with zero times: one entry and slot 3
    // give three entries.
    if (index.AllTime.size() <= slot) {
        index.AllTime.resize(slot + 1, {0, 0});
    }
    std::array<int, 2>& entry = index.AllTime[slot];
    // Minutes carry into hours: {2, 59} plus 1 makes 60, which is stored as {3, 0}.
    const int minutes = entry[1] + FileAllTime[0];
    entry[0] += minutes / 60;
    entry[1] = minutes % 60;
    FileAllTime = {0, 0};
    hx::saveRecordFile(path, index);
}

::TopC* Globle::FindTop() {
    // The tag search runs only while TopC is empty. The result stays null if nothing is tagged Top
    // or the tagged entity has no TopC component.
    if (!TopC) {
        if (hx::Entity* e = hx::Entity::findWithTag("Top")) {
            TopC = e->getComponent<::TopC>();
        }
    }
    return TopC.get();
}

void Globle::OpenBigTips(int number) {
    if (UnBlockTeach[1] != 0) {
        return; // a guided tutorial page is up
    }
    if (UnBlockTeach[0] == 0 && (number == 1 || number == 2 || number == 3 || number == 10)) {
        return; // these tips explain what the tutorial is about to show
    }
    ::TopC* top = FindTop();
    // The request is dropped, not queued, so a tip asked for without a panel does not appear
    // later.
    if (!top || !top->BigTipsC) {
        hx::Log::debug("Globle::OpenBigTips(%d): no top bar with a tips panel here", number);
        return;
    }
    top->BigTipsC->InsBigTips(number);
}

void Globle::TopRefresh() {
    const std::string scene = ActiveScene();
    if (scene != SceneNames::BigMap && scene != SceneNames::SampleScene && scene != SceneNames::Tower) {
        return;
    }
    ::TopC* top = FindTop();
    if (!top) {
        hx::Log::debug("Globle::TopRefresh: no top bar in scene %s", scene.c_str());
        return;
    }
    // With nothing to roll the bar is redrawn at once; otherwise ChangeTextAni does the same
    // redraw at its end.
    if (TempMoney == Money && TempFood == Food) {
        top->TopRefresh();
    } else {
        startTask(ChangeTextAni());
    }
}

// Six steps of 0.05 seconds each close 40 percent of the remaining gap, cut to a whole number.
// Going from 100 to 200 shows 140, 164, 178, 186, 191 and 194, and the last jump to 200 comes
// after the loop.
hx::Task Globle::ChangeTextAni() {
    for (int i = 0; i < 6; ++i) {
        if (TempMoney != Money) {
            TempMoney =
                hx::truncToInt(static_cast<float>(Money - TempMoney) * 0.4f + static_cast<float>(TempMoney));
            // TopC is tested on every step because the bar can disappear during a wait; the
            // numbers go on without it.
            if (TopC && TopC->Money) {
                TopC->Money->text = std::to_string(TempMoney);
            }
        }
        if (TempFood != Food) {
            TempFood =
                hx::truncToInt(static_cast<float>(Food - TempFood) * 0.4f + static_cast<float>(TempFood));
            if (TopC && TopC->Food) {
                TopC->Food->text = std::to_string(TempFood);
            }
        }
        auto wait = hx::seconds(0.05);
        co_await wait;
    }
    // The steps alone may not arrive: from 100 to 102 each one gives 100.8, cut back to 100.
    // Setting the exact values also lets the next TopRefresh take the direct path.
    TempMoney = Money;
    TempFood = Food;
    if (TopC) {
        TopC->TopRefresh();
    }
}

void Globle::ChangeBGM(int BGMnumber) {
    hx::AudioSource* music =
        entity()->childCount() > 0 ? entity()->child(0)->getComponent<hx::AudioSource>() : nullptr;
    if (!music) {
        hx::Log::warning("Globle::ChangeBGM: no music source on the first child");
        return;
    }
    // Only -1 means silence; other negative numbers are reported below and leave the current music
    // as it is.
    if (BGMnumber == -1) {
        music->stop();
        return;
    }
    if (!HeroDateBase || BGMnumber < 0 || static_cast<std::size_t>(BGMnumber) >= HeroDateBase->BGms.size()) {
        hx::Log::warning("Globle::ChangeBGM(%d): no such music", BGMnumber);
        return;
    }
    music->setClip(hx::AudioClip::load(HeroDateBase->BGms[static_cast<std::size_t>(BGMnumber)].text()));
    music->play();
}

void Globle::ClickAudio(int number) {
    // Clicks use the source on this entity, not the music child, so ChangeBGM neither stops them
    // nor replaces their clip.
    hx::AudioSource* source = getComponent<hx::AudioSource>();
    if (!source) {
        hx::Log::warning("Globle::ClickAudio: no sound source");
        return;
    }
    if (!HeroDateBase || number < 0 || static_cast<std::size_t>(number) >= HeroDateBase->Click.size()) {
        hx::Log::warning("Globle::ClickAudio(%d): no such sound", number);
        return;
    }
    if (auto clip = hx::AudioClip::load(HeroDateBase->Click[static_cast<std::size_t>(number)].text())) {
        source->playOneShot(clip);
    }
}

bool Globle::IsPointerOverUIObject() {
    return hx::PointerSystem::isPointerOverInterface();
}

// The card number is the position in the table. The result points into the table itself and is
// null, with an error logged, if the table is not loaded or the number is out of range.
const ::CardDateBase::Card* Globle::CardRow(int number) const {
    if (!CardDateBase || number < 0 || static_cast<std::size_t>(number) >= CardDateBase->CardDate.size()) {
        hx::Log::error("Globle: no card %d in the card table", number);
        return nullptr;
    }
    return &CardDateBase->CardDate[static_cast<std::size_t>(number)];
}

// ChangeJob relies on the null result to leave the hero as it was, so a bad number must not fall
// back to some other row.
const heroDateBase::Hero* Globle::HeroRow(int number) const {
    if (!HeroDateBase || number < 0 || static_cast<std::size_t>(number) >= HeroDateBase->HeroDate.size()) {
        hx::Log::error("Globle: no hero row %d in the hero table", number);
        return nullptr;
    }
    return &HeroDateBase->HeroDate[static_cast<std::size_t>(number)];
}

// Number 0 counts as a row like any other, so a caller that uses 0 for an empty place has to test
// for it first.
const ItemDateBase::Item* Globle::ItemRow(int number) const {
    if (!ItemDateBase || number < 0 || static_cast<std::size_t>(number) >= ItemDateBase->ItemDate.size()) {
        hx::Log::error("Globle: no item %d in the item table", number);
        return nullptr;
    }
    return &ItemDateBase->ItemDate[static_cast<std::size_t>(number)];
}
