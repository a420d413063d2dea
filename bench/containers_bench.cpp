// Containers against the host's: vector<string> growth by push_back, deque pushes and pops at
// both ends, map<string, int> insertion, lookup, copy and insertion of a sorted range, list
// sort, priority_queue of ints.
#include <benchmark/benchmark.h>

#include <vek/deque>
#include <vek/list>
#include <vek/map>
#include <vek/queue>
#include <vek/string>
#include <vek/vector>

#include <algorithm>
#include <deque>
#include <list>
#include <map>
#include <queue>
#include <random>
#include <string>
#include <vector>

namespace {

// Distinct keys of 6 to 20 characters, as both libraries' strings.
template <class S>
std::vector<S> Keys(size_t n) {
  // The seed is fixed, so both string types get keys with the same text on each run, and the rows
  // of the two libraries can be compared.
  std::mt19937 rng(42);
  std::vector<S> keys;
  keys.reserve(n);
  for (size_t i = 0; i < n; ++i) {
    // The index in each key keeps the keys distinct whatever tail follows, so a map built from n
    // keys holds n elements. For i = 27 and a draw of 3 the key is "key27-bbb", since 27 % 26 = 1
    // picks 'b'.
    std::string k = "key" + std::to_string(i) + "-";
    k.append(rng() % 12, char('a' + i % 26));
    keys.push_back(S(k.c_str()));
  }
  return keys;
}

// Times growth from an empty vector with no reserve, so reallocations are part of the figure, as
// is the destruction of v at the end of each iteration. The keys are built before the loop and are
// not timed.
template <class Vector>
void VectorPushBack(benchmark::State& state) {
  typedef typename Vector::value_type S;
  const std::vector<S> keys = Keys<S>(1000);
  const size_t n = static_cast<size_t>(state.range(0));
  for (auto _ : state) {
    Vector v;
    // Cycling through 1000 keys keeps the source small while n strings are copied into v. n must
    // be at least 1, because the next line takes the address of v[0].
    for (size_t i = 0; i < n; ++i) v.push_back(keys[i % keys.size()]);
    benchmark::DoNotOptimize(&v[0]);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

// Leaves the heap as a long-running program does: n strings like the keys, allocated in
// order and released in random order, so that the small blocks free for reuse are scattered.
template <class S>
void ScatterFreeBlocks(size_t n) {
  const std::vector<S> keys = Keys<S>(1000);
  // Pointers are shuffled rather than strings: the strings stay where they were allocated, and
  // only the order of the deletes becomes random.
  std::vector<S*> strings(n);
  for (size_t i = 0; i < n; ++i) strings[i] = new S(keys[i % keys.size()]);
  std::shuffle(strings.begin(), strings.end(), std::mt19937(11));
  for (size_t i = 0; i < n; ++i) delete strings[i];
}

// The rows above, run after a million blocks were released in random order.
template <class Vector>
void VectorPushBackAfterRandomFrees(benchmark::State& state) {
  // Runs before the timed loop starts, and again each time the benchmark is called. The strings
  // freed have the vector's own element type, so their blocks go back to the allocator that the
  // pushes then draw on.
  ScatterFreeBlocks<typename Vector::value_type>(1000000);
  VectorPushBack<Vector>(state);
}

// With int elements no push copies a string, which leaves mainly the cost of the vector's own
// growth.
template <class Vector>
void VectorPushBackInts(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  for (auto _ : state) {
    Vector v;
    for (int i = 0; i < n; ++i) v.push_back(i);
    benchmark::DoNotOptimize(&v[0]);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

// n pushes at the back and n pops at the front, then the same the other way round.
template <class Deque>
void DequeBothEnds(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  for (auto _ : state) {
    Deque d;
    for (int i = 0; i < n; ++i) d.push_back(i);
    // Each half adds 0 + 1 + ... + (n - 1), so the total is n * (n - 1), about 10^12 for a million
    // elements and far beyond an int.
    long sum = 0;
    for (int i = 0; i < n; ++i) {
      sum += d.front();
      d.pop_front();
    }
    // The first half has emptied the deque, so this half starts with no elements, though in the
    // same object. Elements again leave in the order they came in.
    for (int i = 0; i < n; ++i) d.push_front(i);
    for (int i = 0; i < n; ++i) {
      sum += d.back();
      d.pop_back();
    }
    benchmark::DoNotOptimize(sum);
  }
  // Two rounds of n pushes and n pops make 4 * n operations an iteration.
  state.SetItemsProcessed(state.iterations() * state.range(0) * 4);
}

// A queue that stays short while many elements pass through it.
template <class Deque>
void DequeAsQueue(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  for (auto _ : state) {
    Deque d;
    long sum = 0;
    for (int i = 0; i < n; ++i) {
      d.push_back(i);
      d.push_back(i + 1);
      sum += d.front();
      d.pop_front();
    }
    benchmark::DoNotOptimize(sum);
  }
  // Each step is two pushes and one pop, hence the factor of 3.
  state.SetItemsProcessed(state.iterations() * state.range(0) * 3);
}

template <class Map>
void MapInsert(benchmark::State& state) {
  typedef typename Map::key_type S;
  std::vector<S> keys = Keys<S>(static_cast<size_t>(state.range(0)));
  // Insertion in random order, the same on each run because of the fixed seed. The keys are
  // distinct, so each insert adds a node.
  std::shuffle(keys.begin(), keys.end(), std::mt19937(7));
  for (auto _ : state) {
    Map m;
    // The pair is built inside the timed loop, so its copy of the key counts towards the
    // insertion.
    for (size_t i = 0; i < keys.size(); ++i) m.insert(typename Map::value_type(keys[i], int(i)));
    benchmark::DoNotOptimize(m.size());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

template <class Map>
void MapFind(benchmark::State& state) {
  typedef typename Map::key_type S;
  std::vector<S> keys = Keys<S>(static_cast<size_t>(state.range(0)));
  Map m;
  for (size_t i = 0; i < keys.size(); ++i) m.insert(typename Map::value_type(keys[i], int(i)));
  // Shuffled after the map is built, so that lookups do not follow the order in which the nodes
  // were allocated.
  std::shuffle(keys.begin(), keys.end(), std::mt19937(9));
  for (auto _ : state) {
    long sum = 0;
    // The result of find is used without a check against end(), which holds only because the map
    // was filled from these same keys.
    for (const S& k : keys) sum += m.find(k)->second;
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

template <class Map>
void MapFindAfterRandomFrees(benchmark::State& state) {
  // Has to come before MapFind, which builds its map itself: the nodes and key strings can then
  // land in the scattered blocks.
  ScatterFreeBlocks<typename Map::key_type>(1000000);
  MapFind<Map>(state);
}

template <class Map>
void MapCopy(benchmark::State& state) {
  typedef typename Map::key_type S;
  const std::vector<S> keys = Keys<S>(static_cast<size_t>(state.range(0)));
  Map m;
  for (size_t i = 0; i < keys.size(); ++i) m.insert(typename Map::value_type(keys[i], int(i)));
  for (auto _ : state) {
    // The copy is destroyed at the end of each iteration, so the time covers building and freeing
    // a whole tree.
    const Map copy(m);
    benchmark::DoNotOptimize(copy.size());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

// A range already in order: each element goes in next to the one before.
template <class Map>
void MapInsertSortedRange(benchmark::State& state) {
  typedef typename Map::key_type S;
  std::vector<S> keys = Keys<S>(static_cast<size_t>(state.range(0)));
  // Keys come in index order, which is not string order: "key10-" sorts before "key2-". The keys
  // are sorted before the pairs are made, as a map's value_type has a const key and cannot be
  // assigned.
  std::sort(keys.begin(), keys.end());
  std::vector<typename Map::value_type> sorted;
  for (const S& k : keys) sorted.push_back(typename Map::value_type(k, 0));
  for (auto _ : state) {
    Map m(sorted.begin(), sorted.end());
    benchmark::DoNotOptimize(m.size());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

template <class List>
void ListSort(benchmark::State& state) {
  std::mt19937 rng(5);
  std::vector<int> values(static_cast<size_t>(state.range(0)));
  for (int& v : values) v = static_cast<int>(rng());
  for (auto _ : state) {
    // Sorting leaves the list in order, so each iteration needs a new one from the unsorted
    // values. Building it is not timed, but its destruction is, as the timer is running again by
    // then.
    state.PauseTiming();
    List l(values.begin(), values.end());
    state.ResumeTiming();
    l.sort();
    benchmark::DoNotOptimize(l.front());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

template <class Queue>
void PriorityQueuePushPop(benchmark::State& state) {
  std::mt19937 rng(3);
  std::vector<int> values(static_cast<size_t>(state.range(0)));
  for (int& v : values) v = static_cast<int>(rng());
  for (auto _ : state) {
    Queue q;
    for (int v : values) q.push(v);
    long sum = 0;
    while (!q.empty()) {
      sum += q.top();
      q.pop();
    }
    benchmark::DoNotOptimize(sum);
  }
  // One item here is a push together with its pop, unlike the deque rows, which count each
  // operation.
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

const int kMillion = 1000000;
const int kHundredThousand = 100000;

BENCHMARK_TEMPLATE(VectorPushBack, vek::vector<vek::string>)
    ->Arg(kMillion)
    ->Unit(benchmark::kMillisecond);
// The host's vector of the library's strings: the share of the element copies in the row above.
BENCHMARK_TEMPLATE(VectorPushBack, std::vector<vek::string>)
    ->Arg(kMillion)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(VectorPushBack, std::vector<std::string>)
    ->Arg(kMillion)
    ->Unit(benchmark::kMillisecond);
// Rows run in the order of registration within one process, and what the random frees leave in the
// heap may last. The plain VectorPushBack rows therefore come first.
BENCHMARK_TEMPLATE(VectorPushBackAfterRandomFrees, vek::vector<vek::string>)
    ->Arg(kMillion)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(VectorPushBackAfterRandomFrees, std::vector<std::string>)
    ->Arg(kMillion)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(VectorPushBackInts, vek::vector<int>)
    ->Arg(kMillion)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(VectorPushBackInts, std::vector<int>)
    ->Arg(kMillion)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(DequeBothEnds, vek::deque<int>)->Arg(kMillion)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(DequeBothEnds, std::deque<int>)->Arg(kMillion)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(DequeAsQueue, vek::deque<int>)->Arg(kMillion)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(DequeAsQueue, std::deque<int>)->Arg(kMillion)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(MapInsert, vek::map<vek::string, int>)
    ->Arg(kHundredThousand)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(MapInsert, std::map<std::string, int>)
    ->Arg(kHundredThousand)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(MapFind, vek::map<vek::string, int>)
    ->Arg(kHundredThousand)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(MapFind, std::map<std::string, int>)
    ->Arg(kHundredThousand)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(MapFindAfterRandomFrees, vek::map<vek::string, int>)
    ->Arg(kHundredThousand)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(MapFindAfterRandomFrees, std::map<std::string, int>)
    ->Arg(kHundredThousand)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(MapCopy, vek::map<vek::string, int>)
    ->Arg(kHundredThousand)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(MapCopy, std::map<std::string, int>)
    ->Arg(kHundredThousand)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(MapInsertSortedRange, vek::map<vek::string, int>)
    ->Arg(kHundredThousand)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(MapInsertSortedRange, std::map<std::string, int>)
    ->Arg(kHundredThousand)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(ListSort, vek::list<int>)->Arg(kMillion)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(ListSort, std::list<int>)->Arg(kMillion)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(PriorityQueuePushPop, vek::priority_queue<int>)
    ->Arg(kMillion)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(PriorityQueuePushPop, std::priority_queue<int>)
    ->Arg(kMillion)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
