#include "catalogue/exact_factor.h"

#include <cmath>
#include <cstdlib>

namespace catalogue {
namespace {

// A double-double times 2^two. The pair is kept with its high part in
// [0.5, 1), so that a long product never leaves the doubles' range before
// it is rounded.
struct Wide {
  double high = 1, low = 0;
  long two = 0;
};

// a + b as a sum and its rounding error, for |a| >= |b|.
Wide QuickSum(double a, double b, long two) {
  const double s = a + b;
  return {s, b - (s - a), two};
}

Wide Normalized(Wide w) {
  if (w.high == 0 || !std::isfinite(w.high)) return w;
  int e = 0;
  w.high = std::frexp(w.high, &e);
  w.low = std::ldexp(w.low, -e);
  w.two += e;
  return w;
}

Wide Times(const Wide& a, const Wide& b) {
  const double p = a.high * b.high;
  double e = std::fma(a.high, b.high, -p);
  e += a.high * b.low + a.low * b.high;
  return Normalized(QuickSum(p, e, a.two + b.two));
}

// a − q·b, exactly enough for the next quotient digit.
Wide Remainder(const Wide& a, double q, const Wide& b) {
  const double p = q * b.high;
  const double pe = std::fma(q, b.high, -p);
  // a.high − p is exact: q is a's high part over b's, so p is close to it.
  const double d = a.high - p;
  return {d, (a.low - pe) - q * b.low, a.two};
}

Wide Over(const Wide& a, const Wide& b) {
  const double q1 = a.high / b.high;
  const Wide r = Remainder(a, q1, b);
  const double q2 = (r.high + r.low) / b.high;
  return Normalized(QuickSum(q1, q2, a.two - b.two));
}

Wide Power(Wide base, unsigned long n) {
  Wide result;
  while (n > 0) {
    if ((n & 1) != 0) result = Times(result, base);
    n >>= 1;
    if (n > 0) base = Times(base, base);
  }
  return result;
}

const Wide kTen = Normalized({10, 0, 0});

}  // namespace

ExactScale::ExactScale(const ExactFactor& factor) : ten_(factor.Power) {
  const Wide w = Normalized(QuickSum(factor.High, factor.Low, 0));
  high_ = w.high;
  low_ = w.low;
  two_ = w.two;
}

void ExactScale::Multiply(const ExactScale& other, int power) {
  if (power == 0) return;
  const Wide raised = Power({other.high_, other.low_, other.two_}, static_cast<unsigned long>(std::abs(power)));
  const Wide self{high_, low_, two_};
  const Wide product = power > 0 ? Times(self, raised) : Over(self, raised);
  high_ = product.high;
  low_ = product.low;
  two_ = product.two;
  ten_ += other.ten_ * power;
}

double ExactScale::Apply(double amount) const {
  Wide w = Times(Normalized({amount, 0, 0}), {high_, low_, two_});
  if (ten_ != 0) {
    const Wide tens = Power(kTen, static_cast<unsigned long>(std::labs(ten_)));
    w = ten_ > 0 ? Times(w, tens) : Over(w, tens);
  }
  // The pair's high part is its nearest double; only the range is left.
  const long most = 1100;
  if (w.two > most) return std::copysign(HUGE_VAL, w.high);
  if (w.two < -most) return std::copysign(0.0, w.high);
  return std::ldexp(w.high, static_cast<int>(w.two));
}

}  // namespace catalogue
