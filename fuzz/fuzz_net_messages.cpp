// The reader of network messages, from either side: any packet is either no message, or a
// message within its limits that writes back into a packet no larger than the limit and reads
// back the same.
#include <cstddef>
#include <cstdint>
#include <span>

#include "FuzzCheck.h"
#include "net/Messages.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> packet(data, size);
    if (std::optional<net::GuestMessage> m = net::readGuestMessage(packet)) {
        const std::vector<std::uint8_t> again = net::encode(*m);
        FUZZ_CHECK(again.size() <= net::maxPacketBytes);
        FUZZ_CHECK(again.size() <= size);
        const std::optional<net::GuestMessage> back = net::readGuestMessage(again);
        FUZZ_CHECK(back && *back == *m);
    }
    if (std::optional<net::HostMessage> m = net::readHostMessage(packet)) {
        const std::vector<std::uint8_t> again = net::encode(*m);
        FUZZ_CHECK(again.size() <= net::maxPacketBytes);
        FUZZ_CHECK(again.size() <= size);
        const std::optional<net::HostMessage> back = net::readHostMessage(again);
        FUZZ_CHECK(back && *back == *m);
        if (const auto* changes = std::get_if<net::CellChanges>(&*m))
            FUZZ_CHECK(changes->changes.size() <= net::maxCellChanges);
    }
    return 0;
}
