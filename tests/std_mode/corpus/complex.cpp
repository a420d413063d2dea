// Complex arithmetic: operators, polar form, the transcendental functions, and reading and
// writing complex numbers as text.
#include <complex>
#include <iomanip>
#include <iostream>
#include <sstream>
#include <vector>

// Prints the results of complex arithmetic, polar form and transcendental functions, then parses
// complex numbers from text and sums the sixth roots of unity. Stream formatting set along the way
// stays in force for later output, so the order of the statements affects the text.
typedef std::complex<double> C;

int main() {
  std::cout << std::setprecision(6);
  C a(3.0, 4.0), b(-1.5, 0.5);
  std::cout << "a=" << a << " b=" << b << '\n';
  std::cout << "a+b=" << a + b << " a-b=" << a - b << " a*b=" << a * b << " a/b=" << a / b << '\n';
  std::cout << "abs " << std::abs(a) << " arg " << std::arg(a) << " norm " << std::norm(a)
            << " conj " << std::conj(a) << '\n';
  std::cout << "polar " << std::polar(2.0, 0.5) << " real/imag " << a.real() << '/' << a.imag()
            << '\n';
  std::cout << "exp " << std::exp(b) << " log " << std::log(a) << " sqrt " << std::sqrt(b) << '\n';
  std::cout << "sin " << std::sin(b) << " cos " << std::cos(b) << " tanh " << std::tanh(b) << '\n';
  std::cout << "pow " << std::pow(a, 2) << ' ' << std::pow(a, 0.5) << ' ' << std::pow(a, b)
            << '\n';
  C z = a;
  // Starting from (3,4), the steps give (4,4), then (-4,4) after multiplying by i, then (-2,2).
  // These values are exact in binary, so comparing with == is sound.
  z += 1.0;
  z *= C(0, 1);
  z /= 2.0;
  std::cout << "compound " << z << " equal " << (z == C(-2.0, 2.0)) << (z != a) << '\n';

  // A complex may be written as (re,im), (re) or a bare number, so the first three reads succeed;
  // "(bad" sets failbit.
  std::istringstream in("(1.5,-2) (7) 4.25 (bad");
  C r1, r2, r3, r4;
  in >> r1 >> r2 >> r3;
  std::cout << "read " << r1 << ' ' << r2 << ' ' << r3;
  in >> r4;
  std::cout << " then fail=" << in.fail() << '\n';

  std::complex<float> f(1.0f, -1.0f);
  f *= 2.0f;
  std::complex<long double> l(0.25L, 0.75L);
  std::cout << "float " << f << " long double " << l * l << '\n';

  // The roots of unity of order 6 and their sum.
  std::vector<C> roots;
  const double pi = 3.14159265358979323846;
  C sum;
  for (int k = 0; k < 6; ++k) {
    // Evaluation runs left to right in double, so k / 6 is not an integer division; k = 1 gives
    // the angle pi/3.
    roots.push_back(std::polar(1.0, 2 * pi * k / 6));
    sum += roots.back();
  }
  std::cout << std::fixed << std::setprecision(4) << "roots:";
  for (std::size_t k = 0; k < roots.size(); ++k) std::cout << ' ' << roots[k];
  // The exact sum is zero, but rounding leaves a tiny residue, hence the tolerance.
  std::cout << "\n|sum| < 1e-9: " << (std::abs(sum) < 1e-9) << std::endl;
  return 0;
}
