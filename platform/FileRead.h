#pragma once
// Reads a small input file whole (a script, a save text), refusing before reading anything
// what could never fit: files over the limit, and what is not a regular file (a pipe or a
// device could be endless or never answer, a folder is no text). The error is one line
// naming the file.

#include <cstddef>
#include <string>

namespace platform {

bool ReadFileUpTo(const std::string& path, size_t maxBytes, std::string& out, std::string& error);

// "16 MB", "1 MB", "512 KB" for a limit in bytes.
std::string SizeText(size_t bytes);

}  // namespace platform
