// The window's own texts, UTF-8: its controls, its status area, its title and its --help. Shown
// through local_text (text/language.h) like the run's texts (text/texts.h); po/check-catalogs
// takes them all.
#pragma once

namespace text {

// The window's texts beyond the form's captions.
// the compute button while a run is under way
inline constexpr char stop_button[] = "中止";
// status area: hours, minutes, seconds since the run started
inline constexpr char status_elapsed[] = "経過 %d時間 %s分 %s秒";
// status area: seconds with two decimals since the run started, for a time under a minute
inline constexpr char status_elapsed_seconds[] = "経過 %s秒";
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
// status area: 計算 refused because another run holds the working folder
inline constexpr char status_folder_busy[] = "別の計算がこのフォルダを使っているため、計算を始めませんでした。";
// status area: the working folder's path
inline constexpr char work_folder[] = "作業フォルダ：%s";
// the chart of the best times beside the records: its window's title, its title, its axes,
// the name of a thread count's series (the threads; one thread), the name of the fitted growth
inline constexpr char chart_window_title[] = "kelvoru — 記録のグラフ";
inline constexpr char chart_title[] = "桁数ごとの最高記録（runs.db）";
inline constexpr char chart_axis_digits[] = "桁数";
inline constexpr char chart_axis_seconds[] = "秒";
inline constexpr char chart_threads[] = "%dスレッド";
inline constexpr char chart_one_thread[] = "1スレッド";
inline constexpr char chart_expected[] = "n·log²n に比例（このマシンに当てはめ）";
// the button that opens the working folder in the desktop's file manager
inline constexpr char open_folder[] = "フォルダを開く";
// box when the file manager could not open the working folder: the folder's path
inline constexpr char open_folder_failed[] = "フォルダを開けませんでした。ファイルマネージャーで開いてください：\n%s";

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

// The window program without a display that answers, on stderr: the values of DISPLAY and
// WAYLAND_DISPLAY (empty when unset)
inline constexpr char no_display[] =
    "kelvoru: cannot open the window: no display answers (DISPLAY=\"%s\", WAYLAND_DISPLAY=\"%s\"); "
    "in a terminal, kelvoru-cli computes without one (kelvoru-cli compute 6)";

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
    "  1    the exit button ended the program, or no display answers (DISPLAY,\n"
    "       WAYLAND_DISPLAY): the program says so in one line\n"
    "  130, 143  SIGINT, SIGTERM: a run under way was stopped first\n";

}  // namespace text
