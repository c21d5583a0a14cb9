// InWorkDir: the private temporary directory that a fuzz target works in. The directory is made
// on first use (under $TMPDIR, else /dev/shm when writable, else /tmp) and removed with its files
// at a normal exit. An InWorkDir enters it for its own life and then returns to the directory
// before, so that libFuzzer's relative paths (corpus, artifacts) keep their meaning.
#pragma once

class InWorkDir {
 public:
  InWorkDir();  // aborts when the directory cannot be made or entered
  ~InWorkDir();
  InWorkDir(const InWorkDir&) = delete;
  InWorkDir& operator=(const InWorkDir&) = delete;

 private:
  int previous_;
};
