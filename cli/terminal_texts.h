// The terminal program's own texts, UTF-8, written in English (po/ja.po gives them in Japanese,
// also under the C locale): usage errors, --help, the verdicts of verify and the status line. Shown through local_text
// (text/language.h) like the run's texts (text/texts.h); po/check-catalogs takes them all.
#pragma once

namespace text {

// The terminal program's own texts. Usage errors follow "kelvoru-cli: ".
// option name
inline constexpr char option_needs_value[] = "option %s needs a value";
// option name
inline constexpr char option_needs_nonempty[] = "option %s needs a non-empty value";
// the value given
inline constexpr char bad_threads[] = "invalid --threads '%s': expected a whole number from 1 to 64";
// the argument
inline constexpr char unknown_option[] = "unknown option '%s'";
// the argument, the commands' names separated by ", "
inline constexpr char unknown_command[] = "unknown command '%s' (commands: %s)";
// the argument, the command
inline constexpr char unexpected_argument[] = "unexpected argument '%s' after '%s'";
// the command
inline constexpr char command_needs_size[] =
    "'%s' needs SIZE: a list index 0-14 or a digit count 16384 ... 268435456";
// the argument
inline constexpr char bad_size[] =
    "invalid SIZE '%s': expected a list index 0-14 or a digit count 16384, 32768, 65536, ..., "
    "268435456 (a power of two)";
// compute with a dash in its argument that is no series: the argument
inline constexpr char bad_series[] =
    "invalid series '%s': expected FIRST-LAST, two SIZEs (list index 0-14 or digit count "
    "16384 ... 268435456) with FIRST no larger than LAST";
// the value given
inline constexpr char bad_runs[] = "invalid --runs '%s': expected a whole number from 1 to 1000000";
// the value given
inline constexpr char bad_minutes[] = "invalid --minutes '%s': expected a number of minutes above 0";
inline constexpr char stress_options_only[] = "--runs and --minutes go with 'stress' only";
inline constexpr char runs_or_minutes[] = "give --runs or --minutes, not both";
// the directory, the reason
inline constexpr char bad_dir[] = "cannot work in directory '%s': %s";
// --json given to a command that has no document: the command
inline constexpr char no_json[] = "'%s' has no --json output";
// the line after a usage error
inline constexpr char usage_hint[] = "Try 'kelvoru-cli --help'.";
// Ctrl-C or a termination signal ended the run after, or before, the result files were saved
inline constexpr char interrupted_saved[] = "interrupted after the results were saved";
inline constexpr char interrupted_unchanged[] = "interrupted; no file was changed";
// a loop of runs was interrupted: the run's number in the loop, its digits; during that run
// (its results not saved), or once its results were saved
inline constexpr char interrupted_run_unsaved[] =
    "interrupted during run %d (%s digits); nothing of that run was saved";
inline constexpr char interrupted_run_saved[] =
    "interrupted after the results of run %d (%s digits) were saved";
// stdout could not be written: without a reason, with the system's reason
inline constexpr char write_error[] = "write error";
inline constexpr char write_error_reason[] = "write error: %s";
// --threads above the processors this process may use: threads asked, usable processors
inline constexpr char threads_above_usable[] =
    "--threads %d is more than the %d usable processors: the threads take turns, so the time "
    "is slower and not comparable";
// fewer worker threads than asked for could be started: started, asked, started
inline constexpr char threads_short[] = "only %d of %d threads could be started; going on with %d";

// --help: the commands' lines, after the name and its arguments
inline constexpr char help_compute[] =
    "compute pi; SIZE: list index 0-14, or digits 16384 ... 268435456; FIRST-LAST: a series";
inline constexpr char help_records[] = "show the best time of every size (from kiroku.dat)";
inline constexpr char help_explain[] = "show the explanation text";
inline constexpr char help_verify[] = "check FILE (default pi.dat) against the known digits of pi";
inline constexpr char help_log[] = "show pi.log, one line per finished run, the newest last";
inline constexpr char help_history[] = "list the runs kept in runs.db, newest last (SIZE: of one size)";
inline constexpr char help_report[] = "show this machine and its best times, to paste into a post";
inline constexpr char help_stress[] = "repeat runs of SIZE until one is wrong (--runs N | --minutes M)";
// --help: before the commands' lines
inline constexpr char help_head[] =
    "Usage: kelvoru-cli [--dir DIR] [--threads N] [--json] [--] COMMAND [SIZE | FILE]\n"
    "\n"
    "Computes the decimal digits of pi by the Gauss-Legendre iteration and keeps the\n"
    "result files in the working directory. Options may stand before or after COMMAND.\n"
    "\n"
    "Commands:\n";
// --help: the heading of the sizes table (the reference machine), its last line the columns'
// names, right-aligned over the columns "  %5d  %11s  %8s  %9s  %9s" (index, digits, time,
// memory, disk)
inline constexpr char sizes_head[] =
    "Sizes (SIZE is the index or the digit count). Time: a whole run on two threads\n"
    "of a %s.\n"
    "Memory: what the run allocates; the program adds about 4 MB. Disk: the scratch\n"
    "files, whose room pi.dat reuses.\n"
    "  index       digits      time     memory       disk\n";
// --help: after the sizes table, the options' heading, then each option's line after its name
// and value (a second line, if any, after a newline)
inline constexpr char help_options[] = "Options:";
inline constexpr char help_dir[] = "work in DIR instead of the current directory";
inline constexpr char help_threads[] =
    "threads for the arithmetic, 1-64 (default: the usable processors)";
inline constexpr char help_json[] =
    "every command but explain: print one JSON document on stdout\n"
    "(the progress lines and messages then go to stderr)";
inline constexpr char help_all[] =
    "records, report: count also the runs made while other work used the\n"
    "processors (left out by default: their times are not comparable)";
inline constexpr char help_runs[] = "stress: N runs (1-1000000; default 10)";
inline constexpr char help_minutes[] = "stress: runs until M minutes have passed";
inline constexpr char help_help[] = "show this help and exit";
inline constexpr char help_version[] = "show the version and exit";
inline constexpr char help_end_of_options[] =
    "end the options: what follows is COMMAND and SIZE or FILE";
// --help: the files, the output (the warning prefix, the program's title) and the exit status,
// after the options
inline constexpr char help_files[] =
    "Files (in the working directory): pi.dat the digits, pi.log one line per run (CP932),\n"
    "kiroku.dat the best time of every size, runs.db every run with its machine (SQLite);\n"
    "i1.dat ... i6.dat and pai.dat during a run.\n";
inline constexpr char help_output[] =
    "Output: the progress and the lists go to stdout, one line at a time; warnings go to\n"
    "stderr as \"%s: <text>\". When stderr is a terminal, a status line there shows the\n"
    "pass, the elapsed time and an estimate of the time left. verify prints its verdict\n"
    "on stdout, or on stderr why FILE is no pi.dat. Usage errors and failed writes of\n"
    "the output start with \"kelvoru-cli: \".\n";
inline constexpr char help_exit_status[] =
    "Exit status:\n"
    "  0    the command ended normally (compute: the digits are in pi.dat, checked\n"
    "       against the known digits of pi; verify: FILE holds them, all correct)\n"
    "  1    the command ended with a warning, which names what failed (verify: FILE\n"
    "       does not hold the known digits of pi, or is no pi.dat of any size; stress:\n"
    "       a run gave wrong digits)\n"
    "  2    usage error: unknown command or option, bad SIZE or N, unusable --dir\n"
    "  128+N  ended by signal N: 129 SIGHUP (a closed terminal), 130 SIGINT (Ctrl-C),\n"
    "         138 SIGUSR1, 140 SIGUSR2, 142 SIGALRM, 143 SIGTERM; scratch and temporary\n"
    "         files are removed, pi.dat, pi.log and kiroku.dat are as they were (all\n"
    "         three new when the signal came while they were being put in place)\n";
// a command given an option that does not go with it: the command, the option
inline constexpr char option_not_taken[] = "'%s' does not take %s";

// The verdict of verify on a file, after its name: the digit count with commas (all correct);
// the file's size in bytes with commas (no pi.dat of any size); the system's reason (it cannot
// be read)
inline constexpr char verify_correct[] = "%s digits of π, all correct";
inline constexpr char verify_wrong_digits[] = "does not match the known digits of π";
// all correct but for the final newline, which is missing: the digit count with commas
inline constexpr char verify_correct_no_newline[] =
    "%s digits of π, all correct (only the final newline is missing)";
// where the digits go wrong: the count of wrong digits, the first one's decimal place (1 for
// the first digit after the point), its line and column in the file, all with commas
// every digit right, the layout not pi.dat's: line, column, what was expected there (one of
// the four texts below, or a digit in quotes)
inline constexpr char verify_layout_differs[] =
    "the digits are right but the layout differs at line %s, column %s (expected %s)";
inline constexpr char layout_blank[] = "a blank";
inline constexpr char layout_newline[] = "a newline";
inline constexpr char layout_end[] = "the end of the file";
inline constexpr char verify_wrong_at[] =
    "does not match the known digits of π: %s wrong, the first at decimal place %s (line %s, "
    "column %s)";
inline constexpr char verify_wrong_length[] =
    "not a pi.dat of any size (%s bytes; a pi.dat of 16,384 ... 268,435,456 digits has 18,043 "
    "... 295,547,441 bytes)";
inline constexpr char verify_directory[] = "is a directory, not a pi.dat";
inline constexpr char verify_not_regular[] = "not a regular file";
inline constexpr char verify_changed[] = "changed while it was being read";
inline constexpr char verify_unreadable[] = "cannot be read: %s";

// log: the log's name, the system's reason
inline constexpr char log_unreadable[] = "%s cannot be read: %s";
// log, and verify of the default pi.dat, in a folder where no run has been made: the file's name
inline constexpr char no_run_here[] = "no run here yet (no %s)";
// the log is longer than any history of runs writes: the file, its length, the longest read
inline constexpr char log_too_large[] =
    "%s is not read: it holds %s bytes, more than any history of runs writes (%s)";

// The status line, field by field; a line too narrow for them all drops whole fields from the
// right. The percent done; the run's place in a series; the time left ("~h:mm:ss") or
// status_line_estimating; the elapsed time ("h:mm:ss", or status_line_seconds after a finished
// run); passes done, passes announced; the digits with commas
inline constexpr char status_field_percent[] = "kelvoru: %d%%";
inline constexpr char status_field_left[] = ", left %s";
inline constexpr char status_field_elapsed[] = ", elapsed %s";
inline constexpr char status_field_pass[] = ", pass %d of %d";
inline constexpr char status_field_digits[] = ", %s digits";
// in place of status_field_left while there is no estimate yet
inline constexpr char status_line_estimating[] = ", estimating the time left";
// a run of a series: its place, the runs of the series
inline constexpr char status_field_series[] = ", size %d of %d";
// the run's time under a minute, with two decimals
inline constexpr char status_line_seconds[] = "%s s";

// The run history (runs.db). history: the columns' names over "%5lld  %-20s  %7d  %11s  %11s
// %9s  %-14s  %s" (row, start, threads, digits, seconds, rounding distance, verdict, machine)
inline constexpr char history_head[] =
    "  run  started (UTC)         threads       digits      seconds   rounding  verdict         "
    "machine";
inline constexpr char history_none[] = "runs.db holds no run yet";
// history SIZE with no run of that size: the digits with commas
inline constexpr char history_none_of_size[] = "no run of %s digits yet";
// the check's verdicts, as history, stress and the series show them
inline constexpr char verdict_correct_word[] = "correct";
inline constexpr char verdict_wrong_digits_word[] = "wrong digits";
inline constexpr char verdict_precision_lost_word[] = "precision lost";
// a run that failed for another reason (a file, the memory)
inline constexpr char verdict_failed_word[] = "failed";
// report: the program's version; the machine (machine_hardware); distribution and kernel;
// version, compiler and instruction set; the table's head; no run
inline constexpr char report_title[] = "### kelvoru %s: times of pi on this machine";
inline constexpr char report_machine[] = "- Machine: %s";
inline constexpr char report_system[] = "- System: %s, %s";
inline constexpr char report_build[] = "- Build: kelvoru %s, %s, %s kernels";
inline constexpr char report_table_head[] =
    "| digits | threads | best (s) | median (s) | runs | best on |\n"
    "|---:|---:|---:|---:|---:|---|";
inline constexpr char report_none[] = "No run in runs.db yet.";
// report, the last line: which runs the table counts
inline constexpr char report_undisturbed[] =
    "Runs made while other work used the processors are left out (--all counts them).";
inline constexpr char report_with_disturbed[] =
    "Every correct run is counted, also those made while other work used the processors.";
// What else the processors did during a run, as history, stress and the series show it: the
// share of the processors' time that other work took, in percent (undisturbed; disturbed); the
// share a hypervisor took (disturbed)
inline constexpr char load_quiet[] = "quiet %d%%";
inline constexpr char load_busy[] = "busy %d%%";
inline constexpr char load_stolen[] = "stolen %d%%";
// stress, the first line: digits with commas, runs, threads
inline constexpr char stress_head_runs[] = "stress: %s digits, %d runs, %d threads";
// the same with minutes in place of runs
inline constexpr char stress_head_minutes[] = "stress: %s digits for %g minutes, %d threads";
// stress, a line per run: its number, seconds, rounding distance, verdict, machine (load_*)
inline constexpr char stress_run[] = "run %4d: %10s s, rounding distance %.2e, %s, machine %s";
// stress, the end: runs, failures, disturbed runs; least, median and greatest seconds of the
// undisturbed right runs, spread in percent
inline constexpr char stress_summary[] =
    "%d runs, %d failed, %d disturbed (left out of the times); time least %.3f s, median %.3f "
    "s, greatest %.3f s; spread %.1f%%";
// stress, the end when no run was right and undisturbed: runs, failures, disturbed runs
inline constexpr char stress_summary_none[] = "%d runs, %d failed, %d disturbed";
// stress, a run's check failed: its number
inline constexpr char stress_wrong[] =
    "run %d gave a wrong result: this machine computed wrong digits of pi (a hardware fault "
    "or an unstable setting)";
// compute FIRST-LAST, the table at the end: the columns' names over "%11s  %11s  %7d  %-14s
// %s" (digits, seconds, threads, verdict, machine)
inline constexpr char series_head[] = "     digits      seconds  threads  result          machine";

}  // namespace text
