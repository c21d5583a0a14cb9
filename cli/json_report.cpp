/*
 * Builds each command's --json document as an ordered_json object, so program, version and command
 * come first in the order they were set. or_null turns negative numbers and empty strings into
 * null, to mark values that were never reached. add_load, machine_json and best_json supply the
 * blocks that several documents share. finish adds the error member only when there is an error,
 * then dumps the object with an indent of two and a final newline.
 */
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

// The facts of a machine; a count that is unknown is null.
Json machine_json(const MachineFacts& m) {
  return Json{{"processor", m.processor},
              {"usable_processors", or_null(m.usable_processors)},
              {"threads", or_null(m.threads)},
              {"memory_total_bytes", or_null(m.memory_total)},
              {"memory_available_bytes", or_null(m.memory_available)},
              {"kernel", m.kernel},
              {"distribution", m.distribution},
              {"version", m.version},
              {"compiler", m.compiler},
              {"instruction_set", m.instruction_set}};
}

// What else the processors did during a run, as the members of the object that holds it.
void add_load(Json& d, const Disturbance& load) {
  d["cpu_seconds"] = or_null(load.cpu_seconds);
  d["others_share"] = or_null(load.others_share);
  d["steal_share"] = or_null(load.steal_share);
  // The shares pass through or_null on their own, but disturbed is null whenever load.known() is
  // false.
  d["disturbed"] = load.known() ? Json(load.disturbed) : Json(nullptr);
}

Json best_json(const std::vector<BestTime>& best) {
  Json list = Json::array();
  for (const BestTime& b : best) {
    list.push_back({{"size_index", b.size_index},
                    {"digits", b.digits},
                    {"threads", b.threads},
                    {"best_seconds", b.nanoseconds / 1e9},
                    {"median_seconds", b.median_nanoseconds / 1e9},
                    {"runs", b.runs},
                    {"best_started", b.started}});
  }
  return list;
}

std::string finish(Json document, const std::string& error) {
  if (!error.empty()) document["error"] = error;
  // A file name need not be UTF-8: bytes that are not become U+FFFD rather than an exception.
  return document.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

}  // namespace

std::string compute_json(const RunSummary& s, const std::string& error) {
  Json d = head("compute");
  // A negative k means the run never chose its size, so digits, passes and threads are null along
  // with it.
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
  add_load(d, s.load);
  d["peak_memory_bytes"] = peak_memory_bytes();
  d["processor"] = or_null(processor_model());
  // A started value of zero or less gives null instead of a timestamp.
  d["started"] = s.started > 0 ? Json(iso8601_utc(s.started)) : Json(nullptr);
  d["machine"] = s.machine.version.empty() ? Json(nullptr) : machine_json(s.machine);
  return finish(std::move(d), error);
}

std::string records_json(const RecordSlots& slots, const std::vector<BestTime>& best,
                         const MachineFacts& facts, const std::string& error) {
  Json d = head("records");
  Json list = Json::array();
  // One entry for each size index from 0 to size_count - 1, null where a slot holds a negative
  // time.
  for (int32_t k = 0; k < size_count; ++k)
    list.push_back(
        {{"size_index", k}, {"digits", size_digits(k)}, {"best_seconds", or_null(slots[k])}});
  d["records"] = error.empty() ? list : Json(nullptr);
  d["history_best"] = best_json(best);
  d["machine"] = facts.version.empty() ? Json(nullptr) : machine_json(facts);
  return finish(std::move(d), error);
}

std::string history_json(const std::vector<HistoryRun>& runs, const std::string& error) {
  Json d = head("history");
  Json list = Json::array();
  for (const HistoryRun& run : runs) {
    // seconds and nanoseconds are both null when the run has no measured time.
    Json row = {{"row", run.id},
                {"started", run.started},
                {"size_index", run.size_index},
                {"digits", run.digits},
                {"seconds", run.nanoseconds < 0 ? Json(nullptr) : Json(run.nanoseconds / 1e9)},
                {"nanoseconds", or_null(run.nanoseconds)},
                {"threads", run.threads},
                {"verdict", run.verdict},
                {"largest_rounding_distance", or_null(run.rounding_distance)}};
    add_load(row, run.load);
    // Each row carries the facts recorded with that run, not this machine's facts.
    row["machine"] = machine_json(run.machine);
    list.push_back(std::move(row));
  }
  d["runs"] = error.empty() ? list : Json(nullptr);
  return finish(std::move(d), error);
}

std::string report_json(const MachineFacts& facts, const std::vector<BestTime>& best,
                        bool with_disturbed, const std::string& error) {
  Json d = head("report");
  d["machine"] = machine_json(facts);
  d["with_disturbed"] = with_disturbed;
  d["best"] = error.empty() ? best_json(best) : Json(nullptr);
  return finish(std::move(d), error);
}

std::string loop_json(const char* command, const std::vector<LoopRun>& runs,
                      const MachineFacts& facts, bool wrong_result, const std::string& error) {
  Json d = head(command);
  Json list = Json::array();
  for (const LoopRun& run : runs) {
    Json row = {{"size_index", run.k},
                {"digits", run.digits},
                {"threads", run.threads},
                {"seconds", or_null(run.seconds)},
                {"largest_rounding_distance", or_null(run.rounding_distance)},
                {"verdict", or_null(run.verdict)}};
    add_load(row, run.load);
    list.push_back(std::move(row));
  }
  const LoopTimes t = loop_times(runs);
  d["runs"] = list;
  d["run_count"] = t.runs;
  d["failures"] = t.failures;
  // Times of different sizes have no least, median or spread that means anything.
  if (std::string(command) == "stress") {
    d["disturbed_count"] = t.disturbed;
    d["least_seconds"] = or_null(t.least);
    d["median_seconds"] = or_null(t.median);
    d["greatest_seconds"] = or_null(t.greatest);
    d["spread_percent"] = or_null(t.spread_percent);
  }
  d["wrong_result"] = wrong_result;
  d["machine"] = facts.version.empty() ? Json(nullptr) : machine_json(facts);
  return finish(std::move(d), error);
}

std::string log_json(const std::string& file, const std::vector<std::string>* lines,
                     const std::string& error) {
  Json d = head("log");
  d["file"] = file;
  d["lines"] = lines != nullptr ? Json(*lines) : Json(nullptr);
  return finish(std::move(d), error);
}

std::string verify_json(const std::string& file, const FileCheck& check, const WrongDigits* wrong,
                        const std::string& error) {
  Json d = head("verify");
  d["file"] = file;
  d["bytes"] = or_null(check.bytes);
  d["digits"] = check.k >= 0 ? Json(size_digits(check.k)) : Json(nullptr);
  d["size_index"] = or_null(check.k);
  // Line endings and the final newline are reported only when the length matched a size, that is,
  // when k is zero or more.
  d["newlines"] = check.k < 0 ? Json(nullptr) : Json(check.crlf ? "CRLF" : "LF");
  d["sha256"] = or_null(check.sha256);
  d["correct"] = check.verdict == FileVerdict::correct;
  d["missing_final_newline"] = check.k < 0 ? Json(nullptr) : Json(check.no_final_newline);
  // wrong is null unless the digits were located; first_wrong_digit appears only when at least one
  // digit is wrong.
  d["wrong_digits"] = wrong != nullptr ? Json(wrong->count) : Json(nullptr);
  d["first_wrong_digit"] =
      wrong != nullptr && wrong->count > 0
          ? Json{{"place", wrong->place}, {"line", wrong->line}, {"column", wrong->column}}
          : Json(nullptr);
  d["layout_differs"] =
      wrong != nullptr && wrong->count == 0 && wrong->layout_line >= 0
          ? Json{{"line", wrong->layout_line},
                 {"column", wrong->layout_column},
                 {"expected", wrong->layout_expected == '\0' ? Json(nullptr)
                                                             : Json(std::string(1, wrong->layout_expected))}}
          : Json(nullptr);
  return finish(std::move(d), error);
}

std::string error_json(const std::string& command, const std::string& error, bool usage) {
  // An empty command gives a null command member.
  Json d = head(command.empty() ? nullptr : command.c_str());
  if (usage) d["usage"] = true;
  return finish(std::move(d), error);
}

std::string about_json(const std::string& help) {
  Json d = head(nullptr);
  if (!help.empty()) d["help"] = help;
  return finish(std::move(d), "");
}
