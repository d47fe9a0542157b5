// Where an output of the command line may go (a drawn level, an exported level, a screenshot,
// the log). Outputs are written only as regular files: a rename over a device, a named pipe
// or a socket would replace it (a root run once replaced /dev/null by a picture), and one over
// a symbolic link would replace the link rather than reach its file. So such a path is refused
// with the reason, and the file system is left as it was.
#pragma once

#include <string>

namespace engine {

// Why `path` cannot take an output ("a named pipe, not a regular file"), or empty when it can:
// nothing is there yet, or a regular file is.
std::string outputRefusal(const std::string& path);

// Whether `a` and `b` name one file, however each is reached (links, "..", another spelling):
// the same file on disk when both exist, else the same place once resolved.
bool sameFile(const std::string& a, const std::string& b);

}  // namespace engine
