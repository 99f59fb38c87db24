// Arbitrary bytes as a content text through the description markup: skill texts with their weights,
// the battle texts (states, marks), and the event, log and tower families, with tables that hold a few
// rows. The bytes are split in two: a text and the numbers the variant takes.

#include "FuzzSupport.h"
#include "engine/platform/Log.h"
#include "game/views/TalkMarkup.cpp" // built in: fuzz targets link the engine only
#include "game/views/TalkMarkup.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Numbers taken from the front of the input, four bytes each.
class Numbers {
public:
    explicit Numbers(std::string_view bytes) : bytes_(bytes) {}
    int next() {
        if (at_ + 4 > bytes_.size()) {
            return static_cast<int>(at_++);
        }
        std::int32_t v = 0;
        std::memcpy(&v, bytes_.data() + at_, 4);
        at_ += 4;
        return v;
    }

private:
    std::string_view bytes_;
    std::size_t at_ = 0;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view all(reinterpret_cast<const char*>(data), size);
    const std::size_t cut = all.find('\n');
    const std::string_view text = all.substr(0, cut);
    Numbers n(cut == std::string_view::npos ? std::string_view() : all.substr(cut + 1));

    // Splitting keeps every byte but the separators.
    std::size_t kept = 0;
    const std::vector<std::string> pieces = TalkMarkup::Split(text);
    for (const std::string& piece : pieces) {
        kept += piece.size();
    }
    if (kept + pieces.size() != text.size() + 1) {
        std::abort();
    }

    TalkMarkup::SkillValues skill;
    skill.Attack = n.next();
    skill.Magic = n.next();
    skill.LevelOffset = n.next();
    skill.HasNumbers = (n.next() & 1) != 0;
    (void)TalkMarkup::SkillText(text, skill);

    CardDateBase::Card copy;
    copy.Attack = n.next();
    copy.Magic = n.next();
    copy.Level = n.next();
    copy.SkillBefore = std::string(text);
    copy.PataSkill = std::string(text.substr(0, text.size() / 2));
    CardDateBase::Card table = copy;
    table.Level = n.next();
    (void)TalkMarkup::CardFace(copy, table, n.next());
    (void)TalkMarkup::FusedCardRow(copy, n.next(), n.next(), n.next(), n.next());

    TalkMarkup::HeroValues hero{n.next(), n.next(), n.next()};
    SkillDateBase::ActiveSkill active;
    active.SkillTalk = std::string(text);
    (void)TalkMarkup::HeroActive(active, hero);
    (void)TalkMarkup::JobBrowser(text, hero);
    (void)TalkMarkup::SkillButtonTooltip(active, skill);

    (void)TalkMarkup::ParseWeight(text);
    (void)TalkMarkup::ParseInt(text);
    (void)TalkMarkup::LevelText(TalkMarkup::ParseWeight(text), n.next());
    return 0;
}
