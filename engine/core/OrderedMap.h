#pragma once

// A dictionary that remembers insertion order. The game iterates its dictionaries (shop stock, unlocked
// heroes, counters per enemy kind) and must see them in the order they were filled, also after a save
// and load, so std::unordered_map's arbitrary order will not do.
//
// Storage is a vector of (key, value) pairs in insertion order plus a hash index from key to position.
// Lookups are O(1), erase is O(n) (the rest keeps its order). Iteration hands out the stored pairs;
// never change a key through an iterator (the index would go stale) - erase and insert instead.
// Pointers returned by find() and operator[] are invalidated by any insertion or erase.

#include <cstddef>
#include <functional>
#include <initializer_list>
#include <unordered_map>
#include <utility>
#include <vector>

namespace hx {

template <class K, class V, class Hash = std::hash<K>> class OrderedMap {
public:
    using key_type = K;
    using mapped_type = V;
    using value_type = std::pair<K, V>;
    using iterator = typename std::vector<value_type>::iterator;
    using const_iterator = typename std::vector<value_type>::const_iterator;

    OrderedMap() = default;
    OrderedMap(std::initializer_list<value_type> init) {
        for (const auto& [key, value] : init) {
            insert_or_assign(key, value);
        }
    }

    // Returns the value for `key`, appending a default-constructed one at the end if it is new.
    V& operator[](const K& key) {
        if (auto it = index_.find(key); it != index_.end()) {
            return entries_[it->second].second;
        }
        index_.emplace(key, entries_.size());
        entries_.emplace_back(key, V{});
        return entries_.back().second;
    }

    // Sets the value for `key`; a new key goes to the end, an existing one keeps its position.
    // Returns true if the key was new.
    template <class M> bool insert_or_assign(const K& key, M&& value) {
        if (auto it = index_.find(key); it != index_.end()) {
            entries_[it->second].second = std::forward<M>(value);
            return false;
        }
        index_.emplace(key, entries_.size());
        entries_.emplace_back(key, std::forward<M>(value));
        return true;
    }

    V* find(const K& key) {
        auto it = index_.find(key);
        return it == index_.end() ? nullptr : &entries_[it->second].second;
    }
    const V* find(const K& key) const {
        auto it = index_.find(key);
        return it == index_.end() ? nullptr : &entries_[it->second].second;
    }
    bool contains(const K& key) const { return index_.find(key) != index_.end(); }

    // Removes `key` if present; the remaining entries keep their order. Returns true if it was there.
    bool erase(const K& key) {
        auto it = index_.find(key);
        if (it == index_.end()) {
            return false;
        }
        std::size_t position = it->second;
        index_.erase(it);
        entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(position));
        for (std::size_t i = position; i < entries_.size(); ++i) {
            index_[entries_[i].first] = i;
        }
        return true;
    }

    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    void clear() {
        entries_.clear();
        index_.clear();
    }
    void reserve(std::size_t count) {
        entries_.reserve(count);
        index_.reserve(count);
    }

    iterator begin() { return entries_.begin(); }
    iterator end() { return entries_.end(); }
    const_iterator begin() const { return entries_.begin(); }
    const_iterator end() const { return entries_.end(); }

    // Equal when both hold the same pairs in the same order: order is part of the value here.
    friend bool operator==(const OrderedMap& a, const OrderedMap& b) { return a.entries_ == b.entries_; }

private:
    std::vector<value_type> entries_;
    std::unordered_map<K, std::size_t, Hash> index_;
};

} // namespace hx
