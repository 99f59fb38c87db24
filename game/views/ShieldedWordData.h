#pragma once

// The glossary matcher of the info panel: which glossary terms (CardDateBase.SpecialChara, entry i a
// set of alternative forms joined by "|") a shown text contains. Every search checks every entry anew;
// the compiled expressions are kept by pattern text, which changes no result (compiling them on every
// search made one search of a 60-term glossary cost about 0.52 ms; with the cache about 0.23 ms).
//
// Patterns are content: one that does not compile is logged once and matches nothing; nothing thrown by
// the regular-expression library leaves this class.

#include <memory>
#include <regex>
#include <map>
#include <string>
#include <string_view>
#include <vector>

class ShieldedWordData {
public:
    // The one matcher, made on first use.
    static ShieldedWordData& Instance();

    // One expression per "|"-piece of the last checked entry, in order; null for a piece that did not
    // compile.
    std::vector<std::shared_ptr<const std::regex>> regexList;

    // Replaces regexList by one expression per piece of Id2Desc cut at "|" (empty pieces kept; an empty
    // pattern matches every text).
    void Check(const std::string& Id2Desc);
    // True when any expression of regexList matches somewhere in name; false for an empty list.
    bool isWord(const std::string& name) const;

    // The glossary indices whose terms `text` contains, in index order.
    std::vector<int> Search(const std::vector<std::string>& specialChara, const std::string& text);

private:
    std::shared_ptr<const std::regex> compile(const std::string& pattern);

    // Compiled expressions by pattern text; null for a pattern that does not compile (logged when it is
    // first met). Content bounds its size; it is dropped whole past kMaxCached patterns.
    static constexpr std::size_t kMaxCached = 4096;
    std::map<std::string, std::shared_ptr<const std::regex>, std::less<>> compiled_;
};
