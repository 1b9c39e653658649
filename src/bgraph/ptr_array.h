// The list behind items and categories: it owns its elements, counts from 1, and may have empty positions.
#pragma once

#include <algorithm>
#include <iterator>
#include <memory>
#include <ranges>
#include <vector>

namespace bgraph {

// What an element is known by without reading it. This one knows nothing and takes no room.
struct NoKey {
    NoKey() = default;
    template <class T>
    explicit NoKey(const T&) {}
};

// Sorted categories arrive in any order, so the elements are kept in short runs and an insertion moves only one run.
// An element may have a key beside it, made from it when it is stored, so that a search need not read the elements.
// Keys are for elements that do not change once they are stored.
template <class T, class Key = NoKey>
class BgrPtrArray {
public:
    using Element = std::unique_ptr<T>;

    int count() const { return count_; }

    // Null for an empty position and for one outside the list.
    T* at(int position) const { return position < 1 || position > count_ ? nullptr : slotAt(position).element.get(); }

    // The key of a position inside the list; an empty position has the key that knows nothing.
    const Key& keyAt(int position) const { return slotAt(position).key; }

    // Every position in order, the empty ones included.
    auto elements() const { return std::views::join(runs_) | std::views::transform(&Slot::element); }

    // The first position that fails the test, or one past the end. All that pass must come first, and none be empty.
    // `byKey` settles the test from a key where it can: negative passes, positive fails, and 0 leaves it to `test`.
    template <class ByKey, class Test>
    int firstFailing(ByKey byKey, Test test) const {
        const auto passes = [&](const Slot& slot) {
            const int settled = byKey(slot.key);
            return settled != 0 ? settled < 0 : test(*slot.element);
        };
        // Input that is already sorted, either way, always lands at an end.
        if (runs_.empty() || passes(runs_.back().back())) return count_ + 1;
        if (!passes(runs_.front().front())) return 1;
        const auto run = std::ranges::partition_point(runs_, [&](const auto& each) { return passes(each.back()); });
        return firsts_[run - runs_.begin()] +
               static_cast<int>(std::ranges::partition_point(*run, passes) - run->begin());
    }

    // Adds empty positions until there are that many.
    void extendTo(int count) {
        for (; count_ < count; ++count_) {
            if (runs_.empty() || runs_.back().size() >= runLength) {
                runs_.emplace_back();
                firsts_.push_back(count_ + 1);
            }
            runs_.back().emplace_back();
        }
    }

    T& set(int position, Element element) {
        extendTo(position);
        Slot& slot = slotAt(position);
        slot = Slot{std::move(element)};
        return *slot.element;
    }

    // Later elements move up; a position past the end is simply set.
    T& insert(int position, Element element) {
        if (position > count_) return set(position, std::move(element));
        const size_t run = runOf(position);
        T& inserted =
            *runs_[run].insert(runs_[run].begin() + (position - firsts_[run]), Slot{std::move(element)})->element;
        shiftAfter(run, 1);
        if (runs_[run].size() >= 2 * runLength) split(run);
        return inserted;
    }

    // Later elements move down; a position outside the list changes nothing.
    void remove(int position) {
        if (position < 1 || position > count_) return;
        const size_t run = runOf(position);
        runs_[run].erase(runs_[run].begin() + (position - firsts_[run]));
        shiftAfter(run, -1);
        if (runs_[run].empty()) {
            runs_.erase(runs_.begin() + run);
            firsts_.erase(firsts_.begin() + run);
        }
    }

    // Position n takes the element that was at order[n - 1]. The order is a permutation of 1 to its own length.
    void rearrange(const std::vector<int>& order) {
        extendTo(static_cast<int>(order.size()));
        std::vector<Slot> old;
        old.reserve(order.size());
        for (Slot& slot : std::views::join(runs_) | std::views::take(order.size())) old.push_back(std::move(slot));
        auto source = order.begin();
        for (Slot& slot : std::views::join(runs_) | std::views::take(order.size()))
            slot = std::move(old[*source++ - 1]);
    }

    void clear() { *this = {}; }

private:
    struct Slot {
        Slot() = default;
        explicit Slot(Element stored) : element{std::move(stored)}, key{element ? Key{*element} : Key{}} {}

        Element element;
        [[no_unique_address]] Key key;
    };

    static constexpr size_t runLength = 128;

    // Positions are looked up in bunches near one another, so the run found last is tried first.
    size_t runOf(int position) const {
        const bool inLast = lastRun_ < firsts_.size() && firsts_[lastRun_] <= position &&
                            (lastRun_ + 1 == firsts_.size() || position < firsts_[lastRun_ + 1]);
        if (!inLast) lastRun_ = std::ranges::upper_bound(firsts_, position) - firsts_.begin() - 1;
        return lastRun_;
    }

    const Slot& slotAt(int position) const {
        const size_t run = runOf(position);
        return runs_[run][position - firsts_[run]];
    }
    Slot& slotAt(int position) {
        const size_t run = runOf(position);
        return runs_[run][position - firsts_[run]];
    }

    void shiftAfter(size_t run, int by) {
        for (size_t later = run + 1; later < firsts_.size(); ++later) firsts_[later] += by;
        count_ += by;
    }

    void split(size_t run) {
        const auto middle = runs_[run].begin() + runLength;
        std::vector<Slot> tail(std::make_move_iterator(middle), std::make_move_iterator(runs_[run].end()));
        runs_[run].resize(runLength);
        runs_.insert(runs_.begin() + run + 1, std::move(tail));
        firsts_.insert(firsts_.begin() + run + 1, firsts_[run] + static_cast<int>(runLength));
    }

    std::vector<std::vector<Slot>> runs_;
    std::vector<int> firsts_;  // the position at which each run starts
    mutable size_t lastRun_ = 0;
    int count_ = 0;
};

}  // namespace bgraph
