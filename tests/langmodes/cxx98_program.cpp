// A C++98 program over every public header, with no test framework: it is compiled in every
// language mode with each compiler (-Werror), and each family's checks must give the same
// answers in all of them. Prints the failed checks and exits non-zero when there are any.
#include <vek/algorithm>
#include <vek/bitset>
#include <vek/complex>
#include <vek/debug>
#include <vek/deque>
#include <vek/fstream>
#include <vek/functional>
#include <vek/hash_map>
#include <vek/hash_set>
#include <vek/iomanip>
#include <vek/ios>
#include <vek/iostream>
#include <vek/istream>
#include <vek/iterator>
#include <vek/limits>
#include <vek/list>
#include <vek/locale>
#include <vek/map>
#include <vek/memory>
#include <vek/numeric>
#include <vek/ostream>
#include <vek/queue>
#include <vek/set>
#include <vek/slist>
#include <vek/sstream>
#include <vek/stack>
#include <vek/stdexcept>
#include <vek/streambuf>
#include <vek/string>
#include <vek/strstream>
#include <vek/utility>
#include <vek/valarray>
#include <vek/vector>

#include <stdio.h>
#include <unistd.h>

namespace {

// Tally shared by all the check families: report() adds to it, and main() reads it once at the end
// to choose the exit status.
int failures = 0;

// A failed check is counted and printed but does not stop the run, so one run lists each failure
// it reaches. The message goes through stdio, so it does not depend on the streams being checked.
void report(bool ok, const char* what, const char* file, int line) {
  if (ok) return;
  ++failures;
  fprintf(stderr, "%s:%d: check failed: %s\n", file, line, what);
}
// A macro, so that the text, file and line are those of the check itself. The condition is
// evaluated once, which matters for checks that insert or extract. A comma outside parentheses, as
// in a template argument list, would split the argument.
#define CHECK(cond) report((cond), #cond, __FILE__, __LINE__)

typedef vek::string str;

// What a stream writes, as a string.
template <class _Tp>
str written(const _Tp& v) {
  // A new stream for each call, so no flags, fill or locale set on another stream reach the
  // result.
  vek::ostringstream os;
  os << v;
  return os.str();
}

void strings() {
  str s("hello");
  s += ", world";
  CHECK(s == "hello, world");
  CHECK(s.size() == 12);
  CHECK(s.find("world") == 7);
  CHECK(s.rfind('o') == 8);
  CHECK(s.find_first_of("wr") == 7);
  // Searching from the end, the letters d, l, r, o, w are all in the set, so the first one outside
  // it is the space at index 6.
  CHECK(s.find_last_not_of("dlrow") == 6);
  CHECK(s.substr(7, 3) == "wor");
  s.replace(0, 5, "goodbye");
  CHECK(s == "goodbye, world");
  const char letters[] = "xyz";
  s.assign(letters, letters + 3);
  CHECK(s == "xyz");
  // The count and the character have different types, so this call cannot be taken for the
  // overload with a pair of iterators.
  s.insert(s.begin() + 1, 2, '-');
  CHECK(s == "x--yz");
  s.append(3, '!');
  CHECK(s == "x--yz!!!");
  // List iterators cannot be subtracted, so the string built from them has to work from plain
  // forward steps.
  vek::list<char> chars(s.begin(), s.end());
  str back(chars.begin(), chars.end());
  CHECK(back == s);
  bool thrown = false;
  try {
    // The string has 8 characters here, so index 100 must throw; without a throw the flag stays
    // false and the check after the block fails.
    s.at(100);
  } catch (const vek::out_of_range&) {
    thrown = true;
  }
  CHECK(thrown);
  CHECK(str("abc") < str("abd"));
  CHECK(str::npos == static_cast<str::size_type>(-1));
}

void string_streams() {
  vek::ostringstream os;
  os << 42 << ' ' << -7L << ' ' << 3.5 << ' ' << true << ' ' << 'c' << ' ' << "text";
  CHECK(os.str() == "42 -7 3.5 1 c text");
  // Replaces the text only. Format state stays, which is why the '*' fill set in the next
  // statement still pads "ab" to "ab**" further down.
  os.str("");
  // The width holds for one output and the fill until changed: 12 in a width of 6 gives "****12",
  // and 2.0 / 3 with three fixed decimals gives 0.667.
  os << vek::hex << vek::showbase << 255 << vek::dec << ' ' << vek::setw(6) << vek::setfill('*')
     << 12 << ' ' << vek::setprecision(3) << vek::fixed << 2.0 / 3;
  CHECK(os.str() == "0xff ****12 0.667");
  os.str("");
  os << vek::boolalpha << false << ' ' << vek::left << vek::setw(4) << "ab" << '|';
  CHECK(os.str() == "false ab**|");

  vek::istringstream is("17 2.25 word -3 tail");
  int i = 0;
  double d = 0;
  str w;
  long l = 0;
  is >> i >> d >> w >> l;
  CHECK(i == 17 && d == 2.25 && w == "word" && l == -3);
  str rest;
  // Extraction of -3 stopped at the blank before "tail", and getline skips no whitespace, so the
  // blank is part of the line. No newline follows, so getline runs to the end and sets eofbit,
  // which makes the next extraction fail.
  vek::getline(is, rest);
  CHECK(rest == " tail");
  CHECK(!(is >> i));
  CHECK(is.eof());

  // A position read back seeks to the same character.
  vek::stringstream ss("abcdef");
  char c = 0;
  // Reads 'a' then 'b', leaving the position at 2, the place of 'c'.
  ss >> c >> c;
  vek::streampos pos = ss.tellg();
  ss >> c;
  CHECK(c == 'c');
  ss.seekg(pos);
  ss >> c;
  CHECK(c == 'c');

  unsigned long big = 0;
  // A member operator>> can be called on a temporary stream. The value is above 2147483647 but
  // fits 32 unsigned bits, so a parse limited to a signed 32-bit range would get it wrong.
  vek::istringstream("4000000000") >> big;
  CHECK(written(big) == "4000000000");
}

void char_array_streams() {
  char buffer[32];
  vek::ostrstream os(buffer, sizeof buffer);
  // The stream adds no terminator of its own. Without ends, the string built from buffer would
  // read on into uninitialised characters.
  os << "n=" << 12 << vek::ends;
  CHECK(str(buffer) == "n=12");
  vek::istrstream is("5 6");
  int a = 0, b = 0;
  is >> a >> b;
  CHECK(a == 5 && b == 6);
}

void file_streams() {
  // Must be a writable array, because mkstemp replaces the six X characters with the name it
  // chose.
  char path[] = "/tmp/vek-cxx98-XXXXXX";
  int fd = mkstemp(path);
  CHECK(fd >= 0);
  if (fd < 0) return;
  // Only the name is needed from here on; the file streams open the path themselves.
  close(fd);
  {
    // The inner block ends the life of out, which flushes and closes the file before it is read
    // back.
    vek::ofstream out(path);
    CHECK(out.is_open());
    for (int i = 0; i < 1000; ++i) out << i << '\n';
  }
  vek::ifstream in(path);
  int n = 0, sum = 0, v = 0;
  // The loop ends when an extraction fails at the end of the file, so n counts successful reads
  // only: 0 to 999 gives 1000 values with sum 499500.
  while (in >> v) {
    sum += v;
    ++n;
  }
  CHECK(n == 1000 && sum == 999 * 1000 / 2);
  in.close();
  // Opening with trunc discards the numbers written before, so the file then holds just the two
  // lines.
  vek::fstream io(path, vek::ios_base::in | vek::ios_base::out | vek::ios_base::trunc);
  io << "line one\nline two\n";
  // A seek is required between writing and reading on one file stream; it also moves back from the
  // end of the text to its start.
  io.seekg(0);
  str first;
  vek::getline(io, first);
  CHECK(first == "line one");
  io.close();
  unlink(path);
}

// A facet of one's own: groups of three digits, separated by commas.
struct comma_numpunct : vek::numpunct<char> {
  char do_thousands_sep() const { return ','; }
  // The group size is the character's value, 3, not the digit '3'. The last size repeats, so
  // 1234567 is split as 1,234,567.
  str do_grouping() const { return str("\3"); }
};

void locales_and_facets() {
  vek::locale c = vek::locale::classic();
  CHECK(c.name() == "C");
  const vek::ctype<char>& ct = vek::use_facet<vek::ctype<char> >(c);
  CHECK(ct.toupper('q') == 'Q');
  CHECK(ct.is(vek::ctype_base::digit, '7'));
  CHECK(!ct.is(vek::ctype_base::alpha, '7'));
  const vek::numpunct<char>& np = vek::use_facet<vek::numpunct<char> >(c);
  CHECK(np.decimal_point() == '.');
  CHECK(np.truename() == "true");
  CHECK(vek::has_facet<vek::num_put<char> >(c));
  const vek::collate<char>& co = vek::use_facet<vek::collate<char> >(c);
  const char a[] = "apple", b[] = "banana";
  CHECK(co.compare(a, a + 5, b, b + 6) < 0);

  // A copy of c with one facet replaced. comma_numpunct declares no id of its own, so it takes the
  // place of numpunct<char>. The locale owns the facet, hence no delete here.
  vek::locale grouped(c, new comma_numpunct);
  vek::ostringstream os;
  os.imbue(grouped);
  os << 1234567;
  CHECK(os.str() == "1,234,567");
  // The grouping belongs to the stream that was imbued; a new stream still writes plain digits.
  CHECK(written(1234567) == "1234567");
}

void sequences() {
  vek::vector<int> v;
  for (int i = 0; i < 100; ++i) v.push_back(i * 7 % 100);
  CHECK(v.size() == 100);
  // Both arguments are int, so they also match the template for an iterator pair; the call must
  // still mean three copies of -1. They land at 10 to 12 and push the old v[10], 10 * 7 % 100 =
  // 70, to 13.
  v.insert(v.begin() + 10, 3, -1);
  CHECK(v[10] == -1 && v[12] == -1 && v[13] == 70);
  v.erase(v.begin(), v.begin() + 13);
  CHECK(v.front() == 70 && v.size() == 90);
  vek::vector<str> words(3, str("w"));
  words.push_back("last");
  words.insert(words.begin(), str("first"));
  CHECK(words.size() == 5 && words.front() == "first" && words.back() == "last");

  vek::vector<bool> bits(10, false);
  bits[3] = true;
  bits.flip();
  CHECK(vek::count(bits.begin(), bits.end(), true) == 9);

  vek::deque<int> dq;
  for (int i = 0; i < 1000; ++i) {
    // Each turn grows both ends, so indices 0 to 999 hold -999 up to 0 and indices 1000 to 1999
    // hold 0 up to 999.
    dq.push_back(i);
    dq.push_front(-i);
  }
  CHECK(dq.size() == 2000 && dq.front() == -999 && dq.back() == 999 && dq[1000] == 0);

  vek::list<int> li;
  for (int i = 10; i > 0; --i) li.push_back(i);
  li.sort();
  CHECK(li.front() == 1 && li.back() == 10);
  li.remove(5);
  li.reverse();
  CHECK(li.size() == 9 && li.front() == 10);
  vek::list<int>::const_iterator ci = li.begin();
  CHECK(*++ci == 9);

  vek::slist<int> sl;
  sl.push_front(1);
  sl.push_front(2);
  CHECK(sl.front() == 2 && sl.size() == 2);

  vek::stack<int> st;
  st.push(1);
  st.push(2);
  CHECK(st.top() == 2);
  vek::queue<int> qu;
  qu.push(1);
  qu.push(2);
  CHECK(qu.front() == 1);
  vek::priority_queue<int> pq;
  pq.push(3);
  pq.push(9);
  pq.push(1);
  CHECK(pq.top() == 9);
}

void associative() {
  vek::map<str, int> counts;
  const char* text[] = {"a", "b", "a", "c", "b", "a"};
  // operator[] inserts a zero count for a key it does not have, so the first increment gives 1.
  for (int i = 0; i < 6; ++i) ++counts[text[i]];
  CHECK(counts.size() == 3 && counts["a"] == 3 && counts["c"] == 1);
  // The key is present, so the insert changes nothing: the count stays 3, not 9, and the iterator
  // names the existing element.
  vek::pair<vek::map<str, int>::iterator, bool> ins = counts.insert(vek::make_pair(str("a"), 9));
  CHECK(!ins.second && ins.first->second == 3);
  vek::map<str, int>::const_iterator found = counts.find("b");
  CHECK(found != counts.end() && found->second == 2);

  vek::multimap<int, int> mm;
  mm.insert(vek::make_pair(1, 1));
  vek::multimap<int, int>::iterator again = mm.insert(vek::make_pair(1, 2));
  CHECK(mm.count(1) == 2 && again->second == 2);

  vek::set<int> s;
  for (int i = 0; i < 50; ++i) s.insert(i % 10);
  CHECK(s.size() == 10 && *s.begin() == 0 && *--s.end() == 9);
  // The hint is wrong for 4 and the key is already there; the result must still be the existing
  // element.
  CHECK(s.insert(s.begin(), 4) == s.find(4));
  vek::multiset<int> ms(s.begin(), s.end());
  ms.insert(4);
  CHECK(ms.count(4) == 2);

  vek::hash_map<int, str> hm;
  for (int i = 0; i < 100; ++i) hm[i] = written(i);
  CHECK(hm.size() == 100 && hm[42] == "42");
  vek::hash_set<str> hs;
  // && fixes the order: the first insert adds "x" and the second finds it there.
  CHECK(hs.insert("x").second && !hs.insert("x").second);
  vek::hash_multiset<int> hms;
  hms.insert(1);
  hms.insert(1);
  CHECK(hms.count(1) == 2);
}

// A generator for random_shuffle that needs no library randomness: a fixed cycle.
struct fixed_draws {
  unsigned state;
  fixed_draws() : state(7) {}
  int operator()(int n) {
    // Unsigned arithmetic wraps by definition and keeps the remainder in [0, n), the range
    // random_shuffle needs; n must be positive. From 7 the first state is 3429651764, which is
    // above the int range, so the conversion to int comes after the remainder.
    return static_cast<int>((state = state * 1103515245u + 12345u) % unsigned(n));
  }
};

bool is_odd(int x) { return x % 2 != 0; }

// Looks for a neighbour pair whose left element is greater; finding none returns last. Equal
// neighbours pass, as do empty and one-element ranges, while 1, 3, 2 fails at 3.
template <class _Iter>
bool ascending(_Iter first, _Iter last) {
  return vek::adjacent_find(
             first, last, vek::greater<typename vek::iterator_traits<_Iter>::value_type>()) == last;
}

void algorithms() {
  vek::vector<int> v;
  // 37 and 101 share no factor, so any 101 turns in a row give each value from 0 to 100 once. With
  // 300 turns every value occurs two or three times, which the checks for 50, 100 and 101 distinct
  // values rely on.
  for (int i = 0; i < 300; ++i) v.push_back((i * 37 + 11) % 101);
  vek::vector<int> sorted(v);
  vek::sort(sorted.begin(), sorted.end());
  CHECK(ascending(sorted.begin(), sorted.end()));
  vek::vector<int> stable(v);
  vek::stable_sort(stable.begin(), stable.end());
  CHECK(stable == sorted);
  vek::vector<int> heap(v);
  vek::make_heap(heap.begin(), heap.end());
  vek::sort_heap(heap.begin(), heap.end());
  CHECK(heap == sorted);
  CHECK(*vek::lower_bound(sorted.begin(), sorted.end(), 50) == 50);
  CHECK(vek::binary_search(sorted.begin(), sorted.end(), 100));
  CHECK(*vek::max_element(v.begin(), v.end()) == 100);

  vek::vector<int> shuffled(sorted);
  fixed_draws draws;
  // Sorting again must restore the same vector, which shows that the shuffle neither lost nor
  // repeated an element.
  vek::random_shuffle(shuffled.begin(), shuffled.end(), draws);
  vek::sort(shuffled.begin(), shuffled.end());
  CHECK(shuffled == sorted);

  vek::vector<int> uniq(sorted);
  // unique only moves the kept elements forward and returns their end; erase removes the leftover
  // tail.
  uniq.erase(vek::unique(uniq.begin(), uniq.end()), uniq.end());
  CHECK(uniq.size() == 101);

  // Sized in advance, because merge writes through a plain iterator and does not grow the vector.
  vek::vector<int> merged(sorted.size() * 2);
  vek::merge(sorted.begin(), sorted.end(), sorted.begin(), sorted.end(), merged.begin());
  CHECK(ascending(merged.begin(), merged.end()));
  vek::vector<int> halves(sorted);
  halves.insert(halves.end(), sorted.begin(), sorted.end());
  vek::inplace_merge(halves.begin(), halves.begin() + sorted.size(), halves.end());
  CHECK(halves == merged);

  int perm[] = {1, 2, 3};
  // Starts at 1 to count the initial order. The call after the sixth order returns false, giving
  // 3! = 6.
  int count = 1;
  while (vek::next_permutation(perm, perm + 3)) ++count;
  CHECK(count == 6);

  vek::vector<int> odds;
  // Copies what the predicate rejects, so negating is_odd keeps the odd values. ptr_fun supplies
  // the argument type that not1 needs from a plain function.
  vek::remove_copy_if(v.begin(), v.end(), vek::back_inserter(odds),
                      vek::not1(vek::ptr_fun(is_odd)));
  CHECK(vek::count_if(odds.begin(), odds.end(), is_odd) == int(odds.size()));
  // One side binds the right operand, x > 90, and the other the left, 90 < x, so the counts must
  // agree.
  CHECK(vek::count_if(v.begin(), v.end(), vek::bind2nd(vek::greater<int>(), 90)) ==
        vek::count_if(v.begin(), v.end(), vek::bind1st(vek::less<int>(), 90)));

  vek::vector<str> names;
  names.push_back("pear");
  names.push_back("fig");
  names.push_back("apple");
  vek::stable_sort(names.begin(), names.end());
  CHECK(names[0] == "apple" && names[2] == "pear");
  vek::reverse(names.begin(), names.end());
  CHECK(names[0] == "pear");
  vek::vector<str::size_type> sizes;
  vek::transform(names.begin(), names.end(), vek::back_inserter(sizes),
                 vek::mem_fun_ref(&str::size));
  CHECK(sizes[0] == 4 && sizes[1] == 3);
  vek::rotate(names.begin(), names.begin() + 1, names.end());
  CHECK(names[0] == "fig");
}

void numerics() {
  int a[] = {1, 2, 3, 4};
  CHECK(vek::accumulate(a, a + 4, 0) == 10);
  CHECK(vek::accumulate(a, a + 4, 1, vek::multiplies<int>()) == 24);
  // A product of two chars is an int: it does not wrap at char.
  char big[] = {100, 100};
  CHECK(vek::inner_product(big, big + 2, big, 0) == 20000);
  int sums[4];
  vek::partial_sum(a, a + 4, sums);
  CHECK(sums[3] == 10);
  unsigned char rising[] = {10, 5};
  int diffs[2];
  // The first output is the first element, 10; the second is 5 - 10 = -5, taken in int. Narrowed
  // to unsigned char it would be 251.
  vek::adjacent_difference(rising, rising + 2, diffs);
  CHECK(diffs[1] == -5);

  vek::complex<double> z(3, 4);
  CHECK(vek::abs(z) == 5);
  CHECK(z * vek::conj(z) == vek::complex<double>(25, 0));
  vek::complex<float> zf(1, 2);
  vek::complex<double> widened = zf;
  CHECK(widened.imag() == 2);
  // The comparison is exact: both sides must be (-7,24), with no rounding error from pow.
  CHECK(vek::pow(z, 2) == z * z);
  CHECK(written(z) == "(3,4)");

  double values[] = {1, 4, 9, 16};
  vek::valarray<double> va(values, 4);
  vek::valarray<double> roots = vek::sqrt(va);
  CHECK(roots[3] == 4);
  vek::valarray<double> twice = va * 2.0 + va;
  CHECK(twice[1] == 12);
  CHECK(va.sum() == 30 && va.max() == 16);
  // shift fills with zeros, giving 4, 9, 16, 0; cshift wraps round, and by -1 gives 16, 1, 4, 9.
  CHECK(va.shift(1)[0] == 4 && va.shift(1)[3] == 0);
  CHECK(va.cshift(-1)[0] == 16);
  vek::valarray<bool> small = va < 5.0;
  CHECK(small[1] && !small[2]);
  // Start 1, two elements, stride 2: picks indices 1 and 3, the values 4 and 16.
  vek::valarray<double> picked = va[vek::slice(1, 2, 2)];
  CHECK(picked.size() == 2 && picked[1] == 16);
  va[vek::slice(0, 2, 1)] = 0.0;
  CHECK(va[0] == 0 && va[1] == 0 && va[2] == 9);

  CHECK(vek::numeric_limits<int>::max() == 2147483647);
  CHECK(vek::numeric_limits<unsigned char>::digits == 8);
  CHECK(vek::numeric_limits<double>::has_infinity);
  CHECK(vek::numeric_limits<double>::infinity() > vek::numeric_limits<double>::max());
  CHECK(int(vek::numeric_limits<long>::digits) == int(sizeof(long) * 8 - 1));

  // 70 bits do not fit one 64-bit word, so bit 69 exercises storage past the first. The value 5
  // sets bits 0 and 2.
  vek::bitset<70> bits(5ul);
  bits.set(69);
  CHECK(bits.count() == 3 && bits.test(69) && bits.test(2) && !bits.test(1));
  // The text runs from the highest bit down, so the characters from index 65 are bits 4 to 0.
  CHECK(bits.to_string().substr(65) == "00101");
  CHECK((bits << 1).test(3));
  CHECK(vek::bitset<8>(str("10100101")).to_ulong() == 0xA5);
}

// A type aligned beyond what the plain operator new gives.
struct wide_aligned {
  int value;
  bool operator<(const wide_aligned& other) const { return value < other.value; }
} __attribute__((__aligned__(64)));

void temporary_storage() {
  // The buffer is raw storage, and the function may in general grant fewer elements than asked;
  // second tells how many.
  vek::pair<wide_aligned*, ptrdiff_t> room = vek::get_temporary_buffer<wide_aligned>(100);
  CHECK(room.first != 0 && room.second == 100);
  CHECK(reinterpret_cast<size_t>(room.first) % 64 == 0);
  vek::return_temporary_buffer(room.first);

  wide_aligned items[50];
  // 17 and 50 share no factor, so the values are 0 to 49 once each, and after sorting items[i]
  // must hold i.
  for (int i = 0; i < 50; ++i) items[i].value = (i * 17) % 50;
  vek::stable_sort(items, items + 50);  // through a temporary buffer of wide_aligned
  bool ordered = true;
  for (int i = 0; i < 50; ++i) ordered = ordered && items[i].value == i;
  CHECK(ordered);

  // Elements carried through proxies and by exchange.
  vek::vector<bool> bits;
  for (int i = 0; i < 20; ++i) bits.push_back(i % 3 == 0);
  vek::vector<bool> reversed(bits.rbegin(), bits.rend());
  vek::reverse(bits.begin(), bits.end());
  CHECK(bits == reversed);
  // A left rotation by one: the first element goes to index 19 and the second to index 0.
  vek::rotate(bits.begin(), bits.begin() + 1, bits.end());
  CHECK(bits[19] == reversed[0] && bits[0] == reversed[1]);
  vek::vector<str> texts;
  // Adding 100 gives every number three digits, so text order equals numeric order from "100" to
  // "139".
  for (int i = 0; i < 40; ++i) texts.push_back(written((i * 13) % 40 + 100));
  vek::stable_sort(texts.begin(), texts.end());
  CHECK(texts.front() == "100" && texts.back() == "139");
  vek::inplace_merge(texts.begin(), texts.begin() + 20, texts.end());
  CHECK(texts[20] == "120");
}

void iterators_and_memory() {
  vek::istringstream in("1 2 3 4");
  // The extra parentheses keep this from being parsed as a function declaration. The
  // default-constructed iterator is the end of input.
  vek::vector<int> v((vek::istream_iterator<int>(in)), vek::istream_iterator<int>());
  CHECK(v.size() == 4);
  vek::ostringstream out;
  vek::copy(v.rbegin(), v.rend(), vek::ostream_iterator<int>(out, ","));
  CHECK(out.str() == "4,3,2,1,");
  vek::list<int> li(v.begin(), v.end());
  vek::list<int>::iterator it = li.begin();
  vek::advance(it, 2);
  CHECK(*it == 3 && vek::distance(li.begin(), it) == 2);
  vek::deque<int> front;
  // Each element goes in front of the one before, so the order is reversed and 4 ends up first.
  vek::copy(v.begin(), v.end(), vek::front_inserter(front));
  CHECK(front.front() == 4);
  vek::set<int> into;
  vek::copy(v.begin(), v.end(), vek::inserter(into, into.end()));
  CHECK(into.size() == 4);

  vek::auto_ptr<str> owner(new str("owned"));
  // Copying an auto_ptr moves ownership: owner becomes null, and the string is deleted once, by
  // taker.
  vek::auto_ptr<str> taker(owner);
  CHECK(owner.get() == 0 && *taker == "owned");

  vek::allocator<int> alloc;
  int* p = alloc.allocate(10);
  // allocate returns unconstructed storage, so the values are constructed in place rather than
  // assigned.
  vek::uninitialized_fill_n(p, 10, 7);
  CHECK(p[9] == 7);
  alloc.deallocate(p, 10);

  vek::pair<int, str> pr = vek::make_pair(1, str("one"));
  vek::pair<int, str> other(2, "two");
  vek::swap(pr, other);
  CHECK(pr.first == 2 && other.second == "one");
}

// Constant members bound to references, which needs their definitions in every mode.
void constants_by_reference() {
  const int& digits = vek::numeric_limits<int>::digits;
  CHECK(digits == 31);
  const bool& signed_char = vek::numeric_limits<signed char>::is_signed;
  CHECK(signed_char);
  const bool& specialized = vek::numeric_limits<double>::is_specialized;
  CHECK(specialized);
  const bool& wraps = vek::numeric_limits<bool>::is_modulo;
  CHECK(!wraps);
  const vek::ios_base::iostate& bad = vek::ios_base::badbit;
  CHECK(bad == 1);
  // max and min take their arguments by reference, so these class constants need definitions too.
  CHECK(vek::max(vek::ios_base::hex, vek::ios_base::oct) == vek::ios_base::oct);
  CHECK(vek::min(str("abc").find('z'), str::npos) == str::npos);
}

void standard_streams() {
  vek::ios_base::Init init;
  vek::cout << "";
  CHECK(vek::cout.good());
  CHECK(vek::cin.tie() == &vek::cout);
  vek::streambuf* buf = vek::cerr.rdbuf();
  CHECK(buf != 0);
  // With unitbuf set, the stream flushes after each output.
  CHECK((vek::cerr.flags() & vek::ios_base::unitbuf) != 0);
}

}  // namespace

// The families share no state but the failure count, so their order is free. The count is tested
// after the last one, and the summary names the language mode through __cplusplus.
int main() {
  strings();
  string_streams();
  char_array_streams();
  file_streams();
  locales_and_facets();
  sequences();
  associative();
  algorithms();
  numerics();
  iterators_and_memory();
  constants_by_reference();
  temporary_storage();
  standard_streams();
  if (failures != 0) {
    fprintf(stderr, "%d checks failed (C++ %ld)\n", failures, static_cast<long>(__cplusplus));
    return 1;
  }
  printf("all checks passed (C++ %ld)\n", static_cast<long>(__cplusplus));
  return 0;
}
