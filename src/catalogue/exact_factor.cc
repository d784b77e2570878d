#include "catalogue/exact_factor.h"

#include <array>
#include <cmath>
#include <cstdlib>

namespace catalogue {
namespace {

// A double-double times 2^two. The binary exponent takes over when the
// pair drifts far from 1, so that a long product never leaves the doubles'
// range before it is rounded.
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
  // Most products stay well inside: no scaling for them.
  const double size = std::fabs(w.high);
  if (size > 0x1p-400 && size < 0x1p400) return w;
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
  if (n == 1) return base;
  Wide result;
  while (n > 0) {
    if ((n & 1) != 0) result = Times(result, base);
    n >>= 1;
    if (n > 0) base = Times(base, base);
  }
  return result;
}

const Wide kTen = Normalized({10, 0, 0});

// 10^n, exact as a double-double up to 10^45 (5^45 < 2^106): the common
// powers from a table, since every term of a conversion applies one.
Wide TenTo(unsigned long n) {
  static const std::array<Wide, 46> kTens = [] {
    std::array<Wide, 46> tens;
    for (std::size_t i = 1; i < tens.size(); ++i) tens[i] = Times(tens[i - 1], kTen);
    return tens;
  }();
  return n < kTens.size() ? kTens[n] : Power(kTen, n);
}

}  // namespace

ExactScale::ExactScale(const ExactFactor& factor) : ten_(factor.Power) {
  const Wide w = QuickSum(factor.High, factor.Low, 0);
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
    const Wide tens = TenTo(static_cast<unsigned long>(std::labs(ten_)));
    w = ten_ > 0 ? Times(w, tens) : Over(w, tens);
  }
  // The pair's high part is its nearest double; only the range is left.
  const long most = 1100;
  if (w.two > most) return std::copysign(HUGE_VAL, w.high);
  if (w.two < -most) return std::copysign(0.0, w.high);
  return w.two == 0 ? w.high : std::ldexp(w.high, static_cast<int>(w.two));
}

}  // namespace catalogue
