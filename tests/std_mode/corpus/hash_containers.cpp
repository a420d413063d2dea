// The hashed containers of the g++ extension headers, under their __gnu_cxx names: a symbol
// table with counts, printed in sorted order.
#include <algorithm>
#include <cstring>
#include <ext/hash_map>
#include <ext/hash_set>
#include <iostream>
#include <string>
#include <utility>
#include <vector>

// Counts names in a hash map keyed by C strings, then tries a hash set and a hash multimap with
// integers. Hashed containers iterate in no useful order, so their contents are copied to a vector
// and sorted before printing. Keys are compared by text through this functor; the default equality
// would compare pointers, and equal names at different addresses could count as separate entries.
struct EqualText {
  bool operator()(const char* a, const char* b) const { return std::strcmp(a, b) == 0; }
};

int main() {
  const char* names[] = {"alpha", "beta", "gamma", "beta", "delta", "alpha", "beta", "omega"};
  __gnu_cxx::hash_map<const char*, int, __gnu_cxx::hash<const char*>, EqualText> counts;
  // A new key starts with a count of zero, so "beta" ends at 3 and the map holds five names.
  for (unsigned i = 0; i < sizeof names / sizeof *names; ++i) ++counts[names[i]];
  std::vector<std::pair<std::string, int> > sorted;
  for (__gnu_cxx::hash_map<const char*, int, __gnu_cxx::hash<const char*>, EqualText>::iterator it =
           counts.begin();
       it != counts.end(); ++it)
    sorted.push_back(std::make_pair(std::string(it->first), it->second));
  std::sort(sorted.begin(), sorted.end());
  for (std::size_t i = 0; i < sorted.size(); ++i)
    std::cout << sorted[i].first << ' ' << sorted[i].second << '\n';
  std::cout << "size " << counts.size() << " find beta " << counts.find("beta")->second
            << " find zeta " << (counts.find("zeta") == counts.end()) << '\n';

  __gnu_cxx::hash_set<int> seen;
  int values[] = {4, 8, 15, 16, 23, 42, 8, 4};
  int repeats = 0;
  for (unsigned i = 0; i < sizeof values / sizeof *values; ++i)
    if (!seen.insert(values[i]).second) ++repeats;
  std::vector<int> members(seen.begin(), seen.end());
  std::sort(members.begin(), members.end());
  std::cout << "repeats " << repeats << " members";
  for (std::size_t i = 0; i < members.size(); ++i) std::cout << ' ' << members[i];
  std::cout << "\nerase 15: " << seen.erase(15) << ", count 15: " << seen.count(15) << std::endl;
  __gnu_cxx::hash_multimap<int, int> multi;
  // The keys are i % 3, so key 1 holds 1, 4 and 7 and count(1) is 3.
  for (int i = 0; i < 10; ++i) multi.insert(std::make_pair(i % 3, i));
  std::cout << "multimap count(1) " << multi.count(1) << std::endl;
  return 0;
}
