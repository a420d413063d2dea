// The locale object model: start-up state, lookup, facet numbering, reference counting,
// the global locale and equality.
#include <gtest/gtest.h>

#include <vek/__ios_base>
#include <vek/locale>
#include <vek/stdexcept>

#include <atomic>
#include <clocale>
#include <cstring>
#include <string>
#include <thread>
#include <typeinfo>
#include <vector>

namespace {

using vek::locale;

// A facet family of the test's own that counts how many of its objects were destroyed.
struct CountingFacet : locale::facet {
  // The family's identity: locales look a facet up by the number held in this object, which is set
  // when a facet of the family is first put into a locale and stays for the rest of the process.
  static locale::id id;
  // Shared by all the tests and carried from one to the next, so a test that reads it sets it to 0
  // first. It is a plain int, so facets must not be destroyed in two threads at once.
  static int destroyed;
  explicit CountingFacet(size_t refs = 0) : locale::facet(refs) {}
  ~CountingFacet() override { ++destroyed; }
};
locale::id CountingFacet::id;
int CountingFacet::destroyed = 0;

// A second family, used where a test needs another new index or just a locale without a name.
struct OtherFacet : locale::facet {
  static locale::id id;
  explicit OtherFacet(size_t refs = 0) : locale::facet(refs) {}
};
locale::id OtherFacet::id;

size_t table_size(const locale& l) { return l._M_body->size(); }

// The 38 fixed indices of the char and unsigned short families are followed by the 13 of the
// wchar_t families; a new family's first index comes after them all.
const size_t kFirstFreeIndex = 52;

TEST(LocaleStartup, ClassicLocaleIsGlobalAndNamesAreBuilt) {
  EXPECT_EQ(vek::ios_base::_Loc_init::_S_count, 2);
  EXPECT_STREQ(vek::numpunct<char>::_M_truename.c_str(), "true");
  EXPECT_STREQ(vek::numpunct<char>::_M_falsename.c_str(), "false");
  EXPECT_TRUE(vek::numpunct<char>::_M_grouping.empty());
  EXPECT_STREQ(locale::classic().name().c_str(), "C");
  EXPECT_TRUE(locale() == locale::classic());
  // Index 0 stays empty and the 38 + 13 fixed facets take 1 to 51, so the next free index is 52.
  // This holds while no test has yet put a family of its own into a locale, so the test has to run
  // before those that do.
  EXPECT_EQ(locale::id::_S_max, kFirstFreeIndex);
  EXPECT_EQ(table_size(locale::classic()), kFirstFreeIndex);
}

TEST(LocaleStartup, ClassicTableHoldsFacetsAtTheirFixedIndices) {
  struct Entry {
    const locale::id& id;
    size_t index;
  };
  const Entry entries[] = {{vek::ctype<char>::id, 2},
                           {vek::codecvt<char, char, int>::id, 3},
                           {vek::numpunct<char>::id, 6},
                           {vek::ctype<unsigned short>::id, 21},
                           {vek::codecvt<unsigned short, char, int>::id, 22},
                           {vek::numpunct<unsigned short>::id, 25},
                           {vek::collate<wchar_t>::id, 39},
                           {vek::ctype<wchar_t>::id, 40},
                           {vek::codecvt<wchar_t, char, int>::id, 41},
                           {vek::numpunct<wchar_t>::id, 44},
                           {vek::num_get<wchar_t>::id, 48},
                           {vek::num_put<wchar_t>::id, 49}};
  for (const Entry& e : entries) {
    EXPECT_EQ(e.id._M_number, e.index);
    EXPECT_NE(locale::classic()._M_get_facet(e.id), nullptr) << e.index;
    // The built-in facets are not counted by the locales that hold them; an owned one would be
    // counted and deleted with its last locale.
    EXPECT_FALSE(locale::classic()._M_get_facet(e.id)->_M_owned);
  }
  EXPECT_TRUE(vek::has_facet<vek::ctype<char>>(locale()));
  // The addresses are compared to show that the lookup returns the object in the table and not a
  // copy.
  EXPECT_EQ(&vek::use_facet<vek::ctype<char>>(locale()),
            locale::classic()._M_body->_M_facet_table[2]);
  for (size_t reserved : {0u, 9u, 11u, 13u, 15u, 17u, 19u, 28u, 30u, 32u, 34u, 36u, 38u})
    EXPECT_EQ(locale::classic()._M_body->_M_facet_table[reserved], nullptr) << reserved;
}

TEST(LocaleLookup, MissingFacetIsNullOrBadCast) {
  // Two ways to miss: an id under which no facet was installed, and one made with 1000, far past
  // the end of the classic table's 52 slots.
  locale::id unassigned;
  locale::id beyond(1000);
  for (const locale::id* id : {&unassigned, &beyond}) {
    EXPECT_EQ(locale::classic()._M_get_facet(*id), nullptr);
    try {
      locale::classic()._M_use_facet(*id);
      // FAIL returns from the test rather than throwing, so the handler below cannot swallow it.
      FAIL() << "no exception";
    } catch (const std::bad_cast& e) {
      EXPECT_STREQ(e.what(), "bad cast");
    }
  }
  EXPECT_FALSE(vek::has_facet<CountingFacet>(locale::classic()));
  EXPECT_THROW(vek::use_facet<CountingFacet>(locale::classic()), std::bad_cast);
}

TEST(LocaleFacets, NewFamiliesAreNumberedAfterTheFixedOnesAndTablesGrowToFit) {
  locale with_counting(locale::classic(), new CountingFacet);
  EXPECT_EQ(CountingFacet::id._M_number, kFirstFreeIndex);
  // The table grows just enough for the new index: slot 52 needs 53 entries. The second family
  // below takes slot 53 and makes it 54.
  EXPECT_EQ(table_size(with_counting), kFirstFreeIndex + 1);
  EXPECT_STREQ(with_counting.name().c_str(), "*");

  locale with_both(with_counting, new OtherFacet);
  EXPECT_EQ(OtherFacet::id._M_number, kFirstFreeIndex + 1);
  EXPECT_EQ(table_size(with_both), kFirstFreeIndex + 2);
  // The locale built from another one shares its facets: slot 52 holds the same object in both.
  EXPECT_EQ(with_both._M_body->_M_facet_table[kFirstFreeIndex],
            with_counting._M_get_facet(CountingFacet::id));

  locale again(with_both, new CountingFacet);  // an id keeps its index
  EXPECT_EQ(CountingFacet::id._M_number, kFirstFreeIndex);
  EXPECT_EQ(locale::id::_S_max, kFirstFreeIndex + 2);
  // Adding a facet builds a new table and leaves the source locale's as it was.
  EXPECT_FALSE(vek::has_facet<CountingFacet>(locale::classic()));
}

TEST(LocaleFacets, OwnedFacetDiesOnceWithItsLastLocale) {
  CountingFacet::destroyed = 0;
  {
    locale a(locale::classic(), new CountingFacet);
    locale b(a, new OtherFacet);  // shares the counting facet
    locale c = b;
    // Three locales hold the facet at first. Resetting a and then b leaves c as the last holder,
    // so the facet must survive both assignments and die when c leaves the block.
    a = locale::classic();
    EXPECT_EQ(CountingFacet::destroyed, 0);
    b = locale::classic();
    EXPECT_EQ(CountingFacet::destroyed, 0);
  }
  EXPECT_EQ(CountingFacet::destroyed, 1);

  // This facet lives on the stack, so a locale that deleted it would corrupt memory. The count is
  // still 1 from the block above; the facet's own destructor raises it when the test ends.
  CountingFacet kept(1);  // refs != 0: never counted down or deleted by a locale
  { locale a(locale::classic(), &kept); }
  EXPECT_EQ(CountingFacet::destroyed, 1);
  EXPECT_FALSE(kept._M_owned);
}

// A combined locale holds its own reference to the facet it took: either locale may go first.
TEST(LocaleFacets, CombinedFacetOutlivesTheLocaleItCameFrom) {
  CountingFacet::destroyed = 0;
  {
    // Declared outside the inner block so that it outlives the source locale. If combining took
    // the pointer without a reference, the facet would be destroyed with the source and this
    // locale would be left with a dangling pointer.
    locale combined = locale::classic();
    {
      const locale source(locale::classic(), new CountingFacet);
      combined = locale::classic().combine<CountingFacet>(source);
      EXPECT_EQ(&vek::use_facet<CountingFacet>(combined), &vek::use_facet<CountingFacet>(source));
    }
    EXPECT_EQ(CountingFacet::destroyed, 0);
    EXPECT_TRUE(vek::has_facet<CountingFacet>(combined));
  }
  EXPECT_EQ(CountingFacet::destroyed, 1);
  {
    // The reverse order: the combined locale goes first and must give back just its own reference,
    // so the count stays at 1 until the source is gone too.
    const locale source(locale::classic(), new CountingFacet);
    { const locale combined = locale::classic().combine<CountingFacet>(source); }
    EXPECT_EQ(CountingFacet::destroyed, 1);
  }
  EXPECT_EQ(CountingFacet::destroyed, 2);
}

TEST(LocaleFacets, ReplacingAFacetByItselfKeepsItAlive) {
  CountingFacet::destroyed = 0;
  // Forty slots make 39 the last valid index, the one used below.
  vek::_Locale* impl = new vek::_Locale(40, "own");
  locale holder(impl);
  CountingFacet* f = new CountingFacet;
  impl->insert(f, 39, false);  // its birth count is this table's reference
  // The new reference has to be taken before the old one is released. In the other order the count
  // would fall from 1 to 0 and delete the facet while it is being inserted; done properly it goes
  // 1, 2, 1.
  EXPECT_EQ(impl->insert(f, 39, true), f);
  EXPECT_EQ(CountingFacet::destroyed, 0);
  EXPECT_EQ(f->_M_ref_count.load(), 1);
  // A null facet and index 0 are both refused with a null result, and the facet in slot 39 stays
  // in place, as its removal just below shows.
  EXPECT_EQ(impl->insert(nullptr, 39, true), nullptr);
  EXPECT_EQ(impl->insert(f, 0, true), nullptr);
  impl->remove(39);
  EXPECT_EQ(CountingFacet::destroyed, 1);
  // Removing from index 0 or from beyond the table must do nothing.
  impl->remove(0);
  impl->remove(5000);
}

TEST(LocaleFacets, CopyingAnImplementationCountsOnlyOwnedFacets) {
  locale a(locale::classic(), new CountingFacet);
  vek::locale::facet* f = a._M_get_facet(CountingFacet::id);
  vek::_Locale copy(*a._M_body);
  // One reference belongs to the locale's table and one to the copy's.
  EXPECT_EQ(f->_M_ref_count.load(), 2);
  EXPECT_EQ(copy._M_facet_count, kFirstFreeIndex + 1);
  // The copy's table pointer must lead to its own storage. Copied member by member, it would still
  // point into the source's storage and dangle once the source was gone.
  EXPECT_EQ(copy._M_facet_table, reinterpret_cast<vek::locale::facet**>(&copy._M_facet_store[0]));
  EXPECT_EQ(locale::classic()._M_get_facet(vek::ctype<char>::id)->_M_ref_count.load(), 1);
}

TEST(LocaleGlobal, InstallsReturnsPreviousAndSetsTheCRuntimeOnlyForNamedLocales) {
  locale unnamed(locale::classic(), new OtherFacet);
  // The C run-time is first put into a locale other than "C", so that a call made for the unnamed
  // locale would show up as a change.
  ASSERT_NE(std::setlocale(LC_ALL, "C.UTF-8"), nullptr);
  locale previous = locale::global(unnamed);
  EXPECT_TRUE(previous == locale::classic());
  EXPECT_TRUE(locale() == unnamed);
  EXPECT_STREQ(std::setlocale(LC_ALL, nullptr), "C.UTF-8");  // "*" is never passed on

  // Besides testing the named case, this restores the global locale for the tests that follow.
  locale back = locale::global(locale::classic());
  EXPECT_TRUE(back == unnamed);
  EXPECT_STREQ(std::setlocale(LC_ALL, nullptr), "C");
  EXPECT_TRUE(locale() == locale::classic());
}

TEST(LocaleEquality, NamesDecideExceptTheUnnamed) {
  locale x1(new vek::_Locale(3, "X"));
  // The table sizes differ on purpose: the equal names alone make the two locales equal.
  locale x2(new vek::_Locale(5, "X"));
  locale y(new vek::_Locale(3, "Y"));
  EXPECT_TRUE(x1 == x2);
  EXPECT_FALSE(x1 != x2);
  EXPECT_FALSE(x1 == y);
  locale s1(new vek::_Locale(3, "*"));
  locale s2(new vek::_Locale(3, "*"));
  EXPECT_FALSE(s1 == s2);
  // Unnamed locales are equal when they share one implementation, as a copy does with its source.
  locale s1_copy = s1;
  EXPECT_TRUE(s1 == s1_copy);
}

TEST(LocaleErrors, RuntimeErrorMessages) {
  try {
    locale::_M_throw_runtime_error(nullptr);
    FAIL();
  } catch (const vek::runtime_error& e) {
    EXPECT_STREQ(e.what(), "locale error");
  }
  try {
    locale::_M_throw_runtime_error("xx");
    FAIL();
  } catch (const vek::runtime_error& e) {
    EXPECT_STREQ(e.what(), "bad locale name: xx");
  }
  const std::string long_name(300, 'n');
  try {
    locale::_M_throw_runtime_error(long_name.c_str());
    FAIL();
  } catch (const vek::runtime_error& e) {
    // The message is cut at 255 characters: the prefix takes 17, which leaves room for 238 of the
    // 300 letters.
    EXPECT_EQ(std::strlen(e.what()), 255u);
    EXPECT_EQ(std::string(e.what()), "bad locale name: " + long_name.substr(0, 238));
  }
}

// Threads copy, assign and drop locales sharing one implementation while another thread
// swaps the global locale; the sanitizer builds check for races, leaks and double frees.
TEST(LocaleConcurrency, CopiesAndGlobalSwapsDoNotRace) {
  CountingFacet::destroyed = 0;
  {
    const locale shared(locale::classic(), new CountingFacet);
    // Written by one thread and read by three others, so it has to be atomic; a plain bool would
    // itself be a data race.
    std::atomic<bool> stop{false};
    std::thread swapper([&] {
      for (int i = 0; i < 2000; ++i) {
        // Even rounds install a locale that nothing else holds, so replacing it can free its
        // implementation while the users are copying the global one. Odd rounds put the shared one
        // back.
        locale::global(i % 2 ? shared : locale(locale::classic(), new OtherFacet));
      }
      stop = true;
    });
    std::vector<std::thread> users;
    for (int t = 0; t < 3; ++t)
      users.emplace_back([&] {
        while (!stop) {
          locale a(shared);
          locale b;  // the current global
          b = a;
          locale c(b);
          a = locale();
          EXPECT_TRUE(vek::has_facet<vek::ctype<char>>(c));
        }
      });
    // The swapper sets the stop flag as its last act, so the users finish soon after it.
    swapper.join();
    for (auto& u : users) u.join();
    // The last round, 1999, is odd and leaves the shared locale installed as the global one.
    // Without this reset the global would still hold the counting facet after the block, and the
    // final count would be 0 instead of 1.
    locale::global(locale::classic());
    EXPECT_EQ(CountingFacet::destroyed, 0);
  }
  EXPECT_EQ(CountingFacet::destroyed, 1);
}

}  // namespace
