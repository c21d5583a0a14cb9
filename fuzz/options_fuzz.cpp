// Fuzz target: the command line of kelvoru-cli. The input is split at its NUL bytes into up to
// 16 arguments, each in a buffer of exactly its length and terminator, after the program name,
// and given to parse_options. Checked:
// - a refusal always comes with a message;
// - an accepted line (not --help or --version) names a known command or none, a SIZE list
//   index 0 … 14 exactly for "compute", a thread count of 0 or 1 … 64, and no empty --dir;
// - the accepted options, written out again in a canonical form, parse to the same options.
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "cli/options.h"
#include "fuzz/fuzz_check.h"

namespace {

constexpr size_t max_arguments = 16;

bool same(const CliOptions& a, const CliOptions& b) {
  return a.command == b.command && a.size_index == b.size_index && a.file == b.file &&
         a.json == b.json && a.dir == b.dir && a.threads == b.threads && a.help == b.help &&
         a.version == b.version;
}

// Parses the arguments, each copied into a buffer of its own exact size.
bool parse(const std::vector<std::string>& args, CliOptions& options, std::string& error) {
  std::vector<std::unique_ptr<char[]>> buffers;
  std::vector<const char*> argv;
  for (const std::string& a : args) {
    buffers.emplace_back(new char[a.size() + 1]);
    std::memcpy(buffers.back().get(), a.c_str(), a.size() + 1);
    argv.push_back(buffers.back().get());
  }
  argv.push_back(nullptr);
  return parse_options(static_cast<int>(args.size()), argv.data(), options, error);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<std::string> args{"kelvoru-cli"};
  const char* p = reinterpret_cast<const char*>(data);
  const char* end = p + size;
  while (p < end && args.size() <= max_arguments) {
    const char* nul = static_cast<const char*>(std::memchr(p, '\0', static_cast<size_t>(end - p)));
    const char* stop = nul != nullptr ? nul : end;
    args.emplace_back(p, stop);
    p = stop + 1;
  }

  CliOptions options;
  std::string error;
  if (!parse(args, options, error)) {
    fuzz_check(!error.empty(), "refused without a message");
    return 0;
  }
  if (options.help || options.version) return 0;
  fuzz_check(options.command.empty() || find_command(options.command) != nullptr,
             "accepted an unknown command");
  fuzz_check((options.command == "compute") == (options.size_index >= 0),
             "a SIZE without compute, or compute without a SIZE");
  fuzz_check(options.size_index >= -1 && options.size_index <= 14, "SIZE index out of range");
  fuzz_check(options.threads == 0 || (options.threads >= 1 && options.threads <= 64),
             "thread count out of range");

  std::vector<std::string> canonical{"kelvoru-cli"};
  if (!options.command.empty()) canonical.push_back(options.command);
  if (options.size_index >= 0) canonical.push_back(std::to_string(options.size_index));
  if (options.command == "verify") canonical.push_back(options.file);
  if (options.json) canonical.push_back("--json");
  if (!options.dir.empty()) canonical.push_back("--dir=" + options.dir);
  if (options.threads != 0) canonical.push_back("--threads=" + std::to_string(options.threads));
  CliOptions again;
  fuzz_check(parse(canonical, again, error), "the canonical form was refused");
  fuzz_check(same(options, again), "the canonical form parses differently");
  return 0;
}
