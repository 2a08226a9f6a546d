// Allocation of the next free serial ID in company and global tables, and two
// sessions allocating the same ID before either posts.
#include "data/serial_id_table.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "data/engine/db_error.h"
#include "table_test_support.h"

namespace kelm::test {
namespace {

// Stands for the period-opening module in these tests.
constexpr TJrlModule kOpening = static_cast<TJrlModule>(2);

// Documents of a company; for kOpening the allocation follows the branch's
// first record, as the voucher table does for the first voucher of a date.
class TTstSerialDocs : public TpSerialIDTable {
  KELM_TABLE_CLASS(TTstSerialDocs, TpSerialIDTable)

 public:
  enum : int { SERIALID, NAME };

 protected:
  TTstSerialDocs() = default;
  void DefineTableProps(TpTableProps& props) const override {
    inherited::DefineTableProps(props);
    props.BaseName = "SerDocs";
    props.Persistence = TblPrsUserData;
  }
  void DefineField(int fieldNo, const CompanyContext*) override {
    if (fieldNo == SERIALID) DefFldSerialID("SERIALID");
    if (fieldNo == NAME) DefFldString("NAME", 30, {frMainDescription});
  }
  void DefineIndexes() override {
    inherited::DefineIndexes();
    DefineIndexSecondary("ByName", "NAME;SERIALID");
  }
  void PositionForSerialIDAllocation(std::string_view branch, TJrlModule module, TpDate) override {
    if (module == kOpening) SeekNearest({TpKey(branch)});
  }
};

// Lines share their document's serial ID: the key is the ID and a line number.
class TTstSerialLines : public TpSerialIDTable {
  KELM_TABLE_CLASS(TTstSerialLines, TpSerialIDTable)

 public:
  enum : int { SERIALID, LINENO };

 protected:
  TTstSerialLines() = default;
  void DefineTableProps(TpTableProps& props) const override {
    inherited::DefineTableProps(props);
    props.BaseName = "SerLines";
    props.Persistence = TblPrsUserData;
    props.PrimaryIndexFields = 2;
  }
  void DefineField(int fieldNo, const CompanyContext*) override {
    if (fieldNo == SERIALID) DefFldSerialID("SERIALID");
    if (fieldNo == LINENO) DefFldInt16("LINENO");
  }
};

class TTstSerialContacts : public TpGlobalSerialIDTable {
  KELM_TABLE_CLASS(TTstSerialContacts, TpGlobalSerialIDTable)

 public:
  enum : int { SERIALID, NAME };

 protected:
  TTstSerialContacts() = default;
  void DefineTableProps(TpTableProps& props) const override {
    inherited::DefineTableProps(props);
    props.BaseName = "SerCont";
    props.Persistence = TblPrsUserData;
  }
  void DefineField(int fieldNo, const CompanyContext*) override {
    if (fieldNo == SERIALID) DefFldSerialID("SERIALID");
    if (fieldNo == NAME) DefFldString("NAME", 30, {frMainDescription});
  }
};

// A company whose current branch is "03".
class TBranchCompany : public TestCompany {
 public:
  using TestCompany::TestCompany;
  std::string ValidateBranchCode(std::string_view branch) const override {
    return branch.empty() ? "03" : std::string(branch);
  }
};

class SerialIDTableTest : public TableFrameworkTest {
 protected:
  void SetUp() override {
    TableFrameworkTest::SetUp();
    if (IsSkipped()) return;
    const auto folder = database().dataRoot() / "SER";
    std::filesystem::create_directories(folder);
    company_ = std::make_unique<TBranchCompany>("SER", 1, folder, TUserOptionSet{});
  }

  std::unique_ptr<TestSession> Session() {
    return NewSession({&TTstSerialDocs::StaticClass(), &TTstSerialLines::StaticClass(),
                       &TTstSerialContacts::StaticClass()},
                      {company_.get()});
  }

  template <class Table>
  static void Add(Table& table, std::string_view id, std::string_view name = {}) {
    table.Insert();
    table.FldWrSerialID(0, id);
    if (!name.empty()) table.FldWrString(Table::NAME, name);
    table.Post();
  }

  template <class Table>
  static std::vector<std::string> IDs(Table& table) {
    std::vector<std::string> ids;
    table.First();
    while (table.HasRecord()) {
      ids.push_back(table.FldRdSerialID(0));
      table.Next();
      if (table.Eof()) break;
    }
    return ids;
  }

  std::unique_ptr<TBranchCompany> company_;
};

TEST_P(SerialIDTableTest, StepsFromTheFirstIDOfTheBranch) {
  auto session = Session();
  auto docs = TpCustomTable::CreateCompany<TTstSerialDocs>(session->system(), *company_);
  for (const char* expected : {"010007PS", "010007SK", "010007VC"}) {
    const TSerialID id = docs->AllocNextSerialID("01");
    EXPECT_EQ(id, expected);
    Add(*docs, id);
  }
}

TEST_P(SerialIDTableTest, AllocationFindsTheBranchsLastID) {
  auto session = Session();
  auto docs = TpCustomTable::CreateCompany<TTstSerialDocs>(session->system(), *company_);
  struct Case {
    std::vector<std::string> existing;
    std::string branch;
    std::string expected;
  };
  const Case cases[] = {
      {{}, "01", "010007PS"},
      {{"010007PS"}, "01", "010007SK"},
      // The record after the branch belongs to "02", and none of "01" is before it.
      {{"020007PS", "020007SK"}, "01", "010007PS"},
      // 010007VC came by another route: the branch's last ID is the one that counts.
      {{"010007PS", "010007SK", "010007VC"}, "01", "010007Y4"},
      {{"000007PS", "020007PS"}, "01", "010007PS"},
      {{"010007PS", "020007PS"}, "01", "010007SK"},
      {{"000007PS", "010007PS"}, "01", "010007SK"},  // nothing after the branch
      {{"010007PS", "010007SK"}, "02", "020007PS"},
      {{"0Z0007PS", "0Z0007SK", "100007PS"}, "0Z", "0Z0007VC"},
      {{"030007PS"}, "", "030007SK"},  // the company's current branch
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.branch + " after " + std::to_string(c.existing.size()) + " records");
    ASSERT_TRUE(docs->ZapTable());
    for (const std::string& id : c.existing) Add(*docs, id);
    EXPECT_EQ(docs->AllocNextSerialID(c.branch), c.expected);
    EXPECT_EQ(docs->GetRecordCount(), static_cast<int64_t>(c.existing.size()));
  }
}

TEST_P(SerialIDTableTest, TakenIDsAreSkipped) {
  auto session = Session();
  auto docs = TpCustomTable::CreateCompany<TTstSerialDocs>(session->system(), *company_);
  for (const char* id : {"010007PS", "010007PT", "010007PU", "020007PS"}) Add(*docs, id);
  docs->SetOrderIndex("ByName");

  struct Case {
    int32_t gap;
    TJrlModule module;
    std::string expected;
  };
  const Case cases[] = {
      // Following the branch's first record: 010007PT and 010007PU are taken.
      {1, kOpening, "010007PV"},
      {100, kOpening, "010007SK"},
      {1, static_cast<TJrlModule>(0), "010007PV"},
      {0, static_cast<TJrlModule>(0), "010007SM"},
      // A negative step goes down from the record reached, past the taken ones.
      {-1, kOpening, "010007PR"},
      {-1, static_cast<TJrlModule>(0), "010007PR"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    EXPECT_EQ(docs->InternalAllocNextSerialID("01", c.gap, c.module, 0), c.expected);
    EXPECT_EQ(docs->GetADVIndexName(), "PRIMARY");
  }
}

TEST_P(SerialIDTableTest, TheIndexIsSetBackAndNothingIsWrittenOnFailure) {
  auto session = Session();
  auto docs = TpCustomTable::CreateCompany<TTstSerialDocs>(session->system(), *company_);
  Add(*docs, "010007PS", "alpha");
  Add(*docs, "01ZIK0ZJ", "beta");
  Add(*docs, "020007PS", "beta");

  struct Case {
    std::string name;
    std::string branch;
    std::string expected;  // empty: fails
    std::string message;
  };
  const Case cases[] = {
      {"allocated", "02", "020007SK", ""},
      {"the branch is full", "01", "", "Serial-ID [01ZIK0ZJ] + 100: integer overflow"},
      {"a branch of one character", "1", "", "BuildSerialID: branch [1] shorter than two characters"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Ordered by name on the names "beta" alone.
    docs->SetOrderIndexKey("ByName", "beta");
    ASSERT_EQ(docs->GetRecordCount(), 2);
    try {
      EXPECT_EQ(docs->AllocNextSerialID(c.branch), c.expected);
    } catch (const TpExceptionGeneral& e) {
      EXPECT_TRUE(c.expected.empty());
      EXPECT_EQ(e.what(), c.message);
    }
    // Back on the index by name, with the range cancelled; nothing written.
    EXPECT_EQ(docs->GetADVIndexName(), "ByName");
    EXPECT_EQ(docs->GetRecordCount(), 3);
    docs->First();
    EXPECT_EQ(docs->FldRdString(TTstSerialDocs::NAME), "alpha");
  }

  // Not while a record is being inserted: it is kept.
  docs->Insert();
  docs->FldWrString(TTstSerialDocs::NAME, "being typed");
  EXPECT_THROW(docs->AllocNextSerialID("01"), TpExceptionProgram);
  EXPECT_EQ(docs->State(), TableState::Insert);
  EXPECT_EQ(docs->FldRdString(TTstSerialDocs::NAME), "being typed");
  docs->Cancel();
}

TEST_P(SerialIDTableTest, GlobalAllocationIgnoresTheBranch) {
  auto session = Session();
  auto contacts = TpCustomTable::Create<TTstSerialContacts>(session->system());
  struct Case {
    std::vector<std::string> existing;
    std::string expected;
  };
  const Case cases[] = {
      {{}, "000007PS"},
      {{"000007PS"}, "000007SK"},
      {{"010007PS", "020007PS"}, "000007PS"},
      {{"000007PS", "000007SK", "010007PS"}, "000007VC"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    ASSERT_TRUE(contacts->ZapTable());
    for (const std::string& id : c.existing) Add(*contacts, id);
    EXPECT_EQ(contacts->AllocNextSerialID(), c.expected);
  }
}

// Two sessions allocate before either posts: both get the same ID; the
// second post is renumbered, and neither record is lost.
TEST_P(SerialIDTableTest, TwoSessionsAllocatingAtOnceNeverPostTheSameID) {
  auto s1 = Session();
  auto s2 = Session();
  auto docs1 = TpCustomTable::CreateCompany<TTstSerialDocs>(s1->system(), *company_);
  auto docs2 = TpCustomTable::CreateCompany<TTstSerialDocs>(s2->system(), *company_);
  auto contacts1 = TpCustomTable::Create<TTstSerialContacts>(s1->system());
  auto contacts2 = TpCustomTable::Create<TTstSerialContacts>(s2->system());
  Add(*docs1, "010007PS", "earlier");

  struct Side {
    TpCustomTable* table;
    std::function<TSerialID()> allocate;
  };
  struct Case {
    std::string name;
    Side first, second;
    std::vector<std::string> expected;  // the IDs afterwards, in order
  };
  const Case cases[] = {
      {"company",
       {docs1.get(), [&] { return docs1->AllocNextSerialID("01"); }},
       {docs2.get(), [&] { return docs2->AllocNextSerialID("01"); }},
       {"010007PS", "010007SK", "010007VC"}},
      {"global",
       {contacts1.get(), [&] { return contacts1->AllocNextSerialID(); }},
       {contacts2.get(), [&] { return contacts2->AllocNextSerialID(); }},
       {"000007PS", "000007SK"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const TSerialID one = c.first.allocate();
    const TSerialID two = c.second.allocate();
    EXPECT_EQ(one, two);
    auto post = [](TpCustomTable& table, const TSerialID& id, std::string_view name) {
      table.Insert();
      table.FldWrSerialID(0, id);
      table.FldWrString(1, name);
      table.Post();
      EXPECT_EQ(table.State(), TableState::Browse);
    };
    post(*c.first.table, one, "one");
    post(*c.second.table, two, "two");
    // The second session's record, under the next free ID.
    EXPECT_EQ(c.second.table->FldRdSerialID(0), c.expected.back());
    EXPECT_EQ(c.second.table->FldRdString(1), "two");
    c.first.table->Refresh();
    EXPECT_EQ(c.first.table->GetRecordCount(), static_cast<int64_t>(c.expected.size()));
  }
  EXPECT_EQ(IDs(*docs1), (std::vector<std::string>{"010007PS", "010007SK", "010007VC"}));
  EXPECT_EQ(IDs(*contacts1), (std::vector<std::string>{"000007PS", "000007SK"}));
  EXPECT_TRUE(s2->services().runtimeErrors.empty());
}

TEST_P(SerialIDTableTest, LinesSharingTheirDocumentsIDAreNotRenumbered) {
  auto session = Session();
  auto lines = TpCustomTable::CreateCompany<TTstSerialLines>(session->system(), *company_);
  for (int attempt = 0; attempt < 2; ++attempt) {
    lines->Insert();
    lines->FldWrSerialID(TTstSerialLines::SERIALID, "010007PS");
    lines->FldWrInteger(TTstSerialLines::LINENO, 1);
    if (attempt == 0) {
      lines->Post();
    } else {
      EXPECT_THROW(lines->Post(), db::DbError);
    }
  }
  lines->First();
  EXPECT_EQ(lines->GetRecordCount(), 1);
  EXPECT_EQ(lines->FldRdSerialID(TTstSerialLines::SERIALID), "010007PS");
}

KELM_INSTANTIATE_ENGINE_TESTS(SerialIDTableTest);

}  // namespace
}  // namespace kelm::test
