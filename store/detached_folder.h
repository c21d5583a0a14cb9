// A place for a computation that must leave no file behind and touch none of the user's: a
// folder of its own that the program works in while a DetachedFolder lives, and scratch files
// with no name in any folder.
// detached_folder_posix.cpp and detached_folder_windows.cpp implement it.
#pragma once

#include <memory>

// Enters a new temporary folder; on POSIX systems the folder is removed at once, so that names
// made or removed there fail or find nothing; on Windows, which cannot remove the folder a
// program works in, it is emptied and removed when left. The destructor goes back to the
// folder the program came from.
class DetachedFolder {
 public:
  DetachedFolder();
  ~DetachedFolder();
  DetachedFolder(const DetachedFolder&) = delete;
  DetachedFolder& operator=(const DetachedFolder&) = delete;
  // Whether the program now works in the new folder.
  bool entered() const;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

// A read-write scratch file with no name (memfd_create on Linux; a temporary file deleted on
// close on Windows), named for the system's listings only; gone with its descriptor. -1 with
// errno on failure.
int unnamed_scratch_file(const char* name);
