// Parses records with string streams: fields split by getline, numbers in several bases,
// failures and their recovery, and a round trip of every value through text.
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

struct Record {
  std::string name;
  int quantity;
  double price;
};

static bool parse(const std::string& line, Record& r) {
  std::istringstream in(line);
  std::string field;
  if (!std::getline(in, r.name, ';')) return false;
  if (!std::getline(in, field, ';')) return false;
  std::istringstream q(field);
  if (!(q >> r.quantity)) return false;
  if (!(in >> r.price)) return false;
  return true;
}

int main() {
  const char* lines[] = {"bolts;120;0.25", "nuts;80;0.1", "washers;x;0.05", "gears;7;12.5e1",
                         "springs;-3;  4.75", ";;", "axles;2;"};
  double total = 0;
  for (unsigned i = 0; i < sizeof lines / sizeof *lines; ++i) {
    Record r;
    if (parse(lines[i], r)) {
      total += r.quantity * r.price;
      std::cout << "ok   " << r.name << " x" << r.quantity << " @ " << r.price << '\n';
    } else {
      std::cout << "bad  \"" << lines[i] << "\"\n";
    }
  }
  std::cout << "total " << total << '\n';

  std::istringstream bases("ff 0x1F 017 101 -12 +7");
  int a, b, c, d, e, f;
  bases >> std::hex >> a >> b >> std::oct >> c >> std::dec >> d >> e >> f;
  std::cout << a << ' ' << b << ' ' << c << ' ' << d << ' ' << e << ' ' << f << '\n';
  std::istringstream any("0x10 010 10");
  any.unsetf(std::ios::basefield);
  any >> a >> b >> c;
  std::cout << "auto base: " << a << ' ' << b << ' ' << c << '\n';

  std::istringstream broken("12 apples 34");
  int n = 0;
  std::string s;
  broken >> n;
  std::cout << "first " << n;
  broken >> n;
  std::cout << " fail=" << broken.fail() << " eof=" << broken.eof();
  broken.clear();
  broken >> s >> n;
  std::cout << " then '" << s << "' " << n << " eof=" << broken.eof() << '\n';

  std::istringstream overflow("99999999999999999999 -5");
  long big = 7;
  overflow >> big;
  std::cout << "overflow fail=" << overflow.fail() << '\n';

  std::vector<double> values;
  values.push_back(0.1);
  values.push_back(-2.5e-8);
  values.push_back(1e100);
  values.push_back(123456.789);
  values.push_back(1.0 / 3.0);
  std::stringstream io;
  io.precision(17);
  for (std::size_t i = 0; i < values.size(); ++i) io << values[i] << ' ';
  std::cout << "text: " << io.str() << '\n';
  bool same = true;
  for (std::size_t i = 0; i < values.size(); ++i) {
    double v;
    io >> v;
    same = same && v == values[i];
  }
  std::cout << "round trip " << (same ? "exact" : "differs") << '\n';

  std::istringstream words("  alpha\tbeta\n\ngamma  ");
  std::string w;
  int count = 0;
  while (words >> w) std::cout << '[' << w << ']' << (++count < 3 ? ',' : '\n');
  std::istringstream chars("a b");
  chars >> std::noskipws;
  char x, y, z;
  chars >> x >> y >> z;
  std::cout << "noskipws: '" << x << "' '" << y << "' '" << z << "'" << std::endl;
  bool flag;
  std::istringstream bools("true 0 1");
  bools >> std::boolalpha >> flag;
  std::cout << "boolalpha read " << flag;
  bools >> std::noboolalpha >> flag;
  std::cout << ", then " << flag << std::endl;
  return 0;
}
