// Small dense matrices: products, transposes, a determinant by elimination, an inverse, and
// their formatted output.
#include <algorithm>
#include <cmath>
#include <iomanip>
#include <iostream>
#include <numeric>
#include <stdexcept>
#include <vector>

class Matrix {
 public:
  Matrix(std::size_t rows, std::size_t cols, double fill = 0.0)
      : rows_(rows), cols_(cols), cells_(rows * cols, fill) {}
  static Matrix identity(std::size_t n) {
    Matrix m(n, n);
    for (std::size_t i = 0; i < n; ++i) m(i, i) = 1.0;
    return m;
  }
  double& operator()(std::size_t r, std::size_t c) { return cells_[r * cols_ + c]; }
  double operator()(std::size_t r, std::size_t c) const { return cells_[r * cols_ + c]; }
  std::size_t rows() const { return rows_; }
  std::size_t cols() const { return cols_; }

  Matrix operator*(const Matrix& o) const {
    if (cols_ != o.rows_) throw std::invalid_argument("shape");
    Matrix p(rows_, o.cols_);
    for (std::size_t i = 0; i < rows_; ++i)
      for (std::size_t j = 0; j < o.cols_; ++j) {
        std::vector<double> column(o.rows_);
        for (std::size_t k = 0; k < o.rows_; ++k) column[k] = o(k, j);
        p(i, j) = std::inner_product(cells_.begin() + i * cols_, cells_.begin() + (i + 1) * cols_,
                                     column.begin(), 0.0);
      }
    return p;
  }
  Matrix transposed() const {
    Matrix t(cols_, rows_);
    for (std::size_t i = 0; i < rows_; ++i)
      for (std::size_t j = 0; j < cols_; ++j) t(j, i) = (*this)(i, j);
    return t;
  }
  double trace() const {
    double s = 0;
    for (std::size_t i = 0; i < rows_ && i < cols_; ++i) s += (*this)(i, i);
    return s;
  }
  double sum() const { return std::accumulate(cells_.begin(), cells_.end(), 0.0); }
  Matrix operator*(double f) const {
    Matrix p(*this);
    for (std::size_t i = 0; i < p.cells_.size(); ++i) p.cells_[i] *= f;
    return p;
  }

 private:
  std::size_t rows_, cols_;
  std::vector<double> cells_;
};

static std::ostream& operator<<(std::ostream& os, const Matrix& m) {
  for (std::size_t i = 0; i < m.rows(); ++i) {
    os << '[';
    for (std::size_t j = 0; j < m.cols(); ++j) os << std::setw(10) << m(i, j);
    os << " ]\n";
  }
  return os;
}

// The matrix with the rounding residue below 1e-9 set to zero, whose digits differ with the
// compiler's choice of floating-point instructions.
static Matrix without_noise(Matrix m) {
  for (std::size_t i = 0; i < m.rows(); ++i)
    for (std::size_t j = 0; j < m.cols(); ++j)
      if (std::fabs(m(i, j)) < 1e-9) m(i, j) = 0.0;
  return m;
}

// Gauss-Jordan elimination with partial pivoting; returns the determinant.
static double invert(Matrix a, Matrix& inv) {
  std::size_t n = a.rows();
  inv = Matrix::identity(n);
  double det = 1.0;
  for (std::size_t c = 0; c < n; ++c) {
    std::size_t pivot = c;
    for (std::size_t r = c + 1; r < n; ++r)
      if (std::fabs(a(r, c)) > std::fabs(a(pivot, c))) pivot = r;
    if (std::fabs(a(pivot, c)) < 1e-12) return 0.0;
    if (pivot != c) {
      for (std::size_t j = 0; j < n; ++j) {
        std::swap(a(c, j), a(pivot, j));
        std::swap(inv(c, j), inv(pivot, j));
      }
      det = -det;
    }
    double p = a(c, c);
    det *= p;
    for (std::size_t j = 0; j < n; ++j) {
      a(c, j) /= p;
      inv(c, j) /= p;
    }
    for (std::size_t r = 0; r < n; ++r)
      if (r != c) {
        double f = a(r, c);
        for (std::size_t j = 0; j < n; ++j) {
          a(r, j) -= f * a(c, j);
          inv(r, j) -= f * inv(c, j);
        }
      }
  }
  return det;
}

int main() {
  Matrix a(3, 3);
  double values[] = {4, -2, 1, 3, 6, -4, 2, 1, 8};
  for (int i = 0; i < 9; ++i) a(i / 3, i % 3) = values[i];
  Matrix b(3, 2);
  for (std::size_t i = 0; i < 3; ++i)
    for (std::size_t j = 0; j < 2; ++j) b(i, j) = 0.5 * double(i) - double(j) + 1.25;

  std::cout << std::fixed << std::setprecision(3);
  std::cout << "A =\n" << a << "B =\n" << b << "A*B =\n" << a * b << "B^T =\n" << b.transposed();
  std::cout << "trace(A) = " << a.trace() << ", sum(A*B) = " << (a * b).sum() << '\n';
  Matrix inv(3, 3);
  double det = invert(a, inv);
  std::cout << "det(A) = " << det << "\ninverse(A) =\n" << std::setprecision(5) << inv;
  std::cout << std::scientific << std::setprecision(2) << "A*inverse(A) =\n" << without_noise(a * inv)
            << "inverse(A)*10^5 =\n" << without_noise(inv * Matrix::identity(3) * 1e5);
  try {
    Matrix bad = b * b;
    std::cout << bad;
  } catch (const std::invalid_argument& e) {
    std::cout << "invalid_argument: " << e.what() << std::endl;
  }
  return 0;
}
