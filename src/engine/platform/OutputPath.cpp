/*
 * Judges an output path by what stands there now, and compares two paths by the file they reach.
 * Neither function changes the disk.
 */
#include "engine/platform/OutputPath.h"

#include <sys/stat.h>

#include <filesystem>

namespace engine {

std::string outputRefusal(const std::string& path) {
    struct stat st;
    // lstat examines the link itself; stat would follow it, and the symbolic link case below could
    // never match.
    if (::lstat(path.c_str(), &st) != 0) return {};  // nothing there, or the write says why
    if (S_ISREG(st.st_mode)) return {};
    if (S_ISLNK(st.st_mode)) return "a symbolic link, not a regular file";
    if (S_ISDIR(st.st_mode)) return "a directory, not a regular file";
    if (S_ISFIFO(st.st_mode)) return "a named pipe, not a regular file";
    if (S_ISSOCK(st.st_mode)) return "a socket, not a regular file";
    if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode)) return "a device, not a regular file";
    return "not a regular file";
}

bool sameFile(const std::string& a, const std::string& b) {
    struct stat sa, sb;
    const bool hasA = ::stat(a.c_str(), &sa) == 0, hasB = ::stat(b.c_str(), &sb) == 0;
    // Inode numbers repeat between file systems, so the device has to match too.
    if (hasA && hasB) return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
    if (hasA != hasB) return false;
    std::error_code ea, eb;
    // With neither path found, the names decide: the leading part that exists is resolved, the
    // rest normalised as text. An error in either gives false.
    const auto ca = std::filesystem::weakly_canonical(a, ea), cb = std::filesystem::weakly_canonical(b, eb);
    return !ea && !eb && ca == cb;
}

}  // namespace engine
