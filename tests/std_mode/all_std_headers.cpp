// Every header of std mode, and a use of each family, for the language-mode and host-header checks.
#include <algorithm>
#include <bitset>
#include <cassert>
#include <cctype>
#include <cerrno>
#include <cfloat>
#include <ciso646>
#include <climits>
#include <clocale>
#include <cmath>
#include <complex>
#include <csetjmp>
#include <csignal>
#include <cstdarg>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <cwchar>
#include <cwctype>
#include <deque>
#include <exception>
#include <fstream>
#include <functional>
#include <hash_map>
#include <hash_set>
#include <iomanip>
#include <ios>
#include <iosfwd>
#include <iostream>
#include <istream>
#include <iterator>
#include <limits>
#include <list>
#include <locale>
#include <map>
#include <memory>
#include <new>
#include <numeric>
#include <ostream>
#include <queue>
#include <set>
#include <slist>
#include <sstream>
#include <stack>
#include <stdexcept>
#include <streambuf>
#include <string>
#include <strstream>
#include <typeinfo>
#include <utility>
#include <valarray>
#include <vector>
#include <ext/hash_map>
#include <ext/hash_set>
#include <ext/slist>
#include <math.h>
#include <stdlib.h>
#if __cplusplus >= 201103L
#include <cstdint>
#include <initializer_list>
#endif

// Passes small values through many library families and gathers the results into one line on
// standard output. Strings go through sort, map and an ostringstream, integers through deque,
// list, set and stack, and the line is written once those results exist. A thrown out_of_range is
// then caught as std::exception and reported on standard error. The exit status is 0, except that
// the C++11 branch returns 1 if its list does not count three elements.
int main() {
  std::vector<std::string> words;
  words.push_back("beta");
  words.push_back("alpha");
  std::sort(words.begin(), words.end());
  std::map<std::string, int> counts;
  ++counts[words[0]];
  std::ostringstream out;
  out << std::setw(6) << words[0] << ' ' << counts.size() << ' ' << std::complex<double>(1, 2)
      << ' ' << std::bitset<4>(5) << ' ' << std::sqrt(2.0f) << ' ' << std::strlen("abc");
  std::deque<int> d(3, 1);
  std::list<int> l(d.begin(), d.end());
  // The three equal ones collapse to a single element, so s.size() prints 1.
  std::set<int> s(l.begin(), l.end());
  // The value comes before the count here, the reverse of the deque above: three elements of 2.0,
  // whose sum of 6 ends up in *p.
  std::valarray<double> v(2.0, 3);
  std::stack<int> st;
  st.push(std::accumulate(d.begin(), d.end(), 0));
  __gnu_cxx::hash_map<int, int> h;
  h[1] = 2;
  std::auto_ptr<int> p(new int(static_cast<int>(v.sum())));
  std::cout << out.str() << *p << s.size() << st.top() << h.size() << std::numeric_limits<int>::digits
            << std::endl;
  try {
    throw std::out_of_range("x");
  } catch (std::exception& e) {
    std::cerr << e.what() << '\n';
  }
#if __cplusplus >= 201103L
  std::initializer_list<int> il = {1, 2, 3};
  std::uint32_t n = static_cast<std::uint32_t>(il.size());
  return n == 3 ? 0 : 1;
#else
  return 0;
#endif
}
