// valarray against element-wise loops over std::vector (an independent model), on random
// data of several sizes: operators in their three forms, compound assignments, the math
// functions, the members, and reads and writes through slices, gslices, masks and index
// arrays.
#include <vek/complex>
#include <vek/valarray>

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <random>
#include <utility>
#include <vector>

namespace {

// Checks vek::valarray by doing each operation twice, once on the valarray and once as a plain
// loop over a std::vector, and comparing the elements exactly. Operators and functions are listed
// in tables that pair an element rule with the array operation, and the Check functions walk them
// over random data. Selections work the same way: a maker draws a selector along with the index
// list it stands for, and CheckSelection applies both to copies of one source. The remaining tests
// use fixed values for lengths, overlapping views and exceptions. Generators have fixed seeds, so
// runs repeat.
typedef vek::valarray<int> VI;
typedef vek::valarray<double> VD;
typedef vek::valarray<bool> VB;
typedef vek::valarray<size_t> VS;

// Size 0 is included, so code driven by this table must not read a first element or take a
// remainder by n without a guard.
const size_t kSizes[] = {0, 1, 7, 100, 1000};

// The elements of an array, or of an expression read element by element.
template <class V>
std::vector<typename V::value_type> Elements(const V& v) {
  std::vector<typename V::value_type> out;
  for (size_t i = 0; i < v.size(); ++i) out.push_back(v[i]);
  return out;
}
template <class T>
vek::valarray<T> Valarray(const std::vector<T>& v) {
  return vek::valarray<T>(v.data(), v.size());
}

// Integers that every operator accepts: nonzero (divisors) and small (shift counts).
std::vector<int> RandomInts(std::mt19937& rng, size_t n) {
  std::vector<int> v(n);
  // Values run from 1 to 15. The largest shift, 15 << 15, is 491520 and fits an int, as does the
  // largest product, 225.
  for (int& x : v) x = int(rng() % 15) + 1;
  return v;
}
// Doubles inside the domain of every math function, acos and log included.
std::vector<double> RandomDoubles(std::mt19937& rng, size_t n) {
  // acos and asin need arguments within [-1, 1] and log needs them above 0. The range also stays
  // clear of the end points, where results become zero or infinite.
  std::uniform_real_distribution<double> d(0.01, 0.99);
  std::vector<double> v(n);
  for (double& x : v) x = d(rng);
  return v;
}

// One function of two operands in its three forms (array with array, array with scalar,
// scalar with array), each also with temporaries as operands, and its element rule; R is
// the element type of the result.
template <class T, class R>
struct FormsCase {
  typedef vek::valarray<T> V;
  typedef vek::valarray<R> Result;
  const char* name;
  std::function<R(T, T)> model;
  std::function<Result(const V&, const V&)> array_array, temp_array, array_temp, temp_temp;
  std::function<Result(const V&, const T&)> array_scalar, temp_scalar;
  std::function<Result(const T&, const V&)> scalar_array, scalar_temp;
};

// Every form of one generic operation: op(x, y) on elements, arrays and temporary copies.
template <class T, class R, class Op>
FormsCase<T, R> Forms(const char* name, Op op) {
  typedef vek::valarray<T> V;
  return {name,
          [op](T x, T y) { return R(op(x, y)); },
          [op](const V& x, const V& y) { return op(x, y); },
          [op](const V& x, const V& y) { return op(V(x), y); },
          [op](const V& x, const V& y) { return op(x, V(y)); },
          [op](const V& x, const V& y) { return op(V(x), V(y)); },
          [op](const V& x, const T& y) { return op(x, y); },
          [op](const V& x, const T& y) { return op(V(x), y); },
          [op](const T& x, const V& y) { return op(x, y); },
          [op](const T& x, const V& y) { return op(x, V(y)); }};
}
// The same expression of LHS and RHS serves as the element rule and, over valarrays, as the
// operation under test (math functions found by argument-dependent lookup); temporaries
// reach it as temporaries.
#define LHS std::forward<decltype(x)>(x)
#define RHS std::forward<decltype(y)>(y)
#define FORMS(T, R, expr) Forms<T, R>(#expr, [](auto&& x, auto&& y) { return expr; })

template <class T, class R>
std::vector<R> Zip(const std::vector<T>& a, const std::vector<T>& b,
                   const std::function<R(T, T)>& f) {
  // Stops at the shorter input, the same rule valarrays of different lengths follow here. T and R
  // are deduced from a std::function, so a bare lambda would not match the parameter.
  std::vector<R> out;
  for (size_t i = 0; i < a.size() && i < b.size(); ++i) out.push_back(f(a[i], b[i]));
  return out;
}

template <class T, class R>
void CheckForms(const FormsCase<T, R>& c, const std::vector<T>& a, const std::vector<T>& b) {
  const vek::valarray<T> va = Valarray(a), vb = Valarray(b);
  const T s = b.empty() ? T(1) : b[0];
  const std::vector<T> scalar(a.size(), s);
  const std::vector<R> both = Zip(a, b, c.model), left = Zip(a, scalar, c.model),
                       right = Zip(scalar, a, c.model);
  for (auto form : {c.array_array, c.temp_array, c.array_temp, c.temp_temp})
    EXPECT_EQ(Elements(form(va, vb)), both) << c.name;
  for (auto form : {c.array_scalar, c.temp_scalar})
    EXPECT_EQ(Elements(form(va, s)), left) << c.name;
  for (auto form : {c.scalar_array, c.scalar_temp})
    EXPECT_EQ(Elements(form(s, va)), right) << c.name;
}

// One compound assignment with an array and with a scalar, and the operator it applies.
template <class T>
struct CompoundCase {
  typedef vek::valarray<T> V;
  const char* name;
  std::function<T(T, T)> model;
  // The functions change their first argument in place and return nothing, so a caller has to
  // supply a fresh array for each one.
  std::function<void(V&, const V&)> with_array;
  std::function<void(V&, const T&)> with_scalar;
};
// clang-format off
#define COMPOUND(T, op)                                                     \
  CompoundCase<T>{                                                          \
      #op "=", [](T a, T b) { return T(a op b); },                          \
      [](vek::valarray<T>& x, const vek::valarray<T>& y) { x op##= y; },    \
      [](vek::valarray<T>& x, const T& y) { x op##= y; }}
// clang-format on

template <class T>
void CheckCompound(const CompoundCase<T>& c, const std::vector<T>& a, const std::vector<T>& b) {
  const T s = b.empty() ? T(1) : b[0];
  vek::valarray<T> x = Valarray(a);
  c.with_array(x, Valarray(b));
  EXPECT_EQ(Elements(x), Zip(a, b, c.model)) << c.name;
  // The array form has already modified x, so the start values are restored before the scalar form
  // runs.
  x = Valarray(a);
  c.with_scalar(x, s);
  EXPECT_EQ(Elements(x), Zip(a, std::vector<T>(a.size(), s), c.model)) << c.name;
}

// Every operator and compound assignment of the tables, on random arrays of every size.
template <class T>
void CheckOperatorTables(const std::vector<FormsCase<T, T>>& operators,
                         const std::vector<CompoundCase<T>>& compounds,
                         std::vector<T> (*random)(std::mt19937&, size_t)) {
  std::mt19937 rng(1);
  for (size_t n : kSizes) {
    // The order in which the two random arguments are evaluated is unspecified, so compilers may
    // swap the operands. The checks hold either way because both come from the same generator.
    for (const auto& c : operators) CheckForms(c, random(rng, n), random(rng, n));
    for (const auto& c : compounds) CheckCompound(c, random(rng, n), random(rng, n));
  }
}

TEST(Valarray, IntegerOperatorsMatchElementLoops) {
  // clang-format off
  const std::vector<FormsCase<int, int>> operators = {
      FORMS(int, int, LHS * RHS),  FORMS(int, int, LHS / RHS),  FORMS(int, int, LHS % RHS),
      FORMS(int, int, LHS + RHS),  FORMS(int, int, LHS - RHS),  FORMS(int, int, LHS ^ RHS),
      FORMS(int, int, LHS & RHS),  FORMS(int, int, LHS | RHS),  FORMS(int, int, LHS << RHS),
      FORMS(int, int, LHS >> RHS)};
  // clang-format on
  const std::vector<CompoundCase<int>> compounds = {
      COMPOUND(int, *), COMPOUND(int, /), COMPOUND(int, %), COMPOUND(int, +),  COMPOUND(int, -),
      COMPOUND(int, ^), COMPOUND(int, &), COMPOUND(int, |), COMPOUND(int, <<), COMPOUND(int, >>)};
  CheckOperatorTables(operators, compounds, RandomInts);
}

TEST(Valarray, FloatingOperatorsAndFunctionsMatchElementLoops) {
  // clang-format off
  const std::vector<FormsCase<double, double>> operators = {
      FORMS(double, double, LHS * RHS),     FORMS(double, double, LHS / RHS),
      FORMS(double, double, LHS + RHS),     FORMS(double, double, LHS - RHS),
      FORMS(double, double, pow(LHS, RHS)), FORMS(double, double, atan2(LHS, RHS))};
  // clang-format on
  const std::vector<CompoundCase<double>> compounds = {COMPOUND(double, *), COMPOUND(double, /),
                                                       COMPOUND(double, +), COMPOUND(double, -)};
  CheckOperatorTables(operators, compounds, RandomDoubles);
}

// The comparisons and logical operators give arrays of bool.
TEST(Valarray, ComparisonsAndLogicalOperatorsMatchElementLoops) {
  // clang-format off
  const FormsCase<int, bool> cases[] = {
      FORMS(int, bool, LHS == RHS), FORMS(int, bool, LHS != RHS), FORMS(int, bool, LHS < RHS),
      FORMS(int, bool, LHS > RHS),  FORMS(int, bool, LHS <= RHS), FORMS(int, bool, LHS >= RHS),
      FORMS(int, bool, LHS && RHS), FORMS(int, bool, LHS || RHS)};
  // clang-format on
  std::mt19937 rng(3);
  for (size_t n : kSizes) {
    std::vector<int> a(n), b(n);
    for (size_t i = 0; i < n; ++i) a[i] = int(rng() % 3), b[i] = int(rng() % 3);
    for (const auto& c : cases) CheckForms(c, a, b);
  }
}

TEST(Valarray, UnaryOperatorsMatchElementLoops) {
  std::mt19937 rng(4);
  for (size_t n : kSizes) {
    std::vector<int> a = RandomInts(rng, n);
    // RandomInts never yields 0, so without these zeros !x would be false for every element.
    for (size_t i = 0; i < n; i += 3) a[i] = 0;
    std::vector<int> plus, minus, compl_;
    std::vector<bool> not_;
    for (int x : a)
      plus.push_back(+x), minus.push_back(-x), compl_.push_back(~x), not_.push_back(!x);
    const VI v = Valarray(a);
    EXPECT_EQ(Elements(+v), plus);
    EXPECT_EQ(Elements(-v), minus);
    EXPECT_EQ(Elements(~v), compl_);
    EXPECT_EQ(Elements(!v), not_);
  }
}

// The math functions give exactly what the C library gives for each element.
struct MathCase {
  const char* name;
  double (*model)(double);
  VD (*apply)(const VD&);
  VD (*apply_to_temporary)(const VD&);
};
// clang-format off
#define MATH_CASE(f) \
  MathCase{#f, [](double x) { return std::f(x); }, [](const VD& v) -> VD { return vek::f(v); }, \
           [](const VD& v) -> VD { return vek::f(VD(v)); }}
// clang-format on

TEST(Valarray, MathFunctionsMatchElementLoops) {
  const MathCase cases[] = {MATH_CASE(abs),   MATH_CASE(acos), MATH_CASE(asin), MATH_CASE(atan),
                            MATH_CASE(cos),   MATH_CASE(cosh), MATH_CASE(exp),  MATH_CASE(log),
                            MATH_CASE(log10), MATH_CASE(sin),  MATH_CASE(sinh), MATH_CASE(sqrt),
                            MATH_CASE(tan),   MATH_CASE(tanh)};
  std::mt19937 rng(5);
  for (size_t n : kSizes) {
    std::vector<double> a = RandomDoubles(rng, n);
    for (const MathCase& c : cases) {
      std::vector<double> expected;
      for (double x : a) expected.push_back(c.model(x));
      EXPECT_EQ(Elements(c.apply(Valarray(a))), expected) << c.name;
      EXPECT_EQ(Elements(c.apply_to_temporary(Valarray(a))), expected) << c.name;
    }
  }
  // Integer abs, and functions of another element type found through its own namespace.
  EXPECT_EQ(Elements(vek::abs(VI{-3, 0, 4})), (std::vector<int>{3, 0, 4}));
  typedef vek::complex<double> C;
  const vek::valarray<C> z = {C(1, 2), C(-3, 0.5), C(0, -1)};
  const vek::valarray<C> r = vek::sqrt(z);
  for (size_t i = 0; i < z.size(); ++i) {
    EXPECT_EQ(r[i].real(), vek::sqrt(z[i]).real());
    EXPECT_EQ(r[i].imag(), vek::sqrt(z[i]).imag());
  }
}

TEST(Valarray, ConstructorsAndAssignment) {
  std::mt19937 rng(6);
  for (size_t n : kSizes) {
    const std::vector<int> a = RandomInts(rng, n);
    EXPECT_EQ(Elements(VI(n)), std::vector<int>(n, 0));
    EXPECT_EQ(Elements(VI(7, n)), std::vector<int>(n, 7));
    const VI v(a.data(), n);
    EXPECT_EQ(Elements(v), a);
    VI copy(v);
    EXPECT_EQ(Elements(copy), a);
    VI moved(std::move(copy));
    EXPECT_EQ(Elements(moved), a);
    EXPECT_EQ(copy.size(), 0u);
    // Assignment from an array of another length takes that length.
    VI other(3, 2);
    other = v;
    EXPECT_EQ(Elements(other), a);
    VI& same = other;
    other = same;  // assignment to itself
    EXPECT_EQ(Elements(other), a);
    other = 9;
    EXPECT_EQ(Elements(other), std::vector<int>(n, 9));
    other.resize(n + 2, 4);
    EXPECT_EQ(Elements(other), std::vector<int>(n + 2, 4));
    other.resize(1);
    EXPECT_EQ(Elements(other), std::vector<int>(1, 0));
  }
  VI list = {5, 6, 7};
  EXPECT_EQ(Elements(list), (std::vector<int>{5, 6, 7}));
  list = {1};
  EXPECT_EQ(Elements(list), (std::vector<int>{1}));
  VI a = {1, 2}, b = {3, 4, 5};
  swap(a, b);
  EXPECT_EQ(Elements(a), (std::vector<int>{3, 4, 5}));
  EXPECT_EQ(Elements(b), (std::vector<int>{1, 2}));
}

int Twice(int x) { return 2 * x; }
// Takes its argument by const reference where Twice takes it by value, so that both overloads of
// apply are called.
int Square(const int& x) { return x * x; }

TEST(Valarray, ReductionsShiftsAndApplyMatchElementLoops) {
  std::mt19937 rng(7);
  for (size_t n : kSizes) {
    std::vector<int> a(n);
    for (int& x : a) x = int(rng() % 2001) - 1000;
    const VI v = Valarray(a);
    // For an empty array the expected sum, minimum and maximum are all 0, and a[0] is not touched.
    int sum = 0, lo = n ? a[0] : 0, hi = n ? a[0] : 0;
    for (int x : a) sum += x, lo = std::min(lo, x), hi = std::max(hi, x);
    EXPECT_EQ(v.sum(), sum);
    EXPECT_EQ(v.min(), lo);
    EXPECT_EQ(v.max(), hi);
    const long long ln = static_cast<long long>(n);
    // Besides small steps these cover a full turn, one past it and more than two turns. INT_MIN
    // has no positive counterpart in int, so negating it would overflow.
    const int shifts[] = {0,       1,       -1,         3,           -3,
                          int(n),  -int(n), int(n) + 1, -int(n) - 1, 2 * int(n) + 5,
                          INT_MAX, INT_MIN};
    for (int s : shifts) {
      std::vector<int> shifted(n), rotated(n);
      for (size_t i = 0; i < n; ++i) {
        // Computed in long long because i + INT_MAX does not fit an int.
        long long from = static_cast<long long>(i) + s;
        // A positive s moves elements towards the front. With n = 7 and s = 3, place 0 takes a[3],
        // and places 4 to 6 have no source and become 0.
        shifted[i] = from >= 0 && from < ln ? a[size_t(from)] : 0;
        // % keeps the sign of the dividend, so ln is added before a second %. With n = 7, i = 0
        // and s = -3 this gives -3, then 4, so a[4]. For n = 0 the loop never runs and nothing is
        // divided by zero.
        rotated[i] = a[size_t(((from % ln) + ln) % ln)];
      }
      EXPECT_EQ(Elements(v.shift(s)), shifted) << "shift " << s;
      EXPECT_EQ(Elements(v.cshift(s)), rotated) << "cshift " << s;
    }
    std::vector<int> twice, squares;
    for (int x : a) twice.push_back(2 * x), squares.push_back(x * x);
    EXPECT_EQ(Elements(v.apply(Twice)), twice);
    EXPECT_EQ(Elements(v.apply(Square)), squares);
  }
  // An empty array has value-initialised reductions.
  const VD empty;
  EXPECT_EQ(empty.sum(), 0.0);
  EXPECT_EQ(empty.min(), 0.0);
  EXPECT_EQ(empty.max(), 0.0);
}

// Arrays of different lengths combine on their common prefix.
TEST(Valarray, DifferentLengthsUseTheCommonPrefix) {
  const VI a = {1, 2, 3, 4}, b = {10, 20};
  EXPECT_EQ(Elements(a + b), (std::vector<int>{11, 22}));
  // Also when a temporary operand, whose block the result would reuse, is the longer one.
  EXPECT_EQ(Elements(VI(a) + b), (std::vector<int>{11, 22}));
  EXPECT_EQ(Elements(b - VI(a)), (std::vector<int>{9, 18}));
  EXPECT_EQ(Elements(VI(b) * VI(a)), (std::vector<int>{10, 40}));
  EXPECT_EQ((a < b).size(), 2u);
  VI c = a;
  c *= b;
  EXPECT_EQ(Elements(c), (std::vector<int>{10, 40, 3, 4}));
  c[vek::slice(0, 3, 1)] = b;
  EXPECT_EQ(Elements(c), (std::vector<int>{10, 20, 3, 4}));
  const VB short_mask = {false, true};
  EXPECT_EQ(Elements(a[short_mask]), (std::vector<int>{2}));
}

// The selections of each kind, as index lists of the model.
std::vector<size_t> SliceIndices(size_t start, size_t size, size_t stride) {
  std::vector<size_t> out;
  for (size_t i = 0; i < size; ++i) out.push_back(start + i * stride);
  return out;
}
// Recurses one dimension per level and adds an index once every dimension is fixed, so the last
// dimension varies fastest. Base 1 with lengths 2, 3 and strides 6, 2 gives 1, 3, 5, 7, 9, 11. A
// length of 0 gives no index at all.
void GsliceIndices(size_t base, const std::vector<size_t>& len, const std::vector<size_t>& str,
                   size_t dim, std::vector<size_t>& out) {
  if (dim == len.size()) {
    out.push_back(base);
    return;
  }
  for (size_t i = 0; i < len[dim]; ++i) GsliceIndices(base + i * str[dim], len, str, dim + 1, out);
}

// A random selection of distinct indices below n, in each of the four forms.
struct Selection {
  std::vector<size_t> indices;
  std::function<VI(const VI&)> read;  // from a const array
  std::function<void(VI&, const VI&)> assign;
  std::function<void(VI&, int)> fill;
  std::function<void(VI&, const VI&)> add;   // +=
  std::function<void(VI&, const VI&)> xor_;  // ^=
};

// The operations through one selector: a slice, gslice, mask or index array.
template <class Selector>
Selection Select(const std::vector<size_t>& indices, const Selector& sel) {
  // Each lambda holds its own copy of the selector, so the Selection stays usable after the
  // maker's local selector is gone.
  return {indices,
          [sel](const VI& v) { return VI(v[sel]); },
          [sel](VI& v, const VI& x) { v[sel] = x; },
          [sel](VI& v, int x) { v[sel] = x; },
          [sel](VI& v, const VI& x) { v[sel] += x; },
          [sel](VI& v, const VI& x) { v[sel] ^= x; }};
}

Selection RandomSlice(std::mt19937& rng, size_t n) {
  // n must be at least 1. The size is first the largest that fits: for n = 7, start 2 and stride 3
  // it is 4 / 3 + 1 = 2, for indices 2 and 5. The next line then picks any size from 0 to that.
  size_t stride = rng() % 4 + 1, start = rng() % n, size = (n - 1 - start) / stride + 1;
  size = rng() % (size + 1);
  vek::slice s(start, size, stride);
  return Select(SliceIndices(start, size, stride), s);
}

Selection RandomGslice(std::mt19937& rng, size_t n) {
  // Dimensions whose strides grow faster than the inner extent keep the indices distinct.
  size_t dims = rng() % 3 + 1, extent = 1;
  std::vector<size_t> len(dims), str(dims);
  // Works from the innermost dimension outwards. An inner length 3 with stride 2 gives extent 6,
  // so the next stride is 6 or 7 and its steps clear all inner offsets. Every offset stays below
  // the final extent.
  for (size_t d = dims; d-- > 0;) {
    len[d] = rng() % 3 + 1;
    str[d] = extent + rng() % 2;
    extent = str[d] * len[d];
  }
  // The start leaves room for the whole extent. When the extent exceeds n, as easily happens for n
  // = 1 or 7, all lengths become 0 and the selection is empty.
  size_t start = extent <= n ? rng() % (n - extent + 1) : 0;
  if (extent > n) std::fill(len.begin(), len.end(), 0);
  std::vector<size_t> idx;
  if (extent <= n) GsliceIndices(start, len, str, 0, idx);
  vek::gslice g(start, VS(len.data(), dims), VS(str.data(), dims));
  return Select(idx, g);
}

Selection RandomMask(std::mt19937& rng, size_t n) {
  VB mask(n);
  std::vector<size_t> idx;
  // The loop sets the mask and records the index in one step. The list is ascending, the order in
  // which a mask picks elements.
  for (size_t i = 0; i < n; ++i)
    if ((mask[i] = rng() % 3 == 0)) idx.push_back(i);
  return Select(idx, mask);
}

Selection RandomIndirect(std::mt19937& rng, size_t n) {
  std::vector<size_t> all(n);
  for (size_t i = 0; i < n; ++i) all[i] = i;
  // Shuffling and then cutting a prefix gives distinct indices in random order. A repeated index
  // would make an assignment depend on the order of the writes.
  std::shuffle(all.begin(), all.end(), rng);
  std::vector<size_t> idx(all.begin(), all.begin() + rng() % (n + 1));
  const VS ix(idx.data(), idx.size());
  return Select(idx, ix);
}

void CheckSelection(const Selection& s, const std::vector<int>& a, std::mt19937& rng,
                    const char* kind) {
  const std::vector<int> x = RandomInts(rng, s.indices.size());
  // Each vector starts as its own copy of a, so elements outside the selection are expected to
  // stay unchanged.
  std::vector<int> read, assigned = a, filled = a, added = a, xored = a;
  for (size_t k = 0; k < s.indices.size(); ++k) {
    size_t i = s.indices[k];
    read.push_back(a[i]);
    assigned[i] = x[k];
    // -5 lies outside the range of RandomInts, so a filled place cannot be mistaken for an old
    // value.
    filled[i] = -5;
    added[i] += x[k];
    xored[i] ^= x[k];
  }
  const VI source = Valarray(a);
  EXPECT_EQ(Elements(s.read(source)), read) << kind;
  const VI xs = Valarray(x);
  VI v = source;
  s.assign(v, xs);
  EXPECT_EQ(Elements(v), assigned) << kind << " =";
  // Each operation starts again from source, so an error in one does not carry over into the next.
  v = source;
  s.fill(v, -5);
  EXPECT_EQ(Elements(v), filled) << kind << " = scalar";
  v = source;
  s.add(v, xs);
  EXPECT_EQ(Elements(v), added) << kind << " +=";
  v = source;
  s.xor_(v, xs);
  EXPECT_EQ(Elements(v), xored) << kind << " ^=";
}

TEST(Valarray, SelectionsReadAndWriteTheChosenElements) {
  std::mt19937 rng(8);
  Selection (*makers[])(std::mt19937&, size_t) = {RandomSlice, RandomGslice, RandomMask,
                                                  RandomIndirect};
  const char* kinds[] = {"slice", "gslice", "mask", "indirect"};
  // Size 0 is left out because RandomSlice takes a remainder by n.
  for (size_t n : {1, 7, 100, 1000})
    for (int round = 0; round < 20; ++round)
      for (int k = 0; k < 4; ++k) {
        std::vector<int> a = RandomInts(rng, n);
        CheckSelection(makers[k](rng, n), a, rng, kinds[k]);
      }
}

// Every compound assignment through a view, on one slice.
TEST(Valarray, ViewCompoundAssignmentsMatchElementLoops) {
  // The view is passed as a const reference and can still be written through, because its compound
  // assignments change the array it refers to and not the view itself.
  typedef std::function<void(const vek::slice_array<int>&, const VI&)> ViewOp;
  const struct {
    const char* name;
    std::function<int(int, int)> model;
    ViewOp apply;
  } cases[] = {
      {"*=", [](int a, int b) { return a * b; },
       [](const vek::slice_array<int>& s, const VI& x) { s *= x; }},
      {"/=", [](int a, int b) { return a / b; },
       [](const vek::slice_array<int>& s, const VI& x) { s /= x; }},
      {"%=", [](int a, int b) { return a % b; },
       [](const vek::slice_array<int>& s, const VI& x) { s %= x; }},
      {"+=", [](int a, int b) { return a + b; },
       [](const vek::slice_array<int>& s, const VI& x) { s += x; }},
      {"-=", [](int a, int b) { return a - b; },
       [](const vek::slice_array<int>& s, const VI& x) { s -= x; }},
      {"^=", [](int a, int b) { return a ^ b; },
       [](const vek::slice_array<int>& s, const VI& x) { s ^= x; }},
      {"&=", [](int a, int b) { return a & b; },
       [](const vek::slice_array<int>& s, const VI& x) { s &= x; }},
      {"|=", [](int a, int b) { return a | b; },
       [](const vek::slice_array<int>& s, const VI& x) { s |= x; }},
      {"<<=", [](int a, int b) { return a << b; },
       [](const vek::slice_array<int>& s, const VI& x) { s <<= x; }},
      {">>=", [](int a, int b) { return a >> b; },
       [](const vek::slice_array<int>& s, const VI& x) { s >>= x; }},
  };
  std::mt19937 rng(9);
  for (const auto& c : cases) {
    const std::vector<int> a = RandomInts(rng, 50), x = RandomInts(rng, 10);
    std::vector<int> expected = a;
    // The slice covers indices 3, 7 and so on up to 39, inside the 50 elements. The others keep
    // their values in expected.
    for (size_t k = 0; k < 10; ++k) expected[3 + 4 * k] = c.model(a[3 + 4 * k], x[k]);
    VI v = Valarray(a);
    c.apply(v[vek::slice(3, 10, 4)], Valarray(x));
    EXPECT_EQ(Elements(v), expected) << c.name;
  }
}

// A view assigned from an overlapping view of the same array takes the values from before.
TEST(Valarray, OverlappingViewsCopyTheOldValues) {
  std::mt19937 rng(10);
  const std::vector<int> a = RandomInts(rng, 20);
  VI v = Valarray(a);
  // Copying in place from front to back would spread a[0] over the whole array, since each write
  // changes the next element to be read.
  v[vek::slice(1, 19, 1)] = v[vek::slice(0, 19, 1)];
  std::vector<int> expected = a;
  for (size_t i = 1; i < 20; ++i) expected[i] = a[i - 1];
  EXPECT_EQ(Elements(v), expected);
  // An array assigned one of its own views.
  VI w = Valarray(a);
  // The array shrinks from 20 to 10 elements while the view still refers to its old storage, so
  // the values must be read before that storage is replaced.
  w = w[vek::slice(0, 10, 2)];
  std::vector<int> evens;
  for (size_t i = 0; i < 20; i += 2) evens.push_back(a[i]);
  EXPECT_EQ(Elements(w), evens);
  // Views of one kind and another.
  VI m = Valarray(a);
  const VS rev = {4, 3, 2, 1, 0};
  // Converting to VI first takes a copy. Written directly, place 0 would receive a[4] and place 4
  // would then read that new value instead of a[0].
  m[vek::slice(0, 5, 1)] = VI(m[rev]);
  for (size_t i = 0; i < 5; ++i) EXPECT_EQ(m[i], a[4 - i]);
}

// An operand that is, or lies inside, the array being changed counts with its old value.
TEST(Valarray, OperandsInsideTheChangedArrayKeepTheirOldValues) {
  const std::vector<int> a = {3, 1, 4, 1, 5, 9, 2, 6};
  std::vector<int> times_first, shifted_sum = a;
  for (int x : a) times_first.push_back(x * a[0]);
  for (size_t i = 1; i < a.size(); ++i) shifted_sum[i] = a[i] + a[i - 1];
  VI v = Valarray(a);
  v *= v[0];
  EXPECT_EQ(Elements(v), times_first);
  v = Valarray(a);
  v = std::move(v) * v[0];  // the block of v is reused for the product
  EXPECT_EQ(Elements(v), times_first);
  v = Valarray(a);
  v[vek::slice(1, a.size() - 1, 1)] += v;
  EXPECT_EQ(Elements(v), shifted_sum);
  v = Valarray(a);
  v[vek::slice(1, a.size() - 1, 1)] = v;
  std::vector<int> moved_up = a;
  for (size_t i = 1; i < a.size(); ++i) moved_up[i] = a[i - 1];
  EXPECT_EQ(Elements(v), moved_up);
}

TEST(Valarray, ViewsConvertToArraysOfTheirElements) {
  VI v = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
  const VS len = {2, 3}, str = {6, 2};
  VI g = v[vek::gslice(1, len, str)];
  EXPECT_EQ(Elements(g), (std::vector<int>{1, 3, 5, 7, 9, 11}));
  vek::gslice gs(1, len, str);
  EXPECT_EQ(gs.start(), 1u);
  EXPECT_EQ(Elements(gs.size()), (std::vector<size_t>{2, 3}));
  EXPECT_EQ(Elements(gs.stride()), (std::vector<size_t>{6, 2}));
  vek::slice s(2, 3, 4);
  EXPECT_EQ(s.start() + s.size() + s.stride(), 9u);
  EXPECT_EQ(vek::slice().size(), 0u);
  EXPECT_EQ(vek::gslice().size().size(), 0u);
  VI masked = v[v > 8];
  EXPECT_EQ(Elements(masked), (std::vector<int>{9, 10, 11}));
  VI assigned;
  // assigned starts empty and takes the length of the view, here three elements.
  assigned = v[v % 5 == 0];
  EXPECT_EQ(Elements(assigned), (std::vector<int>{0, 5, 10}));
  assigned = v[vek::gslice(0, VS{2}, VS{11})];
  EXPECT_EQ(Elements(assigned), (std::vector<int>{0, 11}));
  // Reading through a repeated index is fine and yields the element twice.
  assigned = v[VS{3, 3}];
  EXPECT_EQ(Elements(assigned), (std::vector<int>{3, 3}));
}

// Element type that counts live objects and throws on a chosen copy.
struct Counted {
  // live is the number of existing objects. copies_left is how many more copies succeed before one
  // throws. A negative value keeps counting down and never meets 0 here, which switches throwing
  // off.
  static int live, copies_left;
  int v;
  Counted(int x = 0) : v(x) { ++live; }
  Counted(const Counted& o) : v(o.v) {
    // Throws before live is raised, since no destructor runs for an object whose constructor
    // failed. With 0 the first copy throws, with 25 the twenty-sixth.
    if (copies_left-- == 0) throw 42;
    ++live;
  }
  Counted& operator=(const Counted& o) {
    // Assignment creates no object, so it neither counts nor throws.
    v = o.v;
    return *this;
  }
  ~Counted() { --live; }
};
int Counted::live = 0;
int Counted::copies_left = -1;

TEST(Valarray, FailedConstructionDestroysWhatItMade) {
  {
    // The temporary Counted(1) is gone by the end of the statement, leaving the 50 elements.
    vek::valarray<Counted> a(Counted(1), 50);
    EXPECT_EQ(Counted::live, 50);
    // Fails on the first, second, middle and last of the 50 copies, so the cleanup has 0, 1, 25 or
    // 49 finished elements to destroy.
    for (int nth : {0, 1, 25, 49}) {
      Counted::copies_left = nth;
      EXPECT_THROW(vek::valarray<Counted> b(a), int);
      // A copy that throws already leaves the counter at -1. The reset matters if the expected
      // exception did not come, so that later copies are not hit.
      Counted::copies_left = -1;
      EXPECT_EQ(Counted::live, 50) << nth;
      Counted::copies_left = nth;
      EXPECT_THROW(a.resize(60, Counted(2)), int);
      Counted::copies_left = -1;
      EXPECT_EQ(Counted::live, 50) << nth;
      EXPECT_EQ(a.size(), 50u);  // resize gave the strong guarantee
    }
    a.resize(10);
    EXPECT_EQ(Counted::live, 10);
  }
  // The inner block has ended and destroyed the array, so an object still counted here would be a
  // leak.
  EXPECT_EQ(Counted::live, 0);
}

}  // namespace

// A number that counts the live objects of its type and the most that were alive at once.
struct Tracked {
  static long live, peak;
  double v;
  Tracked(double x = 0) : v(x) { Born(); }
  Tracked(const Tracked& o) : v(o.v) { Born(); }
  Tracked& operator=(const Tracked& o) {
    v = o.v;
    return *this;
  }
  ~Tracked() { --live; }
  static void Born() {
    if (++live > peak) peak = live;
  }
  friend Tracked operator*(const Tracked& a, const Tracked& b) { return Tracked(a.v * b.v); }
  friend Tracked operator+(const Tracked& a, const Tracked& b) { return Tracked(a.v + b.v); }
  friend Tracked operator-(const Tracked& a, const Tracked& b) { return Tracked(a.v - b.v); }
  friend bool operator<(const Tracked& a, const Tracked& b) { return a.v < b.v; }
  Tracked& operator+=(const Tracked& o) {
    v += o.v;
    return *this;
  }
};
long Tracked::live = 0;
long Tracked::peak = 0;

// An expression is computed in one pass where it becomes an array: no array-sized temporary
// is ever alive, however many operators it has.
TEST(Valarray, ExpressionsMakeNoTemporaryArrays) {
  const size_t n = 1000;
  typedef vek::valarray<Tracked> VT;
  VT a(Tracked(1.5), n), b(Tracked(2.5), n), c(Tracked(0.5), n);
  Tracked::peak = Tracked::live;
  const long before = Tracked::live;
  VT r = a * b + c * Tracked(2) - a;
  EXPECT_LE(Tracked::peak, before + long(n) + 16);
  for (size_t i = 0; i < n; ++i) EXPECT_EQ(r[i].v, 1.5 * 2.5 + 0.5 * 2 - 1.5);
  Tracked::peak = Tracked::live;
  r = (r + a) * b;
  r += a * b;
  EXPECT_EQ(((a * b) + c).sum().v, (1.5 * 2.5 + 0.5) * n);
  EXPECT_EQ((a - b * c).min().v, 1.5 - 2.5 * 0.5);
  EXPECT_LE(Tracked::peak, before + long(n) + 16);
  EXPECT_EQ(r[0].v, (1.5 * 2.5 + 0.5 * 2 - 1.5 + 1.5) * 2.5 + 1.5 * 2.5);
}

// An expression assigned to one of its own operands counts each element's old value, also
// when the expression is shorter and the array takes its length.
TEST(Valarray, ExpressionsOverTheirOwnTargetUseTheOldValues) {
  std::mt19937 rng(11);
  for (size_t n : kSizes) {
    const std::vector<int> a = RandomInts(rng, n), w = RandomInts(rng, n / 2);
    std::vector<int> expected, shorter;
    for (size_t i = 0; i < n; ++i) expected.push_back((a[i] * 2 + a[i]) * (n ? a[0] : 0) - ~a[i]);
    for (size_t i = 0; i < w.size(); ++i) shorter.push_back(w[i] + a[i] * a[i]);
    VI v = Valarray(a);
    v = (v * 2 + v) * (n ? v[0] : 0) - ~v;
    EXPECT_EQ(Elements(v), expected);
    v = Valarray(a);
    v = Valarray(w) + v * v;
    EXPECT_EQ(Elements(v), shorter);
    v = Valarray(a);
    v += v * v;
    for (size_t i = 0; i < n; ++i) EXPECT_EQ(v[i], a[i] + a[i] * a[i]);
  }
}

// Expressions mix arrays of different lengths on the common prefix, take scalars on either
// side, and reach views, masks, reductions and the math functions.
TEST(Valarray, ExpressionsWorkWhereverArraysDo) {
  const VD a = {1, 4, 9, 16}, b = {2, 3};
  EXPECT_EQ(Elements(VD(sqrt(a) * 2.0 + b)), (std::vector<double>{4, 7}));
  EXPECT_EQ(Elements(VD(1.0 - (a + a) / 2.0)), (std::vector<double>{0, -3, -8, -15}));
  EXPECT_EQ(Elements(VD(pow(a + 0.0, 0.5))), (std::vector<double>{1, 2, 3, 4}));
  EXPECT_EQ((a * b).size(), 2u);
  EXPECT_EQ(Elements(VB((a > 2.0) && !(a > 10.0))), (std::vector<bool>{false, true, true, false}));
  EXPECT_EQ(Elements(VD(a[a * 2.0 > 10.0])), (std::vector<double>{9, 16}));
  EXPECT_EQ(Elements(VD((a + 1.0).shift(1))), (std::vector<double>{5, 10, 17, 0}));
  EXPECT_EQ(Elements(VD((a + 1.0).cshift(-1))), (std::vector<double>{17, 2, 5, 10}));
  EXPECT_EQ(Elements(VD((-a)[vek::slice(1, 2, 2)])), (std::vector<double>{-4, -16}));
  EXPECT_EQ((a * 2.0).max(), 32.0);
  VD v = a;
  v[vek::slice(0, 2, 2)] = b * b;
  v[vek::slice(1, 2, 2)] += -b;
  EXPECT_EQ(Elements(v), (std::vector<double>{4, 2, 9, 13}));
}
