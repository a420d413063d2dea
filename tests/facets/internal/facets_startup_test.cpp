// The facets' start-up objects: the empty strings of the classic moneypunct queries and the
// catalog operations shared by the classic messages facets.
#include <gtest/gtest.h>

#include <vek/locale>

#include "facets/facets_startup.h"

namespace {

TEST(FacetsStartup, ClassicMoneyStringsExistAndStayEmpty) {
  const vek::basic_string<char>& narrow = vek::__classic_money_string<char>();
  const vek::basic_string<unsigned short>& wide = vek::__classic_money_string<unsigned short>();
  EXPECT_TRUE(narrow.empty());
  EXPECT_TRUE(wide.empty());
  EXPECT_EQ(&narrow, &vek::__classic_money_string<char>());  // one shared object each
  // the classic queries hand out copies, so the shared strings cannot be changed through them
  vek::basic_string<char> symbol =
      vek::use_facet<vek::moneypunct<char, false>>(vek::locale::classic()).curr_symbol();
  symbol.append("$");
  EXPECT_TRUE(narrow.empty());
  typedef vek::moneypunct<char, true> intl_punct;
  EXPECT_TRUE(vek::use_facet<intl_punct>(vek::locale::classic()).curr_symbol().empty());
}

TEST(FacetsStartup, DefaultMessagesObjectOpensNothing) {
  vek::_Messages* m = vek::__classic_messages();
  ASSERT_NE(m, nullptr);
  EXPECT_FALSE(m->_M_delete_with_facet);  // the classic facets do not delete it
  EXPECT_EQ(m->do_open("catalog", vek::locale::classic()), -1);
  const vek::basic_string<char> narrow("narrow default");
  EXPECT_TRUE(m->do_get(0, 1, 2, narrow) == narrow);
  const unsigned short text[] = {'w', 0x263A, 0};
  const vek::basic_string<unsigned short> wide(text);
  EXPECT_TRUE(m->do_get(-1, 1, 2, wide) == wide);
  m->do_close(0);
}

}  // namespace
