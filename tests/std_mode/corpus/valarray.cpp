// Numeric arrays: element-wise arithmetic, slices, generalised slices, masks, indirection,
// shifts, and the reductions.
#include <cmath>
#include <iomanip>
#include <iostream>
#include <valarray>

static void show(const char* label, const std::valarray<double>& v) {
  std::cout << std::setw(10) << std::left << label << std::right;
  for (std::size_t i = 0; i < v.size(); ++i) std::cout << std::setw(7) << v[i];
  std::cout << '\n';
}

static double square(double x) { return x * x; }

int main() {
  std::cout << std::fixed << std::setprecision(2);
  double raw[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
  std::valarray<double> v(raw, 12);
  show("v", v);
  show("v*2+1", v * 2.0 + 1.0);
  show("v*v", v * v);
  show("sqrt", std::sqrt(v));
  show("apply", v.apply(square));
  show("-v", -v);
  std::cout << "sum " << v.sum() << " min " << v.min() << " max " << v.max() << '\n';

  std::valarray<double> row = v[std::slice(4, 4, 1)];
  std::valarray<double> column = v[std::slice(1, 3, 4)];
  show("row 1", row);
  show("column 1", column);
  v[std::slice(0, 3, 4)] = 0.0;
  show("col0 = 0", v);

  std::size_t lengths[] = {2, 2};
  std::size_t strides[] = {4, 1};
  std::valarray<std::size_t> len(lengths, 2), str(strides, 2);
  std::valarray<double> block = v[std::gslice(5, len, str)];
  show("gslice", block);

  std::valarray<bool> big = v > 6.0;
  std::valarray<double> selected = v[big];
  show("v > 6", selected);
  v[v > 10.0] = -1.0;
  show("masked", v);

  std::size_t picks[] = {11, 0, 5, 5};
  std::valarray<std::size_t> idx(picks, 4);
  std::valarray<double> picked = v[idx];
  show("indirect", picked);

  std::valarray<double> w(raw, 6);
  show("shift 2", w.shift(2));
  show("shift -2", w.shift(-2));
  show("cshift 2", w.cshift(2));
  show("cshift -1", w.cshift(-1));
  std::valarray<double> p = std::pow(w, 2.0);
  show("pow", p);
  std::valarray<int> ints(5);
  for (int i = 0; i < 5; ++i) ints[i] = i * 3;
  std::valarray<int> mod = ints % 4;
  std::cout << "ints % 4:";
  for (std::size_t i = 0; i < mod.size(); ++i) std::cout << ' ' << mod[i];
  std::cout << "\nresize: ";
  w.resize(3, 9.5);
  for (std::size_t i = 0; i < w.size(); ++i) std::cout << w[i] << ' ';
  std::cout << std::endl;
  return 0;
}
