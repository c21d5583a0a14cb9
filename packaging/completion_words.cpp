// Writes the bash completion of kelvoru-cli: its template (argv[1]) with each @NAME@ replaced
// by the words that kelvoru-cli's command and option tables give, so the completion offers
// exactly what the parser takes. Usage: kelvoru_completion TEMPLATE OUTPUT.
#include <cctype>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "cli/options.h"

namespace {

// The words of the template's placeholders, each list separated by blanks.
std::map<std::string, std::string> placeholders() {
  std::map<std::string, std::string> words;
  const auto add = [&](const char* key, const std::string& word) {
    std::string& list = words[key];
    list += (list.empty() ? "" : " ") + word;
  };
  for (const CliCommand* c = cli_commands; c->name != nullptr; ++c) {
    add("COMMANDS", c->name);
    if (c->argument == CliArgument::optional_file) add("FILE_COMMANDS", c->name);
    else if (c->argument != CliArgument::none) add("SIZE_COMMANDS", c->name);
  }
  for (const CliOption* o = cli_options; o->name != nullptr; ++o) {
    add("OPTIONS", o->name);
    if (o->value == nullptr) continue;
    add("VALUE_OPTIONS", o->name);
    if (std::string(o->value) == "DIR") add("DIR_OPTIONS", o->name);
  }
  return words;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: kelvoru_completion TEMPLATE OUTPUT\n");
    return 2;
  }
  std::ifstream in(argv[1]);
  std::stringstream text;
  text << in.rdbuf();
  std::string script = text.str();
  if (!in) {
    std::fprintf(stderr, "kelvoru_completion: cannot read %s\n", argv[1]);
    return 1;
  }
  for (const auto& [key, list] : placeholders()) {
    const std::string mark = "@" + key + "@";
    for (size_t at; (at = script.find(mark)) != std::string::npos;) script.replace(at, mark.size(), list);
  }
  if (const size_t at = script.find('@');
      at != std::string::npos && at + 1 < script.size() && std::isupper(static_cast<unsigned char>(script[at + 1]))) {
    std::fprintf(stderr, "kelvoru_completion: a placeholder of %s has no words\n", argv[1]);
    return 1;
  }
  std::ofstream out(argv[2]);
  out << script;
  out.close();
  return out ? 0 : 1;
}
