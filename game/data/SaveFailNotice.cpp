/*
 * Turns the outcomes of background file writes into an on-screen warning. Each update() drains the
 * reports, ToShow() picks at most one failure from them, and TextFor() words it for the panel that
 * Place() built hidden. The armed flag carries over between frames and limits repeats, while a
 * clock time and a frame count decide when the panel closes.
 */
#include "game/data/SaveFailNotice.h"

#include "engine/core/Entity.h"
#include "engine/core/Time.h"
#include "engine/platform/Log.h"
#include "engine/platform/Paths.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <cerrno>

namespace {

// Above every scene's own interface.
constexpr int kSortOrder = 30000;

// The size check comes first because the subtraction is unsigned and would wrap for a text shorter
// than the tail.
bool EndsWith(std::string_view text, std::string_view tail) {
    return text.size() >= tail.size() && text.substr(text.size() - tail.size()) == tail;
}

// What the player can do something about, in the game's words.
std::string Reason(const hx::Files::WriteReport& failure) {
    switch (failure.error) {
    case ENOSPC:
    case EDQUOT:
        return "磁盘空间不足";
    case EROFS:
        return "存档文件夹是只读的";
    case EACCES:
    case EPERM:
        return "没有写入存档文件夹的权限";
    case ENOENT:
    case ENOTDIR:
        return "存档文件夹不存在，也无法创建";
    default:
        return "写入出错（" + failure.reason + "）";
    }
}

} // namespace

bool SaveFailNotice::IsProgressFile(std::string_view path) {
    // The run saves end in ".cundang", the profiles and the slot index in ".filedate".
    return EndsWith(path, ".cundang") || EndsWith(path, ".filedate");
}

// Goes through the whole batch even after a hit, so that armed ends up right for the next call.
// Starting armed, the batch fail A, fail B gives A and leaves it disarmed; fail A, ok, fail B
// gives B; fail A, ok gives A and leaves it armed.
std::optional<hx::Files::WriteReport>
SaveFailNotice::ToShow(const std::vector<hx::Files::WriteReport>& reports, bool& armed) {
    std::optional<hx::Files::WriteReport> shown;
    for (const hx::Files::WriteReport& r : reports) {
        // Other files neither show the notice nor re-arm it.
        if (!IsProgressFile(r.path)) {
            continue;
        }
        if (r.ok) {
            armed = true;
        } else if (armed) {
            armed = false;
            shown = r;
        }
    }
    return shown;
}

std::string SaveFailNotice::TextFor(const hx::Files::WriteReport& failure, const std::string& logFile) {
    std::string text = "<b>进度没有保存：" + Reason(failure) + "</b>\n";
    text += "请检查存档文件夹 " + hx::Paths::dataDir() + " 是否可写、磁盘是否已满。\n";
    // An empty name means there is no log file to attach, so the player is pointed to the console
    // output instead.
    if (logFile.empty()) {
        text += "报告问题时请附上游戏在控制台输出的日志（日志文件也无法写入）。";
    } else {
        text += "报告问题时请附上日志文件 " + logFile + "。";
    }
    return text;
}

SaveFailNotice* SaveFailNotice::Place(hx::Entity* owner) {
    using namespace hx::ui;
    hx::Entity* root = owner->createChild("SaveFailNotice");
    root->addComponent<RectTransform>();
    auto* canvas = root->addComponent<Canvas>();
    canvas->referenceResolution = {1920, 1080};
    canvas->sortOrder = kSortOrder;

    // A band under the top bar, across the middle of the screen.
    hx::Entity* panel = root->createChild("Panel");
    auto* rect = panel->addComponent<RectTransform>();
    rect->anchorMin = {0.5f, 1.0f};
    rect->anchorMax = {0.5f, 1.0f};
    rect->pivot = {0.5f, 1.0f};
    // Anchor and pivot are both at the top edge, so the panel covers 150 to 340 reference pixels
    // below the top of the screen.
    rect->anchoredPosition = {0, -150};
    rect->sizeDelta = {1240, 190};
    auto* back = panel->addComponent<Image>();
    back->color = {0.32f, 0.06f, 0.05f, 0.92f};
    back->raycastTarget = false;

    hx::Entity* label = panel->createChild("Text");
    label->addComponent<RectTransform>()->stretch(36, 20, 36, 20);
    auto* text = label->addComponent<Text>();
    text->fontSize = 30;
    text->bestFit = true;
    text->bestFitMinSize = 16;
    text->bestFitMaxSize = 30;
    text->lineSpacing = 1.15f;
    text->alignment = TextAnchor::MiddleCenter;
    text->color = {1, 0.95f, 0.88f, 1};
    text->raycastTarget = false;
    // Only the panel is switched off. The component goes on the root, which stays active so that
    // update() can show the panel later.
    panel->setActive(false);

    auto* notice = root->addComponent<SaveFailNotice>();
    notice->Panel = panel;
    notice->Message = text;
    return notice;
}

bool SaveFailNotice::Showing() const {
    return Panel && Panel->activeSelf();
}

void SaveFailNotice::update() {
    // Taking the reports only looks at a list the file worker fills: no wait for the disk.
    const std::optional<hx::Files::WriteReport> failure = ToShow(hx::Files::takeWriteReports(), armed_);
    const double now = hx::Time::unscaledTimeAsDouble();
    // A new failure replaces the text of a notice still on screen and restarts both counters.
    if (failure && Panel && Message) {
        hx::Log::error("the player is told that %s was not saved (%s)", failure->path.c_str(),
                       failure->reason.c_str());
        Message->text = TextFor(*failure, hx::Log::filePath());
        Panel->setActive(true);
        shownSince_ = now;
        // Closing needs both limits. At 60 frames a second 120 frames pass in 2 seconds, so the 12
        // seconds decide; at 5 frames a second the frames take 24 seconds and decide instead. The
        // frame count advances only while the panel is showing.
        framesShown_ = 0;
    } else if (Showing() && ++framesShown_ >= ShowFrames && now - shownSince_ >= ShowSeconds) {
        Panel->setActive(false);
    }
}
