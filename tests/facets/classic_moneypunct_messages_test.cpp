// The classic monetary punctuation and messages facets, and their places in the classic locale.
#include <gtest/gtest.h>

#include <vek/locale>

namespace {

using vek::money_base;
// Checks the classic money and messages facets for both character types, including where they sit
// in the classic locale's facet table. Shared templates hold the expected values, so each
// instantiation and each user-made locale is measured against the same list. Messages facets pass
// their calls to an operations object, and a recording one is used to follow ownership: neither
// locales nor the facet may destroy what the test still holds. The final test ties each facet type
// to its table index.
typedef vek::basic_string<char> narrow_string;
typedef vek::basic_string<unsigned short> wide_string;
typedef vek::moneypunct<char, true> narrow_intl;
typedef vek::moneypunct<char, false> narrow_local;
typedef vek::moneypunct<unsigned short, true> wide_intl;
typedef vek::moneypunct<unsigned short, false> wide_local;

wide_string wide(const char* s) {
  wide_string w;
  // Going through unsigned char keeps a byte from 0x80 up at its own value; a plain signed char
  // would be sign-extended to 0xFFxx.
  for (; *s; ++s) w.push_back(static_cast<unsigned char>(*s));
  return w;
}

// Shared by the positive and the negative format, which are the same in the classic facets and
// stay so in the derived one below.
void expect_classic_pattern(const money_base::pattern& p) {
  EXPECT_EQ(p.field[0], money_base::symbol);
  EXPECT_EQ(p.field[1], money_base::sign);
  EXPECT_EQ(p.field[2], money_base::none);
  EXPECT_EQ(p.field[3], money_base::value);
}

template <class Punct>
void expect_classic_moneypunct(const Punct& mp) {
  EXPECT_EQ(mp.decimal_point(), ' ');
  EXPECT_EQ(mp.thousands_sep(), ' ');
  narrow_string grouping = mp.grouping();  // narrow for every instantiation
  EXPECT_TRUE(grouping.empty());
  EXPECT_TRUE(mp.curr_symbol().empty());
  EXPECT_TRUE(mp.positive_sign().empty());
  EXPECT_TRUE(mp.negative_sign().empty());
  EXPECT_EQ(mp.frac_digits(), 0);
  expect_classic_pattern(mp.pos_format());
  expect_classic_pattern(mp.neg_format());
}

template <class Punct>
const Punct& classic_facet() {
  return vek::use_facet<Punct>(vek::locale::classic());
}

TEST(ClassicMoneypunct, AllFourGiveTheClassicValues) {
  expect_classic_moneypunct(classic_facet<narrow_local>());
  expect_classic_moneypunct(classic_facet<narrow_intl>());
  expect_classic_moneypunct(classic_facet<wide_local>());
  expect_classic_moneypunct(classic_facet<wide_intl>());
  EXPECT_TRUE(narrow_intl::intl);
  EXPECT_FALSE(narrow_local::intl);
  EXPECT_FALSE((vek::moneypunct<unsigned short>::intl));  // local by default
}

TEST(ClassicMoneypunct, PartValues) {
  EXPECT_EQ(money_base::none, 0);
  EXPECT_EQ(money_base::space, 1);
  EXPECT_EQ(money_base::symbol, 2);
  EXPECT_EQ(money_base::sign, 3);
  EXPECT_EQ(money_base::value, 4);
  // Four parts of one byte each, so a pattern can be passed and copied as a small value.
  EXPECT_EQ(sizeof(money_base::pattern), 4u);
}

// A test locale's moneypunct: overriding some queries leaves the rest, and both patterns,
// those of the plain facet.
struct Dollars : narrow_local {
  // These three overrides change single values only; the separator, the signs and both patterns
  // are still answered by the base class.
  char do_decimal_point() const override { return '.'; }
  int do_frac_digits() const override { return 2; }
  vek::basic_string<char> do_curr_symbol() const override { return "$"; }
};

TEST(ClassicMoneypunct, UserOverridesKeepTheOtherClassicValues) {
  vek::locale l(vek::locale::classic(), new Dollars);
  const auto& mp = vek::use_facet<narrow_local>(l);
  EXPECT_EQ(mp.decimal_point(), '.');
  EXPECT_EQ(mp.frac_digits(), 2);
  EXPECT_EQ(mp.curr_symbol(), narrow_string("$"));
  EXPECT_EQ(mp.thousands_sep(), ' ');
  EXPECT_TRUE(mp.negative_sign().empty());
  expect_classic_pattern(mp.pos_format());
  expect_classic_pattern(mp.neg_format());
  // the international facet of the copy is still the classic one
  EXPECT_EQ(&vek::use_facet<narrow_intl>(l), &classic_facet<narrow_intl>());
}

template <class C>
void expect_messages_fail(const vek::messages<C>& m, const vek::basic_string<C>& dfault) {
  EXPECT_EQ(m.open("any catalog", vek::locale::classic()), -1);
  EXPECT_EQ(m.open("", vek::locale::classic()), -1);
  // The numbers cover the failed-open value, zero and plausible handles. Each one must give back
  // the default unchanged, and closing it must not affect the following rounds.
  for (int catalog : {-1, 0, 1, 1000}) {
    EXPECT_TRUE(m.get(catalog, 1, 2, dfault) == dfault) << catalog;
    m.close(catalog);  // harmless for any number
  }
  // An empty default comes back empty, so no placeholder text is put in for a missing message.
  EXPECT_TRUE(m.get(-1, 0, 0, vek::basic_string<C>()).empty());
}

TEST(ClassicMessages, CatalogsNeverOpenAndGetGivesTheDefault) {
  expect_messages_fail(classic_facet<vek::messages<char>>(), narrow_string("no such message"));
  expect_messages_fail(classic_facet<vek::messages<unsigned short>>(), wide("no such message"));
}

TEST(ClassicMessages, FacetsOfTheirOwnFailAlike) {
  // A literal 0 is a reference count here, not a catalog-operations pointer.
  vek::locale l(vek::locale::classic(), new vek::messages<char>(0));
  // Built from the previous locale, so it carries both new facets: the narrow one inherited from l
  // and the wide one added here.
  vek::locale w(l, new vek::messages<unsigned short>);
  EXPECT_NE(&vek::use_facet<vek::messages<char>>(w), &classic_facet<vek::messages<char>>());
  expect_messages_fail(vek::use_facet<vek::messages<char>>(w), narrow_string("dflt"));
  expect_messages_fail(vek::use_facet<vek::messages<unsigned short>>(w), wide("dflt"));
}

// Catalog operations of a test's own, counting their destruction.
struct Recorded : vek::_Messages {
  // The base is told to delete itself with its facet, so that the test can see the facet's
  // constructor clear the flag. In the initialiser the outer name is the member and the inner one
  // the parameter.
  explicit Recorded(int* destroyed) : vek::_Messages(true), destroyed(destroyed) {}
  // The count lives in the test, behind a pointer, so it can still be read after this object has
  // been destroyed.
  ~Recorded() override { ++*destroyed; }
  int do_open(const vek::basic_string<char>&, const vek::locale&) override { return 7; }
  vek::basic_string<char> do_get(int c, int, int, const vek::basic_string<char>&) override {
    return c == 7 ? "seven" : "other";
  }
  int* destroyed;
};

// Opens the constructor that takes an operations object to the test, and has a public destructor
// so that the test can delete the facet itself.
struct SharedMessages : vek::messages<char> {
  explicit SharedMessages(vek::_Messages* impl) : vek::messages<char>(impl) {}
  ~SharedMessages() override {}
};

TEST(ClassicMessages, FacetOverSharedOperationsIsNeitherCountedNorDeleting) {
  int destroyed = 0;
  // A local object, so nothing else may delete it. It is declared before the facet that points to
  // it and is destroyed only when the test ends.
  Recorded impl(&destroyed);
  SharedMessages* facet = new SharedMessages(&impl);
  EXPECT_FALSE(impl._M_delete_with_facet);  // cleared by the facet
  {
    vek::locale l(vek::locale::classic(), static_cast<vek::messages<char>*>(facet));
    const auto& m = vek::use_facet<vek::messages<char>>(l);
    EXPECT_EQ(m.open("x", l), 7);  // the facet passes straight to its operations
    EXPECT_EQ(m.get(7, 0, 0, "d"), narrow_string("seven"));
    // The copy adds a second holder, so two locales let go of the facet at the end of this block.
    // A facet counted from zero would be destroyed there, and the call after the block would use
    // freed memory.
    vek::locale copy(l);
  }
  // the locales are gone, the facet is not
  EXPECT_EQ(facet->get(1, 0, 0, "d"), narrow_string("other"));
  delete facet;
  // Deleting the facet must not reach the operations object; its own destructor raises the count
  // only after this check.
  EXPECT_EQ(destroyed, 0);  // and its operations outlive it
}

TEST(ClassicMessages, ClassicFacetsSurviveTheirLocales) {
  const vek::messages<char>* classic = &classic_facet<vek::messages<char>>();
  {
    vek::locale a(vek::locale::classic(), new vek::messages<char>);
    // The result has the facets of a except for narrow messages, taken from the classic locale. It
    // is the same object and not a copy, hence the address comparison.
    vek::locale b = a.combine<vek::messages<char>>(vek::locale::classic());
    EXPECT_EQ(&vek::use_facet<vek::messages<char>>(b), classic);
    vek::locale c(vek::locale::classic(), new vek::messages<unsigned short>);
  }
  // The inner locales have released their facets by now; the classic ones must keep their address
  // and still answer.
  EXPECT_EQ(&classic_facet<vek::messages<char>>(), classic);
  expect_messages_fail(*classic, narrow_string("still here"));
  expect_messages_fail(classic_facet<vek::messages<unsigned short>>(), wide("still here"));
}

// Every family sits at its fixed index of the classic table, which holds that very facet.
template <class Facet>
void expect_at(size_t index) {
  const vek::locale& c = vek::locale::classic();
  EXPECT_EQ(Facet::id._M_number, index);
  // Stops the test before an index beyond the table is used, just as the null check below comes
  // before the entry is dereferenced.
  ASSERT_LT(index, c._M_body->size());
  const vek::locale::facet* entry = c._M_body->_M_facet_table[index];
  ASSERT_NE(entry, nullptr) << index;
  EXPECT_EQ(entry, &vek::use_facet<Facet>(c));
  EXPECT_NE(dynamic_cast<const Facet*>(entry), nullptr) << index;
  EXPECT_FALSE(entry->_M_owned);
}

// The wide facets follow the order of the narrow ones at a distance of 19: 1 and 20, 4 and 23, 5
// and 24, 7 and 26. Moving a family in the table means changing both of its numbers here.
TEST(ClassicLocaleTable, CollateMoneypunctMessagesAtTheirIndices) {
  expect_at<vek::collate<char>>(1);
  expect_at<narrow_intl>(4);
  expect_at<narrow_local>(5);
  expect_at<vek::messages<char>>(7);
  expect_at<vek::collate<unsigned short>>(20);
  expect_at<wide_intl>(23);
  expect_at<wide_local>(24);
  expect_at<vek::messages<unsigned short>>(26);
}

}  // namespace
