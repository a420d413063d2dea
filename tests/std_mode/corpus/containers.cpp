// The sequence and associative containers and the algorithms over them: a scheduling
// simulation with queues, a deduplicated inventory, set algebra, heaps and permutations.
#include <algorithm>
#include <bitset>
#include <deque>
#include <functional>
#include <iostream>
#include <iterator>
#include <list>
#include <numeric>
#include <queue>
#include <set>
#include <stack>
#include <string>
#include <vector>

// Runs the standard algorithms, containers and adaptors over one fixed array of twelve integers
// and prints what each step leaves behind. Algorithms that reorder or overwrite work on their own
// copy of the input, so the sections built from the array do not disturb one another. Within a
// section the order matters: searches, set operations and merges need sorted input, and heap calls
// depend on the state left by the call before. This helper prints a half-open range, and an empty
// range yields just the label and a colon.
template <class It>
static void print(const char* label, It first, It last) {
  std::cout << label << ':';
  for (; first != last; ++first) std::cout << ' ' << *first;
  std::cout << '\n';
}

struct Job {
  int priority;
  std::string name;
  Job(int p, const std::string& n) : priority(p), name(n) {}
  // Orders by priority alone, which makes priority_queue hand out the largest priority first. Jobs
  // with equal priority would come out in no defined order.
  bool operator<(const Job& o) const { return priority < o.priority; }
};

// Comparing with != 0 rather than == 1 keeps negative odd numbers right, since -3 % 2 is -1.
static bool is_odd(int n) { return n % 2 != 0; }

int main() {
  int raw[] = {5, 3, 9, 1, 5, 7, 3, 8, 2, 6, 4, 9};
  std::vector<int> v(raw, raw + sizeof raw / sizeof *raw);
  std::vector<int> sorted(v);
  std::stable_sort(sorted.begin(), sorted.end());
  print("sorted", sorted.begin(), sorted.end());
  // unique only moves the distinct values to the front and returns their new end; the erase that
  // follows is what shortens the vector from 12 elements to 9.
  std::vector<int>::iterator end = std::unique(sorted.begin(), sorted.end());
  sorted.erase(end, sorted.end());
  print("unique", sorted.begin(), sorted.end());
  // The range is now 1 to 9, so the bounds of 5 are indexes 4 and 5, one apart because a single 5
  // remains.
  std::cout << "binary_search 7: " << std::binary_search(sorted.begin(), sorted.end(), 7)
            << ", lower_bound 5 at " << std::lower_bound(sorted.begin(), sorted.end(), 5) - sorted.begin()
            << ", upper_bound 5 at " << std::upper_bound(sorted.begin(), sorted.end(), 5) - sorted.begin()
            << '\n';
  std::cout << "count 9: " << std::count(v.begin(), v.end(), 9)
            << ", odd: " << std::count_if(v.begin(), v.end(), is_odd)
            << ", sum: " << std::accumulate(v.begin(), v.end(), 0)
            << ", product of first 4: " << std::accumulate(v.begin(), v.begin() + 4, 1, std::multiplies<int>())
            << '\n';
  // The output vectors are sized beforehand because partial_sum and adjacent_difference write
  // through a plain iterator and do not grow the container.
  std::vector<int> partial(v.size());
  std::partial_sum(v.begin(), v.end(), partial.begin());
  print("partial_sum", partial.begin(), partial.end());
  std::vector<int> diffs(v.size());
  // The first element is copied as it is and the others are differences from their left neighbour:
  // 5, 3, 9 gives 5, -2, 6.
  std::adjacent_difference(v.begin(), v.end(), diffs.begin());
  print("adjacent_difference", diffs.begin(), diffs.end());
  std::vector<int> rotated(v);
  std::rotate(rotated.begin(), rotated.begin() + 4, rotated.end());
  print("rotate 4", rotated.begin(), rotated.end());
  std::vector<int> parted(v);
  std::stable_partition(parted.begin(), parted.end(), is_odd);
  print("stable_partition odd", parted.begin(), parted.end());
  std::vector<int> top(v);
  std::partial_sort(top.begin(), top.begin() + 3, top.end(), std::greater<int>());
  print("top 3", top.begin(), top.begin() + 3);
  std::vector<int> nth(v);
  // Only position 6 is guaranteed to hold its sorted value, here 5; the elements around it are
  // merely on the correct side.
  std::nth_element(nth.begin(), nth.begin() + 6, nth.end());
  std::cout << "median-ish: " << nth[6] << '\n';
  std::vector<int> transformed;
  std::transform(v.begin(), v.end(), std::back_inserter(transformed), std::bind2nd(std::plus<int>(), 100));
  print("plus 100", transformed.begin(), transformed.end());
  std::replace_if(transformed.begin(), transformed.end(), std::bind2nd(std::greater<int>(), 106), 0);
  print("replace_if > 106", transformed.begin(), transformed.end());

  // Building sets sorts the two halves and drops duplicates, giving {1,3,5,7,9} and {2,3,4,6,8,9},
  // so the intersection is 3 and 9.
  std::set<int> a(raw, raw + 6), b(raw + 6, raw + 12);
  std::vector<int> out;
  std::set_union(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(out));
  print("union", out.begin(), out.end());
  out.clear();
  std::set_intersection(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(out));
  print("intersection", out.begin(), out.end());
  out.clear();
  std::set_symmetric_difference(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(out));
  print("symmetric_difference", out.begin(), out.end());
  std::multiset<std::string> words;
  words.insert("pear");
  words.insert("fig");
  words.insert("pear");
  std::cout << "multiset pear count " << words.count("pear") << ", first " << *words.begin() << '\n';

  std::list<int> l1(raw, raw + 5), l2(raw + 5, raw + 10);
  l1.sort();
  l2.sort();
  // Both lists must already be sorted. The nodes are moved rather than copied, which leaves l2
  // empty.
  l1.merge(l2);
  print("merged", l1.begin(), l1.end());
  l1.unique();
  l1.reverse();
  print("unique reversed", l1.begin(), l1.end());
  std::list<int> spliced;
  // The list is 9 8 7 6 5 3 2 1, so the nodes before the 5 move over and 5 3 2 1 stay behind.
  spliced.splice(spliced.begin(), l1, l1.begin(), std::find(l1.begin(), l1.end(), 5));
  print("spliced", spliced.begin(), spliced.end());
  print("left", l1.begin(), l1.end());

  std::deque<int> d;
  for (int i = 0; i < 5; ++i) {
    d.push_back(i);
    d.push_front(-i);
  }
  // The deque holds -4 to 0 followed by 0 to 4. This removes -2, and the three 42s then land
  // between the two zeros.
  d.erase(d.begin() + 2);
  d.insert(d.begin() + 4, 3, 42);
  print("deque", d.begin(), d.end());

  std::priority_queue<Job> jobs;
  jobs.push(Job(2, "compile"));
  jobs.push(Job(9, "page"));
  jobs.push(Job(5, "backup"));
  jobs.push(Job(1, "clean"));
  std::cout << "jobs:";
  while (!jobs.empty()) {
    std::cout << ' ' << jobs.top().name;
    jobs.pop();
  }
  std::queue<std::string> fifo;
  std::stack<int, std::vector<int> > lifo;
  for (int i = 1; i <= 3; ++i) {
    fifo.push(std::string(static_cast<std::size_t>(i), 'q'));
    lifo.push(i * 10);
  }
  std::cout << "\nqueue front " << fifo.front() << " back " << fifo.back() << ", stack top "
            << lifo.top() << " size " << lifo.size() << '\n';

  std::vector<int> heap(raw, raw + 8);
  std::make_heap(heap.begin(), heap.end());
  // pop_heap moves the maximum, 9, to the back without removing it. It has to be popped off before
  // sort_heap, which needs a valid heap over its whole range.
  std::pop_heap(heap.begin(), heap.end());
  std::cout << "heap max " << heap.back();
  heap.pop_back();
  std::sort_heap(heap.begin(), heap.end());
  print(" rest sorted", heap.begin(), heap.end());

  std::string letters = "abc";
  std::cout << "permutations:";
  // Testing after printing shows the starting order too. The loop ends after six permutations,
  // when next_permutation wraps round to "abc" and returns false.
  do {
    std::cout << ' ' << letters;
  } while (std::next_permutation(letters.begin(), letters.end()));
  std::cout << '\n';
  // Bits shifted past position 15 are dropped, so 0xA5F0 shifted left by 3 becomes 0x2F80.
  std::bitset<16> bits(0xA5F0UL);
  std::cout << "bitset " << bits << " count " << bits.count() << " flipped " << (~bits).to_ulong()
            << " shifted " << (bits << 3) << " test(4) " << bits.test(4) << std::endl;
  std::vector<bool> flags(10, false);
  flags[3] = flags[7] = true;
  flags.flip();
  std::cout << "vector<bool> true count " << std::count(flags.begin(), flags.end(), true) << std::endl;
  return 0;
}
