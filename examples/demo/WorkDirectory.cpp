/*
 * Makes a uniquely named directory and deletes it at the end of its owner's life. An engaged
 * `path_` means ownership: once it is emptied, by a move, keep() or remove(), the destructor
 * deletes nothing.
 */
#include "examples/demo/WorkDirectory.h"

#include <stdlib.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <system_error>

#include "examples/demo/DemoError.h"

namespace demo {

platform::Result<WorkDirectory> WorkDirectory::make(std::string_view prefix) {
  std::error_code error;
  const std::filesystem::path base = std::filesystem::temp_directory_path(error);
  if (error) return demoError("no temporary directory: " + error.message());
  std::string pattern = (base / (std::string(prefix) + "-XXXXXX")).string();
  // mkdtemp writes the chosen name over the X's in place, so `pattern` is the real path
  // afterwards.
  if (!::mkdtemp(pattern.data())) return demoError("cannot make " + pattern + ": " + std::strerror(errno));
  return WorkDirectory(pattern);
}

WorkDirectory::~WorkDirectory() { remove(); }

void WorkDirectory::remove() {
  if (!path_) return;
  // The destructor comes through here, so a failed deletion is dropped rather than thrown.
  std::error_code ignored;
  std::filesystem::remove_all(*path_, ignored);
  path_.reset();
}

}  // namespace demo
