// The find-by-name query on both engines: words in code or name, wildcards
// and apostrophes found literally, discontinued records left out, the
// caller's range kept, chunks that continue where the last one ended.
#include <gtest/gtest.h>

#include "data/core/table_test_support.h"
#include "data/engine/connection.h"
#include "foundation/date_range.h"
#include "foundation/errors.h"
#include "finder_test_tables.h"
#include "ui/editors/find_by_name_query.h"
#include "ui/editors/find_words.h"

namespace kelm {
namespace {

using test::TTstFindItems;

class FindByNameQueryTest : public test::TableFrameworkTest {
 protected:
  std::vector<std::string> Codes(TpCustomTable& table, const std::string& text, int chunk = 100) {
    TFindByNameQuery query(table, "CODE", "NAME", SplitFindWords(text).Words);
    std::vector<TFoundRow> rows;
    while (query.ReadChunk(chunk, rows) > 0) {
    }
    std::vector<std::string> codes;
    for (const TFoundRow& row : rows) codes.push_back(row.Code);
    return codes;
  }
};

TEST_P(FindByNameQueryTest, WordsInCodeOrNameLiterallyAndNoDiscontinued) {
  auto session = NewSession({&TTstFindItems::StaticClass()});
  auto items = TpCustomTable::Create<TTstFindItems>(session->system());
  {
    db::Transaction tx(session->system().Connection());
    test::PutItem(*items, "C001", "JOHN SMITH");
    test::PutItem(*items, "C002", "SMITH JOHN X");
    test::PutItem(*items, "X003", "john smith", "G2");
    test::PutItem(*items, "C004", "O'NEIL & SONS");
    test::PutItem(*items, "C005", "100% COTTON");
    test::PutItem(*items, "C006", "1000 COTTON");
    test::PutItem(*items, "C007", "A_B CORP", "G2");
    test::PutItem(*items, "C008", "AXB CORP");
    test::PutItem(*items, "C009", "JOHN SMITH X", "G1", kSystemMinDate + 400);
    test::PutItem(*items, "SMITHX10", "OTHER");
    test::PutItem(*items, "C011", "BACK\\SLASH");
    tx.Commit();
  }
  struct Case {
    const char* text;
    std::vector<std::string> codes;
  } cases[] = {
      // Each word in the code or in the name; C009 is discontinued.
      {"JOHN  SMITH;X", {"C002", "X003"}},
      {"smith", {"C001", "C002", "SMITHX10", "X003"}},
      {"O'NEIL", {"C004"}},
      {"'", {"C004"}},
      {"100%", {"C005"}},
      {"%", {"C005"}},
      {"A_B", {"C007"}},
      {"_", {"C007"}},
      {"K\\S", {"C011"}},
      {"nobody", {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Codes(*items, c.text), c.codes) << c.text;
    EXPECT_EQ(Codes(*items, c.text, 1), c.codes) << c.text << " one row at a time";
  }
  // The caller's range is kept.
  items->SetOrderIndexKey("ByGroup", "G2");
  EXPECT_EQ(Codes(*items, "SMITH"), (std::vector<std::string>{"X003"}));
  EXPECT_EQ(Codes(*items, "CORP"), (std::vector<std::string>{"C007"}));
}

TEST_P(FindByNameQueryTest, TheStatementBindsEveryValue) {
  auto session = NewSession({&TTstFindItems::StaticClass()});
  auto items = TpCustomTable::Create<TTstFindItems>(session->system());
  items->SetOrderIndexKey("ByGroup", "G'1");
  TFindByNameQuery query(*items, "code", "name", {"O'NEIL", "10%"});
  const std::string sql = query.WholeStatement();
  EXPECT_EQ(sql.find("NEIL"), std::string::npos) << sql;
  EXPECT_EQ(sql.find("G'1"), std::string::npos) << sql;
  EXPECT_EQ(query.Parameters().size(), 2u * 2 + 1 + 1);
  EXPECT_THROW(TFindByNameQuery(*items, "CODE; DROP", "NAME", {"A"}), TpExceptionProgram);
}

KELM_INSTANTIATE_ENGINE_TESTS(FindByNameQueryTest);

}  // namespace
}  // namespace kelm
