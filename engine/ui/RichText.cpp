/*
 * Turns marked-up text into styled spans in three passes. tokenize() cuts the source into text and
 * recognised tags, match() pairs closing tags with opening ones, and parse() walks the tokens
 * while tracking the current style. Pairing has to finish before the walk, because an opening tag
 * counts as a tag only once its closing one is found; otherwise it is emitted as text. Tokens view
 * the caller's string while spans copy from it, so the result may outlive the input.
 */
#include "engine/ui/RichText.h"

#include <charconv>

namespace hx::ui {

namespace {

// The values index the stacks in match(), so another kind needs a larger array there.
enum class Kind { Text, Bold, Italic, Colour, Size };

// raw points into the source, which must outlive the token; colour and size are filled only for
// opening tags.
struct Token {
    Kind kind = Kind::Text;
    bool closing = false;
    // Set up front for text, and by match() for tags that found their partner.
    bool matched = false;
    std::string_view raw; // the source characters (text, or the whole tag)
    Color colour;
    int size = 0;
};

int hexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// Reads the tag body between '<' and '>'; false if it is not a tag we know.
bool readTag(std::string_view body, Token& t) {
    t.closing = !body.empty() && body[0] == '/';
    if (t.closing) {
        body.remove_prefix(1);
        if (body == "b") {
            t.kind = Kind::Bold;
        } else if (body == "i") {
            t.kind = Kind::Italic;
        } else if (body == "color") {
            t.kind = Kind::Colour;
        } else if (body == "size") {
            t.kind = Kind::Size;
        } else {
            return false;
        }
        return true;
    }
    if (body == "b" || body == "i") {
        t.kind = body == "b" ? Kind::Bold : Kind::Italic;
        return true;
    }
    // Gives what follows "name=", without a matching pair of quotes around it, or nothing if no
    // character follows: color="red" yields red.
    auto value = [&](std::string_view name) -> std::optional<std::string_view> {
        if (body.size() > name.size() + 1 && body.substr(0, name.size()) == name &&
            body[name.size()] == '=') {
            std::string_view v = body.substr(name.size() + 1);
            if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) {
                v = v.substr(1, v.size() - 2);
            }
            return v;
        }
        return std::nullopt;
    };
    if (auto v = value("color")) {
        auto c = RichText::parseColor(*v);
        if (!c) {
            return false;
        }
        t.kind = Kind::Colour;
        t.colour = *c;
        return true;
    }
    if (auto v = value("size")) {
        int n = 0;
        auto [end, ec] = std::from_chars(v->data(), v->data() + v->size(), n);
        // The whole value must be a number from 1 to 500: "12px" stops at the p, so the tag stays
        // text, and an overflow is reported in ec.
        if (ec != std::errc() || end != v->data() + v->size() || n <= 0 || n > 500) {
            return false;
        }
        t.kind = Kind::Size;
        t.size = n;
        return true;
    }
    return false;
}

// Text gathers from textStart until a recognised tag ends it. Rejected tags leave textStart alone,
// so their characters stay in the surrounding text.
std::vector<Token> tokenize(std::string_view s) {
    std::vector<Token> out;
    std::size_t textStart = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '<') {
            continue;
        }
        std::size_t close = s.find('>', i + 1);
        std::size_t nextOpen = s.find('<', i + 1);
        // Another '<' before the '>' means this one starts no tag: in "a < b <b>c</b>" the first
        // is passed over and the second is read.
        if (close == std::string_view::npos || (nextOpen != std::string_view::npos && nextOpen < close)) {
            continue;
        }
        Token t;
        if (!readTag(s.substr(i + 1, close - i - 1), t)) {
            continue;
        }
        if (i > textStart) {
            out.push_back({Kind::Text, false, true, s.substr(textStart, i - textStart), {}, 0});
        }
        t.raw = s.substr(i, close - i + 1);
        out.push_back(t);
        i = close;
        textStart = close + 1;
    }
    if (textStart < s.size()) {
        out.push_back({Kind::Text, false, true, s.substr(textStart), {}, 0});
    }
    return out;
}

// Pairs every closing tag with the latest unpaired opening tag of its kind.
void match(std::vector<Token>& tokens) {
    // One stack for each kind lets tags overlap: in "<b>x<i>y</b>z</i>" both pairs match, and z is
    // italic only.
    std::vector<std::size_t> open[5];
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        Token& t = tokens[i];
        if (t.kind == Kind::Text) {
            continue;
        }
        auto& stack = open[static_cast<int>(t.kind)];
        if (!t.closing) {
            stack.push_back(i);
        } else if (!stack.empty()) {
            tokens[stack.back()].matched = true;
            t.matched = true;
            stack.pop_back();
        }
    }
}

} // namespace

std::optional<Color> RichText::parseColor(std::string_view v) {
    struct Named {
        std::string_view name;
        Color c;
    };
    static constexpr Named kNames[] = {
        {"red", {1, 0, 0}},
        {"green", {0, 0.5f, 0}},
        {"blue", {0, 0, 1}},
        {"white", {1, 1, 1}},
        {"black", {0, 0, 0}},
        {"yellow", {1, 0.92f, 0.016f}},
        {"cyan", {0, 1, 1}},
        {"aqua", {0, 1, 1}},
        {"magenta", {1, 0, 1}},
        {"fuchsia", {1, 0, 1}},
        {"grey", {0.5f, 0.5f, 0.5f}},
        {"gray", {0.5f, 0.5f, 0.5f}},
        {"orange", {1, 0.65f, 0}},
        {"purple", {0.5f, 0, 0.5f}},
        {"brown", {0.65f, 0.16f, 0.16f}},
        {"lime", {0, 1, 0}},
        {"navy", {0, 0, 0.5f}},
        {"teal", {0, 0.5f, 0.5f}},
        {"silver", {0.75f, 0.75f, 0.75f}},
        {"maroon", {0.5f, 0, 0}},
        {"olive", {0.5f, 0.5f, 0}},
    };
    if (!v.empty() && v[0] == '#') {
        v.remove_prefix(1);
        // Both lengths are even, so v[i + 1] below stays in range.
        if (v.size() != 6 && v.size() != 8) {
            return std::nullopt;
        }
        float ch[4] = {1, 1, 1, 1};
        for (std::size_t i = 0; i < v.size(); i += 2) {
            int hi = hexDigit(v[i]), lo = hexDigit(v[i + 1]);
            if (hi < 0 || lo < 0) {
                return std::nullopt;
            }
            // Two digits make one channel: "80" is 8 * 16 + 0 = 128, about 0.502. Alpha keeps its
            // initial 1 when only six digits are given.
            ch[i / 2] = static_cast<float>(hi * 16 + lo) / 255.0f;
        }
        return Color{ch[0], ch[1], ch[2], ch[3]};
    }
    for (const Named& n : kNames) {
        if (n.name == v) {
            return n.c;
        }
    }
    return std::nullopt;
}

std::vector<RichSpan> RichText::parse(std::string_view text) {
    std::vector<Token> tokens = tokenize(text);
    match(tokens);
    std::vector<RichSpan> out;
    // Counts, not flags, so closing an inner bold tag leaves the rest of an outer one bold.
    int bold = 0, italic = 0;
    std::vector<Color> colours;
    std::vector<int> sizes;
    auto emit = [&](std::string_view s) {
        RichSpan span;
        span.bold = bold > 0;
        span.italic = italic > 0;
        if (!colours.empty()) {
            span.color = colours.back();
        }
        span.size = sizes.empty() ? 0 : sizes.back();
        // Joins text to the previous span when the style is equal, so a literal tag or an empty
        // pair of tags does not split it.
        if (!out.empty()) {
            RichSpan& last = out.back();
            if (last.bold == span.bold && last.italic == span.italic && last.color == span.color &&
                last.size == span.size) {
                last.text.append(s);
                return;
            }
        }
        span.text = std::string(s);
        out.push_back(std::move(span));
    };
    for (const Token& t : tokens) {
        if (t.kind == Kind::Text || !t.matched) {
            emit(t.raw);
            continue;
        }
        int step = t.closing ? -1 : 1;
        switch (t.kind) {
        case Kind::Bold:
            bold += step;
            break;
        case Kind::Italic:
            italic += step;
            break;
        // match() ensures that a matched close follows its own open, so pop_back never meets an
        // empty stack; the innermost colour or size is at the back.
        case Kind::Colour:
            if (t.closing) {
                colours.pop_back();
            } else {
                colours.push_back(t.colour);
            }
            break;
        case Kind::Size:
            if (t.closing) {
                sizes.pop_back();
            } else {
                sizes.push_back(t.size);
            }
            break;
        case Kind::Text:
            break;
        }
    }
    return out;
}

} // namespace hx::ui
