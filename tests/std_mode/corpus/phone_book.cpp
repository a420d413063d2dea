// A phone book: entries kept in a list and indexed by name and by area code, searched,
// renamed, written to a file and read back.
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <functional>
#include <iostream>
#include <list>
#include <map>
#include <sstream>
#include <string>

struct Entry {
  std::string name;
  std::string number;
  Entry(const std::string& n, const std::string& num) : name(n), number(num) {}
  std::string area() const { return number.substr(1, 3); }
};

struct NameIs : std::unary_function<Entry, bool> {
  std::string name;
  explicit NameIs(const std::string& n) : name(n) {}
  bool operator()(const Entry& e) const { return e.name == name; }
};

static bool by_name(const Entry& a, const Entry& b) { return a.name < b.name; }

static std::string upper(std::string s) {
  for (std::string::iterator it = s.begin(); it != s.end(); ++it)
    if (*it >= 'a' && *it <= 'z') *it = static_cast<char>(*it - 'a' + 'A');
  return s;
}

static void print(const std::list<Entry>& book) {
  for (std::list<Entry>::const_iterator it = book.begin(); it != book.end(); ++it)
    std::cout << "  " << it->name << std::string(14 - it->name.size(), '.') << it->number << '\n';
}

int main() {
  std::list<Entry> book;
  book.push_back(Entry("Smith, Anna", "(212) 555-0100"));
  book.push_back(Entry("Jones, Bob", "(415) 555-0199"));
  book.push_back(Entry("Brown, Carl", "(212) 555-0123"));
  book.push_back(Entry("Adams, Dora", "(617) 555-0142"));
  book.push_back(Entry("Clark, Emil", "(415) 555-0177"));
  book.sort(by_name);
  std::cout << "sorted:\n";
  print(book);

  std::multimap<std::string, std::string> by_area;
  for (std::list<Entry>::const_iterator it = book.begin(); it != book.end(); ++it)
    by_area.insert(std::make_pair(it->area(), it->name));
  std::string area = "212";
  std::cout << "area " << area << ": " << by_area.count(area) << '\n';
  typedef std::multimap<std::string, std::string>::const_iterator AreaIt;
  std::pair<AreaIt, AreaIt> r = by_area.equal_range("415");
  for (AreaIt it = r.first; it != r.second; ++it) std::cout << "  415 " << it->second << '\n';

  std::list<Entry>::iterator found = std::find_if(book.begin(), book.end(), NameIs("Jones, Bob"));
  if (found != book.end()) {
    found->name = upper(found->name);
    std::cout << "renamed to " << found->name << '\n';
  }
  book.remove_if(NameIs("Adams, Dora"));
  std::cout << "after removal: " << book.size() << " entries\n";

  const char* path = "phone_book.txt";
  {
    std::ofstream out(path);
    for (std::list<Entry>::const_iterator it = book.begin(); it != book.end(); ++it)
      out << it->name << '\t' << it->number << '\n';
  }
  std::list<Entry> loaded;
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line)) {
    std::string::size_type tab = line.find('\t');
    loaded.push_back(Entry(line.substr(0, tab), line.substr(tab + 1)));
  }
  in.close();
  std::remove(path);
  std::cout << "read back " << loaded.size() << " entries:\n";
  print(loaded);
  std::ostringstream digits;
  for (std::list<Entry>::const_iterator it = loaded.begin(); it != loaded.end(); ++it)
    digits << std::count_if(it->number.begin(), it->number.end(),
                            std::bind2nd(std::greater_equal<char>(), '0'))
           << ' ';
  std::cout << "digit-ish characters: " << digits.str() << std::endl;
  return 0;
}
