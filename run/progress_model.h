// The progress model of a run: what fraction of its work is done, and how long the rest takes.
//
// A run is a row of stages: the set-up (stage 0, making the scratch files), the initial values
// (stage 1), the passes 1 … loops (stages 2 … loops + 1), the final quotient (stage loops + 2)
// and the writing of the digits up to the written pi.dat (stage loops + 3). Each stage weighs
// its share of the run's time, measured on whole runs of every size with bench/progress (the
// passes all cost the same but the last, which takes its difference from a series at about a
// quarter of the work; the other stages are given in passes). Inside a stage that
// computes, the work meter's count against the stage's expected count says how far it is.
#pragma once

#include <cstdint>

// The time of the stages other than the passes, in passes, for list index k.
struct StageWeights {
  double setup;     // making the scratch files
  double initial;   // the initial values: two square roots
  double quotient;  // the final quotient: a reciprocal to half the words and a division
  double writing;   // the decimal text, pai.dat and pi.dat
};
StageWeights stage_weights(int32_t k);

class ProgressModel {
 public:
  // For list index k (0 … 14) and its loops = k + 11 passes.
  ProgressModel(int32_t k, int32_t loops);

  int32_t stages() const { return loops_ + 4; }
  // The fraction of the run done when stage is within (0 … 1) of the way through; stage ≥
  // stages() is the end (1).
  double fraction(int32_t stage, double within) const;
  // The expected work meter count (fastmul/work_meter.h) of stage for transform length n: the
  // initial values 30n, a pass 22n, the last pass 5n, the final quotient 17n; 0 for the set-up
  // and the writing, which do not use the meter.
  double expected_work(int32_t stage, int32_t n) const;

 private:
  int32_t loops_;
  StageWeights weights_;
  double total_;  // the sum of all weights, in passes
};

// Seconds left when fraction of the run took elapsed seconds: elapsed · (1 − f) / f, the
// rest of the work at the pace so far. −1 (no estimate) when fraction is not above 0.
double time_left(double elapsed, double fraction);
