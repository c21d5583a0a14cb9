#include "cli/json_report.h"

#include <nlohmann/json.hpp>

#include "results/sizes.h"
#include "system/machine_facts.h"

namespace {

using Json = nlohmann::ordered_json;

Json head(const char* command) {
  return Json{{"program", "kelvoru-cli"},
              {"version", KELVORU_VERSION},
              {"command", command != nullptr ? Json(command) : Json(nullptr)}};
}

// value, or null when it is the marker of "not reached" (below zero).
template <class T>
Json or_null(T value) {
  return value < 0 ? Json(nullptr) : Json(value);
}

Json or_null(const std::string& value) { return value.empty() ? Json(nullptr) : Json(value); }

std::string finish(Json document, const std::string& error) {
  if (!error.empty()) document["error"] = error;
  // A file name need not be UTF-8: bytes that are not become U+FFFD rather than an exception.
  return document.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

}  // namespace

std::string compute_json(const RunSummary& s, const std::string& error) {
  Json d = head("compute");
  const bool sized = s.k >= 0;
  d["digits"] = sized ? Json(s.digits) : Json(nullptr);
  d["size_index"] = or_null(s.k);
  d["passes"] = sized ? Json(s.passes) : Json(nullptr);
  d["threads"] = sized ? Json(s.threads) : Json(nullptr);
  d["seconds"] = or_null(s.seconds);
  d["stored_seconds"] = or_null(s.stored_seconds);
  d["new_record"] = s.new_record;
  d["previous_best_seconds"] = or_null(s.previous_best);
  d["verified"] = s.verified;
  d["sha256"] = or_null(s.sha256);
  d["largest_rounding_distance"] = or_null(s.rounding_distance);
  d["peak_memory_bytes"] = peak_memory_bytes();
  d["processor"] = or_null(processor_model());
  d["started"] = s.started > 0 ? Json(iso8601_utc(s.started)) : Json(nullptr);
  return finish(std::move(d), error);
}

std::string records_json(const RecordSlots& slots, const std::string& error) {
  Json d = head("records");
  Json list = Json::array();
  for (int32_t k = 0; k < size_count; ++k)
    list.push_back(
        {{"size_index", k}, {"digits", size_digits(k)}, {"best_seconds", or_null(slots[k])}});
  d["records"] = error.empty() ? list : Json(nullptr);
  return finish(std::move(d), error);
}

std::string verify_json(const std::string& file, const FileCheck& check, const WrongDigits* wrong,
                        const std::string& error) {
  Json d = head("verify");
  d["file"] = file;
  d["bytes"] = or_null(check.bytes);
  d["digits"] = check.k >= 0 ? Json(size_digits(check.k)) : Json(nullptr);
  d["size_index"] = or_null(check.k);
  d["newlines"] = check.k < 0 ? Json(nullptr) : Json(check.crlf ? "CRLF" : "LF");
  d["sha256"] = or_null(check.sha256);
  d["correct"] = check.verdict == FileVerdict::correct;
  d["missing_final_newline"] = check.k < 0 ? Json(nullptr) : Json(check.no_final_newline);
  d["wrong_digits"] = wrong != nullptr ? Json(wrong->count) : Json(nullptr);
  d["first_wrong_digit"] =
      wrong != nullptr && wrong->count > 0
          ? Json{{"place", wrong->place}, {"line", wrong->line}, {"column", wrong->column}}
          : Json(nullptr);
  return finish(std::move(d), error);
}

std::string error_json(const std::string& command, const std::string& error, bool usage) {
  Json d = head(command.empty() ? nullptr : command.c_str());
  if (usage) d["usage"] = true;
  return finish(std::move(d), error);
}

std::string about_json(const std::string& help) {
  Json d = head(nullptr);
  if (!help.empty()) d["help"] = help;
  return finish(std::move(d), "");
}
