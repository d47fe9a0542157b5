// An advisory lock on a file, held while the object lives: one process at a time holds it, and
// the system lets go of it when the holder ends, also by a crash, so a lock is never left
// behind. The lock file itself stays (it holds nothing); removing it would let two holders in.
#pragma once

#include <string>

namespace engine {

class FileLock {
public:
    FileLock() = default;
    ~FileLock();
    FileLock(FileLock&& other) noexcept;
    FileLock& operator=(FileLock&& other) noexcept;
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    enum class Result { taken, heldElsewhere, failed };
    // Takes the lock on `path` (creating the file) without waiting. On `failed`, `error` says
    // why (the folder cannot be written...).
    Result tryLock(const std::string& path, std::string* error = nullptr);
    void release();
    bool held() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

}  // namespace engine
