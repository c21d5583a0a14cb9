// Every text the two front ends show, UTF-8: the system's Japanese texts (message boxes, memo
// line formats in printf style with their arguments named beside them, the size labels, the
// explanation, the window's controls) and the terminal program's own English texts.
//
// Each text is shown through local_text (run/language.h): these texts are the message ids of
// the catalogs in po/, shown as they stand under the C locale. Every string here is a text to
// translate (po/check-catalogs takes them all); the log line's pieces, which never change with
// the language, are in run/log_format.h.
#pragma once

namespace text {

// caption of every message box
inline constexpr char caption[] = "円周率";
// no digit count chosen
inline constexpr char no_size[] = "桁数を設定してください。";
// a buffer cannot be allocated, or the run does not fit in memory
inline constexpr char no_memory[] = "メモリが不足です。";
// physical MB, free MB, memory used in kB
inline constexpr char memory_line_kb[] = "物理メモリ=%dMB 空きメモリ=%dMB 使用メモリ=%dkB";
// physical MB, free MB, memory used in MB
inline constexpr char memory_line_mb[] = "物理メモリ=%dMB 空きメモリ=%dMB 使用メモリ=%dMB";
// digit count, announced loops
inline constexpr char first_line[] = "円周率を%d桁まで計算します。%d回のル－プとなります。";
// the start date's ctime text, its newline made a blank
inline constexpr char start_line[] = "計算開始日時：%s";
// hours, minutes, seconds
inline constexpr char initial_done[] = "%4d時間 %s分 %s秒  初期値の計算を終了しました。";
// hours, minutes, seconds, pass number from 1
inline constexpr char pass_done[] = "%4d時間 %s分 %s秒  %2d回目のル－プを終了しました。";
// hours, minutes, seconds
inline constexpr char result_written[] = "%4d時間 %s分 %s秒  計算結果をpi.datに出力しました。";
// hours, minutes, seconds (the same as the line above): the digits written are π's
inline constexpr char result_verified[] = "%4d時間 %s分 %s秒  全桁が既知の円周率と一致しました。";
// hours, minutes, seconds: the run was stopped by the user
inline constexpr char run_stopped[] = "%4d時間 %s分 %s秒  計算を中止しました。";
// the iteration did not converge
inline constexpr char not_converged[] = "計算結果が収束しませんでした。";
// closing message of a successful run
inline constexpr char finished[] = "計算が終了しました。";
// records view: size label, slot never computed
inline constexpr char record_none[] = "%s  -- まだ未計算です。";
// records view: size label, hours, minutes, seconds
inline constexpr char record_time[] = "%s%4d時間 %s分 %s秒";

// Texts for failures that are reported beyond the ones above; each names what failed.
// a file could not be created or written: its name
inline constexpr char write_failed[] = "%sに書き込めませんでした。";
// why a file could not be created or written, after write_failed: the disk is full (or the
// user's quota used up), the file system is read-only, permission is denied, the file would be
// too large, the name is a link to another file (symbolic or hard), the name is not a regular
// file; any other reason: the system's own text
inline constexpr char reason_no_space[] = "ディスクに空きがありません。";
inline constexpr char reason_read_only[] = "読み取り専用のファイルシステムです。";
inline constexpr char reason_permission[] = "アクセスが許可されていません。";
inline constexpr char reason_too_large[] = "ファイルが大きすぎます。";
inline constexpr char reason_link[] = "別のファイルへのリンクです。";
inline constexpr char reason_not_regular[] = "通常のファイルではありません。";
inline constexpr char reason_other[] = "（%s）";
// a file could not be opened or read: its name
inline constexpr char read_failed[] = "%sを読み込めませんでした。";
// a scratch file failed: its name
inline constexpr char scratch_failed[] = "作業ファイル%sの読み書きに失敗しました。";
// pai.dat ended before the letter e
inline constexpr char pai_incomplete[] = "pai.datの内容が途中で終わっています。";
// the digits written differ from the known digits of π: the old pi.dat stays
inline constexpr char result_mismatch[] = "計算結果が既知の円周率と一致しません。pi.datは元のままです。";
// a product's rounding error reached half a unit: the digits cannot be trusted
inline constexpr char precision_lost[] = "計算精度が不足しました。pi.datは元のままです。";
// another command holds the working directory
inline constexpr char dir_busy[] = "このフォルダでは別の計算が実行中です。";
// the working directory cannot be opened for its lock, or it has been removed
inline constexpr char dir_unusable[] = "作業フォルダを使用できません。";
// the working directory cannot be written (read-only file system or permissions)
inline constexpr char dir_read_only[] = "作業フォルダに書き込めません。";
// a fixed name is taken by something that is not a regular file: its name
inline constexpr char not_regular_file[] = "%sは通常のファイルではありません。";
// a user file that a run replaces or appends to is write-protected: its name
inline constexpr char write_protected[] = "%sは書き込みが禁止されています。";
// the working directory's disk has too little free room for the run: MB needed (whole part,
// tenths), MB free (whole part, tenths)
inline constexpr char no_disk_room[] =
    "ディスクの空き容量が不足です。必要な容量=%lld.%dMB 空き容量=%lld.%dMB";

// The window's texts beyond the form's captions.
// the compute button while a run is under way
inline constexpr char stop_button[] = "中止";
// status area: hours, minutes, seconds since the run started
inline constexpr char status_elapsed[] = "経過 %d時間 %s分 %s秒";
// status area, after the elapsed time: hours, minutes, seconds of the estimated time left
inline constexpr char status_left[] = "　残り約 %d時間 %s分 %s秒";
// status area, after the elapsed time, while there is no estimate yet
inline constexpr char status_estimating[] = "　残り時間を見積もっています";
// status area, after the elapsed time of a stopped run
inline constexpr char status_stopped[] = "　計算を中止しました。";
// status area, after the elapsed time of a finished run
inline constexpr char status_finished[] = "　計算が終了しました。";
// window title during a run: the percentage done
inline constexpr char title_percent[] = "kelvoru — %d%%";
// question when the window is closed during a run, and its two buttons
inline constexpr char close_question[] = "計算を中止して終了しますか？";
inline constexpr char yes[] = "はい";
inline constexpr char no[] = "いいえ";
// status area: the working folder's path
inline constexpr char work_folder[] = "作業フォルダ：%s";
// the button that opens the working folder in the desktop's file manager
inline constexpr char open_folder[] = "フォルダを開く";

// The size label of each list index: 11 bytes in CP932, right-aligned with ASCII blanks.
inline constexpr const char* size_labels[15] = {
    "    1.6万桁",
    "    3.2万桁",
    "    6.5万桁",
    "     13万桁",
    "     26万桁",
    "     52万桁",
    "    104万桁",
    "    209万桁",
    "    419万桁",
    "    838万桁",
    "   1677万桁",
    "   3355万桁",
    "   6710万桁",
    "1億3421万桁",
    "2億6843万桁",
};

// The explanation, 30 lines; lines 13 to 27 are two right-aligned fields of 17 CP932 bytes.
inline constexpr const char* explanation[30] = {
    "１．プログラムについて",
    "    プログラム名をケルボルとします。ガウス・ルジャンドル",
    "    の公式を利用して円周率を計算しています。",
    "２．動作するＯＳ",
    "　　Window95,Windows98,WindowsNT上での動作を確認しています。",
    "３．最大計算桁数",
    "　　１ギガバイトのメモリで２億６８４３万桁まで計算します。",
    "４．１０４万桁当たりの必要メモリ等",
    "    メモリは約４メガバイト、ハ－ドディスクは約７メガバイト",
    "    の容量が必要です。",
    "５．計算速度",
    "    PIII-550MHz、メモリ1024MB、SCSIハ－ドディスク9GB環境で",
    "          1.6万桁              1秒",
    "          3.2万桁              3秒",
    "          6.5万桁              7秒",
    "           13万桁             14秒",
    "           26万桁             32秒",
    "           52万桁          1分12秒",
    "          104万桁          2分40秒",
    "          209万桁          6分03秒",
    "          419万桁         13分48秒",
    "          838万桁         29分45秒",
    "         1677万桁    1時間04分21秒",
    "         3355万桁    2時間24分57秒",
    "         6710万桁    5時間03分29秒",
    "      1億3421万桁   11時間00分15秒",
    "      2億6843万桁   23時間59分56秒",
    "    ･K6/2、K6/3でもある程度の計算速度を保持しています。",
    "※このソフトの使用により生じたいかなる不利益については",
    "  責任を負いかねます。",
};

// The window: the label over the digit list and the four buttons.
inline constexpr char digits_label[] = "求める桁数";
inline constexpr char compute_button[] = "計算";
inline constexpr char records_button[] = "記録";
inline constexpr char explain_button[] = "説明";
inline constexpr char exit_button[] = "終了";

// The window's digit list, list index k = 0 … 14 for 2^(k+14) digits: full-width digits,
// aligned for the list's fixed-pitch font (items 3 to 5 begin with the full-width blank U+3000;
// item 8 ends with three blanks).
inline constexpr const char* size_items[15] = {
    "       １．６万桁",
    "       ３．２万桁",
    "       ６．５万桁",
    "　       １３万桁",
    "　       ２６万桁",
    "　       ５２万桁",
    "       １０４万桁",
    "       ２０９万桁",
    "       ４１９万桁   ",
    "       ８３８万桁",
    "     １６７７万桁",
    "     ３３５５万桁",
    "     ６７１０万桁",
    " １億３４２１万桁",
    " ２億６８４３万桁",
};

// The window program's --help.
inline constexpr char window_help[] =
    "Usage: kelvoru [OPTION]\n"
    "\n"
    "Opens the kelvoru window, which computes the decimal digits of pi (16384 to\n"
    "268435456 digits) by the Gauss-Legendre iteration. It works in the directory it\n"
    "was started from: pi.dat the digits, pi.log one line per run (CP932), kiroku.dat\n"
    "the best time of every size. The menu entry starts it through kelvoru-launch in\n"
    "${XDG_DATA_HOME:-~/.local/share}/kelvoru. For a terminal, see kelvoru-cli.\n"
    "\n"
    "Options:\n"
    "  -h, --help     show this help and exit\n"
    "  --version      show the version and exit\n"
    "The standard options of Qt (-platform, -style, ...) are accepted too.\n"
    "\n"
    "Exit status:\n"
    "  0    the window was closed\n"
    "  1    the exit button ended the program\n"
    "  130, 143  SIGINT, SIGTERM: a run under way was stopped first\n";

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
inline constexpr char compute_needs_size[] =
    "'compute' needs SIZE: a list index 0-14 or a digit count 16384 ... 268435456";
// the argument
inline constexpr char bad_size[] =
    "invalid SIZE '%s': expected a list index 0-14 or a digit count 16384, 32768, 65536, ..., "
    "268435456 (a power of two)";
// the directory, the reason
inline constexpr char bad_dir[] = "cannot work in directory '%s': %s";
// --json given to a command that has no document: the command
inline constexpr char no_json[] = "'%s' has no --json output";
// the line after a usage error
inline constexpr char usage_hint[] = "Try 'kelvoru-cli --help'.";
// Ctrl-C or a termination signal ended the run after, or before, the result files were saved
inline constexpr char interrupted_saved[] = "interrupted after the results were saved";
inline constexpr char interrupted_unchanged[] = "interrupted; no file was changed";
// stdout could not be written: without a reason, with the system's reason
inline constexpr char write_error[] = "write error";
inline constexpr char write_error_reason[] = "write error: %s";
// fewer worker threads than asked for could be started: started, asked, started
inline constexpr char threads_short[] = "only %d of %d threads could be started; going on with %d";

// --help: the commands' lines, after the name and its arguments
inline constexpr char help_compute[] =
    "compute pi; SIZE: list index 0-14, or digits 16384 ... 268435456";
inline constexpr char help_records[] = "show the best time of every size (from kiroku.dat)";
inline constexpr char help_explain[] = "show the explanation text";
inline constexpr char help_verify[] = "check FILE (default pi.dat) against the known digits of pi";
// --help: before the commands' lines
inline constexpr char help_head[] =
    "Usage: kelvoru-cli [--dir DIR] [--threads N] [--json] [--] COMMAND [SIZE | FILE]\n"
    "\n"
    "Computes the decimal digits of pi by the Gauss-Legendre iteration and keeps the\n"
    "result files in the working directory. Options may stand before or after COMMAND.\n"
    "\n"
    "Commands:\n";
// --help: the heading of the sizes table, its last line the columns' names, right-aligned over
// the columns "  %5d  %11s  %8s  %9s  %9s" (index, digits, time, memory, disk)
inline constexpr char sizes_head[] =
    "Sizes (SIZE is the index or the digit count). Time: a whole run on two threads\n"
    "of a 2-core AMD EPYC virtual machine. Memory: what the run allocates; the\n"
    "program adds about 4 MB. Disk: the scratch files, whose room pi.dat reuses.\n"
    "  index       digits      time     memory       disk\n";
// --help: after the sizes table; the message box caption
inline constexpr char help_tail[] =
    "\n"
    "Options:\n"
    "  --dir DIR         work in DIR instead of the current directory\n"
    "  --threads N       threads for the arithmetic, 1-64 (default: the usable processors)\n"
    "  --json            compute, records, verify: print one JSON document on stdout\n"
    "                    (the progress lines and messages then go to stderr)\n"
    "  -h, --help        show this help and exit\n"
    "  --version         show the version and exit\n"
    "  --                end the options: what follows is COMMAND and SIZE or FILE\n"
    "\n"
    "Files (in the working directory): pi.dat the digits, pi.log one line per run (CP932),\n"
    "kiroku.dat the best time of every size; i1.dat ... i6.dat and pai.dat during a run.\n"
    "\n"
    "Output: the progress and the lists go to stdout, one line at a time; warnings go to\n"
    "stderr as \"%s: <text>\". When stderr is a terminal, a status line there shows the\n"
    "pass, the elapsed time and an estimate of the time left. verify prints its verdict\n"
    "on stdout, or on stderr why FILE is no pi.dat.\n"
    "\n"
    "Exit status:\n"
    "  0    the command ended normally (compute: the digits are in pi.dat, checked\n"
    "       against the known digits of pi; verify: FILE holds them, all correct)\n"
    "  1    the command ended with a warning, which names what failed (verify: FILE\n"
    "       does not hold the known digits of pi, or is no pi.dat of any size)\n"
    "  2    usage error: unknown command or option, bad SIZE or N, unusable --dir\n"
    "  130  interrupted (Ctrl-C), 143 terminated (SIGTERM): scratch and temporary files\n"
    "       are removed, pi.dat, pi.log and kiroku.dat are as they were\n";

// The verdict of verify on a file, after its name: the digit count with commas (all correct);
// the file's size in bytes with commas (no pi.dat of any size); the system's reason (it cannot
// be read)
inline constexpr char verify_correct[] = "%s digits of π, all correct";
inline constexpr char verify_wrong_digits[] = "does not match the known digits of π";
inline constexpr char verify_wrong_length[] =
    "not a pi.dat of any size (%s bytes; a pi.dat of 16,384 ... 268,435,456 digits has 18,043 "
    "... 295,547,441 bytes)";
inline constexpr char verify_directory[] = "is a directory, not a pi.dat";
inline constexpr char verify_not_regular[] = "not a regular file";
inline constexpr char verify_changed[] = "changed while it was being read";
inline constexpr char verify_unreadable[] = "cannot be read: %s";

// The status line: percent done, the time left ("~h:mm:ss") or status_line_estimating, the elapsed
// time, passes done, passes announced, digits
inline constexpr char status_line[] =
    "kelvoru: %d%%, left %s, elapsed %s, pass %d of %d, %ld digits";
inline constexpr char status_line_estimating[] = "estimating";

}  // namespace text
