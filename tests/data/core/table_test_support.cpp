#include "table_test_support.h"

#include "data/engine/connection.h"
#include "data/engine/statement.h"
#include "foundation/amount.h"
#include "foundation/dates.h"
#include "foundation/system_clock.h"

namespace kelm::test {

using namespace amount_literals;

TestSession::TestSession(std::unique_ptr<db::Connection> connection, const TUserOptionSet& installationOptions,
                         const std::vector<const CompanyContext*>& companies,
                         const std::vector<const TpTableClass*>& classes) {
  system_ = std::make_unique<TableSystem>(std::move(connection), services_);
  current_ = std::make_unique<TableSystem::CurrentGuard>(*system_);
  system_->SetInstallationOptions(installationOptions);
  for (const CompanyContext* c : companies) system_->AddCompany(*c);
  if (!companies.empty()) system_->SetCurrentCompany(companies.front());
  for (const TpTableClass* c : classes) system_->RegisterTableClass(*c);
  system_->ResolveFieldsDependence();
}

void TestSession::Warnings::ShowWarning(std::string_view message) {
  if (auto* services = dynamic_cast<TestServices*>(&session_.system().Services()))
    services->warnings.emplace_back(message);
}

TestSession::~TestSession() {
  current_.reset();
  system_.reset();
}

void TableFrameworkTest::SetUp() {
  EngineTest::SetUp();
  ResetSystemDateGuard();
}

void TableFrameworkTest::TearDown() { companies_.clear(); }

std::unique_ptr<TestSession> TableFrameworkTest::NewSession(const std::vector<const TpTableClass*>& classes,
                                                            std::vector<const CompanyContext*> companies,
                                                            TUserOptionSet installationOptions) {
  if (installationOptions.Empty()) installationOptions = TUserOptionSet{50, 51};
  return std::make_unique<TestSession>(database().Connect(), installationOptions, companies, classes);
}

TestCompany& TableFrameworkTest::AddCompany(std::string code, int number, TUserOptionSet options) {
  auto folder = database().dataRoot() / code;
  std::filesystem::create_directories(folder);
  companies_.push_back(std::make_unique<TestCompany>(std::move(code), number, folder, options));
  return *companies_.back();
}

int64_t TableFrameworkTest::CountRows(std::string_view qualifiedTable) {
  auto c = database().Connect();
  auto s = c->Prepare("SELECT COUNT(*) FROM " + std::string(qualifiedTable));
  s->Step();
  return s->Int(0);
}

void PutTexts(TpCustomTable& table, const std::vector<std::string>& values) {
  table.Insert();
  for (std::size_t i = 0; i < values.size(); ++i) table.FldWrString(static_cast<int>(i), values[i]);
  table.Post();
}

std::vector<std::string> RowTexts(TpCustomTable& table, int fields) {
  std::vector<std::string> out;
  table.SetOrderPrimary();
  table.Refresh();
  for (table.First(); table.HasRecord() && !table.Eof(); table.Next()) {
    std::string row;
    for (int i = 0; i < fields; ++i) row += (i ? "|" : "") + table.FldRdString(i);
    out.push_back(row);
  }
  return out;
}

// ---- TTstCodes -----------------------------------------------------------------------------

void TTstCodes::DefineTableProps(TpTableProps& props) const {
  inherited::DefineTableProps(props);
  props.BaseName = "Codes";
  props.Description = "test codes";
  props.ObjNameSingular = "code";
  props.ObjNamePlural = "codes";
  props.Persistence = TblPrsCustom;
}

void TTstCodes::DefineField(int fieldNo, const CompanyContext*) {
  switch (fieldNo) {
    case CODE:
      DefFldString("CODE", 8);
      break;
    case NAME:
      DefFldString("NAME", 30, {frMainDescription, frOnValueModifStampToExptToBch});
      break;
    case AMOUNT:
      DefFldAmount("AMOUNT", 2, fariPosZeroNeg);
      break;
    case QTY:
      DefFldInt16("QTY", -100, 100);
      break;
    case ENABLED:
      DefFldBoolean("ENABLED");
      break;
    case KIND:
      DefFldOptionTag("KIND", "ABC", {"alpha", "beta", "gamma"});
      break;
    case DOCDATE:
      DefFldDate("DOCDATE", true, 0, 0);
      break;
    case DUE:
      DefFldDate("DUE", false, DateRec2Date({1, mJanuary, 2024, 1, dwMonday}),
                 DateRec2Date({31, mDecember, 2024, 12, dwMonday}));
      break;
    case STARTAT:
      DefFldTime("STARTAT", ttTimeClock);
      break;
    case STAMP:
      DefFldTimeStamp("STAMP");
      break;
    case MOMENT:
      DefFldDateTime("MOMENT");
      break;
    case SERIAL:
      DefFldSerialID("SERIAL");
      break;
    case NOTES:
      DefFldMemo("NOTES");
      break;
    case PICTURE:
      DefFldGraphic("PICTURE");
      break;
    case RANGED:
      DefFldAmount("RANGED", 0, true, 5_amt, true, 10_amt);
      break;
    case NEGRANGED:
      DefFldAmount("NEGRANGED", 0, true, -10_amt, true, -5_amt);
      break;
    case SEQNO:
      DefFldAutoInc("SEQNO");
      break;
    default:
      break;
  }
}

void TTstCodes::DefineIndexes() {
  inherited::DefineIndexes();
  DefineIndexSecondary("ByName", "NAME;CODE");
}

void TTstCodes::DefineCalcFields() {
  inherited::DefineCalcFields();
  DefCalcFieldAmount(
      "DOUBLED", 2, [](TpCustomTable& t, int) { return t.FldRdAmount(AMOUNT) * 2; },
      [](const std::string&) { return false; });
  NewCalcFieldString("LABEL", 20);
}

// ---- TTstLowerCodes ----------------------------------------------------------------------------

void TTstLowerCodes::DefineTableProps(TpTableProps& props) const {
  inherited::DefineTableProps(props);
  props.BaseName = "LowCodes";
  props.Persistence = TblPrsCustom;
  props.CertifyOptions = TCertifyOptions{coLowerCasePrimary};
}

void TTstLowerCodes::DefineField(int fieldNo, const CompanyContext*) {
  if (fieldNo == 0) DefFldString("CODE", 8);
  if (fieldNo == 1) DefFldString("NAME", 30);
}

// ---- TTstLocked ---------------------------------------------------------------------------------

int TTstLocked::netLockTimeOut = 300;

void TTstLocked::DefineTableProps(TpTableProps& props) const {
  inherited::DefineTableProps(props);
  props.BaseName = "Locked";
  props.ObjNameSingular = "locked record";
  props.Persistence = TblPrsUserData;
  props.NetLockTimeOut = netLockTimeOut;
}

void TTstLocked::DefineField(int fieldNo, const CompanyContext*) {
  if (fieldNo == 0) DefFldString("CODE", 8);
  if (fieldNo == 1) DefFldString("NAME", 30, {frMainDescription});
}

// ---- TTstBuffer ----------------------------------------------------------------------------------

void TTstBuffer::DefineTableProps(TpTableProps& props) const {
  inherited::DefineTableProps(props);
  props.BaseName = "BufTest";
  props.Persistence = TblPrsBuffer;
}

void TTstBuffer::DefineField(int fieldNo, const CompanyContext*) {
  if (fieldNo == LINE) DefFldInt32("LINE");
  if (fieldNo == TEXT) DefFldString("TEXT", 20);
}

// ---- TTstCoItems ----------------------------------------------------------------------------------

void TTstCoItems::DefineTableProps(TpTableProps& props) const {
  inherited::DefineTableProps(props);
  props.BaseName = "Items";
  props.Persistence = TblPrsUserData;
  props.OptionsNeeded = TUserOptionSet{50};
}

void TTstCoItems::DefineField(int fieldNo, const CompanyContext*) {
  if (fieldNo == CODE) DefFldString("CODE", 8);
  if (fieldNo == NAME) DefFldString("NAME", 30, {frMainDescription});
}

}  // namespace kelm::test
