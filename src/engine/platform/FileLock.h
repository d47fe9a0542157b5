// An advisory lock on a file, held while the object lives: one holder at a time, and the
// system lets go of it when the holder ends, also by a crash, so a lock is never left
// behind. The lock file itself stays (it holds nothing); removing it would let two holders in.
//
// The lock is an open-file-description lock (fcntl F_OFD_SETLK): two holders conflict whether
// they are two processes or two objects in one, and whether a lock is held can be asked
// without taking it, so the menu can show a slot as open in another game without ever
// getting in that game's way.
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
    // The same, trying again for up to `seconds` while another holder has it: for a lock that
    // is held only for the moment of a read and a write.
    Result lockWithin(const std::string& path, double seconds, std::string* error = nullptr);
    void release();
    bool held() const { return fd_ >= 0; }

    // Whether someone holds the lock on `path` now; a missing lock file is held by no one.
    // Nothing is created and nothing is taken.
    static bool heldElsewhere(const std::string& path);

private:
    int fd_ = -1;
};

}  // namespace engine
