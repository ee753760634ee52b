#pragma once
#include <algorithm>
#include <functional>
#include <stdexcept>
#include <utility>
#include <vector>

// A small map that enumerates its keys in the order they were first added. Tie rules that walk a
// table and keep the earliest entry depend on that order. Keys compare with KeyEqual (identity for
// shared records); lookups are linear, which suits the handful of keys these tables hold.
template <class K, class V, class KeyEqual = std::equal_to<K>>
class OrderedMap {
public:
    using value_type = std::pair<K, V>;
    using iterator = typename std::vector<value_type>::iterator;
    using const_iterator = typename std::vector<value_type>::const_iterator;

    // The value of the key, added with a default value at the end when missing.
    V& operator[](const K& key) {
        if (auto it = find(key); it != entries_.end()) return it->second;
        entries_.emplace_back(key, V{});
        return entries_.back().second;
    }
    const V& at(const K& key) const {
        auto it = find(key);
        if (it == entries_.end()) throw std::out_of_range("The given key was not present in the table.");
        return it->second;
    }
    iterator find(const K& key) {
        return std::find_if(entries_.begin(), entries_.end(), [&](const value_type& e) { return KeyEqual{}(e.first, key); });
    }
    const_iterator find(const K& key) const {
        return std::find_if(entries_.begin(), entries_.end(), [&](const value_type& e) { return KeyEqual{}(e.first, key); });
    }
    bool contains(const K& key) const { return find(key) != entries_.end(); }
    // Adds at the end unless the key is there; true when added.
    bool emplace(const K& key, V value) {
        if (contains(key)) return false;
        entries_.emplace_back(key, std::move(value));
        return true;
    }

    iterator begin() { return entries_.begin(); }
    iterator end() { return entries_.end(); }
    const_iterator begin() const { return entries_.begin(); }
    const_iterator end() const { return entries_.end(); }
    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    void clear() { entries_.clear(); }

private:
    std::vector<value_type> entries_;
};
