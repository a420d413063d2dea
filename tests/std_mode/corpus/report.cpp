// A formatted sales report: columns by width, fill and adjustment, numbers in fixed and
// scientific notation, signs, bases and booleans.
#include <iomanip>
#include <iostream>
#include <sstream>
#include <string>

struct Line {
  const char* region;
  int units;
  double revenue;
  double growth;
};

int main() {
  const Line lines[] = {{"North", 1520, 48250.5, 0.052}, {"East", 980, 31012.25, -0.013},
                        {"South", 2210, 70530.0, 0.127}, {"West", 45, 1290.999, 0.0}};
  std::cout << std::left << std::setw(8) << "Region" << std::right << std::setw(7) << "Units"
            << std::setw(14) << "Revenue" << std::setw(9) << "Growth" << '\n';
  std::cout << std::setfill('-') << std::setw(38) << "" << std::setfill(' ') << '\n';
  int units = 0;
  double revenue = 0;
  for (unsigned i = 0; i < sizeof lines / sizeof *lines; ++i) {
    const Line& l = lines[i];
    units += l.units;
    revenue += l.revenue;
    std::cout << std::left << std::setw(8) << l.region << std::right << std::setw(7) << l.units
              << std::setw(14) << std::fixed << std::setprecision(2) << l.revenue
              << std::setw(8) << std::showpos << std::setprecision(1) << l.growth * 100
              << std::noshowpos << "%\n";
  }
  std::cout << std::setfill('=') << std::setw(38) << "" << std::setfill(' ') << '\n';
  std::cout << std::left << std::setw(8) << "Total" << std::right << std::setw(7) << units
            << std::setw(14) << std::setprecision(2) << revenue << '\n';
  std::cout.unsetf(std::ios::floatfield);

  std::cout << std::setprecision(6) << "average " << revenue / 4 << ", scientific "
            << std::scientific << revenue << ", uppercase " << std::uppercase << revenue / 1e9
            << std::nouppercase << '\n';
  std::cout.unsetf(std::ios::floatfield);
  std::cout << "internal [" << std::internal << std::setw(10) << -42 << "] ["
            << std::setw(10) << std::showbase << std::hex << 255 << "]" << std::dec
            << std::noshowbase << '\n';
  std::cout << "bases " << std::oct << 64 << ' ' << std::hex << 64 << ' ' << std::uppercase
            << 0xabcdef << std::nouppercase << ' ' << std::showbase << std::oct << 8 << std::dec
            << std::noshowbase << '\n';
  std::cout << "bool " << true << ' ' << std::boolalpha << true << ' ' << false
            << std::noboolalpha << '\n';
  std::cout << "precision";
  for (int p = 1; p <= 9; p += 2) std::cout << ' ' << std::setprecision(p) << 3.14159265358979;
  std::cout << '\n' << std::setprecision(6);
  std::cout << "small " << 1e-5 << ' ' << 0.0001 << ' ' << 123456789.0 << ' ' << 1e21 << ' '
            << 100.0 << ' ' << 0.5 << '\n';
  std::cout << std::showpoint << "showpoint " << 2.0 << ' ' << 100.0 << std::noshowpoint << '\n';
  std::ostringstream cell;
  cell << std::setw(6) << std::setfill('*') << std::left << 7 << '|' << std::right << std::setw(6)
       << "ab" << '|';
  std::cout << "cells " << cell.str() << " width after use: " << cell.width() << '\n';
  std::cout << "chars " << 'x' << ' ' << static_cast<int>('x') << ' ' << std::setw(3) << 'y' << '|'
            << std::endl;
  long big = 2147483647L;
  unsigned long ubig = 4294967295UL;
  short neg = -32768;
  std::cout << "limits " << big << ' ' << ubig << ' ' << neg << ' ' << std::hex << ubig << std::dec
            << std::endl;
  return 0;
}
