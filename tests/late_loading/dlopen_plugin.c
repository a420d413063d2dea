/* Loads a plugin built on vek with dlopen into a C program that links neither vek nor the C++
 * run-time, and has it use streams and named locales from several threads at once: threads
 * made before the load and threads made after it. Exit status 0 when every call of the
 * plugin succeeded; the failures on stderr otherwise. */
#include <dlfcn.h>
#include <pthread.h>
#include <stdio.h>

enum { threads_before = 4, threads_after = 4, rounds = 25 };

typedef int (*work_function)(int seed);

static pthread_barrier_t loaded;
static work_function work;

static void* run_rounds(void* seed) {
  long failures = 0;
  for (int round = 0; round < rounds; ++round) {
    int result = work((int)(long)seed * rounds + round);
    if (result != 0) {
      fprintf(stderr, "thread %ld, round %d: plugin check %d failed\n", (long)seed, round, result);
      ++failures;
    }
  }
  return (void*)failures;
}

static void* earlier_thread(void* seed) {
  pthread_barrier_wait(&loaded);
  return run_rounds(seed);
}

static long join_all(pthread_t* threads, int count) {
  long failures = 0;
  for (int i = 0; i < count; ++i) {
    void* result = 0;
    pthread_join(threads[i], &result);
    failures += (long)result;
  }
  return failures;
}

int main(int argc, char** argv) {
  if (argc != 2) {
    fprintf(stderr, "usage: %s path/to/plugin.so\n", argv[0]);
    return 2;
  }
  pthread_t before[threads_before], after[threads_after];
  pthread_barrier_init(&loaded, 0, threads_before + 1);
  for (long i = 0; i < threads_before; ++i)
    if (pthread_create(&before[i], 0, earlier_thread, (void*)i) != 0) return 1;

  void* plugin = dlopen(argv[1], RTLD_NOW | RTLD_LOCAL);
  if (!plugin) {
    fprintf(stderr, "dlopen: %s\n", dlerror());
    return 1;
  }
  work = (work_function)dlsym(plugin, "vek_plugin_work");
  if (!work) {
    fprintf(stderr, "no vek_plugin_work: %s\n", dlerror());
    return 1;
  }
  pthread_barrier_wait(&loaded);
  for (long i = 0; i < threads_after; ++i)
    if (pthread_create(&after[i], 0, run_rounds, (void*)(threads_before + i)) != 0) return 1;
  long failures = (long)run_rounds((void*)(long)(threads_before + threads_after));
  failures += join_all(before, threads_before) + join_all(after, threads_after);
  if (dlclose(plugin) != 0) {
    fprintf(stderr, "dlclose: %s\n", dlerror());
    return 1;
  }
  return failures == 0 ? 0 : 1;
}
