// Ownership with auto_ptr: transfer by copy and assignment, release, reset, and objects that
// are destroyed exactly once.
#include <iostream>
#include <memory>
#include <string>
#include <vector>

// Follows single ownership through auto_ptr by printing a line whenever a resource opens or closes
// and by keeping a count of live ones. Copying or assigning an auto_ptr empties its source, so the
// order of the printed lines shows who owned what and when it was destroyed.
struct Resource {
  static int live;
  std::string name;
  explicit Resource(const std::string& n) : name(n) {
    ++live;
    std::cout << "  open " << name << '\n';
  }
  ~Resource() {
    --live;
    std::cout << "  close " << name << '\n';
  }
};
int Resource::live = 0;

static std::auto_ptr<Resource> make(const std::string& name) {
  return std::auto_ptr<Resource>(new Resource(name));
}

static void consume(std::auto_ptr<Resource> r) { std::cout << "  consumed " << r->name << '\n'; }

int main() {
  std::cout << "transfer:\n";
  std::auto_ptr<Resource> a = make("log");
  std::auto_ptr<Resource> b(a);
  std::cout << "  a empty: " << (a.get() == 0) << ", b holds " << b->name << '\n';
  a = b;
  std::cout << "  back in a: " << (*a).name << ", b empty: " << (b.get() == 0) << '\n';

  std::cout << "reset and release:\n";
  // The new object is built before the old one is deleted, so "open cache" is printed ahead of
  // "close log".
  a.reset(new Resource("cache"));
  Resource* raw = a.release();
  std::cout << "  released " << raw->name << ", a empty: " << (a.get() == 0) << '\n';
  // After release() no auto_ptr owns the object, so it has to be deleted by hand.
  delete raw;

  std::cout << "by value:\n";
  consume(make("socket"));
  std::cout << "  live now " << Resource::live << '\n';

  std::cout << "scope:\n";
  {
    std::auto_ptr<Resource> inner(new Resource("temp"));
    std::auto_ptr<Resource> moved;
    // Ownership passes to moved, which closes "temp" at the end of the block; inner is null by
    // then and deletes nothing.
    moved = inner;
  }
  std::auto_ptr<std::vector<int> > numbers(new std::vector<int>(4, 7));
  numbers->push_back(8);
  std::cout << "vector through auto_ptr: " << numbers->size() << ' ' << numbers->back() << '\n';
  std::auto_ptr<Resource> last(new Resource("final"));
  std::cout << "live at end " << Resource::live << std::endl;
  return 0;
}
