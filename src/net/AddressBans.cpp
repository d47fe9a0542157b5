/*
 * Counts wrong codes per address in a queue ordered by when each address was added, and refuses an
 * address for a time once it reaches the limit. A refusal is just an end time compared with the
 * caller's clock, so it runs out without any clean-up.
 */
#include "net/AddressBans.h"

#include <algorithm>

namespace net {

AddressBans::Entry* AddressBans::find(std::uint32_t address) {
    auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.address == address; });
    return it == entries_.end() ? nullptr : &*it;
}

const AddressBans::Entry* AddressBans::find(std::uint32_t address) const {
    return const_cast<AddressBans*>(this)->find(address);
}

bool AddressBans::isRefused(std::uint32_t address, double now) const { return refusedFor(address, now) > 0; }

double AddressBans::refusedFor(std::uint32_t address, double now) const {
    const Entry* e = find(address);
    return e && e->refusedUntil > now ? e->refusedUntil - now : 0;
}

bool AddressBans::wrongCode(std::uint32_t address, double now) {
    Entry* e = find(address);
    if (!e) {
        if (entries_.size() >= maxAddresses) {
            // The oldest address that is not refused goes first; only a table full of refused
            // addresses lets one of them go early.
            auto old =
                std::find_if(entries_.begin(), entries_.end(), [&](const Entry& x) { return x.refusedUntil <= now; });
            entries_.erase(old == entries_.end() ? entries_.begin() : old);
        }
        entries_.push_back({address});
        e = &entries_.back();
    }
    if (++e->wrong < strikes) return false;
    e->wrong = 0;
    // A fifth wrong code at 10 s sets this to 70: refusedFor then gives 40 at 30 s and 0 from 70 s
    // on.
    e->refusedUntil = now + banSeconds;
    return true;
}

void AddressBans::rightCode(std::uint32_t address) {
    // Only the count is cleared; a refusal already running keeps its end time.
    if (Entry* e = find(address)) e->wrong = 0;
}

}  // namespace net
