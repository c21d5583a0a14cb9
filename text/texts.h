// The texts the run itself shows, UTF-8, whichever front end it runs under: the system's
// Japanese message boxes, memo line formats in printf style with their arguments named beside
// them, the size labels and the explanation. The window's own texts are in app/window_texts.h,
// the terminal program's in cli/terminal_texts.h.
//
// Each text is shown through local_text (text/language.h): these texts are the message ids of
// the catalogs in po/, shown as they stand in Japanese (the C locale's language too). Every
// string here is a text to translate (po/check-catalogs takes them all); the log line's pieces,
// which never change with the language, are in results/log_format.h.
#pragma once

namespace text {

// the program's title in the user's language: the caption of every message box and the
// prefix of the terminal program's warnings
inline constexpr char program_title[] = "円周率";
// no digit count chosen
inline constexpr char no_size[] = "桁数を設定してください。";
// a buffer cannot be allocated, or the run does not fit in memory
inline constexpr char no_memory[] = "メモリが不足です。";
// physical MB, free MB, memory used in kB
inline constexpr char memory_line_kb[] = "物理メモリ=%dMB 空きメモリ=%dMB 使用メモリ=%dkB";
// physical MB, free MB, memory used in MB
inline constexpr char memory_line_mb[] = "物理メモリ=%dMB 空きメモリ=%dMB 使用メモリ=%dMB";
// digit count (count_text: plain as the system writes it, with separators in English),
// announced loops
inline constexpr char run_announcement[] = "円周率を%s桁まで計算します。%d回のル－プとなります。";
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
// after the lines above when other work shared the processors: the run's seconds with three
// decimals, the share of the processors' time that other work took, in percent
inline constexpr char run_disturbed[] =
    "%s秒　他の処理が同時にプロセッサの%d%%を使ったため、この時間は比較に使えません。";
// the same when the hypervisor of a virtual machine took the processors: seconds, percent
inline constexpr char run_stolen[] =
    "%s秒　仮想マシンのホストがプロセッサの%d%%を取ったため、この時間は比較に使えません。";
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
// why a file is not used, after write_failed or read_failed: it belongs to another user; the
// run history holds no table of runs in the form this program writes
inline constexpr char reason_not_owner[] = "別のユーザーのファイルです。";
inline constexpr char reason_not_history[] = "実行履歴の形式ではありません。";
// a file could not be opened or read: its name
inline constexpr char read_failed[] = "%sを読み込めませんでした。";
// the run history was damaged and has been renamed: the name it now has
inline constexpr char history_moved_aside[] =
    "履歴runs.dbが壊れていたため%sに移し、新しい履歴を始めました。";
// rows of the run history whose figures cannot be a run's were left out: their count
inline constexpr char history_rows_skipped[] = "runs.dbの%d行は値が正しくないため読み飛ばしました。";
// the leftovers of an interrupted record update did not vouch for each other and were removed
inline constexpr char commit_mark_refused[] =
    "中断された記録の更新（kiroku.dat.commit、kiroku.dat.tmp）が正しくないため削除しました。kiroku.datは元のままです。";
// kiroku.dat was damaged and has been renamed before the records were made anew: its new name
inline constexpr char records_kept_aside[] =
    "kiroku.datが壊れていたため%sに移し、記録を作り直しました。";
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
// the working directory was removed while a run computed: its path
inline constexpr char dir_removed[] = "作業フォルダ%sが削除されました。";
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

// Below the records list, in both front ends (run/history_best.h); the history's best times
// and the machine.
// records, below the list: the heading; a line: digits with commas, threads, seconds
inline constexpr char records_history_head[] = "Best times in runs.db, by threads:";
inline constexpr char records_history_line[] = "%11s digits, threads %2d: %10.3f s";
// the machine: processor, logical processors, memory, memory available
inline constexpr char machine_hardware[] = "%s, %s logical processors, %s memory (%s available)";
// records, last line: the machine (machine_hardware), distribution, kernel, version, compiler,
// instruction set
inline constexpr char this_machine[] = "This machine: %s; %s, %s; kelvoru %s, %s, %s";

// The machine of the reference times (run/reference_times.h), as --help and a translated
// explanation name it.
inline constexpr char reference_machine[] = "2コアのIntel Xeon仮想マシン（24 GB、Debian 12、2026年12月18日計測）";

}  // namespace text
