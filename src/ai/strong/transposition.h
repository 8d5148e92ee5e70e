// The strong search's transposition table: what earlier searches found about a position, by its
// Zobrist key, in buckets of two entries (one kept for the deeper search, one always replaced),
// within a given number of megabytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "rules/position.h"

namespace rw::strong {

// What a stored score says about the true value.
enum class Bound : uint8_t { kNone = 0, kUpper = 1, kLower = 2, kExact = 3 };

// A move in 16 bits: the from-square and the to-square as row * 13 + column; 0 is no move.
inline uint16_t Pack_move(const Move& m) {
    return static_cast<uint16_t>(((m.from_row * kMaxBoard + m.from_col) << 8) |
                                 (m.to_row * kMaxBoard + m.to_col));
}
inline Move Unpack_table_move(uint16_t bits) {
    const int from = bits >> 8;
    const int to = bits & 0xFF;
    return Move{static_cast<int16_t>(from / kMaxBoard), static_cast<int16_t>(from % kMaxBoard),
                static_cast<int16_t>(to / kMaxBoard), static_cast<int16_t>(to % kMaxBoard)};
}

struct TableEntry {
    uint64_t key = 0;
    uint16_t move = 0;
    int16_t score = 0;
    int8_t depth = 0;
    Bound bound = Bound::kNone;
    uint8_t age = 0;
    uint8_t unused = 0;
};
static_assert(sizeof(TableEntry) == 16);

class TranspositionTable {
  public:
    // The largest table that fits in `megabytes` (at least one bucket).
    explicit TranspositionTable(size_t megabytes);

    void Resize(size_t megabytes);
    void Clear();
    // A new search: older entries give way first.
    void New_search() { ++age_; }

    // The entry of this key, if the table holds one.
    bool Probe(uint64_t key, TableEntry* out) const;
    void Store(uint64_t key, const Move& move, int score, int depth, Bound bound);
    // Asks the processor to fetch the key's bucket, to be probed soon.
    void Prefetch(uint64_t key) const { __builtin_prefetch(&entries_[2 * (key & bucket_mask_)]); }

    // The bytes the entries take; never more than the megabytes asked for.
    size_t Bytes() const { return entries_.size() * sizeof(TableEntry); }
    size_t Entries() const { return entries_.size(); }

  private:
    std::vector<TableEntry> entries_;
    size_t bucket_mask_ = 0;
    uint8_t age_ = 0;
};

}  // namespace rw::strong
