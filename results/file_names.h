// The fixed names of the files a run works with, all in the working directory.
#pragma once

namespace file_name {

inline constexpr char records[] = "kiroku.dat";           // best time per size
inline constexpr char records_temp[] = "kiroku.dat.tmp";  // the new records until renamed
inline constexpr char commit_mark[] = "kiroku.dat.commit";  // a commit of both under way
inline constexpr char result[] = "pi.dat";                // the grouped digits
inline constexpr char result_temp[] = "pi.dat.tmp";       // the new digits until renamed
inline constexpr char number_text[] = "pai.dat";          // the decimal text, until copied
inline constexpr char log[] = "pi.log";                   // one line per successful run
inline constexpr char history[] = "runs.db";              // every run and failed check (SQLite)

// The scratch files: i1 and i2 hold transforms, i3 and i4 numbers of the Newton steps, i5 and
// i6 the values of the iteration that have no buffer of their own.
inline constexpr const char* scratch[6] = {"i1.dat", "i2.dat", "i3.dat",
                                           "i4.dat", "i5.dat", "i6.dat"};
inline constexpr char iteration_a[] = "i5.dat";
inline constexpr char iteration_b[] = "i6.dat";

}  // namespace file_name
