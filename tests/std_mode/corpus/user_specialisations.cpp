// A program that adds to namespace std what the standard lets it: specialisations of less,
// swap and numeric_limits for its own types, and an inserter for its type; the library's
// containers and algorithms then use them.
#include <algorithm>
#include <functional>
#include <iostream>
#include <iterator>
#include <limits>
#include <map>
#include <set>
#include <vector>

struct Point {
  int x, y;
  Point(int a, int b) : x(a), y(b) {}
};

struct Widget {
  int id;
  std::vector<int> parts;
  explicit Widget(int i) : id(i), parts(3, i) {}
};

static int widget_swaps = 0;
static int point_compares = 0;

class Money {
 public:
  explicit Money(long cents) : cents_(cents) {}
  long cents() const { return cents_; }

 private:
  long cents_;
};

namespace std {
// Points order by their distance from the origin, then by x.
template <>
struct less<Point> : binary_function<Point, Point, bool> {
  bool operator()(const Point& a, const Point& b) const {
    ++point_compares;
    int da = a.x * a.x + a.y * a.y, db = b.x * b.x + b.y * b.y;
    return da != db ? da < db : a.x < b.x;
  }
};

template <>
void swap<Widget>(Widget& a, Widget& b) {
  ++widget_swaps;
  std::swap(a.id, b.id);
  a.parts.swap(b.parts);
}

template <>
class numeric_limits<Money> {
 public:
  static const bool is_specialized = true;
  static Money min() throw() { return Money(-100000000L); }
  static Money max() throw() { return Money(100000000L); }
  static const int digits10 = 8;
  static const bool is_integer = true;
};

ostream& operator<<(ostream& os, const Point& p) { return os << '(' << p.x << ',' << p.y << ')'; }
}  // namespace std

int main() {
  std::set<Point> points;
  points.insert(Point(3, 4));
  points.insert(Point(-1, 0));
  points.insert(Point(0, 5));
  points.insert(Point(4, 3));
  points.insert(Point(1, 1));
  std::cout << "set: ";
  std::copy(points.begin(), points.end(), std::ostream_iterator<Point>(std::cout, " "));
  std::cout << "\ncompares used: " << (point_compares > 0 ? "yes" : "no") << '\n';

  std::map<Point, const char*> names;
  names[Point(2, 2)] = "two";
  names[Point(1, 0)] = "one";
  std::cout << "map first: " << names.begin()->first << ' ' << names.begin()->second << '\n';

  std::vector<Point> pv(points.begin(), points.end());
  std::reverse(pv.begin(), pv.end());
  std::sort(pv.begin(), pv.end(), std::less<Point>());
  std::cout << "sorted back: " << pv.front() << " .. " << pv.back() << '\n';
  std::cout << "max: " << *std::max_element(pv.begin(), pv.end(), std::less<Point>()) << '\n';

  std::vector<Widget> widgets;
  for (int i = 0; i < 6; ++i) widgets.push_back(Widget(i));
  widget_swaps = 0;
  std::reverse(widgets.begin(), widgets.end());
  std::cout << "reverse swapped " << widget_swaps << " times:";
  for (std::size_t i = 0; i < widgets.size(); ++i) std::cout << ' ' << widgets[i].id;
  std::cout << '\n';
  widget_swaps = 0;
  std::swap(widgets[0], widgets[5]);
  std::iter_swap(widgets.begin() + 1, widgets.begin() + 4);
  std::cout << "swap and iter_swap: " << widget_swaps << " calls, ids " << widgets[0].id
            << widgets[1].id << widgets[4].id << widgets[5].id << '\n';

  std::cout << "Money limits: specialised=" << std::numeric_limits<Money>::is_specialized
            << " max=" << std::numeric_limits<Money>::max().cents()
            << " digits10=" << std::numeric_limits<Money>::digits10
            << "; int: " << std::numeric_limits<int>::max()
            << " double digits10: " << std::numeric_limits<double>::digits10
            << "; Point specialised=" << std::numeric_limits<Point>::is_specialized << std::endl;
  return 0;
}
