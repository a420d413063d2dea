/* Loads libvek.so with dlopen into a C program that does not link it, while a thread made
 * before the load waits, and checks that the library answers: its module entry point, and its
 * thread-local stock pointer in both threads (each shows a stock, the shared empty one until
 * the thread's first use). Exit status 0 on success; the reason on stderr otherwise. */
#include <dlfcn.h>
#include <pthread.h>
#include <stdio.h>

static const char stock_symbol[] = "_ZN4_VEK12__node_allocILb1ELi0EE15_S_thread_stockE";

static pthread_barrier_t loaded;
static void* library;

static int check_stock(const char* who) {
  void** stock = (void**)dlsym(library, stock_symbol);
  if (!stock) {
    fprintf(stderr, "%s: no %s: %s\n", who, stock_symbol, dlerror());
    return 1;
  }
  if (!*stock) {
    fprintf(stderr, "%s: the thread's stock pointer is null\n", who);
    return 1;
  }
  return 0;
}

static void* earlier_thread(void* unused) {
  (void)unused;
  pthread_barrier_wait(&loaded);
  return (void*)(long)check_stock("thread made before the load");
}

int main(int argc, char** argv) {
  if (argc != 2) {
    fprintf(stderr, "usage: %s path/to/libvek.so\n", argv[0]);
    return 2;
  }
  pthread_t thread;
  pthread_barrier_init(&loaded, 0, 2);
  if (pthread_create(&thread, 0, earlier_thread, 0) != 0) return 1;
  library = dlopen(argv[1], RTLD_NOW | RTLD_LOCAL);
  if (!library) {
    fprintf(stderr, "dlopen: %s\n", dlerror());
    return 1;
  }
  pthread_barrier_wait(&loaded);
  void* thread_result = 0;
  pthread_join(thread, &thread_result);

  typedef int (*entry_point)(void*, unsigned long, void*);
  entry_point entry = (entry_point)dlsym(library, "__vek_module_entry");
  if (!entry) {
    fprintf(stderr, "no __vek_module_entry: %s\n", dlerror());
    return 1;
  }
  const unsigned long thread_attach = 2;
  if (entry(0, thread_attach, 0) != 1) {
    fprintf(stderr, "__vek_module_entry did not return 1\n");
    return 1;
  }
  if (check_stock("loading thread") != 0 || thread_result != 0) return 1;
  if (dlclose(library) != 0) {
    fprintf(stderr, "dlclose: %s\n", dlerror());
    return 1;
  }
  return 0;
}
