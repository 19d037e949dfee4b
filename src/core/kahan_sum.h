#pragma once
// Compensated (Kahan) summation in value order: sums of many nearly equal terms keep
// their digits.

class TKahanSum {
 public:
  void Add(double v) {
    const double y = v - FCompensation;
    const double t = FSum + y;
    FCompensation = (t - FSum) - y;
    FSum = t;
  }
  double Sum() const { return FSum; }

 private:
  double FSum = 0.0;
  double FCompensation = 0.0;
};
