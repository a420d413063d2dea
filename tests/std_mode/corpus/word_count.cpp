// Counts the words of a text and prints them by frequency, then alphabetically.
#include <algorithm>
#include <cctype>
#include <iomanip>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

static const char* const text =
    "It was the best of times, it was the worst of times, it was the age of wisdom,\n"
    "it was the age of foolishness, it was the epoch of belief, it was the epoch of\n"
    "incredulity, it was the season of Light, it was the season of Darkness, it was the\n"
    "spring of hope, it was the winter of despair, we had everything before us, we had\n"
    "nothing before us, we were all going direct to Heaven, we were all going direct the\n"
    "other way.\n";

static std::string normalise(const std::string& word) {
  std::string out;
  for (std::string::size_type i = 0; i < word.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(word[i]);
    if (std::isalpha(c)) out += static_cast<char>(std::tolower(c));
  }
  return out;
}

struct ByCountThenWord {
  bool operator()(const std::pair<std::string, int>& a, const std::pair<std::string, int>& b) const {
    if (a.second != b.second) return a.second > b.second;
    return a.first < b.first;
  }
};

int main() {
  std::istringstream in(text);
  std::map<std::string, int> counts;
  std::string word;
  int total = 0;
  while (in >> word) {
    std::string w = normalise(word);
    if (w.empty()) continue;
    ++counts[w];
    ++total;
  }
  std::vector<std::pair<std::string, int> > ranked(counts.begin(), counts.end());
  std::sort(ranked.begin(), ranked.end(), ByCountThenWord());

  std::cout << "words: " << total << ", distinct: " << counts.size() << '\n';
  for (std::size_t i = 0; i < 8 && i < ranked.size(); ++i)
    std::cout << std::setw(3) << i + 1 << ". " << std::left << std::setw(12) << ranked[i].first
              << std::right << std::setw(4) << ranked[i].second << '\n';

  std::map<char, std::vector<std::string> > by_letter;
  for (std::map<std::string, int>::const_iterator it = counts.begin(); it != counts.end(); ++it)
    by_letter[it->first[0]].push_back(it->first);
  for (std::map<char, std::vector<std::string> >::const_iterator it = by_letter.begin();
       it != by_letter.end(); ++it) {
    std::cout << it->first << ':';
    for (std::size_t i = 0; i < it->second.size(); ++i) std::cout << ' ' << it->second[i];
    std::cout << '\n';
  }
  std::string longest;
  for (std::map<std::string, int>::const_iterator it = counts.begin(); it != counts.end(); ++it)
    if (it->first.size() > longest.size()) longest = it->first;
  std::cout << "longest: " << longest << " (" << longest.size() << ")" << std::endl;
  return 0;
}
