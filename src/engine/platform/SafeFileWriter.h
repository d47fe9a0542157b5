// A crash-safe write made in pieces (a level text streamed out as it is made): the pieces go
// to a temporary file beside the target; finish() syncs it, renames it over the old file and
// syncs the directory. Until then, and whatever fails, the old file stays as it was. A writer
// dropped without finish() removes its temporary.
//
// Every write has a temporary of its own, "NAME.PID.UNIQUE.tmp", made with O_EXCL, so two
// games writing one file never touch each other's half-written bytes: the last rename wins
// and each file on disk is one whole write. The writer holds a lock (flock) on its temporary
// from creation until the rename, and the system drops that lock when the process ends, also
// by kill -9. So a temporary whose lock can be taken belongs to no live process: it is left
// over from a crash and is removed (removeStaleTemporaries), while one still being written
// is never touched.
//
// The new file keeps the old one's mode, and its owner and group where the process may set
// them. A target that is a symbolic link is written through: the temporary is made in the
// folder of the file the link points at and renamed over that file, so the link stays a link.
#pragma once

#include <string>
#include <string_view>

#include "engine/platform/Files.h"

namespace engine {

class SafeFileWriter {
public:
    explicit SafeFileWriter(std::string path);
    ~SafeFileWriter();
    SafeFileWriter(const SafeFileWriter&) = delete;
    SafeFileWriter& operator=(const SafeFileWriter&) = delete;

    // False once anything has failed; later pieces are then dropped.
    bool write(std::string_view piece);
    WriteResult finish();

    // The file the rename replaces: the path itself, or where its symbolic links lead.
    const std::string& target() const { return target_; }
    // The temporary being written (empty once gone).
    const std::string& temporary() const { return tmp_; }

    // Removes, from `dir`, the temporaries no live process holds: those of the file named
    // `fileName`, or of any file when it is empty. The number removed.
    static int removeStaleTemporaries(const std::string& dir, std::string_view fileName = {});
    // Whether `entry` (a name in a folder) is a writer's temporary, of `fileName` when given.
    static bool isTemporaryName(std::string_view entry, std::string_view fileName = {});

private:
    void fail(const std::string& what, int err);
    bool createTemporary();
    std::string path_, target_, tmp_;
    int fd_ = -1;
    bool finished_ = false;
    WriteResult result_;
};

}  // namespace engine
