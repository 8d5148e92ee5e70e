// The transposition table's buckets and replacement.
#include "ai/strong/transposition.h"

#include <algorithm>

namespace rw::strong {

TranspositionTable::TranspositionTable(size_t megabytes) {
    Resize(megabytes);
}

void TranspositionTable::Resize(size_t megabytes) {
    // Buckets of two entries, a power of two of them, in no more than the bytes asked for.
    const size_t budget = megabytes * 1024 * 1024;
    size_t buckets = 1;
    while (buckets * 2 * 2 * sizeof(TableEntry) <= budget) {
        buckets *= 2;
    }
    entries_.assign(buckets * 2, TableEntry{});
    entries_.shrink_to_fit();
    bucket_mask_ = buckets - 1;
}

void TranspositionTable::Clear() {
    std::fill(entries_.begin(), entries_.end(), TableEntry{});
}

bool TranspositionTable::Probe(uint64_t key, TableEntry* out) const {
    const TableEntry* bucket = &entries_[2 * (key & bucket_mask_)];
    for (int i = 0; i < 2; ++i) {
        if (bucket[i].bound != Bound::kNone && bucket[i].key == key) {
            *out = bucket[i];
            return true;
        }
    }
    return false;
}

void TranspositionTable::Store(uint64_t key, const Move& move, int score, int depth, Bound bound) {
    TableEntry* bucket = &entries_[2 * (key & bucket_mask_)];
    // The first entry keeps the deepest search of this search (or of the same key); the second
    // takes whatever the first does not.
    TableEntry* slot = &bucket[1];
    if (bucket[0].key == key || bucket[0].bound == Bound::kNone || bucket[0].age != age_ ||
        depth >= bucket[0].depth) {
        slot = &bucket[0];
    }
    // Keep a known move when the new result has none.
    uint16_t bits = move == no_move ? 0 : Pack_move(move);
    if (bits == 0 && slot->key == key) {
        bits = slot->move;
    }
    slot->key = key;
    slot->move = bits;
    slot->score = static_cast<int16_t>(score);
    slot->depth = static_cast<int8_t>(depth < 0 ? 0 : depth > 127 ? 127 : depth);
    slot->bound = bound;
    slot->age = age_;
}

}  // namespace rw::strong
