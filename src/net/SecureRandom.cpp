#include "net/SecureRandom.h"

#include <sys/random.h>

#include <cerrno>

namespace net {

bool secureRandomBytes(std::span<std::uint8_t> out) {
    std::size_t done = 0;
    while (done < out.size()) {
        const ssize_t n = ::getrandom(out.data() + done, out.size() - done, 0);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

std::uint32_t secureRandomBelow(std::uint32_t bound) {
    if (bound <= 1) return 0;
    // Values past the last whole multiple of the bound are drawn again, so none is favoured.
    const std::uint32_t limit = UINT32_MAX - UINT32_MAX % bound;
    for (;;) {
        std::uint8_t b[4];
        if (!secureRandomBytes(b)) return 0;
        const std::uint32_t v = b[0] | (b[1] << 8) | (b[2] << 16) | (std::uint32_t{b[3]} << 24);
        if (v < limit) return v % bound;
    }
}

}  // namespace net
