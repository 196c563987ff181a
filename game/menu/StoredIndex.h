#pragma once
// Indices kept in the profile (the worn item of a clothing category, the steering choice) can
// hold any integer, the ends of the range included: they are stepped and numbered here without
// ever computing past the end of an int.
namespace StoredIndex {

// The index after `index` among `count` items, going round: 0 once index + 1 would pass the last
// item, else index + 1. An index outside the items (a damaged profile) steps onto the first.
constexpr int Next(int index, int count) { return index < 0 || index >= count - 1 ? 0 : index + 1; }

// The index before `index` among `count` items, going round: the last item once index − 1 would
// fall below 0, else index − 1. An index beyond the items steps onto the last.
constexpr int Previous(int index, int count) {
    return index <= 0 || index > count - 1 ? count - 1 : index - 1;
}

// The item's 1-based number, as item names carry it ("Tops_1" for index 0).
constexpr long long Number(int index) { return static_cast<long long>(index) + 1; }

}  // namespace StoredIndex
